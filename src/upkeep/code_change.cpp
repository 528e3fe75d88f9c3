#include "upkeep/code_change.h"

#include <exception>
#include <optional>
#include <vector>

#include "core/records.h"
#include "core/shared_lists.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"
#include "shell/portfolio_files.h"

namespace upkeep {

namespace {

constexpr std::size_t kCodeOffset = 1, kCodeWidth = 8;  // trading and dividend records alike
constexpr std::size_t kListCodeWidth = 6, kListNameOffset = 6, kListNameWidth = 30;

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Gives every record of the old code the new one; answers whether one changed.
bool changeRecords(std::string& bytes, std::size_t length, std::string_view oldCode,
                   const std::string& newField) {
  bool changed = false;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    if (!CodeMatches(std::string_view(bytes).substr(at + kCodeOffset, kCodeWidth), oldCode))
      continue;
    bytes.replace(at + kCodeOffset, kCodeWidth, newField);
    changed = true;
  }
  return changed;
}

std::string errorText(const std::exception& e) { return e.what(); }

// The rest of the change is made: the words of a list's own save ("Nothing was saved") would
// say too much.
constexpr const char* kListBusy = "being saved by another program just now; try again later";

// The whole change is one transaction: every file it changes is written to a work copy first
// and all are renamed together at the end, so a kill leaves every file old or every file
// changed. A file that cannot be prepared is named and left out (a portfolio's two files
// together), and the rest go on.
struct Change {
  files::AtomicWrites writes;
  std::vector<services::PortfolioLock> locks;      // held until the files are in place
  std::vector<std::string> names;                  // what each work copy is, for a failed commit
  std::optional<core::SharedList::Hold> listHold;  // the codes list, while its copy waits
};

void changePortfolio(core::State& state, const std::string& name, std::string_view oldCode,
                     const std::string& newCode, Change& change, CodeChangeOutcome& outcome) {
  const std::size_t held = change.writes.held();
  // A portfolio another tool made under a name its lock cannot hold is named as the selection
  // names it.
  if (const std::string refusal = shell::foundNameRefusal(name); !refusal.empty()) {
    outcome.failed.push_back(name + ": " + refusal);
    return;
  }
  try {
    services::PortfolioLock lock(state, name);
    if (lock.refused()) {
      outcome.held.push_back(name + " (" + lock.holder() + ")");
      return;
    }
    const std::string newField = padded(newCode, kCodeWidth);
    struct Kind {
      const char* extension;
      std::size_t length;
      std::int64_t (*sort)(std::string&);
    };
    // Only the open portfolio's files are put in order; the others keep their order, and
    // their records marked for removal, until their own next sort.
    const bool open = rt::equalsNoCase(name, rt::trim(state.CurrentPortfolio));
    bool any = false;
    for (const Kind& kind :
         {Kind{".EQU", core::TradingRecord::kLength, core::SortTradingBytes},
          Kind{".DIV", core::DividendRecord::kLength, core::SortDividendBytes}}) {
      const std::string path = state.PortfolioDataFolder + name + kind.extension;
      // A look refused (a link on the way) is never a portfolio without the file, nor is a
      // folder in its place: its reading fails, and the portfolio is named.
      if (!files::fileIsThere(path) && !files::folderExists(path)) continue;
      std::string bytes = files::readFile(path);
      const std::string read = open ? bytes : std::string();
      const bool changed = changeRecords(bytes, kind.length, oldCode, newField);
      if (open) kind.sort(bytes);
      if (!changed && (!open || bytes == read)) continue;
      change.writes.add(path, bytes);
      change.names.push_back(name + kind.extension);
      any = true;
    }
    if (any) change.locks.push_back(std::move(lock));
  } catch (const std::exception& e) {
    change.writes.keepFirst(held);
    change.names.resize(held);
    outcome.failed.push_back(name + ": " + errorText(e));
  }
}

// The first record of the old code in the codes list takes the new code and name; answers
// whether there was one.
bool changeListRecord(std::string& bytes, std::string_view oldCode, const std::string& newCode,
                      const std::string& newName) {
  constexpr std::size_t length = core::ASXCodeRecord::kLength;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    if (!CodeMatches(std::string_view(bytes).substr(at, kListCodeWidth), oldCode)) continue;
    bytes.replace(at, kListCodeWidth, padded(newCode, kListCodeWidth));
    if (!rt::trim(newName).empty())
      bytes.replace(at + kListNameOffset, kListNameWidth, padded(newName, kListNameWidth));
    return true;
  }
  return false;
}

// The codes list is shared with other copies of the program, which may save it while the change
// goes on: it is read again under its lock, held until the change's files are renamed together,
// so a list saved meanwhile is changed as it then stands and none is saved over the change.
struct CodesListChange {
  core::SharedList list;
  bool wanted = false;  // the list held the old code when the step was told
};

void readCodesList(CodesListChange& c, std::string_view oldCode, const std::string& newCode,
                   const std::string& newName, CodeChangeOutcome& outcome) {
  try {
    std::string bytes = c.list.read();
    c.wanted = changeListRecord(bytes, oldCode, newCode, newName);
  } catch (const std::exception& e) {
    outcome.failed.push_back(c.list.fileName() + ": " + errorText(e));
  }
}

void changeCodesList(CodesListChange& c, std::string_view oldCode, const std::string& newCode,
                     const std::string& newName, Change& change, CodeChangeOutcome& outcome) {
  if (!c.wanted) return;
  try {
    change.listHold.emplace(c.list);
    std::string bytes = c.list.read();
    if (changeListRecord(bytes, oldCode, newCode, newName)) {
      change.writes.add(c.list.path(), bytes);
      change.names.push_back(c.list.fileName());
      return;
    }
  } catch (const core::ListBusy&) {
    outcome.failed.push_back(c.list.fileName() + ": " + kListBusy);
  } catch (const std::exception& e) {
    outcome.failed.push_back(c.list.fileName() + ": " + errorText(e));
  }
  change.listHold.reset();  // nothing of the list goes with the change
}

void changePrices(const core::State& state, std::string_view oldCode, const std::string& newCode,
                  Change& change, CodeChangeOutcome& outcome) {
  std::vector<std::string> names;
  try {
    // A folder renamed away keeps its price files: none changed is then told, never "done".
    names = files::listFilesThere(state.MarketValuesFolder + "*.mv");
  } catch (const std::exception& e) {
    outcome.failed.push_back(state.MarketValuesFolder + ": " + errorText(e));
    return;
  }
  for (const std::string& name : names) {
    const std::string path = state.MarketValuesFolder + name;
    try {
      std::string changed;
      const std::string text = files::readFile(path);
      // Every list is written again line by line, so one without the code still takes CR LF
      // line ends; one that would come out as it is needs no write.
      if (ChangeCodeInPrices(text, oldCode, newCode, changed) || changed != text) {
        change.writes.add(path, changed);
        change.names.push_back(name);
      }
    } catch (const std::exception& e) {
      outcome.failed.push_back(name + ": " + errorText(e));
    }
  }
}

}  // namespace

bool CodeMatches(std::string_view stored, std::string_view oldCode) {
  return !oldCode.empty() && rt::upper(rt::trim(stored)) == oldCode;
}

bool ChangeCodeInPrices(std::string_view text, std::string_view oldCode, std::string_view newCode,
                        std::string& changed) {
  changed.clear();
  changed.reserve(text.size() + text.size() / 16);
  bool any = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // A line ends at CR LF, a lone CR or a lone LF, as a line read from a text file does.
    std::size_t end = text.find_first_of("\r\n", at);
    std::size_t next = end;
    if (end == std::string_view::npos) {
      end = next = text.size();
    } else {
      next = end + 1;
      if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    }
    const std::string_view line = text.substr(at, end - at);
    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos && CodeMatches(line.substr(0, comma), oldCode)) {
      changed.append(newCode);
      changed.append(line.substr(comma));
      any = true;
    } else {
      changed.append(line);
    }
    changed.append("\r\n");
    at = next;
  }
  return any;
}

bool CodeInUse(const core::State& state, const std::vector<std::string>& portfolios,
               std::string_view code) {
  const std::string path = core::SharedList::AsxCodes(state).path();
  const auto holds = [&](const std::string& file, std::size_t length, std::size_t offset,
                         std::size_t width) {
    // A look that was refused is told, never taken for a file that does not hold the code.
    if (!files::fileIsThere(file)) return false;
    const std::string bytes = files::readFile(file);
    for (std::size_t at = 0; at + length <= bytes.size(); at += length)
      if (CodeMatches(std::string_view(bytes).substr(at + offset, width), code)) return true;
    return false;
  };
  if (holds(path, core::ASXCodeRecord::kLength, 0, kListCodeWidth)) return true;
  for (const std::string& name : portfolios) {
    const std::string p = rt::trim(name);
    if (p.empty()) continue;
    if (holds(state.PortfolioDataFolder + p + ".EQU", core::TradingRecord::kLength, kCodeOffset,
              kCodeWidth) ||
        holds(state.PortfolioDataFolder + p + ".DIV", core::DividendRecord::kLength, kCodeOffset,
              kCodeWidth))
      return true;
  }
  return false;
}

CodeChangeOutcome ChangeCode(core::State& state, const std::vector<std::string>& portfolios,
                             const std::string& oldCode, const std::string& newCode,
                             const std::string& newName,
                             const std::function<void(const std::string&)>& stage) {
  // Writes beyond one portfolio (it changes the code in every portfolio named and in the price
  // files): no bound of a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  CodeChangeOutcome outcome;
  const std::string from = rt::upper(rt::trim(oldCode));
  const std::string to = rt::upper(rt::trim(newCode));
  const auto tell = [&](const char* text) {
    if (stage) stage(text);
  };
  // What an earlier save left unfinished in these folders is settled before any file is read,
  // and no other save of them runs until the change is in place.
  std::optional<files::SaveScope> scope;
  try {
    std::vector<std::string> folders{state.PortfolioDataFolder,
                                     core::SharedList::AsxCodes(state).path()};
    if (files::folderExists(state.MarketValuesFolder)) folders.push_back(state.MarketValuesFolder);
    scope.emplace(folders);
  } catch (const rt::Error& e) {
    outcome.refused = e.description();
    return outcome;
  }
  Change change;
  tell("Changing Portfolios");
  for (const std::string& name : portfolios)
    if (!rt::trim(name).empty()) changePortfolio(state, rt::trim(name), from, to, change, outcome);
  tell("Changing ASX List");
  CodesListChange codes{core::SharedList::AsxCodes(state)};
  readCodesList(codes, from, to, rt::trim(newName), outcome);
  tell("Changing Market Value Lists");
  changePrices(state, from, to, change, outcome);
  // Held only now, so that other copies' saves of the list wait for the renames alone, not
  // for the market value files.
  changeCodesList(codes, from, to, rt::trim(newName), change, outcome);
  try {
    change.writes.commit();
  } catch (const files::SaveProblem& e) {
    // Past its commit point the change is made: whoever next uses the folder finishes it.
    if (e.unfinished()) {
      outcome.unfinished = e.description();
    } else {
      for (const std::string& name : change.names)
        outcome.failed.push_back(name + ": " + errorText(e));
    }
  } catch (const std::exception& e) {
    for (const std::string& name : change.names)
      outcome.failed.push_back(name + ": " + errorText(e));
  }
  change.listHold.reset();
  return outcome;
}

std::string CodeChangeMessage(const CodeChangeOutcome& outcome) {
  if (!outcome.refused.empty()) return outcome.refused;
  const std::string later = outcome.unfinished.empty() ? "" : "\r\n" + outcome.unfinished;
  if (outcome.held.empty() && outcome.failed.empty())
    return "FILES CHECKED AND CHANGES MADE" + later;
  std::string text;
  if (!outcome.held.empty()) {
    text += "Not changed, in use on another computer:";
    for (const std::string& h : outcome.held) text += "\r\n" + h;
  }
  if (!outcome.failed.empty()) {
    text += std::string(text.empty() ? "" : "\r\n") + "Could not be changed:";
    for (const std::string& f : outcome.failed) text += "\r\n" + f;
  }
  return text + "\r\nEverything else was changed." + later;
}

}  // namespace upkeep
