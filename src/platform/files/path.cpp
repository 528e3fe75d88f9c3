#include "platform/files/path.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <vector>

#include "platform/files/detail.h"
#include "platform/files/names.h"
#include "platform/files/safe_open.h"
#include "platform/files/walk.h"

namespace files {

namespace {

// Looked at without its final "/": with it, the look would follow a link the name is to the
// folder it leads to, and take that folder for what the name holds.
bool entryExists(const std::string& path, struct stat* seen = nullptr) {
  struct stat st {};
  std::string os = detail::osPath(path);
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  return ::lstat(os.c_str(), seen ? seen : &st) == 0;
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

namespace {

// `part` as it lies in the folder `current` ("" or ending in "/"): as given where an entry bears
// it, else its first spelling there without regard to case, else "" (yet to be made). Looked at
// in the folder as walked to and kept, by its descriptor, as what is then done with the name is:
// a folder on the way exchanged for a link meanwhile shows neither the names of the link's target
// nor one folder's names for the look and another's for the spelling (a copy of one of two names
// spelt alike made over the other). A folder that cannot be walked to is looked at by its path;
// what is then done there refuses it. One refused for another account's link on the way is
// refused here: looked at by its path, the link's target would spell the name, and a folder
// given back meanwhile then be asked for a name it does not hold (a file read as missing).
// `looked`, where given, tells whether the folder could be walked to and the name looked for in it.
std::string spelledInKept(const std::string& current, const std::string& part,
                          bool* looked = nullptr) {
  const std::string os = detail::osPath(current + part);
  int err = 0;
  std::string foreign;
  const auto dir = detail::keptFolder(std::string(detail::folderPart(os)), &err, &foreign);
  if (!dir && !foreign.empty()) failForeignLink(foreign);
  if (looked) *looked = dir != nullptr;
  if (!dir) return entryExists(current + part) ? part : detail::spellingIn(current, part);
  struct stat st {};
  const std::string name(detail::namePart(os));
  if (::fstatat(dir->fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return part;
  return detail::spellingIn(current, part, dir->fd());
}

// The path of what is on disk under `path`, case-blind, as resolvePath answers it.
// `seen`, where the path as given names what lies there, what an lstat of it answered (for a
// path ending in "/", of the name without it: a link is seen as the link).
// `lastLooked`, where given, tells whether the last part was looked for in its folder as walked
// to (false where its folder, or a level above it, was missing, so that it stands as given).
std::string spelledOnDisk(std::string_view path, struct stat* seen = nullptr,
                          bool* asGiven = nullptr, bool* lastLooked = nullptr) {
  if (lastLooked) *lastLooked = false;
  if (path.empty()) return {};
  std::string given(path);
  if (entryExists(given, seen)) {
    if (asGiven) *asGiven = true;
    if (lastLooked) *lastLooked = true;
    return given;
  }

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
  std::size_t k = 0;
  // A file yet to be made, or spelt otherwise, in a folder named as it is (a save's or a copy's
  // new file): one look at the folder stands for a look at each level of it.
  if (parts.size() > 1) {
    std::string folder = current;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      folder += parts[i];
      folder += '/';
    }
    folder.pop_back();
    if (entryExists(folder)) {
      current = std::move(folder);
      current += '/';
      k = parts.size() - 1;
    }
  }
  for (; k < parts.size(); ++k) {
    std::string part(parts[k]);
    if (found && part != "." && part != "..") {
      std::string match = k + 1 == parts.size()         ? spelledInKept(current, part, lastLooked)
                          : entryExists(current + part) ? part
                                                        : detail::spellingIn(current, part);
      if (match.empty()) found = false;  // from here on the path names what is yet to be made
      else part = std::move(match);
    }
    current += part;
    if (k + 1 < parts.size()) current += '/';
  }
  if (trailing && !current.empty() && current.back() != '/') current += '/';
  return current;
}

}  // namespace

std::string resolvePath(std::string_view path) {
  struct stat seen {};
  bool asGiven = false;
  std::string resolved = spelledOnDisk(path, &seen, &asGiven);
  if (!resolved.empty())
    detail::refuseForeignLinksOnTheWay(detail::osPath(resolved), asGiven ? &seen : nullptr);
  return resolved;
}

namespace detail {

KeptPath resolveKept(std::string_view path) {
  KeptPath kept;
  bool lastLooked = false;
  kept.resolved = spelledOnDisk(path, nullptr, nullptr, &lastLooked);
  std::string os = osPath(kept.resolved);
  if (os.empty()) return kept;
  const bool folder = os.back() == '/';
  const std::string way = folder ? os : std::string(folderPart(os));
  int err = 0;
  std::string foreign;
  kept.dir = keptFolder(way, &err, &foreign);
  if (!kept.dir) {
    if (!foreign.empty()) failForeignLink(foreign);
    // A folder the walk could not enter is never opened by its name after all: whatever the
    // name leads to by then (a link exchanged in while the walk looked) is not where it was
    // asked. A folder found missing answers as missing (an empty name opens nothing, ENOENT).
    if (err != 0 && err != ENOENT) failErrno(err, kept.resolved);
    if (folder) kept.os = std::move(os);
    return kept;
  }
  if (folder) {
    kept.os = AtName(std::move(os));
    return kept;
  }
  // A level of the way missing as the path was spelt (a folder renamed away and back meanwhile)
  // left the name as given: it is spelt again in the folder as held, so that a file spelt
  // otherwise on disk is never missed for it.
  struct stat st {};
  if (!lastLooked &&
      ::fstatat(kept.dir->fd(), os.substr(way.size()).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
      errno == ENOENT) {
    const std::string in(folderPart(kept.resolved));
    const std::string spelt = spellingIn(in, namePart(kept.resolved), kept.dir->fd());
    if (!spelt.empty()) {
      kept.resolved = in + spelt;
      os = osPath(kept.resolved);
    }
  }
  kept.os = kept.dir->at(os.substr(way.size()));
  return kept;
}

}  // namespace detail

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (detail::foldChar(a[i]) != detail::foldChar(b[i])) return false;
  return true;
}

bool matchesPattern(std::string_view pattern, std::string_view name) {
  return matchFrom(pattern, 0, name, 0);
}

}  // namespace files
