// Windows that draw their own frames, minimised by a person's clicks on their minimise buttons
// on an X display, with openbox and without a window manager (see CMakeLists.txt): their title
// bars line up along the foot of the screen from the left, and the one that would pass the
// screen's right edge starts a row above.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/drawn_frame.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/ui/application.h"

namespace {

// A window of its own with a minimise button, standing in a grid of windows that keep clear of
// each other's title bars: 267 by 133 pixels, 300 pixels apart across and 200 down.
template <int N>
struct Minimisable : ui::Form {
  Minimisable() : ui::Form("Minimisable" + std::to_string(N)) {
    setCaption("Window " + std::to_string(N));
    setBorderStyle(ui::bsFixedSingle);
    move((N % 4) * 300 * 15, (N / 4) * 200 * 15, 4000, 2000);
  }
};

void clickAt(QPoint p) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                 QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(xdotool.waitForStarted()) << "xdotool is needed";
  while (xdotool.state() != QProcess::NotRunning) qttest::settle(10);
  ASSERT_EQ(xdotool.exitCode(), 0);
}

using DrawnFrames = qttest::ViewTest;

TEST_F(DrawnFrames, MinimisedWindowsWrapToARowAboveBeforeTheScreensEdge) {
  std::vector<ui::Form*> forms;
  host.dispatch([&] {
    forms = {&app.form<Minimisable<0>>(), &app.form<Minimisable<1>>(), &app.form<Minimisable<2>>(),
             &app.form<Minimisable<3>>(), &app.form<Minimisable<4>>(), &app.form<Minimisable<5>>(),
             &app.form<Minimisable<6>>(), &app.form<Minimisable<7>>(), &app.form<Minimisable<8>>()};
    for (ui::Form* f : forms) f->show();
  });
  std::vector<QWidget*> windows;
  for (ui::Form* f : forms) windows.push_back(host.view(*f)->window());
  const QRect room = windows.front()->screen()->availableGeometry();
  // A minimised window is its title bar and the raised edge round it, as wide as the least a
  // title bar takes (160) where its short caption and its three buttons need less.
  const int wide = 160 + 2 * qtview::DrawnFrame::kEdge;
  const int perRow = room.width() / wide;
  ASSERT_LT(perRow, static_cast<int>(windows.size())) << "the screen holds them all in one row";
  for (std::size_t i = 0; i < windows.size(); ++i) {
    QWidget* w = windows[i];
    auto* bar = w->findChild<qtview::CaptionBar*>();
    ASSERT_TRUE(qttest::settleUntil([&] {
      return bar && bar->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
    })) << "window "
        << i << " is not on the screen";
    qtview::FrameButton* minimise = bar->button(qtview::FrameButton::Minimise);
    ASSERT_TRUE(minimise) << "window " << i << " has no minimise button";
    ASSERT_NO_FATAL_FAILURE(clickAt(minimise->mapToGlobal(minimise->rect().center())));
    const int high = bar->height() + 2 * qtview::DrawnFrame::kEdge;
    // The first `perRow` along the foot from the left, the rest from the left of the row above.
    const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
    const QRect expected(room.left() + column * wide, room.bottom() + 1 - (row + 1) * high, wide,
                         high);
    EXPECT_TRUE(qttest::settleUntil([&] {
      return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) == expected;
    })) << "window "
        << i << " minimised stands at " << w->mapToGlobal(QPoint(0, 0)).x() << ","
        << w->mapToGlobal(QPoint(0, 0)).y() << " " << w->width() << "x" << w->height()
        << ", not at " << expected.x() << "," << expected.y();
  }
  for (QWidget* w : windows) EXPECT_LE(w->geometry().right(), room.right());
}

}  // namespace
