#pragma once
// Small helpers the windows of this subsystem share.
#include <string>

namespace ui {
class Application;
class Control;
}  // namespace ui

namespace lists {

// A control of a loaded window, by the window's and the control's names; null when the window
// is not loaded or has no such control. The pickers write into the asking window through it.
ui::Control* FindControl(ui::Application& app, const std::string& form, const std::string& control,
                         int index = -1);

}  // namespace lists
