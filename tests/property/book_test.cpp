// The property list and the deposits report and list as plain functions, checked cell by cell
// against figures worked by hand.
#include <gtest/gtest.h>

#include "platform/runtime/dates.h"
#include "property/book.h"
#include "property/property_test_support.h"

namespace property {
namespace {

using property_test::Dep;
using property_test::File;
using property_test::Misc;
using property_test::Pro;
using reports::ReportRow;

// The cells of a grid row as the builder left them (rows[0] is grid row 2).
const ReportRow& row(const BuiltList& b, int gridRow) { return b.rows.at(gridRow - 2); }

std::vector<std::string> cells(const BuiltList& b, int gridRow) {
  std::vector<std::string> c = row(b, gridRow).cells;
  c.resize(kColumns);
  return c;
}

std::vector<int> redCols(const BuiltList& b, int gridRow) {
  std::vector<int> cols;
  for (const auto& r : row(b, gridRow).red) cols.push_back(r.col);
  return cols;
}

std::string propertyFile() {
  Pro a;  // a purchase with its loan
  a.purchase = 300000;
  a.loan = 200000;
  Pro e;
  e.type = "E";
  e.date = "20070815";
  e.details = "Rates";
  e.expenses = 400;
  Pro r;
  r.type = "R";
  r.date = "20070801";
  r.income = 1500;
  Pro gone = e;  // marked for removal: not listed, not counted
  gone.status = "X";
  gone.expenses = 999;
  Pro p2;
  p2.code = "P2";
  p2.type = "E";
  p2.date = "20070901";
  p2.details = "Repairs";
  p2.expenses = -50;
  p2.gst = 1000000;  // never a real figure: shown and counted nowhere
  return File<Pro>({a, e, r, gone, p2});
}

const std::map<std::string, std::string> kNames = {{"P1", "Smith St"}, {"TD1", "Term deposit"}};

TEST(PropertyListTest, BlocksByCodeWithTotalsAndNetIncome) {
  const BuiltList b = BuildPropertyList(propertyFile(), kNames, Period{});
  ASSERT_EQ(b.rows.size(), 15u);  // rows 2 to 16
  EXPECT_EQ(b.records, 5);
  using V = std::vector<std::string>;
  const std::string e;
  EXPECT_EQ(cells(b, 2), V(12, e));
  EXPECT_EQ(cells(b, 3), (V{e, "P1", e, e, "Smith St", e, e, e, e, e, e, e}));
  EXPECT_EQ(row(b, 3).element, reports::kSubHeadings);
  EXPECT_EQ(cells(b, 4),
            (V{"1", "P1", "1/7/07", "A", e, "300000.00 ", e, "200000.00 ", e, e, e, e}));
  EXPECT_EQ(row(b, 4).element, reports::kBodyText);
  EXPECT_EQ(cells(b, 5), (V{"2", "P1", "15/8/07", "E", "Rates", e, e, e, "400.00 ", e, e, e}));
  EXPECT_EQ(cells(b, 6), (V{"3", "P1", "1/8/07", "R", e, e, e, e, e, e, "1500.00 ", e}));
  EXPECT_EQ(cells(b, 7), V(12, e));
  EXPECT_EQ(cells(b, 8), (V{e, e, e, e, "Totals P1", "300000.00 ", ".00 ", "200000.00 ", "400.00 ",
                            ".00 ", "1500.00 ", "1100.00 "}));
  EXPECT_EQ(row(b, 8).element, reports::kSubTotals);
  EXPECT_EQ(cells(b, 9), V(12, e));
  EXPECT_EQ(cells(b, 10), V(12, e));
  EXPECT_EQ(cells(b, 11), (V{e, "P2", e, e, e, e, e, e, e, e, e, e}));  // not in the codes list
  EXPECT_EQ(cells(b, 12), (V{"5", "P2", "1/9/07", "E", "Repairs", e, e, e, "(50.00)", e, e, e}));
  EXPECT_EQ(redCols(b, 12), std::vector<int>{9});
  EXPECT_EQ(row(b, 12).red.front().element, reports::kBodyText);
  EXPECT_EQ(cells(b, 14), (V{e, e, e, e, "Totals P2", ".00 ", ".00 ", ".00 ", "(50.00)", ".00 ",
                             ".00 ", "50.00 "}));
  EXPECT_EQ(redCols(b, 14), std::vector<int>{9});
  EXPECT_EQ(row(b, 14).red.front().element, reports::kSubTotals);
  EXPECT_EQ(cells(b, 16), (V{e, e, e, e, "OVERALL TOTALS", "300000.00 ", ".00 ", "200000.00 ",
                             "350.00 ", ".00 ", "1500.00 ", "1150.00 "}));
  EXPECT_EQ(row(b, 16).element, reports::kOverallTotals);
}

TEST(PropertyListTest, GstBelowAMillionCountsAndCodesCompareAsStored) {
  Pro a;
  a.gst = 999999.99;
  a.income = 10;
  Pro lower = a;  // another code to the list: case counts
  lower.code = "p1";
  lower.gst = 0;
  const BuiltList b = BuildPropertyList(File<Pro>({a, lower}), kNames, Period{});
  EXPECT_EQ(row(b, 4).cell(10), "999999.99 ");
  EXPECT_EQ(row(b, 6).cell(5), "Totals P1");
  EXPECT_EQ(row(b, 6).cell(12), "(999989.99)");  // (10 - 0) - 999999.99
  EXPECT_EQ(row(b, 9).cell(2), "p1");
  EXPECT_EQ(row(b, 9).cell(5), "");  // names are looked up by the trimmed code as stored
}

TEST(PropertyListTest, ADatedListShowsOnlyItsRange) {
  Period p;
  p.all = false;
  p.start = 20070801;
  p.end = 20070831;
  const BuiltList b = BuildPropertyList(propertyFile(), kNames, p);
  // P1: the rates (15/8) and the rent (1/8); P2 has nothing in the range and shows nothing.
  ASSERT_EQ(b.rows.size(), 8u);
  EXPECT_EQ(row(b, 3).cell(2), "P1");
  EXPECT_EQ(row(b, 4).cell(1), "2");
  EXPECT_EQ(row(b, 5).cell(1), "3");
  EXPECT_EQ(row(b, 7).cell(5), "Totals P1");
  EXPECT_EQ(row(b, 7).cell(12), "1100.00 ");
  EXPECT_EQ(row(b, 9).cell(5), "OVERALL TOTALS");
  EXPECT_EQ(row(b, 9).cell(6), ".00 ");
}

TEST(PropertyListTest, NoLiveRecordIsNoData) {
  Pro gone;
  gone.status = "X";
  EXPECT_TRUE(BuildPropertyList("", kNames, Period{}).noData);
  const BuiltList b = BuildPropertyList(gone.bytes(), kNames, Period{});
  EXPECT_TRUE(b.noData);
  EXPECT_TRUE(b.rows.empty());
}

std::string termDeposit() {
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
  Dep later = i1;  // after the period: nowhere in the report
  later.date = "20080801";
  later.interest = 999;
  return File<Dep>({in, i1, i2, out, later});
}

Period year0708() {
  Period p;
  p.all = false;
  p.start = 20070701;
  p.end = 20080630;
  p.startText = "01/07/2007";
  return p;
}

TEST(DepositsTest, ADatedReportBringsForwardWhatCameBefore) {
  const BuiltList b = BuildDeposits(termDeposit(), kNames, year0708(), true);
  using V = std::vector<std::string>;
  const std::string e;
  ASSERT_EQ(b.rows.size(), 7u);  // rows 2 to 8
  EXPECT_EQ(cells(b, 2), (V{e, "TD1", e, e, "Term deposit", e, e, e, e, e, e, e}));
  EXPECT_EQ(cells(b, 3),
            (V{e, "TD1", "1/7/07", e, "Brought Forward", "10250.00 ", e, e, e, e, e, e}));
  EXPECT_EQ(row(b, 3).element, reports::kBodyText);
  EXPECT_EQ(cells(b, 4), (V{"3", "TD1", "31/12/07", "I", e, e, "260.00 ", e, e, "260.00 ", e, e}));
  EXPECT_EQ(cells(b, 5), (V{"4", "TD1", "1/2/08", "C", e, "(5000.00)", e, e, e, e, e, e}));
  EXPECT_EQ(redCols(b, 5), std::vector<int>{6});
  EXPECT_EQ(cells(b, 6), (V{e, e, e, e, "Totals TD1       5510.00", "5250.00 ", "260.00 ", ".00 ",
                            ".00 ", "260.00 ", e, e}));
  EXPECT_EQ(row(b, 6).element, reports::kSubTotals);
  EXPECT_EQ(cells(b, 7), V(12, e));
  EXPECT_EQ(row(b, 7).element, reports::kSubTotals);
  EXPECT_EQ(cells(b, 8), (V{e, e, e, e, "OVERALL         5510.00", "5250.00 ", "260.00 ", ".00 ",
                            ".00 ", "260.00 ", e, e}));
  EXPECT_EQ(row(b, 8).element, reports::kOverallTotals);
}

TEST(DepositsTest, AllTransactionsListsEveryLiveRecord) {
  Dep a;
  a.code = "TD2";
  a.type = "I";
  a.interest = 100;
  a.expenses = 10;
  a.gst = 1;
  a.rate = 5.5f;
  a.period = 12;
  Dep b = a;
  b.interest = 0;
  b.gst = 0;
  b.expenses = 20;
  b.rate = 0;
  b.period = 0;
  Dep c = a;
  c.deposit = 0.5;
  c.interest = 0;
  c.expenses = 0;
  c.gst = 0;
  Dep x = a;
  x.status = "X";
  const BuiltList l = BuildDeposits(File<Dep>({a, x, b, c}), kNames, Period{}, false);
  using V = std::vector<std::string>;
  const std::string e;
  EXPECT_EQ(cells(l, 3), (V{"1", "TD2", "1/3/07", "I", e, e, "100.00 ", "10.00 ", "1.00 ", "89.00 ",
                            "5.50 ", "12"}));
  EXPECT_EQ(cells(l, 4), (V{"3", "TD2", "1/3/07", "I", e, e, e, "20.00 ", e, "(20.00)", e, e}));
  EXPECT_EQ(redCols(l, 4), std::vector<int>{10});
  EXPECT_EQ(row(l, 5).cell(6), ".50 ");
  EXPECT_EQ(row(l, 6).cell(5), "Totals TD2       69.50");  // .5 + 89 - 20
  EXPECT_EQ(row(l, 8).cell(5), "OVERALL         69.50");
}

TEST(DepositsTest, ADatedListShowsItsRangeOnly) {
  Dep other;
  other.code = "TD3";
  other.deposit = 7;  // before the range: its code shows nothing
  std::string file = termDeposit() + other.bytes();
  const BuiltList b = BuildDeposits(file, kNames, year0708(), false);
  ASSERT_EQ(b.rows.size(), 6u);
  EXPECT_EQ(row(b, 2).cell(2), "TD1");
  EXPECT_EQ(row(b, 3).cell(1), "3");
  EXPECT_EQ(row(b, 4).cell(1), "4");
  EXPECT_EQ(row(b, 5).cell(5), "Totals TD1       -4740.00");  // -5000 + 260
  EXPECT_EQ(row(b, 7).cell(5), "OVERALL         -4740.00");
}

TEST(DepositsTest, ACodeOnlyBeforeTheRangeShowsItsBalance) {
  Dep before;
  before.code = "TD3";
  before.deposit = 100;
  before.interest = 3;
  before.expenses = 1;
  const BuiltList b = BuildDeposits(before.bytes(), kNames, year0708(), true);
  ASSERT_EQ(b.rows.size(), 5u);
  EXPECT_EQ(row(b, 3).cell(5), "Brought Forward");
  EXPECT_EQ(row(b, 3).cell(6), "102.00 ");
  EXPECT_EQ(row(b, 4).cell(5), "Totals TD3       102.00");
  EXPECT_EQ(row(b, 4).cell(6), "102.00 ");
  EXPECT_EQ(row(b, 4).cell(7), ".00 ");
}

TEST(SourceTest, ACopyOnlyWhenTheEndLiesFarEnoughBack) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 7, 31));
  EXPECT_FALSE(ReadsCopy("20080701", 30));
  EXPECT_TRUE(ReadsCopy("20080630", 30));
  EXPECT_FALSE(ReadsCopy("20080728", 3));
  EXPECT_TRUE(ReadsCopy("20080727", 3));
  EXPECT_FALSE(ReadsCopy("20080831", 3));
  EXPECT_FALSE(ReadsCopy("not a date", 3));
}

TEST(CellCheckTest, TypedTextsByColumn) {
  struct Case {
    Kind kind;
    int col;
    std::string text, message, shown;
  };
  const Case cases[] = {
      {Kind::Property, 3, "31/2/08", "Not a valid date", ""},
      {Kind::Property, 3, "1/7/29", "", "1/7/29"},
      {Kind::Property, 9, "abc", "Data must be numeric.", ""},
      {Kind::Property, 9, "450", "", "450.00 "},
      {Kind::Property, 9, "-12.346", "", "(12.35)"},
      {Kind::Property, 9, "1e20", "Amounts must be below 100000000000", ""},
      // Every amount below 100,000,000,000 once rounded to the cent is taken.
      {Kind::Property, 6, "99999999999.50", "", "99999999999.50 "},
      {Kind::Property, 11, "-99999999999.99", "", "(99999999999.99)"},
      {Kind::Property, 7, "99999999999.995", "Amounts must be below 100000000000", ""},
      {Kind::Deposits, 6, "100000000000", "Amounts must be below 100000000000", ""},
      {Kind::Deposits, 11, "1e12", "Amounts must be below 100000000000", ""},
      {Kind::Property, 2, "abc", "", "abc"},
      {Kind::Property, 12, "abc", "", "abc"},
      {Kind::Deposits, 11, "5.678", "", "5.678"},
      {Kind::Deposits, 12, "6.4", "", "6"},
      {Kind::Deposits, 12, "40000", "The period is too long to be stored", ""},
      {Kind::Deposits, 10, "abc", "Data must be numeric.", ""},
  };
  for (const Case& c : cases) {
    const CellCheck got = CheckCell(c.kind, c.col, c.text);
    EXPECT_EQ(got.message, c.message) << c.col << " " << c.text;
    if (c.message.empty()) {
      EXPECT_EQ(got.shown, c.shown) << c.col << " " << c.text;
    }
  }
  EXPECT_EQ(CheckCell(Kind::Property, 3, "1/7/1929").dateKey, "19290701");
}

}  // namespace
}  // namespace property
