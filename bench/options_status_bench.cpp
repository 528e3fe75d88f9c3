// The current options status report against reading once the files it reads (options file,
// price file, codes list): 5,000 option records over 500 codes.
#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/graph.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "report_fixture.h"
#include "reports/current/options_status.h"

namespace {

// Times the current options status report in two ways: against reading its input files once, and
// against itself on half the data. The fixture writes option records, prices and names into a
// folder of its own and sets up a state that points there. Each timed round builds a new sheet and
// graph table, so the report starts with nothing left from the round before. The second size is
// the same fixture with its counts doubled.
struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {
    SS1.setMaxCol(10);
    SS1.setMaxRow(1);
  }
};

// Ten records a code, of the four opening kinds and some closings; 3,000 prices and names.
struct Options {
  core::State state;
  std::string folder;
  explicit Options(unsigned scale = 1) {
    // The scale is part of the folder name because both sizes use the same file names and would
    // otherwise overwrite each other.
    folder = bench::workFolder() + "optstat" + std::to_string(scale) + "/";
    files::createFolder(folder);
    state.PortfolioDataFolder = state.MarketValuesFolder = folder;
    state.OptionFileName = "Big.Opt";
    state.ReportPriceFormat = "######0.00##";
    for (auto& e : state.ReportStyleTable)
      e = {"Arial", "10", "False", "False", "False", "False", "0"};
    // Picked by i % 10, so each code gets the same ten: eight openings, with one "CS" and one "BC"
    // as the closings.
    static const char* kTypes[] = {"CB", "CB", "PB", "WC", "WP", "CS", "CB", "PB", "WC", "BC"};
    std::string bytes;
    for (unsigned i = 0; i < 5000 * scale; ++i) {
      core::OptionRecord r;
      // Ten records in a row share a code, which makes 500 codes for each unit of scale. The price
      // loop below adds "KO1" to that same number of codes; the two must stay in step for each
      // option to have a price and a name.
      r.OptCode = bench::orderedCode(i / 10) + "KO1";
      r.OptType = kTypes[i % 10];
      r.Contracts = rt::Currency::fromInt(10);
      // Every third record is fully open, the others have 4 of their 10 contracts left.
      r.OpenContracts = rt::Currency::fromInt(i % 3 == 0 ? 10 : 4);
      r.TotalAmount = rt::Currency::fromInt(2530);
      r.AvgContractCost = 253.0f;
      r.UnitsPerContract = rt::Currency::fromInt(1000);
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.OptionFileName, bytes);
    // The option records are already on disk; the buffer is reused for the codes list, which must
    // not begin with them.
    bytes.clear();
    std::string mv;
    for (unsigned i = 0; i < 3000 * scale; ++i) {
      const std::string code = bench::orderedCode(i) + (i < 500 * scale ? "KO1" : "");
      // 10 + i % 80 runs from 10 to 89, so there are two decimals each time: i = 85 gives "0.15".
      mv += code + ",0." + std::to_string(10 + i % 80) + "\r\n";
      core::ASXCodeRecord a;
      a.Code = code;
      a.Name = code + " OPTION";
      bytes += a.write();
    }
    files::writeFileAtomic(folder + "30Jun08.mv", mv);
    files::writeFileAtomic(folder + "ASXCodes.lst", bytes);
  }
};

// A type of its own because the lazy fixture is chosen by type, with no place for a scale
// argument. It holds 10,000 records, 1,000 option codes and 6,000 prices.
struct Twice : Options {
  Twice() : Options(2) {}
};

bench::Body report(std::function<std::shared_ptr<Options>()> options) {
  return [options](benchmark::State& st) {
    auto f = options();
    bench::QuietErrors errors;
    for (auto _ : st) {
      Sheet sheet;
      reports::GraphTable graph;
      benchmark::DoNotOptimize(
          reports::ShowOptStatus(f->state, errors, sheet.SS1, graph, "30Jun08.mv"));
    }
  };
}

const bool registered = [] {
  auto options = bench::lazily<Options>();
  auto twice = bench::lazily<Twice>();
  // The ratio shows how the report grows: about two if the cost follows the number of records,
  // near four if it follows the square.
  bench::pair("options status at twice the size", "the same report at the first size",
              report([twice] { return std::static_pointer_cast<Options>(twice()); }),
              report(options));
  bench::pair(
      "options status (5,000 records, 500 codes)", "reading the three files once",
      [options](benchmark::State& st) {
        auto f = options();
        bench::QuietErrors errors;
        for (auto _ : st) {
          Sheet sheet;
          reports::GraphTable graph;
          benchmark::DoNotOptimize(
              reports::ShowOptStatus(f->state, errors, sheet.SS1, graph, "30Jun08.mv"));
        }
      },
      [options](benchmark::State& st) {
        auto f = options();
        for (auto _ : st) {
          const std::string bytes = files::readFile(f->folder + "Big.Opt");
          // The bound takes whole records only, so a shorter remainder at the end would not be
          // read.
          for (std::size_t at = 0; at + core::OptionRecord::kLength <= bytes.size();
               at += core::OptionRecord::kLength)
            benchmark::DoNotOptimize(core::OptionRecord::read(
                std::string_view(bytes).substr(at, core::OptionRecord::kLength)));
          // Building the two lookups and asking each for one code stands for the reading of the
          // price file and the codes list.
          const core::MarketValues prices(f->state, "30Jun08.mv");
          const core::CodesList codes(f->state);
          benchmark::DoNotOptimize(prices.PriceFromMVFile("AAAKO1"));
          benchmark::DoNotOptimize(codes.FindCompanyName("AAAKO1"));
        }
      });
  return true;
}();

}  // namespace
