#include "qt_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/qt/headless.h"

namespace qttest {

QApplication& qtApp() { return qtview::headlessApplication(); }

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
