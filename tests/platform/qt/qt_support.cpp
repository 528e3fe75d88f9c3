#include "qt_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStyleFactory>
#include <QTemporaryDir>

namespace qttest {

QApplication& qtApp() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyleFactory::keys().contains(QStringLiteral("Fusion"))) QApplication::setStyle(QStringLiteral("Fusion"));
    return a;
  }();
  return *app;
}

void settle(int ms) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (t.elapsed() < ms);
  QCoreApplication::processEvents();
  // What an event loop destroys once control is back in it (a window that closed itself).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString tempFile(const QString& name) {
  static QTemporaryDir dir;
  return dir.filePath(name);
}

}  // namespace qttest
