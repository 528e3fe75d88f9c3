#pragma once
// The task-window protocol. A task window records its registered name in OpenFormName while it
// is open and switches the main menus off when it loads and on when it closes; the one-task
// rule (a second task window is refused while one is open) reads OpenFormName. Windows reach
// the main window only through these functions, never through its header: the main window
// implements Frame and the program hands it to System::setFrame.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/control.h"
#include "services/sizing.h"

namespace ui {
class Form;
}

namespace ui {
class ProgressBar;
}

namespace services {

class System;

// The status panel's colours: the selected portfolio, and no portfolio.
inline constexpr ui::Color kSelectedColor = 0x800000;  // dark blue
inline constexpr ui::Color kNoneColor = 192;           // red

// What the services need of the main window.
class Frame {
 public:
  virtual ~Frame() = default;
  virtual ui::Form& window() = 0;
  // Every top menu but Help off; the bank list item off.
  virtual void switchMenusOff() = 0;
  // Every top menu on; the bank list item as the modes want it.
  virtual void switchMenusOn() = 0;
  // Shows or hides the commands that depend on the cash-book and bank modes.
  virtual void showModeMenus() = 0;
  virtual void showStatus(const std::string& caption, ui::Color color) = 0;
  // The room a child window has below the status panel (twips).
  virtual Room room() = 0;
  // The height of the status panel (twips).
  virtual int statusHeight() { return 0; }
  // The main window's progress bar (ProgressBar1) that long loads drive; none by default.
  virtual ui::ProgressBar* progressBar() { return nullptr; }
  // True while a window holds the top menus off.
  virtual bool menusOff() { return false; }
};

// Shows or hides the commands that depend on the cash-book and bank modes.
void SetCashBookMenus(System& sys);
// Switches the main menus off while a task runs (Help stays on).
void MenusOff(System& sys);
// Switches every menu on again unless the program is closing. There is no counting: the first
// call gives them all back, even under another task window still open.
void MenusOn(System& sys);
// True while a window holds the main menus off. Their items' shortcut keys still reach the
// commands then, as on the desktop.
bool MenusAreOff(System& sys);
// The status panel's text and colour (loads the main window when needed).
void setStatusPanel(System& sys, const std::string& caption, ui::Color color);
// The main window's progress bar (none without a main window); hiding sets it back to 0..1.
ui::ProgressBar* MainProgressBar(System& sys);
void HideProgressBar(System& sys);
// A long load or save drives it: shown over min..max (the maximum set first), its value set as
// the work goes, and at the end back to 1 and hidden. Nothing without a main window.
void ShowProgressBar(System& sys, double min, double max);
void SetProgressBar(System& sys, double value);
void EndProgressBar(System& sys);
// A load's bar: shown over records 1..count when there are more than one, and what sets it to
// each record's number as it is read; an empty function for one record or none.
std::function<void(std::int64_t)> RecordsOnProgressBar(System& sys, std::int64_t count);
// True when the task named by OpenFormName is `name` (letter case ignored).
bool TaskIs(const System& sys, const std::string& name);
// The shared task-name slot (OpenFormName) has these as its one owner. A window records its
// name as it loads (again when it takes the slot back) and forgets it as it unloads; the slot
// then names the most recently recorded window still open, or nothing. So a window that closes
// never empties the name of a task window still open beside it, nor puts back the name of one
// closed meanwhile.
void RecordTask(System& sys, const ui::Form& window, const std::string& name);
// Records only when no window holds the slot (a list opened beside a task window leaves it that
// window's name); true when it recorded.
bool RecordTaskIfFree(System& sys, const ui::Form& window, const std::string& name);
// Nothing when the window recorded nothing.
void ForgetTask(System& sys, const ui::Form& window);
// True when a window is closed because the program itself is ending (its main window closing,
// or the system's session): a save refused at that close cannot keep the window, whose work
// goes with the program, and the close goes on.
bool ProgramEnding(const System& sys, int unloadMode);
// A close whose save was not made: true when the window is to stay with its work (the person's
// own close). When the program itself is ending the close goes on, and the message under `title`
// says that nothing was saved and that `changes` ("the index numbers") are lost.
bool KeepAfterFailedSave(System& sys, int unloadMode, const std::string& changes,
                         const std::string& title);
// A close whose Yes keeps the window open, saved or not: true when it stays, as above where the
// save failed, and where it was made unless the program itself is ending.
bool KeepAfterYes(System& sys, int unloadMode, bool saved, const std::string& changes,
                  const std::string& title);
// Closes the open windows `which` picks, the last opened first, each through its own close
// question: the program's end closes every window so, and a change the person makes closes the
// windows whose typing it would take. False at the first window that stays open (its save
// failed, or it refused to close): the walk stops there, and the windows opened before it stay
// with their work. For a change (`forChange`) a Yes that saved lets its window go, and a window
// that fails to close stops the walk; at the program's end that window is passed over.
bool CloseWindows(System& sys, const std::function<bool(ui::Form&)>& which, bool forChange);

}  // namespace services
