// The market values update against the plain work beneath it: the charting-data update of
// 3,000 codes (latest prices, and a day a year back) against opening each chart file once for
// its last record and filling the price cells; the listing of the codes with their static
// values against reading the static list and filling the rows.
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/windows.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/update_by_source.h"
#include "marketvalues/update_window.h"
#include "marketvalues/windows.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "prices_desk.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace {

// Builds one desk of chart, trading and static-value files and registers three pairs of timed
// bodies on it, each setting a call into the market-values code beside a loop that does the file
// and grid work directly. Desk's constructor writes the files and points the system state at them.
// Each iteration then sets its state fields and asks for its forms with the clock stopped, runs
// the timed part, and calls closeUnsaved() with the clock stopped again. The reference loops index
// codes up to kCodes - 1, so the desk must hold that many.
constexpr int kCodes = 3000;

using bench::codeOf;

// 3,000 codes held in one portfolio, each with a chart file of 1,000 days to 7 March 2008, and
// a static list of 500 codes; the system booted on a quiet host.
struct Desk : bench::PricesDesk {
  // Both paths end in a slash, because file names are joined to them by plain concatenation.
  std::string folder, charts;
  Desk() : bench::PricesDesk(kCodes) {
    folder = bench::workFolder() + "update/";
    charts = folder + "charts/";
    files::createFolder(folder);
    files::createFolder(charts);
    core::State& state = sys->state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.ChartDataFolder = charts;
    state.Font2Name = "Arial";
    state.Font2Size = "8";
    // One chart image serves every code: 1,000 records of 50 bytes, oldest first, with zero bytes
    // wherever nothing is filled in. A record has its eight-character date key at offset 0 and a
    // four-byte float close at offset 20, the offset readLastRecords() reads.
    std::string chart(50 * 1000, '\0');
    const rt::Date last = *rt::Date::fromYmd(2008, 3, 7);
    for (int r = 0; r < 1000; ++r) {
      // The days run without a gap. Row 999 is 7 March 2008; row 633 lies 366 days earlier, across
      // a leap February, so it is the 7 March 2007 that the year-back pair asks for, with a close
      // of 634.5.
      const std::string date = rt::toKey(last.addDays(r - 999));
      std::memcpy(&chart[r * 50], date.data(), 8);
      const float close = 1.5f + static_cast<float>(r);
      std::memcpy(&chart[r * 50 + 20], &close, 4);
    }
    std::string trading, statics;
    for (const std::string& code : codes) {
      std::ofstream(charts + code + ".WDT", std::ios::binary) << chart;
      core::TradingRecord r;
      core::ClearTradingRecord(r);
      r.Code = code;
      r.TransType = "B";
      trading += r.write();
    }
    // Every sixth code number gets a value: the last, i = 499, gives number 2994, still below
    // kCodes, and the value 499.25.
    for (unsigned i = 0; i < 500; ++i)
      statics += codeOf(i * 6) + "," + std::to_string(i) + ".25\r\n";
    files::writeFileAtomic(folder + "Growth.EQU", trading);
    files::writeFileAtomic(folder + "StaticMV.dat", statics);
  }
};

void chartUpdate(benchmark::State& st, const std::shared_ptr<Desk>& d, const char* dateKey) {
  for (auto _ : st) {
    st.PauseTiming();
    marketvalues::MPrice& w = d->prices();
    d->sys->state.UpdateSource = "CHD";
    // A date key selects 9 and an empty one 0; the first character alone decides.
    d->sys->state.PickingCode = *dateKey ? 9 : 0;
    d->sys->state.StartDateText = dateKey;
    st.ResumeTiming();
    marketvalues::UpdatePrices(*d->sys, w, "");
    st.PauseTiming();
    d->closeUnsaved();
    st.ResumeTiming();
  }
}

void readLastRecords(benchmark::State& st, const std::shared_ptr<Desk>& d) {
  for (auto _ : st) {
    st.PauseTiming();
    marketvalues::MPrice& w = d->prices();
    st.ResumeTiming();
    char record[50];
    for (int r = 1; r <= kCodes; ++r) {
      std::ifstream in(d->charts + d->codes[r - 1] + ".WDT", std::ios::binary);
      // Seeking back 50 bytes from the end lands on the last record whatever the length of the
      // chart, here the close of 1000.5. The file is opened in binary so that offsets count bytes
      // exactly.
      in.seekg(-50, std::ios::end);
      in.read(record, 50);
      float close = 0;
      std::memcpy(&close, record + 20, 4);
      // Grid rows count from 1 and codes from 0, hence the r - 1 above.
      w.SS1.setTextRC(r, 2, std::to_string(close));
    }
    st.PauseTiming();
    d->closeUnsaved();
    st.ResumeTiming();
  }
}

// The initializer runs for its side effect, registering the pairs during static initialization.
// The bodies capture desk by value because they outlive this lambda.
const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  bench::pair(
      "charting update of 3,000 codes, latest prices",
      "opening each chart file once for its last record, filling the cells",
      [desk](benchmark::State& st) { chartUpdate(st, desk(), ""); },
      [desk](benchmark::State& st) { readLastRecords(st, desk()); });
  bench::pair(
      "charting update of 3,000 codes, a day a year back",
      "opening each chart file once for its last record, filling the cells",
      [desk](benchmark::State& st) { chartUpdate(st, desk(), "20070307"); },
      [desk](benchmark::State& st) { readLastRecords(st, desk()); });
  bench::pair(
      "listing 3,000 held codes with 500 static values",
      "reading the static list once, filling 3,000 rows",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          st.PauseTiming();
          d->sys->state.DialogCode = 64;
          d->sys->state.CallerCode = 999;
          auto& w = d->app.form<marketvalues::MVUpdat1>();
          d->app.form<marketvalues::MPrice>();
          // The data-service source with its file choice cancelled reads nothing: the listing
          // alone.
          d->sys->state.UpdateSource = "SVC";
          // The answer to the modal form and the expected message are both set up before the clock
          // starts, since MarketValues() meets them inside the timed part.
          d->host.onModal("MVNelro", [](ui::Form& f) {
            static_cast<marketvalues::MVNelro&>(f).Command2.Click();
          });
          d->host.expectMessage("No data found ");
          st.ResumeTiming();
          w.MarketValues();
          st.PauseTiming();
          d->closeUnsaved();
          st.ResumeTiming();
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          st.PauseTiming();
          d->sys->state.DialogCode = 64;
          auto& w = d->app.form<marketvalues::MPrice>();
          st.ResumeTiming();
          // The text is not parsed here; DoNotOptimize keeps the compiler from dropping a read
          // whose result is otherwise unused.
          const std::string list = files::readFile(d->folder + "StaticMV.dat");
          benchmark::DoNotOptimize(list);
          w.SS1.setMaxRow(kCodes);
          for (int r = 1; r <= kCodes; ++r) w.SS1.setTextRC(r, 1, d->codes[r - 1]);
          st.PauseTiming();
          d->closeUnsaved();
          st.ResumeTiming();
        }
      });
  return true;
}();

}  // namespace
