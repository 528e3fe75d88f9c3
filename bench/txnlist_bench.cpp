// The transaction list editor against the file work it cannot avoid: opening the list window
// on 100,000 parcels and 100,000 dividends against reading the two files, and saving both
// lists unchanged against writing the two files; and the opening at 100,000 of each against
// the same at 50,000.
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "bench_support.h"
#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"
#include "txnlist/list_window.h"
#include "txnlist/windows.h"

namespace {

std::string codeOf(unsigned i) {
  return std::string{char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676 % 26)};
}

// `count` parcels and as many dividends (100,000 unless said), 167 a code, in code order; the
// system booted on a quiet host with the list editor's windows.
struct Desk {
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  std::string folder, trading, dividends;
  explicit Desk(int count = 100000) {
    folder = bench::workFolder() + "lists" + std::to_string(count) + "/";
    files::createFolder(folder);
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) { txnlist::DefineTxnListWindows(s); };
    sys = shell::boot(app, options);
    core::State& state = sys->state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.CurrentPortfolio = "Big";
    state.EquityFileName = "Big.Equ";
    state.DividendFileName = "Big.Div";
    state.Font1Name = state.Font2Name = "Arial";
    state.Font1Size = state.Font2Size = "8";
    state.GridZoom = 100;
    state.AllTransactions = true;
    core::SetNumberFormats(state);
    for (auto& h : state.ExtendedDividendHeadings) h = {"unnamed", "0"};
    std::mt19937 random(7);
    core::TradingRecord r;
    r.FormatMark = "8";
    core::DividendRecord d;
    d.DivType = "D";
    d.FormatMark = "8";
    for (int i = 0; i < count; ++i) {
      r.Code = d.Code = codeOf(unsigned(i / 167));
      r.TransType = random() % 5 == 0 ? "S" : "B";
      r.TransNo = static_cast<std::int16_t>(i % 30000 + 1);
      const int year = 2000 + int(random() % 20), month = 1 + int(random() % 12);
      r.BuyDate = bench::dateKey(year, month, 1 + int(random() % 28));
      if (r.TransType == "S") r.SellDate = "20080630";
      else r.SellDate.clear();
      r.Units = rt::Currency::fromInt(100 + random() % 900);
      r.BuyTotal = rt::Currency::fromInt(1000 + random() % 9000);
      r.SellTotal = r.TransType == "S" ? r.BuyTotal : rt::Currency{};
      r.BuyAUC = 2.5f;
      trading += r.write();
      d.DivDate = r.BuyDate;
      d.Franked = rt::Currency::fromInt(10 + random() % 90);
      dividends += d.write();
    }
    files::writeFileAtomic(folder + "Big.Equ", trading);
    files::writeFileAtomic(folder + "Big.Div", dividends);
  }
  // Closed as a person's command closes it: the window is gone once the event ends. Closed
  // from plain code, outside any event, it would wait for the end of the program, and every
  // round would keep the last one's lists.
  void close(txnlist::DataList& w) {
    ui::Application::UserEvent event(app);
    w.unload();
  }
};

struct Half : Desk {
  Half() : Desk(50000) {}
};

bench::Body opening(std::function<std::shared_ptr<Desk>()> desk) {
  return [desk](benchmark::State& st) {
    auto d = desk();
    for (auto _ : st) {
      auto& w = d->app.form<txnlist::DataList>();
      w.show();
      benchmark::DoNotOptimize(w.SS1.maxRow());
      d->close(w);
    }
  };
}

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  auto half = bench::lazily<Half>();
  bench::pair("opening the list window at twice the size (100,000 of each)",
              "the same at 50,000 of each", opening(desk),
              opening([half] { return std::static_pointer_cast<Desk>(half()); }));
  bench::pair(
      "opening the list window on 100,000 parcels and 100,000 dividends", "reading both files",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          auto& w = d->app.form<txnlist::DataList>();
          w.show();
          benchmark::DoNotOptimize(w.SS1.maxRow());
          d->close(w);
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          benchmark::DoNotOptimize(files::readFile(d->folder + "Big.Equ"));
          benchmark::DoNotOptimize(files::readFile(d->folder + "Big.Div"));
        }
      });
  bench::pair(
      "saving both lists unchanged", "writing both files",
      [desk](benchmark::State& st) {
        auto d = desk();
        auto& w = d->app.form<txnlist::DataList>();
        w.show();
        for (auto _ : st) benchmark::DoNotOptimize(w.SaveTransactionLists());
        d->close(w);
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st)
          files::writeFilesAtomic(
              {{d->folder + "Big.Equ", d->trading}, {d->folder + "Big.Div", d->dividends}});
      });
  return true;
}();

}  // namespace
