// The text, JUST DATA and data-service price updates against the plain work beneath them:
// 3,000 codes priced from each kind of file against reading the file once and writing 3,000
// price cells; the checks Select and OK run against reading the file once.
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/state.h"
#include "marketvalues/just_data.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_files.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_layout.h"
#include "marketvalues/update_by_source.h"
#include "marketvalues/update_window.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "prices_desk.h"
#include "services/system.h"

namespace {

// Times price updates from text, JUST DATA and data-service files, and the checks made on such
// files. One fixture, built on the shared prices desk, writes all the input files and remembers
// their paths. An update round opens the prices window and sets the state with the clock paused,
// times the update, then closes the window unsaved, again off the clock. The checks need no window
// and are compared with a single read of their file.
constexpr int kCodes = 3000;

using bench::codeOf;

// The price files, each of 3,000 codes in an order other than the grid's (the data-service
// file 5,000 lines, its extra codes held by nobody), and the system booted on a quiet host.
struct Files : bench::PricesDesk {
  std::string folder, comma, tab, aligned, justData, service, bigComma, bigJustData;
  Files() : bench::PricesDesk(kCodes) {
    folder = bench::workFolder() + "prices/";
    files::createFolder(folder);
    std::string c, t, a, jd = "ad20080307x\r\n", svc;
    for (unsigned k = 0; k < kCodes; ++k) {
      // 7 has no factor in common with 3,000, so stepping by it visits each code once, out of
      // order: k = 1 gives code 7 and k = 429 gives code 3. Prices run from 100 to 3099.
      const std::string code = codeOf((k * 7) % kCodes), price = std::to_string(k + 100);
      c += code + "," + price + ",x\r\n";
      t += code + "\t" + price + "\tx\r\n";
      a += code + "    " + price + ".25  x\r\n";
      jd += "c" + code + "sxa" + price + "f1h2l3v9\r\n";
    }
    // The same step works for 5,000. Numbers 0 to 2,999 are the codes on the desk and the other
    // 2,000 are the extra ones. The price made from k is the sixth field.
    for (unsigned k = 0; k < 5000; ++k)
      svc += codeOf((k * 7) % 5000) + ",20080115,1,2,3," + std::to_string(k + 100) + ",99999\r\n";
    comma = write("prices.csv", c);
    tab = write("prices.tab", t);
    aligned = write("prices.txt", a);
    justData = write("prices.jd", jd);
    service = write("15JAN08.ASX", svc);
    std::string big, bigJd = "ad20080307x\r\n";
    // 17,576 is 26 cubed. Code numbers start again after it, so each turns up five or six times in
    // the 100,000 lines. These two files serve the checks, not the updates.
    for (unsigned k = 0; k < 100000; ++k) {
      big += codeOf(k % 17576) + "," + std::to_string(k) + ",x\r\n";
      bigJd += "c" + codeOf(k % 17576) + "sxa" + std::to_string(k) + "\r\n";
    }
    bigComma = write("big.csv", big);
    bigJustData = write("big.jd", bigJd);
  }
  // Returns the full path for the caller to keep. folder must be set before the first call, as it
  // is in the constructor.
  std::string write(const std::string& name, const std::string& text) {
    files::writeFileAtomic(folder + name, text);
    return folder + name;
  }
};

void textUpdate(benchmark::State& st, const std::shared_ptr<Files>& f, const std::string& path,
                const char* layout, int fields) {
  // The same object as f->sys->state, so the assignments through either name below fill one state.
  core::State& in = f->sys->state;
  for (auto _ : st) {
    st.PauseTiming();
    marketvalues::MPrice& w = f->prices();
    // The state is filled again in each round, so an update finds the same input even if the one
    // before it changed these fields.
    f->sys->state.UpdateSource = "TXT";
    f->sys->state.FileExtension = layout;
    f->sys->state.ValuationDate = "7/3/08";
    in.ImportFilePath = path;
    in.ImportFileName.clear();
    in.TextFieldCount = fields;
    in.TextCodeColumn = 1;
    in.TextPriceColumn = 2;
    in.PriceDivisionFactor = 100;
    in.ServiceFileFormat = 0;
    st.ResumeTiming();
    marketvalues::UpdatePrices(*f->sys, w, "");
    st.PauseTiming();
    // Drops the window with its new prices, so the next round does not start from cells that are
    // already filled.
    f->closeUnsaved();
    st.ResumeTiming();
  }
}

// Calls the import directly instead of going through UpdatePrices, so what the update would have
// prepared has to be set up here. A missing progress bar is accepted and simply not set.
void serviceImport(benchmark::State& st, const std::shared_ptr<Files>& f) {
  core::State& in = f->sys->state;
  for (auto _ : st) {
    st.PauseTiming();
    marketvalues::MPrice& w = f->prices();
    in.ImportFilePath = f->service;
    in.ImportFileName = "15JAN08.ASX";
    in.ServiceFileFormat = 6106;
    // The update shows the bar over the rows before it hands over to the import.
    if (ui::ProgressBar* bar = marketvalues::MainProgressBar(*f->sys)) bar->setMax(kCodes);
    st.ResumeTiming();
    benchmark::DoNotOptimize(marketvalues::ImportDataServiceFile(*f->sys, w));
    st.PauseTiming();
    f->closeUnsaved();
    st.ResumeTiming();
  }
}

// The reference: the file read once, 3,000 price cells written.
void readAndFill(benchmark::State& st, const std::shared_ptr<Files>& f, const std::string& path) {
  for (auto _ : st) {
    st.PauseTiming();
    marketvalues::MPrice& w = f->prices();
    st.ResumeTiming();
    const std::string text = files::readFile(path);
    benchmark::DoNotOptimize(text);
    // Writes column 2 of each code's row with a constant text, so no parsing or matching is
    // included.
    for (int r = 1; r <= kCodes; ++r) w.SS1.setTextRC(r, 2, "1.00");
    st.PauseTiming();
    f->closeUnsaved();
    st.ResumeTiming();
  }
}

void readOnce(benchmark::State& st, const std::string& path) {
  for (auto _ : st) benchmark::DoNotOptimize(files::readFile(path));
}

// Registers nine pairs: five updates held against the read-and-fill reference and four checks or
// lookups of layout held against a single read, or fewer where a file kind has none.
const bool registered = [] {
  auto f = bench::lazily<Files>();
  const char* fill = "reading the file once, writing 3,000 price cells";
  struct Text {
    const char* name;
    // A pointer to member names the file without needing a fixture, so the table can be built at
    // registration while the files are written later.
    std::string Files::*path;
    const char* layout;
    int fields;
  };
  for (const Text& t :
       {Text{"3,000 codes from a 3,000-line comma file", &Files::comma, "Comma", 3},
        Text{"3,000 codes from a 3,000-line tab file", &Files::tab, "Tab", 3},
        Text{"3,000 codes from a 3,000-line column-aligned file", &Files::aligned, "SpcFile", 3},
        Text{"3,000 codes from a 3,000-line JUST DATA file", &Files::justData, "JD", 0}}) {
    // The lambdas copy t, because the loop variable is gone by the time the benchmarks run. Inside
    // them get() is needed, as shared_ptr offers no ->* of its own.
    bench::pair(
        t.name, fill,
        [f, t](benchmark::State& st) {
          auto files = f();
          textUpdate(st, files, files.get()->*t.path, t.layout, t.fields);
        },
        [f, t](benchmark::State& st) {
          auto files = f();
          readAndFill(st, files, files.get()->*t.path);
        });
  }
  bench::pair(
      "3,000 codes from a 5,000-line data-service file", fill,
      [f](benchmark::State& st) { serviceImport(st, f()); },
      [f](benchmark::State& st) { readAndFill(st, f(), f()->service); });
  bench::pair(
      "the line check of a 5,000-line data-service file", "reading the file once",
      [f](benchmark::State& st) {
        auto files = f();
        // The file is read inside the loop on both sides, so what the check costs is the
        // difference between the two figures.
        for (auto _ : st)
          benchmark::DoNotOptimize(
              marketvalues::CheckServiceLines(files::readFile(files->service), 6));
      },
      [f](benchmark::State& st) { readOnce(st, f()->service); });
  bench::pair(
      "the JUST DATA check of a 100,000-line file", "reading the file once",
      [f](benchmark::State& st) {
        auto files = f();
        for (auto _ : st)
          benchmark::DoNotOptimize(
              marketvalues::CheckJustData(files::readFile(files->bigJustData)));
      },
      [f](benchmark::State& st) { readOnce(st, f()->bigJustData); });
  bench::pair(
      "the layout of a 100,000-line comma file", "reading the file once",
      [f](benchmark::State& st) {
        auto files = f();
        for (auto _ : st)
          benchmark::DoNotOptimize(marketvalues::DetectLayout(files::readFile(files->bigComma)));
      },
      [f](benchmark::State& st) { readOnce(st, f()->bigComma); });
  return true;
}();

}  // namespace
