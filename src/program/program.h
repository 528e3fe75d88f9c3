#pragma once
// The whole system: the shell started with the windows of every subsystem defined, as the
// program people run and the scenario runner both start it.
#include <functional>
#include <memory>
#include <string>

#include "services/system.h"
#include "shell/boot.h"

namespace ui {
class Application;
}

namespace program {

// Defines the windows and main-menu commands of the subsystems above the shell.
void DefineWindows(services::System& sys);

// shell::boot with every subsystem's windows defined.
std::unique_ptr<services::System> Boot(ui::Application& app, std::string commandLine = {},
                                       std::function<void()> onEnd = {});

}  // namespace program
