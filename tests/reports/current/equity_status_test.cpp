// The current equity status report built into a grid from hand-made portfolio files; every
// expected text and figure below is worked out by hand from the report's rules.
#include "reports/current/equity_status.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "core/dates_numbers.h"
#include "core/record_image.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/graph.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/child_told.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"

namespace reports {
namespace {

using reports_test::Lot;

// Four distinct values, so the colour found in a cell tells which style element painted it. SetUp
// gives them to elements 5, 3, 4 and 7 of the style table.
constexpr ui::Color kBody = 0, kSub = 128, kHead = 32768, kTotals = 8388608;

// The grid is a member built with its form as parent. The Form base is constructed before members,
// so *this can already be passed to SS1.
struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

Lot lot(const std::string& code, const std::string& type, double units, double buyTotal) {
  Lot l;
  l.code = code;
  l.type = type;
  l.units = units;
  l.buyTotal = buyTotal;
  return l;
}

// A sold parcel of type "S". Units and cost are fixed at 100 because the cases look only at the
// sale date, which decides whether the sale falls in the year, and at the gain, which is summed as
// given.
Lot sale(const std::string& code, const std::string& sold, double gainLoss) {
  Lot l = lot(code, "S", 100, 100);
  l.sellDate = sold;
  l.gainLoss = gainLoss;
  return l;
}

// A record of the ASX codes list: code, name, flag, class, spare.
std::string listed(const std::string& code, const std::string& name) {
  core_test::Image i;
  i.text(code, 6).text(name, 30).text(" ", 1).text("005", 3).text("", 64);
  return i.bytes();
}

// The defaults describe a record the report counts: blank status, type "D" and a date inside the
// year to 30/6/08. A test can therefore change one field and know that this field alone caused a
// record to be left out.
struct Dividend {
  std::string status = " ", code = "ABC", date = "20071001", type = "D";
  double franked = 0, unfranked = 0, withheld = 0, imputed = 0;
  std::array<double, 10> extended{};
};

// Writes the fields in record order and at fixed widths. They are told apart by position alone, so
// a changed width or order shifts every later field. The ten extended amounts follow the four main
// ones directly.
std::string image(const Dividend& d) {
  core_test::Image i;
  i.text(d.status, 1).text(d.code, 8).text(d.date, 8).text(d.type, 1).text("div", 30);
  using reports_test::raw;
  i.fixed(raw(d.franked)).fixed(raw(d.unfranked)).fixed(raw(d.withheld)).fixed(raw(d.imputed));
  for (double x : d.extended) i.fixed(raw(x));
  i.fixed(0).text("   ", 3).fixed(0).text("8", 1).text(" ", 1).text("", 11);
  return i.bytes();
}

// Each test starts with its own temporary folder, state and empty grid, writes the input files it
// needs, then calls build() and reads the cells back. TestHost is declared before the Application
// that takes it because members are constructed in declaration order.
class EquityStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"data", "temp", "values"})
      std::filesystem::create_directories(folder / f);
    // The folder settings keep their trailing slash because file names are appended to them
    // directly, as the expected messages for a missing price file and for absent trading data
    // show.
    state.PortfolioDataFolder = folder / "data/";
    state.TempFolder = folder / "temp/";
    state.MarketValuesFolder = folder / "values/";
    state.EquityFileName = "Smith.Equ";
    state.DividendFileName = "Smith.Div";
    // Selects the trading file in the data folder. When it is false the report reads
    // temp/TempEQY.tmp instead and its caption says "Recalculated".
    state.UseCurrentHoldings = true;
    // Day, month, two-digit year. The year to date then runs from 1/7/07 to 30/6/08, and the sale
    // and dividend dates in the tests are chosen around those two ends.
    state.ValuationDate = "30/6/08";
    state.ReportPriceFormat = "######0.00##";
    // The position in this array is the style element's index. Elements 0, 1, 2 and 6 share 0 with
    // the body element 5, so a cell holding 0 does not show which of those five was used.
    const ui::Color colours[8] = {0, 0, 0, kSub, kHead, kBody, 0, kTotals};
    for (int e = 0; e < 8; ++e)
      state.ReportStyleTable[e] = {
          "Arial", "10", "False", "False", "False", "False", std::to_string(colours[e])};
    sheet.SS1.setMaxCol(9);
    // The report begins on row 1 and enlarges the grid as it goes, so a row count still at 1
    // afterwards shows that nothing was built.
    sheet.SS1.setMaxRow(1);
  }
  void file(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(folder / path, bytes);
  }
  void prices(const std::string& text) { file("values/30Jun08.mv", text); }
  // The name passed here must match the one prices() writes, since the report looks for it in
  // MarketValuesFolder.
  EquityStatus build() { return ShowEQYStatus(state, errors, sheet.SS1, graph, "30Jun08.mv"); }
  // The texts of columns 1 to 9 of a row.
  std::vector<std::string> row(int r) {
    std::vector<std::string> texts;
    for (int c = 1; c <= 9; ++c) texts.push_back(sheet.SS1.textRC(r, c));
    return texts;
  }
  ui::Color colour(int r, int c) { return sheet.SS1.cellColor(r, c); }

  files_test::TempFolder folder;
  core::State state;
  reports_test::RecordingErrors errors;
  scenario::TestHost host;
  ui::Application app{host};
  Sheet sheet;
  GraphTable graph;
};

// A price file this account may not read is told as the failure it is, never read as a file
// of no prices: no report is made from it.
TEST_F(EquityStatusTest, APriceFileThatCannotBeReadIsToldAndNoReportMade) {
  // Only the superuser can run the child under another account, and the superuser itself could
  // read the file whatever its mode. The check therefore needs both root and the change of
  // account.
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to read as another account";
  prices("\"ABC\",3.10\r\n");
  file("data/ASXCodes.lst", listed("ABC", "ABC LIMITED"));
  file("data/Smith.Equ", image(lot("ABC", "B", 1000, 2519.95)));
  ASSERT_EQ(::chmod((folder / "values/30Jun08.mv").c_str(), 0), 0);
  // The other account must be able to pass through the temporary folder. Without this the refusal
  // would come from the folder and the test would not reach the price file's own mode of 0.
  ASSERT_EQ(::chmod(folder.dir().c_str(), 0755), 0);
  // The child's changes to the grid and the error list do not reach this process, so the outcome
  // is packed into one string: the result, each message, then the text of cell (2,7). The expected
  // string ends in "|" because that cell stays empty.
  const std::string told = files_test::toldByChild(
      [&] {
        std::string t = build().failed ? "failed" : "made";
        for (const std::string& m : errors.messages) t += "|" + m;
        return t + "|" + sheet.SS1.textRC(2, 7);
      },
      files_test::Account{40041, {}, std::nullopt});
  EXPECT_EQ(told,
            "failed|Error: There is a file access problem. Check paths in Folder Locations\r\n\"" +
                folder / "values/30Jun08.mv" +
                "\" cannot be used by this account (permission denied)|");
}

// A holding past the 32-bit range of units shows its units and average as they are.
TEST_F(EquityStatusTest, UnitsPastTheThirtyTwoBitRangeAreShownAsTheyAre) {
  // 3,000,000,000 units exceed the signed 32-bit limit of 2,147,483,647. The average is
  // 6,000,000,000 / 3,000,000,000 = 2.00, the value 3,000,000,000 x 3.10 = 9,300,000,000, and the
  // gain of 3,300,000,000 is 55% of cost.
  prices("\"ABC\",3.10\r\n");
  file("data/Smith.Equ", image(lot("ABC", "B", 3000000000, 6000000000)));
  EXPECT_FALSE(build().failed);
  EXPECT_EQ(row(2), (std::vector<std::string>{"ABC", "", "3000000000", "2.00", "6000000000.00 ",
                                              "3.10", "9300000000.00 ", "3300000000.00 ", "55% "}));
}

// One portfolio that passes through every section: priced and unpriced holdings, a skipped record,
// a short sell, sales inside and outside the year, and dividends.
TEST_F(EquityStatusTest, WorkedExampleCellByCell) {
  file("data/ASXCodes.lst", listed("ABC", "ABC LIMITED") + listed("XYZ", "XYZ MINING"));
  prices("\"ABC\",3.10\r\n\"XYZ\",1.805\r\n\"SHT\",2.00\r\n");
  Lot removed = lot("ABC", "B", 100, 250);
  // Status "X" takes the lot out of the report. Had it counted, ABC would show 1600 units instead
  // of 1500.
  removed.status = "X";
  Lot shortSell = lot("SHT", "Z", 1000, 0);
  // A short sell carries its amount in the sell total while its buy total is 0. The report shows
  // that 2500 in the cost column.
  shortSell.sellTotal = 2500;
  file("data/Smith.Equ",
       image(lot("ABC", "B", 1000, 2519.95)) + image(lot("ABC", "B", 500, 1319.95)) +
           image(removed) + image(sale("ABC", "20080315", 200)) +
           image(sale("ABC", "20070630", 999)) + image(lot("MNO", "B", 200, 500)) +
           image(shortSell) + image(lot("XYZ", "B", 333, 600)));
  Dividend inYear;
  inYear.date = "20070915";
  inYear.franked = 70;
  inYear.imputed = 30;
  Dividend before;
  // The day before the year starts, so the 500 must not appear in the dividend lines.
  before.date = "20070630";
  before.franked = 500;
  file("data/Smith.Div", image(inYear) + image(before));

  const EquityStatus out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(out.caption, "Current Equity Status Report @ 30/6/08");
  using Row = std::vector<std::string>;
  EXPECT_EQ(row(1), (Row{"", "HOLDINGS :", "", "", "", "", "", "", ""}));
  // Cost is 2519.95 + 1319.95 = 3839.90, the average 3839.90 / 1500 = 2.5599, and the value 1500 x
  // 3.10 = 4650.00. The gain of 810.10 is 21.1% of cost and is shown as a whole percentage.
  EXPECT_EQ(row(2), (Row{"ABC", "ABC LIMITED", "1500", "2.5599", "3839.90 ", "3.10", "4650.00 ",
                         "810.10 ", "21% "}));
  // MNO is in neither the codes list nor the price file. Its name stays blank and its value is
  // nil, so the whole cost of 500 shows as a 100% loss, and the code is reported in out.unpriced.
  EXPECT_EQ(row(3),
            (Row{"MNO", "", "200", "2.50", "500.00 ", ".00", ".00 ", "(500.00)", "(100%)"}));
  // 333 x 1.805 = 601.065, shown as 601.07. The gain of 1.065 is under 0.2% of cost, and a
  // percentage that rounds to zero is written with no digit, just "% ".
  EXPECT_EQ(row(4), (Row{"XYZ", "XYZ MINING", "333", "1.8018", "600.00 ", "1.805", "601.07 ",
                         "1.07 ", "% "}));
  EXPECT_EQ(row(5), Row(9));
  EXPECT_EQ(row(6), (Row{"", "Current Holdings Totals :", "", "", "4939.90 ", "", "5251.07 ",
                         "311.17 ", "6% "}));
  EXPECT_EQ(row(7), Row(9));
  EXPECT_EQ(row(8), (Row{"", "Short Sells", "", "", "", "", "", "", ""}));
  // The gain on a short sell runs the other way: 2500 received less 2000 to buy back is 500, or
  // 20% of the 2500.
  EXPECT_EQ(row(9),
            (Row{"SHT", "", "1000", "2.50", "2500.00 ", "2.00", "2000.00 ", "500.00 ", "20% "}));
  // The second totals take the short sell away from both sides: 4939.90 - 2500 = 2439.90 and
  // 5251.07 - 2000 = 3251.07. The difference, 811.17, is 33% of the reduced cost.
  EXPECT_EQ(row(11), (Row{"", "Current Holdings Totals :", "", "", "2439.90 ", "", "3251.07 ",
                          "811.17 ", "33% "}));
  EXPECT_EQ(row(13), (Row{"", "SALES 1/7/07 to 30/6/08", "", "", "", "", "", "", ""}));
  EXPECT_EQ(row(14), (Row{"", "Actual Profit(Loss) : ", "", "200.00 ", "", "", "", "", ""}));
  EXPECT_EQ(sheet.SS1.textRC(15, 2), "DIVIDEND SUMMARY 1/7/07 to 30/6/08");
  const std::pair<const char*, const char*> lines[] = {{"Fully Franked ", "70.00 "},
                                                       {"Unfranked", ".00 "},
                                                       {"Imputed Credits", "30.00 "},
                                                       {"Withholding Tax", ".00 "}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sheet.SS1.textRC(16 + i, 2), lines[i].first);
    EXPECT_EQ(sheet.SS1.textRC(16 + i, 4), lines[i].second);
  }
  EXPECT_EQ(sheet.SS1.textRC(20, 2), "");
  EXPECT_EQ(sheet.SS1.textRC(21, 2), "Total Dividends");
  // Franked 70 plus imputed credits 30. Imputed credits add to the total, while withholding tax is
  // taken from it.
  EXPECT_EQ(sheet.SS1.textRC(21, 4), "100.00 ");
  // The last report row is the one after the total line on row 21. The grid is longer because the
  // dividend section reserves 16 rows below its header on row 15: four fixed lines, ten extended
  // ones, a blank and the total.
  EXPECT_EQ(out.lastReportRow, 22);
  EXPECT_EQ(sheet.SS1.maxRow(), 31);
  EXPECT_EQ(out.unpriced, std::vector<std::string>{"MNO"});

  // Colours: the elements' own, losses red from column 8, the short sell's cost red.
  struct Cell {
    int r, c;
    ui::Color colour;
  } cells[] = {{1, 2, kSub},     {2, 8, kBody},  {2, 9, kBody},    {3, 7, kBody}, {3, 8, kLossRed},
               {3, 9, kLossRed}, {4, 8, kBody},  {6, 8, kTotals},  {8, 2, kHead}, {9, 4, kBody},
               {9, 5, kLossRed}, {9, 8, kBody},  {11, 9, kTotals}, {13, 2, kSub}, {14, 4, kBody},
               {15, 2, kSub},    {16, 4, kBody}, {30, 2, kBody},   {31, 2, kBody}};
  for (const Cell& c : cells) EXPECT_EQ(colour(c.r, c.c), c.colour) << c.r << "," << c.c;

  // One bar per code, holdings first and short sells after, with no bar for the totals. Labels
  // keep the eight-character padding of the stored code, and XYZ carries 1.065 rather than the
  // 1.07 shown in its cell.
  const std::pair<const char*, float> bars[] = {
      {"ABC     ", 810.1f}, {"MNO     ", -500.0f}, {"XYZ     ", 1.065f}, {"SHT     ", 500.0f}};
  ASSERT_EQ(graph.count(), 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(graph(i).Label, bars[i - 1].first);
    EXPECT_FLOAT_EQ(graph(i).Amount, bars[i - 1].second);
  }
}

TEST_F(EquityStatusTest, RecalculatedCopiesAndTheirCaption) {
  state.UseCurrentHoldings = false;
  prices("\"ABC\",2\r\n");
  file("data/Smith.Equ", image(lot("ABC", "B", 10, 10)));
  // Both files exist with different units and cost, so 20 and 30.00 in the grid prove which one
  // was read.
  file("temp/TempEQY.tmp", image(lot("ABC", "B", 20, 30)));
  const EquityStatus out = build();
  EXPECT_EQ(out.caption, "Recalculated Equity Status Report @ 30/6/08");
  EXPECT_EQ(sheet.SS1.textRC(2, 3), "20");
  EXPECT_EQ(sheet.SS1.textRC(2, 5), "30.00 ");
}

TEST_F(EquityStatusTest, RunningCostRoundedToCentsAfterEveryLot) {
  prices("\"ABC\",1\r\n");
  // 1000.125 shows 1000.13; adding 500.125 gives 1500.255, shown 1500.26 (not 1500.25).
  file("data/Smith.Equ", image(lot("ABC", "B", 1, 1000.125)) + image(lot("ABC", "B", 1, 500.125)));
  build();
  EXPECT_EQ(sheet.SS1.textRC(2, 5), "1500.26 ");
}

// A group ends when another held code appears. Sales, short sells and type "M" records in between
// do not end it, so the lots of 10 and 30 join while the ABC lot after DEF starts a new row.
TEST_F(EquityStatusTest, LotsOfOneCodeGroupAcrossSalesAndShorts) {
  prices("\"ABC\",1\r\n\"DEF\",1\r\n");
  Lot shortSell = lot("ABC", "Z", 5, 0);
  shortSell.sellTotal = 10;
  Lot note = lot("ABC", "M", 999, 999);
  file("data/Smith.Equ", image(lot("ABC", "B", 10, 10)) + image(sale("ABC", "20080101", 1)) +
                             image(shortSell) + image(note) + image(lot("ABC", "2", 30, 30)) +
                             image(lot("DEF", "1", 1, 1)) + image(lot("ABC", "3", 7, 7)));
  build();
  // ABC 40, DEF 1, then ABC again as the unsorted file holds it; the short sell apart.
  EXPECT_EQ(sheet.SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(sheet.SS1.textRC(2, 3), "40");
  EXPECT_EQ(sheet.SS1.textRC(3, 1), "DEF");
  EXPECT_EQ(sheet.SS1.textRC(4, 1), "ABC");
  EXPECT_EQ(sheet.SS1.textRC(4, 3), "7");
  EXPECT_EQ(sheet.SS1.textRC(8, 2), "Short Sells");
  EXPECT_EQ(sheet.SS1.textRC(9, 3), "5");
}

TEST_F(EquityStatusTest, StopLossMarksByPercentage) {
  // Each code cost 100 for 100 units, so its percentage is 100 x price - 100.
  struct Case {
    int stopLoss;
    const char* price;
    ui::Color mark;
  } cases[] = {
      {-10, "0.75", kStopBlue},    {-10, "0.90", kStopBlue},    {-10, "0.905", kStopMagenta},
      {-10, "0.92", kStopMagenta}, {-10, "0.925", kBody},       {20, "1.35", kStopBlue},
      {20, "1.20", kStopBlue},     {20, "1.195", kStopMagenta}, {20, "1.18", kStopMagenta},
      {20, "1.175", kBody},        {0, "0.999", kLossRed},      {0, "1", kBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stopLoss) + " at " + c.price);
    state.StopLoss = c.stopLoss;
    prices(std::string("\"ABC\",") + c.price + "\r\n");
    file("data/Smith.Equ", image(lot("ABC", "B", 100, 100)));
    // A new grid for each case keeps colours left by the previous one from satisfying the checks.
    Sheet fresh;
    fresh.SS1.setMaxCol(9);
    fresh.SS1.setMaxRow(1);
    ShowEQYStatus(state, errors, fresh.SS1, graph, "30Jun08.mv");
    EXPECT_EQ(fresh.SS1.cellColor(2, 9), c.mark);
    // With a stop loss set a loss is never red.
    EXPECT_EQ(fresh.SS1.cellColor(2, 8), c.mark == kLossRed ? kLossRed : kBody);
    // The total row has the same percentage as the only holding but takes no stop loss mark. It
    // turns red just where the holding itself does.
    EXPECT_EQ(fresh.SS1.cellColor(4, 9), c.mark == kLossRed ? kLossRed : kTotals);
  }
}

TEST_F(EquityStatusTest, StopLossLegend) {
  // The near figure lies two points from the limit in the direction of zero: 10 gives 8 and -10
  // gives -8. A limit of 1 steps past zero to -1. Figures that are not negative get a leading
  // space in place of the sign.
  struct Case {
    int stopLoss;
    bool active;
    const char *title, *reached, *near;
  } cases[] = {{10, true, "Stop Loss Active", " 10%", " 8%"},
               {-10, true, "Stop Loss Active", "-10%", "-8%"},
               {1, true, "Stop Loss Active", " 1%", "-1%"},
               {0, false, "Stop Loss Not Active", "", ""}};
  for (const Case& c : cases) {
    const StopLossLegend l = StopLossLegendFor(c.stopLoss);
    EXPECT_EQ(l.active, c.active) << c.stopLoss;
    EXPECT_EQ(l.title, c.title) << c.stopLoss;
    EXPECT_EQ(l.reached, c.reached) << c.stopLoss;
    EXPECT_EQ(l.near, c.near) << c.stopLoss;
  }
}

// Amounts in "########.00 ;(########.00)" and "########.00", percentages in
// "###0.00\% ;(###0.00\%)" and "###0.00\%", and amounts in "#######.000 ;(#######.000)":
// rounded half away from zero, the negative section (or sign) for any amount below nothing,
// even one that rounds to nothing.
TEST_F(EquityStatusTest, AmountsAndPercentagesAsTheirPatternsWriteThem) {
  // Raw 49 is 0.0049, which is .00 to cents but .005 to thousandths, while 50 is exactly half a
  // cent and goes up to .01. The smallest 64-bit value is included because its magnitude has no
  // positive 64-bit counterpart, so plain negation would overflow.
  struct Case {
    std::int64_t raw;  // ten-thousandths
    const char *amount, *money, *lotPercent, *codePercent, *thousandths;
  } cases[] = {
      {0, ".00 ", ".00", "0.00% ", "0.00%", ".000 "},
      {4, ".00 ", ".00", "0.00% ", "0.00%", ".000 "},
      {5, ".00 ", ".00", "0.00% ", "0.00%", ".001 "},
      {49, ".00 ", ".00", "0.00% ", "0.00%", ".005 "},
      {50, ".01 ", ".01", "0.01% ", "0.01%", ".005 "},
      {-4, "(.00)", "-.00", "(0.00%)", "-0.00%", "(.000)"},
      {-49, "(.00)", "-.00", "(0.00%)", "-0.00%", "(.005)"},
      {-50, "(.01)", "-.01", "(0.01%)", "-0.01%", "(.005)"},
      {9950, "1.00 ", "1.00", "1.00% ", "1.00%", ".995 "},
      {12345678, "1234.57 ", "1234.57", "1234.57% ", "1234.57%", "1234.568 "},
      {-12345649, "(1234.56)", "-1234.56", "(1234.56%)", "-1234.56%", "(1234.565)"},
      {1000000000000, "100000000.00 ", "100000000.00", "100000000.00% ", "100000000.00%",
       "100000000.000 "},
      {std::numeric_limits<std::int64_t>::min(), "(922337203685477.58)", "-922337203685477.58",
       "(922337203685477.58%)", "-922337203685477.58%", "(922337203685477.581)"}};
  for (const Case& c : cases) {
    const rt::Currency value = rt::Currency::fromRaw(c.raw);
    EXPECT_EQ(AmountText(value), c.amount) << c.raw;
    EXPECT_EQ(core::MoneyText(value), c.money) << c.raw;
    EXPECT_EQ(LotPercentText(value), c.lotPercent) << c.raw;
    EXPECT_EQ(CodePercentText(value), c.codePercent) << c.raw;
    EXPECT_EQ(ThousandthsText(value), c.thousandths) << c.raw;
  }
}

TEST_F(EquityStatusTest, FiguresRoundedToTenThousandthsFromTheirShortestDecimal) {
  // 0.00015 is 1.5 ten-thousandths and goes to the even 2, and 0.00025 is 2.5 and also goes to 2.
  // The larger pair does the same: a final 12.5 gives 12 and 13.5 gives 14.
  struct Case {
    double value;
    std::int64_t raw;
  } cases[] = {{0.0, 0},
               {-0.0, 0},
               {1.23456, 12346},
               {-1.23454, -12345},
               {2.675, 26750},
               {0.1 + 0.2, 3000},
               {0.00001, 0},
               // Halves go to the even place by their decimal text, whatever the binary
               // value lies just below or above.
               {0.00015, 2},
               {-0.00015, -2},
               {0.00025, 2},
               {1234567.89125, 12345678912},
               {1234567.89135, 12345678914},
               {12345678901.23456, 123456789012346}};
  for (const Case& c : cases) EXPECT_EQ(CurrencyOf(c.value).raw(), c.raw) << c.value;
}

// Writes a whole record and reads back selected fields. Negative numbers check that signs survive,
// and text comes back padded to its stored width, 8 characters for the code and 30 for the memo.
TEST_F(EquityStatusTest, ParcelFieldsReadFromTheStoredRecord) {
  core::TradingRecord r;
  r.Code = "ABC";
  r.TransType = "2";
  r.TransNo = -7;
  r.BuyDate = "20060701";
  r.SellDate = "20080101";
  r.Units = rt::Currency::fromRaw(10005000);
  r.BuyTotal = rt::Currency::fromRaw(25199500);
  r.SellTotal = rt::Currency::fromRaw(-1);
  r.BuyAUC = 2.51995f;
  r.BuyIndex = 125.5f;
  r.SellAUC = -0.25f;
  r.Memo = "NI bought on the float";
  r.IndClass = 131;
  r.BuyPrice = 9.5f;  // a neighbour of the fields read, left alone
  const std::string bytes = r.write();
  const ParcelFields p = ReadParcelFields(bytes);
  EXPECT_EQ(p.Code, "ABC     ");
  EXPECT_EQ(p.TransType, "2");
  EXPECT_EQ(p.TransNo, -7);
  EXPECT_EQ(p.BuyDate, "20060701");
  EXPECT_EQ(p.SellDate, "20080101");
  EXPECT_EQ(p.Units.raw(), 10005000);
  EXPECT_EQ(p.BuyTotal.raw(), 25199500);
  EXPECT_EQ(p.SellTotal.raw(), -1);
  EXPECT_EQ(p.BuyAUC, 2.51995f);
  EXPECT_EQ(p.BuyIndex, 125.5f);
  EXPECT_EQ(p.SellAUC, -0.25f);
  EXPECT_EQ(p.Memo, "NI bought on the float        ");
  EXPECT_EQ(p.IndClass, 131);
}

TEST_F(EquityStatusTest, YearToDateFromTheValuationDate) {
  // The year starts on the latest 1 July that is not after the valuation date, so 1/7/08 is both
  // start and end of its own period. An empty date gives zeros and no text.
  struct Case {
    const char* date;
    std::int32_t start, end;
    const char* startText;
  } cases[] = {{"30/6/08", 20070701, 20080630, "1/7/07"},
               {"1/7/08", 20080701, 20080701, "1/7/08"},
               {"31/12/08", 20080701, 20081231, "1/7/08"},
               {"", 0, 0, ""}};
  for (const Case& c : cases) {
    const YearToDate p = YearToDateOf(c.date);
    EXPECT_EQ(p.start, c.start) << c.date;
    EXPECT_EQ(p.end, c.end) << c.date;
    EXPECT_EQ(p.startText, c.startText) << c.date;
  }
}

TEST_F(EquityStatusTest, SalesAndDividendsAtBothEndsOfTheYear) {
  prices("\"ABC\",1\r\n");
  // The gains are separate powers of two, so the total identifies the records counted: 3 can only
  // be 1 + 2, the sales on the first and last day. The sales one day outside and the one with no
  // date are left out.
  file("data/Smith.Equ", image(lot("ABC", "B", 1, 1)) + image(sale("ABC", "20070701", 1)) +
                             image(sale("ABC", "20080630", 2)) + image(sale("ABC", "20070630", 4)) +
                             image(sale("ABC", "20080701", 8)) + image(sale("ABC", "", 16)));
  auto div = [](const char* date, const char* type, const char* status, double franked) {
    Dividend d;
    d.date = date;
    d.type = type;
    d.status = status;
    d.franked = franked;
    return image(d);
  };
  // The same scheme for dividends. The last two dates are inside the year, but type "C" and status
  // "X" each exclude a record.
  file("data/Smith.Div", div("20070701", "D", " ", 1) + div("20080630", "D", " ", 2) +
                             div("20070630", "D", " ", 4) + div("20080701", "D", " ", 8) +
                             div("20071001", "C", " ", 16) + div("20071001", "D", "X", 32));
  build();
  // Holdings on rows 1 to 5, the sales on 6 and 7, the dividends from 8.
  EXPECT_EQ(sheet.SS1.textRC(7, 2), "Actual Profit(Loss) : ");
  EXPECT_EQ(sheet.SS1.textRC(7, 4), "3.00 ");
  EXPECT_EQ(sheet.SS1.textRC(9, 4), "3.00 ");  // fully franked
  EXPECT_EQ(sheet.SS1.textRC(14, 2), "Total Dividends");
  EXPECT_EQ(sheet.SS1.textRC(14, 4), "3.00 ");
}

TEST_F(EquityStatusTest, ExtendedDividendAmounts) {
  // An extended amount is shown under the heading with its own index, so the texts reveal which of
  // the ten amounts produced a line.
  for (int j = 0; j < 10; ++j) state.ExtendedDividendHeadings[j][0] = "Extra " + std::to_string(j);
  struct Case {
    const char* name;
    std::array<double, 10> extended;
    std::vector<int> shown;  // headings with a line, in order
    const char* total;
  } cases[] = {
      {"all ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "63.00 "},
      // Franked 10 less withholding 2, then the amounts: 8 + 55; 8 + 1 + 0.004 + 0.001; 8 - 2.
      // Amounts that show as .00 get no line but still enter the total.
      {"too small to show", {1, 0.004, 0, 0.001, 0, 0, 0, 0, 0, 0}, {0}, "9.01 "},
      {"negative", {0, 0, -2, 0, 0, 0, 0, 0, 0, 0}, {2}, "6.00 "},
  };
  prices("\"ABC\",1\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dividend d;
    d.franked = 10;
    d.withheld = 2;
    d.extended = c.extended;
    file("data/Smith.Div", image(d));
    Sheet fresh;
    fresh.SS1.setMaxCol(9);
    fresh.SS1.setMaxRow(1);
    const EquityStatus out = ShowEQYStatus(state, errors, fresh.SS1, graph, "30Jun08.mv");
    // No trading file: the message, then the dividend header on row 2.
    const int h = 2;
    EXPECT_EQ(fresh.SS1.textRC(h, 2), "DIVIDEND SUMMARY 1/7/07 to 30/6/08");
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(fresh.SS1.textRC(h + 5 + static_cast<int>(i), 2),
                "Extra " + std::to_string(c.shown[i]));
    // The last line before the blank: four fixed lines below the header, then one for each
    // extended amount shown. The total's row thus moves with the number of lines, while the grid's
    // length stays at h + 16.
    const int r = h + 4 + static_cast<int>(c.shown.size());
    EXPECT_EQ(fresh.SS1.textRC(r + 1, 2), "");
    EXPECT_EQ(fresh.SS1.textRC(r + 2, 2), "Total Dividends");
    EXPECT_EQ(fresh.SS1.textRC(r + 2, 4), c.total);
    EXPECT_EQ(out.lastReportRow, r + 3);
    EXPECT_EQ(fresh.SS1.maxRow(), h + 16);
  }
}

TEST_F(EquityStatusTest, NoTradingAndNoDividendData) {
  prices("\"ABC\",1\r\n");
  const EquityStatus out = build();
  const std::string path = state.PortfolioDataFolder + "Smith.Equ";
  EXPECT_EQ(sheet.SS1.textRC(1, 2), " No Trading data in file " + path);
  EXPECT_EQ(colour(1, 2), kSub);
  EXPECT_EQ(sheet.SS1.textRC(2, 2), "DIVIDEND SUMMARY 1/7/07 to 30/6/08");
  EXPECT_EQ(sheet.SS1.textRC(3, 2), " No Dividend data ");
  EXPECT_EQ(sheet.SS1.maxRow(), 3);
  EXPECT_EQ(out.lastReportRow, 3);
  EXPECT_EQ(graph.count(), 0);
}

// With no units left the holdings header and totals still appear, around a blank row. The total
// percentage is 0 because there is no cost to divide by.
TEST_F(EquityStatusTest, EverythingSoldLeavesZeroTotals) {
  prices("\"ABC\",1\r\n");
  file("data/Smith.Equ", image(sale("ABC", "20080101", 5)));
  build();
  EXPECT_EQ(sheet.SS1.textRC(1, 2), "HOLDINGS :");
  EXPECT_EQ(sheet.SS1.textRC(2, 2), "");
  EXPECT_EQ(sheet.SS1.textRC(3, 2), "Current Holdings Totals :");
  EXPECT_EQ(sheet.SS1.textRC(3, 5), ".00 ");
  EXPECT_EQ(sheet.SS1.textRC(3, 9), "% ");
  EXPECT_EQ(sheet.SS1.textRC(5, 2), "SALES 1/7/07 to 30/6/08");
  EXPECT_EQ(graph.count(), 0);
}

// A holding without cost would mean dividing by zero, so its percentage is set to 100 instead of
// being computed.
TEST_F(EquityStatusTest, AZeroCostIsAHundredPercent) {
  prices("\"ABC\",1\r\n");
  file("data/Smith.Equ", image(lot("ABC", "B", 10, 0)));
  build();
  EXPECT_EQ(sheet.SS1.textRC(2, 4), "0.00");
  EXPECT_EQ(sheet.SS1.textRC(2, 9), "100% ");
  // The total's cost is 0 too: its percentage is 0.
  EXPECT_EQ(sheet.SS1.textRC(4, 9), "% ");
}

TEST_F(EquityStatusTest, AnUnreadableDividendFileIsReportedAndTheRowsStay) {
  prices("\"ABC\",1\r\n");
  file("data/Smith.Equ", image(lot("ABC", "B", 10, 10)));
  // A folder under the dividend file's name exists but cannot be read as a file, which is a
  // failure and not the same as having no dividend data.
  std::filesystem::create_directories(folder / "data/Smith.Div");
  const EquityStatus out = build();
  EXPECT_TRUE(out.failed);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(sheet.SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(sheet.SS1.textRC(7, 2), "Actual Profit(Loss) : ");
}

TEST_F(EquityStatusTest, AMissingPriceFileIsNamedAndNothingIsBuilt) {
  // The trading file is present, so the missing price file alone stops the report.
  file("data/Smith.Equ", image(lot("ABC", "B", 10, 10)));
  const EquityStatus out = build();
  EXPECT_TRUE(out.noPrices);
  EXPECT_EQ(errors.messages,
            std::vector<std::string>{"Current Equity Status: The market value file " +
                                     state.MarketValuesFolder + "30Jun08.mv cannot be found"});
  EXPECT_EQ(sheet.SS1.maxRow(), 1);
  EXPECT_EQ(sheet.SS1.textRC(1, 2), "");
}

TEST_F(EquityStatusTest, ThePriceFileIsFoundWithoutRegardToCase) {
  // The name differs from the one build() asks for only in case. On a case-sensitive file system
  // an exact lookup would miss it.
  file("values/30JUN08.MV", "\"ABC\",2\r\n");
  file("data/Smith.Equ", image(lot("ABC", "B", 10, 10)));
  const EquityStatus out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_EQ(sheet.SS1.textRC(2, 7), "20.00 ");
}

// A loss's font comes from its element's fields as they are at the call: a table changed
// between two cells gives the second the new font.
TEST_F(EquityStatusTest, AdjFntTakesTheElementAsItIsNow) {
  // The index of the element that SetUp colours with kBody.
  constexpr int kBodyText = 5;
  state.ReportStyleTable[kBodyText] = {"Courier New", "9", "True", "False", "False", "False", "0"};
  sheet.SS1.SetSelection(1, 1, 1, 1);
  // Acts on the cell selected just before, so each call needs its own SetSelection. The font comes
  // from the table but the colour from the last argument: the table says 0 and the cell gets 255.
  AdjFnt(state, sheet.SS1, kBodyText, 255);
  state.ReportStyleTable[kBodyText] = {"Courier New", "11", "False", "True", "False", "False", "0"};
  sheet.SS1.SetSelection(1, 2, 1, 2);
  AdjFnt(state, sheet.SS1, kBodyText, 128);
  EXPECT_EQ(sheet.SS1.cellFont(1, 1), (ui::Font{"Courier New", 9, true, false, false, false}));
  EXPECT_EQ(colour(1, 1), 255u);
  EXPECT_EQ(sheet.SS1.cellFont(1, 2), (ui::Font{"Courier New", 11, false, true, false, false}));
  EXPECT_EQ(colour(1, 2), 128u);
}

}  // namespace
}  // namespace reports
