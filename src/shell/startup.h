#pragma once
// The start-up: the splash window, which refuses a second running copy and runs the start-up
// initialisation, then hands over to the main window and the portfolio selection.
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace services {
class System;
}

namespace shell {

using services::System;

// The key under which the host tells whether another copy runs.
inline constexpr const char* kInstanceKey = "ZERB Portfolio Manager";

class Logo : public ui::Form {
 public:
  Logo(System& sys, std::string commandLine);

  ui::Label Label6{*this, "Label6"};
  ui::Label Label4{*this, "Label4"};
  ui::Image Image1{*this, "Image1"};
  ui::Timer Timer2{*this, "Timer2"};

 private:
  System& sys_;
  std::string commandLine_;
};

// The start-up initialisation: fills the state from the settings files, the folder layout,
// the command line, the registry settings and the platform, asking for the install drive
// when the program folder cannot be found and for the start-up password when one is set.
// False when the program must end (a question answered with nothing, a wrong password).
bool InitProgram(System& sys, const std::string& commandLine);

// True when the platform has a printer.
void PrinterInstalled(bool& ok);

// A settings text read as the original's Boolean conversion: "True"/"False" in any letter
// case, or a number (true when not 0); nothing for any other text.
std::optional<bool> toBoolean(std::string_view text);

}  // namespace shell
