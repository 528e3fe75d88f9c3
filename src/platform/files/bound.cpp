#include "platform/files/bound.h"

#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/files/detail.h"
#include "platform/files/path.h"
#include "platform/files/testing.h"

namespace files {

namespace detail {
std::atomic<bool> boundIsSet{false};
}  // namespace detail

namespace {

std::atomic<const WriteBound*> current{nullptr};

// Every refusal made, for the tests: one a test did not provoke is a fault it must show.
struct Refusals {
  std::mutex mutex;
  std::vector<std::string> made;
};
Refusals& refusals() {
  static Refusals r;
  return r;
}

[[noreturn]] void refuse(std::string text) {
  {
    std::lock_guard lock(refusals().mutex);
    refusals().made.push_back(text);
  }
  throw OutsideBound(text);
}

void setCurrent(const WriteBound* bound, bool wide) {
  current.store(bound);
  detail::boundIsSet.store(bound != nullptr && !wide);
}

bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && detail::fold(a) == detail::fold(b);
}

}  // namespace

FolderId folderId(std::string_view folder) {
  std::string r;
  try {
    r = folder.empty() ? std::string(".") : resolvePath(folder);
  } catch (...) {
    // A folder that cannot be looked at now (another account's link on the way) is none: the
    // change itself is refused on its own cause.
    return {};
  }
  if (r.empty()) return {};
  struct stat st {};
  if (::stat(detail::osPath(r).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string portfolioOfFile(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos) return {};
  const std::string ext = detail::fold(name.substr(dot));
  // The files every portfolio may have (the copies of a duplicate, the kinds of a backup).
  static constexpr const char* kKinds[] = {".EQU", ".DIV", ".CB",  ".CBK", ".COA", ".AL",  ".ABK",
                                           ".ADJ", ".PRO", ".DEP", ".OPT", ".HIN", ".SRN", ".BNK"};
  for (const char* kind : kKinds)
    if (ext == kind) return std::string(name.substr(0, dot));
  // A bank statement: ".b" and the bank's number.
  if (ext.size() > 2 && ext.compare(0, 2, ".B") == 0 &&
      ext.find_first_not_of("0123456789", 2) == std::string::npos)
    return std::string(name.substr(0, dot));
  return {};
}

WriteBound::WriteBound(std::string_view dataFolder, std::vector<std::string> portfolios,
                       const std::vector<std::string>& otherFolders)
    : previous_(current.load()),
      own_{std::string(dataFolder), std::move(portfolios), otherFolders} {
  setCurrent(this, false);
}

WriteBound::WriteBound(const Names& names) : previous_(current.load()), names_(names) {
  setCurrent(this, false);
}

void WriteBound::lookAtFolders() const {
  if (looked_) return;
  looked_ = true;
  data_ = folderId(names_.dataFolder);
  others_.clear();
  for (const std::string& name : names_.otherFolders) others_.push_back(folderId(name));
}

WriteBound::WriteBound(Wide) : previous_(current.load()), wide_(true) { setCurrent(this, true); }

WriteBound::~WriteBound() { setCurrent(previous_, previous_ && previous_->wide_); }

bool WriteBound::allows(std::string_view portfolio) const {
  for (const std::string& p : names_.portfolios)
    if (sameNoCase(p, portfolio)) return true;
  return false;
}

std::string WriteBound::describe() const {
  const auto& portfolios = names_.portfolios;
  std::string text = "the portfolio";
  if (portfolios.size() != 1) text += "s";
  for (std::size_t i = 0; i < portfolios.size(); ++i) text += (i ? ", " : " ") + portfolios[i];
  text += " of the folder " + names_.dataFolder;
  for (const std::string& name : names_.otherFolders) text += " and the folder " + name;
  return text;
}

void WriteBound::check(std::string_view resolved) const {
  if (wide_) return;
  lookAtFolders();
  const std::string_view folder = detail::folderPart(resolved);
  const FolderId id = folderId(folder);
  // A data folder that could not be looked at as the bound was set is looked at again.
  const bool inData = id.same(data_.there ? data_ : folderId(names_.dataFolder));
  bool inOthers = false;
  for (const FolderId& other : others_) inOthers = inOthers || id.same(other);
  bool outside = false;
  // A portfolio's file of the data folder in use, or of the one read: only the bound's own.
  const std::string portfolio = portfolioOfFile(detail::namePart(resolved));
  if (!portfolio.empty() && (inData || id.same(folderId(detail::folderNamedFor("data")))))
    outside = !inData || !allows(portfolio);
  // Any file of the market values folder in use that the work did not read from.
  if (!inData && !inOthers) {
    const std::string values = detail::folderNamedFor("values");
    if (!values.empty() && id.same(folderId(values))) outside = true;
  }
  if (outside)
    refuse("A change to " + std::string(resolved) + " was refused: the work may change only " +
           describe() + ".");
}

bool WriteBound::allowsAsGiven(std::string_view path) const {
  if (wide_) return true;
  if (names_.dataFolder.empty() || detail::folderPart(path) != names_.dataFolder) return false;
  const std::string portfolio = portfolioOfFile(detail::namePart(path));
  return portfolio.empty() || allows(portfolio);
}

void WriteBound::checkPortfolio(std::string_view folder, std::string_view portfolio) const {
  if (wide_) return;
  lookAtFolders();
  if (!folderId(folder).same(data_.there ? data_ : folderId(names_.dataFolder)) ||
      !allows(portfolio))
    refuse("A change to the lock of " + std::string(portfolio) + " in " + std::string(folder) +
           " was refused: the work may change only " + describe() + ".");
}

const WriteBound* writeBound() { return current.load(); }

std::vector<std::string> takeBoundRefusals() {
  std::lock_guard lock(refusals().mutex);
  return std::exchange(refusals().made, {});
}

void checkPortfolioChange(std::string_view folder, std::string_view portfolio) {
  if (!detail::boundIsSet.load(std::memory_order_relaxed)) return;
  if (const WriteBound* bound = current.load()) bound->checkPortfolio(folder, portfolio);
}

void detail::refuseOutsideBound(std::string_view path) {
  const WriteBound* bound = current.load();
  // A handler's own writes, into the folder it read as it spells it, cost no look: every handler
  // runs within a bound.
  if (!bound || bound->allowsAsGiven(path)) return;
  const std::string resolved = resolvePath(path);
  bound->check(resolved.empty() ? path : std::string_view(resolved));
}

}  // namespace files
