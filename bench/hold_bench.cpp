// What a folder's hold costs as the folder grows: a purchase-like save (the folder held, two
// files read, three written as one transaction) in a data folder of 300 portfolios (4,200
// files) against the same save in a folder of one portfolio, within 1.1x; and a backup-like loop
// of single copies, each taking its own hold of the backup folder, of 8,400 files against 4,200,
// within 2.2x (a look at the folder that listed it for every copy made the loop quadratic).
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

void purchase(const std::string& folder) {
  const files::SaveScope hold({folder});
  std::string equ = files::readFile(folder + "P0.Equ");
  std::string cb = files::readFile(folder + "P0.CB");
  equ.replace(0, 8, "purchase");
  cb.replace(0, 8, "purchase");
  files::writeFilesAtomic(
      {{folder + "P0.Equ", equ}, {folder + "P0.CB", cb}, {folder + "P0.AL", cb}});
}

struct Copies {
  std::string from, to;
  std::vector<std::string> names;
};

// `count` files of 2 KB and a backup folder that holds an earlier copy of each.
std::shared_ptr<Copies> copies(const std::string& tag, int count) {
  auto c = std::make_shared<Copies>();
  c->from = bench::workFolder() + tag + "-data/";
  c->to = bench::workFolder() + tag + "-backup/";
  files::createFolder(c->from);
  files::createFolder(c->to);
  for (int i = 0; i < count; ++i) {
    const std::string name = "P" + std::to_string(i / 14) + kKinds[i % 14];
    c->names.push_back(name);
    files::writeFileAtomic(c->from + name, std::string(2048, char('A' + i % 26)));
    files::writeFileAtomic(c->to + name, "old");
  }
  return c;
}

void copyAll(const Copies& c) {
  for (const std::string& n : c.names) files::copyFile(c.from + n, c.to + n);
}

const bool registered = [] {
  static std::string bigFolder, oneFolder;
  bench::pair(
      "a purchase-like save in a folder of 300 portfolios (4,200 files)",
      "the same save in a folder of one portfolio",
      [](benchmark::State& st) {
        if (bigFolder.empty()) bigFolder = dataFolder("hold-300", 300);
        for (auto _ : st) purchase(bigFolder);
      },
      [](benchmark::State& st) {
        if (oneFolder.empty()) oneFolder = dataFolder("hold-1", 1);
        for (auto _ : st) purchase(oneFolder);
      });
  static std::shared_ptr<Copies> many, fewer;
  bench::pair(
      "copying 8,400 files one by one into a backup folder",
      "copying 4,200 files the same way (x2 is linear)",
      [](benchmark::State& st) {
        if (!many) many = copies("hold-8400", 8400);
        for (auto _ : st) copyAll(*many);
      },
      [](benchmark::State& st) {
        if (!fewer) fewer = copies("hold-4200", 4200);
        for (auto _ : st) copyAll(*fewer);
      });
  return true;
}();

}  // namespace
