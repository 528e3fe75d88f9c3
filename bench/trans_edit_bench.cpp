// The equity edit dialog against the plain work beneath it: opening it on a sold parcel whose
// audit items lie near the end of a 100,000-item audit list, against reading that list once;
// and "Save and Update Changes" with the list's save of 100,000 parcels, 20,000 dividends and
// the 100,000-item audit list, against copying the three files once.
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/recalc.h"
#include "services/system.h"
#include "shell/boot.h"
#include "txnlist/edit_commands.h"
#include "txnlist/list_window.h"
#include "txnlist/row_edit.h"
#include "txnlist/windows.h"
#include "upkeep/trans_edit.h"
#include "upkeep/windows.h"

namespace {

// Builds a desk of a booted system and generated portfolio files on disk, then registers two pairs
// of timed bodies that work on it. The first pair hands a made-up sold parcel to upkeep::EditRow
// and answers the dialog at once; the second drives the open list window through its edit command,
// a change to one parcel in each pass. Dialogs are answered by handlers given to the test host
// ahead of the call that opens them. The bodies fetch the desk before their timed loops, which
// keeps the making of the files out of the figures.
constexpr int kItems = 100000;

// Date, amount and the two accounts are all that tell one item from another; the other fields are
// the same in every item. Amounts and account numbers are whole numbers turned into Currency.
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
  // The order of these members matters: app is built from host, so host comes first, and on the
  // way out sys goes before app and app before host.
  scenario::TestHost host;
  ui::Application app{host};
  std::unique_ptr<services::System> sys;
  std::string folder;
  Desk() {
    folder = bench::workFolder() + "transedit/";
    files::createFolder(folder);
    shell::BootOptions options;
    // EditRow is passed in here so that the list window's edit command can open the TransEdit
    // dialog, which the second pair relies on.
    options.defineWindows = [](services::System& s) {
      reports::DefineFrameworkWindows(s);
      upkeep::DefineUpkeepWindows(s);
      lists::DefineListWindows(s);
      txnlist::DefineTxnListWindows(s, upkeep::EditRow);
    };
    sys = shell::boot(app, options);
    core::State& state = sys->state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.CurrentPortfolio = "Big";
    state.CashBookMode = -1;
    std::string list;
    // The cast widens the product before it is worked out, and the reserve spares the string
    // repeated regrowth while 100,000 records are added.
    list.reserve(static_cast<std::size_t>(kItems) * core::AuditListEntry::kLength);
    for (int n = 1; n <= kItems; ++n) {
      // A search from the front passes nearly the whole list before it meets these two. The filler
      // cannot be taken for them: item 2,520 has the purchase's amount, but its date is 20040101
      // and its credit account is 300 + 2520 % 50 = 320, not 101.
      if (n == kItems - 2) list += item("20030701", 2520, 530, 101).write();
      else if (n == kItems - 1) list += item("20050630", 2980, 101, 230).write();
      else list += item("20040101", n, 101, 300 + n % 50).write();
    }
    files::writeFileAtomic(folder + "Big.AL", list);
    state.EquityFileName = "Big.Equ";
    state.DividendFileName = "Big.Div";
    state.AdjustmentFileName = "Big.Adj";
    state.Font1Name = state.Font2Name = "Arial";
    state.Font1Size = state.Font2Size = "10";
    state.GridZoom = 100;
    state.AllTransactions = true;
    for (int i = 0; i < 10; ++i) state.ExtendedDividendHeadings[i] = {"unnamed", "0"};
    std::string equ, div;
    for (int n = 0; n < kItems; ++n) {
      core::TradingRecord r;
      core::ClearTradingRecord(r);
      r.Code = n == 0 ? "AAA" : "BHP";
      r.TransType = "B";
      // The remainder keeps the number within 16 bits, whose top is 32,767: parcel 99,999 gets
      // 9,999. Numbers therefore repeat along the file.
      r.TransNo = static_cast<std::int16_t>(n % 30000);
      r.BuyDate = "20030701";
      r.Units = rt::Currency::fromInt(1000);
      r.BuyPrice = 2.5f;
      r.BuyCosts = rt::Currency::fromInt(20);
      r.BuyTotal = rt::Currency::fromInt(2520);
      r.BuyAUC = 2.52f;
      equ += r.write();
    }
    for (int n = 0; n < kItems / 5; ++n) {
      core::DividendRecord d;
      d.Status = " ";
      d.Code = "BHP";
      d.DivDate = "20050901";
      d.DivType = "D";
      d.Unfranked = rt::Currency::fromInt(40);
      d.FormatMark = "8";
      div += d.write();
    }
    files::writeFileAtomic(folder + "Big.Equ", equ);
    files::writeFileAtomic(folder + "Big.Div", div);
  }
  // The row as the list would show it, built from texts alone, since the parcels written to
  // Big.Equ are all of type "B". Its figures agree with each other and with the two audit items:
  // 1000 at 2.50 plus 20 is 2520, 1000 at 3.00 less 20 is 2980, and the gain is 460.
  txnlist::RowEdit soldParcel() const {
    std::vector<std::string> cells(35);
    const std::pair<int, const char*> shown[] = {
        {1, "2"},        {2, "BHP"},      {3, "S"},       {4, "1/7/03"},
        {6, "1000"},     {7, "2.50"},     {8, "20.00"},   {18, "2520.00"},
        {19, "2.52"},    {21, "30/6/05"}, {22, "3.00"},   {23, "20.00"},
        {25, "2980.00"}, {26, "2.98"},    {28, "460.00"}, {29, "460.00"}};
    // Columns are counted from 1 and the vector from 0, so column 35 is the last that fits;
    // columns not named above stay empty.
    for (const auto& [column, text] : shown) cells[static_cast<std::size_t>(column - 1)] = text;
    return {txnlist::ListKind::Trading, 2, cells, {}, {}};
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
          // Set before EditRow because the dialog is shown inside that call.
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
  bench::pair(
      "Save and Update Changes with the list's save: 100,000 parcels, 20,000 dividends, "
      "100,000 audit items",
      "copying the three files once",
      [desk](benchmark::State& st) {
        auto d = desk();
        auto& w = d->app.form<txnlist::DataList>();
        txnlist::AttachListEditing(w, *d->sys);
        w.show();
        // The fixture gives the parcel 1000 units, so 800 goes first; turning it over after each
        // pass makes the next one type a different figure.
        bool smaller = true;
        for (auto _ : st) {
          // The first parcel's units, 800 and 1000 in turn, with the total cost worked out.
          w.SS1.clickCell(2, 2);
          d->host.onModal("TransEdit", [&](ui::Form& f) {
            auto& t = static_cast<upkeep::TransEdit&>(f);
            // Set before the field is touched, so that an answer is ready whichever of the steps
            // below brings the recalculation dialog up.
            d->host.onModal("Recalc", [](ui::Form& r) {
              ui::input::click(static_cast<services::Recalc&>(r).Command2);
            });
            ui::input::focus(t.Text1[5]);
            // Without the selection the typed digits would join the old ones instead of replacing
            // them.
            ui::input::edit(t.Text1[5], ui::input::Edit::SelectAll);
            ui::input::type(t.Text1[5], smaller ? "800" : "1000");
            // The field is left before the button is clicked, as a person would, so its leaving
            // code has run by the time the save starts.
            ui::input::leave(t.Text1[5]);
            ui::input::click(t.Command1);
          });
          d->host.expectMessage("");
          ui::input::choose(w.dlEditTrans);
          smaller = !smaller;
        }
        w.unload();
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st)
          for (const char* name : {"Big.Equ", "Big.Div", "Big.AL"})
            files::copyFile(d->folder + name, d->folder + "copy-" + name);
      });
  return true;
}();

}  // namespace
