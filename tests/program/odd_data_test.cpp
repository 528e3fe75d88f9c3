// Every command of the main window's menus, and the commands of the windows they open (the
// entry window's pickers, the cash book's views and its split entry, the bank reconciliation
// and its bank picker, a bank's statement, the transaction lists' own commands, the selective
// lists' views, the open contracts), over odd but real portfolio files: each file the
// commands read missing, empty (0 bytes), holding one record (of each kind a file holds: a
// trading file one purchase, one short sell, one sale, one sale of the indexed years and two
// initial instalments), holding records whose dates are blank or no date and whose amounts are
// blank, or holding only records that the data clearance marked "X" for removal (the cash book
// and the audit list, which keep no such mark, their lines ticked as reconciled instead, and
// the bank statement lines an "X" in the byte kept for a mark). A market value file of the
// same kind stands beside them (none where the files are missing), and the desk has a printer
// from the start. Each command runs in the settings that show it (the cash book on for its
// own commands, the bank accounts on for theirs); a command no setting shows is held hidden.
// One maker writes each kind of file with the record layouts of the stored files; one runner
// chooses the command as a person would, answers every box as a person pressing its default
// button would, presses the window's own answer (a market value file's Select) or else OK (or
// else Cancel, or the close box) on every window waiting for an answer, prints where a print
// dialog asks, and closes what the command left open.
//
// Whatever the data, a command ends in the message its window gives for it or in none: never
// in "There is an unexpected error - ...", never in a crash, never in a question asked while a
// folder is held. Where a window gives a message of its own for a kind of data, the row says
// which, and it must come.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/folders.h"
#include "core/records.h"
#include "core/settings.h"
#include "platform/files/registry.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/host.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "program/default_person.h"
#include "program/program.h"
#include "scenario/test_host.h"
#include "shell/booted.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace {

namespace input = ui::input;
using rt::Currency;

enum class Kind { Missing, TradingAlone, Empty, OneRecord, OddDates, Marked };

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Missing: return "missing";
    case Kind::TradingAlone: return "missing beside a trading file";
    case Kind::Empty: return "empty";
    case Kind::OneRecord: return "one record";
    case Kind::OddDates: return "blank and non-date dates, blank amounts";
    case Kind::Marked: return "a record marked X";
  }
  return "";
}

constexpr Kind kKinds[] = {Kind::Missing,   Kind::TradingAlone, Kind::Empty,
                           Kind::OneRecord, Kind::OddDates,     Kind::Marked};

// ---- The fixture maker: each portfolio file of a kind ----

Currency money(double v) { return Currency::fromDouble(v); }
// A date left blank, and an amount left blank as the system's own cleared records leave it: 0.
const std::string kBlankDate(8, ' ');
Currency blankAmount() { return Currency{}; }

// The date of each of a kind's records: a real one, a blank one, one that is no date.
std::vector<std::string> datesOf(Kind k) {
  if (k == Kind::OddDates) return {kBlankDate, "2007XX15", "20071345"};
  return {"20070815"};
}

std::string trading(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    core::TradingRecord r;
    core::ClearTradingRecord(r);
    r.Status = k == Kind::Marked ? "X" : " ";
    r.Code = "BHP";
    r.TransType = "B";
    r.TransNo = 1;
    r.BuyDate = date;
    r.Units = money(100);
    r.BuyPrice = 10;
    r.BuyCosts = money(20);
    r.BuyTotal = k == Kind::OddDates ? blankAmount() : money(1020);
    r.BuyAUC = 10.2f;
    r.Memo = "parcel";
    out += r.write();
    // A short sell of the same day, and a sale: the pickers and the gains read these.
    r.TransType = "Z";
    r.TransNo = 2;
    r.SellDate = date;
    r.BuyDate = k == Kind::OddDates ? date : kBlankDate;
    r.SellPrice = money(12);
    r.SellTotal = k == Kind::OddDates ? blankAmount() : money(1200);
    out += r.write();
    r.TransType = "S";
    r.TransNo = 3;
    r.BuyDate = date;
    r.GainLoss = k == Kind::OddDates ? blankAmount() : money(180);
    out += r.write();
  }
  // Two initial instalments of a stock paid in instalments: the later instalments offer them.
  for (const std::string& date : datesOf(k)) {
    for (int n : {4, 5}) {
      core::TradingRecord r;
      core::ClearTradingRecord(r);
      r.Status = k == Kind::Marked ? "X" : " ";
      r.Code = "TLS";
      r.TransType = "1";
      r.TransNo = n;
      r.BuyDate = date;
      r.Units = money(200);
      r.BuyPrice = 2;
      r.BuyTotal = k == Kind::OddDates ? blankAmount() : money(400);
      r.BuyAUC = 2;
      out += r.write();
    }
  }
  // A parcel bought and sold while the gains were indexed: the gains read the index numbers.
  core::TradingRecord old;
  core::ClearTradingRecord(old);
  old.Status = k == Kind::Marked ? "X" : " ";
  old.Code = "AMP";
  old.TransType = "S";
  old.TransNo = 1;
  old.BuyDate = "19950815";
  old.SellDate = "19980815";
  old.Units = money(100);
  old.BuyTotal = money(500);
  old.SellTotal = money(800);
  old.GainLoss = money(300);
  out += old.write();
  return out;
}

std::string dividends(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    core::DividendRecord r;
    r.Status = k == Kind::Marked ? "X" : " ";
    r.Code = "BHP";
    r.DivDate = date;
    r.DivType = "D";
    r.Memo = "final";
    r.Franked = k == Kind::OddDates ? blankAmount() : money(50);
    r.FormatMark = "8";
    out += r.write();
  }
  return out;
}

std::string options(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    core::OptionRecord r;
    r.Status = k == Kind::Marked ? "X" : " ";
    r.OptCode = "BHPKO1";
    r.ContractDate = date;
    r.OptType = "BC";
    r.ExpiryDate = k == Kind::OddDates ? "xx/yy/zz" : "30/9/07";
    r.StrikePrice = money(11);
    r.ContractNo = "C1";
    r.OpenContracts = r.Contracts = money(1);
    r.ContractPrice = money(0.5);
    r.TotalAmount = k == Kind::OddDates ? blankAmount() : money(500);
    r.UnitsPerContract = money(1000);
    r.TotalUnits = money(1000);
    r.OrigContractDate = date;
    r.FormatMark = "8";
    out += r.write();
  }
  return out;
}

std::string deposits(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    core::DepositRecord r;
    r.Status = k == Kind::Marked ? "X" : " ";
    r.DepositCode = "TD1";
    r.TransDate = date;
    r.DepType = "C";
    r.Details = "term deposit";
    r.Deposit = k == Kind::OddDates ? blankAmount() : money(5000);
    r.InterestRate = 5;
    r.PeriodMonths = 6;
    r.FormatMark = "8";
    out += r.write();
  }
  return out;
}

std::string properties(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    core::PropertyRecord r;
    r.Status = k == Kind::Marked ? "X" : " ";
    r.PropertyCode = "HOUSE";
    r.TransDate = date;
    r.ProType = "R";
    r.Details = "rent";
    r.Income = k == Kind::OddDates ? blankAmount() : money(400);
    r.FormatMark = "8";
    out += r.write();
  }
  return out;
}

std::string cashBook(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    for (int side : {101, 220}) {
      core::CashBookLine r;
      r.Account = side;
      r.TransDate = date;
      r.Reference = "direct";
      r.Amount = k == Kind::OddDates ? blankAmount() : money(side == 101 ? 50 : -50);
      r.Particulars = "BHP dividend";
      r.ContraAccount = side == 101 ? 220 : 101;
      // The cash book keeps no removal mark: its only mark is the reconciliation's tick.
      r.Reconciled = k == Kind::Marked ? "Y" : " ";
      out += r.write();
    }
  }
  return out;
}

std::string auditList(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    core::AuditListEntry r;
    r.TransDate = date;
    r.Reference = "direct";
    r.Amount = k == Kind::OddDates ? blankAmount() : money(50);
    r.DebitAccount = money(101);
    r.CreditAccount = money(220);
    r.Particulars = "BHP dividend";
    r.Reconciled = k == Kind::Marked ? "Y" : " ";
    out += r.write();
  }
  return out;
}

std::string bankItems(Kind k) {
  std::string out;
  for (const std::string& date : datesOf(k)) {
    core::BankItemRecord r;
    if (k == Kind::Marked) r.Mark = "X";
    r.ItemDate = date;
    r.Particulars = "opening";
    r.Credit = k == Kind::OddDates ? blankAmount() : money(100);
    out += r.write();
  }
  return out;
}

// The odd list holds a blank bank after the first, whose statement then holds the odd items.
std::string bankList(Kind k) {
  core::BankListRecord r;
  r.AccountNo = "123456";
  r.AccountName = "Cheque";
  r.AccountType = "Savings";
  if (k != Kind::OddDates) return r.write();
  const std::string first = r.write();
  r.AccountNo = r.AccountName = r.AccountType = "";
  return first + r.write();
}

std::string asxCodes(Kind k) {
  core::ASXCodeRecord r;
  r.Code = k == Kind::OddDates ? "" : "BHP";
  r.Name = k == Kind::OddDates ? "" : "BHP BILLITON LIMITED";
  r.IndClass = k == Kind::OddDates ? "" : "005";
  return r.write();
}

std::string miscCodes(Kind k) {
  std::string out;
  for (const char* code : {"TD1", "HOUSE"}) {
    core::MisCodeRecord r;
    r.Code = k == Kind::OddDates ? "" : code;
    r.Name = k == Kind::OddDates ? "" : "a code of the portfolio";
    out += r.write();
  }
  return out;
}

// The index numbers, a file of the program folder: a record whose quarter date is blank, and
// one that is no date, before a real one.
std::string indexNumbers(Kind k) {
  std::string out;
  for (const char* date : {"        ", "xx/yy/zz", "30/9/07"}) {
    if (k != Kind::OddDates && std::string(date) != "30/9/07") continue;
    core::IndexNumberRecord r;
    r.QuarterDate = date;
    r.IndexNumber = 155.5f;
    out += r.write();
  }
  return out;
}

// Odd lines (no number, no name) before a bank account, which the bank picker still offers.
std::string chart(Kind k) {
  if (k == Kind::OddDates) return ",,\r\n\"\",X\r\n101,A,Cheque Account\r\n";
  return "101,A,Cheque Account\r\n220,I,Franked Dividends\r\n";
}

// A market value file of the kind: the prices of the portfolio's codes, and where the kind is
// odd a line without a code, a code without a price and a price that is no number.
std::string marketValues(Kind k) {
  if (k == Kind::OddDates) return ",5\r\nBHP,\r\nTLS,abc\r\nAMP,9\r\n";
  return "BHP,11.50\r\nTLS,2.50\r\nAMP,9\r\n";
}

// Writes each portfolio file of the kind into `folder` for the portfolio "Growth". Missing
// writes the trading file alone, which the runner removes once the portfolio is chosen; beside
// a trading file, every other file is missing.
void makePortfolio(const std::string& folder, Kind k) {
  std::filesystem::create_directories(folder);
  const std::map<std::string, std::function<std::string(Kind)>> files = {
      {"Growth.Equ", trading},  {"Growth.Div", dividends},  {"Growth.Opt", options},
      {"Growth.Dep", deposits}, {"Growth.Pro", properties}, {"Growth.CB", cashBook},
      {"Growth.AL", auditList}, {"Growth.b1", bankItems},   {"Growth.BNK", bankList},
      {"Growth.Coa", chart},    {"ASXCodes.lst", asxCodes}, {"MisCodes.DAT", miscCodes},
  };
  for (const auto& [name, make] : files) {
    if ((k == Kind::Missing || k == Kind::TradingAlone) && name != "Growth.Equ") continue;
    const Kind as = k == Kind::TradingAlone ? Kind::OneRecord : k;
    core_test::writeBytes(folder + name, k == Kind::Empty || k == Kind::Missing ? "" : make(as));
  }
}

// ---- The runner: a person at the desk ----

using program_test::capitalsEqual;
using program_test::Person;

// The words no command may end in.
bool unexpected(const std::string& text) {
  return text.rfind("There is an unexpected error", 0) == 0;
}

struct Command {
  const char* menu;
  const char* what;  // the window it opens, or what it does
  // The start of a message its window gives for a kind of data, which must come; "" where it
  // gives none: no message may come.
  std::map<Kind, const char*> gives = {};
  // What the person does next in the window the command opened, to reach a window or a
  // command of its own.
  std::function<void(ui::Application&, scenario::TestHost&)> then = nullptr;
  const char* reached = "";  // the window `then` opens or works in
  const char* tag = "";      // the row's name beside the command's
  // The kinds of data over which the window is not reached: the command before ends in its
  // own message or opens nothing.
  std::vector<Kind> notReachedOver = {};
  bool cashBook = false;  // the portfolio keeps a cash book, whose commands then show
  // What the person means to do in a window the command opens modally, said beforehand.
  std::function<void(scenario::TestHost&)> before = nullptr;
  bool bankAccounts = false;  // the bank accounts are on (the cash book off): their command shows
  // No setting shows the command: it stays hidden and disabled with the cash book on and off.
  bool neverShown = false;
  // Wherever the window is reached, a printout of it reaches the printer.
  bool prints = false;
};

ui::Control& controlOf(ui::Form& form, const char* name, int index = -1) {
  for (ui::Control* c : form.controls())
    if (c->name() == name && c->index() == index) return *c;
  throw std::runtime_error(form.name() + " has no " + name);
}

// In the entry window: the purchase tab, then, with no code typed, the buy-back box ticked,
// which opens the short sells picker over every open short sell of the trading file.
void pickShortSell(ui::Application& app, scenario::TestHost&) {
  ui::Form* entry = app.find("PFData");
  if (!entry) throw std::runtime_error("the entry window did not open");
  input::clickTab(dynamic_cast<ui::TabStrip&>(controlOf(*entry, "TabStrip2", 0)), 1);
  input::click(controlOf(*entry, "Check2"));
}

using Step = std::function<void(ui::Application&, scenario::TestHost&)>;

// The steps one after another, the clock moved on between them.
Step steps(std::vector<Step> all) {
  return [all](ui::Application& app, scenario::TestHost& host) {
    for (const Step& s : all) {
      s(app, host);
      app.advance(3000);
    }
  };
}

// A command of a window's own menus, chosen as a person does when it is there to choose.
Step menuIn(const char* form, const char* menu) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    ui::Menu* m = f->menu(menu);
    if (!m) throw std::runtime_error(std::string(form) + " has no " + menu);
    if (m->visible() && m->enabled()) input::choose(*m);
  };
}

// A choice of the window's option buttons, then its OK.
Step optionThenOk(const char* form, const char* option, int index = -1) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    if (option) input::click(controlOf(*f, option, index));
    if (ui::CommandButton* ok = Person::buttonOf(*f, "OK")) input::click(*ok);
  };
}

// In the entry window: the Sell tab, a sale of 50 BHP at 12 typed and saved, which lists the
// parcels held to mark off.
void sellToMarkOff(ui::Application& app, scenario::TestHost&) {
  ui::Form* entry = app.find("PFData");
  if (!entry) throw std::runtime_error("the entry window did not open");
  input::clickTab(dynamic_cast<ui::TabStrip&>(controlOf(*entry, "TabStrip2", 0)), 3);
  const auto enter = [&](const char* box, const char* text) {
    auto& b = dynamic_cast<ui::TextBox&>(controlOf(*entry, box));
    input::focus(b);
    input::type(b, text);
    input::leave(b);
  };
  enter("Text1", "BHP");
  enter("Text2", "1/7/08");
  enter("Text4", "50");
  enter("Text5", "12");
  input::click(controlOf(*entry, "Command1"));
}

// In the entry window: the Instalment tab, answered as a 2nd instalment, the stock typed and
// the units box reached: the initial instalments of the stock still held are looked for.
void instalmentOf(ui::Application& app, scenario::TestHost& host, const char* stock) {
  ui::Form* entry = app.find("PFData");
  if (!entry) throw std::runtime_error("the entry window did not open");
  host.onModal("InstType", [](ui::Form& type) {
    input::click(controlOf(type, "Option1", 1));
    input::click(controlOf(type, "Command1"));
  });
  input::clickTab(dynamic_cast<ui::TabStrip&>(controlOf(*entry, "TabStrip2", 0)), 2);
  auto& code = dynamic_cast<ui::TextBox&>(controlOf(*entry, "Text1"));
  input::focus(code);
  input::type(code, stock);
  input::leave(code);
  input::focus(controlOf(*entry, "Text4"));
}

// In the options entry window: Option Expired with no code, which lists every open contract.
// The first contract is marked, and marked expired.
void openContracts(ui::Application& app, scenario::TestHost& host) {
  ui::Form* entry = app.find("OptData");
  if (!entry) throw std::runtime_error("the options entry window did not open");
  host.onModal("OptBuys", [](ui::Form& list) {
    auto& grid = dynamic_cast<ui::Grid&>(controlOf(list, "SS6"));
    if (grid.maxRow() >= 1) grid.clickCell(1, grid.maxCol());
    if (ui::Menu* expire = list.menu("ocExp"); expire && expire->enabled()) input::choose(*expire);
    if (!list.modalDone()) input::closeBox(list);
  });
  input::click(controlOf(*entry, "Option1", 8));
}

// A box of the window: its text selected, the new text typed over it, and the box left.
Step typeIn(const char* form, const char* box, int index, const char* text) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    auto& b = dynamic_cast<ui::TextBox&>(controlOf(*f, box, index));
    input::focus(b);
    input::edit(b, input::Edit::SelectAll);
    input::edit(b, input::Edit::Delete);
    input::type(b, text);
    input::leave(b);
  };
}

// A button of the window, pressed when it is there to press.
Step pressIn(const char* form, const char* button, int index = -1) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    auto& b = dynamic_cast<ui::CommandButton&>(controlOf(*f, button, index));
    if (b.visible() && b.enabled()) input::click(b);
  };
}

// The window's close box.
Step closeIn(const char* form) {
  return [=](ui::Application& app, scenario::TestHost&) {
    if (ui::Form* f = app.find(form)) input::closeBox(*f);
  };
}

// Cells of a grid of the window: each clicked and its text typed in; a row of 0 is the
// grid's last row.
Step cellsIn(const char* form, const char* grid,
             std::vector<std::tuple<int, int, const char*>> cells) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    auto& g = dynamic_cast<ui::Grid&>(controlOf(*f, grid));
    for (const auto& [at, col, text] : cells) {
      const int row = at == 0 ? g.maxRow() : at;
      g.clickCell(row, col);
      g.editCell(row, col, text);
    }
  };
}

// A cell of a grid of the window clicked; a row of 0 is the grid's last row.
Step clickCellIn(const char* form, const char* grid, int row, int col) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    auto& g = dynamic_cast<ui::Grid&>(controlOf(*f, grid));
    g.clickCell(row == 0 ? g.maxRow() : row, col);
  };
}

// In the reconciliation window: the statement date typed over the one shown, then Enter.
Step statementDate(const char* date) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find("BankRecon");
    if (!f) return;
    auto& box = dynamic_cast<ui::TextBox&>(controlOf(*f, "Text1"));
    input::focus(box);
    input::edit(box, input::Edit::SelectAll);
    input::type(box, date);
    input::keys(*f, "{ENTER}");
  };
}

// In the reconciliation window: the first listed line's tick changed, by a double click on
// its mark or by Enter on it.
Step tickFirstLine(bool byKey) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find("BankRecon");
    if (!f) return;
    auto& grid = dynamic_cast<ui::Grid&>(controlOf(*f, "SS1"));
    if (!byKey) {
      grid.doubleClickCell(1, 1);
      return;
    }
    grid.clickCell(1, 1);
    input::focus(grid);
    input::keys(*f, "{ENTER}");
  };
}

// In the reconciliation window after Save Reconciliation with no bank chosen: the report
// shows, holding its title alone.
void reportTitleAlone(ui::Application& app, scenario::TestHost&) {
  ui::Form* f = app.find("BankRecon");
  if (!f) throw std::runtime_error("the reconciliation window closed");
  auto& report = dynamic_cast<ui::Grid&>(controlOf(*f, "SS2"));
  if (!report.visible() || report.maxRow() != 1 || report.textRC(1, 1) != "Reconciliation Report")
    throw std::runtime_error("no report holding its title alone");
}

// In the split entry: the line last worked in takes the chart's first bank account by a
// double click on it in the chart window (the chart's first line where it holds none).
void pickFromChart(ui::Application& app, scenario::TestHost&) {
  ui::Form* chart = app.find("COA");
  if (!chart || !app.find("GLSplit")) return;
  auto& grid = dynamic_cast<ui::Grid&>(controlOf(*chart, "SS2"));
  int row = 1;
  for (int r = 1; r <= grid.maxRow(); ++r) {
    const std::string n = grid.textRC(r, 1);
    if (n.size() == 3 && n[0] == '1' && n != "100") {
      row = r;
      break;
    }
  }
  grid.doubleClickCell(row, 1);
}

// The desk's data folder, for a step that puts a portfolio beside the odd one.
std::string gDataFolder;

// Each enabled box of the window's control array ticked.
Step tickAll(const char* form, const char* box, int count) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    for (int i = 0; i < count; ++i) {
      ui::Control& c = controlOf(*f, box, i);
      if (c.visible() && c.enabled()) input::click(c);
    }
  };
}

// The entry of a list of the window that reads `text` clicked, when it is there.
Step itemIn(const char* form, const char* list, const char* text) {
  return [=](ui::Application& app, scenario::TestHost&) {
    ui::Form* f = app.find(form);
    if (!f) return;
    auto& l = dynamic_cast<ui::ListBox&>(controlOf(*f, list));
    for (int i = 0; i < l.listCount(); ++i)
      if (rt::trim(l.List(i)) == text) return input::clickItem(l, i);
  };
}

// The date range dialog, when it next comes, answered with the range typed and its OK.
Step rangeOnce(const char* from, const char* to) {
  return [=](ui::Application&, scenario::TestHost& host) {
    host.onModal("StatDt", [=](ui::Form& dialog) {
      for (int i : {0, 1}) {
        auto& box = dynamic_cast<ui::TextBox&>(controlOf(dialog, "Text1", i));
        input::focus(box);
        input::edit(box, input::Edit::SelectAll);
        input::type(box, i == 0 ? from : to);
        input::leave(box);
      }
      if (ui::CommandButton* ok = Person::buttonOf(dialog, "OK")) input::click(*ok);
      if (!dialog.modalDone()) input::closeBox(dialog);
    });
  };
}

// A report that needs a market value file, with none in the folder.
constexpr const char* kNoMarketValues =
    "There are no Market Prices to use for this report. Update market prices and retry.";

// A bank list without a bank: its first line cannot be chosen.
constexpr const char* kBlankBank = "This line is blank and cannot be selected. ";

// Every command of the main window's menus (Exit left out: it ends the program; the portfolio
// selection and the help commands read no portfolio file but still take their row).
const Command kCommands[] = {
    {"mnuSelPort", "portfolio selection"},
    {.menu = "mnuASX",
     .what = "ASX codes list",
     .gives = {{Kind::Missing, "There are no codes in ASX List"},
               {Kind::TradingAlone, "There are no codes in ASX List"},
               {Kind::Empty, "There are no codes in ASX List"}}},
    {"mnuMiscCodes", "miscellaneous codes list"},
    {"mnuIndCls", "industry classifications"},
    {"mnuBanklist", "bank accounts list"},
    // The statement of the list's first bank (the simple bank ledgers, the cash book off).
    {.menu = "mnuBanklist",
     .what = "the first bank's statement sorted, zoomed, printed, saved as Excel, a row added "
             "and a debit typed, saved",
     .gives = {{Kind::Missing, kBlankBank},
               {Kind::TradingAlone, kBlankBank},
               {Kind::Empty, kBlankBank}},
     .then = steps({clickCellIn("BankList", "SS1", 1, 1), menuIn("BankList", "blOpen"),
                    menuIn("BankAC", "bmSort"), menuIn("BankAC", "bnDisp"),
                    menuIn("BankAC", "bmPrint"), menuIn("BankAC", "bmExcel"),
                    menuIn("BankAC", "bmAR"), cellsIn("BankAC", "SS1", {{0, 3, "25"}}),
                    menuIn("BankAC", "bmSave"), menuIn("BankAC", "bmExit")}),
     .reached = "BankAC",
     .tag = "Statement",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty},
     .prints = true},
    // Items cleared to a balance forward at the first row, the first row deleted, the
    // statement closed and its changes saved at the question.
    {.menu = "mnuBanklist",
     .what = "the first bank's statement cleared to a balance forward, a row deleted, closed",
     .gives = {{Kind::Missing, kBlankBank},
               {Kind::TradingAlone, kBlankBank},
               {Kind::Empty, kBlankBank}},
     .then = steps({clickCellIn("BankList", "SS1", 1, 1), menuIn("BankList", "blOpen"),
                    menuIn("BankAC", "bmHowTo"), clickCellIn("BankAC", "SS1", 1, 2),
                    menuIn("BankAC", "bmBalFwd"), menuIn("BankAC", "bmDR"), closeIn("BankAC")}),
     .reached = "BankAC",
     .tag = "BalanceForward",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty}},
    {"mnuSRNLst", "S.R.N list of the portfolio"},
    // No portfolio of the table has an H.I.N list.
    {"mnuHIN",
     "H.I.N list",
     {{Kind::Missing, "There are no H.I.N. entries for this portfolio"},
      {Kind::Empty, "There are no H.I.N. entries for this portfolio"},
      {Kind::OneRecord, "There are no H.I.N. entries for this portfolio"}}},
    {"mnuBrok", "broker details"},
    {"mnuDPaths", "folder locations"},
    {"mnuPage", "page setup"},
    {"mnuPrinter", "printer setup"},
    {"mnuBU", "backup of the portfolio's data"},
    {.menu = "mnuBU",
     .what = "every file of the portfolio backed up",
     .gives = {{Kind::Missing, " File Backup/Restore completed "},
               {Kind::TradingAlone, " File Backup/Restore completed "},
               {Kind::Empty, " File Backup/Restore completed "},
               {Kind::OneRecord, " File Backup/Restore completed "},
               {Kind::OddDates, " File Backup/Restore completed "},
               {Kind::Marked, " File Backup/Restore completed "}},
     .then = pressIn("PFBak", "Command3"),
     .reached = "PFBak",
     .tag = "All"},
    {.menu = "mnuRd",
     .what = "restore from a backup",
     .gives = {{Kind::Missing, "There are no files in the backup directory/diskette to restore."},
               {Kind::TradingAlone,
                "There are no files in the backup directory/diskette to restore."},
               {Kind::Empty, "There are no files in the backup directory/diskette to restore."},
               {Kind::OneRecord, "There are no files in the backup directory/diskette to restore."},
               {Kind::OddDates, "There are no files in the backup directory/diskette to restore."},
               {Kind::Marked, "There are no files in the backup directory/diskette to restore."}}},
    {"mnuUpdate", "data entry (equities, deposits, property)"},
    {"mnuUpdate", "short sells picker of the entry window", {}, pickShortSell, "Shorts", "Shorts"},
    {.menu = "mnuUpdate",
     .what = "parcels to mark off of a sale in the entry window",
     .gives = {{Kind::Missing, "You are selling more units than you have."},
               {Kind::Empty, "You are selling more units than you have."},
               {Kind::Marked, "You are selling more units than you have."}},
     .then = sellToMarkOff,
     .reached = "BuyList",
     .tag = "MarkOff",
     .notReachedOver = {Kind::Missing, Kind::Empty, Kind::Marked}},
    {.menu = "mnuUpdate",
     .what = "instalment list of the initial purchases a 2nd instalment may follow",
     .gives = {{Kind::Missing,
                "There are no current instalment transactions, with a holding "
                "balance, for TLS"},
               {Kind::Empty,
                "There are no current instalment transactions, with a holding "
                "balance, for TLS"},
               {Kind::Marked,
                "There are no current instalment transactions, with a holding "
                "balance, for TLS"}},
     .then = [](ui::Application& app, scenario::TestHost& host) { instalmentOf(app, host, "TLS"); },
     .reached = "InstList",
     .tag = "InstList",
     .notReachedOver = {Kind::Missing, Kind::Empty, Kind::Marked}},
    {.menu = "mnuUpdate",
     .what = "initial purchases offered to a 2nd instalment in the entry window",
     .gives = {{Kind::Missing,
                "There are no current instalment transactions, with a holding balance, for BHP"},
               {Kind::TradingAlone,
                "There are no current instalment transactions, with a holding balance, for BHP"},
               {Kind::Empty,
                "There are no current instalment transactions, with a holding balance, for BHP"},
               {Kind::OneRecord,
                "There are no current instalment transactions, with a holding balance, for BHP"},
               {Kind::OddDates,
                "There are no current instalment transactions, with a holding balance, for BHP"},
               {Kind::Marked,
                "There are no current instalment transactions, with a holding balance, for BHP"}},
     .then = [](ui::Application& app, scenario::TestHost& host) { instalmentOf(app, host, "BHP"); },
     .reached = "InstType",
     .tag = "Instalment"},
    {"mnPCOp", "option entry"},
    {.menu = "mnPCOp",
     .what = "open contracts list of the options entry window",
     .then = openContracts,
     .reached = "OptBuys",
     .tag = "OpenContracts"},
    {.menu = "mnuBnkDiv", .what = "blanket dividends", .cashBook = true},
    // A dividend of 20 cents a BHP share, fully franked, found in every portfolio, checked
    // and written.
    {.menu = "mnuBnkDiv",
     .what = "a blanket dividend on BHP found, checked and written",
     .then = steps({typeIn("FindInv", "Text1", -1, "BHP"), pressIn("FindInv", "Command1"),
                    typeIn("FindInv", "Text2", 0, ".2"), typeIn("FindInv", "Text3", -1, "100"),
                    typeIn("FindInv", "Text2", 1, "1/7/08"), pressIn("FindInv", "Command3"),
                    pressIn("FindInv", "Command4")}),
     .reached = "FindInv",
     .tag = "Write",
     .cashBook = true},
    {.menu = "mnuConfBDivs", .what = "confirm blanket dividends", .cashBook = true},
    {.menu = "mnuGenLed", .what = "cash book", .cashBook = true},
    {.menu = "mnuGenLed",
     .what = "the cash book's transaction list, printed and saved as Excel",
     .then = steps({menuIn("GLEntry", "glTransactions"), menuIn("GLEntry", "glPrint"),
                    menuIn("GLEntry", "cbSaveExcel")}),
     .reached = "GLEntry",
     .tag = "Transactions",
     .cashBook = true,
     .prints = true},
    {.menu = "mnuGenLed",
     .what = "the cash book's latest trial balance, printed",
     .then = steps({menuIn("GLEntry", "mnTBLatest"), menuIn("GLEntry", "glPrint")}),
     .reached = "GLEntry",
     .tag = "TrialBalance",
     .cashBook = true,
     .prints = true},
    {.menu = "mnuGenLed",
     .what = "the cash book's trial balance by date range",
     .then = steps({menuIn("GLEntry", "mnTBDRange"), menuIn("GLEntry", "glPrint")}),
     .reached = "GLEntry",
     .tag = "TrialBalanceRange",
     .cashBook = true},
    {.menu = "mnuGenLed",
     .what = "the cash book's full audit list, printed, saved and closed",
     .then = steps({menuIn("GLEntry", "glFullAL"), menuIn("GLEntry", "alPrintFullAL"),
                    menuIn("GLEntry", "alSaveALRT"), menuIn("GLEntry", "alCloseFullAL")}),
     .reached = "GLEntry",
     .tag = "FullAuditList",
     .cashBook = true,
     .prints = true},
    {.menu = "mnuGenLed",
     .what = "the cash book's data entry view back after a report, a pending row deleted",
     .then = steps({menuIn("GLEntry", "glTransactions"), menuIn("GLEntry", "glDatEnt"),
                    menuIn("GLEntry", "alDelRw")}),
     .reached = "GLEntry",
     .tag = "DataEntry",
     .cashBook = true},
    // The split entry, from the cash book's "Make Split or Journal Entry": a date and a
    // reference, a line of each side typed, the entry added to the pending list, and the cash
    // book updated with it.
    {.menu = "mnuGenLed",
     .what = "a split entry typed, added and posted to the cash book",
     .then = steps({pressIn("GLEntry", "Command2"), typeIn("GLSplit", "jeText1", 0, "1/7/08"),
                    typeIn("GLSplit", "jeText1", 1, "J1"),
                    cellsIn("GLSplit", "SS6",
                            {{1, 1, "101"},
                             {1, 3, "100"},
                             {1, 5, "journal"},
                             {2, 1, "220"},
                             {2, 4, "100"},
                             {2, 5, "journal"}}),
                    pressIn("GLSplit", "jeCommand2", 0), pressIn("GLEntry", "Command1", 2)}),
     .reached = "GLSplit",
     .tag = "SplitPost",
     .cashBook = true},
    // An account from the chart window into the first line, a debit, a row added and deleted:
    // the line takes the chart's bank account (the cash book gives a portfolio without a chart
    // the default one) and then stands alone, its debit unmatched.
    {.menu = "mnuGenLed",
     .what = "a split entry's account picked from the chart, a row added and deleted, added",
     .gives = {{Kind::Missing, "Debit total must equal Credit total"},
               {Kind::TradingAlone, "Debit total must equal Credit total"},
               {Kind::Empty, "Debit total must equal Credit total"},
               {Kind::OneRecord, "Debit total must equal Credit total"},
               {Kind::OddDates, "Debit total must equal Credit total"},
               {Kind::Marked, "Debit total must equal Credit total"}},
     .then = steps({pressIn("GLEntry", "Command2"), typeIn("GLSplit", "jeText1", 0, "1/7/08"),
                    typeIn("GLSplit", "jeText1", 1, "J2"), pickFromChart,
                    cellsIn("GLSplit", "SS6", {{1, 3, "75.5"}}), pressIn("GLSplit", "jeCommand1"),
                    pressIn("GLSplit", "jeCommand3"), pressIn("GLSplit", "jeCommand2", 0),
                    closeIn("GLSplit")}),
     .reached = "GLSplit",
     .tag = "SplitPick",
     .cashBook = true},
    // A date that is no date, an amount that is no number, then a line of an account with
    // nothing on either side: each refused with its own message.
    {.menu = "mnuGenLed",
     .what = "a split entry's date, amount and empty line refused",
     .gives = {{Kind::Missing, "There are no Debit or Credit values for this entry"},
               {Kind::TradingAlone, "There are no Debit or Credit values for this entry"},
               {Kind::Empty, "There are no Debit or Credit values for this entry"},
               {Kind::OneRecord, "There are no Debit or Credit values for this entry"},
               {Kind::OddDates, "There are no Debit or Credit values for this entry"},
               {Kind::Marked, "There are no Debit or Credit values for this entry"}},
     .then = steps({pressIn("GLEntry", "Command2"), typeIn("GLSplit", "jeText1", 0, "31/2/08"),
                    typeIn("GLSplit", "jeText1", 0, "1/7/08"),
                    typeIn("GLSplit", "jeText1", 1, "J3"),
                    cellsIn("GLSplit", "SS6", {{1, 1, "101"}, {1, 3, "abc"}, {1, 3, "0"}}),
                    pressIn("GLSplit", "jeCommand2", 0), closeIn("GLSplit")}),
     .reached = "GLSplit",
     .tag = "SplitRefused",
     .cashBook = true},
    // The cash book showing its transactions when the split entry is added: the entry waits
    // for the data entry view, then goes to the pending list and is posted.
    {.menu = "mnuGenLed",
     .what = "a split entry added while the cash book shows its transactions, then posted",
     .gives = {{Kind::Missing, "Choose Data Entry in the cash book to add the journal"},
               {Kind::TradingAlone, "Choose Data Entry in the cash book to add the journal"},
               {Kind::Empty, "Choose Data Entry in the cash book to add the journal"},
               {Kind::OneRecord, "Choose Data Entry in the cash book to add the journal"},
               {Kind::OddDates, "Choose Data Entry in the cash book to add the journal"},
               {Kind::Marked, "Choose Data Entry in the cash book to add the journal"}},
     .then = steps(
         {pressIn("GLEntry", "Command2"), typeIn("GLSplit", "jeText1", 0, "1/7/08"),
          typeIn("GLSplit", "jeText1", 1, "J4"),
          cellsIn("GLSplit", "SS6", {{1, 1, "101"}, {1, 3, "40"}, {2, 1, "220"}, {2, 4, "40"}}),
          menuIn("GLEntry", "glTransactions"), pressIn("GLSplit", "jeCommand2", 0),
          menuIn("GLEntry", "glDatEnt"), pressIn("GLSplit", "jeCommand2", 0),
          pressIn("GLEntry", "Command1", 2)}),
     .reached = "GLSplit",
     .tag = "SplitInReport",
     .cashBook = true},
    {.menu = "mnuBnkRec", .what = "bank reconciliation", .cashBook = true},
    // The bank comes from the picker, answered with its OK on the first line it offers: a
    // chart missing or empty offers none, and the window then lists nothing.
    {.menu = "mnuBnkRec",
     .what = "the bank account's lines listed to a statement date typed, then to an earlier one",
     .then = steps({statementDate("1/7/08"), statementDate("1/1/07"), statementDate("31/2/08"),
                    closeIn("BankRecon")}),
     .reached = "BankRecon",
     .tag = "List",
     .cashBook = true},
    // Saved with a bank: the notice, and nothing is asked. Without one (no chart) the tick
    // cannot be saved, and is asked about at the next listing and at the close.
    {.menu = "mnuBnkRec",
     .what = "a line ticked, the reconciliation saved, its report printed, the lines listed again",
     .gives = {{Kind::Missing, "Changes have been made. SAVE Changes?"},
               {Kind::TradingAlone, "Changes have been made. SAVE Changes?"},
               {Kind::Empty, "Changes have been made. SAVE Changes?"},
               {Kind::OneRecord, ""},
               {Kind::Marked, ""}},
     .then = steps({tickFirstLine(false), pressIn("BankRecon", "Command1"),
                    pressIn("BankRecon", "Command2"), statementDate("1/7/08"),
                    closeIn("BankRecon")}),
     .reached = "BankRecon",
     .tag = "Save",
     .cashBook = true,
     .prints = true},
    {.menu = "mnuBnkRec",
     .what = "a line ticked with Enter and the window closed: the ticks are offered to be saved",
     .gives = {{Kind::Missing, "Changes have been made. SAVE Changes?"},
               {Kind::TradingAlone, "Changes have been made. SAVE Changes?"},
               {Kind::Empty, "Changes have been made. SAVE Changes?"},
               {Kind::OneRecord, "Changes have been made. SAVE Changes?"},
               {Kind::OddDates, "Changes have been made. SAVE Changes?"},
               {Kind::Marked, "Changes have been made. SAVE Changes?"}},
     .then = steps({tickFirstLine(true), closeIn("BankRecon")}),
     .reached = "BankRecon",
     .tag = "Close",
     .cashBook = true},
    // A bank chosen: the date is asked for. None (no chart): there is nothing to date, and the
    // unsaved tick is asked about at the close.
    {.menu = "mnuBnkRec",
     .what = "a line ticked and saved with no statement date",
     .gives = {{Kind::Missing, "Changes have been made. SAVE Changes?"},
               {Kind::TradingAlone, "Changes have been made. SAVE Changes?"},
               {Kind::Empty, "Changes have been made. SAVE Changes?"},
               {Kind::OneRecord, "The bank statement date is not a valid date"},
               {Kind::OddDates, "The bank statement date is not a valid date"},
               {Kind::Marked, "The bank statement date is not a valid date"}},
     .then = steps({tickFirstLine(false), typeIn("BankRecon", "Text1", -1, ""),
                    pressIn("BankRecon", "Command1"), closeIn("BankRecon")}),
     .reached = "BankRecon",
     .tag = "NoDate",
     .cashBook = true},
    // The bank picked by a double click on the picker's first line, as its OK picks it: the
    // tick is saved, and closing asks nothing. Over a chart without a bank the line says so
    // and nothing is picked: the tick cannot be saved, and closing asks about it.
    {.menu = "mnuBnkRec",
     .what = "the bank double-clicked in the picker, a line ticked and saved, the report printed",
     .gives = {{Kind::Missing, "Changes have been made. SAVE Changes?"},
               {Kind::TradingAlone, "Changes have been made. SAVE Changes?"},
               {Kind::Empty, "Changes have been made. SAVE Changes?"},
               {Kind::OneRecord, ""},
               {Kind::Marked, ""}},
     .then = steps({tickFirstLine(false), pressIn("BankRecon", "Command1"),
                    pressIn("BankRecon", "Command2"), closeIn("BankRecon")}),
     .reached = "BankRecon",
     .tag = "PickedByDoubleClick",
     .cashBook = true,
     .before =
         [](scenario::TestHost& host) {
           host.onModal("CBBankList", [](ui::Form& picker) {
             auto& list = dynamic_cast<ui::ListBox&>(controlOf(picker, "List1"));
             if (list.listCount() > 0) input::dblClickItem(list, 0);
             if (!picker.modalDone()) input::closeBox(picker);
           });
         },
     .prints = true},
    // The picker closed without a choice: no account and an empty date box, nothing listed,
    // nothing saved, and the report holds its title alone. The tick was never saved: closing
    // still asks.
    {.menu = "mnuBnkRec",
     .what = "no bank chosen, a tick saved and the report printed",
     .gives = {{Kind::Missing, "Changes have been made. SAVE Changes?"},
               {Kind::TradingAlone, "Changes have been made. SAVE Changes?"},
               {Kind::Empty, "Changes have been made. SAVE Changes?"},
               {Kind::OneRecord, "Changes have been made. SAVE Changes?"},
               {Kind::OddDates, "Changes have been made. SAVE Changes?"},
               {Kind::Marked, "Changes have been made. SAVE Changes?"}},
     .then = steps({tickFirstLine(false), pressIn("BankRecon", "Command1"), reportTitleAlone,
                    pressIn("BankRecon", "Command2"), closeIn("BankRecon")}),
     .reached = "BankRecon",
     .tag = "NoBank",
     .cashBook = true,
     .before =
         [](scenario::TestHost& host) {
           host.onModal("CBBankList", [](ui::Form& picker) { input::closeBox(picker); });
         },
     .prints = true},
    {"mnuTransList", "transaction lists"},
    {.menu = "mnuTransList",
     .what = "the trading list refreshed",
     .gives = {{Kind::Missing, "There are no TRADING or DIVIDEND transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING or DIVIDEND transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option1"), menuIn("DataList", "dlRefresh")}),
     .reached = "DataList",
     .tag = "Refresh",
     .notReachedOver = {Kind::Missing, Kind::Empty}},
    {.menu = "mnuTransList",
     .what = "the dividends list shown, refreshed and printed",
     .gives = {{Kind::Missing, "There are no TRADING or DIVIDEND transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING or DIVIDEND transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option1"), menuIn("DataList", "dlShowDivs"),
                    menuIn("DataList", "dlRefresh"), menuIn("DataList", "dlPrint")}),
     .reached = "DataList",
     .tag = "Dividends",
     .notReachedOver = {Kind::Missing, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransList",
     .what = "the trading list printed, saved as Excel, its columns and size changed",
     .gives = {{Kind::Missing, "There are no TRADING or DIVIDEND transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING or DIVIDEND transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option1"), menuIn("DataList", "dlPrint"),
                    menuIn("DataList", "dlExcel"), menuIn("DataList", "dlHideCols"),
                    menuIn("DataList", "dlDispSz")}),
     .reached = "DataList",
     .tag = "Print",
     .notReachedOver = {Kind::Missing, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransList",
     .what = "the adjustments shown and printed",
     .gives = {{Kind::Missing, "There are no TRADING or DIVIDEND transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING or DIVIDEND transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option1"), menuIn("DataList", "dlShowAdjs"),
                    menuIn("DataList", "mnuPntAdj")}),
     .reached = "DataList",
     .tag = "Adjustments",
     .notReachedOver = {Kind::Missing, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransList",
     .what = "the deposits list refreshed, its report format, printed and saved as Excel",
     .gives = {{Kind::Missing, "There are no DEPOSIT transactions for this portfolio"},
               {Kind::TradingAlone, "There are no DEPOSIT transactions for this portfolio"},
               {Kind::Empty, "There are no DEPOSIT transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option2"), menuIn("Deposits", "dtRefresh"),
                    menuIn("Deposits", "dpRepFmt"), menuIn("Deposits", "dtPnt"),
                    menuIn("Deposits", "dtExcel")}),
     .reached = "Deposits",
     .tag = "Deposits",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransList",
     .what = "the property list refreshed, its report format, printed and saved as Excel",
     .gives = {{Kind::Missing, "There are no PROPERTY transactions for this portfolio"},
               {Kind::TradingAlone, "There are no PROPERTY transactions for this portfolio"},
               {Kind::Empty, "There are no PROPERTY transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option3"), menuIn("Property", "ptRef"),
                    menuIn("Property", "pfRepFmt"), menuIn("Property", "ptprint"),
                    menuIn("Property", "ptExc")}),
     .reached = "Property",
     .tag = "Property",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransList",
     .what = "the options list refreshed, its profit or loss recalculated, printed",
     .gives = {{Kind::Missing, "There are no PUT and CALL OPTIONS transactions for this portfolio"},
               {Kind::TradingAlone,
                "There are no PUT and CALL OPTIONS transactions for this portfolio"},
               {Kind::Empty, "There are no PUT and CALL OPTIONS transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option4"), menuIn("OptTrans", "dlRefresh"),
                    menuIn("OptTrans", "mnRecPL"), menuIn("OptTrans", "dlPrint"),
                    menuIn("OptTrans", "dlPntSpecial"), menuIn("OptTrans", "dlExcel")}),
     .reached = "OptTrans",
     .tag = "Options",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransList",
     .what = "the first trading row deleted and the list saved",
     .gives = {{Kind::Missing, "There are no TRADING or DIVIDEND transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING or DIVIDEND transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option1"), menuIn("DataList", "dldelete"),
                    menuIn("DataList", "dlSave")}),
     .reached = "DataList",
     .tag = "Save",
     .notReachedOver = {Kind::Missing, Kind::Empty}},
    {.menu = "mnuTransList",
     .what = "the first deposit row deleted and the list saved",
     .gives = {{Kind::Missing, "There are no DEPOSIT transactions for this portfolio"},
               {Kind::TradingAlone, "There are no DEPOSIT transactions for this portfolio"},
               {Kind::Empty, "There are no DEPOSIT transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option2"), menuIn("Deposits", "dtDel"),
                    menuIn("Deposits", "dtSave")}),
     .reached = "Deposits",
     .tag = "DepositsSave",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty}},
    {.menu = "mnuTransList",
     .what = "the first property row deleted and the list saved",
     .gives = {{Kind::Missing, "There are no PROPERTY transactions for this portfolio"},
               {Kind::TradingAlone, "There are no PROPERTY transactions for this portfolio"},
               {Kind::Empty, "There are no PROPERTY transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option3"), menuIn("Property", "ptDelete"),
                    menuIn("Property", "ptSave")}),
     .reached = "Property",
     .tag = "PropertySave",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty}},
    {.menu = "mnuTransList",
     .what = "the first options row deleted and the list saved",
     .gives = {{Kind::Missing, "There are no PUT and CALL OPTIONS transactions for this portfolio"},
               {Kind::TradingAlone,
                "There are no PUT and CALL OPTIONS transactions for this portfolio"},
               {Kind::Empty, "There are no PUT and CALL OPTIONS transactions for this portfolio"}},
     .then = steps({optionThenOk("TLType", "Option4"), menuIn("OptTrans", "dldelete"),
                    menuIn("OptTrans", "dlSave")}),
     .reached = "OptTrans",
     .tag = "OptionsSave",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty}},
    {"mnuTransCode", "selective list by code"},
    {.menu = "mnuTransCode",
     .what = "the list of every code refreshed, its dividends shown and printed",
     .gives = {{Kind::Missing, "There are no TRADING transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING transactions for this portfolio"}},
     .then = steps({optionThenOk("TranCode", nullptr), menuIn("DataList", "dlRefresh"),
                    menuIn("DataList", "dlShowDivs"), menuIn("DataList", "dlPrint")}),
     .reached = "DataList",
     .tag = "Views",
     .notReachedOver = {Kind::Missing, Kind::Empty},
     .prints = true},
    {"mnuTransBrok", "selective list by broker"},
    // No trading and no dividend: the command says so of each and opens nothing. Trading
    // without a dividend: the list in date order holds no trading event as a dividend, and
    // says there is none.
    {.menu = "mnuTransBrok",
     .what = "its dividends shown, printed, saved as Excel and sized",
     .gives = {{Kind::Missing, "There are no TRADING transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING transactions for this portfolio"}},
     .then = steps({optionThenOk("THType", nullptr), menuIn("DataLstX", "dlShowDivs"),
                    menuIn("DataLstX", "dlPrint"), menuIn("DataLstX", "dlExcel"),
                    menuIn("DataLstX", "dlDisp")}),
     .reached = "DataLstX",
     .tag = "Views",
     .notReachedOver = {Kind::Missing, Kind::Empty},
     .prints = true},
    {"mnuTransDate",
     "selective list in date order",
     {{Kind::Missing, "There are no DIVIDEND transactions for this portfolio"},
      {Kind::TradingAlone, "No Dividend data for Growth"},
      {Kind::Empty, "There are no DIVIDEND transactions for this portfolio"}}},
    {"mnuTransHist",
     "selective history list",
     {{Kind::Missing, "There are no DIVIDEND transactions for this portfolio"},
      {Kind::TradingAlone, "No Dividend data for Growth"},
      {Kind::Empty, "There are no DIVIDEND transactions for this portfolio"}}},
    {.menu = "mnuTransDate",
     .what = "its dividends shown, printed, saved as Excel and sized",
     .gives = {{Kind::Missing, "There are no TRADING transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING transactions for this portfolio"}},
     .then = steps({optionThenOk("THType", nullptr), menuIn("DataLstX", "dlShowDivs"),
                    menuIn("DataLstX", "dlPrint"), menuIn("DataLstX", "dlExcel"),
                    menuIn("DataLstX", "dlDisp")}),
     .reached = "DataLstX",
     .tag = "Views",
     .notReachedOver = {Kind::Missing, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransHist",
     .what = "its dividends shown, printed, saved as Excel and sized",
     .gives = {{Kind::Missing, "There are no TRADING transactions for this portfolio"},
               {Kind::Empty, "There are no TRADING transactions for this portfolio"}},
     .then = steps({optionThenOk("THType", nullptr), menuIn("DataLstX", "dlShowDivs"),
                    menuIn("DataLstX", "dlPrint"), menuIn("DataLstX", "dlExcel"),
                    menuIn("DataLstX", "dlDisp")}),
     .reached = "DataLstX",
     .tag = "Views",
     .notReachedOver = {Kind::Missing, Kind::Empty},
     .prints = true},
    // An options file of no bytes ends the command without a message.
    {"dlOCO", "options in code order", {{Kind::Missing, ""}, {Kind::Empty, ""}}},
    {"mnuSTODO", "options in date order", {{Kind::Missing, ""}, {Kind::Empty, ""}}},
    {.menu = "dlOCO",
     .what = "the options list refreshed, recalculated, printed and saved as Excel",
     .gives = {{Kind::Missing, ""}, {Kind::TradingAlone, ""}, {Kind::Empty, ""}},
     .then = steps({optionThenOk("THType", nullptr), menuIn("OptTrans", "dlRefresh"),
                    menuIn("OptTrans", "mnRecPL"), menuIn("OptTrans", "dlPrint"),
                    menuIn("OptTrans", "dlPntSpecial"), menuIn("OptTrans", "dlExcel")}),
     .reached = "OptTrans",
     .tag = "List",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty},
     .prints = true},
    {.menu = "mnuSTODO",
     .what = "the options list refreshed, recalculated, printed and saved as Excel",
     .gives = {{Kind::Missing, ""}, {Kind::TradingAlone, ""}, {Kind::Empty, ""}},
     .then = steps({optionThenOk("THType", nullptr), menuIn("OptTrans", "dlRefresh"),
                    menuIn("OptTrans", "mnRecPL"), menuIn("OptTrans", "dlPrint"),
                    menuIn("OptTrans", "dlPntSpecial"), menuIn("OptTrans", "dlExcel")}),
     .reached = "OptTrans",
     .tag = "List",
     .notReachedOver = {Kind::Missing, Kind::TradingAlone, Kind::Empty},
     .prints = true},
    {.menu = "mnuTransSort",
     .what = "sort transactions",
     .gives = {{Kind::Missing, "SORTING COMPLETED "},
               {Kind::TradingAlone, "SORTING COMPLETED "},
               {Kind::Empty, "SORTING COMPLETED "},
               {Kind::OneRecord, "SORTING COMPLETED "},
               {Kind::OddDates, "SORTING COMPLETED "},
               {Kind::Marked, "SORTING COMPLETED "}}},
    {"mnuAdj", "adjustments for bonus issues, splits, capital returns"},
    // A bonus issue of one for two on BHP: the code typed lists its holdings, the ratio
    // selects them all, and the adjustment is made.
    {.menu = "mnuAdj",
     .what = "a bonus issue of BHP made over every parcel held",
     // A parcel dated blank or no date lists with a blank date, which Select All passes over.
     .gives = {{Kind::Missing, " No Trading data for Growth"},
               {Kind::TradingAlone, "Adjustments made"},
               {Kind::Empty, " No Trading data for Growth"},
               {Kind::OneRecord, "Adjustments made"},
               {Kind::OddDates, "There are no transactions selected."}},
     .then = steps({typeIn("Adjust", "Text5", -1, "BHP"), typeIn("Adjust", "Text4", -1, "1/7/08"),
                    typeIn("Adjust", "Text1", -1, "1"), typeIn("Adjust", "Text2", -1, "2"),
                    pressIn("Adjust", "Command1")}),
     .reached = "Adjust",
     .tag = "Make"},
    {"mnFindInv", "search portfolios for a stock"},
    {.menu = "mnFindInv",
     .what = "BHP found in every portfolio, recalculated and printed",
     .then = steps({typeIn("FindInv", "Text1", -1, "BHP"), pressIn("FindInv", "Command1"),
                    pressIn("FindInv", "Command2"), menuIn("FindInv", "mnuPrint")}),
     .reached = "FindInv",
     .tag = "Find",
     .prints = true},
    {"mnuCPF", "check portfolios"},
    {"mnuCombine", "combine portfolios"},
    // Beside the odd portfolio two empty ones, "Other" and "Combined", listed by the window's
    // Reset: the odd one and "Other" combined into "Combined".
    {.menu = "mnuCombine",
     .what = "the portfolio and an empty one combined into another",
     .gives = {{Kind::TradingAlone, "Files have been combined"},
               {Kind::Empty, "Files have been combined"},
               {Kind::OneRecord, "Files have been combined"},
               {Kind::OddDates, "Files have been combined"},
               {Kind::Marked, "Files have been combined"}},
     .then = steps({[](ui::Application&, scenario::TestHost&) {
                      core_test::writeBytes(gDataFolder + "Other.Equ", "");
                      core_test::writeBytes(gDataFolder + "Combined.Equ", "");
                    },
                    pressIn("combine", "Command4"), itemIn("combine", "List1", "Growth"),
                    itemIn("combine", "List1", "Other"), pressIn("combine", "Command3"),
                    itemIn("combine", "List1", "Combined"), pressIn("combine", "Command1")}),
     .reached = "combine",
     .tag = "Combine"},
    {"pmDupPF", "duplicate portfolio"},
    {.menu = "pmDupPF",
     .what = "the portfolio duplicated under the name offered",
     .gives = {{Kind::Missing, "Portfolio Duplicated"},
               {Kind::TradingAlone, "Portfolio Duplicated"},
               {Kind::Empty, "Portfolio Duplicated"},
               {Kind::OneRecord, "Portfolio Duplicated"},
               {Kind::OddDates, "Portfolio Duplicated"},
               {Kind::Marked, "Portfolio Duplicated"}},
     .then = pressIn("PFCopy", "Command1"),
     .reached = "PFCopy",
     .tag = "Duplicate"},
    {"mnMortC", "mortgage calculator"},
    {"mnuASXChgd", "ASX code changed"},
    {.menu = "mnuASXChgd",
     .what = "BHP changed to BHQ in every portfolio, the codes list and the market values",
     .gives = {{Kind::Missing, "FILES CHECKED AND CHANGES MADE"},
               {Kind::TradingAlone, "FILES CHECKED AND CHANGES MADE"},
               {Kind::Empty, "FILES CHECKED AND CHANGES MADE"},
               {Kind::OneRecord, "FILES CHECKED AND CHANGES MADE"},
               {Kind::OddDates, "FILES CHECKED AND CHANGES MADE"},
               {Kind::Marked, "FILES CHECKED AND CHANGES MADE"}},
     .then = steps({typeIn("CodeChg", "Text1", -1, "BHP"), typeIn("CodeChg", "Text2", -1, "BHQ"),
                    typeIn("CodeChg", "Text3", -1, "BHQ LIMITED"), pressIn("CodeChg", "Command1")}),
     .reached = "CodeChg",
     .tag = "Change"},
    {"mnuEOY", "data clearance"},
    // Every kind of item that has data ticked, a range typed in the date range dialog, and
    // the items cleared, each step's question answered with its default button. Without data
    // no box can be ticked.
    {.menu = "mnuEOY",
     .what = "every item with data cleared over a date range",
     .gives = {{Kind::Missing, "There are no items selected to clear"},
               {Kind::Empty, "There are no items selected to clear"}},
     .then = steps({tickAll("Clearance", "Check1", 5), rangeOnce("1/1/90", "30/6/08"),
                    pressIn("Clearance", "Command1"), pressIn("Clearance", "Command2", 0)}),
     .reached = "Clearance",
     .tag = "Clear"},
    {"mnuFiles", "file names of the portfolio"},
    {"mnRemPortLocks", "network admin"},
    {"mnuPref", "preferences"},
    {"mnuNewMV", "new market value file"},
    {"mnTMV", "edit market value file"},
    {"mnRMV", "delete market value file"},
    {.menu = "mnRMV",
     .what = "the market value file ticked and deleted",
     .then = steps({[](ui::Application& app, scenario::TestHost&) {
                      ui::Form* f = app.find("MVDelete");
                      if (!f) return;
                      auto& list = dynamic_cast<ui::ListBox&>(controlOf(*f, "List1"));
                      if (list.listCount() > 0) input::clickItem(list, 0);
                    },
                    pressIn("MVDelete", "Command1", 0)}),
     .reached = "MVDelete",
     .tag = "Delete"},
    {.menu = "mnaddSMV",
     .what = "add static market values",
     .gives = {{Kind::Missing, kNoMarketValues}}},
    {"mnSMV", "static market values list"},
    {.menu = "mnSMML",
     .what = "master list update",
     .gives = {{Kind::Missing, "Paths must be entered"},
               {Kind::TradingAlone, "Paths must be entered"},
               {Kind::Empty, "Paths must be entered"},
               {Kind::OneRecord, "Paths must be entered"},
               {Kind::OddDates, "Paths must be entered"},
               {Kind::Marked, "Paths must be entered"}}},
    {"mnuIndNos", "index numbers"},
    {"mnuAddIndex", "recalculate gains, add index numbers"},
    // Update over every portfolio: the index numbers are read first, whatever the portfolio.
    {.menu = "mnuAddIndex",
     .what = "the index numbers added and the gains recalculated in every portfolio",
     .gives = {{Kind::Missing, "There are no index numbers in the Index Numbers List."},
               {Kind::TradingAlone, "There are no index numbers in the Index Numbers List."},
               {Kind::Empty, "There are no index numbers in the Index Numbers List."},
               {Kind::OneRecord, "All Files Updated"},
               {Kind::OddDates, "All Files Updated"},
               {Kind::Marked, "All Files Updated"}},
     .then = pressIn("IndexUp", "Command1"),
     .reached = "IndexUp",
     .tag = "Update"},
    {.menu = "mnuCurrStat",
     .what = "current status report",
     .gives = {{Kind::Missing, kNoMarketValues}}},
    {.menu = "mnuOpStat",
     .what = "options status report",
     .gives = {{Kind::Missing, kNoMarketValues}}},
    {.menu = "mnuBnkAcBal", .what = "bank account balances", .bankAccounts = true},
    {.menu = "psGrowth", .what = "growth in value and investment income", .neverShown = true},
    {"psDivsRcd",
     "dividends received",
     {{Kind::Missing, "No dividend data in file "},
      {Kind::TradingAlone, "No dividend data in file "},
      {Kind::Empty, "No dividend data in file "},
      {Kind::Marked, "No dividend data in file "}}},
    {.menu = "mnuPFPeform",
     .what = "performance",
     .gives = {{Kind::Missing, kNoMarketValues},
               {Kind::Empty, "No trading data in file "},
               {Kind::Marked, "No trading data in file "}}},
    // Without a chart of accounts a statement has no accounts to lay out, and says so; each
    // quarter end of the year without a market value file is told as it is met.
    {.menu = "psRecPay",
     .what = "receipts and payments",
     .gives = {{Kind::Missing, "There is no chart of accounts in file "},
               {Kind::TradingAlone, "There is no chart of accounts in file "}},
     .cashBook = true},
    {.menu = "psMovements",
     .what = "movements of investments",
     .gives = {{Kind::Missing, "There is no chart of accounts in file "},
               {Kind::TradingAlone, "There is no chart of accounts in file "},
               {Kind::Empty, "There are no market values for "},
               {Kind::OneRecord, "There are no market values for "},
               {Kind::OddDates, "There are no market values for "},
               {Kind::Marked, "There are no market values for "}},
     .cashBook = true},
    {.menu = "psTstDist", .what = "trust distributions", .neverShown = true},
    {.menu = "psSumFunds",
     .what = "return on funds",
     .gives = {{Kind::Missing, "There is no chart of accounts in file "},
               {Kind::TradingAlone, "There is no chart of accounts in file "},
               {Kind::Empty, "There are no market values for "},
               {Kind::OneRecord, "There are no market values for "},
               {Kind::OddDates, "There are no market values for "},
               {Kind::Marked, "There are no market values for "}},
     .cashBook = true},
    {.menu = "psSumTotAssets", .what = "summary of total assets", .neverShown = true},
    {"mnuPortInc",
     "portfolio income",
     {{Kind::Missing, "No Dividend data in file "},
      {Kind::TradingAlone, "No Dividend data in file "},
      {Kind::Empty, "No Dividend data in file "}}},
    {.menu = "mnuPFVal",
     .what = "portfolio valuation",
     .gives = {{Kind::Missing, kNoMarketValues},
               {Kind::TradingAlone, "Show totals only for equity holdings on report ?"},
               {Kind::Empty, "Show totals only for equity holdings on report ?"},
               {Kind::OneRecord, "Show totals only for equity holdings on report ?"},
               {Kind::OddDates, "Show totals only for equity holdings on report ?"},
               {Kind::Marked, "Show totals only for equity holdings on report ?"}}},
    // A trading file without a record, as a sort leaves one whose records were all marked.
    {.menu = "mnHld",
     .what = "portfolio holdings",
     .gives = {{Kind::Missing, "No trading data in file for Growth"},
               {Kind::Empty, "No trading data in file for Growth"},
               {Kind::Marked, "No trading data in file for Growth"}}},
    {.menu = "mnuPFValInd",
     .what = "value summary by industry",
     .gives = {{Kind::Missing, kNoMarketValues}}},
    {.menu = "mnuRealCG",
     .what = "realised capital gains",
     .gives = {{Kind::Missing, "No trading data in file "},
               {Kind::Empty, "No trading data in file "},
               {Kind::Marked, "No trading data in file "}}},
    {.menu = "mnuVIS",
     .what = "unrealised capital gains",
     .gives = {{Kind::Missing, kNoMarketValues}}},
    {"mnuTR", "transaction report"},
    {"csGSTRep", "GST paid report"},
    {.menu = "mnuReval",
     .what = "revaluation",
     .gives = {{Kind::Missing, kNoMarketValues},
               {Kind::Empty, "No trading data in file for Growth"},
               {Kind::Marked, "No trading data in file for Growth"}}},
    {.menu = "mnuProQ",
     .what = "property report for a quarter",
     .gives = {{Kind::Missing, "There are no PROPERTY transactions for this portfolio"},
               {Kind::TradingAlone, "There are no PROPERTY transactions for this portfolio"},
               {Kind::Empty, "There are no PROPERTY transactions for this portfolio"},
               {Kind::Marked, " No Property data in file Growth.Pro"}}},
    {.menu = "mnProA",
     .what = "annual property summary",
     .gives = {{Kind::Missing, "There are no PROPERTY transactions for this portfolio"},
               {Kind::TradingAlone, "There are no PROPERTY transactions for this portfolio"},
               {Kind::Empty, "There are no PROPERTY transactions for this portfolio"},
               {Kind::Marked, " No Property data in file Growth.Pro"}}},
    // No deposit file, or one of no bytes: the command says so. One whose records were all
    // marked: the sort leaves it without a record, and the report says so.
    {.menu = "mnuIBDep",
     .what = "interest bearing deposits",
     .gives = {{Kind::Missing, "There are no I.B.DEPOSIT transactions for this portfolio"},
               {Kind::TradingAlone, "There are no I.B.DEPOSIT transactions for this portfolio"},
               {Kind::Empty, "There are no I.B.DEPOSIT transactions for this portfolio"},
               {Kind::Marked, " No Deposit data in file "}}},
    {"mnuRFmts", "report formats"},
    {.menu = "msSnap",
     .what = "snapshot",
     .gives = {{Kind::Missing, "The program Glance.EXE is not in the folder "},
               {Kind::TradingAlone, "The program Glance.EXE is not in the folder "},
               {Kind::Empty, "The program Glance.EXE is not in the folder "},
               {Kind::OneRecord, "The program Glance.EXE is not in the folder "},
               {Kind::OddDates, "The program Glance.EXE is not in the folder "},
               {Kind::Marked, "The program Glance.EXE is not in the folder "}}},
    {"mnuHplCon", "help contents"},
    {"mnuAZerb", "about"},
};

struct OddData : ::testing::TestWithParam<std::tuple<int, Kind>>, shell_test::Booted {
  std::function<rt::Date()> oldClock;
  Person person;
  // The desk has a printer: the data is what is odd.
  std::shared_ptr<ui::RecordingPrinter> printer = std::make_shared<ui::RecordingPrinter>();

  OddData() {
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2008, 7, 15); });
    const Command& c = kCommands[std::get<0>(GetParam())];
    const Kind k = std::get<1>(GetParam());
    makePortfolio(home.root() + "didered/pfdata/", k);
    // The settings that show the command, read as the program starts.
    if (!core::WriteSharedIni("QELDefault", "CashBook", c.cashBook ? "True" : "False") ||
        !core::WriteSharedIni("QELBank", "BankON", c.bankAccounts ? "True" : "False"))
      throw std::runtime_error("the settings could not be written");
    // The printer is on the desk before the program looks for one.
    ui::printer().setDevice(printer);
    shell::BootOptions options;
    options.defineWindows = program::DefineWindows;
    core::State& st = boot(options);
    app.advance(3000);
    input::click(app.find<shell::PFSelection>()->Command1[0]);
    st.Font1Name = st.Font2Name = "Arial";
    st.Font1Size = st.Font2Size = "10";
    if (k == Kind::Missing) std::filesystem::remove(st.PortfolioDataFolder + "Growth.Equ");
    const std::string index = st.SystemFolder + "Indexnos.dat";
    if (k == Kind::Missing) std::filesystem::remove(index);
    else core_test::writeBytes(index, k == Kind::Empty ? "" : indexNumbers(k));
    if (k == Kind::TradingAlone) std::filesystem::remove(index);
    std::filesystem::create_directories(rt::trim(st.MarketValuesFolder));
    if (k != Kind::Missing)
      core_test::writeBytes(rt::trim(st.MarketValuesFolder) + "30Jun08.mv",
                            k == Kind::Empty ? "" : marketValues(k));
    gDataFolder = st.PortfolioDataFolder;
    person.app = &app;
  }
  ~OddData() override {
    host.setResponder(nullptr);
    ui::printer().setDevice(nullptr);
    rt::setClock(oldClock);
  }
};

TEST_P(OddData, TheCommandEndsInItsOwnMessageOrNone) {
  const Command& c = kCommands[std::get<0>(GetParam())];
  const Kind k = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(c.menu) + " (" + c.what + ") over " + kindName(k));
  ASSERT_TRUE(host.failures().empty()) << host.failures().front();
  auto& main = app.form<shell::Main>();
  ui::Menu* item = main.menu(c.menu);
  ASSERT_NE(item, nullptr) << c.menu;
  if (c.neverShown) {
    for (int mode : {0, -1}) {
      sys->state.CashBookMode = mode;
      main.showModeMenus();
      EXPECT_FALSE(item->visible() || item->enabled()) << "shown with the cash book " << mode;
    }
    return;
  }
  ASSERT_TRUE(item->visible() && item->enabled()) << "hidden in the settings that show it";
  host.setResponder(&person);
  try {
    if (c.before) c.before(host);
    input::choose(*item);
    if (c.then) {
      c.then(app, host);
      // The window the person went for came up (it may have closed again by now).
      if (std::find(c.notReachedOver.begin(), c.notReachedOver.end(), k) ==
          c.notReachedOver.end()) {
        EXPECT_NE(std::find(host.shown().begin(), host.shown().end(), std::string(c.reached)),
                  host.shown().end())
            << c.reached << " did not come";
      }
    }
    app.advance(3000);
    // What the command left open is answered and closed as a person does: a window asking
    // for something (a year, a date) gets its OK once, then anything still open its close box.
    std::vector<std::string> answered;
    for (int round = 0; round < 4; ++round) {
      std::vector<std::string> open;
      for (ui::Form* f : app.forms())
        if (f != &main && f->name() != "PFSelection") open.push_back(f->name());
      if (open.empty()) break;
      for (const std::string& name : open) {
        ui::Form* f = app.find(name);
        if (!f) continue;
        ui::CommandButton* ok = Person::buttonOf(*f, "OK");
        if (ok && std::find(answered.begin(), answered.end(), name) == answered.end()) {
          answered.push_back(name);
          input::click(*ok);
        } else {
          input::closeBox(*f);
        }
      }
      app.advance(3000);
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the command ended in " << e.what();
  }
  const bool reached = std::find(c.notReachedOver.begin(), c.notReachedOver.end(), k) ==
                       c.notReachedOver.end();
  if (c.prints && reached) {
    EXPECT_FALSE(printer->docs.empty()) << "no printout reached the printer";
  }
  for (const auto& m : host.messages())
    EXPECT_FALSE(unexpected(m.prompt)) << "\"" << m.prompt << "\" (" << m.title << ")";
  for (const std::string& f : host.failures())
    EXPECT_EQ(f.find("while this program holds a folder"), std::string::npos) << f;
  if (auto given = c.gives.find(k); given != c.gives.end()) {
    if (*given->second == 0) {
      EXPECT_TRUE(host.messages().empty()) << "a message came where none is given";
    } else {
      bool came = false;
      for (const auto& m : host.messages()) came = came || m.prompt.rfind(given->second, 0) == 0;
      EXPECT_TRUE(came) << "\"" << given->second << "\" did not come";
    }
  }
  // What came is told for a row that fails, and for every row with ODD_DATA_SHOW set (to read
  // what a new row meets before its messages are written into it).
  if (::testing::Test::HasFailure() || std::getenv("ODD_DATA_SHOW")) {
    std::string seen;
    for (const auto& m : host.messages()) seen += "  \"" + m.prompt + "\" (" + m.title + ")\n";
    for (const std::string& f : host.failures()) seen += "  host: " + f + "\n";
    for (const std::string& f : host.shown()) seen += "  shown: " + f + "\n";
    seen += "  printed: " + std::to_string(printer->docs.size()) + "\n";
    std::cout << "what came:\n" << seen;
  }
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<int, Kind>>& info) {
  static const char* kinds[] = {"Missing",   "TradingAlone", "Empty",
                                "OneRecord", "OddDates",     "Marked"};
  const Command& c = kCommands[std::get<0>(info.param)];
  return std::string(c.menu) + (*c.tag ? std::string("_") + c.tag : "") + "_" +
         kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, OddData,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCommands))),
                       ::testing::ValuesIn(kKinds)),
    rowName);

// ---- Odd settings: every stored setting the program reads, holding what no one meant ----
//
// A setting hand-edited or damaged (registry.ini, zerb.ini, QEL.ini): a letter in a number,
// empty, huge, negative. The portfolio's files hold one record of each kind. The person starts
// the program, chooses the portfolio and runs a command that reads the setting; every box and
// window is answered as above. Whatever the value, the command goes on as with nothing stored
// for it (a report's layout or style only from the field that does not read): the value is
// told once (the row says how) or read as its reader's default with nothing said; no error
// escapes the command, and once its windows are closed the menus are on and the status panel
// no longer says that a report is loading.
namespace odd_settings {

// Layout: a zerb.ini entry written once the folder layout is stored, before the start reads it.
enum class Store { Registry, Shared, Portfolio, Layout };

constexpr const char* kTypeMismatch = "There is an unexpected error - Type mismatch";
constexpr const char* kOverflow = "There is an unexpected error - Overflow";

// What a report that goes on as with no stored layout holds: style 0, landscape, grid lines.
void noLayout(const core::State& s) {
  EXPECT_EQ(s.ReportStyle, "0");
  EXPECT_EQ(s.PageOrientation, 2);
  EXPECT_TRUE(s.ShowGridLines);
}
// The body text of the report style as nothing stored gives it: size 9, not bold, colour 0.
void bodyAtDefaults(const core::State& s) {
  EXPECT_EQ(s.ReportStyleTable[5][1], "9");
  EXPECT_EQ(s.ReportStyleTable[5][2], "False");
  EXPECT_EQ(s.ReportStyleTable[5][6], "0");
}

// What a report holds whose stored grid-lines word does not read: the style and orientation
// read before it.
std::function<void(const core::State&)> keptBeforeGridLines(const char* style) {
  return [style](const core::State& s) {
    EXPECT_EQ(s.ReportStyle, style);
    EXPECT_EQ(s.PageOrientation, 1);
  };
}

void layoutAndBodyAtDefaults(const core::State& s) {
  noLayout(s);
  bodyAtDefaults(s);
}

struct Setting {
  Store store;
  const char* section;  // the settings file's section (the registry has one)
  const char* key;
  const char* value;
  const char* menu;          // the command that reads it
  const char* told;          // the start of the one message telling the value; "" for none
  Step then = nullptr;       // what the person does next to reach the reader
  const char* reached = "";  // the window the command goes on to
  std::function<void(const core::State&)> asNone = nullptr;  // seen while it is open
  // zerb.ini entries the person has besides (the cash book on, a data service), before the start.
  std::vector<std::array<const char*, 3>> also = {};
};

const Step textImportCancelled = steps(
    {optionThenOk("MVUpdat1", "Option1"), pressIn("MVText", "Command2")});

const Setting kSettings[] = {
    // The report windows' stored layouts: a width that is no number, a grid-lines word that is
    // neither a truth word nor a number.
    {Store::Registry, "", "CStatus", "0,2,True,12x", "mnuCurrStat", kTypeMismatch, nullptr,
     "COStatus", noLayout},
    {Store::Registry, "", "Value", "1,1,Maybe", "mnuPFVal", kTypeMismatch, nullptr, "COStatus",
     keptBeforeGridLines("1")},
    {Store::Registry, "", "HowMuch", "0,2,True,900,12x", "mnuVIS", kTypeMismatch, nullptr,
     "COStatus", noLayout},
    {Store::Registry, "", "TransRep", "2,1,Maybe,900", "mnuTR", kTypeMismatch, nullptr, "COStatus",
     keptBeforeGridLines("2")},
    {Store::Registry, "", "DivsRec", "0,2,True,12x", "psDivsRcd", kTypeMismatch, nullptr, "Status",
     noLayout},
    {Store::Registry, "", "PFIncome", "3,1,Maybe", "mnuPortInc", kTypeMismatch, nullptr, "Status",
     keptBeforeGridLines("3")},
    {Store::Registry, "", "RealCG", "0,2,True,12x", "mnuRealCG", kTypeMismatch, nullptr, "Status",
     noLayout},
    {Store::Registry, "", "Holdings", "1,1,Maybe,900", "mnHld", kTypeMismatch, nullptr, "Status",
     keptBeforeGridLines("1")},
    {Store::Registry, "", "Deposits", "0,2,True,12x", "mnuIBDep", kTypeMismatch, nullptr,
     "Deposits", noLayout},
    {Store::Registry, "", "Deposits", "1,1,Maybe", "mnuTransList", kTypeMismatch,
     optionThenOk("TLType", "Option2"), "Deposits", keptBeforeGridLines("1")},
    {Store::Registry, "", "PropertyTransactions", "0,2,True,12x", "mnuTransList", kTypeMismatch,
     optionThenOk("TLType", "Option3"), "Property", noLayout},
    // A layout whose widths are beyond every number, or empty: no error.
    {Store::Registry, "", "CStatus", "0,2,True,1E400,,", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Registry, "", "Holdings", "", "mnHld", "", nullptr, "Status"},
    // The report style's stored fonts: a size or colour that is no number, a size beyond a
    // size, a truth field that is neither.
    {Store::Registry, "", "0.5", "Arial,abc,False,False,False,False,0", "mnuCurrStat",
     kTypeMismatch, nullptr, "COStatus", bodyAtDefaults},
    {Store::Registry, "", "0.5", "Arial,9,False,False,False,False,red", "mnHld", kTypeMismatch,
     nullptr, "Status", bodyAtDefaults},
    {Store::Registry, "", "0.5", "Arial,1E400,False,False,False,False,0", "mnuPortInc", kOverflow,
     nullptr, "Status", bodyAtDefaults},
    {Store::Registry, "", "0.5", "Arial,9,Maybe,False,False,False,0", "mnuTransList", kTypeMismatch,
     optionThenOk("TLType", "Option3"), "Property", bodyAtDefaults},
    {Store::Registry, "", "0.5", "Arial,9,False,False,False,False,99999999999", "mnuIBDep",
     kOverflow, nullptr, "Deposits", bodyAtDefaults},
    {Store::Registry, "", "0.5", "Arial,9,False,False,False,False,red", "mnuTransList",
     kTypeMismatch, steps({optionThenOk("TLType", "Option4"), menuIn("OptTrans", "dlPrint")}),
     "OptTrans", bodyAtDefaults},
    {Store::Registry, "", "0.6", "Arial,x,True,False,False,False,0", "mnuProQ", kTypeMismatch,
     nullptr, "Property"},
    {Store::Registry, "", "AnnualPropertyReport", "0,2,True,12x", "mnProA", kTypeMismatch, nullptr,
     "Property", noLayout},
    // A stored style beyond every number: no style stored under it, the fonts at their defaults.
    {Store::Registry, "", "CStatus", "1E400,2,True", "mnuCurrStat", "", nullptr, "COStatus"},
    // Printer font 1's size: beyond the grid's sizes, no number, negative.
    {Store::Shared, "QELFonts", "PFont1Sz", "40000", "mnuCurrStat", kOverflow, nullptr, "PFonts"},
    {Store::Shared, "QELFonts", "PFont1Sz", "40000", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELFonts", "PFont1Sz", "9x", "mnuPFVal", "", nullptr, "PFonts"},
    {Store::Shared, "QELFonts", "PFont2Sz", "-5", "mnuRealCG", "", nullptr, "Status"},
    // The start-up's own settings, read with their defaults in their place.
    {Store::Shared, "QELSForms", "Zoom", "abc", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELPage", "PPTop", "99999999999", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELPage", "PPBot", "1E400", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELDefault", "FinYear", "x", "mnuPortInc", "", nullptr, "Status"},
    {Store::Shared, "QELDefault", "CashBook", "maybe", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELBank", "Banks", "-7", "mnuIBDep", "", nullptr, "Deposits"},
    {Store::Shared, "MetastockData", "MetDivideBy", "", "mnuCurrStat", "", nullptr, "COStatus"},
    // The portfolio's own settings, read as it is chosen.
    {Store::Portfolio, "Growth", "CGDeduct", "abc", "mnuRealCG", "", nullptr, "Status"},
    {Store::Portfolio, "Growth", "StopLoss", "1E400", "mnuCurrStat", "", nullptr, "COStatus"},
    // The registry's own numbers.
    {Store::Registry, "", "Brokerage", "abc", "mnuVIS", "", nullptr, "COStatus"},
    {Store::Registry, "", "Losses", "-1E400", "mnuVIS", "", nullptr, "COStatus"},
    {Store::Registry, "", "Market Values", "x", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Registry, "", "MVDate", "1E400", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Registry, "", "DataList", "maybe", "mnuTransList", "",
     optionThenOk("TLType", "Option1"), "DataList"},
    {Store::Registry, "", "OptTrans", "0,2,True,12x", "mnuTransList", kTypeMismatch,
     optionThenOk("TLType", "Option4"), "OptTrans", layoutAndBodyAtDefaults},
    {Store::Shared, "QELDefault", "CentsPerform", "2", "mnuPFPeform", "", nullptr, "Status"},
    {Store::Shared, "QELDefault", "AutoMV", "x", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Shared, "QELPage", "PPLft", "-1E400", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELPage", "PPRht", "abc", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELFonts", "ReportGraphs", "", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELBank", "LimitBanks", "7", "mnuIBDep", "", nullptr, "Deposits"},
    {Store::Shared, "Download", "DataService", "1E400", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Portfolio, "Growth", "Extended", "x", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Portfolio, "Growth", "Div1", "abc", "psDivsRcd", "", nullptr, "Status"},
    // The lists' own layouts and the main window's size.
    {Store::Registry, "", "ASXList", "0,2,Maybe", "mnuASX", kTypeMismatch, nullptr, "ASXList"},
    {Store::Registry, "", "Miscodes", "0,2,True,12x", "mnuMiscCodes", kTypeMismatch, nullptr,
     "ASXList"},
    {Store::Registry, "", "Brokers", "0,2,True,12x", "mnuBrok", "", nullptr, "Broker3"},
    {Store::Registry, "", "IndClass", "abc", "mnuIndCls", "", nullptr, "IndClassQEL"},
    {Store::Registry, "", "ReportGPS", "-1E400", "mnuIndCls", "", nullptr, "ReportGPS"},
    {Store::Registry, "", "AAHeight", "1E400", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Registry, "", "AAWidth", "-5", "mnuCurrStat", "", nullptr, "COStatus"},
    // The portfolio selection's own settings, the install drive and the spreadsheet folder.
    {Store::Registry, "", "LastPF", "1E400", "mnHld", "", nullptr, "Status"},
    {Store::Registry, "", "PFList FntSz", "abc", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "ZerbDisk", "ZerbDrv", "", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "SavedAsXL", "XLFiles", "-1E400", "mnHld", "", nullptr, "Status"},
    // The bank list's layout and the bank last chosen in it.
    {Store::Registry, "", "BankList", "0,2,True,12x", "mnuBanklist", "", nullptr, "BankList"},
    {Store::Registry, "", "BankList", "1E400,-1E400", "mnuBanklist", "", nullptr, "BankList"},
    {Store::Portfolio, "QELBank", "LastBankGrowth", "1E400", "mnuBanklist", "", nullptr,
     "BankList"},
    {Store::Portfolio, "QELBank", "LastBankGrowth", "-7", "mnuBanklist", "", nullptr, "BankList"},
    // The same under the older key, and the one bank list all portfolios share.
    {Store::Portfolio, "QELBank", "GrowthLastBank", "12x", "mnuBanklist", "", nullptr, "BankList"},
    {.store = Store::Portfolio,
     .section = "QELBank",
     .key = "LastBank",
     .value = "-1E400",
     .menu = "mnuBanklist",
     .told = "",
     .reached = "BankList",
     .also = {{"QELBank", "LimitBanks", "True"}}},
    // The update's remembered day, and the data service's filter and folder.
    {Store::Registry, "", "MvKbDt", "1E400", "mnuNewMV", "",
     steps({optionThenOk("MVUpdat1", "Option2"), pressIn("MVUpdat1", "Command1")}), "GetDate"},
    {Store::Registry, "", "mvVek", "-1E400", "mnuNewMV", "",
     steps({optionThenOk("MVUpdat1", "Option4"), pressIn("MVUpdat1", "Command1")}), "MVNelro"},
    {Store::Registry, "", "mvVekPath", "abc", "mnuNewMV", "",
     steps({optionThenOk("MVUpdat1", "Option4"), pressIn("MVUpdat1", "Command1")}), "MVNelro"},
    {Store::Registry, "", "mvVekPath", "1E400", "mnuNewMV", "",
     steps({optionThenOk("MVUpdat1", "Option4"), pressIn("MVUpdat1", "Command1")}), "MVNelro"},
    // The Metastock data's stored folder.
    {Store::Shared, "ZerbPaths", "Metastock", "1E400", "mnSMML", "", nullptr, "SMPath"},
    {Store::Shared, "ZerbPaths", "Metastock", "", "mnSMML", "", nullptr, "SMPath"},
    // The other reports' stored layouts.
    {Store::Registry, "", "OptStat", "0,2,True,12x", "mnuOpStat", kTypeMismatch, nullptr,
     "COStatus", noLayout},
    {Store::Registry, "", "ValueInd", "1,1,Maybe", "mnuPFValInd", kTypeMismatch, nullptr,
     "COStatus", keptBeforeGridLines("1")},
    {Store::Registry, "", "Perform", "0,2,True,12x", "mnuPFPeform", kTypeMismatch, nullptr,
     "Status", noLayout},
    {.store = Store::Registry,
     .section = "",
     .key = "Receipts",
     .value = "0,2,True,12x",
     .menu = "psRecPay",
     .told = kTypeMismatch,
     .reached = "Status",
     .asNone = noLayout,
     .also = {{"QELDefault", "CashBook", "True"}}},
    {.store = Store::Registry,
     .section = "",
     .key = "Movements",
     .value = "2,1,Maybe",
     .menu = "psMovements",
     .told = kTypeMismatch,
     .reached = "Status",
     .asNone = keptBeforeGridLines("2"),
     .also = {{"QELDefault", "CashBook", "True"}}},
    {.store = Store::Registry,
     .section = "",
     .key = "FundsInvested",
     .value = "0,2,True,12x",
     .menu = "psSumFunds",
     .told = kTypeMismatch,
     .reached = "Status",
     .asNone = noLayout,
     .also = {{"QELDefault", "CashBook", "True"}}},
    {Store::Registry, "", "Reval", "1,1,Maybe", "mnuReval", kTypeMismatch, nullptr, "Status",
     keptBeforeGridLines("1")},
    {Store::Registry, "", "PropertyReport", "0,2,True,12x", "mnuProQ", kTypeMismatch, nullptr,
     "Property", noLayout},
    {.store = Store::Registry,
     .section = "",
     .key = "BankRep",
     .value = "0,2,True,12x",
     .menu = "mnuBnkAcBal",
     .told = kTypeMismatch,
     .reached = "COStatus",
     .asNone = noLayout,
     .also = {{"QELBank", "BankON", "True"}}},
    {.store = Store::Registry,
     .section = "",
     .key = "GSTRep",
     .value = "0,2,True,12x",
     .menu = "csGSTRep",
     .told = kTypeMismatch,
     .reached = "COStatus",
     .asNone = noLayout,
     .also = {{"QELDefault", "CashBook", "True"}}},
    // The folder layout's entries emptied after it is stored, or naming a folder that is gone:
    // each falls back as the start lays its folders out, read again by the folder locations.
    {Store::Layout, "ZerbPaths", "System", "", "mnHld", "", nullptr, "Status"},
    {Store::Layout, "ZerbPaths", "QELData", "", "mnHld", "", nullptr, "Status"},
    {Store::Layout, "ZerbPaths", "QELValues", "", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Layout, "ZerbPaths", "Temp", "C:\\gone\\", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Layout, "ZerbPaths", "QELValues", "C:\\gone\\", "mnuCurrStat", "", nullptr, "COStatus"},
    {Store::Layout, "ZerbPaths", "System", "C:\\gone\\", "mnHld", "", nullptr, "Status"},
    {Store::Layout, "ZerbPaths", "QELBackUp", "", "mnuDPaths", "", nullptr, "PFPath"},
    {Store::Layout, "ZerbPaths", "ChtData", "", "mnuDPaths", "", nullptr, "PFPath"},
    {Store::Layout, "Download", "DLPath", "", "mnuDPaths", "", nullptr, "PFPath"},
    {Store::Layout, "ZerbDisk", "ZerbDrv", "1E400", "mnuDPaths", "", nullptr, "PFPath"},
    {.store = Store::Layout,
     .section = "Download",
     .key = "In",
     .value = "",
     .menu = "mnuDPaths",
     .told = "",
     .reached = "PFPath",
     .also = {{"Download", "DataService", "1"}}},
    {.store = Store::Layout,
     .section = "Download",
     .key = "Out",
     .value = "1E400",
     .menu = "mnuDPaths",
     .told = "",
     .reached = "PFPath",
     .also = {{"Download", "DataService", "3"}}},
    {.store = Store::Layout,
     .section = "Download",
     .key = "System",
     .value = "C:\\gone\\",
     .menu = "mnuDPaths",
     .told = "",
     .reached = "PFPath",
     .also = {{"Download", "DataService", "1"}}},
    // The in-use mark of the portfolio about to be chosen, holding no computer's name.
    {Store::Portfolio, "PFInUse", "Growth", "", "mnHld", "", nullptr, "Status"},
    {Store::Portfolio, "PFInUse", "Growth", "\"\"", "mnHld", "", nullptr, "Status"},
    // The bank reconciliation's stored widths, with the cash book on.
    {.store = Store::Registry,
     .section = "",
     .key = "BankRecon",
     .value = "12x,abc,Maybe",
     .menu = "mnuBnkRec",
     .told = "",
     .reached = "BankRecon",
     .also = {{"QELDefault", "CashBook", "True"}}},
    {.store = Store::Registry,
     .section = "",
     .key = "BankRecon",
     .value = "1E400,-1E400,,99999999999",
     .menu = "mnuBnkRec",
     .told = "",
     .reached = "BankRecon",
     .also = {{"QELDefault", "CashBook", "True"}}},
    // The bank accounts' switch, the password and the report font's name: each read as none.
    {Store::Shared, "QELBank", "BankON", "Maybe", "mnHld", "", nullptr, "Status"},
    {Store::Shared, "QELDefault", "QELTop", "", "mnHld", "", nullptr, "Status"},
    // A font name read as none is the name "unknown", as with nothing stored.
    {Store::Shared, "QELFonts", "PFont2", "", "mnuCurrStat", "", nullptr, "COStatus"},
    // The text import's remembered file, columns and factor; the window has no close box, and
    // the person leaves it by its Cancel.
    {Store::Shared, "MVText", "Factor", "1E400", "mnuNewMV", "", textImportCancelled, "MVText"},
    {Store::Shared, "MVText", "Code", "abc", "mnuNewMV", "", textImportCancelled, "MVText"},
    {Store::Shared, "MVText", "Price", "-1E400", "mnuNewMV", "", textImportCancelled, "MVText"},
    {Store::Shared, "MVText", "TextPath", "12x", "mnuNewMV", "", textImportCancelled, "MVText"},
};

struct OddSettings : ::testing::TestWithParam<int>, shell_test::Booted {
  std::function<rt::Date()> oldClock;
  Person person;
  std::shared_ptr<ui::RecordingPrinter> printer = std::make_shared<ui::RecordingPrinter>();

  OddSettings() {
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2008, 7, 15); });
    const Setting& c = kSettings[GetParam()];
    makePortfolio(home.root() + "didered/pfdata/", Kind::OneRecord);
    // The printer fonts chosen, as a person who has used the reports has them.
    for (const auto& [key, value] : {std::pair{"PFont1", "Arial"},
                                     {"PFont1Sz", "10"},
                                     {"PFont2", "Arial"},
                                     {"PFont2Sz", "10"}})
      if (!core::WriteSharedIni("QELFonts", key, value))
        throw std::runtime_error("the settings could not be written");
    for (const auto& [section, key, value] : c.also)
      if (!core::WriteSharedIni(section, key, value))
        throw std::runtime_error("the settings could not be written");
    if (c.store == Store::Layout) {
      // The layout an earlier start stored, its folders there.
      for (const char* sub : {"", "pfdata", "pfvals", "pfbak", "data", "download/out"})
        std::filesystem::create_directories(home.root() + "didered/" + sub);
      core::State layout;
      core::SetDefaultPaths(layout, "C:");
    }
    if ((c.store == Store::Shared || c.store == Store::Layout) &&
        !core::WriteSharedIni(c.section, c.key, c.value))
      throw std::runtime_error("the setting could not be written");
    core::State defaults;
    if (c.store == Store::Registry)
      files::saveSetting(defaults.RegAppName, defaults.RegSection, c.key, c.value);
    ui::printer().setDevice(printer);
    shell::BootOptions options;
    options.defineWindows = program::DefineWindows;
    core::State& st = boot(options);
    app.advance(3000);
    if (c.store == Store::Portfolio && !core::WritePortfolioIni(st, c.section, c.key, c.value))
      throw std::runtime_error("the setting could not be written");
    input::click(app.find<shell::PFSelection>()->Command1[0]);
    std::filesystem::create_directories(rt::trim(st.MarketValuesFolder));
    core_test::writeBytes(rt::trim(st.MarketValuesFolder) + "30Jun08.mv",
                          marketValues(Kind::OneRecord));
    core_test::writeBytes(st.SystemFolder + "Indexnos.dat", indexNumbers(Kind::OneRecord));
    person.app = &app;
  }
  ~OddSettings() override {
    host.setResponder(nullptr);
    ui::printer().setDevice(nullptr);
    rt::setClock(oldClock);
  }
};

TEST_P(OddSettings, TheCommandGoesOnAsWithNothingStored) {
  const Setting& c = kSettings[GetParam()];
  SCOPED_TRACE(std::string(c.key) + " = \"" + c.value + "\", then " + c.menu);
  auto& main = app.form<shell::Main>();
  ui::Menu* item = main.menu(c.menu);
  ASSERT_NE(item, nullptr) << c.menu;
  ASSERT_TRUE(item->visible() && item->enabled());
  host.setResponder(&person);
  bool seenOpen = false;
  try {
    input::choose(*item);
    if (c.then) c.then(app, host);
    app.advance(3000);
    // A window asking for something (a year) gets its OK once, then anything still open its
    // close box; the window the command goes on to is looked at as it stands.
    std::vector<std::string> answered;
    for (int round = 0; round < 5; ++round) {
      if (c.asNone && !seenOpen && app.find(c.reached)) {
        seenOpen = true;
        c.asNone(sys->state);
      }
      std::vector<std::string> open;
      for (ui::Form* f : app.forms())
        if (f != &main && f->name() != "PFSelection") open.push_back(f->name());
      if (open.empty()) break;
      for (const std::string& name : open) {
        ui::Form* f = app.find(name);
        if (!f) continue;
        ui::CommandButton* ok = Person::buttonOf(*f, "OK");
        if (ok && std::find(answered.begin(), answered.end(), name) == answered.end()) {
          answered.push_back(name);
          input::click(*ok);
        } else {
          input::closeBox(*f);
        }
      }
      app.advance(3000);
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the command ended in " << e.what();
  }
  EXPECT_TRUE(!c.asNone || seenOpen) << c.reached << " was not open to look at";
  EXPECT_NE(std::find(host.shown().begin(), host.shown().end(), std::string(c.reached)),
            host.shown().end())
      << c.reached << " did not come";
  // No row stores a password: the start asks for none.
  EXPECT_EQ(std::find(host.shown().begin(), host.shown().end(), std::string("Password")),
            host.shown().end())
      << "the password was asked for";
  int told = 0;
  for (const auto& m : host.messages()) {
    if (*c.told && m.prompt.rfind(c.told, 0) == 0) ++told;
    else EXPECT_FALSE(unexpected(m.prompt)) << "\"" << m.prompt << "\"";
  }
  EXPECT_EQ(told, *c.told ? 1 : 0) << "times \"" << c.told << "\" was told";
  for (ui::Menu* top : {&main.mnuFile, &main.mnuEd, &main.mnuReports})
    EXPECT_TRUE(top->enabled()) << top->name() << " stays off";
  EXPECT_EQ(main.SSPanel1.caption().find("Loading"), std::string::npos) << main.SSPanel1.caption();
  if (::testing::Test::HasFailure()) {
    for (const auto& m : host.messages()) std::cout << "  \"" << m.prompt << "\"\n";
    for (const std::string& f : host.failures()) std::cout << "  host: " << f << "\n";
  }
}

std::string settingName(const ::testing::TestParamInfo<int>& info) {
  const Setting& c = kSettings[info.param];
  std::string name = std::to_string(info.param) + "_" + c.key + "_" + c.menu;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EverySetting, OddSettings,
                         ::testing::Range(0, static_cast<int>(std::size(kSettings))), settingName);

}  // namespace odd_settings

}  // namespace
