// What lending costs where a folder's access list names accounts: each benchmark does the same
// work in a folder whose access list and default access list name two users and two groups of
// the system's own lists (daemon, bin, adm, users), against a plain folder, within 1.3x: making
// files, a purchase-like save among 4,200 files, a first backup of 4,200 files and a portfolio's
// selection among 300 portfolios. (Asking the groups of every account named, for every file made,
// read the system's account lists many times over for each file.)
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "maintenance/backup.h"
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

// Two writers (the folder's group, a named user and a named group) and two readers.
const char* const kList =
    "u::rwx,u:daemon:rwx,u:bin:r-x,g::rwx,g:adm:rwx,g:users:r-x,m::rwx,o::r-x";

// An empty folder at `folder`, with the access list and default access list above where
// `named`, else plain (0775).
void makeFolder(const std::string& folder, bool named) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ::chmod(folder.c_str(), 0775);
  if (!named) return;
  acl_t acl = ::acl_from_text(kList);
  if (!acl || ::acl_set_file(folder.c_str(), ACL_TYPE_ACCESS, acl) != 0 ||
      ::acl_set_file(folder.c_str(), ACL_TYPE_DEFAULT, acl) != 0) {
    std::perror(("zerb bench: access list of " + folder).c_str());
    std::exit(2);
  }
  ::acl_free(acl);
}

// A data folder of `portfolios` portfolios of 14 files of 2 KB each.
std::string dataFolder(const std::string& tag, int portfolios, bool named) {
  const std::string folder = bench::workFolder() + tag + (named ? "-named/" : "-plain/");
  makeFolder(folder, named);
  for (int p = 0; p < portfolios; ++p)
    for (const char* kind : kKinds)
      files::writeFileAtomic(folder + "P" + std::to_string(p) + kind, std::string(2048, 'x'));
  return folder;
}

// Registers the benchmark `body` in the folder that names accounts against the plain one.
void inBoth(const std::string& what, std::function<void(benchmark::State&, bool named)> body) {
  bench::pair(
      what + " where the folder's access list names two users and two groups",
      "the same in a plain folder", [body](benchmark::State& st) { body(st, true); },
      [body](benchmark::State& st) { body(st, false); });
}

// 100 new files, as a save makes each, into a folder emptied before each run.
void makeFiles(benchmark::State& st, bool named) {
  const std::string folder = bench::workFolder() + (named ? "make-named/" : "make-plain/");
  for (auto _ : st) {
    st.PauseTiming();
    makeFolder(folder, named);
    st.ResumeTiming();
    for (int i = 0; i < 100; ++i)
      files::writeFileAtomic(folder + "P" + std::to_string(i) + ".Equ", std::string(64, 'x'));
  }
}

// A purchase-like save among 4,200 files.
void purchase(benchmark::State& st, bool named) {
  static std::string folders[2];
  std::string& folder = folders[named];
  if (folder.empty()) folder = dataFolder("purchase", 300, named);
  for (auto _ : st) bench::purchaseLikeSave(folder);
}

// A first backup, as the backup window makes it, of 4,200 files into an empty backup folder.
void firstBackup(benchmark::State& st, bool named) {
  static std::string froms[2];
  std::string& from = froms[named];
  if (from.empty()) from = dataFolder("backup-data", 300, named);
  const std::string to = bench::workFolder() + (named ? "backup-named/" : "backup-plain/");
  std::vector<std::string> names;
  for (int i = 0; i < 4200; ++i) names.push_back("P" + std::to_string(i / 14) + kKinds[i % 14]);
  for (auto _ : st) {
    st.PauseTiming();
    makeFolder(to, named);
    st.ResumeTiming();
    maintenance::CopyRun run{from, to, names};
    run.wholeSets = true;
    benchmark::DoNotOptimize(maintenance::CopyFiles(run).copied);
  }
}

// A portfolio's selection among 300 portfolios, on the tests' quiet host.
struct Desk {
  std::string folders[2];
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  Desk() {
    const std::string home = bench::workFolder() + "select/";
    std::filesystem::create_directories(home + "config/zerb");
    ::setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
    ::setenv("ZERB_ROOT", (home + "root").c_str(), 1);
    for (const bool named : {false, true}) folders[named] = dataFolder("select", 300, named);
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) { maintenance::DefineMaintenanceWindows(s); };
    sys = shell::boot(app, options);
    sys->state.ThisComputerName = "BENCH";
  }
};

const bool registered = [] {
  inBoth("making 100 files", makeFiles);
  inBoth("a purchase-like save among 4,200 files", purchase);
  inBoth("a first backup of 4,200 files", firstBackup);
  auto desk = bench::lazily<Desk>();
  inBoth("selection among 300 portfolios", [desk](benchmark::State& st, bool named) {
    auto d = desk();
    d->sys->state.PortfolioDataFolder = d->folders[named];
    d->sys->state.CurrentPortfolio.clear();
    for (auto _ : st)
      for (const char* name : {"P0", "P1"})
        if (shell::SelectPortfolio(*d->sys, name) != shell::Selection::Made)
          st.SkipWithError("the selection was not made");
  });
  return true;
}();

}  // namespace
