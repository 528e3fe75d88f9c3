/*
 * Lets the person pick the portfolio that receives moved transactions and locks it before the
 * window closes. Load fills the list, a click stores the entry in the state's TargetPortfolio, and
 * select checks that name, takes its lock and unloads the window. TargetPortfolio is also the
 * result: each refusal, failure or cancel clears it, and ChooseMoveDestination reads it once the
 * modal window has gone.
 */
#include "shell/portlist.h"

#include <utility>

#include "core/settings.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/runtime/strings.h"
#include "shell/pfselection.h"
#include "shell/portfolio_list.h"
#include "shell/services.h"

namespace shell {

PortList::PortList(System& sys) : ui::Form("PortList"), sys_(sys) {
  setCaption("Portfolio List");
  setControlBox(false);
  setBorderStyle(ui::bsFixedDialog);
  move(0, 0, 4215, 4680);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Label1.setCaption(
      "Click (highlight) the portfolio that will receive the selected transaction/s then click "
      "the SELECT button   ");
  Label1.move(120, 120, 3855, 735);
  List1.move(120, 960, 3855, 2820);
  Command1[0].setCaption("Select");
  Command1[0].setEnabled(false);
  Command1[0].move(360, 3840, 1455, 375);
  Command1[1].setCaption("Cancel");
  Command1[1].move(2280, 3840, 1455, 375);

  Load = [this] {
    core::State& s = sys_.state;
    s.HelpContextId = std::to_string(helpContextID());
    try {
      ListPortfolios(s);
      app().DoEvents();
      for (const std::string& name : readPortfolioList(s)) List1.AddItem(name);
    } catch (...) {
      sys_.ShowError();
    }
    // Listed names differ from one another once trimmed, so of two or more at least one is not the
    // open portfolio, which select refuses.
    if (List1.listCount() > 1) Command1[0].setEnabled(true);
    // Without this, a name left from an earlier choice could pass for a choice made now.
    s.TargetPortfolio.clear();
  };
  List1.Click = [this] {
    if (List1.listIndex() < 0) return;
    const std::string entry = List1.text();
    if (rt::trim(entry) != kNoPortfolios) sys_.state.TargetPortfolio = entry;
  };
  List1.DblClick = [this] {
    if (List1.listIndex() < 0) return;
    const std::string entry = List1.text();
    if (rt::trim(entry) != kNoPortfolios) {
      sys_.state.TargetPortfolio = entry;
      Command1[0].Click();
    } else {
      sys_.state.TargetPortfolio.clear();
      Command1[1].Click();
    }
  };
  Command1.on(&ui::CommandButton::Click, [this](int index) {
    if (index == 0) {
      select();
      return;
    }
    sys_.state.TargetPortfolio.clear();
    unload();
  });
}

void PortList::select() {
  // Beyond one portfolio: the destination chosen, another than the one selected, is locked.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  // The window stays open after this refusal, but the target is cleared, so Select does nothing
  // until an entry is clicked again.
  if (rt::trim(s.CurrentPortfolio) == rt::trim(s.TargetPortfolio)) {
    app().MsgBox("You cannot select the current open portfolio", ui::vbOKOnly,
                 "Destination Portfolio");
    s.TargetPortfolio.clear();
    return;
  }
  if (rt::trim(s.TargetPortfolio).empty()) return;
  try {
    PortfolioLock lock(s, s.TargetPortfolio);
    if (lock.refused()) {
      app().MsgBox(" This portfolio is currently being used by " + lock.holder() + s.CrLf +
                       " Try again later.",
                   ui::vbOKOnly, "Portfolio currently unavailable");
      // Unlike the refusal of the open portfolio, this one goes on to unload, and the caller finds
      // no name.
      s.TargetPortfolio.clear();
    } else if (lockTaken) {
      *lockTaken = std::move(lock);
    } else {
      lock.keep();
    }
  } catch (...) {
    // Without its lock the portfolio cannot receive anything.
    s.TargetPortfolio.clear();
    sys_.ShowError();
  }
  unload();
}

MoveDestination ChooseMoveDestination(System& sys) {
  PortfolioLock taken;
  PortList& w = sys.app.form<PortList>();
  // Set before the window is shown, because select fills it while showModal is still running.
  w.lockTaken = &taken;
  w.showModal();
  const std::string chosen = sys.state.TargetPortfolio;
  if (rt::trim(chosen).empty()) return {};
  return MoveDestination(chosen, std::move(taken));
}

}  // namespace shell
