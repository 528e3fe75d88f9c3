// The transaction report against reading its two files once and filling a grid with the same
// texts and row formats, and at twice the size against the first; its re-lay into buys and
// sells against filling the grid once.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "report_fixture.h"
#include "reports/current/transaction_report.h"

namespace {

using bench::QuietErrors;
// Writes a trading file and a codes list at a chosen size, then times the report and its re-lay
// against plainer work on the same data. The report itself supplies the references' texts: it is
// run once, its cells are copied out, and later fills use that copy, so both sides put the same
// words in the grid. Fixtures and texts are fetched before the timed loops, and each pass starts
// with a new sheet so that no rows carry over from the last.
const auto& codeOf = bench::orderedCode;

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {
    SS1.setMaxCol(12);
    SS1.setMaxRow(1);
  }
};

// `scale` times 20,000 lots in code order over 3,000 codes, every other one sold (30,000
// rows), and a codes list of 3,000 names.
struct Trading {
  core::State state;
  std::string folder;
  // The scale is part of the folder's name, so the two sizes keep their files apart.
  explicit Trading(unsigned scale = 1) {
    folder = bench::workFolder() + "transactions" + std::to_string(scale) + "/";
    files::createFolder(folder);
    state.PortfolioDataFolder = state.TempFolder = folder;
    state.EquityFileName = "Big.Equ";
    state.PriceFormat = "#######.00##";
    state.AllTransactions = true;
    for (auto& e : state.ReportStyleTable)
      e = {"Arial", "10", "False", "False", "False", "False", "0"};
    // Both counts grow with the scale, which leaves the number of lots to a code unchanged at the
    // larger size.
    const unsigned kLots = 20000 * scale, kCodes = 3000 * scale;
    std::string bytes;
    for (unsigned i = 0; i < kLots; ++i) {
      core::TradingRecord r;
      // Multiplying before dividing spreads the lots evenly in code order: lots 0 to 6 get code 0,
      // lot 7 gets 21,000 / 20,000 = 1, and lot 19,999 gets 2,999. With 32-bit unsigned numbers
      // the product fits up to scale 8 and would wrap at 9.
      r.Code = codeOf(i * kCodes / kLots);
      // The type alone marks a lot as sold, as the sale fields below are filled for every lot. At
      // scale 1, 10,000 unsold lots of one row and 10,000 sold lots of two make the 30,000 rows.
      r.TransType = i % 2 ? "S" : "B";
      r.BuyDate = bench::dateKey(2007, i % 12 + 1, 15);
      r.SellDate = "20080301";
      r.BuyPrice = 1.25f;
      r.Units = rt::Currency::fromInt(100 + i % 900);
      r.BuyCosts = rt::Currency::fromInt(20);
      r.BuyGST = rt::Currency::fromInt(2);
      r.BuyTotal = rt::Currency::fromInt(1500);
      r.SellPrice = rt::Currency::fromInt(2);
      r.SellTotal = rt::Currency::fromInt(1700);
      r.CertNo = "C" + std::to_string(i);
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    // The buffer is used again for the codes list, which would otherwise begin with the trading
    // records.
    bytes.clear();
    for (unsigned i = 0; i < kCodes; ++i) {
      core::ASXCodeRecord a;
      a.Code = codeOf(i);
      a.Name = codeOf(i) + " LIMITED";
      bytes += a.write();
    }
    files::writeFileAtomic(folder + "ASXCodes.lst", bytes);
  }
};

// The rows the report lays, as texts: what the references fill the grid with.
std::vector<std::array<std::string, 12>> reportRows(Trading& t) {
  Sheet sheet;
  QuietErrors errors;
  reports::ShowTrans(t.state, errors, sheet.SS1, true);
  // Sized only after the report has run, since the report settles how many rows there are. Grid
  // cells count from 1 and the arrays from 0.
  std::vector<std::array<std::string, 12>> rows(static_cast<std::size_t>(sheet.SS1.maxRow()));
  for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
    for (int c = 1; c <= 12; ++c) rows[r - 1][c - 1] = sheet.SS1.textRC(r, c);
  return rows;
}

// Rows are made first, then each is formatted and given its texts, so the reference bears the cost
// of formats as well as of words.
void fill(const core::State& s, ui::Grid& g, const std::vector<std::array<std::string, 12>>& rows) {
  g.setMaxRow(static_cast<int>(rows.size()));
  for (int r = 1; r <= g.maxRow(); ++r) {
    reports::FormatRow(s, g, r, 5);
    for (int c = 1; c <= 12; ++c) g.setTextRC(r, c, rows[r - 1][c - 1]);
  }
}

// Gives the larger size a constructor without arguments, which lets bench::lazily name it by type
// alone.
struct Twice : Trading {
  Twice() : Trading(2) {}
};

bench::Body report(std::function<std::shared_ptr<Trading>()> trading) {
  return [trading](benchmark::State& st) {
    auto t = trading();
    QuietErrors errors;
    for (auto _ : st) {
      Sheet sheet;
      benchmark::DoNotOptimize(reports::ShowTrans(t->state, errors, sheet.SS1, true));
    }
  };
}

const bool registered = [] {
  auto trading = bench::lazily<Trading>();
  auto twice = bench::lazily<Twice>();
  // Held by shared pointer because the bodies outlive this lambda, and because copies of `texts`
  // must all see the one set of rows. An empty vector means the report has not yet been run for
  // them.
  auto rows = std::make_shared<std::vector<std::array<std::string, 12>>>();
  auto texts = [trading, rows]() -> const std::vector<std::array<std::string, 12>>& {
    if (rows->empty()) *rows = reportRows(*trading());
    return *rows;
  };
  bench::pair(
      "transaction report (20,000 lots, 30,000 rows, 3,000 names)",
      "reading both files once and filling the grid with its rows",
      [trading](benchmark::State& st) {
        auto t = trading();
        QuietErrors errors;
        for (auto _ : st) {
          Sheet sheet;
          benchmark::DoNotOptimize(reports::ShowTrans(t->state, errors, sheet.SS1, true));
        }
      },
      [trading, texts](benchmark::State& st) {
        auto t = trading();
        // Called before the loop, as the first call runs the whole report and would otherwise be
        // charged to the reference.
        const auto& rows = texts();
        for (auto _ : st) {
          Sheet sheet;
          bench::readRecords<core::TradingRecord>(t->folder + "Big.Equ");
          const core::CodesList codes(t->state);
          // One name is looked up so that the reading of the codes list is counted whether it
          // happens on construction or on first use.
          benchmark::DoNotOptimize(codes.FindCompanyName("AAA"));
          fill(t->state, sheet.SS1, rows);
        }
      });
  bench::pair("transaction report at twice the size", "the same report at the first size",
              report([twice] { return std::static_pointer_cast<Trading>(twice()); }),
              report(trading));
  bench::pair(
      "its re-lay as buys and sells", "filling the grid once with its rows",
      [trading](benchmark::State& st) {
        auto t = trading();
        QuietErrors errors;
        for (auto _ : st) {
          // The re-lay needs a freshly laid sheet and its date keys, so the report is run anew in
          // each pass with the clock stopped. The sheet is destroyed after the clock restarts, as
          // it is in the reference, so that cost falls on both sides.
          st.PauseTiming();
          Sheet sheet;
          auto keys = reports::ShowTrans(t->state, errors, sheet.SS1, true).dateKeys;
          st.ResumeTiming();
          benchmark::DoNotOptimize(reports::ListBuysAndSells(t->state, sheet.SS1, keys));
        }
      },
      [trading, texts](benchmark::State& st) {
        auto t = trading();
        const auto& rows = texts();
        for (auto _ : st) {
          Sheet sheet;
          fill(t->state, sheet.SS1, rows);
        }
      });
  return true;
}();

}  // namespace
