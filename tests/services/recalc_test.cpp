// The units-changed question and the adjustment instructions window.
#include <filesystem>

#include "platform/ui/input.h"
#include "services/recalc.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::writeBytes;

// The position and height set here are the source of the second test's numbers: the instructions
// window is expected at the same top, 0, and the same height, 7200.
struct StandInAdjust : ui::Form {
  StandInAdjust() : ui::Form("Adjust") { move(0, 0, 9000, 7200); }
};

class SmallEditorWindows : public shell_test::ShellTest {};

TEST_F(SmallEditorWindows, OnlyTheTwoAnswersCloseTheQuestion) {
  start();
  for (int answer : {2, 1}) {
    // Cleared on each pass, so the code left by the pass before cannot satisfy the checks below.
    state().DialogCode = 0;
    host.onModal("Recalc", [&](ui::Form& f) {
      auto& r = static_cast<services::Recalc&>(f);
      EXPECT_EQ(r.Label1.caption(), "Units have changed.\r\nRecalculate UNIT PRICE or TOTAL COST?");
      EXPECT_FALSE(r.controlBox());
      // With no control box the close request must do nothing: the form stays loaded and no answer
      // is recorded until a button is clicked.
      ui::input::closeBox(r);
      EXPECT_TRUE(r.loaded());
      EXPECT_EQ(state().DialogCode, 0);
      ui::input::click(answer == 1 ? static_cast<ui::Control&>(r.Command1) : r.Command2);
    });
    sys->showModal("Recalc");
    host.verifyDone();
    EXPECT_EQ(state().DialogCode, answer);
    EXPECT_FALSE(app.loaded<services::Recalc>());
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(SmallEditorWindows, InstructionsShowEachLineOfTheFileBesideTheAdjustments) {
  start();
  app.define<StandInAdjust>("Adjust");
  app.form<StandInAdjust>().show();
  state().OpenFormName = "Adjust";
  // Mixed line ends on purpose: a bare line feed and a last line with no ending both come back
  // ending in a carriage return and line feed.
  writeBytes(program() + "AInst.dat", "First\r\nSecond\nThird");
  auto& w = app.form<services::Instruct>();
  EXPECT_EQ(w.Text1.text(), "First\r\nSecond\r\nThird\r\n");
  EXPECT_EQ(w.top(), 0);
  EXPECT_EQ(w.height(), 7200);
  EXPECT_EQ(w.Text1.height(), 6912);
  // Unloaded so that the next request builds the window again and looks for the file afresh.
  w.unload();

  std::filesystem::remove(program() + "AInst.dat");
  EXPECT_EQ(app.form<services::Instruct>().Text1.text(), "");
  app.unload<services::Instruct>();

  // Opened by anything but the adjustments window, it stays empty.
  writeBytes(program() + "AInst.dat", "First\r\n");
  state().OpenFormName = "PFData";
  EXPECT_EQ(app.form<services::Instruct>().Text1.text(), "");
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
