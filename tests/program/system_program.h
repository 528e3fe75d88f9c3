#pragma once
// The real system as the scenario runner starts it: each script starts the system as the
// program does (program::Boot, every subsystem's windows defined) in a temporary home (empty,
// or a copy of the script's NAME.home folder), with the configuration folder (which holds
// "zerb.ini" and the registry settings) in HOME/.config and the root that stands for the
// install drive in HOME/root. Scripts may name ${COMPUTER}, this computer's name in the locks,
// and ${TWIN}, a computer of the same host name on another machine.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "platform/runtime/encoding.h"
#include "platform/ui/application.h"
#include "program/program.h"
#include "scenario/engine.h"
#include "scenario/runner.h"
#include "shell/stand_in.h"

namespace system_program {

// The system outlives the windows it hands to the application: it is made first and goes last.
struct SystemHolder {
  std::unique_ptr<services::System> system;
};

struct ShellApp : SystemHolder, ui::Application {
  explicit ShellApp(ui::Host& host) : ui::Application(host) {}
};

}  // namespace system_program

inline scenario::Program SystemProgram() {
  using system_program::ShellApp;
  scenario::Program program;
  program.boot = [](scenario::TestHost& host, const std::filesystem::path& home) {
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("ZERB_ROOT", (home / "root").c_str(), 1);
    auto app = std::make_unique<ShellApp>(host);
    app->system = program::Boot(*app);
    return std::unique_ptr<ui::Application>(std::move(app));
  };
  program.restart = [](scenario::TestHost& host, const std::filesystem::path&,
                       const std::string& commandLine,
                       const std::function<void(ui::Application&)>& attach) {
    auto app = std::make_unique<ShellApp>(host);
    attach(*app);
    app->system = program::Boot(*app, commandLine);
    return std::unique_ptr<ui::Application>(std::move(app));
  };
  program.extend = [](scenario::Engine& engine) {
    auto& app = static_cast<ShellApp&>(engine.app());
    const std::string computer = rt::toUtf8(app.system->state.ThisComputerName);
    engine.setVariable("COMPUTER", computer);
    // ${TWIN}: a computer of the same host name on another machine (each digit of the
    // machine's mark turned to 15 less it).
    std::string twin = computer;
    const auto dash = twin.rfind('-');
    if (dash != std::string::npos && twin.size() - dash == 9) {
      for (std::size_t i = dash + 1; i < twin.size(); ++i) {
        const int digit = std::stoi(twin.substr(i, 1), nullptr, 16);
        twin[i] = "fedcba9876543210"[digit];
      }
    } else {
      twin += "-00000000";
    }
    engine.setVariable("TWIN", twin);
    scenario::addRegistryCommand(engine, app.system->state.RegAppName,
                                 app.system->state.RegSection);
    // standin NAME [task|records]: a blank window under the name of a window of a later
    // subsystem.
    engine.addCommand("standin", [](scenario::Engine& e, const scenario::Line& l) {
      if (l.args.empty()) scenario::Engine::fail("usage: standin Form [task|records]");
      using K = shell_test::StandInKind;
      const std::string kind = l.args.size() > 1 ? l.args[1] : "";
      if (!kind.empty() && kind != "task" && kind != "records")
        scenario::Engine::fail("a stand-in is plain, task or records");
      auto& shellApp = static_cast<ShellApp&>(e.app());
      shell_test::defineStandIn(*shellApp.system, l.args[0],
                                kind == "task"      ? K::Task
                                : kind == "records" ? K::Records
                                                    : K::Plain);
    });
    // asker FORM BOX PICKER CALLSOURCE: a stand-in under FORM with a text box BOX and a button
    // Ask that opens the picker PICKER for the box, with CallSource set.
    engine.addCommand("asker", [](scenario::Engine& e, const scenario::Line& l) {
      if (l.args.size() != 4) scenario::Engine::fail("usage: asker Form Box Picker CallSource");
      auto& sys = *static_cast<ShellApp&>(e.app()).system;
      const std::vector<std::string> a = l.args;
      sys.define<shell_test::AskingStandIn>({.name = a[0]}, [&sys, a] {
        return std::make_unique<shell_test::AskingStandIn>(sys, a[0], a[1], a[2], a[3]);
      });
    });
    // expectclass FILE RECORD CLASS: the industry class of a trading record, counted from 1.
    engine.addCommand("expectclass", [](scenario::Engine& e, const scenario::Line& l) {
      if (l.args.size() != 3) e.fail("expectclass FILE RECORD CLASS");
      std::ifstream in(e.homePath(l.args[0]), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const std::size_t at = (std::stoul(l.args[1]) - 1) * core::TradingRecord::kLength;
      if (bytes.size() < at + core::TradingRecord::kLength)
        e.fail(l.args[0] + " has no record " + l.args[1]);
      const auto record = core::TradingRecord::read(
          std::string_view(bytes).substr(at, core::TradingRecord::kLength));
      if (std::to_string(record.IndClass) != l.args[2])
        e.fail("record " + l.args[1] + " has class " + std::to_string(record.IndClass));
    });
  };
  return program;
}
