// The backup window copying 4,200 files of 2 KB from its Backup all files button, the person's
// questions answered at once, against copying the same files once with files::copyFile: within
// 1.5x, the window repainting between copies only now and then. And the same with 8,400 files:
// twice the files within 2.2x of the 4,200 (a look-up that listed a folder for each file or set
// made it grow faster than the files).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "maintenance/backup_window.h"
#include "maintenance/windows.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"
#include "shell/tool_commands.h"

namespace {

// A data folder and its earlier backup, of `count` files.
struct Folders {
  std::string data, backup;
  std::vector<std::string> names;
  Folders(const std::string& home, int count) {
    data = home + "pfdata" + std::to_string(count) + "/";
    backup = home + "pfbak" + std::to_string(count) + "/";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(backup);
    for (int i = 0; i < count; ++i) {
      const std::string name = "P" + std::to_string(i / 14) + ".f" + std::to_string(i % 14);
      names.push_back(name);
      files::writeFileAtomic(data + name, std::string(2048 + i % 97, char('A' + i % 26)));
      // An earlier backup: both the window and the reference replace files.
      files::writeFileAtomic(backup + name, "old");
    }
  }
};

struct Desk {
  std::string home = bench::workFolder() + "window/";
  std::map<int, Folders> folders;
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  Desk() {
    std::filesystem::create_directories(home + "config/zerb");
    // The program's settings stay in the bench's own folder.
    ::setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
    ::setenv("ZERB_ROOT", (home + "root").c_str(), 1);
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) { maintenance::DefineMaintenanceWindows(s); };
    sys = shell::boot(app, options);
  }
  const Folders& of(int count) {
    auto it = folders.find(count);
    if (it == folders.end()) it = folders.emplace(count, Folders(home, count)).first;
    sys->state.PortfolioDataFolder = it->second.data;
    sys->state.BackupFolder = it->second.backup;
    return it->second;
  }
};

void windowPair(std::function<std::shared_ptr<Desk>()> desk, int count) {
  bench::pair(
      "backup window, all of " + std::to_string(count) + " files of 2 KB",
      "copying the same files once with files::copyFile",
      [desk, count](benchmark::State& st) {
        auto d = desk();
        d->of(count);
        for (auto _ : st) {
          st.PauseTiming();
          shell::BackupData(*d->sys);
          auto* w = d->app.find<maintenance::PFBak>();
          d->host.expectMessage("", ui::vbOK);
          d->host.expectMessage(" File Backup/Restore completed ");
          st.ResumeTiming();
          ui::input::click(w->Command3);
          st.PauseTiming();
          ui::input::click(w->Command1);
          st.ResumeTiming();
        }
      },
      [desk, count](benchmark::State& st) {
        auto d = desk();
        const Folders& f = d->of(count);
        for (auto _ : st)
          for (const std::string& n : f.names) files::copyFile(f.data + n, f.backup + n);
      });
}

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  windowPair(desk, 4200);
  windowPair(desk, 8400);
  bench::growth("backup window, all of 8400 files of 2 KB",
                "backup window, all of 4200 files of 2 KB", "backup window, twice the files");
  return true;
}();

}  // namespace
