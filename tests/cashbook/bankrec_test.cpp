/*
 * Checks a bank reconciliation from stored bytes to printed report: which accounts can be picked,
 * which lines of one account are listed up to a statement date, where their marks are written, and
 * how the report reaches the balance the bank should show. The save tests write a cash book and an
 * audit list to a temporary folder, list the account's lines from the cash book, pass those lines
 * back with one tick each, and compare both files whole, so a stray byte fails. The picker and
 * report tests need no files, as they hand text or bytes straight to the functions.
 */
#include "cashbook/bankrec.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cashbook/cashbook_test_support.h"
#include "platform/files/temp_folder.h"

namespace {

using namespace cashbook_test;
using cashbook::ReconLine;
using files_test::readBytes;
using files_test::writeBytes;

// Account 101 of the reconciliation's example, sorted by account and date with balances worked
// by hand: 2000, 1800, 1750, 2050, 1970; the contra accounts 250 and 601 after it.
std::string cashBook(const std::string& mark2 = "", const std::string& mark4 = "") {
  // The arguments set the marks of account 101's second and fourth records; its first is always
  // marked. The rows of 250 and 601 mirror those of 101 with the sign turned and stay unmarked, so
  // a whole-file comparison also shows that a save leaves the contra side alone. Records are 128
  // bytes long, which the tests below use to cut and patch the image.
  return cbImage(101, "20080601", "dep1", 2000, 2000, "Opening", "Y", 250) +
         cbImage(101, "20080610", "15", -200, 1800, "Rates", mark2, 601) +
         cbImage(101, "20080620", "16", -50, 1750, "Water", "", 601) +
         cbImage(101, "20080625", "dep2", 300, 2050, "Rent", mark4, 250) +
         cbImage(101, "20080702", "17", -80, 1970, "Phone", "", 601) +
         cbImage(250, "20080601", "dep1", -2000, -2000, "Opening", "", 101) +
         cbImage(250, "20080625", "dep2", -300, -2300, "Rent", "", 101) +
         cbImage(601, "20080610", "15", 200, 200, "Rates", "", 101) +
         cbImage(601, "20080620", "16", 50, 250, "Water", "", 101) +
         cbImage(601, "20080702", "17", 80, 330, "Phone", "", 101);
}

// The same five transactions, one entry each instead of two rows. Amounts are positive and the
// order of the accounts carries the sign: the first gains, the second loses. Cheque 15 is 200 from
// 101 to 601, so it stands against -200 in the cash book of 101. Both marks must be given the same
// values as in cashBook for the two files to agree.
std::string auditList(const std::string& mark2 = "", const std::string& mark4 = "") {
  return alImage("20080601", "dep1", 2000, 101, 250, "Opening", "Y") +
         alImage("20080610", "15", 200, 601, 101, "Rates", mark2) +
         alImage("20080620", "16", 50, 601, 101, "Water") +
         alImage("20080625", "dep2", 300, 101, 250, "Rent", mark4) +
         alImage("20080702", "17", 80, 601, 101, "Phone");
}

// Each test gets a new fixture and so an empty folder. The folder must stay declared before the
// paths, because members are initialised in that order and the paths are built from it.
class BankRec : public ::testing::Test {
 protected:
  files_test::TempFolder folder;
  cashbook::Paths paths{folder / "Y08.AL", folder / "Y08.Abk", folder / "Y08.CB",
                        folder / "Y08.Coa"};
  // Replaces both files in full, so a test can also call it midway to return to a known state.
  void write(const std::string& cb, const std::string& al) {
    writeBytes(paths.cashBook, cb);
    writeBytes(paths.auditList, al);
  }
  // Reads the cash book as it is on disk at the call, so write must come first. The default date,
  // 30 June 2008, takes in four of the five lines of account 101.
  std::vector<ReconLine> listed(long statement = 20080630) {
    return cashbook::ReconLines(readBytes(paths.cashBook), 101, statement);
  }
};

// Chart rows are number, type and name. Headings, the row without a number and account 5 are
// passed over without ending the reading, while the heading at 200 does end it: account 150 would
// be in range but comes after it and is not listed. Names lose their quotes and outer blanks, and
// further fields are ignored.
TEST(BankPicker, ListsTheBankAccountsUpToTheFirstAccountOf200) {
  const char* chart =
      "100,H,Cash at Bank\r\n5,A,Petty\r\n101,A,Cheque Account\r\n102,A,\"Savings\"\r\n"
      "103,A, Spaced ,x,x,x,x,x,x,x,x,x,x\r\n,A,No number\r\n199,A,Trust\r\n200,H,Income\r\n"
      "250,I,Interest\r\n150,A,Late\r\n";
  EXPECT_EQ(cashbook::BankAccountLines(chart),
            (std::vector<std::string>{"101      Cheque Account", "102      Savings",
                                      "103      Spaced", "199      Trust"}));
  EXPECT_TRUE(cashbook::BankAccountLines("100,H,Cash at Bank\r\n200,H,Income\r\n").empty());
  // A number read from the field rounded; a number beyond an account ends the reading.
  EXPECT_EQ(cashbook::BankAccountLines("101.4,A,One\n99999999999,A,Huge\n102,A,After\n"),
            (std::vector<std::string>{"101      One"}));
}

// The key is year, month, day in eight digits, so that keys sort as dates do. 1/7/2008 tells the
// two readings apart: month first would give 20080107. A day the month lacks, such as 31 June,
// gives an empty key just as text or nothing does.
TEST(BankPicker, TheStatementDateIsReadDayFirst) {
  const struct {
    const char* typed;
    const char* key;
  } cases[] = {
      {"30/6/08", "20080630"}, {"1/7/2008", "20080701"}, {"31/6/08", ""}, {"", ""}, {"June", ""}};
  for (const auto& c : cases) EXPECT_EQ(cashbook::StatementKey(c.typed), c.key) << c.typed;
}

TEST_F(BankRec, ListsTheAccountsLinesUpToTheStatementDate) {
  write(cashBook(), auditList());
  const auto lines = listed();
  ASSERT_EQ(lines.size(), 4u);
  // Cells are the tick, amount, date, reference, text and a number counted from 1. The tick comes
  // from the second argument of ReconCells, not from the line itself, so a caller can show a tick
  // that is not yet saved.
  const std::array<std::string, 6> expected[] = {{"X", "2000.00", "1/6/08", "dep1", "Opening", "1"},
                                                 {"", "-200.00", "10/6/08", "15", "Rates", "2"},
                                                 {"", "-50.00", "20/6/08", "16", "Water", "3"},
                                                 {"", "300.00", "25/6/08", "dep2", "Rent", "4"}};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(cashbook::ReconCells(lines[i], lines[i].reconciled), expected[i]) << i;
  EXPECT_FALSE(cashbook::ReconAmountRed(lines[0]));
  EXPECT_TRUE(cashbook::ReconAmountRed(lines[1]));
  // The statement day itself counts; the day after does not.
  EXPECT_EQ(listed(20080702).size(), 5u);
  EXPECT_EQ(listed(20080701).size(), 4u);
  EXPECT_TRUE(listed(20080531).empty());
}

// The example: row 2 ticked beside the reconciled row 1; every listed line is written, the
// line after the statement date and the entries of other lines are left alone.
TEST_F(BankRec, TheMarksGoIntoTheCashBookAndTheMatchingEntries) {
  // Row 4 starts marked and is passed unticked, so the save has to clear a mark as well as set
  // one. The ticks run parallel to the listed lines, one for each.
  write(cashBook("", "Y"), auditList("", "Y"));
  const auto lines = listed();
  EXPECT_EQ(cashbook::SaveReconciliation(paths, 101, lines, {true, true, false, false}),
            cashbook::ReconSaved::saved);
  EXPECT_EQ(readBytes(paths.cashBook), cashBook("Y", ""));
  EXPECT_EQ(readBytes(paths.auditList), auditList("Y", ""));
}

// Date, reference, amount, accounts and text are all equal here, so only the order can pair lines
// with entries. An entry once taken must not be matched again: otherwise two ticks would both land
// on the first entry, and in the second half the unticked line would blank the mark the ticked one
// had just set.
TEST_F(BankRec, TwoIdenticalLinesMarkOneEntryEach) {
  const std::string cb = cbImage(101, "20080610", "15", -200, -200, "Rates", "", 601) +
                         cbImage(101, "20080610", "15", -200, -400, "Rates", "", 601);
  const std::string al = alImage("20080610", "15", 200, 601, 101, "Rates") +
                         alImage("20080610", "15", 200, 601, 101, "Rates");
  write(cb, al);
  cashbook::SaveReconciliation(paths, 101, listed(), {true, true});
  EXPECT_EQ(readBytes(paths.auditList), alImage("20080610", "15", 200, 601, 101, "Rates", "Y") +
                                            alImage("20080610", "15", 200, 601, 101, "Rates", "Y"));
  // One ticked of two: the first entry takes it, the second keeps its own mark.
  write(cb, al);
  cashbook::SaveReconciliation(paths, 101, listed(), {true, false});
  EXPECT_EQ(readBytes(paths.auditList), alImage("20080610", "15", 200, 601, 101, "Rates", "Y") +
                                            alImage("20080610", "15", 200, 601, 101, "Rates"));
}

// A zero line and a ticked line without an entry take their marks in the cash book only.
TEST_F(BankRec, AZeroLineAndALineWithoutEntryMarkTheCashBookOnly) {
  // The first entry agrees with its line in everything, yet stays unmarked because the amount is
  // zero. The second differs from its line only in the text, Other against Fee, which is enough to
  // make it no match.
  const std::string al = alImage("20080610", "15", 0, 601, 101, "Nil") +
                         alImage("20080611", "16", 20, 601, 101, "Other");
  write(cbImage(101, "20080610", "15", 0, 0, "Nil", "", 601) +
            cbImage(101, "20080611", "16", -20, -20, "Fee", "", 601),
        al);
  const auto lines = listed();
  EXPECT_EQ(cashbook::ReconCells(lines[0], false)[1], ".00");
  // Red means not above zero, so a nil amount is red as well as a negative one.
  EXPECT_TRUE(cashbook::ReconAmountRed(lines[0]));
  // A line without a matching entry is no failure: the result is still saved.
  EXPECT_EQ(cashbook::SaveReconciliation(paths, 101, lines, {true, true}),
            cashbook::ReconSaved::saved);
  EXPECT_EQ(readBytes(paths.cashBook),
            cbImage(101, "20080610", "15", 0, 0, "Nil", "Y", 601) +
                cbImage(101, "20080611", "16", -20, -20, "Fee", "Y", 601));
  EXPECT_EQ(readBytes(paths.auditList), al);
}

// Nothing is written when a file is missing or empty, when the cash book changed since the
// listing, or when a file cannot be written.
TEST_F(BankRec, NothingIsWrittenUnlessBothFilesTakeTheMarks) {
  write(cashBook(), auditList());
  // Listed once and reused for every save below, as a window would hold its lines while the files
  // change under it.
  auto lines = listed();
  // All four are ticked though only the first line is marked on disk, so any write that slipped
  // through would change the bytes compared.
  const std::vector<bool> marks{true, true, true, true};
  using cashbook::ReconSaved;

  std::filesystem::remove(paths.auditList);
  EXPECT_EQ(cashbook::SaveReconciliation(paths, 101, lines, marks), ReconSaved::noAuditList);
  // An empty audit list is answered like a missing one, and the cash book must still be unmarked
  // afterwards: both files have to be looked at before either is written.
  writeBytes(paths.auditList, "");
  EXPECT_EQ(cashbook::SaveReconciliation(paths, 101, lines, marks), ReconSaved::noAuditList);
  EXPECT_EQ(readBytes(paths.cashBook), cashBook());

  writeBytes(paths.auditList, auditList());
  writeBytes(paths.cashBook, "");
  EXPECT_EQ(cashbook::SaveReconciliation(paths, 101, lines, marks), ReconSaved::noCashBook);
  EXPECT_EQ(readBytes(paths.auditList), auditList());

  // A line of 5/6/08 posted in between moves the listed lines down one record.
  const std::string posted = cbImage(101, "20080601", "dep1", 2000, 2000, "Opening", "Y", 250) +
                             cbImage(101, "20080605", "9", -10, 1990, "Fee", "", 601) +
                             cashBook().substr(128);
  // The lines held are now out of date. Marking by their old positions would put the second line's
  // mark on the new fee of 5 June, so the save has to compare the records with the listing and
  // refuse.
  writeBytes(paths.cashBook, posted);
  EXPECT_EQ(cashbook::SaveReconciliation(paths, 101, lines, marks), ReconSaved::changed);
  EXPECT_EQ(readBytes(paths.cashBook), posted);
  EXPECT_EQ(readBytes(paths.auditList), auditList());

  // A sort that only recomputed a balance changes nothing that counts.
  std::string resorted = cashBook();
  // This byte lies in the balance of the second record. The comparison with the listing must leave
  // balances out, or a recomputed one would block a valid save.
  resorted[128 + 30] = 1;
  writeBytes(paths.cashBook, resorted);
  EXPECT_EQ(cashbook::SaveReconciliation(paths, 101, lines, marks), ReconSaved::saved);

  write(cashBook(), auditList());
  // Here the refusal comes from the file system and is thrown, not returned. The cash book could
  // still be written, so its unchanged bytes show that the two files take the marks together or
  // not at all.
  std::filesystem::permissions(paths.auditList, std::filesystem::perms::owner_read);
  EXPECT_ANY_THROW(cashbook::SaveReconciliation(paths, 101, lines, marks));
  EXPECT_EQ(readBytes(paths.cashBook), cashBook());
  EXPECT_EQ(readBytes(paths.auditList), auditList());
}

TEST_F(BankRec, UntickingAReconciledLineBlanksBothFiles) {
  write(cashBook(), auditList());
  cashbook::SaveReconciliation(paths, 101, listed(), {false, false, false, false});
  std::string cb = cashBook(), al = auditList();
  // The mark is byte 88 of a cash book record and byte 92 of an audit list entry. The line being
  // unticked is the first in both files, so the offsets need no record length added.
  cb[88] = ' ';
  al[92] = ' ';
  EXPECT_EQ(readBytes(paths.cashBook), cb);
  EXPECT_EQ(readBytes(paths.auditList), al);
}

using Cells = std::array<std::string, 4>;

// Drops the styles so that the text of a whole report can be compared at once; styles are checked
// row by row.
std::vector<Cells> cellsOf(const cashbook::ReconReport& r) {
  std::vector<Cells> cells;
  for (const auto& row : r.rows) cells.push_back(row.cells);
  return cells;
}

// The example after its save: book balance 2,050.00 at 30/6/08; cheque 16 outstanding (50),
// deposit dep2 outstanding (300); expected 2,050 + 50 - 300 = 1,800.
TEST(BankRecReport, TheExampleGivesTheExpectedStatementBalance) {
  // The name goes in with blanks around it and must come out trimmed. The payment of 2 July is
  // unmarked too, but falls after the date, so it counts neither in the balance nor among the
  // cheques.
  const auto report = cashbook::BuildReconReport(cashBook("Y", ""), true, 101, " Cheque Account ",
                                                 "20080630");
  const std::string u = "____________";
  // An amount above zero ends in a blank, which takes the place of the closing parenthesis of a
  // negative one and keeps the digits in line.
  const std::vector<Cells> expected = {{"Reconciliation Report", "", "", ""},
                                       {},
                                       {"Cheque Account", "", "", ""},
                                       {},
                                       {"Account balance at 30/6/08     :", "", "", "2,050.00 "},
                                       {"Add:Outstanding Cheques      :", "", "", ""},
                                       {"16", "20/6/08", "Water", "50.00 "},
                                       {"", "", "", u},
                                       {"", "", "Total Outstanding Cheques", "50.00 "},
                                       {},
                                       {"Deduct: Outstanding Deposits :", "", "", ""},
                                       {"dep2", "25/6/08", "Rent", "300.00 "},
                                       {"", "", "", u},
                                       {"", "", "Total Outstanding Deposits", "300.00 "},
                                       {},
                                       {},
                                       {"", "", "", u},
                                       {},
                                       {"", "", "Expected Bank Statement Balance :", "1,800.00 "},
                                       {"", "", "", u},
                                       {},
                                       {}};
  EXPECT_EQ(cellsOf(report), expected);
  EXPECT_TRUE(report.finished);
  // Counted from 1, so it is index 18 of the rows. The style loops below count the same way and
  // subtract 1.
  EXPECT_EQ(report.expectedRow, 19);
  using S = cashbook::ReportStyle;
  EXPECT_EQ(report.rows[0].style, S::title);
  EXPECT_EQ(report.rows[2].style, S::accountName);
  for (int r : {5, 6, 9, 11, 14, 19}) EXPECT_EQ(report.rows[r - 1].style, S::bold) << r;
  for (int r : {7, 8, 12}) EXPECT_EQ(report.rows[r - 1].style, S::plain) << r;
}

TEST(BankRecReport, EdgeCases) {
  const std::string u = "____________";
  // No lines up to the date: a balance of 0, no items, no underline above the totals.
  auto r = cashbook::BuildReconReport(cashBook(), true, 101, "Cheque", "20080531");
  EXPECT_EQ(r.rows[4].cells[3], ".00 ");
  // A list without items takes one blank row where a single item and its underline would take two.
  // With both lists empty the expected balance therefore moves up two rows, from index 18 to 16.
  EXPECT_EQ(r.rows[6].cells, (Cells{"", "", "", ""}));
  EXPECT_EQ(r.rows[7].cells, (Cells{"", "", "Total Outstanding Cheques", ".00 "}));
  EXPECT_EQ(r.rows[10].cells, (Cells{"", "", "", ""}));
  EXPECT_EQ(r.rows[11].cells, (Cells{"", "", "Total Outstanding Deposits", ".00 "}));
  EXPECT_EQ(r.rows[14].cells, (Cells{"", "", "", u}));
  EXPECT_EQ(r.rows[16].cells, (Cells{"", "", "Expected Bank Statement Balance :", ".00 "}));
  // A negative book balance and expected balance in parentheses; zero lines are no item.
  const std::string cb = cbImage(101, "20080601", "1", -1234.5, -1234.5, "Cheque", "", 601) +
                         cbImage(101, "20080602", "2", 0, -1234.5, "Nil", "", 601) +
                         cbImage(101, "20080603", "3", 100, -1134.5, "Dep", "", 250);
  r = cashbook::BuildReconReport(cb, true, 101, "Cheque", "20080630");
  EXPECT_EQ(r.rows[4].cells[3], "(1,134.50)");
  EXPECT_EQ(r.rows[6].cells, (Cells{"1", "1/6/08", "Cheque", "1,234.50 "}));
  // The deposit at index 11 also shows that the nil line was left out of the cheques; listed
  // there, it would have pushed the deposit down a row.
  EXPECT_EQ(r.rows[11].cells, (Cells{"3", "3/6/08", "Dep", "100.00 "}));
  // -1134.50 + 1234.50 - 100 = 0
  EXPECT_EQ(r.rows[18].cells, (Cells{"", "", "Expected Bank Statement Balance :", ".00 "}));
  // A missing or empty cash book ends the report at the balance, unfinished.
  for (bool exists : {false, true}) {
    r = cashbook::BuildReconReport("", exists, 101, "Cheque", "20080630");
    ASSERT_EQ(r.rows.size(), 5u);
    // This balance has no trailing blank, unlike the .00 of a finished report.
    EXPECT_EQ(r.rows[4].cells[3], ".00");
    EXPECT_FALSE(r.finished);
  }
  // No account chosen: the title alone.
  EXPECT_EQ(cashbook::BuildReconReport(cashBook(), true, 0, "", "20080630").rows.size(), 1u);
}

}  // namespace
