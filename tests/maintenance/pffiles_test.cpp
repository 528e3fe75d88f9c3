// The portfolio file names window in each mode: the names formed from the settings alone, the
// task name it holds while open, and its closing when another window becomes active.
#include "maintenance/pffiles_window.h"

#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "maintenance/windows.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace maintenance {
namespace {

// Opens the file names window over a booted application and checks its labels against settings
// written straight into the shared state. Each table row gets its own desk, sets the state, shows
// the form, reads the labels and closes it; a second test closes it by showing another form. The
// state is filled before the form is shown, and its OpenFormName is checked both while the form is
// open and after it has closed.
struct Desk : shell_test::Booted {
  Desk() {
    boot([](services::System& s) { DefineMaintenanceWindows(s); });
  }
};

TEST(PFFiles, TheNamesInEachMode) {
  struct Case {
    const char* what;
    std::string portfolio;
    bool bankOn;
    int limitBanks, bankCount, cashBook;
    std::string caption, banks, cashBookFile, auditFile;
  } cases[] = {
      {"ledgers per portfolio", "  Smith ", true, 0, 5, 0, "Smith", "Smith.b1 to .b5", "", ""},
      {"ten shared ledgers", "Smith", true, -1, 10, 0, "Smith", "Bank1 to 10.dat", "", ""},
      {"the cash book", "Smith", false, 0, 5, -1, "Smith", "", "Smith.CB", "Smith.AL"},
      {"neither", "Smith", false, 0, 5, 0, "Smith", "", "", ""},
      {"no portfolio", "  ", true, 0, 5, -1, "NO PORTFOLIO SELECTED", "", "", ""},
  };
  for (const Case& c : cases) {
    Desk d;
    core::State& s = d.sys->state;
    s.PortfolioDataFolder = " /data/pf/ ";
    s.CurrentPortfolio = c.portfolio;
    s.BankOn = c.bankOn;
    s.LimitBanks = c.limitBanks;
    s.BankCount = c.bankCount;
    s.CashBookMode = c.cashBook;
    auto& w = *static_cast<PFFiles*>(d.sys->showForm("PFFiles"));
    EXPECT_EQ(w.caption(), c.caption) << c.what;
    EXPECT_EQ(w.Label1.caption(), "/data/pf/") << c.what;
    // The expected caption decides whether the six fixed names should appear or be blank.
    const bool named = c.caption == "Smith";
    EXPECT_EQ(w.Label6.caption(), named ? "Smith.Equ" : "") << c.what;
    EXPECT_EQ(w.Label3.caption(), named ? "Smith.div" : "") << c.what;
    EXPECT_EQ(w.Label7.caption(), named ? "Smith.opt" : "") << c.what;
    EXPECT_EQ(w.Label5.caption(), named ? "Smith.pro" : "") << c.what;
    EXPECT_EQ(w.Label8.caption(), named ? "Smith.dep" : "") << c.what;
    EXPECT_EQ(w.Label4.caption(), named ? "Smith.adj" : "") << c.what;
    EXPECT_EQ(w.Label15.caption(), c.banks) << c.what;
    EXPECT_EQ(w.Label21.caption(), c.cashBookFile) << c.what;
    EXPECT_EQ(w.Label22.caption(), c.auditFile) << c.what;
    EXPECT_EQ(s.OpenFormName, "PFFiles") << c.what;
    ui::input::click(w.Command1);
    EXPECT_EQ(d.app.find("PFFiles"), nullptr) << c.what;
    EXPECT_EQ(s.OpenFormName, "") << c.what;
  }
}

TEST(PFFiles, ClosesWhenAnotherWindowBecomesActive) {
  Desk d;
  d.sys->state.CurrentPortfolio = "Smith";
  d.sys->showForm("PFFiles");
  // Without this check the later null result would also pass if the window had never opened.
  ASSERT_NE(d.app.find("PFFiles"), nullptr);
  d.sys->showForm("Mortgage");
  EXPECT_EQ(d.app.find("PFFiles"), nullptr);
  EXPECT_EQ(d.sys->state.OpenFormName, "");
}

}  // namespace
}  // namespace maintenance
