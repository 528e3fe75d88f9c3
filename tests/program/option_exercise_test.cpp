// A bought call exercised, from the menus as a person goes: two calls bought and then exercised
// in the option entry window, the options file and the shares bought compared byte for byte
// with images made by hand, then the three reports that show options (the options list, the
// brief options report and the options status report) read cell by cell against figures
// worked out by hand, so that they are seen to agree on what the premium became.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/records.h"
#include "marketvalues/mv_picker.h"
#include "options/optbuys_window.h"
#include "options/optdata_window.h"
#include "options/options_test_support.h"
#include "options/opttrans_window.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"
#include "program/program.h"
#include "reports/current/costatus.h"
#include "scenario/test_host.h"
#include "selective/thtype.h"
#include "shell/booted.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "txnlist/chooser.h"

namespace {

namespace input = ui::input;
using entry_test::Lot;
using entry_test::lotImage;
using options_test::opening;
using options_test::Opt;
using options_test::optImage;
using Row = std::vector<std::string>;

constexpr ui::Color kDarkRed = 192;

struct OptionExercise : ::testing::Test, shell_test::Booted {
  std::function<rt::Date()> oldClock;
  core::State* st = nullptr;

  OptionExercise() {
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2004, 12, 20); });
    shell::BootOptions options;
    options.defineWindows = program::DefineWindows;
    st = &boot(options);
    const std::string folder = home.root() + "didered/pfdata/";
    std::filesystem::create_directories(folder);
    core_test::writeBytes(folder + "Growth.Equ", "");
    std::string codes;
    for (const char* code : {"XYZ", "XYZKO1"}) {
      core::ASXCodeRecord r;
      r.Code = code;
      r.Name = std::string(code) == "XYZ" ? "XYZ LIMITED" : "XYZ CALL 45.00";
      r.IndClass = std::string(code) == "XYZ" ? "012" : "";
      codes += r.write();
    }
    core_test::writeBytes(folder + "ASXCodes.lst", codes);
    app.advance(3000);
    input::click(app.find<shell::PFSelection>()->Command1[0]);
    st->Font1Name = st->Font2Name = "Arial";
    st->Font1Size = st->Font2Size = "10";
  }
  ~OptionExercise() override { rt::setClock(oldClock); }

  shell::Main& main() { return app.form<shell::Main>(); }
  std::string file(const std::string& name) const {
    return core_test::readBytes(st->PortfolioDataFolder + name);
  }
  // The box emptied, typed and left.
  void enter(ui::TextBox& box, const std::string& text) {
    input::focus(box);
    box.setText("");
    input::type(box, text);
    input::leave(box);
  }
  void save(options::OptData& w) {
    bool saved = false;
    host.onModal("RecSav", [&](ui::Form&) {
      saved = true;
      app.advance(600);
    });
    input::click(w.Command1);
    EXPECT_TRUE(saved);
  }

  // Two calls of XYZKO1 bought on 1/3/04, strike 45.00, expiring 18/12/04: 0.50 an option of
  // 1000 units, so 500.00 a contract, with 30.00 commission and 3.00 GST: 1,033.00 (516.50 a
  // contract, 0.5165 a unit). Then `exercised` of them exercised on 15/12/04 with 100.00
  // commission and 10.00 GST: `total` is exercised x 1000 x 45 + 110.
  void buyAndExercise(const char* exercised, const char* total) {
    input::choose(main().mnPCOp);
    auto* w = app.find<options::OptData>();
    ASSERT_NE(w, nullptr);
    input::focus(w->Text1);
    input::type(w->Text1, "XYZKO1");
    input::focus(w->Text3);
    enter(w->Text2, "18/12/04");
    enter(w->Text3, "45");
    enter(w->Text4, "1/3/04");
    enter(w->Text6, "C1");
    enter(w->Text9, "2");
    enter(w->Text16, "0.50");
    EXPECT_EQ(w->Text10.text(), "500.00");
    enter(w->Text11, "30");
    enter(w->Text15, "3");
    EXPECT_EQ(w->Text12.text(), "1033.00");
    save(*w);

    input::click(w->Option1[2]);  // CALL Exercised
    input::click(w->Picture3);
    auto* open = app.find<options::OptBuys>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->SS6.textRC(1, 6), "2");
    open->SS6.doubleClickCell(1, 7);
    enter(w->Text4, "15/12/04");
    enter(w->Text6, "E1");
    enter(w->Text9, exercised);
    enter(w->Text11, "100");
    enter(w->Text15, "10");
    EXPECT_EQ(w->Text10.text(), "45.00");
    EXPECT_EQ(w->Text12.text(), total);
    save(*w);
    input::click(w->Command2);
    EXPECT_EQ(app.find<options::OptData>(), nullptr);
  }

  // The options file as the two saves leave it: the purchase with `left` contracts open, and
  // the exercise of `exercised` contracts closing `premium` of it.
  std::string optionsImage(double left, double exercised, double premium) const {
    Opt bought = opening("CB", "XYZKO1", 1, "C1", 2, left, 1033, 516.5f);
    bought.strike = 45;
    bought.price = 500;
    bought.commission = 30;
    bought.gst = 3;
    bought.bank = "0";
    Opt ce;
    ce.code = "XYZKO1";
    ce.date = "20041215";
    ce.type = "CE";
    ce.expiry = "18/12/04";
    ce.strike = 45;
    ce.contractNo = "E1";
    ce.contracts = exercised;
    ce.perContract = 1000;
    ce.units = exercised * 1000;
    ce.origNo = "C1";
    ce.costClosed = premium;
    ce.profit = -premium;
    ce.memo = "CALL Exercised";
    ce.link = 1;
    ce.mark = "7";
    return optImage(bought) + optImage(ce);
  }
  std::string sharesImage(double units, double total, float average) const {
    Lot shares;
    shares.code = "XYZ";
    shares.type = "B";
    shares.buyDate = "20041215";
    shares.units = units;
    shares.price = 45;
    shares.costs = 100;
    shares.gst = 10;
    shares.total = total;
    shares.auc = average;
    shares.memo = "CALL exercised (C1)";
    shares.cert = "E1";
    shares.bank = "0";
    shares.indClass = 12;
    std::string bytes = lotImage(shares);
    bytes[240] = '8';
    return bytes;
  }

  // Transactions > Transaction Lists, PUT and CALL OPTIONS, OK.
  options::OptTrans& optionsList() {
    input::choose(main().mnuTransList);
    auto& chooser = app.form<txnlist::TLType>();
    input::click(chooser.Option4);
    input::click(chooser.Command1);
    auto* w = app.find<options::OptTrans>();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Put-Call Options Transactions (Brief) > Options in Code Order, all transactions.
  options::OptTrans& briefReport() {
    input::choose(main().dlOCO);
    input::click(app.form<selective::THType>().Command1);
    auto* w = app.find<options::OptTrans>();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Reports > Options Status Report, at the one market value file.
  reports::COStatus& statusReport() {
    std::filesystem::create_directories(st->MarketValuesFolder);
    core_test::writeBytes(st->MarketValuesFolder + "20Dec04.mv", "XYZKO1,0.60\r\n");
    host.onModal("MVSel",
                 [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
    input::choose(main().mnuOpStat);
    auto* w = static_cast<reports::COStatus*>(app.find("COStatus"));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  static Row row(const ui::Grid& g, int r, int cols) {
    Row texts;
    for (int c = 1; c <= cols; ++c) texts.push_back(g.textRC(r, c));
    return texts;
  }
  static std::string cells(const ui::Grid& g, int r, std::initializer_list<int> cols) {
    std::string texts;
    for (int c : cols) texts += "[" + g.textRC(r, c) + "]";
    return texts;
  }
};

// Both calls exercised: the 1,033.00 premium paid for them is a loss of the option, shown so by
// the list (the exercise's cost closed and its loss, and the code's and the list's totals) as by
// the brief report's net; the status report has nothing open left. The shares cost the
// exercise total alone: 2000 x 45 + 110 = 90,110.00, 45.055 a share.
TEST_F(OptionExercise, BothCallsExercisedLoseTheirPremiumInEveryReport) {
  buyAndExercise("2", "90110.00");
  EXPECT_EQ(file("Growth.Opt"), optionsImage(0, 2, 1033));
  EXPECT_EQ(file("Growth.Equ"), sharesImage(2000, 90110, 45.055f));

  auto& list = optionsList();
  ui::Grid& g = list.SS1;
  // Columns 4, 8, 9, 11, 12, 13, 19 and 23: type, open, contracts, costs, GST, total, cost
  // closed, profit or loss.
  const std::initializer_list<int> cols = {4, 8, 9, 11, 12, 13, 19, 23};
  EXPECT_EQ(cells(g, 3, cols), "[CB][][2][30.00][3.00][1033.00][][]");
  EXPECT_EQ(cells(g, 4, cols), "[CE][][2][.00][.00][.00][1033.00 ][-1033.00]");
  EXPECT_EQ(g.cellColor(4, 23), kDarkRed);
  EXPECT_EQ(g.textRC(5, 3), " Total:");
  EXPECT_EQ(cells(g, 5, cols), "[][][][30.00 ][3.00 ][1033.00 ][][(1033.00)]");
  EXPECT_EQ(g.textRC(6, 3), "TOTALS");
  EXPECT_EQ(cells(g, 6, cols), "[][][][30.00 ][3.00 ][1033.00 ][][(1033.00)]");
  // Recalculating works the exercise's loss out the same way from its own row: .00 - 1033.00.
  input::choose(list.mnRecPL);
  EXPECT_EQ(g.textRC(4, 23), "-1033.00");
  host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::choose(list.dlExit);
  host.verifyDone();
  EXPECT_EQ(file("Growth.Opt"), optionsImage(0, 2, 1033));

  auto& brief = briefReport();
  ui::Grid& b = brief.SS1;
  EXPECT_EQ(row(b, 2, 8),
            (Row{"1/3/04", "C1", "", "XYZKO1 Call Buy 2 C'tracts  Stk $ 45.00 Exp 18/12/04", "",
                 "1033.00", "", ""}));
  EXPECT_EQ(b.cellColor(2, 6), kDarkRed);
  EXPECT_EQ(row(b, 3, 8),
            (Row{"15/12/04", "E1", "", "XYZKO1 Call Excd 2 C'tracts  Stk $ 45.00 Exp 18/12/04",
                 "CALL Exercised", ".00", "(1033.00)", "(1033.00)"}));
  EXPECT_EQ(b.cellColor(3, 7), kDarkRed);
  input::choose(brief.dlExit);

  auto& status = statusReport();
  ui::Grid& s = status.SS1;
  ASSERT_EQ(s.maxRow(), 12);
  EXPECT_EQ(row(s, 2, 2), (Row{"", "Calls :"}));
  EXPECT_EQ(row(s, 3, 10),
            (Row{"", "OPEN CALL Totals :", "", "", "", ".00", "", ".00", ".00 ", "% "}));
  EXPECT_EQ(row(s, 7, 10),
            (Row{"", "Overall OPEN Totals :", "", "", "", ".00", "", ".00", ".00 ", "% "}));
  input::choose(status.csExit);
  EXPECT_TRUE(host.failures().empty());
}

// One of the two exercised: its share of the premium, 1 x 1000 x 0.5165 = 516.50, is the
// exercise's loss in the list; the status report values the one call still open at the other
// 516.50 (1000 units at 0.60: 600.00, a gain of 83.50, 84 whole dollars, 16%); the brief report
// counts the whole 1,033.00 paid against the code, as it counts every premium paid. The shares:
// 1000 x 45 + 110 = 45,110.00, 45.11 a share.
TEST_F(OptionExercise, OneCallOfTwoExercisedLosesItsShareOfThePremium) {
  buyAndExercise("1", "45110.00");
  EXPECT_EQ(file("Growth.Opt"), optionsImage(1, 1, 516.5));
  EXPECT_EQ(file("Growth.Equ"), sharesImage(1000, 45110, 45.11f));

  auto& list = optionsList();
  ui::Grid& g = list.SS1;
  const std::initializer_list<int> cols = {4, 8, 9, 13, 19, 23};
  EXPECT_EQ(cells(g, 3, cols), "[CB][1][2][1033.00][][]");
  EXPECT_EQ(cells(g, 4, cols), "[CE][][1][.00][516.50 ][-516.50]");
  EXPECT_EQ(cells(g, 5, cols), "[][1][][1033.00 ][][(516.50)]");
  EXPECT_EQ(cells(g, 6, cols), "[][][][1033.00 ][][(516.50)]");
  input::choose(list.dlExit);

  auto& brief = briefReport();
  ui::Grid& b = brief.SS1;
  EXPECT_EQ(cells(b, 2, {2, 3, 6, 7, 8}), "[C1][1][1033.00][][]");
  EXPECT_EQ(b.textRC(3, 4), "XYZKO1 Call Excd 1 C'tracts  Stk $ 45.00 Exp 18/12/04");
  EXPECT_EQ(cells(b, 3, {2, 3, 6, 7, 8}), "[E1][][.00][(1033.00)][(1033.00)]");
  input::choose(brief.dlExit);

  auto& status = statusReport();
  ui::Grid& s = status.SS1;
  ASSERT_EQ(s.maxRow(), 13);
  EXPECT_EQ(row(s, 3, 10), (Row{"XYZKO1", "XYZ CALL 45.00", "1000", "1", "0.5165", "516.50", ".60",
                                "600.00", "84.00 ", "16% "}));
  EXPECT_EQ(row(s, 4, 10),
            (Row{"", "OPEN CALL Totals :", "", "", "", "516.50", "", "600.00", "84.00 ", "16% "}));
  EXPECT_EQ(row(s, 8, 10), (Row{"", "Overall OPEN Totals :", "", "", "", "516.50", "", "600.00",
                                "83.50 ", "16% "}));
  input::choose(status.csExit);
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
