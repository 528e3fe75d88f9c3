// The split or journal entry window driven as a person drives it from the cash book: a journal
// typed, checked, added to the pending list and posted; the refusals of Add Entry and of the
// amount cells; deleting lines; the chart's double click into the line last worked on; and
// the cash book window's part while the journal is open.
#include "cashbook/glsplit_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cashbook/cash_desk.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/coa_window.h"
#include "cashbook/glentry_window.h"
#include "cashbook/windows.h"
#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "framework/windows.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace cashbook {
namespace {

using namespace cashbook_test;
using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

struct Desk : CashDesk {
  rt::FixedToday today{*rt::Date::fromYmd(2008, 7, 15)};
  GLEntry* entry = nullptr;
  Desk() {
    core::SetNumberFormats(*state);
    entry = &app.form<GLEntry>();
    entry->show();
  }
  GLSplit& split() {
    input::click(entry->Command2);
    GLSplit* s = app.find<GLSplit>();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // The date and reference typed and left as a person leaves them.
  void head(GLSplit& s, const char* date, const char* reference) {
    input::type(s.jeText1[0], date);
    input::leave(s.jeText1[0]);
    input::type(s.jeText1[1], reference);
    input::leave(s.jeText1[1]);
  }
  // One line typed cell by cell; null cells are left alone.
  void line(GLSplit& s, int row, const char* account, const char* debit, const char* credit,
            const char* narration = nullptr) {
    const char* cells[] = {account, nullptr, debit, credit, narration};
    for (int c = 1; c <= 5; ++c)
      if (cells[c - 1]) {
        EXPECT_TRUE(s.SS6.editCell(row, c, cells[c - 1])) << row << "," << c;
      }
  }
  // The messages shown since `from`, as prompt and title.
  std::vector<std::pair<std::string, std::string>> shown(std::size_t from = 0) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = from; i < host.messages().size(); ++i)
      out.emplace_back(host.messages()[i].prompt, host.messages()[i].title);
    return out;
  }
  int chartRow(const std::string& number) {
    auto& coa = *app.find<COA>();
    for (int r = 1; r <= coa.SS2.maxRow(); ++r)
      if (coa.SS2.textRC(r, 1) == number) return r;
    ADD_FAILURE() << number;
    return 1;
  }
};

using Messages = std::vector<std::pair<std::string, std::string>>;

TEST(GLSplitWindow, AJournalOfTwoLinesBecomesTwoOneSidedEntriesAndPosts) {
  Desk d;
  GLSplit& s = d.split();
  EXPECT_EQ(s.caption(), "Split or Journal Entry ");
  // Over the lower part of the cash book window, where it begins beside the chart.
  EXPECT_EQ(s.left(), d.app.find<COA>()->width());
  EXPECT_EQ(s.width(), d.entry->width());
  EXPECT_EQ(s.top(), d.entry->height() - (4995 + 120));
  // Each column its share of the grid (2, 5, 3, 3 and 8.5 twentieths), within a pixel of
  // rounding; the shares add up to 21.5 twentieths, more than the grid shows, so it scrolls.
  const double unit = (s.width() - 20) / 20.0;
  const double shares[] = {2, 5, 3, 3, 8.5};
  int sum = 0;
  for (int c = 1; c <= 5; ++c) {
    EXPECT_NEAR(s.SS6.colWidthTwips(c), shares[c - 1] * unit, 15) << c;
    sum += s.SS6.colWidthTwips(c);
  }
  EXPECT_GT(sum, s.SS6.columnRoom());
  EXPECT_EQ(s.SS6.colText(3), "Debit $");
  EXPECT_EQ(s.SS4.textRC(1, 2), "Totals");
  EXPECT_EQ(s.SS4.textRC(1, 3), "0");
  EXPECT_EQ(s.SS4.textRC(1, 4), "0");
  EXPECT_FALSE(s.jeCommand2[0].enabled());
  EXPECT_FALSE(s.Label1.visible());

  d.head(s, "15/03/2008", " J1 ");
  EXPECT_EQ(s.jeText1[0].text(), "15/3/08");
  EXPECT_EQ(s.SS6.row(), 1);
  EXPECT_EQ(s.currentRow(), 1);
  d.line(s, 1, "601", "100", nullptr, " Fees ");
  EXPECT_EQ(s.SS6.textRC(1, 2), "Bank Fees");
  EXPECT_EQ(s.SS6.textRC(1, 3), "100.00");
  EXPECT_TRUE(s.jeCommand2[0].enabled());
  EXPECT_EQ(s.SS4.textRC(1, 3), "100.00");
  EXPECT_EQ(s.SS4.textRC(1, 4), ".00");
  d.line(s, 2, "101", nullptr, "100");
  EXPECT_EQ(s.SS6.textRC(2, 2), "Cheque Account");
  EXPECT_EQ(s.SS4.textRC(1, 4), "100.00");

  input::click(s.jeCommand2[0]);
  EXPECT_FALSE(d.app.loaded<GLSplit>());
  GLEntry& e = *d.entry;
  ASSERT_EQ(e.SS1.maxRow(), 2);  // the empty starting row taken by the first line
  const std::vector<std::vector<std::string>> rows = {
      {"15/3/08", "J1", "100", "601", "0", "Fees", ""},
      {"15/3/08", "J1", "100", "0", "101", "", ""}};
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(e.SS1.textRC(r, c), rows[r - 1][c - 1]) << r << "," << c;
  EXPECT_EQ(e.Label4[0].caption(), "Dr   100.00");
  EXPECT_EQ(e.Label4[1].caption(), "Cr   100.00");
  EXPECT_EQ(e.view(), "AuditList");
  EXPECT_TRUE(e.Command1[2].enabled());

  // Rows from a journal alone are unposted entries: CLOSE says so.
  d.host.expectMessage("There are cash book items to update");
  input::click(e.Command1[4]);
  EXPECT_TRUE(d.app.loaded<GLEntry>());

  input::click(e.Command1[2]);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), alImage("20080315", "J1", 100, 601, 0, "Fees") +
                                                alImage("20080315", "J1", 100, 0, 101, ""));
  // Sorted by account in "000" and date: account 0 carries both halves and ends at nothing.
  EXPECT_EQ(readBytes(d.data("Growth.CB")),
            cbImage(0, "20080315", "J1", -100, -100, "Fees", "", 601) +
                cbImage(0, "20080315", "J1", 100, 0, "", "", 101) +
                cbImage(101, "20080315", "J1", -100, -100, "", "", 0) +
                cbImage(601, "20080315", "J1", 100, 100, "Fees", "", 0));
  // Posted, the list is empty; the totals of what was posted stay until the next entry.
  EXPECT_EQ(e.SS1.maxRow(), 1);
  EXPECT_EQ(e.SS1.textRC(1, 3), "");
  EXPECT_EQ(e.Label4[0].caption(), "Dr   100.00");
  EXPECT_EQ(e.Label4[1].caption(), "Cr   100.00");
  EXPECT_TRUE(e.Command1[2].enabled());
  EXPECT_EQ(d.shown(), (Messages{{"There are cash book items to update", "Data Entries"}}));
  d.host.verifyDone();
}

// A journal typed with the keys alone: Enter from the date to the reference and into the
// lines, Tab along each line and on to the next, Home back to the line's account, Tab on an
// empty line out to the buttons, and Enter on Add Entry.
TEST(GLSplitWindow, AJournalTypedWithTheKeysAloneIsAdded) {
  Desk d;
  GLSplit& s = d.split();
  input::keys(s, "15/3/08~J1~");
  ASSERT_EQ(s.activeControl(), &s.SS6);
  input::keys(s, "601{TAB}{TAB}100{TAB}{TAB}Fees{TAB}");
  EXPECT_EQ(s.SS6.row(), 2);
  EXPECT_EQ(s.SS6.col(), 1);
  input::keys(s, "101{TAB}{TAB}{TAB}100{TAB}Transfer~{HOME}");
  EXPECT_EQ(s.SS6.row(), 2);
  EXPECT_EQ(s.SS6.col(), 1);
  EXPECT_EQ(s.SS6.textRC(2, 1), "101");
  EXPECT_EQ(s.SS6.textRC(2, 4), "100.00");
  EXPECT_EQ(s.SS6.textRC(2, 5), "Transfer");
  EXPECT_EQ(s.SS4.textRC(1, 3), "100.00");
  EXPECT_EQ(s.SS4.textRC(1, 4), "100.00");
  input::keys(s, "{DOWN}{TAB}");  // the empty third line: out to Add New Row
  EXPECT_EQ(s.activeControl(), &s.jeCommand1);
  input::keys(s, "{TAB}{TAB}");
  ASSERT_EQ(s.activeControl(), &s.jeCommand2[0]);
  input::keys(s, "~");
  EXPECT_FALSE(d.app.loaded<GLSplit>());
  GLEntry& e = *d.entry;
  ASSERT_EQ(e.SS1.maxRow(), 2);
  const std::vector<std::vector<std::string>> rows = {
      {"15/3/08", "J1", "100", "601", "0", "Fees", ""},
      {"15/3/08", "J1", "100", "0", "101", "Transfer", ""}};
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(e.SS1.textRC(r, c), rows[r - 1][c - 1]) << r << "," << c;
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(GLSplitWindow, AddEntryRefusesTheFirstFaultyLineAndSelectsIt) {
  struct Line {
    const char *account, *debit, *credit;
  };
  struct Case {
    const char* name;
    const char* date;
    std::vector<Line> lines;
    const char* text;
    const char* title;
    int line;  // the line selected, 0 for none
  } cases[] = {
      {"no date",
       "",
       {{"601", "100", nullptr}, {"101", nullptr, "100"}},
       "Date is not valid",
       "Date",
       0},
      {"both sides",
       "1/7/08",
       {{"601", "100", nullptr}, {"610", "5", "5"}},
       "You cannot have BOTH debit & credit on same line.",
       "Split/Journal Entry",
       2},
      {"no account",
       "1/7/08",
       {{"601", "100", nullptr}, {"", nullptr, "100"}},
       "Account number missing",
       "Account",
       2},
      {"no amount",
       "1/7/08",
       {{"101", nullptr, "9"}, {"601", "0", "0"}},
       "There are no Debit or Credit values for this entry",
       "Account",
       2},
      {"heading typed",
       "1/7/08",
       {{"600", "100", nullptr}, {"101", nullptr, "100"}},
       "Cannot use this account during manual edit",
       "Account",
       1},
      {"text account",
       "1/7/08",
       {{"601", "100", nullptr}, {"Fees", nullptr, "100"}},
       "Account number must be a whole number above 0",
       "Account",
       2},
      {"beyond 32 bits",
       "1/7/08",
       {{"4294967897", "100", nullptr}, {"101", nullptr, "100"}},
       "Account number must be a whole number above 0",
       "Account",
       1},
      {"nothing", "1/7/08", {{"", "0", nullptr}}, "There are no entries to add", "Add to list", 0},
      {"unequal",
       "1/7/08",
       {{"601", "100", nullptr}, {"101", nullptr, "90"}},
       "Debit total must equal Credit total",
       "Totals",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d;
    GLSplit& s = d.split();
    input::type(s.jeText1[0], c.date);
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      d.line(s, static_cast<int>(i) + 1, c.lines[i].account, c.lines[i].debit, c.lines[i].credit);
    s.SS6.clickCell(5, 3);
    d.host.expectMessage(c.text);
    input::click(s.jeCommand2[0]);
    EXPECT_EQ(d.shown(), (Messages{{c.text, c.title}}));
    EXPECT_TRUE(d.app.loaded<GLSplit>());
    EXPECT_EQ(d.entry->SS1.textRC(1, 1), "");
    if (c.line) {
      EXPECT_EQ(s.SS6.row(), c.line);
      EXPECT_EQ(s.SS6.col(), 1);
      EXPECT_EQ(s.currentRow(), c.line);
    } else {
      EXPECT_EQ(s.currentRow(), 5);
    }
    if (c.date[0] == '\0') {
      EXPECT_EQ(s.activeControl(), &s.jeText1[0]);
    }
    // Only "nothing to add" takes Add Entry away.
    EXPECT_EQ(s.jeCommand2[0].enabled(), c.title != std::string("Add to list"));
    d.host.verifyDone();
  }
}

TEST(GLSplitWindow, AmountCellsTakeOnlyNumbersNotBelowNothing) {
  Desk d;
  GLSplit& s = d.split();
  d.line(s, 1, "601", "40", nullptr);
  d.line(s, 2, nullptr, "7", nullptr);
  // A refused amount gives the cell its old value back with the message.
  struct Case {
    const char* typed;
    const char* message;  // null: accepted
    const char* shown;
    const char* total;
  } cases[] = {
      {"abc", "Only numbers can be entered", "7.00", "47.00"},
      {"-5", "Amounts cannot be negative", "7.00", "47.00"},
      {"100000000000", "Amounts must be below 100000000000", "7.00", "47.00"},
      {"10.005", nullptr, "10.01", "50.01"},
      {"1,250", nullptr, "1250.00", "1290.00"},
      {"0", nullptr, ".00", "40.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::size_t before = d.host.messages().size();
    if (c.message) d.host.expectMessage(c.message);
    s.SS6.editCell(2, 3, c.typed);
    if (c.message) {
      EXPECT_EQ(d.shown(before), (Messages{{c.message, "Debit/Credit"}}));
    }
    EXPECT_FALSE(s.SS6.editing());
    EXPECT_EQ(s.SS6.textRC(2, 3), c.shown);
    EXPECT_EQ(s.SS4.textRC(1, 3), c.total);
  }
  d.host.verifyDone();
}

// The keys of a person at the journal: Enter or Tab in the date box goes on to the reference,
// the reference to the lines; Delete empties an amount cell and the totals follow; a refused
// amount is told once and the person moves on to another cell.
TEST(GLSplitWindow, TheDateBoxLeadsToTheReferenceDeleteEmptiesAnAmountAndARefusalIsToldOnce) {
  for (const char* key : {"~", "{TAB}"}) {
    SCOPED_TRACE(key);
    Desk d;
    GLSplit& s = d.split();
    input::type(s.jeText1[0], "15/3/08");
    input::keys(s, key);
    EXPECT_EQ(s.activeControl(), &s.jeText1[1]);
    EXPECT_EQ(s.jeText1[0].text(), "15/3/08");
    input::keys(s, std::string("J7") + key);
    EXPECT_EQ(s.jeText1[1].text(), "J7");
    EXPECT_EQ(s.activeControl(), &s.SS6);
    EXPECT_EQ(s.SS6.row(), 1);
    EXPECT_EQ(s.SS6.col(), 1);
  }

  Desk d;
  GLSplit& s = d.split();
  d.head(s, "15/03/2008", "J1");
  d.line(s, 1, "601", "40", nullptr);
  d.line(s, 2, "101", nullptr, "25");
  s.SS6.clickCell(1, 3);
  input::keys(s, "{DEL}");
  EXPECT_FALSE(s.SS6.editing());
  EXPECT_EQ(s.SS6.textRC(1, 3), "");
  EXPECT_EQ(s.SS4.textRC(1, 3), ".00");
  EXPECT_EQ(s.SS4.textRC(1, 4), "25.00");

  // "4x" typed over the credit of 25 and Enter: told once, the 25 back, and a click on another
  // cell is an ordinary click.
  d.host.expectMessage("Only numbers can be entered");
  s.SS6.clickCell(2, 4);
  input::keys(s, "4x~");
  EXPECT_FALSE(s.SS6.editing());
  EXPECT_EQ(s.SS6.textRC(2, 4), "25.00");
  s.SS6.clickCell(1, 5);
  EXPECT_EQ(s.SS6.row(), 1);
  EXPECT_EQ(s.SS6.col(), 5);
  EXPECT_EQ(s.SS4.textRC(1, 4), "25.00");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(GLSplitWindow, DeleteRowAsksAndNeverLeavesLessThanOneLine) {
  Desk d;
  GLSplit& s = d.split();
  d.head(s, "1/7/08", "D1");
  d.line(s, 1, "601", "10", nullptr);
  d.line(s, 2, "610", "20", nullptr);
  d.line(s, 3, "101", nullptr, "30");
  d.line(s, 4, "105", nullptr, "40");
  ASSERT_EQ(s.SS6.maxRow(), 10);

  s.SS6.selectCells(2, 1, 4, 2);
  d.host.expectMessage("Delete items 2 to 4 ?", ui::vbCancel);
  input::click(s.jeCommand3);
  EXPECT_EQ(s.SS6.maxRow(), 10);

  s.SS6.selectCells(2, 3, 3, 3);
  d.host.expectMessage("Delete items 2 to 3 ?", ui::vbOK);
  input::click(s.jeCommand3);
  EXPECT_EQ(s.SS6.maxRow(), 8);
  EXPECT_EQ(s.SS6.textRC(2, 1), "105");
  EXPECT_EQ(s.SS4.textRC(1, 3), "10.00");
  EXPECT_EQ(s.SS4.textRC(1, 4), "40.00");

  s.SS6.clickCell(2, 4);
  d.host.expectMessage("Delete row 2 ?", ui::vbOK);
  input::click(s.jeCommand3);
  EXPECT_EQ(s.SS6.maxRow(), 7);

  s.SS6.clickCell(0, 1);  // the column heading: every line
  d.host.expectMessage("Delete items 1 to 7 ?", ui::vbOK);
  input::click(s.jeCommand3);
  EXPECT_EQ(s.SS6.maxRow(), 1);
  EXPECT_EQ(s.SS6.textRC(1, 1), "");
  EXPECT_EQ(s.SS4.textRC(1, 3), ".00");
  EXPECT_EQ(s.SS4.textRC(1, 4), ".00");
  EXPECT_EQ(d.shown().back().second, "Delete Rows");
  d.host.verifyDone();
}

TEST(GLSplitWindow, TheChartsDoubleClickFillsTheLineLastWorkedOn) {
  Desk d;
  GLSplit& s = d.split();
  COA& coa = *d.app.find<COA>();
  d.head(s, "1/7/08", "C1");
  s.SS6.clickCell(3, 1);
  EXPECT_TRUE(s.Label1.visible());
  EXPECT_EQ(s.Label1.caption(),
            "Enter account code or double-click code from chart of accounts list");
  s.SS6.keyDown(40);  // arrows move the active cell, not the line a pick goes to
  s.SS6.keyDown(40);
  EXPECT_EQ(s.SS6.row(), 5);
  coa.SS2.doubleClickCell(d.chartRow("601"), 2);
  EXPECT_EQ(s.SS6.textRC(3, 1), "601");
  EXPECT_EQ(s.SS6.textRC(3, 2), "Bank Fees");
  EXPECT_EQ(s.SS6.textRC(5, 1), "");

  // A heading only beeps; a line that names an account asks first.
  coa.SS2.doubleClickCell(d.chartRow("600"), 1);
  EXPECT_EQ(d.host.beeps(), 1);
  EXPECT_EQ(s.SS6.textRC(3, 1), "601");
  d.host.expectMessage("Replace account 601", ui::vbNo);
  coa.SS2.doubleClickCell(d.chartRow("610"), 1);
  EXPECT_EQ(s.SS6.textRC(3, 1), "601");
  d.host.expectMessage("Replace account 601", ui::vbYes);
  coa.SS2.doubleClickCell(d.chartRow("610"), 1);
  EXPECT_EQ(s.SS6.textRC(3, 2), "Office Expenses");
  EXPECT_EQ(d.shown().back().second, "Account Selectio   n");

  // An edit start and Add New Row move the line too; the entry boxes are left alone.
  EXPECT_TRUE(s.SS6.editCell(6, 5, "rent"));
  coa.SS2.doubleClickCell(d.chartRow("101"), 1);
  EXPECT_EQ(s.SS6.textRC(6, 1), "101");
  input::click(s.jeCommand1);
  EXPECT_EQ(s.SS6.maxRow(), 11);
  EXPECT_EQ(s.currentRow(), 11);
  EXPECT_EQ(s.SS6.row(), 11);
  coa.SS2.doubleClickCell(d.chartRow("105"), 1);
  EXPECT_EQ(s.SS6.textRC(11, 2), "Savings");
  EXPECT_EQ(d.entry->Text1[3].text(), "");

  // The close box drops the lines without a question; the chart fills the entry boxes again.
  input::closeBox(s);
  EXPECT_FALSE(d.app.loaded<GLSplit>());
  EXPECT_EQ(d.entry->SS1.textRC(1, 4), "");
  input::focus(d.entry->Text1[4]);
  coa.SS2.doubleClickCell(d.chartRow("601"), 1);
  EXPECT_EQ(d.entry->Text1[4].text(), "601");
  d.host.verifyDone();
}

TEST(GLSplitWindow, TheCashBookWaitsForTheJournalAndTakesItOnlyInDataEntry) {
  Desk d;
  GLEntry& e = *d.entry;
  // An entry made first keeps its row; the journal's rows follow it.
  input::type(e.Text1[0], "1/7/08");
  input::type(e.Text1[2], "5");
  input::type(e.Text1[3], "601");
  input::type(e.Text1[4], "101");
  input::click(e.Command1[0]);
  ASSERT_EQ(e.SS1.textRC(1, 3), "5.00");

  GLSplit& s = d.split();
  EXPECT_EQ(e.Text1[0].text(), "");  // the entry boxes emptied for the journal
  EXPECT_EQ(e.Text1[1].text(), "");
  input::click(e.Command2);  // a second press brings the same window forward
  EXPECT_EQ(&s, d.app.find<GLSplit>());
  input::type(e.Text1[0], "not a date");
  input::leave(e.Text1[0]);  // no word while the journal is open
  d.host.expectMessage("The Split or Journal entry form must be closed");
  input::choose(e.glCL);
  EXPECT_TRUE(d.app.loaded<GLEntry>());

  d.head(s, "2/7/08", "J2");
  d.line(s, 1, "610", "12.5", nullptr, "Paper");
  d.line(s, 2, "999", nullptr, "12.5");  // not in the chart: kept, unnamed
  EXPECT_EQ(s.SS6.textRC(2, 2), "");

  // The trial balance in the cash book: the journal waits.
  d.host.expectMessage("No data");
  input::choose(e.mnTBLatest);
  d.host.expectMessage("Choose Data Entry in the cash book to add the journal");
  input::click(s.jeCommand2[0]);
  EXPECT_TRUE(d.app.loaded<GLSplit>());
  input::choose(e.glDatEnt);
  input::click(s.jeCommand2[0]);
  EXPECT_FALSE(d.app.loaded<GLSplit>());
  ASSERT_EQ(e.SS1.maxRow(), 3);
  EXPECT_EQ(e.SS1.textRC(2, 3), "12.5");
  EXPECT_EQ(e.SS1.textRC(2, 4), "610");
  EXPECT_EQ(e.SS1.textRC(3, 5), "999");
  EXPECT_EQ(e.SS1.textRC(3, 4), "0");
  EXPECT_EQ(e.Label4[0].caption(), "Dr   17.50");
  EXPECT_EQ(e.Label4[1].caption(), "Cr   17.50");
  EXPECT_EQ(d.shown(),
            (Messages{{"The Split or Journal entry form must be closed", "Split or Journal Entry"},
                      {"No data", "Cash Book"},
                      {"Choose Data Entry in the cash book to add the journal", "Add to list"}}));
  d.host.verifyDone();
}

}  // namespace
}  // namespace cashbook
