// A portfolio's selection (its lock taken in the data folder's settings, the previous one's let
// go, what a killed save left looked for, its files read) in a data folder of 300 portfolios
// (4,200 files) against the same selection in a folder of one portfolio: within 1.1x, as it was
// before the selection held the folder (a look-up that listed the folder for each file it
// touched made it grow with the folder).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "maintenance/windows.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"
#include "shell/pfselection.h"

namespace {

const char* const kKinds[] = {".Equ", ".Div", ".Opt", ".Dep", ".Pro", ".CB",  ".AL",
                              ".Coa", ".Hin", ".Adj", ".SRN", ".cbk", ".Abk", ".BNK"};

struct Desk {
  std::string many, one;
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  Desk() {
    const std::string home = bench::workFolder() + "select/";
    many = home + "pf300/";
    one = home + "pf1/";
    std::filesystem::create_directories(home + "config/zerb");
    // The program's settings stay in the bench's own folder.
    ::setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
    ::setenv("ZERB_ROOT", (home + "root").c_str(), 1);
    for (const auto& [folder, portfolios] : {std::pair{many, 300}, std::pair{one, 2}}) {
      files::createFolder(folder);
      for (int p = 0; p < portfolios; ++p)
        for (const char* kind : kKinds)
          files::writeFileAtomic(folder + "P" + std::to_string(p) + kind, std::string());
    }
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) { maintenance::DefineMaintenanceWindows(s); };
    sys = shell::boot(app, options);
    sys->state.ThisComputerName = "BENCH";
  }
  // Selects P0 and P1 in turn in `folder`.
  void selectBoth(benchmark::State& st, const std::string& folder) {
    sys->state.PortfolioDataFolder = folder;
    sys->state.CurrentPortfolio.clear();
    for (auto _ : st)
      for (const char* name : {"P0", "P1"})
        if (shell::SelectPortfolio(*sys, name) != shell::Selection::Made)
          st.SkipWithError("the selection was not made");
  }
};

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  bench::pair(
      "selection in a folder of 300 portfolios (4,200 files)",
      "the same selection in a folder of two portfolios",
      [desk](benchmark::State& st) { desk()->selectBoth(st, desk()->many); },
      [desk](benchmark::State& st) { desk()->selectBoth(st, desk()->one); });
  return true;
}();

}  // namespace
