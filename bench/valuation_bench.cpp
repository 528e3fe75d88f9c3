// The portfolio valuation (in detail and totals only) and the valuation by industry against
// reading the files they read once, at one size and at twice that size.
#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "framework/graph.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "report_fixture.h"
#include "reports/current/value.h"

namespace {

using bench::QuietErrors;
// Writes a made-up portfolio at a given scale and times the valuation report over it, first beside
// a body that loads the files once each, then beside the same report at the smaller scale.
// report() and readOnce() return closures that ask for their Portfolio when they run, so the files
// are ready before the timed loop starts. The constructor, the state fields and the two bodies
// spell the file names separately and must agree. No body writes the files back; every iteration
// works on what the constructor left.
const auto& codeOf = bench::orderedCode;

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {
    SS1.setMaxCol(11);
    SS1.setMaxRow(1);
  }
};

// `scale` times: 10,000 lots over 3,000 codes (one in ten a short sell), 3,000 prices and
// names, a 40,000-line cash book over 20 bank accounts, 5,000 deposits over 500 codes and
// 1,000 miscellaneous codes; 20 report groups of 20 entries.
struct Portfolio {
  core::State state;
  std::string folder;
  explicit Portfolio(unsigned scale) {
    // The scale is part of the folder name, so the two sizes can exist side by side.
    folder = bench::workFolder() + "valuation" + std::to_string(scale) + "/";
    files::createFolder(folder);
    state.PortfolioDataFolder = state.MarketValuesFolder = state.TempFolder = folder;
    state.SystemFolder = folder;
    state.CurrentPortfolio = "Big";
    state.EquityFileName = "Big.Equ";
    state.DepositFileName = "Big.Dep";
    state.UseCurrentHoldings = true;
    state.CashBookMode = -1;
    state.ValuationDate = "30/6/08";
    for (auto& e : state.ReportStyleTable)
      e = {"Arial", "10", "False", "False", "False", "False", "0"};
    const unsigned codes = 3000 * scale, lots = 10000 * scale;
    std::string bytes;
    for (unsigned i = 0; i < lots; ++i) {
      core::TradingRecord r;
      // Spreads the lots evenly and in rising code number: lots 0 to 3 take code 0, lots 4 to 6
      // code 1, and the last lot code 2999 at scale 1. The unsigned product has room at scales 1
      // and 2 but would wrap from scale 12.
      r.Code = codeOf(i * codes / lots);
      r.TransType = i % 10 == 0 ? "Z" : "B";
      r.BuyDate = "20070101";
      r.SellDate = "20080101";
      r.Units = rt::Currency::fromInt(100 + i % 900);
      r.BuyTotal = rt::Currency::fromInt(1500);
      r.SellTotal = rt::Currency::fromInt(1700);
      r.IndClass = static_cast<std::int32_t>(1 + i % 400);
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    std::string mv;
    bytes.clear();
    for (unsigned i = 0; i < codes; ++i) {
      mv += codeOf(i) + "," + std::to_string(1 + i % 50) + ".25\r\n";
      core::ASXCodeRecord a;
      a.Code = codeOf(i);
      a.Name = codeOf(i) + " LIMITED";
      bytes += a.write();
    }
    files::writeFileAtomic(folder + "30Jun08.mv", mv);
    files::writeFileAtomic(folder + "ASXCodes.lst", bytes);
    std::string chart = "100,H,Bank Accounts\r\n";
    // Accounts 101 to 120 are the ones the cash-book lines below use.
    for (int b = 101; b <= 120; ++b)
      chart += std::to_string(b) + ",B,Bank " + std::to_string(b) + "\r\n";
    chart += "200,H,Liabilities\r\n";
    files::writeFileAtomic(folder + "Big.Coa", chart);
    bytes.clear();
    for (unsigned i = 0; i < 40000 * scale; ++i) {
      core::CashBookLine l;
      l.Account = static_cast<std::int32_t>(101 + i % 20);
      l.TransDate = "20080101";
      l.Amount = rt::Currency::fromInt(10);
      l.Balance = rt::Currency::fromInt(static_cast<int>(10 * (i / 20 + 1)));
      bytes += l.write();
    }
    files::writeFileAtomic(folder + "Big.CB", bytes);
    bytes.clear();
    for (unsigned i = 0; i < 5000 * scale; ++i) {
      core::DepositRecord d;
      // Comes to i / 10 at either scale, ten deposits to a code. At scale 1 the codes run from D0
      // to D499, all of them named in the miscellaneous list below.
      d.DepositCode = "D" + std::to_string(i * 500 * scale / (5000 * scale));
      d.TransDate = "20080101";
      d.Deposit = rt::Currency::fromInt(1000);
      bytes += d.write();
    }
    files::writeFileAtomic(folder + "Big.Dep", bytes);
    bytes.clear();
    for (unsigned i = 0; i < 1000 * scale; ++i) {
      core::MisCodeRecord m;
      m.Code = "D" + std::to_string(i);
      m.Name = "Deposit " + std::to_string(i);
      bytes += m.write();
    }
    files::writeFileAtomic(folder + "MisCodes.DAT", bytes);
    std::string groups;
    for (int g = 0; g < 20; ++g) {
      groups += "Group " + std::to_string(g);
      // The numbers run on from group to group without repeating: group 0 lists 500 to 519 and
      // group 19 lists 880 to 899.
      for (int e = 0; e < 20; ++e) groups += "," + std::to_string(500 + g * 20 + e);
      groups += "\r\n";
    }
    files::writeFileAtomic(folder + "RepGroup.dat", groups);
  }
};

bench::Body report(std::function<std::shared_ptr<Portfolio>()> portfolio, bool totalsOnly,
                   bool byIndustry) {
  return [portfolio, totalsOnly, byIndustry](benchmark::State& st) {
    auto f = portfolio();
    QuietErrors errors;
    for (auto _ : st) {
      // Sheet and graph are new in each iteration, so no report finds rows left by the last;
      // making them counts in the time.
      Sheet sheet;
      reports::GraphTable graph;
      // The two flags go in the opposite order to report()'s own parameters, industry first. Both
      // are bool, so a swap would compile without complaint and time the wrong report.
      benchmark::DoNotOptimize(reports::ShowValue(
          f->state, errors, sheet.SS1, graph, {"30Jun08.mv", byIndustry, totalsOnly, true, 240}));
    }
  };
}

bench::Body readOnce(std::function<std::shared_ptr<Portfolio>()> portfolio) {
  return [portfolio](benchmark::State& st) {
    auto f = portfolio();
    for (auto _ : st) {
      bench::readRecords<core::TradingRecord>(f->folder + "Big.Equ");
      bench::readRecords<core::DepositRecord>(f->folder + "Big.Dep");
      bench::readRecords<core::MisCodeRecord>(f->folder + "MisCodes.DAT");
      const core::MarketValues prices(f->state, "30Jun08.mv");
      const core::CodesList codes(f->state);
      const reports::CashBook book(f->state, "Big");
      benchmark::DoNotOptimize(files::readFile(f->folder + "Big.Coa"));
      benchmark::DoNotOptimize(files::readFile(f->folder + "RepGroup.dat"));
      // One lookup in each object, with the result kept, so that the loaded prices, names and
      // balances are put to use within the timed loop.
      benchmark::DoNotOptimize(prices.PriceFromMVFile("AAA"));
      benchmark::DoNotOptimize(codes.FindCompanyName("AAA"));
      benchmark::DoNotOptimize(book.AccountBalanceAt(101, 20080630));
    }
  };
}

// One type for each size, because lazily is given a type and no constructor arguments.
struct One : Portfolio {
  One() : Portfolio(1) {}
};
struct Two : Portfolio {
  Two() : Portfolio(2) {}
};

const bool registered = [] {
  auto one = bench::lazily<One>();
  auto two = bench::lazily<Two>();
  // Hands the fixture on as a plain Portfolio, sharing ownership, so that report() and readOnce()
  // serve both sizes.
  auto asOne = [one] { return std::static_pointer_cast<Portfolio>(one()); };
  auto asTwo = [two] { return std::static_pointer_cast<Portfolio>(two()); };
  const char* files = "reading the files once";
  bench::pair("valuation in detail (10,000 lots, 3,000 codes, 40,000 cash-book lines)", files,
              report(asOne, false, false), readOnce(asOne));
  bench::pair("valuation, totals only", files, report(asOne, true, false), readOnce(asOne));
  bench::pair("valuation by industry (20 groups of 20 entries)", files, report(asOne, false, true),
              readOnce(asOne));
  // The reference here is the report itself at scale 1, so a cost in proportion to the input shows
  // as a ratio near 2, and a quadratic one near 4.
  bench::pair("valuation in detail at twice the size", "the same report at the first size",
              report(asTwo, false, false), report(asOne, false, false));
  bench::pair("valuation by industry at twice the size", "the same report at the first size",
              report(asTwo, false, true), report(asOne, false, true));
  return true;
}();

}  // namespace
