#pragma once
// The Qt application the view's tests share (offscreen unless a platform is named), and a
// fixture with a Qt host and an application on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include "platform/qt/host.h"
#include "platform/ui/application.h"

namespace qttest {

QApplication& qtApp();
// Lets Qt run its queued work (posted events, the view's flushes, deferred deletions) for a
// moment, as the event loop would.
void settle(int ms = 0);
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
