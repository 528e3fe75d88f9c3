// The current options status report built into a grid from hand-made options files; every
// expected text, colour and figure below is worked out by hand from the report's rules.
#include "reports/current/options_status.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "framework/graph.h"
#include "framework/recording_errors.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/numformat.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"

namespace reports {
namespace {

using Row = std::vector<std::string>;
using rt::Currency;

constexpr ui::Color kRed = 192, kBlue = 16711680, kMagenta = 16711935;
constexpr ui::Color kCyan = 16777152, kYellow = 12648447;

struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

// An option record of `type` with `open` of `contracts` still open, 1000 units a contract.
core::OptionRecord option(const std::string& code, const std::string& type, int open, int contracts,
                          double total, float average = 0) {
  core::OptionRecord r;
  r.Status = " ";
  r.OptCode = code;
  r.OptType = type;
  r.ContractDate = "20040301";
  r.ExpiryDate = "18/12/04";
  r.OpenContracts = Currency::fromInt(open);
  r.Contracts = Currency::fromInt(contracts);
  r.TotalAmount = Currency::fromDouble(total);
  r.AvgContractCost = average;
  r.UnitsPerContract = Currency::fromInt(1000);
  return r;
}

class OptionsStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"data", "values"}) std::filesystem::create_directories(folder / f);
    state.PortfolioDataFolder = folder / "data/";
    state.MarketValuesFolder = folder / "values/";
    state.OptionFileName = "Smith.Opt";
    state.ValuationDate = "30/6/05";
    state.ReportPriceFormat = "######0.00##";
    state.Font2Name = "Courier New";
    state.Font2Size = "9";
    for (int e = 0; e < 8; ++e)
      state.ReportStyleTable[e] = {"Arial", "10", "False", "False", "False", "False", "0"};
    sheet.SS1.setMaxCol(10);
    sheet.SS1.setMaxRow(1);
    prices("ABCKO1,0.31\r\n xyzpl2 ,0.10\r\nDEFKC3,0.05\r\n");
  }
  void file(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(folder / path, bytes);
  }
  void prices(const std::string& text) { file("values/30Jun05.mv", text); }
  void options(const std::vector<core::OptionRecord>& records) {
    std::string bytes;
    for (const auto& r : records) bytes += r.write();
    file("data/Smith.Opt", bytes);
  }
  // The worked example: two bought calls of one code (one untouched, one partly closed) with
  // a sale between, a removed call, a written call and a bought put.
  std::vector<core::OptionRecord> fixture() {
    auto removed = option("ABCKO1", "CB", 1, 1, 250.00, 250.0f);
    removed.Status = "X";
    return {option("ABCKO1", "CB", 10, 10, 2530.00, 253.0f),
            option("ABCKO1", "CB", 3, 5, 1200.00, 240.0f),
            option("ABCKO1", "CS", 0, 2, 600.00),
            removed,
            option("DEFKC3", "WC", 2, 2, 300.00, 150.0f),
            option("XYZPL2", "PB", 4, 4, 600.00, 150.0f)};
  }
  OptionsStatus build() {
    graph.clear();
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 10, 1);
    sheet.SS1.setMaxRow(1);
    return ShowOptStatus(state, errors, sheet.SS1, graph, "30Jun05.mv");
  }
  Row row(int r) {
    Row texts;
    for (int c = 1; c <= 10; ++c) texts.push_back(sheet.SS1.textRC(r, c));
    return texts;
  }
  std::string cell(int r, int c) { return sheet.SS1.textRC(r, c); }
  ui::Color colour(int r, int c) { return sheet.SS1.cellColor(r, c); }
  const ui::CellStyle& style(int r, int c) { return sheet.SS1.cellStyle(r, c); }

  files_test::TempFolder folder;
  core::State state;
  GraphTable graph;
  reports_test::RecordingErrors errors;
  scenario::TestHost host;
  ui::Application app{host};
  Sheet sheet;
};

TEST_F(OptionsStatusTest, WorkedExample) {
  options(fixture());
  const OptionsStatus out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_TRUE(errors.messages.empty());
  ASSERT_EQ(sheet.SS1.maxRow(), 15);
  const std::vector<Row> expected = {
      {"", "OPTION HOLDINGS:", "", "", "", "", "", "", "", ""},
      {"", "Calls :", "", "", "", "", "", "", "", ""},
      {"ABCKO1", "", "13000", "13", "0.25", "3250.00", ".31", "4030.00", "780.00 ", "24% "},
      {"", "OPEN CALL Totals :", "", "", "", "3250.00", "", "4030.00", "780.00 ", "24% "},
      {"", "", "", "", "", "", "", "", "", ""},
      {"", "Puts :", "", "", "", "", "", "", "", ""},
      {"XYZPL2", "", "4000", "4", "0.15", "600.00", ".10", "400.00", "(200.00)", "(33%)"},
      {"", "OPEN PUT Totals :", "", "", "", "600.00", "", "400.00", "(200.00)", "(33%)"},
      {"", "Overall OPEN Totals :", "", "", "", "3850.00", "", "4430.00", "580.00 ", "15% "},
      {"", "", "", "", "", "", "", "", "", ""},
      {"", "Written Calls", "", "", "", "", "", "", "", ""},
      {"DEFKC3", "", "2000", "2", "0.15", "300.00", ".05", "", "", ""},
      {"", "", "", "", "", "", "", "", "", ""},
      {"", "Written Puts", "", "", "", "", "", "", "", ""},
      {"", "Overall Written Proceeds :", "", "", "", "300.00", "", "", "", ""},
  };
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(row(r), expected[r - 1]) << "row " << r;

  // The losing put shows its loss in the report's grid font in dark red; totals in the body
  // text's font.
  for (int c : {9, 10}) {
    EXPECT_EQ(colour(7, c), kRed) << c;
    EXPECT_EQ(sheet.SS1.cellFont(7, c).name, "Courier New");
    EXPECT_EQ(colour(8, c), kRed) << c;
    EXPECT_EQ(sheet.SS1.cellFont(8, c).name, "Arial");
  }
  for (int c : {8}) EXPECT_NE(colour(7, c), kRed);
  for (int r : {3, 4, 9, 12, 15}) EXPECT_NE(colour(r, 9), kRed) << r;

  // The totals rows are boxed and filled across the whole row.
  for (int r : {4, 8, 15})
    for (int c : {1, 10}) {
      EXPECT_EQ(style(r, c).fillPattern, 1);
      EXPECT_EQ(style(r, c).fillForeground, kCyan) << r;
    }
  EXPECT_EQ(style(9, 5).fillForeground, kYellow);
  // Lines above and below the row and at its two ends, none between its cells.
  EXPECT_EQ(style(9, 5).border, (std::array<int, 4>{0, 0, 1, 1}));
  EXPECT_EQ(style(9, 1).border[0], 1);
  EXPECT_EQ(style(9, 10).border[1], 1);
  EXPECT_EQ(style(3, 5).fillPattern, 0);

  ASSERT_EQ(graph.count(), 2);
  EXPECT_EQ(graph(1).Label, "ABCKO1  ");
  EXPECT_FLOAT_EQ(graph(1).Amount, 780.0f);
  EXPECT_EQ(graph(2).Label, "XYZPL2  ");
  EXPECT_FLOAT_EQ(graph(2).Amount, -200.0f);
}

TEST_F(OptionsStatusTest, NoOptionData) {
  // A missing file, an empty one and one holding only removed records alike; none is created.
  auto removed = option("ABCKO1", "CB", 1, 1, 250.00);
  removed.Status = "X";
  for (int k = 0; k < 3; ++k) {
    if (k == 1) options({});
    if (k == 2) options({removed});
    build();
    EXPECT_EQ(sheet.SS1.maxRow(), 1) << k;
    EXPECT_EQ(cell(1, 2), " There is no option data") << k;
    EXPECT_EQ(graph.count(), 0);
    if (k == 0) {
      EXPECT_FALSE(std::filesystem::exists(folder / "data/Smith.Opt"));
    }
  }
}

// A file whose last record was cut short (a copy or a disk that stopped part way) holds only its
// whole records: the piece of an open call after the bought put lists no call.
TEST_F(OptionsStatusTest, ARecordCutShortAtTheEndIsNoOption) {
  const std::string put = option("XYZPL2", "PB", 4, 4, 600.00, 150.0f).write();
  const std::string call = option("ABCKO1", "CB", 10, 10, 2530.00, 253.0f).write();
  for (const std::size_t kept : {std::size_t{1}, call.size() / 2, call.size() - 1}) {
    SCOPED_TRACE(kept);
    file("data/Smith.Opt", put + call.substr(0, kept));
    const OptionsStatus out = build();
    EXPECT_FALSE(out.failed);
    EXPECT_TRUE(errors.messages.empty());
    ASSERT_EQ(sheet.SS1.maxRow(), 13);
    EXPECT_EQ(row(3), (Row{"", "OPEN CALL Totals :", "", "", "", ".00", "", ".00", ".00 ", "% "}));
    EXPECT_EQ(row(6), (Row{"XYZPL2", "", "4000", "4", "0.15", "600.00", ".10", "400.00", "(200.00)",
                           "(33%)"}));
    EXPECT_EQ(graph.count(), 1);
  }
}

TEST_F(OptionsStatusTest, NothingOpenLeavesTheFrameAtZero) {
  options({option("ABCKO1", "CB", 0, 10, 2530.00, 253.0f), option("ABCKO1", "CS", 0, 10, 3000),
           option("DEFKC3", "WC", 0, 2, 300.00)});
  build();
  ASSERT_EQ(sheet.SS1.maxRow(), 12);
  EXPECT_EQ(row(3), (Row{"", "OPEN CALL Totals :", "", "", "", ".00", "", ".00", ".00 ", "% "}));
  EXPECT_EQ(row(6), (Row{"", "OPEN PUT Totals :", "", "", "", ".00", "", ".00", ".00 ", "% "}));
  EXPECT_EQ(row(7), (Row{"", "Overall OPEN Totals :", "", "", "", ".00", "", ".00", ".00 ", "% "}));
  EXPECT_EQ(cell(12, 2), "Overall Written Proceeds :");
  EXPECT_EQ(cell(12, 6), ".00");
  EXPECT_EQ(graph.count(), 0);
}

TEST_F(OptionsStatusTest, AveragesCostsAndGroups) {
  prices("ABCKO1,0.31\r\nABCKO2,0.40\r\n");
  options({
      option("ABCKO1", "CB", 3, 3, 2530.00, 843.3333f),  // 0.8433333...: rounded, marked
      option("ABCKO2", "CB", 2, 2, 500.00, 250.0f),      // 0.25: no mark after one
      option("ABCKO3", "CB", 1, 1, 0.00),                // no cost: average 0, profit = value
      option("ABCKO1", "CB", 1, 1, 100.00, 100.0f),      // the code again: a run of its own
      option("ABCKO4", "CB", 1, 3, 999.99, 333.3333f),   // partly closed: average x open
  });
  build();
  EXPECT_EQ(cell(3, 5), "0.8433*");
  EXPECT_EQ(cell(4, 5), "0.25");
  EXPECT_EQ(row(5), (Row{"ABCKO3", "", "1000", "1", "0.00", ".00", ".00", ".00", ".00 ", "% "}));
  EXPECT_EQ(cell(6, 1), "ABCKO1");
  EXPECT_EQ(cell(6, 6), "100.00");
  // 1 x 333.3333 (a float: 333.333282...) kept at four decimals, then cents: 333.33.
  EXPECT_EQ(cell(7, 6), "333.33");
  EXPECT_EQ(cell(7, 4), "1");
  EXPECT_EQ(cell(7, 3), "1000");
}

TEST_F(OptionsStatusTest, WrittenGroupsWithoutUnitsShowNothing) {
  options({option("DEFKC3", "WC", -1, 2, 300.00, 150.0f), option("DEFKP1", "WP", 2, 2, 80.00),
           option("DEFKP2", "WP", 1, 1, 0.00)});
  build();
  // Calls: none shown; puts: one with its average and one without a cost (no average).
  EXPECT_EQ(cell(9, 2), "Written Calls");
  EXPECT_EQ(cell(10, 2), "");
  EXPECT_EQ(cell(11, 2), "Written Puts");
  EXPECT_EQ(row(12), (Row{"DEFKP1", "", "2000", "2", "0.04", "80.00", ".00", "", "", ""}));
  EXPECT_EQ(row(13), (Row{"DEFKP2", "", "1000", "1", "", ".00", ".00", "", "", ""}));
  EXPECT_EQ(cell(14, 6), "80.00");
}

TEST_F(OptionsStatusTest, StopLossMarksThePercentage) {
  // One contract of 100 units costing 100.00 a row: the price is the percentage plus one.
  struct Case {
    int stopLoss;
    double price;
    ui::Color colour;
  } cases[] = {{-20, 0.75, kBlue},    {-20, 0.80, kBlue},   {-20, 0.81, kMagenta},
               {-20, 0.82, kMagenta}, {-20, 0.83, 0},       {30, 1.30, kBlue},
               {30, 1.45, kBlue},     {30, 1.28, kMagenta}, {30, 1.29, kMagenta},
               {30, 1.27, 0}};
  for (const Case& c : cases) {
    state.StopLoss = c.stopLoss;
    prices("ABCKO1," + rt::toText(c.price) + "\r\n");
    auto r = option("ABCKO1", "CB", 1, 1, 100.00);
    r.UnitsPerContract = Currency::fromInt(100);
    options({r});
    build();
    EXPECT_EQ(colour(3, 10), c.colour) << c.stopLoss << " " << c.price;
    // With a stop loss set a loss is not shown in red.
    EXPECT_NE(colour(3, 9), kRed) << c.stopLoss << " " << c.price;
  }
}

// Figures past the 32-bit range are shown as the money type holds them; one past the money
// range is told once and leaves no half-made row.
TEST_F(OptionsStatusTest, LargeFiguresAreShownAndAnOverflowIsToldWithNoHalfRow) {
  options({option("ABCKO1", "CB", 10000, 10000, 1000.00)});
  prices("ABCKO1,310\r\n");
  OptionsStatus out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(row(3), (Row{"ABCKO1", "", "10000000", "10000", "0.0001", "1000.00", "310.00",
                         "3100000000.00", "3099999000.00 ", "309999900% "}));
  EXPECT_EQ(row(4), (Row{"", "OPEN CALL Totals :", "", "", "", "1000.00", "", "3100000000.00",
                         "3099999000.00 ", "309999900% "}));

  prices("ABCKO1,1000000000000\r\n");
  errors.messages.clear();
  out = build();
  EXPECT_TRUE(out.failed);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("Overflow"), std::string::npos) << errors.messages[0];
  for (int r = 1; r <= sheet.SS1.maxRow(); ++r) EXPECT_NE(cell(r, 1), "ABCKO1") << "row " << r;
}

TEST_F(OptionsStatusTest, PricesMatchWithoutCaseOrBlanksAndAMissingFileIsReported) {
  options({option("xyzpl2", "PB", 1, 1, 100.00)});
  build();
  EXPECT_EQ(cell(6, 7), ".10");

  std::filesystem::remove(folder / "values/30Jun05.mv");
  const OptionsStatus out = build();
  EXPECT_TRUE(out.noPrices);
  EXPECT_EQ(sheet.SS1.maxRow(), 1);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("30Jun05.mv"), std::string::npos);
}

// Figures past their range, one row each: options each a window could have stored whose figure
// is past the range of money; it is told once through the report's handler, never shown.
TEST_F(OptionsStatusTest, FiguresPastTheirRangeAreToldOnceAndNeverShown) {
  auto tiny = option("ABCKO1", "CB", 1, 1, 99999999999, 99999999999.0f);
  tiny.UnitsPerContract = Currency::fromDouble(0.0001);
  auto many = option("ABCKO1", "CB", 1, 1, 1000, 1000);
  many.UnitsPerContract = Currency::fromInt(90000000);
  const struct {
    const char* what;
    core::OptionRecord record;
    std::string prices;
    const char* never;
  } cases[] = {
      // 99,999,999,999 / 0.0001 = 999,999,999,990,000.
      {"a group's average cost", tiny, "ABCKO1,0.31\r\n", "9999999999900"},
      // 90,000,000 units x 100,000,000 = 9e15.
      {"a group's value", many, "ABCKO1,100000000\r\n", "9000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options({c.record});
    prices(c.prices);
    errors.messages.clear();
    const OptionsStatus out = build();
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(errors.messages.size(), 1u);
    if (errors.messages.empty()) continue;
    EXPECT_NE(errors.messages[0].find("Overflow Error 6"), std::string::npos) << errors.messages[0];
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
      for (int col = 1; col <= 10; ++col)
        EXPECT_EQ(cell(r, col).find(c.never), std::string::npos) << cell(r, col);
  }
}

}  // namespace
}  // namespace reports
