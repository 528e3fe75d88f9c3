/*
 * Gives the transaction list tests a booted desk and the exact bytes of the files it reads. Parcel
 * and Dividend hold one record's fields with plain defaults, their bytes() lay the fields out
 * through core_test::Image, and File joins records into a whole file. A test first writes that
 * file to the path from Desk::data and then calls Desk::open, since the list is read as the window
 * opens. Reading the file back after a save and comparing it with another image checks all the
 * fields at once.
 */
#pragma once
// The system booted on the test host with the list editor's windows, portfolio "Growth"
// selected, and hand-made record images of its trading and dividend files.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "core/record_image.h"
#include "core/state.h"
#include "lists/windows.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "txnlist/list_window.h"
#include "txnlist/windows.h"

namespace txnlist_test {

using files_test::readBytes;
using files_test::writeBytes;

// Amounts are stored as whole ten-thousandths: 66.6667 becomes 666667. Rounding matters because a
// product such as this can land just below the whole number, and a plain cast would lose one.
inline std::int64_t raw(double v) { return std::llround(v * 10000); }

// One trading record, field by field in stored order; amounts in dollars.
struct Parcel {
  std::string status = " ", code = "BHP", type = "B";
  std::int16_t transNo = 1;
  std::string buyDate = "20050701";
  // The default figures agree with each other: 100 units at 2 without costs make the buyTotal of
  // 200 and the buyAUC of 2. Nothing here recalculates, so a test that changes one sets the others
  // it needs.
  double units = 100, buyPrice = 2;
  double buyCosts = 0, buyGST = 0;
  std::string inst2Date = "        ";
  float inst2Price = 0;
  double inst2Costs = 0, inst2GST = 0;
  std::string inst3Date = "        ";
  float inst3Price = 0;
  double inst3Costs = 0, inst3GST = 0;
  double buyTotal = 200;
  float buyAUC = 2, buyIndex = 0;
  std::string sellDate = "        ";
  double sellPrice = 0, sellCosts = 0, sellGST = 0, sellTotal = 0;
  float sellAUC = 0, sellIndex = 0;
  double gain = 0, gainLoss = 0;
  std::string memo = "", broker = "1", cert = "", bank = "101", instInd = "";
  std::int32_t indClass = 5;
  std::string formatMark = "8", spare = "";

  // The widths add up to 288 bytes, with the memo starting at byte 184. A wrong width would shift
  // the fields after it.
  std::string bytes() const {
    core_test::Image i;
    i.text(status, 1).text(code, 8).text(type, 1).i16(transNo).text(buyDate, 8);
    i.fixed(raw(units))
        .single(static_cast<float>(buyPrice))
        .fixed(raw(buyCosts))
        .fixed(raw(buyGST));
    i.text(inst2Date, 8).single(inst2Price).fixed(raw(inst2Costs)).fixed(raw(inst2GST));
    i.text(inst3Date, 8).single(inst3Price).fixed(raw(inst3Costs)).fixed(raw(inst3GST));
    i.fixed(raw(buyTotal)).single(buyAUC).single(buyIndex).text(sellDate, 8);
    i.fixed(raw(sellPrice)).fixed(raw(sellCosts)).fixed(raw(sellGST)).fixed(raw(sellTotal));
    i.single(sellAUC).single(sellIndex).fixed(raw(gain)).fixed(raw(gainLoss));
    i.text(memo, 30).text(broker, 6).text(cert, 12).text(bank, 3).text(instInd, 1);
    i.i32(indClass).text(formatMark, 1).text(spare, 47);
    return i.bytes();
  }
};

// One dividend record; amounts in dollars.
struct Dividend {
  std::string status = " ", code = "BHP", date = "20050705", type = "D", memo = "";
  double franked = 0, unfranked = 0, withheld = 0, imputed = 0;
  double extended[10] = {};
  double reserved1 = 0;
  std::string bank = "101";
  double reserved2 = 0;
  std::string formatMark = "8", unconfirmed = " ", spare = "";

  // The widths add up to 192 bytes, 80 of them the ten extended amounts.
  std::string bytes() const {
    core_test::Image i;
    i.text(status, 1).text(code, 8).text(date, 8).text(type, 1).text(memo, 30);
    i.fixed(raw(franked)).fixed(raw(unfranked)).fixed(raw(withheld)).fixed(raw(imputed));
    for (double e : extended) i.fixed(raw(e));
    i.fixed(raw(reserved1)).text(bank, 3).fixed(raw(reserved2)).text(formatMark, 1);
    i.text(unconfirmed, 1).text(spare, 11);
    return i.bytes();
  }
};

// Records follow one another with no header or separator, and an empty vector gives an empty file.
template <class R>
std::string File(const std::vector<R>& records) {
  std::string out;
  for (const R& r : records) out += r.bytes();
  return out;
}

struct Desk : shell_test::Booted {
  // Points at the state inside the booted system; it is filled in by the constructor, because boot
  // returns it.
  core::State* st = nullptr;

  explicit Desk(txnlist::RowEditor editor = {}) {
    st = &boot(
        [editor](services::System& s) {
          lists::DefineListWindows(s);
          txnlist::DefineTxnListWindows(s, editor);
        },
        "Growth");
    core::State& s = *st;
    // These names must match the ones the tests pass to data(), or the window would look for other
    // files.
    s.EquityFileName = "Growth.Equ";
    s.DividendFileName = "Growth.Div";
    s.AdjustmentFileName = "Growth.Adj";
    s.Font1Name = "Arial";
    s.Font1Size = "10";
    s.Font2Name = "Arial";
    s.Font2Size = "10";
    s.GridZoom = 100;
    core::SetNumberFormats(s);
    for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "0"};
    s.AllTransactions = true;
    s.SelectedCodeOnly = false;
  }
  core::State& state() { return *st; }
  std::string data(const std::string& name) const { return st->PortfolioDataFolder + name; }
  txnlist::DataList& open() {
    auto& w = app.form<txnlist::DataList>();
    w.show();
    return w;
  }
};

}  // namespace txnlist_test
