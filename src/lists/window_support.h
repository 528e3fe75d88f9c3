#pragma once
// What the windows of this subsystem need of the rest of the program, and small helpers they
// share.
#include <functional>
#include <string>

namespace core {
struct State;
}
namespace ui {
class Application;
class Control;
class Form;
}  // namespace ui

namespace lists {

// The application shell's services, wired in by whoever makes the windows. Each may be left
// empty, which does nothing.
struct ShellServices {
  std::function<void()> menusOn;      // switch the main window's top menus on again
  std::function<void()> savedNotice;  // the "SAVED" notice, shown modally
  // The progress box: shown without waiting with its first label and caption, then unloaded.
  std::function<void(const std::string& label, const std::string& caption)> showProgress;
  std::function<void()> closeProgress;
};

// Reports the exception being handled through the shared error reporter (message boxes of
// the application, pointer back to the default). Call inside a catch block.
void ReportFailure(ui::Application& app);

// Centres the form on the screen, then puts its top just below the main window's menu and
// status panel (the main window's top plus its height less ChildFormHeight) when the main
// window is loaded.
void PlaceBelowMainMenu(ui::Form& form, const core::State& state);

// A control of a loaded window, by the window's and the control's names; null when the window
// is not loaded or has no such control.
ui::Control* FindControl(ui::Application& app, const std::string& form, const std::string& control,
                         int index = -1);

}  // namespace lists
