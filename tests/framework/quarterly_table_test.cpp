// The figures by quarter of a year ending 30 June 2008.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/record_image.h"
#include "core/state.h"
#include "framework/quarterly_table.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"

namespace {

using core_test::Image;
using reports::CashFlowTable;
using rt::Currency;

Currency money(double v) { return Currency::fromDouble(v); }

// Builds one cash book record as bytes, with text fields padded to fixed widths and the date as
// yyyymmdd. Amounts are stored as whole ten-thousandths, so -10 becomes -100000; rounding rather
// than truncating keeps a double just under the true value from losing a unit.
std::string line(std::int32_t account, const std::string& date, double amount) {
  Image i;
  i.i32(account).text(date, 8).text("REF", 10).fixed(std::llround(amount * 10000)).fixed(0);
  i.text("particulars", 50).text(" ", 1).i32(0).text("", 35);
  return i.bytes();
}

// Quarter ends as the callers pass them, in three day-first forms.
const reports::YearDates kYear{"30/06/2007", "30/9/07", "31/12/2007", "31/03/2008", "30/6/08"};

// Every cell set to a mark, to see which cells a builder leaves alone.
CashFlowTable marked() {
  // The mark tells which cell it belongs to: row 4, column 2 holds 402. No mark is zero, so a
  // cleared cell cannot pass for an untouched one.
  CashFlowTable t;
  for (int i = 1; i <= t.rows(); ++i)
    for (int j = 1; j <= CashFlowTable::kColumns; ++j) t.at(i, j) = money(i * 100 + j);
  return t;
}

// The builders find their files through PortfolioDataFolder and the portfolio name, so book writes
// the cash book of "Growth" as Growth.CB in a temporary folder.
class QuarterlyTest : public ::testing::Test {
 protected:
  void SetUp() override { state.PortfolioDataFolder = folder.dir(); }
  void book(const std::string& bytes) { files_test::writeBytes(folder / "Growth.CB", bytes); }
  files_test::TempFolder folder;
  core::State state;
};

TEST_F(QuarterlyTest, DeductionRowsByAccountAndQuarter) {
  // 410: none on 30/6/07 (the opening day); 100 on 1/7/07 (earliest quarter, column 6);
  // 50 on 31/12/07 (column 5); 25 on 30/6/08 (latest, column 3); 1/7/08 after the year.
  // Year: 100 + 50 + 25 = 175. 529 and 531 get rows; 530 none.
  book(line(410, "20070630", 1) + line(410, "20070701", 100) + line(410, "20071231", 50) +
       line(410, "20080630", 25) + line(410, "20080701", 7) + line(529, "20080101", 3) +
       line(530, "20080101", 4) + line(531, "20080101", 5) + line(600, "20060101", 6));
  // Starting from marks and expecting zeros elsewhere proves that this builder clears the whole
  // table, not just the rows it fills.
  CashFlowTable t = marked();
  reports::AddDeductByQuarter(state, "Growth", kYear, t);
  CashFlowTable expected;  // all zero
  // Column 1 holds the account, column 2 the year's total, and columns 3 to 6 the quarters from
  // the latest back to the earliest.
  expected.at(1, 1) = money(410);
  expected.at(1, 2) = money(175);
  expected.at(1, 3) = money(25);
  expected.at(1, 5) = money(50);
  expected.at(1, 6) = money(100);
  expected.at(2, 1) = money(529);
  expected.at(2, 2) = expected.at(2, 4) = money(3);  // 1/1/08: quarter ending 31/3/08
  // Account 530 takes no row, so 531 moves up to row 3 without a gap.
  expected.at(3, 1) = money(531);
  expected.at(3, 2) = expected.at(3, 4) = money(5);
  // Stops here if the sizes differ, because the loop reads the same cells from both tables.
  ASSERT_EQ(t.rows(), expected.rows());
  for (int i = 1; i <= t.rows(); ++i)
    for (int j = 1; j <= CashFlowTable::kColumns; ++j)
      EXPECT_EQ(t.at(i, j), expected.at(i, j)) << i << "," << j;
}

// Accounts 400 to 421 make 22 rows, one each, so the table has to grow and still leave a zero
// account after the last row.
TEST_F(QuarterlyTest, MoreAccountsThanTwentyGetMoreRows) {
  std::string bytes;
  for (int a = 400; a < 422; ++a) bytes += line(a, "20071001", 1);
  book(bytes);
  CashFlowTable t;
  reports::AddDeductByQuarter(state, "Growth", kYear, t);
  ASSERT_GE(t.rows(), 23);
  EXPECT_EQ(t.at(22, 1), money(421));
  EXPECT_EQ(t.at(23, 1), money(0));  // the end of the list
}

TEST_F(QuarterlyTest, EachBuilderZeroesOnlyItsRegion) {
  // 300 is other income both as a row and as category 4; 250 interest (2); 222 dividends (1);
  // 225 trust (3); 410 is no income. Lines on 1/10/07 fall in the quarter ending 31/12/07.
  book(line(222, "20071001", -10) + line(225, "20071001", -20) + line(250, "20071001", -30) +
       line(300, "20071001", -40) + line(410, "20071001", 99));
  struct Check {
    int i, j;
    double value;
  };
  // Expects zeros in the given rows and columns, the listed values in the filled cells and the
  // marks elsewhere. Zero rows means every row; a last column below the first means that nothing
  // is cleared.
  auto verify = [](const CashFlowTable& t, int rows, int firstColumn, int lastColumn,
                   std::initializer_list<Check> filled) {
    const CashFlowTable mark = marked();
    for (int i = 1; i <= t.rows(); ++i)
      for (int j = 1; j <= CashFlowTable::kColumns; ++j) {
        Currency want = mark.at(i, j);
        if ((rows == 0 || i <= rows) && j >= firstColumn && j <= lastColumn) want = {};
        for (const Check& c : filled)
          if (c.i == i && c.j == j) want = money(c.value);
        EXPECT_EQ(t.at(i, j), want) << i << "," << j;
      }
  };
  {
    SCOPED_TRACE("other income");
    CashFlowTable t = marked();
    reports::OtherIncomeByQuarter(state, "Growth", kYear, t);
    // Only account 300 gets a row here, with the year in column 2 and the December quarter in
    // column 5. Column 7 must keep its marks.
    verify(t, 0, 1, 6, {{1, 1, 300}, {1, 2, -40}, {1, 5, -40}});
  }
  {
    SCOPED_TRACE("income");
    CashFlowTable t = marked();
    reports::IncomeByQuarter(state, "Growth", kYear, t);
    // Here the layout is turned round: the columns are the income categories, row 1 is the year
    // and rows 2 to 5 are the quarters, latest first. The December quarter is therefore row 4, and
    // account 250 puts -30 in column 2 of rows 1 and 4.
    verify(t, 10, 1, 6,
           {{1, 1, -10},
            {4, 1, -10},
            {1, 2, -30},
            {4, 2, -30},
            {1, 3, -20},
            {4, 3, -20},
            {1, 4, -40},
            {4, 4, -40}});
  }
  {
    SCOPED_TRACE("one account");
    CashFlowTable t = marked();
    reports::SumAccountByQuarter(state, "Growth", 410, kYear, t);
    // A single account fills only column 1, yet columns 1 to 7 are cleared in every row.
    verify(t, 0, 1, 7, {{1, 1, 99}, {4, 1, 99}});
  }
  {
    SCOPED_TRACE("no cash book");
    CashFlowTable t = marked();
    reports::IncomeByQuarter(state, "Other", kYear, t);
    // A portfolio without a cash book still has its region cleared, so figures from an earlier use
    // of the table cannot remain.
    verify(t, 10, 1, 6, {});
  }
  {
    SCOPED_TRACE("not a date: unchanged");
    CashFlowTable t = marked();
    reports::IncomeByQuarter(state, "Growth", {"x", "30/9/07", "31/12/07", "31/3/08", "30/6/08"},
                             t);
    // The range from column 1 to 0 is empty, so every mark must survive: an unreadable date leaves
    // the table alone, whereas a missing cash book clears it.
    verify(t, 0, 1, 0, {});
  }
}

TEST_F(QuarterlyTest, SalesProfitOfSalesInTheYear) {
  // Gains of sold lots: 1/7/07 (earliest quarter) 10, 30/6/08 (latest) 20; on 30/6/07, a
  // short sell, a lot marked for removal and an unsold lot count nowhere. Year: 30.
  auto lot = [](const std::string& type, const std::string& sold, double gain,
                const std::string& status = " ") {
    reports_test::Lot l;
    l.type = type;
    l.sellDate = sold;
    l.gainLoss = gain;
    l.status = status;
    return reports_test::image(l);
  };
  // The gains double from lot to lot, so a wrong total shows which lot slipped in: 70 instead of
  // 30 would mean that the sale on 30/6/07 was counted.
  files_test::writeBytes(folder / "Growth.Equ",
                         lot("S", "20070701", 10) + lot("S", "20080630", 20) +
                             lot("S", "20070630", 40) + lot("Z", "20071001", 80) +
                             lot("S", "20071001", 160, "X") + lot("B", "20071001", 320));
  CashFlowTable t = marked();
  reports::SalesProfitByQuarter(state, "Growth", kYear, t);
  const CashFlowTable mark = marked();
  for (int i = 1; i <= t.rows(); ++i)
    for (int j = 1; j <= CashFlowTable::kColumns; ++j) {
      Currency want = mark.at(i, j);
      // Only columns 1 to 5 of row 4 belong to this builder: the year, then the quarters from
      // latest to earliest. Columns 3 and 4 had no sales and must be zero; all other cells keep
      // their marks.
      if (i == 4 && j <= 5) want = {};
      if (i == 4 && j == 1) want = money(30);
      if (i == 4 && j == 2) want = money(20);
      if (i == 4 && j == 5) want = money(10);
      EXPECT_EQ(t.at(i, j), want) << i << "," << j;
    }
}

}  // namespace
