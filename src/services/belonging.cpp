#include "services/belonging.h"

#include "core/folders.h"
#include "platform/runtime/strings.h"
#include "platform/ui/form.h"
#include "services/system.h"
#include "services/tasks.h"

namespace services {

namespace {

// The data folder saved again under another spelling ("pfdata/../pfdata/") is the same folder.
bool sameFolder(const std::string& a, const std::string& b) {
  return a == b || core::SameFolder(a, b);
}

// Portfolio names are file names, found without regard to case.
bool samePortfolio(const std::string& a, const std::string& b, bool exactCase = false) {
  return exactCase ? a == b : rt::equalsNoCase(a, b);
}

}  // namespace

Belonging::Belonging(const System& sys)
    : folder_(sys.state.PortfolioDataFolder),
      portfolio_(rt::trim(sys.state.CurrentPortfolio)),
      seen_(sys.portfolioNames.size()) {}

std::string Belonging::portfolioNow(const System& sys, const std::string& read,
                                    bool& deleted) const {
  std::string name = read;
  deleted = false;
  // Only the names changed in the folder the window read from are its own.
  if (!sameFolder(sys.state.PortfolioDataFolder, folder_)) return name;
  for (std::size_t i = seen_; i < sys.portfolioNames.size(); ++i) {
    const auto& [folder, from, to, exactCase] = sys.portfolioNames[i];
    // A portfolio of the name in another data folder, renamed or deleted while that folder
    // was in use, is not this one; nor is a twin spelt in other letters.
    if (deleted || !samePortfolio(from, name, exactCase) || !sameFolder(folder, folder_)) continue;
    if (to.empty()) deleted = true;
    else name = to;
  }
  return name;
}

Belonging::Target Belonging::target(const System& sys) const {
  if (portfolio_.empty())
    return {folder_, portfolio_, "No portfolio was selected when it was read."};
  return targetOf(sys, portfolio_);
}

Belonging::Target Belonging::targetOf(const System& sys, const std::string& portfolio) const {
  const std::string read = rt::trim(portfolio);
  bool deleted = false;
  Target t{folder_, portfolioNow(sys, read, deleted), ""};
  if (!sameFolder(sys.state.PortfolioDataFolder, folder_))
    t.why = "The data folder has changed since " + read + " was read.";
  else if (deleted) t.why = "The portfolio " + t.portfolio + " has been deleted.";
  return t;
}

bool Belonging::folderInUse(const System& sys) const {
  return sameFolder(sys.state.PortfolioDataFolder, folder_);
}

bool Belonging::answersByName(const System& sys) const {
  if (folder_ != sys.state.PortfolioDataFolder) return false;
  for (std::size_t i = seen_; i < sys.portfolioNames.size(); ++i)
    if (sys.portfolioNames[i].folder != folder_) return false;
  return true;
}

bool AsksToSave::saveableNow(const System& sys) const {
  const Belonging* belongs = belonging();
  return belongs && belongs->target(sys).why.empty();
}

std::string Belonging::unselected(const System& sys) const {
  const Target t = target(sys);
  if (!t.why.empty() || samePortfolio(t.portfolio, rt::trim(sys.state.CurrentPortfolio)))
    return t.why;
  return "The portfolio " + t.portfolio + " is no longer the selected portfolio.";
}

std::optional<PortfolioLock> LockForWrite(System& sys, const Belonging::Target& target) {
  if (samePortfolio(target.portfolio, rt::trim(sys.state.CurrentPortfolio))) return std::nullopt;
  return PortfolioLock(sys.state, target.portfolio);
}

void NotePortfolioName(System& sys, const std::string& from, const std::string& to,
                       bool exactCase) {
  sys.portfolioNames.push_back(
      {sys.state.PortfolioDataFolder, rt::trim(from), rt::trim(to), exactCase});
}

bool AskBeforeFolderChange(System& sys) {
  const auto asked = [&sys](ui::Form& window) -> const AsksToSave* {
    const auto* asks = dynamic_cast<const AsksToSave*>(&window);
    // Typing that could not be saved even now is no longer the change's to take.
    return asks && asks->unsaved() && asks->saveableNow(sys) ? asks : nullptr;
  };
  // As at the program's end, a refusal that no answer changes comes before any window closes:
  // those closed first would be gone for a change that is not made.
  if (!CloseWindows(
          sys,
          [&asked](ui::Form& w) {
            const AsksToSave* asks = asked(w);
            return asks && asks->refusesToClose();
          },
          true))
    return false;
  return CloseWindows(
      sys, [&asked](ui::Form& w) { return asked(w) != nullptr; }, true);
}

}  // namespace services
