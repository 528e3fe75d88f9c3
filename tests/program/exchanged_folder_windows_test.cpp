// The program's windows at work in a folder another account exchanges, over and over, with a
// link of its own to the person's private folder: the folder lies in a shared folder (2770, the
// person's, of a group both accounts belong to, not sticky): the market values folder, the
// folder a report is exported to, the backup folder or the data folder, or a folder on the way
// to it. Each time the person does the
// window's work it is done in the folder asked for, wherever the exchange has put it, or ends
// with a message saying it was refused: nothing of the person's lands in the private folder,
// nothing is reported done that was not made in the folder asked for, and nothing in the shared
// folder is left narrower than the folder lends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "banks/bank_desk.h"
#include "cashbook/bankrec_window.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/cbbanklist_window.h"
#include "cashbook/coa_window.h"
#include "cashbook/glentry_window.h"
#include "cashbook/windows.h"
#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/pfdata_window.h"
#include "entry/windows.h"
#include "framework/cpi.h"
#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "framework/windows.h"
#include "lists/brokers_window.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "lists/industry_classes.h"
#include "lists/new_code.h"
#include "lists/report_groups.h"
#include "lists/srn_window.h"
#include "lists/windows.h"
#include "maintenance/backup_window.h"
#include "maintenance/clearance_window.h"
#include "maintenance/combine_window.h"
#include "maintenance/windows.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/chart_files.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/static_window.h"
#include "marketvalues/tool_windows.h"
#include "marketvalues/update_window.h"
#include "marketvalues/windows.h"
#include "options/opt_list_support.h"
#include "options/opttrans_window.h"
#include "options/windows.h"
#include "platform/files/child_told.h"
#include "platform/files/system_accounts.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "program/folder_race.h"
#include "property/expense_list.h"
#include "property/list_window.h"
#include "property/property_test_support.h"
#include "property/windows.h"
#include "scenario/test_host.h"
#include "services/boxes.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/remlocks.h"
#include "txnlist/chooser.h"
#include "txnlist/list_window.h"
#include "txnlist/txnlist_test_support.h"
#include "txnlist/windows.h"
#include "upkeep/code_change_window.h"
#include "upkeep/gains_update.h"
#include "upkeep/gains_window.h"
#include "upkeep/index_numbers.h"
#include "upkeep/index_window.h"
#include "upkeep/windows.h"

namespace folder_race {

namespace fs = std::filesystem;
namespace input = ui::input;
using files_test::readBytes;
using files_test::writeBytes;

const char* const kPrivate = "the person's private bytes";

// Where the folder is renamed away and back: the folder moved, as the person names it. A
// message is then true of it when it names that folder (or one below it) as moved or not there.
std::string gMoved;

// Every entry under `folder` (links not followed), with its mode and, for a file, its bytes.
std::vector<std::string> contentsOf(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string entry = fs::relative(e.path(), folder).string() + " " +
                        std::to_string(st.st_mode & 07777u);
    // A file's bytes, or for a long one (a workbook) its size.
    if (S_ISREG(st.st_mode))
      entry += st.st_size <= 64 ? " \"" + readBytes(e.path().string()) + "\""
                                : " of " + std::to_string(st.st_size) + " bytes";
    out.push_back(entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Every file under `folder` (links not followed) that its group may not read and write, as a
// writable folder lends every file the program makes there.
std::vector<std::string> narrowerThanLent(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    if (S_ISREG(st.st_mode) && (st.st_mode & 0660) != 0660)
      out.push_back(fs::relative(e.path(), folder).string() + " " +
                    std::to_string(st.st_mode & 07777u));
  }
  return out;
}

// The words of the last message shown since `before` messages, "" when none came.
std::string shownSince(const scenario::TestHost& host, std::size_t before) {
  return host.messages().size() > before ? host.messages().back().prompt : "";
}
// Every message shown since `before` messages.
std::string everyMessageSince(const scenario::TestHost& host, std::size_t before) {
  std::string told;
  for (std::size_t i = before; i < host.messages().size(); ++i)
    told += (told.empty() ? "" : " | ") + host.messages()[i].prompt;
  return told;
}

struct Report : ui::Form {
  Report() : ui::Form("Report") {}
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};
};

// Whether a refusal names the link that stopped it.
bool namesTheLink(const std::string& told) {
  // The restore's own refusal of a backup folder it cannot find (" Directory X not found") is
  // as true of one renamed away.
  if (!gMoved.empty())
    return told.find(gMoved) != std::string::npos &&
           (told.find(" was moved or replaced") != std::string::npos ||
            told.find(" is not there") != std::string::npos ||
            told.find(" is not in the folder ") != std::string::npos ||
            (told.find(" Directory " + gMoved) != std::string::npos &&
             told.find(" not found") != std::string::npos));
  return told.find(" is a link") != std::string::npos ||
         told.find("moved or replaced") != std::string::npos;
}

// What is untrue of a round told `told` (every message but its questions): done and told done,
// or nothing done and told so with the link named.
std::string doneOrNamedRefusal(bool toldDone, bool done, const std::string& told) {
  if (toldDone)
    return done ? "" : "told done (\"" + told + "\"), and the folder asked for holds no change";
  if (told.empty()) return done ? "done, and the person was told nothing" : "";
  if (done) return "told \"" + told + "\", and the work was done";
  if (!namesTheLink(told)) return "told no link: \"" + told + "\"";
  return "";
}

// Every message shown since `before` but the questions the person answered.
std::string toldSince(const scenario::TestHost& host, std::size_t before,
                      const std::vector<std::string>& questions) {
  std::string told;
  for (std::size_t i = before; i < host.messages().size(); ++i) {
    const std::string& prompt = host.messages()[i].prompt;
    if (std::any_of(questions.begin(), questions.end(),
                    [&](const std::string& q) { return prompt.find(q) != std::string::npos; }))
      continue;
    told += (told.empty() ? "" : " | ") + prompt;
  }
  return told;
}

// A market values update: the update window filled as the update fills it (hidden, asking for
// no file, filled, then shown) and closed, which saves the date's price file.
void pricesSetUp(Desk& d, const std::string& folder) {
  // The shared folder stands as the install drive's: no save dialog asks where to save.
  ::setenv("ZERB_ROOT", fs::path(folder).parent_path().parent_path().c_str(), 1);
  d.sys->state.MarketValuesFolder = folder + "/";
  d.sys->state.Font2Name = "Arial";
  d.sys->state.Font2Size = "10";
}
Outcome pricesUpdated(Desk& d, int round) {
  const std::size_t before = d.host.messages().size();
  d.sys->state.DialogCode = 64;
  d.sys->state.CallerCode = 999;
  auto& w = d.app.form<marketvalues::MPrice>();
  const std::string price = std::to_string(round + 1) + ".50";
  w.SS1.setMaxRow(1);
  w.SS1.setTextRC(1, 1, "BHP");
  w.SS1.setTextRC(1, 2, price);
  w.SS1.setTextRC(1, 3, "E");
  w.setCaption("Market Prices 05Mar01");
  w.show();
  input::closeBox(w);
  // The window closes on a save; a refused one stays open with its changes, and is then
  // closed unsaved.
  Outcome o;
  if (d.app.loaded<marketvalues::MPrice>()) {
    o.refusal = shownSince(d.host, before);
    d.sys->state.DialogCode = 666;
    input::closeBox(w);
  } else if (d.host.messages().size() > before) {
    o.refusal = shownSince(d.host, before);
  } else {
    o.made = Made{"05Mar01.mv", "BHP," + price + "\r\n"};
  }
  // Refused, the list asked for is not this round's, and the link is named.
  if (!o.made)
    o.wrong = doneOrNamedRefusal(false, readBytes(d.real + "05Mar01.mv") == "BHP," + price + "\r\n",
                                 everyMessageSince(d.host, before));
  return o;
}

// A market values update from the charting program's files, the chart folder exchanged: BHP's
// file gives its latest close. Told nothing, BHP is priced from its file; told anything else, the
// link is named (a file looked at through a refused look is never taken for one not there, BHP
// left without a price and nothing said).
std::string lotOf(const std::string& code, int units);
void chartPricesSetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  const std::string data = d.home.dir() + "pfdata/", values = d.home.dir() + "pfvals/";
  fs::create_directories(data);
  fs::create_directories(values);
  s.PortfolioDataFolder = s.TempFolder = data;
  s.SystemFolder = d.home.dir();
  s.ChartDataFolder = folder + "/";
  s.MarketValuesFolder = values;
  s.CurrentPortfolio = "Growth";
  s.Font2Name = "Arial";
  s.Font2Size = "10";
  writeBytes(data + "Growth.EQU", lotOf("BHP", 1));
  writeBytes(d.home.dir() + marketvalues::kChartProgram, "");
  d.app.form<shell::Main>().show();
}
Outcome chartPricesUpdated(Desk& d, int) {
  const std::size_t before = d.host.messages().size();
  input::choose(d.app.form<shell::Main>().mnuNewMV);
  if (auto* w = d.app.find<marketvalues::MVUpdat1>(); w && w->loaded()) {
    d.host.onModal("TaskBox",
                   [](ui::Form& f) { input::click(static_cast<services::TaskBox&>(f).Command1); });
    input::click(w->Command1);
  }
  std::string price;
  if (auto* p = d.app.find<marketvalues::MPrice>(); p && p->loaded()) {
    for (int r = 1; r <= p->SS1.maxRow(); ++r)
      if (p->SS1.textRC(r, 1) == "BHP") price = p->SS1.textRC(r, 2);
    d.sys->state.DialogCode = 666;
    input::closeBox(*p);
    // The close box's event ends with the window gone: it is looked for again, not through p.
    if (auto* left = d.app.find<marketvalues::MPrice>(); left && left->loaded()) left->unload();
  }
  if (auto* w = d.app.find<marketvalues::MVUpdat1>(); w && w->loaded()) w->unload();
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  const bool toldDone = o.told.empty();
  o.wrong = doneOrNamedRefusal(toldDone, price == "12.50", o.told);
  if (toldDone) o.made = Made{"BHP.WDT", ""};
  else o.refusal = o.told;
  return o;
}

// The same update, the data folder exchanged instead: the portfolios' trading files give the
// codes to price. Told nothing, BHP is listed and priced; told anything else, the link is named (a
// trading file looked at through a refused look is never taken for none, the prices window left
// empty and nothing said).
void chartCodesSetUp(Desk& d, const std::string& folder) {
  chartPricesSetUp(d, d.home.dir() + "charts");
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.TempFolder = d.home.dir() + "work/";
  fs::create_directories(s.TempFolder);
  fs::create_directories(s.ChartDataFolder);
  writeBytes(s.ChartDataFolder + "BHP.WDT",
             marketvalues_test::chartFile({{"20080306", 12.0f}, {"20080307", 12.50f}}));
}
Outcome chartCodesUpdated(Desk& d, int round) {
  Outcome o = chartPricesUpdated(d, round);
  if (o.made) o.made->name = "Growth.EQU";
  return o;
}

// The same, the market values folder not the install drive's: the save dialog asks where to save,
// opening at the market values folder, and the person saves where it opens.
void pricesChosenSetUp(Desk& d, const std::string& folder) {
  pricesSetUp(d, folder);
  ::setenv("ZERB_ROOT", (folder + "/elsewhere").c_str(), 1);
}

// A report's grid exported: the save dialog answered with a new name each time, "SAVED" shown.
void exportSetUp(Desk& d, const std::string& folder) { d.sys->state.ExcelFolder = folder + "/"; }
Outcome exported(Desk& d, int round) {
  Report report;
  report.SS1.setMaxRow(1);
  report.SS1.setMaxCol(2);
  report.SS1.setTextRC(1, 1, "BHP");
  report.SS1.setTextRC(1, 2, std::to_string(round));
  const std::string name = "Round" + std::to_string(round) + ".xls";
  // The person looks at the folder the dialog shows: one it could not show is not the folder
  // asked for, and the person cancels rather than save elsewhere.
  std::string shown;
  d.host.onModal("SaveExl", [&](ui::Form& f) {
    auto& dialog = static_cast<reports::SaveExl&>(f);
    shown = dialog.Dir1.path();
    if (shown != d.folder) return input::click(dialog.Command2);
    dialog.Text1.setText(name);
    input::click(dialog.Command1);
  });
  d.answers.savedShown = false;
  const std::size_t before = d.host.messages().size();
  reports::SaveAsExcel(*d.sys, report, "Growth");
  if (shown != d.folder) return {std::nullopt, "the save dialog showed " + shown};
  if (!d.answers.savedShown || d.host.messages().size() > before) {
    struct stat st {};
    Outcome o{std::nullopt, shownSince(d.host, before)};
    o.wrong = doneOrNamedRefusal(false, ::lstat((d.real + name).c_str(), &st) == 0,
                                 everyMessageSince(d.host, before));
    return o;
  }
  return {Made{name, ""}, ""};
}

// A backup of every file from the backup window, opened from the main menu with a portfolio of
// the data folder selected; the portfolio's file changed before each.
void backupSetUp(Desk& d, const std::string& folder) {
  d.sys->state.BackupFolder = folder + "/";
  const std::string data = d.home.root() + "didered/pfdata/";
  fs::create_directories(data);
  writeBytes(data + "QEL.ini", "");
  writeBytes(data + "Smith.Equ", "equ");
  writeBytes(data + "Smith.Div", "div");
  d.app.advance(3000);
  auto& sel = *d.app.find<shell::PFSelection>();
  for (int i = 0; i < sel.List1.listCount(); ++i)
    if (sel.List1.List(i) == "Smith") input::clickItem(sel.List1, i);
  input::click(sel.Command1[0]);
}
Outcome backedUp(Desk& d, int round) {
  const std::string bytes = "round " + std::to_string(round);
  writeBytes(d.sys->state.PortfolioDataFolder + "Smith.Div", bytes);
  const std::size_t before = d.host.messages().size();
  input::choose(d.app.form<shell::Main>().mnuBU);
  auto* w = d.app.find<maintenance::PFBak>();
  if (!w) return {std::nullopt, shownSince(d.host, before)};
  input::click(w->Command3);
  // The question "Copy all Files" names the folders; what follows it says how it ended.
  const std::string last = d.host.messages().size() > before &&
                                   d.host.messages().back().title != "Copy all Files"
                               ? d.host.messages().back().prompt
                               : std::string();
  if (d.app.find<maintenance::PFBak>()) input::click(w->Command1);
  if (last == " File Backup/Restore completed ") return {Made{"Smith.Div", bytes}, ""};
  return {std::nullopt, last};
}

// A backup or restore of every file, each of the run's files given bytes of the round in the
// source first: what the person is told must be what the destination holds. Told complete,
// every file is copied; where part is copied, every file not copied is named and nothing is
// said to be as it was. Anything but complete names the link that stopped it.
const std::vector<std::string> kRunFiles = {"Smith.Equ", "Smith.Div", "Jones.Equ"};
std::string roundBytes(const std::string& name, int round) {
  return name + " of round " + std::to_string(round);
}
std::string untrueOf(const std::string& told, const std::string& dest, int round) {
  std::vector<std::string> notCopied;
  for (const std::string& name : kRunFiles)
    if (readBytes(dest + name) != roundBytes(name, round)) notCopied.push_back(name);
  // A folder renamed away as the run looked for it, told so and cancelled: nothing copied.
  if (!gMoved.empty() && told.rfind("Directory not found - creating " + gMoved, 0) == 0)
    return notCopied.size() == kRunFiles.size() ? ""
                                                : "told \"" + told + "\", and files were copied";
  if (told == " File Backup/Restore completed ")
    return notCopied.empty()
               ? ""
               : "told complete, and " + notCopied.front() + " was not copied (" + dest +
                     notCopied.front() + " holds \"" + readBytes(dest + notCopied.front()) + "\")";
  for (const char* untrue : {"completed", "Unexpected Error", "not found", "not an ordinary file",
                             "no longer in the source"})
    // A folder renamed away is not found while it is away: true where the folder is named.
    if (told.find(untrue) != std::string::npos &&
        (std::string(untrue) != "not found" || gMoved.empty() || !namesTheLink(told)))
      return "told \"" + told + "\"";
  if (!namesTheLink(told)) return "told no link: \"" + told + "\"";
  if (notCopied.size() == kRunFiles.size()) return "";
  if (told.find("Nothing") != std::string::npos)
    return "told \"" + told + "\", and files of the round were copied";
  for (const std::string& name : notCopied)
    if (told.find("\r\n" + name) == std::string::npos)
      return "told \"" + told + "\", which does not name " + name + ", not copied";
  return "";
}
Outcome copiedAll(Desk& d, int round, bool restore) {
  for (const std::string& name : kRunFiles) writeBytes(d.source + name, roundBytes(name, round));
  const std::size_t before = d.host.messages().size();
  auto& main = d.app.form<shell::Main>();
  input::choose(restore ? main.mnuRd : main.mnuBU);
  if (auto* w = d.app.find<maintenance::PFBak>(); w && w->visible()) input::click(w->Command3);
  // The questions asked on the way are answered; what else was shown says how it ended.
  std::string told;
  for (std::size_t i = before; i < d.host.messages().size(); ++i) {
    const auto& m = d.host.messages()[i];
    if (m.title == "Copy all Files" || m.prompt.rfind("Any files with the same name", 0) == 0)
      continue;
    told += (told.empty() ? "" : "\r\n") + m.prompt;
  }
  if (auto* w = d.app.find<maintenance::PFBak>(); w && w->Command1.enabled())
    input::click(w->Command1);
  if (ui::Form* paths = d.app.find("PFPath"); paths && paths->loaded()) paths->unload();
  // A restore done whole selects the portfolio again from the restored files: a look at them
  // refused once the folder was exchanged is told after the completion, naming the link.
  const std::string completed = " File Backup/Restore completed ";
  if (restore && told.rfind(completed + "\r\n", 0) == 0) {
    const std::string after = told.substr(completed.size() + 2);
    if (!namesTheLink(after)) {
      Outcome outcome;
      outcome.wrong = "told \"" + told + "\" after the completion, naming no link";
      return outcome;
    }
    told = completed;
  }
  Outcome outcome;
  outcome.wrong = untrueOf(told, d.dest, round);
  if (told == completed) outcome.made = Made{"Smith.Equ", roundBytes("Smith.Equ", round)};
  else outcome.refusal = told;
  return outcome;
}
void dataExchangedSetUp(Desk& d, const std::string& folder, bool restore) {
  // The backup folder the person's own, outside the shared folder.
  fs::create_directories(d.home.root() + "didered/pfbak");
  backupSetUp(d, d.home.root() + "didered/pfbak");
  d.sys->state.PortfolioDataFolder = folder + "/";
  d.source = restore ? d.sys->state.BackupFolder : d.real;
  d.dest = restore ? d.real : d.sys->state.BackupFolder;
}
void backupExchangedSetUp(Desk& d, const std::string& folder, bool restore) {
  backupSetUp(d, folder);
  d.source = restore ? d.real : d.sys->state.PortfolioDataFolder;
  d.dest = restore ? d.sys->state.PortfolioDataFolder : d.real;
}

// A purchase typed into the data entry window and saved: the lot, the audit list and the cash
// book of a portfolio in the cash book's mode, saved together. Each adds a lot to the lots file,
// which must then hold every lot saved before.
void purchaseSetUp(Desk& d, const std::string& folder) {
  core::State& state = d.sys->state;
  state.PortfolioDataFolder = folder + "/";
  state.CurrentPortfolio = "Growth";
  state.EquityFileName = "Growth.Equ";
  state.DividendFileName = "Growth.Div";
  state.DepositFileName = "Growth.Dep";
  state.PropertyFileName = "Growth.Pro";
  state.Font2Name = "Arial";
  state.Font2Size = "10";
  state.CashBookMode = -1;
  core::SetNumberFormats(state);
  rt::setClock([] { return *rt::Date::fromYmd(2003, 7, 14); });
  writeBytes(state.SystemFolder + "IndClass.dat", "005,Materials\r\n");
  d.app.form<entry::PFData>().show();
}
Outcome purchased(Desk& d, int round) {
  auto& w = d.app.form<entry::PFData>();
  const std::size_t before = d.host.messages().size();
  auto enter = [](ui::TextBox& box, const std::string& text) {
    box.setText("");
    input::type(box, text);
    input::leave(box);
  };
  enter(w.Text1, "bhp");
  enter(w.Text2, "1/7/03");
  enter(w.Text20, "101");
  enter(w.Text4, std::to_string(round + 1));
  enter(w.Text5, "2");
  d.answers.savedShown = false;
  input::click(w.Command1);
  const std::string told = everyMessageSince(d.host, before);
  // "SAVED" tells the save, whatever else was told on the way (a code looked up and refused).
  if (d.answers.savedShown) return {Made{"Growth.Equ", "", true}, "", told};
  return {std::nullopt, shownSince(d.host, before), told};
}

// Whether the words tell the person their save stands.
bool toldSaved(const Outcome& o) {
  return o.made || o.told.find("The save was made") != std::string::npos ||
         o.told.find("The save is not finished") != std::string::npos;
}

// The lots file holds, in the folder asked for, a lot for each purchase the person was told was
// saved, and none for one told "Nothing was saved" (entered again, it would be a parcel twice):
// a save told unfinished adds its lot by the time the folder is next used.
std::function<std::string(const std::string&, const Outcome&)> lotsFileAgrees() {
  struct Told {
    off_t saved = 0, unfinished = 0, lots = 0;
  };
  return [told = std::make_shared<Told>()](const std::string& real, const Outcome& o) {
    const bool unfinished = o.told.find("The save is not finished") != std::string::npos;
    if (unfinished) ++told->unfinished;
    else if (toldSaved(o)) ++told->saved;
    struct stat st {};
    const off_t lots = ::stat((real + "Growth.Equ").c_str(), &st) == 0
                           ? st.st_size / static_cast<off_t>(core::TradingRecord::kLength)
                           : 0;
    const bool added = lots > told->lots;
    told->lots = lots;
    if (added && told->unfinished == 0 && o.told.find("Nothing was saved") != std::string::npos)
      return "a lot was saved, and the person was told: " + o.told;
    if (lots >= told->saved && lots <= told->saved + told->unfinished) return std::string();
    return "the lots file holds " + std::to_string(lots) + " lots, " + std::to_string(told->saved) +
           " purchases told saved (" + std::to_string(told->unfinished) +
           " more told unfinished); the last told: " + (o.told.empty() ? "nothing" : o.told);
  };
}

// A portfolio renamed from the selection window, from one of two names to the other each time.
const char* const kRenamed[] = {"Growth", "Renamed"};
void renameSetUp(Desk& d, const std::string& folder) {
  d.sys->state.PortfolioDataFolder = folder + "/";
}
Outcome renamed(Desk& d, int) {
  const std::size_t before = d.host.messages().size();
  if (d.app.loaded<shell::PFSelection>()) d.app.unload<shell::PFSelection>();
  auto& w = d.app.form<shell::PFSelection>();
  w.show();
  // The name it has now: what the last round left, whatever it was told.
  std::string from;
  for (int i = 0; i < w.List1.listCount() && from.empty(); ++i)
    for (const char* name : kRenamed)
      if (w.List1.List(i) == name) {
        from = name;
        input::clickItem(w.List1, i);
      }
  if (from.empty()) return {std::nullopt, shownSince(d.host, before)};
  const std::string to = from == kRenamed[0] ? kRenamed[1] : kRenamed[0];
  input::click(w.Command1[2]);
  input::type(w.Text1, to);
  input::click(w.Command2[0]);
  if (d.app.loaded<shell::PFSelection>() && !w.Command1[0].enabled()) input::click(w.Command2[1]);
  if (d.app.loaded<shell::PFSelection>()) input::closeBox(w);
  const std::string told = everyMessageSince(d.host, before);
  if (d.host.messages().size() > before || d.sys->state.CurrentPortfolio != to)
    return {std::nullopt, shownSince(d.host, before), told};
  return {Made{to + ".Equ", "equ"}, "", told};
}

// The portfolio lies whole under one name: the new one where the person was told nothing (the
// rename done), the old one where a refusal was told.
std::function<std::string(const std::string&, const Outcome&)> renameWhole() {
  return [](const std::string& real, const Outcome& o) {
    std::map<std::string, int> under;
    for (const auto& e : fs::directory_iterator(real)) {
      const std::string name = e.path().filename().string();
      for (const char* n : kRenamed)
        if (name.starts_with(std::string(n) + ".")) ++under[n];
    }
    const bool whole = (under[kRenamed[0]] == 3 && under[kRenamed[1]] == 0) ||
                       (under[kRenamed[0]] == 0 && under[kRenamed[1]] == 3);
    if (o.told.find("The save is not finished") != std::string::npos) return std::string();
    if (!whole)
      return "the portfolio lies split: " + std::to_string(under[kRenamed[0]]) + " files as " +
             kRenamed[0] + ", " + std::to_string(under[kRenamed[1]]) + " as " + kRenamed[1] +
             "; the person was told: " + (o.told.empty() ? "nothing" : o.told);
    const std::string named = o.made ? o.made->name.substr(0, o.made->name.find('.')) : "";
    if (o.made && under[named] != 3)
      return "told renamed to " + named + ", and the folder holds the old name";
    return std::string();
  };
}

// The codes list of the data folder, naming BHP (so that no code is asked for).
std::string codesList() {
  std::string name = "BHP Billiton";
  name.resize(30, ' ');
  return "BHP   " + name + " 005" + std::string(64, ' ');
}

// A portfolio selected from the selection window, the other of two each time: its lock taken in
// the data folder and the data folder's settings saved with the computer that holds it.
void selectionSetUp(Desk& d, const std::string& folder) {
  d.sys->state.PortfolioDataFolder = folder + "/";
}
Outcome selected(Desk& d, int round) {
  const std::string name = round % 2 == 0 ? "Alpha" : "Beta";
  const std::size_t before = d.host.messages().size();
  if (d.app.loaded<shell::PFSelection>()) d.app.unload<shell::PFSelection>();
  auto& w = d.app.form<shell::PFSelection>();
  w.show();
  for (int i = 0; i < w.List1.listCount(); ++i)
    if (w.List1.List(i) == name) input::clickItem(w.List1, i);
  // A refusal met as the window opened is told then; what the selection did is told after.
  const std::size_t chosen = d.host.messages().size();
  // Where a refusal last round left this one selected, a refusal now changes nothing.
  const std::string was = d.sys->state.CurrentPortfolio;
  input::click(w.Command1[0]);
  if (d.app.loaded<shell::PFSelection>()) input::closeBox(w);
  if (d.host.messages().size() > chosen || d.sys->state.CurrentPortfolio != name) {
    Outcome o{std::nullopt, shownSince(d.host, before)};
    o.wrong = doneOrNamedRefusal(false, was != name && d.sys->state.CurrentPortfolio == name,
                                 everyMessageSince(d.host, before));
    return o;
  }
  return {Made{"QEL.ini", "", false, "\r\n" + name + "=" + d.sys->state.ThisComputerName}, ""};
}

// A portfolio added from the selection window, under a new name each round.
Outcome portfolioAdded(Desk& d, int round) {
  const std::string name = "New" + std::to_string(round);
  if (d.app.loaded<shell::PFSelection>()) d.app.unload<shell::PFSelection>();
  auto& w = d.app.form<shell::PFSelection>();
  w.show();
  const std::size_t before = d.host.messages().size();
  input::click(w.Command1[1]);
  input::type(w.Text1, name);
  input::click(w.Command2[0]);
  bool listed = false;
  for (int i = 0; i < w.List1.listCount(); ++i) listed = listed || w.List1.List(i) == name;
  if (d.app.loaded<shell::PFSelection>()) input::closeBox(w);
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  struct stat st {};
  const bool made = ::lstat((d.real + name + ".Equ").c_str(), &st) == 0;
  const bool toldDone = listed && o.told.empty();
  o.wrong = doneOrNamedRefusal(toldDone, made, o.told);
  if (toldDone) o.made = Made{name + ".Equ", ""};
  else o.refusal = o.told;
  return o;
}

// ---- A portfolio deleted from the selection window (its rows at the end of the table).

// Alpha and Beta by turns, each round's two files made first in the folder asked for (through
// the descriptor taken before the race), as the folder lends them. Told nothing, both files and
// the entry are gone; told of files not deleted, exactly those are still there, the rest gone,
// and the entry stays; told the settings stayed, the files are gone; told anything else, both
// files are there and the link is named. Keep.Equ, another portfolio, is never touched.
const char* const kDoomed[] = {"Alpha", "Beta"};
Outcome portfolioDeleted(Desk& d, int round) {
  const std::string name = kDoomed[round % 2];
  const std::string files[] = {name + ".Equ", name + ".Div"};
  for (const std::string& f : files) {
    writeBytes(d.real + f, "doomed");
    ::chmod((d.real + f).c_str(), 0660);
  }
  const auto there = [&](const std::string& f) {
    struct stat st {};
    return ::lstat((d.real + f).c_str(), &st) == 0;
  };
  const std::size_t before = d.host.messages().size();
  if (d.app.loaded<shell::PFSelection>()) d.app.unload<shell::PFSelection>();
  auto& w = d.app.form<shell::PFSelection>();
  w.show();
  const auto listed = [&] {
    for (int i = 0; i < w.List1.listCount(); ++i)
      if (w.List1.List(i) == name) return i;
    return -1;
  };
  Outcome o;
  if (const int at = listed(); at >= 0) {
    input::clickItem(w.List1, at);
    input::click(w.Command1[3]);
  }
  const bool stays = listed() >= 0;
  if (d.app.loaded<shell::PFSelection>()) input::closeBox(w);
  o.told = toldSince(d.host, before, {"Are you sure you want to delete"});
  const bool equ = there(files[0]), div = there(files[1]);
  const std::string notDeleted = " is not deleted: these files could not be deleted: ";
  const std::string settingsStayed = " were deleted; its settings could not be taken out of ";
  if (o.told.empty()) {
    if (equ || div || stays)
      o.wrong = "told nothing, and " + std::string(stays ? "the entry stays" : "a file stays");
    else o.made = Made{"Keep.Equ", "keep"};
    return o;
  }
  o.refusal = o.told;
  if (const auto at = o.told.find(notDeleted); at != std::string::npos) {
    // The files named run to the line's end.
    std::string named = o.told.substr(at + notDeleted.size());
    named = named.substr(0, named.find("\r\n"));
    for (const std::string& f : files) {
      const bool toldLeft = named.find(f) != std::string::npos;
      if (toldLeft != there(f))
        o.wrong = "told \"" + o.told + "\", and " + f + (there(f) ? " is there" : " is gone");
    }
    if (!stays) o.wrong = "told \"" + o.told + "\", and the entry went";
  } else if (o.told.find(settingsStayed) != std::string::npos) {
    if (equ || div || stays) o.wrong = "told \"" + o.told + "\", and a file or the entry stays";
  } else {
    o.wrong = doneOrNamedRefusal(false, !equ || !div, o.told);
  }
  return o;
}

// A lot of `code`, of the units given.
std::string lotOf(const std::string& code, int units) {
  core::TradingRecord lot;
  lot.Code = code;
  lot.TransType = "B";
  lot.TransNo = 1;
  lot.BuyDate = "20030701";
  lot.Units = rt::Currency::fromDouble(units);
  return lot.write();
}
std::string codeOfLot(const std::string& bytes) {
  const auto f = core::TradingRecord::kCodeField;
  return bytes.size() < f.offset + f.width ? "" : rt::trim(bytes.substr(f.offset, f.width));
}

// Alpha and Beta combined into Total from the combine window, Alpha's lot of the round's
// units: told combined, Total holds it; told anything else, Total is as it was.
Outcome combined(Desk& d, int round) {
  const std::string lot = lotOf("BHP", round + 1), was = readBytes(d.real + "Total.Equ");
  writeBytes(d.real + "Alpha.Equ", lot);
  const std::size_t before = d.host.messages().size();
  auto& w = static_cast<maintenance::Combine&>(*d.sys->showForm("combine"));
  for (const char* name : {"Alpha", "Beta"})
    for (int i = 0; i < w.List1.listCount(); ++i)
      if (w.List1.List(i) == name) input::clickItem(w.List1, i);
  input::click(w.Command3);
  for (int i = 0; i < w.List1.listCount(); ++i)
    if (w.List1.List(i) == "Total") input::clickItem(w.List1, i);
  input::click(w.Command1);
  if (d.app.loaded<maintenance::Combine>()) input::click(w.Command2);
  Outcome o;
  o.told = toldSince(d.host, before, {"Combine Portfolios :", "THIS DATA WILL BE OVERWRITTEN"});
  const std::string now = readBytes(d.real + "Total.Equ");
  const bool toldDone = o.told == "Files have been combined";
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  o.wrong = doneOrNamedRefusal(toldDone, now == lot, o.told);
  if (o.wrong.empty() && !toldDone && now != was)
    o.wrong = "told \"" + o.told + "\", and Total was changed";
  if (toldDone) o.made = Made{"Total.Equ", lot};
  else o.refusal = o.told;
  return o;
}

// Growth's lot changed from the code it holds to the other of two in the ASX Code Changed
// window: told changed, the lot holds the new code; told of files not changed beside the rest,
// Growth is named where it holds the old code and only there; told the change could not be made,
// Growth holds the old code; and every refusal names the link.
Outcome codeChanged(Desk& d, int) {
  const std::string from = codeOfLot(readBytes(d.real + "Growth.Equ"));
  const std::string to = from == "BHP" ? "XYZ" : "BHP";
  const std::size_t before = d.host.messages().size();
  auto& w = static_cast<upkeep::CodeChg&>(*d.sys->showForm("CodeChg"));
  input::type(w.Text1, from);
  input::leave(w.Text1);
  input::type(w.Text2, to);
  input::leave(w.Text2);
  input::click(w.Command1);
  if (d.app.loaded<upkeep::CodeChg>()) input::click(w.Command2);
  Outcome o;
  o.told = toldSince(d.host, before, {"Change " + from + " to ", " is already in use"});
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  const bool done = codeOfLot(readBytes(d.real + "Growth.Equ")) == to;
  const bool toldDone = o.told == "FILES CHECKED AND CHANGES MADE";
  const bool growthNamed = o.told.find("\r\nGrowth") != std::string::npos;
  if (toldDone || o.told.empty()) o.wrong = doneOrNamedRefusal(toldDone, done, o.told);
  else if (!namesTheLink(o.told)) o.wrong = "told no link: \"" + o.told + "\"";
  else if (o.told.find("Everything else was changed") == std::string::npos)
    o.wrong = doneOrNamedRefusal(false, done, o.told);
  else if (done && growthNamed) o.wrong = "told \"" + o.told + "\", and Growth was changed";
  else if (!done && !growthNamed)
    o.wrong = "told \"" + o.told + "\", which does not name Growth, not changed";
  if (toldDone) o.made = Made{"Growth.Equ", ""};
  else o.refusal = o.told;
  return o;
}

// A dividend of the day given.
std::string dividendOf(const std::string& day) {
  core::DividendRecord dividend;
  dividend.Code = "BHP";
  dividend.DivDate = day;
  dividend.DivType = "D";
  dividend.Franked = rt::Currency::fromDouble(50);
  return dividend.write();
}

// Growth's dividends cleared for 2003-04 from the data clearance window, the file given one
// dividend inside the range and one after it first: told completed, the one after is all the
// file holds; told anything else, both are there and the link is named.
Outcome dividendsCleared(Desk& d, int) {
  const std::string kept = dividendOf("20050101");
  writeBytes(d.real + "Growth.Div", dividendOf("20040101") + kept);
  const std::size_t before = d.host.messages().size();
  auto& w = static_cast<maintenance::Clearance&>(*d.sys->showForm("Clearance"));
  d.host.onModal("StatDt", [](ui::Form& f) {
    auto& dialog = static_cast<reports::StatDt&>(f);
    dialog.Text1[0].setText("");
    dialog.Text1[1].setText("");
    input::type(dialog.Text1[0], "1/7/03");
    input::type(dialog.Text1[1], "30/6/04");
    input::click(dialog.Command1);
  });
  input::click(w.Command1);
  if (w.Check1[1].value() != 1) input::click(w.Check1[1]);
  const std::size_t cleared = d.host.messages().size();
  input::click(w.Command2[0]);
  // A look refused as the window opened is told then; what the clearance did is told after.
  const bool toldDone = w.Label1.caption().find("Dividend          1\r\n") != std::string::npos &&
                        toldSince(d.host, cleared, {"Proceed with DIVIDEND clearance ?"}).empty();
  if (d.app.loaded<maintenance::Clearance>()) input::click(w.Command2[1]);
  Outcome o;
  o.told = toldSince(d.host, before, {"Proceed with DIVIDEND clearance ?"});
  // The dividend kept, whatever mark of its format the clearance's write gives it.
  const std::size_t marked = core::DividendRecord::kFormatMarkField.offset;
  const std::string now = readBytes(d.real + "Growth.Div");
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  o.wrong = doneOrNamedRefusal(
      toldDone, now.size() == kept.size() && now.compare(0, marked, kept, 0, marked) == 0, o.told);
  if (toldDone) o.made = Made{"Growth.Div", ""};
  else o.refusal = o.told;
  return o;
}

// The transaction lists' window, shown. A list that could not be read is no longer offered for
// saving: it is opened again.
txnlist::DataList& shownLists(Desk& d) {
  if (auto* open = d.app.find<txnlist::DataList>(); open && !open->editable())
    d.app.unload<txnlist::DataList>();
  auto& w = d.app.form<txnlist::DataList>();
  if (!w.visible()) w.show();
  return w;
}

// The buy costs of XYZ's parcel (the list's row 4) typed into the transaction lists' window
// and saved from its menu: the trading and dividend files saved as one. Told saved, the parcel
// holds the round's costs; told anything else, both files are as they were and the link is
// named.
Outcome listsSaved(Desk& d, int round) {
  const std::size_t before = d.host.messages().size();
  const std::string trading = readBytes(d.real + "Growth.Equ"),
                    dividends = readBytes(d.real + "Growth.Div");
  auto& w = shownLists(d);
  const std::int64_t costs = round + 1;
  if (w.SS1.maxRow() >= 4) {
    input::focus(w.SS1);
    ui::Application::UserEvent event(d.app);
    w.SS1.clickCell(4, 8);
    w.SS1.keyDown(13);
    if (w.SS1.editing()) {
      w.SS1.setEditText(std::to_string(costs));
      w.SS1.keyDown(13);
    }
  }
  const std::size_t saving = d.host.messages().size();
  input::choose(w.dlSave);
  ui::Form* notice = d.app.find("RecSav");
  const bool saved = notice && notice->loaded() && notice->visible();
  if (notice && notice->loaded()) notice->unload();
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  // The parcel's buy costs, as the file stores them (whole ten-thousandths).
  const std::string now = readBytes(d.real + "Growth.Equ");
  std::int64_t stored = 0;
  const std::size_t at = core::TradingRecord::kLength + 32;
  if (now.size() >= at + 8)
    for (int k = 7; k >= 0; --k) stored = stored * 256 + static_cast<unsigned char>(now[at + k]);
  // What could not follow the save is told as such.
  const bool toldDone = saved && (d.host.messages().size() == saving ||
                                  o.told.find("The save was made") != std::string::npos);
  o.wrong = doneOrNamedRefusal(toldDone, stored == costs * 10000, o.told);
  if (o.wrong.empty() && !toldDone &&
      (now != trading || readBytes(d.real + "Growth.Div") != dividends))
    o.wrong = "told \"" + o.told + "\", and a file of the lists was changed";
  if (toldDone) o.made = Made{"Growth.Equ", ""};
  else o.refusal = o.told;
  return o;
}

// An entry typed into the cash book window and posted with Update Cash Book: the audit list,
// the cash book and the audit list's backup written as one. Told posted, the audit list holds
// one entry more, the cash book two lines more and the backup the list as it was (or, its copy
// failed and passed over as any failed copy of the backup is, as it stood); told anything else,
// the three files are as they were and the link is named.
Outcome posted(Desk& d, int round) {
  const std::string list = readBytes(d.real + "Growth.AL"), book = readBytes(d.real + "Growth.CB"),
                    backup = readBytes(d.real + "Growth.Abk");
  // A refusal met as the window opened is told then; what the posting did is told after.
  auto& w = d.app.form<cashbook::GLEntry>();
  if (!w.visible()) w.show();
  const std::size_t before = d.host.messages().size();
  // An entry a refusal left waiting is posted again; else the round's own is added.
  if (!w.pendingChanged()) {
    auto retype = [](ui::TextBox& box, const std::string& text) {
      input::focus(box);
      input::edit(box, input::Edit::SelectAll);
      input::type(box, text);
    };
    retype(w.Text1[0], "1/7/03");
    retype(w.Text1[2], std::to_string(round + 1));
    retype(w.Text1[3], "101");
    retype(w.Text1[4], "610");
    input::click(w.Command1[0]);
  }
  input::click(w.Command1[2]);
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  const bool settling = d.unfinished;
  d.unfinished = o.told.find("The save is not finished") != std::string::npos;
  if (d.unfinished || settling) return o;
  const bool toldDone = !w.pendingChanged() &&
                        (o.told.empty() || o.told.find("The save was made") != std::string::npos);
  const std::string nowList = readBytes(d.real + "Growth.AL");
  const std::size_t entry = core::AuditListEntry::kLength;
  const bool done = nowList.size() == list.size() + entry && nowList.starts_with(list) &&
                    readBytes(d.real + "Growth.CB").size() == book.size() + 2 * entry &&
                    (readBytes(d.real + "Growth.Abk") == list ||
                     readBytes(d.real + "Growth.Abk") == backup);
  o.wrong = doneOrNamedRefusal(toldDone, done, o.told);
  if (o.wrong.empty() && !toldDone &&
      (nowList != list || readBytes(d.real + "Growth.CB") != book ||
       readBytes(d.real + "Growth.Abk") != backup))
    o.wrong = "told \"" + o.told + "\", and a file of the cash book was changed";
  if (toldDone) o.made = Made{"Growth.AL", ""};
  else o.refusal = o.told;
  return o;
}

// The cash book's full audit list, all of it, its entry given the round's particulars and saved:
// the audit list, the cash book rebuilt from it and the audit list's backup written as one. Told
// saved, the audit list and the cash book hold the particulars and the backup the list as it
// was (or, its copy failed and passed over, as it stood); told anything else, the three files
// are as they were and the link is named.
Outcome fullListSaved(Desk& d, int round) {
  auto& w = d.app.form<cashbook::GLEntry>();
  if (!w.visible()) w.show();
  const std::string list = readBytes(d.real + "Growth.AL"), book = readBytes(d.real + "Growth.CB"),
                    backup = readBytes(d.real + "Growth.Abk");
  const std::size_t before = d.host.messages().size();
  d.sys->state.AllTransactions = true;
  d.host.onModal("FinYear",
                 [](ui::Form& f) { input::click(static_cast<reports::FinYear&>(f).Command1); });
  input::choose(w.glFullAL);
  const std::string particulars = "round " + std::to_string(round);
  bool saved = false;
  if (w.view() == "FullAuditList" && w.SS1.maxRow() >= 1) {
    w.SS1.setTextRC(1, 6, particulars);
    input::choose(w.alSaveALRT);
    saved = w.view().empty();
    if (!saved) input::choose(w.alCloseFullAL);
  }
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  const bool toldDone = saved &&
                        (o.told.empty() || o.told.find("The save was made") != std::string::npos);
  const std::string nowList = readBytes(d.real + "Growth.AL"),
                    nowBook = readBytes(d.real + "Growth.CB"),
                    nowBackup = readBytes(d.real + "Growth.Abk");
  const bool done = nowList.find(particulars) != std::string::npos &&
                    nowBook.find(particulars) != std::string::npos &&
                    (nowBackup == list || nowBackup == backup);
  o.wrong = doneOrNamedRefusal(toldDone, done, o.told);
  if (o.wrong.empty() && !toldDone && (nowList != list || nowBook != book || nowBackup != backup))
    o.wrong = "told \"" + o.told + "\", and a file of the cash book was changed";
  if (toldDone) o.made = Made{"Growth.AL", ""};
  else o.refusal = o.told;
  return o;
}

void cashBookSetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.CurrentPortfolio = "Growth";
  s.Font1Name = s.Font2Name = "Arial";
  s.Font1Size = s.Font2Size = "10";
  core::SetNumberFormats(s);
  rt::setClock([] { return *rt::Date::fromYmd(2003, 7, 14); });
}

// An audit-list entry of the cash book, as the transaction lists' edit dialog hands one back.
core::AuditListEntry auditEntry() {
  core::AuditListEntry entry;
  entry.TransDate = "20050701";
  entry.Reference = "direct";
  entry.Amount = rt::Currency::fromDouble(200);
  entry.DebitAccount = rt::Currency::fromDouble(530);
  entry.CreditAccount = rt::Currency::fromDouble(101);
  entry.Particulars = "BHP bought";
  return entry;
}

// XYZ's parcel given the round's memo by the transaction lists' edit dialog, whose hand-back
// rewrites the parcel's audit-list entry (no other writer changes it): the trading and dividend
// files and the audit list saved as one. Told saved, the parcel holds the memo; told anything
// else, the files are as they were and the link is named (the entry is never said to have
// changed since the edit).
Outcome listsSavedAfterAnEdit(Desk& d, int round) {
  const std::size_t before = d.host.messages().size();
  const std::string trading = readBytes(d.real + "Growth.Equ"),
                    list = readBytes(d.real + "Growth.AL");
  auto& w = shownLists(d);
  const std::string memo = "round " + std::to_string(round);
  bool saved = false;
  if (w.SS1.maxRow() >= 4) {
    w.SS1.setTextRC(4, 30, memo);
    w.MarkChanged(txnlist::ListKind::Trading, 4, 30);
    txnlist::RowEditOutcome outcome;
    outcome.audit.push_back({1, auditEntry(), auditEntry()});
    saved = w.SaveAfterEdit(std::move(outcome));
  }
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  const std::string now = readBytes(d.real + "Growth.Equ");
  const bool toldDone = saved &&
                        (o.told.empty() || o.told.find("The save was made") != std::string::npos);
  o.wrong = doneOrNamedRefusal(toldDone, now.find(memo) != std::string::npos, o.told);
  if (o.wrong.empty() && !toldDone && (now != trading || readBytes(d.real + "Growth.AL") != list))
    o.wrong = "told \"" + o.told + "\", and a file of the lists was changed";
  if (toldDone) o.made = Made{"Growth.Equ", ""};
  else o.refusal = o.told;
  return o;
}

// Growth selected in `folder`, with the fonts, zoom and number formats a list window lays by.
core::State& listWindowState(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.CurrentPortfolio = "Growth";
  s.Font1Name = s.Font2Name = "Arial";
  s.Font1Size = s.Font2Size = "10";
  s.GridZoom = 100;
  core::SetNumberFormats(s);
  s.AllTransactions = true;
  return s;
}

void listsSetUp(Desk& d, const std::string& folder) {
  core::State& s = listWindowState(d, folder);
  s.EquityFileName = "Growth.Equ";
  s.DividendFileName = "Growth.Div";
  s.AdjustmentFileName = "Growth.Adj";
  for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "0"};
  s.SelectedCodeOnly = false;
}

void clearanceSetUp(Desk& d, const std::string& folder) {
  core::State& state = d.sys->state;
  state.PortfolioDataFolder = folder + "/";
  state.CurrentPortfolio = "Growth";
  state.EquityFileName = "Growth.Equ";
  state.DividendFileName = "Growth.Div";
  state.OptionFileName = "Growth.Opt";
  state.DepositFileName = "Growth.Dep";
  state.PropertyFileName = "Growth.Pro";
}
void codeChangeSetUp(Desk& d, const std::string& folder) {
  d.sys->state.PortfolioDataFolder = folder + "/";
  d.sys->state.MarketValuesFolder = folder + "/";
}

// ---- The capital gains update ----
// The program's own folder is the data folder: the index number of 31/3/95 beside Growth's lot
// of 15/3/95, which the update gives it.
std::string gainsLot() {
  core::TradingRecord lot;
  lot.Code = "BHP";
  lot.TransType = "B";
  lot.TransNo = 1;
  lot.BuyDate = "19950315";
  lot.Units = rt::Currency::fromDouble(100);
  return lot.write();
}
// "31/3/95 " and 114.7 as a float32.
const std::string kGainsIndexFile = "31/3/95 \x66\x66\xE5\x42";
std::string gainsIndexed() {
  std::int64_t unindexed = 0;
  return upkeep::UpdateTradingBytes(gainsLot(), reports::IndexNumbers({{"19950331", 114.7f}}),
                                    unindexed);
}
void gainsSetUp(Desk& d, const std::string& folder) {
  core::State& state = d.sys->state;
  state.PortfolioDataFolder = state.SystemFolder = folder + "/";
  state.CurrentPortfolio = "Growth";
}
// Growth alone updated from the index update window, its lot as before each round: told
// "Growth Updated", Growth.Equ holds the lot with its index number; told anything else, it
// holds the lot as it was and the link is named (a refused look is never a trading file
// missing, made anew empty).
Outcome gainsUpdated(Desk& d, int) {
  writeBytes(d.real + "Growth.Equ", gainsLot());
  const std::size_t before = d.host.messages().size();
  auto& w = static_cast<upkeep::IndexUp&>(*d.sys->showForm("IndexUp"));
  input::click(w.Option1);
  input::click(w.Command1);
  if (d.app.loaded<upkeep::IndexUp>()) input::click(w.Command2);
  Outcome o;
  o.told = toldSince(d.host, before, {});
  const bool toldDone = o.told == "Growth Updated";
  o.wrong = doneOrNamedRefusal(toldDone, readBytes(d.real + "Growth.Equ") == gainsIndexed(),
                               o.told);
  if (toldDone) o.made = Made{"Growth.Equ", gainsIndexed()};
  else o.refusal = o.told;
  return o;
}

// ABC's parcel, sold: the list's rows 2 and 3, so that XYZ's parcel is its row 4.
txnlist_test::Parcel sold() {
  txnlist_test::Parcel p;
  p.code = "ABC";
  p.type = "S";
  p.sellDate = "20060301";
  return p;
}

// ---- Looks refused, never read as empty lists

// Whether `told` says of a file the folder holds, with records, that it is missing or empty.
bool toldNoRecords(const std::string& told) {
  for (const char* untrue : {"missing or empty", "There are no ", "No bank a/cs"})
    if (told.find(untrue) != std::string::npos) return true;
  return false;
}

// The bank reconciliation of account 101 opened (its bank picked from the chart), listed to
// today, its first line ticked and saved, then closed. The chart, the audit list and the cash
// book are there and hold the line: a look refused while picking, listing or saving is told as
// a failure naming the link, never a list shown empty or a file called missing. Told saved, the
// line's mark was written into the cash book of the folder asked for.
Outcome reconciled(Desk& d, int) {
  const std::string book = readBytes(d.real + "Growth.CB");
  const std::size_t before = d.host.messages().size();
  d.answers.savedShown = false;
  d.host.onModal(cashbook::CBBankList::kName, [](ui::Form& f) {
    auto& picker = static_cast<cashbook::CBBankList&>(f);
    if (picker.List1.listCount() > 0 && picker.List1.List(0).starts_with("101"))
      input::dblClickItem(picker.List1, 0);
    else input::closeBox(picker);
  });
  auto* w = dynamic_cast<cashbook::BankRecon*>(d.sys->showForm(cashbook::BankRecon::kName));
  bool listed = false;
  if (w && !w->account().empty() && !rt::trim(w->SS1.textRC(1, 3)).empty()) {
    listed = true;
    w->SS1.doubleClickCell(1, 1);
    input::click(w->Command1);
  }
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (d.app.find<cashbook::BankRecon>()) {
    if (w->changed()) d.host.expectMessage(cashbook::kReconChangedQuestion, ui::vbNo);
    input::closeBox(*w);
  }
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  const bool saved = d.answers.savedShown;
  if (toldNoRecords(o.told)) {
    o.wrong = "told \"" + o.told + "\" of files the folder holds with records";
  } else if (!listed && o.told.empty()) {
    o.wrong = "the list shown empty, and the person was told nothing";
  } else {
    o.wrong = doneOrNamedRefusal(saved, readBytes(d.real + "Growth.CB") != book, o.told);
  }
  if (saved) o.made = Made{"Growth.CB", ""};
  else o.refusal = o.told;
  return o;
}

// The transaction lists' chooser asked for the options list and the property list in turn, of
// a portfolio whose files hold records (their windows are not built here, which the chooser
// says once it has found records): the look is made, or refused and told naming the link;
// never "There are no ... transactions".
Outcome listChosen(Desk& d, int round) {
  const std::size_t before = d.host.messages().size();
  d.sys->state.AllTransactions = true;
  auto& w = d.app.form<txnlist::TLType>();
  w.show();
  input::click(round % 2 == 0 ? w.Option4 : w.Option3);
  input::click(w.Command1);
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (d.app.loaded<txnlist::TLType>()) input::click(w.Command2);
  if (d.app.loaded<txnlist::TLType>()) input::closeBox(w);
  if (toldNoRecords(o.told)) o.wrong = "told \"" + o.told + "\" of a file that holds records";
  else if (o.told.find("list is not available yet") != std::string::npos)
    o.made = Made{round % 2 == 0 ? "Growth.Opt" : "Growth.Pro", ""};
  else o.wrong = doneOrNamedRefusal(false, false, o.told);
  if (!o.made) o.refusal = o.told;
  return o;
}

// The quarterly property report asked for from the main menu, of a portfolio whose property
// file holds records (the report's window is not built here, so that the command ends once the
// file is found to hold them): the look is made, or refused and told naming the link; never
// "There are no PROPERTY transactions".
Outcome propertyReportAsked(Desk& d, int) {
  const std::size_t before = d.host.messages().size();
  auto& main = d.app.form<shell::Main>();
  if (!main.visible()) main.show();
  input::choose(main.mnuProQ);
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (toldNoRecords(o.told)) o.wrong = "told \"" + o.told + "\" of a file that holds records";
  else if (o.told.empty()) o.made = Made{"Growth.Pro", ""};
  else o.wrong = doneOrNamedRefusal(false, false, o.told);
  if (!o.made) o.refusal = o.told;
  return o;
}

// The index numbers and gains update of every portfolio, the index numbers list in the folder
// asked for holding rows and the data folder (beside it, not exchanged) no portfolio: the list
// is read and the update then finds no portfolio, or the look is refused and told naming the
// link; never "There are no index numbers".
Outcome allGainsUpdated(Desk& d, int) {
  const std::size_t before = d.host.messages().size();
  auto& w = d.app.form<upkeep::IndexUp>();
  w.show();
  input::click(w.Option2);
  input::click(w.Command1);
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (d.app.loaded<upkeep::IndexUp>()) input::click(w.Command2);
  if (o.told.find("There are no index numbers") != std::string::npos)
    o.wrong = "told \"" + o.told + "\" of an index numbers list that holds rows";
  else if (o.told.find("There are no portfolios available") != std::string::npos)
    o.made = Made{"Indexnos.dat", ""};
  else o.wrong = doneOrNamedRefusal(false, false, o.told);
  if (!o.made) o.refusal = o.told;
  return o;
}

void lookedAtSetUp(Desk& d, const std::string& folder) {
  cashBookSetUp(d, folder);
  core::State& s = d.sys->state;
  s.OptionFileName = "Growth.Opt";
  s.PropertyFileName = "Growth.Pro";
  s.EquityFileName = "Growth.Equ";
  s.DividendFileName = "Growth.Div";
  s.DepositFileName = "Growth.Dep";
  s.SystemFolder = folder + "/";
}
void allGainsSetUp(Desk& d, const std::string& folder) {
  lookedAtSetUp(d, folder);
  // The portfolios lie beside the folder exchanged: only the index numbers' look is raced.
  d.sys->state.PortfolioDataFolder = fs::path(folder).parent_path().string() + "/";
}

std::string indexNumbers() {
  std::string bytes;
  const std::pair<const char*, float> quarters[] = {{"31/03/03", 141.3f}, {"30/06/03", 141.9f}};
  for (const auto& [date, number] : quarters) {
    core::IndexNumberRecord r;
    r.QuarterDate = date;
    r.IndexNumber = number;
    bytes += r.write();
  }
  return bytes;
}

std::vector<Row> rows() {
  const shell_test::DefineWindows prices = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    marketvalues::DefineMarketValuesWindows(s);
  };
  const shell_test::DefineWindows entry = [](services::System& s) {
    lists::DefineListWindows(s);
    entry::DefineEntryWindows(s);
  };
  const std::vector<std::string> mv = {"05Mar01.mv"}, xls = {"Round0.xls", "Round1.xls"},
                                 data = {"Growth.Equ", "Growth.AL", "Growth.CB", "ASXCodes.lst",
                                         "QEL.ini"},
                                 chosen = {"QEL.ini", "Alpha.Equ"},
                                 run = {"QEL.ini", "Smith.Equ", "Smith.Div", "Jones.Equ"};
  const std::vector<std::pair<std::string, std::string>>
      codes = {{"ASXCodes.lst", codesList()}},
      portfolios = {{"Alpha.Equ", ""}, {"Beta.Equ", ""}},
      renamedFiles = {{"Growth.Equ", "equ"}, {"Growth.Div", "div"}, {"Growth.Coa", "coa"}},
      runData = {{"QEL.ini", ""}, {"Smith.Equ", "equ"}, {"Smith.Div", "div"}, {"Jones.Equ", "equ"}},
      combining = {{"Alpha.Equ", ""}, {"Beta.Equ", ""}, {"Total.Equ", ""}},
      changing = {{"Growth.Equ", lotOf("BHP", 1)}, {"ASXCodes.lst", codesList()}},
      cleared = {{"Growth.Div", ""}, {"Growth.Equ", lotOf("BHP", 1)}},
      lists = {{"Growth.Equ", txnlist_test::File(std::vector<txnlist_test::Parcel>{
                                  sold(), txnlist_test::Parcel{.code = "XYZ"}})},
               {"Growth.Div", txnlist_test::Dividend{}.bytes()}};
  auto listsWithAudit = lists;
  listsWithAudit.push_back({"Growth.AL", auditEntry().write()});
  const shell_test::DefineWindows listing = [](services::System& s) {
    lists::DefineListWindows(s);
    txnlist::DefineTxnListWindows(s);
  };
  const shell_test::DefineWindows cashBook = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    cashbook::DefineCashBookWindows(s);
  };
  const std::vector<std::string> books = {"Growth.AL", "Growth.CB", "Growth.Abk"};
  const std::string chart = "101,A,Cheque Account\r\n610,E,Office Expenses\r\n";
  const std::vector<std::pair<std::string, std::string>> booked = {
      {"Growth.Coa", chart}, {"Growth.AL", ""}, {"Growth.CB", ""}};
  const std::vector<std::pair<std::string, std::string>> fullList = {
      {"Growth.Coa", chart},
      {"Growth.AL", cashbook_test::alImage("20030701", "X", 1, 101, 610, "first")},
      {"Growth.CB", cashbook_test::cbImage(101, "20030701", "X", 1, 1, "first", "", 610) +
                        cashbook_test::cbImage(610, "20030701", "X", -1, -1, "first", "", 101)}};
  // An options file and a property file of one record each: what is in them is never read here.
  const std::vector<std::pair<std::string, std::string>> held = {
      {"Growth.Opt", std::string(core::OptionRecord::kLength, ' ')},
      {"Growth.Pro", std::string(core::PropertyRecord::kLength, ' ')}};
  const shell_test::DefineWindows clearing = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    maintenance::DefineMaintenanceWindows(s);
  };
  return {
      {"a market values update saved from its window", "pfvals", prices, pricesSetUp, pricesUpdated,
       mv},
      {"a market values update, a folder on the way exchanged", "zerb/didered/pfvals", prices,
       pricesSetUp, pricesUpdated, mv},
      {"a market values update saved where the save dialog opens",
       "pfvals",
       prices,
       pricesChosenSetUp,
       pricesUpdated,
       mv,
       {},
       {},
       120},
      {"a market values update from the charting program's files",
       "charts",
       prices,
       chartPricesSetUp,
       chartPricesUpdated,
       {"BHP.WDT"},
       {{"BHP.WDT", marketvalues_test::chartFile({{"20080306", 12.0f}, {"20080307", 12.50f}})}},
       {},
       300},
      {"a market values update from the charting program's files, a folder on the way exchanged",
       "zerb/charts",
       prices,
       chartPricesSetUp,
       chartPricesUpdated,
       {"BHP.WDT"},
       {{"BHP.WDT", marketvalues_test::chartFile({{"20080306", 12.0f}, {"20080307", 12.50f}})}},
       {},
       300},
      {"a market values update from the charting program's files, the data folder exchanged",
       "pfdata",
       prices,
       chartCodesSetUp,
       chartCodesUpdated,
       {"Growth.EQU"},
       {{"Growth.EQU", lotOf("BHP", 1)}},
       {},
       120},
      {"a market values update from the charting program's files, the data folder's parent "
       "exchanged",
       "zerb/pfdata",
       prices,
       chartCodesSetUp,
       chartCodesUpdated,
       {"Growth.EQU"},
       {{"Growth.EQU", lotOf("BHP", 1)}},
       {},
       120},
      {"a report's grid exported to a workbook", "export", reports::DefineFrameworkWindows,
       exportSetUp, exported, xls},
      {"a report's grid exported, a folder on the way exchanged", "reports/export",
       reports::DefineFrameworkWindows, exportSetUp, exported, xls},
      {"a backup of every file from the backup window",
       "pfbak",
       maintenance::DefineMaintenanceWindows,
       backupSetUp,
       backedUp,
       {"Smith.Div", "Smith.Equ", "QEL.ini"}},
      {"a backup of every file, the data folder exchanged", "pfdata",
       maintenance::DefineMaintenanceWindows,
       [](Desk& d, const std::string& f) { dataExchangedSetUp(d, f, false); },
       [](Desk& d, int round) { return copiedAll(d, round, false); }, run, runData},
      {"a backup of every file, the data folder's parent exchanged", "zerb/pfdata",
       maintenance::DefineMaintenanceWindows,
       [](Desk& d, const std::string& f) { dataExchangedSetUp(d, f, false); },
       [](Desk& d, int round) { return copiedAll(d, round, false); }, run, runData},
      {"a backup of every file, the backup folder exchanged", "pfbak",
       maintenance::DefineMaintenanceWindows,
       [](Desk& d, const std::string& f) { backupExchangedSetUp(d, f, false); },
       [](Desk& d, int round) { return copiedAll(d, round, false); }, run},
      {"a restore of every file, the data folder exchanged", "pfdata",
       maintenance::DefineMaintenanceWindows,
       [](Desk& d, const std::string& f) { dataExchangedSetUp(d, f, true); },
       [](Desk& d, int round) { return copiedAll(d, round, true); }, run, runData},
      {"a restore of every file, the data folder's parent exchanged", "zerb/pfdata",
       maintenance::DefineMaintenanceWindows,
       [](Desk& d, const std::string& f) { dataExchangedSetUp(d, f, true); },
       [](Desk& d, int round) { return copiedAll(d, round, true); }, run, runData},
      {"a restore of every file, the backup folder exchanged", "pfbak",
       maintenance::DefineMaintenanceWindows,
       [](Desk& d, const std::string& f) { backupExchangedSetUp(d, f, true); },
       [](Desk& d, int round) { return copiedAll(d, round, true); }, run, runData},
      {"a purchase saved from the data entry window", "pfdata", entry, purchaseSetUp, purchased,
       data, codes},
      {"a purchase saved, what the person is told set against the lots file", "pfdata", entry,
       purchaseSetUp, purchased, data, codes, lotsFileAgrees(), 300},
      {"a purchase saved, a folder on the way exchanged, what the person is told set against the "
       "lots file",
       "zerb/pfdata", entry, purchaseSetUp, purchased, data, codes, lotsFileAgrees(), 300},
      {"a portfolio renamed",
       "pfdata",
       [](services::System&) {},
       renameSetUp,
       renamed,
       {"Growth.Equ", "Renamed.Equ", "Growth.Coa", "Renamed.Coa"},
       renamedFiles,
       renameWhole(),
       300},
      {"a portfolio renamed, a folder on the way exchanged",
       "zerb/pfdata",
       [](services::System&) {},
       renameSetUp,
       renamed,
       {"Growth.Equ", "Renamed.Equ", "Growth.Coa", "Renamed.Coa"},
       renamedFiles,
       renameWhole(),
       300},
      {"a portfolio added",
       "pfdata",
       [](services::System&) {},
       renameSetUp,
       portfolioAdded,
       {"New0.Equ", "New1.Equ"},
       {},
       {},
       300},
      {"a portfolio added, a folder on the way exchanged",
       "zerb/pfdata",
       [](services::System&) {},
       renameSetUp,
       portfolioAdded,
       {"New0.Equ", "New1.Equ"},
       {},
       {},
       300},
      {"portfolios combined",
       "pfdata",
       maintenance::DefineMaintenanceWindows,
       renameSetUp,
       combined,
       {"Total.Equ", "Alpha.Equ"},
       combining,
       {},
       300},
      {"portfolios combined, a folder on the way exchanged",
       "zerb/pfdata",
       maintenance::DefineMaintenanceWindows,
       renameSetUp,
       combined,
       {"Total.Equ", "Alpha.Equ"},
       combining,
       {},
       300},
      {"a code changed",
       "pfdata",
       upkeep::DefineUpkeepWindows,
       codeChangeSetUp,
       codeChanged,
       {"Growth.Equ", "ASXCodes.lst"},
       changing,
       {},
       300},
      {"a code changed, a folder on the way exchanged",
       "zerb/pfdata",
       upkeep::DefineUpkeepWindows,
       codeChangeSetUp,
       codeChanged,
       {"Growth.Equ", "ASXCodes.lst"},
       changing,
       {},
       300},
      {"dividends cleared",
       "pfdata",
       clearing,
       clearanceSetUp,
       dividendsCleared,
       {"Growth.Div"},
       cleared,
       {},
       300},
      {"dividends cleared, a folder on the way exchanged",
       "zerb/pfdata",
       clearing,
       clearanceSetUp,
       dividendsCleared,
       {"Growth.Div"},
       cleared,
       {},
       300},
      {"the transaction lists saved",
       "pfdata",
       listing,
       listsSetUp,
       listsSaved,
       {"Growth.Equ", "Growth.Div"},
       lists,
       {},
       300},
      {"the transaction lists saved, a folder on the way exchanged",
       "zerb/pfdata",
       listing,
       listsSetUp,
       listsSaved,
       {"Growth.Equ", "Growth.Div"},
       lists,
       {},
       300},
      {"an entry posted to the cash book",
       "pfdata",
       cashBook,
       cashBookSetUp,
       posted,
       books,
       booked,
       {},
       300},
      {"an entry posted to the cash book, a folder on the way exchanged",
       "zerb/pfdata",
       cashBook,
       cashBookSetUp,
       posted,
       books,
       booked,
       {},
       300},
      {"the transaction lists saved after an edit of a cash-book entry",
       "pfdata",
       listing,
       listsSetUp,
       listsSavedAfterAnEdit,
       {"Growth.Equ", "Growth.Div", "Growth.AL"},
       listsWithAudit,
       {},
       300},
      {"the transaction lists saved after an edit of a cash-book entry, a folder on the way "
       "exchanged",
       "zerb/pfdata",
       listing,
       listsSetUp,
       listsSavedAfterAnEdit,
       {"Growth.Equ", "Growth.Div", "Growth.AL"},
       listsWithAudit,
       {},
       300},
      {"the cash book's full audit list saved",
       "pfdata",
       cashBook,
       cashBookSetUp,
       fullListSaved,
       books,
       fullList,
       {},
       300},
      {"the cash book's full audit list saved, a folder on the way exchanged",
       "zerb/pfdata",
       cashBook,
       cashBookSetUp,
       fullListSaved,
       books,
       fullList,
       {},
       300},
      {"a portfolio selected",
       "pfdata",
       [](services::System&) {},
       selectionSetUp,
       selected,
       chosen,
       portfolios,
       {},
       300},
      {"a portfolio selected, a folder on the way exchanged",
       "zerb/pfdata",
       [](services::System&) {},
       selectionSetUp,
       selected,
       chosen,
       portfolios,
       {},
       300},
      // ---- The capital gains update of one portfolio ----
      {"the capital gains update of one portfolio, the program's folder exchanged",
       "System",
       upkeep::DefineUpkeepWindows,
       gainsSetUp,
       gainsUpdated,
       {"Growth.Equ", "Indexnos.dat", "QEL.ini"},
       {{"Growth.Equ", gainsLot()}, {"Indexnos.dat", kGainsIndexFile}},
       {},
       300},
      {"the capital gains update of one portfolio, a folder on the way exchanged",
       "zerb/System",
       upkeep::DefineUpkeepWindows,
       gainsSetUp,
       gainsUpdated,
       {"Growth.Equ", "Indexnos.dat", "QEL.ini"},
       {{"Growth.Equ", gainsLot()}, {"Indexnos.dat", kGainsIndexFile}},
       {},
       300},
      // Looks refused, never read as empty lists.
      {"the bank reconciliation listed and saved", "pfdata", cashBook, cashBookSetUp, reconciled,
       books, fullList},
      {"the bank reconciliation listed and saved, a folder on the way exchanged", "zerb/pfdata",
       cashBook, cashBookSetUp, reconciled, books, fullList},
      {"the options and property lists chosen",
       "pfdata",
       listing,
       lookedAtSetUp,
       listChosen,
       {"Growth.Opt", "Growth.Pro"},
       held,
       {},
       300},
      {"the options and property lists chosen, a folder on the way exchanged",
       "zerb/pfdata",
       listing,
       lookedAtSetUp,
       listChosen,
       {"Growth.Opt", "Growth.Pro"},
       held,
       {},
       300},
      {"the quarterly property report asked for",
       "pfdata",
       [](services::System&) {},
       lookedAtSetUp,
       propertyReportAsked,
       {"Growth.Pro"},
       held,
       {},
       300},
      {"the index numbers and gains updated",
       "pfdata",
       upkeep::DefineUpkeepWindows,
       allGainsSetUp,
       allGainsUpdated,
       {"Indexnos.dat"},
       {{"Indexnos.dat", indexNumbers()}},
       {},
       300},
      // A portfolio deleted.
      {"a portfolio deleted",
       "pfdata",
       [](services::System&) {},
       renameSetUp,
       portfolioDeleted,
       {"Alpha.Equ", "Alpha.Div", "Beta.Equ", "Beta.Div"},
       {{"Keep.Equ", "keep"}},
       {},
       300},
      {"a portfolio deleted, a folder on the way exchanged",
       "zerb/pfdata",
       [](services::System&) {},
       renameSetUp,
       portfolioDeleted,
       {"Alpha.Equ", "Alpha.Div", "Beta.Equ", "Beta.Div"},
       {{"Keep.Equ", "keep"}},
       {},
       300},
  };
}

// ---- Lists read where a missing file reads as empty ----
// Each list's window opened over the folder exchanged, and, shown whole with nothing told, saved
// as a person leaves it: a look refused through the link is told naming the link, never taken
// for no list (an empty grid, "No ... data"), and the list's file keeps its entries whatever
// was told, where a save of the list never read would write it empty.

// The words `text` in any cell of the grid.
bool gridHolds(const ui::Grid& g, const std::string& text) {
  for (int r = 0; r <= g.maxRow(); ++r)
    for (int c = 1; c <= g.maxCol(); ++c)
      if (g.textRC(r, c).find(text) != std::string::npos) return true;
  return false;
}

Outcome listOpened(Desk& d, int round, const ListWindowAtWork& l) {
  const std::string was = readBytes(d.real + l.file);
  const std::size_t before = d.host.messages().size();
  ui::Form* w = l.open(d);
  const bool whole = w != nullptr && w->loaded() && l.whole(d, *w);
  // The person saves whatever the window shows, where it offers a save.
  // A save that closes the window frees it as its click ends: it is looked for again by name.
  const std::string name = w != nullptr ? w->name() : std::string();
  std::optional<std::string> saved;
  if (w != nullptr && w->loaded()) saved = l.save(d, *w, round, was);
  if (ui::Form* notice = d.app.find("RecSav"); notice && notice->loaded()) notice->unload();
  if (ui::Form* still = name.empty() ? nullptr : d.app.find(name); still && still->loaded())
    still->unload();
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  const std::string now = readBytes(d.real + l.file);
  if (now != was && !(whole && saved && now == *saved))
    o.wrong = l.file + " went from " + std::to_string(was.size()) + " bytes to " +
              std::to_string(now.size()) + (whole ? "" : ", its list not shown") +
              ", and the person was told " + (o.told.empty() ? "nothing" : "\"" + o.told + "\"");
  else if (o.told.empty() && !whole)
    o.wrong = "the list was shown without its entries, and nothing was told";
  else if (!o.told.empty() && !namesTheLink(o.told)) o.wrong = "told no link: \"" + o.told + "\"";
  if (o.told.empty() && whole && saved) o.made = Made{l.file, *saved};
  else o.refusal = o.told;
  return o;
}

// The options list: opened, refreshed (its rows listed again from the work file, in the folder
// too) and saved untouched, which keeps every byte.
void optionsSetUp(Desk& d, const std::string& folder) {
  listsSetUp(d, folder);
  d.sys->state.OptionFileName = "Growth.Opt";
  d.sys->state.TempFolder = folder + "/";
}
const ListWindowAtWork kOptionsList = {
    "Growth.Opt",
    [](Desk& d) -> ui::Form* {
      auto& w = d.app.form<options::OptTrans>();
      w.show();
      if (w.loaded() && gridHolds(w.SS1, "XYZKO1")) input::choose(w.dlRefresh);
      return d.app.find<options::OptTrans>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<options::OptTrans&>(f).SS1, "XYZKO1"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      auto& w = static_cast<options::OptTrans&>(f);
      if (!w.editable()) return std::nullopt;
      input::choose(w.dlSave);
      return was;
    }};

// The property and deposits lists: opened and saved untouched, which keeps every byte.
void propertySetUp(Desk& d, const std::string& folder) {
  core::State& s = listWindowState(d, folder);
  s.PropertyFileName = "Growth.Pro";
  s.DepositFileName = "Growth.Dep";
  s.ListMode = "T";
}
std::string propertyFile() {
  property_test::Pro bought, rates;
  bought.purchase = 300000;
  rates.type = "E";
  rates.date = "20070815";
  rates.details = "Rates";
  rates.expenses = 400;
  return property_test::File<property_test::Pro>({bought, rates});
}
std::string depositFile() {
  property_test::Dep made;
  made.deposit = 25000;
  made.rate = 5.5f;
  made.period = 12;
  return property_test::File<property_test::Dep>({made});
}

// The H.I.N list: opened, its third pair typed as the round's and saved with Save/Close.
void hinSetUp(Desk& d, const std::string& folder) {
  d.sys->state.PortfolioDataFolder = folder + "/";
  d.sys->state.CurrentPortfolio = "Growth";
  d.sys->state.HinFileName = "Growth.hin";
  d.sys->state.BrokerPickMode = false;
}
const ListWindowAtWork kHinList = {
    "Growth.hin",
    [](Desk& d) -> ui::Form* {
      d.app.form<lists::BrokerH>().show();
      return d.app.find<lists::BrokerH>();
    },
    [](Desk&, ui::Form& f) { return static_cast<lists::BrokerH&>(f).Text1[0].text() == "X1"; },
    [](Desk&, ui::Form& f, int round, const std::string&) -> std::optional<std::string> {
      auto& w = static_cast<lists::BrokerH&>(f);
      if (!w.Text1[2].enabled()) {
        input::click(w.Command1);
        return std::nullopt;
      }
      const std::string hin = "X" + std::to_string(100 + round);
      w.Text1[2].setText("");
      input::type(w.Text1[2], hin);
      w.Text2[2].setText("");
      input::type(w.Text2[2], "B3");
      input::click(w.Command1);
      return "X1,B1\r\nX2,B2\r\n" + hin + ",B3\r\n";
    }};

// The transaction lists: opened and saved untouched.
const ListWindowAtWork kTransactionLists = {
    "Growth.Equ", [](Desk& d) -> ui::Form* { return &shownLists(d); },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<txnlist::DataList&>(f).SS1, "XYZ"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      auto& w = static_cast<txnlist::DataList&>(f);
      if (!w.editable()) return std::nullopt;
      input::choose(w.dlSave);
      return was;
    }};

// The bank list (F4), and the first bank's statement shown from it: each saved untouched.
void banksSetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.CurrentPortfolio = "Growth";
  s.BankOn = true;
  s.BankCount = 3;
  s.LimitBanks = -1;
  s.Font1Name = s.Font2Name = "Arial";
  s.Font1Size = s.Font2Size = "10";
  core::SetNumberFormats(s);
}
const ListWindowAtWork kBankList = {
    "BankList.Dat",
    [](Desk& d) -> ui::Form* {
      d.app.form<banks::BankList>().show();
      return d.app.find<banks::BankList>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<banks::BankList&>(f).SS1, "Savings"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      input::choose(static_cast<banks::BankList&>(f).blSave);
      return was;
    }};
const ListWindowAtWork kBankStatement = {
    "Bank1.Dat",
    [](Desk& d) -> ui::Form* {
      if (d.app.loaded<banks::BankAC>()) d.app.unload<banks::BankAC>();
      if (d.app.loaded<banks::BankList>()) d.app.unload<banks::BankList>();
      auto& list = d.app.form<banks::BankList>();
      list.show();
      list.SS1.clickCell(1, 3);
      input::choose(list.blOpen);
      return d.app.find<banks::BankAC>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<banks::BankAC&>(f).SS1, "Interest"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      input::choose(static_cast<banks::BankAC&>(f).bmSave);
      return was;
    }};

// The brokers list, of the System folder: opened and saved untouched.
void brokersSetUp(Desk& d, const std::string& folder) {
  d.sys->state.SystemFolder = folder + "/";
  d.sys->state.BrokersFile = folder + "/brokers.dat";
  d.sys->state.Font2Name = "Arial";
  d.sys->state.Font2Size = "10";
}
const ListWindowAtWork kBrokersList = {
    "brokers.dat",
    [](Desk& d) -> ui::Form* {
      d.app.form<lists::Broker3>().show();
      return d.app.find<lists::Broker3>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<lists::Broker3&>(f).SS1, "Jo Smith"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      input::choose(static_cast<lists::Broker3&>(f).blSave);
      return was;
    }};

bool listHolds(const ui::ListBox& list, const std::string& item) {
  for (int i = 0; i < list.listCount(); ++i)
    if (list.List(i) == item) return true;
  return false;
}

// The chart of accounts: opened and saved untouched.
void chartSetUp(Desk& d, const std::string& folder) {
  cashBookSetUp(d, folder);
  d.sys->state.ChartOfAccountsFile = folder + "/Growth.Coa";
}
const ListWindowAtWork kChartOfAccounts = {
    "Growth.Coa",
    [](Desk& d) -> ui::Form* {
      d.app.form<cashbook::COA>().show();
      return d.app.find<cashbook::COA>();
    },
    [](Desk&, ui::Form& f) {
      return gridHolds(static_cast<cashbook::COA&>(f).SS2, "Cheque Account");
    },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      auto& w = static_cast<cashbook::COA&>(f);
      if (!w.mnSave.enabled()) return std::nullopt;
      input::choose(w.mnSave);
      return was;
    }};

// The static values list: opened and saved untouched.
void staticSetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.Font1Name = s.Font2Name = "Arial";
  s.Font1Size = s.Font2Size = "10";
}
const ListWindowAtWork kStaticValues = {
    "StaticMV.dat",
    [](Desk& d) -> ui::Form* {
      d.app.form<marketvalues::StaticMV>().show();
      return d.app.find<marketvalues::StaticMV>();
    },
    [](Desk&, ui::Form& f) {
      return gridHolds(static_cast<marketvalues::StaticMV&>(f).SS1, "BHP");
    },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      input::choose(static_cast<marketvalues::StaticMV&>(f).smvSave);
      return was;
    }};

// The index numbers list: opened and saved untouched, its backup copy the list as it was. Told
// saved, the backup is made; a look at the list that was refused is never a list with nothing to
// back up.
const ListWindowAtWork kIndexNumbers = {
    "Indexnos.dat",
    [](Desk& d) -> ui::Form* {
      d.app.form<upkeep::IndexNos>().show();
      return d.app.find<upkeep::IndexNos>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<upkeep::IndexNos&>(f).SS1, "128.3"); },
    [](Desk& d, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      // The backup of the round before is taken away, so that this round's is its own.
      ::unlink((d.real + "Indexnos.bak").c_str());
      input::choose(static_cast<upkeep::IndexNos&>(f).mnSave);
      return was;
    }};
Outcome indexNumbersSaved(Desk& d, int round) {
  const std::string was = readBytes(d.real + "Indexnos.dat");
  Outcome o = listOpened(d, round, kIndexNumbers);
  if (o.made && o.wrong.empty() && readBytes(d.real + "Indexnos.bak") != was)
    o.wrong = "told saved, and the backup copy holds \"" + readBytes(d.real + "Indexnos.bak") +
              "\"";
  return o;
}

std::vector<Row> listReadRows() {
  const shell_test::DefineWindows optionsWindows = [](services::System& s) {
    lists::DefineListWindows(s);
    reports::DefineFrameworkWindows(s);
    txnlist::DefineTxnListWindows(s);
    options::DefineOptionsWindows(s);
  };
  const shell_test::DefineWindows propertyWindows = [](services::System& s) {
    lists::DefineListWindows(s);
    reports::DefineFrameworkWindows(s);
    property::DefinePropertyWindows(s);
  };
  const std::vector<std::pair<std::string, std::string>>
      optionsData = {{"Growth.Opt", options_test::optFile(options_test::smallPortfolio())}},
      propertyData = {{"Growth.Pro", propertyFile()},
                      {"MisCodes.DAT", property_test::Misc("P1", "Smith St")}},
      depositData = {{"Growth.Dep", depositFile()},
                     {"MisCodes.DAT", property_test::Misc("TD1", "Term deposit")}},
      hinData = {{"Growth.hin", "X1,B1\r\nX2,B2\r\n"}},
      lists = {{"Growth.Equ", txnlist_test::File(std::vector<txnlist_test::Parcel>{
                                  sold(), txnlist_test::Parcel{.code = "XYZ"}})},
               {"Growth.Div", txnlist_test::Dividend{}.bytes()}},
      bankData = {{"BankList.Dat", banks::bank_desk::kThree},
                  {"Bank1.Dat", banks::bank_desk::item("20030701", "Interest", 150000, 0)}},
      brokersData = {{"brokers.dat", "Jo Smith,555 1234,Acme Broking,1 High St,Perth,AB\r\n"}},
      chartData = {{"Growth.Coa", "101,A,Cheque Account\r\n610,E,Office Expenses\r\n"}},
      staticData = {{"StaticMV.dat", "BHP,12.50\r\n"}};
  const shell_test::DefineWindows listing = [](services::System& s) {
    lists::DefineListWindows(s);
    txnlist::DefineTxnListWindows(s);
  };
  const shell_test::DefineWindows banking = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    banks::DefineBankWindows(s);
  };
  const shell_test::DefineWindows cashBook = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    cashbook::DefineCashBookWindows(s);
  };
  const shell_test::DefineWindows staticWindows = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    marketvalues::DefineMarketValuesWindows(s);
    marketvalues::DefineMarketValueToolWindows(s);
  };
  const auto opened = [](const ListWindowAtWork& l) {
    return [l](Desk& d, int round) { return listOpened(d, round, l); };
  };
  std::vector<Row> out;
  for (const char* folder : {"pfdata", "zerb/pfdata"}) {
    const std::string way = std::string(folder) == "pfdata" ? ""
                                                            : ", a folder on the way exchanged";
    out.push_back({"the options list opened, refreshed and saved" + way,
                   folder,
                   optionsWindows,
                   optionsSetUp,
                   opened(kOptionsList),
                   {"Growth.Opt", "Temp.wk1"},
                   optionsData,
                   {},
                   200});
    out.push_back(
        {"the property list opened and saved" + way,
         folder,
         propertyWindows,
         propertySetUp,
         opened(propertyKindList<property::Property>("Growth.Pro", "300000.00", "Smith St")),
         {"Growth.Pro", "MisCodes.DAT"},
         propertyData,
         {},
         200});
    out.push_back(
        {"the deposits list opened and saved" + way,
         folder,
         propertyWindows,
         propertySetUp,
         opened(propertyKindList<property::Deposits>("Growth.Dep", "25000.00", "Term deposit")),
         {"Growth.Dep", "MisCodes.DAT"},
         depositData,
         {},
         200});
    out.push_back({"the transaction lists opened and saved" + way,
                   folder,
                   listing,
                   listsSetUp,
                   opened(kTransactionLists),
                   {"Growth.Equ", "Growth.Div"},
                   lists,
                   {},
                   200});
    out.push_back({"the bank list opened and saved" + way,
                   folder,
                   banking,
                   banksSetUp,
                   opened(kBankList),
                   {"BankList.Dat"},
                   bankData,
                   {},
                   200});
    out.push_back({"a bank statement shown from the bank list and saved" + way,
                   folder,
                   banking,
                   banksSetUp,
                   opened(kBankStatement),
                   {"BankList.Dat", "Bank1.Dat"},
                   bankData,
                   {},
                   200});
    out.push_back({"the brokers list opened and saved" + way,
                   folder,
                   lists::DefineListWindows,
                   brokersSetUp,
                   opened(kBrokersList),
                   {"brokers.dat"},
                   brokersData,
                   {},
                   200});
    out.push_back({"the chart of accounts opened and saved" + way,
                   folder,
                   cashBook,
                   chartSetUp,
                   opened(kChartOfAccounts),
                   {"Growth.Coa"},
                   chartData,
                   {},
                   200});
    out.push_back({"the static values list opened and saved" + way,
                   folder,
                   staticWindows,
                   staticSetUp,
                   opened(kStaticValues),
                   {"StaticMV.dat"},
                   staticData,
                   {},
                   200});
    out.push_back(
        {"the industry classes list opened and closed" + way,
         folder,
         lists::DefineListWindows,
         brokersSetUp,
         opened(systemList<lists::IndClassQEL>(
             "IndClass.dat", [](lists::IndClassQEL& w) { return gridHolds(w.SS1, "Materials"); })),
         {"IndClass.dat"},
         {{"IndClass.dat", "005,Materials\r\n"}},
         {},
         200});
    out.push_back(
        {"the report groups list opened and closed" + way,
         folder,
         lists::DefineListWindows,
         brokersSetUp,
         opened(systemList<lists::ReportGPS>(
             "RepGroup.dat", [](lists::ReportGPS& w) { return gridHolds(w.SS2, "Industrials"); })),
         {"RepGroup.dat"},
         {{"RepGroup.dat", "Industrials,120,131\r\n"}},
         {},
         200});
    out.push_back(
        {"the property expense descriptions opened and closed" + way,
         folder,
         propertyWindows,
         brokersSetUp,
         opened(systemList<property::PropExpList>(
             "PropExp.lst", [](property::PropExpList& w) { return listHolds(w.List1, "Rates"); })),
         {"PropExp.lst"},
         {{"PropExp.lst", "Rates\r\n"}},
         {},
         200});
    out.push_back({"the lock removal window opened and closed" + way,
                   folder,
                   lists::DefineListWindows,
                   [](Desk& d, const std::string& f) { listWindowState(d, f); },
                   opened(ListWindowAtWork{
                       "QEL.ini",
                       [](Desk& d) -> ui::Form* {
                         d.app.form<shell::RemLocks>().show();
                         return d.app.find<shell::RemLocks>();
                       },
                       [](Desk&, ui::Form& f) {
                         return static_cast<shell::RemLocks&>(f).Text1.text().find("Other=PC9") !=
                                std::string::npos;
                       },
                       // The window writes no list: the file stays as it was.
                       [](Desk&, ui::Form&, int,
                          const std::string& was) -> std::optional<std::string> { return was; }}),
                   {"QEL.ini"},
                   {{"QEL.ini", "[PFInUse]\r\nOther=PC9\r\n"}},
                   {},
                   200});
    out.push_back({"the index numbers list opened and saved" + way,
                   folder,
                   upkeep::DefineUpkeepWindows,
                   brokersSetUp,
                   indexNumbersSaved,
                   {"Indexnos.dat", "Indexnos.bak"},
                   {{"Indexnos.dat", upkeep::IndexBytesFromRows({{"31/12/94", "128.3"}})}},
                   {},
                   200});
    out.push_back({"the H.I.N list opened and saved" + way,
                   folder,
                   lists::DefineListWindows,
                   hinSetUp,
                   opened(kHinList),
                   {"Growth.hin"},
                   hinData,
                   {},
                   200});
  }
  return out;
}

// ---- Lists and looks raced further
// Rows of the same race over what the rows above leave out: a clearance of two kinds at once,
// the lists whose windows read them as they open, the static values and chart files a market
// values update reads. Each is told done only where the folder asked for holds it done, and
// every refusal names the link.

// The words after `label` on its line of the clearance's summary: the count removed, "failed",
// or "" where the summary does not say.
std::string clearedCount(const std::string& summary, const std::string& label) {
  const std::size_t at = summary.find("\r\n" + label);
  if (at == std::string::npos) return "";
  const std::size_t from = at + 2 + label.size();
  return rt::trim(summary.substr(from, summary.find("\r\n", from) - from));
}

// Growth's dividends and its options cleared for 2007-08 from the data clearance window, both
// boxes ticked and both questions answered Yes: the dividend file holds one dividend in the range
// and one after it, the options file the small portfolio, whose sale and buy-back in the range
// go. Each kind the summary counts as removed is cleared in the folder asked for; a kind it does
// not is as it was, and then the person was told why, naming the link (never a summary of
// nothing removed from a file that held what the range clears, and nothing said).
Outcome twoKindsCleared(Desk& d, int) {
  const std::string dividends = dividendOf("20080101") + dividendOf("20090101");
  const std::string options = options_test::optFile(options_test::smallPortfolio());
  writeBytes(d.real + "Growth.Div", dividends);
  writeBytes(d.real + "Growth.Opt", options);
  const std::size_t before = d.host.messages().size();
  auto& w = static_cast<maintenance::Clearance&>(*d.sys->showForm("Clearance"));
  d.host.onModal("StatDt", [](ui::Form& f) {
    auto& dialog = static_cast<reports::StatDt&>(f);
    dialog.Text1[0].setText("");
    dialog.Text1[1].setText("");
    input::type(dialog.Text1[0], "1/7/07");
    input::type(dialog.Text1[1], "30/6/08");
    input::click(dialog.Command1);
  });
  input::click(w.Command1);
  for (int i : {1, 2})
    if (w.Check1[i].enabled() && w.Check1[i].value() != 1) input::click(w.Check1[i]);
  input::click(w.Command2[0]);
  const std::string summary = w.Label1.caption();
  if (d.app.loaded<maintenance::Clearance>()) input::click(w.Command2[1]);
  Outcome o;
  o.told = toldSince(d.host, before,
                     {"Proceed with DIVIDEND clearance ?", "Proceed with PUT and CALL OPTION"});
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  const std::string nowDividends = readBytes(d.real + "Growth.Div"),
                    nowOptions = readBytes(d.real + "Growth.Opt");
  struct Kind {
    const char* label;
    std::string removed;  // what the summary must say of a clearance done
    bool cleared, asWas;
  };
  const std::size_t optionLength = core::OptionRecord::kLength;
  const Kind kinds[] = {{"Dividend", "1", nowDividends.size() == core::DividendRecord::kLength,
                         nowDividends == dividends},
                        {"Option", "2", nowOptions.size() == options.size() - 2 * optionLength,
                         nowOptions == options}};
  bool all = true;
  for (const Kind& k : kinds) {
    const std::string said = clearedCount(summary, k.label);
    if (said == k.removed && !k.cleared)
      o.wrong = "the summary says " + said + " " + k.label +
                " removed, and the file is not cleared";
    else if (said != k.removed && k.cleared)
      o.wrong = std::string(k.label) + " cleared, and the summary says \"" + said + "\"";
    else if (said != k.removed && !k.asWas)
      o.wrong = std::string(k.label) + " file changed, not cleared, the summary saying \"" + said +
                "\"";
    else if (said != k.removed && o.told.empty())
      o.wrong = std::string(k.label) + " file not cleared (the summary says \"" + said +
                "\"), and the person was told nothing";
    all = all && said == k.removed;
    if (!o.wrong.empty()) return o;
  }
  if (!o.told.empty() && !namesTheLink(o.told)) o.wrong = "told no link: \"" + o.told + "\"";
  if (all && o.told.empty()) o.made = Made{"Growth.Opt", ""};
  else o.refusal = o.told.empty() ? summary : o.told;
  return o;
}

// The ASX codes list and the miscellaneous codes list: opened and saved untouched.
void codesSetUp(Desk& d, const std::string& folder, const char* mode) {
  core::State& s = listWindowState(d, folder);
  s.ReportType = mode;
}
const ListWindowAtWork kAsxCodes = {
    "ASXCodes.lst",
    [](Desk& d) -> ui::Form* {
      d.sys->state.ReportType = "ASXList";
      d.app.form<lists::ASXList>().show();
      return d.app.find<lists::ASXList>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<lists::ASXList&>(f).SS1, "BHP"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      input::choose(static_cast<lists::ASXList&>(f).axSave);
      return was;
    }};
const ListWindowAtWork kMiscCodes = {
    "MisCodes.DAT",
    [](Desk& d) -> ui::Form* {
      d.sys->state.ReportType = "Miscodes";
      d.app.form<lists::ASXList>().show();
      return d.app.find<lists::ASXList>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<lists::ASXList&>(f).SS1, "SMITH ST"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      input::choose(static_cast<lists::ASXList&>(f).axSave);
      return was;
    }};

// The S.R.N list of Growth: opened from the menu (no asker) and saved untouched.
void srnSetUp(Desk& d, const std::string& folder) {
  core::State& s = listWindowState(d, folder);
  s.CallSource = "";
}
std::string srnRecord(const std::string& code, const std::string& srn) {
  return code + std::string(6 - code.size(), ' ') + srn + std::string(13 - srn.size(), ' ') +
         std::string(29, '\0');
}
const ListWindowAtWork kSrnList = {
    "Growth.SRN",
    [](Desk& d) -> ui::Form* {
      d.app.form<lists::SRNO>().show();
      return d.app.find<lists::SRNO>();
    },
    [](Desk&, ui::Form& f) { return gridHolds(static_cast<lists::SRNO&>(f).SS1, "I0012345"); },
    [](Desk&, ui::Form& f, int, const std::string& was) -> std::optional<std::string> {
      input::choose(static_cast<lists::SRNO&>(f).mnSave);
      return was;
    }};

// A market values update from the charting program's files, run from the main menu: the prices
// window it fills, each code's price as it shows it ("" where it shows none), then closed
// unsaved. Told nothing, each code has the price given and `held`, a file of the folder asked
// for, is there; told anything else, the link is named, and each code priced so far has its own
// price.
Outcome updatePriced(Desk& d, const std::map<std::string, std::string>& prices,
                     const std::string& held) {
  const std::size_t before = d.host.messages().size();
  input::choose(d.app.form<shell::Main>().mnuNewMV);
  if (auto* w = d.app.find<marketvalues::MVUpdat1>(); w && w->loaded()) {
    d.host.onModal("TaskBox",
                   [](ui::Form& f) { input::click(static_cast<services::TaskBox&>(f).Command1); });
    input::click(w->Command1);
  }
  std::map<std::string, std::string> shown;
  if (auto* p = d.app.find<marketvalues::MPrice>(); p && p->loaded()) {
    for (int r = 1; r <= p->SS1.maxRow(); ++r)
      shown[rt::trim(p->SS1.textRC(r, 1))] = rt::trim(p->SS1.textRC(r, 2));
    d.sys->state.DialogCode = 666;
    input::closeBox(*p);
    if (auto* left = d.app.find<marketvalues::MPrice>(); left && left->loaded()) left->unload();
  }
  if (auto* w = d.app.find<marketvalues::MVUpdat1>(); w && w->loaded()) w->unload();
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  for (const auto& [code, price] : prices) {
    const std::string& now = shown[code];
    // Stopped part way, the prices found so far stand; none is ever another than its own.
    if (o.told.empty() ? now != price : !now.empty() && now != price)
      o.wrong = code + " shown priced \"" + now + "\", and the person was told " +
                (o.told.empty() ? "nothing" : "\"" + o.told + "\"");
  }
  if (o.wrong.empty() && !o.told.empty() && !namesTheLink(o.told))
    o.wrong = "told no link: \"" + o.told + "\"";
  if (o.told.empty()) o.made = Made{held, ""};
  else o.refusal = o.told;
  return o;
}

// The data folder exchanged: Growth holds BHP, priced from its chart file, and XYZ, which has
// none and is priced from the static values list of the data folder.
Outcome staticPriced(Desk& d, int) {
  return updatePriced(d, {{"BHP", "12.50"}, {"XYZ", "3.25"}}, "StaticMV.dat");
}

// The chart folder exchanged: Growth holds BHP, priced from its chart file, and XYZ, which has no
// chart file: the look that finds none is made in the chart folder asked for, or refused and the
// link named (never a path not found, nor a file not found, of a folder that is there).
void noChartFileSetUp(Desk& d, const std::string& folder) {
  chartPricesSetUp(d, folder);
  writeBytes(d.sys->state.PortfolioDataFolder + "Growth.EQU", lotOf("BHP", 1) + lotOf("XYZ", 1));
}
Outcome noChartFilePriced(Desk& d, int) {
  return updatePriced(d, {{"BHP", "12.50"}, {"XYZ", ""}}, "BHP.WDT");
}

// The transactions by code asked for from the main menu, of a portfolio whose trading and
// dividend files hold records (the window is not built here, so that the command ends once the
// files are found to hold them): the looks are made, or refused and told naming the link; never
// "There are no TRADING transactions".
Outcome byCodeAsked(Desk& d, int) {
  const std::size_t before = d.host.messages().size();
  auto& main = d.app.form<shell::Main>();
  if (!main.visible()) main.show();
  input::choose(main.mnuTransCode);
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (toldNoRecords(o.told)) o.wrong = "told \"" + o.told + "\" of files that hold records";
  else if (o.told.empty()) o.made = Made{"Growth.Equ", ""};
  else o.wrong = doneOrNamedRefusal(false, false, o.told);
  if (!o.made) o.refusal = o.told;
  return o;
}

std::vector<Row> moreRaceRows() {
  const shell_test::DefineWindows clearing = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    maintenance::DefineMaintenanceWindows(s);
  };
  const shell_test::DefineWindows prices = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    marketvalues::DefineMarketValuesWindows(s);
  };
  const auto opened = [](const ListWindowAtWork& l) {
    return [l](Desk& d, int round) { return listOpened(d, round, l); };
  };
  std::string name = "BHP BILLITON";
  name.resize(30, ' ');
  const std::string asxCodes = "BHP   " + name + " 005" + std::string(64, ' ');
  std::string street = "SMITH ST";
  street.resize(30, ' ');
  const std::string miscCodes = "P1    " + street + std::string(28, ' ');
  const std::string chart = marketvalues_test::chartFile(
      {{"20080306", 12.0f}, {"20080307", 12.50f}});
  std::vector<Row> out;
  for (const char* folder : {"pfdata", "zerb/pfdata"}) {
    const std::string way = std::string(folder) == "pfdata" ? ""
                                                            : ", a folder on the way exchanged";
    out.push_back({"dividends and options cleared together" + way,
                   folder,
                   clearing,
                   clearanceSetUp,
                   twoKindsCleared,
                   {"Growth.Div", "Growth.Opt"},
                   {{"Growth.Div", ""}, {"Growth.Opt", ""}, {"Growth.Equ", lotOf("BHP", 1)}},
                   {},
                   300});
    out.push_back({"the ASX codes list opened and saved" + way,
                   folder,
                   lists::DefineListWindows,
                   [](Desk& d, const std::string& f) { codesSetUp(d, f, "ASXList"); },
                   opened(kAsxCodes),
                   {"ASXCodes.lst", "ASXCodes.bak"},
                   {{"ASXCodes.lst", asxCodes}},
                   {},
                   200});
    out.push_back({"the miscellaneous codes list opened and saved" + way,
                   folder,
                   lists::DefineListWindows,
                   [](Desk& d, const std::string& f) { codesSetUp(d, f, "Miscodes"); },
                   opened(kMiscCodes),
                   {"MisCodes.DAT", "Miscodes.bak"},
                   {{"MisCodes.DAT", miscCodes}},
                   {},
                   200});
    out.push_back({"the S.R.N list opened and saved" + way,
                   folder,
                   lists::DefineListWindows,
                   srnSetUp,
                   opened(kSrnList),
                   {"Growth.SRN"},
                   {{"Growth.SRN", srnRecord("BHP", "I0012345")}},
                   {},
                   200});
    out.push_back(
        {"a market values update priced from the static values list" + way,
         folder,
         prices,
         chartCodesSetUp,
         staticPriced,
         {"Growth.EQU", "StaticMV.dat"},
         {{"Growth.EQU", lotOf("BHP", 1) + lotOf("XYZ", 1)}, {"StaticMV.dat", "XYZ,3.25\r\n"}},
         {},
         200});
  }
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"Growth.Equ", txnlist_test::File(std::vector<txnlist_test::Parcel>{
                         sold(), txnlist_test::Parcel{.code = "XYZ"}})},
      {"Growth.Div", txnlist_test::Dividend{}.bytes()}};
  for (const char* folder : {"pfdata", "zerb/pfdata"}) {
    const std::string way = std::string(folder) == "pfdata" ? ""
                                                            : ", a folder on the way exchanged";
    out.push_back({"the transactions by code asked for" + way,
                   folder,
                   [](services::System&) {},
                   lookedAtSetUp,
                   byCodeAsked,
                   {"Growth.Equ", "Growth.Div"},
                   lists,
                   {},
                   300});
  }
  for (const char* folder : {"charts", "zerb/charts"}) {
    const std::string way = std::string(folder) == "charts" ? ""
                                                            : ", a folder on the way exchanged";
    out.push_back({"a market values update, a code without a chart file" + way,
                   folder,
                   prices,
                   noChartFileSetUp,
                   noChartFilePriced,
                   {"BHP.WDT", "XYZ.WDT"},
                   {{"BHP.WDT", chart}},
                   {},
                   300});
  }
  return out;
}

// The body of an account that exchanges `a` (a folder) and `b` (a link of its own) over and over
// in bursts, leaving the folder in its place for a moment between them (so that a window's work,
// many steps long, is not refused every time), until the file `stop` is there: "exchanged", or
// "never exchanged".
std::string exchangeInBursts(const std::string& a, const std::string& b, const std::string& stop) {
  long exchanges = 0;
  for (struct stat st{}; ::stat(stop.c_str(), &st) != 0;) {
    for (int i = 0; i < 200; ++i)
      if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) ++exchanges;
    if (exchanges % 2 != 0 &&
        ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
      ++exchanges;
    ::usleep(2000);
  }
  return exchanges > 0 ? "exchanged" : "never exchanged";
}

// ---- The folder renamed away and back, with no link at all ----

// After a round of Add: no mark of a new portfolio stands in the settings (an Add gives its
// lock back, done or refused), and no lock file of one stands without its trading file.
std::string nothingOfARefusedAdd(const std::string& real, const Outcome&) {
  const std::string settings = readBytes(real + "QEL.ini");
  if (settings.find("\nNew") != std::string::npos)
    return "a mark of a new portfolio stands in QEL.ini: \"" + settings + "\"";
  for (const auto& e : fs::directory_iterator(real)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".NEW", 0) != 0 || !name.ends_with(".inuse")) continue;
    const std::string portfolio = "New" + name.substr(4, name.size() - 4 - 6);
    struct stat st {};
    if (::lstat((real + portfolio + ".Equ").c_str(), &st) != 0)
      return name + " stands, and " + portfolio + ".Equ was never made";
  }
  return "";
}

std::vector<Row> renamedRows() {
  const shell_test::DefineWindows clearing = [](services::System& s) {
    reports::DefineFrameworkWindows(s);
    maintenance::DefineMaintenanceWindows(s);
  };
  const std::vector<std::string> run = {"QEL.ini", "Smith.Equ", "Smith.Div", "Jones.Equ"};
  const std::vector<std::pair<std::string, std::string>>
      runData = {{"QEL.ini", ""}, {"Smith.Equ", "equ"}, {"Smith.Div", "div"}, {"Jones.Equ", "equ"}},
      cleared = {{"Growth.Div", ""}, {"Growth.Equ", lotOf("BHP", 1)}},
      hinData = {{"Growth.hin", "X1,B1\r\nX2,B2\r\n"}};
  std::vector<Row> out;
  for (const bool restore : {false, true}) {
    const std::string what = restore ? "a restore of every file" : "a backup of every file";
    const auto copied = [restore](Desk& d, int round) { return copiedAll(d, round, restore); };
    const auto dataSetUp = [restore](Desk& d, const std::string& f) {
      dataExchangedSetUp(d, f, restore);
    };
    out.push_back({what + ", the data folder renamed away and back", "pfdata",
                   maintenance::DefineMaintenanceWindows, dataSetUp, copied, run, runData});
    out.back().renamed = true;
    out.push_back({what + ", the data folder's parent renamed away and back", "zerb/pfdata",
                   maintenance::DefineMaintenanceWindows, dataSetUp, copied, run, runData});
    out.back().renamed = true;
    out.push_back(
        {what + ", the backup folder renamed away and back", "pfbak",
         maintenance::DefineMaintenanceWindows,
         [restore](Desk& d, const std::string& f) { backupExchangedSetUp(d, f, restore); }, copied,
         run, restore ? runData : decltype(runData){}});
    out.back().renamed = true;
  }
  for (const char* folder : {"pfdata", "zerb/pfdata"}) {
    const std::string way = std::string(folder) == "pfdata" ? ", the data folder renamed"
                                                            : ", the data folder's parent renamed";
    out.push_back({"dividends cleared" + way,
                   folder,
                   clearing,
                   clearanceSetUp,
                   dividendsCleared,
                   {"Growth.Div"},
                   cleared});
    out.back().renamed = true;
    out.push_back({"a portfolio added" + way,
                   folder,
                   [](services::System&) {},
                   renameSetUp,
                   portfolioAdded,
                   {"New0.Equ", "New1.Equ"},
                   {},
                   nothingOfARefusedAdd});
    out.back().renamed = true;
    out.push_back({"the H.I.N list opened and saved" + way,
                   folder,
                   lists::DefineListWindows,
                   hinSetUp,
                   [](Desk& d, int round) { return listOpened(d, round, kHinList); },
                   {"Growth.hin"},
                   hinData});
    out.back().renamed = true;
  }
  return out;
}

// The body of an account that renames `a` (a folder) away and back over and over in bursts,
// leaving it in its place for a moment between them, until the file `stop` is there: "renamed",
// or "never renamed".
std::string renameInBursts(const std::string& a, const std::string& stop) {
  const std::string away = a + ".away";
  long renames = 0;
  for (struct stat st{}; ::stat(stop.c_str(), &st) != 0;) {
    for (int i = 0; i < 200; ++i)
      if (::rename(a.c_str(), away.c_str()) == 0) {
        ++renames;
        while (::rename(away.c_str(), a.c_str()) != 0 && ::stat(stop.c_str(), &st) != 0)
          ::usleep(100);
      }
    ::usleep(2000);
  }
  return renames > 0 ? "renamed" : "never renamed";
}

}  // namespace folder_race

namespace folder_race {

// Each row's rounds, the other account exchanging its folder meanwhile. With
// ZERB_TEST_RACE_ROWS set, only the rows whose description holds its words are run.
void runRows(const std::vector<Row>& table) {
  const char* only = std::getenv("ZERB_TEST_RACE_ROWS");
  for (const Row& row : table) {
    if (only != nullptr && row.what.find(only) == std::string::npos) continue;
    SCOPED_TRACE(row.what);
    files_test::SystemAccounts accounts;
    const gid_t group = accounts.group("g"), exchangers = accounts.group("x");
    const uid_t person = accounts.user("p", group),
                exchanger = accounts.user("x", exchangers, {group});
    files_test::TempFolder t;
    ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
    // The shared folder, the folders on the way to the one asked for in it, and their twins in
    // the private folder, where a path taken again through the link would lead.
    const std::string own = t / "own/", shared = t / "root/didered/", folder = shared + row.folder,
                      first = std::string(row.folder).substr(0, std::string(row.folder).find('/')),
                      exchanged = shared + first, swap = shared + "swap", stop = t / "stop";
    const std::string below = std::string(row.folder).substr(first.size());
    const std::string ownFolder = below.empty() ? own : own + below.substr(1) + "/";
    ASSERT_EQ(::mkdir((t / "root").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(shared.c_str(), 0770), 0);
    ASSERT_EQ(::chown(shared.c_str(), person, group), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
    fs::create_directories(folder);
    fs::create_directories(ownFolder);
    for (std::string f = folder; f.size() > shared.size(); f = fs::path(f).parent_path()) {
      ASSERT_EQ(::chown(f.c_str(), person, group), 0);
      ASSERT_EQ(::chmod(f.c_str(), 02770), 0);
    }
    for (const auto& [name, bytes] : row.dataFiles) {
      writeBytes(folder + "/" + name, bytes);
      ASSERT_EQ(::chown((folder + "/" + name).c_str(), person, group), 0);
      ASSERT_EQ(::chmod((folder + "/" + name).c_str(), 0660), 0);
    }
    writeBytes(ownFolder + "Marker", kPrivate);
    for (const std::string& name : row.privateNames) writeBytes(ownFolder + name, kPrivate);
    for (const auto& e : fs::recursive_directory_iterator(own))
      ASSERT_EQ(::chown(e.path().c_str(), person, group), 0);
    ASSERT_EQ(::chown(own.c_str(), person, group), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(own.c_str(), swap.c_str()), 0);
    ASSERT_EQ(::lchown(swap.c_str(), exchanger, exchanger), 0);
    // The folder asked for, wherever the exchange puts it.
    const int asked = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(asked, 0);
    const std::string real = "/proc/self/fd/" + std::to_string(asked) + "/";
    const std::vector<std::string> before = contentsOf(own);

    files_test::ChildAtWork exchangerAtWork(
        [&] {
          return row.renamed ? renameInBursts(exchanged, stop)
                             : exchangeInBursts(exchanged, swap, stop);
        },
        files_test::SystemAccounts::as(exchanger, 022), 120);
    const std::string told = files_test::toldByChild(
        [&] {
          if (row.renamed) gMoved = exchanged;
          Desk d;
          d.answers.app = &d.app;
          d.boot(row.windows);
          d.folder = folder;
          d.real = real;
          row.setUp(d, folder);
          int done = 0, refused = 0;
          std::string wrong, refusals;
          std::map<std::string, off_t> sizes;  // each file's size at the last round done
          // A row none of whose rounds got through tells nothing of the work done: on a busy
          // machine the exchanger can win every round, so such a row goes on, up to three times
          // its rounds, until one does.
          for (int i = 0; (i < row.rounds || (done == 0 && i < 3 * row.rounds)) && wrong.empty();
               ++i) {
            const std::size_t failures = d.host.failures().size();
            Outcome outcome;
            try {
              outcome = row.round(d, i);
            } catch (const scenario::HostFailure&) {
            } catch (const rt::Error& e) {
              wrong = "round " + std::to_string(i) + ": error " + std::to_string(e.number()) +
                      " came out of the window: " + e.description();
              break;
            }
            const std::optional<Made>& made = outcome.made;
            const std::string disagrees = row.holds ? row.holds(real, outcome) : "";
            if (!disagrees.empty()) {
              wrong = "round " + std::to_string(i) + ": " + disagrees;
            } else if (d.host.failures().size() > failures) {
              wrong = "round " + std::to_string(i) + ": " + d.host.failures()[failures];
            } else if (!outcome.wrong.empty()) {
              wrong = "round " + std::to_string(i) + ": " + outcome.wrong;
            } else if (made) {
              ++done;
              struct stat st {};
              if (::stat((real + made->name).c_str(), &st) != 0)
                wrong = "round " + std::to_string(i) + ": reported done, and " + made->name +
                        " is not in the folder asked for";
              else if (!made->bytes.empty() && readBytes(real + made->name) != made->bytes)
                wrong = "round " + std::to_string(i) + ": reported done, and " + made->name +
                        " in the folder asked for holds \"" + readBytes(real + made->name) + "\"";
              else if (made->grows && st.st_size <= sizes[made->name])
                wrong = "round " + std::to_string(i) + ": reported done, and " + made->name +
                        " in the folder asked for has not grown (" +
                        std::to_string(sizes[made->name]) + " bytes before, " +
                        std::to_string(st.st_size) + " now)";
              else if (!made->holds.empty() &&
                       readBytes(real + made->name).find(made->holds) == std::string::npos)
                wrong = "round " + std::to_string(i) + ": reported done, and " + made->name +
                        " in the folder asked for does not hold \"" + made->holds + "\"";
              sizes[made->name] = st.st_size;
            } else if (outcome.refusal.empty()) {
              wrong = "round " + std::to_string(i) + ": ended with no message, and nothing done";
            } else {
              ++refused;
              refusals = outcome.refusal;
            }
          }
          if (!wrong.empty()) return wrong;
          std::fprintf(stderr, "%s: %d done, %d refused; the last refusal: %s\n", row.what.c_str(),
                       done, refused, refusals.c_str());
          return std::string(done > 0 ? "some done" : "none done");
        },
        files_test::SystemAccounts::as(person, 077), 110);
    writeBytes(stop, "");
    EXPECT_EQ(exchangerAtWork.told(), row.renamed ? "renamed" : "exchanged");
    ::close(asked);
    EXPECT_EQ(told, "some done");
    EXPECT_EQ(contentsOf(own), before) << "made or changed in the private folder";
    EXPECT_EQ(narrowerThanLent(shared), std::vector<std::string>{});
  }
}

}  // namespace folder_race

using folder_race::runRows;

TEST(ExchangedFolderWindows, NoWindowsWorkLandsInTheFolderALinkExchangedInLeadsTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  runRows(folder_race::rows());
}

TEST(ExchangedFolderWindows, NoListWhoseLookWasRefusedIsReadAsEmpty) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  runRows(folder_race::listReadRows());
}

TEST(ExchangedFolderWindows, NoClearanceListOrPriceLookIsToldUntrueOfTheFolderAskedFor) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  runRows(folder_race::moreRaceRows());
}

TEST(ExchangedFolderWindows, NothingIsToldUntrueOfAFolderRenamedAwayAndBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  runRows(folder_race::renamedRows());
}
