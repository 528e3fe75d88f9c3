#include "shell/remlocks.h"

#include "core/state.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"
#include "shell/services.h"

namespace shell {

RemLocks::RemLocks(System& sys) : ui::Form("RemLocks"), sys_(sys) {
  setCaption("Network - Remove Current Portfolio Locks");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 6150, 5000);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Label1.move(120, 120, 5800, 1300);
  Label1.setCaption(
      "When using ZERB Portfolio Manager on a network a portfolio can only be accessed by one "
      "computer. This process can remove the current locking if there has been a network "
      "problem eg. power failure or improper closing. Before using this procedure make sure no "
      "other computer has ZERB Portfolio Manager running. ");
  Text1.setMultiLine(true);
  Text1.move(120, 1500, 5800, 2200);
  Command1[0].setCaption("Remove Current Locks");
  Command1[0].move(600, 3900, 2200, 420);
  Command1[1].setCaption("Close");
  Command1[1].move(3300, 3900, 2200, 420);
  Timer1.setInterval(2000);
  Timer1.setEnabled(false);

  Load = [this] {
    setTop(0);
    setLeft(0);
    ListAllPFLocks();
  };
  Command1.on(&ui::CommandButton::Click, [this](int index) {
    if (index == 1) {
      unload();
      return;
    }
    // Locks of a folder the window never listed are not erased unseen.
    if (listed_ && !listed_->folderInUse(sys_)) {
      app().MsgBox("The data folder has changed since the locks of " + listed_->folder() +
                       " were listed." + sys_.state.CrLf + "No locks were removed.",
                   ui::vbOKOnly, caption());
      return;
    }
    try {
      RemoveAllLocks(sys_.state);
    } catch (...) {
      sys_.ShowError();
    }
    app().DoEvents();
    Text1.Refresh();
    Text1.setText(" ");
    Text1.Refresh();
    app().setMousePointer(ui::vbDefault);
    Timer1.setEnabled(true);
  });
  Timer1.Tick = [this] {
    ListAllPFLocks();
    sys_.state.CurrentPortfolio.clear();
    setStatusPanel(sys_, "No Portfolios Selected", kNoneColor);
    app().setMousePointer(ui::vbDefault);
    Timer1.setEnabled(false);
  };
}

void RemLocks::ListAllPFLocks() {
  app().setMousePointer(ui::vbHourglass);
  listed_.emplace(sys_);
  std::string text;
  try {
    for (const std::string& line : LockSectionLines(sys_.state)) text += line + "\r\n";
    if (rt::trim(text).empty()) text = kNoLocks;
  } catch (...) {
    // Told as the file's problem: a list that could not be read is no "no locks".
    app().setMousePointer(ui::vbDefault);
    Text1.setText({});
    sys_.ShowError();
    return;
  }
  Text1.setText(text);
  app().setMousePointer(ui::vbDefault);
}

}  // namespace shell
