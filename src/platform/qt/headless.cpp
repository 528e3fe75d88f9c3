/*
 * Builds one QApplication on the first call, applies the shared settings to it and returns that
 * same object afterwards.
 */
#include "platform/qt/headless.h"

#include <QStyleFactory>

#include "platform/qt/icons.h"

namespace qtview {

QApplication& headlessApplication() {
  static QApplication* app = [] {
    // The QApplication constructor reads this variable, so it must be set before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they must outlive this lambda.
    static int argc = 1;
    static char name[] = "zerb";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    configureApplication();
    return a;
  }();
  return *app;
}

void configureApplication() {
  QApplication::setApplicationName(QStringLiteral("zerbpm"));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(programIcon());
  if (QStyleFactory::keys().contains(QStringLiteral("Fusion")))
    QApplication::setStyle(QStringLiteral("Fusion"));
}

}  // namespace qtview
