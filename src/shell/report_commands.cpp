#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/filetests.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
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

// The portfolio-and-fonts check.
bool portfolioReady(Main& m) {
  m.CheckPFSelected(m.PortfolioReady);
  return m.PortfolioReady;
}

// A report whose window is not built yet is checked and then left alone: nothing is set and
// the menus stay on.
void report(Main& m, System& sys, const Report& r, bool check = true) {
  if (check && !portfolioReady(m)) return;
  if (!windowsDefined(sys, r)) return;
  openReport(sys, r);
}

void fileReport(Main& m, System& sys, const Report& r, const std::string& file, const char* message,
                const char* title) {
  if (!portfolioReady(m)) return;
  if (!hasData(sys, file, message, title)) return;
  if (!windowsDefined(sys, r)) return;
  openReport(sys, r);
}

bool transactionFiles(Main& m) {
  m.CheckTransactionFiles();
  return m.HasTradingRecords || m.HasDividendRecords;
}

void selective(Main& m, System& sys, const char* listType, const char* window) {
  if (!portfolioReady(m) || !transactionFiles(m) || !windowDefined(sys, window)) return;
  sys.state.ListType = listType;
  sys.showForm(window);
}

// The options-file check: opening the options file for record access creates it when it is
// missing; the command goes on only when it holds something.
bool optionsFileHasRecords(System& sys) {
  const core::State& s = sys.state;
  try {
    files::RecordFile f(s.PortfolioDataFolder + s.OptionFileName, 1);
    return f.byteSize() > 0;
  } catch (...) {
    sys.ShowError();
    return false;
  }
}

void briefOptions(Main& m, System& sys, const char* listType) {
  if (!portfolioReady(m) || !optionsFileHasRecords(sys) || !windowDefined(sys, "THType")) return;
  sys.state.ListType = listType;
  sys.showForm("THType");
}

constexpr Flags kNone{};
constexpr Flags kValue{false, false, true, false};

struct Command {
  std::string_view item;
  void (*run)(Main&, System&);
};

// Every report and list command of the main menus, in menu order.
constexpr Command kCommands[] = {
    // Transactions
    {"mnuTransList",
     [](Main& m, System& sys) {
       if (NoTaskWindow(sys) && portfolioReady(m)) sys.showForm("TLType");
     }},
    {"mnuTransCode",
     [](Main& m, System& sys) {
       if (portfolioReady(m) && transactionFiles(m)) sys.showForm("TranCode");
     }},
    {"mnuTransBrok", [](Main& m, System& sys) { selective(m, sys, "ByBroker", "DataLstX"); }},
    {"mnuTransDate", [](Main& m, System& sys) { selective(m, sys, "DateSeq", "THType"); }},
    {"mnuTransHist", [](Main& m, System& sys) { selective(m, sys, "History", "DataLstX"); }},
    {"dlOCO", [](Main& m, System& sys) { briefOptions(m, sys, "OptCodeSeq"); }},
    {"mnuSTODO", [](Main& m, System& sys) { briefOptions(m, sys, "OptDateSeq"); }},
    {"mnFindInv",
     [](Main&, System& sys) {
       sys.state.FindInvMode.clear();  // even when the search does not open
       if (NoTaskWindow(sys)) sys.showForm("FindInv");
     }},
    // Reports
    {"mnuCurrStat",
     [](Main& m, System& sys) {
       report(m, sys, {"CStatus", "COStatus", kUnchanged, false, false});
     }},
    {"mnuOpStat",
     [](Main& m, System& sys) {
       report(m, sys, {"OptStat", "COStatus", kUnchanged, false, false});
     }},
    {"mnuBnkAcBal",
     [](Main& m, System& sys) {
       report(m, sys, {"BankRep", "COStatus", kValue}, false);
     }},
    {"psDivsRcd",
     [](Main& m, System& sys) {
       report(m, sys, {"DivsRec", "FinYear", kNone});
     }},
    {"mnuPFPeform",
     [](Main& m, System& sys) {
       report(m, sys, {"Perform", "Status", {false, true, false, false}, true, true, 5});
     }},
    {"psRecPay",
     [](Main& m, System& sys) {
       report(m, sys, {"Receipts", "ReportYear", kNone});
     }},
    {"psMovements",
     [](Main& m, System& sys) {
       report(m, sys, {"Movements", "ReportYear", kNone});
     }},
    {"psSumFunds",
     [](Main& m, System& sys) {
       report(m, sys, {"FundsInvested", "ReportYear", kNone});
     }},
    {"mnuPortInc",
     [](Main& m, System& sys) {
       report(m, sys, {"PFIncome", "FinYear", kNone});
     }},
    {"mnuPFVal",
     [](Main& m, System& sys) {
       report(m, sys, {"Value", "COStatus", kValue});
     }},
    {"mnHld",
     [](Main& m, System& sys) {
       sys.state.UseCurrentHoldings = true;  // before the check: it stays set when it refuses
       report(m, sys, {"Holdings", "Status", {false, false, false, true}});
     }},
    {"mnuPFValInd",
     [](Main& m, System& sys) {
       report(m, sys, {"ValueInd", "COStatus", kValue});
     }},
    {"mnuRealCG",
     [](Main& m, System& sys) {
       report(m, sys, {"RealCG", "FinYear", kNone});
     }},
    {"mnuVIS",
     [](Main& m, System& sys) {
       report(m, sys, {"HowMuch", "COStatus", kUnchanged, false, false});
     }},
    // Their period dialog leaves the menus on; its OK switches them off as it opens the report.
    {"mnuTR",
     [](Main& m, System& sys) {
       report(m, sys, {"TransRep", "FinYear", kUnchanged, false, false});
     }},
    {"csGSTRep",
     [](Main& m, System& sys) {
       report(m, sys, {"GSTRep", "FinYear", kUnchanged, false, false});
     }},
    {"mnuReval",
     [](Main& m, System& sys) {
       report(m, sys, {"Reval", "Status", {true, false, false, false}, true, true, 5});
     }},
    {"mnuProQ",
     [](Main& m, System& sys) {
       fileReport(m, sys, {"PropertyReport", "ReportYear", kUnchanged, true, true, -1, "R"},
                  sys.state.PropertyFileName,
                  "There are no PROPERTY transactions for this portfolio", "Property");
     }},
    {"mnProA",
     [](Main& m, System& sys) {
       fileReport(m, sys, {"AnnualPropertyReport", "ReportYear", kUnchanged, true, true, -1, "R"},
                  sys.state.PropertyFileName,
                  "There are no PROPERTY transactions for this portfolio", "Property");
     }},
    {"mnuIBDep",
     [](Main& m, System& sys) {
       fileReport(m, sys, {"Deposits", "FinYear", kUnchanged, true, true, -1, "R"},
                  sys.state.DepositFileName,
                  "There are no I.B.DEPOSIT transactions for this portfolio", "Deposits");
     }},
};

}  // namespace

const std::vector<std::string_view>& ReportAndListItems() {
  static const std::vector<std::string_view> items = [] {
    std::vector<std::string_view> names;
    for (const Command& c : kCommands) names.push_back(c.item);
    return names;
  }();
  return items;
}

void wireReportCommands(Main& m, System& sys) {
  for (const Command& c : kCommands) {
    ui::Menu* item = m.menu(std::string(c.item));
    if (!item) throw std::logic_error("no menu item " + std::string(c.item));
    item->Click = [&m, &sys, run = c.run] { run(m, sys); };
  }
  m.mnuRFmts.Click = [&sys] { sys.showForm("RFormat"); };
}

}  // namespace shell
