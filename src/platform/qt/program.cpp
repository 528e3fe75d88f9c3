#include "platform/qt/program.h"

#include <QApplication>
#include <QStyleFactory>

#include "platform/qt/host.h"
#include "platform/qt/icons.h"
#include "platform/ui/application.h"

namespace qtview {

int runProgram(int argc, char** argv, std::function<void(ui::Application&)> boot) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zerbpm"));
  QApplication::setQuitOnLastWindowClosed(false);
  // Every window and message box carries the program's own icon rather than Qt's.
  QApplication::setWindowIcon(programIcon());
  if (QStyleFactory::keys().contains(QStringLiteral("Fusion")))
    QApplication::setStyle(QStringLiteral("Fusion"));
  int code = 0;
  {
    QtHost host;
    ui::Application app(host);
    host.attach(app);
    host.installPrinter();
    bool done = false;
    host.onLastWindow = [&] {
      done = true;
      QApplication::quit();
    };
    host.dispatch([&] { boot(app); });
    if (!done && !app.forms().empty()) code = QApplication::exec();
    host.release();
  }
  return code;
}

}  // namespace qtview
