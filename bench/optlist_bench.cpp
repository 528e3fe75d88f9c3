// The options list against the file work it cannot avoid, on 20,000 option records of 2,000
// codes: opening and refreshing the list against reading (and writing) the file and filling the
// same rows into a plain grid; saving it against writing the file; the brief report in date
// order against reading the file twice and its rows into a plain grid; the printed listing with
// a 10,000-code codes list against reading both files and printing the grid's texts one by one.
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/dates_numbers.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "options/opt_brief.h"
#include "options/opt_list.h"
#include "options/opt_listing.h"
#include "options/opttrans_window.h"
#include "options/windows.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace {

// Times the options list window and its reports on a booted system, against file access and a
// plain grid filled with the same kind of rows. The fixture boots the application on a test host,
// points the shared state at its own folder and writes the option records and codes list there.
// Some bodies open and unload the window in each round, others open it once and time a single
// action on it. Since all bodies share one desk, each must unload its window and detach its
// printer device before it ends.
constexpr int kRecords = 20000, kCodes = 10000;

// Two letters and a digit after "ABC" give 6,760 different codes, well above the 2,000 the option
// records need. 1999, the last of those, gives "ABCXY2".
std::string codeOf(int i) {
  std::string c = "ABC";
  c += char('A' + i % 26);
  c += char('A' + i / 26 % 26);
  c += char('0' + i / 676 % 10);
  return c;
}

struct Plain : ui::Form {
  // As a member it is constructed before the constructor body runs, so the body can size it.
  ui::Grid SS1{*this, "SS1"};
  Plain() : ui::Form("Plain") { SS1.move(0, 0, 11800, 7400); }
};

struct Desk {
  // The order of these members sets their lifetimes: host exists before app is built on it, and on
  // destruction app goes first, then sys, then host.
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  std::string folder, options;
  Desk() {
    folder = bench::workFolder() + "optlist/";
    files::createFolder(folder);
    shell::BootOptions boot;
    // Registers the options windows while the system boots; the benchmarks later open "OptTrans"
    // by that name.
    boot.defineWindows = [](services::System& s) { options::DefineOptionsWindows(s); };
    sys = shell::boot(app, boot);
    // A reference, so the settings below reach the state that the windows of this system work
    // with.
    core::State& state = sys->state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.CurrentPortfolio = "Big";
    state.OptionFileName = "Big.Opt";
    state.Font1Name = state.Font2Name = "Arial";
    state.Font1Size = state.Font2Size = "8";
    state.GridZoom = 100;
    state.AllTransactions = true;
    core::SetNumberFormats(state);
    core::OptionRecord r;
    r.ExpiryDate = "30/6/08";
    r.StrikePrice = rt::Currency::fromDouble(4.5);
    r.UnitsPerContract = rt::Currency::fromInt(1000);
    r.FormatMark = "7";
    r.BankNo = "0";
    for (int i = 0; i < kRecords; ++i) {
      // Ten records in a row share a code and carry links 1 to 10, purchases and sales
      // alternating.
      r.OptCode = codeOf(i / 10);
      r.OptType = i % 2 == 0 ? "CB" : "CS";
      // Dates jump about in file order, which leaves real sorting for the date-order report: i =
      // 11 is 12 December, i = 12 is 13 January.
      r.ContractDate = bench::dateKey(2007, 1 + i % 12, 1 + i % 28);
      r.LinkNo = static_cast<std::int16_t>(i % 10 + 1);
      r.Contracts = rt::Currency::fromInt(1 + i % 9);
      // Purchases stay fully open and sales have nothing open.
      r.OpenContracts = i % 2 == 0 ? r.Contracts : rt::Currency{};
      r.TotalAmount = rt::Currency::fromInt(100 + i % 500);
      r.ContractNo = "N" + std::to_string(i);
      options += r.write();
    }
    // The same bytes stay in the options member, so the references can write exactly what the list
    // was loaded from.
    files::writeFileAtomic(folder + "Big.Opt", options);
    std::string codes;
    for (int i = 0; i < kCodes; ++i) {
      core::ASXCodeRecord c;
      c.Code = codeOf(i);
      c.Name = "Company " + std::to_string(i);
      codes += c.write();
    }
    files::writeFileAtomic(folder + "ASXCodes.lst", codes);
  }
  // The reference of a list: the same rows' 27 texts into a plain grid, no style, no totals.
  void plainFill(const std::string& bytes) {
    auto& f = app.form<Plain>();
    ui::Grid& g = f.SS1;
    g.setMaxCol(27);
    const std::size_t n = bytes.size() / core::OptionRecord::kLength;
    // Two rows more than there are records, because the texts start in row 3: record 1 goes to row
    // 3 and the last to row n + 2.
    g.setMaxRow(static_cast<int>(n) + 2);
    for (std::size_t i = 0; i < n; ++i) {
      const auto r = core::OptionRecord::read(std::string_view(bytes).substr(
          i * core::OptionRecord::kLength, core::OptionRecord::kLength));
      auto cells = options::OptionCells(r, static_cast<std::int64_t>(i) + 1, sys->state);
      const int row = static_cast<int>(i) + 3;
      // Grid columns count from 1 and the cells from 0. Empty cells are skipped, and the others
      // are moved, as the row's cells are not used again.
      for (int c = 1; c <= 27; ++c)
        if (!cells[c - 1].empty()) g.setTextRC(row, c, std::move(cells[c - 1]));
    }
    // Part of the timed work, as the window's own unload is in the benchmark this is compared
    // with.
    f.unload();
  }
  // The reference of the brief report: its eight texts a row into a plain grid.
  void plainBrief(const std::string& bytes) {
    auto& f = app.form<Plain>();
    ui::Grid& g = f.SS1;
    g.setMaxCol(8);
    const std::size_t n = bytes.size() / core::OptionRecord::kLength;
    g.setMaxRow(static_cast<int>(n) + 2);
    for (std::size_t i = 0; i < n; ++i) {
      const auto r = core::OptionRecord::read(std::string_view(bytes).substr(
          i * core::OptionRecord::kLength, core::OptionRecord::kLength));
      // Rows start at 2 here, one earlier than in plainFill.
      const int row = static_cast<int>(i) + 2;
      g.setTextRC(row, 1, r.ContractDate);
      g.setTextRC(row, 2, rt::trim(r.ContractNo));
      // Count, strike and expiry are fixed texts, so the row pays for joining the particulars but
      // not for formatting those three.
      g.setTextRC(row, 4, options::BriefParticulars(r.OptCode, r.OptType, "1", "4.50", "30/6/08"));
      g.setTextRC(row, 6, std::to_string(r.TotalAmount.toDouble()));
      g.setTextRC(row, 8, std::to_string(i));
    }
    f.unload();
  }
};

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  bench::pair(
      "opening the options list on 20,000 records", "reading the file and filling a plain grid",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          // The cast relies on this name being registered for OptTrans. Opening and unloading both
          // count, and unloading lets the next round open the window again.
          auto* w = static_cast<options::OptTrans*>(d->sys->showForm("OptTrans"));
          benchmark::DoNotOptimize(w->SS1.maxRow());
          w->unload();
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) d->plainFill(files::readFile(d->folder + "Big.Opt"));
      });
  bench::pair(
      "refreshing the options list", "writing and reading the file, filling a plain grid",
      [desk](benchmark::State& st) {
        auto d = desk();
        // Opened before the loop and unloaded after it, so the figure holds the refresh alone.
        auto* w = static_cast<options::OptTrans*>(d->sys->showForm("OptTrans"));
        for (auto _ : st) w->RefreshOptionList();
        w->unload();
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          // Written under another name so that Big.Opt, which other benchmarks load, is left
          // untouched.
          files::writeFileAtomic(d->folder + "Temp.ref", d->options);
          d->plainFill(files::readFile(d->folder + "Temp.ref"));
        }
      });
  bench::pair(
      "saving the options list unchanged", "writing the file",
      [desk](benchmark::State& st) {
        auto d = desk();
        auto* w = static_cast<options::OptTrans*>(d->sys->showForm("OptTrans"));
        for (auto _ : st) benchmark::DoNotOptimize(w->SaveOptionList());
        w->unload();
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) files::writeFileAtomic(d->folder + "Big.Opt", d->options);
      });
  bench::pair(
      "the brief report in date order", "reading the file twice, its rows into a plain grid",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          options::OpenBriefOptions(*d->sys, options::BriefOrder::Date, {});
          // The call above hands back no window here, so it is looked up by type; it must be
          // unloaded for the next round to open a new one.
          auto* w = d->app.find<options::OptTrans>();
          benchmark::DoNotOptimize(w->SS1.maxRow());
          w->unload();
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          // This first read is thrown away on purpose: it is one of the two reads the reference
          // stands for, and the next line makes the other.
          benchmark::DoNotOptimize(files::readFile(d->folder + "Big.Opt"));
          d->plainBrief(files::readFile(d->folder + "Big.Opt"));
        }
      });
  bench::pair(
      "the printed listing with a 10,000-code codes list",
      "reading both files, printing the grid's texts one by one",
      [desk](benchmark::State& st) {
        auto d = desk();
        auto* w = static_cast<options::OptTrans*>(d->sys->showForm("OptTrans"));
        auto device = std::make_shared<ui::RecordingPrinter>();
        // The printer is shared by the whole program, so the recording device is set just for this
        // benchmark and taken off again after the loop.
        ui::printer().setDevice(device);
        core::State& s = d->sys->state;
        s.MarginRight = s.MarginBottom = 0.9f;
        for (auto _ : st) {
          // Made in each round, so loading the codes list is part of the listing's time, as
          // reading ASXCodes.lst is part of the reference's.
          const core::CodesList codes(s);
          options::PrintOptionListing(ui::printer(), s, w->SS1, {}, codes);
          st.PauseTiming();
          // The recorder keeps what is printed; emptying it off the clock stops the pages of
          // earlier rounds from piling up.
          device->docs.clear();
          st.ResumeTiming();
        }
        ui::printer().setDevice(nullptr);
        w->unload();
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        auto* w = static_cast<options::OptTrans*>(d->sys->showForm("OptTrans"));
        auto device = std::make_shared<ui::RecordingPrinter>();
        ui::printer().setDevice(device);
        for (auto _ : st) {
          benchmark::DoNotOptimize(files::readFile(d->folder + "Big.Opt"));
          benchmark::DoNotOptimize(files::readFile(d->folder + "ASXCodes.lst"));
          ui::Printer& p = ui::printer();
          // Leaves out the two rows above the records and the grid's last row.
          for (int r = 3; r < w->SS1.maxRow(); ++r) {
            for (int c = 1; c <= 27; ++c) {
              const std::string& t = w->SS1.textRC(r, c);
              if (t.empty()) continue;
              // Places the columns 500 apart, so column 27 starts at 13,500.
              p.setCurrentX(c * 500);
              p.Print(t, false);
            }
            // Ends the line once the cells of the row have been printed side by side.
            p.Print({}, true);
            // The row number decides the break, so the first page holds rows 3 to 40, 38 of them,
            // and later full pages hold 40.
            if (r % 40 == 0) p.NewPage();
          }
          p.EndDoc();
          st.PauseTiming();
          device->docs.clear();
          st.ResumeTiming();
        }
        ui::printer().setDevice(nullptr);
        w->unload();
      });
  return true;
}();

}  // namespace
