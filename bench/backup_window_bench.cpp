// The backup window copying 4,200 files of 2 KB from its Backup all files button, the person's
// questions answered at once, against copying the same files once with files::copyFile: within
// 1.5x, the window repainting between copies only now and then.
#include <cstdlib>
#include <filesystem>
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

struct Desk {
  std::string data, backup;
  std::vector<std::string> names;
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  Desk() {
    const std::string home = bench::workFolder() + "window/";
    data = home + "pfdata/";
    backup = home + "pfbak/";
    std::filesystem::create_directories(home + "config/zerb");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(backup);
    // The program's settings stay in the bench's own folder.
    ::setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
    ::setenv("ZERB_ROOT", (home + "root").c_str(), 1);
    for (int i = 0; i < 4200; ++i) {
      const std::string name = "P" + std::to_string(i / 14) + ".f" + std::to_string(i % 14);
      names.push_back(name);
      files::writeFileAtomic(data + name, std::string(2048 + i % 97, char('A' + i % 26)));
      // An earlier backup: both the window and the reference replace files.
      files::writeFileAtomic(backup + name, "old");
    }
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) { maintenance::DefineMaintenanceWindows(s); };
    sys = shell::boot(app, options);
    sys->state.PortfolioDataFolder = data;
    sys->state.BackupFolder = backup;
  }
};

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  bench::pair(
      "backup window, all of 4200 files of 2 KB",
      "copying the same files once with files::copyFile",
      [desk](benchmark::State& st) {
        auto d = desk();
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
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st)
          for (const std::string& n : d->names) files::copyFile(d->data + n, d->backup + n);
      });
  return true;
}();

}  // namespace
