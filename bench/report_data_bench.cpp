// The report data against reading or copying the files it reads: copies recalculated to a
// date, the value of the equities at the dates of a year report, the cash-book figures of a
// year, the yield on cost of every code and the capital gain of every lot.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/errors.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/capital_gains.h"
#include "framework/cashbook_figures.h"
#include "framework/cpi.h"
#include "framework/equities_value.h"
#include "framework/quarterly_table.h"
#include "framework/recalc_data.h"
#include "framework/yield_on_cost.h"
#include "platform/files/fileops.h"
#include "report_fixture.h"

namespace {

using bench::QuietErrors;
// These are references to the shared functions, not copies. The last letter changes fastest, so
// codes 0 to 2999 run from "AAA" to "ELJ" in sorted order.
const auto& codeOf = bench::orderedCode;
const auto& key = bench::dateKey;

// A portfolio of 10,000 lots over 3,000 codes in code order (some sold, some in instalments),
// 20,000 dividends, 5,000 deposits, a cash book of 40,000 lines over 60 accounts, price files
// of 3,000 lines for the nine quarter ends of two years, and 200 CPI index numbers.
struct Portfolio {
  core::State state;
  std::string folder;
  std::vector<std::string> quarterEnds;  // d/m/yy texts
  Portfolio() {
    folder = bench::workFolder() + "report/";
    files::createFolder(folder);
    files::createFolder(folder + "temp/");
    state.PortfolioDataFolder = state.MarketValuesFolder = state.SystemFolder = folder;
    // Copies go to a folder of their own because copyFiles keeps the file names; with one folder
    // for both, source and target would be the same file.
    state.TempFolder = folder + "temp/";
    state.EquityFileName = "Big.Equ";
    state.DividendFileName = "Big.Div";
    state.DepositFileName = "Big.Dep";
    state.PropertyFileName = "Big.Pro";
    // The fixed seed gives a build the same portfolio on each run. The loops below draw from this
    // one generator in turn, so a draw added to the lots also changes the dividends and deposits.
    std::mt19937 random(11);
    std::string bytes;
    for (unsigned i = 0; i < 10000; ++i) {
      core::TradingRecord r;
      // Multiplying before dividing spreads the lots evenly and keeps them in code order: lots 0
      // to 3 get code 0, lots 4 to 6 code 1. Each code has three or four lots, and the product
      // stays far below the unsigned limit.
      r.Code = codeOf(i * 3000 / 10000);
      const int year = 2000 + int(random() % 10);
      r.BuyDate = key(year, 1 + int(random() % 12), 1 + int(random() % 28));
      r.Units = rt::Currency::fromInt(100 + random() % 900);
      r.BuyAUC = 1.5f;
      r.BuyTotal = rt::Currency::fromInt(1500);
      // Of each four lots one is sold, one has instalments and two are plain purchases, which
      // makes 2,500, 2,500 and 5,000. The record is new on each pass, so no sale or instalment
      // fields carry over.
      switch (i % 4) {
        case 0:
          r.TransType = "S";
          // The sale falls on 30 June of the year after purchase, so it is later than any purchase
          // date drawn. A lot bought in 2004 is sold on 20050630, the very date the copies are
          // recalculated to.
          r.SellDate = key(year + 1, 6, 30);
          r.SellTotal = rt::Currency::fromInt(1800);
          r.GainLoss = rt::Currency::fromInt(300);
          break;
        case 1:
          r.TransType = "3";
          r.Inst2Date = key(year, 12, 1);
          r.Inst2Price = 0.5f;
          r.Inst3Date = key(year + 1, 6, 1);
          r.Inst3Price = 0.25f;
          break;
        default: r.TransType = "B";
      }
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    bytes.clear();
    for (unsigned i = 0; i < 20000; ++i) {
      core::DividendRecord r;
      // Dividends cycle through the codes instead of standing together, so this file is not in
      // code order. Codes 0 to 1999 get seven each and the rest six.
      r.Code = codeOf(i % 3000);
      r.DivDate = key(2000 + int(random() % 10), 1 + int(random() % 12), 15);
      r.DivType = "D";
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.DividendFileName, bytes);
    bytes.clear();
    for (unsigned i = 0; i < 5000; ++i) {
      core::DepositRecord r;
      r.DepositCode = "TD" + std::to_string(i % 50);
      r.TransDate = key(2000 + int(random() % 10), 1 + int(random() % 12), 10);
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.DepositFileName, bytes);
    bytes.clear();
    const std::int32_t accounts[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                     111, 112, 113, 114, 115, 116, 117, 118, 119, 120};
    for (int a = 0; a < 60; ++a) {
      // The first 20 accounts are the banks 101 to 120; the other 40 are 420 to 459, the range the
      // cash-flow loop below sums. Changing one means changing the other.
      const std::int32_t account = a < 20 ? accounts[a] : 400 + a;
      rt::Currency balance;
      // The whole-number division gives 666 lines an account, 39,960 in the file.
      for (int n = 0; n < 40000 / 60; ++n) {
        core::CashBookLine l;
        l.Account = account;
        // The year turns from 2007 to 2008 at n = 334, where 668 / 667 reaches 1. Months cycle
        // within the year, so lines are not in date order: 12 December 2007 (n = 11) is followed
        // by 13 January 2007.
        l.TransDate = key(2007 + n * 2 / 667, 1 + n % 12, 1 + n % 28);
        // Amounts run from -3 to 3 and cancel out over seven lines, so the balance goes -3, -5,
        // -6, -6, -5, -3, 0 and starts over. It follows the order of the lines, not their dates.
        l.Amount = rt::Currency::fromInt(n % 7 - 3);
        balance += l.Amount;
        l.Balance = balance;
        bytes += l.write();
      }
    }
    files::writeFileAtomic(folder + "Big.CB", bytes);
    std::string chart;
    for (std::int32_t a : accounts)
      chart += std::to_string(a) + ",B,Bank " + std::to_string(a) + "\r\n";
    chart += "400,E,Expenses\r\n";
    files::writeFileAtomic(folder + "Big.Coa", chart);
    // The file names and the date texts below pair up by position, so both arrays must keep the
    // same order and length: "30Jun07" names the price file for "30/6/07".
    const char* ends[] = {"30Jun07", "30Sep07", "31Dec07", "31Mar08", "30Jun08",
                          "30Sep08", "31Dec08", "31Mar09", "30Jun09"};
    const char* texts[] = {"30/6/07", "30/9/07",  "31/12/07", "31/3/08", "30/6/08",
                           "30/9/08", "31/12/08", "31/3/09",  "30/6/09"};
    for (int d = 0; d < 9; ++d) {
      std::string mv;
      for (unsigned i = 0; i < 3000; ++i)
        mv += codeOf(i) + "," + std::to_string(1 + i % 50) + ".25\r\n";
      files::writeFileAtomic(folder + ends[d] + ".mv", mv);
      quarterEnds.push_back(texts[d]);
    }
    std::string index;
    for (int q = 0; q < 200; ++q) {
      core::IndexNumberRecord r;
      // Four numbers make a year, dated at the quarter's last day: q = 5 gives year 1951, month 6
      // and the text "30/6/51"; q = 199 gives "31/12/99".
      const int year = 1950 + q / 4, month = 3 * (q % 4 + 1);
      const int day = (month == 6 || month == 9) ? 30 : 31;
      r.QuarterDate = std::to_string(day) + "/" + std::to_string(month) + "/" +
                      key(year, 1, 1).substr(2, 2);
      r.IndexNumber = 20.0f + 0.5f * q;
      index += r.write();
    }
    // Two-digit years 50-99 read as 19xx and 00-29 as 20xx: the series runs 1950 to 1999.
    files::writeFileAtomic(folder + "Indexnos.dat", index);
  }
};

// Reading a file of records into records, the least any report over it does.
template <class Record>
std::size_t readRecords(const std::string& path) {
  // Records are taken at fixed steps of kLength, and a shorter piece at the end is left out, so an
  // empty file gives 0. The calls below reach this function and not the one of the same name in
  // bench, as only QuietErrors is brought in from there.
  const std::string bytes = files::readFile(path);
  std::size_t n = 0;
  for (std::size_t at = 0; at + Record::kLength <= bytes.size(); at += Record::kLength, ++n)
    benchmark::DoNotOptimize(Record::read(std::string_view(bytes).substr(at, Record::kLength)));
  return n;
}

const bool registered = [] {
  auto portfolio = bench::lazily<Portfolio>();
  auto copyFiles = [portfolio](std::vector<std::string> names) {
    return [portfolio, names](benchmark::State& st) {
      auto f = portfolio();
      for (auto _ : st)
        for (const auto& n : names) files::copyFile(f->folder + n, f->state.TempFolder + n);
    };
  };
  auto prepare = [portfolio](std::string report) {
    return [portfolio, report](benchmark::State& st) {
      auto f = portfolio();
      QuietErrors errors;
      // The portfolio's state is shared and keeps this value after the benchmark, so each
      // benchmark here that prepares data or values equities sets its own report type before its
      // loop.
      f->state.ReportType = report;
      for (auto _ : st)
        benchmark::DoNotOptimize(reports::PrepareReportData(f->state, "20050630", errors));
    };
  };
  bench::pair("copies for \"Value\" (10,000 lots, 5,000 deposits)", "copying the two files",
              prepare("Value"), copyFiles({"Big.Equ", "Big.Dep"}));
  bench::pair("copies for \"CStatus\" (10,000 lots, 20,000 dividends)", "copying the two files",
              prepare("CStatus"), copyFiles({"Big.Equ", "Big.Div"}));

  bench::pair(
      "equities value at 9 dates", "9 x (recalculation + reading the price file)",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        QuietErrors errors;
        f->state.ReportType = "FundsInvested";
        for (auto _ : st)
          for (const auto& date : f->quarterEnds) {
            // Cost and value start afresh for each date, so no figure carries over from the date
            // before.
            rt::Currency cost, value;
            reports::EquitiesValueAt(f->state, errors, "Big", date, cost, value);
            benchmark::DoNotOptimize(value);
          }
      },
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        QuietErrors errors;
        f->state.ReportType = "FundsInvested";
        for (auto _ : st)
          for (int d = 0; d < 9; ++d) {
            // One date, the middle of the nine, stands for them all: the recalculation and the
            // reading of a 3,000-line price file are simply repeated nine times.
            reports::PrepareReportData(f->state, "20080630", errors);
            benchmark::DoNotOptimize(files::readFile(f->folder + "30Jun08.mv"));
          }
      });

  bench::pair(
      "cash-book figures of a year (20 banks x 5 dates, 40 accounts by quarter)",
      "reading the cash book's lines",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        const reports::YearDates year{"30/06/2007", "30/09/2007", "31/12/2007", "31/03/2008",
                                      "30/06/2008"};
        // These are the same five dates as in year, written as numbers for CashAtBank; the two
        // lists must be kept in step.
        const std::int32_t asAt[] = {20070630, 20070930, 20071231, 20080331, 20080630};
        for (auto _ : st) {
          // Both are built inside the timed loop, so each pass pays for reading the cash book. The
          // book is made from the lines and declared after them, so the lines outlast it.
          const reports::CashBookLines lines(f->state, "Big");
          const reports::CashBook book(lines);
          rt::Currency total;
          for (std::int32_t date : asAt) total += reports::CashAtBank(f->state, book, "Big", date);
          reports::CashFlowTable table;
          for (std::int32_t a = 420; a < 460; ++a) {
            reports::SumAccountByQuarter(lines, a, year, table);
            total += table.at(1, 1);
          }
          benchmark::DoNotOptimize(total);
        }
      },
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st)
          benchmark::DoNotOptimize(readRecords<core::CashBookLine>(f->folder + "Big.CB"));
      });

  bench::pair(
      "yield on cost of 3,000 codes over 10,000 lots", "reading the trading file's records",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st) {
          // The table is made once a pass and then answers 3,000 lookups, so its making is spread
          // over the codes.
          const reports::YieldOnCostTable table(f->state);
          rt::Currency total;
          for (unsigned c = 0; c < 3000; ++c)
            total += table.YieldOnCost(codeOf(c), 20050630, rt::Currency::fromInt(50));
          benchmark::DoNotOptimize(total);
        }
      },
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st)
          benchmark::DoNotOptimize(readRecords<core::TradingRecord>(f->folder + "Big.Equ"));
      });

  // Each lot bought in the 1990s, so it looks both of its indexes up; `eachCall` takes the
  // file's table afresh for every lot (checking the file), as a single gain does.
  auto gains = [portfolio](bool eachCall) {
    return [portfolio, eachCall](benchmark::State& st) {
      auto f = portfolio();
      for (auto _ : st) {
        const std::string bytes = files::readFile(f->folder + "Big.Equ");
        // A pointer and not a reference, so that the loop can take the table again for each lot
        // when eachCall is set.
        const reports::IndexNumbers* index = &reports::IndexNumbers::cached(f->state);
        rt::Currency total;
        for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
             at += core::TradingRecord::kLength) {
          auto r = core::TradingRecord::read(
              std::string_view(bytes).substr(at, core::TradingRecord::kLength));
          // Only the year is replaced: 20040517 becomes 19900517, with a sale on 19980517. Every
          // lot thus has a sale date, even those not sold in the file, and both dates lie within
          // the index series of 1950 to 1999.
          r.BuyDate = "1990" + r.BuyDate.substr(4);
          r.SellDate = "1998" + r.BuyDate.substr(4);
          // The indexes, gain and flag are reset for each lot, so nothing from the lot before can
          // reach this one's result.
          float buyIndex = 0, sellIndex = 0;
          rt::Currency gain;
          bool flag = false;
          if (eachCall) index = &reports::IndexNumbers::cached(f->state);
          reports::CalcCapitalGain(*index, r.BuyDate, r.SellDate, buyIndex, sellIndex, r.BuyTotal,
                                   rt::Currency::fromInt(3000), rt::Currency::fromInt(1500), gain,
                                   flag, r.Memo);
          total += gain;
        }
        benchmark::DoNotOptimize(total);
      }
    };
  };
  auto readBoth = [portfolio](benchmark::State& st) {
    auto f = portfolio();
    for (auto _ : st) {
      benchmark::DoNotOptimize(readRecords<core::TradingRecord>(f->folder + "Big.Equ"));
      benchmark::DoNotOptimize(readRecords<core::IndexNumberRecord>(f->folder + "Indexnos.dat"));
    }
  };
  bench::pair("capital gain of 10,000 lots with index lookups", "reading the records of both files",
              gains(false), readBoth);
  // The two gain benchmarks share a reference and differ only in eachCall, so the gap between them
  // is the cost of asking for the cached table 10,000 times more.
  bench::pair("capital gain of 10,000 lots, index file checked at each call",
              "reading the records of both files", gains(true), readBoth);
  return true;
}();

}  // namespace
