#pragma once
// The program on the Qt host: makes the Qt application, the host and the ui::Application,
// installs the printer, calls `boot` (which defines the windows and shows the first), and runs
// until the MDI frame form unloads (or, in a program without one, until no form is loaded).
// Returns the exit code.
#include <functional>

namespace ui {
class Application;
}

namespace qtview {

int runProgram(int argc, char** argv, std::function<void(ui::Application&)> boot);

}  // namespace qtview
