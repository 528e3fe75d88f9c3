// The update from MetaStock data against reading the files it needs once: 3,000 held codes
// spread over 40 folders of 300 securities (each folder past 255 securities, so XMASTER is
// read too), each security a year of daily closes.
#include <string>
#include <vector>

#include "bench_support.h"
#include "marketvalues/metastock_fixture.h"
#include "marketvalues/metastock_reader.h"
#include "marketvalues/metastock_update.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"

namespace {

namespace fx = metastock_fixture;

// Times a price update from MetaStock folders against plain reads of the files behind it. The
// fixture writes 40 folders of 300 securities and gathers three things on the way: the list text
// naming each symbol's folder, the held codes, and the paths the reference reads. Both bodies
// share that fixture and fetch it before their timed loops.
constexpr int kFolders = 40, kPerFolder = 300, kDays = 250;
// Must stay the day the fixture counts back from, so that the date asked for is the newest row.
constexpr std::int32_t kDate = 20071231;

struct Fixture {
  std::string listText;
  std::vector<std::string> codes;
  std::vector<std::string> neededFiles;
  Fixture() {
    std::vector<fx::Row> rows;
    rt::Date day = *rt::Date::fromYmd(2007, 12, 31);
    // The walk goes back in time and inserts at the front, which leaves the rows in ascending
    // order: 26 April 2007 at 250.5 first, 31 December at 1.5 last.
    for (int d = 0; d < kDays; ++d, day = day.addDays(-1))
      rows.insert(rows.begin(), fx::Row{std::stoi(rt::toKey(day)), 1.5f + d});
    for (int f = 0; f < kFolders; ++f) {
      const std::string dir = bench::workFolder() + "ms" + std::to_string(f) + "/";
      files::createFolder(dir);
      std::vector<fx::Sec> secs;
      for (int s = 1; s <= kPerFolder; ++s) {
        // Folder and security number share one figure without clashing, as s stays below 1,000:
        // folder 2, security 4 is "S2004".
        const std::string symbol = "S" + std::to_string(f * 1000 + s);
        secs.push_back({symbol, "SECURITY " + symbol, s, 0x7F, 'D', rows});
        listText += symbol + "," + dir + "\r\n";
        // Every fourth security is held: 75 a folder, 3,000 in all, while the list text names all
        // 12,000.
        if (s % 4 == 0) {
          codes.push_back(symbol);
          neededFiles.push_back(dir + fx::dataFileName(s));
        }
      }
      fx::writeFolder(dir, secs);
      neededFiles.push_back(dir + "MASTER");
      neededFiles.push_back(dir + "EMASTER");
      neededFiles.push_back(dir + "XMASTER");
    }
  }
};

const bool registered = [] {
  auto fixture = bench::lazily<Fixture>();
  bench::pair(
      "MetaStock update, 3,000 codes over 40 folders", "reading the needed files once",
      [fixture](benchmark::State& st) {
        const auto f = fixture();
        for (auto _ : st) {
          // List, library and dir are made anew each round, so no round profits from what an
          // earlier one loaded.
          const auto list = marketvalues::MetaStockList::parse(f->listText);
          marketvalues::metastock::Library library;
          int dir = 0;
          const auto prices = marketvalues::MetaStockPrices(library, dir, list, f->codes, kDate,
                                                            100);
          benchmark::DoNotOptimize(prices.data());
        }
      },
      [fixture](benchmark::State& st) {
        const auto f = fixture();
        for (auto _ : st) {
          std::size_t bytes = 0;
          for (const std::string& file : f->neededFiles) bytes += files::readFile(file).size();
          benchmark::DoNotOptimize(bytes);
        }
      });
  return true;
}();

}  // namespace
