#include <string>
#include <string_view>

#include "core/filetests.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/services.h"

namespace shell {

namespace {

// The report-kind flags, R P V H. A command without them (`unchanged`) leaves them as the
// previous report left them: the windows it opens clear what they read as they set up.
struct Flags {
  bool reval = false, perform = false, value = false, holdings = false;
  bool unchanged = false;
};
constexpr Flags kUnchanged{false, false, false, false, true};

struct Report {
  const char* reportType;
  const char* window;
  Flags flags;
  bool menusOff = true;  // the command switches the menus off before the window opens
  bool allCodes = true;  // SelectedCodeOnly = False
  int dialogCode = -1;   // -1: not set
  const char* listMode = nullptr;
};

void openReport(System& sys, const Report& r) {
  core::State& s = sys.state;
  s.ReportType = r.reportType;
  if (!r.flags.unchanged) {
    s.RevalReport = r.flags.reval;
    s.PerformReport = r.flags.perform;
    s.ValueReport = r.flags.value;
    s.HoldingsReport = r.flags.holdings;
  }
  if (r.allCodes) s.SelectedCodeOnly = false;
  if (r.dialogCode >= 0) s.DialogCode = r.dialogCode;
  if (r.listMode) s.ListMode = r.listMode;
  if (r.menusOff) MenusOff(sys);
  sys.showForm(r.window);
}

// The report window that a period dialog opens on OK ("" when the command opens its report
// directly): while that window is not built, the command is left alone as a missing one is.
std::string_view reportAfterPeriod(const Report& r) {
  const std::string_view type = r.reportType;
  if (type == "TransRep" || type == "GSTRep") return "COStatus";
  if (type == "Deposits") return "Deposits";
  if (type == "PropertyReport" || type == "AnnualPropertyReport") return "Property";
  const std::string_view window = r.window;
  return window == "FinYear" || window == "ReportYear" ? "Status" : "";
}

bool windowsDefined(System& sys, const Report& r) {
  const std::string_view after = reportAfterPeriod(r);
  return windowDefined(sys, r.window) && (after.empty() || windowDefined(sys, after));
}

// The data-file check of the property and deposits reports.
bool hasData(System& sys, const std::string& file, const char* message, const char* title) {
  const std::string path = sys.state.PortfolioDataFolder + file;
  try {
    // A look refused is told naming the link, never as a file without transactions.
    if (files::fileIsThere(path) && files::fileSize(path) > 0) return true;
  } catch (...) {
    sys.ShowError();
    return false;
  }
  sys.app.MsgBox(message, ui::vbOKOnly, title);
  return false;
}

}  // namespace

void wireReportCommands(Main& m, System& sys) {
  core::State& s = sys.state;
  // A report whose window is not built yet is checked and then left alone: nothing is set and
  // the menus stay on.
  auto report = [&m, &sys](Report r, bool check = true) {
    if (check && (m.CheckPFSelected(m.PortfolioReady), !m.PortfolioReady)) return;
    if (!windowsDefined(sys, r)) return;
    openReport(sys, r);
  };
  const Flags none{};
  const Flags value{false, false, true, false};

  m.mnuCurrStat.Click = [=] { report({"CStatus", "COStatus", kUnchanged, false, false}); };
  m.mnuOpStat.Click = [=] { report({"OptStat", "COStatus", kUnchanged, false, false}); };
  m.mnuBnkAcBal.Click = [=] { report({"BankRep", "COStatus", value}, false); };
  m.psDivsRcd.Click = [=] { report({"DivsRec", "FinYear", none}); };
  m.mnuPFPeform.Click = [=] {
    report({"Perform", "Status", {false, true, false, false}, true, true, 5});
  };
  m.psRecPay.Click = [=] { report({"Receipts", "ReportYear", none}); };
  m.psMovements.Click = [=] { report({"Movements", "ReportYear", none}); };
  m.psSumFunds.Click = [=] { report({"FundsInvested", "ReportYear", none}); };
  m.mnuPortInc.Click = [=] { report({"PFIncome", "FinYear", none}); };
  m.mnuPFVal.Click = [=] { report({"Value", "COStatus", value}); };
  m.mnHld.Click = [=, &s] {
    s.UseCurrentHoldings = true;  // before the check: it stays set when the check refuses
    report({"Holdings", "Status", {false, false, false, true}});
  };
  m.mnuPFValInd.Click = [=] { report({"ValueInd", "COStatus", value}); };
  m.mnuRealCG.Click = [=] { report({"RealCG", "FinYear", none}); };
  m.mnuVIS.Click = [=] { report({"HowMuch", "COStatus", kUnchanged, false, false}); };
  // Their period dialog leaves the menus on; its OK switches them off as it opens the report.
  m.mnuTR.Click = [=] { report({"TransRep", "FinYear", kUnchanged, false, false}); };
  m.csGSTRep.Click = [=] { report({"GSTRep", "FinYear", kUnchanged, false, false}); };
  m.mnuReval.Click = [=] {
    report({"Reval", "Status", {true, false, false, false}, true, true, 5});
  };

  auto fileReport = [&m, &sys](Report r, const std::string& file, const char* message,
                               const char* title) {
    m.CheckPFSelected(m.PortfolioReady);
    if (!m.PortfolioReady) return;
    if (!hasData(sys, file, message, title)) return;
    if (!windowsDefined(sys, r)) return;
    openReport(sys, r);
  };
  m.mnuProQ.Click = [fileReport, &s] {
    fileReport({"PropertyReport", "ReportYear", kUnchanged, true, true, -1, "R"},
               s.PropertyFileName, "There are no PROPERTY transactions for this portfolio",
               "Property");
  };
  m.mnProA.Click = [fileReport, &s] {
    fileReport({"AnnualPropertyReport", "ReportYear", kUnchanged, true, true, -1, "R"},
               s.PropertyFileName, "There are no PROPERTY transactions for this portfolio",
               "Property");
  };
  m.mnuIBDep.Click = [fileReport, &s] {
    fileReport({"Deposits", "FinYear", kUnchanged, true, true, -1, "R"}, s.DepositFileName,
               "There are no I.B.DEPOSIT transactions for this portfolio", "Deposits");
  };
  m.mnuRFmts.Click = [&sys] { sys.showForm("RFormat"); };
}

}  // namespace shell
