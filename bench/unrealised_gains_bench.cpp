// The unrealised capital gains report against reading once the files it reads (trading file
// and price file): 10,000 parcels of 3,000 codes, one in ten an instalment parcel, at one size
// and at twice that size.
#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "report_fixture.h"
#include "reports/current/unrealised_gains.h"

namespace {

// Generates a trading file and a price file at one of two sizes and times the report over them,
// first against a plain read of both files and then one size against the other. The fixture's
// state points at the files, and each pass lays the report on a new sheet. The plain read decodes
// every trading record and looks up one price, so it covers the parsing as well as the disk.
struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {
    SS1.setMaxCol(13);
    SS1.setMaxRow(1);
  }
};

struct Parcels {
  core::State state;
  std::string folder;
  explicit Parcels(unsigned scale) {
    folder = bench::workFolder() + "howmuch" + std::to_string(scale) + "/";
    files::createFolder(folder);
    // Prices and parcels share one folder, named by scale so that the two sizes do not overwrite
    // each other.
    state.PortfolioDataFolder = state.MarketValuesFolder = folder;
    state.EquityFileName = "Big.Equ";
    // The same day is spelt three ways: here, in the price file's name 30Jun08.mv and as the key
    // 20080630 given to the report. Change them together.
    state.ValuationDate = "30/6/08";
    state.ReportPriceFormat = "######0.00##";
    state.CpiIndex = 123.4f;
    state.CapitalGainDiscount = rt::Currency::fromInt(50);
    for (auto& e : state.ReportStyleTable)
      e = {"Arial", "10", "False", "False", "False", "False", "0"};
    const unsigned codes = 3000 * scale, parcels = 10000 * scale;
    std::string bytes;
    for (unsigned i = 0; i < parcels; ++i) {
      core::TradingRecord r;
      // Parcels run in code order, three or four to a code: parcel 3 gives 9,000 / 10,000 = 0,
      // parcel 4 gives 1, and parcel 9,999 gives 2,999.
      r.Code = bench::orderedCode(i * codes / parcels);
      r.TransType = i % 10 == 0 ? "2" : "B";
      r.BuyDate = i % 3 == 0 ? "19980315" : "20050701";
      r.Units = rt::Currency::fromInt(100 + i % 900);
      r.BuyTotal = rt::Currency::fromInt(1500);
      r.BuyAUC = 2.5f;
      // Uses the same test as the purchase date, so the 1998 parcels carry an index and the 2005
      // ones carry zero.
      r.BuyIndex = i % 3 == 0 ? 120.0f : 0;
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    std::string mv;
    // Prices run from 1.25 to 50.25 and then repeat. The first two, 1.25 and 2.25, lie below the
    // parcels' BuyAUC of 2.5 and the rest above it.
    for (unsigned i = 0; i < codes; ++i)
      mv += bench::orderedCode(i) + "," + std::to_string(1 + i % 50) + ".25\r\n";
    files::writeFileAtomic(folder + "30Jun08.mv", mv);
  }
};

bench::Body report(std::function<std::shared_ptr<Parcels>()> parcels) {
  return [parcels](benchmark::State& st) {
    auto f = parcels();
    bench::QuietErrors errors;
    for (auto _ : st) {
      Sheet sheet;
      benchmark::DoNotOptimize(
          reports::ShowHowMuch(f->state, errors, sheet.SS1, {"30Jun08.mv", "20080630", 1, true}));
    }
  };
}

struct One : Parcels {
  One() : Parcels(1) {}
};
struct Two : Parcels {
  Two() : Parcels(2) {}
};

const bool registered = [] {
  auto one = bench::lazily<One>();
  auto two = bench::lazily<Two>();
  auto asOne = [one] { return std::static_pointer_cast<Parcels>(one()); };
  auto asTwo = [two] { return std::static_pointer_cast<Parcels>(two()); };
  bench::pair("unrealised gains (10,000 parcels, 3,000 codes)", "reading the two files once",
              report(asOne), [asOne](benchmark::State& st) {
                auto f = asOne();
                for (auto _ : st) {
                  const std::string bytes = files::readFile(f->folder + "Big.Equ");
                  // The test stops at the last whole record, so a short tail is never cut out or
                  // decoded.
                  for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
                       at += core::TradingRecord::kLength)
                    benchmark::DoNotOptimize(core::TradingRecord::read(
                        std::string_view(bytes).substr(at, core::TradingRecord::kLength)));
                  const core::MarketValues prices(f->state, "30Jun08.mv");
                  benchmark::DoNotOptimize(prices.PriceFromMVFile("AAA"));
                }
              });
  bench::pair("unrealised gains at twice the size", "the same report at the first size",
              report(asTwo), report(asOne));
  return true;
}();

}  // namespace
