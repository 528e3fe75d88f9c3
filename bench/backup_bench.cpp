// The backup run against copying the same files once with files::copyFile: a data folder of
// 300 portfolios of 14 files each with a few large files beside them (about 1 GB in a real
// data folder, scaled down here to about 150 MB so that the machine's disk cache and the
// shared build machine bear it; the ratio is what is measured) within 1.3x, and 4,200 files of
// 2 KB within 1.5x. And the memory a backup holds: one file of 2 GB (sparse where the system
// allows it, so that making it writes nothing), whose copy should hold a buffer's worth, not
// the file (see the peak column). And a first backup as the backup window makes it (a set of one
// moment for each portfolio) into an empty backup folder, of 4,200 and of 8,400 files of 2 KB,
// each against the same copies made with plain system calls: twice the files within 2.2x (a
// look-up that listed the backup folder for each new name made it quadratic).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "maintenance/backup.h"
#include "platform/files/fileops.h"

namespace {

struct Folders {
  std::string from, to;
  std::vector<std::string> names;
};

std::shared_ptr<Folders> make(const std::string& tag, int files, std::size_t size, int large,
                              std::size_t largeSize) {
  auto f = std::make_shared<Folders>();
  f->from = bench::workFolder() + tag + "-data/";
  f->to = bench::workFolder() + tag + "-backup/";
  std::filesystem::create_directories(f->from);
  std::filesystem::create_directories(f->to);
  const char* kinds[] = {".Equ", ".Div", ".Opt", ".Dep", ".Pro", ".CB",  ".AL",
                         ".Coa", ".Hin", ".Adj", ".SRN", ".cbk", ".Abk", ".BNK"};
  for (int i = 0; i < files; ++i) {
    const std::string name = "P" + std::to_string(i / 14) + kinds[i % 14];
    f->names.push_back(name);
    files::writeFileAtomic(f->from + name, std::string(size + i % 97, char('A' + i % 26)));
    // An earlier backup: both the run and the reference replace files.
    files::writeFileAtomic(f->to + name, "old");
  }
  for (int i = 0; i < large; ++i) {
    const std::string name = "Large" + std::to_string(i) + ".Equ";
    f->names.push_back(name);
    files::writeFileAtomic(f->from + name, std::string(largeSize, char('a' + i)));
  }
  return f;
}

void backupPair(const std::string& name, std::function<std::shared_ptr<Folders>()> ready) {
  bench::pair(
      name, "copying the same files once with files::copyFile",
      [ready](benchmark::State& st) {
        auto f = ready();
        std::size_t steps = 0;
        for (auto _ : st) {
          const auto out = maintenance::CopyFiles(
              {f->from, f->to, f->names}, [&](maintenance::CopyStep, std::size_t) { ++steps; });
          benchmark::DoNotOptimize(out.copied);
        }
        benchmark::DoNotOptimize(steps);
      },
      [ready](benchmark::State& st) {
        auto f = ready();
        for (auto _ : st)
          for (const std::string& n : f->names) files::copyFile(f->from + n, f->to + n);
      });
}

// A first backup of `count` files of 2 KB: the backup folder is emptied before each run.
void firstBackupPair(const std::string& name, int count) {
  auto held = std::make_shared<std::shared_ptr<Folders>>();
  auto ready = [held, count] {
    if (!*held) *held = make("first-" + std::to_string(count), count, 2 * 1024, 0, 0);
    return *held;
  };
  auto empty = [](benchmark::State& st, const Folders& f) {
    st.PauseTiming();
    std::filesystem::remove_all(f.to);
    std::filesystem::create_directories(f.to);
    st.ResumeTiming();
  };
  bench::pair(
      name, "the same copies with plain system calls",
      [ready, empty](benchmark::State& st) {
        auto f = ready();
        for (auto _ : st) {
          empty(st, *f);
          maintenance::CopyRun run{f->from, f->to, f->names};
          run.wholeSets = true;
          benchmark::DoNotOptimize(maintenance::CopyFiles(run).copied);
        }
      },
      [ready, empty](benchmark::State& st) {
        auto f = ready();
        for (auto _ : st) {
          empty(st, *f);
          for (const std::string& n : f->names) bench::plainCopy(f->from + n, f->to + n);
        }
      });
}

const bool registered = [] {
  std::printf(
      "backup: the 1 GB data folder is scaled down to 4,200 files of 8 KB and four of "
      "30 MB (about 150 MB)\n");
  auto large = std::make_shared<std::shared_ptr<Folders>>();
  backupPair("backup of 300 portfolios x 14 files and large files (scaled down)", [large] {
    if (!*large) *large = make("large", 4200, 8 * 1024, 4, 30 * 1024 * 1024);
    return *large;
  });
  auto huge = std::make_shared<std::shared_ptr<Folders>>();
  backupPair("backup of one file of 2 GB (peak memory)", [huge] {
    if (!*huge) {
      *huge = make("huge", 0, 0, 0, 0);
      const std::string name = "Huge.Equ";
      {
        std::FILE* file = std::fopen(((*huge)->from + name).c_str(), "wb");
        if (file) std::fclose(file);
      }
      std::filesystem::resize_file((*huge)->from + name, std::uintmax_t{2} << 30);
      (*huge)->names.push_back(name);
    }
    return *huge;
  });
  auto small = std::make_shared<std::shared_ptr<Folders>>();
  backupPair("backup of 4200 files of 2 KB", [small] {
    if (!*small) *small = make("small", 4200, 2 * 1024, 0, 0);
    return *small;
  });
  firstBackupPair("first backup of 4,200 files of 2 KB", 4200);
  firstBackupPair("first backup of 8,400 files of 2 KB", 8400);
  bench::growth("first backup of 8,400 files of 2 KB", "first backup of 4,200 files of 2 KB",
                "first backup into an empty folder, twice the files");
  return true;
}();

}  // namespace
