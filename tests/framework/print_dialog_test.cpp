/*
 * Drives the print dialog with scripted input and checks what it leaves in the shared state. The
 * tests set state fields first, then pass their steps to a helper that has PreparePrint open the
 * dialog and play them. Once it returns, they read back the copies, the range, the cancel flag and
 * the fonts. Only the case without a printer calls PreparePrint directly, since no dialog may
 * appear there.
 */
#include "framework/print_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings.h"
#include "framework_test_support.h"
#include "platform/ui/input.h"

namespace reports {
namespace {

namespace input = ui::input;

// Both fonts are filled in beforehand, so a font dialog comes up only in a test that blanks one of
// the names.
struct PrintDialogTest : ::testing::Test, framework_test::Booted {
  PrintDialogTest() {
    state->Font1Name = "Arial";
    state->Font1Size = "9";
    state->Font2Name = "Arial";
    state->Font2Size = "8";
    state->NoPrinter = false;
  }
  // The person's steps in the dialog when the listing prepares to print.
  void prepare(std::function<void(PrintZerb&)> steps, bool useFont2 = false) {
    // The steps must be registered before PreparePrint, because the dialog is modal and they run
    // inside that call. They have to end by closing the dialog.
    host.onModal("PrintZerb", [steps](ui::Form& f) { steps(static_cast<PrintZerb&>(f)); });
    PreparePrint(*sys, useFont2);
    host.verifyDone();
    // The streamed front() is evaluated only when the expectation fails, so an empty list is not
    // read.
    EXPECT_TRUE(host.failures().empty()) << host.failures().front();
  }
};

// Halves round to the even number, so 2.5 prints 2 copies and 3.5 prints 4, while the state keeps
// the fraction typed. Zero, negative and unreadable entries all become 1.
TEST_F(PrintDialogTest, CopiesTypedBecomeTheCopiesAskedAndTheCopiesPrinted) {
  struct Case {
    const char* typed;
    double asked;
    int printed;
  } cases[] = {{"3", 3, 3},
               {"2.5", 2.5, 2},
               {"3.5", 3.5, 4},
               {"0", 1, 1},
               {"-2", 1, 1},
               {"abc", 1, 1},
               {"", 1, 1},
               // Beyond every number it is no number either.
               {"1E400", 1, 1}};
  for (const Case& c : cases) {
    // No case expects 7, so a count left over from before the dialog would show.
    state->PrintCopies = 7;
    prepare([&](PrintZerb& d) {
      EXPECT_EQ(d.Text1.text(), "1");
      // The whole "1" is selected when the box gets the focus, so typing replaces it.
      EXPECT_EQ(d.Text1.selLength(), 1);
      input::type(d.Text1, c.typed);
      // An empty string has no characters to replace the selected "1", so the box is cleared
      // directly.
      if (!*c.typed) d.Text1.setText("");
      input::click(d.Command1);
    });
    EXPECT_FALSE(state->PrintCancelled) << c.typed;
    EXPECT_EQ(state->PrintCopies, c.asked) << c.typed;
    EXPECT_EQ(CopiesToPrint(state->PrintCopies), c.printed) << c.typed;
  }
}

// Cancel keeps the copies of the last print; the close box is Print, with the copies typed.
TEST_F(PrintDialogTest, CancelKeepsTheCopiesAndTheCloseBoxPrints) {
  const struct {
    const char* name;
    std::function<void(PrintZerb&)> way;
    bool cancelled;
    double copies;
  } cases[] = {{"Cancel", [](PrintZerb& d) { input::click(d.Command2); }, true, 2},
               {"close box", [](PrintZerb& d) { input::closeBox(d); }, false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Differs from the 5 typed below, which tells copies kept from copies taken over.
    state->PrintCopies = 2;
    prepare([&](PrintZerb& d) {
      input::type(d.Text1, "5");
      c.way(d);
    });
    EXPECT_EQ(state->PrintCancelled, c.cancelled);
    EXPECT_EQ(state->PrintCopies, c.copies);
    EXPECT_FALSE(app.find("PrintZerb"));
  }
}

// Range 0 presets Option1 and disables Option2; range 1 presets Option2. Choosing Option1 in the
// second run must bring the range back to 0.
TEST_F(PrintDialogTest, SelectedRowsCanBeChosenOnlyWhenTheCallerHasASelection) {
  state->PrintRange = 0;
  prepare([](PrintZerb& d) {
    EXPECT_TRUE(d.Option1.value());
    EXPECT_FALSE(d.Option2.enabled());
    input::click(d.Command1);
  });
  EXPECT_EQ(state->PrintRange, 0);
  state->PrintRange = 1;
  prepare([](PrintZerb& d) {
    EXPECT_TRUE(d.Option2.value());
    input::click(d.Option1);
    input::click(d.Command1);
  });
  EXPECT_EQ(state->PrintRange, 0);
}

// The status panel says the print is on its way while the font is asked, and is back after.
TEST_F(PrintDialogTest, AMissingFontIsAskedOnceAndStoredWithTheOther) {
  // An empty name for the font the listing prints in is what brings up the font dialog; the second
  // argument of prepare selects font 2.
  state->Font2Name = "";
  shell::Main& m = main();
  m.SSPanel1.setCaption("Growth");
  std::string shownWhileAsking;
  host.answerFontDialog(true, [&](ui::FontChoice& c) {
    // The caption has to be caught inside the dialog's callback, as it is restored by the time
    // prepare returns.
    shownWhileAsking = m.SSPanel1.caption();
    c.font = {"Courier New", 7, true};
  });
  prepare([](PrintZerb& d) { input::click(d.Command1); }, true);
  EXPECT_EQ(shownWhileAsking, "PRINTING  -  WAIT");
  EXPECT_EQ(m.SSPanel1.caption(), "Growth");
  ASSERT_EQ(host.fontDialogs().size(), 1u);
  EXPECT_EQ(host.fontDialogs()[0].minSize, 5);
  EXPECT_EQ(host.fontDialogs()[0].maxSize, 12);
  EXPECT_FALSE(host.fontDialogs()[0].scalableOnly);
  EXPECT_EQ(state->Font2Name, "Courier New");
  // The bold chosen for font 2 must not spread to font 1.
  EXPECT_FALSE(state->Font1Bold);
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont1"), "Arial");
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont1Sz"), "9");
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont2"), "Courier New");
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont2Sz"), "7");
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "ReportGraphs"), "unknown");

  // Font 1 chosen and the listing printing in it: no dialog.
  prepare([](PrintZerb& d) { input::click(d.Command1); }, false);
  EXPECT_EQ(host.fontDialogs().size(), 1u);
}

TEST_F(PrintDialogTest, WithoutAPrinterNothingHappens) {
  state->NoPrinter = true;
  // Set to values that a completed print would change, so the checks below prove that PreparePrint
  // returned without touching them.
  state->PrintCancelled = true;
  state->PrintCopies = 3;
  PreparePrint(*sys, true);
  EXPECT_TRUE(state->PrintCancelled);
  EXPECT_EQ(state->PrintCopies, 3);
  EXPECT_FALSE(app.find("PrintZerb"));
}

}  // namespace
}  // namespace reports
