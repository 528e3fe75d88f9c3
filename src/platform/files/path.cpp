#include "platform/files/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/files/detail.h"
#include "platform/files/hold.h"
#include "platform/files/testing.h"
#include "platform/runtime/encoding.h"

namespace files {

namespace {

bool entryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(detail::osPath(path).c_str(), &st) == 0;
}

std::atomic<std::size_t>& listings() {
  static std::atomic<std::size_t> count{0};
  return count;
}

// Calls `entry` with every name of `folder` ("" for the current folder); false when the folder
// cannot be listed.
template <class Entry>
bool listFolder(const std::string& folder, Entry entry) {
  DIR* dir = ::opendir(detail::osPath(folder.empty() ? std::string(".") : folder).c_str());
  if (!dir) return false;
  ++listings();
  while (dirent* e = ::readdir(dir)) {
    std::string name = rt::fromUtf8(e->d_name);
    if (name != "." && name != "..") entry(std::move(name));
  }
  ::closedir(dir);
  return true;
}

// A folder's names by their spelling without regard to case, each with its spellings.
using Spellings = std::unordered_map<std::string, std::vector<std::string>>;

// The names of the folders this process holds, by the taking of each hold (hold.h), so that a
// folder spelt two ways has one list.
struct HeldNames {
  std::mutex mutex;
  std::map<std::uint64_t, Spellings> byTaking;
  std::set<std::uint64_t> scanned;  // the holds whose folder was scanned for one name
};
HeldNames& heldNames() {
  static HeldNames n;
  return n;
}

// The first in name order of the spellings of `wanted` (folded), or "".
std::string firstOf(const Spellings& names, const std::string& wanted) {
  auto it = names.find(wanted);
  if (it == names.end() || it->second.empty()) return {};
  return *std::min_element(it->second.begin(), it->second.end());
}

// The first in name order of the entries of `folder` that are `wanted` (folded), or "".
std::string scanFor(const std::string& folder, const std::string& wanted) {
  std::vector<std::string> matches;
  listFolder(folder, [&](std::string entry) {
    if (detail::fold(entry) == wanted) matches.push_back(std::move(entry));
  });
  return matches.empty() ? std::string() : *std::min_element(matches.begin(), matches.end());
}

// The entry of `folder` ("" for the current folder, else ending in "/") that bears `name`
// without regard to case; empty when there is none. In a held folder the first look-up of a
// hold only scans the listing (most holds save one file and look once); the second keeps the
// folder's names for the rest of the hold.
std::string caseBlindEntry(const std::string& folder, std::string_view name) {
  const std::string wanted = detail::fold(name);
  const std::uint64_t taking = detail::holdTaking(detail::osPath(folder));
  if (taking == 0) return scanFor(folder, wanted);
  HeldNames& held = heldNames();
  std::lock_guard guard(held.mutex);
  if (held.scanned.insert(taking).second) return scanFor(folder, wanted);
  auto it = held.byTaking.find(taking);
  if (it == held.byTaking.end()) {
    Spellings names;
    if (!listFolder(folder, [&](std::string entry) {
          names[detail::fold(entry)].push_back(std::move(entry));
        }))
      return {};
    it = held.byTaking.emplace(taking, std::move(names)).first;
  }
  return firstOf(it->second, wanted);
}

// The names known for the hold of the folder of `resolvedPath`, for a change of `name` there;
// nothing when that folder is not held. A change in a held folder reached by a spelling its
// hold does not know of cannot be placed, and every name known is let go.
template <class Change>
void noteChange(std::string_view resolvedPath, Change change) {
  std::string_view path = resolvedPath;
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::string_view name = detail::namePart(path);
  if (name.empty() || name == "." || name == "..") return;
  HeldNames& held = heldNames();
  const std::uint64_t taking = detail::holdTaking(detail::osPath(detail::folderPart(path)));
  std::lock_guard guard(held.mutex);
  if (taking == 0) {
    held.byTaking.clear();
    return;
  }
  auto it = held.byTaking.find(taking);
  if (it != held.byTaking.end()) change(it->second[detail::fold(name)], std::string(name));
}

bool matchFrom(std::string_view p, std::size_t i, std::string_view n, std::size_t j) {
  while (i < p.size()) {
    char c = p[i];
    if (c == '*') {
      while (i < p.size() && p[i] == '*') ++i;
      if (i == p.size()) return true;
      for (std::size_t k = j; k <= n.size(); ++k)
        if (matchFrom(p, i, n, k)) return true;
      return false;
    }
    if (c == '?') {
      if (j < n.size() && matchFrom(p, i + 1, n, j + 1)) return true;
      // None, where the name ends or its next character is a dot.
      return (j == n.size() || n[j] == '.') && matchFrom(p, i + 1, n, j);
    }
    if (c == '.' && j == n.size()) {
      bool wildRest = i + 1 == p.size() || p[i + 1] == '*' || p[i + 1] == '?';
      if (!wildRest) return false;
      ++i;
      continue;
    }
    if (j == n.size() || detail::foldChar(c) != detail::foldChar(n[j])) return false;
    ++i;
    ++j;
  }
  return j == n.size();
}

}  // namespace

std::string resolvePath(std::string_view path) {
  if (path.empty()) return {};
  std::string given(path);
  if (entryExists(given)) return given;

  bool absolute = path.front() == '/';
  bool trailing = path.back() == '/';
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= path.size();) {
    auto slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }

  std::string current = absolute ? "/" : "";
  bool found = true;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    std::string part(parts[k]);
    if (found && part != "." && part != ".." && !entryExists(current + part)) {
      std::string match = caseBlindEntry(current, part);
      if (match.empty()) found = false;  // from here on the path names what is yet to be made
      else part = std::move(match);
    }
    current += part;
    if (k + 1 < parts.size()) current += '/';
  }
  if (trailing && !current.empty() && current.back() != '/') current += '/';
  return current;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (detail::foldChar(a[i]) != detail::foldChar(b[i])) return false;
  return true;
}

bool matchesPattern(std::string_view pattern, std::string_view name) {
  return matchFrom(pattern, 0, name, 0);
}

std::size_t folderListings() { return listings(); }

}  // namespace files

namespace files::detail {

void countListing() { ++listings(); }

void noteMade(std::string_view resolvedPath) {
  noteChange(resolvedPath, [](std::vector<std::string>& spellings, std::string name) {
    if (std::find(spellings.begin(), spellings.end(), name) == spellings.end())
      spellings.push_back(std::move(name));
  });
}

void noteGone(std::string_view resolvedPath) {
  noteChange(resolvedPath, [](std::vector<std::string>& spellings, const std::string& name) {
    spellings.erase(std::remove(spellings.begin(), spellings.end(), name), spellings.end());
  });
}

void forgetNames(std::uint64_t taking) {
  HeldNames& held = heldNames();
  std::lock_guard guard(held.mutex);
  if (taking == 0) {
    held.byTaking.clear();
    held.scanned.clear();
  } else {
    held.byTaking.erase(taking);
    held.scanned.erase(taking);
  }
}

}  // namespace files::detail
