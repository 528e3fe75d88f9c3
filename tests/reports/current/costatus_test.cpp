// The current-status window driven as a person would: Reports > Current Status, the market value
// file chosen (or not) in the picker, the report read off the grid, the window closed.
#include "reports/current/costatus.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/core_test_support.h"
#include "core/record_image.h"
#include "core/state.h"
#include "marketvalues/mv_picker.h"
#include "marketvalues/tool_windows.h"
#include "platform/files/registry.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "reports/current/windows.h"
#include "reports/framework/export.h"
#include "reports/framework/layouts.h"
#include "reports/framework/old_port.h"
#include "reports/framework/trading_image.h"
#include "reports/framework/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"
#include "shell/main_window.h"

namespace reports {
namespace {

namespace input = ui::input;
using reports_test::Lot;

Lot lot(const std::string& code, const std::string& bought, double units, double buyTotal) {
  Lot l;
  l.code = code;
  l.buyDate = bought;
  l.units = units;
  l.buyTotal = buyTotal;
  return l;
}

struct COStatusTest : ::testing::Test {
  core_test::TempHome home;
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;  // outlives the application's windows
  ui::Application app{host};
  files_test::TempFolder folder;
  core::State* state = nullptr;
  std::function<rt::Date()> clock;

  COStatusTest() {
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) {
      marketvalues::DefineMarketValueToolWindows(s);
      DefineFrameworkWindows(s);
      DefineCurrentStatusWindows(s);
    };
    sys = shell::boot(app, options);
    state = &sys->state;
    for (const char* f : {"data", "temp", "mv"})
      std::filesystem::create_directories(folder.dir() + f);
    state->CurrentPortfolio = "Smith";
    state->PortfolioDataFolder = folder.dir() + "data/";
    state->TempFolder = folder.dir() + "temp/";
    state->MarketValuesFolder = folder.dir() + "mv/";
    state->EquityFileName = "Smith.Equ";
    state->DividendFileName = "Smith.Div";
    state->Font1Name = state->Font2Name = "Arial";
    state->Font1Size = state->Font2Size = "9";
    state->ReportPriceFormat = "######0.00##";
    today(30, 6, 2008);
    files_test::writeBytes(folder.dir() + "mv/30Jun08.mv", "\"ABC\",3.10\r\n\"XYZ\",1.805\r\n");
    files_test::writeBytes(folder.dir() + "data/Smith.Equ",
                           image(lot("ABC", "20070101", 1500, 3839.90)) +
                               image(lot("MNO", "20070101", 200, 500)) +
                               image(lot("XYZ", "20080701", 333, 600)));
  }
  ~COStatusTest() override { rt::setClock(nullptr); }
  void today(int d, int m, int y) {
    rt::setClock([d, m, y] { return rt::dateSerial(y, m, d); });
  }
  shell::Main& main() { return static_cast<shell::Main&>(sys->frame().window()); }
  COStatus* window() { return static_cast<COStatus*>(app.find("COStatus")); }
  std::string layout() {
    return files::getSetting(state->RegAppName, state->RegSection, "CStatus", "(none)");
  }
  // Reports > Current Status, the picker answered by `steps`.
  void open(std::function<void(marketvalues::MVSel&)> steps) {
    host.onModal("MVSel", [steps](ui::Form& f) { steps(static_cast<marketvalues::MVSel&>(f)); });
    input::choose(main().mnuCurrStat);
  }
};

TEST_F(COStatusTest, TheReportFromTheMenuAndItsLayoutKeptOnClosing) {
  std::string label;
  open([&label](marketvalues::MVSel& w) {
    label = w.Label1.caption();
    input::click(w.Command1);
  });
  EXPECT_EQ(label, "Current Equity Status\r\nSelect market value date to use on report");
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Current Equity Status Report @ 30/6/08");
  EXPECT_EQ(state->ValuationDate, "30/6/08");
  EXPECT_EQ(w->SS1.colText(6), "Price\r\n30/6/08");
  EXPECT_EQ(w->SS1.colText(1), "ASX\r\nCode");
  EXPECT_EQ(w->SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(w->SS1.textRC(2, 7), "4650.00 ");
  EXPECT_EQ(w->SS1.textRC(3, 9), "(100%)");
  EXPECT_EQ(w->SS1.textRC(4, 7), "601.07 ");
  EXPECT_EQ(w->unpriced(), std::vector<std::string>{"MNO"});
  EXPECT_EQ(w->SS1.cellStyle(2, 5).hAlign, 4);
  EXPECT_EQ(w->SS1.cellStyle(2, 9).hAlign, 3);
  EXPECT_EQ(w->SS1.cellStyle(2, 1).hAlign, 3);
  EXPECT_EQ(w->SS1.cellStyle(2, 2).hAlign, 2);
  EXPECT_EQ(w->SS1.selStartRow(), 1);
  EXPECT_EQ(w->SS1.selStartCol(), 3);
  EXPECT_EQ(w->Label6.caption(), "Stop Loss Not Active");
  EXPECT_FALSE(w->csPnt.visible());
  EXPECT_FALSE(main().mnuReports.enabled());

  input::choose(w->csShowGr);
  EXPECT_EQ(w->csShowGr.caption(), "Show Report");
  EXPECT_FALSE(w->SS1.visible());
  input::choose(w->csShowGr);
  EXPECT_EQ(w->csShowGr.caption(), "Show Graph");
  EXPECT_TRUE(w->SS1.visible());

  EXPECT_EQ(layout(), "(none)");
  input::choose(w->csExit);
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  const std::string stored = layout();
  EXPECT_EQ(stored.rfind("0,2,True,", 0), 0u) << stored;
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 11) << stored;
  EXPECT_EQ(state->ReportType, "");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, NoChoiceNoWindowAndNothingStored) {
  open([](marketvalues::MVSel& w) { input::click(w.Command2); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout(), "(none)");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, APastDateAsksWhetherToRecalculate) {
  today(1, 7, 2008);
  host.onModal("OldPort", [](ui::Form& f) {
    auto& o = static_cast<OldPort&>(f);
    input::click(o.Option1[1]);
    input::click(o.Command1);
  });
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Recalculated Equity Status Report @ 30/6/08");
  // XYZ was bought on 1/7/08, after the date of the prices.
  EXPECT_EQ(w->SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(w->SS1.textRC(3, 1), "MNO");
  EXPECT_EQ(w->SS1.textRC(4, 1), "");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, WithoutFontsTheFontsWindowOpensInstead) {
  files::saveSetting(state->RegAppName, state->RegSection, "CStatus", "1,2,True,5,5,5,5,5,5,5,5,5");
  state->Font1Size = "unknown";
  host.expectMessage("Fonts have not been selected");
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(layout(), "1,2,True,5,5,5,5,5,5,5,5,5");
  // The fonts window holds the menus until it closes.
  ASSERT_NE(app.find("PFonts"), nullptr);
  EXPECT_FALSE(main().mnuReports.enabled());
  app.find("PFonts")->unload();
  EXPECT_TRUE(main().mnuReports.enabled());
}

TEST_F(COStatusTest, AnotherStyleRebuildsTheReportAndIsKept) {
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  const int strip = w->SS1.headingHeight();
  host.onModal("ReportForm", [](ui::Form& f) {
    auto& form = static_cast<ReportForm&>(f);
    input::chooseItem(form.Combo1, 2);
    input::closeBox(form);
  });
  input::choose(w->csFmtRep);
  EXPECT_EQ(state->ReportStyle, "2");
  EXPECT_EQ(w->SS1.textRC(2, 7), "4650.00 ");
  EXPECT_EQ(w->SS1.textRC(1, 2), "HOLDINGS :");
  EXPECT_EQ(w->SS1.headingHeight(), strip);  // heightened in the first set-up only
  EXPECT_EQ(w->caption(), "Current Equity Status Report @ 30/6/08");
  input::choose(w->csExit);
  const std::string stored = layout();
  EXPECT_EQ(stored.rfind("2,2,True,", 0), 0u) << stored;
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 11) << stored;
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, ExportProposesThePortfolioAndTheReport) {
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  std::string proposed;
  host.onModal("SaveExl", [&proposed](ui::Form& f) {
    proposed = static_cast<SaveExl&>(f).Text1.text();
    input::click(static_cast<SaveExl&>(f).Command2);
  });
  input::choose(window()->csExcel);
  EXPECT_EQ(proposed, "Smith CSTAT.XLS");
}

TEST_F(COStatusTest, APriceFileGoneOrNamingNoDateGivesNoReport) {
  const std::string mv = folder.dir() + "mv/";
  // Gone after the choice: removed while the recalculation question is open.
  today(1, 7, 2008);
  host.onModal("OldPort", [mv](ui::Form& f) {
    std::filesystem::remove(mv + "30Jun08.mv");
    input::click(static_cast<OldPort&>(f).Command1);
  });
  host.expectMessage("The market value file " + mv + "30Jun08.mv cannot be found");
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout(), "(none)");

  files_test::writeBytes(mv + "Test.mv", "\"ABC\",3.10\r\n");
  host.expectMessage("The market value file Test.mv does not name a date");
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout(), "(none)");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, EachReportNameSetsUpItsWindow) {
  state->CapitalGainDiscount = rt::Currency::fromDouble(33.5);
  struct Case {
    const char* report;
    bool picker;
    const char* caption;
    int helpId, maxCol;
    std::vector<std::pair<int, const char*>> headings;
    std::vector<int> hidden;
    std::vector<const char*> menusOff, menusOn;
  } cases[] = {
      {"OptStat",
       true,
       "CURRENT OPEN PUT and CALL OPTIONS @ 30/6/08",
       705,
       10,
       {{4, "OPEN\r\nC'tracts"}, {7, "Price\r\n30/6/08"}, {10, "%\r\n+/-"}},
       {},
       {"csPnt", "csPage", "csAdj"},
       {"csShowGr", "csPGph"}},
      {"Value",
       true,
       "PORTFOLIO VALUATION @ 30/6/08",
       730,
       11,
       {{1, ""}, {11, ""}},
       {},
       {"csPnt", "csPage"},
       {"csAdj"}},
      {"ValueInd",
       true,
       "PORTFOLIO VALUE BY INDUSTRY @ 30/6/08",
       732,
       11,
       {{5, ""}},
       {},
       {"csPnt", "csPage"},
       {"csAdj"}},
      {"HowMuch",
       true,
       "Unrealised Capital Gains / Loss Report  @  30/6/08",
       735,
       13,
       {{2, "Purchase\r\nDate"}, {11, "Gain/Loss\r\nLess 33.5 %"}, {13, "Wgt"}},
       {},
       {"csPnt", "csPage", "csPGph", "csShowGr", "csAdj"},
       {}},
      {"TransRep",
       false,
       "TRANSACTION REPORT  @   30/6/08",
       738,
       12,
       {{3, "Buy /\r\nSell"}, {12, "Buy\r\nCost"}},
       {11, 12},
       {"csPGph", "csShowGr", "csPnt", "csPage", "csAdj"},
       {"csOpt"}},
      {"BankRep",
       false,
       "   BANK REPORT - 30/6/08",
       850,
       23,
       {{3, "Total $"}, {4, ""}},
       {},
       {"csPnt", "csPage", "csPGph", "csShowGr", "csAdj"},
       {"csPSpec"}},
      {"GSTRep",
       false,
       "GST PAID REPORT",
       739,
       3,
       {{2, "Particulars"}},
       {},
       {"csPGph", "csPnt", "csPage", "csShowGr", "csAdj"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    state->ReportType = c.report;
    state->ValuationDate = "30/6/08";
    if (c.picker)
      host.onModal("MVSel", [](ui::Form& f) {
        input::click(static_cast<marketvalues::MVSel&>(f).Command1);
      });
    if (std::string(c.report) == "Value")
      host.expectMessage("Show totals only for equity holdings on report ?", ui::vbYes);
    sys->showForm("COStatus");
    COStatus* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), c.caption);
    EXPECT_EQ(w->helpContextID(), c.helpId);
    EXPECT_EQ(w->SS1.maxCol(), c.maxCol);
    for (const auto& [col, text] : c.headings) EXPECT_EQ(w->SS1.colText(col), text) << col;
    for (int col = 1; col <= c.maxCol; ++col)
      EXPECT_EQ(w->SS1.colHidden(col),
                std::find(c.hidden.begin(), c.hidden.end(), col) != c.hidden.end())
          << col;
    for (const char* m : c.menusOff) EXPECT_FALSE(w->menu(m)->visible()) << m;
    for (const char* m : c.menusOn) EXPECT_TRUE(w->menu(m)->visible()) << m;
    EXPECT_FALSE(w->built());
    if (std::string(c.report) == "Value") EXPECT_TRUE(w->showTotalsOnly());
    input::choose(w->csExit);
    // Nothing was built: nothing is stored over the report's layout.
    EXPECT_EQ(files::getSetting(state->RegAppName, state->RegSection, c.report, "(none)"),
              "(none)");
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
}  // namespace reports
