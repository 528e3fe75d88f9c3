// The unrealised capital gains report built into a grid from hand-made portfolio files; every
// expected text and figure below is worked out by hand from the report's rules.
#include "reports/current/unrealised_gains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/state.h"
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
using Row = std::vector<std::string>;

constexpr ui::Color kRed = 192;

struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

Lot parcel(const std::string& code, const std::string& type, double units,
           const std::string& bought, double buyTotal, float auc, float index) {
  Lot l;
  l.code = code;
  l.type = type;
  l.units = units;
  l.buyDate = bought;
  l.buyTotal = buyTotal;
  l.buyAuc = auc;
  l.buyIndex = index;
  return l;
}

Lot abc() { return parcel("ABC", "B", 1000, "20030701", 2520.00, 2.52f, 0); }
Lot def() { return parcel("DEF", "B", 500, "19980315", 1000.00, 2.00f, 120.0f); }
Lot ins() { return parcel("INS", "2", 1000, "20050301", 1500.00, 1.50f, 123.4f); }
Lot xyz() { return parcel("XYZ", "B", 500, "19980315", 1000.00, 2.00f, 120.0f); }
Lot removed() {
  Lot l = parcel("XYZ", "B", 100, "19980315", 200.00, 2.00f, 120.0f);
  l.status = "X";
  return l;
}

class UnrealisedGainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"data", "values"}) std::filesystem::create_directories(folder / f);
    state.PortfolioDataFolder = folder / "data/";
    state.MarketValuesFolder = folder / "values/";
    state.EquityFileName = "Smith.Equ";
    state.ValuationDate = "30/6/05";
    state.ReportPriceFormat = "######0.00##";
    state.CpiIndex = 123.4f;
    state.CapitalGainDiscount = rt::Currency::fromInt(50);
    state.IncludeLosses = false;
    for (int e = 0; e < 8; ++e)
      state.ReportStyleTable[e] = {"Arial", "10", "False", "False", "False", "False", "0"};
    sheet.SS1.setMaxCol(13);
    sheet.SS1.setMaxRow(1);
    prices("\"ABC\",3.10\r\n\"DEF\",2.50\r\n\"INS\",1.20\r\n\"XYZ\",1.80\r\n");
  }
  void file(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(folder / path, bytes);
  }
  void prices(const std::string& text) { file("values/30Jun05.mv", text); }
  void trading(const std::vector<Lot>& lots) {
    std::string bytes;
    for (const Lot& l : lots) bytes += reports_test::image(l);
    file("data/Smith.Equ", bytes);
  }
  UnrealisedGains build(bool firstBuild = true) {
    return ShowHowMuch(state, errors, sheet.SS1, {"30Jun05.mv", "20050630", brokerage, firstBuild});
  }
  // An emptied grid, as Report Format leaves it before the next build.
  void clear() {
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 13, 1);
    sheet.SS1.setMaxRow(1);
  }
  Row row(int r) {
    Row texts;
    for (int c = 1; c <= 13; ++c) texts.push_back(sheet.SS1.textRC(r, c));
    return texts;
  }
  std::string cell(int r, int c) { return sheet.SS1.textRC(r, c); }
  ui::Color colour(int r, int c) { return sheet.SS1.cellColor(r, c); }

  files_test::TempFolder folder;
  core::State state;
  float brokerage = 1;
  reports_test::RecordingErrors errors;
  scenario::TestHost host;
  ui::Application app{host};
  Sheet sheet;
};

TEST_F(UnrealisedGainsTest, WorkedExampleLossesExcluded) {
  trading({abc(), def(), ins(), xyz(), removed()});
  const UnrealisedGains out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_TRUE(errors.messages.empty());
  ASSERT_EQ(sheet.SS1.maxRow(), 10);
  EXPECT_EQ(row(1), (Row{"", "HOLDINGS :", "", "", "", "", "Brokerage =", "1.%", "", "", "",
                         "Index  123.4", ""}));
  EXPECT_EQ(row(2), (Row{"ABC", "1/7/03", "1000", "2.52", "2520.00 ", "n/a", "3.10", "31.00 ",
                         "3069.00 ", "549.00 ", "274.50 ", "", "1.5"}));
  EXPECT_EQ(row(3), (Row{"Total", "", "1000", "2.52", "2520.00 ", "", "", "31.00 ", "3069.00 ",
                         "549.00 ", "274.50 ", "", ""}));
  EXPECT_EQ(row(4), (Row{"DEF", "15/3/98", "500", "2.00", "1000.00 ", "1028.333 ", "2.50", "12.50 ",
                         "1237.50 ", "237.50 ", "118.75 ", "209.17 ", "1.0283"}));
  EXPECT_EQ(row(5), (Row{"Total", "", "500", "2.00", "1000.00 ", "", "", "12.50 ", "1237.50 ",
                         "237.50 ", "118.75 ", "209.17 ", ""}));
  EXPECT_EQ(row(6), (Row{"INS", "1/3/05", "1000", "1.50", "1500.00 ", "1500.000 ", "1.20", "12.00 ",
                         "1188.00 ", "(312.00)", "", "", "0"}));
  EXPECT_EQ(row(7), (Row{"Total", "", "1000", "1.50", "1500.00 ", "", "", "12.00 ", "1188.00 ",
                         "(312.00)", "", "", ""}));
  EXPECT_EQ(row(8), (Row{"XYZ", "15/3/98", "500", "2.00", "1000.00 ", "1028.333 ", "1.80", "9.00 ",
                         "891.00 ", "(109.00)", "", "", "0"}));
  EXPECT_EQ(row(9), (Row{"Total", "", "500", "2.00", "1000.00 ", "", "", "9.00 ", "891.00 ",
                         "(109.00)", "", "", ""}));
  EXPECT_EQ(row(10), (Row{"TOTALS:", "", "", "", "6020.00 ", "", "", "64.50 ", "6385.50 ",
                          "365.50 ", "393.25 ", "209.17 ", ""}));
  for (int r = 6; r <= 9; ++r) EXPECT_EQ(colour(r, 10), kRed) << "row " << r;
  for (int r : {2, 3, 4, 5, 10}) EXPECT_NE(colour(r, 10), kRed) << "row " << r;
  // Sub-total rows stand half as high again as the heading line on the first build.
  const int high = static_cast<int>(std::lround(sheet.SS1.rowHeight(1) * 1.5));
  EXPECT_EQ(out.normalRowHeight, high);
  for (int r : {3, 5, 7, 9}) EXPECT_EQ(sheet.SS1.rowHeight(r), high) << "row " << r;
}

TEST_F(UnrealisedGainsTest, LossesIncludedStandInTheGainColumnsInRed) {
  state.IncludeLosses = true;
  trading({abc(), def(), ins(), xyz(), removed()});
  build();
  EXPECT_EQ(cell(6, 11), "*  (312.00)");
  EXPECT_EQ(cell(6, 12), "(312.00)");
  EXPECT_EQ(cell(7, 11), "(312.00)");
  EXPECT_EQ(cell(7, 12), "(312.00)");
  EXPECT_EQ(cell(8, 11), "*  (109.00)");
  EXPECT_EQ(cell(8, 12), "* (109.00)");
  EXPECT_EQ(cell(9, 11), "(109.00)");
  EXPECT_EQ(cell(9, 12), "(109.00)");
  EXPECT_EQ(cell(10, 11), "(27.75)");
  EXPECT_EQ(cell(10, 12), "(211.83)");
  for (int r : {6, 7, 8, 9})
    for (int c : {10, 11, 12}) EXPECT_EQ(colour(r, c), kRed) << r << "," << c;
  EXPECT_EQ(colour(10, 11), kRed);
  EXPECT_EQ(colour(10, 12), kRed);
}

// Each row in its element's font (sub-headings 3, parcels 5, sub-totals 6, totals 7), the
// losses in red in that font; a style of no size leaves the sheet's own size of 10.
TEST_F(UnrealisedGainsTest, EachRowInItsElementsFontWithItsLossesInRed) {
  struct Case {
    const char* subTotalSize;
    double subTotalPoints;
  } cases[] = {{"8", 8}, {"0", 10}};
  for (const Case& c : cases) {
    clear();
    state.IncludeLosses = true;
    state.ReportStyleTable[3] = {"F3", "9", "False", "False", "False", "False", "0"};
    state.ReportStyleTable[5] = {"F5", "12", "False", "False", "False", "False", "0"};
    state.ReportStyleTable[6] = {"F6", c.subTotalSize, "True", "False", "False", "False", "0"};
    state.ReportStyleTable[7] = {"F7", "11", "True", "False", "False", "False", "0"};
    trading({abc(), def(), ins(), xyz(), removed()});
    build();
    ASSERT_EQ(sheet.SS1.maxRow(), 10);
    const std::set<std::pair<int, int>> red = {{6, 10}, {6, 11}, {6, 12},  {7, 10}, {7, 11},
                                               {7, 12}, {8, 10}, {8, 11},  {8, 12}, {9, 10},
                                               {9, 11}, {9, 12}, {10, 11}, {10, 12}};
    for (int r = 1; r <= 10; ++r) {
      const int element = r == 1 ? 3 : r == 10 ? 7 : r % 2 == 0 ? 5 : 6;
      const double points = element == 3   ? 9
                            : element == 5 ? 12
                            : element == 6 ? c.subTotalPoints
                                           : 11;
      for (int col = 1; col <= 13; ++col) {
        const ui::Font font = sheet.SS1.cellFont(r, col);
        EXPECT_EQ(font.name, "F" + std::to_string(element)) << r << "," << col;
        EXPECT_EQ(font.size, points) << c.subTotalSize << " " << r << "," << col;
        EXPECT_EQ(font.bold, element >= 6) << r << "," << col;
        EXPECT_EQ(colour(r, col), red.count({r, col}) ? kRed : 0) << r << "," << col;
      }
    }
  }
}

TEST_F(UnrealisedGainsTest, ReLayGivesSubTotalsTheHeightOfTheHeadingLine) {
  trading({abc(), def()});
  const UnrealisedGains out = build(false);
  EXPECT_EQ(out.normalRowHeight, sheet.SS1.rowHeight(1));
  EXPECT_EQ(sheet.SS1.rowHeight(3), sheet.SS1.rowHeight(1));
  EXPECT_EQ(cell(2, 11), "274.50 ");
}

// The discount needs a year held, days counted with their sign from purchase to valuation.
TEST_F(UnrealisedGainsTest, DiscountNeedsAYearHeld) {
  struct Case {
    std::string bought, discounted, weight;
  } cases[] = {
      {"20040630", "274.50 ", "1.5"},   // 365 days
      {"20040701", "*  549.00 ", "1"},  // 364 days
      {"20050701", "*  549.00 ", "1"},  // bought after the valuation date
  };
  for (const Case& c : cases) {
    Lot l = abc();
    l.buyDate = c.bought;
    trading({l});
    clear();
    build();
    EXPECT_EQ(cell(2, 11), c.discounted) << c.bought;
    EXPECT_EQ(cell(2, 13), c.weight) << c.bought;
  }
}

TEST_F(UnrealisedGainsTest, BrokerageRoundsToCentsHalfAway) {
  prices("\"ABC\",1.2505\r\n");
  trading({abc()});
  build();
  EXPECT_EQ(cell(2, 8), "12.51 ");
  EXPECT_EQ(cell(2, 9), "1237.99 ");

  brokerage = 0;
  prices("\"ABC\",3.10\r\n");
  clear();
  build();
  EXPECT_EQ(cell(1, 8), "0.%");
  EXPECT_EQ(cell(2, 8), ".00 ");
  EXPECT_EQ(cell(2, 9), "3100.00 ");
}

// Parcels outside the gains get neither discount nor indexed gain; the heading's index stays
// in force for the parcels after them.
TEST_F(UnrealisedGainsTest, PreCgtAndNiParcels) {
  struct Case {
    std::string bought, memo, discounted, indexed, weight;
  } cases[] = {
      {"19980315", "NI shares", "", "", "1.5"},
      {"19850919", "a lot", "", "", "1.5"},
      {"19980315", "ni shares", "118.75 ", "209.17 ", "1.0283"},
      {"19850920", "a lot", "118.75 ", "209.17 ", "1.0283"},
  };
  for (const Case& c : cases) {
    Lot l = def();
    l.buyDate = c.bought;
    l.memo = c.memo;
    trading({l, xyz()});
    clear();
    build();
    const std::string what = c.bought + " " + c.memo;
    EXPECT_EQ(cell(2, 11), c.discounted) << what;
    EXPECT_EQ(cell(2, 12), c.indexed) << what;
    EXPECT_EQ(cell(2, 13), c.weight) << what;
    EXPECT_EQ(cell(4, 6), "1028.333 ") << what;
    EXPECT_EQ(cell(1, 12), "Index  123.4") << what;
  }
}

// A lot's cost indexed past the money range fails the report: told once, and no row of the lot
// is shown. 99,999,999,990 indexed from 0.01 to 123.4 is some 1.2e15: past the range, whether the
// report's own indexed cost reaches it (a parcel bought after the freeze, which has no capital
// gain indexed) or the capital gain's (an instalment, whose own cost is its parts').
TEST_F(UnrealisedGainsTest, AnIndexedCostPastTheMoneyRangeIsToldOnceWithNoRow) {
  Lot late = parcel("DEF", "B", 1000, "20030701", 99999999990.0, 2.00f, 0.01f);
  Lot instalment = parcel("DEF", "2", 1000, "19980315", 99999999990.0, 1.00f, 0.01f);
  for (const Lot& l : {late, instalment}) {
    SCOPED_TRACE(l.type);
    trading({l});
    clear();
    errors.messages.clear();
    const UnrealisedGains out = build();
    EXPECT_TRUE(out.failed);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Overflow"), std::string::npos) << errors.messages[0];
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
      for (int c = 1; c <= 13; ++c) EXPECT_NE(cell(r, c), "DEF") << r << "," << c;
  }
}

// A price file this account may not read is told as the failure it is, never read as a file
// of no prices: no report is made from it.
TEST_F(UnrealisedGainsTest, APriceFileThatCannotBeReadIsToldAndNoReportMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to read as another account";
  trading({abc()});
  ASSERT_EQ(::chmod((folder / "values/30Jun05.mv").c_str(), 0), 0);
  ASSERT_EQ(::chmod(folder.dir().c_str(), 0755), 0);
  const std::string told = files_test::toldByChild(
      [&] {
        std::string t = build().failed ? "failed" : "made";
        for (const std::string& m : errors.messages) t += "|" + m;
        for (int c = 1; c <= 13; ++c) t += "|" + cell(2, c);
        return t;
      },
      files_test::Account{40041, {}, std::nullopt});
  EXPECT_EQ(told,
            "failed|Error: There is a file access problem. Check paths in Folder Locations\r\n\"" +
                folder / "values/30Jun05.mv" +
                "\" cannot be used by this account (permission denied)" + std::string(13, '|'));
}

TEST_F(UnrealisedGainsTest, EmptyMissingAndUnheldTradingFiles) {
  build();
  EXPECT_EQ(sheet.SS1.maxRow(), 1);
  EXPECT_EQ(cell(1, 2), " No Trading data in file Smith.Equ");
  EXPECT_FALSE(std::filesystem::exists(folder / "data/Smith.Equ"));

  trading({});
  clear();
  build();
  EXPECT_EQ(sheet.SS1.maxRow(), 1);
  EXPECT_EQ(cell(1, 2), " No Trading data in file Smith.Equ");

  Lot sold = abc();
  sold.type = "S";
  trading({sold});
  clear();
  build();
  ASSERT_EQ(sheet.SS1.maxRow(), 3);
  EXPECT_EQ(cell(1, 2), "HOLDINGS :");
  EXPECT_EQ(row(2),
            (Row{"Total", "", "", "0.00", ".00 ", "", "", ".00 ", ".00 ", ".00 ", "", "", ""}));
  EXPECT_EQ(row(3),
            (Row{"TOTALS:", "", "", "", ".00 ", "", "", ".00 ", ".00 ", ".00 ", ".00 ", "", ""}));
}

TEST_F(UnrealisedGainsTest, EachRunOfACodeHasItsOwnTotal) {
  Lot sold = abc();
  sold.type = "S";
  Lot second = abc();
  second.units = 500;
  second.buyTotal = 1000;
  trading({abc(), def(), abc(), sold, second});
  build();
  ASSERT_EQ(sheet.SS1.maxRow(), 9);
  EXPECT_EQ(cell(2, 1), "ABC");
  EXPECT_EQ(cell(3, 1), "Total");
  EXPECT_EQ(cell(4, 1), "DEF");
  EXPECT_EQ(cell(6, 1), "ABC");
  // The sold record between two parcels of the run gives no row and breaks no run.
  EXPECT_EQ(cell(7, 1), "");
  EXPECT_EQ(cell(7, 3), "500");
  EXPECT_EQ(row(8)[0], "Total");
  EXPECT_EQ(cell(8, 3), "1500");
  EXPECT_EQ(cell(8, 5), "3520.00 ");
  EXPECT_EQ(cell(9, 1), "TOTALS:");
}

TEST_F(UnrealisedGainsTest, InstalmentParcelIndexesPartsHeldOverAYear) {
  // Average unit cost is what has been paid per unit so far; the part held over a year
  // is indexed: 1000 x 1.00 x 123.4 / 110 = 1121.8182.
  trading({parcel("INS", "1", 1000, "20030301", 1500.00, 1.00f, 110.0f)});
  build();
  EXPECT_EQ(cell(2, 4), "1.50");
  EXPECT_EQ(cell(2, 6), "1121.818 ");
}

TEST_F(UnrealisedGainsTest, MissingPriceFileIsReportedAndNothingBuilt) {
  trading({abc()});
  std::filesystem::remove(folder / "values/30Jun05.mv");
  const UnrealisedGains out = build();
  EXPECT_TRUE(out.noPrices);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("30Jun05.mv"), std::string::npos);
  EXPECT_EQ(sheet.SS1.maxRow(), 1);
  EXPECT_EQ(cell(1, 2), "");
}

TEST_F(UnrealisedGainsTest, CodeMissingFromPricesIsAFullLoss) {
  prices("\"DEF\",2.50\r\n");
  trading({abc()});
  build();
  EXPECT_EQ(cell(2, 7), ".00");
  EXPECT_EQ(cell(2, 9), ".00 ");
  EXPECT_EQ(cell(2, 10), "(2520.00)");
  EXPECT_EQ(colour(2, 10), kRed);
}

// Whether `text` holds a run of fifteen digits: a figure at or past 100,000,000,000,000, which
// no figure of these cases within the range of money reaches.
bool pastRangeDigits(const std::string& text) {
  int run = 0;
  for (char c : text) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    if (run >= 15) return true;
  }
  return false;
}

// Figures past their range, one row each: stored amounts each a window could have written,
// whose figure is past the range of money. It is told once through the report's handler and
// never shown; the rows laid before it stay.
TEST_F(UnrealisedGainsTest, FiguresPastTheirRangeAreToldOnceAndNeverShown) {
  struct Case {
    const char* what;
    Lot lot;
    std::string prices;
    float brokerage;
  };
  const std::string abcAt = "\"ABC\",3.10\r\n";
  const Case cases[] = {
      // 99,999,999,999 / 0.0001 = 999,999,999,990,000.
      {"a code's average cost", parcel("ABC", "B", 0.0001, "20030701", 99999999999, 1, 0), abcAt,
       1},
      {"a wholly paid parcel's unit cost",
       parcel("ABC", "1", 0.0001, "20030701", 99999999999, 1, 0), abcAt, 1},
      // 90,000,000,000 x 100,000.
      {"a parcel's value", parcel("ABC", "B", 9e10, "20030701", 9e10, 1, 0), "\"ABC\",100000\r\n",
       1},
      // 90,000,000,000 x 123.4 / 0.0001.
      {"a parcel's indexed cost", parcel("ABC", "B", 1000, "19980315", 9e10, 1, 0.0001f), abcAt, 1},
      // 3,100 x 3e13 % = 930,000,000,000,000.
      {"a parcel's brokerage", parcel("ABC", "B", 1000, "20030701", 2520, 2.52f, 0), abcAt, 3e13f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trading({c.lot});
    prices(c.prices);
    brokerage = c.brokerage;
    errors.messages.clear();
    clear();
    const UnrealisedGains out = build();
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(errors.messages.size(), 1u);
    if (errors.messages.empty()) continue;
    EXPECT_NE(errors.messages[0].find("Overflow Error 6"), std::string::npos) << errors.messages[0];
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
      for (int col = 1; col <= 13; ++col)
        EXPECT_FALSE(pastRangeDigits(cell(r, col))) << cell(r, col);
  }
}

}  // namespace
}  // namespace reports
