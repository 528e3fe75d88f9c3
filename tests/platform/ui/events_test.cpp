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
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "scenario/test_host.h"

namespace {

using Log = std::vector<std::string>;

// Form shared by the Events tests. Its handlers append to a log the fixture owns, so a test can
// compare the whole order of events with one list. The controls are declared in the order the
// tests expect from Tab, with Text1 first; moving a member would change which control has the
// focus after show.
struct Entry : ui::Form {
  explicit Entry(Log& log) : ui::Form("Entry"), log(log) {
    // Inside the handlers the log is reached as this->log because the plain name would mean the
    // constructor's parameter, which the lambda does not capture.
    Text1.GotFocus = [this] { this->log.push_back("Text1.GotFocus"); };
    Text1.LostFocus = [this] { this->log.push_back("Text1.LostFocus"); };
    // The text is read when the event fires, so each entry also shows that the new text is already
    // in place by then.
    Text1.Change = [this] { this->log.push_back("Text1.Change:" + Text1.text()); };
    Text2.GotFocus = [this] { this->log.push_back("Text2.GotFocus"); };
    Command1.GotFocus = [this] { this->log.push_back("Command1.GotFocus"); };
    Command1.Click = [this] { this->log.push_back("Command1.Click"); };
  }
  // A reference, not a copy: the caller's log must outlive the form and its handlers.
  Log& log;
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Frame Frame1{*this, "Frame1"};
  // The indexes leave a gap on purpose of use: 2 and 3 do not exist, so tests can ask for a
  // missing member and can see the arrow keys step from 1 straight to 4.
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1, 4}};
  ui::OptionButton Option2{*this, "Option2"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ListBox List1{*this, "List1"};
  ui::TabStrip TabStrip1{*this, "TabStrip1"};
};

// Fixture giving each test a new host, application, log and form. A test replaces the handlers it
// cares about, usually calls show, clears the log of the focus entry that show produces, then acts
// and compares.
class Events : public ::testing::Test {
 protected:
  // Runs after the body of each Events test, so a failure the host gathered fails the test even
  // when the test's own checks passed. verifyDone comes first so that what it adds to the failures
  // is counted too.
  void TearDown() override {
    host.verifyDone();
    // The streamed front() is evaluated only when the expectation fails, that is when the list has
    // an entry, so it is not called on an empty list.
    EXPECT_TRUE(host.failures().empty()) << host.failures().front();
  }
  // The order of these members matters: app is built on host and f on log, and destruction runs
  // the other way, so the form goes before the log its handlers write to and before the
  // application.
  scenario::TestHost host;
  ui::Application app{host};
  Log log;
  Entry f{log};
};

TEST_F(Events, FocusMovesLostBeforeGotBeforeClick) {
  f.show();
  EXPECT_EQ(log, (Log{"Text1.GotFocus"}));  // first in tab order on show
  log.clear();
  // One click gives three entries. The button's Click comes last, so a LostFocus handler that
  // checks a field has run before the button acts on it.
  ui::input::click(f.Command1);
  EXPECT_EQ(log, (Log{"Text1.LostFocus", "Command1.GotFocus", "Command1.Click"}));
}

TEST_F(Events, ALostFocusThatTakesTheFocusBackStopsTheClick) {
  // Assigning a handler replaces the one set in the constructor, which is why the expected log
  // holds "refused" and no "Text1.LostFocus".
  f.Text1.LostFocus = [&] {
    log.push_back("refused");
    f.Text1.SetFocus();
  };
  f.show();
  log.clear();
  ui::input::click(f.Command1);
  // The SetFocus inside the handler gives Text1 its GotFocus again, and the button then gets
  // neither GotFocus nor Click. A handler can therefore veto a click by keeping the focus.
  EXPECT_EQ(log, (Log{"refused", "Text1.GotFocus"}));
  EXPECT_EQ(f.activeControl(), &f.Text1);
}

TEST_F(Events, TextChangeFiresOnRealChangesFromCodeAndTyping) {
  f.show();
  log.clear();
  f.Text1.setText("AB");
  // Setting the same text again must add no entry: three changes are asked for and two events are
  // expected.
  f.Text1.setText("AB");
  ui::input::type(f.Text1, "C");
  EXPECT_EQ(log, (Log{"Text1.Change:AB", "Text1.Change:CAB"}));  // setText puts the caret first
}

TEST_F(Events, KeyPressMayChangeOrSwallowTheCharacterBeforeTheTextSeesIt) {
  // The key comes by reference and the box uses what the handler leaves in it: 0 drops the
  // character, another value replaces it. For "a,b", 'a' (97) becomes 'A' (65), the comma becomes
  // 0 and 'b' becomes 'B', giving "AB".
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
  // Empties the box first, since its five characters are already over the limit of 3 and typing
  // would find no room.
  f.Text1.setText("");
  ui::input::type(f.Text1, "12345");
  EXPECT_EQ(f.Text1.text(), "123");
  // One beep for each refused character: "1", "2" and "3" fit, "4" and "5" do not.
  EXPECT_EQ(host.beeps(), 2);
  // A selection may be replaced even when the box is full.
  f.Text1.setSelStart(1);
  // Start 1 and length 2 select "23" in "123". Typing "x" replaces them, so the length falls from
  // 3 to 2 and the limit is kept.
  f.Text1.setSelLength(2);
  ui::input::type(f.Text1, "x");
  EXPECT_EQ(f.Text1.text(), "1x");
  // The keystroke holds key code, shift state and character, here 8 for Backspace. It is sent to
  // the form, which hands it to the focused Text1; the caret stands after the "x", so that is what
  // goes.
  ui::input::key(f, {ui::key::Back, 0, 8});
  EXPECT_EQ(f.Text1.text(), "1");
  f.Text1.setLocked(true);
  ui::input::type(f.Text1, "9");
  EXPECT_EQ(f.Text1.text(), "1");
}

TEST_F(Events, EnterPressesTheDefaultButtonAndEscTheCancelButtonWithoutMovingTheFocus) {
  // These buttons join the form after its own controls, so Text1 still takes the focus on show.
  // They are locals of the test and are destroyed before the fixture's form.
  ui::CommandButton ok{f, "OK"}, cancel{f, "Cancel"};
  ok.setDefault(true);
  cancel.setCancel(true);
  ok.Click = [&] { log.push_back("OK"); };
  cancel.Click = [&] { log.push_back("Cancel"); };
  // A probe that should stay silent: the expected log has no "KeyPress", so Enter and Escape are
  // taken by the two buttons before the focused box sees a character.
  f.Text1.KeyPress = [&](int&) { log.push_back("KeyPress"); };
  f.show();
  log.clear();
  ui::input::keys(f, "~{ESC}");
  EXPECT_EQ(log, (Log{"OK", "Cancel"}));
  // The buttons are pressed without a focus change, so Text1 gets no LostFocus either; the exact
  // log above would show it.
  EXPECT_EQ(f.activeControl(), &f.Text1);
}

// A dialog that names no Default or Cancel button: Enter and Escape press none of its buttons,
// whatever their captions; Enter presses the button that has the focus, or the Default the
// window names.
struct Asking : ui::Form {
  explicit Asking(Log& log) : ui::Form("Asking"), log(log) {
    setBorderStyle(ui::bsFixedDialog);
    setControlBox(false);
    // The captions look like the usual pair, but neither setDefault nor setCancel is called, so a
    // press of either button in the test would have to come from the caption alone.
    Ok.setCaption("&OK");
    Cancel.setCaption("Cancel");
    Ok.Click = [this] { this->log.push_back("OK"); };
    Cancel.Click = [this] { this->log.push_back("Cancel"); };
    Other.Click = [this] { this->log.push_back("Other"); };
    // Turns Enter into Tab: the key is set to 0 so the box does nothing with it, and a Tab is sent
    // in its place. Other keys pass unchanged.
    Tabbing.KeyPress = [this](int& k) {
      if (k != 13) return;
      k = 0;
      app().SendKeys("{TAB}");
    };
  }
  Log& log;
  // Declaration order is tab order here. List follows Tabbing, which is why the case that turns
  // Enter into Tab expects the focus to end on List.
  ui::TextBox Date{*this, "Date"};
  ui::TextBox Tabbing{*this, "Tabbing"};
  ui::ListBox List{*this, "List"};
  ui::CommandButton Ok{*this, "Ok"};
  ui::CommandButton Cancel{*this, "Cancel"};
  ui::CommandButton Other{*this, "Other"};
};

TEST(NoImpliedButtons, EnterAndEscapeInADialogWithoutDefaultOrCancel) {
  // One row of the table: arrange runs on the form once it is shown, keys are then sent, and
  // clicked and focusAfter are compared. An empty clicked means that no button may be pressed.
  struct Case {
    const char* what;
    std::function<void(Asking&)> arrange;
    std::string keys;
    Log clicked;
    const char* focusAfter;  // the control that has the focus afterwards
  };
  const Case cases[] = {
      {"Enter in a box presses no OK", [](Asking& d) { d.Date.SetFocus(); }, "~", {}, "Date"},
      {"Enter on a list presses no OK", [](Asking& d) { d.List.SetFocus(); }, "~", {}, "List"},
      {"Escape presses no Cancel", [](Asking& d) { d.Date.SetFocus(); }, "{ESC}", {}, "Date"},
      {"Escape on a button presses no Cancel",
       [](Asking& d) { d.Other.SetFocus(); },
       "{ESC}",
       {},
       "Other"},
      {"a picker with one Close: Escape leaves it alone",
       [](Asking& d) {
         d.Cancel.setCaption("&Close");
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
      {"Enter on a button presses that one",
       [](Asking& d) { d.Other.SetFocus(); },
       "~",
       {"Other"},
       "Other"},
      {"the Default the window names answers Enter",
       [](Asking& d) {
         // Default is given to Other rather than to the button captioned OK, so the result shows
         // that the property decides and the caption does not.
         d.Other.setDefault(true);
         d.Date.SetFocus();
       },
       "~",
       {"Other"},
       "Date"},
      {"a greyed Default: nothing, and no OK in its place",
       [](Asking& d) {
         d.Other.setDefault(true);
         // A disabled Default must swallow nothing into another button: the expected log is empty,
         // not "OK".
         d.Other.setEnabled(false);
         d.Date.SetFocus();
       },
       "~",
       {},
       "Date"},
      {"a window a person sizes: the same",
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
    // Each case builds its own host, application, log and form, so focus, properties and log
    // entries cannot carry over from one row to the next.
    scenario::TestHost host;
    ui::Application app{host};
    Log log;
    Asking d{log};
    d.show();
    c.arrange(d);
    ui::input::keys(d, c.keys);
    EXPECT_EQ(log, c.clicked);
    // ASSERT leaves the test when no control has the focus, because the next check follows the
    // pointer.
    ASSERT_TRUE(d.activeControl());
    EXPECT_EQ(d.activeControl()->name(), c.focusAfter);
    EXPECT_TRUE(host.failures().empty());
  }
}

// Enter goes first to the control that takes it: a button, a box of many lines, a grid (which
// starts an edit of its cell, or ends one); on any other control it presses the Default button.
struct Entering : ui::Form {
  explicit Entering(Log& log) : ui::Form("Entering"), log(log) {
    Lines.setMultiLine(true);
    Grid.setMaxRow(2);
    Grid.setMaxCol(2);
    // With in-cell editing on, the handler below can start an edit from Enter; the text set in
    // cell (1, 1) lets a later test see whether that edit keeps it.
    Grid.setAllowInCellEditing(true);
    Grid.setTextRC(1, 1, "kept");
    // Sees Enter before the grid acts on it. With no edit open it sets the key to 0 and starts one
    // itself; with an edit open it leaves the 13 alone, so the grid ends the edit. Without the
    // editing() check the second Enter would be swallowed as well.
    Grid.GridKeyPress = [this](int& k) {
      this->log.push_back("Grid:" + std::to_string(k));
      if (k == 13 && !Grid.editing()) {
        k = 0;
        // The test of the edit expects "kept" as the edit text after this call, so false must go
        // on meaning that the cell's text stays.
        Grid.StartCellEdit(false);
      }
    };
    Ok.setDefault(true);
    Ok.Click = [this] { this->log.push_back("OK"); };
    Other.Click = [this] { this->log.push_back("Other"); };
  }
  Log& log;
  ui::TextBox Box{*this, "Box"};
  ui::TextBox Lines{*this, "Lines"};
  ui::ListBox List{*this, "List"};
  ui::CheckBox Tick{*this, "Tick"};
  ui::PictureBox Picture{*this, "Picture"};
  ui::Grid Grid{*this, "Grid"};
  ui::CommandButton Ok{*this, "Ok"};
  ui::CommandButton Other{*this, "Other"};
};

TEST(EnterGoesFirst, ToTheControlThatTakesItElseToTheDefault) {
  struct Case {
    const char* what;
    std::function<void(Entering&)> arrange;
    // What the log must hold after one Enter. The box of many lines expects an empty log because
    // it keeps the key, and the grid expects its own "Grid:13" without an "OK" after it.
    Log pressed;
  };
  const Case cases[] = {
      {"a box of one line", [](Entering& d) { d.Box.SetFocus(); }, {"OK"}},
      {"a list", [](Entering& d) { d.List.SetFocus(); }, {"OK"}},
      {"a tick", [](Entering& d) { d.Tick.SetFocus(); }, {"OK"}},
      {"a picture", [](Entering& d) { d.Picture.SetFocus(); }, {"OK"}},
      {"a box of many lines", [](Entering& d) { d.Lines.SetFocus(); }, {}},
      {"another button", [](Entering& d) { d.Other.SetFocus(); }, {"Other"}},
      {"a grid", [](Entering& d) { d.Grid.SetFocus(); }, {"Grid:13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario::TestHost host;
    ui::Application app{host};
    Log log;
    Entering d{log};
    d.show();
    c.arrange(d);
    ui::input::keys(d, "~");
    EXPECT_EQ(log, c.pressed);
    EXPECT_TRUE(host.failures().empty());
  }
}

// In the grid, Enter starts the edit with the cell's text kept, and the next Enter ends it.
TEST(EnterGoesFirst, InAGridItStartsAndEndsTheEdit) {
  scenario::TestHost host;
  ui::Application app{host};
  Log log;
  Entering d{log};
  d.show();
  d.Grid.SetFocus();
  // Picks the cell that the constructor filled with "kept"; without it the checks on the text
  // would depend on where the grid starts.
  d.Grid.SetActiveCell(1, 1);
  ui::input::keys(d, "~");
  ASSERT_TRUE(d.Grid.editing());
  EXPECT_EQ(d.Grid.editText(), "kept");
  // The "s" lands behind the kept text, so the edit opened with the caret at the end. The Enter
  // that follows closes the edit and stores "kepts" in the cell.
  ui::input::keys(d, "s~");
  EXPECT_FALSE(d.Grid.editing());
  EXPECT_EQ(d.Grid.textRC(1, 1), "kepts");
  // Two entries for three keys: Enter is reported both times, while the "s" typed into the open
  // edit does not reach GridKeyPress. The missing "OK" shows that the Default button had neither
  // Enter.
  EXPECT_EQ(log, (Log{"Grid:13", "Grid:13"}));
  EXPECT_EQ(d.Lines.text(), "");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(Events, TabAndShiftTabFollowTabIndex) {
  f.Text2.setTabIndex(-1);  // before every other control
  // The tab index is changed before show because show gives the focus to the first control in tab
  // order, which is now Text2.
  f.show();
  EXPECT_EQ(f.activeControl(), &f.Text2);
  ui::input::keys(f, "{TAB}");
  EXPECT_EQ(f.activeControl(), &f.Text1);
  ui::input::keys(f, "+{TAB}");
  EXPECT_EQ(f.activeControl(), &f.Text2);
}

TEST_F(Events, SentKeysWaitUntilTheHandlerReturnsAndDoEventsRunsThem) {
  f.show();
  // SendKeys only queues the Tab, so the focus read two lines later is still on Text1. Once the
  // handler has returned the queue is run, and the focus is on Text2 by the time keys comes back.
  f.Text1.KeyPress = [&](int& k) {
    if (k != 13) return;
    k = 0;
    app.SendKeys("{TAB}");
    log.push_back(std::string("still in Text1: ") + (f.activeControl() == &f.Text1 ? "yes" : "no"));
  };
  ui::input::keys(f, "~");
  // Searches the log rather than comparing it whole, since the focus entries from the form's own
  // handlers are in it too.
  EXPECT_NE(std::find(log.begin(), log.end(), "still in Text1: yes"), log.end());
  EXPECT_EQ(f.activeControl(), &f.Text2);

  f.Text1.SetFocus();
  f.Text1.KeyPress = [&](int& k) {
    k = 0;
    app.SendKeys("{TAB}");
    // DoEvents delivers the queued Tab at once, inside the handler, so the focus has already moved
    // to Text2 when the next statement reads it. A handler that calls it cannot rely on the focus
    // staying put.
    app.DoEvents();
    log.push_back(std::string("after DoEvents in Text2: ") +
                  (f.activeControl() == &f.Text2 ? "yes" : "no"));
  };
  ui::input::keys(f, "x");
  // The handler's entry comes last because the focus events raised by the Tab are logged during
  // DoEvents, before it.
  EXPECT_EQ(log.back(), "after DoEvents in Text2: yes");
}

TEST_F(Events, CheckBoxClicksOnlyWhenItsValueChanges) {
  int clicks = 0;
  f.Check1.Click = [&] { ++clicks; };
  f.show();
  // The value goes 0 to 1, 1 to 1 and 1 to 0, so two of the three calls change it and two clicks
  // are counted. A change from code fires Click just as the mouse does.
  f.Check1.setValue(1);
  f.Check1.setValue(1);
  f.Check1.setValue(0);
  EXPECT_EQ(clicks, 2);
  ui::input::click(f.Check1);
  EXPECT_EQ(f.Check1.value(), 1);
  EXPECT_EQ(clicks, 3);
  // A value outside the allowed range is refused with an error rather than being cut down to a
  // valid one.
  EXPECT_THROW(f.Check1.setValue(3), rt::Error);
}

TEST_F(Events, OptionButtonsClearTheirGroupAndClickOnlyWhenSelected) {
  std::vector<int> clicked;
  // One handler serves the whole array: on takes the event as a pointer to member and passes the
  // index of the button that fired.
  f.Option1.on(&ui::OptionButton::Click, [&](int index) { clicked.push_back(index); });
  f.Option2.setContainer(&f.Frame1);  // another group
  f.Option2.setValue(true);
  f.Option1[0].setValue(true);
  f.Option1[4].setValue(true);
  f.Option1[4].setValue(true);
  // Choosing 4 clears 0 without a Click for the cleared button, and choosing 4 again fires
  // nothing, so three calls leave two entries.
  EXPECT_EQ(clicked, (std::vector<int>{0, 4}));
  EXPECT_FALSE(f.Option1[0].value());
  EXPECT_TRUE(f.Option2.value());
  try {
    // Index 2 lies between the existing 1 and 4, so this tests a gap and not just the upper bound.
    // Reaching the next statement means nothing was thrown, which is reported as a failure.
    f.Option1[2];
    ADD_FAILURE() << "a missing array member was found";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 340);
  }
}

// The arrows move the focus along the option buttons of the focused one's group, in tab order
// and round from the last to the first, passing over one that cannot take the focus, and choose
// the one reached; Space chooses the focused one. A button of another group is never reached,
// and Enter then presses the Default button with the choice made.
TEST_F(Events, ArrowsMoveTheChoiceAlongAGroupAndSpaceChoosesTheFocusedButton) {
  std::vector<int> clicked;
  f.Option1.on(&ui::OptionButton::Click, [&](int index) { clicked.push_back(index); });
  f.Option2.setContainer(&f.Frame1);  // another group
  // Records -1, an index the array does not have, so that a move into the other group would show
  // up in the list of clicks.
  f.Option2.Click = [&] { clicked.push_back(-1); };
  f.Command1.setDefault(true);
  f.show();
  // Puts the focus and the choice on index 0 as the start for the arrows; the click this records
  // is then cleared away.
  ui::input::click(f.Option1[0]);
  clicked.clear();
  const struct {
    const char* keys;
    int chosen;
  } steps[] = {{"{DOWN}", 1}, {"{RIGHT}", 4}, {"{DOWN}", 0}, {"{UP}", 4}, {"{LEFT}", 1}};
  // Each step goes on from the last. From 0, Down gives 1, Right gives 4, Down wraps to 0, Up
  // wraps back to 4 and Left gives 1. After each one exactly one button of the array may be
  // chosen, and it must have the focus.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    ui::input::keys(f, step.keys);
    EXPECT_EQ(f.activeControl(), &f.Option1[step.chosen]);
    for (int i : {0, 1, 4}) EXPECT_EQ(f.Option1[i].value(), i == step.chosen) << i;
  }
  EXPECT_EQ(clicked, (std::vector<int>{1, 4, 0, 4, 1}));
  // The focus is on 1 here. With 4 disabled, Down must pass over it and wrap to 0.
  f.Option1[4].setEnabled(false);
  ui::input::keys(f, "{DOWN}");
  EXPECT_TRUE(f.Option1[0].value());
  EXPECT_EQ(f.activeControl(), &f.Option1[0]);
  // Space on a focused button that is not the chosen one chooses it.
  f.Option1[4].setEnabled(true);
  f.Option1[4].SetFocus();
  ui::input::keys(f, " ");
  EXPECT_TRUE(f.Option1[4].value());
  EXPECT_FALSE(f.Option1[0].value());
  EXPECT_FALSE(f.Option2.value());
  log.clear();
  // The exact log holds the button's Click and no GotFocus, so Enter pressed the Default button
  // while the focus stayed on the option button.
  ui::input::keys(f, "{ENTER}");
  EXPECT_EQ(log, (Log{"Command1.Click"}));
  EXPECT_TRUE(f.Option1[4].value());
}

TEST_F(Events, ComboListIndexClicksOnChangeAndKeepsItsItemsSorted) {
  int clicks = 0;
  f.Combo1.Click = [&] { ++clicks; };
  f.Combo1.setSorted(true);
  // The order expected is "anz", "BHP", "wow", so sorting ignores case; by character code "BHP"
  // would come first. newIndex is the place of the item added last: "anz" went in at 0.
  for (const char* s : {"wow", "BHP", "anz"}) f.Combo1.AddItem(s);
  EXPECT_EQ(f.Combo1.List(0), "anz");
  EXPECT_EQ(f.Combo1.List(1), "BHP");
  EXPECT_EQ(f.Combo1.newIndex(), 0);
  // 70000 does not fit in 16 bits, so this also checks that item data is held in a wider number.
  f.Combo1.setItemData(2, 70000);
  f.Combo1.setListIndex(2);
  f.Combo1.setListIndex(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.Combo1.text(), "wow");
  EXPECT_EQ(f.Combo1.ItemData(2), 70000);
  f.Combo1.RemoveItem(0);
  // Removing item 0 moves "wow" from 2 to 1, and the list index follows the item instead of
  // keeping its number.
  EXPECT_EQ(f.Combo1.listIndex(), 1);
  // An editable combo takes any text; a drop-down list only its items.
  f.Combo1.setText("zzz");
  EXPECT_EQ(f.Combo1.listIndex(), -1);
  f.Combo1.setStyle(ui::ComboBox::DropDownList);
  f.Combo1.setText("BHP");
  // The items left are "BHP" and "wow", so setting the text to "BHP" selects index 0. A text that
  // matches no item raises error 383 in this style, where the editable style above accepted it
  // with index -1.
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
  // In single selection, selecting item 2 clears item 1 and fires one Click, just as setListIndex
  // did; that makes two.
  f.List1.setSelected(2, true);
  EXPECT_FALSE(f.List1.Selected(1));
  EXPECT_EQ(clicks, 2);
  // Item 2 stays selected across the change of mode, so adding item 0 gives a count of 2. Clicks
  // reach 3 here and 4 when the mouse toggles item 0 off.
  f.List1.setMultiSelect(ui::ListBox::Simple);
  f.List1.setSelected(0, true);
  EXPECT_EQ(f.List1.selCount(), 2);
  f.show();
  ui::input::clickItem(f.List1, 0);  // toggles off
  EXPECT_EQ(f.List1.selCount(), 1);
  EXPECT_EQ(clicks, 4);
}

// A list with check boxes keeps its ticks (Selected) apart from its current item (ListIndex):
// making an item current, from code, a click on its text or an arrow key, ticks nothing; its
// box, a second click on the current item's text, and Space on the current item tick or clear
// it. Each tick that changes fires ItemCheck and then Click.
TEST_F(Events, AListWithCheckBoxesTicksApartFromTheCurrentItem) {
  f.List1.setStyle(ui::ListBox::Checkbox);
  f.List1.Click = [&] { log.push_back("Click"); };
  f.List1.ItemCheck = [&](int i) { log.push_back("ItemCheck " + std::to_string(i)); };
  for (const char* s : {"a", "b", "c", "d"}) f.List1.AddItem(s);
  // Puts the whole state into one string: a mark for each item, the current index, then the number
  // of ticks. "x.x. at 2 2" means a and c ticked, c current, two ticks in all.
  auto ticks = [&] {
    std::string t;
    for (int i = 0; i < f.List1.listCount(); ++i) t += f.List1.Selected(i) ? 'x' : '.';
    return t + " at " + std::to_string(f.List1.listIndex()) + " " +
           std::to_string(f.List1.selCount());
  };
  f.List1.setListIndex(3);
  EXPECT_EQ(ticks(), ".... at 3 0");
  f.show();
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* after;
    Log events;
  };
  // The rows build on one another, so their order matters. "text of c" makes c current, and the
  // same click in the next row ticks it because c is current by then. Setting d's tick from code
  // leaves the current item at 1.
  const Step steps[] = {
      {"box of a",
       [&] { ui::input::clickCheckBox(f.List1, 0); },
       "x... at 0 1",
       {"ItemCheck 0", "Click"}},
      {"text of c", [&] { ui::input::clickItem(f.List1, 2); }, "x... at 2 1", {"Click"}},
      {"text of c again",
       [&] { ui::input::clickItem(f.List1, 2); },
       "x.x. at 2 2",
       {"ItemCheck 2", "Click"}},
      {"box of a again",
       [&] { ui::input::clickCheckBox(f.List1, 0); },
       "..x. at 0 1",
       {"ItemCheck 0", "Click"}},
      {"down", [&] { ui::input::keys(f, "{DOWN}"); }, "..x. at 1 1", {"Click"}},
      {"space", [&] { ui::input::keys(f, " "); }, ".xx. at 1 2", {"ItemCheck 1", "Click"}},
      {"space again", [&] { ui::input::keys(f, " "); }, "..x. at 1 1", {"ItemCheck 1", "Click"}},
      {"code ticks d",
       [&] { f.List1.setSelected(3, true); },
       "..xx at 1 2",
       {"ItemCheck 3", "Click"}},
      {"code ticks d again", [&] { f.List1.setSelected(3, true); }, "..xx at 1 2", {}},
      {"code makes d current", [&] { f.List1.setListIndex(3); }, "..xx at 3 2", {"Click"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    log.clear();
    s.act();
    EXPECT_EQ(ticks(), s.after);
    // Keeps the list's own events and drops the focus entries that the form's handlers add to the
    // same log, such as Text1 losing the focus at the first click. The rfind from position 0 tests
    // for a prefix.
    Log events;
    for (const std::string& e : log)
      if (e == "Click" || e.rfind("ItemCheck", 0) == 0) events.push_back(e);
    EXPECT_EQ(events, s.events);
  }
  // Clear must forget the ticks and the current item along with the texts: the new item starts
  // unticked and the index is -1.
  f.List1.Clear();
  f.List1.AddItem("e");
  EXPECT_EQ(ticks(), ". at -1 0");
}

TEST_F(Events, TabStripClicksEvenWhenTheSelectedTabIsSelectedAgain) {
  int clicks = 0;
  f.TabStrip1.Click = [&] { ++clicks; };
  f.TabStrip1.AddTab("KeyEQ", "", "EQY_S");
  f.TabStrip1.AddTab("KeyFD", "", "DEP_U");
  // Tabs count from 1, and the first one added becomes the selected tab without a Click.
  EXPECT_EQ(f.TabStrip1.selectedIndex(), 1);
  EXPECT_EQ(clicks, 0);
  // Tab 1 is selected already, yet this counts as a click, as does choosing "KeyFD" a second time:
  // three calls, three clicks. A tab can be named by index or by key.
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
  // The array puts the index before the event's own arguments, and the key is still a reference,
  // so setting it to 0 for one member swallows typing there and leaves the other members alone.
  Text3.on(&ui::TextBox::KeyPress, [&](int i, int& k) {
    if (i == 5) k = 0;
  });
  Text3[5].setText("x");
  // Index 7 is loaded after the handlers were attached and still reports its Change, so on covers
  // members that are added later.
  Text3.Load(7).setText("y");
  EXPECT_EQ(changed, (std::vector<int>{5, 7}));
  f.show();
  ui::input::type(Text3[5], "z");
  EXPECT_EQ(Text3[5].text(), "x");
  EXPECT_EQ(f.control("Text3", 5), &Text3[5]);
  // uBound is the highest index, 7, and not the number of members, which is 5.
  EXPECT_EQ(Text3.uBound(), 7);
}

// A reinvested dividend's boxes: the price the program filled, the units, and lines of a grid
// before them. Enter in the units goes on as Tab does.
struct Reinvesting : ui::Form {
  Reinvesting() : ui::Form("Reinvesting") {
    setBorderStyle(ui::bsFixedDialog);
    SS1.setMaxRow(2);
    SS1.setMaxCol(2);
    SS1.setAllowInCellEditing(true);
    Units.KeyPress = [this](int& k) {
      if (k != 13) return;
      k = 0;
      app().SendKeys("{TAB}");
    };
  }
  // Tab order runs grid, Units, Price, Total. Price is thus one Tab from Units, one Shift+Tab from
  // Total and two Tabs from the grid, which the cases rely on.
  ui::Grid SS1{*this, "SS1"};
  ui::TextBox Units{*this, "Units"};
  ui::TextBox Price{*this, "Price"};
  ui::TextBox Total{*this, "Total"};
};

// The keyboard brings the focus to a box the program filled: its whole text is selected, so
// what is typed replaces it. A click, or the program's SetFocus, leaves the caret where it was;
// a GotFocus handler still places it as it likes.
TEST(FocusByKeys, ABoxReachedByTheKeyboardIsTypedOver) {
  struct Case {
    const char* what;
    std::function<void(Reinvesting&)> arrange;
    std::function<void(Reinvesting&)> act;
    const char* price;
  };
  // Builds an act that just sends keys. The inner lambda copies the pointer, which stays valid
  // because the cases pass string literals.
  auto typed = [](const char* keys) {
    return [keys](Reinvesting& d) { ui::input::keys(d, keys); };
  };
  const Case cases[] = {
      {"Tab", [](Reinvesting& d) { d.Units.SetFocus(); }, typed("{TAB}6.25"), "6.25"},
      {"Shift+Tab", [](Reinvesting& d) { d.Total.SetFocus(); }, typed("+{TAB}6.25"), "6.25"},
      {"Enter that a box turns into Tab", [](Reinvesting& d) { d.Units.SetFocus(); },
       typed("~6.25"), "6.25"},
      {"Tab on the grid's empty row leaves it for the next boxes",
       [](Reinvesting& d) {
         d.SS1.SetFocus();
         d.SS1.SetActiveCell(1, 1);
         d.Units.setText("100");
       },
       typed("{TAB}{TAB}6.25"), "6.25"},
      {"a click puts the caret, selecting nothing", [](Reinvesting& d) { d.Units.SetFocus(); },
       [](Reinvesting& d) {
         // The program's setText left the caret at the start and the click selects nothing, so "7"
         // goes in front of "6.25" and gives "76.25".
         ui::input::click(d.Price);
         ui::input::keys(d, "7");
       },
       "76.25"},
      {"the program's SetFocus selects nothing", [](Reinvesting& d) { d.Price.SetFocus(); },
       typed("7"), "76.25"},
      {"a GotFocus that puts the caret at the end keeps it there",
       [](Reinvesting& d) {
         // The handler's caret wins over the selection made on arrival by Tab. The text has four
         // characters, so the caret goes to 4 and "7" is added at the end: "6.257".
         d.Price.GotFocus = [&d] { d.Price.setSelStart(static_cast<int>(d.Price.text().size())); };
         d.Units.SetFocus();
       },
       typed("{TAB}7"), "6.257"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario::TestHost host;
    ui::Application app{host};
    Reinvesting d;
    d.show();
    // Price is filled before arrange and act run, so each case starts from the same text and
    // differs just in how the focus gets there.
    d.Price.setText("6.25");
    c.arrange(d);
    c.act(d);
    EXPECT_EQ(d.Price.text(), c.price);
    EXPECT_EQ(d.activeControl(), &d.Price);
    EXPECT_TRUE(host.failures().empty());
  }
}

// Escape is no close box: a dialog, a picker, a child of the main window with a dialog's border
// (the About box) all stay open, nothing is asked, and Escape in a grid is the grid's.
struct Picking : ui::Form {
  explicit Picking(Log& log) : ui::Form("Picking"), log(log) {
    setBorderStyle(ui::bsFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    List1.AddItem("101      Cheque Account");
    List1.setListIndex(0);
    Command1.setCaption("OK");
    // Leaves "picked" and then "unloaded" in the log, so if Escape pressed OK or closed the
    // window, the comparison with an empty log would fail.
    Command1.Click = [this] {
      this->log.push_back("picked");
      unload();
    };
    Unload = [this](int&) { this->log.push_back("unloaded"); };
    // The boxes that take text start hidden; the cases about typed entries make them visible
    // again.
    Text1.setVisible(false);
    Combo1.setVisible(false);
  }
  Log& log;
  ui::ListBox List1{*this, "List1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::Grid SS1{*this, "SS1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::ComboBox Combo1{*this, "Combo1"};
};

TEST(EscapeClosesNoWindow, EveryKindOfWindowStaysOpen) {
  struct Case {
    const char* what;
    std::function<void(Picking&)> arrange;
    Log log;
    bool stays;
  };
  const Case cases[] = {
      {"a picker with OK and no Cancel", [](Picking&) {}, {}, true},
      {"a window with no buttons",
       [](Picking& d) {
         d.setBorderStyle(ui::bsFixedDialog);
         d.Command1.setVisible(false);
       },
       {},
       true},
      {"a window a person sizes", [](Picking& d) { d.setBorderStyle(ui::bsSizable); }, {}, true},
      {"a close box that would ask first: nothing is asked",
       [](Picking& d) {
         // The handler would log and ask if closing were even tried. The case expects an empty
         // log, so Escape must not get as far as QueryUnload, and no answer to the message box is
         // arranged.
         d.QueryUnload = [&d](int& cancel, int mode) {
           d.log.push_back("asked " + std::to_string(mode));
           if (d.app().MsgBox("Close the list?", ui::vbYesNo) == ui::vbNo) cancel = 1;
         };
       },
       {},
       true},
      {"a close box that is refused",
       [](Picking& d) { d.QueryUnload = [](int& cancel, int) { cancel = 1; }; },
       {},
       true},
      {"no close box", [](Picking& d) { d.setControlBox(false); }, {}, true},
      {"a child of the main window", [](Picking& d) { d.setMdiChild(true); }, {}, true},
      {"a child of the main window with a dialog's border, as the About box",
       [](Picking& d) {
         d.setMdiChild(true);
         d.setBorderStyle(ui::bsFixedDialog);
       },
       {},
       true},
      {"a child with a dialog's border whose box takes typed entries",
       [](Picking& d) {
         d.setMdiChild(true);
         d.setBorderStyle(ui::bsFixedDialog);
         d.Text1.setVisible(true);
         d.Text1.setText("BHPKO1");
       },
       {},
       true},
      {"... and one whose combo box takes them",
       [](Picking& d) {
         d.setMdiChild(true);
         d.setBorderStyle(ui::bsFixedDialog);
         d.Combo1.setVisible(true);
       },
       {},
       true},
      {"... or one whose box only shows a text",
       [](Picking& d) {
         d.setMdiChild(true);
         d.setBorderStyle(ui::bsFixedDialog);
         d.Text1.setVisible(true);
         d.Text1.setLocked(true);
         d.Combo1.setVisible(true);
         d.Combo1.setStyle(ui::ComboBox::DropDownList);
       },
       {},
       true},
      {"a grid's own Escape",
       [](Picking& d) {
         d.SS1.setMaxRow(1);
         d.SS1.setMaxCol(1);
         d.SS1.SetFocus();
       },
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario::TestHost host;
    ui::Application app{host};
    Log log;
    // Picking needs the log, so the application is given a factory for it; form then supplies the
    // instance and find can later tell whether it is still there.
    app.define<Picking>("Picking", [&log] { return std::make_unique<Picking>(log); });
    auto& d = app.form<Picking>();
    d.show();
    // The focus is put on the list before arrange, so a case that sets another focus, as the
    // grid's does, has the last word.
    d.List1.SetFocus();
    c.arrange(d);
    ui::input::keys(d, "{ESC}");
    EXPECT_EQ(log, c.log);
    // Asks the application for the form instead of looking at d, a reference that need not be
    // valid once a window has been unloaded.
    EXPECT_EQ(app.find<Picking>() != nullptr, c.stays);
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty());
  }
}

// A window's menu bar answers its access keys and F10 from any control, the grid as well: the
// menu drops down and nothing is typed. A child window without menus of its own uses the main
// window's bar.
struct PriceSheet : ui::Form {
  explicit PriceSheet(const std::string& name, bool menus) : ui::Form(name) {
    setMdiChild(true);
    SS1.setMaxRow(3);
    SS1.setMaxCol(2);
    SS1.setAllowInCellEditing(true);
    // A window without menus is made by hiding its three top menus, so their items still exist but
    // the bar has nothing to show.
    if (!menus)
      for (ui::Menu* m : {&mvFile, &mvEdit, &mvTools}) m->setVisible(false);
  }
  ui::Grid SS1{*this, "SS1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Menu mvFile{*this, "mvFile", "&File"};
  // A submenu names its parent menu where the top menus name the form, so the parent has to be
  // declared before it.
  ui::Menu mvClose{mvFile, "mvClose", "&Close Market Prices"};
  ui::Menu mvEdit{*this, "mvEdit", "&Edit"};
  ui::Menu mvAdd{mvEdit, "mvAdd", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu mvTools{*this, "mvTools", "&Tools"};
  ui::Menu mvSort{mvTools, "mvSort", "&Sort List"};
};
struct MainFrame : ui::Form {
  MainFrame() : ui::Form("MainFrame") { setMdiFrame(true); }
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "E&xit"};
  ui::Menu mnuReports{*this, "mnuReports", "&Reports"};
  ui::Menu mnuList{mnuReports, "mnuList", "&List"};
};

TEST(MenuKeys, AccessKeysAndF10DropTheMenusDownFromAnyControl) {
  struct Case {
    const char* what;
    bool ownMenus;
    std::function<void(PriceSheet&)> arrange;
    const char* keys;
    // The menus expected to drop down, in order, each written as the form's name, a dot and the
    // menu's name.
    std::vector<std::string> opened;
  };
  auto inGrid = [](PriceSheet& w) {
    w.SS1.SetFocus();
    w.SS1.SetActiveCell(1, 1);
  };
  const Case cases[] = {
      {"Alt+F in the grid", true, inGrid, "%f", {"Sheet.mvFile"}},
      {"Alt+E in the grid", true, inGrid, "%e", {"Sheet.mvEdit"}},
      {"F10 in the grid", true, inGrid, "{F10}", {"Sheet.mvFile"}},
      {"Alt+T in a box", true, [](PriceSheet& w) { w.Text1.SetFocus(); }, "%t", {"Sheet.mvTools"}},
      {"F10 passes over a greyed menu",
       true,
       [&](PriceSheet& w) {
         // With File disabled, F10 goes to Edit, the next menu on the bar, instead of opening
         // nothing.
         w.mvFile.setEnabled(false);
         inGrid(w);
       },
       "{F10}",
       {"Sheet.mvEdit"}},
      {"the main window's bar for a child without menus",
       false,
       inGrid,
       "%r{F10}",
       {"MainFrame.mnuReports", "MainFrame.mnuFile"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scenario::TestHost host;
    ui::Application app{host};
    // The main window is shown before the child, so its bar is there for the child without menus.
    // That case sends Alt+R and then F10 and expects Reports first, then File.
    app.form<MainFrame>().show();
    app.define<PriceSheet>("Sheet",
                           [&c] { return std::make_unique<PriceSheet>("Sheet", c.ownMenus); });
    auto& w = app.form<PriceSheet>();
    w.show();
    c.arrange(w);
    ui::input::keys(w, c.keys);
    EXPECT_EQ(host.menusOpened(), c.opened);
    // The access key must not leak into the window as text: the cell and the box stay empty and no
    // edit has started.
    EXPECT_EQ(w.SS1.textRC(1, 1), "");
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.Text1.text(), "");
    EXPECT_TRUE(host.failures().empty());
  }
}

TEST(Keys, SendKeysNotation) {
  using K = ui::KeyStroke;
  // Expected strokes give key code, shift state and character. Tab and the arrows carry character
  // 0 and Enter 13. A capital letter adds Shift, so "%R" is Alt and Shift, while "^f" is Ctrl
  // alone. Braces make "+" a plain character, and a number inside them repeats the key.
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
  // An unknown key name throws instead of being skipped, so a misspelt key in a test cannot pass
  // unnoticed.
  EXPECT_THROW(ui::parseKeys("{NOPE}"), std::invalid_argument);
}

}  // namespace
