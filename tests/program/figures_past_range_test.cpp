// Every report and list command of the main menus (shell::ReportAndListItems, the one list they
// are wired from) over portfolios whose stored figures are each sound, every amount below
// 100,000,000,000, but whose figures worked out pass the range of money (922,337,203,685,477),
// one way each so that none hides another: sums (9,300 purchases of 99,999,999,999.99 and as
// many sales, dividends, option contracts, deposits and property rows, two banks of 9,000
// credits each), averages (0.0001 units costing 99,999,999,999; 0.0001 contracts for as much),
// and products (99,999,999,999.99 units, as many option units, at a price of 99,999,999,999).
// A person chooses the command and answers whatever comes by its defaults (Person), then
// presses OK once on each window waiting for an answer and closes what is left.
//
// Whatever the report: no error escapes its handler, the overflow is told at most once and in
// the one error reporter's words (over the sums, told at least once), no window shows a figure
// past the range at any step, the menus are off only while a window is open, and once every
// window is closed they are on. A report or list added to the menus joins the table by its
// line in that list; one that needs a step of its own before it builds (a code typed) has it
// in kSteps; a chooser's kinds other than its default are rows of their own (kChooserKinds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/core_test_support.h"
#include "core/records.h"
#include "core/settings.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "program/default_person.h"
#include "program/program.h"
#include "program/system_rows_support.h"
#include "scenario/test_host.h"
#include "shell/booted.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace {

namespace input = ui::input;
using program_test::Person;
using rt::Currency;

constexpr int kMany = 9300;
constexpr double kMost = 99999999999.99;

Currency money(double v) { return Currency::fromDouble(v); }

// What passes the range: sums over many records, an average over few units or contracts, or a
// holding times its price. Each portfolio holds one of them, so that none hides another.
enum class Past { Sums, Averages, Products };

template <typename Make>
std::string many(int count, Make make) {
  const std::string one = make();
  std::string out;
  out.reserve(one.size() * static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) out += one;
  return out;
}

std::string trading(Past past) {
  if (past == Past::Products) {
    core::TradingRecord r;
    core::ClearTradingRecord(r);
    r.Status = " ";
    r.Code = "ABC";
    r.TransType = "B";
    r.TransNo = 1;
    r.BuyDate = "20070815";
    r.Units = money(kMost);
    r.BuyTotal = money(1);
    return r.write();
  }
  std::string out;
  if (past == Past::Sums)
    out += many(kMany, [] {
      core::TradingRecord r;
      core::ClearTradingRecord(r);
      r.Status = " ";
      r.Code = "ABC";
      r.TransType = "B";
      r.TransNo = 1;
      r.BuyDate = "20070815";
      r.Units = money(1);
      r.BuyPrice = 99999999999.99f;
      r.BuyGST = money(kMost);
      r.BuyTotal = money(kMost);
      r.BuyAUC = 99999999999.99f;
      return r.write();
    });
  if (past == Past::Sums)
    out += many(kMany, [] {
      core::TradingRecord r;
      core::ClearTradingRecord(r);
      r.Status = " ";
      r.Code = "ABC";
      r.TransType = "S";
      r.TransNo = 2;
      r.BuyDate = "20070815";
      r.SellDate = "20080301";
      r.Units = money(1);
      r.BuyTotal = money(0.01);
      r.SellTotal = money(kMost);
      r.SellGST = money(kMost);
      r.GainLoss = money(kMost - 0.01);
      return r.write();
    });
  core::TradingRecord tiny;
  core::ClearTradingRecord(tiny);
  tiny.Status = " ";
  tiny.Code = "XYZ";
  tiny.TransType = "B";
  tiny.TransNo = 3;
  tiny.BuyDate = "20070815";
  tiny.Units = money(0.0001);
  tiny.BuyTotal = money(99999999999);
  out += tiny.write();
  return out;
}

std::string dividends(Past past) {
  return many(past == Past::Sums ? kMany : 1, [] {
    core::DividendRecord r;
    r.Status = " ";
    r.Code = "ABC";
    r.DivDate = "20070815";
    r.DivType = "D";
    r.Franked = money(kMost);
    r.FormatMark = "8";
    return r.write();
  });
}

std::string options(Past past) {
  return many(past == Past::Sums ? kMany : 1, [past] {
    core::OptionRecord r;
    r.Status = " ";
    r.OptCode = "ABCKO1";
    r.ContractDate = "20070815";
    r.OptType = "CB";
    r.ExpiryDate = "30/9/08";
    r.StrikePrice = money(11);
    r.ContractNo = "C1";
    // 99,999,999,999 over 0.0001 contracts averages past the range; as many units at the
    // price of 99,999,999,999 are worth past it.
    const double contracts = past == Past::Averages ? 0.0001 : past == Past::Products ? kMost : 1;
    r.OpenContracts = r.Contracts = money(contracts);
    r.ContractPrice = money(past == Past::Sums ? kMost : 1);
    r.TotalAmount = money(past == Past::Products ? 1 : kMost);
    r.GST = money(past == Past::Sums ? kMost : 0);
    r.UnitsPerContract = money(1);
    r.TotalUnits = money(contracts);
    r.OrigContractDate = "20070815";
    r.FormatMark = "8";
    return r.write();
  });
}

std::string deposits(Past past) {
  return many(past == Past::Sums ? kMany : 1, [] {
    core::DepositRecord r;
    r.Status = " ";
    r.DepositCode = "TD1";
    r.TransDate = "20070815";
    r.DepType = "C";
    r.Details = "term deposit";
    r.Deposit = money(kMost);
    r.InterestRate = 5;
    r.PeriodMonths = 6;
    r.FormatMark = "8";
    return r.write();
  });
}

std::string properties(Past past) {
  return many(past == Past::Sums ? kMany : 1, [] {
    core::PropertyRecord r;
    r.Status = " ";
    r.PropertyCode = "HOUSE";
    r.TransDate = "20070815";
    r.ProType = "R";
    r.Details = "rent";
    r.Income = money(kMost);
    r.GST = money(kMost);
    r.FormatMark = "8";
    return r.write();
  });
}

std::string bankList() {
  std::string out;
  for (const char* name : {"Cheque", "Savings"}) {
    core::BankListRecord r;
    r.AccountNo = "123456";
    r.AccountName = name;
    r.AccountType = "Everyday";
    out += r.write();
  }
  return out;
}

// 9,000 credits: 899,999,999,999,910, within the range; two such banks pass it.
std::string bankItems(Past past) {
  return many(past == Past::Sums ? 9000 : 1, [] {
    core::BankItemRecord r;
    r.ItemDate = "20070815";
    r.Particulars = "credit";
    r.Credit = money(kMost);
    return r.write();
  });
}

// The Transaction Lists chooser's other kinds, each a row of its own: the command's row takes
// the chooser's default (equities and dividends).
const char* const kChooserKinds[] = {"Option2", "Option3", "Option4"};

// The menu item of a row: its name up to a colon, which names the chooser's kind.
std::string menuOf(const std::string& row) { return row.substr(0, row.find(':')); }

// What a person does in the window a command opened before it builds anything.
const std::map<std::string, std::function<void(ui::Application&)>> kSteps = {
    {"mnuTransCode",
     [](ui::Application& app) {
       ui::Form* w = app.find("TranCode");
       if (!w) return;
       for (ui::Control* c : w->controls())
         if (auto* list = dynamic_cast<ui::ListBox*>(c); list && list->listCount() > 0)
           input::clickItem(*list, 0);
       if (ui::CommandButton* ok = Person::buttonOf(*w, "OK")) input::click(*ok);
     }},
    {"mnFindInv",
     [](ui::Application& app) {
       ui::Form* w = app.find("FindInv");
       if (!w) return;
       for (ui::Control* c : w->controls())
         if (c->name() == "Text1") input::type(*dynamic_cast<ui::TextBox*>(c), "ABC");
       if (ui::CommandButton* find = Person::buttonOf(*w, "Find")) input::click(*find);
     }},
};

// A chooser's kind picked before its OK: the row's name after the colon.
void chooseKind(ui::Application& app, const std::string& row) {
  const auto colon = row.find(':');
  if (colon == std::string::npos) return;
  ui::Form* w = app.find("TLType");
  ASSERT_NE(w, nullptr) << row << ": no chooser";
  for (ui::Control* c : w->controls())
    if (auto* kind = dynamic_cast<ui::OptionButton*>(c); kind && c->name() == row.substr(colon + 1))
      input::click(*kind);
}

// The reports the cash book's menus show: they run with the cash book on.
const std::vector<std::string> kCashBookReports = {"psRecPay", "psMovements", "psSumFunds"};

// The windows that build two lists, each from its own file (the trading and the dividend list):
// each list's sum past the range is told, once.
const std::map<std::string, int> kToldPerList = {
    {"mnuTransList", 2}, {"mnuTransCode", 2}, {"mnuTransDate", 2}, {"mnuTransHist", 2}};

// The commands that work out no figure past the range from this portfolio: the transaction
// report lists the records as they are, and receipts and payments reads the cash book, which it
// has none of. Every other command meets one and tells it.
const std::vector<std::string> kNothingPastRange = {"mnuTR", "psRecPay"};

// The first text a window shows that is a figure past the range, with where it is.
std::string pastRangeShown(ui::Application& app) {
  for (ui::Form* f : app.forms()) {
    for (ui::Control* c : f->controls()) {
      if (const auto* grid = dynamic_cast<const ui::Grid*>(c)) {
        for (int r = 1; r <= grid->maxRow(); ++r)
          for (int col = 1; col <= grid->maxCol(); ++col)
            if (program_test::PastMoney(grid->textRC(r, col)))
              return f->name() + "." + c->name() + " row " + std::to_string(r) + " column " +
                     std::to_string(col) + ": " + grid->textRC(r, col);
      } else if (const auto* box = dynamic_cast<const ui::TextBox*>(c)) {
        if (program_test::PastMoney(box->text()))
          return f->name() + "." + c->name() + ": " + box->text();
      } else if (const auto* label = dynamic_cast<const ui::Label*>(c)) {
        if (program_test::PastMoney(label->caption()))
          return f->name() + "." + c->name() + ": " + label->caption();
      }
    }
  }
  return {};
}

struct FiguresPastRange : ::testing::TestWithParam<std::tuple<std::string, Past>>,
                          shell_test::Booted {
  std::function<rt::Date()> oldClock;
  Person person;

  FiguresPastRange() {
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2008, 6, 30); });
    const std::string folder = home.root() + "didered/pfdata/";
    std::filesystem::create_directories(folder);
    const Past past = std::get<1>(GetParam());
    core_test::writeBytes(folder + "Growth.Equ", trading(past));
    core_test::writeBytes(folder + "Growth.Div", dividends(past));
    core_test::writeBytes(folder + "Growth.Opt", options(past));
    core_test::writeBytes(folder + "Growth.Dep", deposits(past));
    core_test::writeBytes(folder + "Growth.Pro", properties(past));
    core_test::writeBytes(folder + "Growth.BNK", bankList());
    core_test::writeBytes(folder + "Growth.b1", bankItems(past));
    core_test::writeBytes(folder + "Growth.b2", bankItems(past));
    core_test::writeBytes(folder + "Growth.Coa",
                          "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n200,H,Income\r\n");
    // The bank accounts on and the cash book off, or the cash book on for its own reports: the
    // command shows.
    const bool cashBook = std::find(kCashBookReports.begin(), kCashBookReports.end(),
                                    std::get<0>(GetParam())) != kCashBookReports.end();
    if (!core::WriteSharedIni("QELDefault", "CashBook", cashBook ? "True" : "False") ||
        !core::WriteSharedIni("QELBank", "BankON", "True"))
      throw std::runtime_error("the settings could not be written");
    shell::BootOptions options;
    options.defineWindows = program::DefineWindows;
    core::State& st = boot(options);
    app.advance(3000);
    input::click(app.find<shell::PFSelection>()->Command1[0]);
    st.Font1Name = st.Font2Name = "Arial";
    st.Font1Size = st.Font2Size = "10";
    std::filesystem::create_directories(rt::trim(st.MarketValuesFolder));
    core_test::writeBytes(rt::trim(st.MarketValuesFolder) + "30Jun08.mv",
                          "ABC,99999999999\r\nXYZ,1\r\nABCKO1,99999999999\r\n");
    person.app = &app;
  }
  ~FiguresPastRange() override {
    host.setResponder(nullptr);
    rt::setClock(oldClock);
  }

  shell::Main& main() { return app.form<shell::Main>(); }
  bool menusOn() { return main().mnuReports.enabled() && main().mnuFile.enabled(); }
  std::vector<std::string> openWindows() {
    std::vector<std::string> open;
    for (ui::Form* f : app.forms())
      if (f != &main() && f->name() != "PFSelection") open.push_back(f->name());
    return open;
  }
  // What the person sees at each step holds: no figure past the range, and the menus off only
  // while a window is open to be closed.
  void look(const std::string& when) {
    const std::string shown = pastRangeShown(app);
    EXPECT_EQ(shown, "") << when;
    if (!menusOn()) {
      EXPECT_FALSE(openWindows().empty()) << when << ": the menus off, no window";
    }
  }
};

TEST_P(FiguresPastRange, NoErrorEscapesNoFigurePastTheRangeIsShownAndTheMenusComeBack) {
  const std::string& row = std::get<0>(GetParam());
  const std::string item = menuOf(row);
  const Past past = std::get<1>(GetParam());
  ASSERT_TRUE(host.failures().empty()) << host.failures().front();
  ui::Menu* menu = main().menu(item);
  ASSERT_NE(menu, nullptr) << item;
  ASSERT_TRUE(menu->visible() && menu->enabled()) << item << " is not shown";
  host.setResponder(&person);
  try {
    input::choose(*menu);
    if (const auto step = kSteps.find(item); step != kSteps.end()) step->second(app);
    chooseKind(app, row);
    app.advance(3000);
    look("after the command");
    // A window asking for something (a year, a date, a list's kind) gets its OK once, then
    // anything still open its close box.
    std::vector<std::string> answered;
    for (int round = 0; round < 5; ++round) {
      const std::vector<std::string> open = openWindows();
      if (open.empty()) break;
      for (const std::string& name : open) {
        ui::Form* f = app.find(name);
        if (!f) continue;
        ui::CommandButton* ok = Person::buttonOf(*f, "OK");
        ui::CommandButton* way = nullptr;
        for (const char* caption : {"Cancel", "Close", "Exit"})
          if (!way) way = Person::buttonOf(*f, caption);
        if (ok && std::find(answered.begin(), answered.end(), name) == answered.end()) {
          answered.push_back(name);
          input::click(*ok);
        } else if (way) {
          input::click(*way);
        } else {
          input::closeBox(*f);
        }
        app.advance(3000);
        look("after " + name + " was answered or closed");
      }
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << "an error escaped the command: " << e.what();
  }
  EXPECT_EQ(openWindows(), std::vector<std::string>{});
  EXPECT_TRUE(menusOn()) << "the menus stay off with every window closed";
  int overflows = 0;
  for (const auto& m : host.messages()) {
    if (m.prompt.rfind("There is an unexpected error", 0) != 0) continue;
    EXPECT_EQ(m.prompt, "There is an unexpected error - Overflow Error 6");
    ++overflows;
  }
  if (past == Past::Sums && std::find(kNothingPastRange.begin(), kNothingPastRange.end(), item) ==
                                kNothingPastRange.end()) {
    EXPECT_GE(overflows, 1) << "a figure past the range was not told";
  }
  const auto lists = kToldPerList.find(row);
  EXPECT_LE(overflows, lists == kToldPerList.end() ? 1 : lists->second) << "told more than once";
  for (const std::string& f : host.failures()) ADD_FAILURE() << f;
  if (::testing::Test::HasFailure() || std::getenv("FIGURES_SHOW")) {
    std::string seen;
    for (const auto& m : host.messages()) seen += "  \"" + m.prompt + "\" (" + m.title + ")\n";
    for (const std::string& f : host.shown()) seen += "  shown: " + f + "\n";
    std::cout << "what came:\n" << seen;
  }
}

std::vector<std::string> items() {
  std::vector<std::string> out;
  for (const std::string_view item : shell::ReportAndListItems()) {
    out.emplace_back(item);
    if (item == "mnuTransList")
      for (const char* kind : kChooserKinds) out.push_back(std::string(item) + ":" + kind);
  }
  return out;
}

using Param = std::tuple<std::string, Past>;

std::string rowName(const ::testing::TestParamInfo<Param>& info) {
  static const char* kinds[] = {"Sums", "Averages", "Products"};
  std::string name = std::get<0>(info.param);
  std::replace(name.begin(), name.end(), ':', '_');
  return name + "_" + kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryReportAndList, FiguresPastRange,
                         ::testing::Combine(::testing::ValuesIn(items()),
                                            ::testing::Values(Past::Sums, Past::Averages,
                                                              Past::Products)),
                         rowName);

}  // namespace
