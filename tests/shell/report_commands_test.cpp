#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/menu.h"
#include "shell/commands.h"

#include "platform/ui/input.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"
#include "shell/stand_in.h"

namespace {

using shell_test::defineStandIn;
using shell_test::writeBytes;

class ReportCommands : public shell_test::ShellTest {
 protected:
  shell::Main& main() { return app.form<shell::Main>(); }
  void ready() {
    startWith({"Growth.Equ"});
    ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
    state().Font2Name = "Arial";
    state().Font2Size = "10";
    for (const char* w : {"COStatus", "Status", "FinYear", "ReportYear", "Deposits", "Property"})
      defineStandIn(*sys, w);
  }
  // R P V H as "1"/"0".
  std::string flags() {
    const core::State& s = state();
    return std::string(s.RevalReport ? "1" : "0") + (s.PerformReport ? "1" : "0") +
           (s.ValueReport ? "1" : "0") + (s.HoldingsReport ? "1" : "0");
  }
  void closeReports() {
    for (const char* w : {"COStatus", "Status", "FinYear", "ReportYear"})
      if (ui::Form* f = app.find(w)) f->unload();
    services::MenusOn(*sys);
  }
};

// Every report of the Reports menu, and every list of the Transactions menu (its group of lists
// and the search at its end), is wired from the one list of report and list commands, which
// the tables of every report run over: an item added to these menus and left out of the list
// fails here. The items named below open no report or list.
TEST_F(ReportCommands, EveryReportAndListItemOfTheMenusIsInTheOneList) {
  ready();
  const std::set<std::string> noReport = {
      "mnuRFmts",  // edits the report formats
      // Hidden for good, or shown in cash-book mode, with no command behind them.
      "psGrowth", "psTstDist", "psSumTotAssets"};
  std::vector<std::string> items;
  std::function<void(const ui::Menu&)> leaves = [&](const ui::Menu& menu) {
    for (const ui::Menu* item : menu.items()) {
      if (item->isSeparator() || noReport.count(item->name())) continue;
      if (item->items().empty()) items.push_back(item->name());
      else leaves(*item);
    }
  };
  // The Transactions menu's lists: the group between its first two separators.
  int separators = 0;
  for (const ui::Menu* item : main().mnuEd.items()) {
    if (item->isSeparator()) ++separators;
    else if (separators == 1 && item->items().empty()) items.push_back(item->name());
    else if (separators == 1) leaves(*item);
  }
  items.push_back(main().mnFindInv.name());
  leaves(main().mnuReports);
  const auto& list = shell::ReportAndListItems();
  for (const std::string& item : items)
    EXPECT_NE(std::find(list.begin(), list.end(), item), list.end()) << item;
  // And the list holds nothing else: each of its items opens a report or a list.
  for (const std::string_view item : list)
    EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item;
}

// Each report command sets the four report flags its report needs, or leaves all four as the
// report before left them ("-").
TEST_F(ReportCommands, EachReportSetsItsFlagsOrLeavesThemAsTheyWere) {
  ready();
  state().CashBookMode = -1;  // the cash-book reports show
  services::SetCashBookMenus(*sys);
  const struct {
    ui::Menu shell::Main::*item;
    const char* reportType;
    const char* window;
    const char* flags;
    bool menusOff;
  } cases[] = {{&shell::Main::mnuCurrStat, "CStatus", "COStatus", "-", false},
               {&shell::Main::mnuOpStat, "OptStat", "COStatus", "-", false},
               {&shell::Main::psDivsRcd, "DivsRec", "FinYear", "0000", true},
               {&shell::Main::mnuPFPeform, "Perform", "Status", "0100", true},
               {&shell::Main::psRecPay, "Receipts", "ReportYear", "0000", true},
               {&shell::Main::psMovements, "Movements", "ReportYear", "0000", true},
               {&shell::Main::psSumFunds, "FundsInvested", "ReportYear", "0000", true},
               {&shell::Main::mnuPortInc, "PFIncome", "FinYear", "0000", true},
               {&shell::Main::mnuPFVal, "Value", "COStatus", "0010", true},
               {&shell::Main::mnHld, "Holdings", "Status", "0001", true},
               {&shell::Main::mnuPFValInd, "ValueInd", "COStatus", "0010", true},
               {&shell::Main::mnuRealCG, "RealCG", "FinYear", "0000", true},
               {&shell::Main::mnuVIS, "HowMuch", "COStatus", "-", false},
               {&shell::Main::mnuTR, "TransRep", "FinYear", "-", false},
               {&shell::Main::csGSTRep, "GSTRep", "FinYear", "-", false},
               {&shell::Main::mnuReval, "Reval", "Status", "1000", true}};
  for (const char* before : {"1111", "0000"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.reportType) + " after " + before);
      state().RevalReport = state().PerformReport = state().ValueReport = state().HoldingsReport =
          std::string(before) == "1111";
      state().SelectedCodeOnly = true;
      state().DialogCode = 0;
      ui::input::choose(main().*c.item);
      EXPECT_EQ(state().ReportType, c.reportType);
      EXPECT_EQ(flags(), std::string(c.flags) == "-" ? before : c.flags);
      EXPECT_TRUE(app.find(c.window) && app.find(c.window)->visible());
      EXPECT_EQ(main().mnuReports.enabled(), !c.menusOff);
      // The period dialogs of the transaction and GST reports clear the one-code limit on OK.
      const std::string type = c.reportType;
      const bool limitKept = !c.menusOff || type == "TransRep" || type == "GSTRep";
      EXPECT_EQ(state().SelectedCodeOnly, limitKept);
      EXPECT_EQ(state().DialogCode, type == "Perform" || type == "Reval" ? 5 : 0);
      closeReports();
    }
  }
  // After Revaluation, Current Status Report runs with RevalReport still True.
  ui::input::choose(main().mnuReval);
  closeReports();
  ui::input::choose(main().mnuCurrStat);
  EXPECT_EQ(flags(), "1000");
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(ReportCommands, BankBalancesNeedNoPortfolioAndHoldingsKeepsItsLiveFilesFlag) {
  startWith({"Growth.Equ"});
  defineStandIn(*sys, "COStatus");
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  state().BankOn = true;
  services::SetCashBookMenus(*sys);
  state().RevalReport = true;
  ui::input::choose(main().mnuBnkAcBal);
  EXPECT_EQ(state().ReportType, "BankRep");
  EXPECT_EQ(flags(), "0010");
  EXPECT_TRUE(app.find("COStatus"));
  EXPECT_FALSE(main().mnuReports.enabled());
  app.find("COStatus")->unload();
  services::MenusOn(*sys);

  state().UseCurrentHoldings = false;
  state().HoldingsReport = false;
  host.expectMessage("Portfolio must be selected");
  ui::input::choose(main().mnHld);
  host.verifyDone();
  EXPECT_TRUE(state().UseCurrentHoldings);
  EXPECT_FALSE(state().HoldingsReport);
  EXPECT_EQ(state().ReportType, "BankRep");
}

TEST_F(ReportCommands, PropertyAndDepositReportsNeedRecords) {
  ready();
  host.expectMessage("There are no PROPERTY transactions for this portfolio");
  ui::input::choose(main().mnProA);
  host.verifyDone();
  EXPECT_EQ(host.lastMessage().title, "Property");
  writeBytes(data() + "growth.pro", "");
  host.expectMessage("There are no PROPERTY transactions for this portfolio");
  ui::input::choose(main().mnuProQ);
  host.verifyDone();
  EXPECT_EQ(app.find("ReportYear"), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());

  writeBytes(data() + "GROWTH.DEP", std::string(96, ' '));
  state().ListMode = "T";
  state().RevalReport = true;
  ui::input::choose(main().mnuIBDep);
  EXPECT_EQ(state().ReportType, "Deposits");
  EXPECT_EQ(state().ListMode, "R");
  EXPECT_EQ(flags(), "1000");  // left as they were
  EXPECT_TRUE(app.find("FinYear"));
  EXPECT_FALSE(main().mnuReports.enabled());
}

TEST_F(ReportCommands, AReportWindowNotBuiltYetLeavesTheMenusOn) {
  startWith({"Growth.Equ"});
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  state().Font2Name = "Arial";
  state().Font2Size = "10";
  state().RevalReport = true;
  ui::input::choose(main().mnuPFVal);
  ui::input::choose(main().mnuRFmts);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_TRUE(state().RevalReport);
  EXPECT_EQ(state().ReportType, "");
}

// The period dialog of the transaction or GST report leaves every menu on while it is open.
TEST_F(ReportCommands, ThePeriodDialogOfTheTransactionAndGstReportsLeavesTheMenusOn) {
  ready();
  for (ui::Menu shell::Main::*item : {&shell::Main::mnuTR, &shell::Main::csGSTRep}) {
    ui::input::choose(main().*item);
    ASSERT_TRUE(app.find("FinYear") && app.find("FinYear")->visible());
    for (ui::Menu* menu : {&main().mnuFile, &main().mnuReports})
      EXPECT_TRUE(menu->enabled()) << menu->name();
    closeReports();
  }
  EXPECT_TRUE(host.messages().empty());
}

// A period dialog opens only when the report it leads to is built: otherwise its OK would
// leave the menus off with nothing open.
TEST_F(ReportCommands, APeriodDialogWaitsForItsReportWindow) {
  startWith({"Growth.Equ"});
  ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
  state().Font2Name = "Arial";
  state().Font2Size = "10";
  for (const char* w : {"FinYear", "ReportYear"}) defineStandIn(*sys, w);
  for (ui::Menu shell::Main::*item :
       {&shell::Main::mnuPortInc, &shell::Main::mnuTR, &shell::Main::psMovements}) {
    ui::input::choose(main().*item);
    EXPECT_FALSE(app.find("FinYear") || app.find("ReportYear"));
    EXPECT_TRUE(main().mnuReports.enabled());
    EXPECT_EQ(state().ReportType, "");
  }
  defineStandIn(*sys, "Status");
  ui::input::choose(main().mnuPortInc);
  EXPECT_TRUE(app.find("FinYear"));
}

}  // namespace
