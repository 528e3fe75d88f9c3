// The annual property summary as a plain function, checked cell by cell against figures worked
// by hand.
#include <gtest/gtest.h>

#include "property/book.h"
#include "property/property_test_support.h"

namespace property {
namespace {

using property_test::File;
using property_test::Pro;
using V = std::vector<std::string>;

const std::map<std::string, std::string> kNames = {{"P1", "Smith St"}};

V cells(const BuiltList& b, int gridRow) {
  V c = b.rows.at(gridRow - 2).cells;
  c.resize(6);
  return c;
}

Pro rec(const char* code, const char* type, const char* date, const char* details, double expenses,
        double income, double gst) {
  Pro p;
  p.code = code;
  p.type = type;
  p.date = date;
  p.details = details;
  p.expenses = expenses;
  p.income = income;
  p.gst = gst;
  return p;
}

TEST(AnnualSummaryTest, TheYearsQuartersFromTheYearEnd) {
  const AnnualYear y = YearEnding("30/06/2008");
  ASSERT_TRUE(y.valid);
  EXPECT_EQ(y.end, (std::array<std::int64_t, 5>{20070630, 20070930, 20071231, 20080331, 20080630}));
  EXPECT_EQ(y.start[1], 20070701);
  EXPECT_EQ(y.start[2], 20071001);
  EXPECT_EQ(y.start[3], 20080101);
  EXPECT_EQ(y.start[4], 20080401);
  EXPECT_FALSE(YearEnding("not a date").valid);
}

TEST(AnnualSummaryTest, RentAndExpensesByQuarterLatestFirst) {
  Pro gone = rec("P2", "R", "20071101", "", 0, 5000, 0);
  gone.status = "X";
  const std::string file = File<Pro>({
      rec("P1", "R", "20070815", "", 0, 1000, 0), rec("P1", "R", "20071115", "", 0, 1000, 0),
      rec("P1", "R", "20080215", "", 0, 1000, 0), rec("P1", "R", "20080515", "", 0, 1000, 0),
      rec("P1", "E", "20071010", "Rates", 400, 0, 0),
      rec("P1", "E", "20080601", "Repairs", 100, 0, 10),
      rec("P2", "E", "20070630", "Rates", 50, 0, 0),   // the year before
      rec("P2", "E", "20070701", " Rates ", 5, 0, 0),  // the year's first day: quarter 1
      rec("P2", "E", "20080630", "Rates", 6, 0, 1),    // its last day: quarter 4
      rec("P2", "E", "20071201", "rates", 2, 0, 0),    // another description
      rec("P2", "R", "20080701", "", 0, 999, 0),       // the next year
      gone,                                            // marked for removal
  });
  const BuiltList b = BuildAnnualSummary(file, kNames, YearEnding("30/06/2008"));
  const std::string e;
  const std::string rule = "__________", dbl = "==========";
  ASSERT_EQ(b.rows.size(), 25u);
  EXPECT_EQ(cells(b, 2), (V{"P1", e, e, e, e, e}));
  EXPECT_EQ(cells(b, 3), (V{"Smith St", e, e, e, e, e}));
  EXPECT_EQ(b.rows[0].element, reports::kSubHeadings);
  EXPECT_EQ(b.rows[1].element, reports::kSubHeadings);
  EXPECT_EQ(cells(b, 4), (V{"INCOME", e, e, e, e, e}));
  EXPECT_EQ(cells(b, 5), (V{"Rent", "4000.00", "1000.00", "1000.00", "1000.00", "1000.00"}));
  EXPECT_EQ(cells(b, 6), (V{"Less EXPENSES", e, e, e, e, e}));
  EXPECT_EQ(cells(b, 7), (V{"Rates", "400.00", ".00", ".00", "400.00", ".00"}));
  EXPECT_EQ(cells(b, 8), (V{"Repairs", "110.00", "110.00", ".00", ".00", ".00"}));
  EXPECT_EQ(cells(b, 9), (V{e, rule, rule, rule, rule, rule}));
  EXPECT_EQ(cells(b, 10),
            (V{"Total for Smith St", "3490.00", "890.00", "1000.00", "600.00", "1000.00"}));
  EXPECT_EQ(b.rows[8].element, reports::kSubTotals);
  EXPECT_TRUE(b.rows[8].red.empty());
  EXPECT_EQ(cells(b, 11), (V{e, dbl, dbl, dbl, dbl, dbl}));
  EXPECT_EQ(b.rows[9].heightOf, 1);
  EXPECT_DOUBLE_EQ(b.rows[9].heightTimes, 1 / 1.2);
  EXPECT_EQ(cells(b, 12), V(6, e));
  // P2, not in the codes list: an empty name row, the loss in red.
  EXPECT_EQ(cells(b, 13), (V{"P2", e, e, e, e, e}));
  EXPECT_EQ(cells(b, 14), V(6, e));
  EXPECT_EQ(b.rows[12].element, reports::kSubHeadings);
  EXPECT_EQ(cells(b, 16), (V{"Rent", ".00", ".00", ".00", ".00", ".00"}));
  EXPECT_EQ(cells(b, 18), (V{"Rates", "12.00", "7.00", ".00", ".00", "5.00"}));
  EXPECT_EQ(cells(b, 19), (V{"rates", "2.00", ".00", ".00", "2.00", ".00"}));
  EXPECT_EQ(cells(b, 21), (V{"Total for ", "-14.00", "-7.00", ".00", "-2.00", "-5.00"}));
  std::vector<int> redCols;
  for (const reports::RedCell& r : b.rows[19].red) {
    EXPECT_EQ(r.element, reports::kSubTotals);
    redCols.push_back(r.col);
  }
  EXPECT_EQ(redCols, (std::vector<int>{2, 3, 5, 6}));
  EXPECT_EQ(cells(b, 23), V(6, e));
  EXPECT_EQ(cells(b, 24), V(6, e));
  EXPECT_EQ(cells(b, 25), (V{"Overall Totals for Properties", "3476.00", "883.00", "1000.00",
                             "598.00", "995.00"}));
  EXPECT_EQ(b.rows[23].element, reports::kOverallTotals);
  EXPECT_TRUE(b.rows[23].red.empty());
  EXPECT_EQ(cells(b, 26), V(6, e));
  // "INCOME" and "Less EXPENSES" in the column headings' font; rent and description rows in
  // the body's, all six columns; all black.
  int headings = 0, body = 0;
  for (const StyledCell& c : b.styled) {
    EXPECT_EQ(c.colour, 0u);
    if (c.element == reports::kColumnHeadings) ++headings;
    if (c.element == reports::kBodyText) ++body;
  }
  EXPECT_EQ(headings, 2 * 2);
  EXPECT_EQ(body, 6 * (3 + 3));
}

TEST(AnnualSummaryTest, NothingInTheYearALossAndNoData) {
  const AnnualYear y = YearEnding("30/06/2008");
  const BuiltList none = BuildAnnualSummary(rec("P1", "E", "20070101", "Rates", 5, 0, 0).bytes(),
                                            kNames, y);
  EXPECT_EQ(none.row1Particulars, "NO CODE OR NAME");
  ASSERT_EQ(none.rows.size(), 10u);
  EXPECT_EQ(none.rows[0].cell(1), "INCOME");
  EXPECT_EQ(cells(none, 6), (V{"Total for NO CODE OR NAME", ".00", ".00", ".00", ".00", ".00"}));
  EXPECT_EQ(cells(none, 10),
            (V{"Overall Totals for Properties", ".00", ".00", ".00", ".00", ".00"}));

  const BuiltList loss = BuildAnnualSummary(rec("P1", "E", "20071001", "Rates", 5, 0, 0).bytes(),
                                            kNames, y);
  ASSERT_EQ(loss.rows.size(), 13u);
  EXPECT_EQ(cells(loss, 9), (V{"Total for Smith St", "-5.00", ".00", ".00", "-5.00", ".00"}));
  EXPECT_EQ(cells(loss, 13),
            (V{"Overall Totals for Properties", "-5.00", ".00", ".00", "-5.00", ".00"}));
  for (int row : {9, 13}) {
    ASSERT_EQ(loss.rows[row - 2].red.size(), 2u);
    EXPECT_EQ(loss.rows[row - 2].red[1].col, 5);
    EXPECT_EQ(loss.rows[row - 2].red[1].element, reports::kSubTotals);
  }

  Pro gone = rec("P1", "R", "20071001", "", 0, 5, 0);
  gone.status = "X";
  EXPECT_TRUE(BuildAnnualSummary(gone.bytes(), kNames, y).noData);
  EXPECT_TRUE(BuildAnnualSummary("", kNames, y).noData);
}

TEST(AnnualSummaryTest, EveryDescriptionGetsItsRow) {
  std::vector<Pro> many;
  for (int i = 0; i < 70; ++i)
    many.push_back(rec("P1", "E", "20080101", ("D" + std::to_string(100 + i)).c_str(), 1, 0, 0));
  const BuiltList b = BuildAnnualSummary(File(many), kNames, YearEnding("30/06/2008"));
  EXPECT_EQ(cells(b, 7 + 69), (V{"D169", "1.00", ".00", "1.00", ".00", ".00"}));
  EXPECT_EQ(cells(b, 7 + 71), (V{"Total for Smith St", "-70.00", ".00", "-70.00", ".00", ".00"}));
}

}  // namespace
}  // namespace property
