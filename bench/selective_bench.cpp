// The selective lists against the work they cannot avoid, on 30,000 dividends of 3,000 codes:
// the History list's dividends against reading the file and filling the same texts and row
// formats into plain grids; the dividend sort of the Date Order list against reading the file
// and writing it once.
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "scenario/test_host.h"
#include "selective/dividend_list.h"
#include "selective/list_run.h"
#include "selective/work_files.h"
#include "services/system.h"
#include "shell/boot.h"

namespace {

// The records' `i / 10` codes make 3,000 codes of ten records each, and `plainFill` puts a total
// row after each ten, so keep this a multiple of ten or the last group goes without its total.
constexpr int kDividends = 30000;

struct Grids : ui::Form {
  ui::Grid trading{*this, "SS1", 0};
  ui::Grid dividends{*this, "SS1", 1};
  Grids() : ui::Form("Grids") {}
};

struct Desk {
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  std::string folder, dividends;
  // Writes the dividend file once for both benchmark pairs. Work files and source file share one
  // folder, so the names used under it must stay distinct.
  Desk() {
    folder = bench::workFolder() + "selective/";
    files::createFolder(folder);
    sys = shell::boot(app, {});
    core::State& s = sys->state;
    s.PortfolioDataFolder = folder;
    s.TempFolder = folder;
    s.CurrentPortfolio = "Big";
    s.DividendFileName = "Big.Div";
    s.Font2Name = "Arial";
    s.Font2Size = "8";
    s.AllTransactions = true;
    for (auto& h : s.ExtendedDividendHeadings) h = {"unnamed", "1"};
    core::SetNumberFormats(s);
    core::DividendRecord r;
    r.DivType = "D";
    r.BankNo = "001";
    for (int i = 0; i < kDividends; ++i) {
      r.Code = "C" + std::to_string(i / 10);
      // Days stop at 28 so that the date exists in each month. The dates run out of order, since
      // record 11 falls on 12 December and record 12 on 13 January, and only 84 different dates
      // occur, so the date sort meets both disorder and many ties.
      r.DivDate = bench::dateKey(2000, 1 + i % 12, 1 + i % 28);
      r.Franked = rt::Currency::fromInt(100 + i % 50);
      r.Unfranked = rt::Currency::fromInt(i % 3);
      r.ImputedCredit = rt::Currency::fromDouble(42.86);
      r.ExtendedAmounts[3] = rt::Currency::fromInt(i % 7);
      dividends += r.write();
    }
    files::writeFileAtomic(folder + "Big.Div", dividends);
  }
  // Cuts the dividend grid back to its heading row before the run is handed out. The run works on
  // the caller's grids, so they must live as long as it does.
  selective::ListRun run(Grids& g) {
    g.dividends.setMaxCol(21);
    g.dividends.setMaxRow(1);
    return {.sys = *sys,
            .trading = g.trading,
            .dividends = g.dividends,
            .ListType = "History",
            .TradingWorkFile = folder + "Temp.Wk3",
            .DividendSourceFile = folder + "Big.Div",
            .ShownList = "Trading",
            .LoadingList = false,
            .NoTradingDataShown = 0,
            .NoDividendDataShown = 0,
            .TotalRowHeight = 360};
  }
  // The reference: each record's texts and its row's font, a total row's after each ten.
  void plainFill(Grids& f, const std::string& bytes) {
    ui::Grid& g = f.dividends;
    g.setMaxCol(21);
    g.setMaxRow(1);
    // Whole records only: the division drops a shorter tail, which keeps the `substr` below within
    // the bytes.
    const std::size_t n = bytes.size() / core::DividendRecord::kLength;
    for (std::size_t i = 0; i < n; ++i) {
      const auto r = core::DividendRecord::read(std::string_view(bytes).substr(
          i * core::DividendRecord::kLength, core::DividendRecord::kLength));
      // The row comes from the grid and not from `i`, because total rows shift what follows:
      // record 0 goes to row 2, record 9 to row 11, its total to row 12 and record 10 to row 13.
      int row = g.maxRow() + 1;
      g.setMaxRow(row);
      // `SetFont` takes no row, so the selection has to cover the row's 21 columns first.
      g.SetSelection(row, 1, row, 21);
      g.SetFont("Arial", 8, false, false, false, false, 0);
      g.setTextRC(row, 1, std::to_string(i + 1));
      g.setTextRC(row, 2, r.Code);
      g.setTextRC(row, 3, r.DivType);
      g.setTextRC(row, 4, r.DivDate);
      g.setTextRC(row, 5, rt::format(r.Franked, "########.00"));
      // The fill matches the amount of formatting and not the meaning of the figures: column 7
      // repeats the amount of column 5, and a total row shows its last record's amount without
      // adding up the ten.
      g.setTextRC(row, 7, rt::format(r.Franked, "########.00"));
      g.setTextRC(row, 8, rt::format(r.ImputedCredit, "########.00"));
      g.setTextRC(row, 13, rt::format(r.ExtendedAmounts[3], "########.00"));
      g.setTextRC(row, 20, r.Memo);
      g.setTextRC(row, 21, r.BankNo);
      if (i % 10 == 9) {
        row = g.maxRow() + 1;
        g.setMaxRow(row);
        g.SetSelection(row, 1, row, 21);
        g.SetFont("Arial", 8, true, false, false, false, 8388608);
        // The same 360 that `run` passes as `TotalRowHeight`; change the two together.
        g.SetRowHeight(row, row, 360, false);
        g.setTextRC(row, 3, " Total:");
        g.setTextRC(row, 5, rt::format(r.Franked, "########.00"));
      }
    }
    // Done once after the last row, as `maxRow()` must already include the total rows.
    g.SetColWidthAuto(1, 1, g.maxRow(), 21, false);
  }
};

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  bench::pair(
      "the History dividend list of 30,000 dividends",
      "reading the file and filling the same texts and row formats",
      [desk](benchmark::State& st) {
        // Fetched ahead of the loop so that building the desk and its file stays out of the
        // timing.
        auto d = desk();
        for (auto _ : st) {
          // A new form for each pass, because filling appends rows. Its construction is timed here
          // and in the reference alike.
          Grids g;
          selective::ListRun run = d->run(g);
          selective::LoadSelectiveDividends(run);
          benchmark::DoNotOptimize(g.dividends.maxRow());
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          Grids g;
          // The read belongs inside the loop, since the list it is compared with starts from the
          // file too.
          d->plainFill(g, files::readFile(d->folder + "Big.Div"));
          benchmark::DoNotOptimize(g.dividends.maxRow());
        }
      });
  bench::pair(
      "sorting 30,000 dividends by date", "reading the file and writing it once",
      [desk](benchmark::State& st) {
        auto d = desk();
        // One form and one run serve all passes here, so the timing holds the sort alone.
        Grids g;
        selective::ListRun run = d->run(g);
        for (auto _ : st) selective::SortDividendsByDate(run);
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st)
          files::writeFileAtomic(d->folder + "Temp.ref", files::readFile(d->folder + "Big.Div"));
      });
  return true;
}();

}  // namespace
