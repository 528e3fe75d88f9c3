// Market value files of 3,000 and 30,000 lines: loaded into a grid, sorted and saved as the
// market prices window does, against reading and writing the file once and filling a grid
// with the same texts in a plain loop; and the removal of codes no portfolio holds on 3,000
// rows with 2,000 held codes, against filling the grid once.
#include <string>
#include <vector>

#include "bench_support.h"
#include "marketvalues/mv_file.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace {

using marketvalues::PriceRow;

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") { SS1.setMaxCol(2); }
};

// Codes AAA, AAB, ... in a scrambled order, prices with 2 to 5 decimals.
std::string code(int i) {
  // 7919 shares no factor with 17,576 (26 cubed), so the first 17,576 values of i give different
  // letters; the number added at the end keeps later ones apart. For i = 1, k is 7919 and the code
  // LSP0. With a 32-bit int the product overflows above i = 271,181.
  const int k = (i * 7919) % 17576;
  return std::string{char('A' + k / 676), char('A' + k / 26 % 26), char('A' + k % 26)} +
         std::to_string(i / 17576);
}

std::string makeFile(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const int decimals = 2 + i % 4;
    std::string frac = std::to_string(10000 + i % 10000).substr(1, decimals);
    text += code(i) + "," + std::to_string(i % 97) + "." + frac + "\r\n";
  }
  return text;
}

void fill(ui::Grid& g, const std::vector<PriceRow>& rows) {
  g.setMaxRow(static_cast<int>(rows.size()));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    g.setTextRC(static_cast<int>(k) + 1, 1, rows[k].code);
    g.setTextRC(static_cast<int>(k) + 1, 2, rows[k].price);
  }
}

// Copies the texts out of the grid, so the result stays valid while fill overwrites that same
// grid. The third member of each row is left at its default.
std::vector<PriceRow> gridRows(const ui::Grid& g) {
  std::vector<PriceRow> rows;
  rows.reserve(static_cast<std::size_t>(g.maxRow()));
  for (int r = 1; r <= g.maxRow(); ++r) rows.push_back({g.textRC(r, 1), g.textRC(r, 2), {}});
  return rows;
}

void registerSize(int lines) {
  const std::string path = bench::workFolder() + std::to_string(lines) + ".mv";
  const std::string out = bench::workFolder() + std::to_string(lines) + "out.mv";
  files::writeFileAtomic(path, makeFile(lines));
  const std::string n = std::to_string(lines);
  // Parsed once at registration; the bodies capture copies, since this function's locals are gone
  // when it returns.
  const auto rows = marketvalues::ReadMVFile(path);

  // The baseline for both load and sort: the bytes are read but not parsed, and the grid is filled
  // from rows parsed beforehand.
  auto readAndFill = [path, rows](benchmark::State& st) {
    for (auto _ : st) {
      benchmark::DoNotOptimize(files::readFile(path));
      Sheet s;
      fill(s.SS1, rows);
    }
  };
  bench::pair(
      "load of " + n + " lines", "reading the file and filling a grid",
      [path](benchmark::State& st) {
        for (auto _ : st) {
          Sheet s;
          fill(s.SS1, marketvalues::ReadMVFile(path));
        }
      },
      readAndFill);
  bench::pair(
      "Sort List of " + n + " lines", "reading the file and filling a grid",
      [rows](benchmark::State& st) {
        Sheet s;
        for (auto _ : st) {
          // The unsorted rows are put back outside the timing; otherwise each later iteration
          // would sort a list already in order.
          st.PauseTiming();
          fill(s.SS1, rows);
          st.ResumeTiming();
          fill(s.SS1, marketvalues::SortPriceRows(gridRows(s.SS1)));
        }
      },
      readAndFill);
  bench::pair(
      "save of " + n + " lines", "writing the file once",
      [rows, out](benchmark::State& st) {
        Sheet s;
        fill(s.SS1, rows);
        // Collecting the rows from the grid is timed along with the write, while the other side
        // has its bytes ready before the loop.
        for (auto _ : st) marketvalues::WriteMVFile(out, gridRows(s.SS1));
      },
      [path, out](benchmark::State& st) {
        const std::string bytes = files::readFile(path);
        for (auto _ : st) files::writeFileAtomic(out, bytes);
      });
}

const bool registered = [] {
  registerSize(3000);
  registerSize(30000);
  const auto rows = marketvalues::ReadMVFile([] {
    const std::string path = bench::workFolder() + "held.mv";
    files::writeFileAtomic(path, makeFile(3000));
    return path;
  }());
  std::vector<std::string> held;
  // Whole-number division gives 0, 1, 3, 4, 6, 7 and so on up to 2998, leaving out every third
  // number. All 2,000 held codes are therefore different and in the file, and 1,000 of its 3,000
  // rows are unheld.
  for (int i = 0; i < 2000; ++i) held.push_back(code(i * 3 / 2));
  bench::pair(
      "removal of unheld codes, 3,000 rows and 2,000 held", "filling the grid once",
      [rows, held](benchmark::State& st) {
        Sheet s;
        for (auto _ : st) {
          st.PauseTiming();
          // The timed fill leaves only the rows HeldRows returned, so the full 3,000 are laid
          // again before each run.
          fill(s.SS1, rows);
          st.ResumeTiming();
          fill(s.SS1, marketvalues::HeldRows(gridRows(s.SS1), held));
        }
      },
      [rows](benchmark::State& st) {
        for (auto _ : st) {
          Sheet s;
          fill(s.SS1, rows);
        }
      });
  return true;
}();

}  // namespace
