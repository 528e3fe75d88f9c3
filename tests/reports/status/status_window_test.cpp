// The portfolio-status window opened from the main menu as a person would: the market value
// dates asked, the report laid into the grid, printed, re-styled and closed.
#include "reports/status/status_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/core_test_support.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/period_dialogs.h"
#include "framework/pfonts.h"
#include "framework/report_format.h"
#include "framework/trading_image.h"
#include "framework/windows.h"
#include "marketvalues/mv_picker.h"
#include "marketvalues/tool_windows.h"
#include "marketvalues/windows.h"
#include "platform/files/registry.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "platform/ui/text_metrics.h"
#include "reports/status/income_fixture.h"
#include "reports/status/smith_fixture.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"

namespace {

namespace input = ui::input;
using reports::Status;

void defineWindows(services::System& sys) {
  reports::DefineFrameworkWindows(sys);
  marketvalues::DefineMarketValueToolWindows(sys);
  marketvalues::DefineMarketValuesWindows(sys);
  reports::DefineStatusWindows(sys);
}

struct StatusWindow : ::testing::Test, shell_test::Booted {
  files_test::TempFolder folder;
  rt::FixedToday today{*rt::fromKey("20050715")};
  std::shared_ptr<ui::RecordingPrinter> paper = std::make_shared<ui::RecordingPrinter>();

  StatusWindow() {
    ui::printer().setDevice(paper);
    boot(defineWindows);
    core::State& s = sys->state;
    status_test::WriteSmithFiles(folder.dir());
    s.PortfolioDataFolder = folder.dir() + "data/";
    s.TempFolder = folder.dir() + "temp/";
    s.MarketValuesFolder = folder.dir() + "mv/";
    s.CurrentPortfolio = "Smith";
    s.EquityFileName = "Smith.Equ";
    s.OptionFileName = "Smith.Opt";
    s.Font1Name = "Arial";
    s.Font1Size = "9";
    s.Font2Name = "Arial";
    s.Font2Size = "8";
    files_test::writeBytes(folder.dir() + "mv/Test.mv", "ABC,1\r\n");
  }
  ~StatusWindow() override { ui::printer().setDevice(nullptr); }

  shell::Main& main() { return static_cast<shell::Main&>(sys->frame().window()); }
  // The picker's answer: the file named, or its Close button when empty.
  void pick(const std::string& name) {
    host.onModal("MVSel", [name](ui::Form& f) {
      auto& w = static_cast<marketvalues::MVSel&>(f);
      if (name.empty()) {
        input::click(w.Command2);
        return;
      }
      for (int i = 0; i < w.List2.listCount(); ++i)
        if (rt::upper(w.List2.List(i)) == rt::upper(name)) input::clickItem(w.List2, i);
      input::click(w.Command1);
    });
  }
  std::string layout(const std::string& report) {
    return files::getSetting(sys->state.RegAppName, sys->state.RegSection, report, "none");
  }
  Status& window() { return app.form<Status>(); }
};

TEST_F(StatusWindow, RevaluationFromTheMenuKeepsItsLayoutOnClose) {
  pick("01Jul04");
  pick("30Jun05");
  input::choose(main().mnuReval);
  ASSERT_TRUE(app.loaded<Status>());
  Status& w = window();
  EXPECT_EQ(w.caption(),
            " PORTFOLIO REVALUATION REPORT      ** Denotes holding aquired since 1/7/04");
  EXPECT_EQ(w.SS1.textRC(2, 13), "180.00 ");
  EXPECT_EQ(w.SS1.textRC(3, 9), "** 2.900 ");
  EXPECT_EQ(w.SS1.textRC(4, 2), "Total ABC");
  EXPECT_EQ(w.SS1.colText(9), "Unit  $\r\n1/7/04");
  EXPECT_EQ(w.SS1.maxRow(), 9);
  EXPECT_EQ(w.SS1.textRC(9, 13), "880.00 ");
  EXPECT_FALSE(main().mnuReports.enabled());
  input::choose(w.psExit);
  EXPECT_FALSE(app.loaded<Status>());
  EXPECT_TRUE(main().mnuReports.enabled());
  const std::string stored = layout("Reval");
  EXPECT_EQ(stored.rfind("0,2,True,", 0), 0u) << stored;
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 15) << stored;
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Each row shows in the font and colour of its kind as the style table sets them; the rows
// of no kind (the space under a code's total) are left as the sheet has them.
TEST_F(StatusWindow, EachRowTakesTheFontOfItsKind) {
  core::State& s = sys->state;
  pick("01Jul04");
  pick("30Jun05");
  input::choose(main().mnuReval);
  ASSERT_TRUE(app.loaded<Status>());
  Status& w = window();
  ASSERT_EQ(w.SS1.maxRow(), 9);
  struct Shown {
    std::string name;
    double size = 0;
    bool bold = false;
    ui::Color colour = 0;
    bool operator==(const Shown&) const = default;
  };
  auto shown = [&](int row, int col) {
    Shown f;
    bool italic, underline, strikeout, outline, shadow;
    w.SS1.SetActiveCell(row, col);
    w.SS1.GetFont(f.name, f.size, f.bold, italic, underline, strikeout, f.colour, outline, shadow);
    return f;
  };
  auto ofKind = [&](int element) {
    const auto& e = s.ReportStyleTable.at(element);
    return Shown{e[0], rt::val(e[1]), rt::equalsNoCase(rt::trim(e[2]), "True"),
                 static_cast<ui::Color>(rt::val(e[6]))};
  };
  // Row 1 is the space under the headings; 2, 3 and 6 lots; 4 and 7 a code's totals with the
  // space under each; 9 the report's totals.
  const std::pair<int, int> kinds[] = {{2, reports::kBodyText},  {3, reports::kBodyText},
                                       {4, reports::kSubTotals}, {6, reports::kBodyText},
                                       {7, reports::kSubTotals}, {9, reports::kOverallTotals}};
  for (const auto& [row, element] : kinds)
    for (int col : {1, 7, 12}) EXPECT_EQ(shown(row, col), ofKind(element)) << row << "," << col;
  for (int row : {1, 5, 8}) EXPECT_EQ(shown(row, 1), shown(1, 1)) << row;
  input::choose(w.psExit);
}

TEST_F(StatusWindow, ADateNotChosenIsAskedAgainOrLeavesTheWindowEmpty) {
  pick("Test");
  pick("30Jun05");
  host.expectMessage(
      "Market value date at BEGINNING was not selected\r\nDo you want to try again ?", ui::vbNo);
  input::choose(main().mnuReval);
  ASSERT_TRUE(app.loaded<Status>());
  EXPECT_EQ(window().caption(), "PORTFOLIO STATUS");
  EXPECT_FALSE(main().mnuReports.enabled());
  input::choose(window().psExit);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout("Reval"), "none");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(StatusWindow, ClosingThePickerClosesTheWindowUntouched) {
  pick("01Jul04");
  pick("");
  input::choose(main().mnuPFPeform);
  EXPECT_FALSE(app.loaded<Status>());
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout("Perform"), "none");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(StatusWindow, AFailedRecalculationShowsNoReport) {
  // A work folder that cannot be written: the copy as at the end date cannot be made.
  files_test::writeBytes(folder.dir() + "blocked", "x");
  sys->state.TempFolder = folder.dir() + "blocked/";
  pick("01Jul04");
  pick("30Jun05");
  host.expectMessage("");
  input::choose(main().mnuReval);
  EXPECT_FALSE(app.loaded<Status>());
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout("Reval"), "none");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A build that fails part way (amounts no figure can hold) is told once; the rows laid out
// before the failure stay in the open window, without totals, and the menus stay off for it.
TEST_F(StatusWindow, ABuildThatFailsPartWayKeepsItsRowsInTheOpenWindow) {
  struct Case {
    const char* report;
    std::vector<reports_test::Lot> impossible;  // after the Smith lots
    const char* kept;                           // a text of a row laid out before the failure
  };
  const reports_test::Lot huge{.code = "ZZZ",
                               .type = "B",
                               .buyDate = "20030101",
                               .units = 900000000000000,
                               .buyPrice = 1,
                               .buyTotal = 900000000000000,
                               .buyAuc = 1};
  // Amounts a window could store whose figures are past money: an average cost of
  // 99,999,999,999 / 0.0001, a value of 90,000,000,000 x 100,000, an indexed cost of
  // 90,000,000,000 x 1,000,000.
  reports_test::Lot tiny = huge;
  tiny.units = 0.0001;
  tiny.buyTotal = 99999999999;
  reports_test::Lot many = huge;
  many.units = many.buyTotal = 90000000000;
  reports_test::Lot indexedSale = many;
  indexedSale.type = "S";
  indexedSale.sellDate = "20050401";
  indexedSale.sellTotal = 90000000000;
  indexedSale.buyIndex = 1;
  indexedSale.sellIndex = 1e6f;
  const Case cases[] = {
      {"Holdings", {tiny}, "INSTAL GROUP"},
      {"Perform", {many}, "SECURITIES"},
      {"RealCG", {indexedSale}, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    std::vector<reports_test::Lot> lots = status_test::SmithLots();
    lots.insert(lots.end(), c.impossible.begin(), c.impossible.end());
    files_test::writeBytes(folder.dir() + "data/Smith.Equ", status_test::Images(lots));
    files_test::writeBytes(folder.dir() + "mv/01Jul04.mv",
                           "ABC,2.80\r\nINS,1.10\r\nZZZ,100000\r\n");
    const std::string report = c.report;
    if (report == "Perform") {
      pick("01Jul04");
      pick("30Jun05");
    }
    host.expectMessage("There is an unexpected error - Overflow Error 6");
    if (report == "Holdings") input::choose(main().mnHld);
    if (report == "Perform") input::choose(main().mnuPFPeform);
    if (report == "RealCG") {
      input::choose(main().mnuRealCG);
      input::click(static_cast<reports::FinYear&>(*app.find("FinYear")).Command1);
    }
    ASSERT_TRUE(app.loaded<Status>());
    Status& w = window();
    bool kept = false;
    for (int row = 1; row <= w.SS1.maxRow(); ++row)
      for (int col = 1; col <= w.SS1.maxCol(); ++col)
        kept = kept || w.SS1.textRC(row, col) == c.kept;
    EXPECT_TRUE(kept) << c.kept << " is gone";
    EXPECT_FALSE(main().mnuReports.enabled());
    input::choose(w.psExit);
    EXPECT_FALSE(app.loaded<Status>());
    EXPECT_TRUE(main().mnuReports.enabled());
    host.verifyDone();
  }
  EXPECT_TRUE(host.failures().empty());
}

// A held lot whose stored units no window could have written is named once, for the report
// asked; nothing of it is shown, the window closes and the menus come back.
TEST_F(StatusWindow, ALotPastTheAmountLimitIsNamedAndNoReportShown) {
  const struct {
    const char* report;
    const char* file;
    const char* words;
  } cases[] = {{"Holdings", "Smith.Equ", "Portfolio Holdings:holdings report"},
               {"Reval", "TempEQY.tmp", "Portfolio Revaluation:revaluation"},
               {"Perform", "TempEQY.tmp", "Portfolio Performance:performance report"}};
  std::vector<reports_test::Lot> lots = status_test::SmithLots();
  lots[0].units = 100000000000;
  files_test::writeBytes(folder.dir() + "data/Smith.Equ", status_test::Images(lots));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const std::string report = c.report, words = c.words;
    if (report != "Holdings") {
      pick("01Jul04");
      pick("30Jun05");
    }
    host.expectMessage("Some records of " + std::string(c.file) +
                       " are damaged:\r\nrecord 1: an amount at or past the limit of "
                       "100000000000\r\n\r\nThe " +
                       words.substr(words.find(':') + 1) +
                       " cannot be made from them: type their amounts afresh in the transaction "
                       "list, or delete their rows.");
    const std::size_t before = host.messages().size();
    if (report == "Holdings") input::choose(main().mnHld);
    if (report == "Reval") input::choose(main().mnuReval);
    if (report == "Perform") input::choose(main().mnuPFPeform);
    host.verifyDone();
    EXPECT_EQ(host.messages().size(), before + 1);
    if (host.messages().size() > before) {
      EXPECT_EQ(host.messages()[before].title, words.substr(0, words.find(':')));
    }
    EXPECT_FALSE(app.loaded<Status>());
    EXPECT_TRUE(main().mnuReports.enabled());
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(StatusWindow, PerformancePrintsItsColumnsOnLandscapeAt80) {
  pick("01Jul04");
  pick("30Jun05");
  input::choose(main().mnuPFPeform);
  ASSERT_TRUE(app.loaded<Status>());
  Status& w = window();
  EXPECT_FALSE(w.psPagesu.visible());
  EXPECT_EQ(w.SS1.textRC(4, 1), "ABC");
  host.answerPrinterDialog(true);
  input::choose(w.psPntSpec);
  EXPECT_TRUE(w.SS1.printLandscape());
  EXPECT_EQ(w.SS1.printScale(), 80);
  EXPECT_EQ(w.SS1.printHeader(), "&B&U&18&CSmith\r\n&12Performance Report 1/7/04 to 30/6/05");
  EXPECT_EQ(w.SS1.selStartRow(), 1);
  EXPECT_EQ(w.SS1.selStartCol(), 5);
  ASSERT_FALSE(paper->docs.empty());
  EXPECT_EQ(paper->docs.back().pages.front().orientation, ui::Printer::Landscape);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(StatusWindow, PrintGraphWaitsForTheGraphAndLeavesThePrinterAsItWas) {
  pick("01Jul04");
  pick("30Jun05");
  input::choose(main().mnuReval);
  Status& w = window();
  host.expectMessage("The Graph has to be displayed at least once before it can be printed");
  host.expectMessage("");  // too few rows for a meaningful graph
  host.setClipboardText("copied before");
  input::choose(w.smGph);
  EXPECT_TRUE(w.GraphShown);
  EXPECT_TRUE(paper->docs.empty());
  // The picture shown came through the clipboard, emptied first, and stays there.
  EXPECT_EQ(host.clipboardText(), "");
  const std::any held = host.clipboardPicture();
  const auto* onClipboard = std::any_cast<ui::ChartPicture>(&held);
  ASSERT_NE(onClipboard, nullptr);
  ASSERT_TRUE(w.graphPicture());
  EXPECT_EQ(*onClipboard, *w.graphPicture());
  // The window shows that same picture, the chart hidden.
  EXPECT_TRUE(w.Picture1.visible());
  EXPECT_FALSE(w.MSChart1.visible());
  ASSERT_NE(w.Picture1.graph(), nullptr);
  EXPECT_EQ(*w.Picture1.graph(), *onClipboard);
  ui::printer().setOrientation(ui::Printer::Portrait);
  input::choose(w.smGph);
  ASSERT_EQ(paper->docs.size(), 1u);
  EXPECT_EQ(paper->docs[0].pages.size(), 1u);
  EXPECT_EQ(paper->docs[0].pages[0].orientation, ui::Printer::Landscape);
  EXPECT_EQ(ui::printer().orientation(), ui::Printer::Portrait);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Closing stores the style as read when it lies within 0 to 3, a fraction too, and 0 when it
// lies outside them, a fraction just outside too.
TEST_F(StatusWindow, AStyleOutsideTheFourIsStoredAsNoughtAndOneWithinAsRead) {
  files_test::writeBytes(folder.dir() + "data/Smith.Equ", "");
  core::State& s = sys->state;
  for (const auto& [read, stored] :
       {std::pair{"-0.5", "0"}, std::pair{"3.5", "0"}, std::pair{"4", "0"}, std::pair{"2.5", "2.5"},
        std::pair{"3", "3"}}) {
    SCOPED_TRACE(read);
    files::saveSetting(s.RegAppName, s.RegSection, "RealCG", std::string(read) + ",1,False");
    s.AllTransactions = true;
    s.ReportType = "RealCG";
    host.expectMessage("No trading data in file " + s.PortfolioDataFolder + "Smith.Equ");
    sys->showForm("Status");
    ASSERT_TRUE(app.loaded<Status>());
    EXPECT_EQ(s.ReportStyle, read);
    input::choose(window().psExit);
    EXPECT_FALSE(app.loaded<Status>());
    const std::string kept = layout("RealCG");
    EXPECT_EQ(kept.rfind(std::string(stored) + ",1,False,", 0), 0u) << kept;
    host.verifyDone();
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(StatusWindow, RealisedGainsSaysTheEmptyFileOnceAcrossAReStyle) {
  files_test::writeBytes(folder.dir() + "data/Smith.Equ", "");
  core::State& s = sys->state;
  s.AllTransactions = true;
  s.ReportType = "RealCG";
  host.expectMessage("No trading data in file " + s.PortfolioDataFolder + "Smith.Equ");
  sys->showForm("Status");
  Status& w = window();
  EXPECT_EQ(w.caption(), " REALISED CAPITAL GAINS / LOSS REPORT - All Transactions");
  EXPECT_EQ(w.SS1.textRC(5, 2), "TOTALS:");
  host.onModal("ReportForm", [](ui::Form& f) {
    input::chooseItem(static_cast<reports::ReportForm&>(f).Combo1, 2);
    input::closeBox(f);
  });
  input::choose(w.psRepFmt);
  EXPECT_EQ(w.SS1.textRC(5, 2), "TOTALS:");
  EXPECT_EQ(w.SS1.textRC(6, 2), "");
  EXPECT_FALSE(w.GraphShown);
  std::string proposed;
  host.onModal("SaveExl", [&proposed](ui::Form& f) {
    auto& d = static_cast<reports::SaveExl&>(f);
    proposed = d.Text1.text();
    input::click(d.Command2);
  });
  input::choose(w.psExc);
  EXPECT_EQ(proposed, "Smith RealCG.XLS");
  input::choose(w.psExit);
  const std::string stored = layout("RealCG");
  EXPECT_EQ(stored.rfind("2,2,True,", 0), 0u) << stored;
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 16) << stored;
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// The report's title, centred across its first row, does not widen the code column it starts
// in: the codes and their headings do, and the gains stay near enough to be seen beside them.
TEST_F(StatusWindow, RealisedGainsFitsTheCodeColumnToTheCodesNotTheTitle) {
  core::State& s = sys->state;
  s.AllTransactions = true;
  s.ReportType = "RealCG";
  sys->showForm("Status");
  Status& w = window();
  ASSERT_EQ(w.SS1.textRC(1, 1), w.caption());
  ASSERT_EQ(w.SS1.textRC(5, 1), "ABC");
  const double title = ui::textWidth(w.SS1.cellFont(1, 1), w.SS1.textRC(1, 1));
  EXPECT_GT(title, 4000);
  // "Code" and "ASX" in the headings' font, the codes in the body's: well under a fifth of it.
  EXPECT_LT(w.SS1.colWidthTwips(1), 1000);
  EXPECT_GT(w.SS1.colWidthTwips(1), 300);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

struct PrintCase {
  const char* report;
  int selectFrom, selectTo;  // rows selected before printing, 0 for none
  double top;
  bool landscape, wide;
  std::string header;
  int area1, area2, titles1, titles2, scale, afterRow, afterCol;
};

TEST_F(StatusWindow, EachReportPrintsWithItsOwnPageSetUp) {
  const std::string standard = "&B&12&CSmith\r\n&10&U";
  const PrintCase cases[] = {
      {"Holdings", 5, 9, 1.3, true, true,
       standard + "Current Equity Holdings Report @ 15/07/2005\r\n", 5, 9, 0, 0, 100, 1, 3},
      {"Holdings", 0, 0, 1.3, true, true,
       standard + "Current Equity Holdings Report @ 15/07/2005\r\n", 1, 13, 0, 0, 100, 1, 3},
      {"RealCG", 5, 9, 1.0, true, false, "&C&12&BSmith", 1, 24, 1, 3, 90, 3, 1},
  };
  for (const PrintCase& c : cases) {
    core::State& s = sys->state;
    s.AllTransactions = true;
    s.HoldingsReport = std::string(c.report) == "Holdings";
    s.CapitalGainDiscount = rt::Currency::fromInt(50);
    s.ReportType = c.report;
    sys->showForm("Status");
    Status& w = window();
    if (c.selectFrom > 0) w.SS1.SetSelection(c.selectFrom, 1, c.selectTo, 1);
    host.answerPrinterDialog(true);
    input::choose(w.psPntSpec);
    EXPECT_DOUBLE_EQ(w.SS1.printTopMargin(), c.top) << c.report;
    EXPECT_EQ(w.SS1.printLandscape(), c.landscape) << c.report;
    if (c.wide) {
      EXPECT_TRUE(w.SS1.printWideReport()) << c.report;
    }
    EXPECT_EQ(w.SS1.printHeader(), c.header) << c.report;
    EXPECT_EQ(w.SS1.printAreaRow1(), c.area1) << c.report;
    EXPECT_EQ(w.SS1.printAreaRow2(), c.area2) << c.report;
    if (c.titles1 > 0) {
      EXPECT_EQ(w.SS1.printTitleRow1(), c.titles1) << c.report;
      EXPECT_EQ(w.SS1.printTitleRow2(), c.titles2) << c.report;
    }
    EXPECT_EQ(w.SS1.printScale(), c.scale) << c.report;
    EXPECT_EQ(w.SS1.selStartRow(), c.afterRow) << c.report;
    EXPECT_EQ(w.SS1.selStartCol(), c.afterCol) << c.report;
    input::choose(w.psExit);
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(StatusWindow, WithoutReportFontsItOpensThePrinterFontsAndCloses) {
  core::State& s = sys->state;
  s.Font2Name = "";
  s.HoldingsReport = true;
  s.ReportType = "Holdings";
  host.expectMessage("Fonts have not been selected");
  sys->showForm("Status");
  EXPECT_EQ(host.lastMessage().title, "Fonts");
  EXPECT_TRUE(app.loaded<reports::PFonts>());
  input::closeBox(app.form<reports::PFonts>());
  EXPECT_FALSE(app.loaded<Status>());
  EXPECT_EQ(layout("Holdings"), "none");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(StatusWindow, AHeadingClickMovesNoRow) {
  core::State& s = sys->state;
  s.HoldingsReport = true;
  s.ReportType = "Holdings";
  sys->showForm("Status");
  Status& w = window();
  w.SS1.clickCell(0, 1);
  app.DoEvents();
  EXPECT_EQ(w.SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(w.SS1.textRC(6, 1), "INS");
  EXPECT_EQ(w.SS1.textRC(9, 2), "EQUITIES:");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace

namespace {

// The income report asked for from its menu for the year to 30/6/05: one franked dividend, one
// deposit code with interest and costs; re-styled, it keeps its figures.
TEST_F(StatusWindow, PortfolioIncomeFromTheMenuForAYear) {
  core::State& s = sys->state;
  s.DividendFileName = "Smith.Div";
  s.DepositFileName = "Smith.Dep";
  for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "1"};
  files_test::writeBytes(folder.dir() + "data/Smith.Div",
                         status_test::DividendImages({{"ABC", "20050315", 330, 0, 141.43}}));
  files_test::writeBytes(folder.dir() + "data/Smith.Dep",
                         status_test::DepositImages({{"TD01", "20050301", "I", 0, 80, 100}}));
  input::choose(main().mnuPortInc);
  auto& f = static_cast<reports::FinYear&>(*app.find("FinYear"));
  input::click(f.Check1[1]);
  input::focus(f.Text1);
  f.Text1.setText("");
  input::type(f.Text1, "1/7/04");
  input::leave(f.Text1);
  f.Text2.setText("");
  input::type(f.Text2, "30/6/05");
  input::leave(f.Text2);
  input::click(f.Command1);
  ASSERT_TRUE(app.loaded<Status>());
  Status& w = window();
  EXPECT_EQ(w.caption(), " PORTFOLIO INCOME - 1/7/04 to 30/6/05");
  // ABC at the end: 600 held at 2.50 and 500 at 2.90 (the 400 sold on 1/3/05 are gone):
  // cost 1500 + 1450 = 2950; 330 / 2950 = 11.19 %.
  const std::vector<std::tuple<int, int, std::string>> cells = {
      {5, 1, "ABC"},      {5, 2, "ABC LIMITED"}, {5, 3, "15/3/05"},        {5, 6, "330.00 "},
      {6, 11, "11.2 %"},  {8, 10, "330.00 "},    {9, 1, "Deposits"},       {11, 10, "Total"},
      {13, 1, "TD01"},    {13, 10, "(20.00)"},   {15, 2, "Term Deposits"}, {17, 2, "Income"},
      {17, 10, "310.00 "}};
  auto check = [&] {
    EXPECT_EQ(w.SS1.maxRow(), 17);
    for (const auto& [row, col, text] : cells)
      EXPECT_EQ(w.SS1.textRC(row, col), text) << row << "," << col;
  };
  check();
  const int totalHeight = w.SS1.rowHeight(17);
  EXPECT_EQ(totalHeight, w.SS1.rowHeight(13) * 2);
  host.onModal("ReportForm", [](ui::Form& form) { input::closeBox(form); });
  input::choose(w.psRepFmt);
  check();
  EXPECT_EQ(w.SS1.rowHeight(17), totalHeight);  // kept, never doubled twice

  // Saved as comma text: no heading line (the strip is hidden), each of the 17 rows with all 12
  // columns of the grid, the empty ones at the end too.
  s.ExcelFolder = folder.dir();
  host.onModal("SaveExl", [](ui::Form& form) {
    auto& d = static_cast<reports::SaveExl&>(form);
    input::click(d.Option1[1]);
    d.Text1.setText("income.csv");
    input::click(d.Command1);
  });
  host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  input::choose(w.psExc);
  const std::string text = core_test::readBytes(folder.dir() + "income.csv");
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 17u) << text;
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 11) << line;
  EXPECT_EQ(lines[12].substr(0, 5), "TD01,");
  EXPECT_EQ(lines[16], "Total,Income,,,,,,,,310.00,,");
  input::choose(w.psExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace

namespace {

// Dividends received over all transactions from its menu: the columns of the extended amounts
// stay hidden when none holds an amount.
TEST_F(StatusWindow, DividendsReceivedFromTheMenuHidesEmptyColumns) {
  core::State& s = sys->state;
  s.DividendFileName = "Smith.Div";
  for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "1"};
  files_test::writeBytes(
      folder.dir() + "data/Smith.Div",
      status_test::DividendImages({{"ABC", "20050315", 1330, 0, 570}, {"INS", "20050401", 0, 25}}));
  input::choose(main().psDivsRcd);
  auto& f = static_cast<reports::FinYear&>(*app.find("FinYear"));
  input::click(f.Command1);
  ASSERT_TRUE(app.loaded<Status>());
  Status& w = window();
  EXPECT_EQ(w.caption(), " DIVIDENDS RECEIVED - (All Transactions)");
  EXPECT_EQ(w.SS1.textRC(3, 1), "ABC LIMITED");
  EXPECT_EQ(w.SS1.textRC(3, 3), "1,330.00 ");
  EXPECT_EQ(w.SS1.textRC(4, 1), "INSTAL GROUP");
  EXPECT_EQ(w.SS1.textRC(6, 3), "1,355.00 ");
  EXPECT_EQ(w.SS1.textRC(8, 3), "1,355.00 ");
  for (int col = 1; col <= 13; ++col) EXPECT_EQ(w.SS1.colHidden(col), col >= 8) << col;
  input::choose(w.psExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Dividends received with a trust distribution: the dividends left and right down to their
// total, the section's headings centred and its amounts right down to its totals, the overall
// total's amounts right, each centred from top to bottom; the section's sub-heading, the codes
// of the section and the empty rows keep the grid's own alignment (general, bottom).
TEST_F(StatusWindow, DividendsReceivedAlignsItsBlocksAndLeavesTheSubHeadingAlone) {
  core::State& s = sys->state;
  s.DividendFileName = "Smith.Div";
  for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "1"};
  files_test::writeBytes(folder.dir() + "data/Smith.Div",
                         status_test::DividendImages({{"ABC", "20050315", 1330, 0, 570},
                                                      {"INS", "20050401", 0, 25, 0, 0, 60}}));
  input::choose(main().psDivsRcd);
  input::click(static_cast<reports::FinYear&>(*app.find("FinYear")).Command1);
  ASSERT_TRUE(app.loaded<Status>());
  const ui::Grid& g = window().SS1;
  ASSERT_EQ(g.textRC(8, 2), "Trust Distributions ");
  ASSERT_EQ(g.textRC(12, 1), "Totals");
  ASSERT_EQ(g.textRC(14, 1), "Overall Total");
  constexpr int general = 1, left = 2, centre = 3, right = 4, middle = 2, bottom = 3;
  struct Case {
    int row, col, h, v;
  };
  const Case cases[] = {
      {1, 1, centre, middle},   {1, 13, centre, middle},  {3, 1, left, middle},
      {3, 2, right, middle},    {3, 13, right, middle},   {6, 1, left, middle},
      {6, 3, right, middle},    {7, 1, general, bottom},  {7, 2, general, bottom},
      {8, 1, general, bottom},  {8, 2, general, bottom},  {8, 3, general, bottom},
      {9, 1, general, bottom},  {9, 2, centre, middle},   {9, 13, centre, middle},
      {10, 1, general, bottom}, {10, 2, right, middle},   {10, 4, right, middle},
      {11, 2, right, middle},   {12, 1, general, bottom}, {12, 3, right, middle},
      {13, 2, general, bottom}, {14, 1, general, bottom}, {14, 2, general, bottom},
      {14, 3, right, middle},   {14, 13, right, middle},  {15, 3, general, bottom},
  };
  for (const Case& c : cases) {
    const ui::CellStyle& style = g.cellStyle(c.row, c.col);
    EXPECT_EQ(style.hAlign, c.h) << c.row << "," << c.col;
    EXPECT_EQ(style.vAlign, c.v) << c.row << "," << c.col;
  }
  input::choose(window().psExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace

namespace {

std::vector<int> widthsOf(const ui::Grid& g) {
  std::vector<int> widths;
  for (int col = 1; col <= g.maxCol(); ++col) widths.push_back(g.colWidth(col));
  return widths;
}

// Each report closed and opened again comes back with the widths it was closed with (fitted
// to its texts the first time, or dragged), and stores them again unchanged.
TEST_F(StatusWindow, EachReportKeepsItsColumnWidthsFromOneOpeningToTheNext) {
  core::State& s = sys->state;
  s.DividendFileName = "Smith.Div";
  s.DepositFileName = "Smith.Dep";
  s.CapitalGainDiscount = rt::Currency::fromInt(50);
  for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "1"};
  files_test::writeBytes(folder.dir() + "data/Smith.Div",
                         status_test::DividendImages({{"ABC", "20050315", 330, 0, 141.43}}));
  files_test::writeBytes(folder.dir() + "data/Smith.Dep",
                         status_test::DepositImages({{"TD01", "20050301", "I", 0, 80, 100}}));
  for (const char* report : {"Holdings", "RealCG", "PFIncome", "DivsRec"}) {
    SCOPED_TRACE(report);
    auto open = [&] {
      s.AllTransactions = true;
      s.HoldingsReport = std::string(report) == "Holdings";
      s.ReportType = report;
      sys->showForm("Status");
      return &window();
    };
    Status* w = open();
    ASSERT_TRUE(w->built());
    // The last column dragged wider, as a person would in the heading strip.
    const int last = w->SS1.maxCol();
    w->SS1.setColWidth(last, w->SS1.colWidth(last) + 777);
    const std::vector<int> closedWith = widthsOf(w->SS1);
    input::choose(w->psExit);
    const std::string stored = layout(report);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), last + 2) << stored;
    w = open();
    EXPECT_EQ(widthsOf(w->SS1), closedWith);
    input::choose(w->psExit);
    EXPECT_EQ(layout(report), stored);
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A report format re-lay of the dividends received shows a column that the data now fill,
// though the first build hid it.
TEST_F(StatusWindow, ARelayShowsAColumnTheFirstBuildHid) {
  core::State& s = sys->state;
  s.DividendFileName = "Smith.Div";
  for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "1"};
  files_test::writeBytes(folder.dir() + "data/Smith.Div",
                         status_test::DividendImages({{"ABC", "20050315", 1330, 0, 570}}));
  input::choose(main().psDivsRcd);
  input::click(static_cast<reports::FinYear&>(*app.find("FinYear")).Command1);
  Status& w = window();
  for (int col = 1; col <= 13; ++col) EXPECT_EQ(w.SS1.colHidden(col), col >= 8) << col;
  // The same dividend with an amount under the fifth extended heading (column 8).
  core::DividendRecord r;
  r.Status = " ";
  r.Code = "ABC";
  r.DivDate = "20050315";
  r.DivType = "D";
  r.Franked = rt::Currency::fromInt(1330);
  r.ImputedCredit = rt::Currency::fromInt(570);
  r.ExtendedAmounts[4] = rt::Currency::fromInt(55);
  files_test::writeBytes(folder.dir() + "data/Smith.Div", r.write());
  host.onModal("ReportForm", [](ui::Form& form) { input::closeBox(form); });
  input::choose(w.psRepFmt);
  EXPECT_FALSE(w.SS1.colHidden(8));
  EXPECT_TRUE(w.SS1.colHidden(9));
  input::choose(w.psExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace

// A negative figure takes dark red in the font of the kind its report names for that cell, which
// need not be its row's: each kind is given a font of its own so that one taken for another shows.
TEST_F(StatusWindow, NegativeFiguresTakeDarkRedInTheirKindsFont) {
  core::State& s = sys->state;
  const std::pair<int, const char*> styles[] = {
      {reports::kBodyText, "Arial,9,False,False,False,False,0"},
      {reports::kSubTotals, "Arial,10,True,True,False,False,0"},
      {reports::kOverallTotals, "Times New Roman,11,True,False,False,False,0"}};
  for (const auto& [element, value] : styles)
    files::saveSetting(s.RegAppName, s.RegSection,
                       rt::trim(s.ReportStyle) + "." + std::to_string(element), value);
  s.DividendFileName = "Smith.Div";
  s.DepositFileName = "Smith.Dep";
  for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "1"};
  files_test::writeBytes(folder.dir() + "data/Smith.Div",
                         status_test::DividendImages({{"ABC", "20050315", 330, 0, 141.43}}));
  files_test::writeBytes(folder.dir() + "data/Smith.Dep",
                         status_test::DepositImages({{"TD01", "20050301", "I", 0, 80, 100}}));
  // A font as "NAME SIZE [bold] [italic] colour C", so that a departure reads plainly.
  auto text = [](const std::string& name, double size, bool bold, bool italic, ui::Color colour) {
    return name + " " + rt::str(size) + (bold ? " bold" : "") + (italic ? " italic" : "") +
           " colour " + std::to_string(colour);
  };
  auto shown = [&](int row, int col) {
    std::string name;
    double size = 0;
    bool bold, italic, underline, strikeout, outline, shadow;
    ui::Color colour = 0;
    Status& w = window();
    w.SS1.SetActiveCell(row, col);
    w.SS1.GetFont(name, size, bold, italic, underline, strikeout, colour, outline, shadow);
    return text(name, size, bold, italic, colour);
  };
  auto ofKind = [&](int element, ui::Color colour) {
    const auto& e = s.ReportStyleTable.at(element);
    return text(e[0], rt::val(e[1]), rt::equalsNoCase(rt::trim(e[2]), "True"),
                rt::equalsNoCase(rt::trim(e[3]), "True"), colour);
  };
  constexpr ui::Color kDarkRed = 192;
  struct Cell {
    const char* what;
    int row, col;
    const char* text;
    int element;
    ui::Color colour;
  };
  // Performance over the year: XYZ bought for 1000 and sold for 900 within it, a loss of 100 on
  // money at work of 1000; the totals gain.
  const Cell performance[] = {
      {"a loss on sales", 6, 10, "(100)", reports::kBodyText, kDarkRed},
      {"a negative gain", 6, 14, "(100)", reports::kBodyText, kDarkRed},
      {"its percentage", 6, 15, "(10.0%)", reports::kBodyText, kDarkRed},
      {"a positive gain", 4, 14, "360 ", reports::kBodyText, 0},
      {"the totals' gain", 7, 14, "349 ", reports::kOverallTotals, 0},
  };
  // Income over the year: a deposit whose costs pass its interest, so the deposits total is
  // negative too, and a total income that is not.
  const Cell income[] = {
      {"a deposit's negative net cash", 13, 10, "(20.00)", reports::kBodyText, kDarkRed},
      {"the deposits' negative total", 15, 10, "(20.00)", reports::kSubTotals, kDarkRed},
      {"the deposits' total costs", 15, 5, "100.00 ", reports::kOverallTotals, 0},
      {"the total income", 17, 10, "310.00 ", reports::kOverallTotals, 0},
  };
  auto check = [&](const char* report, const auto& cells) {
    for (const Cell& c : cells) {
      EXPECT_EQ(window().SS1.textRC(c.row, c.col), c.text) << report << ": " << c.what;
      EXPECT_EQ(shown(c.row, c.col), ofKind(c.element, c.colour)) << report << ": " << c.what;
    }
  };

  pick("01Jul04");
  pick("30Jun05");
  input::choose(main().mnuPFPeform);
  ASSERT_TRUE(app.loaded<Status>());
  check("performance", performance);
  input::choose(window().psExit);

  input::choose(main().mnuPortInc);
  auto& f = static_cast<reports::FinYear&>(*app.find("FinYear"));
  input::click(f.Check1[1]);
  input::focus(f.Text1);
  f.Text1.setText("");
  input::type(f.Text1, "1/7/04");
  input::leave(f.Text1);
  f.Text2.setText("");
  input::type(f.Text2, "30/6/05");
  input::leave(f.Text2);
  input::click(f.Command1);
  ASSERT_TRUE(app.loaded<Status>());
  check("income", income);
  input::choose(window().psExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}
