// A hostile round over the operations on the data folder that the race table did not reach, or
// reached under the exchange alone: a portfolio deleted, portfolios combined, a code changed,
// every portfolio checked, the transactions sorted (and a list sorted in its window), a workbook
// exported and a file restored, each while another account renames the folder (or its parent)
// away and back, or exchanges it with a link to the person's private folder. Each round is told
// truly of what the folder asked for then holds; nothing of the person's lands in, or is read
// from, the private folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "framework/windows.h"
#include "lists/srn_window.h"
#include "lists/windows.h"
#include "maintenance/backup_window.h"
#include "maintenance/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/strings.h"
#include "platform/ui/input.h"
#include "program/folder_race.h"
#include "program/folder_race_rounds.h"
#include "shell/main_window.h"
#include "upkeep/index_numbers.h"
#include "upkeep/index_window.h"
#include "upkeep/windows.h"

namespace folder_race {
namespace {

// The data folder and its parent, each raced by the exchange and by the rename.
struct Raced {
  const char* folder;
  bool renamed;
  std::string way;
};
const Raced kDataFolder[] = {
    {"pfdata", false, ", the data folder exchanged"},
    {"zerb/pfdata", false, ", the data folder's parent exchanged"},
    {"pfdata", true, ", the data folder renamed away and back"},
    {"zerb/pfdata", true, ", the data folder's parent renamed away and back"},
};

// The industry class a trading record's bytes hold, as the check writes it (32-bit, little
// endian, at its offset).
int classOfLot(const std::string& bytes, std::size_t record = 0) {
  const std::size_t at = record * core::TradingRecord::kLength + 236;
  if (bytes.size() < at + 4) return -1;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int>(v);
}

// The names a message lists after `heading` up to the end of its line, ", " between them.
bool namedAfter(const std::string& told, const std::string& heading, const std::string& name) {
  const auto at = told.find(heading);
  if (at == std::string::npos) return false;
  std::string line = told.substr(at + heading.size());
  line = line.substr(0, line.find("\r\n"));
  for (std::size_t from = 0; from <= line.size();) {
    const auto comma = line.find(", ", from);
    const std::string item = rt::trim(
        line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (item == name || item == name + ".") return true;
    if (comma == std::string::npos) break;
    from = comma + 2;
  }
  return false;
}

// ---- Check Portfolios

// Alpha and Beta, each a parcel of BHP with no class, and the codes list giving BHP class 005:
// the check run from the Tools menu, answered Yes. Told nothing, both parcels hold class 5;
// told which were checked and which could not be, exactly those checked hold it and the others
// are as they were, the link named; told anything else, both are as they were and the link
// named. A portfolio is never said to be in use on another computer: none is.
const char* const kChecked[] = {"Alpha", "Beta"};
void checkSetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.TempFolder = d.home.dir() + "work/";
  fs::create_directories(s.TempFolder);
  d.app.form<shell::Main>().show();
}
Outcome portfoliosChecked(Desk& d, int) {
  for (const char* name : kChecked) writeBytes(d.real + name + ".Equ", lotOf("BHP", 1));
  const std::size_t before = d.host.messages().size();
  input::choose(d.app.form<shell::Main>().mnuCPF);
  Outcome o;
  o.told = toldSince(d.host, before, {"This procedure checks all portfolios"});
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  std::vector<std::string> classed, unclassed;
  for (const char* name : kChecked)
    (classOfLot(readBytes(d.real + name + ".Equ")) == 5 ? classed : unclassed).push_back(name);
  if (o.told.empty()) {
    if (!unclassed.empty()) o.wrong = "told nothing, and " + unclassed.front() + " was not checked";
    else o.made = Made{"Alpha.Equ", ""};
    return o;
  }
  o.refusal = o.told;
  if (o.told.find("in use on another computer") != std::string::npos) {
    o.wrong = "told \"" + o.told + "\", and no other computer holds a portfolio";
    return o;
  }
  if (!namesTheLink(o.told)) {
    o.wrong = "told no link: \"" + o.told + "\"";
    return o;
  }
  for (const char* name : kChecked) {
    const bool checked = namedAfter(o.told, "Checked: ", name);
    const bool isClassed = classOfLot(readBytes(d.real + name + ".Equ")) == 5;
    if (checked != isClassed)
      o.wrong = "told \"" + o.told + "\", and " + name + (isClassed ? " was" : " was not") +
                " checked";
  }
  return o;
}

// ---- Sort Transactions

// A parcel of `code`.
std::string lotsOf(const std::vector<std::string>& codes) {
  std::string bytes;
  for (const std::string& c : codes) bytes += lotOf(c, 1);
  return bytes;
}
// A dividend of BHP of the day given.
std::string dividendsOf(const std::vector<std::string>& days) {
  std::string bytes;
  for (const std::string& day : days) {
    core::DividendRecord dividend;
    dividend.Code = "BHP";
    dividend.DivDate = day;
    dividend.DivType = "D";
    dividend.Franked = rt::Currency::fromDouble(50);
    bytes += dividend.write();
  }
  return bytes;
}
// The codes of a trading file's parcels, or the days of a dividend file's dividends, in order.
std::vector<std::string> codesOf(const std::string& bytes) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
       at += core::TradingRecord::kLength)
    out.push_back(codeOfLot(bytes.substr(at, core::TradingRecord::kLength)));
  return out;
}
std::vector<std::string> daysOf(const std::string& bytes) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + core::DividendRecord::kLength <= bytes.size();
       at += core::DividendRecord::kLength)
    out.push_back(rt::trim(core::DividendRecord::read(
                               std::string_view(bytes).substr(at, core::DividendRecord::kLength))
                               .DivDate));
  return out;
}

void sortSetUp(Desk& d, const std::string& folder) {
  core::State& s = d.sys->state;
  s.PortfolioDataFolder = folder + "/";
  s.CurrentPortfolio = "Growth";
  s.EquityFileName = "Growth.Equ";
  s.DividendFileName = "Growth.Div";
  s.OptionFileName = "Growth.Opt";
  s.DepositFileName = "Growth.Dep";
  s.PropertyFileName = "Growth.Pro";
  s.Font2Name = "Arial";
  s.Font2Size = "10";
  d.app.form<shell::Main>().show();
}
// Growth's parcels and dividends written out of order, then sorted from the Edit menu. Told
// "SORTING COMPLETED", both files are in order; told which files were sorted and which were left
// as they were, each is as told, the link named; a file is never told sorted that was not.
Outcome transactionsSorted(Desk& d, int) {
  const std::string lots = lotsOf({"XYZ", "BHP"}),
                    dividends = dividendsOf({"20050101", "20040101"});
  writeBytes(d.real + "Growth.Equ", lots);
  writeBytes(d.real + "Growth.Div", dividends);
  const std::size_t before = d.host.messages().size();
  input::choose(d.app.form<shell::Main>().mnuTransSort);
  Outcome o;
  o.told = everyMessageSince(d.host, before);
  if (o.told.find("The save is not finished") != std::string::npos) return o;
  const std::string nowLots = readBytes(d.real + "Growth.Equ"),
                    nowDividends = readBytes(d.real + "Growth.Div");
  const bool lotsSorted = codesOf(nowLots) == std::vector<std::string>{"BHP", "XYZ"},
             dividendsSorted = daysOf(nowDividends) ==
                               std::vector<std::string>{"20040101", "20050101"};
  const bool lotsAsWere = nowLots == lots, dividendsAsWere = nowDividends == dividends;
  if (o.told == "SORTING COMPLETED ") {
    if (!lotsSorted || !dividendsSorted)
      o.wrong = std::string("told \"SORTING COMPLETED\", and ") +
                (lotsSorted ? "Growth.Div" : "Growth.Equ") + " is out of order";
    else o.made = Made{"Growth.Equ", ""};
    return o;
  }
  o.refusal = o.told;
  if (!namesTheLink(o.told)) {
    o.wrong = "told no link: \"" + o.told + "\"";
    return o;
  }
  const std::pair<const char*, std::pair<bool, bool>> files[] = {
      {"Growth.Equ", {lotsSorted, lotsAsWere}}, {"Growth.Div", {dividendsSorted, dividendsAsWere}}};
  for (const auto& [file, state] : files) {
    const auto [sorted, asWere] = state;
    const bool toldSorted = namedAfter(o.told, "Sorted: ", file),
               toldLeft = namedAfter(o.told, "Left as they were: ", file);
    if (toldSorted && !sorted)
      o.wrong = "told \"" + o.told + "\", and " + file + " is out of order";
    else if (toldLeft && !asWere) o.wrong = "told \"" + o.told + "\", and " + file + " was changed";
    else if (!toldSorted && !toldLeft)
      o.wrong = "told \"" + o.told + "\", which names neither sorted nor left " + file;
  }
  return o;
}

// ---- A list sorted in its window

// The S.R.N list, out of order, opened from the menu, sorted from its Edit menu and saved: told
// nothing, the file holds the list in order; told anything else, it is as it was and the link
// named.
Outcome srnSorted(Desk& d, int round) {
  const std::string unsorted = srnRecord("XYZ", "I0099999") + srnRecord("BHP", "I0012345");
  const std::string sorted = srnRecord("BHP", "I0012345") + srnRecord("XYZ", "I0099999");
  writeBytes(d.real + "Growth.SRN", unsorted);
  const ListWindowAtWork sortedList = {
      "Growth.SRN",
      [](Desk& desk) -> ui::Form* {
        desk.app.form<lists::SRNO>().show();
        return desk.app.find<lists::SRNO>();
      },
      [](Desk&, ui::Form& f) {
        auto& w = static_cast<lists::SRNO&>(f);
        return gridHolds(w.SS1, "I0012345") && gridHolds(w.SS1, "I0099999");
      },
      [sorted](Desk&, ui::Form& f, int, const std::string&) -> std::optional<std::string> {
        auto& w = static_cast<lists::SRNO&>(f);
        input::choose(w.imSort);
        input::choose(w.mnSave);
        return sorted;
      }};
  return listOpened(d, round, sortedList);
}

// The index numbers list of the program's folder, out of order, opened, sorted from its Edit
// menu and saved: told nothing, the file holds the same quarters in date order; told anything
// else, it is as it was and the link named.
Outcome indexNumbersSorted(Desk& d, int round) {
  const std::string later = upkeep::IndexBytesFromRows({{"31/3/95", "114.7"}}),
                    earlier = upkeep::IndexBytesFromRows({{"31/12/94", "128.3"}});
  writeBytes(d.real + "Indexnos.dat", later + earlier);
  // A window a refused save kept open from the round before is closed unsaved: the round's
  // own opens the list afresh.
  if (auto* left = d.app.find<upkeep::IndexNos>(); left && left->loaded()) {
    d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
    left->unload();
  }
  const ListWindowAtWork sortedList = {
      "Indexnos.dat",
      [](Desk& desk) -> ui::Form* {
        desk.app.form<upkeep::IndexNos>().show();
        return desk.app.find<upkeep::IndexNos>();
      },
      [](Desk&, ui::Form& f) {
        auto& w = static_cast<upkeep::IndexNos&>(f);
        return gridHolds(w.SS1, "128.3") && gridHolds(w.SS1, "114.7");
      },
      [sorted = earlier + later](Desk&, ui::Form& f, int,
                                 const std::string&) -> std::optional<std::string> {
        auto& w = static_cast<upkeep::IndexNos&>(f);
        input::choose(w.imSort);
        input::choose(w.mnSave);
        return sorted;
      }};
  return listOpened(d, round, sortedList);
}

// ---- A file restored alone

// Smith.Equ given the round's bytes in the backup folder, then restored alone from the restore
// window ("Restore Selected File"). Told " File copied ", the data folder holds the round's
// bytes; told anything else, it holds what it held, and the folder is named (a refusal of the
// portfolio's selection again, after the copy, is told after it naming the folder).
Outcome oneRestored(Desk& d, int round) {
  const std::string name = "Smith.Equ", bytes = roundBytes(name, round);
  writeBytes(d.source + name, bytes);
  const std::string was = readBytes(d.dest + name);
  const std::size_t before = d.host.messages().size();
  auto& main = d.app.form<shell::Main>();
  input::choose(main.mnuRd);
  if (auto* w = d.app.find<maintenance::PFBak>(); w && w->visible()) {
    for (int i = 0; i < w->File1.listCount(); ++i)
      if (w->File1.List(i) == name) input::clickItem(w->File1, i);
    if (w->File1.listIndex() >= 0 && w->File1.List(w->File1.listIndex()) == name)
      input::click(w->Command2);
  }
  std::string told;
  for (std::size_t i = before; i < d.host.messages().size(); ++i) {
    const auto& m = d.host.messages()[i];
    if (m.title == "Copy selected file" || m.prompt.rfind("Any files with the same name", 0) == 0)
      continue;
    told += (told.empty() ? "" : "\r\n") + m.prompt;
  }
  if (auto* w = d.app.find<maintenance::PFBak>(); w && w->Command1.enabled())
    input::click(w->Command1);
  if (ui::Form* paths = d.app.find("PFPath"); paths && paths->loaded()) paths->unload();
  Outcome o;
  o.told = told;
  const std::string now = readBytes(d.dest + name);
  const std::string copied = " File copied ";
  if (told == copied || told.rfind(copied + "\r\n", 0) == 0) {
    if (now != bytes) o.wrong = "told \"" + told + "\", and " + name + " holds \"" + now + "\"";
    else if (told != copied && !namesTheLink(told.substr(copied.size() + 2)))
      o.wrong = "told \"" + told + "\" after the copy, naming no link";
    else o.made = Made{name, bytes};
    return o;
  }
  o.refusal = told;
  // A folder renamed away as the restore looked for it, told so and cancelled: nothing copied.
  const bool toldMissing = !gMoved.empty() &&
                           told.rfind("Directory not found - creating " + gMoved, 0) == 0;
  if (now != was) o.wrong = "told \"" + told + "\", and " + name + " was restored";
  else if (!toldMissing && !namesTheLink(told)) o.wrong = "told no link: \"" + told + "\"";
  return o;
}

std::vector<Row> hostileRows() {
  const shell_test::DefineWindows none = [](services::System&) {};
  const std::vector<std::pair<std::string, std::string>>
      combining = {{"Alpha.Equ", ""}, {"Beta.Equ", ""}, {"Total.Equ", ""}},
      changing = {{"Growth.Equ", lotOf("BHP", 1)}, {"ASXCodes.lst", codesList()}},
      checking = {{"Alpha.Equ", lotOf("BHP", 1)},
                  {"Beta.Equ", lotOf("BHP", 1)},
                  {"ASXCodes.lst", codesList()}},
      sorting = {{"Growth.Equ", ""}, {"Growth.Div", ""}}, srn = {{"Growth.SRN", ""}},
      runData = {{"QEL.ini", ""}, {"Smith.Equ", "equ"}, {"Smith.Div", "div"}, {"Jones.Equ", "equ"}};
  std::vector<Row> out;
  // As many rounds as the table's rows of the same work run, each row well under a minute.
  auto add = [&out](Row row, bool renamed, int rounds = 300) {
    row.renamed = renamed;
    row.rounds = rounds;
    out.push_back(std::move(row));
  };
  for (const Raced& r : kDataFolder) {
    // The exchange rows of the table drive these three under the exchange already.
    if (r.renamed) {
      add({"a portfolio deleted" + r.way,
           r.folder,
           none,
           renameSetUp,
           portfolioDeleted,
           {"Alpha.Equ", "Alpha.Div", "Beta.Equ", "Beta.Div"},
           {{"Keep.Equ", "keep"}}},
          true);
      add({"portfolios combined" + r.way,
           r.folder,
           maintenance::DefineMaintenanceWindows,
           renameSetUp,
           combined,
           {"Total.Equ", "Alpha.Equ"},
           combining},
          true);
      add({"a code changed" + r.way,
           r.folder,
           upkeep::DefineUpkeepWindows,
           codeChangeSetUp,
           codeChanged,
           {"Growth.Equ", "ASXCodes.lst"},
           changing},
          true);
    }
    add({"every portfolio checked" + r.way,
         r.folder,
         none,
         checkSetUp,
         portfoliosChecked,
         {"Alpha.Equ", "Beta.Equ", "ASXCodes.lst", "QEL.ini"},
         checking},
        r.renamed);
    add({"the transactions sorted" + r.way,
         r.folder,
         none,
         sortSetUp,
         transactionsSorted,
         {"Growth.Equ", "Growth.Div", "Growth.Opt", "Growth.Dep", "Growth.Pro", "Growth.CB"},
         sorting},
        r.renamed);
    add({"the S.R.N list sorted and saved" + r.way,
         r.folder,
         lists::DefineListWindows,
         srnSetUp,
         srnSorted,
         {"Growth.SRN"},
         srn},
        r.renamed);
    add({"the index numbers list sorted and saved" + r.way,
         r.folder,
         upkeep::DefineUpkeepWindows,
         brokersSetUp,
         indexNumbersSorted,
         {"Indexnos.dat", "Indexnos.bak"},
         {{"Indexnos.dat", ""}}},
        r.renamed);
    for (const bool dataFolder : {true, false}) {
      if (!dataFolder && std::string(r.folder) != "pfdata") continue;
      add({std::string("a file restored alone") + (dataFolder ? r.way
                                                   : r.renamed
                                                       ? ", the backup folder renamed away and back"
                                                       : ", the backup folder exchanged"),
           dataFolder ? r.folder : "pfbak",
           maintenance::DefineMaintenanceWindows,
           [dataFolder](Desk& d, const std::string& f) {
             if (dataFolder) dataExchangedSetUp(d, f, true);
             else backupExchangedSetUp(d, f, true);
           },
           oneRestored,
           {"QEL.ini", "Smith.Equ", "Smith.Div", "Jones.Equ"},
           runData},
          r.renamed);
    }
  }
  // The workbook: the exchange rows of the table race its folder and a folder on the way.
  for (const char* folder : {"export", "reports/export"})
    add({std::string("a report's grid exported to a workbook, ") +
             (std::string(folder) == "export" ? "its folder" : "a folder on the way") +
             " renamed away and back",
         folder,
         reports::DefineFrameworkWindows,
         exportSetUp,
         exported,
         {"Round0.xls", "Round1.xls"}},
        true);
  return out;
}

}  // namespace
}  // namespace folder_race

TEST(HostileFolderOps, NothingIsToldUntrueOfAFolderRenamedOrExchangedUnderTheDataFoldersWork) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  folder_race::runRows(folder_race::hostileRows());
}
