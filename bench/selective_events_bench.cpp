// The selective trading lists against the work they cannot avoid: the events of 50,000 lots
// (about 85,000 events) against reading the trading file and writing the two work files once;
// the history list of those events against filling the same texts and row formats into a
// plain grid; the by-broker list of 100,000 lots in 5,000 runs of broker slots against the same
// lots in 7 runs.
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "scenario/test_host.h"
#include "selective/broker_list.h"
#include "selective/events.h"
#include "selective/history_list.h"
#include "selective/list_rows.h"
#include "selective/list_run.h"
#include "services/system.h"

namespace {

// 50,000 lots give 85,000 events: ten consecutive lots make four sales of 2, four purchases of 1,
// one lot of 2 and one of 3, which is 17 events for each ten.
constexpr int kLots = 50000, kBrokerLots = 100000;

// Turns a number into a four-character code, the first letter changing fastest: 0 is CAA0, 675 is
// CZZ0, 676 is CAA1 and 1999 is CXY2. Codes stay distinct below 6,760; `i` must not be negative.
std::string codeOf(int i) {
  std::string c = "C";
  c += char('A' + i % 26);
  c += char('A' + i / 26 % 26);
  c += char('0' + i / 676 % 10);
  return c;
}

// A lot of each kind in turn: sold (2 events), bought (1), after the second instalment (2),
// after the third (3).
core::TradingRecord lotOf(int i) {
  static const char* const kTypes[] = {"S", "B", "S", "B", "S", "B", "S", "B", "2", "3"};
  core::TradingRecord r;
  r.Status = " ";
  // 2,000 codes, so 50,000 lots give each code 25 of them. As 2,000 is a multiple of ten, the lots
  // of one code also share one transaction type.
  r.Code = codeOf(i % 2000);
  r.TransType = kTypes[i % 10];
  // The remainder keeps the number within 16 bits. Numbers therefore repeat, lot 30,000 having the
  // same one as lot 0.
  r.TransNo = static_cast<std::int16_t>(i % 30000);
  // The years run from 1999 to 2007, so a purchase comes before the instalments of 2008 and 2009
  // and the sale of 2010, and a lot's events have one clear date order.
  r.BuyDate = bench::dateKey(1999 + i % 9, 1 + i % 12, 1 + i % 28);
  r.Units = rt::Currency::fromInt(100 + i % 900);
  r.BuyPrice = 1.25f;
  r.BuyCosts = rt::Currency::fromInt(30);
  r.BuyGST = rt::Currency::fromInt(3);
  // Instalment fields are filled on every lot whatever its type, so the type alone tells the kinds
  // apart here.
  r.Inst2Date = "20080301";
  r.Inst2Price = 0.5f;
  r.Inst3Date = "20090301";
  r.Inst3Price = 0.25f;
  // Fixed figures, not worked out from `Units`, which vary from 100 to 999. The sale's gain agrees
  // with them: 250 less 183 is 67.
  r.BuyTotal = rt::Currency::fromInt(183);
  r.BuyAUC = 1.83f;
  if (r.TransType == "S") {
    r.SellDate = "20100605";
    r.SellPrice = rt::Currency::fromDouble(2.5);
    r.SellTotal = rt::Currency::fromInt(250);
    r.SellAUC = 2.5f;
    r.CapitalGain = rt::Currency::fromInt(67);
  }
  r.Memo = "bench lot";
  r.IndClass = i % 40;
  r.FormatMark = "8";
  return r;
}

struct Grids : ui::Form {
  ui::Grid trading{*this, "SS1", 0};
  ui::Grid dividends{*this, "SS1", 1};
  // Both grids start with a single row. Only the trading grid gets its columns and headings here,
  // and data rows follow from row 2, which is where `rowsOf` starts reading.
  explicit Grids(int columns) : ui::Form("Grids") {
    for (ui::Grid* g : {&trading, &dividends}) {
      g->move(0, 0, 11800, 7400);
      g->SetDefaultFont("Arial", 8);
      g->setMaxRow(1);
    }
    trading.setMaxCol(columns);
    for (int c = 1; c <= columns; ++c) trading.setTextRC(1, c, "Heading");
  }
};

// Members are built in the order declared, and that order matters: the application needs the host,
// and the system needs the application. `byBroker[0]` holds the file with many short runs and
// `byBroker[1]` the one with seven long runs.
struct Desk {
  scenario::TestHost host;
  ui::Application app{host};
  services::System sys{app};
  std::string folder, trading, events, byBroker[2];
  selective::EventFiles built;
  Desk() {
    folder = bench::workFolder() + "selective/";
    files::createFolder(folder);
    core::State& st = sys.state;
    st.PortfolioDataFolder = st.TempFolder = st.SystemFolder = folder;
    st.CurrentPortfolio = "Big";
    st.EquityFileName = "Big.Equ";
    st.HinFileName = "Big.Hin";
    st.Font2Name = "Arial";
    st.Font2Size = "8";
    st.AllTransactions = true;
    core::SetNumberFormats(st);
    for (int i = 0; i < kLots; ++i) trading += lotOf(i).write();
    files::writeFileAtomic(folder + "Big.Equ", trading);
    files::writeFileAtomic(folder + "Big.Hin", "H1,AA\r\nH2,BB\r\nH3,CC\r\n");
    files::writeFileAtomic(folder + "brokers.dat", "A,1,Alpha,,,AA\r\nB,2,Beta,,,BB\r\n");
    // Built from the same bytes that went to the trading file. The sorted half feeds the history
    // list, and both halves are what the reference of the first pair writes.
    built = selective::BuildEventFiles(trading, false, st.UnitCostFormat);
    events = built.sorted;
    // 5,000 runs of 20 lots over the seven slots, and the same lots in seven runs.
    static const char* const kSlots[] = {"", "1", "2", "3", "4", "5", "6"};
    for (int runs : {5000, 7}) {
      std::string& out = byBroker[runs == 7 ? 1 : 0];
      // The added one rounds up so that seven runs hold all the lots: at 14,286 a run, lot 99,999
      // falls in run 6, while 14,285 would leave five lots for an eighth run. For 5,000 it gives
      // 21 lots a run.
      const int per = kBrokerLots / runs + 1;
      for (int i = 0; i < kBrokerLots; ++i) {
        core::TradingRecord r = lotOf(i);
        // The slot changes each `per` lots and starts again after seven. Apart from this field the
        // two files hold the same lots, so a difference in time comes from the number of runs.
        r.BrokerNo = kSlots[(i / per) % 7];
        out += r.write();
      }
    }
  }
  // Sets up a run over the caller's grids that takes its events or lots from Temp.Wk3. Nothing is
  // written there by this method, so the file has to be in place before a list is loaded.
  selective::ListRun runOver(Grids& g, const char* kind) {
    selective::ListRun run{sys, g.trading, g.dividends, kind, folder + "Temp.Wk3", ""};
    run.TotalRowHeight = 300;
    run.LoadingList = true;
    run.NoTradingDataShown = 1;
    return run;
  }
};

// What the history list writes, row by row, taken once from a filled grid.
struct Rows {
  // `texts` and `kind` go in step, one entry for each grid row from row 2. Column `c` of the grid
  // is at `c - 1` in the inner vector.
  std::vector<std::vector<std::string>> texts;
  std::vector<char> kind;  // 'e' event, 's' sale, 't' total
};

Rows rowsOf(const ui::Grid& g) {
  Rows out;
  for (int r = 2; r <= g.maxRow(); ++r) {
    std::vector<std::string> t;
    for (int c = 1; c <= g.maxCol(); ++c) t.push_back(g.textRC(r, c));
    // Column 3 decides the kind. The match is exact, including the space before "Total:", so a
    // changed label would make the row an ordinary event and the reference would lose its total or
    // sale formatting.
    const std::string label = g.textRC(r, 3);
    out.kind.push_back(label == " Total:" || label == "TOTALS" ? 't' : label == "Sell" ? 's' : 'e');
    out.texts.push_back(std::move(t));
  }
  return out;
}

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  bench::pair(
      "the events of 50,000 lots, sorted", "reading the trading file and writing both work files",
      [desk](benchmark::State& st) {
        auto d = desk();
        // Grids and run are made outside the loop, so only the building of the events is timed.
        Grids g(15);
        auto run = d->runOver(g, "History");
        for (auto _ : st) selective::BuildTradingEvents(run);
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          const std::string t = files::readFile(d->folder + "Big.Equ");
          benchmark::DoNotOptimize(t.size());
          // Writes contents prepared beforehand, which leaves the making and sorting of events as
          // the difference from the subject.
          files::writeFilesAtomic({{d->folder + "Temp.Wk4", d->built.unsorted},
                                   {d->folder + "Temp.Wk3", d->built.sorted}});
        }
      });
  // Shared with the reference below and filled on its first call, because the benchmark library
  // may call a function several times while it settles the number of passes.
  auto rows = std::make_shared<Rows>();
  bench::pair(
      "the history list of about 85,000 events",
      "filling the same texts and row formats into a plain grid",
      [desk](benchmark::State& st) {
        auto d = desk();
        // Put back before timing, because the other benchmarks in this file use Temp.Wk3 as well
        // and may have left other contents in it.
        files::writeFileAtomic(d->folder + "Temp.Wk3", d->events);
        for (auto _ : st) {
          Grids g(15);
          auto run = d->runOver(g, "History");
          selective::LoadTradingEvents(run);
          benchmark::DoNotOptimize(g.trading.maxRow());
        }
      },
      [desk, rows](benchmark::State& st) {
        auto d = desk();
        if (rows->texts.empty()) {
          Grids model(15);
          auto run = d->runOver(model, "History");
          // The model is filled once from the events in memory, outside the timed loop. Taking the
          // texts from the list itself keeps the reference's rows equal to the subject's.
          selective::FillEventList(run, d->events);
          *rows = rowsOf(model.trading);
        }
        const core::State& s = d->sys.state;
        files::writeFileAtomic(d->folder + "Temp.Wk3", d->events);
        for (auto _ : st) {
          // The contents are not needed, as the texts come from `rows`; the read is there because
          // the subject also loads its events from this file.
          benchmark::DoNotOptimize(files::readFile(d->folder + "Temp.Wk3").size());
          Grids g(15);
          ui::Grid& grid = g.trading;
          for (std::size_t i = 0; i < rows->texts.size(); ++i) {
            const int r = selective::AppendRow(grid);
            const char kind = rows->kind[i];
            // The whole row's font is set first, since a sale then gets dark red over columns 2 to
            // 6 and 9 to 10. In the other order this call would cover the narrower ones.
            selective::RowFont(grid, s, r, 1, 15, kind == 't', 0);
            for (int c = 1; c <= 15; ++c) grid.setTextRC(r, c, rows->texts[i][c - 1]);
            if (kind == 's') {
              selective::RowFont(grid, s, r, 2, 6, false, selective::kDarkRed);
              selective::RowFont(grid, s, r, 9, 10, false, selective::kDarkRed);
            }
            // The same 300 that `runOver` gives the list as its total row height.
            if (kind == 't') grid.SetRowHeight(r, r, 300, false);
          }
          selective::FinishList(grid, 4, 10);
        }
      });
  // Makes a benchmark for one of the two prepared files. The returned function holds its own copy
  // of `desk` and `which`, so it stays usable after registration ends.
  const auto byBroker = [desk](int which) {
    return [desk, which](benchmark::State& st) {
      auto d = desk();
      files::writeFileAtomic(d->folder + "Temp.Wk3", d->byBroker[which]);
      for (auto _ : st) {
        Grids g(35);
        auto run = d->runOver(g, "ByBroker");
        selective::LoadTradingByBroker(run);
        benchmark::DoNotOptimize(g.trading.maxRow());
      }
    };
  };
  bench::pair("the by-broker list of 100,000 lots in 5,000 runs", "the same lots in 7 runs",
              byBroker(0), byBroker(1));
  return true;
}();

}  // namespace
