#include "services/tasks.h"

#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "services/system.h"

namespace services {

namespace {

// The windows that switch the main menus off while they are open (by their registered names):
// data and options entry, the transaction-lists and code choosers and the lists they open, the
// report windows and their period dialogs, adjustments, bank reconciliation, the bank accounts
// list, preferences, folder locations, printer fonts, backup and restore, combine, duplicate,
// recalculation of gains, code change, data clearance, the text import, the save-as and market
// value file dialogs, and the portfolio selection.
constexpr const char* kTaskWindows[] = {
    "PFData",   "OptData",  "TLType",    "TranCode", "DataList",   "OptTrans", "Property",
    "Deposits", "COStatus", "Status",    "FinYear",  "ReportYear", "Adjust",   "BankRecon",
    "BankList", "Pref",     "PFPath",    "PFonts",   "PFBak",      "combine",  "PFCopy",
    "IndexUp",  "CodeChg",  "Clearance", "MVText",   "SaveExl",    "MVSel",    "PFSelection"};

}  // namespace

void SetCashBookMenus(System& sys) {
  if (sys.hasFrame()) sys.frame().showModeMenus();
}

void MenusOff(System& sys) {
  if (sys.hasFrame()) sys.frame().switchMenusOff();
}

bool TaskWindowOpen(System& sys, const ui::Form* except) {
  for (const char* name : kTaskWindows) {
    const ui::Form* f = sys.app.find(name);
    if (f && f != except && f->visible()) return true;
  }
  return false;
}

void MenusOn(System& sys, const ui::Form* closing) {
  if (sys.state.ProgramClosing || !sys.hasFrame()) return;
  if (TaskWindowOpen(sys, closing ? closing : sys.app.activeForm())) return;
  sys.frame().switchMenusOn();
}

void setStatusPanel(System& sys, const std::string& caption, ui::Color color) {
  if (sys.hasFrame()) sys.frame().showStatus(caption, color);
}

bool TaskIs(const System& sys, const std::string& name) {
  return rt::equalsNoCase(sys.state.OpenFormName, name);
}

ui::ProgressBar* MainProgressBar(System& sys) {
  return sys.hasFrame() ? sys.frame().progressBar() : nullptr;
}

void HideProgressBar(System& sys) {
  ui::ProgressBar* bar = MainProgressBar(sys);
  if (!bar) return;
  bar->setVisible(false);
  bar->setMin(0);
  bar->setValue(0);
  bar->setMax(1);
}

}  // namespace services
