// The step after an accepted edit of a trading row: the edited cell put in its form, and the
// row's totals, averages, prices and gains worked out again from its texts. Every expected
// figure below is worked out by hand from the row's cells.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "txnlist/recalc_row.h"

namespace {

using txnlist::AfterTradingEdit;
using txnlist::UnitsAnswer;

using Cells = std::vector<std::string>;

// A row as the list shows it: column c is cells[c - 1].
Cells RowOf(std::initializer_list<std::pair<int, std::string>> cells) {
  Cells row(35);
  for (const auto& [col, text] : cells) row[static_cast<std::size_t>(col - 1)] = text;
  return row;
}

// 1000 bought 1/10/1999 at 1.50 (costs 20, GST 2), sold 1/3/2001 at 2.00 (costs 15, GST 1.50).
Cells SoldRow(const std::string& memo = "Sold at last") {
  return RowOf({{1, "4"},        {2, "ABC"},     {3, "S"},       {4, "1/10/99"}, {5, "1"},
                {6, "1000"},     {7, "1.50"},    {8, "20.00"},   {9, "2.00"},    {18, "1522.00"},
                {19, "1.522"},   {21, "1/3/01"}, {22, "2.00"},   {23, "15.00"},  {24, "1.50"},
                {25, "1983.50"}, {26, "1.9835"}, {28, "461.50"}, {29, "461.50"}, {30, memo},
                {31, "1"},       {33, "101"},    {35, "000"}});
}

// 100 bought at 2.00, no costs, no GST.
Cells BoughtRow(const std::string& type = "B") {
  return RowOf({{1, "2"},
                {2, "XYZ"},
                {3, type},
                {4, "3/4/05"},
                {5, "1"},
                {6, "100"},
                {7, "2.00"},
                {18, "200.00"},
                {19, "2.00"},
                {35, "000"}});
}

struct Recalculation : ::testing::Test {
  core::State state;
  int asked = 0;
  UnitsAnswer answer = UnitsAnswer::Neither;
  Recalculation() { core::SetNumberFormats(state); }
  std::vector<int> edit(Cells& row, int col, const std::string& typed) {
    row[static_cast<std::size_t>(col - 1)] = typed;
    const txnlist::TradingRowRecalc how{state, [this] {
                                          ++asked;
                                          return answer;
                                        }};
    return AfterTradingEdit(row, col, how);
  }
};

TEST_F(Recalculation, TheEditedCellIsPutInItsColumnsForm) {
  struct Case {
    int col;
    std::string typed, shown;
  };
  const Case cases[] = {
      {2, " bhp ", "BHP"},
      {3, " b ", "B"},
      {4, "1-7-2005", "1/7/05"},
      {4, "5 March 2007", "5/3/07"},
      {10, "", ""},
      {21, "30/06/2031", "30/6/31"},
      {5, "3.6", "4"},
      {5, "x", "1"},
      {5, "", "1"},
      {20, "123.45", "123.5"},
      {27, "0", "0.0"},
      {34, "i", "I"},
      {35, "12", "012"},
      {35, "abc", "000"},
      {30, "  memo  ", "  memo  "},
      {31, " 2 ", " 2 "},
  };
  for (const Case& c : cases) {
    Cells row = BoughtRow();
    const Cells before = row;
    const std::vector<int> changed = edit(row, c.col, c.typed);
    EXPECT_EQ(row[static_cast<std::size_t>(c.col - 1)], c.shown) << "column " << c.col;
    EXPECT_EQ(changed, std::vector<int>{c.col}) << "column " << c.col;
    for (int other = 1; other <= 35; ++other) {
      if (other == c.col) continue;
      const auto i = static_cast<std::size_t>(other - 1);
      EXPECT_EQ(row[i], before[i]) << "column " << other << " after an edit of " << c.col;
    }
  }
  EXPECT_EQ(asked, 0);
}

TEST_F(Recalculation, BuyCostsOnAPurchaseGiveTheTotalAndAverage) {
  Cells row = BoughtRow();
  const std::vector<int> changed = edit(row, 8, "12.5");
  EXPECT_EQ(row[7], "12.50");
  EXPECT_EQ(row[17], "212.50");
  EXPECT_EQ(row[18], "2.125");
  EXPECT_EQ(row[6], "2.00");
  EXPECT_EQ(row[8], ".00");  // GST shown in its format, still 0: not marked
  EXPECT_EQ(changed, (std::vector<int>{8, 18, 19}));
  EXPECT_EQ(row[21], "");  // a purchase's sale columns are not touched
  EXPECT_EQ(row[27], "");
}

TEST_F(Recalculation, ASecondInstalmentCountsInTheTotal) {
  Cells row = BoughtRow("2");
  row[9] = "1/9/05";
  row[11] = "5.00";  // instalment costs
  row[12] = ".50";   // instalment GST
  // 100 x 2.00 + 100 x 0.50 + 5.00 + 0.50 = 255.50; 255.50 / 100 = 2.555
  edit(row, 11, "0.5");
  EXPECT_EQ(row[10], ".50");
  EXPECT_EQ(row[17], "255.50");
  EXPECT_EQ(row[18], "2.555");
}

TEST_F(Recalculation, ATypedTotalGivesThePriceAndIsUsedAsTyped) {
  Cells row = BoughtRow();
  row[7] = "10.00";
  // (250.004 - 10) / 100 = 2.40004 -> 2.4000 in the price format; 250.004 / 100 = 2.50004
  const std::vector<int> changed = edit(row, 18, "250.004");
  EXPECT_EQ(row[17], "250.00");
  EXPECT_EQ(row[6], "2.40");
  EXPECT_EQ(row[18], "2.50004");
  EXPECT_EQ(changed, (std::vector<int>{18, 7, 19}));
}

TEST_F(Recalculation, UnitsOfASoldParcelAskWhatToWorkOut) {
  struct Case {
    UnitsAnswer answer;
    std::vector<std::pair<int, std::string>> shown;
    std::vector<int> changed;
  };
  const Case cases[] = {
      // 500 x 1.50 + 20 + 2 = 772.00; 500 x 2.00 - 15 - 1.50 = 983.50; gain 211.50 (both
      // dates after the freeze: the nominal gain); 772 / 500 = 1.544; 983.5 / 500 = 1.967
      {UnitsAnswer::TotalCost,
       {{18, "772.00"},
        {19, "1.544"},
        {25, "983.50"},
        {26, "1.967"},
        {28, "211.50"},
        {29, "211.50"},
        {7, "1.50"},
        {22, "2.00"}},
       {6, 18, 19, 25, 26, 28, 29}},
      // (1522 - 22) / 500 = 3.00; (1983.50 + 16.50) / 500 = 4.00; 1522 / 500 = 3.044;
      // 1983.5 / 500 = 3.967; the totals and the gain stay
      {UnitsAnswer::UnitPrice,
       {{7, "3.00"},
        {22, "4.00"},
        {19, "3.044"},
        {26, "3.967"},
        {18, "1522.00"},
        {25, "1983.50"},
        {28, "461.50"}},
       {6, 7, 19, 22, 26}},
      {UnitsAnswer::Neither, {{7, "1.50"}, {18, "1522.00"}, {26, "1.9835"}}, {6}},
  };
  for (const Case& c : cases) {
    Cells row = SoldRow();
    answer = c.answer;
    asked = 0;
    const std::vector<int> changed = edit(row, 6, "500");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(row[5], "500");
    for (const auto& [col, text] : c.shown)
      EXPECT_EQ(row[static_cast<std::size_t>(col - 1)], text) << "column " << col;
    EXPECT_EQ(changed, c.changed);
  }
}

TEST_F(Recalculation, TheQuestionIsAskedForEveryParcelButOnlyPurchasesAndSalesAreWorkedOut) {
  for (const std::string type : {"Z", "M", "B"}) {
    Cells row = BoughtRow(type);
    answer = UnitsAnswer::TotalCost;
    asked = 0;
    edit(row, 6, "0");
    EXPECT_EQ(asked, 1) << type;
    EXPECT_EQ(row[5], "") << type;  // no units: the quantity format shows nothing
    EXPECT_EQ(row[17], "200.00") << type;
  }
  Cells shortSell = BoughtRow("Z");
  const std::vector<int> changed = edit(shortSell, 7, "3");
  EXPECT_EQ(shortSell[6], "3.00");
  EXPECT_EQ(shortSell[17], "200.00");
  EXPECT_EQ(changed, std::vector<int>{7});
}

TEST_F(Recalculation, AnUnindexedMemoKeepsTheCapitalGainAtNothing) {
  // Bought 1/10/1995 at index 100.0, sold after the freeze (index 123.4): indexed cost
  // 1522 x 1.234 = 1878.148, proceeds 1983.50, gain 105.35; "NI" in the memo: none.
  for (const auto& [memo, gain] :
       {std::pair{std::string("Held"), std::string("105.35")},
        std::pair{std::string("NI bought from an estate"), std::string(".00")}}) {
    Cells row = SoldRow(memo);
    row[3] = "1/10/95";
    row[19] = "100.0";
    edit(row, 23, "15");
    EXPECT_EQ(row[27], gain) << memo;
    EXPECT_EQ(row[28], "461.50") << memo;
    EXPECT_EQ(row[19], "100.0") << memo;  // an index the gain used is not written back
    EXPECT_EQ(row[26], "") << memo;
  }
}

TEST_F(Recalculation, CellsAreReadAsTheChecksReadThem) {
  Cells row = BoughtRow();
  edit(row, 7, "1,000");
  EXPECT_EQ(row[6], "1000.00");
  EXPECT_EQ(row[17], "100000.00");
  EXPECT_EQ(txnlist::ReadCell("(5)"), -5);
  EXPECT_EQ(txnlist::ReadCell(" 12abc"), 12);
  EXPECT_EQ(txnlist::ReadCell(""), 0);
}

}  // namespace
