// What a folder's hold costs as the folder grows: a purchase-like save (the folder held, two
// files read, three written as one transaction) in a data folder of 300 portfolios (4,200
// files) against the same save in a folder of one portfolio, within 1.1x; and a backup-like loop
// of single copies, each taking its own hold of the backup folder, into an empty folder (each
// copy a new name) and into one that holds an earlier copy of each, of 4,200 and of 8,400 files,
// each against the same copies made with plain system calls: twice the files within 2.2x (a
// look-up that listed the folder for every new name made the loop quadratic).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/files/fileops.h"

namespace {

const char* const kKinds[] = {".Equ", ".Div", ".Opt", ".Dep", ".Pro", ".CB",  ".AL",
                              ".Coa", ".Hin", ".Adj", ".SRN", ".cbk", ".Abk", ".BNK"};

// A data folder of `portfolios` portfolios of 14 files of 2 KB each.
std::string dataFolder(const std::string& tag, int portfolios) {
  const std::string folder = bench::workFolder() + tag + "/";
  files::createFolder(folder);
  for (int p = 0; p < portfolios; ++p)
    for (const char* kind : kKinds)
      files::writeFileAtomic(folder + "P" + std::to_string(p) + kind, std::string(2048, 'x'));
  return folder;
}

struct Copies {
  std::string from, to;
  std::vector<std::string> names;
  bool empty = false;  // the backup folder is emptied before each run
};

// `count` files of 2 KB, and a backup folder that is empty or holds an earlier copy of each.
std::shared_ptr<Copies> copies(const std::string& tag, int count, bool empty) {
  auto c = std::make_shared<Copies>();
  c->from = bench::workFolder() + tag + "-data/";
  c->to = bench::workFolder() + tag + "-backup/";
  c->empty = empty;
  files::createFolder(c->from);
  files::createFolder(c->to);
  for (int i = 0; i < count; ++i) {
    const std::string name = "P" + std::to_string(i / 14) + kKinds[i % 14];
    c->names.push_back(name);
    files::writeFileAtomic(c->from + name, std::string(2048, char('A' + i % 26)));
    if (!empty) files::writeFileAtomic(c->to + name, "old");
  }
  return c;
}

// Sets the backup folder as each run finds it.
void ready(benchmark::State& st, const Copies& c) {
  if (!c.empty) return;
  st.PauseTiming();
  std::filesystem::remove_all(c.to);
  std::filesystem::create_directories(c.to);
  st.ResumeTiming();
}

void copyPair(const std::string& name, std::function<std::shared_ptr<Copies>()> fixture) {
  bench::pair(
      name, "the same copies with plain system calls",
      [fixture](benchmark::State& st) {
        auto c = fixture();
        for (auto _ : st) {
          ready(st, *c);
          for (const std::string& n : c->names) files::copyFile(c->from + n, c->to + n);
        }
      },
      [fixture](benchmark::State& st) {
        auto c = fixture();
        for (auto _ : st) {
          ready(st, *c);
          for (const std::string& n : c->names) bench::plainCopy(c->from + n, c->to + n);
        }
      });
}

const bool registered = [] {
  static std::string bigFolder, oneFolder;
  bench::pair(
      "a purchase-like save in a folder of 300 portfolios (4,200 files)",
      "the same save in a folder of one portfolio",
      [](benchmark::State& st) {
        if (bigFolder.empty()) bigFolder = dataFolder("hold-300", 300);
        for (auto _ : st) bench::purchaseLikeSave(bigFolder);
      },
      [](benchmark::State& st) {
        if (oneFolder.empty()) oneFolder = dataFolder("hold-1", 1);
        for (auto _ : st) bench::purchaseLikeSave(oneFolder);
      });
  for (const bool empty : {true, false}) {
    const std::string into = empty ? " into an empty backup folder" : " over an earlier backup";
    const std::string tag = empty ? "hold-empty-" : "hold-full-";
    std::string names[2];
    for (const int count : {4200, 8400}) {
      const std::string name = "copying " + std::string(count == 4200 ? "4,200" : "8,400") +
                               " files one by one" + into;
      names[count == 8400] = name;
      auto held = std::make_shared<std::shared_ptr<Copies>>();
      copyPair(name, [held, tag, count, empty] {
        if (!*held) *held = copies(tag + std::to_string(count), count, empty);
        return *held;
      });
    }
    bench::growth(names[1], names[0], "copies one by one" + into + ", twice the files");
  }
  return true;
}();

}  // namespace
