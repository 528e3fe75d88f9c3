// The shared task name beside the task windows that leave the main menus on: each window that
// records the name is opened beside such a task window and the two are closed in either order.
// After any close the name is the most recently opened window's still open that recorded it, so
// the commands that select a portfolio or open a task window (F2, F4, F5, F6, F7, Ctrl+F) open
// nothing under a task window that holds it, and nothing of a window closed is left named.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "program/system_rows_support.h"

namespace {

// A task window that leaves the menus on, reached from the main window with "Growth" selected.
struct Task {
  const char* name;
  const char* before;  // fixtures and settings, before the portfolio is selected
  const char* reach;
  const char* leave;
  const char* window;
  const char* task;     // the name it records
  bool cashBook;        // it runs in the cash book mode (else in the banks mode)
  bool keepsPortfolio;  // the portfolio stays selected while it is open
};

// A window that records the task name as it loads.
struct Recorder {
  const char* name;
  const char* before;
  const char* reach;
  const char* leave;
  const char* window;
  const char* task;
  bool besideATask;     // it records even where another window holds the name
  bool modal;           // the task window beneath cannot be closed while it is up
  bool cashBookOnly;    // its command is shown only in the cash book mode
  bool needsPortfolio;  // its command asks for a selected portfolio first
};

constexpr const char* kCashBookMode =
    "copy fixtures/bankrec/Y08.CB root/didered/pfdata/Growth.CB\n"
    "copy fixtures/bankrec/Y08.AL root/didered/pfdata/Growth.AL\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Cash at Bank\\r\\n101,A,Cheque "
    "Account\\r\\n200,H,Income\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "today 2008-07-15\nrestart\n";

constexpr const char* kHistory =
    "copy fixtures/selective/Growth.Equ root/didered/pfdata/\n"
    "copy fixtures/selective/Growth.Div root/didered/pfdata/\n";

const std::string kCashBookHistoryText = std::string(kHistory) + kCashBookMode;
const char* const kCashBookHistory = kCashBookHistoryText.c_str();

const Task kTasks[] = {
    {"CashBook", kCashBookMode, "menu mnuGenLed", "close GLEntry", "GLEntry", "GL", true, true},
    {"Confirmation", kCashBookMode, "menu mnuConfBDivs", "close ConfirmDiv", "ConfirmDiv",
     "ConfirmDiv", true, false},
    {"BankStatement", "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK\n",
     "menu mnuBanklist\ncell BankList.SS1 1 3 click\nmenu blOpen", "menu bmExit", "BankAC",
     "BankAC", false, true},
    {"HistoryList", kCashBookHistory, "menu mnuTransHist", "close DataLstX", "DataLstX", "DatalstX",
     true, true},
};

const Recorder kRecorders[] = {
    {"FolderLocations", "", "menu mnuDPaths", "click PFPath.Command2", "PFPath", "PFPath", true,
     false, false, false},
    {"DividendHeadings", "", "menu mnuPref\nclick Pref.Picture1(0)",
     "click DivHeads.Command2\nclick Pref.Command1", "DivHeads", "DivHeads", true, true, false,
     true},
    {"StopLoss", "", "menu mnuPref\nclick Pref.Picture1(2)", "click SpLoss.Command2\nclose Pref",
     "SpLoss", "SpLoss", true, true, false, true},
    {"PrinterFonts", "", "menu mnuPref\nclick Pref.Picture1(3)",
     "click PFonts.Command4\nclick Pref.Command1", "PFonts", "PFonts", true, true, false, true},
    {"StaticValues", "", "menu mnSMV", "close StaticMV", "StaticMV", "StaticMV", true, false, false,
     false},
    {"BlanketEntry", "", "menu mnuBnkDiv", "close FindInv", "FindInv", "FindInv", true, false, true,
     false},
    {"Confirmation", "", "menu mnuConfBDivs", "close ConfirmDiv", "ConfirmDiv", "ConfirmDiv", true,
     false, true, false},
    {"IndexNumbers", "", "menu mnuIndNos", "close IndexNos", "IndexNos", "IndexNos", true, false,
     false, false},
    {"GainsRecalculation", "", "menu mnuAddIndex", "click IndexUp.Command2", "IndexUp", "IndexUp",
     true, false, false, false},
    {"CodeChange", "", "menu mnuASXChgd", "click CodeChg.Command2", "CodeChg", "CodeChg", true,
     false, false, false},
    // It closes as soon as another window takes over.
    {"FileNames", "", "menu mnuFiles", "click PFFiles.Command1", "PFFiles", "PFFiles", true, true,
     false, false},
    {"Combine", "", "menu mnuCombine\nmessage * Yes title \"Combine Portfolios\"",
     "click Combine.Command2", "Combine", "Combine", true, false, false, false},
    {"Adjustments", "", "menu mnuAdj", "click Adjust.Command2", "Adjust", "Adjust", true, false,
     false, true},
    {"Duplicate", "", "menu pmDupPF", "click PFCopy.Command2", "PFCopy", "PFCopy", true, false,
     false, true},
    {"Backup", "", "menu mnuBU", "click PFBak.Command1", "PFBak", "PFBak", true, false, false,
     false},
    {"OptionsEntry", "", "menu mnPCOp", "click OptData.Command2", "OptData", "OPTData", true, false,
     false, true},
    {"TransactionReport", "", "menu mnuTR\nclick FinYear.Command1", "menu csExit", "COStatus",
     "COStatus", true, false, false, true},
    {"Prices",
     "mkdir root/didered/pfvals\nwrite root/didered/pfvals/05Mar01.mv \"BHP,12.50\\r\\n\"\n",
     "menu mnTMV\nset OpenZerb.Text1 \"05Mar01.mv\"\nclick OpenZerb.Command1", "menu mvCMPrices",
     "MPrice", "MPrice", true, false, false, false},
    {"BriefOptions", "copy fixtures/optlist/Growth.Opt root/didered/pfdata/\n",
     "menu dlOCO\nclick THType.Command1", "menu dlExit", "OptTrans", "OptTrans", true, false, false,
     true},
    {"HistoryList", kHistory, "menu mnuTransHist", "close DataLstX", "DataLstX", "DatalstX", true,
     false, false, true},
    {"CashBook", "", "menu mnuGenLed", "close GLEntry", "GLEntry", "GL", true, false, true, true},
    // The lists that record the name only where no window holds it.
    {"Brokers", "", "menu mnuBrok", "close Broker3", "Broker3", "Broker3", false, false, false,
     false},
    {"IndustryClasses", "", "menu mnuIndCls", "close IndClassQEL", "IndClassQEL", "IndClassQEL",
     false, false, false, false},
    {"BankReconciliation", "", "menu mnuBnkRec\nclick CBBankList.Command1", "close BankRecon",
     "BankRecon", "BankRecon", false, false, true, false},
};

// The keys and the window each one's command would open.
const struct {
  const char* keys;
  const char* opens;
} kKeys[] = {{"{F2}", "PFSelection"}, {"{F4}", "BankList"}, {"{F5}", "PFData"},
             {"{F6}", "TLType"},      {"{F7}", "MVUpdat1"}, {"^f", "FindInv"}};

// Each key pressed under the window holding the name: nothing opens, and the name stays.
std::string pressEveryKey(const char* holder, const char* task) {
  std::string s;
  for (const auto& k : kKeys) {
    s += "\npress " + std::string(k.keys);
    if (std::string(k.opens) != holder) s += "\nexpect " + std::string(k.opens) + " loaded false";
  }
  s += "\nexpect " + std::string(holder) + " visible true\ntask " + task;
  return s;
}

enum class Order { RecorderFirst, TaskFirst };

using Param = std::tuple<Task, Recorder, Order>;

bool reachable(const Task& t, const Recorder& r, Order o) {
  if (std::string(t.window) == r.window) return false;
  if (r.cashBookOnly && !t.cashBook) return false;
  if (r.needsPortfolio && !t.keepsPortfolio) return false;
  // A window the person cannot leave for the task window beneath keeps its own order.
  return o == Order::RecorderFirst || !r.modal;
}

class TaskSlot : public testing::TestWithParam<Param> {};

TEST_P(TaskSlot, NamesTheLatestWindowStillOpenThatRecordedIt) {
  const auto& [t, r, order] = GetParam();
  std::string script = std::string(t.reach) + "\nexpect " + t.window + " visible true\ntask " +
                       t.task + "\n" + r.reach + "\nexpect " + r.window + " loaded true\ntask " +
                       (r.besideATask ? r.task : t.task);
  if (order == Order::RecorderFirst) {
    script += "\n" + std::string(r.leave) + "\nexpect " + r.window + " loaded false";
    script += pressEveryKey(t.window, t.task);
    script += "\n" + std::string(t.leave) + "\ntask none";
  } else {
    script += "\n" + std::string(t.leave) + "\nexpect " + t.window + " loaded false";
    if (r.besideATask) {
      script += pressEveryKey(r.window, r.task);
    } else {
      script += "\ntask none";
    }
    script += "\n" + std::string(r.leave) + "\ntask none";
  }
  const std::string before = std::string(t.before) + r.before;
  SCOPED_TRACE(script);
  program_test::ExpectRowHolds({t.name, r.name, before.c_str(), script.c_str()});
}

std::string ParamName(const testing::TestParamInfo<Param>& info) {
  const auto& [t, r, order] = info.param;
  return std::string(r.name) + "_Beside" + t.name +
         (order == Order::RecorderFirst ? "_ClosedFirst" : "_ClosedLast");
}

// Every pair the person can open side by side, in each order they can close them.
std::vector<Param> Rows() {
  std::vector<Param> rows;
  for (const Task& t : kTasks)
    for (const Recorder& r : kRecorders)
      for (Order o : {Order::RecorderFirst, Order::TaskFirst})
        if (reachable(t, r, o)) rows.emplace_back(t, r, o);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(BesideATask, TaskSlot, testing::ValuesIn(Rows()), ParamName);

}  // namespace
