// The transaction report and its buys-and-sells re-lay, built into a grid from hand-made trading
// files; every expected text is worked out by hand:
//   ABC "S" 500 bought 1/2/06 at 2.00 (19.95, GST 1.81, 1021.76), sold 10/8/07 at 3.10 (19.95,
//     GST 1.81, 1528.24); ABC "B" 1000 bought 15/3/07 at 2.50 (19.95, GST 2.00, 2521.95);
//   XYZ "2" 100 bought 1/9/07 at 1.50 + 0.75 = 2.25 (30.00, GST 3.00, 258.00).
//   All: ABC holds 500 - 500 + 1000 = 1000, XYZ 100. From 1/7/07 to 30/6/08: the ABC sale alone
//   (-500) and the XYZ buy (100). Re-laid: buys 258.00 / 30.00 / 3.00; sells 1528.24, bought
//   for 1021.76, 19.95 / 1.81.
#include "reports/current/transaction_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/record_image.h"
#include "core/state.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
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

// Twelve cells, the missing ones empty.
Row R(std::vector<std::string> cells) {
  cells.resize(12);
  return cells;
}

std::string listed(const std::string& code, const std::string& name) {
  core_test::Image i;
  i.text(code, 6).text(name, 30).text(" ", 1).text("005", 3).text("", 64);
  return i.bytes();
}

Lot buy(const std::string& code, const std::string& type, double units, const std::string& date,
        float price, double costs, double gst, double total) {
  Lot l;
  l.code = code;
  l.type = type;
  l.units = units;
  l.buyDate = date;
  l.buyPrice = price;
  l.buyCosts = costs;
  l.buyGst = gst;
  l.buyTotal = total;
  return l;
}

Lot sold(Lot l, const std::string& date, double price, double costs, double gst, double total) {
  l.type = "S";
  l.sellDate = date;
  l.sellPrice = price;
  l.sellCosts = costs;
  l.sellGst = gst;
  l.sellTotal = total;
  return l;
}

Lot abcSold() {
  return sold(buy("ABC", "B", 500, "20060201", 2.00f, 19.95, 1.81, 1021.76), "20070810", 3.10,
              19.95, 1.81, 1528.24);
}
Lot abcHeld() { return buy("ABC", "B", 1000, "20070315", 2.50f, 19.95, 2.00, 2521.95); }
Lot xyzInstalment() {
  Lot l = buy("XYZ", "2", 100, "20070901", 1.50f, 30.00, 3.00, 258.00);
  l.inst2Price = 0.75f;
  return l;
}

// The names as the codes list stores them: 30 characters, blanks and all.
const std::string kAbcName = "ABC LIMITED                   ";
const std::string kXyzName = "XYZ MINING                    ";

const Row kAbcBuy1 = R(
    {"ABC", kAbcName, "Buy", "1/2/06", "C123", "2.00", "500", "19.95", "1.81", "1021.76"});
const Row kAbcSell = R({"ABC", kAbcName, "Sell", "10/8/07", "C123", "3.10", "500", "19.95", "1.81",
                        "1528.24", "1/2/06", "1021.76"});
const Row kAbcBuy2 = R(
    {"ABC", kAbcName, "Buy", "15/3/07", "C123", "2.50", "1000", "19.95", "2.00", "2521.95"});
const Row kXyzBuy = R(
    {"XYZ", kXyzName, "Buy", "1/9/07", "C123", "2.25", "100", "30.00", "3.00", "258.00"});
// A row as the re-lay lays it back from its work file, which reads each field trimmed.
Row relaid(Row r) {
  r[1].erase(r[1].find_last_not_of(' ') + 1);
  return r;
}
Row holding(const std::string& units) { return R({"Total", "Holding", "", "", "", "", units}); }

class TransactionReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "data");
    state.PortfolioDataFolder = folder / "data/";
    state.CurrentPortfolio = "Smith";
    state.EquityFileName = "Smith.Equ";
    state.PriceFormat = "#######.00##";
    state.AllTransactions = true;
    std::filesystem::create_directories(folder / "temp");
    state.TempFolder = folder / "temp/";
    // Each element its own font, so a cell's font names the element it was given.
    for (int e = 0; e < 8; ++e)
      state.ReportStyleTable[e] = {
          "F" + std::to_string(e), "10", "False", "False", "False", "False", "0"};
    sheet.SS1.setMaxCol(12);
    sheet.SS1.setMaxRow(1);
    sheet.SS1.SetColHidden(11, 12, true);
    file("data/ASXCodes.lst", listed("ABC", "ABC LIMITED") + listed("XYZ", "XYZ MINING"));
  }
  void file(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(folder / path, bytes);
  }
  void trading(const std::vector<Lot>& lots, const std::string& tail = "") {
    std::string bytes;
    for (const Lot& l : lots) bytes += reports_test::image(l);
    file("data/Smith.Equ", bytes + tail);
  }
  void period(const std::string& from, const std::string& to) {
    state.AllTransactions = false;
    state.ReportStartDate = from;
    state.ReportEndDate = to;
  }
  TransactionReport build(bool first = true) {
    TransactionReport out = ShowTrans(state, errors, sheet.SS1, first);
    keys = out.dateKeys;
    return out;
  }
  Relay relay() { return ListBuysAndSells(state, sheet.SS1, keys); }
  Row row(int r) {
    Row texts;
    for (int c = 1; c <= 12; ++c) texts.push_back(sheet.SS1.textRC(r, c));
    return texts;
  }
  // The whole grid, row by row from row 1.
  void expectRows(const std::vector<Row>& rows) {
    ASSERT_EQ(sheet.SS1.maxRow(), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      EXPECT_EQ(row(static_cast<int>(r) + 1), rows[r]) << "row " << r + 1;
  }
  // The report format element of each row, read from the fonts of its cells (-1: not checked).
  void expectElements(const std::vector<int>& elements) {
    for (std::size_t r = 0; r < elements.size(); ++r)
      for (int c = 1; c <= 12 && elements[r] >= 0; ++c)
        EXPECT_EQ(sheet.SS1.cellFont(static_cast<int>(r) + 1, c).name,
                  "F" + std::to_string(elements[r]))
            << "row " << r + 1 << " column " << c;
  }
  // The cells 3, 7 and 10 of the given rows are red, every other cell is not.
  void expectRedRows(const std::vector<int>& redRows) {
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
      for (int c = 1; c <= 12; ++c) {
        const bool want = std::count(redRows.begin(), redRows.end(), r) > 0 &&
                          (c == 3 || c == 7 || c == 10);
        EXPECT_EQ(sheet.SS1.cellColor(r, c) == kRed, want) << "row " << r << " column " << c;
      }
  }

  files_test::TempFolder folder;
  core::State state;
  reports_test::RecordingErrors errors;
  scenario::TestHost host;
  ui::Application app{host};
  Sheet sheet;
  std::vector<std::string> keys;
};

TEST_F(TransactionReportTest, AllTransactionsGroupedByCode) {
  trading({abcSold(), abcHeld(), xyzInstalment()});
  const int normal = sheet.SS1.rowHeight(1);
  const TransactionReport out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_EQ(out.caption, "Transaction Report  - All Transactions");
  expectRows({kAbcBuy1, kAbcSell, kAbcBuy2, holding("1000"), kXyzBuy, holding("100")});
  expectElements({5, 5, 5, 6, 5, 6});
  expectRedRows({2});
  // The total rows half as tall again (rounded half to even), the others as they were.
  const int tall = static_cast<int>(std::nearbyint(normal * 1.5));
  for (int r = 1; r <= 6; ++r)
    EXPECT_EQ(sheet.SS1.rowHeight(r), r == 4 || r == 6 ? tall : normal) << "row " << r;
  EXPECT_EQ(keys,
            (std::vector<std::string>{"20060201", "20070810", "20070315", "", "20070901", ""}));
  // The selection is left on the last row, which styling it left selected.
  EXPECT_EQ(sheet.SS1.selStartRow(), 6);
  EXPECT_EQ(sheet.SS1.selEndRow(), 6);
  EXPECT_EQ(sheet.SS1.selStartCol(), 1);
  EXPECT_EQ(sheet.SS1.selEndCol(), 12);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(TransactionReportTest, APeriodListsEachRowByItsOwnDate) {
  trading({abcSold(), abcHeld(), xyzInstalment()});
  period("20070701", "20080630");
  const TransactionReport out = build(false);
  EXPECT_EQ(out.caption, "Transaction Report 1/7/07 to 30/6/08");
  EXPECT_EQ(out.startText, "1/7/07");
  EXPECT_EQ(out.endText, "30/6/08");
  expectRows({kAbcSell, holding("-500"), kXyzBuy, holding("100")});
  expectElements({5, 6, 5, 6});
  expectRedRows({1});
  // A rebuild leaves the heights alone.
  EXPECT_EQ(sheet.SS1.rowHeight(2), sheet.SS1.rowHeight(1));
}

TEST_F(TransactionReportTest, EdgeCasesOfTheRows) {
  struct Case {
    const char* name;
    std::vector<Lot> lots;
    std::string from, to;  // empty: all transactions
    std::vector<Row> rows;
  };
  Lot removed = abcHeld();
  removed.status = "X";
  Lot noUnits = abcHeld();
  noUnits.units = 0;
  Lot lower = abcHeld();
  lower.code = "abc";
  Lot shortSell = abcHeld();
  shortSell.type = "Z";
  Lot note = abcHeld();
  note.type = "M";
  Lot otherNote = xyzInstalment();
  otherNote.type = "M";
  Lot old = abcHeld();
  old.buyDate = "19250701";
  Lot cap = buy("ABC", "B", 10, "20070401", 1.00f, 0, 300.00, 310.00);
  Lot over = buy("ABC", "1", 10, "20070401", 1.00f, 0, 300.01, 310.01);
  Lot three = buy("XYZ", "3", 10, "20070401", 1.00f, 10.00, 100.00, 400.00);
  three.inst2Price = 0.5f;
  three.inst2Costs = 5.00;
  three.inst2Gst = 105.00;
  three.inst3Price = 0.25f;
  three.inst3Costs = 0.125;
  three.inst3Gst = 100.00;
  Lot sellCap = sold(buy("XYZ", "B", 10, "20070401", 1.00f, 0, 0, 10.00), "20070501", 40, 0, 300.01,
                     400.00);
  const Row capRow = R(
      {"ABC", kAbcName, "Buy", "1/4/07", "C123", "1.00", "10", "", "300.00", "310.00"});
  const Row overRow = R({"ABC", kAbcName, "Buy", "1/4/07", "C123", "1.00", "10", "", "", "310.01"});
  const Row threeRow = R(
      {"XYZ", kXyzName, "Buy", "1/4/07", "C123", "1.75", "10", "15.125", "305.00", "400.00"});
  const Row sellCapBuy = R(
      {"XYZ", kXyzName, "Buy", "1/4/07", "C123", "1.00", "10", "", "", "10.00"});
  const Row sellCapSell = R({"XYZ", kXyzName, "Sell", "1/5/07", "C123", "40.00", "10", "", "",
                             "400.00", "1/4/07", "10.00"});
  Row noUnitsRow = kAbcBuy2;
  noUnitsRow[6] = "";
  Row lowerRow = kAbcBuy2;
  lowerRow[0] = "abc";
  lowerRow[1] = "";
  Row oldRow = kAbcBuy2;
  oldRow[3] = "1/7/25";
  const Case cases[] = {
      {"GST of 300.00 shown, 300.01 not, a summed 305.00 shown",
       {cap, over, three},
       "",
       "",
       {capRow, overRow, holding("20"), threeRow, holding("10")}},
      {"a sale's GST above 300.00 blank",
       {sellCap},
       "",
       "",
       {sellCapBuy, sellCapSell, holding("0")}},
      {"removed lots, open short sells and notes list nothing",
       {removed, shortSell, note, xyzInstalment(), note},
       "",
       "",
       {kXyzBuy, holding("100")}},
      {"no units: an empty cell and the holding unchanged",
       {noUnits, xyzInstalment()},
       "",
       "",
       {noUnitsRow, holding("0"), kXyzBuy, holding("100")}},
      {"case counts in the name lookup", {lower}, "", "", {lowerRow, holding("1000")}},
      {"a code apart in the file makes two groups",
       {abcHeld(), xyzInstalment(), abcHeld()},
       "",
       "",
       {kAbcBuy2, holding("1000"), kXyzBuy, holding("100"), kAbcBuy2, holding("1000")}},
      {"a note line of another code closes the group",
       {abcHeld(), otherNote, abcHeld()},
       "",
       "",
       {kAbcBuy2, holding("1000"), kAbcBuy2, holding("1000")}},
      {"both ends of the period included",
       {abcHeld(), xyzInstalment()},
       "20070315",
       "20070901",
       {kAbcBuy2, holding("1000"), kXyzBuy, holding("100")}},
      {"a parcel bought and sold within the period",
       {abcSold()},
       "20060101",
       "20071231",
       {kAbcBuy1, kAbcSell, holding("0")}},
      {"a purchase of 1925 stays in its year",
       {old},
       "19250101",
       "19251231",
       {oldRow, holding("1000")}},
      {"every record outside the period: one empty row",
       {abcHeld(), note},
       "20080101",
       "20081231",
       {R({})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 12, 1);
    sheet.SS1.setMaxRow(1);
    trading(c.lots);
    if (c.from.empty()) state.AllTransactions = true;
    else period(c.from, c.to);
    build();
    expectRows(c.rows);
  }
  // Only the empty row: in the sub-headings' format.
  expectElements({3});
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(TransactionReportTest, WholeRecordsOnly) {
  // A part-record at the end is no record, even past half its length.
  trading({abcHeld()}, std::string(200, 'Q'));
  build();
  expectRows({kAbcBuy2, holding("1000")});
}

TEST_F(TransactionReportTest, NoTradingDataAndUnreadableFiles) {
  const std::string path = state.PortfolioDataFolder + "Smith.Equ";
  // No file: the message row, and no file made.
  build();
  expectRows({R({"", " No Trading data in file " + path})});
  expectElements({3});
  EXPECT_FALSE(std::filesystem::exists(path));
  // An empty file, and one holding removed lots only, read the same.
  for (const std::string& bytes : {std::string(), [] {
                                     Lot l = abcHeld();
                                     l.status = "X";
                                     return reports_test::image(l);
                                   }()}) {
    file("data/Smith.Equ", bytes);
    sheet.SS1.setMaxRow(1);
    sheet.SS1.ClearRange(1, 1, 1, 12, 1);
    build();
    expectRows({R({"", " No Trading data in file " + path})});
  }
  EXPECT_TRUE(errors.messages.empty());
  // A folder where the trading file should be: one error and nothing laid.
  std::filesystem::remove(path);
  std::filesystem::create_directories(path);
  sheet.SS1.ClearRange(1, 1, 1, 12, 1);
  const TransactionReport out = build();
  EXPECT_TRUE(out.failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  expectRows({R({})});
}

TEST_F(TransactionReportTest, AnErrorPartWayKeepsTheRowsLaidBeforeIt) {
  // Two parcels of 500,000,000,000,000 units: their holding passes the range of money
  // (922,337,203,685,477.5807) as the second is laid, either way.
  const Lot big = buy("ABC", "B", 5e14, "20070315", 2.50f, 0, 0, 1000.00);
  const Lot bigSold = sold(big, "20070810", 3.10, 0, 0, 2000.00);
  const Row bigBuy = R(
      {"ABC", kAbcName, "Buy", "15/3/07", "C123", "2.50", "500000000000000", "", "", "1000.00"});
  const Row bigSell = R({"ABC", kAbcName, "Sell", "10/8/07", "C123", "3.10", "500000000000000", "",
                         "", "2000.00", "15/3/07", "1000.00"});
  struct Case {
    const char* name;
    std::vector<Lot> lots;
    bool sellsOnly;  // the period of the sales alone
    std::vector<Row> rows;
    std::vector<int> red;
  };
  const Case cases[] = {
      {"bought past the range",
       {xyzInstalment(), big, big},
       false,
       {kXyzBuy, holding("100"), bigBuy, bigBuy},
       {}},
      // The sale that cannot be counted is laid, but not yet marked red.
      {"sold past the range", {bigSold, bigSold}, true, {bigSell, bigSell}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.messages.clear();
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 12, 1);
    sheet.SS1.setMaxRow(1);
    trading(c.lots);
    if (c.sellsOnly) period("20070701", "20080630");
    else state.AllTransactions = true;
    const TransactionReport out = build();
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"Error: There is an unexpected error - Overflow Error 6"});
    // The rows up to the one whose units could not be added stay; no holding is shown for it.
    expectRows(c.rows);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      if (c.rows[r][0] == "ABC") {
        EXPECT_EQ(sheet.SS1.cellFont(static_cast<int>(r) + 1, 2).name, "F5") << "row " << r + 1;
      }
    }
    expectRedRows(c.red);
  }
}

TEST_F(TransactionReportTest, BuysAndSellsListedSeparately) {
  trading({abcSold(), abcHeld(), xyzInstalment()});
  period("20070701", "20080630");
  build();
  const std::vector<Row> laid = {
      relaid(kXyzBuy),
      R({"", "Total BUYS", "", "", "", "", "", "30.00", "3.00", "258.00"}),
      R({}),
      relaid(kAbcSell),
      R({"", "Total SELLS", "", "", "", "", "", "19.95", "1.81", "1528.24", "", "1021.76"}),
      R({})};
  for (int use = 1; use <= 2; ++use) {
    SCOPED_TRACE(use);
    ASSERT_EQ(relay(), Relay::Done);
    expectRows(laid);
    expectElements({5, 6, -1, 5, 6, -1});
    expectRedRows({4});
    EXPECT_FALSE(sheet.SS1.colHidden(11));
    EXPECT_FALSE(sheet.SS1.colHidden(12));
    EXPECT_EQ(sheet.SS1.selStartRow(), 1);
    EXPECT_EQ(sheet.SS1.selStartCol(), 2);
    EXPECT_EQ(sheet.SS1.selEndCol(), 2);
    // The work files: a line a row, twelve fields, a buy's last two empty.
    EXPECT_EQ(files_test::readBytes(folder / "temp/Temp.Wk3"),
              "XYZ,XYZ MINING,Buy,1/9/07,C123,2.25,100,30.00,3.00,258.00,,\r\n");
    EXPECT_EQ(files_test::readBytes(folder / "temp/Temp.Wk4"),
              "ABC,ABC LIMITED,Sell,10/8/07,C123,3.10,500,19.95,1.81,1528.24,1/2/06,1021.76\r\n");
  }
}

TEST_F(TransactionReportTest, ReLaysInDateOrderAcrossCodes) {
  Lot old = abcHeld();
  old.buyDate = "19250701";
  old.units = 10;
  old.buyTotal = 20;
  Lot xyzSold = sold(buy("XYZ", "B", 100, "20050101", 1.00f, 0, 0, 100.00), "20070101", 2.00, 0, 0,
                     200.00);
  trading({abcSold(), abcHeld(), old, xyzInstalment(), xyzSold});
  build();
  ASSERT_EQ(relay(), Relay::Done);
  std::vector<std::string> codesAndDates;
  for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
    codesAndDates.push_back(row(r)[0] + " " + row(r)[2] + " " + row(r)[3]);
  EXPECT_EQ(codesAndDates,
            (std::vector<std::string>{"ABC Buy 1/7/25", "XYZ Buy 1/1/05", "ABC Buy 1/2/06",
                                      "ABC Buy 15/3/07", "XYZ Buy 1/9/07", "  ", "  ",
                                      "XYZ Sell 1/1/07", "ABC Sell 10/8/07", "  ", "  "}));
  EXPECT_EQ(row(6)[1], "Total BUYS");
  EXPECT_EQ(row(10)[1], "Total SELLS");
  // 20.00 + 100.00 + 1021.76 + 2521.95 + 258.00; 200.00 + 1528.24 bought for 100.00 + 1021.76.
  EXPECT_EQ(row(6)[9], "3921.71");
  EXPECT_EQ(row(10)[9], "1728.24");
  EXPECT_EQ(row(10)[11], "1121.76");
}

TEST_F(TransactionReportTest, ReLayWithOneKindOnlyOrTooFewRows) {
  // Sells only: "Total BUYS" in row 1 with nothing bought.
  trading({abcSold(), sold(buy("XYZ", "B", 100, "20050101", 1.00f, 0, 0, 100.00), "20071001", 2.00,
                           0, 0, 200.00)});
  period("20070701", "20080630");
  build();
  ASSERT_EQ(relay(), Relay::Done);
  expectRows({R({"", "Total BUYS", "", "", "", "", "", ".00", ".00", ".00"}), R({}),
              relaid(kAbcSell),
              R({"XYZ", "XYZ MINING", "Sell", "1/10/07", "C123", "2.00", "100", "", "", "200.00",
                 "1/1/05", "100.00"}),
              R({"", "Total SELLS", "", "", "", "", "", "19.95", "1.81", "1728.24", "", "1121.76"}),
              R({})});
  // Buys only: "Total SELLS" of nothing.
  sheet.SS1.setMaxRow(1);
  sheet.SS1.ClearRange(1, 1, 5, 12, 1);
  trading({abcHeld(), xyzInstalment()});
  state.AllTransactions = true;
  build();
  ASSERT_EQ(relay(), Relay::Done);
  expectRows({relaid(kAbcBuy2), relaid(kXyzBuy),
              R({"", "Total BUYS", "", "", "", "", "", "49.95", "5.00", "2779.95"}), R({}),
              R({"", "Total SELLS", "", "", "", "", "", ".00", ".00", ".00", "", ".00"}), R({})});
  // One buy and its total: refused, and the grid as it was, dates too; the sells' buy date
  // and cost are shown all the same.
  for (const std::vector<Lot>& lots : {std::vector<Lot>{abcHeld()}, std::vector<Lot>{}}) {
    sheet.SS1.setMaxRow(1);
    sheet.SS1.ClearRange(1, 1, 6, 12, 1);
    sheet.SS1.SetColHidden(11, 12, true);
    trading(lots);
    build();
    std::vector<Row> before;
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r) before.push_back(row(r));
    const std::vector<std::string> keysBefore = keys;
    EXPECT_EQ(relay(), Relay::NotEnough);
    expectRows(before);
    EXPECT_EQ(keys, keysBefore);
    EXPECT_FALSE(sheet.SS1.colHidden(11));
    EXPECT_FALSE(sheet.SS1.colHidden(12));
  }
}

}  // namespace
}  // namespace reports
