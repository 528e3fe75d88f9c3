#pragma once
// The running system: the application object with its host, the one shared state, the error
// reporter connected to the host's message box, and the doors by which windows of later
// subsystems join in (windows opened by name, main-menu commands by item name).
//
//   auto sys = shell::boot(app, {.commandLine = "PW"});   // start-up as the splash window runs it
//   sys->state.CurrentPortfolio ...                       // every window reads the one State
//   sys->showForm("PFonts");                              // a window by its registered name
//   sys->commands["mnuASX"] = [&] { ... };                // a later subsystem wires its command
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/state.h"

namespace ui {
class Application;
class Form;
}  // namespace ui

namespace shell {

// The error reporter's connection to the person: its messages go through the host's message
// box; the pointer goes back to the default arrow. Files are closed by their own objects.
class HostErrors : public core::ErrorHost {
 public:
  explicit HostErrors(ui::Application& app) : app_(app) {}
  void showMessage(const std::string& text, const std::string& title) override;
  void defaultPointer() override;

 private:
  ui::Application& app_;
};

class System {
 public:
  explicit System(ui::Application& app);
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  ui::Application& app;
  core::State state;
  HostErrors errors;

  // The one error reporter, for the failure being handled (call inside a catch block): shows
  // its message (nothing for the quiet abort) and sets `ok` false.
  void ShowError(bool& ok);
  void ShowError();

  // Opens a window by its registered name, modeless; null when no such window is defined (a
  // window of a later subsystem that is not built yet).
  ui::Form* showForm(std::string_view name);
  // The same, modal; false when no such window is defined.
  bool showModal(std::string_view name);

  // Main-menu commands whose windows belong to other subsystems: choosing the main window's
  // item runs the command stored under the item's name; an item without one does nothing.
  std::map<std::string, std::function<void()>, std::less<>> commands;
  void runCommand(std::string_view item);

  // Ends the program (the original's End): runs `onEnd` once, so the program leaves its event
  // loop. A program without an event loop (the tests) only notes it.
  std::function<void()> onEnd;
  void End();
  bool ended() const { return ended_; }

 private:
  bool ended_ = false;
};

struct BootOptions {
  // The program's command line after its name, as one text (the switches "C", "PW", "M").
  std::string commandLine;
  // Defines the windows of later subsystems (app.define) and their menu commands before the
  // start-up runs.
  std::function<void(System&)> defineWindows;
  // Ends the program's event loop (see System::End).
  std::function<void()> onEnd;
};

// Starts the system as the splash window does: defines the shell's windows, puts the program
// folder's supplied files in place when they are missing, loads the splash window (which
// refuses a second copy and runs the start-up initialisation) and shows it; 3000 ms later its
// timer shows the main window and the portfolio selection. When start-up ended the program
// (a second copy, a question answered with nothing) the system comes back with ended() true
// and no window open.
std::unique_ptr<System> boot(ui::Application& app, const BootOptions& options = {});

}  // namespace shell
