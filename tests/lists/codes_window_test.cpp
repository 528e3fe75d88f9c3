#include "lists/codes_window.h"

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "core/records.h"
#include "core/sorts.h"
#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "lists/codes_list.h"
#include "lists/codes_test_support.h"
#include "lists/lists_test_support.h"
#include "platform/files/registry.h"
#include "platform/runtime/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "services/boxes.h"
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

struct CodesDesk : lists_test::Desk {
  shell::Main& main() { return app.form<shell::Main>(); }
  ASXList& list() { return app.form<ASXList>(); }
  ASXList& openAsx() {
    input::choose(main().mnuASX);
    return list();
  }
  ASXList& openMisc() {
    input::choose(main().mnuMiscCodes);
    return list();
  }
  std::string layout(const std::string& key) {
    return files::getSetting(state.RegAppName, state.RegSection, key, "(none)");
  }
  std::vector<CodeRow> shown() { return list().rows(); }
};

// ---- plain functions

TEST(CodesListTest, ClassTextAndTitleCase) {
  const std::pair<const char*, const char*> classes[] = {
      {"5", "005"},   {"12.5", "013"}, {"12.7", "013"}, {"1234", "1234"},
      {"-7", "-007"}, {"", ""},        {"abc", "abc"}};
  for (const auto& [in, out] : classes) EXPECT_EQ(ClassText(in), out) << in;
  const std::pair<const char*, const char*> names[] = {{"BHP LIMITED", "Bhp Limited"},
                                                       {"ABC (AUST) N.L.", "Abc (aust) N.L."},
                                                       {"J-B HI-FI", "J-B Hi-Fi"},
                                                       {"O'NEIL", "O'neil"},
                                                       {"3D OIL", "3d Oil"},
                                                       {"  west  coast ", "West  Coast"},
                                                       {"   ", "   "}};
  for (const auto& [in, out] : names) EXPECT_EQ(CodesTitleCase(in), out) << in;
}

TEST(CodesListTest, SavedBytesCutPadAndSkipBlankCodes) {
  const std::vector<CodeRow> rows = {{"bhp ", "  BHP Billiton  ", "5"},
                                     {"  ", "no code", "1"},
                                     {"ABCDEFGH", std::string(35, 'N'), "abc"},
                                     {"nab", "Nat", "1234"}};
  EXPECT_EQ(CodesListBytes(rows, false), asx("BHP", "BHP Billiton", "005") +
                                             asx("ABCDEF", std::string(30, 'N'), "000") +
                                             asx("NAB", "Nat", "123"));
  EXPECT_EQ(
      CodesListBytes(rows, true),
      misc("BHP", "  BHP Billiton  ") + misc("ABCDEF", std::string(30, 'N')) + misc("NAB", "Nat"));
}

// The save sorts by code as the list's sort does: one insertion pass for four records, which
// puts a code's later record before its earlier one; every class is formatted again after it
// was cut to 3 ("-7" gives "-007", cut "-00", saved "000").
TEST(CodesListTest, SaveSortsLikeTheListsSortAndKeepsTheOldListAsBackup) {
  struct : core::SortHost {
    void showMessage(const std::string& text, const std::string&) override {
      ADD_FAILURE() << text;
    }
  } host;
  lists_test::Folders f;
  const std::string old = asx("XYZ", "Old", "001");
  writeBytes(f.path("ASXCodes.lst"), old);
  const std::vector<CodeRow> rows = {{"bhp", "Zeta", "12"},
                                     {"NAB", "National", "5"},
                                     {"  ", "no code", "9"},
                                     {"BHP", "Alpha", ""},
                                     {"AMP", "Minus", "-7"}};
  EXPECT_TRUE(SaveCodesList(f.state, host, false, rows));
  EXPECT_EQ(readBytes(f.path("ASXCodes.bak")), old);
  EXPECT_EQ(readBytes(f.path("ASXCodes.lst")),
            asx("AMP", "Minus", "000") + asx("BHP", "Alpha", "000") + asx("BHP", "Zeta", "012") +
                asx("NAB", "National", "005"));
  // Eight records take the passes of gap 3 and then 1, which together keep each code's records
  // in their order; the classes past three digits are cut.
  const std::vector<CodeRow> more = {{"C", "c1", "1234"}, {"A", "a1", "12.5"}, {"C", "c2", "7"},
                                     {"B", "b1", "999"},  {"A", "a2", "0"},    {"C", "c3", ""},
                                     {"B", "b2", "x"},    {"A", "a3", "45"}};
  EXPECT_TRUE(SaveCodesList(f.state, host, false, more));
  EXPECT_EQ(readBytes(f.path("ASXCodes.bak")),
            asx("AMP", "Minus", "000") + asx("BHP", "Alpha", "000") + asx("BHP", "Zeta", "012") +
                asx("NAB", "National", "005"));
  EXPECT_EQ(readBytes(f.path("ASXCodes.lst")), asx("A", "a1", "013") + asx("A", "a2", "000") +
                                                   asx("A", "a3", "045") + asx("B", "b1", "999") +
                                                   asx("B", "b2", "000") + asx("C", "c1", "123") +
                                                   asx("C", "c2", "007") + asx("C", "c3", "000"));
}

// ---- the window

TEST(CodesWindowTest, F3ShowsTheListAndHeadingsSortWithoutChangingIt) {
  CodesDesk d;
  writeBytes(d.data("ASXCodes.lst"), asx("NAB", "National", "5") + asx("BHP", "Zeta", "12") +
                                         asx("BHP", "Alpha", "") + asx("AMP", "Mid", "7"));
  auto& w = d.openAsx();
  EXPECT_EQ(w.caption(), "ASX Codes List");
  EXPECT_EQ(w.SS1.maxCol(), 3);
  EXPECT_EQ(w.SS1.colText(3), "Industry");
  EXPECT_EQ(w.SS1.textRC(1, 3), "005");
  EXPECT_EQ(w.SS1.textRC(3, 3), "");
  w.SS1.clickCell(0, 3);
  EXPECT_EQ(w.SS1.textRC(1, 1), "NAB");
  w.SS1.clickCell(0, 1);
  EXPECT_EQ(d.shown(), (std::vector<CodeRow>{{"AMP", "Mid", "007"},
                                             {"BHP", "Alpha", ""},
                                             {"BHP", "Zeta", "012"},
                                             {"NAB", "National", "005"}}));
  w.SS1.clickCell(0, 2);
  EXPECT_EQ(w.SS1.textRC(1, 2), "Alpha");
  EXPECT_EQ(w.SS1.textRC(4, 2), "Zeta");
  EXPECT_FALSE(w.changed());
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<ASXList>());
  d.host.verifyDone();
}

TEST(CodesWindowTest, EditAndSaveWritesBackupAndSortedList) {
  CodesDesk d;
  const std::string old = asx("NAB", "National", "5") + asx("BHP", "Billiton", "12");
  writeBytes(d.data("ASXCodes.lst"), old);
  auto& w = d.openAsx();
  // A class is read back as a 32-bit whole number: one past it is refused as letters are.
  int beeps = 0;
  for (const char* typed : {"abc", "1e400", "2147483648", "-1E39"}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(w.SS1.editCell(1, 3, typed));
    EXPECT_EQ(d.host.beeps(), ++beeps);
    EXPECT_TRUE(w.changed());
    // The refused text stays in the open edit until the person leaves it with Escape.
    w.SS1.SetFocus();
    input::keys(w, "{ESC}");
    EXPECT_EQ(w.SS1.textRC(1, 3), "005");
  }
  EXPECT_TRUE(w.SS1.editCell(2, 3, "7"));
  EXPECT_EQ(w.SS1.textRC(2, 3), "007");
  input::choose(w.axAdd);
  EXPECT_TRUE(w.SS1.editCell(3, 1, "amp "));
  EXPECT_EQ(w.SS1.textRC(3, 1), "AMP ");
  EXPECT_TRUE(w.SS1.editCell(3, 2, "  Amp Ltd"));
  input::choose(w.axAdd);  // a row without a code is not saved
  EXPECT_TRUE(w.SS1.editCell(4, 2, "nobody"));
  input::choose(w.axSave);
  EXPECT_FALSE(w.changed());
  EXPECT_EQ(readBytes(d.data("ASXCodes.bak")), old);
  EXPECT_EQ(
      readBytes(d.data("ASXCodes.lst")),
      asx("AMP", "Amp Ltd", "000") + asx("BHP", "Billiton", "007") + asx("NAB", "National", "005"));
  EXPECT_EQ(w.SS1.textRC(3, 3), "000");  // the row saved without a class shows what was saved
  EXPECT_EQ(w.SS1.maxRow(), 4);          // the grid is not reloaded
  input::closeBox(w);
  d.host.verifyDone();
}

// Damaged records are named when the list opens. A record cut short is kept as it stands at
// the end of the file; records without a code are shown and, as rows without a code, left out
// by the save; a class that is no number is saved "000".
TEST(CodesWindowTest, DamagedRecordsAreNamedAndACutShortOneIsKept) {
  struct Case {
    bool misc;
    std::string file;
    std::string message;
    std::size_t rows;
    std::string saved;
  } cases[] = {
      {false,
       asx("NAB", "National", "005") + std::string(104, ' ') + asx("", "Orphan", "001") +
           asx("ABC", "Abc", "x9") + asx("AMP", "Amp", "001") + "ZZZ   Cut",
       "Some records of ASXCodes.lst are damaged:\r\nrecord 2: no code: a save leaves it out\r\n"
       "record 3: no code: a save leaves it out\r\nrecord 4: an industry class that is no "
       "number: a save stores 000\r\nrecord 6: cut short: the file ends inside it\r\n\r\nThe "
       "rows are shown as they could be read; a record cut short is kept at the end of the file.",
       5,
       asx("ABC", "Abc", "000") + asx("AMP", "Amp", "001") + asx("NAB", "National", "005") +
           "ZZZ   Cut"},
      {true, misc("NAB", "National") + std::string(64, ' ') + "ZZ",
       "Some records of MisCodes.DAT are damaged:\r\nrecord 2: no code: a save leaves it out\r\n"
       "record 3: cut short: the file ends inside it\r\n\r\nThe rows are shown as they could be "
       "read; a record cut short is kept at the end of the file.",
       2, misc("NAB", "National") + "ZZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.misc ? "MisCodes.DAT" : "ASXCodes.lst");
    CodesDesk d;
    const std::string file = d.data(c.misc ? "MisCodes.DAT" : "ASXCodes.lst");
    writeBytes(file, c.file);
    d.host.expectMessage(c.message);
    auto& w = c.misc ? d.openMisc() : d.openAsx();
    d.host.verifyDone();
    EXPECT_EQ(static_cast<std::size_t>(w.SS1.maxRow()), c.rows);
    input::choose(w.axSave);
    EXPECT_EQ(readBytes(file), c.saved);
    EXPECT_EQ(readBytes(d.data(c.misc ? "Miscodes.bak" : "ASXCodes.bak")), c.file);
    input::closeBox(w);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(CodesWindowTest, AFailedSaveKeepsFileGridAndMarkAndTheWindowOpen) {
  CodesDesk d;
  const std::string old = asx("NAB", "National", "5");
  writeBytes(d.data("ASXCodes.lst"), old);
  auto& w = d.openAsx();
  EXPECT_TRUE(w.SS1.editCell(1, 2, "Changed"));
  ::chmod(d.data("ASXCodes.lst").c_str(), 0444);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::choose(w.axSave);
  EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), old);
  EXPECT_EQ(readBytes(d.data("ASXCodes.bak")), old);  // the backup is copied before the write
  EXPECT_TRUE(w.changed());
  EXPECT_EQ(w.SS1.textRC(1, 2), "Changed");
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbYes);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::closeBox(w);
  EXPECT_TRUE(d.app.loaded<ASXList>());
  EXPECT_EQ(d.host.messages()[1].title, "ASX Codes");
  ::chmod(d.data("ASXCodes.lst").c_str(), 0644);
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<ASXList>());
  EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), old);
  d.host.verifyDone();
}

TEST(CodesWindowTest, CloseWithoutSavingStoresTheLayoutOfItsOwnMode) {
  CodesDesk d;
  writeBytes(d.data("ASXCodes.lst"), asx("NAB", "National", "5"));
  writeBytes(d.data("MisCodes.DAT"), misc("HOUSE", "Beach house"));
  auto& m = d.openMisc();
  EXPECT_EQ(m.caption(), "Miscellaneous Codes List");
  EXPECT_EQ(m.SS1.maxCol(), 2);
  EXPECT_FALSE(m.axMaster.visible());
  EXPECT_FALSE(m.axRemoveCodes.visible());
  EXPECT_TRUE(m.SS1.editCell(1, 1, "flat "));
  EXPECT_EQ(m.SS1.textRC(1, 1), "flat ");  // the misc list keeps the typing as it is
  m.SS1.setColWidth(1, 10);
  m.SS1.setColWidth(2, 40);
  // Another window changes the shared mode meanwhile: the list still belongs to its own.
  d.state.ReportType = "ASXList";
  d.state.PageOrientation = 2;
  d.state.ShowGridLines = true;
  d.host.expectMessage("Miscellaneous Codes List has changed\r\nSave Changes ?", ui::vbNo);
  auto& w = d.openAsx();
  EXPECT_EQ(readBytes(d.data("MisCodes.DAT")), misc("HOUSE", "Beach house"));
  EXPECT_EQ(d.layout("Miscodes"), "0,2,True,10,40");
  EXPECT_EQ(w.caption(), "ASX Codes List");
  EXPECT_FALSE(w.misc());
  w.SS1.setColWidth(1, 8);
  w.SS1.setColWidth(2, 30);
  w.SS1.setColWidth(3, 9);
  EXPECT_TRUE(w.SS1.editCell(1, 2, "x"));
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::choose(w.axClose);
  EXPECT_FALSE(d.app.loaded<ASXList>());
  EXPECT_EQ(readBytes(d.data("ASXCodes.lst")), asx("NAB", "National", "5"));
  EXPECT_EQ(d.layout("ASXList"), "0,2,True,8,30,9");
  d.host.verifyDone();
}

TEST(CodesWindowTest, AddAndDeleteRows) {
  CodesDesk d;
  std::string bytes;
  for (int i = 0; i < 16; ++i) bytes += asx("C" + std::to_string(10 + i), "N", "1");
  writeBytes(d.data("ASXCodes.lst"), bytes);
  auto& w = d.openAsx();
  input::choose(w.axAdd);
  EXPECT_EQ(w.SS1.topRow(), 1);  // the 17th row leaves the view
  input::choose(w.axAdd);
  EXPECT_EQ(w.SS1.topRow(), 3);  // the 18th shows the last 16
  EXPECT_EQ(w.SS1.row(), 18);
  w.SS1.selectCells(3, 1, 5, 2);
  d.host.expectMessage("Delete items 3 to 5", ui::vbCancel);
  input::choose(w.axDel);
  EXPECT_EQ(w.SS1.maxRow(), 18);
  w.SS1.selectCells(3, 1, 5, 2);
  d.host.expectMessage("Delete items 3 to 5", ui::vbOK);
  input::choose(w.axDel);
  EXPECT_EQ(w.SS1.maxRow(), 15);
  EXPECT_EQ(w.SS1.textRC(3, 1), "C15");
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
}

// Rows 5 to 9 selected, "Print Selected Only" and two copies: two documents, each with its
// pages numbered from 1 and only those rows; without a printer the failure is reported and the
// progress box goes.
TEST(CodesWindowTest, PrintsTheSelectedRowsOncePerCopy) {
  CodesDesk d;
  reports::DefineFrameworkWindows(*d.sys);
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  d.state.NoPrinter = false;
  d.state.Font1Name = "Arial";
  d.state.Font1Size = "10";
  d.state.MarginRight = 1;
  d.state.MarginBottom = 1;
  std::string bytes;
  for (char c = 'A'; c <= 'L'; ++c) bytes += asx(std::string(1, c), "Name", "1");
  writeBytes(d.data("ASXCodes.lst"), bytes);
  auto& w = d.openAsx();
  w.SS1.selectCells(5, 1, 9, 2);
  d.host.onModal("PrintZerb", [](ui::Form& f) {
    auto& p = static_cast<reports::PrintZerb&>(f);
    EXPECT_TRUE(p.Option2.enabled());
    input::click(p.Option2);
    input::type(p.Text1, "2");
    input::click(p.Command1);
  });
  input::choose(w.axPrint);
  ui::printer().setDevice(nullptr);
  ASSERT_EQ(device->docs.size(), 2u);
  for (const auto& doc : device->docs) {
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& page = doc.pages[0];
    EXPECT_NE(page.find("Page   1"), nullptr);
    EXPECT_NE(page.find("ASX CODES LIST"), nullptr);
    for (const char* code : {"E", "F", "G", "H", "I"}) EXPECT_NE(page.find(code), nullptr) << code;
    for (const char* code : {"D", "J"}) EXPECT_EQ(page.find(code), nullptr) << code;
  }
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());

  d.host.onModal("PrintZerb",
                 [](ui::Form& f) { input::click(static_cast<reports::PrintZerb&>(f).Command1); });
  d.host.expectMessage(
      "There is an unexpected error - Printer error Error 482");  // no printer: the error reporter's message
  input::choose(w.axPrint);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());
  input::closeBox(w);
  d.host.verifyDone();
}

// ---- picking

using Entry = lists_test::EntryStandIn;

// A list editor's grid stands in for the grid askers.
struct GridAsker : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  GridAsker() : ui::Form("GridStandIn") {}
};

struct PickDesk : CodesDesk {
  rt::FixedToday today{*rt::Date::fromYmd(2026, 12, 12)};
  PickDesk() {
    app.define<Entry>("EntryStandIn");
    app.define<GridAsker>("GridStandIn");
    std::string bytes;
    for (int i = 0; i < 20; ++i) bytes += asx("A" + std::to_string(10 + i), "Name", "1");
    bytes += asx("BHP", "bhp billiton ", "5");
    writeBytes(data("ASXCodes.lst"), bytes);
    writeBytes(data("MisCodes.DAT"), misc("HOUSE", "beach house"));
  }
  Entry& entry() {
    auto& e = app.form<Entry>();
    e.show();
    return e;
  }
  bool askEntry(bool miscList) {
    auto& e = entry();
    return AskForCode(*sys, miscList,
                      CodeBoxesTarget(e, {&e.Text1, &e.Label4, &e.Label3, &e.Text2}, miscList),
                      true);
  }
};

// Whichever way the person closes the list, the row it stands at comes back; only the asker
// or the program closing it hands nothing back.
TEST(CodePickerTest, TheRowTheListStandsAtComesBackWhenThePersonClosesIt) {
  struct Case {
    const char* what;
    std::function<void(ASXList&, services::System&)> act;
    const char* code;
  } cases[] = {
      {"double click", [](ASXList& w, services::System&) { w.SS1.doubleClickCell(21, 2); }, "BHP"},
      {"closed untouched", [](ASXList& w, services::System&) { input::closeBox(w); }, "BHP"},
      {"clicked, then closed",
       [](ASXList& w, services::System&) {
         w.SS1.clickCell(2, 1);
         input::closeBox(w);
       },
       "A11"},
      // File > Close is the double click on the row the list stands at.
      {"closed from the menu untouched",
       [](ASXList& w, services::System&) { input::choose(w.axClose); }, "BHP"},
      {"clicked, then closed from the menu",
       [](ASXList& w, services::System&) {
         w.SS1.clickCell(2, 1);
         input::choose(w.axClose);
       },
       "A11"},
      {"moved to with the keys, then closed",
       [](ASXList& w, services::System&) {
         w.SS1.SetFocus();
         input::keys(w, "{UP}");
         input::closeBox(w);
       },
       "A29"},
      {"closed with the program after a click",
       [](ASXList& w, services::System&) {
         w.SS1.clickCell(2, 1);
         w.unload(ui::vbFormMDIForm);
       },
       "bhp"},
      {"closed by the asker after a click",
       [](ASXList& w, services::System& sys) {
         w.SS1.clickCell(2, 1);
         sys.pickers.cancel(ASXList::kPickerName);
         w.unload();
       },
       "bhp"},
  };
  for (const Case& c : cases) {
    PickDesk d;
    auto& e = d.entry();
    e.Text1.setText("bhp");
    ASSERT_TRUE(d.askEntry(false)) << c.what;
    auto& w = d.list();
    EXPECT_EQ(w.SS1.row(), 21) << c.what;  // the asker's code is shown
    EXPECT_EQ(w.SS1.col(), 2) << c.what;
    EXPECT_EQ(w.SS1.topRow(), 21) << c.what;
    c.act(w, *d.sys);
    const ui::Form* open = d.app.find("ASXList");
    EXPECT_TRUE(!open || !open->visible()) << c.what;  // a pick only hides it
    EXPECT_EQ(e.Text1.text(), c.code) << c.what;
    // Hidden, it still picks for the entry; closed, it picks for nobody.
    EXPECT_EQ(d.sys->pickers.asked(ASXList::kPickerName), open != nullptr) << c.what;
    d.host.verifyDone();
  }
}

TEST(CodePickerTest, EntryBoxesGetCodeNameClassAndABlankDateOnly) {
  PickDesk d;
  auto& e = d.entry();
  e.Text1.setText("bhp");
  ASSERT_TRUE(d.askEntry(false));
  EXPECT_FALSE(d.list().axDel.enabled());  // no rows deleted from under a pick
  EXPECT_TRUE(d.list().SS1.editCell(3, 2, "edited"));
  d.list().SS1.doubleClickCell(21, 1);
  // The list is hidden with its edit, still the entry's picker.
  EXPECT_TRUE(d.app.loaded<ASXList>());
  EXPECT_FALSE(d.list().visible());
  EXPECT_TRUE(d.sys->pickers.asked(ASXList::kPickerName));
  EXPECT_EQ(d.list().SS1.textRC(3, 2), "edited");
  EXPECT_EQ(e.Text1.text(), "BHP");
  EXPECT_EQ(e.Label4.caption(), "BHP BILLITON");
  EXPECT_EQ(e.Label3.caption(), "005");
  EXPECT_EQ(e.Text2.text(), "12/12/26");
  EXPECT_EQ(e.Text2.selLength(), 8);
  // A date already there stays.
  e.Text2.setText("1/1/20");
  ASSERT_TRUE(d.askEntry(false));
  EXPECT_TRUE(d.list().visible());
  EXPECT_EQ(d.list().SS1.row(), 21);  // the asker's code shown again
  d.list().SS1.doubleClickCell(1, 1);
  EXPECT_EQ(e.Text1.text(), "A10");
  EXPECT_EQ(e.Text2.text(), "1/1/20");
  // From the miscellaneous list the class label is left alone; the hidden ASX list is closed
  // first, asking about its edit.
  d.host.expectMessage("ASX Codes List has changed\r\nSave Changes ?", ui::vbNo);
  ASSERT_TRUE(d.askEntry(true));
  EXPECT_TRUE(d.list().misc());
  d.list().SS1.doubleClickCell(1, 2);
  EXPECT_EQ(e.Text1.text(), "HOUSE");
  EXPECT_EQ(e.Label4.caption(), "BEACH HOUSE");
  EXPECT_EQ(e.Label3.caption(), "001");
  d.host.verifyDone();
}

TEST(CodePickerTest, AGridPickLandsInTheCellThatAsked) {
  PickDesk d;
  auto& g = d.app.form<GridAsker>();
  g.show();
  g.SS1.setMaxRow(8);
  g.SS1.setMaxCol(8);
  ASSERT_TRUE(AskForCode(*d.sys, false, services::PickTarget::cell(g.SS1, 4, 2)));
  g.SS1.SetActiveCell(6, 7);
  d.list().SS1.doubleClickCell(21, 2);
  EXPECT_EQ(g.SS1.textRC(4, 2), "BHP");
  EXPECT_EQ(g.SS1.textRC(6, 7), "");
}

// A code asked for in an empty list is refused; a blank one opens the empty list to type into.
TEST(CodePickerTest, AnEmptyListIsRefusedAndTheMenuListIsNoPicker) {
  PickDesk d;
  writeBytes(d.data("MisCodes.DAT"), "");
  auto& e = d.entry();
  e.Text1.setText("TD01");
  d.host.expectMessage("Miscellaneous Codes List empty");
  EXPECT_FALSE(d.askEntry(true));
  EXPECT_EQ(d.host.lastMessage().title, "Miscelleaneous Codes List");
  EXPECT_FALSE(d.sys->pickers.asked(ASXList::kPickerName));
  e.Text1.setText("");
  EXPECT_TRUE(d.askEntry(true));
  EXPECT_TRUE(d.sys->pickers.asked(ASXList::kPickerName));
  EXPECT_EQ(d.list().SS1.textRC(1, 1), "");
  d.list().unload();
  EXPECT_FALSE(d.app.loaded<ASXList>());
  e.Text1.setText("OLD");
  auto& w = d.openAsx();
  EXPECT_TRUE(w.axDel.enabled());
  w.SS1.doubleClickCell(2, 1);
  EXPECT_TRUE(d.app.loaded<ASXList>());
  EXPECT_EQ(e.Text1.text(), "OLD");
  d.host.verifyDone();
}

}  // namespace
}  // namespace lists
