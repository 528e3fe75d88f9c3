#include "lists/codes_tools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/master_image.h"
#include "core/records.h"
#include "lists/codes_test_support.h"
#include "lists/codes_window.h"
#include "lists/lists_test_support.h"
#include "lists/new_code.h"
#include "platform/files/fileops.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "services/picker.h"
#include "services/system.h"
#include "shell/main_window.h"

namespace lists {
namespace {

using lists_test::asx;
using lists_test::misc;
using lists_test::readBytes;
using lists_test::writeBytes;
namespace input = ui::input;

// "ASXCodes.dat": code 6, name 30, then 65 bytes nobody reads.
std::string asxData(const std::string& code, const std::string& name) {
  return code + std::string(6 - code.size(), ' ') + name + std::string(30 - name.size(), ' ') +
         std::string(65, 'x');
}

std::string lot(const char* code, const char* type, const char* status = " ") {
  core::TradingRecord r;
  core::ClearTradingRecord(r);
  r.Status = status;
  r.Code = code;
  r.TransType = type;
  return r.write();
}

struct ToolsDesk : lists_test::Desk {
  ToolsDesk() {
    writeBytes(data("Growth.Equ"), lot("BHP", "B") + lot("NAB", "S") + lot("CBA", "B", "X"));
    writeBytes(data("Income.Equ"), lot("bhp", "B") + lot("WOW", "Z"));
    // NAB twice (the first counts) and a tail of 51 bytes that is no whole record.
    writeBytes(data("ASXCodes.dat"), asxData("NAB", "National Aust Bank") +
                                         asxData("WOW", "Woolworths") + asxData("NAB", "Wrong") +
                                         std::string(51, 'Q'));
    writeBytes(data("ASXCodes.lst"),
               asx("BHP", "BHP BILLITON", "005") + asx("AMP", "AMP LTD", "007"));
    writeBytes(data("MisCodes.DAT"), misc("HOUSE", "beach house"));
  }
  ASXList& open(bool miscList) {
    auto& m = app.form<shell::Main>();
    input::choose(miscList ? m.mnuMiscCodes : m.mnuASX);
    return app.form<ASXList>();
  }
  std::string held() const { return readBytes(state.TempFolder + "PFCodes.tmp"); }
};

constexpr const char* kAddQuestion =
    "This procedure will add any codes in portfolios but not in ASX list.\r\nDo you want to "
    "continue ?";
constexpr const char* kRemoveQuestion =
    "This procedure will remove ASX codes in this list that are not used by any portfolio "
    "\r\nand add any codes in portfolios but not in ASX list. \r\nDo you want to continue ?";

TEST(CodesToolsTest, AddHeldCodesWithTheirNames) {
  ToolsDesk d;
  auto& w = d.open(false);
  d.host.expectMessage(kAddQuestion, ui::vbNo);
  input::choose(w.axAddMissing);
  EXPECT_EQ(w.SS1.maxRow(), 2);
  EXPECT_FALSE(w.changed());
  d.host.expectMessage(kAddQuestion, ui::vbYes);
  input::choose(w.axAddMissing);
  EXPECT_EQ(d.host.lastMessage().title, "Add Codes");
  EXPECT_EQ(w.rows(), (std::vector<CodeRow>{{"BHP", "BHP BILLITON", "005"},
                                            {"AMP", "AMP LTD", "007"},
                                            {"NAB", "National Aust Bank", ""},
                                            {"WOW", "Woolworths", ""}}));
  EXPECT_TRUE(w.changed());
  EXPECT_EQ(d.held(), "BHP     NAB     WOW     ");  // the kind letters stripped
  EXPECT_EQ(w.SS1.row(), 4);
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
}

TEST(CodesToolsTest, RemoveUnheldCodesAndAppendTheMissing) {
  ToolsDesk d;
  writeBytes(d.data("ASXCodes.lst"),
             asx("AMP", "AMP LTD", "007") + asx("bhp", "BHP", "5") + asx("  ", "blank code", "1"));
  // A record without a code is named when the list opens (a save leaves it out).
  d.host.expectMessage(
      "Some records of ASXCodes.lst are damaged:\r\nrecord 3: no code: a save leaves it "
      "out\r\n\r\nThe rows are shown as they could be read; a record cut short is kept at the "
      "end of the file.");
  auto& w = d.open(false);
  d.host.expectMessage(kRemoveQuestion, ui::vbYes);
  input::choose(w.axRemoveCodes);
  EXPECT_EQ(w.rows(),
            (std::vector<CodeRow>{{"BHP", "BHP", "005"}, {"NAB", "", ""}, {"WOW", "", ""}}));
  EXPECT_TRUE(w.changed());
  EXPECT_FALSE(files::fileExists(d.state.TempFolder + "Temp.tmp"));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
}

// The rows the remove command takes out (their code held by no portfolio, or blank) show "DEL" in
// their class cell, painted before the list is rebuilt; the list rebuilt shows no mark.
TEST(CodesToolsTest, RemoveShowsItsMarksWhileTheListIsRebuilt) {
  ToolsDesk d;
  writeBytes(d.data("ASXCodes.lst"), asx("AMP", "AMP LTD", "007") + asx("BHP", "BHP", "005") +
                                         asx("ZZZ", "ZED LTD", "009"));
  auto& w = d.open(false);
  w.SS1.setMaxRow(4);  // a row without a code goes too
  struct Painted : ui::FormListener {
    ui::Grid* grid = nullptr;
    std::vector<std::string> seen;  // each row's code and class, as each paint shows them
    void changed(ui::Control& c, ui::Prop p) override {
      if (&c != grid || p != ui::Prop::Repaint) return;
      std::string rows;
      for (int r = 1; r <= grid->maxRow(); ++r)
        rows += grid->textRC(r, 1) + ":" + grid->textRC(r, 3) + " ";
      seen.push_back(rows);
    }
  } painted;
  painted.grid = &w.SS1;
  w.setListener(&painted);
  d.host.expectMessage(kRemoveQuestion, ui::vbYes);
  input::choose(w.axRemoveCodes);
  w.setListener(nullptr);
  EXPECT_EQ(painted.seen, (std::vector<std::string>{"AMP:DEL BHP:005 ZZZ:DEL :DEL "}));
  EXPECT_EQ(w.rows(),
            (std::vector<CodeRow>{{"BHP", "BHP", "005"}, {"NAB", "", ""}, {"WOW", "", ""}}));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
}

// A list stores six characters of a code; a portfolio may hold seven or eight. The held code is
// the listed one when its first six agree: Remove keeps the named row and Add adds nothing for
// it; where no row has them, one row of the six is added, however many held codes share them.
TEST(CodesToolsTest, HeldCodesCompareByTheirFirstSixCharacters) {
  ToolsDesk d;
  writeBytes(d.data("Growth.Equ"), lot("ABCDEFG", "B") + lot("ABCDEFH", "B") + lot("BHP", "B"));
  const std::string named = asx("ABCDEF", "SIX LETTERS", "003") + asx("BHP", "BHP BILLITON", "005");
  writeBytes(d.data("ASXCodes.lst"), named);
  auto& w = d.open(false);
  d.host.expectMessage(kRemoveQuestion, ui::vbYes);
  input::choose(w.axRemoveCodes);
  EXPECT_EQ(w.rows(), (std::vector<CodeRow>{{"ABCDEF", "SIX LETTERS", "003"},
                                            {"BHP", "BHP BILLITON", "005"},
                                            {"WOW", "", ""}}));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);

  auto& a = d.open(false);
  d.host.expectMessage(kAddQuestion, ui::vbYes);
  input::choose(a.axAddMissing);
  EXPECT_EQ(a.rows(), (std::vector<CodeRow>{{"ABCDEF", "SIX LETTERS", "003"},
                                            {"BHP", "BHP BILLITON", "005"},
                                            {"WOW", "Woolworths", ""}}));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(a);

  writeBytes(d.data("ASXCodes.lst"), asx("BHP", "BHP BILLITON", "005"));
  auto& r = d.open(false);
  d.host.expectMessage(kRemoveQuestion, ui::vbYes);
  input::choose(r.axRemoveCodes);
  EXPECT_EQ(r.rows(), (std::vector<CodeRow>{
                          {"BHP", "BHP BILLITON", "005"}, {"ABCDEF", "", ""}, {"WOW", "", ""}}));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(r);

  auto& m = d.open(false);
  d.host.expectMessage(kAddQuestion, ui::vbYes);
  input::choose(m.axAddMissing);
  EXPECT_EQ(m.rows(),
            (std::vector<CodeRow>{
                {"BHP", "BHP BILLITON", "005"}, {"ABCDEFG", "", ""}, {"WOW", "Woolworths", ""}}));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(m);

  // An empty list is filled with the held codes, one row for codes alike in six characters.
  writeBytes(d.data("ASXCodes.lst"), "");
  d.host.expectMessage("There are no codes in ASX List");
  auto& e = d.open(false);
  d.host.expectMessage(kRemoveQuestion, ui::vbYes);
  input::choose(e.axRemoveCodes);
  EXPECT_EQ(e.rows(),
            (std::vector<CodeRow>{{"ABCDEFG", "", ""}, {"BHP", "", ""}, {"WOW", "", ""}}));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(e);
  d.host.verifyDone();
}

TEST(CodesToolsTest, MiscListAddMarksTheMiscListChangedAndNoHoldingsChangeNothing) {
  ToolsDesk d;
  auto& w = d.open(true);
  d.host.expectMessage(kAddQuestion, ui::vbYes);
  input::choose(w.axAddMissing);
  EXPECT_EQ(w.SS1.maxRow(), 4);
  EXPECT_EQ(w.SS1.textRC(2, 1), "BHP");
  d.host.expectMessage("Miscellaneous Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);

  writeBytes(d.data("Growth.Equ"), "");
  writeBytes(d.data("Income.Equ"), "");
  auto& a = d.open(false);
  d.host.expectMessage(kAddQuestion, ui::vbYes);
  d.host.expectMessage("There are no stocks in your portfolios");
  input::choose(a.axAddMissing);
  EXPECT_EQ(a.SS1.maxRow(), 2);
  input::closeBox(a);
  d.host.verifyDone();
}

TEST(CodesToolsTest, TitleCaseFromTheMenu) {
  ToolsDesk d;
  writeBytes(d.data("ASXCodes.lst"), asx("JBH", "J-B HI-FI", "1") +
                                         asx("ABC", "ABC (AUST) N.L.", "2") + asx("ZZZ", "", "3"));
  auto& w = d.open(false);
  input::choose(w.axConvert);
  EXPECT_EQ(w.SS1.textRC(1, 2), "J-B Hi-Fi");
  EXPECT_EQ(w.SS1.textRC(2, 2), "Abc (aust) N.L.");
  EXPECT_EQ(w.SS1.textRC(3, 2), "");
  EXPECT_TRUE(w.changed());
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
}

TEST(CodesToolsTest, MasterUpCancelStillMarksTheListChanged) {
  ToolsDesk d;
  auto& w = d.open(false);
  d.host.onModal("MasterUp", [](ui::Form& f) {
    auto& m = static_cast<MasterUp&>(f);
    EXPECT_EQ(m.caption(), "Update Ex Master List");
    EXPECT_TRUE(m.Option1[1].value());
    input::click(m.Command2);
  });
  input::choose(w.axMaster);
  EXPECT_FALSE(d.app.loaded<MasterUp>());
  EXPECT_TRUE(w.changed());
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
}

// Only the missing names and classes are filled, from the master list; a code it lacks keeps
// its cells.
TEST(CodesToolsTest, MasterUpFillsWhatIsMissing) {
  ToolsDesk d;
  writeBytes(d.program("ZerbName.Mas"), core_test::MasterListBytes());
  writeBytes(d.program("ZerbName.idx"), core_test::kMasterIndex);
  writeBytes(d.data("ASXCodes.lst"),
             asx("BHP", "", "") + asx("AMP", "Old name", "") + asx("ZZZ", "", ""));
  auto& w = d.open(false);
  d.host.onModal("MasterUp", [](ui::Form& f) { input::click(static_cast<MasterUp&>(f).Command1); });
  d.host.expectMessage(
      "Names and industry classifications have been updated from the ZERB master list.\r\nA "
      "current master list (ZerbName.Mas and ZerbName.idx) can be downloaded from the ZERB web "
      "site.");
  input::choose(w.axMaster);
  EXPECT_EQ(d.host.lastMessage().title, "ZERB Web Site");
  EXPECT_FALSE(d.app.loaded<MasterUp>());
  EXPECT_EQ(w.rows(),
            (std::vector<CodeRow>{
                {"BHP", "BHP Group", "030"}, {"AMP", "Old name", "120"}, {"ZZZ", "", ""}}));
  EXPECT_TRUE(w.changed());
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
}

// The master list the program supplies, put in place by the start-up: "only missing" fills the
// blank names (the list has no classes, so a blank class stays blank and a class of the user's
// stays); "all" replaces the names it has and leaves the classes. A code it lacks keeps its
// cells, and a code of digits is found from the list's first record.
TEST(CodesToolsTest, UpdateNamesFromTheSuppliedMasterList) {
  ToolsDesk d;
  ASSERT_TRUE(files::fileExists(d.program("ZerbName.Mas")));
  ASSERT_TRUE(files::fileExists(d.program("ZerbName.idx")));
  writeBytes(d.data("ASXCodes.lst"), asx("BHP", "BHP BILLITON", "005") + asx("CBA", "", "") +
                                         asx("NAB", "", "012") + asx("WES", "My own name", "") +
                                         asx("360", "", "") + asx("ZZZZ", "", "") +
                                         asx("XRA", "", ""));
  auto& w = d.open(false);
  auto proceed = [&d](int option) {
    d.host.onModal("MasterUp", [option](ui::Form& f) {
      auto& m = static_cast<MasterUp&>(f);
      input::click(m.Option1[option]);
      input::click(m.Command1);
    });
  };
  proceed(1);  // only missing
  d.host.expectMessage(
      "Names and industry classifications have been updated from the ZERB master list.\r\nA "
      "current master list (ZerbName.Mas and ZerbName.idx) can be downloaded from the ZERB web "
      "site.");
  input::choose(w.axMaster);
  EXPECT_EQ(d.host.lastMessage().title, "ZERB Web Site");
  EXPECT_EQ(w.rows(), (std::vector<CodeRow>{{"BHP", "BHP BILLITON", "005"},
                                            {"CBA", "COMMONWEALTH BANK OF AUSTRALIA", ""},
                                            {"NAB", "NATIONAL AUSTRALIA BANK LTD", "012"},
                                            {"WES", "My own name", ""},
                                            {"360", "LIFE360 INC", ""},
                                            {"ZZZZ", "", ""},
                                            {"XRA", "", ""}}));
  proceed(0);  // all
  d.host.expectMessage(
      "Names and industry classifications have been updated from the ZERB master list.\r\nA "
      "current master list (ZerbName.Mas and ZerbName.idx) can be downloaded from the ZERB web "
      "site.");
  input::choose(w.axMaster);
  EXPECT_EQ(d.host.lastMessage().title, "ZERB Web Site");
  input::choose(w.axSave);
  EXPECT_EQ(readBytes(d.data("ASXCodes.lst")),
            asx("360", "LIFE360 INC", "000") + asx("BHP", "BHP GROUP LTD", "005") +
                asx("CBA", "COMMONWEALTH BANK OF AUSTRALIA", "000") +
                asx("NAB", "NATIONAL AUSTRALIA BANK LTD", "012") +
                asx("WES", "WESFARMERS LTD", "000") + asx("XRA", "", "000") +
                asx("ZZZZ", "", "000"));
  input::closeBox(w);
  d.host.verifyDone();
}

// Widths are fitted to the texts at loading only (no saved layout): the longer names the
// master list brings leave the name column as it was. Widths the person kept stay as kept.
TEST(CodesToolsTest, UpdatedNamesLeaveTheWidthsAsLoaded) {
  ToolsDesk d;
  writeBytes(d.data("ASXCodes.lst"), asx("BHP", "", "") + asx("CBA", "", ""));
  auto update = [&d](ASXList& w) {
    d.host.onModal("MasterUp", [](ui::Form& f) {
      auto& m = static_cast<MasterUp&>(f);
      input::click(m.Option1[0]);
      input::click(m.Command1);
    });
    d.host.expectMessage("");
    input::choose(w.axMaster);
  };
  auto& w = d.open(false);
  const int blank = w.SS1.colWidth(2);
  update(w);
  ASSERT_EQ(w.SS1.textRC(2, 2), "COMMONWEALTH BANK OF AUSTRALIA");
  EXPECT_EQ(w.SS1.colWidth(2), blank);
  input::choose(w.axConvert);
  ASSERT_EQ(w.SS1.textRC(2, 2), "Commonwealth Bank Of Australia");
  EXPECT_EQ(w.SS1.colWidth(2), blank);
  input::choose(w.axSave);
  input::closeBox(w);
  d.host.verifyDone();

  // Closing kept the layout: the person's widths now stand and an update leaves them.
  auto& again = d.open(false);
  again.SS1.setColWidth(2, blank);
  update(again);
  EXPECT_EQ(again.SS1.colWidth(2), blank);
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(again);
  d.host.verifyDone();
}

// ---- the new-code dialog

using Entry = lists_test::EntryStandIn;

struct NewCodeDesk : ToolsDesk {
  NewCodeDesk() {
    app.define<Entry>("EntryStandIn");
    writeBytes(program("IndClass.dat"), "012,Mining\r\n013,Gold\r\n");
  }
  Entry& entry() {
    auto& e = app.form<Entry>();
    e.show();
    return e;
  }
  void ask(int caller, const std::string& code) {
    auto& e = entry();
    AskForNewCode(*sys, caller, code,
                  CodeBoxesTarget(e, {&e.Text1, &e.Label4, &e.Label3, nullptr}, caller == 2));
  }
};

TEST(NewCodeTest, AnAsxCodeIsWrittenSortedThenHandedBack) {
  NewCodeDesk d;
  d.host.onModal("NewASX", [](ui::Form& f) {
    auto& n = static_cast<NewASX&>(f);
    EXPECT_EQ(n.caption(), "Code not found in ASX List - Add to list");
    EXPECT_EQ(n.Text1.text(), "ANZ");
    EXPECT_EQ(n.Combo1.listCount(), 2);  // every class once
    input::type(n.Text2, "ANZ Banking");
    input::chooseItem(n.Combo1, 0);
    input::click(n.Command1);
  });
  d.ask(1, "anz");
  EXPECT_FALSE(d.app.loaded<NewASX>());
  EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), asx("AMP", "AMP LTD", "007") +
                                                   asx("ANZ", "ANZ Banking", "012") +
                                                   asx("BHP", "BHP BILLITON", "005"));
  auto& e = d.entry();
  EXPECT_EQ(e.Text1.text(), "ANZ");
  EXPECT_EQ(e.Label4.caption(), "ANZ Banking");
  EXPECT_EQ(e.Label3.caption(), "Mining");
  EXPECT_EQ(d.state.EntryIndustry, "012");
  EXPECT_EQ(d.state.CallerCode, 0);
  d.host.verifyDone();
}

// Another account's link in the program folder's place: the class list and the master list
// are each told refused, never taken for lists that are not there; the dialog still opens for
// typing.
TEST(NewCodeTest, ARefusedLookAtTheClassAndMasterListsIsTold) {
  NewCodeDesk d;
  std::string folder = d.program("");
  folder.pop_back();
  std::filesystem::rename(folder, folder + "-away");
  ASSERT_EQ(::symlink((folder + "-away").c_str(), folder.c_str()), 0);
  ASSERT_EQ(::lchown(folder.c_str(), 40002, 40002), 0);
  const std::string refused =
      "There is a file access problem. Check paths in Folder "
      "Locations\r\n" +
      std::filesystem::path(folder).filename().string() +
      " is a link another account made: it is not followed";
  d.host.expectMessage(refused);  // the class list
  d.host.expectMessage(refused);  // the master list
  bool shown = false;
  d.host.onModal("NewASX", [&](ui::Form& f) {
    shown = true;
    EXPECT_EQ(static_cast<NewASX&>(f).Combo1.listCount(), 0);
    input::closeBox(f);
  });
  d.host.expectMessage("SAVE Changes?", ui::vbNo);
  d.ask(1, "anz");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_TRUE(shown);
  EXPECT_FALSE(d.app.loaded<NewASX>());
  std::filesystem::remove(folder);
  std::filesystem::rename(folder + "-away", folder);
}

// A class picked from a damaged line of the class list (an id beyond every number) is no class:
// the code is written with "000", as with a class that is no number.
TEST(NewCodeTest, AClassBeyondEveryNumberIsWrittenAsNone) {
  NewCodeDesk d;
  writeBytes(d.program("IndClass.dat"), "1E400,Odd\r\n012,Mining\r\n");
  d.host.onModal("NewASX", [](ui::Form& f) {
    auto& n = static_cast<NewASX&>(f);
    input::type(n.Text2, "ANZ Banking");
    input::chooseItem(n.Combo1, 0);
    input::click(n.Command1);
  });
  d.ask(1, "anz");
  EXPECT_FALSE(d.app.loaded<NewASX>());
  EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), asx("AMP", "AMP LTD", "007") +
                                                   asx("ANZ", "ANZ Banking", "000") +
                                                   asx("BHP", "BHP BILLITON", "005"));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A blank code is told, nothing is written and the window closes all the same: SAVE, or the
// close box, asks first as the boxes changed, and Yes tells the blank code again.
TEST(NewCodeTest, ABlankCodeIsToldAndTheDialogCloses) {
  struct Case {
    const char* name;
    bool bySave;
    int answer;
  };
  const Case cases[] = {{"SAVE, then No", true, ui::vbNo},
                        {"SAVE, then Yes", true, ui::vbYes},
                        {"close box, then Yes", false, ui::vbYes}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewCodeDesk d;
    const std::string before = readBytes(d.data("ASXCodes.lst"));
    d.host.onModal("NewASX", [&d, &c](ui::Form& f) {
      auto& n = static_cast<NewASX&>(f);
      n.Text1.setText("");
      input::type(n.Text2, "Nameless");
      if (c.bySave) {
        d.host.expectMessage("Code must be entered");
        d.host.expectMessage("SAVE Changes?", c.answer);
        if (c.answer == ui::vbYes) d.host.expectMessage("Code must be entered");
        input::click(n.Command1);
      } else {
        d.host.expectMessage("SAVE Changes?", c.answer);
        d.host.expectMessage("Code must be entered");
        input::closeBox(n);
      }
    });
    d.ask(4, "xyz");
    EXPECT_FALSE(d.app.loaded<NewASX>());
    for (const auto& m : d.host.messages()) {
      if (m.prompt == "Code must be entered") {
        EXPECT_EQ(m.title, "Codes List");
      }
    }
    EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), before);
    EXPECT_EQ(d.entry().Text1.text(), "");
    EXPECT_EQ(d.state.CallerCode, 0);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The miscellaneous list opens, shown in its miscellaneous mode with the new code in it.
// Yes at the close with a save that cannot be made (a folder stands where the codes list goes):
// the close box keeps the dialog with what was typed; the session ending closes it, saying that
// nothing was saved.
TEST(NewCodeTest, ACloseWhoseSaveFailsKeepsTheDialogUnlessTheProgramIsEnding) {
  const struct {
    const char* what;
    int mode;
    bool closes;
  } cases[] = {{"the close box", ui::vbFormControlMenu, false},
               {"the session ending", ui::vbAppWindows, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewCodeDesk d;
    bool kept = false;
    d.host.onModal("NewASX", [&d, &c, &kept](ui::Form& f) {
      auto& n = static_cast<NewASX&>(f);
      input::type(n.Text2, "ANZ Banking");
      std::filesystem::remove(d.data("ASXCodes.lst"));
      std::filesystem::create_directory(d.data("ASXCodes.lst"));
      d.host.expectMessage("SAVE Changes?", ui::vbYes);
      d.host.expectMessage(
          "There is a file access problem. Check paths in Folder Locations\r\nASXCodes.lst is not "
          "an ordinary file");
      if (c.closes)
        d.host.expectMessage("Nothing was saved: the changes to the new code are lost.");
      n.unload(c.mode);
      d.host.verifyDone();
      kept = d.app.loaded<NewASX>();
      if (!kept) return;
      EXPECT_EQ(n.Text2.text(), "ANZ Banking");
      d.host.expectMessage("SAVE Changes?", ui::vbNo);
      input::closeBox(n);
    });
    d.ask(1, "anz");
    EXPECT_EQ(kept, !c.closes);
    EXPECT_FALSE(d.app.loaded<NewASX>());
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(NewCodeTest, AMiscCodeGoesToTheMiscListWhichIsShown) {
  NewCodeDesk d;
  d.host.onModal("NewASX", [](ui::Form& f) {
    auto& n = static_cast<NewASX&>(f);
    input::type(n.Text2, "  Farm  ");
    input::click(n.Command1);
  });
  d.ask(2, "acre");
  EXPECT_EQ(readBytes(d.data("MisCodes.DAT")), misc("ACRE", "Farm") + misc("HOUSE", "beach house"));
  auto* list = d.app.find<ASXList>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->visible());
  EXPECT_TRUE(list->misc());
  EXPECT_EQ(list->SS1.textRC(1, 1), "ACRE");
  EXPECT_EQ(d.entry().Text1.text(), "ACRE");
  input::closeBox(*list);
  d.host.verifyDone();
}

}  // namespace
}  // namespace lists
