#pragma once
// The scenario runner program: `runner SCRIPT.scn...` runs each script in a fresh temporary
// home with a fresh TestHost and application, prints "PASS name" or "name:LINE: what was
// seen", and exits 1 when any script failed. A program links this with its own boot function.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "scenario/engine.h"

namespace ui {
class Application;
}

namespace scenario {

struct Program {
  // Makes the application on the test host in the temporary home: defines the window classes
  // and opens what the program opens at start-up.
  std::function<std::unique_ptr<ui::Application>(TestHost& host, const std::filesystem::path& home)>
      boot;
  // Adds program-specific commands to the engine (optional); run again after a restart.
  std::function<void(Engine&)> extend;
  // Starts the program again in the same home, for the verb `restart [SWITCHES]` (optional):
  // makes the application, hands it to `attach` before the start-up runs (a start-up may bring
  // up modal windows that the script's next lines answer), then starts it with the switches.
  std::function<std::unique_ptr<ui::Application>(
      TestHost& host, const std::filesystem::path& home, const std::string& commandLine,
      const std::function<void(ui::Application&)>& attach)>
      restart;
};

// Where the folder ${KEEP} of a script's home (HOME/keep) is kept after the run:
// $ZERB_SCENARIO_KEEP/NAME, or scenario-kept/NAME in the current folder (for ctest, the test's
// build folder).
std::filesystem::path keptFolder(const std::filesystem::path& script);

// Runs one script file; nullopt when it passed.
std::optional<Failure> runScript(const Program& program, const std::filesystem::path& script);

// Runs script text as though it stood in the file `script` (which need not exist): its fixtures,
// its NAME.home and its kept folder are found by that name.
std::optional<Failure> runScriptText(const Program& program, const std::string& text,
                                     const std::filesystem::path& script);

int runnerMain(int argc, char** argv, const Program& program);

}  // namespace scenario
