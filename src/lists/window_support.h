#pragma once
// Small helpers the windows of this subsystem share.
#include <string>

namespace ui {
class Application;
class Control;
}  // namespace ui
namespace shell {
class System;
}

namespace lists {

// A control of a loaded window, by the window's and the control's names; null when the window
// is not loaded or has no such control. The pickers write into the asking window through it.
ui::Control* FindControl(ui::Application& app, const std::string& form, const std::string& control,
                         int index = -1);

// The "SAVED" notice: modal (the caller waits the moment it shows) or not.
void ShowSaved(shell::System& sys, bool modal);

// The progress box, shown without waiting with its caption and first label; and unloaded.
void ShowProgress(shell::System& sys, const std::string& label, const std::string& caption);
void CloseProgress(shell::System& sys);

}  // namespace lists
