/*
 * Drives the smaller windows and the error reporter on the test host. Each test boots a system of
 * its own through the ShellTest fixture; where the splash timer has run, the portfolio selection
 * stands open, and the tests click its Command1[4] before they choose from the main menu. Windows
 * are then worked by simulated clicks, and results are read from captions, the shared state and
 * the settings files. Time moves by app.advance, so delays are checked without waiting.
 */
#include "core/settings.h"
#include "platform/runtime/error.h"
#include "platform/ui/input.h"
#include "services/boxes.h"
#include "shell/about.h"
#include "shell/finyear_window.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/remlocks.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

using SmallWindows = shell_test::ShellTest;

// The two steps pin the limit exactly: still loaded 599 ms after the show, unloaded at 600.
TEST_F(SmallWindows, SavedNoticeClosesItselfAfter600ms) {
  start();
  app.form<services::RecSav>().show();
  EXPECT_EQ(app.find<services::RecSav>()->Label1.caption(), "SAVED");
  app.advance(599);
  EXPECT_TRUE(app.loaded<services::RecSav>());
  app.advance(1);
  EXPECT_FALSE(app.loaded<services::RecSav>());
}

TEST_F(SmallWindows, ProgressBoxAndAbout) {
  start();
  auto& box = app.form<services::TaskBox>();
  box.show();
  box.setCaption("Trading");
  box.Label1.setCaption("Sorting Transactions  -  WAIT");
  box.Command1.setVisible(true);
  ui::input::click(box.Command1);
  EXPECT_FALSE(app.loaded<services::TaskBox>());
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);

  ui::input::choose(app.form<shell::Main>().mnuAZerb);
  auto& about = *app.find<shell::AbtZerb>();
  EXPECT_EQ(about.Label3.caption(), "* * Version 8    * * ");
  EXPECT_EQ(about.top(), 0);
  // Unlike a task window, the about window leaves the menus on while it is open.
  EXPECT_TRUE(app.form<shell::Main>().mnuFile.enabled());
  ui::input::closeBox(about);
  EXPECT_EQ(state().HelpContextId, "99");
}

TEST_F(SmallWindows, LockRemoval) {
  startWith({"Growth.Equ"});
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  ui::input::choose(app.form<shell::Main>().mnRemPortLocks);
  auto& w = *app.find<shell::RemLocks>();
  EXPECT_EQ(w.Text1.text(), "There are no current locks");
  ui::input::click(w.Command1[1]);

  // A section header with no entries under it is shown as it stands, not as the message for no
  // locks.
  writeBytes(qel(), "[PFInUse]\r\n");
  ui::input::choose(app.form<shell::Main>().mnRemPortLocks);
  EXPECT_EQ(app.find<shell::RemLocks>()->Text1.text(), "[PFInUse]\r\n");
  ui::input::click(app.find<shell::RemLocks>()->Command1[1]);

  app.form<shell::PFSelection>().show();
  // Growth is the one portfolio in the list, so OK takes it with no item clicked, and that
  // selection writes its lock under [PFInUse].
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  // The appended "Other" line counts as a lock only because [PFInUse] is the last section of the
  // file at this point.
  writeBytes(qel(), readBytes(qel()) + "Other=PC9\r\n[Growth]\r\nStopLoss=3\r\n");
  ui::input::choose(app.form<shell::Main>().mnRemPortLocks);
  auto& r = *app.find<shell::RemLocks>();
  EXPECT_EQ(r.Text1.text(),
            "[PFInUse]\r\nGrowth=" + state().ThisComputerName + "\r\nOther=PC9\r\n");
  // Removal takes out the whole section, header and the other computer's lock included, and leaves
  // [Growth] untouched. The box holds a single blank until time moves on.
  ui::input::click(r.Command1[0]);
  EXPECT_EQ(r.Text1.text(), " ");
  EXPECT_EQ(readBytes(qel()), "[Growth]\r\nStopLoss=3\r\n");
  app.advance(2000);
  EXPECT_EQ(r.Text1.text(), "There are no current locks");
  // Growth's own lock was among those removed, so the portfolio is no longer selected either.
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_EQ(app.form<shell::Main>().SSPanel1.caption(), "No Portfolios Selected");
  EXPECT_EQ(app.form<shell::Main>().SSPanel1.foreColor(), 192u);
}

TEST_F(SmallWindows, FinancialYearWindowStoresTheLayoutShown) {
  start();
  EXPECT_EQ(shell::shortYearDate("01/07/2023"), "1/7/23");
  EXPECT_EQ(shell::shortYearDate("30/06/2024"), "30/6/24");
  // The list has 12 entries, indexes 0 to 11, so 14 falls back to the first.
  state().FinYearType = 14;  // a hand-edited layout beyond the list
  auto& w = app.form<shell::DefFY>();
  w.show();
  EXPECT_EQ(w.Combo1.listIndex(), 0);
  EXPECT_EQ(w.Combo1.listCount(), 12);
  ui::input::chooseItem(w.Combo1, 9);
  EXPECT_EQ(state().FinYearType, 9);
  EXPECT_EQ(w.Label1.caption(), shell::shortYearDate(state().FinYearStart) + " to " +
                                    shell::shortYearDate(state().FinYearEnd));
  // Only day and month are compared, as the test does not fix the year.
  EXPECT_EQ(w.Label1.caption().substr(0, 4), "1/4/");
  ui::input::closeBox(w);
  EXPECT_EQ(core::ReadSharedIni("QELDefault", "FinYear"), "9");
}

TEST_F(SmallWindows, TheErrorReporterSpeaksThroughTheHost) {
  start(false);
  const struct {
    int number;
    const char* message;
  } cases[] = {{53, "There is a file access problem. Check paths in Folder Locations"},
               {71, "There is a device problem. Check and retry"},
               {6, "There is an unexpected error - Overflow Error 6"}};
  for (const auto& c : cases) {
    host.expectMessage(c.message);
    try {
      throw rt::Error(c.number, c.number == 6    ? "Overflow"
                                : c.number == 53 ? "File not found"
                                                 : "x");
    } catch (...) {
      bool ok = true;
      // ShowError is given no error: it finds the one being handled, so it must be called inside
      // the catch block.
      sys->ShowError(ok);
      EXPECT_FALSE(ok);
    }
    EXPECT_EQ(host.lastMessage().title, "Error");
  }
  // Number 30009 is reported silently: the message count stays at the three from the table.
  try {
    throw rt::Error(30009, "quiet");
  } catch (...) {
    sys->ShowError();
  }
  host.verifyDone();
  EXPECT_EQ(host.messages().size(), 3u);
}

}  // namespace
