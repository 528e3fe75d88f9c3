// The current equity status report against reading the files it reads once (trading file,
// price file, codes list, dividends), at one size and at twice that size; and the finishing of
// a report grid (alignments, column widths, row heights) against filling it.
#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/errors.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/graph.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "report_fixture.h"
#include "reports/current/equity_status.h"

namespace {

using bench::QuietErrors;
// Times the equity status report against one read of its input files, the same report at two
// sizes, and the finishing of a large grid against filling it. Portfolio writes the input files
// and sets up the state that points at them; report and readOnce turn a function yielding a
// portfolio into a benchmark body. One and Two fix the scale in a default constructor, so each
// size is a type that bench::lazily can be given.
const auto& codeOf = bench::orderedCode;

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {
    SS1.setMaxCol(9);
    SS1.setMaxRow(1);
  }
};

// `scale` times 10,000 lots over 3,000 codes (one in eight a short sell, one in eight sold in
// the year), 3,000 prices and 3,000 names per scale, and 20,000 dividends per scale.
struct Portfolio {
  core::State state;
  std::string folder;
  explicit Portfolio(unsigned scale) {
    // The scale is part of the folder name, so the two sizes, which use the same file names, do
    // not overwrite each other.
    folder = bench::workFolder() + "status" + std::to_string(scale) + "/";
    files::createFolder(folder);
    state.PortfolioDataFolder = state.MarketValuesFolder = state.TempFolder = folder;
    state.EquityFileName = "Big.Equ";
    state.DividendFileName = "Big.Div";
    state.UseCurrentHoldings = true;
    // Must agree with the price file 30Jun08.mv written below. The purchases, dividends and sales
    // are all dated before this day.
    state.ValuationDate = "30/6/08";
    state.ReportPriceFormat = "######0.00##";
    for (auto& e : state.ReportStyleTable)
      e = {"Arial", "10", "False", "False", "False", "False", "0"};
    const unsigned codes = 3000 * scale;
    std::string bytes;
    for (unsigned i = 0; i < 10000 * scale; ++i) {
      core::TradingRecord r;
      // Integer division spreads the lots evenly and keeps them grouped by code: at scale 1, lots
      // 0 to 3 get code 0, lots 4 to 6 code 1, and lot 9,999 code 2,999. The product grows with
      // the square of the scale and fits 32 bits up to scale 11.
      r.Code = codeOf(i * codes / (10000 * scale));
      // At scale 1 this makes 1,250 lots of type Z, 1,250 of S and 7,500 of B.
      r.TransType = i % 8 == 0 ? "Z" : i % 8 == 1 ? "S" : "B";
      r.BuyDate = "20070101";
      r.SellDate = "20080101";
      r.Units = rt::Currency::fromInt(100 + i % 900);
      r.BuyTotal = rt::Currency::fromInt(1500);
      r.SellTotal = rt::Currency::fromInt(1700);
      // Kept equal to the sale total less the purchase total, 1,700 - 1,500.
      r.GainLoss = rt::Currency::fromInt(200);
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    bytes.clear();
    for (unsigned i = 0; i < 20000 * scale; ++i) {
      core::DividendRecord r;
      // Dividends cycle through the codes, so unlike the lots they are not grouped. At scale 1
      // each code gets six, and the first 2,000 codes a seventh.
      r.Code = codeOf(i % codes);
      r.DivDate = "20071015";
      r.DivType = "D";
      r.Franked = rt::Currency::fromInt(10);
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.DividendFileName, bytes);
    bytes.clear();
    std::string mv;
    // Prices and names come from one loop over the codes used for the lots, so each lot has both.
    // Prices run from 1.25 at code 0 to 50.25 at code 49, then start again.
    for (unsigned i = 0; i < codes; ++i) {
      mv += codeOf(i) + "," + std::to_string(1 + i % 50) + ".25\r\n";
      core::ASXCodeRecord a;
      a.Code = codeOf(i);
      a.Name = codeOf(i) + " LIMITED";
      a.IndClass = "005";
      bytes += a.write();
    }
    files::writeFileAtomic(folder + "30Jun08.mv", mv);
    files::writeFileAtomic(folder + "ASXCodes.lst", bytes);
  }
};

// Takes a function rather than a portfolio, so the files need not exist at registration. The sheet
// and graph are new in each pass, and making them is part of the time.
bench::Body report(std::function<std::shared_ptr<Portfolio>()> portfolio) {
  return [portfolio](benchmark::State& st) {
    auto f = portfolio();
    QuietErrors errors;
    for (auto _ : st) {
      Sheet sheet;
      reports::GraphTable graph;
      benchmark::DoNotOptimize(
          reports::ShowEQYStatus(f->state, errors, sheet.SS1, graph, "30Jun08.mv"));
    }
  };
}

bench::Body readOnce(std::function<std::shared_ptr<Portfolio>()> portfolio) {
  return [portfolio](benchmark::State& st) {
    auto f = portfolio();
    for (auto _ : st) {
      bench::readRecords<core::TradingRecord>(f->folder + "Big.Equ");
      bench::readRecords<core::DividendRecord>(f->folder + "Big.Div");
      // Both tables are built inside the pass, and the lookups below use them, so a read put off
      // until first use would be timed too.
      const core::MarketValues prices(f->state, "30Jun08.mv");
      const core::CodesList codes(f->state);
      benchmark::DoNotOptimize(prices.PriceFromMVFile("AAA"));
      benchmark::DoNotOptimize(codes.FindCompanyName("AAA"));
    }
  };
}

struct One : Portfolio {
  One() : Portfolio(1) {}
};
struct Two : Portfolio {
  Two() : Portfolio(2) {}
};

constexpr int kRows = 20000;

void fill(ui::Grid& g) {
  g.setMaxRow(kRows);
  // The largest product is 20,000 * 9 = 180,000, well within an int.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= 9; ++c) g.setTextRC(r, c, std::to_string(r * c) + ".00 ");
}

const bool registered = [] {
  auto one = bench::lazily<One>();
  auto two = bench::lazily<Two>();
  auto asOne = [one] { return std::static_pointer_cast<Portfolio>(one()); };
  auto asTwo = [two] { return std::static_pointer_cast<Portfolio>(two()); };
  bench::pair("equity status (10,000 lots, 3,000 codes, 20,000 dividends)",
              "reading the four files once", report(asOne), readOnce(asOne));
  // The baseline is the report at the first size, so a ratio near 2 means that the time grows in
  // step with the data.
  bench::pair("equity status at twice the size", "the same report at the first size", report(asTwo),
              report(asOne));
  bench::pair(
      "finishing a 20,000-row grid (alignments, widths, heights)", "filling it",
      [](benchmark::State& st) {
        Sheet sheet;
        fill(sheet.SS1);
        for (auto _ : st) {
          ui::Grid& g = sheet.SS1;
          // Together the blocks cover columns 1 to 9 once each, with one alignment call per block
          // instead of one per cell.
          const std::pair<int, int> blocks[] = {{3, 8}, {9, 9}, {1, 1}, {2, 2}};
          for (const auto& [c1, c2] : blocks) {
            // SetAlignment takes no range and acts on the selection, so this call has to come
            // first.
            g.SetSelection(1, c1, g.maxRow(), c2);
            g.SetAlignment(4, false, 1, 0);
          }
          g.SetColWidthAuto(1, 1, g.maxRow(), g.maxCol(), false);
          g.SetRowHeightAuto(1, 1, g.maxRow(), g.maxCol(), false);
        }
      },
      [](benchmark::State& st) {
        for (auto _ : st) {
          Sheet sheet;
          fill(sheet.SS1);
        }
      });
  return true;
}();

}  // namespace
