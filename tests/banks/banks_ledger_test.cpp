// The bank list and a bank's statement as plain functions: stored bytes against images made
// field by field, balances against figures worked by hand.
#include "banks/banks_ledger.h"

#include <gtest/gtest.h>

#include "core/record_image.h"
#include "core/state.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"

namespace {

using core_test::Image;

// Builds one stored bank record of 160 bytes: 20 for the account number, 60 for the name, 30 for
// the type and 50 of spare bytes that the grid does not show.
std::string bankImage(const std::string& no, const std::string& name, const std::string& type,
                      const std::string& spare) {
  Image i;
  i.text(no, 20).text(name, 60).text(type, 30);
  std::string b = i.bytes() + spare;
  // A shorter spare text is filled out with blanks, so "old reserved bytes" takes 18 bytes and 32
  // blanks follow it. Without the fixed length, every record after this one would be out of place.
  b.resize(160, ' ');
  return b;
}
// Made by count, because a literal of zero bytes would end at its first one and give an empty
// string.
const std::string kZeroSpare(50, '\0');
std::string blankBank() { return bankImage("", "", "", kZeroSpare); }

// ---- The bank list ----

TEST(BankList, ThreeBanksShowTenRowsAndSaveTenRecords) {
  // The three records differ in their spare bytes (blanks, old text, a run of x), so a save that
  // rewrites those bytes shows up in the comparison.
  const std::string b1 = bankImage("062-000 1234", "Cheque account", "Cheque",
                                   std::string(50, ' '));
  const std::string b2 = bankImage("  7788", "Savings", "", "old reserved bytes");
  const std::string b3 = bankImage("", "", "Term", std::string(50, 'x'));
  const auto list = banks::ReadBankList(b1 + b2 + b3, 10);
  ASSERT_EQ(list.rows.size(), 10u);
  EXPECT_EQ(list.rows[0].accountNo, "062-000 1234");
  EXPECT_EQ(list.rows[1].accountNo, "7788");  // trimmed for the grid
  EXPECT_EQ(list.rows[2].type, "Term");
  // A type alone is enough to make a row count as filled, though its account number and name are
  // empty.
  EXPECT_FALSE(list.rows[2].blank());
  for (int i = 3; i < 10; ++i) EXPECT_TRUE(list.rows[i].blank());

  // Unchanged: the three as read (leading blanks and reserved bytes kept), seven new blanks.
  std::string expected = b1 + b2 + b3;
  // Three records read and ten rows listed leave seven to add, each with zero spare bytes, for a
  // file of 1600 bytes.
  for (int i = 0; i < 7; ++i) expected += blankBank();
  EXPECT_EQ(banks::WriteBankList(list, list.rows), expected);

  // Bank 2 renamed and bank 5 named: bank 2 keeps its reserved bytes, bank 5 gets zero ones;
  // texts are cut to their widths.
  auto rows = list.rows;
  // An edited row is written from the grid's texts, so "  7788" loses its leading blanks here,
  // while the unedited save above keeps them.
  rows[1].name = "Savings Plus";
  // The account number has 24 digits and its field holds 20, so the last four are dropped.
  rows[4] = {"123456789012345678901234", "Loan", "Overdraft"};
  expected = b1 + bankImage("7788", "Savings Plus", "", "old reserved bytes") + b3 + blankBank() +
             bankImage("12345678901234567890", "Loan", "Overdraft", kZeroSpare);
  // Rows 6 to 10, still blank. Row 4 was added above as a blank record so that the loan stays the
  // fifth record.
  for (int i = 0; i < 5; ++i) expected += blankBank();
  EXPECT_EQ(banks::WriteBankList(list, rows), expected);
}

// The file has 12 records and 7 loose bytes, but only ten rows are listed. Banks 11 and 12 and the
// loose bytes must survive a save that never showed them.
TEST(BankList, BanksBeyondTheCountAndATrailingPartAreKept) {
  std::string file;
  for (int i = 1; i <= 12; ++i)
    file += bankImage(std::to_string(i * 111), "Bank " + std::to_string(i), "", kZeroSpare);
  file += "partial";
  const auto list = banks::ReadBankList(file, 10);
  ASSERT_EQ(list.rows.size(), 10u);
  EXPECT_EQ(list.rows[9].name, "Bank 10");
  EXPECT_EQ(banks::WriteBankList(list, list.rows), file);

  auto rows = list.rows;
  // Clearing a row blanks its record in place. The banks after it keep their positions, and so
  // their numbers.
  rows[0] = {};
  std::string expected = blankBank() + file.substr(160);
  expected.replace(0, 160, bankImage("", "", "", kZeroSpare));
  EXPECT_EQ(banks::WriteBankList(list, rows), expected);
}

TEST(BankList, FileNamesKeysAndCounts) {
  core::State s;
  s.PortfolioDataFolder = "/data/";
  // The blanks at the end of the portfolio name must not reach the file name or the keys expected
  // below.
  s.CurrentPortfolio = "Growth  ";
  // With -1 the list, its key and the export name carry no portfolio name; with 0, further down,
  // the list file and the keys do.
  s.LimitBanks = -1;
  EXPECT_EQ(banks::BankListPath(s), "/data/BankList.Dat");
  EXPECT_EQ(banks::LastBankKey(s), "LastBank");
  EXPECT_EQ(banks::ExportName(s, 3), "Bank3");
  s.LimitBanks = 0;
  EXPECT_EQ(banks::BankListPath(s), "/data/Growth.BNK");
  EXPECT_EQ(banks::LastBankKey(s), "LastBankGrowth");
  EXPECT_EQ(banks::OlderLastBankKey(s), "GrowthLastBank");
  EXPECT_EQ(banks::ExportName(s, 3), "Bank_3");

  // Counts from 1 to 200 are taken as they are. Zero, a negative count or 201 falls back to ten
  // rows.
  for (auto [count, listed] : {std::pair{0, 10}, {1, 1}, {200, 200}, {201, 10}, {-3, 10}}) {
    s.BankCount = count;
    EXPECT_EQ(banks::ListedBanks(s), listed) << count;
  }
}

TEST(BankList, LastBankAndFirstShownRow) {
  struct Case {
    const char* stored;
    int bank;
  };
  // Whatever does not name one of the ten banks gives bank 1. A fraction is cut, not rounded, so
  // "4.7" gives 4, and 2147483648 is one more than a 32-bit int can hold.
  for (const Case c : {Case{"unknown", 1},
                       {"0", 1},
                       {"", 1},
                       {"3", 3},
                       {"10", 10},
                       {"11", 1},
                       {"-2", 1},
                       {"4.7", 4},
                       {"1E400", 1},  // beyond every number, as another copy may leave it
                       {"-1E400", 1},
                       {"2147483648", 1}}) {
    EXPECT_EQ(banks::LastBankFrom(c.stored, 10), c.bank) << c.stored;
  }
  // Row 14 brings the list up from row 8, six rows above it, while row 13 still leaves the list at
  // its top.
  EXPECT_EQ(banks::FirstShownRow(14), 8);
  EXPECT_EQ(banks::FirstShownRow(13), 1);
}

TEST(BankList, ColumnWidths) {
  const std::vector<int> defaults{1024, 1280, 3840, 1536, 1536};
  EXPECT_EQ(banks::ColumnWidths("0"), defaults);
  EXPECT_EQ(banks::ColumnWidths(""), defaults);
  // One bad entry rejects the whole text: the good widths before it are not mixed with the
  // defaults.
  EXPECT_EQ(banks::ColumnWidths("900,1000,3000,1200,"), defaults);  // a trailing comma
  EXPECT_EQ(banks::ColumnWidths("900,abc,3000"), defaults);
  EXPECT_EQ(banks::ColumnWidths("900,1E400,3000"), defaults);
  // 400 nines are beyond the range of a double, as 1E400 is, but written out in plain digits.
  EXPECT_EQ(banks::ColumnWidths(std::string(400, '9') + ",1000"), defaults);
  std::string many = "1";
  for (int i = 0; i < 30; ++i) many += ",1";
  EXPECT_EQ(banks::ColumnWidths(many), defaults);  // 31 entries
  // Quotes around a number and a blank before one are accepted, so this text does not fall back to
  // the defaults.
  EXPECT_EQ(banks::ColumnWidths("\"900\",1000, 3000,1200,1500"),
            (std::vector<int>{900, 1000, 3000, 1200, 1500}));
  EXPECT_EQ(banks::WidthsText({900, 1000, 3000}), "900,1000,3000");
}

// ---- A bank's statement ----

std::string itemImage(const std::string& date, const std::string& particulars, std::int64_t debit,
                      std::int64_t credit, char mark = '\0') {
  // One stored item is 64 bytes: the mark byte, 8 for the date, 30 for the particulars, 8 for each
  // amount and 9 of filler. Amounts are in ten-thousandths, so 2505000 is 250.50.
  Image i;
  // The cast keeps a mark above 127 from being widened as a negative number.
  i.le(static_cast<unsigned char>(mark), 1)
      .text(date, 8)
      .text(particulars, 30)
      .fixed(debit)
      .fixed(credit)
      .text("", 9);
  return i.bytes();
}

struct Shown {
  const char *date, *particulars, *debit, *credit, *balance, *mark;
};
void expectRows(const std::vector<banks::StatementRow>& rows, const std::vector<Shown>& shown) {
  // A difference in length ends this helper before a missing row is indexed. The calling test
  // still carries on.
  ASSERT_EQ(rows.size(), shown.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].date, shown[i].date);
    EXPECT_EQ(rows[i].particulars, shown[i].particulars);
    EXPECT_EQ(rows[i].debit, shown[i].debit);
    EXPECT_EQ(rows[i].credit, shown[i].credit);
    EXPECT_EQ(rows[i].balance, shown[i].balance);
    EXPECT_EQ(rows[i].mark, shown[i].mark);
  }
}

// A small statement worked by hand: 1000 in, 250.50 and 800 out, 50.50 in.
const std::string kFour = itemImage("20080701", "Deposit", 0, 10000000) +
                          itemImage("20080703", "Cheque 1", 2505000, 0) +
                          itemImage("20080705", "Cheque 2", 8000000, 0, 'M') +
                          itemImage("20080709", "Interest", 0, 505000);

TEST(Statement, AmountsAsTheGeneralFormatAndNumberReadingGiveThem) {
  struct Case {
    std::int64_t raw;
    const char* shown;
  };
  // Two decimals are always shown, a third only when it is not zero, and there is no zero before
  // the point: raw 5000 is ".50" and raw 12345670 is "1234.567".
  for (const Case& c : std::vector<Case>{{125000, "12.50"},
                                         {5000, ".50"},
                                         {0, ".00"},
                                         {-505000, "-50.50"},
                                         {-5000, "-.50"},
                                         {12345670, "1234.567"},
                                         {99999999999990, "9999999999.999"}})
    EXPECT_EQ(banks::FormatAmount(rt::Currency::fromRaw(c.raw)), c.shown) << c.raw;
  // The direct paths against the general ones over a sweep of amounts, fourth decimals and
  // large values included.
  std::vector<std::int64_t> raws;
  // This covers -40 to 40. A step of 7 shares no factor with 10000, so the sweep meets every
  // possible four-digit fraction.
  for (std::int64_t r = -400000; r <= 400000; r += 7) raws.push_back(r);
  // Each value is about 13 times the last. The bound of 9e14 keeps the next product near 1.2e16,
  // well inside 64 bits.
  for (std::int64_t r = 1; r < 900000000000000; r = r * 13 + 7)
    raws.push_back(r), raws.push_back(-r);
  for (const std::int64_t r : raws) {
    const rt::Currency c = rt::Currency::fromRaw(r);
    const std::string text = banks::FormatAmount(c);
    ASSERT_EQ(text, rt::format(c, "#######.00#")) << r;
    // Both readers are given the text, not the raw amount, since formatting drops the fourth
    // decimal: raw 1 shows as ".00" and reads back as 0.
    ASSERT_EQ(banks::CellAmount(text).raw(), rt::ccur(rt::val(text)).raw()) << text;
  }
  // For unfinished or odd typing no result is spelled out; the direct reading only has to agree
  // with the general one.
  for (const char* typed : {"12", "12.", ".5", "-0", "7.12345", "abc", "12abc", "-", ""})
    EXPECT_EQ(banks::CellAmount(typed).raw(), rt::ccur(rt::val(typed)).raw()) << typed;
}

TEST(Statement, RunningBalanceWithMarks) {
  const auto s = banks::ReadStatement(kFour, rt::Date{});
  // 1000.00 less 250.50 is 749.50, less 800.00 is -50.50, plus 50.50 is zero. A negative balance
  // keeps its sign beside "Dr", and zero has no mark.
  expectRows(s.rows, {{"1/7/08", "Deposit", "", "1000.00", "1000.00", "Cr"},
                      {"3/7/08", "Cheque 1", "250.50", "", "749.50", "Cr"},
                      {"5/7/08", "Cheque 2", "800.00", "", "-50.50", "Dr"},
                      {"9/7/08", "Interest", "", "50.50", ".00", ""}});
  // An edit of the third debit moves the balances from its row down only.
  auto edited = s.rows;
  edited[2].debit = "100.00";
  // The start counts from zero, so 2 is the third row. The work continues from the 749.50 above
  // it: less 100.00 is 649.50, plus 50.50 is 700.00.
  banks::RecalcBalance(edited, 2);
  expectRows(edited, {{"1/7/08", "Deposit", "", "1000.00", "1000.00", "Cr"},
                      {"3/7/08", "Cheque 1", "250.50", "", "749.50", "Cr"},
                      {"5/7/08", "Cheque 2", "100.00", "", "649.50", "Cr"},
                      {"9/7/08", "Interest", "", "50.50", "700.00", "Cr"}});
  // Unedited, the file comes back byte for byte (the reserved mark byte 'M' included).
  EXPECT_EQ(banks::WriteStatement(s, s.rows), kFour);
}

TEST(Statement, KeptBalancesFollowEditsAnywhereAsAWholeRecalculationWould) {
  // Edits of single rows, above and below earlier ones, each worked from its row down with the
  // amounts kept: every balance must be what a recalculation from the first row gives.
  std::vector<banks::StatementRow> rows(12);
  // Rows 0, 3, 6 and 9 start with a debit and the others with a credit, from 10.50 up to 21.50.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].particulars = "Item " + std::to_string(i);
    (i % 3 ? rows[i].credit : rows[i].debit) = std::to_string(10 + i) + ".50";
  }
  struct Edit {
    std::size_t row;
    bool debit;
    const char* amount;
    std::size_t from;  // where the texts are worked from: the edited row, or one below it
  };
  // One object lives through all the edits, so an amount left stale by an earlier edit would spoil
  // a later comparison.
  banks::RunningBalance kept;
  // The sixth edit changes row 3 but works the texts from row 8 only. The kept balances of rows 3
  // to 7 must be right all the same.
  for (const Edit& e : std::vector<Edit>{{5, true, "100.00", 5},
                                         {2, false, "7.25", 2},
                                         {9, true, "", 9},
                                         {0, false, "1000", 0},
                                         {11, true, "3.125", 11},
                                         {3, false, "50.00", 8},
                                         {5, true, "1.00", 5},
                                         {4, false, "-20.00", 4}}) {
    (e.debit ? rows[e.row].debit : rows[e.row].credit) = e.amount;
    // The kept amounts must learn of the edit before the balances are worked from them.
    kept.amountsChanged(rows, e.row);
    kept.recalc(rows, e.from);
    // The check recalculates a copy from the first row, so the texts in the edited rows are not
    // quietly put right for the next round.
    auto whole = rows;
    banks::RecalcBalance(whole);
    ASSERT_EQ(kept.after().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The kept amounts are compared, not the texts in the rows, because rows above the starting
      // point may still show older balances.
      EXPECT_EQ(banks::FormatAmount(kept.after()[i]), whole[i].balance) << e.row << " " << i;
      EXPECT_EQ(banks::BalanceMark(kept.after()[i]), whole[i].mark) << e.row << " " << i;
    }
  }
  // Rows added: the kept amounts are read again.
  rows.push_back({"", "", "5000.00", "", "", "", -1});
  // The row count has grown, so the kept amounts no longer match the rows. Working only the last
  // row's text must still count the twelve rows before it.
  kept.forget();
  kept.recalc(rows, rows.size() - 1);
  auto whole = rows;
  banks::RecalcBalance(whole);
  EXPECT_EQ(banks::FormatAmount(kept.after().back()), whole.back().balance);
}

TEST(Statement, BalanceForwardOnRowThreeThenSaveAndReopen) {
  const auto s = banks::ReadStatement(kFour, rt::Date{});
  auto rows = s.rows;
  // The row number counts from 1. Rows 1 and 2 go, and row 3 keeps its date but becomes the
  // carried balance: -50.50 is written as a debit of 50.50.
  ASSERT_EQ(banks::ToBalanceForward(rows, 3), banks::BalanceForward::Done);
  expectRows(rows, {{"5/7/08", "BALANCE Fwd", "50.50", "", "-50.50", "Dr"},
                    {"9/7/08", "Interest", "", "50.50", ".00", ""}});
  const std::string saved = banks::WriteStatement(s, rows);
  // Three items of 64 bytes make 192, so the last item is expected unchanged. The carried row gets
  // a zero mark byte in place of its old 'M'.
  EXPECT_EQ(saved, itemImage("20080705", "BALANCE Fwd", 505000, 0) + kFour.substr(192));
  expectRows(banks::ReadStatement(saved, rt::Date{}).rows,
             {{"5/7/08", "BALANCE Fwd", "50.50", "", "-50.50", "Dr"},
              {"9/7/08", "Interest", "", "50.50", ".00", ""}});

  // Row 1 keeps the count; a zero balance goes to Credit as ".00".
  auto one = banks::ReadStatement(
                 itemImage("20080701", "A", 0, 10000) + itemImage("20080702", "B", 10000, 0),
                 rt::Date{})
                 .rows;
  // 1.00 in and 1.00 out leave nothing to carry, yet the credit reads ".00" and is not left empty.
  ASSERT_EQ(banks::ToBalanceForward(one, 2), banks::BalanceForward::Done);
  expectRows(one, {{"2/7/08", "BALANCE Fwd", "", ".00", ".00", ""}});
}

TEST(Statement, BalanceForwardRefusals) {
  auto rows = banks::ReadStatement(kFour, rt::Date{}).rows;
  const auto before = rows.size();
  // With four rows, 0 and 5 lie just outside either end.
  EXPECT_EQ(banks::ToBalanceForward(rows, 0), banks::BalanceForward::NoRow);
  EXPECT_EQ(banks::ToBalanceForward(rows, 5), banks::BalanceForward::NoRow);
  rows.push_back({});  // an added row with no amount: no balance to carry
  // Row 5 now exists, but its balance text is empty, which is a different refusal from a missing
  // row.
  EXPECT_EQ(banks::ToBalanceForward(rows, 5), banks::BalanceForward::NoBalance);
  // A refusal must leave the rows as they were; the one extra row is the one added here.
  EXPECT_EQ(rows.size(), before + 1);
  EXPECT_EQ(rows[0].particulars, "Deposit");
}

TEST(Statement, NegativeCreditPartialRecordAndEmptyFile) {
  // One rule for every reader: balance - debit + credit, so a stored -25 credit lowers it.
  const std::string file = itemImage("20080701", "In", 0, 1000000) +
                           itemImage("20080702", "Reversal", 0, -250000) +
                           itemImage("", "No date", 0, 0) + "PARTIAL";
  const auto s = banks::ReadStatement(file, rt::Date{});
  // 100.00 plus a credit of -25.00 is 75.00. Zero amounts show as empty cells and a blank date as
  // "//", which the save below must turn back into blanks.
  expectRows(s.rows, {{"1/7/08", "In", "", "100.00", "100.00", "Cr"},
                      {"2/7/08", "Reversal", "", "-25.00", "75.00", "Cr"},
                      {"//", "No date", "", "", "75.00", "Cr"}});
  EXPECT_EQ(banks::WriteStatement(s, s.rows), file);  // the trailing part kept

  // The date is passed in, so the opening row made for an empty file does not depend on the day
  // the test runs.
  const auto today = *rt::Date::fromYmd(2026, 12, 13);
  const auto empty = banks::ReadStatement("", today);
  expectRows(empty.rows, {{"13/12/26", "OPENING BALANCE", "", "", "0", ""}});
  // Saving it writes one item with zero amounts and a zero reserved byte.
  EXPECT_EQ(banks::WriteStatement(empty, empty.rows),
            itemImage("20261213", "OPENING BALANCE", 0, 0));
}

TEST(Statement, EditsAreCheckedAndSavedRowsSkipped) {
  struct Case {
    const char* typed;
    const char* date;    // nullptr: refused
    const char* amount;  // nullptr: refused
  };
  // Each text is tried both as a date and as an amount. The empty text passes both, since a cell
  // may be cleared, and "1.2346" is rounded to three decimals.
  for (const Case c : {Case{"32/1/08", nullptr, nullptr},
                       {"abc", nullptr, nullptr},
                       {"21/05/2003", "21/5/03", nullptr},
                       {"", "", ""},
                       {"12.5", nullptr, "12.50"},
                       {".5", nullptr, ".50"},
                       {"1.2346", nullptr, "1.235"},
                       {"-3", nullptr, "-3.00"},
                       {"99999999999999", nullptr, nullptr}}) {
    const auto d = banks::CheckedDate(c.typed);
    const auto a = banks::CheckedAmount(c.typed);
    EXPECT_EQ(d.has_value(), c.date != nullptr) << c.typed;
    // The expectation above does not stop the test, so this keeps a wrongly refused or wrongly
    // accepted text from being followed through an empty value.
    if (d && c.date) {
      EXPECT_EQ(*d, c.date) << c.typed;
    }
    EXPECT_EQ(a.has_value(), c.amount != nullptr) << c.typed;
    if (a && c.amount) {
      EXPECT_EQ(*a, c.amount) << c.typed;
    }
  }

  // A row with a date alone is skipped; one with only particulars is kept with a blank date.
  banks::Statement none;
  std::vector<banks::StatementRow> rows(3);
  // Of the three rows only two become items: the date alone is dropped, and the amount typed as
  // "12.5" is stored as 125000.
  rows[0].date = "1/7/08";
  rows[1].particulars = "Note";
  rows[2] = {"2/7/08", "Paid", "12.5", "", "", "", -1};
  EXPECT_EQ(banks::WriteStatement(none, rows),
            itemImage("", "Note", 0, 0) + itemImage("20080702", "Paid", 125000, 0));
}

TEST(Statement, SortByDate) {
  std::vector<banks::StatementRow> rows(5);
  rows[0] = {"9/7/08", "late", "", "10", "", "", -1};
  rows[1] = {"", "only particulars", "", "", "", "", -1};  // dropped
  rows[2] = {"", "no date", "5", "", "", "", -1};          // first
  rows[3] = {"1/7/08", "early", "", "20", "", "", -1};
  rows[4] = {"1/12/07", "oldest", "", "1", "", "", -1};
  // Sorting also works the balances again in the new order: -5, then -4, 16 and 26.
  banks::SortByDate(rows);
  ASSERT_EQ(rows.size(), 4u);
  // An amount is enough to keep a row that has no date, and such a row comes before every dated
  // one.
  EXPECT_EQ(rows[0].particulars, "no date");
  EXPECT_EQ(rows[1].particulars, "oldest");
  EXPECT_EQ(rows[2].particulars, "early");
  EXPECT_EQ(rows[3].particulars, "late");
  EXPECT_EQ(rows[3].balance, "26.00");
  EXPECT_EQ(rows[0].mark, "Dr");

  // Two items of one date in a two-row statement come out reversed.
  std::vector<banks::StatementRow> two(2);
  two[0] = {"3/7/08", "first", "", "1", "", "", -1};
  two[1] = {"3/7/08", "second", "", "2", "", "", -1};
  banks::SortByDate(two);
  // Items of one date do not keep the order they were entered in, so nothing should rely on it.
  EXPECT_EQ(two[0].particulars, "second");
  EXPECT_EQ(two[1].particulars, "first");
}

TEST(Statement, ReplaceOnlyWhatWasRead) {
  files_test::TempFolder dir;
  const std::string path = dir / "Bank2.Dat";
  const std::string read = itemImage("20080701", "A", 0, 10000);
  files_test::writeBytes(path, read);
  // Another computer appends an item behind the window: the save is refused.
  const std::string appended = read + itemImage("20080702", "B", 0, 10000);
  files_test::writeBytes(path, appended);
  // The file no longer matches what was read, so nothing is written and the other computer's item
  // stays.
  EXPECT_FALSE(banks::ReplaceIfUnchanged(path, read, "new"));
  EXPECT_EQ(files_test::readBytes(path), appended);
  // With the file's present content given as what was read, the same call goes through.
  EXPECT_TRUE(banks::ReplaceIfUnchanged(path, appended, read));
  EXPECT_EQ(files_test::readBytes(path), read);
  // A missing file counts as empty.
  EXPECT_TRUE(banks::ReplaceIfUnchanged(dir / "Bank3.Dat", "", read));
  EXPECT_EQ(files_test::readBytes(dir / "Bank3.Dat"), read);
}

TEST(Statement, Caption) {
  // The braces give the account number, name and type, in that order.
  EXPECT_EQ(banks::StatementCaption(2, {"7788", "Savings", "Online"}),
            "Bank No 2    A/c 7788     Savings     Online");
}

}  // namespace
