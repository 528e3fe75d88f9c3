// The property and deposits windows driven as a person does: opened, edited in place, codes
// picked, rows deleted, refreshed and saved, the files compared byte for byte with images
// made by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "lists/codes_window.h"
#include "platform/files/registry.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"
#include "property/property_test_support.h"
#include "services/tasks.h"
#include "shell/main_window.h"

namespace property {
namespace {

using property_test::Dep;
using property_test::Desk;
using property_test::File;
using property_test::Misc;
using property_test::Pro;
using property_test::readBytes;
using property_test::writeBytes;
namespace input = ui::input;

// Enter starts the edit, the text replaces the cell's, Enter ends it.
void typeInto(ui::Grid& g, int row, int col, const std::string& text) {
  // The key goes to the active cell, so the cell is clicked first. A failed ASSERT leaves only
  // this helper, and the test that called it carries on. The edit is expected to end even when the
  // text is refused.
  g.clickCell(row, col);
  g.keyDown(ui::Grid::KeyEnter);
  ASSERT_TRUE(g.editing());
  g.setEditText(text);
  g.keyDown(ui::Grid::KeyEnter);
  ASSERT_FALSE(g.editing());
}

// On the grid the records take rows 4, 5, 6 and 12, as items 1 to 4; row 3 heads P1, row 8 holds
// its totals and row 11 heads P2. They stand in file order, not date order: the expense of 15/8
// comes before the rent of 1/8.
struct Sample {
  Pro a, e, r, p2;
  Sample() {
    a.purchase = 300000;
    a.loan = 200000;
    e.type = "E";
    e.date = "20070815";
    e.details = "Rates";
    e.expenses = 400;
    r.type = "R";
    r.date = "20070801";
    r.income = 1500;
    p2.code = "P2";
    p2.type = "E";
    p2.date = "19290901";      // a date of another century, kept as stored
    p2.rawPurchase = 1234567;  // 123.4567: four decimals, kept as stored
    p2.spare = "odd bytes";
  }
  std::string file() const { return File<Pro>({a, e, r, p2}); }
};

// The files are written before a test opens the window. s stays as first written, so a test copies
// it, changes the one field it expects to change and compares the bytes. P2 has no entry among the
// codes, so its heading has no name.
struct PropertyDesk : Desk {
  Sample s;
  PropertyDesk() {
    writeBytes(data("Growth.Pro"), s.file());
    writeBytes(data("MisCodes.DAT"), Misc("P1", "Smith St") + Misc("TD1", "Term deposit"));
  }
};

// Covers layout, formatting and the starting cell in one pass, with nothing edited.
TEST(PropertyWindowTest, TheListAsOpened) {
  PropertyDesk d;
  auto& w = d.property();
  auto& g = w.SS1;
  EXPECT_EQ(w.caption(), " PROPERTY TRANSACTIONS");
  EXPECT_TRUE(w.editable());
  EXPECT_TRUE(w.mSave.visible());
  EXPECT_EQ(g.maxCol(), 12);
  EXPECT_EQ(g.colText(8), "Loan Amt ");
  EXPECT_EQ(g.colText(12), "Net Income ");
  EXPECT_TRUE(g.colHidden(12));
  EXPECT_EQ(g.textRC(3, 5), "Smith St");
  EXPECT_EQ(g.textRC(4, 6), "300000.00 ");
  EXPECT_EQ(g.textRC(8, 5), "Totals P1");
  // Income 1500 less expenses 400; the purchase and the loan do not enter net income.
  EXPECT_EQ(g.textRC(8, 12), "1100.00 ");
  EXPECT_EQ(g.textRC(11, 2), "P2");
  EXPECT_EQ(g.textRC(11, 5), "");
  EXPECT_EQ(g.textRC(12, 3), "1/9/29");
  // The stored 123.4567 is rounded for show only. The save tests check that the four decimals
  // survive in the file.
  EXPECT_EQ(g.textRC(12, 6), "123.46 ");
  // The item column carries the same fill that an edited cell gets.
  EXPECT_EQ(g.cellStyle(4, 1).fillForeground, 12632256u);
  // The active cell starts on the first transaction, not on the code's heading above it.
  EXPECT_EQ(g.row(), 4);
  EXPECT_EQ(g.col(), 5);
  EXPECT_EQ(d.state().OpenFormName, "Property");
  EXPECT_TRUE(d.host.failures().empty());
}

// The whole file is compared, not just the edited record, so a save that disturbed a neighbour
// would show here as well.
TEST(PropertyWindowTest, AnEditedAmountIsTheOnlyFieldThatChanges) {
  PropertyDesk d;
  auto& w = d.property();
  typeInto(w.SS1, 5, 9, "450");
  EXPECT_EQ(w.SS1.textRC(5, 9), "450.00 ");
  EXPECT_EQ(w.SS1.cellStyle(5, 9).fillForeground, 12632256u);
  EXPECT_TRUE(w.changed());
  input::choose(w.mSave);
  // Starts from the records as first written; only the expenses of the second one differ.
  Sample after = d.s;
  after.e.expenses = 450;
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), after.file());
  EXPECT_FALSE(w.changed());
  EXPECT_TRUE(d.host.failures().empty());
}

// A save that rebuilt records from the shown text would turn 123.4567 into 123.46, lose the
// century of 1/9/29 and drop the spare bytes of P2. Equal bytes prove that untouched fields are
// written from what was stored.
TEST(PropertyWindowTest, SavedUneditedTheFileKeepsItsBytes) {
  PropertyDesk d;
  auto& w = d.property();
  input::choose(w.mSave);
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), d.s.file());
}

TEST(PropertyWindowTest, ATypedDateKeepsItsCentury) {
  PropertyDesk d;
  auto& w = d.property();
  // The cell shows two digits of the year, so the century typed has to be kept apart from the
  // shown text; otherwise 1929 could not be told from 2029 at the save.
  typeInto(w.SS1, 4, 3, "2/7/1929");
  EXPECT_EQ(w.SS1.textRC(4, 3), "2/7/29");
  input::choose(w.mSave);
  Sample after = d.s;
  after.a.date = "19290702";
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), after.file());
}

// A refused text brings a message, puts the former text back and leaves the list unchanged, so a
// later close has nothing to ask about.
TEST(PropertyWindowTest, TextsThatAreNotTheirColumnsKindAreRefused) {
  PropertyDesk d;
  auto& w = d.property();
  d.host.expectMessage("Not a valid date");
  // February has no 31st, so the text has the form of a date but names no day.
  typeInto(w.SS1, 4, 3, "31/2/08");
  EXPECT_EQ(w.SS1.textRC(4, 3), "1/7/07");
  d.host.expectMessage("Data must be numeric.");
  typeInto(w.SS1, 5, 9, "abc");
  EXPECT_EQ(w.SS1.textRC(5, 9), "400.00 ");
  EXPECT_FALSE(w.changed());
  EXPECT_EQ(d.host.lastMessage().title, "Edit");
  // Rows without an item, and the item column, are not edited.
  w.SS1.clickCell(8, 6);
  // Row 8 holds the totals of P1, so Enter must not start an edit there.
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_FALSE(w.SS1.editing());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Follows a deletion through its stages: the rows go at once, totals and item numbers change at
// Refresh, and the file changes only when the save is accepted on exit.
TEST(PropertyWindowTest, DeleteRefreshAndSaveInGridOrder) {
  PropertyDesk d;
  auto& w = d.property();
  auto& g = w.SS1;
  // A totals row is no transaction; the request is refused and the row stays.
  g.clickCell(8, 5);
  d.host.expectMessage("Only transactions can be deleted");
  input::choose(w.mDelete);
  EXPECT_EQ(g.textRC(8, 5), "Totals P1");
  g.clickCell(5, 2);
  // Rows 5 and 6 are items 2 and 3, and the question names the items, not the grid rows.
  g.SetSelection(5, 1, 6, 12);
  d.host.expectMessage("Delete items 2 to 3 ?", ui::vbOK);
  input::choose(w.mDelete);
  EXPECT_EQ(d.host.lastMessage().title, "Delete Rows");
  // With two rows gone, what stood in rows 7 and 8 is now in rows 5 and 6.
  EXPECT_EQ(g.textRC(5, 5), "");  // the empty row after the purchase
  EXPECT_EQ(g.textRC(6, 5), "Totals P1");
  EXPECT_EQ(g.textRC(6, 9), "400.00 ");  // totals wait for Refresh
  EXPECT_TRUE(w.changed());
  input::choose(w.mRefresh);
  EXPECT_EQ(g.textRC(4, 1), "1");
  // The one expense of P1 is gone, so its total falls from 400.00 to zero, which is shown without
  // a leading digit.
  EXPECT_EQ(g.textRC(6, 9), ".00 ");
  EXPECT_EQ(g.textRC(9, 1), "");
  EXPECT_EQ(g.textRC(10, 1), "2");  // P2's transaction, numbered afresh
  EXPECT_TRUE(w.refreshing());
  // Refresh works on the window's own records; the file still holds all four.
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), d.s.file());
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  input::choose(w.mExit);
  // Items 2 and 3 are missing, and P2 keeps its odd date, its four decimals and its spare bytes.
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), File<Pro>({d.s.a, d.s.p2}));
  EXPECT_EQ(d.app.find("Property"), nullptr);
  EXPECT_TRUE(d.host.failures().empty());
}

// A block dragged from the top row is deleted as any other block: its transactions are gone
// from the list and, once saved, from the file.
TEST(PropertyWindowTest, ABlockFromTheTopRowIsDeleted) {
  PropertyDesk d;
  auto& w = d.property();
  auto& g = w.SS1;
  ASSERT_EQ(g.textRC(8, 5), "Totals P1");
  const int rows = g.maxRow();
  // The block covers two rows above the heading, the heading itself and the three transactions.
  // The question counts only the transactions: items 1 to 3.
  g.selectCells(1, 1, 6, 12);
  d.host.expectMessage("Delete items 1 to 3 ?", ui::vbOK);
  input::choose(w.mDelete);
  // All six rows go, headings included, so the totals move from row 8 to row 2.
  EXPECT_EQ(g.maxRow(), rows - 6);
  EXPECT_EQ(g.textRC(2, 5), "Totals P1");
  EXPECT_TRUE(w.changed());
  input::choose(w.mSave);
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), File<Pro>({d.s.p2}));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The codes list asked from a code cell stays open beside the list. Once the row above is
// deleted, the row that asked holds another transaction: the pick made afterwards changes no
// row, the picking state is given up, and the save writes each transaction's own code.
TEST(PropertyWindowTest, APickAfterARowAboveWasDeletedChangesNoOtherTransaction) {
  PropertyDesk d;
  auto& w = d.property();
  auto& g = w.SS1;
  // The request comes from row 5, the expense record.
  g.doubleClickCell(5, 2);
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_NE(list, nullptr);
  // Deleting the purchase in row 4 moves the rent up into row 5, the row the codes list was asked
  // from.
  g.clickCell(4, 2);
  d.host.expectMessage("Delete row 1 ?", ui::vbOK);
  input::choose(w.mDelete);
  d.host.verifyDone();
  // The codes are noted after the deletion and before the pick, so the loop below can show that
  // the pick altered none of them, in whatever row.
  std::vector<std::string> codes;
  for (int r = 1; r <= g.maxRow(); ++r) codes.push_back(g.textRC(r, 2));
  // Row 1 of the codes list is P1, so row 2 is TD1, a code no property row holds; a stray write
  // could not pass unnoticed.
  list->SS1.doubleClickCell(2, 1);
  for (int r = 1; r <= g.maxRow(); ++r) EXPECT_EQ(g.textRC(r, 2), codes[r - 1]) << r;
  EXPECT_EQ(d.state().DialogCode, 0);
  EXPECT_EQ(d.state().ReportType, "PropertyTransactions");
  input::choose(w.mSave);
  // Only the deleted purchase is missing, and the rent still has its own code.
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), File<Pro>({d.s.e, d.s.r, d.s.p2}));
  EXPECT_TRUE(d.host.failures().empty());
}

// The codes list asked from a code cell: a code picked goes in in capitals; closed without a
// pick over a code it does not hold, it writes nothing over the stored code. Either way, once
// the list has closed, the cell is marked as after an edit, the list is changed, the picking
// state is given up and the next column is active.
TEST(PropertyWindowTest, TheCodesListClosedMarksTheCellAndWritesOnlyAPick) {
  // One way of closing the codes list, with the code the cell must hold afterwards.
  struct Case {
    const char* what;
    std::function<void(lists::ASXList&)> close;
    std::string code;  // in the cell, and saved
  };
  const Case cases[] = {
      {"a code double-clicked", [](lists::ASXList& l) { l.SS1.doubleClickCell(1, 1); }, "P1"},
      {"the close box", [](lists::ASXList& l) { input::closeBox(l); }, "P2"},
      {"File > Close", [](lists::ASXList& l) { input::choose(l.axClose); }, "P2"},
  };
  // Each case gets a desk of its own, since closing the list changes both the window and the saved
  // file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PropertyDesk d;
    auto& w = d.property();
    ASSERT_EQ(w.SS1.textRC(12, 2), "P2");  // a code the list does not hold
    w.SS1.doubleClickCell(12, 2);
    auto* list = d.app.find<lists::ASXList>();
    ASSERT_NE(list, nullptr);
    c.close(*list);
    EXPECT_EQ(d.app.find<lists::ASXList>(), nullptr);
    EXPECT_EQ(w.SS1.textRC(12, 2), c.code);
    // The fill and the changed mark come even when nothing was picked and the code is the same as
    // before.
    EXPECT_EQ(w.SS1.cellStyle(12, 2).fillForeground, 12632256u);
    EXPECT_EQ(w.SS1.row(), 12);
    EXPECT_EQ(w.SS1.col(), 3);
    EXPECT_TRUE(w.changed());
    EXPECT_EQ(d.state().DialogCode, 0);
    EXPECT_EQ(d.state().PickingCode, 0);
    EXPECT_EQ(d.state().ReportType, "PropertyTransactions");
    input::choose(w.mSave);
    Sample after = d.s;
    // For the two closes without a pick this is the code already there, so the saved file must
    // equal the first one byte for byte.
    after.p2.code = c.code;
    EXPECT_EQ(readBytes(d.data("Growth.Pro")), after.file());
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Exit asks, the answer is Yes, the write fails: the window must then stay open and still count as
// changed, or the typed 450 would be lost.
TEST(PropertyWindowTest, AFailedSaveKeepsTheWindowAndItsChanges) {
  PropertyDesk d;
  auto& w = d.property();
  typeInto(w.SS1, 5, 9, "450");
  // The file's place is taken by a folder: the new file cannot replace it.
  std::filesystem::remove(d.data("Growth.Pro"));
  // The window read its records before this point, so only the save meets the folder.
  std::filesystem::create_directory(d.data("Growth.Pro"));
  // Both messages are set before the exit, in the order they come: the question, then the failure.
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::choose(w.mExit);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_NE(d.app.find("Property"), nullptr);
  EXPECT_TRUE(w.changed());
  EXPECT_TRUE(std::filesystem::is_directory(d.data("Growth.Pro")));
  d.host.verifyDone();
}

// One missing font name is enough, as the first one is still set. The fonts window opens in place
// of the list.
TEST(PropertyWindowTest, WithoutFontsTheWindowClosesItself) {
  PropertyDesk d;
  d.state().Font2Name = "";
  d.host.expectMessage("Fonts have not been selected");
  // The returned reference is not kept, because the window is already gone when the call comes
  // back.
  d.property();
  EXPECT_EQ(d.host.lastMessage().title, "Fonts");
  EXPECT_NE(d.app.find("PFonts"), nullptr);
  EXPECT_EQ(d.app.find("Property"), nullptr);
  d.host.verifyDone();
}

TEST(PropertyWindowTest, NoDataNamesTheFile) {
  // A plain desk, which writes no property file.
  Desk d;
  d.host.expectMessage(" No Property data in file Growth.Pro");
  auto& w = d.property();
  EXPECT_EQ(d.host.lastMessage().title, "PROPERTY");
  // No data leaves a single row, and the check after it shows that opening did not create the
  // file.
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Pro")));
  d.host.verifyDone();
}

TEST(PropertyWindowTest, ADatedListReadsTheCopyOnlyFourDaysBack) {
  // The day is held fixed for the whole test, because the choice between file and copy depends on
  // how far back the end of the period lies.
  rt::FixedToday today(*rt::Date::fromYmd(2007, 9, 4));
  {
    // Each half opens on a fresh desk, so the source seen belongs to its own range.
    PropertyDesk d;
    d.range("20070701", "20070831");  // four days back: the copy, rolled back to 31/8
    auto& w = d.property();
    EXPECT_FALSE(w.editable());
    EXPECT_FALSE(w.mSave.visible());
    // A list made from the copy cannot be saved over the portfolio's file, which fits the hidden
    // Save above.
    EXPECT_EQ(w.source(), d.state().TempFolder + "TempPRO.tmp");
  }
  {
    PropertyDesk d;
    d.range("20070701", "20070901");  // three days back: the file itself
    auto& w = d.property();
    EXPECT_EQ(w.source(), d.data("Growth.Pro"));
  }
}

// ---- deposits

struct DepositDesk : Desk {
  // Kept so that a test can compare the untouched records after a save.
  std::string file;
  // One deposit of 10000, interest of 250 and 260, and 5000 taken out, which is stored as a
  // negative deposit. The balance at the end is 10000 + 250 + 260 - 5000 = 5510.
  DepositDesk() {
    Dep in;
    in.deposit = 10000;
    Dep i1;
    i1.type = "I";
    i1.date = "20070630";
    i1.interest = 250;
    Dep i2 = i1;
    i2.date = "20071231";
    i2.interest = 260;
    Dep out;
    out.date = "20080201";
    out.deposit = -5000;
    out.rate = 5.5f;
    out.period = 12;
    file = File<Dep>({in, i1, i2, out});
    writeBytes(data("Growth.Dep"), file);
    writeBytes(data("MisCodes.DAT"), Misc("TD1", "Term deposit"));
  }
};

TEST(DepositsWindowTest, TheDatedReport) {
  // 15 days after the period's end, so the deposits file itself is read.
  rt::FixedToday today(*rt::Date::fromYmd(2008, 7, 15));
  DepositDesk d;
  d.range("20070701", "20080630");
  auto& w = d.deposits("R");
  auto& g = w.SS1;
  EXPECT_EQ(w.caption(), " Interest Bearing Deposit Report  1/7/07 to 30/6/08");
  EXPECT_FALSE(w.editable());
  EXPECT_EQ(g.colText(4), "");
  EXPECT_EQ(g.colText(10), "Total Income");
  EXPECT_TRUE(g.colHidden(4));
  EXPECT_TRUE(g.colHidden(11));
  EXPECT_TRUE(g.colHidden(12));
  EXPECT_EQ(g.textRC(3, 5), "Brought Forward");
  // What happened before 1/7/07 is brought forward as one row: 10000 + 250.
  EXPECT_EQ(g.textRC(3, 6), "10250.00 ");
  // A withdrawal is shown in brackets and coloured, not with a minus sign.
  EXPECT_EQ(g.textRC(5, 6), "(5000.00)");
  EXPECT_EQ(g.cellColor(5, 6), ui::rgb(192, 0, 0));
  // 10250 brought forward, plus 260, less 5000. The total stands in the same cell as its label.
  EXPECT_EQ(g.textRC(6, 5), "Totals TD1       5510.00");
  EXPECT_EQ(g.textRC(8, 5), "OVERALL         5510.00");
  EXPECT_EQ(w.source(), d.data("Growth.Dep"));
}

// Closing stores the style as read when it lies within 0 to 3, a fraction too, and 0 when it
// lies outside them, a fraction just outside too.
TEST(DepositsWindowTest, AStyleOutsideTheFourIsStoredAsNoughtAndOneWithinAsRead) {
  for (const auto& [read, stored] : {std::pair{"-0.5", "0"}, std::pair{"3.5", "0"},
                                     std::pair{"2.5", "2.5"}, std::pair{"3", "3"}}) {
    SCOPED_TRACE(read);
    DepositDesk d;
    core::State& s = d.state();
    // Saved before the window opens, because the style is read from the setting at that time.
    files::saveSetting(s.RegAppName, s.RegSection, "Deposits", std::string(read) + ",1,False");
    auto& w = d.deposits("R");
    EXPECT_EQ(s.ReportStyle, read);
    input::choose(w.mExit);
    const std::string kept = files::getSetting(s.RegAppName, s.RegSection, "Deposits");
    // rfind from position 0 tests the beginning only, so what the close writes after these three
    // fields is not compared.
    EXPECT_EQ(kept.rfind(std::string(stored) + ",1,False,", 0), 0u) << kept;
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// In the list nothing is brought forward, so the four records fill rows 3 to 6 and the withdrawal
// is in row 6.
TEST(DepositsWindowTest, TheListEditedAndSaved) {
  DepositDesk d;
  auto& w = d.deposits("T");
  auto& g = w.SS1;
  EXPECT_EQ(w.caption(), " INTEREST BEARING DEPOSIT TRANSACTIONS");
  EXPECT_TRUE(w.editable());
  EXPECT_FALSE(g.colHidden(11));
  EXPECT_EQ(g.textRC(6, 11), "5.50 ");
  EXPECT_EQ(g.textRC(6, 12), "12");
  // The typed rate stays in the cell as typed, but is stored with two decimals: 5.68 in the record
  // expected below.
  typeInto(g, 6, 11, "5.678");
  EXPECT_EQ(g.textRC(6, 11), "5.678");
  // The period is a whole number; 6.5 becomes 6 in the cell and in the file.
  typeInto(g, 6, 12, "6.5");
  EXPECT_EQ(g.textRC(6, 12), "6");
  input::choose(w.mSave);
  Dep out;
  out.date = "20080201";
  out.deposit = -5000;
  out.rate = 5.68f;
  out.period = 6;
  // Records are 96 bytes, so the first three must come back unchanged and only the fourth is made
  // afresh.
  EXPECT_EQ(readBytes(d.data("Growth.Dep")), d.file.substr(0, 3 * 96) + out.bytes());
  g.clickCell(3, 2);
  // Cancel keeps the row: item 1 is still in row 3.
  d.host.expectMessage("Delete row 1 ?\r\n\r\n(After deleting click REFRESH to recalculate totals)",
                       ui::vbCancel);
  input::choose(w.mDelete);
  EXPECT_EQ(g.textRC(3, 1), "1");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace property

namespace property {
namespace {

// The limit is tested from both sides: an end 30 days back still reads the file, while 31 days
// back reads the copy. The property list uses a much shorter limit of its own.
TEST(DepositsWindowTest, ThePeriodReadsTheCopyOnlyMoreThanThirtyDaysBack) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 7, 30));
  {
    DepositDesk d;
    d.range("20070701", "20080630");  // 30 days back: the file itself
    EXPECT_EQ(d.deposits("R").source(), d.data("Growth.Dep"));
  }
  {
    DepositDesk d;
    d.range("20070701", "20080629");  // 31 days back: the copy rolled back to its end
    auto& w = d.deposits("R");
    EXPECT_EQ(w.source(), d.state().TempFolder + "TempDEP.tmp");
    // No record is dated after 29/6/2008, so rolling the copy back takes nothing away and the
    // total stays 5510.
    EXPECT_EQ(w.SS1.textRC(6, 5), "Totals TD1       5510.00");
  }
}

// A failed build of the deposits window, its first and one after Report Format, hands the main
// menus back while the window stays to be closed; the property list's keeps them off.
TEST(DepositsWindowTest, AFailedBuildHandsTheMenusBack) {
  for (const bool deposits : {true, false}) {
    SCOPED_TRACE(deposits ? "deposits" : "property");
    Desk d;
    // A folder under the file's name makes the read fail when the window builds its list.
    std::filesystem::create_directory(d.data(deposits ? "Growth.Dep" : "Growth.Pro"));
    auto& menus = d.app.form<shell::Main>().mnuReports;
    // Turned off first, so that finding the menus on again afterwards can only be the window's
    // doing.
    services::MenusOff(*d.sys);
    const std::string file = deposits ? "Growth.Dep" : "Growth.Pro";
    d.host.expectMessage("");
    // The two calls return different window types, so one is cast to the shared base and the other
    // converts to it.
    ListWindow& w = deposits ? static_cast<ListWindow&>(d.deposits("T")) : d.property();
    EXPECT_NE(d.host.lastMessage().prompt.find(file), std::string::npos);
    EXPECT_TRUE(w.visible());
    // The loop's flag is itself the expected value: on again for deposits, still off for property.
    EXPECT_EQ(menus.enabled(), deposits);
    // Off once more, so that the second failed build is judged by itself and not by what the first
    // one left.
    services::MenusOff(*d.sys);
    // The format dialog is only closed; the list is built again all the same, and fails again.
    d.host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
    d.host.expectMessage("");
    input::choose(w.mFormat);
    EXPECT_NE(d.host.lastMessage().prompt.find(file), std::string::npos);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(menus.enabled(), deposits);
    d.host.verifyDone();
  }
}

// After a search of all portfolios every list is offered under its name with the search's
// suffix, as the options list is.
TEST(PropertyWindowTest, SaveAsExcelOffersTheNameWithTheSearchSuffix) {
  // The suffix goes between the name and the extension: PRTR and "0" give PRTR0.XLS.
  struct Case {
    bool property;
    const char* mode;
    const char* suffix;
    const char* offered;
  } cases[] = {
      {true, "T", "", "PRTR.XLS"},     {true, "T", "0", "PRTR0.XLS"},
      {false, "T", "0", "DepTR0.XLS"}, {false, "R", "0", "DepRP0.XLS"},
      {false, "R", "", "DepRP.XLS"},
  };
  for (const Case& c : cases) {
    // The deposits desk serves both windows once the property file is added to it.
    DepositDesk d;
    writeBytes(d.data("Growth.Pro"), Sample().file());
    d.state().ExportSuffix = c.suffix;
    std::string offered;
    d.host.onModal("SaveExl", [&offered](ui::Form& f) {
      auto& dialog = static_cast<reports::SaveExl&>(f);
      // The offered name is copied out while the dialog is up, and checked after it has closed.
      offered = dialog.Text1.text();
      input::click(dialog.Command2);
    });
    if (c.property) {
      // deposits() sets the mode from its argument, but property() uses what the state holds, so
      // it is set here.
      d.state().ListMode = c.mode;
      input::choose(d.property().mExcel);
    } else {
      input::choose(d.deposits(c.mode).mExcel);
    }
    EXPECT_EQ(offered, c.offered) << c.mode << " " << c.suffix;
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Report Format builds the list again from the file, which would drop edits, so it asks first.
// Cancel stops it with the edit in place; No goes on and the stored 400 returns.
TEST(PropertyWindowTest, ReportFormatAsksBeforeUnsavedEditsGo) {
  PropertyDesk d;
  auto& w = d.property();
  typeInto(w.SS1, 5, 9, "450");
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbCancel);
  input::choose(w.mFormat);
  EXPECT_EQ(w.SS1.textRC(5, 9), "450.00 ");
  EXPECT_TRUE(w.changed());
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  // Set only now, because after the Cancel above the format dialog must not come up.
  d.host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  input::choose(w.mFormat);
  EXPECT_EQ(w.SS1.textRC(5, 9), "400.00 ");
  // The mark stays as it was: the close asks again, and its No leaves the file as it was.
  EXPECT_TRUE(w.changed());
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::closeBox(w);
  // Both answers were No, so nothing was written at any point.
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), d.s.file());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace property

namespace property {
namespace {

// An expense on the second quarter's first day, rent on its last day, and the same rent one day
// later, which must stay out of the report.
struct QuarterDesk : Desk {
  QuarterDesk() {
    Pro rates;
    rates.type = "E";
    rates.date = "20051001";
    rates.details = "Rates";
    rates.expenses = 400;
    Pro rent;
    rent.type = "R";
    rent.date = "20051231";
    rent.income = 1000;
    rent.gst = 100;
    Pro later = rent;
    later.date = "20060101";
    writeBytes(data("Growth.Pro"), File<Pro>({rates, rent, later}));
    writeBytes(data("MisCodes.DAT"), Misc("P1", "Smith St"));
    state().ListMode = "R";
    // The report type picks the quarterly report, and the year end below decides which four
    // quarters are offered.
    state().ReportType = "PropertyReport";
    state().EndDateText = "30/06/2006";
  }
};

// The total is 1100 - 400 = 700. Counting the rent of 1/1/2006 would make it 1800, so the figure
// also checks the quarter's end.
TEST(QuarterlyWindowTest, TheQuarterChosenThenItsReport) {
  rt::FixedToday today(*rt::Date::fromYmd(2005, 10, 4));  // 3 days after the first day
  QuarterDesk d;
  // The quarter is asked while the window opens, so the answer has to be in place before
  // property() is called.
  d.host.onModal("ReportQtr", [](ui::Form& f) {
    auto& q = static_cast<reports::ReportQtr&>(f);
    // The list counts from 0, so item 1 is the second quarter.
    EXPECT_EQ(q.List1.List(1), "2nd   :  01/10/05 to 31/12/05");
    input::clickItem(q.List1, 1);
    input::click(q.Command1[0]);
  });
  auto& w = d.property();
  EXPECT_TRUE(w.quarterly());
  EXPECT_FALSE(w.editable());
  EXPECT_EQ(w.caption(), " PROPERTY REPORT for quarter ended 31 DECEMBER 2005");
  EXPECT_EQ(w.SS1.maxCol(), 6);
  EXPECT_EQ(w.SS1.colText(2), "Particulars");
  EXPECT_EQ(w.SS1.textRC(2, 2), "Smith St");
  EXPECT_EQ(w.SS1.textRC(4, 5), "1100.00");
  EXPECT_EQ(w.SS1.textRC(6, 3), "400.00");
  EXPECT_EQ(w.SS1.textRC(7, 6), "700.00");
  EXPECT_EQ(w.SS1.textRC(8, 6), "___________");
  EXPECT_EQ(w.SS1.textRC(9, 2), "Overall Total for Properties");
  EXPECT_EQ(w.source(), d.data("Growth.Pro"));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(QuarterlyWindowTest, FourDaysAfterTheFirstDayTheCopyIsRead) {
  // The days are counted from the quarter's first day, 1/10, not from its end. One day later than
  // in the test above, the copy is read.
  rt::FixedToday today(*rt::Date::fromYmd(2005, 10, 5));
  QuarterDesk d;
  d.host.onModal("ReportQtr", [](ui::Form& f) {
    auto& q = static_cast<reports::ReportQtr&>(f);
    input::clickItem(q.List1, 1);
    input::click(q.Command1[0]);
  });
  auto& w = d.property();
  EXPECT_EQ(w.source(), d.state().TempFolder + "TempPRO.tmp");
  // The copy gives the same rent as the file itself did.
  EXPECT_EQ(w.SS1.textRC(4, 5), "1100.00");
}

TEST(QuarterlyWindowTest, CancelClosesTheWindowWithoutAWord) {
  QuarterDesk d;
  d.host.onModal("ReportQtr", [](ui::Form& f) {
    // Command1[0] accepts the quarter; Command1[1] is the Cancel.
    input::click(static_cast<reports::ReportQtr&>(f).Command1[1]);
  });
  d.property();
  EXPECT_EQ(d.app.find("Property"), nullptr);
  // Giving up the choice is no error, so the window goes without any message.
  EXPECT_TRUE(d.host.messages().empty());
  d.host.verifyDone();
}

// Report Format empties the grid and asks the quarter again; Cancel there leaves nothing to show,
// and the window closes without a word.
TEST(QuarterlyWindowTest, CancelAtReportFormatClosesTheWindow) {
  rt::FixedToday today(*rt::Date::fromYmd(2005, 10, 4));
  QuarterDesk d;
  d.host.onModal("ReportQtr", [](ui::Form& f) {
    auto& q = static_cast<reports::ReportQtr&>(f);
    input::clickItem(q.List1, 1);
    input::click(q.Command1[0]);
  });
  auto& w = d.property();
  d.host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  // This answer takes the place of the first one and looks at the grid while the question is up:
  // the old report is already cleared, down to one empty row.
  d.host.onModal("ReportQtr", [&](ui::Form& f) {
    EXPECT_EQ(w.SS1.maxRow(), 1);
    EXPECT_EQ(w.SS1.textRC(1, 2), "");
    input::click(static_cast<reports::ReportQtr&>(f).Command1[1]);
  });
  input::choose(w.mFormat);
  // From here on w refers to a window that is gone, so only the desk is examined.
  EXPECT_EQ(d.app.find("Property"), nullptr);
  // Report type and dialog code are cleared too, so nothing of the abandoned report remains in the
  // state.
  EXPECT_EQ(d.state().ReportType, "");
  EXPECT_EQ(d.state().DialogCode, 0);
  EXPECT_TRUE(d.host.messages().empty());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// ---- the annual summary

struct AnnualDesk : Desk {
  AnnualDesk() {
    std::vector<Pro> records;
    auto add = [&](const char* date, const char* type, const char* details, double expenses,
                   double income, double gst) {
      Pro p;
      p.date = date;
      p.type = type;
      p.details = details;
      p.expenses = expenses;
      p.income = income;
      p.gst = gst;
      records.push_back(p);
    };
    add("20070630", "R", "", 0, 777, 0);  // the year before
    // One date in each quarter, so every quarter column shows 1000.00 and the year 4000.00.
    for (const char* d : {"20070815", "20071115", "20080215", "20080515"})
      add(d, "R", "", 0, 1000, 0);
    add("20071010", "E", "Rates", 400, 0, 0);
    add("20080601", "E", "Repairs", 100, 0, 10);
    add("20080630", "E", "Water", 1000, 0, 0);  // the year's last day: quarter 4
    writeBytes(data("Growth.Pro"), File<Pro>(records));
    writeBytes(data("MisCodes.DAT"), Misc("P1", "Smith St"));
    state().ListMode = "R";
    state().ReportType = "AnnualPropertyReport";
    state().EndDateText = "30/06/2008";
  }
};

// Checks the annual summary whole: headings, figures, colours, row heights and the starting cell.
TEST(AnnualWindowTest, TheYearByQuarterLatestFirst) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 7, 3));  // 3 days after the year end
  AnnualDesk d;
  auto& w = d.property();
  EXPECT_TRUE(w.annual());
  EXPECT_FALSE(w.editable());
  EXPECT_FALSE(w.mSave.visible());
  EXPECT_EQ(w.caption(), "ANNUAL PROPERTY REPORT for year ended 30 JUNE 2008");
  EXPECT_EQ(w.source(), d.data("Growth.Pro"));
  const std::string crlf = "\r\n";
  // The latest quarter stands first, next to the year's total, so column 3 is June and column 6 is
  // September.
  const char* const ends[] = {"JUN 08", "MAR 08", "DEC 07", "SEP 07"};
  EXPECT_EQ(w.SS1.maxCol(), 6);
  EXPECT_EQ(w.SS1.colText(1), "Particulars");
  EXPECT_EQ(w.SS1.colText(2), "Total " + crlf + "$");
  for (int c = 3; c <= 6; ++c)
    EXPECT_EQ(w.SS1.colText(c), "Quarter" + crlf + "ended" + crlf + ends[c - 3]);
  const std::vector<std::string> rent{"Rent",    "4000.00", "1000.00",
                                      "1000.00", "1000.00", "1000.00"};
  // June: 1000 - 110 - 1000 = -110, the repairs taken with their GST. December: 1000 - 400 = 600.
  // The year: 4000 - 400 - 110 - 1000 = 2490.
  const std::vector<std::string> total{
      "Total for Smith St", "2490.00", "-110.00", "1000.00", "600.00", "1000.00"};
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(w.SS1.textRC(5, c), rent[c - 1]);
    EXPECT_EQ(w.SS1.textRC(11, c), total[c - 1]);
  }
  EXPECT_EQ(w.SS1.textRC(2, 1), "P1");
  EXPECT_EQ(w.SS1.textRC(3, 1), "Smith St");
  // The water bill of 30/6 is in the June column, so the year's last day belongs to it.
  EXPECT_EQ(w.SS1.textRC(9, 3), "1000.00");
  EXPECT_EQ(w.SS1.textRC(12, 2), "==========");
  EXPECT_EQ(w.SS1.textRC(15, 1), "Overall Totals for Properties");
  EXPECT_EQ(w.SS1.textRC(15, 3), "-110.00");
  EXPECT_EQ(w.SS1.maxRow(), 16);
  // The losses red, the rest of the totals black; the double rule lower than row 1.
  for (int row : {11, 15}) {
    EXPECT_EQ(w.SS1.cellStyle(row, 3).color, 192u);
    EXPECT_EQ(w.SS1.cellStyle(row, 2).color, 0u);
  }
  // Heights are compared with row 1 and not with fixed numbers, so the test does not depend on the
  // font's size.
  EXPECT_EQ(w.SS1.rowHeight(12), static_cast<int>(std::lround(w.SS1.rowHeight(1) / 1.2)));
  EXPECT_EQ(w.SS1.headingHeight(), static_cast<int>(std::lround(w.SS1.rowHeight(1) * 3.5)));
  EXPECT_EQ(w.SS1.cellStyle(5, 1).hAlign, 2);
  EXPECT_EQ(w.SS1.cellStyle(5, 4).hAlign, 4);
  EXPECT_EQ(w.SS1.row(), 4);
  EXPECT_EQ(w.SS1.col(), 2);
  EXPECT_TRUE(d.host.messages().empty());
}

TEST(AnnualWindowTest, FourDaysAfterTheYearEndTheCopyIsRead) {
  // One day later than in the test above: four days after 30/6, the copy is read.
  rt::FixedToday today(*rt::Date::fromYmd(2008, 7, 4));
  AnnualDesk d;
  auto& w = d.property();
  EXPECT_EQ(w.source(), d.state().TempFolder + "TempPRO.tmp");
  EXPECT_EQ(w.SS1.textRC(5, 2), "4000.00");
}

// The second build must replace the first, not add to it: still 16 rows and the same totals, with
// the red and the lower rule row applied again.
TEST(AnnualWindowTest, ReportFormatBuildsTheSameSummaryAgain) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 7, 3));
  AnnualDesk d;
  auto& w = d.property();
  d.host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  input::choose(w.mFormat);
  EXPECT_EQ(w.SS1.maxRow(), 16);
  EXPECT_EQ(w.SS1.textRC(11, 2), "2490.00");
  EXPECT_EQ(w.SS1.textRC(15, 1), "Overall Totals for Properties");
  EXPECT_EQ(w.SS1.cellStyle(11, 3).color, 192u);
  EXPECT_EQ(w.SS1.rowHeight(12), static_cast<int>(std::lround(w.SS1.rowHeight(1) / 1.2)));
  EXPECT_TRUE(d.host.messages().empty());
}

TEST(AnnualWindowTest, AYearEndThatIsNoDateIsADateProblem) {
  AnnualDesk d;
  // There is no month 31, so no year can be worked out from the text.
  d.state().EndDateText = "31/31/2008";
  d.host.expectMessage(
      "There is a date problem. Make sure the Regional Settings (Control Panel) is set up for "
      "Australian date format");
  auto& w = d.property();
  // The window stays open with an empty grid.
  EXPECT_EQ(w.SS1.maxRow(), 1);
  d.host.verifyDone();
}

TEST(AnnualWindowTest, AnEmptyFileNamesThePortfolioFile) {
  AnnualDesk d;
  writeBytes(d.data("Growth.Pro"), "");
  // No day is held fixed here and the year end lies years back, so by the four-day rule the copy
  // is read; the message must still name the portfolio's own file.
  d.host.expectMessage(" No Property data in file Growth.Pro");
  auto& w = d.property();
  EXPECT_EQ(w.SS1.maxRow(), 1);
  d.host.verifyDone();
}

// ---- files no window wrote

// `bytes` with the eight bytes at `at` holding `raw`, little endian.
std::string withRaw(std::string bytes, std::size_t at, std::int64_t raw) {
  // The lowest byte goes first. The value is made unsigned before the shift so that a negative one
  // gives its plain bit pattern. The string came in by value, so the caller's record is unchanged;
  // the eight bytes from `at` must lie inside it.
  for (int i = 0; i < 8; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(
        static_cast<std::uint64_t>(raw) >> (8 * i) & 0xFF);
  return bytes;
}

// 1 + 6 + 8 + 1 + 30 bytes. Both record kinds begin alike, so the same offset reaches the purchase
// of one and the deposit of the other.
constexpr std::size_t kFirstAmount = 46;  // status, code, date, type and details before it
// At four decimals this is over 922 million million dollars, far past the limit of 100000000000
// that the messages name.
constexpr std::int64_t kBeyond = INT64_MAX;
constexpr const char* kKept =
    "\r\n\r\nThe list shows what could be read of them, their damaged amounts blank and left out "
    "of the totals. A save keeps them in the file as they are; type their amounts afresh or "
    "delete their rows to mend them.";

// One damaged file, with the whole message it must bring and one cell that shows what is left out
// of the totals.
struct HostileFile {
  const char* what;
  bool property;
  std::string bytes;
  std::string message;
  int row, col;  // a cell worked out by hand
  std::string shown;
};

std::vector<HostileFile> hostileFiles() {
  Pro a;
  a.purchase = 300000;
  Pro b;
  b.type = "E";
  b.date = "20070815";
  b.expenses = 400;
  Pro noDate = b;
  // Month 13 and day 45, in eight digits as a real date would be.
  noDate.date = "20071345";
  Dep in;
  in.deposit = 10000;
  Dep more;
  more.date = "20070401";
  more.deposit = 2000;
  const std::string beyondP = withRaw(b.bytes(), kFirstAmount, kBeyond);
  // The 32 bytes skipped are the purchase, sale, loan and reserved amounts, 8 each. Writing over
  // the expenses removes the 400, so their total is zero.
  const std::string belowP = withRaw(b.bytes(), kFirstAmount + 32, -kBeyond);  // expenses
  const std::string beyondD = withRaw(more.bytes(), kFirstAmount, kBeyond);
  const std::string head = "Some records of ";
  // In the shown cells only the damaged amount is left out. A bad date does not cost its record
  // the amount: the 400 still counts. A record cut short is numbered after the whole ones, so the
  // single "x" is record 3, and the deposits before it still give 10000 + 2000 = 12000.
  return {
      // Rows: 3 the code's heading, 4 and 5 its records, 7 its totals.
      {"an amount beyond money beside another of its code", true, File<Pro>({a}) + beyondP,
       head +
           "Growth.Pro are damaged:\r\nrecord 2: an amount at or past the limit of 100000000000" +
           kKept,
       7, 6, "300000.00 "},
      {"a negative amount beyond money", true, File<Pro>({a}) + belowP,
       head +
           "Growth.Pro are damaged:\r\nrecord 2: an amount at or past the limit of 100000000000" +
           kKept,
       7, 9, ".00 "},
      {"a date that is no date", true, File<Pro>({a, noDate}),
       head + "Growth.Pro are damaged:\r\nrecord 2: a date that is no date" + kKept, 7, 9,
       "400.00 "},
      {"both faults in one record, then a record cut short", true,
       withRaw(noDate.bytes(), kFirstAmount, kBeyond) + File<Pro>({a}) + "P1    2007",
       head +
           "Growth.Pro are damaged:\r\nrecord 1: an amount at or past the limit of 100000000000; a "
           "date "
           "that is no date\r\nrecord 3: cut short: the file ends inside it" +
           kKept,
       7, 6, "300000.00 "},
      // Rows: 2 the code's heading, 3 and 4 its records, 5 its totals.
      {"a deposit beyond money", false, File<Dep>({in}) + beyondD,
       head +
           "Growth.Dep are damaged:\r\nrecord 2: an amount at or past the limit of 100000000000" +
           kKept,
       5, 5, "Totals TD1       10000.00"},
      {"a deposit file cut short", false, File<Dep>({in, more}) + "x",
       head + "Growth.Dep are damaged:\r\nrecord 3: cut short: the file ends inside it" + kKept, 5,
       5, "Totals TD1       12000.00"},
  };
}

// Each file is opened, saved, refreshed and saved again. The second save matters because Refresh
// builds the list anew from the window's records, and the damage must survive that as well.
TEST(HostileFilesTest, DamageIsNamedTheRestShownAndASaveKeepsEveryByte) {
  for (const HostileFile& c : hostileFiles()) {
    SCOPED_TRACE(c.what);
    Desk d;
    const std::string name = c.property ? "Growth.Pro" : "Growth.Dep";
    writeBytes(d.data(name), c.bytes);
    writeBytes(d.data("MisCodes.DAT"), Misc("P1", "Smith St") + Misc("TD1", "Term deposit"));
    // Set once, for the opening; no further message is prepared for the refresh or the saves.
    d.host.expectMessage(c.message);
    ListWindow& w = c.property ? static_cast<ListWindow&>(d.property()) : d.deposits("T");
    EXPECT_EQ(d.host.lastMessage().title, c.property ? "PROPERTY" : "DEPOSITS");
    EXPECT_EQ(w.SS1.textRC(c.row, c.col), c.shown);
    EXPECT_TRUE(w.editable());
    input::choose(w.mSave);
    // The bytes of a record cut short at the end of the file must come back too.
    EXPECT_EQ(readBytes(d.data(name)), c.bytes);
    input::choose(w.mRefresh);
    EXPECT_EQ(w.SS1.textRC(c.row, c.col), c.shown);
    input::choose(w.mSave);
    EXPECT_EQ(readBytes(d.data(name)), c.bytes);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Goes on from a plain save to edits in the damaged row: changing another field leaves the damaged
// amount alone, and only typing that amount replaces it.
TEST(HostileFilesTest, ADamagedRecordChangesOnlyWhereTyped) {
  Pro a;
  a.purchase = 300000;
  Pro b;
  b.type = "E";
  b.date = "20070815";
  b.expenses = 400;
  const std::string damaged = withRaw(b.bytes(), kFirstAmount, kBeyond);
  Desk d;
  writeBytes(d.data("Growth.Pro"), File<Pro>({a}) + damaged);
  d.host.expectMessage(
      "Some records of Growth.Pro are damaged:\r\nrecord 2: an amount at or past the limit of "
      "100000000000\r\n\r\nThe list shows what could be read of them, their damaged amounts blank "
      "and "
      "left out of the totals. A save keeps them in the file as they are; type their amounts "
      "afresh or delete their rows to mend them.");
  auto& w = d.property();
  EXPECT_EQ(w.SS1.textRC(5, 6), "");  // what cannot be read shows blank
  EXPECT_EQ(w.SS1.textRC(5, 9), "400.00 ");
  // Details typed: the damaged amount stays as it was stored.
  typeInto(w.SS1, 5, 5, "Rates");
  input::choose(w.mSave);
  Pro rates = b;
  rates.details = "Rates";
  // The new details are in the record, while the eight damaged bytes are the same as before.
  EXPECT_EQ(readBytes(d.data("Growth.Pro")),
            File<Pro>({a}) + withRaw(rates.bytes(), kFirstAmount, kBeyond));
  // The amount typed afresh mends it.
  typeInto(w.SS1, 5, 6, "125.5");
  input::choose(w.mSave);
  rates.purchase = 125.5;
  // With 125.5 typed, the record equals one made without any damage.
  EXPECT_EQ(readBytes(d.data("Growth.Pro")), File<Pro>({a, rates}));
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace property
