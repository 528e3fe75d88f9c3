#include "qt_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include "platform/qt/headless.h"

namespace qttest {

QApplication& qtApp() { return qtview::headlessApplication(); }

void settle(int ms) {
  QElapsedTimer t;
  t.start();
  // processEvents returns at once when nothing is pending: without the nap a wait of a second
  // spun a core, and the walks that start together at the head of a run took the cores from
  // everything else.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (t.elapsed() < ms) QThread::msleep(1);
  } while (t.elapsed() < ms);
  QCoreApplication::processEvents();
  // What an event loop destroys once control is back in it (a window that closed itself).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool settleUntil(const std::function<bool()>& seen) {
  for (int waited = 0; waited < 90000; waited += 20) {
    if (seen()) return true;
    settle(20);
  }
  return seen();
}

void displayCaughtUp() {
  // A round trip to the display: every event it made before the answer is in the program's
  // queue by then, and handled.
  QGuiApplication::sync();
  settle();
}

QString tempFile(const QString& name) {
  static QTemporaryDir dir;
  return dir.filePath(name);
}

}  // namespace qttest
