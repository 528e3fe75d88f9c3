// The main window's shortcut keys in every state that holds its menus off, and with the menus
// on: each row a state and a key, saying what runs. A key reaches the main menus' item as on
// the desktop (the item's own state decides, not the menu above it), so F3's codes list opens
// under a window that holds the menus off; the commands that select a portfolio or open a task
// window (F2, F4, F5, F6, F7, Ctrl+F) do nothing there, as they do while a task window is open,
// so that no second task or other portfolio writes over the work of the window holding them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "program/system_rows_support.h"

namespace {

// A state: how a person reaches it from the main window with "Growth" selected, and the window
// that then holds the keys.
struct State {
  const char* name;
  const char* before;        // fixtures and settings, before the portfolio is selected
  const char* reach;         // the lines that open the window
  const char* window;        // the window in front, still open after the key
  bool codesList;            // F3 reaches the codes list from here (a modal dialog holds every key)
  const char* leave = "";    // the lines that close a modal window at the row's end
  const char* beneath = "";  // a window the state keeps open behind it
};

// A shortcut: its keys and the window its command opens.
struct Key {
  const char* name;
  const char* keys;
  const char* opens;
};

constexpr const char* kFolders =
    "mkdir root/didered/pfvals\n"
    "write root/didered/pfvals/30Jun08.mv \"ABC,3.10\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
    "[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\nPFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
    "restart";

constexpr const char* kCashBookMode =
    "copy fixtures/bankrec/Y08.CB root/didered/pfdata/Growth.CB\n"
    "copy fixtures/bankrec/Y08.AL root/didered/pfdata/Growth.AL\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Cash at Bank\\r\\n101,A,Cheque "
    "Account\\r\\n200,H,Income\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "today 2008-07-15\nrestart\n";

constexpr const char* kTextPrices =
    "mkdir root/didered/pfvals\nmkdir prices\n"
    "write .config/zerb/zerb.ini \"[ZerbPaths]\\r\\nSystem=${HOME}/root/didered/\\r\\n"
    "QELData=${HOME}/root/didered/pfdata/\\r\\nQELValues=${HOME}/root/didered/pfvals/\\r\\n"
    "[ZerbDisk]\\r\\nZerbDrv=C:\\r\\n[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n\"\n"
    "today 2008-03-11\nrestart\n";

const State kMenusOff[] = {
    {"Preferences", "", "menu mnuPref", "Pref", true},
    {"FolderLocations", "", "menu mnuDPaths", "PFPath", true},
    {"PrinterFonts", "", "menu mnuPref\nclick Pref.Picture1(3)", "PFonts", false,
     "click PFonts.Command4"},
    {"PortfolioSelection", "", "menu mnuSelPort", "PFSelection", true},
    {"BankAccountsList", "", "menu mnuBanklist", "BankList", true},
    {"DataEntry", "", "menu mnuUpdate", "PFData", true},
    {"OptionsEntry", "", "menu mnPCOp", "OptData", true},
    {"TransactionLists",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     "menu mnuTransList\nclick TLType.Command1", "DataList", true},
    {"Adjustments", "", "menu mnuAdj", "Adjust", true},
    {"CodeChange", "", "menu mnuASXChgd", "CodeChg", true},
    {"GainsRecalculation", "", "menu mnuAddIndex", "IndexUp", true},
    {"Duplicate", "", "menu pmDupPF", "PFCopy", true},
    {"Combine", "", "menu mnuCombine\nmessage * Yes title \"Combine Portfolios\"", "combine", true},
    {"Backup", "", "menu mnuBU", "PFBak", true},
    {"BankReconciliation", kCashBookMode, "menu mnuBnkRec\nclick CBBankList.Command1", "BankRecon",
     true},
    {"HoldingsReport",
     "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\ntoday 2005-07-15\nrestart",
     "menu mnHld", "Status", true},
    {"ValuationPicker", kFolders, "menu mnuPFVal", "MVSel", false, "click MVSel.Command2"},
    {"IncomePeriodDialog", "", "menu mnuPortInc", "FinYear", false},
    {"TextPriceImport", kTextPrices, "menu mnuNewMV\nclick MVUpdat1.Option1", "MVText", true, "",
     "MVUpdat1"},
};

// With the menus on, nothing open but the main window.
const State kMenusOn[] = {{"MenusOn", "", "", "", true}};

const Key kKeys[] = {
    {"F2", "{F2}", "PFSelection"}, {"F3", "{F3}", "ASXList"}, {"F4", "{F4}", "BankList"},
    {"F5", "{F5}", "PFData"},      {"F6", "{F6}", "TLType"},  {"F7", "{F7}", "MVUpdat1"},
    {"CtrlF", "^f", "FindInv"},
};

// The codes list the F3 rows open.
constexpr const char* kCodes =
    "write root/didered/pfdata/ASXCodes.lst \"NAB   National                       5       "
    "                                                           \"\n";

bool isCodesList(const Key& k) { return std::string(k.opens) == "ASXList"; }

// What the row expects: under a window holding the menus off only the codes list opens (where
// the key reaches it), the window stays in front and the menus stay off; with them on, every
// key's command opens its window.
program_test::SystemRow rowFor(const State& s, const Key& k, std::string& before,
                               std::string& script) {
  const bool menusOn = *s.window == '\0';
  script = std::string(s.reach) + (menusOn ? "" : "\nmenus off");
  if (!menusOn) script += "\nexpect " + std::string(s.window) + " visible true";
  script += "\npress " + std::string(k.keys);
  const bool runs = menusOn || (isCodesList(k) && s.codesList);
  if (runs) script += "\nexpect " + std::string(k.opens) + " visible true";
  else if (std::string(k.opens) != s.window && std::string(k.opens) != s.beneath)
    script += "\nexpect " + std::string(k.opens) + " loaded false";
  if (!runs) script += "\nexpect active " + std::string(s.window);
  if (!menusOn) {
    script += "\nexpect " + std::string(s.window) + " visible true";
    if (!isCodesList(k)) script += "\nmenus off";
  }
  if (*s.leave) script += "\n" + std::string(s.leave);
  before = std::string(kCodes) + s.before;
  return {s.name, k.name, before.c_str(), script.c_str()};
}

using Param = std::tuple<State, Key>;

class Shortcuts : public testing::TestWithParam<Param> {};

TEST_P(Shortcuts, RunWhatTheStateAllows) {
  const auto& [state, key] = GetParam();
  std::string before, script;
  const program_test::SystemRow row = rowFor(state, key, before, script);
  SCOPED_TRACE(script);
  program_test::ExpectRowHolds(row);
}

std::string ParamName(const testing::TestParamInfo<Param>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(MenusOff, Shortcuts,
                         testing::Combine(testing::ValuesIn(kMenusOff), testing::ValuesIn(kKeys)),
                         ParamName);
INSTANTIATE_TEST_SUITE_P(MenusOn, Shortcuts,
                         testing::Combine(testing::ValuesIn(kMenusOn), testing::ValuesIn(kKeys)),
                         ParamName);

}  // namespace
