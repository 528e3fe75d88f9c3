// The three yearly statements opened from the Reports menu of cash-book mode as a person would:
// the year end picked in the report-year dialog, the statement laid into the window's grid
// with its heights and styles (its widths fitted to the texts at the first opening, its own at
// every later one), laid again the same after a report format change, and closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/core_test_support.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "framework/windows.h"
#include "platform/files/registry.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "reports/status/status_window.h"
#include "reports/status/year_fixture.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"

namespace {

namespace input = ui::input;
using reports::Status;

void defineWindows(services::System& sys) {
  reports::DefineFrameworkWindows(sys);
  reports::DefineStatusWindows(sys);
}

struct StatementWindows : ::testing::Test, shell_test::Booted {
  files_test::TempFolder folder;
  rt::FixedToday today{*rt::fromKey("20080630")};

  StatementWindows() {
    boot(defineWindows);
    core::State& s = sys->state;
    status_test::WriteY08(folder.dir() + "data", folder.dir() + "mv");
    std::filesystem::create_directories(folder.dir() + "temp");
    s.PortfolioDataFolder = folder.dir() + "data/";
    s.TempFolder = folder.dir() + "temp/";
    s.MarketValuesFolder = folder.dir() + "mv/";
    s.CurrentPortfolio = "Y08";
    s.EquityFileName = "Y08.Equ";
    s.DividendFileName = "Y08.Div";
    s.Font1Name = "Arial";
    s.Font1Size = "9";
    s.Font2Name = "Arial";
    s.Font2Size = "8";
    s.CashBookMode = -1;
    main().showModeMenus();
  }
  shell::Main& main() { return static_cast<shell::Main&>(sys->frame().window()); }
  // The column widths of the layout stored under a report's name, after its three settings.
  std::vector<std::string> storedWidths(const std::string& report) {
    const std::string value = files::getSetting(sys->state.RegAppName, sys->state.RegSection,
                                                report, "");
    std::vector<std::string> fields(1);
    for (char ch : value) {
      if (ch == ',') fields.emplace_back();
      else fields.back() += ch;
    }
    if (fields.size() <= 3) return {};
    return std::vector<std::string>(fields.begin() + 3, fields.end());
  }
  // The menu command, then OK on the first year end offered (30/6/2008).
  Status& open(ui::Menu& command) {
    input::choose(command);
    auto& year = static_cast<reports::ReportYear&>(*app.find("ReportYear"));
    EXPECT_EQ(year.List1.List(0), "30/6/2008");
    input::click(year.Command1[0]);
    return app.form<Status>();
  }
  static std::vector<std::string> sheet(Status& w) {
    std::vector<std::string> cells;
    for (int row = 1; row <= w.SS1.maxRow(); ++row) {
      std::string line = std::to_string(w.SS1.rowHeight(row));
      for (int col = 1; col <= w.SS1.maxCol(); ++col) line += "|" + w.SS1.textRC(row, col);
      cells.push_back(line);
    }
    return cells;
  }
};

// Heights in twips: a row of the 9-point body font is 225 high, of the 12-point report date
// element 300. An underline 0.3 of a body row is 68 (67.5 rounded to even), 0.8 of one 180,
// 0.6 of one 135.
TEST_F(StatementWindows, EachStatementFromItsMenuThenAgainAfterAReportFormat) {
  struct Case {
    ui::Menu* command;
    const char* caption;
    int maxRow, maxCol;
    std::vector<std::tuple<int, int, std::string>> cells;
    std::vector<std::pair<int, int>> heights;  // row, twips
  };
  shell::Main& m = main();
  const Case cases[] = {
      {&m.psRecPay,
       " RECEIPTS AND PAYMENTS FOR YEAR ENDED 30 JUNE 2008",
       32,
       6,
       {{1, 3, "JUN 08\r\n$"}, {3, 2, "10,050.00 "}, {23, 1, "CASH AT END"}, {23, 3, "11,068.00 "}},
       {{1, 675}, {2, 225}, {4, 68}, {24, 180}}},
      {&m.psSumFunds,
       " FUNDS INVESTED & RETURN ON FUNDS FOR YEAR ENDED 30 JUNE 2008",
       27,
       10,
       {{1, 5, "FUNDS INVESTED"}, {7, 3, "11,728 "}, {7, 4, "100.0%"}, {25, 2, "1,758 "}},
       {{1, 300}, {6, 68}, {8, 135}, {11, 300}, {12, 900}, {26, 135}}},
      {&m.psMovements,
       " MOVEMENTS OF INVESTMENTS FOR YEAR ENDED 30 JUNE 2008",
       27,
       6,
       {{1, 2, "Total \r\n2007/2008\r\n$"}, {3, 2, "10,050 "}, {22, 2, "11,728 "}},
       {{1, 900}, {11, 180}, {19, 180}, {23, 225}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Status& w = open(*c.command);
    EXPECT_EQ(w.caption(), c.caption);
    EXPECT_EQ(w.SS1.maxRow(), c.maxRow);
    EXPECT_EQ(w.SS1.maxCol(), c.maxCol);
    EXPECT_FALSE(w.SS1.gridLinesVisible());
    for (const auto& [row, col, text] : c.cells)
      EXPECT_EQ(w.SS1.textRC(row, col), text) << row << "," << col;
    for (const auto& [row, twips] : c.heights) EXPECT_EQ(w.SS1.rowHeight(row), twips) << row;
    const std::vector<std::string> first = sheet(w);
    host.onModal("ReportForm", [](ui::Form& form) { input::closeBox(form); });
    input::choose(w.psRepFmt);
    EXPECT_EQ(sheet(w), first);
    input::choose(w.psExit);
    EXPECT_FALSE(app.loaded<Status>());
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// With no layout stored, the first opening fits the widths to the texts and its close stores
// them. Every later opening has the statements' own widths over the stored ones, column 1 3615
// twips and the figure columns 1245, stored at its close as 7712 and 2656 of the grid's units
// (twips x 32 / 15). Return on funds sets none for its last column, which keeps the width it
// was closed with.
TEST_F(StatementWindows, TheFirstOpeningFitsTheWidthsAndLaterOnesHaveTheirOwn) {
  shell::Main& m = main();
  const struct {
    ui::Menu* command;
    const char* layout;
  } cases[] = {
      {&m.psRecPay, "Receipts"}, {&m.psSumFunds, "FundsInvested"}, {&m.psMovements, "Movements"}};
  const auto widths = [](const Status& w) {
    std::vector<std::string> units;
    for (int col = 1; col <= w.SS1.maxCol(); ++col)
      units.push_back(std::to_string(w.SS1.colWidth(col)));
    return units;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    Status& w = open(*c.command);
    const int last = w.SS1.maxCol();
    EXPECT_NE(w.SS1.colWidthTwips(1), 3615) << "the labels' column is not fitted";
    EXPECT_NE(w.SS1.colWidthTwips(2), 1245) << "the year's column is not fitted";
    w.SS1.setColWidth(last, 3333);  // dragged
    std::vector<std::string> shown = widths(w);
    input::choose(w.psExit);
    EXPECT_EQ(storedWidths(c.layout), shown);

    Status& again = open(*c.command);
    EXPECT_EQ(again.SS1.colWidthTwips(1), 3615);
    for (int col = 2; col <= std::min(last, 9); ++col)
      EXPECT_EQ(again.SS1.colWidthTwips(col), 1245) << col;
    std::vector<std::string> own(static_cast<std::size_t>(last), "2656");
    own[0] = "7712";
    if (last == 10) own[9] = "3333";
    input::choose(again.psExit);
    EXPECT_EQ(storedWidths(c.layout), own);
  }
  EXPECT_TRUE(host.failures().empty());
}

// Without a chart each statement says so once; its window opens with what the statement laid,
// the grid of receipts and payments keeping its 500 rows and that of return on funds its 40,
// and holds the menus off until it is closed.
TEST_F(StatementWindows, WithoutAChartTheWindowSaysSoAndShowsWhatWasLaid) {
  std::filesystem::remove(folder.dir() + "data/Y08.Coa");
  shell::Main& m = main();
  const std::tuple<ui::Menu*, const char*, int> cases[] = {{&m.psRecPay, "CASH AT BEGINNING ", 500},
                                                           {&m.psSumFunds, "Cash ", 40},
                                                           {&m.psMovements, "Closing value", 0}};
  for (const auto& [command, laid, rows] : cases) {
    SCOPED_TRACE(laid);
    host.expectMessage("There is no chart of accounts in file " + folder.dir() + "data/Y08.Coa",
                       ui::vbOK);
    Status& w = open(*command);
    host.verifyDone();
    ASSERT_TRUE(app.loaded<Status>());
    bool shown = false;
    for (int row = 1; row <= w.SS1.maxRow(); ++row) shown = shown || w.SS1.textRC(row, 1) == laid;
    EXPECT_TRUE(shown);
    if (rows) {
      EXPECT_EQ(w.SS1.maxRow(), rows);
    }
    EXPECT_FALSE(m.mnuReports.enabled());
    input::choose(w.psExit);
    EXPECT_FALSE(app.loaded<Status>());
    EXPECT_TRUE(m.mnuReports.enabled());
  }
  EXPECT_TRUE(host.failures().empty());
}

// A statement that fails part way (receipts no figure can hold) is told once; the window opens
// with the rows laid before the failure and holds the menus off until it is closed.
TEST_F(StatementWindows, AFailurePartWayIsToldAndTheWindowShowsTheRowsLaid) {
  files_test::writeBytes(folder.dir() + "data/Y08.CB",
                         status_test::BookImage(status_test::WithEntries(
                             status_test::Y08Lines(), {{"20080101", 101, 220, 900000000000000},
                                                       {"20080102", 102, 225, 900000000000000}})));
  host.expectMessage("There is an unexpected error - Overflow Error 6");
  Status& w = open(main().psRecPay);
  host.verifyDone();
  ASSERT_TRUE(app.loaded<Status>());
  bool kept = false;
  for (int row = 1; row <= w.SS1.maxRow(); ++row)
    kept = kept || w.SS1.textRC(row, 1) == "CASH AT BEGINNING ";
  EXPECT_TRUE(kept);
  EXPECT_FALSE(main().mnuReports.enabled());
  input::choose(w.psExit);
  EXPECT_FALSE(app.loaded<Status>());
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_TRUE(host.failures().empty());
}

// Saved as comma text: every row of the sheet, each cell trimmed, a cell holding a comma or a
// line break quoted.
TEST_F(StatementWindows, MovementsSavedAsCommaText) {
  const std::string out = folder.dir() + "out/";
  std::filesystem::create_directories(out);
  sys->state.ExcelFolder = out;
  Status& w = open(main().psMovements);
  host.onModal("SaveExl", [](ui::Form& f) {
    auto& d = static_cast<reports::SaveExl&>(f);
    EXPECT_EQ(d.Text1.text(), "Y08 Movements.XLS");
    input::click(d.Option1[1]);
    d.Text1.setText("movements.csv");
    input::click(d.Command1);
  });
  host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  input::choose(w.psExc);
  const std::string u = ",__________,__________,__________,__________,__________\r\n";
  const std::string expected =
      ",\"Total \r\n2007/2008\r\n$\",\"30/6/08\r\n$\",\"31/3/08\r\n$\",\"31/12/07\r\n$\","
      "\"30/9/07\r\n$\"\r\n"
      ",,,,,\r\n"
      "Opening values,\"10,050\",\"11,498\",\"11,078\",\"11,000\",\"10,050\"\r\n"
      "Add (deduct),,,,,\r\n"
      "Income received -,,,,,\r\n"
      "Dividends,\"1,500\",,800,,700\r\n"
      "Interest,120,120,,,\r\n"
      "Trust distributions,,,,,\r\n"
      "Other Income,250,,,,250\r\n"
      "Profit (loss) on sale of equities,,,,,\r\n" +
      u +
      ",\"1,870\",120,800,,950\r\n"
      "Increase (decrease) in,,,,,\r\n"
      "market value over cost of equities,138,110,(50),78,\r\n" +
      u +
      "Income & Growth,\"2,008\",230,750,78,950\r\n"
      "Add (deduct),,,,,\r\n"
      "Accounting Fees,(330),,(330),,\r\n" +
      u + ",\"1,678\",230,420,78,950\r\n" + u +
      "Closing value,\"11,728\",\"11,728\",\"11,498\",\"11,078\",\"11,000\"\r\n"
      ",==========,==========,==========,==========,==========\r\n"
      ",,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n";
  std::ifstream in(out + "movements.csv", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), expected);
  input::choose(w.psExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
