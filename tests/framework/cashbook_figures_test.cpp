// Balances of the cash book, the cash at bank and the names of the chart of accounts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/record_image.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "platform/files/temp_folder.h"

namespace {

using core_test::Image;
using rt::Currency;

// EXPECT_EQ on two Currency values compares the stored amounts, so expected figures written as
// doubles are converted here first.
Currency money(double v) { return Currency::fromDouble(v); }

// A cash-book line: account @0, date @4, amount @22, running balance @30.
std::string line(std::int32_t account, const std::string& date, double amount, double balance) {
  // The widths add up to the offsets above: 4 + 8 + 10 puts the amount at 22, and its 8 bytes put
  // the balance at 30. A whole line is 128 bytes, so a changed width shifts every later field and
  // every later line.
  Image i;
  // Amounts are stored as whole ten-thousandths: -520 becomes -5200000. Rounding keeps a product
  // that falls just short of a whole number from losing a unit.
  i.i32(account).text(date, 8).text("REF", 10).fixed(std::llround(amount * 10000));
  i.fixed(std::llround(balance * 10000)).text("particulars", 50).text(" ", 1).i32(0).text("", 35);
  return i.bytes();
}

// Each test gets its own folder and state, and the code under test finds its files only through
// the state's folder. A test therefore writes its cash book or chart before it asks for a figure.
class CashBookTest : public ::testing::Test {
 protected:
  void SetUp() override { state.PortfolioDataFolder = folder.dir(); }
  files_test::TempFolder folder;
  core::State state;
};

TEST_F(CashBookTest, BalanceIsTheLastLineOnOrBeforeTheDate) {
  // Account 101: +600 on 1/7/07 (600), -100 on 15/10/07 (500), -520 on 10/1/08 (-20).
  // Account 102: two lines on 31/12/07, 300 then 250: the later one holds the day.
  files_test::writeBytes(folder / "Growth.CB",
                         line(101, "20070701", 600, 600) + line(101, "20071015", -100, 500) +
                             line(101, "20080110", -520, -20) + line(102, "20071231", 300, 300) +
                             line(102, "20071231", -50, 250));
  struct Case {
    std::int32_t account, date;
    double balance;
  };
  // The dates sit on either side of a change: 31/12/07 falls between the lines of 15/10/07 and
  // 10/1/08, so account 101 still shows 500. Dates before an account's first line, and account 103
  // with no lines, give 0.
  const Case cases[] = {{101, 20070630, 0},   {101, 20070701, 600}, {101, 20071231, 500},
                        {101, 20080630, -20}, {102, 20071231, 250}, {102, 20071230, 0},
                        {103, 20080630, 0}};
  // The blanks around the name must be dropped for Growth.CB to be found. One book answers every
  // case, while the free function is given the state on each call.
  const reports::CashBook book(state, " Growth ");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.account) + " " + std::to_string(c.date));
    EXPECT_EQ(book.AccountBalanceAt(c.account, c.date), money(c.balance));
    EXPECT_EQ(reports::AccountBalanceAt(state, "Growth", c.account, c.date), money(c.balance));
  }
  // No cash book: 0, and none is made.
  EXPECT_EQ(reports::AccountBalanceAt(state, "Other", 101, 20080630), money(0));
  EXPECT_FALSE(std::filesystem::exists(folder / "Other.CB"));
}

// Account 150 holds 1000 so that reading past the 200 row would show at once, as 1647 instead of
// 647.
TEST_F(CashBookTest, CashAtBankAddsAccountsUpToTheFirstAbove199) {
  // Balances at 30/6/08: 101 is 600, 102 is 40, 103 is 7, 150 is 1000.
  files_test::writeBytes(folder / "Growth.CB",
                         line(101, "20070701", 600, 600) + line(102, "20070701", 40, 40) +
                             line(103, "20070701", 7, 7) + line(150, "20070701", 1000, 1000));
  struct Case {
    const char* name;
    std::string chart;
    double total;
  };
  const Case cases[] = {
      // 600 + 40 + 7 = 647; 150 after 200 is never reached.
      {"out of order after 200",
       "100,H,Bank accounts\r\n\"101\",\"B\",\"Cheque\"\r\n102,B,Savings\r\n103,B,\"Cash, "
       "petty\"\r\n200,H,Assets\r\n150,B,Late\r\n",
       647},
      {"no bank accounts", "10,H,Equity\r\n300,I,Income\r\n", 0},
      {"empty chart", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files_test::writeBytes(folder / "Growth.Coa", c.chart);
    EXPECT_EQ(reports::CashAtBank(state, "Growth", 20080630), money(c.total));
    // The total also leaves the chart's path in the state, which is where the account name lookups
    // take it from.
    EXPECT_EQ(state.ChartOfAccountsFile, folder / "Growth.Coa");
  }
}

TEST_F(CashBookTest, AccountNamesFromTheChart) {
  files_test::writeBytes(folder / "Growth.Coa",
                         "105,B,Cheque account\r\n\"106\",\"B\",\" Savings \"\r\n"
                         "107,B,Cash, petty\r\n108,B,a,b,c,d\r\n109,B,After the bad line\r\n");
  state.ChartOfAccountsFile = folder / "Growth.Coa";
  struct Case {
    std::int32_t account;
    const char* expected;
  };
  const Case cases[] = {
      {105, "Cheque account"}, {106, "Savings"},   {107, "Cash"},  // cut at the comma
      {108, "as passed"},                                          // six fields: the reading ends
      {109, "as passed"},      {110, "as passed"},
  };
  // Built after the path is set, since the chart is found through the state.
  const reports::ChartNames names(state);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    std::string name = "as passed";
    reports::AccountName(state, c.account, name);
    EXPECT_EQ(name, c.expected);
    // Put back so that a name left by the first lookup cannot pass for the second one's answer.
    name = "as passed";
    names.AccountName(c.account, name);
    EXPECT_EQ(name, c.expected);
  }
  state.ChartOfAccountsFile = folder / "Missing.Coa";
  std::string name;
  reports::AccountName(state, 105, name);
  EXPECT_EQ(name, "");
}

// The blank third line counts among the five, and the blank before the second line's break is part
// of the expected text.
TEST(AuditListWarningTest, FiveLinesWithTheReasonTrimmed) {
  EXPECT_EQ(reports::AuditListWarningText("  Buy Transaction "),
            "CANNOT SHOW CASH BOOK AUDIT LIST ENTRY  - Buy Transaction\r\n"
            "The audit list item for this transaction could be part of an opening balance or "
            "combination entry \r\n"
            "\r\n"
            "IMPORTANT !\r\n"
            "If you edit the equity transaction you will need to also edit the audit list entry "
            "that contains this transaction using the Cash Book procedures Edit > Edit Full "
            "Audit List");
}

}  // namespace

namespace {

TEST_F(CashBookTest, ALongCashBookIsReadWhole) {
  // 40,000 lines of account 101, 1.00 each: lines 1 to 20,000 dated 20070101, the rest
  // 20080101; the running balance after line n is n.
  std::string bytes;
  // The book comes to 40,000 x 128 = 5,120,000 bytes. Since the running balance equals the line
  // number, a reading that stopped early would show where it stopped.
  for (int n = 1; n <= 40000; ++n) bytes += line(101, n <= 20000 ? "20070101" : "20080101", 1, n);
  files_test::writeBytes(folder / "Growth.CB", bytes);
  const reports::CashBook book(state, "Growth");
  EXPECT_EQ(book.AccountBalanceAt(101, 20061231), money(0));
  EXPECT_EQ(book.AccountBalanceAt(101, 20071231), money(20000));
  EXPECT_EQ(book.AccountBalanceAt(101, 20080101), money(40000));
}

}  // namespace
