/*
 * Passes menu, status and progress requests to the main window, tracks which task window holds the
 * shared name, and decides whether closing windows stay. Requests to the main window do nothing
 * while hasFrame() is false. OpenFormName follows taskRecords, whose last entry is the newest, so
 * the two change together. CloseWindows sets closingForChange around its walk, and KeepAfterYes
 * reads it to let a saved window go.
 */
#include "services/tasks.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "services/system.h"

namespace services {

void SetCashBookMenus(System& sys) {
  if (sys.hasFrame()) sys.frame().showModeMenus();
}

void MenusOff(System& sys) {
  if (sys.hasFrame()) sys.frame().switchMenusOff();
}

void MenusOn(System& sys) {
  if (sys.state.ProgramClosing || !sys.hasFrame()) return;
  sys.frame().switchMenusOn();
}

bool MenusAreOff(System& sys) { return sys.hasFrame() && sys.frame().menusOff(); }

void setStatusPanel(System& sys, const std::string& caption, ui::Color color) {
  if (sys.hasFrame()) sys.frame().showStatus(caption, color);
}

bool ProgramEnding(const System& sys, int unloadMode) {
  return sys.state.ProgramClosing || unloadMode == ui::vbAppWindows ||
         unloadMode == ui::vbAppTaskManager || unloadMode == ui::vbFormMDIForm;
}

bool KeepAfterFailedSave(System& sys, int unloadMode, const std::string& changes,
                         const std::string& title) {
  if (!ProgramEnding(sys, unloadMode)) return true;
  // The save's own message names only its fault; the program ending does not keep what was typed.
  sys.app.MsgBox("Nothing was saved: the changes to " + changes + " are lost.", ui::vbOKOnly,
                 title);
  return false;
}

bool KeepAfterYes(System& sys, int unloadMode, bool saved, const std::string& changes,
                  const std::string& title) {
  // After a failed save closingForChange plays no part, so a change alone does not take unsaved
  // work.
  return saved ? !ProgramEnding(sys, unloadMode) && !sys.closingForChange
               : KeepAfterFailedSave(sys, unloadMode, changes, title);
}

bool CloseWindows(System& sys, const std::function<bool(ui::Form&)>& which, bool forChange) {
  // A copy, since each close changes the list; a window closed by one closed before it is gone.
  const std::vector<ui::Form*> open = sys.app.forms();
  const bool before = sys.closingForChange;
  sys.closingForChange = forChange;
  bool closed = true;
  for (auto it = open.rbegin(); it != open.rend() && closed; ++it) {
    ui::Form* f = *it;
    const std::vector<ui::Form*> now = sys.app.forms();
    // Only the pointer is compared until it is found in the fresh list, since a form closed
    // meanwhile may already be destroyed.
    if (std::find(now.begin(), now.end(), f) == now.end()) continue;
    try {
      if (which(*f) && !f->unload()) closed = false;
    } catch (...) {
      // Catching here also lets the walk reach the line that puts closingForChange back, whether
      // `which` or the close threw.
      closed = !forChange;
    }
  }
  sys.closingForChange = before;
  return closed;
}

bool TaskIs(const System& sys, const std::string& name) {
  return rt::equalsNoCase(sys.state.OpenFormName, name);
}

void RecordTask(System& sys, const ui::Form& window, const std::string& name) {
  auto& records = sys.taskRecords;
  // Erasing first keeps one record per window and moves it to the back: A, B, then A again leaves
  // B, A, so closing A gives the slot to B.
  std::erase_if(records, [&window](const auto& r) { return r.first == &window; });
  records.emplace_back(&window, name);
  sys.state.OpenFormName = name;
}

bool RecordTaskIfFree(System& sys, const ui::Form& window, const std::string& name) {
  if (!sys.state.OpenFormName.empty()) return false;
  RecordTask(sys, window, name);
  return true;
}

void ForgetTask(System& sys, const ui::Form& window) {
  auto& records = sys.taskRecords;
  if (std::erase_if(records, [&window](const auto& r) { return r.first == &window; }) == 0) return;
  sys.state.OpenFormName = records.empty() ? std::string() : records.back().second;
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

void ShowProgressBar(System& sys, double min, double max) {
  ui::ProgressBar* bar = MainProgressBar(sys);
  if (!bar) return;
  bar->setMax(max);
  bar->setMin(min);
  bar->setVisible(true);
}

void SetProgressBar(System& sys, double value) {
  if (ui::ProgressBar* bar = MainProgressBar(sys)) bar->setValue(value);
}

void EndProgressBar(System& sys) {
  ui::ProgressBar* bar = MainProgressBar(sys);
  if (!bar) return;
  // The value 1 is held within the bar's range: 1..50 gives 1, 5..10 gives 5. The bounds are put
  // in order first, since std::clamp is undefined when the low one exceeds the high.
  bar->setValue(
      std::clamp(1.0, std::min(bar->min(), bar->max()), std::max(bar->min(), bar->max())));
  bar->setVisible(false);
}

std::function<void(std::int64_t)> RecordsOnProgressBar(System& sys, std::int64_t count) {
  // The caller must test the result before calling it, as an empty std::function throws when
  // called.
  if (count <= 1) return {};
  ShowProgressBar(sys, 1, static_cast<double>(count));
  // The function holds sys by reference, so it must not outlive it.
  return [&sys](std::int64_t n) { SetProgressBar(sys, static_cast<double>(n)); };
}

}  // namespace services
