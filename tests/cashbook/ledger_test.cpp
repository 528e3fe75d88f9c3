/*
 * Checks a cash book kept as two byte-exact files, an audit list of entries and a book of account
 * lines derived from it, along with the chart of accounts and the reports read from them. Entry
 * rows of plain text are checked, written as audit records, then turned into a debit and a credit
 * line each, sorted by account and date with a running balance. Tests that touch the disk work in
 * a temporary folder: they write the starting files, make one or more calls and compare the
 * resulting bytes with images built field by field. The chart, rebuild, report and sort tests pass
 * byte strings straight in and need no files.
 */
#include "cashbook/ledger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cashbook/bankrec.h"
#include "cashbook/cashbook_test_support.h"
#include "core/dates_numbers.h"
#include "core/sorts.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"

namespace cashbook {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of EntryRow; moved into the unnamed namespace below, it would no longer be picked up and failed
// comparisons would lose their readable form.
void PrintTo(const EntryRow& r, std::ostream* os) {
  *os << '[' << r.date << '|' << r.reference << '|' << r.amount << '|' << r.debit << '|' << r.credit
      << '|' << r.particulars << '|' << r.reconciled << ']';
}
}  // namespace cashbook

namespace {

using cashbook::EntryRow;
using namespace cashbook_test;
using files_test::readBytes;
using files_test::writeBytes;

// Each test gets a fresh fixture object, so no ledger file carries over from one test to the next.
// None of the four files is created here: a test that needs an existing file writes it first, and
// a missing one is a case in its own right.
class Ledger : public ::testing::Test {
 protected:
  // Must stay declared before paths, whose initialisers use it: members are initialised in the
  // order of their declaration.
  files_test::TempFolder folder;
  cashbook::Paths paths{folder / "Growth.AL", folder / "Growth.Abk", folder / "Growth.CB",
                        folder / "Growth.Coa"};
};

// Fills the cells in the order date, reference, amount, debit, credit, particulars and leaves the
// reconciled mark blank, as for an entry newly typed in.
EntryRow row(std::string date, std::string ref, std::string amount, std::string dr, std::string cr,
             std::string particulars) {
  return {date, ref, amount, dr, cr, particulars, ""};
}

// The blank second row is passed over rather than refused, so one entry results. The debit account
// 101 receives +25.50 and the credit account 610 receives -25.50, and each line names the other
// account in its last field. The lines are in account order, and as each account has one line, its
// balance equals its amount.
TEST_F(Ledger, AnEntryPostsOneAuditEntryAndTwoSortedLines) {
  cashbook::PostEntries(paths,
                        {row("1/7/08", "100", "25.50", "101", "610", "Stationery"), EntryRow{}});
  EXPECT_EQ(readBytes(paths.auditList), alImage("20080701", "100", 25.5, 101, 610, "Stationery"));
  EXPECT_EQ(readBytes(paths.cashBook),
            cbImage(101, "20080701", "100", 25.5, 25.5, "Stationery", "", 610) +
                cbImage(610, "20080701", "100", -25.5, -25.5, "Stationery", "", 101));
  EXPECT_FALSE(files_test::onDisk(paths.backup));  // no audit list to copy
}

// An empty account cell is stored as 0, and account 0 still gets its line so that the two lines of
// an entry cancel out. It is credited 100 by the first entry and debited 100 by the second, so its
// balance runs -100, then 0. Its lines come before those of 101 and 601.
TEST_F(Ledger, OneSidedEntriesPostTheirOtherLineToAccountZero) {
  cashbook::PostEntries(paths, {row("1/7/08", "F", "100.00", "601", "", "Fees"),
                                row("2/7/08", "C", "100.00", "", "101", "Cheque")});
  EXPECT_EQ(readBytes(paths.auditList), alImage("20080701", "F", 100, 601, 0, "Fees") +
                                            alImage("20080702", "C", 100, 0, 101, "Cheque"));
  EXPECT_EQ(readBytes(paths.cashBook),
            cbImage(0, "20080701", "F", -100, -100, "Fees", "", 601) +
                cbImage(0, "20080702", "C", 100, 0, "Cheque", "", 101) +
                cbImage(101, "20080702", "C", -100, -100, "Cheque", "", 0) +
                cbImage(601, "20080701", "F", 100, 100, "Fees", "", 0));
}

// The reference is cut from 12 characters to 10 and the particulars from 60 to 50, while the
// amount keeps its four decimals. The backup must hold the list as it stood before the new entry
// was added, replacing whatever backup was there.
TEST_F(Ledger, AReferenceAndParticularsAreCutAndTheOldListIsCopiedFirst) {
  const std::string old = alImage("20080101", "X", 1, 101, 610, "Old");
  writeBytes(paths.auditList, old);
  writeBytes(paths.backup, "stale");
  cashbook::PostEntries(
      paths, {row("2/7/08", "ABCDEFGHIJKL", "1.2345", "105", "101", std::string(60, 'p'))});
  EXPECT_EQ(readBytes(paths.backup), old);
  EXPECT_EQ(readBytes(paths.auditList),
            old + alImage("20080702", "ABCDEFGHIJ", 1.2345, 105, 101, std::string(50, 'p')));
}

// A fault text that is empty means the rows may be posted. A bad date in a list of a single row
// gives the headline alone, but in the second of two rows it is named by its place; the amount and
// account faults name their row even when it is the sole one.
TEST_F(Ledger, RowsAreCheckedBeforeAnythingIsWritten) {
  struct Case {
    std::vector<EntryRow> rows;
    std::string fault;
  };
  // An account cell of "0" or of spaces names no account, so that pair together is refused,
  // whereas one real account on either side is enough. A wholly blank row is no fault.
  const Case cases[] = {
      {{row("abc", "", "5", "101", "610", "")}, "Cannot save - invalid data"},
      {{row("", "", "5", "101", "", "")}, "Cannot save - invalid data"},
      {{row("1/7/08", "", "5", "101", "610", ""), row("abc", "", "5", "101", "610", "")},
       "Cannot save - invalid data\r\nRow 2: its date is not a date"},
      {{row("1/7/08", "", "", "101", "", "")}, ""},  // a blank amount posts 0
      {{row("1/7/08", "", "x1", "101", "", "")},
       "Cannot save - invalid data\r\nRow 1: its amount is not a number"},
      {{row("1/7/08", "", "5", "0", " ", "")},
       "Cannot save - invalid data\r\nRow 1: it names no account"},
      {{EntryRow{}, row("1/7/08", "", "5", "", "610", "")}, ""},
      // An account past every number is no chart number either.
      {{row("1/7/08", "", "5", "1E400", "610", "")},
       "Cannot save - invalid data\r\nRow 1: its account is not a chart number"},
      {{row("1/7/08", "", "5", "101", std::string(400, '9'), "")},
       "Cannot save - invalid data\r\nRow 1: its account is not a chart number"},
  };
  for (const Case& c : cases) {
    // A fault has to come back as text and not as an exception, even where 1E400 overflows a
    // double. The totals are taken over the same faulty rows and must not throw either.
    EXPECT_NO_THROW(EXPECT_EQ(cashbook::EntryRowsFault(c.rows), c.fault));
    EXPECT_NO_THROW(cashbook::EntryTotals(c.rows));
  }
}

// A row whose date was emptied still counts: the totals show what the grid holds, and the
// refusal to post stops such a list.
TEST_F(Ledger, TotalsCountEveryRowOnTheSidesItNamesADateOrNot) {
  // The debit side is 100 + 150 + 1000 = 1250: the row of 7 has account "0" there and so adds
  // nothing to it. The credit side is 150 + 7 = 157, from the two rows that name a credit account.
  const auto t = cashbook::EntryTotals(
      {row("1/7/08", "", "100", "601", "", ""), row("1/7/08", "", "150", "101", "610", ""),
       row("1/7/08", "", "7", "0", "101", ""), row("", "", "1000", "101", "", "")});
  EXPECT_EQ(cashbook::TotalLabel(true, t.debit), "Dr   1250.00");
  EXPECT_EQ(cashbook::TotalLabel(false, t.credit), "Cr   157.00");
  // Entries of 50 and 20, the second's date emptied, then 5.
  const auto u = cashbook::EntryTotals({row("2/7/08", "", "50.00", "610", "101", ""),
                                        row("", "", "20.00", "610", "101", ""),
                                        row("2/7/08", "", "5.00", "610", "101", "")});
  EXPECT_EQ(cashbook::TotalLabel(true, u.debit), "Dr   75.00");
  EXPECT_EQ(cashbook::EntryRowsFault({row("2/7/08", "", "50.00", "610", "101", ""),
                                      row("", "", "20.00", "610", "101", "")}),
            "Cannot save - invalid data\r\nRow 2: its date is not a date");
}

// Posting and saving the full list both change two files, and the audit list must not gain an
// entry whose lines never reached the cash book. Making the cash book read-only forces the
// failure, and both files are compared afterwards, since a half-done write would show in the audit
// list.
TEST_F(Ledger, AFailedWriteLeavesEveryFileAsItWas) {
  const std::string al = alImage("20080101", "X", 1, 101, 610, "Old");
  const std::string cb = cbImage(101, "20080101", "X", 1, 1, "Old", "", 610) +
                         cbImage(610, "20080101", "X", -1, -1, "Old", "", 101);
  writeBytes(paths.auditList, al);
  writeBytes(paths.cashBook, cb);
  ::chmod(paths.cashBook.c_str(), 0444);
  EXPECT_THROW(cashbook::PostEntries(paths, {row("1/7/08", "1", "5", "101", "610", "")}),
               rt::Error);
  EXPECT_EQ(readBytes(paths.auditList), al);
  EXPECT_EQ(readBytes(paths.cashBook), cb);
  std::vector<cashbook::EditedRow> list{{row("1/7/08", "1", "5", "101", "610", ""), ""}};
  EXPECT_THROW(cashbook::SaveFullList(paths, list), rt::Error);
  EXPECT_EQ(readBytes(paths.auditList), al);
  EXPECT_EQ(readBytes(paths.cashBook), cb);
}

// ---- the full audit list

std::string withSpare(std::string image, char spare) {
  // Overwrites bytes 93 to 127, counted from 0, with the same number of bytes, so the record keeps
  // its length and the records after it stay in place. The image is taken by value, so the
  // caller's copy is unchanged.
  image.replace(93, 35, std::string(35, spare));
  return image;
}

// What is shown differs from what is stored: 12.3456 appears as 12.346, the reference is padded to
// ten characters and the leading space of the particulars is gone. Saving must therefore go back
// to the stored bytes for cells nobody edited, or rounding and trimming would creep into the file.
TEST_F(Ledger, TheFullListPassesOverBlankEntriesAndKeepsUneditedBytes) {
  const std::string e1 = withSpare(
      alImage("20080701", "B1", 12.3456, 105, 610, " Bought  1   XYZKO1", "Y"), 'z');
  const std::string e2 = alImage("20080801", "B2", 40, 610, 105, "Fees", "Y");
  const std::string blank = alImage("", "", 0, 0, 0, "");
  const std::string e4 = alImage("20090701", "B4", 2, 610, 700, "Other", "Y");
  const std::string bytes = e1 + e2 + blank + e4;
  // With no date span the whole list is read.
  const cashbook::FullList list = cashbook::ReadFullList(bytes, std::nullopt);
  EXPECT_TRUE(list.blankSkipped);
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].shown,
            (EntryRow{"1/7/08", "B1        ", "12.346", "105", "610", "Bought  1   XYZKO1", "Y"}));
  EXPECT_EQ(list.entries[1].shown.amount, "40.00");
  // Record numbers count from 1 over the stored records, blank ones included, so the third entry
  // listed is record 4.
  EXPECT_EQ(list.entries[2].record, 4);

  std::vector<cashbook::EditedRow> rows;
  // Each row pairs its displayed cells with the bytes it was read from; that pairing is what lets
  // the save tell an untouched cell from an edited one.
  for (const auto& e : list.entries) rows.push_back({e.shown, e.source});
  writeBytes(paths.auditList, bytes);
  cashbook::SaveFullList(paths, rows);
  // The blank record is dropped on saving, while the spare bytes of the first entry survive. The
  // backup still has all four records.
  EXPECT_EQ(readBytes(paths.auditList), e1 + e2 + e4);
  // Running balances use the stored four decimals: account 105 goes 12.3456, then 12.3456 - 40 =
  // -27.6544, and account 610 goes -12.3456, 27.6544, then 29.6544.
  EXPECT_EQ(readBytes(paths.backup), bytes);
  // The mark goes to the lines on bank accounts only.
  EXPECT_EQ(readBytes(paths.cashBook),
            cbImage(105, "20080701", "B1", 12.3456, 12.3456, " Bought  1   XYZKO1", "Y", 610) +
                cbImage(105, "20080801", "B2", -40, -27.6544, "Fees", "Y", 610) +
                cbImage(610, "20080701", "B1", -12.3456, -12.3456, " Bought  1   XYZKO1", "", 105) +
                cbImage(610, "20080801", "B2", 40, 27.6544, "Fees", "", 105) +
                cbImage(610, "20090701", "B4", 2, 29.6544, "Other", "", 700) +
                cbImage(700, "20090701", "B4", -2, -2, "Other", "", 610));
}

// Of the changed cells, the amount becomes 20 and the emptied debit becomes account 0. The leading
// space of the particulars, the mark and the spare bytes come through as stored, because those
// cells still match what was shown.
TEST_F(Ledger, OnlyTheEditedCellsOfAnEntryAreConverted) {
  const std::string e1 = withSpare(alImage("20080701", "B1", 12.3456, 105, 610, " Bought", "Y"),
                                   'z');
  const auto list = cashbook::ReadFullList(e1, std::nullopt);
  cashbook::EditedRow r{list.entries[0].shown, e1};
  r.cells.amount = "20";
  r.cells.debit = "";
  EXPECT_EQ(cashbook::EntryBytesOf(r),
            withSpare(alImage("20080701", "B1", 20, 0, 610, " Bought", "Y"), 'z'));
  // A day that its month does not have is refused. As with new entries, the row is named when the
  // list has a second row, but not when the bad date is in the sole row.
  r.cells.date = "31/2/08";
  EXPECT_EQ(cashbook::FullListFault({r}), "Cannot save - invalid data");
  EXPECT_EQ(cashbook::FullListFault({{list.entries[0].shown, e1}, r}),
            "Cannot save - invalid data\r\nRow 2: its date is not a date");
  // The date is put back first so that the amount is the one remaining fault.
  r.cells.date = list.entries[0].shown.date;
  r.cells.amount = "twenty";
  EXPECT_EQ(cashbook::FullListFault({r}),
            "Cannot save - invalid data\r\nRow 1: its amount is not a number");
}

// Both ends of the span are included, the entries of 20080701 and 20090630 being listed. Record
// numbers remain places in the whole file, 2 and 3, not places within the selection, and entries
// outside the span do not count as skipped blanks.
TEST_F(Ledger, ARangeListsTheEntriesOfItsDaysWithTheirRecordNumbers) {
  const std::string bytes = alImage("20080630", "A", 1, 101, 610, "") +
                            alImage("20080701", "B", 1, 101, 610, "") +
                            alImage("20090630", "C", 1, 101, 610, "") +
                            alImage("20090701", "D", 1, 101, 610, "");
  const auto list = cashbook::ReadFullList(bytes, cashbook::DateSpan{20080701, 20090630});
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].record, 2);
  EXPECT_EQ(list.entries[1].record, 3);
  EXPECT_FALSE(list.blankSkipped);
}

TEST(Rebuild, TheLinesCarryEachEntrysBytesSortedWithBalances) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded zero bytes; built from a plain literal, each string would end
  // at its first zero and the test would lose its point.
  const std::string oddRef = "R\0"s, oddParticulars = "  Fees\0\0"s;
  // The entries are out of date order on purpose, and one amount is negative: -25.5 debited to 101
  // gives that account -25.5 and credits 610 with +25.5. One mark is a lower-case "y", which does
  // not count as marked, so its line on bank account 105 stays blank.
  const std::string al = alImage("20080701", "CHQ 12", -25.5, 101, 610, "Refund", "Y") +
                         alImage("20080615", "", 100, 610, 105, "", "Y") +
                         withSpare(
                             alImage("20080620", oddRef, 7.1234, 105, 601, oddParticulars, "y"),
                             'z') +
                         alImage("20080601", "DEP", 50, 101, 610, "Deposit", "Y") +
                         alImage("20080601", "DEP2", 1, 101, 610, "Second");
  // By account and date, one day's lines in the entries' order; the mark only on a bank's
  // line of an entry marked "Y"; the spare bytes blank whatever the entry held.
  const std::string book = cbImage(101, "20080601", "DEP", 50, 50, "Deposit", "Y", 610) +
                           cbImage(101, "20080601", "DEP2", 1, 51, "Second", "", 610) +
                           cbImage(101, "20080701", "CHQ 12", -25.5, 25.5, "Refund", "Y", 610) +
                           cbImage(105, "20080615", "", -100, -100, "", "Y", 610) +
                           cbImage(105, "20080620", oddRef, 7.1234, -92.8766, oddParticulars, "",
                                   601) +
                           cbImage(601, "20080620", oddRef, -7.1234, -7.1234, oddParticulars, "",
                                   105) +
                           cbImage(610, "20080601", "DEP", -50, -50, "Deposit", "", 101) +
                           cbImage(610, "20080601", "DEP2", -1, -51, "Second", "", 101) +
                           cbImage(610, "20080615", "", 100, 49, "", "", 105) +
                           cbImage(610, "20080701", "CHQ 12", 25.5, 74.5, "Refund", "", 101);
  // Balances follow the sorted order, not the order of entry. For account 610 they run -50, -51,
  // then +100 to 49, then +25.5 to 74.5.
  EXPECT_EQ(cashbook::RebuiltCashBook(al), book);
  // A tail shorter than a full record is ignored and yields no lines.
  EXPECT_EQ(cashbook::RebuiltCashBook(al + "cut short"), book);
  // An account past "999" sorts by its text: "1000" before "101".
  EXPECT_EQ(cashbook::RebuiltCashBook(alImage("20080601", "BIG", 5, 1000, 101, "Big", "Y")),
            cbImage(1000, "20080601", "BIG", 5, 5, "Big", "", 101) +
                cbImage(101, "20080601", "BIG", -5, -5, "Big", "Y", 1000));
}

// An empty list is a valid thing to save. The old line of account 101 disappears because the cash
// book is rebuilt from the list, not merged with what it held.
TEST_F(Ledger, RebuildingFromNoEntriesLeavesAnEmptyCashBook) {
  writeBytes(paths.cashBook, cbImage(101, "20080101", "X", 1, 1, "Old", "", 610));
  cashbook::SaveFullList(paths, {});
  EXPECT_EQ(readBytes(paths.cashBook), "");
  EXPECT_EQ(readBytes(paths.auditList), "");
}

// ---- the chart

TEST(Chart, LinesAreSplitAtEveryCommaAndWrittenTrimmed) {
  const auto lines = cashbook::ChartLines(kChart);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[3], (cashbook::ChartLine{"150", "B", "Cash"}));
  // Cells are trimmed on writing, and a grid line without a number is left out of the text.
  std::vector<cashbook::ChartLine> grid{
      {" 5 ", "E", " Fees "}, {"", "E", "dropped"}, {"101", "A", "Cheque"}};
  EXPECT_EQ(cashbook::ChartText(grid), "5,E,Fees\r\n101,A,Cheque\r\n");
  // Short numbers are filled with zeros to three digits; longer ones, and text that is not a
  // number, are returned as they are.
  EXPECT_EQ(cashbook::NumberForm("5"), "005");
  EXPECT_EQ(cashbook::NumberForm("1234"), "1234");
  EXPECT_EQ(cashbook::NumberForm("ab"), "ab");
  // As a chart line is split at every comma, a comma inside a cell would push the rest of the name
  // into another field when read back, so such a cell is refused.
  EXPECT_EQ(cashbook::ChartCellFault("Cash, cheque"), std::string(cashbook::kChartCellFault));
  EXPECT_EQ(cashbook::ChartCellFault("Cash"), "");
  // Fields past the third are dropped, so account 7 is named "x". Where a number occurs twice the
  // first line wins, and the last line is read although it has no line end.
  const cashbook::Chart chart(
      cashbook::ChartLines("7,E,x,y,z,a,b,c,d,e,f,g\r\n101,A,First\r\n101,E,Second"));
  ASSERT_NE(chart.find(101), nullptr);
  EXPECT_EQ(chart.find(101)->name, "First");
  EXPECT_EQ(chart.find(7)->name, "x");
}

// Chart lines whose number no account can be, as another program may write them: each is a
// damaged line of the chart, named by its place, and no reader of the chart stops on it.
TEST(Chart, NumbersTooLongForAnAccountAreDamagedLinesNotErrors) {
  const std::string huge(400, '9');
  struct Case {
    std::string number;
    // The limit is sharp: 2147483646 is still accepted and 2147483647 is damage. Text that is no
    // number at all, such as "abc" or an empty cell, is not counted as damage.
    bool damaged;
    bool beyondAnyNumber;  // beyond the range of a double: the run-time's reading overflows
  } cases[] = {
      {huge, true, true},
      {"-" + huge, true, true},
      {" " + huge + "0", true, true},
      {"1E400", true, true},
      {"-1D999", true, true},
      {"99999999999", true, false},
      {"2147483647", true, false},
      {"2147483646", false, false},
      {"1" + huge.substr(0, 20) + ".5", true, false},
      {"101", false, false},
      {"abc", false, false},
      {"", false, false},
  };
  // The chart text and the damage expected from it are built in one loop, so each expected record
  // number is the line's place counted from 1.
  std::string text;
  std::vector<core::Damage> expected;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    text += cases[i].number + ",A,Line " + std::to_string(i + 1) + "\r\n";
    if (cases[i].damaged)
      expected.push_back({static_cast<std::int64_t>(i) + 1, core::kAccountDamage});
  }
  std::vector<cashbook::ChartLine> lines;
  ASSERT_NO_THROW(lines = cashbook::ChartLines(text));
  ASSERT_EQ(lines.size(), std::size(cases));
  const auto damage = cashbook::ChartDamage(lines);
  ASSERT_EQ(damage.size(), expected.size());
  for (std::size_t i = 0; i < damage.size(); ++i) {
    EXPECT_EQ(damage[i].record, expected[i].record);
    EXPECT_EQ(damage[i].what, expected[i].what);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_NO_THROW(cashbook::NumberForm(c.number));
    if (c.damaged) {
      // Account 0 stands for a number that cannot be used, so callers get a value and no overflow.
      EXPECT_EQ(cashbook::AccountOf(c.number), 0);
    }
    if (c.beyondAnyNumber) {
      EXPECT_EQ(cashbook::NumberForm(c.number), c.number);  // kept as it stands
    }
  }
  EXPECT_NO_THROW(cashbook::Chart{lines});
  // The name comes from the place of "101" in the cases, the tenth; adding a case before it
  // changes the name expected here.
  EXPECT_EQ(cashbook::Chart(lines).find(101)->name, "Line 10");
  // The bank accounts before the damaged lines are listed; a huge number ends the list as any
  // number beyond the bank accounts does.
  EXPECT_EQ(cashbook::BankAccountLines("101,A,Cheque\r\n" + text),
            std::vector<std::string>{"101      Cheque"});
  // A hugely negative number is passed over without ending the list, so the savings account after
  // it is still found.
  EXPECT_EQ(cashbook::BankAccountLines("-" + huge + ",A,Low\r\n105,A,Savings\r\n"),
            std::vector<std::string>{"105      Savings"});
}

// ---- the reports

std::vector<core::CashBookLine> lines(const std::string& bytes) {
  return cashbook::ReadCashBook(bytes);
}

// The period decides what each account starts from. The cheque account carries its 100.00 in,
// while Office Expenses starts again at .00 although its stored balance was 100, so its lines show
// 25.00 and 20.00 instead of the stored 125 and 120. The line of 20080701 falls after the period
// and is left out.
TEST(Transactions, APeriodBringsForwardCarriedBalancesOnly) {
  const cashbook::Chart chart(cashbook::ChartLines(kChart));
  const std::string cb = cbImage(101, "20070605", "R1", 100, 100, "Paid in", "", 0) +
                         cbImage(101, "20070715", "R2", -30, 70, "Paid out", "Y", 610) +
                         cbImage(610, "20070601", "E1", 40, 40, "a", "", 101) +
                         cbImage(610, "20070602", "E2", 60, 100, "b", "", 101) +
                         cbImage(610, "20070715", "E3", 25, 125, "c", "", 101) +
                         cbImage(610, "20080630", "E4", -5, 120, "d", "", 101) +
                         cbImage(610, "20080701", "E5", 1, 121, "e", "", 101);
  const auto list = cashbook::Transactions(cb, &chart, {false, 20070701, 20080630, "01/07/2007"});
  using K = cashbook::RowKind;
  struct Want {
    K kind;
    // The cells are date, reference, particulars, amount, balance, other account and mark.
    // References are padded to 10 characters and particulars to 50.
    std::array<std::string, 7> cells;
    bool redAmount = false, redBalance = false;
  };
  const std::string pad(44, ' ');
  // The overall total adds up the amounts within the period, -30 + 25 - 5 = -10, and takes in no
  // brought-forward balance. It is not flagged red although it is negative.
  const Want want[] = {
      {K::heading, {"", "101", "Cheque Account", "", "", "", ""}},
      {K::broughtForward, {"1/7/07", "", "Brought forward", "", "100.00", "", ""}},
      {K::line,
       {"15/7/07", "R2        ", "Paid out" + std::string(42, ' '), "-30.00", "70.00", "610", "Y"},
       true},
      {K::empty, {}},
      {K::heading, {"", "610", "Office Expenses", "", "", "", ""}},
      {K::broughtForward, {"1/7/07", "", "Brought forward", "", ".00", "", ""}},
      {K::line,
       {"15/7/07", "E3        ", "c" + std::string(49, ' '), "25.00", "25.00", "101", " "}},
      {K::line,
       {"30/6/08", "E4        ", "d" + std::string(49, ' '), "-5.00", "20.00", "101", " "},
       true},
      {K::empty, {}},
      {K::total, {"", "", "Overall Total", "", "-10.00", "", ""}},
  };
  ASSERT_EQ(list.built, cashbook::Built::rows);
  // The count has to match before the loop, which uses the same index for both lists.
  ASSERT_EQ(list.rows.size(), std::size(want));
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(list.rows[i].kind, want[i].kind);
    EXPECT_EQ(list.rows[i].cells, want[i].cells);
    EXPECT_EQ(list.rows[i].redAmount, want[i].redAmount);
    EXPECT_EQ(list.rows[i].redBalance, want[i].redBalance);
  }
}

TEST(Transactions, AmountsAreWrittenAsThePictureWritesThem) {
  // The general formatter serves as the reference, and the money writer must agree with it on
  // neighbouring values such as 49 and 50, on both signs and at both ends of the 64-bit range. The
  // lowest value is written as a subtraction because its digits without the sign do not fit the
  // type.
  for (std::int64_t raw : {0LL, 1LL, 49LL, 50LL, -50LL, -49LL, -1LL, 5000LL, 9950LL, 9949LL,
                           -9950LL, 123456789LL, -123456789LL, 10000LL, 995000LL, -995049LL,
                           9223372036854775807LL, -9223372036854775807LL - 1})
    EXPECT_EQ(core::MoneyText(rt::Currency::fromRaw(raw)),
              rt::format(rt::Currency::fromRaw(raw), "#.00;-#.00"))
        << raw;
}

TEST(Transactions, AllLinesShowStoredBalancesAndEmptyOrChartlessBooksSaySo) {
  const cashbook::Chart chart(cashbook::ChartLines(kChart));
  const std::string cb = cbImage(101, "20080701", "100", 25.5, 25.5, "S", "", 610) +
                         cbImage(610, "20080701", "100", -25.5, -25.5, "S", "", 101) +
                         cbImage(999, "20080701", "100", 0, 0, "S", "", 101);
  const auto list = cashbook::Transactions(cb, &chart, {});
  // Three accounts give a heading, one line and an empty row each, and the total makes ten. With
  // no period asked for there are no brought-forward rows, and the indexes below rely on this
  // layout.
  ASSERT_EQ(list.rows.size(), 10u);
  EXPECT_EQ(list.rows[1].cells[4], "25.50");
  EXPECT_EQ(list.rows[4].cells[4], "-25.50");
  EXPECT_TRUE(list.rows[4].redBalance);
  EXPECT_EQ(list.rows[6].cells[2], "- unknown -");
  EXPECT_EQ(list.rows[7].cells[3], ".00");
  EXPECT_EQ(list.rows[9].cells[4], ".00");
  // The two refusals are told apart: an empty book with a chart reports no data, and a filled book
  // without a chart reports that.
  EXPECT_EQ(cashbook::Transactions("", &chart, {}).built, cashbook::Built::noData);
  EXPECT_EQ(cashbook::Transactions(cb, nullptr, {}).built, cashbook::Built::noChart);
}

TEST(TrialBalance, LatestTakesEachAccountsLastBalance) {
  const cashbook::Chart chart(cashbook::ChartLines(kChart));
  const std::string cb = cbImage(101, "20080701", "", 300, 300, "", "", 230) +
                         cbImage(101, "20080702", "", -50, 250, "", "", 230) +
                         cbImage(230, "20080701", "", -250, -250, "", "", 101) +
                         cbImage(777, "20080701", "", 0, 0, "", "", 101);
  // Balances are not added up per account: 101 has 300 and then 250, and the later one is taken. A
  // zero balance goes in the debit column, and negative ones go in the credit column with their
  // minus sign.
  const auto tb = cashbook::LatestTrialBalance(lines(cb), &chart);
  using R = std::array<std::string, 4>;
  const std::vector<R> want{{"101", "Cheque Account", "250.00", ""},
                            {"230", "Share Sales", "", "-250.00"},
                            {"777", "- unknown -", "0.00", ""},
                            {},
                            {"", "Overall Totals", "250.00", "-250.00"}};
  EXPECT_EQ(tb.rows, want);
}

TEST(TrialBalance, ByDateShowsEachChartAccountsMovement) {
  const cashbook::Chart chart(cashbook::ChartLines("50,E,Low\r\n" + std::string(kChart)));
  const std::string cb = cbImage(101, "20070630", "", 200, 200, "", "", 0) +
                         cbImage(101, "20080101", "", 150, 350, "", "", 0) +
                         cbImage(101, "20080701", "", 1000, 1350, "", "", 0) +
                         cbImage(610, "20080301", "", -80, -80, "", "", 0);
  // Here the figures are sums of the amounts within the span, not stored balances: account 101
  // shows 150, leaving out the 200 before and the 1000 after. Accounts without movement appear as
  // zero, and the headings 100, 200 and 600 carry no figures.
  const auto tb = cashbook::TrialBalanceByDate(cb, &chart, 20070701, 20080630);
  using R = std::array<std::string, 4>;
  // Positive figures end in a space where negative ones have their closing bracket, and the
  // comparison includes that space. Account 50 is in the chart, yet neither its number nor its
  // name appears in the rows.
  const std::vector<R> want{{},
                            {},
                            {"100", "Bank Accounts", "", ""},
                            {"101", "Cheque Account", "150.00 ", ""},
                            {"105", "Savings", ".00 ", ""},
                            {"150", "Cash", ".00 ", ""},
                            {"200", "Income", "", ""},
                            {"230", "Share Sales", ".00 ", ""},
                            {"600", "Expenses", "", ""},
                            {"601", "Bank Fees", ".00 ", ""},
                            {"610", "Office Expenses", "", "(80.00)"},
                            {},
                            {"", "TOTALS", "150.00 ", "(80.00)"}};
  EXPECT_EQ(tb.rows, want);
}

}  // namespace

namespace {

// The sort the cash book's writes use gives what the shared cash-book sort gives, and keeps
// lines of one account and day in the order they were written.
TEST(CashBookSort, AgreesWithTheSharedSortAndKeepsTiesInOrder) {
  std::string bytes;
  const int accounts[] = {610, 101, 0, 230, 105, 999};
  for (int i = 0; i < 60; ++i) {
    // Twelve months by five days give sixty different dates, so the order is fully decided by
    // account and date and the two sorts can be compared without depending on how either treats
    // ties.
    const int month = i % 12 + 1, day = i / 12 + 1;  // no two lines share a day
    bytes += cbImage(accounts[i % 6],
                     "2008" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "0" +
                         std::to_string(day),
                     "R" + std::to_string(i), i - 20.25, 0, "", i % 4 == 0 ? "Y" : "N", 0);
  }
  // Both sorts work in place, so each needs its own copy.
  std::string shared = bytes, quick = bytes;
  core::SortCashBookBytes(shared);
  cashbook::SortCashBookQuickly(quick);
  EXPECT_EQ(quick, shared);

  const std::string tie = cbImage(101, "20080701", "first", 1, 0, "", "", 0) +
                          cbImage(101, "20080701", "second", 2, 0, "", "", 0);
  // The balances go in as 0 and come out filled, so sorting also recomputes them: 1, then 1 + 2 =
  // 3 for account 101. Swapped ties would show both in the references and in these balances.
  std::string both = cbImage(610, "20080701", "x", -3, 0, "", "", 0) + tie;
  cashbook::SortCashBookQuickly(both);
  EXPECT_EQ(both, cbImage(101, "20080701", "first", 1, 1, "", "", 0) +
                      cbImage(101, "20080701", "second", 2, 3, "", "", 0) +
                      cbImage(610, "20080701", "x", -3, -3, "", "", 0));
}

}  // namespace
