#pragma once
// The Qt application the view's tests share (offscreen unless a platform is named), and a
// fixture with a Qt host and an application on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include <functional>

#include "platform/qt/host.h"
#include "platform/ui/application.h"

namespace qttest {

QApplication& qtApp();
// Lets Qt run its queued work (posted events, the view's flushes, deferred deletions) for a
// moment, as the event loop would.
void settle(int ms = 0);
// Lets Qt run until `seen` holds, answering whether it did. A busy machine may take long, so
// only a wait that would never end gives up: a test waits on what it needs, never on a time.
bool settleUntil(const std::function<bool()>& seen);
// Once a tool outside the program has put input through the display (and has ended), brings
// in everything the display sent the program meanwhile and lets Qt handle it: the input has
// then arrived, however slowly the machine runs.
void displayCaughtUp();
// A file in a fresh temporary folder of this test run.
QString tempFile(const QString& name);

struct AppInit {
  AppInit() { qtApp(); }
};

class ViewTest : public ::testing::Test, private AppInit {
 protected:
  ViewTest() { host.attach(app); }
  ~ViewTest() override { host.release(); }
  qtview::QtHost host;
  ui::Application app{host};
};

}  // namespace qttest
