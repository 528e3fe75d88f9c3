// The portfolio-status reports against reading the files they read once, with the
// recalculations they ask for timed beside them: revaluation and performance on 10,000 lots of
// 3,000 codes priced from two 3,000-line files, holdings on the same lots, and the realised
// gains of 20,000 sales of 2,000 codes.
#include <memory>
#include <random>
#include <string>

#include "bench_support.h"
#include "core/errors.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "report_fixture.h"
#include "reports/framework/recalc_data.h"
#include "reports/status/income_builders.h"
#include "reports/status/status_builders.h"

namespace {

using bench::QuietErrors;
const auto& codeOf = bench::orderedCode;
const auto& key = bench::dateKey;

struct Portfolio {
  core::State state;
  std::string folder;
  QuietErrors errors;
  bool shown = false;
  reports::ValueDates dates{"01Jul04.mv", "30Jun05.mv", *rt::fromKey("20040701"),
                            *rt::fromKey("20050630")};
  Portfolio() {
    folder = bench::workFolder() + "status/";
    files::createFolder(folder);
    files::createFolder(folder + "temp/");
    state.PortfolioDataFolder = state.MarketValuesFolder = state.SystemFolder = folder;
    state.TempFolder = folder + "temp/";
    state.EquityFileName = "Big.Equ";
    state.OptionFileName = "Big.Opt";
    state.CurrentPortfolio = "Big";
    state.SignedAmountFormat = "########.0000 ;(########.0000)";
    std::mt19937 random(7);
    std::string bytes;
    for (unsigned i = 0; i < 10000; ++i) {
      core::TradingRecord r;
      r.Code = codeOf(i * 3000 / 10000);
      const int year = 2002 + int(random() % 4);
      r.BuyDate = key(year, 1 + int(random() % 12), 1 + int(random() % 28));
      r.Units = rt::Currency::fromInt(100 + random() % 900);
      r.BuyPrice = 1.5f;
      r.BuyAUC = 1.5f;
      r.BuyTotal = rt::Currency::fromInt(1500);
      switch (i % 4) {
        case 0:
          r.TransType = "S";
          r.SellDate = key(year + 1, 3, 1);
          r.SellTotal = rt::Currency::fromInt(1800);
          r.GainLoss = rt::Currency::fromInt(300);
          break;
        case 1:
          r.TransType = "2";
          r.Inst2Date = key(year, 12, 1);
          r.Inst2Price = 0.5f;
          break;
        default: r.TransType = "B";
      }
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    std::string begin, end, codes;
    for (unsigned i = 0; i < 3000; ++i) {
      begin += codeOf(i) + "," + std::to_string(1 + i % 50) + ".25\r\n";
      end += codeOf(i) + "," + std::to_string(2 + i % 40) + ".10\r\n";
      codes += core::ASXCodeRecord{codeOf(i), "COMPANY " + codeOf(i), " ", "005", ""}.write();
    }
    files::writeFileAtomic(folder + "01Jul04.mv", begin);
    files::writeFileAtomic(folder + "30Jun05.mv", end);
    files::writeFileAtomic(folder + "ASXCodes.lst", codes);
  }
  reports::BuildContext context(const std::string& report) {
    state.ReportType = report;
    return reports::BuildContext{state, errors, shown, " REPORT "};
  }
  // One read of each input besides the trading records.
  void readInputs() const {
    const core::MarketValues b(state, dates.beginFile), e(state, dates.endFile);
    const core::CodesList names(state);
    benchmark::DoNotOptimize(b.PriceFromMVFile("AAA"));
    benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
  }
  void readCopy() const {
    const std::string bytes = files::readFile(state.TempFolder + "TempEQY.tmp");
    for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
         at += core::TradingRecord::kLength)
      benchmark::DoNotOptimize(core::TradingRecord::read(
          std::string_view(bytes).substr(at, core::TradingRecord::kLength)));
  }
};

// 20,000 sales of 2,000 codes for the realised gains.
struct Sales {
  core::State state;
  std::string folder;
  QuietErrors errors;
  bool shown = false;
  Sales() {
    folder = bench::workFolder() + "sales/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.EquityFileName = "Sales.Equ";
    state.CapitalGainDiscount = rt::Currency::fromInt(50);
    state.AllTransactions = true;
    std::mt19937 random(5);
    std::string bytes;
    for (unsigned i = 0; i < 20000; ++i) {
      core::TradingRecord r;
      r.Code = codeOf(i * 2000 / 20000);
      r.TransType = "S";
      const int year = 1995 + int(random() % 10);
      r.BuyDate = key(year, 1 + int(random() % 12), 1 + int(random() % 28));
      r.SellDate = key(year + 1 + int(random() % 2), 1 + int(random() % 12), 15);
      r.Units = rt::Currency::fromInt(1000);
      r.BuyTotal = rt::Currency::fromInt(1000);
      r.SellTotal = rt::Currency::fromInt(500 + random() % 1000);
      r.GainLoss = r.SellTotal - r.BuyTotal;
      r.BuyIndex = 120.0f;
      r.SellIndex = 123.4f;
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
  }
};

// The income of a period: the 10,000 lots of 3,000 codes of `Portfolio` with 30,000 dividends
// of those codes (sorted by code and date, as the file is kept) and 200 deposit movements.
struct Income : Portfolio {
  Income() {
    state.DividendFileName = "Big.Div";
    state.DepositFileName = "Big.Dep";
    state.AllTransactions = false;
    state.ReportStartDate = "20040701";
    state.ReportEndDate = "20050630";
    std::string dividends;
    for (unsigned i = 0; i < 30000; ++i) {
      core::DividendRecord r;
      r.Code = codeOf(i / 10);
      r.DivDate = key(2003 + int(i % 10) / 4, 1 + int(i % 10), 15);
      r.DivType = "D";
      r.Franked = rt::Currency::fromInt(70 + i % 30);
      r.Unfranked = rt::Currency::fromInt(30);
      dividends += r.write();
    }
    files::writeFileAtomic(folder + state.DividendFileName, dividends);
    std::string deposits;
    for (unsigned i = 0; i < 200; ++i) {
      core::DepositRecord r;
      r.DepositCode = "DEP" + std::to_string(i % 20);
      r.Interest = rt::Currency::fromInt(12);
      deposits += r.write();
    }
    files::writeFileAtomic(folder + state.DepositFileName, deposits);
  }
};

const bool registered = [] {
  auto portfolio = bench::lazily<Portfolio>();
  auto recalc = [](Portfolio& f, const char* date) {
    reports::PrepareReportData(f.state, date, f.errors);
  };
  bench::pair(
      "\"Reval\" (10,000 lots, two 3,000-line price files)",
      "recalculation + reading each input once",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st) {
          auto c = f->context("Reval");
          benchmark::DoNotOptimize(reports::BuildRevaluation(c, f->dates).rows.size());
        }
      },
      [portfolio, recalc](benchmark::State& st) {
        auto f = portfolio();
        f->state.ReportType = "Reval";
        for (auto _ : st) {
          recalc(*f, "20050630");
          f->readInputs();
          f->readCopy();
        }
      });
  bench::pair(
      "\"Perform\" (10,000 lots, two 3,000-line price files)",
      "two recalculations + reading each input once",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st) {
          auto c = f->context("Perform");
          benchmark::DoNotOptimize(reports::BuildPerformance(c, f->dates).rows.size());
        }
      },
      [portfolio, recalc](benchmark::State& st) {
        auto f = portfolio();
        f->state.ReportType = "Perform";
        for (auto _ : st) {
          recalc(*f, "20040701");
          f->readCopy();
          recalc(*f, "20050630");
          f->readInputs();
          f->readCopy();
        }
      });
  bench::pair(
      "\"Holdings\" (10,000 lots)", "reading the trading file and the codes list",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st) {
          auto c = f->context("Holdings");
          benchmark::DoNotOptimize(reports::BuildHoldings(c).rows.size());
        }
      },
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st) {
          benchmark::DoNotOptimize(files::readFile(f->folder + "Big.Equ").size());
          const core::CodesList names(f->state);
          benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
        }
      });
  auto income = bench::lazily<Income>();
  bench::pair(
      "\"PFIncome\" (30,000 dividends, 10,000 lots, 3,000 codes)",
      "reading the dividend, deposit and trading files and the codes list once",
      [income](benchmark::State& st) {
        auto f = income();
        for (auto _ : st) {
          auto c = f->context("PFIncome");
          benchmark::DoNotOptimize(reports::BuildPortfolioIncome(c).rows.size());
        }
      },
      [income](benchmark::State& st) {
        auto f = income();
        for (auto _ : st) {
          for (const char* file : {"Big.Div", "Big.Dep", "Big.Equ"})
            benchmark::DoNotOptimize(files::readFile(f->folder + file).size());
          const core::CodesList names(f->state);
          benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
        }
      });
  auto sales = bench::lazily<Sales>();
  bench::pair(
      "\"RealCG\" (20,000 sales of 2,000 codes)", "reading the trading file",
      [sales](benchmark::State& st) {
        auto f = sales();
        for (auto _ : st) {
          f->state.ReportType = "RealCG";
          reports::BuildContext c{f->state, f->errors, f->shown, " REPORT "};
          benchmark::DoNotOptimize(reports::BuildRealisedGains(c).rows.size());
        }
      },
      [sales](benchmark::State& st) {
        auto f = sales();
        for (auto _ : st) {
          const std::string bytes = files::readFile(f->folder + "Sales.Equ");
          for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
               at += core::TradingRecord::kLength)
            benchmark::DoNotOptimize(core::TradingRecord::read(
                std::string_view(bytes).substr(at, core::TradingRecord::kLength)));
        }
      });
  return true;
}();

}  // namespace
