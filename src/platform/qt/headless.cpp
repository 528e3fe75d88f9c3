#include "platform/qt/headless.h"

#include <QStyleFactory>

namespace qtview {

QApplication& headlessApplication() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zerb";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyleFactory::keys().contains(QStringLiteral("Fusion")))
      QApplication::setStyle(QStringLiteral("Fusion"));
    return a;
  }();
  return *app;
}

}  // namespace qtview
