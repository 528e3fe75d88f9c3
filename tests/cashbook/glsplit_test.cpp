// A journal's lines as plain work: the accounts they may name, the amounts as they are shown
// and written into the pending list, and the one-sided rows they become.
#include "cashbook/glsplit.h"

#include <gtest/gtest.h>

namespace cashbook {
namespace {

// Calls the journal functions directly, with no window or files, and compares exact text and
// amounts. The cell helpers for amounts and accounts are tried on single values first; then one
// set of lines goes through the check, the conversion to rows and the totals, which must agree.
rt::Currency money(double v) { return rt::Currency::fromDouble(v); }

// The shown text rounds to two decimals, while the plain text keeps what rounding would lose:
// 10.005 shows as 10.01 but is written as 10.005.
TEST(Journal, AmountsAreShownWithTwoDecimalsAndWrittenPlain) {
  const struct {
    double value;
    const char* shown;
    const char* plain;
  } cases[] = {
      {150, "150.00", "150"},
      {150.5, "150.50", "150.5"},
      {0, ".00", "0"},
      {0.05, ".05", "0.05"},
      {10.005, "10.01", "10.005"},
      {1.2345, "1.23", "1.2345"},
      {1234567.25, "1234567.25", "1234567.25"},
      {99999999999.99, "99999999999.99", "99999999999.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(JournalAmountText(money(c.value)), c.shown);
    EXPECT_EQ(PlainAmount(money(c.value)), c.plain);
  }
  // Reading stops at the first character that is not part of a number, so " 7x" gives 7 and "abc"
  // gives 0.
  EXPECT_EQ(CellAmount("12.50"), money(12.5));
  EXPECT_EQ(CellAmount("abc"), money(0));
  EXPECT_EQ(CellAmount(" 7x"), money(7));
}

TEST(Journal, AnAccountIsAWholeNumberThatPostingCanHold) {
  const struct {
    const char* text;
    std::int32_t account;  // 0: refused
  } cases[] = {
      {"601", 601},      {" 101 ", 101}, {"0601", 601}, {"2147483647", 2147483647},
      {"2147483648", 0}, {"0", 0},       {"-5", 0},     {"6.5", 0},
      {"1,000", 0},      {"Fees", 0},    {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A refusal comes back empty and is folded to 0 here; 2147483648 is one past the 32-bit limit.
    const auto a = JournalAccount(c.text);
    EXPECT_EQ(a.value_or(0), c.account);
  }
}

TEST(Journal, EachLineWithAnAccountIsOneRowOnItsOwnSide) {
  const std::vector<JournalLine> lines = {
      {" 601 ", "Bank Fees", "100.00", "", " Fees "},
      {"", "", "", "", "a note alone"},
      {"101", "Cheque Account", "", "60.50", ""},
      {"610", "", ".00", "39.50", "Paper"},
  };
  ASSERT_EQ(CheckJournal("15/03/2008", lines).check, JournalCheck::ok);
  const std::vector<EntryRow> rows = JournalRows("15/03/2008", " J1 ", lines);
  // The note without an account gives no row, and the ".00" debit counts as none, so 610 lands on
  // the credit side: 60.5 + 39.5 = 100.
  const std::vector<EntryRow> expected = {
      {"15/3/08", "J1", "100", "601", "0", "Fees", ""},
      {"15/3/08", "J1", "60.5", "0", "101", "", ""},
      {"15/3/08", "J1", "39.5", "0", "610", "Paper", ""},
  };
  EXPECT_EQ(rows, expected);
  const JournalTotals t = JournalTotalsOf(lines);
  EXPECT_EQ(t.debit, money(100));
  EXPECT_EQ(t.credit, money(100));
}

}  // namespace
}  // namespace cashbook
