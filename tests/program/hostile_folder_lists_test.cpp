// The race of the exchanged folder rows run further: the market values updates, the cash book's
// Update, the bank reconciliation, the options entry, the blanket dividends and the single lists,
// each with its folder renamed away and back by another account as well as exchanged with a link
// of its own. Each round is told done only where the folder asked for holds it done; a refusal
// names the folder moved or the link; no list whose look was refused is read as empty, and
// nothing of the person's lands in the private folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "banks/bank_desk.h"
#include "banks/windows.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/windows.h"
#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/windows.h"
#include "framework/windows.h"
#include "lists/brokers_window.h"
#include "lists/industry_classes.h"
#include "lists/report_groups.h"
#include "lists/windows.h"
#include "marketvalues/chart_files.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/tool_windows.h"
#include "marketvalues/windows.h"
#include "options/opt_list_support.h"
#include "options/optdata_window.h"
#include "options/windows.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/input.h"
#include "program/folder_race.h"
#include "property/expense_list.h"
#include "property/list_window.h"
#include "property/property_test_support.h"
#include "property/windows.h"
#include "services/boxes.h"
#include "services/system.h"
#include "shell/main_window.h"
#include "txnlist/windows.h"
#include "upkeep/findinv_window.h"
#include "upkeep/windows.h"

namespace {

using namespace folder_race;

// Every message shown from message `from` up to message `to`.
std::string toldBetween(const scenario::TestHost& host, std::size_t from, std::size_t to) {
  std::string told;
  for (std::size_t i = from; i < to && i < host.messages().size(); ++i)
    told += (told.empty() ? "" : " | ") + host.messages()[i].prompt;
  return told;
}

// ---- The market prices edited: a day's prices file opened from Edit Market Value File, its
// price typed anew and the window closed, which saves it. Told nothing, the file holds the
// round's price; told anything else, it holds what it held and the folder moved or the link is
// named (a file list refused is never shown empty, nothing said).
Outcome pricesEdited(Desk& d, int round) {
  const std::string was = readBytes(d.real + "05Mar01.mv");
  const std::string price = std::to_string(round + 1) + ".25";
  const std::size_t before = d.host.messages().size();
  // The handler waits for the dialog, which a window refused as it opened never shows: one left
  // over from such a round drives this round's, and every one tells the same flag.
  static bool seen;
  seen = false;
  d.host.onModal("OpenZerb", [](ui::Form& f) {
    auto& open = static_cast<marketvalues::OpenZerb&>(f);
    for (int i = 0; i < open.File1.listCount(); ++i)
      if (open.File1.List(i) == "05Mar01.mv") {
        seen = true;
        input::clickItem(open.File1, i);
      }
    input::click(seen ? open.Command1 : open.Command2);
    if (open.loaded()) input::click(open.Command2);
  });
  auto& main = d.app.form<shell::Main>();
  if (!main.visible()) main.show();
  input::choose(main.mnTMV);
  bool shown = false, closed = false;
  // What was told as the file was listed and read names the link; the close's save is told after.
  std::size_t closing = d.host.messages().size();
  if (auto* p = d.app.find<marketvalues::MPrice>(); p && p->loaded()) {
    shown = p->SS1.textRC(1, 1) == "BHP";
    if (shown) p->SS1.editCell(1, 2, price);
    closing = d.host.messages().size();
    input::closeBox(*p);
    auto* left = d.app.find<marketvalues::MPrice>();
    closed = !left || !left->loaded();
    // A save refused keeps the window and its price: it is closed unsaved.
    if (!closed) {
      d.sys->state.DialogCode = 666;
      input::closeBox(*left);
      if (auto* still = d.app.find<marketvalues::MPrice>(); still && still->loaded())
        still->unload();
    }
  }
  Outcome o;
  const std::string onTheWay = toldBetween(d.host, before, closing);
  o.told = toldSince(d.host, closing, {});
  const std::string now = readBytes(d.real + "05Mar01.mv");
  const bool toldDone = shown && closed && o.told.empty();
  const bool listed = seen;
  if (!listed && onTheWay.empty()) {
    o.wrong = "the file list was shown without 05Mar01.mv, and nothing was told";
  } else if (!onTheWay.empty() && !namesTheLink(onTheWay)) {
    o.wrong = "told as the file was opened no link: \"" + onTheWay + "\"";
  } else if (!shown) {
    o.told = onTheWay;
    if (now != was) o.wrong = "told \"" + o.told + "\", and 05Mar01.mv was changed";
  } else {
    o.wrong = doneOrNamedRefusal(toldDone, now.find("BHP," + price) != std::string::npos, o.told);
    if (o.wrong.empty() && !toldDone && now != was)
      o.wrong = "told \"" + o.told + "\", and 05Mar01.mv was changed";
  }
  if (toldDone) o.made = Made{"05Mar01.mv", ""};
  else o.refusal = o.told;
  return o;
}

// ---- Blanket dividends: BHP found in every portfolio from Enter Blanket Dividends, a
// dividend of the round's cents a share split and written. Told nothing (the notice shown),
// Growth's dividend file holds one dividend more; told anything else, it holds what it held
// and the folder moved or the link is named (the search refused is never "No holdings").
void blanketSetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.Font1Name = s.Font2Name = "Arial";
  s.Font1Size = s.Font2Size = "10";
  // Blanket dividends are offered in the cash book's mode.
  s.CashBookMode = -1;
  core::SetNumberFormats(s);
  rt::setClock([] { return *rt::Date::fromYmd(2003, 7, 14); });
}
Outcome blanketWritten(Desk& d, int round) {
  const std::string was = readBytes(d.real + "Growth.Div");
  const std::size_t before = d.host.messages().size();
  auto& main = d.app.form<shell::Main>();
  if (!main.visible()) main.show();
  input::choose(main.mnuBnkDiv);
  bool found = false, written = false;
  d.answers.savedShown = false;
  if (auto* w = d.app.find<upkeep::FindInv>(); w && w->loaded()) {
    input::type(w->Text1, "BHP");
    input::click(w->Command1);
    found = rt::trim(w->SS1.textRC(1, 1)) == "Growth";
    if (found) {
      w->Text2[0].setText("");
      input::type(w->Text2[0], "0." + std::to_string(10 + round % 90));
      w->Text2[1].setText("");
      input::type(w->Text2[1], "1/7/03");
      input::click(w->Command3);
      if (w->Command4.visible()) {
        input::click(w->Command4);
        // Each portfolio written brings its notice, shown without waiting.
        ui::Form* notice = d.app.find("RecSav");
        written = d.answers.savedShown || (notice && notice->loaded() && notice->visible());
        if (notice && notice->loaded()) notice->unload();
      }
    }
    if (auto* still = d.app.find<upkeep::FindInv>(); still && still->loaded())
      input::choose(still->mnuClose);
  }
  Outcome o;
  o.told = toldSince(d.host, before, {});
  const std::string now = readBytes(d.real + "Growth.Div");
  const bool toldDone = written && o.told.empty();
  if (o.told.find("No holdings") != std::string::npos || (!found && o.told.empty())) {
    o.wrong = "told \"" + o.told + "\" of a folder whose portfolio holds BHP";
  } else {
    o.wrong = doneOrNamedRefusal(toldDone, now.size() == was.size() + core::DividendRecord::kLength,
                                 o.told);
    if (o.wrong.empty() && !toldDone && now != was)
      o.wrong = "told \"" + o.told + "\", and Growth.Div was changed";
  }
  if (toldDone) o.made = Made{"Growth.Div", ""};
  else o.refusal = o.told;
  return o;
}

// ---- The options entry: a call bought on XYZKO1, typed into the options entry window with the
// cash book on and saved. Told saved (the notice), the options file holds one contract more and
// the audit list and cash book one entry more; told anything else, the three files are as they
// were and the folder moved or the link is named.
void optionsEntrySetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.CurrentPortfolio = "Growth";
  s.EquityFileName = "Growth.Equ";
  s.OptionFileName = "Growth.Opt";
  s.Font1Name = s.Font2Name = "Arial";
  s.Font1Size = s.Font2Size = "10";
  s.CashBookMode = -1;
  core::SetNumberFormats(s);
  rt::setClock([] { return *rt::Date::fromYmd(2004, 3, 15); });
}
std::string optionCodes() {
  std::string codes;
  for (const char* code : {"XYZ", "XYZKO1"}) {
    core::ASXCodeRecord r;
    r.Code = code;
    r.Name = std::string(code) + " Limited";
    codes += r.write();
  }
  return codes;
}
Outcome optionBought(Desk& d, int round) {
  const std::string files[] = {"Growth.Opt", "Growth.AL", "Growth.CB"};
  std::vector<std::string> was;
  for (const std::string& f : files) was.push_back(readBytes(d.real + f));
  auto& w = d.app.form<options::OptData>();
  if (!w.visible()) w.show();
  const std::size_t before = d.host.messages().size();
  const auto enter = [](ui::TextBox& box, const std::string& text) {
    input::focus(box);
    box.setText("");
    input::type(box, text);
    input::leave(box);
  };
  input::click(w.Option1[0]);
  input::focus(w.Text1);
  w.Text1.setText("");
  input::type(w.Text1, "XYZKO1");
  input::focus(w.Text3);
  enter(w.Text2, "18/12/04");
  enter(w.Text3, "4.50");
  enter(w.Text4, "1/3/04");
  enter(w.Text20, "101");
  enter(w.Text6, "C" + std::to_string(100 + round));
  enter(w.Text9, "10");
  enter(w.Text10, "250");
  enter(w.Text11, "30");
  d.answers.savedShown = false;
  // What was told on the way (a code looked up and refused) names the link; SAVE is told after.
  const std::size_t saving = d.host.messages().size();
  input::click(w.Command1);
  Outcome o;
  o.told = toldSince(d.host, saving, {});
  const std::string onTheWay = toldBetween(d.host, before, saving);
  const bool settling = d.unfinished;
  d.unfinished = o.told.find("The save is not finished") != std::string::npos;
  if (d.unfinished || settling) return o;
  // "SAVED" tells the save; what is told after it (a look that follows the save refused) names
  // the link.
  const std::size_t notice = d.answers.savedShown ? d.answers.messagesAtSaved
                                                  : d.host.messages().size();
  const std::string toldBefore = toldBetween(d.host, saving, notice),
                    toldAfter = toldBetween(d.host, notice, d.host.messages().size());
  const bool toldDone = d.answers.savedShown &&
                        (toldBefore.empty() ||
                         toldBefore.find("The save was made") != std::string::npos);
  const bool done = readBytes(d.real + files[0]).size() ==
                        was[0].size() + core::OptionRecord::kLength &&
                    readBytes(d.real + files[1]).size() > was[1].size() &&
                    readBytes(d.real + files[2]).size() > was[2].size();
  o.wrong = doneOrNamedRefusal(toldDone, done, o.told);
  if (o.wrong.empty() && !onTheWay.empty() && !namesTheLink(onTheWay))
    o.wrong = "told on the way no link: \"" + onTheWay + "\"";
  if (o.wrong.empty() && toldDone && !toldAfter.empty() && !namesTheLink(toldAfter))
    o.wrong = "told after the notice no link: \"" + toldAfter + "\"";
  if (!o.wrong.empty())
    for (std::size_t i = 0; i < 3; ++i)
      o.wrong += "; " + files[i] + " went from " + std::to_string(was[i].size()) + " bytes to " +
                 std::to_string(readBytes(d.real + files[i]).size());
  for (std::size_t i = 0; i < 3 && o.wrong.empty() && !toldDone; ++i)
    if (readBytes(d.real + files[i]) != was[i])
      o.wrong = "told \"" + o.told + "\", and " + files[i] + " was changed";
  if (toldDone) o.made = Made{"Growth.Opt", ""};
  else o.refusal = o.told;
  return o;
}

// Each operation's rows: the folder it works in exchanged, or renamed away and back, and the
// same of the folder on the way to it.
struct Operation {
  std::string what;
  const char* folder;    // the folder asked for
  const char* onTheWay;  // the same with a folder on the way to it
  shell_test::DefineWindows windows;
  std::function<void(Desk&, const std::string&)> setUp;
  std::function<Outcome(Desk&, int)> round;
  std::vector<std::string> privateNames;
  std::vector<std::pair<std::string, std::string>> dataFiles;
  int rounds;
  bool exchangeRowsElsewhere = false;  // the exchange rows stand in the table beside
};

std::vector<Row> rowsOf(const std::vector<Operation>& operations, bool renamed) {
  std::vector<Row> out;
  for (const Operation& op : operations) {
    if (!renamed && op.exchangeRowsElsewhere) continue;
    for (const char* folder : {op.folder, op.onTheWay}) {
      const bool first = folder == op.folder;
      const std::string how = renamed ? (first ? ", its folder renamed away and back"
                                               : ", a folder on the way renamed away and back")
                                      : (first ? ", its folder exchanged"
                                               : ", a folder on the way exchanged");
      out.push_back({op.what + how,
                     folder,
                     op.windows,
                     op.setUp,
                     op.round,
                     op.privateNames,
                     op.dataFiles,
                     {},
                     op.rounds});
      out.back().renamed = renamed;
    }
  }
  return out;
}

std::vector<Operation> operations() {
  const shell_test::DefineWindows prices = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    marketvalues::DefineMarketValuesWindows(s);
  };
  const shell_test::DefineWindows cashBook = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    cashbook::DefineCashBookWindows(s);
  };
  const shell_test::DefineWindows banking = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    banks::DefineBankWindows(s);
  };
  const shell_test::DefineWindows propertyWindows = [](services::System& s) {
    lists::DefineListWindows(s);
    reports::DefineFrameworkWindows(s);
    property::DefinePropertyWindows(s);
  };
  const shell_test::DefineWindows staticWindows = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    marketvalues::DefineMarketValuesWindows(s);
    marketvalues::DefineMarketValueToolWindows(s);
  };
  const shell_test::DefineWindows optionsWindows = [](services::System& s) {
    lists::DefineListWindows(s);
    reports::DefineFrameworkWindows(s);
    txnlist::DefineTxnListWindows(s);
    options::DefineOptionsWindows(s);
  };
  const shell_test::DefineWindows optionEntry = [](services::System& s) {
    lists::DefineListWindows(s);
    entry::DefineEntryWindows(s);
    options::DefineOptionsWindows(s);
  };
  const auto opened = [](const ListWindowAtWork& l) {
    return [l](Desk& d, int round) { return listOpened(d, round, l); };
  };
  const std::string chartBytes = marketvalues_test::chartFile(
      {{"20080306", 12.0f}, {"20080307", 12.50f}});
  const std::string chart = "101,A,Cheque Account\r\n610,E,Office Expenses\r\n";
  const std::vector<std::string> books = {"Growth.AL", "Growth.CB", "Growth.Abk"};
  const std::vector<std::pair<std::string, std::string>> booked = {
      {"Growth.Coa", chart}, {"Growth.AL", ""}, {"Growth.CB", ""}};
  const std::vector<std::pair<std::string, std::string>> fullList = {
      {"Growth.Coa", chart},
      {"Growth.AL", cashbook_test::alImage("20030701", "X", 1, 101, 610, "first")},
      {"Growth.CB", cashbook_test::cbImage(101, "20030701", "X", 1, 1, "first", "", 610) +
                        cashbook_test::cbImage(610, "20030701", "X", -1, -1, "first", "", 101)}};
  const std::vector<std::pair<std::string, std::string>> bankData = {
      {"BankList.Dat", banks::bank_desk::kThree},
      {"Bank1.Dat", banks::bank_desk::item("20030701", "Interest", 150000, 0)}};
  return {
      {"a market values update saved from its window",
       "pfvals",
       "zerb/didered/pfvals",
       prices,
       pricesSetUp,
       pricesUpdated,
       {"05Mar01.mv"},
       {},
       60,
       true},
      {"a market values update from the charting program's files",
       "charts",
       "zerb/charts",
       prices,
       chartPricesSetUp,
       chartPricesUpdated,
       {"BHP.WDT"},
       {{"BHP.WDT", chartBytes}},
       120,
       true},
      {"a market values update from the charting program's files, the data folder raced",
       "pfdata",
       "zerb/pfdata",
       prices,
       chartCodesSetUp,
       chartCodesUpdated,
       {"Growth.EQU"},
       {{"Growth.EQU", lotOf("BHP", 1)}},
       120,
       true},
      {"a market values update priced from the static values list",
       "pfdata",
       "zerb/pfdata",
       prices,
       chartCodesSetUp,
       staticPriced,
       {"Growth.EQU", "StaticMV.dat"},
       {{"Growth.EQU", lotOf("BHP", 1) + lotOf("XYZ", 1)}, {"StaticMV.dat", "XYZ,3.25\r\n"}},
       120,
       true},
      {"the market prices edited and saved",
       "pfvals",
       "zerb/didered/pfvals",
       prices,
       pricesSetUp,
       pricesEdited,
       {"05Mar01.mv"},
       {{"05Mar01.mv", "BHP,12.50\r\n"}},
       120},
      {"an entry posted to the cash book", "pfdata", "zerb/pfdata", cashBook, cashBookSetUp, posted,
       books, booked, 120, true},
      {"the bank reconciliation listed and saved", "pfdata", "zerb/pfdata", cashBook, cashBookSetUp,
       reconciled, books, fullList, 60, true},
      {"an option bought from the options entry",
       "pfdata",
       "zerb/pfdata",
       optionEntry,
       optionsEntrySetUp,
       optionBought,
       {"Growth.Opt", "Growth.AL", "Growth.CB"},
       {{"ASXCodes.lst", optionCodes()}, {"Growth.AL", ""}, {"Growth.CB", ""}},
       120},
      {"blanket dividends written",
       "pfdata",
       "zerb/pfdata",
       upkeep::DefineUpkeepWindows,
       blanketSetUp,
       blanketWritten,
       {"Growth.Div", "Growth.Equ", "QEL.ini"},
       {{"Growth.Equ", lotOf("BHP", 100)}, {"Growth.Div", ""}},
       120},
      {"the options list opened, refreshed and saved",
       "pfdata",
       "zerb/pfdata",
       optionsWindows,
       optionsSetUp,
       opened(kOptionsList),
       {"Growth.Opt", "Temp.wk1"},
       {{"Growth.Opt", options_test::optFile(options_test::smallPortfolio())}},
       120,
       true},
      {"the deposits list opened and saved",
       "pfdata",
       "zerb/pfdata",
       propertyWindows,
       propertySetUp,
       opened(propertyKindList<property::Deposits>("Growth.Dep", "25000.00", "Term deposit")),
       {"Growth.Dep", "MisCodes.DAT"},
       {{"Growth.Dep", depositFile()},
        {"MisCodes.DAT", property_test::Misc("TD1", "Term deposit")}},
       120,
       true},
      {"the bank list opened and saved",
       "pfdata",
       "zerb/pfdata",
       banking,
       banksSetUp,
       opened(kBankList),
       {"BankList.Dat"},
       bankData,
       120,
       true},
      {"a bank statement shown from the bank list and saved",
       "pfdata",
       "zerb/pfdata",
       banking,
       banksSetUp,
       opened(kBankStatement),
       {"BankList.Dat", "Bank1.Dat"},
       bankData,
       120,
       true},
      {"the brokers list opened and saved",
       "System",
       "zerb/System",
       lists::DefineListWindows,
       brokersSetUp,
       opened(kBrokersList),
       {"brokers.dat"},
       {{"brokers.dat", "Jo Smith,555 1234,Acme Broking,1 High St,Perth,AB\r\n"}},
       120,
       true},
      {"the chart of accounts opened and saved",
       "pfdata",
       "zerb/pfdata",
       cashBook,
       chartSetUp,
       opened(kChartOfAccounts),
       {"Growth.Coa"},
       {{"Growth.Coa", chart}},
       120,
       true},
      {"the static values list opened and saved",
       "pfdata",
       "zerb/pfdata",
       staticWindows,
       staticSetUp,
       opened(kStaticValues),
       {"StaticMV.dat"},
       {{"StaticMV.dat", "BHP,12.50\r\n"}},
       120,
       true},
      {"the industry classes list opened and closed",
       "System",
       "zerb/System",
       lists::DefineListWindows,
       brokersSetUp,
       opened(systemList<lists::IndClassQEL>(
           "IndClass.dat", [](lists::IndClassQEL& w) { return gridHolds(w.SS1, "Materials"); })),
       {"IndClass.dat"},
       {{"IndClass.dat", "005,Materials\r\n"}},
       120,
       true},
      {"the report groups list opened and closed",
       "System",
       "zerb/System",
       lists::DefineListWindows,
       brokersSetUp,
       opened(systemList<lists::ReportGPS>(
           "RepGroup.dat", [](lists::ReportGPS& w) { return gridHolds(w.SS2, "Industrials"); })),
       {"RepGroup.dat"},
       {{"RepGroup.dat", "Industrials,120,131\r\n"}},
       120,
       true},
      {"the property expense descriptions opened and closed",
       "System",
       "zerb/System",
       propertyWindows,
       brokersSetUp,
       opened(systemList<property::PropExpList>(
           "PropExp.lst", [](property::PropExpList& w) { return listHolds(w.List1, "Rates"); })),
       {"PropExp.lst"},
       {{"PropExp.lst", "Rates\r\n"}},
       120,
       true},
  };
}

}  // namespace

// The operations no row raced before: each with its folder exchanged with a link.
TEST(HostileFolderLists, NothingIsToldUntrueOfAFolderExchangedWithALink) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  runRows(rowsOf(operations(), false));
}

// Every operation of the table with its folder, or a folder on the way to it, renamed away and
// back while the person works.
TEST(HostileFolderLists, NothingIsToldUntrueOfAFolderRenamedAwayAndBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  runRows(rowsOf(operations(), true));
}
