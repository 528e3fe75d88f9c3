// The scenario runner of the system with the reference-list windows joined: each script starts
// the system as the program does, in an empty temporary home whose "zerb.ini" already names
// the printer fonts (so the portfolio-and-fonts check passes once a portfolio is selected).
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "lists/windows.h"
#include "platform/runtime/encoding.h"
#include "platform/ui/application.h"
#include "scenario/runner.h"
#include "shell/system.h"

namespace {

struct SystemHolder {
  std::unique_ptr<shell::System> system;
};

struct ListsApp : SystemHolder, ui::Application {
  explicit ListsApp(ui::Host& host) : ui::Application(host) {}
};

}  // namespace

int main(int argc, char** argv) {
  scenario::Program program;
  program.boot = [](scenario::TestHost& host, const std::filesystem::path& home) {
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("ZERB_ROOT", (home / "root").c_str(), 1);
    std::filesystem::create_directories(home / ".config/zerb");
    std::ofstream(home / ".config/zerb/zerb.ini", std::ios::binary)
        << "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=10\r\n";
    auto app = std::make_unique<ListsApp>(host);
    shell::BootOptions options;
    options.defineWindows = lists::DefineListWindows;
    app->system = shell::boot(*app, options);
    return std::unique_ptr<ui::Application>(std::move(app));
  };
  program.extend = [](scenario::Engine& engine) {
    auto& app = static_cast<ListsApp&>(engine.app());
    engine.setVariable("COMPUTER", rt::toUtf8(app.system->state.ThisComputerName));
  };
  std::vector<std::string> paths;
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) paths.push_back(std::filesystem::absolute(argv[i]).string());
  for (auto& p : paths) args.push_back(p.data());
  return scenario::runnerMain(static_cast<int>(args.size()), args.data(), program);
}
