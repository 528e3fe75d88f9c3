// The equity upkeep tools against the file work they cannot avoid: the search of every
// portfolio against reading their trading files once, the blanket write against copying the
// dividend files, and a bonus issue against sorting the trading file it rewrites.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "upkeep/adjust.h"
#include "upkeep/blanket.h"
#include "upkeep/search.h"

namespace {

std::string codeOf(unsigned i) {
  return std::string{char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676 % 26)};
}

std::string lots(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes;
  core::TradingRecord r;
  r.FormatMark = "8";
  for (int i = 0; i < n; ++i) {
    r.Code = i % 50 == 0 ? "ABC" : codeOf(random() % 600);
    r.TransType = random() % 5 == 0 ? "S" : "B";
    r.TransNo = static_cast<std::int16_t>(i % 30000 + 1);
    r.BuyDate = std::to_string(20000101 + (random() % 20) * 10000 + (1 + random() % 12) * 100 +
                               random() % 28);
    r.Units = rt::Currency::fromInt(100 + random() % 900);
    r.BuyTotal = rt::Currency::fromInt(1000 + random() % 9000);
    r.BuyAUC = 2.5f;
    bytes += r.write();
  }
  return bytes;
}

// 200 portfolios of 500 lots, each with 1,000 dividends.
struct Portfolios {
  core::State state;
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> dividends;  // path, bytes
  Portfolios() {
    const std::string folder = bench::workFolder() + "portfolios/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.ThisComputerName = "BENCH";
    for (int p = 0; p < 200; ++p) {
      const std::string name = "P" + std::to_string(p);
      names.push_back(name);
      files::writeFileAtomic(folder + name + ".Equ", lots(500, unsigned(p)));
      std::string div;
      core::DividendRecord d;
      d.DivType = "D";
      d.FormatMark = "8";
      for (int i = 0; i < 1000; ++i) {
        d.Code = codeOf(unsigned(i % 600));
        d.DivDate = std::to_string(20000101 + (i % 20) * 10000 + (1 + i % 12) * 100 + i % 28);
        div += d.write();
      }
      dividends.emplace_back(folder + name + ".Div", std::move(div));
    }
    restore();
  }
  void restore() const {
    for (const auto& [path, bytes] : dividends) files::writeFileAtomic(path, bytes);
  }
};

// One trading file of 20,000 lots; 200 of them of the code adjusted.
struct BigFile {
  core::State state;
  std::string bytes;
  upkeep::Adjustment bonus;
  BigFile() {
    const std::string folder = bench::workFolder() + "adjust/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.EquityFileName = "Big.Equ";
    state.AdjustmentFileName = "Big.Adj";
    state.PriceFormat = "#######.00##";
    state.UnitCostFormat = "########.00###";
    std::string all = lots(20000, 7);
    core::SortTradingBytes(all);
    bytes = all;
    bonus.kind = upkeep::AdjustKind::Bonus;
    bonus.code = "ABC";
    bonus.codeName = "ABC LTD";
    bonus.dateText = "1/7/05";
    bonus.ratioNew = bonus.ratioHeld = rt::Currency::fromInt(1);
    for (const upkeep::HeldLot& lot : upkeep::HeldLots(bytes, "ABC")) {
      if (bonus.lots.size() == 200) break;
      bonus.lots.push_back({lot.record, lot.units, lot.units + lot.units});
    }
    restore();
  }
  void restore() const {
    files::writeFileAtomic(state.PortfolioDataFolder + state.EquityFileName, bytes);
    files::writeFileAtomic(state.PortfolioDataFolder + state.AdjustmentFileName, "");
  }
};

struct QuietHost : core::SortHost {
  void showMessage(const std::string&, const std::string&) override {}
};

const bool registered = [] {
  auto portfolios = bench::lazily<Portfolios>();
  bench::pair(
      "search of 200 portfolios of 500 lots", "reading their trading files",
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        for (auto _ : st)
          benchmark::DoNotOptimize(upkeep::SearchHoldings(f->state, f->names, "abc"));
      },
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        for (auto _ : st)
          for (const std::string& name : f->names)
            benchmark::DoNotOptimize(files::readFile(f->state.PortfolioDataFolder + name + ".Equ"));
      });
  bench::pair(
      "blanket write to 200 portfolios of 1,000 dividends", "copying their dividend files",
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        std::vector<upkeep::BlanketRow> rows;
        for (const std::string& name : f->names) rows.push_back({name, "ABC", "", "10.00", "4.29"});
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(upkeep::WriteBlanketDividends(f->state, rows, "20080915"));
        }
      },
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        for (auto _ : st)
          for (const auto& d : f->dividends) files::copyFile(d.first, d.first + ".copy");
      });
  auto big = bench::lazily<BigFile>();
  bench::pair(
      "1:1 bonus on 200 lots of a 20,000-lot file", "SortTrading of that file",
      [big](benchmark::State& st) {
        auto f = big();
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(upkeep::ApplyAdjustment(f->state, f->bonus));
        }
      },
      [big](benchmark::State& st) {
        auto f = big();
        QuietHost host;
        core::State state = f->state;
        state.QuietSort = true;
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          core::SortTrading(state, host);
        }
      });
  return true;
}();

}  // namespace
