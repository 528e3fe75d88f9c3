#include "services/belonging.h"

#include "core/folders.h"
#include "platform/runtime/strings.h"
#include "services/system.h"

namespace services {

namespace {

// The data folder saved again under another spelling ("pfdata/../pfdata/") is the same folder.
bool sameFolder(const std::string& a, const std::string& b) {
  return a == b || core::SameFolder(a, b);
}

}  // namespace

Belonging::Belonging(const System& sys)
    : folder_(sys.state.PortfolioDataFolder),
      portfolio_(rt::trim(sys.state.CurrentPortfolio)),
      seen_(sys.portfolioNames.size()) {}

std::string Belonging::portfolioNow(const System& sys, bool& deleted) const {
  std::string name = portfolio_;
  deleted = false;
  // Only the names changed in the folder the window read from are its own.
  if (!sameFolder(sys.state.PortfolioDataFolder, folder_)) return name;
  for (std::size_t i = seen_; i < sys.portfolioNames.size(); ++i) {
    const auto& [folder, from, to] = sys.portfolioNames[i];
    // A portfolio of the name in another data folder, renamed or deleted while that folder
    // was in use, is not this one.
    if (deleted || from != name || !sameFolder(folder, folder_)) continue;
    if (to.empty()) deleted = true;
    else name = to;
  }
  return name;
}

Belonging::Target Belonging::target(const System& sys) const {
  bool deleted = false;
  Target t{folder_, portfolioNow(sys, deleted), ""};
  if (portfolio_.empty()) t.why = "No portfolio was selected when it was read.";
  else if (!sameFolder(sys.state.PortfolioDataFolder, folder_))
    t.why = "The data folder has changed since " + portfolio_ + " was read.";
  else if (deleted) t.why = "The portfolio " + portfolio_ + " has been deleted.";
  return t;
}

std::string Belonging::unselected(const System& sys) const {
  const Target t = target(sys);
  if (!t.why.empty() || t.portfolio == rt::trim(sys.state.CurrentPortfolio)) return t.why;
  return "The portfolio " + t.portfolio + " is no longer the selected portfolio.";
}

std::optional<PortfolioLock> LockForWrite(System& sys, const Belonging::Target& target) {
  if (target.portfolio == rt::trim(sys.state.CurrentPortfolio)) return std::nullopt;
  return PortfolioLock(sys.state, target.portfolio);
}

void NotePortfolioName(System& sys, const std::string& from, const std::string& to) {
  sys.portfolioNames.push_back({sys.state.PortfolioDataFolder, rt::trim(from), rt::trim(to)});
}

}  // namespace services
