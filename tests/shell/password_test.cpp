/*
 * Checks how a password is stored and compared, then how the program's start asks for it. The
 * stored value is either a salted hash marked $zpw1$ or the old form, a list of character codes
 * each followed by a comma. The start-up tests write that value to zerb.ini and queue an answer
 * for the modal window before calling start, since the window is shown and answered inside that
 * call. The outcome is then read from sys->ended(), the open forms and the host's messages.
 */
#include "shell/password.h"
#include "core/settings.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"
#include "shell/shell_test_support.h"
#include "shell/startup.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

TEST(PasswordStore, AHashIsSaltedMarkedAndFitsASettingsRead) {
  const std::string a = shell::storedPasswordForm("abc");
  const std::string b = shell::storedPasswordForm("abc");
  EXPECT_EQ(a.rfind("$zpw1$", 0), 0u);
  EXPECT_EQ(a.size(), 51u);  // a settings read gives back 59 characters
  EXPECT_NE(a, b);           // salted
  // Never the old coded form ("97,98,99,"); a digit pair alone may well turn up in the hash.
  EXPECT_EQ(a.find(','), std::string::npos);
  EXPECT_TRUE(shell::isHashedPassword(a));
  EXPECT_TRUE(shell::passwordIsSet(a));
  EXPECT_TRUE(shell::passwordMatches(a, "abc"));
  // Blanks around the typed text are ignored, but letter case counts.
  EXPECT_TRUE(shell::passwordMatches(b, " abc "));
  EXPECT_FALSE(shell::passwordMatches(a, "ABC"));
  EXPECT_FALSE(shell::passwordMatches(a, ""));
  // Characters the old coded form could never match are matched now.
  EXPECT_TRUE(shell::passwordMatches(shell::storedPasswordForm("a b~\xE9"), "a b~\xE9"));
  // A damaged hash matches nothing but still counts as a password set.
  std::string damaged = a;
  // Swaps one character beyond the six-character mark for a different one, whatever the random
  // hash holds there: A becomes B, and anything else becomes A.
  damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(shell::passwordMatches(damaged, "abc"));
  EXPECT_FALSE(shell::passwordMatches("$zpw1$short", "abc"));
  EXPECT_TRUE(shell::passwordIsSet("$zpw1$short"));
  // The default password stays in the old form, which means no password.
  EXPECT_EQ(shell::storedPasswordForm("mirk"), "109,105,114,107,");
  EXPECT_EQ(shell::storedPasswordForm("MIRK"), "77,73,82,75,");
  // Only the spellings wholly in small or wholly in capital letters are kept in the old form here;
  // the mixed one is an ordinary password and is hashed.
  EXPECT_TRUE(shell::isHashedPassword(shell::storedPasswordForm("Mirk")));
}

TEST(PasswordStore, OldCodedValues) {
  // A code counts only once its comma is reached, so "97,98,99" gives "ab". Blanks around a code
  // are ignored, 99.4 gives the character 99, and tokens that are empty, not numbers or outside
  // the accepted codes, such as 32, 126 and 200, add nothing. A value that decodes to nothing or
  // to the default counts as no password set.
  const struct {
    const char* stored;
    const char* decoded;
    bool set;
  } cases[] = {{"97,98,99,", "abc", true},
               {"97,98,99", "ab", true},
               {" 97, x,98,,99.4,", "abc", true},
               {"32,126,200,", "", false},
               {"109,105,114,107,", "mirk", false},
               {"x,77,73,82,75,", "MIRK", false},
               {"97,1E400,98,-1E400,99,", "abc", true},  // beyond every number: no character
               {"97,2147483648,98,", "ab", true},
               {"unknown", "", false},
               {"", "", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(shell::decodeOldPassword(c.stored), c.decoded) << c.stored;
    EXPECT_EQ(shell::passwordIsSet(c.stored), c.set) << c.stored;
    EXPECT_FALSE(shell::isHashedPassword(c.stored));
  }
  EXPECT_TRUE(shell::passwordMatches("97,98,99,", "abc"));
  EXPECT_TRUE(shell::passwordMatches("97,98,99,", " abc"));
  EXPECT_FALSE(shell::passwordMatches("97,98,99,", "ABC"));
  // An empty entry does not match a stored value that decodes to nothing, even though both come
  // out empty.
  EXPECT_FALSE(shell::passwordMatches("32,", ""));
  EXPECT_EQ(shell::encodeOldPassword("abc"), "97,98,99,");
  EXPECT_TRUE(shell::isDefaultPasswordValue(" 77,73,82,75, "));
  EXPECT_TRUE(shell::isDefaultPasswordValue("unknown"));
  // This test looks at the stored text, trimmed but not decoded, so a stray token hides the
  // default from it although passwordIsSet still reports no password.
  EXPECT_FALSE(shell::isDefaultPasswordValue("x,109,105,114,107,"));
}

TEST(PasswordStore, TheHashedFormReadsBackWholeFromTheSettingsFile) {
  core_test::TempHome home;
  const std::string value = shell::storedPasswordForm("secret");
  // The salt makes each hash different, so the value written is kept for the comparison instead of
  // a fixed text.
  ASSERT_TRUE(core::WriteSharedIni("QELDefault", "QELTop", value));
  EXPECT_EQ(core::ReadSharedIni("QELDefault", "QELTop"), value);
  EXPECT_TRUE(shell::passwordMatches(core::ReadSharedIni("QELDefault", "QELTop"), "secret"));
}

class PasswordAtStartUp : public shell_test::ShellTest {
 protected:
  // Replaces the whole settings file, so nothing from an earlier row remains; it must run before
  // start.
  void stored(const std::string& value) {
    writeBytes(home.windowsDir() + "zerb.ini", "[QELDefault]\r\nQELTop=" + value + "\r\n");
  }
  // Answers the window with `typed` and then the given number of OK clicks.
  void answer(std::string typed, int clicks = 1) {
    // typed and clicks are captured by value because the handler runs later, during start, when
    // this call has already returned.
    host.onModal("Password", [typed, clicks](ui::Form& f) {
      auto& w = static_cast<shell::Password&>(f);
      EXPECT_EQ(w.Label2.caption(), "ZERB Portfolio Manager 8");
      EXPECT_EQ(w.caption(), "");  // no title text
      EXPECT_EQ(w.Text1.passwordChar(), '*');
      ui::input::type(w.Text1, typed);
      // An OK that is accepted or finally refused closes the window, so loaded() is looked at
      // before each further click.
      for (int i = 0; i < clicks && w.loaded(); ++i) ui::input::click(w.Command2);
    });
  }
};

TEST_F(PasswordAtStartUp, TheRightPasswordOpensTheProgramAndAWrongOneEndsIt) {
  const struct {
    std::string value;
    const char* typed;
    bool opens;
  } cases[] = {{shell::storedPasswordForm("abc"), "abc", true},
               {shell::storedPasswordForm("abc"), "ABC", false},
               {"97,98,99,", "abc", true},
               {"97,98,99,", "ab", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value + " " + c.typed);
    stored(c.value);
    // Drops the previous row's system so that ended() tells of this start alone.
    sys.reset();
    answer(c.typed);
    if (!c.opens) host.expectMessage("ACCESS DENIED");
    start(false);
    host.verifyDone();
    EXPECT_EQ(sys->ended(), !c.opens);
    if (c.opens) {
      EXPECT_TRUE(app.find("Logo"));
      EXPECT_TRUE(state().OpenFormName.empty());
      // The logo comes first, and the main window is visible only after this time has passed.
      app.advance(3000);
      EXPECT_TRUE(app.find<shell::Main>()->visible());
      app.unload<shell::Main>();
    } else {
      EXPECT_EQ(host.lastMessage().title, "Password");
      EXPECT_TRUE(app.forms().empty());
    }
    EXPECT_TRUE(host.failures().empty());
  }
}

TEST_F(PasswordAtStartUp, TheSwitchPWSkipsTheWindowOnlyWhenNoPasswordIsSet) {
  // The default needs no switch to pass without a question. "32,200," decodes to nothing and
  // passes here with PW, while a real password is asked for with or without it.
  const struct {
    std::string value;
    const char* line;
    bool asked;
  } cases[] = {{"109,105,114,107,", "", false},
               {" 77,73,82,75, ", "", false},
               {"32,200,", "PW", false},
               {"97,98,99,", "PW", true},
               {shell::storedPasswordForm("abc"), "PW", true},
               {shell::storedPasswordForm("abc"), "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value + " " + c.line);
    stored(c.value);
    sys.reset();
    // Rows that should not ask get no answer, so a window that came up anyway would fail the host.
    if (c.asked) answer("abc");
    start(false, c.line);
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty());
    EXPECT_FALSE(sys->ended());
    // The clock is not advanced here, so the logo is still up and is unloaded by hand before the
    // next row.
    app.unload<shell::Logo>();
    app.unload<shell::Main>();
  }
}

TEST_F(PasswordAtStartUp, AValueThatDecodesToNothingEndsAtTheThirdOK) {
  stored("32,200,");
  // No entry can match this value, so even a typed password gives the same message at each OK, and
  // the third ends the program.
  answer("abc", 3);
  for (int i = 0; i < 3; ++i) host.expectMessage("Password must be entered");
  start(false);
  host.verifyDone();
  EXPECT_TRUE(sys->ended());
  EXPECT_TRUE(app.forms().empty());
}

// Enter moves the focus on as Tab does, and the box losing the focus presses OK: the password
// is checked either way.
TEST_F(PasswordAtStartUp, EnterOrTabInTheBoxChecksThePassword) {
  const struct {
    const char* keys;
    const char* typed;
    bool opens;
  } cases[] = {
      {"~", "abc", true}, {"{TAB}", "abc", true}, {"~", "abd", false}, {"{TAB}", "abd", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " " + c.typed);
    stored("97,98,99,");
    sys.reset();
    // Capturing c by reference is enough here, since the handler runs within start in the same
    // pass of the loop. It sends only the key and never clicks OK.
    host.onModal("Password", [&c](ui::Form& f) {
      auto& w = static_cast<shell::Password&>(f);
      ui::input::type(w.Text1, c.typed);
      ui::input::keys(w, c.keys);
    });
    if (!c.opens) host.expectMessage("ACCESS DENIED");
    start(false);
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty());
    EXPECT_EQ(sys->ended(), !c.opens);
    EXPECT_EQ(app.find("Password"), nullptr);
    if (c.opens) {
      app.unload<shell::Logo>();
      app.unload<shell::Main>();
    }
  }
}

TEST_F(PasswordAtStartUp, ADefaultHiddenAmongOtherTokensClosesTheWindowAtOnce) {
  // The stray x keeps the value from being recognised as the default before the window opens, yet
  // it decodes to the default, so the window must close by itself and the program go on.
  stored("x,109,105,114,107,");
  start(false);  // a modal window left waiting would fail the host
  EXPECT_TRUE(host.failures().empty());
  EXPECT_FALSE(sys->ended());
  EXPECT_EQ(app.find("Password"), nullptr);
}

TEST_F(PasswordAtStartUp, CashBookMenusFollowTheSettingsReadAfterThePassword) {
  // Written directly because stored() has no room for a second key; "97," is the old form of "a".
  writeBytes(home.windowsDir() + "zerb.ini", "[QELDefault]\r\nQELTop=97,\r\nCashBook=True\r\n");
  answer("a");
  start();
  host.verifyDone();
  shell::Main& m = app.form<shell::Main>();
  // These two match the CashBookMode -1 rows of the main window's menu test: the fourth item shown
  // and the first hidden.
  EXPECT_TRUE(m.mnuGenLed.visible());
  EXPECT_FALSE(m.mnuBnkAcBal.visible());
}

}  // namespace
