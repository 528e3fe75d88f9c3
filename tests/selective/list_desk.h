/*
 * Hand-made records go in as bytes and grid texts come out to be compared. A test fills `Lot`s,
 * joins their bytes and writes them under the folders that `Desk` creates, then hands the desk's
 * run to a loader or builder. The run works on the form's two grids, whose cells `RowTexts` reads
 * back. `Desk` chooses no list type and gives the trading grid no columns, so a test that needs
 * them sets both before the load.
 */
#pragma once
// What the builder and loader tests share: a system on the test host with a portfolio "Smith"
// in folders of its own, a bare window holding the two grids as the list window prepares them,
// the run over them, and trading records made by hand, field after field in stored order.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "core/record_image.h"
#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "scenario/test_host.h"
#include "selective/list_run.h"
#include "services/system.h"

namespace list_test {

// A trading record as stored; every field named, amounts in money, blank text by default.
struct Lot {
  // Designated initializers must follow declaration order, so moving a field breaks the makers
  // below. A constructor would break them too, since the type must stay an aggregate. Fields left
  // out keep these defaults.
  std::string status = " ";
  std::string code;
  std::string type;
  std::int16_t transNo = 0;
  std::string buyDate;
  double units = 0;
  float buyPrice = 0;
  double buyCosts = 0, buyGst = 0;
  std::string inst2Date;
  float inst2Price = 0;
  double inst2Costs = 0, inst2Gst = 0;
  std::string inst3Date;
  float inst3Price = 0;
  double inst3Costs = 0, inst3Gst = 0;
  double buyTotal = 0;
  float buyAuc = 0, buyIndex = 0;
  std::string sellDate;
  // The sale price is a double stored as scaled fixed point, unlike the three buying prices, which
  // are stored as singles.
  double sellPrice = 0, sellCosts = 0, sellGst = 0, sellTotal = 0;
  float sellAuc = 0, sellIndex = 0;
  double capitalGain = 0, gainLoss = 0;
  std::string memo, broker, cert, bank, instInd;
  std::int32_t indClass = 0;
  std::string formatMark, spare;

  std::string bytes() const {
    // Four decimal places are kept as a whole number: 183 becomes 1830000. Rounding matters
    // because a product landing just under a whole number would otherwise lose a unit.
    const auto money = [](double v) { return static_cast<std::int64_t>(std::llround(v * 10000)); };
    core_test::Image i;
    i.text(status, 1).text(code, 8).text(type, 1).i16(transNo).text(buyDate, 8);
    // Units are a quantity but take the same scale as the amounts, so 100 is stored as 1000000.
    i.fixed(money(units)).single(buyPrice).fixed(money(buyCosts)).fixed(money(buyGst));
    i.text(inst2Date, 8).single(inst2Price).fixed(money(inst2Costs)).fixed(money(inst2Gst));
    i.text(inst3Date, 8).single(inst3Price).fixed(money(inst3Costs)).fixed(money(inst3Gst));
    i.fixed(money(buyTotal)).single(buyAuc).single(buyIndex);
    i.text(sellDate, 8).fixed(money(sellPrice)).fixed(money(sellCosts)).fixed(money(sellGst));
    i.fixed(money(sellTotal)).single(sellAuc).single(sellIndex);
    i.fixed(money(capitalGain)).fixed(money(gainLoss));
    i.text(memo, 30).text(broker, 6).text(cert, 12).text(bank, 3).text(instInd, 1);
    i.i32(indClass).text(formatMark, 1).text(spare, 47);
    return i.bytes();
  }
};

// Records follow one another with no header or separator; an empty list gives an empty string.
inline std::string Join(const std::vector<Lot>& lots) {
  std::string s;
  for (const auto& l : lots) s += l.bytes();
  return s;
}

// "Smith": a sold lot, a lot after its second instalment, and lots that give no event.
inline Lot SoldAbc() {
  // The figures agree with each other: 100 x 1.50 + 30 + 3 = 183 bought, 100 x 2.83 - 30 - 3 = 250
  // sold, and 250 - 183 = 67 gained. Change one and the others, with the averages 1.83 and 2.50,
  // must follow, as must the events below.
  return {.code = "ABC",
          .type = "S",
          .transNo = 4,
          .buyDate = "20010301",
          .units = 100,
          .buyPrice = 1.5f,
          .buyCosts = 30,
          .buyGst = 3,
          .buyTotal = 183,
          .buyAuc = 1.83f,
          .buyIndex = 101.5f,
          .sellDate = "20020605",
          .sellPrice = 2.83,
          .sellCosts = 30,
          .sellGst = 3,
          .sellTotal = 250,
          .sellAuc = 2.5f,
          .capitalGain = 67,
          .gainLoss = 67,
          .memo = "first parcel",
          .broker = "2",
          .cert = "C0001",
          .bank = "1",
          .indClass = 5,
          .formatMark = "8"};
}
inline Lot SecondInstalmentXyz() {
  // The total covers both payments: 183 for the first, costs included, plus 100 x 0.75 = 75 for
  // the second makes 258, or 2.58 a unit.
  return {.code = "XYZ",
          .type = "2",
          .transNo = 9,
          .buyDate = "20010901",
          .units = 100,
          .buyPrice = 1.5f,
          .buyCosts = 30,
          .buyGst = 3,
          .inst2Date = "20020301",
          .inst2Price = 0.75f,
          .buyTotal = 258,
          .buyAuc = 2.58f,
          .memo = "instalment",
          .instInd = "I",
          .indClass = 12,
          .formatMark = "8"};
}
inline std::vector<Lot> SmithLots() {
  Lot shortSell{.code = "QQQ", .type = "Z", .buyDate = "20010101", .units = 5, .buyTotal = 9};
  Lot note{.code = "MMM", .type = "M", .buyDate = "20010101", .memo = "a note"};
  // Apart from its status and type this is the sold lot again, so an event wrongly made from it
  // would show up as an extra ABC entry.
  Lot marked = SoldAbc();
  marked.status = "X";
  marked.type = "B";
  return {SoldAbc(), SecondInstalmentXyz(), shortSell, note, marked};
}

// The events of "Smith" as "Temp.Wk4" holds them; `sorted` gives them the marks of "Temp.Wk3".
inline std::vector<Lot> SmithEvents(bool sorted) {
  // Only the mark depends on `sorted`; the order of the four events is the same either way.
  const std::string mark = sorted ? "8" : "";
  const Lot abc{.code = "ABC",
                .memo = "first parcel",
                .broker = "2",
                .cert = "C0001",
                .bank = "1",
                .indClass = 5,
                .formatMark = mark};
  const Lot xyz{.code = "XYZ", .memo = "instalment", .indClass = 12, .formatMark = mark};
  // Each lot splits into two events that share its code, memo and class. Transaction number, gains
  // and instalment indicator stay at their defaults.
  Lot buy = abc, sale = abc, first = xyz, second = xyz;
  buy.type = "B", buy.buyDate = "20010301", buy.units = 100, buy.buyPrice = 1.5f;
  buy.buyCosts = 30, buy.buyGst = 3, buy.buyTotal = 183, buy.buyAuc = 1.83f;
  // A sale event carries the selling date, price, costs and total in the buying fields; its own
  // selling fields stay blank.
  sale.type = "S", sale.buyDate = "20020605", sale.units = 100, sale.buyPrice = 2.83f;
  sale.buyCosts = 30, sale.buyGst = 3, sale.buyTotal = 250, sale.buyAuc = 2.5f;
  first.type = "1", first.buyDate = "20010901", first.units = 100, first.buyPrice = 1.5f;
  first.buyCosts = 30, first.buyGst = 3, first.buyTotal = 183, first.buyAuc = 1.83f;
  // This instalment has no costs, so its total is just 100 x 0.75 = 75. With the first event's 183
  // it adds up to the lot's 258.
  second.type = "2", second.buyDate = "20020301", second.units = 100, second.buyPrice = 0.75f;
  second.buyTotal = 75, second.buyAuc = 0.75f;
  return {buy, sale, first, second};
}

// The list window's two grids, as its load leaves them before the builders run.
class TwoGrids : public ui::Form {
 public:
  TwoGrids() : ui::Form("DataLstXTest") {
    move(0, 0, 12000, 8000);
    for (ui::Grid* g : {&trading, &dividends}) {
      g->move(0, 300, 11800, 7500);
      g->SetDefaultFont("Arial", 10);
      g->setMaxRow(1);
    }
    dividends.setVisible(false);
    dividends.setMaxCol(21);
  }
  // Columns are set first so that the headings "H1", "H2" and so on have cells to go into; they
  // fill row 1, the one row the constructor leaves.
  void prepareTrading(int columns) {
    trading.setMaxCol(columns);
    for (int c = 1; c <= columns; ++c) trading.setTextRC(1, c, "H" + std::to_string(c));
  }
  // Both grids carry the same name and are told apart by index, 0 for trading and 1 for dividends.
  ui::Grid trading{*this, "SS1", 0};
  ui::Grid dividends{*this, "SS1", 1};
};

inline constexpr int kTotalHeight = 375;  // 1.5 x 250, row 1 in Arial 10

struct Desk {
  // Declaration order matters: each member is built from those above it, and the run, holding on
  // to the system and both grids, is destroyed before them.
  core_test::TempHome home;
  scenario::TestHost host;
  ui::Application app{host};
  services::System sys{app};
  core::State& st = sys.state;
  TwoGrids form;
  selective::ListRun run{sys, form.trading, form.dividends};

  Desk() {
    // The closing slash is needed because `data` and `temp` simply append the file name.
    st.PortfolioDataFolder = home.dir() + "data/";
    st.TempFolder = home.dir() + "temp/";
    st.SystemFolder = home.dir() + "system/";
    for (const auto& f : {st.PortfolioDataFolder, st.TempFolder, st.SystemFolder})
      std::filesystem::create_directories(f);
    st.CurrentPortfolio = "Smith";
    st.EquityFileName = "Smith.Equ";
    st.DividendFileName = "Smith.Div";
    st.HinFileName = "Smith.Hin";
    st.Font2Name = "Arial";
    st.Font2Size = "10";
    st.AllTransactions = true;
    core::SetNumberFormats(st);
    // These paths are worked out once, here. A test that later changes a folder in the state must
    // set them again, whereas `data` and `temp` follow the change.
    run.TradingWorkFile = st.TempFolder + "Temp.Wk3";
    run.DividendSourceFile = st.PortfolioDataFolder + "Smith.Div";
    run.TotalRowHeight = kTotalHeight;
    run.LoadingList = true;
  }
  std::string data(const std::string& name) const { return st.PortfolioDataFolder + name; }
  std::string temp(const std::string& name) const { return st.TempFolder + name; }
};

// Row r's texts in columns 1..n.
inline std::vector<std::string> RowTexts(const ui::Grid& g, int r, int n) {
  // Columns count from 1, and an `n` below 1 gives an empty list.
  std::vector<std::string> out;
  for (int c = 1; c <= n; ++c) out.push_back(g.textRC(r, c));
  return out;
}

}  // namespace list_test
