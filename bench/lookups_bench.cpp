// The portfolio check and price lookups against reading or copying the files they read.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/lookups.h"
#include "core/portfolio_check.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"

namespace {

// Counts in base 26 with the fastest letter first: 0 gives AAA, 1 gives BAA, 27 gives BBA. Codes
// repeat after 17,576, so callers that need distinct codes keep their numbers below that.
std::string codeOf(unsigned i) {
  return std::string{char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676 % 26)};
}

// A codes list of 2,000 codes, and portfolios of 150 parcels whose classes are all to be set.
struct CheckFixture {
  std::string folder;
  std::vector<std::pair<std::string, std::string>> portfolios;  // path, bytes
  CheckFixture() {
    folder = bench::workFolder() + "check/";
    files::createFolder(folder);
    std::string list;
    for (unsigned i = 0; i < 2000; ++i) {
      core::ASXCodeRecord r;
      // The highest number is 1999 * 7 = 13,993, so the 2,000 listed codes are all different.
      r.Code = codeOf(i * 7);
      r.Name = "Company " + std::to_string(i);
      r.IndClass = std::to_string(1 + i % 30);
      list += r.write();
    }
    files::writeFileAtomic(folder + "ASXCodes.lst", list);
    // The fixed seed gives the same portfolios in every run, which keeps timings comparable.
    std::mt19937 random(3);
    for (int p = 0; p < 200; ++p) {
      std::string bytes;
      core::TradingRecord r;
      r.TransType = "B";
      for (int i = 0; i < 150; ++i) {
        // Numbers 2000 to 2199 lie past the end of the list, about one parcel in eleven. The
        // factor 7 must be the one used for the list, or far more codes would go unlisted.
        r.Code = codeOf(unsigned(random() % 2200) * 7);  // a few codes are not listed
        r.TransNo = static_cast<std::int16_t>(i + 1);
        bytes += r.write();
      }
      portfolios.emplace_back(folder + "P" + std::to_string(p) + ".Equ", std::move(bytes));
    }
    restore();
  }
  // Puts back the bytes held in memory. The check's rewrites replace these files, so without this
  // a later iteration would start from portfolios already dealt with.
  void restore() const {
    for (const auto& [path, bytes] : portfolios) files::writeFileAtomic(path, bytes);
  }
};

// 10,000 lots over 800 codes and a market value file of 2,500 prices.
struct PriceFixture {
  core::State state;
  std::string trading, values;
  PriceFixture() {
    const std::string folder = bench::workFolder() + "prices/";
    files::createFolder(folder);
    state.PortfolioDataFolder = state.MarketValuesFolder = folder;
    state.EquityFileName = "Lots.Equ";
    trading = folder + state.EquityFileName;
    values = folder + "01Apr24.mv";
    std::mt19937 random(5);
    std::string bytes;
    core::TradingRecord r;
    r.TransType = "B";
    r.Units = rt::Currency::fromRaw(1000000);
    for (int i = 0; i < 10000; ++i) {
      // The 800 numbers, times 3, are the first 800 of the value file's 2,500, so every lot's code
      // has a price line there.
      r.Code = codeOf(unsigned(random() % 800) * 3);
      bytes += r.write();
    }
    files::writeFileAtomic(trading, bytes);
    std::string mv;
    // The part after the point is not padded: i = 105 gives the line DMA,9.5.
    for (unsigned i = 0; i < 2500; ++i)
      mv += codeOf(i * 3) + "," + std::to_string(1 + i % 97) + "." + std::to_string(i % 100) +
            "\r\n";
    files::writeFileAtomic(values, mv);
  }
  // Reads the trading file anew on each call and cuts out only the code field, without decoding
  // the records. Each text has the field's full width, with any padding still in it.
  std::vector<std::string> lotCodes() const {
    const std::string bytes = files::readFile(trading);
    std::vector<std::string> codes;
    codes.reserve(bytes.size() / core::TradingRecord::kLength);  // growing it is no lookup's cost
    for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
         at += core::TradingRecord::kLength)
      codes.push_back(bytes.substr(at + core::TradingRecord::kCodeField.offset,
                                   core::TradingRecord::kCodeField.width));
    return codes;
  }
};

const bool registered = [] {
  auto check = bench::lazily<CheckFixture>();
  bench::pair(
      "portfolio check of 200 portfolios", "copying them",
      [check](benchmark::State& st) {
        auto f = check();
        core::State state;
        state.PortfolioDataFolder = f->folder;
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          // As the check runs over the portfolios: every rewrite made together at the end.
          core::ClassCheck run;
          // Only portfolios for which the check returns bytes are gathered, and the one write at
          // the end is timed with the checks.
          std::vector<files::FileBytes> rewrites;
          for (const auto& p : f->portfolios)
            if (auto bytes = core::IndustryClassesSet(state, run, p.first))
              rewrites.push_back({p.first, std::move(*bytes)});
          files::writeFilesAtomic(rewrites);
        }
      },
      [check](benchmark::State& st) {
        auto f = check();
        for (auto _ : st)
          for (const auto& p : f->portfolios) files::copyFile(p.first, p.first + ".copy");
      });

  auto prices = bench::lazily<PriceFixture>();
  auto readBoth = [prices](benchmark::State& st) {
    auto f = prices();
    for (auto _ : st) {
      benchmark::DoNotOptimize(files::readFile(f->trading));
      benchmark::DoNotOptimize(files::readFile(f->values));
    }
  };
  bench::pair(
      "price lookups over 10,000 lots, read once", "reading the files",
      [prices](benchmark::State& st) {
        auto f = prices();
        for (auto _ : st) {
          // Made inside the loop, so its cost counts in each iteration, but one object serves all
          // 10,000 lookups. lotCodes is called once per iteration and reads the trading file
          // within the timing, as the baseline does.
          const core::MarketValues values(f->state, "01Apr24.mv");
          double total = 0;
          for (const std::string& code : f->lotCodes()) total += values.PriceFromMVFile(code);
          benchmark::DoNotOptimize(total);
        }
      },
      readBoth);
  return true;
}();

}  // namespace
