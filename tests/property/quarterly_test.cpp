// The quarterly property report as a plain function, checked cell by cell against figures
// worked by hand.
#include <gtest/gtest.h>

#include "property/book.h"
#include "property/property_test_support.h"

namespace property {
namespace {

using property_test::File;
using property_test::Pro;
using V = std::vector<std::string>;

// P2 is left out on purpose: its rows show what a code without a name looks like.
const std::map<std::string, std::string> kNames = {{"P1", "Smith St"}};
// Both ends belong to the quarter; the records dated 20051001 and 20051231 below are counted.
const Quarter kSecond{20051001, 20051231};  // of the year ending 30/06/2006

// Grid row 2 is rows[0], hence the 2 taken off. A row may hold fewer than six cells, so it is
// filled up with empty ones before comparing; a row past the end throws.
std::vector<std::string> cells(const BuiltList& b, int gridRow) {
  V c = b.rows.at(gridRow - 2).cells;
  c.resize(6);
  return c;
}

// Amounts not passed here, such as the purchase, stay 0 unless the test sets them afterwards.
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

// P1's net amount is 1000 - 500 - 50 - 20 = 430, and its total with GST is 1100 - 510 - 50 - 19 =
// 521. P2 has nothing in the quarter and adds zeros, so the overall total equals P1's.
TEST(QuarterlyReportTest, RentAndExpensesByDescriptionWithTheirTotals) {
  Pro gone = rec("P1", "R", "20051101", "", 0, 5000, 0);
  gone.status = "X";
  Pro bought = rec("P1", "A", "20050801", "", 0, 0, 0);
  bought.purchase = 250000;
  const std::string file = File<Pro>({
      bought,                                           // before the quarter
      rec("P1", "E", "20051001", "Rates", 400, 0, 0),   // its first day
      rec("P1", "E", "20051231", "Rates", 100, 0, 10),  // its last day
      rec("P1", "E", "20051115", "rates", 50, 0, 0),    // another description
      rec("P1", "E", "20051120", "", 20, 0, -1),        // no description, GST below 0
      rec("P1", "R", "20051015", "", 0, 1000, 100),     //
      rec("P1", "R", "20060101", "", 0, 999, 0),        // the next quarter
      gone,                                             // marked for removal
      rec("P2", "E", "20050701", "Repairs", 30, 0, 0),  // before: P2 shows zeros
  });
  const BuiltList b = BuildQuarterlyReport(file, kNames, kSecond);
  const std::string e;
  // Grid rows 2 to 18: eight for P1, a blank, five for P2, the rule, the overall total and a last
  // blank.
  ASSERT_EQ(b.rows.size(), 17u);
  EXPECT_EQ(cells(b, 2), (V{"P1", "Smith St", e, e, e, e}));
  EXPECT_EQ(b.rows[0].element, reports::kSubHeadings);
  EXPECT_EQ(cells(b, 3), (V{e, "INCOME", e, e, e, e}));
  EXPECT_EQ(cells(b, 4), (V{e, "Rent", "1000.00", "100.00", "1100.00", e}));
  EXPECT_EQ(cells(b, 5), (V{e, "Less EXPENSES", e, e, e, e}));
  EXPECT_EQ(cells(b, 6), (V{e, "Rates", "500.00", "10.00", "510.00", e}));
  EXPECT_EQ(cells(b, 7), (V{e, "rates", "50.00", e, "50.00", e}));
  // GST below 0 shows blank but still counts in the line: 20 - 1 = 19.
  EXPECT_EQ(cells(b, 8), (V{e, "- unnamed expense -", "20.00", e, "19.00", e}));
  EXPECT_EQ(cells(b, 9), (V{e, "Total for Smith St", "430.00", "109.00", "521.00", "521.00"}));
  EXPECT_EQ(b.rows[7].element, reports::kSubTotals);
  EXPECT_EQ(cells(b, 10), V(6, e));
  EXPECT_EQ(cells(b, 11), (V{"P2", e, e, e, e, e}));
  EXPECT_EQ(cells(b, 13), (V{e, "Rent", ".00", e, ".00", e}));
  EXPECT_EQ(cells(b, 15), (V{e, "Total for ", ".00", ".00", ".00", ".00"}));
  EXPECT_EQ(cells(b, 16), (V{e, e, e, e, e, "___________"}));
  EXPECT_EQ(cells(b, 17),
            (V{e, "Overall Total for Properties", "430.00", "109.00", "521.00", "521.00"}));
  EXPECT_EQ(b.rows[15].element, reports::kOverallTotals);
  EXPECT_EQ(cells(b, 18), V(6, e));
  // The headings in the column headings' font, the figures in the body's, both black.
  int headings = 0, body = 0;
  for (const StyledCell& c : b.styled) {
    EXPECT_EQ(c.colour, 0u);
    if (c.element == reports::kColumnHeadings) ++headings;
    if (c.element == reports::kBodyText) ++body;
  }
  // INCOME and Less EXPENSES, once for each of the two properties.
  EXPECT_EQ(headings, 4);
  // Five lines of figures, four of P1 and the Rent of P2, with four styled cells each; a blank GST
  // cell is styled too.
  EXPECT_EQ(body, 4 * 5);
}

// A file whose records all miss the quarter still gives a report with its total rows; only the
// empty file at the end sets noData.
TEST(QuarterlyReportTest, NothingInTheQuarterAndALoss) {
  const BuiltList none = BuildQuarterlyReport(rec("P1", "E", "20050701", "Rates", 5, 0, 0).bytes(),
                                              kNames, kSecond);
  EXPECT_EQ(none.row1Particulars, "NO CODE OR NAME");
  ASSERT_EQ(none.rows.size(), 7u);
  EXPECT_EQ(none.rows[3].cell(2), "Total for NO CODE OR NAME");
  EXPECT_EQ(none.rows[5].cell(2), "Overall Total for Properties");

  // With no income the total is 0 - 5 = -5.00, and just its last column is marked red.
  const BuiltList loss = BuildQuarterlyReport(rec("P1", "E", "20051001", "Rates", 5, 0, 0).bytes(),
                                              kNames, kSecond);
  ASSERT_EQ(loss.rows.size(), 9u);
  EXPECT_EQ(loss.rows[5].cell(6), "-5.00");  // row 7, the property's total
  ASSERT_EQ(loss.rows[5].red.size(), 1u);
  EXPECT_EQ(loss.rows[5].red[0].col, 6);
  EXPECT_EQ(loss.rows[5].red[0].element, reports::kSubTotals);
  EXPECT_EQ(loss.rows[7].red.size(), 1u);  // the overall total too
  EXPECT_EQ(loss.rows[7].red[0].element, reports::kOverallTotals);
  EXPECT_TRUE(BuildQuarterlyReport("", kNames, kSecond).noData);
}

TEST(QuarterlyReportTest, EveryDescriptionGetsItsLine) {
  std::vector<Pro> many;
  // Counting from 100 keeps the names the same length, so text order and file order agree and D169
  // is last either way.
  for (int i = 0; i < 70; ++i)
    many.push_back(rec("P1", "E", "20051101", ("D" + std::to_string(100 + i)).c_str(), 1, 0, 0));
  const BuiltList b = BuildQuarterlyReport(File(many), kNames, kSecond);
  EXPECT_EQ(b.rows[4 + 69].cell(2), "D169");
  // The row after the 70 expense lines is the total: 70 lines of 1 dollar against no rent.
  EXPECT_EQ(b.rows[4 + 70].cell(3), "-70.00");
}

}  // namespace
}  // namespace property
