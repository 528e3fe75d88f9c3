#include "shell/commands.h"

#include <stdexcept>
#include <string>

#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "services/market_value_window.h"
#include "services/portfolio_list.h"
#include "shell/about.h"
#include "shell/main_window.h"
#include "shell/services.h"

namespace shell {

bool windowDefined(System& sys, std::string_view name) {
  for (const std::string& n : sys.app.definedNames())
    if (rt::equalsNoCase(n, name)) return true;
  return false;
}

bool NoTaskWindow(System& sys) { return sys.state.OpenFormName.empty() && !MenusAreOff(sys); }

namespace {

// The portfolio-and-fonts check.
bool portfolioReady(Main& m) {
  m.CheckPFSelected(m.PortfolioReady);
  return m.PortfolioReady;
}

// Loads the entry window without showing it, shows the progress box for a moment, switches
// the menus off and shows the window.
void openEntryWindow(System& sys, const char* window, const char* title) {
  if (!windowDefined(sys, window)) return;
  ui::Application& app = sys.app;
  app.setMousePointer(ui::vbHourglass);
  app.form(window);
  ShowProgress(sys, "Loading Files - Wait", title);
  app.DoEvents();
  CloseProgress(sys);
  MenusOff(sys);
  // The window's load may have closed it again (a file it could not read).
  if (ui::Form* entry = app.find(window)) entry->show();
  app.setMousePointer(ui::vbDefault);
}

// The two codes-list commands share one window, which chooses its list when it loads and
// keeps it in its tag (ReportType is shared, and other windows change it). When it is open
// with the other list it is closed first (its close saves the list it shows) and opened again
// with the list asked for; when it already shows that list it comes forward. Either way the
// command sets the list's name (and the full height) as it always does.
void openCodesList(System& sys, const char* list, bool fullHeight) {
  if (!windowDefined(sys, "ASXList")) return;
  core::State& s = sys.state;
  if (ui::Form* open = sys.app.find("ASXList"); open && open->tag() != list && !open->unload())
    return;
  s.ReportType = list;
  if (fullHeight) s.ProgressBoxOpen = true;
  sys.showForm("ASXList");
}

}  // namespace

void Main::CheckTransactionFiles() {
  const core::State& s = sys_.state;
  bool refused = false;
  auto check = [&](const std::string& file, const char* word) {
    if (refused) return false;
    const std::string path = s.PortfolioDataFolder + file;
    // A look that was refused (another account's link on the way) is told as the failure it
    // is, once, and ends the command: it is never a file without transactions.
    bool has = false;
    try {
      has = files::fileIsThere(path) && files::fileSize(path) > 0;
    } catch (...) {
      sys_.ShowError();
      refused = true;
      return false;
    }
    if (!has)
      app().MsgBox(std::string("There are no ") + word + " transactions for this portfolio",
                   ui::vbOKOnly, "Transactions");
    return has;
  };
  HasTradingRecords = check(s.EquityFileName, "TRADING");
  HasDividendRecords = check(s.DividendFileName, "DIVIDEND");
}

void wireMenuCommands(Main& m, System& sys) {
  core::State& s = sys.state;
  auto open = [&sys](const char* window) { sys.showForm(window); };

  // File > Open
  m.mnuASX.Click = [&sys] { openCodesList(sys, "ASXList", true); };
  m.mnuMiscCodes.Click = [&sys] { openCodesList(sys, "Miscodes", false); };
  m.mnuIndCls.Click = [open] {
    open("ReportGPS");
    open("IndClassQEL");
  };
  // The menus held off take this item off with them, so only the task name is asked here.
  m.mnuBanklist.Click = [&m, &sys, open] {
    if (portfolioReady(m) && sys.state.OpenFormName.empty()) open("BankList");
  };
  m.mnuSRNLst.Click = [&m, &s, &sys, open] {
    s.CallSource.clear();  // the list is no picker now
    if (portfolioReady(m) && services::CloseOtherPortfolios(sys, "SRNO")) open("SRNO");
  };
  m.mnuHIN.Click = [&m, &s, &sys, open] {
    if (!portfolioReady(m) || !services::CloseOtherPortfolios(sys, "BrokerH")) return;
    s.BrokerPickMode = false;
    open("BrokerH");
  };
  m.mnuBrok.Click = [open] { open("Broker3"); };
  m.mnuDPaths.Click = [open] { open("PFPath"); };
  m.mnuPage.Click = [open] { open("QELPage"); };

  // Transactions
  m.mnuUpdate.Click = [&m, &sys] {
    if (NoTaskWindow(sys) && portfolioReady(m)) openEntryWindow(sys, "PFData", "Data Entry");
  };
  m.mnPCOp.Click = [&m, &sys] {
    if (portfolioReady(m)) openEntryWindow(sys, "OptData", "Options Data Entry");
  };
  m.mnuBnkDiv.Click = [&s, open] {
    s.FindInvMode = "BlanketDividends";
    open("FindInv");
  };
  m.mnuConfBDivs.Click = [open] { open("ConfirmDiv"); };
  m.mnuGenLed.Click = [&m, &sys] {
    if (!portfolioReady(m) || !windowDefined(sys, "GLEntry")) return;
    sys.app.setMousePointer(ui::vbHourglass);  // the cash book's load puts it back
    sys.showForm("GLEntry");
  };
  m.mnuBnkRec.Click = [open] { open("BankRecon"); };
  // The lists of transactions are wired with the reports (wireReportCommands).
  m.mnuAdj.Click = [&m, open] {
    if (portfolioReady(m)) open("Adjust");
  };

  // Tools
  m.mnMortC.Click = [open] { open("Mortgage"); };
  m.mnuASXChgd.Click = [open] { open("CodeChg"); };
  m.mnuEOY.Click = [&m, open] {
    if (portfolioReady(m)) open("Clearance");
  };
  m.mnuFiles.Click = [open] { open("PFFiles"); };
  m.mnuPref.Click = [&m, open] {
    if (portfolioReady(m)) open("Pref");
  };

  // Market Values
  m.mnuNewMV.Click = [&s, &sys] {
    if (!NoTaskWindow(sys) || !windowDefined(sys, "MVUpdat1")) return;
    s.RevalReport = false;
    s.DialogCode = 4;
    sys.showForm("MVUpdat1");
  };
  auto withCode = [&s, &sys](int code, const char* window) {
    if (!windowDefined(sys, window)) return;
    s.DialogCode = code;
    sys.showForm(window);
  };
  m.mnTMV.Click = [withCode] { withCode(0, "MPrice"); };
  m.mnRMV.Click = [withCode] { withCode(66, "MVDelete"); };
  m.mnaddSMV.Click = [&s, &sys] {
    if (!windowDefined(sys, services::kMarketValueFilePicker)) return;
    s.DialogCode = 4;
    ui::Form* sel = sys.showForm(services::kMarketValueFilePicker);
    if (!sel || !sel->loaded()) return;
    auto* picker = dynamic_cast<services::MarketValueFileWindow*>(sel);
    if (!picker)
      throw std::logic_error(std::string(services::kMarketValueFilePicker) +
                             " is not a market value file picker");
    picker->setUpForStaticValues();
  };
  m.mnSMV.Click = [open] { open("StaticMV"); };

  // Capital Gains
  m.mnuIndNos.Click = [open] { open("IndexNos"); };
  m.mnuAddIndex.Click = [open] { open("IndexUp"); };
}

}  // namespace shell
