/*
 * Runs the preferences window against a started program and checks three places after each change:
 * the controls, the state in memory and the settings files. A test gets the window from open(),
 * works its controls, closes it with Command1 or unload(), and reads the files back, since closing
 * is what saves most settings. Messages and modal windows are queued on the host before the click
 * that raises them, and verifyDone() then checks that they came. The main menus are off for as
 * long as the window is open.
 */
#include "shell/preferences.h"
#include "core/settings.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"
#include "shell/password.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"
#include "shell/stand_in.h"

namespace {

using shell_test::readBytes;

constexpr const char* kQuestion =
    "If a password is entered or changed, that password will be required to be entered each "
    "time you run ZERB Portfolio Manager 8\r\n\r\nProceed with change ?";

class Preferences : public shell_test::ShellTest {
 protected:
  shell::Main& main() { return app.form<shell::Main>(); }
  // The portfolio "Growth" selected, the fonts chosen and the preferences open.
  shell::Pref& open() {
    // The program is started only once per test, so later calls reopen the window on the state
    // left by the earlier ones. A test that needs special state before the first opening calls
    // startWith() itself, and this block is then skipped. Each close ends the window, so take a
    // new reference from open() afterwards.
    if (!sys) {
      startWith({"Growth.Equ"});
      ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
      state().Font2Name = "Arial";
      state().Font2Size = "10";
    }
    ui::input::choose(main().mnuPref);
    return *app.find<shell::Pref>();
  }
  // Reads the shared settings back, so a check through it shows that a value was saved and not
  // merely held in state().
  std::string ini(const char* section, const char* key) {
    return core::ReadSharedIni(section, key);
  }
};

TEST_F(Preferences, CashBookModeHidesTheBanksAndKeepsTheirCount) {
  startWith({"Growth.Equ"});
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  state().Font2Name = "Arial";
  state().Font2Size = "10";
  // In these integer flags -1 means on and is saved as "True", while a ticked check box has the
  // value 1.
  state().CashBookMode = -1;
  state().BankOn = false;
  state().LimitBanks = -1;
  state().BankCount = 5;
  shell::Pref& p = open();
  EXPECT_EQ(p.Check1[3].value(), 1);
  EXPECT_EQ(p.Check1[3].caption(), "Cash Book - ON");
  EXPECT_FALSE(p.Check1[1].visible());
  EXPECT_FALSE(p.Text2.visible());
  EXPECT_TRUE(p.Option1[1].value());  // whatever LimitBanks holds
  EXPECT_FALSE(main().mnuFile.enabled());
  ui::input::click(p.Command1);
  EXPECT_FALSE(app.loaded<shell::Pref>());
  EXPECT_EQ(ini("QELDefault", "CashBook"), "True");
  EXPECT_EQ(ini("QELBank", "BankON"), "False");
  // The window showed Option1[1], which normally saves "False". In cash book mode the hidden bank
  // settings are written from the state instead, so LimitBanks stays -1 and the count stays 5.
  EXPECT_EQ(ini("QELBank", "LimitBanks"), "True");
  EXPECT_EQ(ini("QELBank", "Banks"), "5");
  EXPECT_EQ(ini("QELDefault", "AutoMV"), "False");
  EXPECT_EQ(ini("QELDefault", "CentsPerform"), "False");
  EXPECT_EQ(state().HelpContextId, "99");
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_TRUE(main().mnuGenLed.visible());
}

TEST_F(Preferences, BankCountsAsTheyAreLeft) {
  // With Option1[1] a count of 25 is cut to 20 with a message, while the shared count accepts 25
  // and even 200. Zero becomes 1 with a message. A shared 201, a negative number, plain text and
  // numbers far too large become 20 without one. The order of the cases matters: choosing
  // Option1[1] while the count is above 20 raises a message of its own, so the shared 201 case,
  // which ends at 20, comes before the next per-portfolio one.
  const struct {
    bool shared;
    const char* typed;
    const char* message;  // nullptr: none
    int count;
    const char* text;
  } cases[] = {
      {false, "25", "Maximum number of banks for each portfolio is limited to 20", 20, "20"},
      {true, "25", nullptr, 25, "25"},
      {true, "200", nullptr, 200, "200"},
      {true, "201", nullptr, 20, "20"},
      {false, "0", "There must be at least 1 bank account", 1, "1"},
      {false, "-3", nullptr, 20, "20"},
      {false, "abc", nullptr, 20, "20"},
      {false, "99999999999", nullptr, 20, "20"},
      {true, "1e400", nullptr, 20, "20"},  // past every number: no count, never an overflow
      {false, "7", nullptr, 7, "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // There is no state to set before the first open(). Afterwards banks are already on, and the
    // click below, which would turn them off, is skipped.
    if (sys) state().BankOn = true;
    shell::Pref& p = open();
    if (!state().BankOn) ui::input::click(p.Check1[1]);
    // Chosen before typing, because the limit applied on leaving the box depends on this option.
    ui::input::click(p.Option1[c.shared ? 0 : 1]);
    ui::input::focus(p.Text2);
    p.Text2.setText("");
    ui::input::type(p.Text2, c.typed);
    if (c.message) host.expectMessage(c.message);
    // Leaving the box is what checks the text and updates both the count and the box, before
    // anything is saved.
    ui::input::leave(p.Text2);
    host.verifyDone();
    if (c.message) {
      EXPECT_EQ(host.lastMessage().title, "Number of Banks");
    }
    EXPECT_EQ(state().BankCount, c.count);
    EXPECT_EQ(p.Text2.text(), c.text);
    ui::input::click(p.Command1);
    EXPECT_EQ(ini("QELBank", "Banks"), std::to_string(c.count));
    EXPECT_EQ(ini("QELBank", "LimitBanks"), c.shared ? "True" : "False");
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(Preferences, ASingleBankAndACountSavedWithoutLeavingTheBox) {
  shell::Pref& p = open();
  ui::input::click(p.Check1[1]);
  EXPECT_EQ(p.Check1[1].caption(), "Bank accounts ON");
  EXPECT_TRUE(p.Text2.visible());
  ui::input::focus(p.Text2);
  // A count of 1 also changes the captions of both options to the singular.
  p.Text2.setText("1");
  ui::input::leave(p.Text2);
  EXPECT_EQ(p.Option1[1].caption(), " 1 Bank account for each portfolio");
  EXPECT_EQ(p.Option1[0].caption(), " 1 Bank account only");
  // The count typed is saved when the window closes with the focus still in the box.
  ui::input::focus(p.Text2);
  p.Text2.setText("150");
  // No leave() comes first, so closing has to read the box itself.
  p.unload();
  EXPECT_EQ(state().BankCount, 150);
  EXPECT_TRUE(state().BankOn);
  EXPECT_EQ(ini("QELBank", "BankON"), "True");
  EXPECT_EQ(ini("QELBank", "Banks"), "150");
  // A count outside 1 to 200 is saved as 10.
  shell::Pref& again = open();
  // Closing has its own fallback: 500 becomes 10 here, while leaving the box with a shared 201
  // gives 20.
  again.Text2.setText("500");
  again.unload();
  EXPECT_EQ(ini("QELBank", "Banks"), "10");
  // The per-portfolio option chosen while the count is above 20 brings it to 20.
  state().BankCount = 30;
  // Set while the window is closed, so the next one loads them: -1 selects Option1[0], under which
  // 30 is allowed.
  state().LimitBanks = -1;
  shell::Pref& third = open();
  EXPECT_TRUE(third.Option1[0].value());
  host.expectMessage("Maximum number of banks for each portfolio is limited to 20");
  ui::input::click(third.Option1[1]);
  host.verifyDone();
  EXPECT_EQ(state().BankCount, 20);
  third.unload();
}

TEST_F(Preferences, TheDeductionAndTheTicksAreSaved) {
  shell::Pref& p = open();
  EXPECT_EQ(p.Text1.text(), "50");  // the portfolio's discount, 50 when none is stored
  ui::input::click(p.Check1[0]);
  ui::input::click(p.Check1[4]);
  p.Text1.setText("150");
  ui::input::click(p.Command1);
  EXPECT_EQ(state().AutoMV, -1);
  EXPECT_EQ(state().CentsPerform, -1);
  // The deduction is not cut to 100: 150 is kept as typed, in the state and in the portfolio's own
  // settings.
  EXPECT_EQ(state().CapitalGainDiscount, rt::Currency::fromInt(150));
  EXPECT_EQ(ini("QELDefault", "AutoMV"), "True");
  EXPECT_EQ(ini("QELDefault", "CentsPerform"), "True");
  EXPECT_EQ(core::ReadPortfolioIniThere(state(), "Growth", {"CGDeduct"}).front(), "150");
  shell::Pref& again = open();
  EXPECT_EQ(again.Text1.text(), "150");
  again.Text1.setText("12.5");
  // Closing by unload() saves the deduction just as Command1 does, fractions included.
  again.unload();
  EXPECT_EQ(core::ReadPortfolioIniThere(state(), "Growth", {"CGDeduct"}).front(), "12.5");
  shell::Pref& third = open();
  third.Text1.setText("lots");
  third.unload();
  // Text that is not a number is stored as 0, not as the 50 used when nothing is stored.
  EXPECT_EQ(core::ReadPortfolioIniThere(state(), "Growth", {"CGDeduct"}).front(), "0");
}

TEST_F(Preferences, ChangingThePassword) {
  shell::Pref& p = open();
  host.expectMessage(kQuestion, ui::vbNo);
  ui::input::click(p.Picture1[1]);
  host.verifyDone();
  // Answering No opens no password box, and the key still reads "unknown" because no password has
  // been stored.
  EXPECT_EQ(ini("QELDefault", "QELTop"), "unknown");

  host.expectMessage(kQuestion, ui::vbYes);
  host.onModal("Password", [](ui::Form& f) {
    auto& w = static_cast<shell::Password&>(f);
    EXPECT_EQ(w.Label2.caption(), "ENTER NEW PASSWORD ");
    // Zero means no mask character, so the new password is readable while it is typed.
    EXPECT_EQ(w.Text1.passwordChar(), 0);
    ui::input::type(w.Text1, " xyz ");
    ui::input::click(w.Command2);
  });
  ui::input::click(p.Picture1[1]);
  host.verifyDone();
  EXPECT_EQ(state().DialogCode, shell::kNewPasswordMode);
  const std::string stored = ini("QELDefault", "QELTop");
  EXPECT_TRUE(shell::isHashedPassword(stored));
  // It was typed as " xyz " and matches without the spaces, so they are trimmed before hashing.
  EXPECT_TRUE(shell::passwordMatches(stored, "xyz"));
  EXPECT_FALSE(main().mnuFile.enabled());  // the preferences are still open

  // An empty new password keeps the old one (the box says so as OK takes the focus).
  host.expectMessage(kQuestion, ui::vbYes);
  // Two messages are expected in order: the question first, then the refusal from within the
  // password box.
  host.expectMessage("Password must be entered");
  host.onModal("Password",
               [](ui::Form& f) { ui::input::click(static_cast<shell::Password&>(f).Command2); });
  ui::input::click(p.Picture1[1]);
  host.verifyDone();
  EXPECT_EQ(ini("QELDefault", "QELTop"), stored);

  // The default password turns it off.
  host.expectMessage(kQuestion, ui::vbYes);
  host.onModal("Password", [](ui::Form& f) {
    auto& w = static_cast<shell::Password&>(f);
    ui::input::type(w.Text1, "MIRK");
    // This time the box is accepted from the keyboard, not by a click on Command2.
    ui::input::keys(w, "~");
  });
  ui::input::click(p.Picture1[1]);
  host.verifyDone();
  EXPECT_EQ(ini("QELDefault", "QELTop"), "77,73,82,75,");
  EXPECT_TRUE(host.failures().empty());
}

// The smaller settings windows open modal; the menus stay off under the preferences until
// they close (the printer fonts window's own part in that is held by the main menus' table).
TEST_F(Preferences, SmallerWindowsOpenModalUnderTheMenusHeldOff) {
  shell::Pref& p = open();
  EXPECT_FALSE(main().mnuFile.enabled());
  shell_test::defineStandIn(*sys, "PFonts", shell_test::StandInKind::Records);
  // The handler unloads the window at once; that ends the modal run and lets the click return.
  host.onModal("PFonts", [](ui::Form& f) { f.unload(); });
  ui::input::click(p.Picture1[3]);
  host.verifyDone();
  // Closing the inner window must not turn the menus back on, because the preferences are still
  // open beneath it.
  EXPECT_FALSE(main().mnuFile.enabled());
  host.onModal("DefFY", [](ui::Form& f) { f.unload(); });
  ui::input::click(p.Picture1[4]);
  host.verifyDone();
  ui::input::click(p.Picture1[5]);  // the property expenses list is not built yet: nothing
  ui::input::click(p.Picture1[0]);

  // With no current portfolio this button gives a message and one beep instead of a window.
  state().CurrentPortfolio = "";
  host.expectMessage("A Portfolio must be selected");
  ui::input::click(p.Picture1[2]);
  host.verifyDone();
  EXPECT_EQ(host.lastMessage().title, "Stop Loss/Gain");
  EXPECT_EQ(host.beeps(), 1);
  // The preferences still close, and the menus come back, although no portfolio is current.
  ui::input::click(p.Command1);
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_TRUE(host.failures().empty());
}

// Either settings file that cannot be written is told once, naming it, and
// the other file is written all the same: a shared file that takes no writes still lets the
// portfolio's deduction be stored.
TEST_F(Preferences, ASettingsFileThatCannotBeWrittenIsReportedAndTheOtherWritten) {
  // The cases build on each other. The second cannot write the portfolio file, so its 40 is lost
  // and the 30 stored by the first is read back.
  struct Case {
    bool sharedReadOnly;
    bool portfolioReadOnly;
    const char* deduction;  // typed in the box
    const char* stored;     // CGDeduct in "QEL.ini" afterwards
    const char* cents;      // CentsPerform in "zerb.ini" afterwards; null: never written
  };
  // The tick of "Show cents" turns at each case.
  const Case cases[] = {{true, false, "30", "30", nullptr},
                        {false, true, "40", "30", "False"},
                        {false, false, "70", "70", "True"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sharedReadOnly) + std::to_string(c.portfolioReadOnly));
    shell::Pref& p = open();
    const std::string shared = home.windowsDir() + "zerb.ini";
    const std::string portfolio = data() + "QEL.ini";
    // Set after open(), since permissions() throws for a file that does not exist and the program
    // has to be started first.
    std::filesystem::permissions(shared, c.sharedReadOnly ? std::filesystem::perms::owner_read
                                                          : std::filesystem::perms::owner_all);
    std::filesystem::permissions(portfolio, c.portfolioReadOnly
                                                ? std::filesystem::perms::owner_read
                                                : std::filesystem::perms::owner_all);
    if (c.sharedReadOnly || c.portfolioReadOnly)
      host.expectMessage(
          "There is a file access problem. Check paths in Folder Locations\r\nThese settings were "
          "not saved: " +
          (c.sharedReadOnly ? shared : portfolio) + " is as it was.");
    // The tick starts off and turns on, off, on. The second case saves "False" only because the
    // first tick stayed in the state although the shared file refused it.
    ui::input::click(p.Check1[4]);
    p.Text1.setText(c.deduction);
    ui::input::click(p.Command1);
    host.verifyDone();
    // Undone straight away, because the next case calls open() before it sets its own permissions.
    std::filesystem::permissions(shared, std::filesystem::perms::owner_all);
    std::filesystem::permissions(portfolio, std::filesystem::perms::owner_all);
    EXPECT_EQ(core::ReadPortfolioIniThere(state(), "Growth", {"CGDeduct"}).front(), c.stored);
    if (c.cents) {
      EXPECT_EQ(ini("QELDefault", "CentsPerform"), c.cents);
    }
  }
  // One message for each file that could not be written and none for the third case, even though
  // several settings go into the shared file.
  EXPECT_EQ(host.messages().size(), 2u);
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
