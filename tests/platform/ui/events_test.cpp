// The event order the windows rely on: focus, keys, Change and Click from code, groups, lists.
#include <gtest/gtest.h>

#include "platform/runtime/error.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "scenario/test_host.h"

namespace {

using Log = std::vector<std::string>;

struct Entry : ui::Form {
  explicit Entry(Log& log) : ui::Form("Entry"), log(log) {
    Text1.GotFocus = [this] { this->log.push_back("Text1.GotFocus"); };
    Text1.LostFocus = [this] { this->log.push_back("Text1.LostFocus"); };
    Text1.Change = [this] { this->log.push_back("Text1.Change:" + Text1.text()); };
    Text2.GotFocus = [this] { this->log.push_back("Text2.GotFocus"); };
    Command1.GotFocus = [this] { this->log.push_back("Command1.GotFocus"); };
    Command1.Click = [this] { this->log.push_back("Command1.Click"); };
  }
  Log& log;
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1, 4}};
  ui::OptionButton Option2{*this, "Option2"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ListBox List1{*this, "List1"};
  ui::TabStrip TabStrip1{*this, "TabStrip1"};
};

class Events : public ::testing::Test {
 protected:
  void TearDown() override {
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty()) << host.failures().front();
  }
  scenario::TestHost host;
  ui::Application app{host};
  Log log;
  Entry f{log};
};

TEST_F(Events, FocusMovesLostBeforeGotBeforeClick) {
  f.show();
  EXPECT_EQ(log, (Log{"Text1.GotFocus"}));  // first in tab order on show
  log.clear();
  ui::input::click(f.Command1);
  EXPECT_EQ(log, (Log{"Text1.LostFocus", "Command1.GotFocus", "Command1.Click"}));
}

TEST_F(Events, ALostFocusThatTakesTheFocusBackStopsTheClick) {
  f.Text1.LostFocus = [&] {
    log.push_back("refused");
    f.Text1.SetFocus();
  };
  f.show();
  log.clear();
  ui::input::click(f.Command1);
  EXPECT_EQ(log, (Log{"refused", "Text1.GotFocus"}));
  EXPECT_EQ(f.activeControl(), &f.Text1);
}

TEST_F(Events, TextChangeFiresOnRealChangesFromCodeAndTyping) {
  f.show();
  log.clear();
  f.Text1.setText("AB");
  f.Text1.setText("AB");
  ui::input::type(f.Text1, "C");
  EXPECT_EQ(log, (Log{"Text1.Change:AB", "Text1.Change:CAB"}));  // setText puts the caret first
}

TEST_F(Events, KeyPressMayChangeOrSwallowTheCharacterBeforeTheTextSeesIt) {
  f.Text1.KeyPress = [](int& k) {
    if (k == ',') k = 0;
    else if (k >= 'a' && k <= 'z') k -= 32;
  };
  f.show();
  ui::input::type(f.Text1, "a,b");
  EXPECT_EQ(f.Text1.text(), "AB");
}

TEST_F(Events, MaxLengthLimitsTypingOnlyAndLockedRefusesTyping) {
  f.Text1.setMaxLength(3);
  f.show();
  f.Text1.setText("ABCDE");  // code is not limited
  EXPECT_EQ(f.Text1.text(), "ABCDE");
  f.Text1.setText("");
  ui::input::type(f.Text1, "12345");
  EXPECT_EQ(f.Text1.text(), "123");
  EXPECT_EQ(host.beeps(), 2);
  // A selection may be replaced even when the box is full.
  f.Text1.setSelStart(1);
  f.Text1.setSelLength(2);
  ui::input::type(f.Text1, "x");
  EXPECT_EQ(f.Text1.text(), "1x");
  ui::input::key(f, {ui::key::Back, 0, 8});
  EXPECT_EQ(f.Text1.text(), "1");
  f.Text1.setLocked(true);
  ui::input::type(f.Text1, "9");
  EXPECT_EQ(f.Text1.text(), "1");
}

TEST_F(Events, EnterPressesTheDefaultButtonAndEscTheCancelButtonWithoutMovingTheFocus) {
  ui::CommandButton ok{f, "OK"}, cancel{f, "Cancel"};
  ok.setDefault(true);
  cancel.setCancel(true);
  ok.Click = [&] { log.push_back("OK"); };
  cancel.Click = [&] { log.push_back("Cancel"); };
  f.Text1.KeyPress = [&](int&) { log.push_back("KeyPress"); };
  f.show();
  log.clear();
  ui::input::keys(f, "~{ESC}");
  EXPECT_EQ(log, (Log{"OK", "Cancel"}));
  EXPECT_EQ(f.activeControl(), &f.Text1);
}

// A dialog that names no Default or Cancel button: Enter that no handler takes presses its one
// "OK", Escape its one "Cancel"; a window of work, or a dialog that chose its own, is left alone.
struct Asking : ui::Form {
  explicit Asking(Log& log) : ui::Form("Asking"), log(log) {
    setBorderStyle(ui::bsFixedDialog);
    setControlBox(false);
    Ok.setCaption("&OK");
    Cancel.setCaption("Cancel");
    Ok.Click = [this] { this->log.push_back("OK"); };
    Cancel.Click = [this] { this->log.push_back("Cancel"); };
    Other.Click = [this] { this->log.push_back("Other"); };
    Tabbing.KeyPress = [this](int& k) {
      if (k != 13) return;
      k = 0;
      app().SendKeys("{TAB}");
    };
  }
  Log& log;
  ui::TextBox Date{*this, "Date"};
  ui::TextBox Tabbing{*this, "Tabbing"};
  ui::ListBox List{*this, "List"};
  ui::CommandButton Ok{*this, "Ok"};
  ui::CommandButton Cancel{*this, "Cancel"};
  ui::CommandButton Other{*this, "Other"};
};

TEST(ImpliedButtons, EnterAndEscapeInADialogWithoutDefaultOrCancel) {
  struct Case {
    const char* what;
    std::function<void(Asking&)> arrange;
    std::string keys;
    Log clicked;
    const char* focusAfter;  // the control that has the focus afterwards
  };
  const Case cases[] = {
      {"Enter in a box presses OK", [](Asking& d) { d.Date.SetFocus(); }, "~", {"OK"}, "Date"},
      {"Enter on a list presses OK", [](Asking& d) { d.List.SetFocus(); }, "~", {"OK"}, "List"},
      {"Escape presses Cancel", [](Asking& d) { d.Date.SetFocus(); }, "{ESC}", {"Cancel"}, "Date"},
      {"Escape on a button presses Cancel",
       [](Asking& d) { d.Other.SetFocus(); },
       "{ESC}",
       {"Cancel"},
       "Other"},
      {"a picker dismissed by its one Close: Escape presses it",
       [](Asking& d) {
         d.Cancel.setCaption("&Close");
         d.Date.SetFocus();
       },
       "{ESC}",
       {"Cancel"},
       "Date"},
      {"a greyed Cancel is not passed over for a Close",
       [](Asking& d) {
         d.Cancel.setEnabled(false);
         d.Other.setCaption("Close");
         d.Date.SetFocus();
       },
       "{ESC}",
       {},
       "Date"},
      {"a box that turns Enter into Tab keeps it",
       [](Asking& d) { d.Tabbing.SetFocus(); },
       "~",
       {},
       "List"},
      {"Enter on another button presses that one",
       [](Asking& d) { d.Other.SetFocus(); },
       "~",
       {"Other"},
       "Other"},
      {"a dialog with a Default of its own, greyed, has no other",
       [](Asking& d) {
         d.Other.setDefault(true);
         d.Other.setEnabled(false);
         d.Date.SetFocus();
       },
       "~",
       {},
       "Date"},
      {"two OK buttons: no guess",
       [](Asking& d) {
         d.Other.setCaption("OK");
         d.Date.SetFocus();
       },
       "~",
       {},
       "Date"},
      {"a greyed OK is not pressed",
       [](Asking& d) {
         d.Ok.setEnabled(false);
         d.Date.SetFocus();
       },
       "~",
       {},
       "Date"},
      {"a child window of the main window is a place of work",
       [](Asking& d) {
         d.setMdiChild(true);
         d.Date.SetFocus();
       },
       "~{ESC}",
       {},
       "Date"},
      {"a window a person sizes is a place of work",
       [](Asking& d) {
         d.setBorderStyle(ui::bsSizable);
         d.Date.SetFocus();
       },
       "~{ESC}",
       {},
       "Date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario::TestHost host;
    ui::Application app{host};
    Log log;
    Asking d{log};
    d.show();
    c.arrange(d);
    ui::input::keys(d, c.keys);
    EXPECT_EQ(log, c.clicked);
    ASSERT_TRUE(d.activeControl());
    EXPECT_EQ(d.activeControl()->name(), c.focusAfter);
    EXPECT_TRUE(host.failures().empty());
  }
}

TEST_F(Events, TabAndShiftTabFollowTabIndex) {
  f.Text2.setTabIndex(-1);  // before every other control
  f.show();
  EXPECT_EQ(f.activeControl(), &f.Text2);
  ui::input::keys(f, "{TAB}");
  EXPECT_EQ(f.activeControl(), &f.Text1);
  ui::input::keys(f, "+{TAB}");
  EXPECT_EQ(f.activeControl(), &f.Text2);
}

TEST_F(Events, SentKeysWaitUntilTheHandlerReturnsAndDoEventsRunsThem) {
  f.show();
  f.Text1.KeyPress = [&](int& k) {
    if (k != 13) return;
    k = 0;
    app.SendKeys("{TAB}");
    log.push_back(std::string("still in Text1: ") + (f.activeControl() == &f.Text1 ? "yes" : "no"));
  };
  ui::input::keys(f, "~");
  EXPECT_NE(std::find(log.begin(), log.end(), "still in Text1: yes"), log.end());
  EXPECT_EQ(f.activeControl(), &f.Text2);

  f.Text1.SetFocus();
  f.Text1.KeyPress = [&](int& k) {
    k = 0;
    app.SendKeys("{TAB}");
    app.DoEvents();
    log.push_back(std::string("after DoEvents in Text2: ") +
                  (f.activeControl() == &f.Text2 ? "yes" : "no"));
  };
  ui::input::keys(f, "x");
  EXPECT_EQ(log.back(), "after DoEvents in Text2: yes");
}

TEST_F(Events, CheckBoxClicksOnlyWhenItsValueChanges) {
  int clicks = 0;
  f.Check1.Click = [&] { ++clicks; };
  f.show();
  f.Check1.setValue(1);
  f.Check1.setValue(1);
  f.Check1.setValue(0);
  EXPECT_EQ(clicks, 2);
  ui::input::click(f.Check1);
  EXPECT_EQ(f.Check1.value(), 1);
  EXPECT_EQ(clicks, 3);
  EXPECT_THROW(f.Check1.setValue(3), rt::Error);
}

TEST_F(Events, OptionButtonsClearTheirGroupAndClickOnlyWhenSelected) {
  std::vector<int> clicked;
  f.Option1.on(&ui::OptionButton::Click, [&](int index) { clicked.push_back(index); });
  f.Option2.setContainer(&f.Frame1);  // another group
  f.Option2.setValue(true);
  f.Option1[0].setValue(true);
  f.Option1[4].setValue(true);
  f.Option1[4].setValue(true);
  EXPECT_EQ(clicked, (std::vector<int>{0, 4}));
  EXPECT_FALSE(f.Option1[0].value());
  EXPECT_TRUE(f.Option2.value());
  try {
    f.Option1[2];
    ADD_FAILURE() << "a missing array member was found";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 340);
  }
}

TEST_F(Events, ComboListIndexClicksOnChangeAndKeepsItsItemsSorted) {
  int clicks = 0;
  f.Combo1.Click = [&] { ++clicks; };
  f.Combo1.setSorted(true);
  for (const char* s : {"wow", "BHP", "anz"}) f.Combo1.AddItem(s);
  EXPECT_EQ(f.Combo1.List(0), "anz");
  EXPECT_EQ(f.Combo1.List(1), "BHP");
  EXPECT_EQ(f.Combo1.newIndex(), 0);
  f.Combo1.setItemData(2, 70000);
  f.Combo1.setListIndex(2);
  f.Combo1.setListIndex(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.Combo1.text(), "wow");
  EXPECT_EQ(f.Combo1.ItemData(2), 70000);
  f.Combo1.RemoveItem(0);
  EXPECT_EQ(f.Combo1.listIndex(), 1);
  // An editable combo takes any text; a drop-down list only its items.
  f.Combo1.setText("zzz");
  EXPECT_EQ(f.Combo1.listIndex(), -1);
  f.Combo1.setStyle(ui::ComboBox::DropDownList);
  f.Combo1.setText("BHP");
  EXPECT_EQ(f.Combo1.listIndex(), 0);
  try {
    f.Combo1.setText("zzz");
    ADD_FAILURE() << "a drop-down list took a text not in its list";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 383);
  }
}

TEST_F(Events, ListBoxSelectionSingleAndMulti) {
  int clicks = 0;
  f.List1.Click = [&] { ++clicks; };
  for (const char* s : {"a", "b", "c"}) f.List1.AddItem(s);
  f.List1.setListIndex(1);
  EXPECT_TRUE(f.List1.Selected(1));
  f.List1.setSelected(2, true);
  EXPECT_FALSE(f.List1.Selected(1));
  EXPECT_EQ(clicks, 2);
  f.List1.setMultiSelect(ui::ListBox::Simple);
  f.List1.setSelected(0, true);
  EXPECT_EQ(f.List1.selCount(), 2);
  f.show();
  ui::input::clickItem(f.List1, 0);  // toggles off
  EXPECT_EQ(f.List1.selCount(), 1);
  EXPECT_EQ(clicks, 4);
}

TEST_F(Events, TabStripClicksEvenWhenTheSelectedTabIsSelectedAgain) {
  int clicks = 0;
  f.TabStrip1.Click = [&] { ++clicks; };
  f.TabStrip1.AddTab("KeyEQ", "", "EQY_S");
  f.TabStrip1.AddTab("KeyFD", "", "DEP_U");
  EXPECT_EQ(f.TabStrip1.selectedIndex(), 1);
  EXPECT_EQ(clicks, 0);
  f.TabStrip1.select(1);
  f.TabStrip1.select("KeyFD");
  f.TabStrip1.select("KeyFD");
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(f.TabStrip1.selectedKey(), "KeyFD");
}

TEST_F(Events, LabelChangeAndControlArrayHandlersGetTheIndex) {
  ui::Label Label30{f, "Label30"};
  std::string seen;
  Label30.Change = [&] { seen = Label30.caption(); };
  Label30.setCaption("B");
  EXPECT_EQ(seen, "B");

  ui::ControlArray<ui::TextBox> Text3{f, "Text3", {0, 1, 2, 5}};
  std::vector<int> changed;
  Text3.on(&ui::TextBox::Change, [&](int i) { changed.push_back(i); });
  Text3.on(&ui::TextBox::KeyPress, [&](int i, int& k) {
    if (i == 5) k = 0;
  });
  Text3[5].setText("x");
  Text3.Load(7).setText("y");
  EXPECT_EQ(changed, (std::vector<int>{5, 7}));
  f.show();
  ui::input::type(Text3[5], "z");
  EXPECT_EQ(Text3[5].text(), "x");
  EXPECT_EQ(f.control("Text3", 5), &Text3[5]);
  EXPECT_EQ(Text3.uBound(), 7);
}

TEST(Keys, SendKeysNotation) {
  using K = ui::KeyStroke;
  struct Case {
    const char* text;
    std::vector<K> keys;
  } cases[] = {
      {"{TAB}", {K{ui::key::Tab, 0, 0}}},
      {"+{TAB}", {K{ui::key::Tab, ui::kShiftMask, 0}}},
      {"~", {K{ui::key::Return, 0, 13}}},
      {"{DOWN}{UP}", {K{ui::key::Down, 0, 0}, K{ui::key::Up, 0, 0}}},
      {"{F1}", {K{ui::key::F1, 0, 0}}},
      {"%R", {K{'R', ui::kAltMask | ui::kShiftMask, 0}}},
      {"^f", {K{'F', ui::kCtrlMask, 0}}},
      {"a{+}", {K{'A', 0, 'a'}, K{187, ui::kShiftMask, '+'}}},
      {"{BS 2}", {K{ui::key::Back, 0, 8}, K{ui::key::Back, 0, 8}}},
  };
  for (auto& c : cases) EXPECT_EQ(ui::parseKeys(c.text), c.keys) << c.text;
  EXPECT_THROW(ui::parseKeys("{NOPE}"), std::invalid_argument);
}

}  // namespace
