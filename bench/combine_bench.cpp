// The combine of 10 portfolios of 20,000 lots, 5,000 dividends and 2,000 options each against
// reading the same sources once, one in-memory sort per file and writing the destination once
// (within 2x); the duplicate of a 100 MB portfolio against copying its files with
// files::copyFile (within 1.5x).
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "clearance_fixtures.h"
#include "core/sorts.h"
#include "core/state.h"
#include "maintenance/combine.h"
#include "maintenance/duplicate.h"
#include "platform/files/fileops.h"

namespace {

// Times a combine of ten portfolios and a duplicate of one large portfolio against plain file work
// on the same data. Each body fetches its fixture before its loop, so building the files stays out
// of the timed passes. Within a pair, the two sides are given different output names, Total and
// Reference or Twin and Copied, which keeps their results apart from each other and from the
// sources.
struct Sources {
  std::string folder;
  std::vector<std::string> names;
  Sources() {
    folder = bench::workFolder() + "combine/";
    files::createFolder(folder);
    // Each text is made once and written to all ten sources, so the same records recur in every
    // portfolio. A reference pass thus sorts 200,000 lots, 50,000 dividends and 20,000 options.
    const std::string lots = clearance_fixtures::equities(20000, 40);
    const std::string dividends = clearance_fixtures::dividends(5000);
    const std::string options = clearance_fixtures::options(2000);
    for (int i = 1; i <= 10; ++i) {
      const std::string name = "Source" + std::to_string(i);
      files::writeFileAtomic(folder + name + ".Equ", lots);
      files::writeFileAtomic(folder + name + ".Div", dividends);
      files::writeFileAtomic(folder + name + ".Opt", options);
      names.push_back(name);
    }
  }
};

struct Portfolio {
  core::State state;
  // The order matters: sizes in the constructor are matched to these by index, giving 60 to .Equ,
  // 15 to .Div, 10 to .CB and 5 to each of the rest.
  std::vector<std::string> extensions = {".Equ", ".Div", ".CB", ".AL", ".Opt", ".Pro"};
  Portfolio() {
    // The closing slash is needed, as file names are appended to the folder directly.
    state.PortfolioDataFolder = bench::workFolder() + "duplicate/";
    state.CurrentPortfolio = "Smith";
    files::createFolder(state.PortfolioDataFolder);
    // 100 MB over six files, most of it trading lots.
    const std::size_t sizes[] = {60, 15, 10, 5, 5, 5};
    // The shift turns mebibytes into bytes: 60 << 20 is 62,914,560. Each file is one repeated
    // letter, from 'a' in .Equ to 'f' in .Pro, so these are filler and cannot be parsed as
    // records.
    for (std::size_t i = 0; i < extensions.size(); ++i)
      files::writeFileAtomic(state.PortfolioDataFolder + "Smith" + extensions[i],
                             std::string(sizes[i] << 20, static_cast<char>('a' + i)));
  }
};

const bool registered = [] {
  auto sources = bench::lazily<Sources>();
  bench::pair(
      "combine of 10 portfolios",
      "reading the sources once, sorting each file in memory and writing it once",
      [sources](benchmark::State& st) {
        auto s = sources();
        for (auto _ : st) maintenance::CombinePortfolios(s->folder, s->names, "Total");
      },
      [sources](benchmark::State& st) {
        auto s = sources();
        using SortBytes = std::int64_t (*)(std::string&);
        // Matched by index with the extensions below; a change to the order of one list must be
        // made in the other, or a file is sorted by the wrong record layout.
        const SortBytes sorts[] = {core::SortTradingBytes, core::SortDividendBytes,
                                   core::SortOptionBytes};
        const char* extensions[] = {".Equ", ".Div", ".Opt"};
        for (auto _ : st) {
          for (int k = 0; k < 3; ++k) {
            // A new string for each extension, so just one kind of record is held at a time: its
            // ten sources are joined in name order, sorted in place and written once.
            std::string bytes;
            for (const std::string& name : s->names)
              bytes += files::readFile(s->folder + name + extensions[k]);
            sorts[k](bytes);
            files::writeFileAtomic(s->folder + "Reference" + extensions[k], bytes);
          }
        }
      });
  auto portfolio = bench::lazily<Portfolio>();
  bench::pair(
      "duplicate of a 100 MB portfolio", "copying its files with files::copyFile",
      [portfolio](benchmark::State& st) {
        auto p = portfolio();
        for (auto _ : st) maintenance::DuplicatePortfolio(p->state, "Twin");
      },
      [portfolio](benchmark::State& st) {
        auto p = portfolio();
        const std::string& folder = p->state.PortfolioDataFolder;
        for (auto _ : st)
          for (const std::string& ext : p->extensions)
            files::copyFile(folder + "Smith" + ext, folder + "Copied" + ext);
      });
  return true;
}();

}  // namespace
