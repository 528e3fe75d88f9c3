// The market value tools against the plain file work they stand on: static values, their
// merge, the listing of market value files and the daily file.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/state.h"
#include "marketvalues/daily_file.h"
#include "marketvalues/merge_static.h"
#include "marketvalues/mv_names.h"
#include "marketvalues/static_values.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"

namespace {

// Times the market value routines next to bare file work, in pairs handed to the harness during
// static initialisation. Three fixtures each write a subfolder of the work folder: a static list
// with a price file, a run of dated empty files, and a set of binary charts. The bodies fetch
// their fixture before the timed loop, so building it stays out of the figures. Codes come from
// numbers, the first letter changing fastest, and are distinct below 17,576; 28 gives "CBA".
std::string codeOf(unsigned i) {
  return std::string{char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676 % 26)};
}

// A static list of 500 codes and a market value file of 3,000, sharing half of the list.
struct StaticFixture {
  core::State state;
  // The text is kept beside the path so that a round can put the unmerged file back before it
  // merges again.
  std::string mvPath, mvText;
  std::vector<std::string> codes;
  StaticFixture() {
    const std::string folder = bench::workFolder() + "static/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    std::string list;
    // Steps of 11 here against steps of 2 in the price file make the overlap. i * 11 is even for
    // 250 of the 500 values, the largest being 5,478, which is below the price file's last number,
    // 5,998. So 250 listed codes already have a price and 250 do not.
    for (unsigned i = 0; i < 500; ++i) list += codeOf(i * 11) + "," + std::to_string(i) + ".25\r\n";
    files::writeFileAtomic(folder + "StaticMV.dat", list);
    for (unsigned i = 0; i < 3000; ++i) {
      codes.push_back(codeOf(i * 2));
      mvText += codes.back() + "," + std::to_string(i % 97) + ".5\r\n";
    }
    mvPath = folder + "01Apr24.mv";
    files::writeFileAtomic(mvPath, mvText);
  }
};

struct FolderFixture {
  std::string folder;
  FolderFixture() {
    folder = bench::workFolder() + "mv/";
    files::createFolder(folder);
    rt::Date day = *rt::Date::fromYmd(2000, 1, 1);
    // The days follow each other without a gap, from 1 January 2000 to 8 September 2013. The files
    // are empty because this pair works on names, not contents.
    for (int i = 0; i < 5000; ++i, day = day.addDays(1))
      files::writeFileAtomic(folder + marketvalues::MarketValueFileName(day), "");
  }
};

// 3,000 chart files of 1,000 days, the last on 7 March 2008.
struct ChartFixture {
  std::string folder;
  std::vector<std::string> codes;
  ChartFixture() {
    folder = bench::workFolder() + "charts/";
    files::createFolder(folder);
    // One buffer serves every chart file. A record is 50 bytes: the date's eight characters at
    // offset 0, the close as a four-byte float at offset 20, zeros elsewhere.
    std::string bytes(50 * 1000, '\0');
    // 336 is twelve months of 28 days, so each date exists in the calendar and rises with r. r =
    // 998 gives 2007, month 12, day 19, still before the fixed date of the last record.
    for (int r = 0; r < 1000; ++r) {
      // Days in order from 2005, the last the day the daily text is made for.
      const std::string date = r == 999
                                   ? "20080307"
                                   : bench::dateKey(2005 + r / 336, 1 + r / 28 % 12, 1 + r % 28);
      std::memcpy(&bytes[r * 50], date.data(), 8);
      const float close = 1.5f + r;
      std::memcpy(&bytes[r * 50 + 20], &close, 4);
    }
    for (unsigned i = 0; i < 3000; ++i) {
      codes.push_back(codeOf(i));
      std::ofstream(folder + codes.back() + ".WDT", std::ios::binary) << bytes;
    }
  }
};

// Initialising this constant runs the lambda, and the registration is its side effect; the
// returned true merely gives the constant a value.
const bool registered = [] {
  auto statics = bench::lazily<StaticFixture>();
  bench::pair(
      "static values of 3,000 codes, list read once", "reading the list",
      [statics](benchmark::State& st) {
        auto f = statics();
        for (auto _ : st) {
          // Built inside the loop so that its construction is counted once a round, after which
          // the same object answers all 3,000 codes.
          const marketvalues::StaticValues values(f->state);
          long long total = 0;
          for (const std::string& code : f->codes) total += values(code).raw();
          benchmark::DoNotOptimize(total);
        }
      },
      [statics](benchmark::State& st) {
        auto f = statics();
        for (auto _ : st)
          benchmark::DoNotOptimize(files::readFile(f->state.PortfolioDataFolder + "StaticMV.dat"));
      });
  bench::pair(
      "merging 500 static values into 3,000 prices", "reading and rewriting the file",
      [statics](benchmark::State& st) {
        auto f = statics();
        for (auto _ : st) {
          // The merge works on this file, so each round must start from the unmerged text. The
          // reference does the same write, which keeps the two sides comparable.
          files::writeFileAtomic(f->mvPath, f->mvText);
          benchmark::DoNotOptimize(marketvalues::AddStaticValues(f->state, f->mvPath));
        }
      },
      [statics](benchmark::State& st) {
        auto f = statics();
        for (auto _ : st) {
          files::writeFileAtomic(f->mvPath, f->mvText);
          files::writeFileAtomic(f->mvPath, files::readFile(f->mvPath));
        }
      });
  auto folder = bench::lazily<FolderFixture>();
  bench::pair(
      "listing 5,000 market value files in date order", "listing the folder",
      [folder](benchmark::State& st) {
        auto f = folder();
        for (auto _ : st) {
          std::vector<std::string> shown;
          for (const auto& file : marketvalues::ListMarketValueFiles(f->folder))
            shown.push_back(marketvalues::MarketValueShownText(file.key, true));
          benchmark::DoNotOptimize(shown);
        }
      },
      [folder](benchmark::State& st) {
        auto f = folder();
        for (auto _ : st) benchmark::DoNotOptimize(files::listFiles(f->folder + "*.mv"));
      });
  auto charts = bench::lazily<ChartFixture>();
  bench::pair(
      "daily file text of 3,000 codes", "opening each chart file and reading its last record",
      [charts](benchmark::State& st) {
        auto f = charts();
        for (auto _ : st)
          benchmark::DoNotOptimize(
              marketvalues::MakeDailyText(f->codes, f->folder, "20080307", false));
      },
      [charts](benchmark::State& st) {
        auto f = charts();
        for (auto _ : st) {
          char record[50];
          long total = 0;
          for (const std::string& code : f->codes) {
            std::ifstream in(f->folder + code + ".WDT", std::ios::binary);
            // Counting back 50 bytes from the end lands on the last record. Adding one byte of it
            // to the total gives DoNotOptimize a result that depends on the read.
            in.seekg(-50, std::ios::end);
            in.read(record, 50);
            total += record[0];
          }
          benchmark::DoNotOptimize(total);
        }
      });
  return true;
}();

}  // namespace
