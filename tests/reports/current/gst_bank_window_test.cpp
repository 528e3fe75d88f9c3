// The GST paid and bank balances reports opened from the main window's Reports menu: the rows
// the builders laid (checked in full by their own tests) finished by the window, rebuilt by
// Report Format and their layouts kept on close.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/record_image.h"
#include "core/state.h"
#include "framework/period_dialogs.h"
#include "framework/trading_image.h"
#include "framework/windows.h"
#include "marketvalues/tool_windows.h"
#include "platform/files/registry.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "reports/current/costatus.h"
#include "reports/current/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"

namespace reports {
namespace {

namespace input = ui::input;
using core_test::Image;
using reports_test::raw;

std::string bank(const std::string& name, const std::string& type) {
  return Image().text("1", 20).text(name, 60).text(type, 30).text("", 50).bytes();
}

std::string item(double debit, double credit) {
  Image i;
  i.text(std::string(1, '\0'), 1).text("20080101", 8).text("item", 30).fixed(raw(debit));
  i.fixed(raw(credit)).text("", 9);
  return i.bytes();
}

struct ReportsFromTheMenu : ::testing::Test, shell_test::Booted {
  files_test::TempFolder folder;
  core::State* state = nullptr;

  ReportsFromTheMenu() {
    state = &boot([](services::System& s) {
      marketvalues::DefineMarketValueToolWindows(s);
      DefineFrameworkWindows(s);
      DefineCurrentStatusWindows(s);
    });
    std::filesystem::create_directories(folder.dir() + "data");
    state->CurrentPortfolio = "Smith";
    state->PortfolioDataFolder = folder.dir() + "data/";
    state->EquityFileName = "Smith.Equ";
    state->OptionFileName = "Smith.Opt";
    state->PropertyFileName = "Smith.Pro";
    state->Font1Name = state->Font2Name = "Arial";
    state->Font1Size = state->Font2Size = "9";
    rt::setClock([] { return rt::dateSerial(2008, 3, 5); });
    reports_test::Lot bought;
    bought.code = "ABC";
    bought.units = 1000;
    bought.buyDate = "20070315";
    bought.buyGst = 2;
    files_test::writeBytes(folder.dir() + "data/Smith.Equ", reports_test::image(bought));
  }
  ~ReportsFromTheMenu() override { rt::setClock(nullptr); }
  shell::Main& main() { return static_cast<shell::Main&>(sys->frame().window()); }
  COStatus* window() { return static_cast<COStatus*>(app.find("COStatus")); }
  std::string layout(const char* name) {
    return files::getSetting(state->RegAppName, state->RegSection, name, "(none)");
  }
  std::vector<std::string> row(COStatus* w, int r) {
    return {w->SS1.textRC(r, 1), w->SS1.textRC(r, 2), w->SS1.textRC(r, 3)};
  }
};

using Row = std::vector<std::string>;

// Whether a cell shows a figure past the range of money: its digits, sign, point and brackets
// read as a number at or beyond 922,337,203,685,477.5808.
bool pastMoney(const std::string& text) {
  std::string digits;
  for (char ch : text) {
    if (ch == ' ' || ch == ',' || ch == '(' || ch == ')' || ch == '-') continue;
    if ((ch < '0' || ch > '9') && ch != '.') return false;
    digits += ch;
  }
  return !digits.empty() && digits != "." && std::stod(digits) >= 922337203685477.5808;
}

// The menus stay on while the period dialog is up; its OK switches them off with the report.
TEST_F(ReportsFromTheMenu, GstPaidReportThroughThePeriodDialog) {
  input::choose(main().csGSTRep);
  auto* period = app.find<FinYear>();
  ASSERT_NE(period, nullptr);
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_TRUE(main().mnuReports.enabled());
  input::click(period->Command1);  // OK: all transactions
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(main().mnuReports.enabled());
  EXPECT_EQ(w->caption(), " GST Paid Report - All Transactions");
  EXPECT_EQ(w->helpContextID(), 739);
  auto check = [&] {
    ASSERT_EQ(w->SS1.maxRow(), 7);
    EXPECT_EQ(row(w, 1), (Row{"", "Equities", ""}));
    EXPECT_EQ(row(w, 2), (Row{"15/3/07", "Bought 1000  ABC", "2.00"}));
    EXPECT_EQ(row(w, 3), (Row{"", "Total GST Equities", "2.00"}));
    EXPECT_EQ(row(w, 6), (Row{"", "Total GST Paid", "2.00"}));
    EXPECT_EQ(row(w, 7), (Row{"", "", ""}));
    // Dates centred, particulars left, amounts right.
    EXPECT_EQ(w->SS1.cellStyle(2, 1).hAlign, 3);
    EXPECT_EQ(w->SS1.cellStyle(2, 2).hAlign, 2);
    EXPECT_EQ(w->SS1.cellStyle(2, 3).hAlign, 4);
  };
  check();
  host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  input::choose(w->csFmtRep);
  check();
  EXPECT_EQ(w->caption(), " GST Paid Report - All Transactions");
  input::choose(w->csExit);
  EXPECT_EQ(window(), nullptr);
  EXPECT_NE(layout("GSTRep"), "(none)");
  // Nothing was made in the data folder.
  EXPECT_FALSE(std::filesystem::exists(folder.dir() + "data/Smith.Opt"));
  EXPECT_FALSE(std::filesystem::exists(folder.dir() + "data/Smith.Pro"));
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ReportsFromTheMenu, BankBalancesWithAccountsPerPortfolio) {
  state->BankOn = true;
  state->CashBookMode = 0;
  state->LimitBanks = 0;
  state->BankCount = 3;
  main().showModeMenus();
  ASSERT_TRUE(main().mnuBnkAcBal.visible());
  files_test::writeBytes(folder.dir() + "data/Smith.BNK", bank("Cheque", "Everyday"));
  files_test::writeBytes(folder.dir() + "data/Smith.b1", item(45.10, 0));
  input::choose(main().mnuBnkAcBal);
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "   BANK REPORT - 5/3/08");
  EXPECT_EQ(w->SS1.colText(1), "Smith");
  ASSERT_EQ(w->SS1.maxRow(), 5);
  EXPECT_EQ(row(w, 3), (Row{"Cheque   ", " 1", "(45.10)"}));
  EXPECT_EQ(row(w, 5), (Row{"Total", "Bank Accounts", "-45.10"}));
  EXPECT_EQ(w->SS1.cellColor(3, 3), 192);
  EXPECT_EQ(w->SS1.cellColor(5, 3), 192);
  for (int col = 1; col <= 23; ++col) EXPECT_EQ(w->SS1.colHidden(col), col > 3) << col;
  input::choose(w->csExit);
  EXPECT_NE(layout("BankRep"), "(none)");

  // In cash-book mode the command is hidden.
  state->CashBookMode = -1;
  main().showModeMenus();
  EXPECT_FALSE(main().mnuBnkAcBal.visible());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A statement that cannot be read: one error report, no rows, and the window closes as usual.
TEST_F(ReportsFromTheMenu, AnUnreadableStatementIsReportedOnce) {
  state->BankOn = true;
  state->CashBookMode = 0;
  state->LimitBanks = 0;
  state->BankCount = 3;
  main().showModeMenus();
  files_test::writeBytes(folder.dir() + "data/Smith.BNK", bank("Cheque", "Everyday"));
  std::filesystem::create_directories(folder.dir() + "data/Smith.b1");
  host.expectMessage("");
  input::choose(main().mnuBnkAcBal);
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(w->SS1.maxRow(), 1);
  EXPECT_EQ(w->SS1.textRC(1, 1), "");
  input::choose(w->csExit);
  EXPECT_EQ(window(), nullptr);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Stored figures each a window could store whose total passes the range of money (about
// 922,337,203,685,477): the overflow is told once, as the report's other failures are; the
// report opens with the rows laid before it and no figure past the range, the status panel put
// back and the menus off while it is open; closing it gives the menus back.
TEST_F(ReportsFromTheMenu, ATotalPastTheRangeOfMoneyIsToldOnceAndTheRowsSoFarShown) {
  constexpr double kMost = 99999999999.99;
  struct Case {
    const char* what;
    std::function<void()> store;
    std::function<void()> open;
    std::vector<Row> firstRows;  // the rows the report begins with
    int rows;                    // MaxRow
  };
  const Case cases[] = {
      {"GST paid: 9,300 purchases of the most GST",
       [&] {
         reports_test::Lot lot;
         lot.code = "ABC";
         lot.buyDate = "20070315";
         lot.buyGst = kMost;
         std::string file;
         for (int n = 0; n < 9300; ++n) file += reports_test::image(lot);
         files_test::writeBytes(folder.dir() + "data/Smith.Equ", file);
       },
       [&] {
         input::choose(main().csGSTRep);
         input::click(app.find<FinYear>()->Command1);
       },
       {{"", "Equities", ""}, {"15/3/07", "Bought 1000  ABC", "99999999999.99"}},
       // The heading row and the 9,223 purchases whose GST the total could hold.
       9224},
      {"bank balances: two banks of 9,000 credits each",
       [&] {
         state->BankOn = true;
         state->CashBookMode = 0;
         state->LimitBanks = 0;
         state->BankCount = 3;
         main().showModeMenus();
         files_test::writeBytes(folder.dir() + "data/Smith.BNK",
                                bank("Cheque", "Everyday") + bank("Savings", "Online"));
         std::string items;
         for (int n = 0; n < 9000; ++n) items += item(0, kMost);
         files_test::writeBytes(folder.dir() + "data/Smith.b1", items);
         files_test::writeBytes(folder.dir() + "data/Smith.b2", items);
       },
       [&] { input::choose(main().mnuBnkAcBal); },
       {{"Bank Accounts", "", ""},
        {"", "", ""},
        {"Cheque   ", " 1", "899999999999910.00 "},
        {"Savings   ", " 2", "899999999999910.00 "}},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.store();
    const std::string panel = main().SSPanel1.caption();
    host.expectMessage("There is an unexpected error - Overflow Error 6");
    c.open();
    host.verifyDone();
    COStatus* w = window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->SS1.maxRow(), c.rows);
    for (std::size_t r = 0; r < c.firstRows.size(); ++r)
      EXPECT_EQ(row(w, static_cast<int>(r) + 1), c.firstRows[r]) << r + 1;
    for (int r = 1; r <= w->SS1.maxRow(); ++r)
      for (int col = 1; col <= 3; ++col) {
        const std::string text = w->SS1.textRC(r, col);
        EXPECT_EQ(text.find("Total"), std::string::npos) << r;
        EXPECT_FALSE(pastMoney(text)) << r << ": " << text;
      }
    EXPECT_EQ(main().SSPanel1.caption(), panel);
    EXPECT_FALSE(main().mnuReports.enabled());
    input::choose(w->csExit);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(main().mnuReports.enabled());
    EXPECT_TRUE(host.failures().empty());
  }
}

}  // namespace
}  // namespace reports
