#include "services/picker.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/preferences.h"
#include "shell/shell_test_support.h"

namespace {

// An asking window with both kinds of target.
struct Asker : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::Grid SS1{*this, "SS1"};
  Asker() : ui::Form("Asker") {
    SS1.setMaxRow(3);
    SS1.setMaxCol(2);
  }
};

class Picking : public shell_test::ShellTest {
 protected:
  Asker& asker() {
    auto& a = app.form<Asker>();
    a.show();
    return a;
  }
};

// What comes back into the target: only a choice made in the session, the last one, and
// nothing into a window that has closed meanwhile.
TEST_F(Picking, OnlyTheChoiceOfTheOpenSessionGoesToTheTarget) {
  start(false);
  struct Case {
    const char* what;
    bool cell;
    const char* first;   // a choice before the session ("" none)
    const char* chosen;  // choices in the session, the last counts ("" none)
    const char* second;
    bool askerCloses;
    const char* expected;
    bool handed;
  } cases[] = {
      {"box, one choice", false, "", "CBA", "", false, "CBA", true},
      {"box, no choice", false, "", "", "", false, "old", false},
      {"box, a choice before the session does not count", false, "XYZ", "", "", false, "old",
       false},
      {"cell, the last of two choices", true, "", "AAA", "BBB", false, "BBB", true},
      {"cell, asking window closed", true, "", "AAA", "", true, "", false},
  };
  for (const Case& c : cases) {
    Asker& a = asker();
    a.Text1.setText("old");
    a.SS1.setTextRC(2, 1, "");
    if (*c.first) sys->pickers.choose("CodeList", c.first);
    sys->pickers.ask("codelist", c.cell ? services::PickTarget::cell(a.SS1, 2, 1)
                                        : services::PickTarget::box(a.Text1));
    EXPECT_TRUE(sys->pickers.asked("CODELIST")) << c.what;
    if (*c.chosen) sys->pickers.choose("CodeList", c.chosen);
    if (*c.second) sys->pickers.choose("CodeList", c.second);
    if (c.askerCloses) a.unload();
    EXPECT_EQ(sys->pickers.close("CodeList"), c.handed) << c.what;
    EXPECT_FALSE(sys->pickers.asked("CodeList")) << c.what;
    if (!c.askerCloses) {
      EXPECT_EQ(c.cell ? a.SS1.textRC(2, 1) : a.Text1.text(), c.expected) << c.what;
    }
    if (a.loaded()) a.unload();
  }
}

// A value handed back at once goes into the target while the picker is still open; the close
// then hands back nothing more, and nothing goes into a window that has closed.
TEST_F(Picking, AValueHandedBackAtOnceGoesInBeforeTheClose) {
  start(false);
  Asker& a = asker();
  a.Text1.setText("old");
  sys->pickers.ask("BankList", services::PickTarget::box(a.Text1));
  sys->pickers.choose("BankList", "1");
  EXPECT_TRUE(sys->pickers.handBack("banklist", "2"));
  EXPECT_EQ(a.Text1.text(), "2");
  EXPECT_TRUE(sys->pickers.asked("BankList"));
  a.Text1.setText("typed");
  EXPECT_FALSE(sys->pickers.close("BankList"));
  EXPECT_EQ(a.Text1.text(), "typed");
  EXPECT_FALSE(sys->pickers.handBack("BankList", "3"));
  sys->pickers.ask("BankList", services::PickTarget::box(a.Text1));
  a.unload();
  EXPECT_FALSE(sys->pickers.handBack("BankList", "3"));
  sys->pickers.cancel("BankList");
}

// Another window asking the same picker.
struct OtherAsker : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  OtherAsker() : ui::Form("OtherAsker") {}
};

// A window whose rows move drops only a session it asked: one another window asked since goes
// on, and its choice still goes into that window's box.
TEST_F(Picking, AWindowDropsOnlyTheSessionItAsked) {
  start(false);
  Asker& a = asker();
  auto& other = app.form<OtherAsker>();
  other.show();
  a.SS1.setTextRC(2, 1, "old");
  sys->pickers.ask("CodeList", services::PickTarget::cell(a.SS1, 2, 1));
  EXPECT_TRUE(sys->pickers.cancel("codelist", a));
  EXPECT_FALSE(sys->pickers.asked("CodeList"));
  sys->pickers.ask("CodeList", services::PickTarget::cell(a.SS1, 2, 1));
  sys->pickers.ask("CodeList", services::PickTarget::box(other.Text1));
  EXPECT_FALSE(sys->pickers.cancel("CodeList", a));
  EXPECT_TRUE(sys->pickers.asked("CodeList"));
  sys->pickers.choose("CodeList", "CBA");
  EXPECT_TRUE(sys->pickers.close("CodeList"));
  EXPECT_EQ(other.Text1.text(), "CBA");
  EXPECT_EQ(a.SS1.textRC(2, 1), "old");
}

// A window class the program defines under a second name stops the start.
TEST(WindowNames, AShellWindowDefinedAgainUnderAnotherNameStopsTheStart) {
  const auto againAsPreferences = [](services::System& s) {
    s.define<shell::Pref>({.name = "Preferences"},
                          [&s] { return std::make_unique<shell::Pref>(s); });
  };
  shell_test::Booted desk;
  EXPECT_THROW(desk.boot(againAsPreferences), std::logic_error);
}

}  // namespace
