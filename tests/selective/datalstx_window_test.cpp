// The selective lists window as a person uses it, over a dividend file whose figures are worked
// by hand: the three list types' dividend rows and totals cell by cell, Show Dividends and back,
// Display, Save as EXCEL as comma text, printing, closing; the builders called in their order
// over the work files the window empties.
#include "selective/datalstx_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "desk.h"
#include "framework/export.h"
#include "images.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "selective/dividend_list.h"
#include "selective/print.h"

namespace selective {
namespace {

using selective_test::Desk;
using selective_test::Div;
using selective_test::divImage;
namespace input = ui::input;

// Column -> text of one row; every other column of the row must be empty.
using Cells = std::map<int, std::string>;

void expectRow(const ui::Grid& g, int row, const Cells& cells) {
  for (int c = 1; c <= g.maxCol(); ++c) {
    const auto it = cells.find(c);
    EXPECT_EQ(g.textRC(row, c), it == cells.end() ? "" : it->second)
        << "row " << row << ", column " << c;
  }
}

// Franked 100, unfranked 20, withheld 2, imputed 42.86, extended 4 (included) 10 and
// extended 5 (not included) 5: the dividend is 100 + 20 - 2 + 10 = 128.00.
Div big() {
  Div d{.code = "ABC",
        .date = "20010705",
        .memo = "Final",
        .franked = 100,
        .unfranked = 20,
        .withheld = 2,
        .imputed = 42.86};
  d.extended[3] = 10;
  d.extended[4] = 5;
  return d;
}

struct Lists : Desk {
  Lists() {
    st->ExtendedDividendHeadings[0] = {"Taxable", "0"};
    st->ExtendedDividendHeadings[1] = {"Tax Free", "0"};
    st->ExtendedDividendHeadings[2] = {"Tax Def'rd", "0"};
    st->ExtendedDividendHeadings[3] = {" unnamed ", "1"};
    st->ExtendedDividendHeadings[5] = {"Unnamed", "0"};
    std::string file = divImage(big());
    file += divImage({.status = "X", .code = "ABC", .date = "20011001", .franked = 50});
    file += divImage({.code = "ABC", .date = "20020630", .franked = 0.5});
    file += divImage({.code = "bhp", .date = "20010701", .unfranked = -12});
    file += divImage({.code = "BHP", .date = "20011231"});
    file += divImage({.code = "BHP", .date = "20020701", .franked = 7});
    core_test::writeBytes(data("Growth.Div"), file);
  }
};

const Cells kBig = {{1, "1"},      {2, "ABC     "}, {3, "D"},
                    {4, "5/7/01"}, {5, "128.00"},   {6, "20.00"},
                    {7, "100.00"}, {8, "42.86"},    {9, "2.00"},
                    {13, "10.00"}, {14, "5.00"},    {20, "Final" + std::string(25, ' ')},
                    {21, "001"}};
Cells item(const std::string& n, const std::string& code, const std::string& date, Cells amounts) {
  amounts[1] = n;
  amounts[2] = code;
  amounts[3] = "D";
  amounts[4] = date;
  amounts[20] = std::string(30, ' ');
  amounts[21] = "001";
  return amounts;
}

TEST(DataLstXTest, HistoryListsDividendsByCodeWithTotals) {
  Lists d;
  auto& w = d.open("History");
  EXPECT_EQ(w.Label7.caption(), "TRADING TRANSACTIONS - Code/Date order");
  EXPECT_TRUE(w.SS1[0].visible());
  EXPECT_FALSE(w.SS1[1].visible());
  EXPECT_EQ(d.st->OpenFormName, "DatalstX");
  EXPECT_TRUE(d.st->ListFormOpen);
  const ui::Grid& g = w.SS1[1];
  ASSERT_EQ(g.maxCol(), 21);
  ASSERT_EQ(g.maxRow(), 10);
  expectRow(g, 1,
            {{1, "Item"},
             {2, "Code"},
             {3, "Type"},
             {4, "Date"},
             {5, "Dividend"},
             {6, "Unfranked"},
             {7, "Franked"},
             {8, "Imputed\r\nCredit"},
             {9, "Withholding\r\nTax"},
             {10, "Taxable"},
             {11, "Tax Free"},
             {12, "Tax Def'rd"},
             {13, "D4"},
             {14, "D5"},
             {15, "Unnamed"},
             {16, "D7"},
             {17, "D8"},
             {18, "D9"},
             {19, "D10"},
             {20, "Memo"},
             {21, "Bank"}});
  expectRow(g, 2, kBig);
  expectRow(g, 3, item("3", "ABC     ", "30/6/02", {{5, ".50"}, {7, ".50"}}));
  expectRow(g, 4,
            {{3, " Total:"},
             {5, "128.50"},
             {6, "20.00"},
             {7, "100.50"},
             {8, "42.86"},
             {9, "2.00"},
             {13, "10.00"},
             {14, "5.00"}});
  // Small and capital letters are two codes; the marked record is neither listed nor summed.
  expectRow(g, 5, item("4", "bhp     ", "1/7/01", {{5, "-12.00"}, {6, "-12.00"}}));
  expectRow(g, 6, {{3, " Total:"}, {5, "(12.00)"}, {6, "(12.00)"}});
  expectRow(g, 7, item("5", "BHP     ", "31/12/01", {{5, ".00"}}));
  expectRow(g, 8, item("6", "BHP     ", "1/7/02", {{5, "7.00"}, {7, "7.00"}}));
  expectRow(g, 9, {{3, " Total:"}, {5, "7.00"}, {7, "7.00"}});
  expectRow(g, 10,
            {{3, "TOTALS"},
             {5, "123.50"},
             {6, "8.00"},
             {7, "107.50"},
             {8, "42.86"},
             {9, "2.00"},
             {13, "10.00"},
             {14, "5.00"}});
  // The looks: totals bold, a code's dark blue, the list's black, one and a half rows high.
  const int normal = g.rowHeight(2);
  const int total = w.run().TotalRowHeight;
  EXPECT_EQ(total, static_cast<int>(std::lround(normal * 1.5)));
  EXPECT_EQ(g.rowHeight(1), 2 * normal);  // room for the two lines of a heading
  for (int row : {4, 6, 9, 10}) {
    EXPECT_TRUE(g.cellFont(row, 5).bold) << row;
    EXPECT_EQ(g.rowHeight(row), total) << row;
    EXPECT_EQ(g.cellColor(row, 3), row == 10 ? 0 : 8388608) << row;
  }
  EXPECT_FALSE(g.cellFont(2, 5).bold);
  EXPECT_EQ(g.rowHeight(3), normal);
  for (int row : {1, 5, 10}) {
    const ui::CellStyle& item = g.cellStyle(row, 1);
    EXPECT_EQ(item.fillPattern, 1);
    EXPECT_EQ(item.fillForeground, 12632256);
    EXPECT_EQ(item.border, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(g.cellStyle(row, 4).hAlign, 3);
    EXPECT_EQ(g.cellStyle(row, 5).hAlign, 2);
    EXPECT_EQ(g.cellStyle(row, 6).hAlign, 4);
    EXPECT_EQ(g.cellStyle(row, 21).hAlign, 4);
    EXPECT_EQ(g.cellStyle(row, 2).hAlign, 1);
  }
  EXPECT_EQ(g.cellStyle(1, 12).fillForeground, 12632256);
  EXPECT_EQ(w.SS1[0].row(), 2);
  EXPECT_EQ(w.SS1[0].col(), 5);
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 5);
  // Reading listed nothing into any file but the emptied work file.
  EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk3")), "");
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Equ")));
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(DataLstXTest, ByBrokerListsTheSameRowsWithoutCodeTotals) {
  Lists d;
  auto& w = d.open("ByBroker");
  EXPECT_EQ(w.Label7.caption(), "TRADING TRANSACTIONS - by Broker");
  EXPECT_EQ(w.SS1[0].maxCol(), 35);
  EXPECT_EQ(w.SS1[0].textRC(1, 18), "Buy \r\nTot $");
  EXPECT_EQ(w.SS1[0].textRC(1, 35), "Ind");
  const ui::Grid& g = w.SS1[1];
  ASSERT_EQ(g.maxRow(), 7);
  expectRow(g, 2, kBig);
  expectRow(g, 3, item("3", "ABC     ", "30/6/02", {{5, ".50"}, {7, ".50"}}));
  expectRow(g, 4, item("4", "bhp     ", "1/7/01", {{5, "-12.00"}, {6, "-12.00"}}));
  expectRow(g, 5, item("5", "BHP     ", "31/12/01", {{5, ".00"}}));
  expectRow(g, 6, item("6", "BHP     ", "1/7/02", {{5, "7.00"}, {7, "7.00"}}));
  expectRow(g, 7,
            {{3, "TOTALS"},
             {5, "123.50"},
             {6, "8.00"},
             {7, "107.50"},
             {8, "42.86"},
             {9, "2.00"},
             {13, "10.00"},
             {14, "5.00"}});
}

// "Temp.Wk4" by date and code: 1/7/01 bhp, 5/7/01 ABC, the marked one, 31/12/01 BHP, 30/6/02
// ABC, 1/7/02 BHP. The period keeps both its ends and leaves out 1 July 2002.
TEST(DataLstXTest, DateOrderForAPeriodListsTheSortedDividendsOfThePeriod) {
  Lists d;
  d.st->AllTransactions = false;
  d.st->ReportStartDate = "20010701";
  d.st->ReportEndDate = "20020630";
  auto& w = d.open("DateSeq");
  EXPECT_EQ(w.Label7.caption(), "TRADING TRANSACTIONS - Date sequence");
  EXPECT_EQ(w.SS1[0].maxCol(), 15);
  EXPECT_EQ(w.SS1[0].textRC(1, 9), "Total \r\nCost $");
  const ui::Grid& g = w.SS1[1];
  ASSERT_EQ(g.maxRow(), 6);
  expectRow(g, 2, item("1", "BHP     ", "1/7/01", {{5, "-12.00"}, {6, "-12.00"}}));
  Cells second = kBig;
  second[1] = "2";
  expectRow(g, 3, second);
  expectRow(g, 4, item("4", "BHP     ", "31/12/01", {{5, ".00"}}));
  expectRow(g, 5, item("5", "ABC     ", "30/6/02", {{5, ".50"}, {7, ".50"}}));
  expectRow(g, 6,
            {{3, "TOTALS"},
             {5, "116.50"},
             {6, "8.00"},
             {7, "100.50"},
             {8, "42.86"},
             {9, "2.00"},
             {13, "10.00"},
             {14, "5.00"}});

  // Show Dividends twice.
  input::choose(w.dlShowDivs);
  EXPECT_EQ(w.Label7.caption(), "DIVIDEND TRANSACTIONS - Date sequence");
  EXPECT_EQ(w.dlShowDivs.caption(), "&Show Trading");
  EXPECT_FALSE(w.SS1[0].visible());
  EXPECT_TRUE(w.SS1[1].visible());
  EXPECT_EQ(w.run().ShownList, "Dividends");
  input::choose(w.dlShowDivs);
  EXPECT_EQ(w.Label7.caption(), "TRADING TRANSACTIONS - Date sequence");
  EXPECT_EQ(w.dlShowDivs.caption(), "&Show Dividends");
  EXPECT_TRUE(w.SS1[0].visible());
  EXPECT_FALSE(w.SS1[1].visible());
  EXPECT_EQ(w.run().ShownList, "Trading");
  EXPECT_EQ(g.maxRow(), 6);  // nothing built again
}

TEST(DataLstXTest, NoRecordInThePeriodLeavesAnEmptyTotalRow) {
  Lists d;
  d.st->AllTransactions = false;
  d.st->ReportStartDate = "20100101";
  d.st->ReportEndDate = "20101231";
  auto& w = d.open("DateSeq");
  const ui::Grid& g = w.SS1[1];
  ASSERT_EQ(g.maxRow(), 2);
  expectRow(g, 2, {{3, "TOTALS"}});
  EXPECT_EQ(g.row(), 2);
}

// An empty dividend file is said once; History then holds its two total rows.
TEST(DataLstXTest, NoDividendsIsSaidOnceAndTheTotalRowsStay) {
  Desk d;
  core_test::writeBytes(d.data("Growth.Div"), "");
  d.host.expectMessage("No Dividend data for Growth", ui::vbOK);
  auto& w = d.open("History");
  d.host.verifyDone();
  EXPECT_EQ(w.run().NoDividendDataShown, 1);
  ASSERT_EQ(w.SS1[1].maxRow(), 3);
  expectRow(w.SS1[1], 2, {{3, " Total:"}});
  expectRow(w.SS1[1], 3, {{3, "TOTALS"}});
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(DataLstXTest, DisplaySetsBothGridsWhetherOrNotTheZoomChanged) {
  Lists d;
  auto& w = d.open("History");
  d.st->GridZoom = 150;  // as the zoom dialog leaves it
  d.host.onModal("F1Size", [](ui::Form& f) { f.unload(); });
  input::choose(w.dlDisp);
  EXPECT_EQ(w.SS1[0].viewScale(), 150);
  EXPECT_EQ(w.SS1[1].viewScale(), 150);
  d.host.verifyDone();
}

// The comma text of the dividend list, each cell trimmed, under the grid's column letters.
TEST(DataLstXTest, SaveAsExcelSavesTheShownGridUnderItsName) {
  Lists d;
  const std::filesystem::path out = std::filesystem::path(d.home.dir()) / "out";
  std::filesystem::create_directories(out);
  d.st->ExcelFolder = out.string() + "/";
  auto& w = d.open("ByBroker");
  input::choose(w.dlShowDivs);
  for (const char* suffix : {"", "0"}) {
    d.st->ExportSuffix = suffix;
    std::string proposed, asText;
    d.host.onModal("SaveExl", [&proposed, &asText](ui::Form& f) {
      auto& dialog = static_cast<reports::SaveExl&>(f);
      proposed = dialog.Text1.text();
      input::click(dialog.Option1[1]);
      asText = dialog.Text1.text();
      input::click(dialog.Command1);
    });
    d.host.onModal("RecSav", [&d](ui::Form&) { d.app.advance(600); });
    input::choose(w.dlExcel);
    EXPECT_EQ(proposed, std::string("HDivs") + suffix + ".XLS");
    EXPECT_EQ(asText, std::string("HDivs") + suffix + ".XLS");
  }
  const std::string letters = "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U\r\n";
  const std::string expected =
      letters +
      "Item,Code,Type,Date,Dividend,Unfranked,Franked,\"Imputed\r\nCredit\","
      "\"Withholding\r\nTax\",Taxable,Tax Free,Tax Def'rd,D4,D5,Unnamed,D7,D8,D9,D10,Memo,Bank\r\n"
      "1,ABC,D,5/7/01,128.00,20.00,100.00,42.86,2.00,,,,10.00,5.00,,,,,,Final,001\r\n"
      "3,ABC,D,30/6/02,.50,,.50,,,,,,,,,,,,,,001\r\n"
      "4,bhp,D,1/7/01,-12.00,-12.00,,,,,,,,,,,,,,,001\r\n"
      "5,BHP,D,31/12/01,.00,,,,,,,,,,,,,,,,001\r\n"
      "6,BHP,D,1/7/02,7.00,,7.00,,,,,,,,,,,,,,001\r\n"
      ",,TOTALS,,123.50,8.00,107.50,42.86,2.00,,,,10.00,5.00,,,,,,,\r\n";
  // Comma text under the .XLS names offered.
  EXPECT_EQ(core_test::readBytes((out / "HDivs.XLS").string()), expected);
  EXPECT_EQ(core_test::readBytes((out / "HDivs0.XLS").string()), expected);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(DataLstXTest, CtrlXClosesAndTheNextOpeningLoadsAfresh) {
  Lists d;
  auto& w = d.open("DateSeq");
  input::choose(w.dlShowDivs);
  core_test::writeBytes(d.temp("Temp.Wk3"), "left over");
  input::keys(w, "^x");
  EXPECT_FALSE(d.app.loaded<DataLstX>());
  EXPECT_EQ(d.st->OpenFormName, "");
  EXPECT_FALSE(d.st->ListFormOpen);
  EXPECT_EQ(d.st->HelpContextId, "99");
  auto& again = d.open("History");
  EXPECT_EQ(again.run().ShownList, "Trading");
  EXPECT_EQ(again.Label7.caption(), "TRADING TRANSACTIONS - Code/Date order");
  EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk3")), "");
}

// A second command while the list is open brings it forward as it stands, its rows and titles
// those of its opening.
TEST(DataLstXTest, ASecondCommandBringsTheOpenListForwardUnchanged) {
  Lists d;
  auto& w = d.open("History");
  auto& again = d.open("ByBroker");
  EXPECT_EQ(&again, &w);
  EXPECT_EQ(w.SS1[0].maxCol(), 15);
  EXPECT_EQ(w.SS1[1].maxRow(), 10);
  input::choose(w.dlShowDivs);
  EXPECT_EQ(w.Label7.caption(), "DIVIDEND TRANSACTIONS");
  input::choose(w.dlShowDivs);
  EXPECT_EQ(w.Label7.caption(), "TRADING TRANSACTIONS - Code/Date order");
}

// Without the report fonts the window says so, opens the fonts window and builds nothing.
TEST(DataLstXTest, WithoutTheReportFontsNothingIsBuilt) {
  Lists d;
  d.st->Font2Name = " ";
  d.host.expectMessage("Fonts have not been selected", ui::vbOK);
  auto& w = d.open("History");
  d.host.verifyDone();
  EXPECT_NE(d.app.find("PFonts"), nullptr);
  EXPECT_EQ(d.st->DialogCode, 9);
  EXPECT_TRUE(w.visible());
  EXPECT_EQ(w.SS1[0].textRC(1, 1), "");
  EXPECT_EQ(w.SS1[1].maxRow(), 1);
  EXPECT_FALSE(std::filesystem::exists(d.temp("Temp.Wk3")));
}

// Closing clears the code and broker pickers' flags and the list flag, whatever closes the
// window; another task's name is left as it is.
TEST(DataLstXTest, ClosingClearsThePickersAndListFlags) {
  const std::function<void(DataLstX&)> closes[] = {
      [](DataLstX& w) { input::keys(w, "^x"); },
      [](DataLstX& w) { input::closeBox(w); },
      [](DataLstX& w) { w.unload(); },
  };
  for (const auto& close : closes) {
    Lists d;
    auto& w = d.open("History");
    d.st->OpenFormName = "PFFiles";
    d.st->SelectedCodeOnly = true;
    d.st->PickingCode = 1;
    d.st->BrokerPickMode = true;
    close(w);
    EXPECT_FALSE(d.app.loaded<DataLstX>());
    EXPECT_FALSE(d.st->SelectedCodeOnly);
    EXPECT_EQ(d.st->PickingCode, 0);
    EXPECT_FALSE(d.st->BrokerPickMode);
    EXPECT_FALSE(d.st->ListFormOpen);
  }
}

// Another list window open beside it does not keep the list flag set.
TEST(DataLstXTest, ClosingClearsTheListFlagBesideAnotherList) {
  Lists d;
  auto& w = d.open("History");
  d.host.expectMessage("");  // the options list finds no options file
  d.app.form("OptTrans");
  ASSERT_NE(d.app.find("OptTrans"), nullptr);
  w.unload();
  EXPECT_FALSE(d.st->ListFormOpen);
}

// The builders run in their order: History builds the events and loads them, then the
// dividends from the portfolio's file; Date Order empties both work files first and sorts the
// dividends over the builder's scratch after the events are loaded.
TEST(DataLstXTest, TheBuildersRunInOrderOverTheWorkFiles) {
  Lists d;
  std::vector<std::string> calls;
  d.builders.BuildTradingEvents = [&](ListRun& run) {
    calls.push_back("build wk3=" + core_test::readBytes(run.TradingWorkFile) +
                    " wk4=" + core_test::readBytes(d.temp("Temp.Wk4")));
    core_test::writeBytes(d.temp("Temp.Wk4"), "scratch");
    core_test::writeBytes(run.TradingWorkFile, "events");
  };
  d.builders.LoadTradingEvents = [&](ListRun& run) {
    calls.push_back("load " + run.ListType + " " + core_test::readBytes(run.TradingWorkFile) +
                    (run.LoadingList ? " loading" : ""));
  };
  d.builders.LoadTradingByBroker = [&](ListRun& run) {
    calls.push_back("broker " + std::to_string(core_test::readBytes(run.TradingWorkFile).size()));
  };
  core_test::writeBytes(d.temp("Temp.Wk3"), "old3");
  core_test::writeBytes(d.temp("Temp.Wk4"), "old4");
  auto& w = d.open("DateSeq");
  EXPECT_EQ(calls, (std::vector<std::string>{"build wk3= wk4=", "load DateSeq events loading"}));
  EXPECT_EQ(w.run().DividendSourceFile, d.temp("Temp.Wk4"));
  EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk4")).size(), 6u * 192u);
  EXPECT_EQ(w.SS1[1].maxRow(), 7);  // all six but the marked one, and TOTALS
  w.unload();

  calls.clear();
  core_test::writeBytes(d.temp("Temp.Wk4"), "old4");
  d.open("History");
  EXPECT_EQ(calls,
            (std::vector<std::string>{"build wk3= wk4=old4", "load History events loading"}));
  d.app.form<DataLstX>().unload();

  calls.clear();
  core_test::writeBytes(d.data("Growth.Equ"), selective_test::lotImage({}));
  auto& broker = d.open("ByBroker");
  EXPECT_EQ(calls, (std::vector<std::string>{"broker 288"}));
  EXPECT_EQ(broker.run().DividendSourceFile, d.data("Growth.Div"));
}

// A work folder that is not there: one report, the grids keep only their headings, and the
// window closes as any other.
TEST(DataLstXTest, AWorkFolderThatIsNotThereIsReportedOnce) {
  Lists d;
  bool built = false;
  d.builders.BuildTradingEvents = [&](ListRun&) { built = true; };
  d.st->TempFolder = d.home.dir() + "gone/";
  d.host.expectMessage("", ui::vbOK);
  auto& w = d.open("DateSeq");
  d.host.verifyDone();
  EXPECT_FALSE(built);
  EXPECT_EQ(w.SS1[0].maxRow(), 1);
  EXPECT_EQ(w.SS1[1].maxRow(), 1);
  input::keys(w, "^x");
  EXPECT_FALSE(d.app.loaded<DataLstX>());
  EXPECT_EQ(d.st->OpenFormName, "");
}

struct Printing : ::testing::Test, Lists {
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  Printing() { ui::printer().setDevice(device); }
  ~Printing() { ui::printer().setDevice(nullptr); }
};

TEST(DataLstXPrint, TheHeaderNamesThePortfolioAndTheListWithTheDateOrThePeriod) {
  const auto header = [](const char* title, bool dividends, bool period) {
    return SelectivePrintHeader({.portfolio = "Growth ",
                                 .title = title,
                                 .dividends = dividends,
                                 .period = period,
                                 .startKey = "20000701",
                                 .endKey = "20010630"});
  };
  EXPECT_EQ(header(" DIVIDEND TRANSACTIONS ", true, false),
            "&B&U&18&CGrowth \r\n&12DIVIDEND TRANSACTIONS     &D");
  EXPECT_EQ(header("TRADING TRANSACTIONS - by Broker", false, false),
            "&B&U&18&CGrowth \r\n&12TRADING TRANSACTIONS - by Broker       &D");
  EXPECT_EQ(header("TRADING TRANSACTIONS - Date sequence", false, true),
            "&B&U&18&CGrowth \r\n&12TRADING TRANSACTIONS - Date sequence  1/7/00 to 30/6/01");
}

// A list over all transactions is dated with the program's today, not the computer's.
TEST_F(Printing, TheHeaderDateIsTheProgramsToday) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 6, 30));
  auto& w = open("History");
  input::choose(w.dlShowDivs);
  host.answerPrinterDialog(true);
  input::choose(w.dlPrint);
  ASSERT_EQ(device->docs.size(), 1u);
  EXPECT_EQ(device->docs[0].pages.at(0).textList().at(1), "DIVIDEND TRANSACTIONS     30/06/2008");
  host.verifyDone();
}

TEST_F(Printing, SelectedRowsPrintAcrossEveryColumnAndRowOneColumnFiveIsLeftSelected) {
  auto& w = open("History");
  input::choose(w.dlShowDivs);
  ui::Grid& g = w.SS1[1];
  g.SetSelection(5, 3, 9, 4);
  host.answerPrinterDialog(true);
  input::choose(w.dlPrint);
  EXPECT_TRUE(g.printLandscape());
  EXPECT_TRUE(g.printGridLines());
  EXPECT_EQ(g.printScale(), 80);
  EXPECT_EQ(g.printHeader(), "&B&U&18&CGrowth\r\n&12DIVIDEND TRANSACTIONS     &D");
  EXPECT_EQ(g.printAreaRow1(), 5);
  EXPECT_EQ(g.printAreaRow2(), 9);
  EXPECT_EQ(g.selStartRow(), 1);
  EXPECT_EQ(g.selStartCol(), 5);
  EXPECT_EQ(g.selEndRow(), 1);
  ASSERT_EQ(device->docs.size(), 1u);
  const auto texts = device->docs[0].pages.at(0).textList();
  const auto printed = [&texts](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  // Rows 5 (item 4) to 9 (the total of BHP), under the two header lines.
  EXPECT_EQ(texts.at(0), "Growth");
  EXPECT_EQ(texts.at(1).substr(0, 26), "DIVIDEND TRANSACTIONS     ");
  EXPECT_EQ(texts.at(2), "4");
  EXPECT_EQ(texts.back(), "7.00");
  EXPECT_TRUE(printed("bhp     "));
  EXPECT_FALSE(printed("Dividend"));
  EXPECT_FALSE(printed("128.00"));
  EXPECT_FALSE(printed("TOTALS"));

  // Only the active cell: the whole grid.
  g.SetSelection(3, 2, 3, 7);
  host.answerPrinterDialog(true);
  input::choose(w.dlPrint);
  EXPECT_EQ(g.printAreaRow1(), 1);
  EXPECT_EQ(g.printAreaRow2(), 10);
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(Printing, ADatedListPrintsItsPeriodAndNoPrinterIsReported) {
  st->AllTransactions = false;
  st->ReportStartDate = "20010701";
  st->ReportEndDate = "20020630";
  auto& w = open("DateSeq");
  host.answerPrinterDialog(true);
  input::choose(w.dlPrint);
  EXPECT_EQ(w.SS1[0].printHeader(),
            "&B&U&18&CGrowth\r\n&12TRADING TRANSACTIONS - Date sequence  1/7/01 to 30/6/02");
  ui::printer().setDevice(nullptr);
  host.expectMessage("", ui::vbOK);
  input::choose(w.dlPrint);
  host.verifyDone();
}

}  // namespace
}  // namespace selective
