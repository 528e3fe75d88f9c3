// A sale marked off against every parcel of one code in a large trading file, against copying
// the same file: the sale reads the file once and writes it once, whatever the parcels.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/save_sale.h"
#include "platform/files/fileops.h"

namespace {

// A sale that fails would otherwise be timed as a very fast one, so the first message ends the
// whole run.
struct LoudErrors : core::ErrorHost {
  void showMessage(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "sale failed: %s\n", text.c_str());
    std::abort();
  }
};

constexpr int kRecords = 100000, kParcels = 5000;

// The sold code's parcels stand together in the middle of the file, as the sort keeps them.
std::string tradingFile() {
  std::string bytes;
  bytes.reserve(std::size_t(kRecords) * core::TradingRecord::kLength);
  core::TradingRecord r;
  r.FormatMark = "8";
  r.TransType = "B";
  r.BuyDate = "20050101";
  r.Units = rt::Currency::fromInt(100);
  r.BuyPrice = 1.5f;
  r.BuyCosts = rt::Currency::fromInt(20);
  r.BuyTotal = rt::Currency::fromInt(170);
  // The parcels start at (100000 - 5000) / 2 = 47500 and end at 52499, with 47,500 other records
  // on each side. The fixture works out the same start again to mark them, so the two must agree.
  const int first = (kRecords - kParcels) / 2;
  for (int i = 0; i < kRecords; ++i) {
    const bool sold = i >= first && i < first + kParcels;
    r.Code = sold ? "BHP" : (i < first ? "AAA" : "ZZZ");
    // The number wraps at 30000 to fit 16 bits. It repeats across the file but not among the sold
    // parcels, which get 17501 to 22500.
    r.TransNo = static_cast<std::int16_t>(i % 30000 + 1);
    bytes += r.write();
  }
  return bytes;
}

// The paths are built from the folder, so the folder must stay declared ahead of them.
struct Fixture {
  std::string folder = bench::workFolder();
  std::string path = folder + "Sale.Equ", copy = folder + "copy of Sale.Equ";
  std::string bytes = tradingFile();
  std::vector<entry::MarkedParcel> marked;
  Fixture() {
    const int first = (kRecords - kParcels) / 2;
    for (int i = 0; i < kParcels; ++i)
      marked.push_back({first + i + 1, rt::Currency::fromInt(i + 1 == kParcels ? 40 : 100)});
    files::writeFileAtomic(path, bytes);
  }
};

const bool registered = [] {
  auto fixture = bench::lazily<Fixture>();
  bench::pair(
      "sale of 5,000 parcels in 100,000 records", "copying the file",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        core::State state;
        core::SetNumberFormats(state);
        state.PortfolioDataFolder = f->folder;
        state.EquityFileName = "Sale.Equ";
        state.CurrentPortfolio = "Sale";
        state.CashBookMode = -1;
        state.EntryCode = "BHP";
        state.EntryDate = "1/7/10";
        state.EntryPrice = 2.0;
        state.EntryCosts = rt::Currency::fromInt(50);
        state.EntryBank = "0";
        // This must equal the sum of the marked units: 4999 x 100 + 40 = 499,940. At 2.00 each
        // less costs of 50 the total is 999,830.
        const rt::Currency units = rt::Currency::fromInt((kParcels - 1) * 100 + 40);
        state.EntryTotal = rt::Currency::fromDouble(units.toDouble() * 2 - 50);
        LoudErrors errors;
        for (auto _ : st) {
          st.PauseTiming();
          // Each sale changes the file, so the original bytes are put back before the next one,
          // with the clock stopped.
          files::writeFileAtomic(f->path, f->bytes);
          st.ResumeTiming();
          entry::SaveSale(state, errors, {}, f->marked, {units, 2.0});
        }
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) files::copyFile(f->path, f->copy);
      });
  return true;
}();

}  // namespace
