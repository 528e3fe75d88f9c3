#include "platform/qt/program.h"

#include <QApplication>

#include "platform/qt/headless.h"
#include "platform/qt/host.h"
#include "platform/ui/application.h"

namespace qtview {

int runProgram(int argc, char** argv, std::function<void(ui::Application&)> boot) {
  QApplication qapp(argc, argv);
  configureApplication();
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
