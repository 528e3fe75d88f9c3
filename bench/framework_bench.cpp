// The report framework's two repeated paths: a zoom applied to a grid of 20,000 rows against
// filling that grid once (a zoom must not rebuild cells), and a report's layout read and
// stored among 1,000 other settings against one read and rewrite of the settings store (no
// re-read per field); a grid of 20,000 x 13 exported as text and as a workbook against writing
// the same texts with a plain loop; every row given a report font, one row at a time and as a
// run, against one font call on the whole block; and a report style loaded against one read of
// the settings store.
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/files/registry.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace {

constexpr int kRows = 20000, kCols = 13;

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") { SS1.setMaxCol(kCols); }
};

void fill(ui::Grid& g) {
  g.setMaxRow(kRows);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) g.setTextRC(r, c, std::to_string(r * c));
}

struct LayoutFixture {
  core::State state;
  Sheet sheet;
  LayoutFixture() {
    setenv("XDG_CONFIG_HOME", (bench::workFolder() + "config").c_str(), 1);
    files::createFolder(bench::workFolder() + "config");
    files::createFolder(bench::workFolder() + "config/zerb");
    state.RegAppName = "ZERB Investor Software";
    state.RegSection = "ZERB Portfolio Manager";
    state.ReportType = "CStatus";
    sheet.SS1.setMaxCol(23);
    for (int i = 0; i < 1000; ++i)
      files::saveSetting(state.RegAppName, state.RegSection, "Other" + std::to_string(i),
                         "0,2,True,2304,1536,2304,1536");
    for (int c = 1; c <= 23; ++c) sheet.SS1.setColWidth(c, 1000 + c);
    reports::StoreReportLayout(state, "CStatus", sheet.SS1);
  }
};

const bool registered = [] {
  static Sheet zoomed;
  fill(zoomed.SS1);
  bench::pair(
      "zoom of a 20,000-row grid", "filling that grid once",
      [](benchmark::State& st) {
        int percent = 80;
        for (auto _ : st) {
          zoomed.SS1.setViewScale(percent);
          zoomed.SS1.Refresh();
          percent = percent == 80 ? 120 : 80;
        }
      },
      [](benchmark::State& st) {
        for (auto _ : st) {
          Sheet s;
          fill(s.SS1);
        }
      });
  static LayoutFixture layout;
  bench::pair(
      "a 23-column layout read and stored", "one read and rewrite of the settings store",
      [](benchmark::State& st) {
        for (auto _ : st) {
          reports::LoadReportLayout(layout.state, layout.sheet.SS1);
          reports::StoreReportLayout(layout.state, "CStatus", layout.sheet.SS1);
        }
      },
      [](benchmark::State& st) {
        for (auto _ : st) {
          const std::string bytes = files::readFile(files::registryFile());
          files::writeFileAtomic(files::registryFile(), bytes);
        }
      });
  static Sheet exported;
  fill(exported.SS1);
  const auto plainLines = [](benchmark::State& st) {
    for (auto _ : st) {
      std::string bytes;
      for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
          if (c > 1) bytes += ',';
          bytes += exported.SS1.textRC(r, c);
        }
        bytes += "\r\n";
      }
      files::writeFileAtomic(bench::workFolder() + "plain.csv", bytes);
    }
  };
  bench::pair(
      "a 20,000 x 13 grid saved as comma-separated text", "writing its texts as plain lines",
      [](benchmark::State& st) {
        for (auto _ : st)
          reports::WriteGridText(exported, "", bench::workFolder() + "grid.csv", false);
      },
      plainLines);
  bench::pair(
      "a 20,000 x 13 grid saved as a workbook", "writing its texts as plain lines",
      [](benchmark::State& st) {
        for (auto _ : st) exported.SS1.Write(bench::workFolder() + "grid.xls", 4);
      },
      plainLines);
  static LayoutFixture styled;
  reports::LoadReportFormat(styled.state);
  bench::pair(
      "every row of 20,000 given a report font", "one font call on the whole block",
      [](benchmark::State& st) {
        for (auto _ : st)
          for (int r = 1; r <= kRows; ++r) reports::FormatRow(styled.state, exported.SS1, r, 5);
      },
      [](benchmark::State& st) {
        for (auto _ : st) {
          exported.SS1.SetSelection(1, 1, kRows, kCols);
          exported.SS1.SetFont("Arial", 9, false, false, false, false, 0);
        }
      });
  // The reports style a run of rows of one element with one call, as the status window and the
  // transaction report do: the body of 20,000 rows against the same call made directly.
  bench::pair(
      "20,000 body rows given their report font as a run", "one font call on the whole block",
      [](benchmark::State& st) {
        for (auto _ : st)
          reports::FormatRows(exported.SS1, 1, kRows, reports::RowStyleOf(styled.state, 5));
      },
      [](benchmark::State& st) {
        for (auto _ : st) {
          exported.SS1.SetSelection(1, 1, kRows, kCols);
          exported.SS1.SetFont("Arial", 9, false, false, false, false, 0);
        }
      });
  bench::pair(
      "a report style loaded (eight settings)", "one setting read from the settings store",
      [](benchmark::State& st) {
        for (auto _ : st) reports::LoadReportFormat(styled.state);
      },
      [](benchmark::State& st) {
        for (auto _ : st)
          benchmark::DoNotOptimize(
              files::getSetting(styled.state.RegAppName, styled.state.RegSection, "0.0"));
      });
  return true;
}();

}  // namespace
