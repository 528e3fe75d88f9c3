// The equity edit dialog against the plain work beneath it: opening it on a sold parcel whose
// audit items lie near the end of a 100,000-item audit list, against reading that list once.
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "reports/framework/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"
#include "txnlist/row_edit.h"
#include "upkeep/trans_edit.h"
#include "upkeep/windows.h"

namespace {

constexpr int kItems = 100000;

core::AuditListEntry item(const std::string& date, long long amount, int debit, int credit) {
  core::AuditListEntry e;
  e.TransDate = date;
  e.Reference = "direct";
  e.Amount = rt::Currency::fromInt(amount);
  e.DebitAccount = rt::Currency::fromInt(debit);
  e.CreditAccount = rt::Currency::fromInt(credit);
  e.Particulars = "Posting";
  e.Reconciled = " ";
  e.Spare = std::string(35, ' ');
  return e;
}

// Portfolio "Big" in cash-book mode, its audit list of 100,000 items with the parcel's
// purchase and sale as items 99,998 and 99,999; the system booted on a quiet host.
struct Desk {
  scenario::TestHost host;
  ui::Application app{host};
  std::unique_ptr<services::System> sys;
  std::string folder;
  Desk() {
    folder = bench::workFolder() + "transedit/";
    files::createFolder(folder);
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) {
      reports::DefineFrameworkWindows(s);
      upkeep::DefineUpkeepWindows(s);
    };
    sys = shell::boot(app, options);
    core::State& state = sys->state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.CurrentPortfolio = "Big";
    state.CashBookMode = -1;
    std::string list;
    list.reserve(static_cast<std::size_t>(kItems) * core::AuditListEntry::kLength);
    for (int n = 1; n <= kItems; ++n) {
      if (n == kItems - 2) list += item("20030701", 2520, 530, 101).write();
      else if (n == kItems - 1) list += item("20050630", 2980, 101, 230).write();
      else list += item("20040101", n, 101, 300 + n % 50).write();
    }
    files::writeFileAtomic(folder + "Big.AL", list);
  }
  txnlist::RowEdit soldParcel() const {
    std::vector<std::string> cells(35);
    const std::pair<int, const char*> shown[] = {
        {1, "2"},        {2, "BHP"},      {3, "S"},       {4, "1/7/03"},
        {6, "1000"},     {7, "2.50"},     {8, "20.00"},   {18, "2520.00"},
        {19, "2.52"},    {21, "30/6/05"}, {22, "3.00"},   {23, "20.00"},
        {25, "2980.00"}, {26, "2.98"},    {28, "460.00"}, {29, "460.00"}};
    for (const auto& [column, text] : shown) cells[static_cast<std::size_t>(column - 1)] = text;
    return {txnlist::ListKind::Trading, 2, cells, {}};
  }
};

const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  bench::pair(
      "opening the edit dialog on a sold parcel, 100,000 audit items",
      "reading the audit list once",
      [desk](benchmark::State& st) {
        auto d = desk();
        const txnlist::RowEdit edit = d->soldParcel();
        for (auto _ : st) {
          d->host.onModal("TransEdit", [](ui::Form& f) {
            ui::input::click(static_cast<upkeep::TransEdit&>(f).Command2);
          });
          benchmark::DoNotOptimize(upkeep::EditRow(*d->sys, edit));
        }
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) benchmark::DoNotOptimize(files::readFile(d->folder + "Big.AL"));
      });
  return true;
}();

}  // namespace
