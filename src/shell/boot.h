#pragma once
// The start of the system: the shell's windows defined, the main window handed to the
// services, the windows of later subsystems defined by the program, the splash window shown.
//
//   auto sys = shell::boot(app, {.commandLine = "PW"});   // start-up as the splash window runs it
#include <functional>
#include <memory>
#include <string>

#include "services/system.h"

namespace shell {

using services::System;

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
