#include "framework/page_setup.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework_test_support.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"

namespace reports {
namespace {

namespace input = ui::input;

// The test printer: A4, printable 360 twips in from each edge.
struct PageSetupTest : ::testing::Test, framework_test::Booted {
  PageSetupTest() {
    ui::printer().setDevice(std::make_shared<ui::RecordingPrinter>());
    state->NoPrinter = false;
  }
  ~PageSetupTest() override { ui::printer().setDevice(nullptr); }
  QELPage& open() {
    auto& w = app.form<QELPage>();
    w.show();
    return w;
  }
};

TEST_F(PageSetupTest, UnsetLinesStandAtHalfTheBorderAndInsideThePrintableArea) {
  struct Case {
    int orientation;
    const char* caption;
    double top, left, bottom, right;
  } cases[] = {// Landscape paper 16838 x 11906, printable 16118 x 11186.
               {2, "Printer Page (Landscape)", 120, 120, 11186 / 3.0 - 1000, 16118 / 3.0 - 1000},
               {1, "Printer Page (Portrait)", 120, 120, 16118 / 3.0 - 1000, 11186 / 3.0 - 1000}};
  for (const Case& c : cases) {
    state->PageOrientation = c.orientation;
    QELPage& w = open();
    EXPECT_EQ(w.caption(), c.caption);
    EXPECT_DOUBLE_EQ(w.TopLine, c.top);
    EXPECT_DOUBLE_EQ(w.LeftLine, c.left);
    EXPECT_DOUBLE_EQ(w.BottomLine, c.bottom);
    EXPECT_DOUBLE_EQ(w.RightLine, c.right);
    EXPECT_EQ(w.TopMargin.borderColor(), 0x808000);
    EXPECT_EQ(w.TopMargin.y1(), 120);
    input::closeBox(w);
  }
}

// A press near a corner takes the upright line; a drag leaving the window leaves the line
// where it last was inside.
TEST_F(PageSetupTest, DragsTakeTheUprightLineAtACornerAndStopAtTheEdge) {
  QELPage& w = open();
  input::mouseDown(w, 130, 110);  // near the left line and the top line
  input::mouseMove(w, 400, 500);
  EXPECT_EQ(w.Dragged.borderColor(), 0xC0);
  EXPECT_TRUE(w.Dragged.visible());
  input::mouseMove(w, 900, 500);
  input::mouseMove(w, 9000, 500);  // beyond the window
  input::mouseUp(w, 9000, 500);
  EXPECT_DOUBLE_EQ(w.LeftLine, 900);
  EXPECT_DOUBLE_EQ(w.TopLine, 120);
  EXPECT_FALSE(w.Dragged.visible());
  EXPECT_EQ(w.LeftMargin.x1(), 900);
}

// A count of lines past every number is outside 1 to 25 as well: the default it is.
TEST_F(PageSetupTest, LinesPastEveryNumberAreTheDefault) {
  for (const char* answer : {"1e400", "-1E400", "1e400 lines"}) {
    SCOPED_TRACE(answer);
    state->BottomMarginLines = 2;
    QELPage& w = open();
    host.expectInput("", answer);
    EXPECT_NO_THROW(input::choose(w.pmAddBM));
    host.verifyDone();
    EXPECT_EQ(state->BottomMarginLines, 8);
    input::closeBox(w);
  }
  EXPECT_TRUE(host.failures().empty());
}

// Turning the page places the lines again from the stored margins: the bottom and right
// follow the paper's shape as fractions, the top and left keep their twips.
TEST_F(PageSetupTest, TurningThePageReplacesTheLinesFromTheStoredMargins) {
  state->MarginTop = 600;
  state->MarginLeft = 300;
  state->MarginBottom = 0.9f;
  state->MarginRight = 0.5f;
  QELPage& w = open();
  input::mouseDown(w, 2000, 200);
  input::mouseMove(w, 2000, 700);
  input::mouseUp(w, 2000, 700);
  input::choose(w.pmPort);
  // Portrait: outer 3969 x 5613, inner 3849 x 5208.
  EXPECT_DOUBLE_EQ(w.TopLine, 200);
  EXPECT_DOUBLE_EQ(w.LeftLine, 100);
  EXPECT_DOUBLE_EQ(w.BottomLine, 5208 * double(0.9f));
  EXPECT_DOUBLE_EQ(w.RightLine, 3849 * 0.5);
  EXPECT_EQ(state->PageOrientation, 1);
  EXPECT_EQ(ui::printer().orientation(), 1);
}

}  // namespace
}  // namespace reports
