// The codes list of 10,000 codes: a heading click's sort of the grid, and the save (backup
// copy, atomic replace and the sort by code), each against copying the list's file; the save
// also against copying both files it writes.
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/sorts.h"
#include "core/state.h"
#include "lists/codes_list.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace {

// Times a heading sort of the codes grid and a save of the codes list, each against plain file
// copies. The registrar makes the rows once and writes ASXCodes.lst before it registers a pair,
// because the copying bodies read that file. Rows and state sit in shared pointers, so the bodies
// keep them alive after the registrar returns. This count sizes both the rows and the grid, and
// also seeds the generator.
constexpr int kCodes = 10000;

// A message raised during a save goes to stderr and ends the process, so a failed sort cannot pass
// for a fast one.
struct QuietHost : core::SortHost {
  void showMessage(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "sort failed: %s\n", text.c_str());
    std::abort();
  }
};

std::vector<lists::CodeRow> codes() {
  std::mt19937 random(kCodes);
  std::vector<lists::CodeRow> rows;
  for (int i = 0; i < kCodes; ++i) {
    std::string code;
    // The bound is drawn again at each step, which gives three to five letters. A fourth letter
    // needs a draw of 1 or 2 and a fifth needs a 2, so about 3 codes in 9 have three letters, 4
    // have four and 2 have five. Nothing here prevents duplicates.
    for (int k = 0; k < 3 + int(random() % 3); ++k) code += char('A' + random() % 26);
    rows.push_back(
        {code, "Company " + std::to_string(random() % 100000), std::to_string(random() % 300)});
  }
  return rows;
}

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {}
};

const bool registered = [] {
  const std::string folder = bench::workFolder();
  auto rows = std::make_shared<std::vector<lists::CodeRow>>(codes());
  auto state = std::make_shared<core::State>();
  state->PortfolioDataFolder = folder;
  files::writeFileAtomic(folder + "ASXCodes.lst", lists::CodesListBytes(*rows, false));
  auto copy = [folder](benchmark::State& st) {
    for (auto _ : st) files::copyFile(folder + "ASXCodes.lst", folder + "copy.lst");
  };
  bench::pair(
      "codes list: heading sort of 10,000 rows", "copying the file",
      [rows](benchmark::State& st) {
        Sheet sheet;
        for (auto _ : st) {
          // The grid is refilled off the clock because the last pass left it sorted; without this,
          // later passes would time a sort of rows already in order.
          st.PauseTiming();
          sheet.SS1.setMaxCol(3);
          sheet.SS1.setMaxRow(kCodes);
          for (int r = 1; r <= kCodes; ++r) {
            // Grid rows count from 1 and the vector from 0: row 1 takes element 0, row 10,000
            // takes element 9,999.
            const auto& row = (*rows)[std::size_t(r - 1)];
            sheet.SS1.setTextRC(r, 1, row.code);
            sheet.SS1.setTextRC(r, 2, row.name);
            sheet.SS1.setTextRC(r, 3, row.cls);
          }
          st.ResumeTiming();
          sheet.SS1.SortRange(1, 1, kCodes, 3, true, 1, 2, 0);
        }
      },
      copy);
  bench::pair(
      "codes list: save of 10,000 codes", "copying the file",
      [rows, state](benchmark::State& st) {
        QuietHost host;
        for (auto _ : st) lists::SaveCodesList(*state, host, false, *rows);
      },
      copy);
  // The least a save can do: the list and its backup each copied, synced.
  bench::pair(
      "codes list: save of 10,000 codes, against its two files", "copying the list and its backup",
      [rows, state](benchmark::State& st) {
        QuietHost host;
        for (auto _ : st) lists::SaveCodesList(*state, host, false, *rows);
      },
      [folder](benchmark::State& st) {
        for (auto _ : st) {
          files::copyFile(folder + "ASXCodes.lst", folder + "copy.lst");
          files::copyFile(folder + "ASXCodes.lst", folder + "copy.bak");
        }
      });
  return true;
}();

}  // namespace
