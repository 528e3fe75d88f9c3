#include "shell/main_window.h"

#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/host.h"
#include "services/placement.h"
#include "services/sizing.h"
#include "shell/about.h"
#include "shell/commands.h"
#include "shell/pfselection.h"
#include "shell/remlocks.h"
#include "shell/services.h"

namespace shell {

namespace {

// A saved window size: its numeric value, the default when it is under 3000 twips.
int savedSize(System& sys, const char* key, int byDefault) {
  double v = 0;
  try {
    v = rt::val(core::GetSetting(sys.state, key, std::to_string(byDefault)));
  } catch (...) {
    v = 0;
  }
  return v < 3000 || v > 2147483647.0 ? byDefault : static_cast<int>(v);
}

// Every menu item that has no items of its own, in menu order.
void leaves(ui::Menu& m, std::vector<ui::Menu*>& out) {
  if (m.items().empty()) {
    if (!m.isSeparator()) out.push_back(&m);
    return;
  }
  for (ui::Menu* item : m.items()) leaves(*item, out);
}

}  // namespace

Main::Main(System& sys) : ui::Form("Main"), sys_(sys) {
  setMdiFrame(true);
  setCaption("ZERB Portfolio Manager 8");
  setBackColor(0xC0C0C0);
  setHelpContextID(kMainHelpContext);
  move(0, 0, 9045, 6645);
  SSPanel1.setAlign(1);
  SSPanel1.move(0, 0, width(), 420);
  ProgressBar1.move(0, 45, 2900, 315);
  ProgressBar1.setVisible(false);
  // Design state of the report commands that no mode shows.
  psGrowth.setVisible(false);
  psGrowth.setEnabled(false);
  psSumTotAssets.setVisible(false);
  psSumTotAssets.setEnabled(false);

  // Commands whose windows belong to other subsystems run what they have registered.
  for (ui::Menu* top : menus()) {
    std::vector<ui::Menu*> items;
    leaves(*top, items);
    for (ui::Menu* item : items) {
      const std::string name = item->name();
      item->Click = [this, name] { sys_.runCommand(name); };
    }
  }
  wireMenuCommands(*this, sys_);
  wireReportCommands(*this, sys_);
  mnuSelPort.Click = [this] {
    if (!NoTaskWindow(sys_)) return;
    app().form<PFSelection>().show();
  };
  mnuExit.Click = [this] { unload(); };
  mnRemPortLocks.Click = [this] { app().form<RemLocks>().show(); };
  mnuAZerb.Click = [this] { app().form<AbtZerb>().show(); };

  Load = [this] {
    core::State& s = sys_.state;
    s.HelpContextId = std::to_string(helpContextID());
    StartingUp = true;
    app().setHelpFile(s.SystemFolder + "Qel8hlp.chm");
    setCaption("ZERB Portfolio Manager 8  " + rt::trim(s.PortfolioDataFolder));
    const int h = savedSize(sys_, "AAHeight", 6645);
    const int w = savedSize(sys_, "AAWidth", 9045);
    move(left(), top(), w, h);
    setWindowState(0);
    SSPanel1.move(0, 0, w, 420);
    SSPanel1.setToolTipText("The active selected portfolio");
    CentreForm(*this);
    const services::Room r = room();
    s.ChildFormHeight = static_cast<float>(r.height);
    s.ChildFormWidth = static_cast<float>(r.width);
    showModeMenus();
  };
  Activate = [this] {
    app().setMousePointer(ui::vbDefault);
    StartingUp = false;
  };
  Click = [this] {
    const std::string& r = sys_.state.ReportType;
    if (r == "Miscodes" || r == "ASXList")
      if (ui::Form* list = app().find("ASXList")) list->ZOrder();
  };
  Resize = [this] {
    // The task windows fit themselves by the sizing rules they registered.
    if (!StartingUp && windowState() != 1) services::ResizeActiveChild(sys_);
  };
  QueryUnload = [this](int& cancel, int) {
    // Only a window whose refusal holds at the program's end keeps it running: the cash book
    // while its journal holds lines, which would otherwise be lost unasked.
    cancel = closeRequest() ? 0 : 1;
  };
}

bool Main::closeRequest() {
  core::State& s = sys_.state;
  const bool selected = !rt::trim(s.CurrentPortfolio).empty();
  // The journal's refusal is asked for before any window closes: found in the walk, it would
  // come after the windows opened later had closed as at the program's end.
  if (ui::Form* journal = app().find("GLSplit")) {
    int cancel = 0;
    journal->QueryUnload(cancel, ui::vbFormMDIForm);
    if (cancel) return false;
  }
  s.ProgramClosing = true;
  // A window asked to save its changes as it closes writes under the locks still held.
  if (!ULForms()) {
    s.ProgramClosing = false;
    return false;
  }
  if (selected) {
    ReleaseMyLocks(s, [this] { app().DoEvents(); });
    app().DoEvents();
  }
  sys_.End();
  return true;
}

bool Main::ULForms() {
  // A window whose close is refused even at the program's end stops the walk: what it keeps
  // would be lost with the windows closed after it. One that fails to close is passed over.
  return services::CloseWindows(
      sys_, [this](ui::Form& f) { return &f != this && !rt::equalsNoCase(f.name(), "Main"); },
      false);
}

void Main::CheckPFSelected(bool& ok) {
  ok = false;
  core::State& s = sys_.state;
  if (rt::trim(s.CurrentPortfolio).empty()) {
    app().Beep();
    app().MsgBox("Portfolio must be selected", ui::vbOKOnly, "Status");
    app().form<PFSelection>().show();
    return;
  }
  if (rt::val(s.Font2Size) == 0 || rt::trim(s.Font2Name).empty()) {
    app().MsgBox("Fonts have not been selected", ui::vbOKOnly, "Font 2");
    sys_.showForm("PFonts");
    return;
  }
  ok = true;
}

void Main::showModeMenus() {
  const bool cashBook = sys_.state.CashBookMode == -1;
  auto set = [](ui::Menu& item, bool on) {
    item.setEnabled(on);
    item.setVisible(on);
  };
  set(mnuBnkAcBal, !cashBook && sys_.state.BankOn);
  for (ui::Menu* item :
       {&mnuBnkDiv, &mnuConfBDivs, &mnuGenLed, &mnuBnkRec, &psMovements, &psRecPay, &psSumFunds})
    set(*item, cashBook);
  set(psGrowth, false);
  set(psTstDist, false);
  if (!cashBook) set(psSumTotAssets, false);
}

void Main::switchMenusOff() {
  for (ui::Menu* top : {&mnuFile, &mnuEd, &mnuTools, &mnuMkVal, &mnuCapGn, &mnuReports, &mnuComms})
    top->setEnabled(false);
  mnuHlp.setEnabled(true);
  mnuBanklist.setEnabled(false);
}

bool Main::menusOff() { return !mnuFile.enabled(); }

void Main::switchMenusOn() {
  for (ui::Menu* top : menus()) top->setEnabled(true);
  const bool banks = sys_.state.CashBookMode != -1;
  mnuBanklist.setEnabled(banks);
  mnuBanklist.setVisible(banks);
}

void Main::showStatus(const std::string& caption, ui::Color color) {
  SSPanel1.setCaption(caption);
  SSPanel1.setForeColor(color);
  SSPanel1.Refresh();
}

services::Room Main::room() {
  return {height() - (SSPanel1.top() + SSPanel1.height() + 750), width() - 180, nullptr};
}

}  // namespace shell
