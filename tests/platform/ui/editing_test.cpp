// What a person's keyboard and clipboard do to a text box beyond plain typing: characters the
// system cannot hold, the clipboard keys and edit menu, and Esc in a dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "scenario/test_host.h"

namespace {

using Log = std::vector<std::string>;
using ui::input::Edit;

// A box that upper-cases letters and swallows commas, as the windows' code boxes do.
struct Entry : ui::Form {
  explicit Entry(Log& log) : ui::Form("Entry"), log(log) {
    Text1.KeyDown = [this](int& code, int shift) {
      this->log.push_back("KeyDown " + std::to_string(code) + "," + std::to_string(shift));
    };
    Text1.KeyPress = [this](int& k) {
      if (k == ',') k = 0;
      else if (k >= 'a' && k <= 'z') k -= 32;
    };
    Text1.Change = [this] { this->log.push_back("Change " + Text1.text()); };
    Memo.setMultiLine(true);
    Command1.setDefault(true);
    Command1.Click = [this] { this->log.push_back("Command1.Click"); };
  }
  Log& log;
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Memo{*this, "Memo"};
  ui::CommandButton Command1{*this, "Command1"};
};

class Editing : public ::testing::Test {
 protected:
  void SetUp() override { f.show(); }
  void TearDown() override {
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty()) << host.failures().front();
  }
  // "Hello World" with "World" selected, and nothing logged yet.
  void selectWorld(ui::TextBox& t) {
    t.setText("Hello World");
    t.setSelStart(6);
    t.setSelLength(5);
    log.clear();
  }
  scenario::TestHost host;
  ui::Application app{host};
  Log log;
  Entry f{log};
};

TEST(Keys, TextFromTheDesktopKeepsWhatWindows1252HoldsAndMarksTheRest) {
  using K = ui::KeyStroke;
  const K unheld{0, 0, ui::kUnheldChar};
  struct Case {
    const char* utf8;
    std::vector<K> keys;
  } cases[] = {
      {"a?", {K{'A', 0, 'a'}, K{191, ui::kShiftMask, '?'}}},
      {"\xE2\x82\xAC\xC3\xA9", {K{0, 0, 0x80}, K{0, 0, 0xE9}}},     // the euro sign and e acute
      {"\xE8\x82\xA1\xCE\xA9m", {unheld, unheld, K{'M', 0, 'm'}}},  // a Chinese letter, omega
      {"\xF0\x9F\x98\x80", {unheld}},                               // beyond 16 bits
  };
  for (auto& c : cases) EXPECT_EQ(ui::strokesForText(c.utf8), c.keys) << c.utf8;
}

TEST_F(Editing, ACharacterOutsideWindows1252BeepsAndNeverReachesTheWindow) {
  Log pressed;
  f.Text1.KeyPress = [&](int& k) { pressed.push_back(std::to_string(k)); };
  ui::input::typeUtf8(f.Text1, "\xE8\x82\xA1\xE7\xA5\xA8 \xCE\xA9mega");  // "股票 Ωmega"
  EXPECT_EQ(f.Text1.text(), " mega");
  EXPECT_EQ(host.beeps(), 3);
  EXPECT_EQ(pressed, (Log{"32", "109", "101", "103", "97"}));
}

TEST_F(Editing, ClipboardKeysCopyCutAndSelectWithoutReachingKeyPress) {
  struct Case {
    const char* keys;
    std::string text, clipboard;
    int selStart, selLength;
  } cases[] = {
      {"^c", "Hello World", "World", 6, 5},   {"^{INS}", "Hello World", "World", 6, 5},
      {"^x", "Hello ", "World", 6, 0},        {"+{DEL}", "Hello ", "World", 6, 0},
      {"^a", "Hello World", "before", 0, 11}, {"{DEL}", "Hello ", "before", 6, 0},
  };
  for (auto& c : cases) {
    selectWorld(f.Text1);
    host.setClipboardText("before");
    ui::input::keys(f, c.keys);
    EXPECT_EQ(f.Text1.text(), c.text) << c.keys;
    EXPECT_EQ(host.clipboardText(), c.clipboard) << c.keys;
    EXPECT_EQ(f.Text1.selStart(), c.selStart) << c.keys;
    EXPECT_EQ(f.Text1.selLength(), c.selLength) << c.keys;
  }
  EXPECT_EQ(host.beeps(), 0);
}

TEST_F(Editing, PasteRunsEachCharacterThroughTheBoxsFilterAndChange) {
  struct Case {
    const char* keys;
    const char* clipboard;
    Log log;
    int beeps;
  } cases[] = {
      // Ctrl+V and Shift+Insert are seen by KeyDown; the characters by KeyPress and the text.
      {"^v", "x,y", {"KeyDown 86,2", "Change Hello X", "Change Hello XY"}, 0},
      {"+{INS}", "ab", {"KeyDown 45,1", "Change Hello A", "Change Hello AB"}, 0},
      // A refused character beeps and the rest still comes in.
      {"^v", "\xCE\xA9z", {"KeyDown 86,2", "Change Hello Z"}, 1},
      // A one-line box takes the first line only; the line break presses no button.
      {"^v", "ab\r\ncd", {"KeyDown 86,2", "Change Hello A", "Change Hello AB"}, 0},
      {"^v", "", {"KeyDown 86,2"}, 0},
  };
  for (auto& c : cases) {
    selectWorld(f.Text1);
    host.setClipboardText(c.clipboard);
    int beeps = host.beeps();
    ui::input::keys(f, c.keys);
    EXPECT_EQ(log, c.log) << c.keys << " " << c.clipboard;
    EXPECT_EQ(host.beeps() - beeps, c.beeps) << c.keys << " " << c.clipboard;
  }
}

TEST_F(Editing, PasteKeepsTheLimitsOfTypingAndAMemoKeepsItsLines) {
  f.Text1.setMaxLength(8);
  selectWorld(f.Text1);
  host.setClipboardText("abcdef");
  ui::input::keys(f, "^v");
  EXPECT_EQ(f.Text1.text(), "Hello AB");
  EXPECT_EQ(host.beeps(), 4);

  f.Memo.SetFocus();
  host.setClipboardText("a\nb\r\nc");
  ui::input::keys(f, "^v");
  EXPECT_EQ(f.Memo.text(), "a\r\nb\r\nc");
}

TEST_F(Editing, TheEditMenuOffersOnlyWhatTheBoxAllows) {
  struct Case {
    const char* what;
    char password;
    bool locked;
    bool cut, copy, paste, erase, selectAll;
  } cases[] = {
      {"plain", 0, false, true, true, true, true, true},
      {"password", '*', false, false, false, true, true, true},
      {"locked", 0, true, false, true, false, false, true},
  };
  for (auto& c : cases) {
    f.Text1.setPasswordChar(c.password);
    f.Text1.setLocked(c.locked);
    selectWorld(f.Text1);
    host.setClipboardText("pasted");
    EXPECT_EQ(ui::input::canEdit(f.Text1, Edit::Cut), c.cut) << c.what;
    EXPECT_EQ(ui::input::canEdit(f.Text1, Edit::Copy), c.copy) << c.what;
    EXPECT_EQ(ui::input::canEdit(f.Text1, Edit::Paste), c.paste) << c.what;
    EXPECT_EQ(ui::input::canEdit(f.Text1, Edit::Delete), c.erase) << c.what;
    EXPECT_EQ(ui::input::canEdit(f.Text1, Edit::SelectAll), c.selectAll) << c.what;
    // What is greyed does nothing when it comes by a key.
    ui::input::keys(f, "^c^x");
    EXPECT_EQ(host.clipboardText(), c.copy ? "World" : "pasted") << c.what;
    EXPECT_EQ(f.Text1.text(), c.cut ? "Hello " : "Hello World") << c.what;
  }
  // Nothing selected: nothing to cut, copy or delete; everything still to select.
  f.Text1.setPasswordChar(0);
  f.Text1.setLocked(false);
  f.Text1.setText("abc");
  EXPECT_FALSE(ui::input::canEdit(f.Text1, Edit::Copy));
  EXPECT_FALSE(ui::input::canEdit(f.Text1, Edit::Delete));
  EXPECT_TRUE(ui::input::canEdit(f.Text1, Edit::SelectAll));
  EXPECT_FALSE(ui::input::canEdit(f.Command1, Edit::Paste));
}

TEST_F(Editing, TheEditMenuFocusesTheBoxAndPastesAsTheKeysDo) {
  f.Memo.SetFocus();
  selectWorld(f.Text1);
  host.setClipboardText("q");
  ui::input::edit(f.Text1, Edit::Paste);
  EXPECT_EQ(f.activeControl(), &f.Text1);
  EXPECT_EQ(log, (Log{"Change Hello Q"}));
  ui::input::edit(f.Text1, Edit::SelectAll);
  ui::input::edit(f.Text1, Edit::Delete);
  EXPECT_EQ(f.Text1.text(), "");
}

// A box that lets pastes pass unfiltered takes the clipboard's characters as they are, commas
// and small letters too; typing still meets its key filter.
TEST_F(Editing, ABoxMayLetPastesPassItsKeyFilter) {
  f.Text1.setPasteFiltered(false);
  f.Text1.SetFocus();
  selectWorld(f.Text1);
  host.setClipboardText("q,r");
  ui::input::edit(f.Text1, Edit::Paste);
  EXPECT_EQ(f.Text1.text(), "Hello q,r");
  ui::input::type(f.Text1, "s,");
  EXPECT_EQ(f.Text1.text(), "Hello q,rS");
}

// The text of a combo box edits as a text box's: taking the focus selects it whole, as the
// desktop's combo box does, and Ctrl+A selects it again once the caret moved, so what is typed
// replaces the description kept from the last entry instead of running on from it.
struct Choosing : ui::Form {
  Choosing() : ui::Form("Choosing") {
    Text1.setTabIndex(0);
    Combo1.setTabIndex(1);
    Combo1.setSorted(true);
    for (const char* item : {" ", "Agents Fees", "Council Rates"}) Combo1.AddItem(item);
  }
  ui::TextBox Text1{*this, "Text1"};
  ui::ComboBox Combo1{*this, "Combo1"};
};

TEST_F(Editing, TheTextOfAComboBoxEditsAsATextBoxs) {
  Choosing d;
  d.show();
  d.Combo1.setListIndex(1);  // "Agents Fees", kept from the entry before
  d.Text1.SetFocus();
  ui::input::keys(d, "{TAB}");
  EXPECT_EQ(d.Combo1.selLength(), 11);
  ui::input::keys(d, "Council Rates");
  EXPECT_EQ(d.Combo1.text(), "Council Rates");
  EXPECT_EQ(d.Combo1.listIndex(), 2);
  struct Case {
    const char* keys;
    std::string text, clipboard;
    int selStart, selLength;
  } cases[] = {
      {"{HOME}{DEL}", "ouncil Rates", "", 0, 0},
      {"{END}{LEFT}{BS}", "ouncil Rats", "", 10, 0},
      {"+{HOME}", "ouncil Rats", "", 0, 10},
      {"{RIGHT}^a^c", "ouncil Rats", "ouncil Rats", 0, 11},
      {"Agents Fees", "Agents Fees", "ouncil Rats", 11, 0},
      {"^a^x", "", "Agents Fees", 0, 0},
      {"^v^v", "Agents FeesAgents Fees", "Agents Fees", 22, 0},
  };
  for (const Case& c : cases) {
    ui::input::keys(d, c.keys);
    EXPECT_EQ(d.Combo1.text(), c.text) << c.keys;
    EXPECT_EQ(host.clipboardText(), c.clipboard) << c.keys;
    EXPECT_EQ(d.Combo1.selStart(), c.selStart) << c.keys;
    EXPECT_EQ(d.Combo1.selLength(), c.selLength) << c.keys;
  }
  // A drop-down list has no text to edit: Ctrl+A leaves its choice.
  d.Combo1.setStyle(ui::ComboBox::DropDownList);
  d.Combo1.setListIndex(1);
  d.Text1.SetFocus();
  ui::input::keys(d, "{TAB}^a");
  EXPECT_EQ(d.Combo1.text(), "Agents Fees");
  EXPECT_EQ(d.Combo1.selLength(), 0);
  EXPECT_EQ(host.beeps(), 0);
}

// A small dialog: Esc is no close box, whatever else the dialog has.
struct Dialog : ui::Form {
  Dialog() : ui::Form("Dialog") { setBorderStyle(ui::bsFixedDialog); }
  ui::TextBox Text1{*this, "Text1"};
};

TEST_F(Editing, EscClosesNoDialog) {
  struct Case {
    const char* what;
    std::function<void(Dialog&)> setUp;
    bool closes;
  } cases[] = {
      {"plain dialog", [](Dialog&) {}, false},
      {"sizable window", [](Dialog& d) { d.setBorderStyle(ui::bsSizable); }, false},
      {"no close box", [](Dialog& d) { d.setControlBox(false); }, false},
      {"a close box of its own that lets it go",
       [](Dialog& d) { d.QueryUnload = [](int&, int) {}; }, false},
      {"tidies up on unloading", [](Dialog& d) { d.Unload = [](int&) {}; }, false},
      {"box swallows Esc", [](Dialog& d) { d.Text1.KeyPress = [](int& k) { k = 0; }; }, false},
  };
  for (auto& c : cases) {
    Dialog d;
    c.setUp(d);
    d.show();
    ui::input::keys(d, "{ESC}");
    EXPECT_EQ(!d.loaded(), c.closes) << c.what;
    if (d.loaded()) d.unload();
  }
}

}  // namespace
