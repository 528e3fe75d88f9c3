/*
 * Drives the main window and checks its menus, size and shortcuts, and what its closing does to
 * portfolio locks. A test starts the program with start or startWith, acts through ui::input or
 * sets state() directly, then reads the controls, state() and the host's messages. Locks are lines
 * under [PFInUse] in the file qel() names, each pairing a portfolio with the computer holding it.
 * The closing tests write such lines after startWith, then compare the file's bytes once the
 * program has ended.
 */
#include "shell/main_window.h"
#include <sys/stat.h>
#include <unistd.h>
#include "core/settings.h"
#include "platform/ui/input.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

class MainWindow : public shell_test::ShellTest {
 protected:
  // Looks the window up at each call, so after an unload the next call gives the new one; don't
  // keep a reference across an unload.
  shell::Main& main() { return app.form<shell::Main>(); }
  // The mode-dependent commands' shown-and-enabled state, in a fixed order.
  std::string modeMenus() {
    shell::Main& m = main();
    std::string out;
    // This order fixes what each digit means in the strings of MenusByMode. In "011111110001" the
    // first item, mnuBnkAcBal, is hidden, the next seven are shown, psGrowth to psSumTotAssets are
    // hidden and mnuBanklist is shown.
    for (ui::Menu* item : {&m.mnuBnkAcBal, &m.mnuBnkDiv, &m.mnuConfBDivs, &m.mnuGenLed,
                           &m.mnuBnkRec, &m.psMovements, &m.psRecPay, &m.psSumFunds, &m.psGrowth,
                           &m.psTstDist, &m.psSumTotAssets, &m.mnuBanklist}) {
      // One digit can stand for both properties only while they agree, so a menu shown but
      // disabled fails here by name.
      EXPECT_EQ(item->visible(), item->enabled()) << item->name();
      out += item->visible() ? '1' : '0';
    }
    return out;
  }
};

TEST_F(MainWindow, MenusByMode) {
  start();
  // BankOn makes a difference only when CashBookMode is 0, where it decides the first digit,
  // mnuBnkAcBal. With -1 both rows expect the same strings.
  struct Case {
    int cashBook;
    bool bankOn;
    const char* atStart;  // after SetCashBookMenus
    const char* afterOn;  // after MenusOn
  } cases[] = {{-1, false, "011111110001", "011111110000"},
               {-1, true, "011111110001", "011111110000"},
               {0, true, "100000000001", "100000000001"},
               {0, false, "000000000001", "000000000001"}};
  for (const Case& c : cases) {
    app.unload<shell::Main>();  // a fresh main window with the design state of its menus
    state().ProgramClosing = false;
    // The mode has to be in place before main() builds the window, because the first check expects
    // menus already set by it.
    state().CashBookMode = c.cashBook;
    state().BankOn = c.bankOn;
    main().show();
    EXPECT_EQ(modeMenus(), c.atStart) << c.cashBook << c.bankOn;
    services::MenusOff(*sys);
    EXPECT_FALSE(main().mnuBanklist.enabled());
    EXPECT_FALSE(main().mnuReports.enabled());
    EXPECT_TRUE(main().mnuHlp.enabled());
    // MenusOn is no plain undo of MenusOff: with CashBookMode -1 the last digit goes from 1 to 0,
    // so mnuBanklist stays off, while with 0 it comes back.
    services::MenusOn(*sys);
    EXPECT_EQ(modeMenus(), c.afterOn) << c.cashBook << c.bankOn;
    EXPECT_TRUE(main().mnuReports.enabled());
  }
  // Once ProgramClosing is set, MenusOn must not bring the menus back.
  state().ProgramClosing = true;
  services::MenusOff(*sys);
  services::MenusOn(*sys);
  EXPECT_FALSE(main().mnuFile.enabled());
}

TEST_F(MainWindow, SavedSizeAndCaption) {
  start(false);
  // The lower bound is inclusive: 3000 is kept, while 2999 and text that is no number give the
  // defaults 6645 and 9045.
  struct Case {
    const char* height;
    const char* width;
    int wantHeight, wantWidth;
  } cases[] = {{"2999", "2999", 6645, 9045},
               {"3000", "3000", 3000, 3000},
               {"abc", "", 6645, 9045},
               {"8000", "12000", 8000, 12000},
               // No size stored, as at a first start: the defaults, whatever the screen.
               {"", "", 6645, 9045}};
  for (const Case& c : cases) {
    core::SaveSetting(state(), "AAHeight", c.height);
    core::SaveSetting(state(), "AAWidth", c.width);
    app.unload<shell::Main>();
    shell::Main& m = main();
    EXPECT_EQ(m.height(), c.wantHeight) << c.height;
    EXPECT_EQ(m.width(), c.wantWidth) << c.width;
    // Child windows get what the frame leaves over: the default size gives 6645 - 420 - 750 = 5475
    // high and 9045 - 180 = 8865 wide.
    EXPECT_EQ(state().ChildFormHeight, static_cast<float>(c.wantHeight - 420 - 750));
    EXPECT_EQ(state().ChildFormWidth, static_cast<float>(c.wantWidth - 180));
  }
  EXPECT_EQ(main().caption(), "ZERB Portfolio Manager 8  " + data());
  EXPECT_EQ(app.helpFile(), program() + "Qel8hlp.chm");
}

TEST_F(MainWindow, PortfolioAndFontsCheck) {
  startWith({"Growth.Equ"});
  // The selection window is closed first so that finding it loaded below proves the check itself
  // opened it.
  app.unload<shell::PFSelection>();
  bool ok = true;
  host.expectMessage("Portfolio must be selected");
  main().CheckPFSelected(ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_EQ(host.lastMessage().title, "Status");
  EXPECT_TRUE(app.loaded<shell::PFSelection>());

  // SELECT takes the list's sole portfolio without a pick, so the next check gets past the
  // portfolio and stops at the fonts.
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  EXPECT_EQ(state().Font2Size, "unknown");  // no font keys: the size reads as 0
  host.expectMessage("Fonts have not been selected");
  main().CheckPFSelected(ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(host.lastMessage().title, "Font 2");
  state().Font2Name = "Arial";
  state().Font2Size = "10";
  // ok is still false from the check before, so this also shows that a passing check sets it to
  // true rather than leaving it alone.
  main().CheckPFSelected(ok);
  EXPECT_TRUE(ok);
  host.verifyDone();
}

TEST_F(MainWindow, OneTaskWindowRuleAndLaterCommands) {
  startWith({"Growth.Equ"});
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  // A name here is enough to count as an open task window; F2 is ignored until it is cleared.
  state().OpenFormName = "DataList";
  ui::input::key(main(), {ui::key::F2, 0, 0});
  EXPECT_FALSE(app.loaded<shell::PFSelection>());
  state().OpenFormName.clear();
  ui::input::key(main(), {ui::key::F2, 0, 0});
  EXPECT_TRUE(app.loaded<shell::PFSelection>());
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);

  int sorts = 0;
  // The command is registered under the menu's name, and choosing the menu runs it each time.
  sys->commands["mnuTransSort"] = [&] { ++sorts; };
  ui::input::choose(main().mnuTransSort);
  ui::input::choose(main().mnuTransSort);
  EXPECT_EQ(sorts, 2);
  EXPECT_EQ(main().mnFindInv.shortcut().text(), "Ctrl+F");
  EXPECT_EQ(main().mnuSTODO.caption(), "Options in Date  Order");
}

TEST_F(MainWindow, ShutDownReleasesThisComputersLocksOnlyWithAPortfolioSelected) {
  startWith({"Growth.Equ"});
  const std::string me = state().ThisComputerName;
  writeBytes(qel(), "[PFInUse]\r\nOld=" + me + "\r\nTheirs=OTHER\r\n");
  // Closes the selection window without selecting, so the exit below must leave the file byte for
  // byte as it was, this computer's own mark included.
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  ui::input::choose(main().mnuExit);
  EXPECT_TRUE(sys->ended());
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nOld=" + me + "\r\nTheirs=OTHER\r\n");
}

TEST_F(MainWindow, ShutDownClosesEveryWindowAndReleasesAllLocks) {
  startWith({"Growth.Equ"});
  const std::string me = state().ThisComputerName;
  writeBytes(qel(), "[PFInUse]\r\nOld=" + me + "\r\nTheirs=OTHER\r\n");
  // With a portfolio selected, closing removes each mark of this computer, the stale Old as well
  // as Growth, and keeps the other computer's line.
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  ui::input::choose(main().mnRemPortLocks);
  ui::input::choose(main().mnuAZerb);
  ui::input::closeBox(main());
  EXPECT_TRUE(sys->ended());
  EXPECT_TRUE(app.forms().empty());
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nTheirs=OTHER\r\n");
}

// Another portfolio's lock file a pipe (left in the shared folder by someone else): the
// closing neither waits on it nor takes that portfolio's mark, which may be another copy's.
TEST_F(MainWindow, ClosingPassesOverAPipeAsAnotherPortfoliosLockFile) {
  ::alarm(20);  // a closing that waited on the pipe would end the test here
  startWith({"Growth.Equ"});
  const std::string me = state().ThisComputerName;
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  ASSERT_EQ(state().CurrentPortfolio, "Growth");
  // Written after SELECT, so that both portfolios bear this computer's name and only the pipe sets
  // Old apart.
  writeBytes(qel(), "[PFInUse]\r\nGrowth=" + me + "\r\nOld=" + me + "\r\n");
  // The lock file's name carries the portfolio name in capitals, so the pipe for Old is
  // .OLD.inuse.
  ASSERT_EQ(::mkfifo((data() + ".OLD.inuse").c_str(), 0666), 0);
  ui::input::closeBox(main());
  EXPECT_TRUE(sys->ended());
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nOld=" + me + "\r\n");
  ::alarm(0);
}

// A window holding unsaved changes (a list editor) saves them as the program closes; the
// portfolio's lock is still this computer's while it writes, and is given up after.
struct UnsavedEditor : ui::Form {
  UnsavedEditor() : ui::Form("UnsavedEditor") { setMdiChild(true); }
};

TEST_F(MainWindow, ShutDownSavesOpenWindowsBeforeGivingUpTheLocks) {
  startWith({"Growth.Equ"});
  const std::string me = state().ThisComputerName;
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  ASSERT_EQ(state().CurrentPortfolio, "Growth");
  const std::string held = readBytes(qel());
  ASSERT_NE(held.find("Growth=" + me), std::string::npos);
  std::string atSave;
  // The handler stands in for the save and records the settings file at that moment. atSave starts
  // empty, so its equality with held also proves the handler ran before the lock went.
  app.form<UnsavedEditor>().QueryUnload = [&](int&, int) { atSave = readBytes(qel()); };
  ui::input::closeBox(main());
  EXPECT_TRUE(sys->ended());
  EXPECT_EQ(atSave, held);
  EXPECT_EQ(readBytes(qel()).find("Growth=" + me), std::string::npos);
}

}  // namespace
