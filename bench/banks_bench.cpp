// A bank statement of 30,000 items against the file work it cannot avoid: opening its window
// against reading the file and a plain fill of the same grid cells; Sort by date against
// copying the file; the balances after one amount edit against reading the file; Save against
// writing the file.
#include <memory>
#include <random>
#include <string>

#include "banks/banks_statement_window.h"
#include "banks/windows.h"
#include "bench_support.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace {

constexpr int kItems = 30000;

// The statement of shared bank 1, its items in no date order; the system booted on a quiet
// host with the bank windows.
struct Desk {
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  std::string folder, bytes, path;
  banks::BankDetails details{"062-000 1234", "Everyday Cheque", "Cheque"};
  Desk() {
    folder = bench::workFolder() + "banks/";
    files::createFolder(folder);
    shell::BootOptions options;
    options.defineWindows = banks::DefineBankWindows;
    sys = shell::boot(app, options);
    core::State& state = sys->state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.CurrentPortfolio = "Big";
    state.Font1Name = "Arial";
    state.Font1Size = "8";
    state.BankOn = true;
    state.LimitBanks = -1;
    state.BankCount = 10;
    std::mt19937 random(7);
    core::BankItemRecord item;
    for (int i = 0; i < kItems; ++i) {
      const int year = 2000 + int(random() % 9), month = 1 + int(random() % 12);
      item.ItemDate = bench::dateKey(year, month, 1 + int(random() % 28));
      item.Particulars = "Item " + std::to_string(i);
      item.Debit = i % 3 == 0 ? rt::Currency::fromInt(1 + random() % 900) : rt::Currency{};
      item.Credit = i % 3 != 0 ? rt::Currency::fromInt(1 + random() % 500) : rt::Currency{};
      bytes += item.write();
    }
    path = folder + "Bank1.Dat";
    files::writeFileAtomic(path, bytes);
  }
  banks::BankAC& open() {
    auto& w = app.form<banks::BankAC>();
    w.show();
    w.Open(1, details);
    return w;
  }
  // Closed as a person's command closes it: the window is gone once the event ends.
  void close(banks::BankAC& w) {
    ui::Application::UserEvent event(app);
    w.unload();
  }
};

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {}
};

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  auto readFile = [desk](benchmark::State& st) {
    auto d = desk();
    for (auto _ : st) benchmark::DoNotOptimize(files::readFile(d->path));
  };
  bench::pair(
      "opening a statement of 30,000 items", "reading the file and a plain fill of the cells",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          auto& w = d->open();
          benchmark::DoNotOptimize(w.SS1.maxRow());
          d->close(w);
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          const std::string bytes = files::readFile(d->path);
          Sheet sheet;
          const int n = static_cast<int>(bytes.size() / 64);
          sheet.SS1.setMaxCol(6);
          sheet.SS1.setMaxRow(n);
          for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= 6; ++c)
              sheet.SS1.setTextRC(r, c, std::string(bytes.data() + (r - 1) * 64 + 1, 8));
          benchmark::DoNotOptimize(sheet.SS1.maxRow());
        }
      });
  bench::pair(
      "Sort by date of 30,000 items", "copying the file",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          st.PauseTiming();
          auto& w = d->open();
          st.ResumeTiming();
          w.bmSort.Click();
          st.PauseTiming();
          d->host.expectMessage(banks::BankAC::kChanged, ui::vbNo);
          d->close(w);
          st.ResumeTiming();
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) files::writeFileAtomic(d->folder + "copy.Dat", files::readFile(d->path));
      });
  bench::pair(
      "the balances after one amount edit (30,000 items)", "reading the file",
      [desk](benchmark::State& st) {
        auto d = desk();
        auto& w = d->open();
        int i = 0;
        for (auto _ : st)
          benchmark::DoNotOptimize(w.SS1.editCell(15000, 3, ++i % 2 ? "12.5" : "7"));
      },
      readFile);
  bench::pair(
      "saving a statement of 30,000 items", "writing the file",
      [desk](benchmark::State& st) {
        auto d = desk();
        auto& w = d->open();
        for (auto _ : st) {
          // The "SAVED" notice's own time is passed at once.
          d->host.onModal("RecSav", [d](ui::Form&) { d->app.advance(600); });
          benchmark::DoNotOptimize(w.SaveBankAC());
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) files::writeFileAtomic(d->folder + "copy.Dat", d->bytes);
      });
  return true;
}();

}  // namespace
