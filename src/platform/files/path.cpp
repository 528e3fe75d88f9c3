#include "platform/files/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// A folder kept by the kernel's notices of its changes (inotify): every name made, renamed or
// removed there, by any process of this computer, is told in order, so its names listed once
// stay right between holds and a run of many holds lists it once, not once for each.
struct Watched {
  std::pair<std::uint64_t, std::uint64_t> id;  // the folder's device and inode
  Spellings names;
  std::uint64_t used = 0;  // when it was last looked in
};

// The names of the folders this process holds, by the taking of each hold (hold.h), so that a
// folder spelt two ways has one list; and the folders kept by notices.
struct HeldNames {
  std::mutex mutex;
  std::map<std::uint64_t, Spellings> byTaking;
  std::set<std::uint64_t> scanned;  // the holds whose folder was scanned for one name
  int notices = -1;                 // the inotify instance, made at the first folder kept
  pid_t noticesOwner = 0;
  bool noNotices = false;                    // the system gives this process none
  std::unordered_map<int, Watched> watched;  // by watch
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> watchOf;
  std::uint64_t lookUps = 0;
};
HeldNames& heldNames() {
  static HeldNames n;
  return n;
}

bool& unwatchedFolders() {
  static bool on = false;
  return on;
}

// How many folders one process keeps by notices: the data folder, a backup folder and a few
// others; the one looked in longest ago makes way, since the system's count of watches is
// shared.
constexpr std::size_t kMostWatched = 16;

// Local file systems only: a share's notices tell only of this computer's changes, and its
// names are changed from others, so a folder there is listed for each hold.
bool toldOfEveryChange(int dirFd) {
  struct statfs fs {};
  if (::fstatfs(dirFd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x01021994UL:  // tmpfs
    case 0x858458F6UL:  // ramfs
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlay: every writer of this computer goes through its mount
      return true;
    default: return false;
  }
}

void unwatch(HeldNames& held, int wd) {
  auto it = held.watched.find(wd);
  if (it == held.watched.end()) return;
  held.watchOf.erase(it->second.id);
  held.watched.erase(it);
  ::inotify_rm_watch(held.notices, wd);
}

void unwatchAll(HeldNames& held) {
  for (const auto& [wd, w] : held.watched) ::inotify_rm_watch(held.notices, wd);
  held.watched.clear();
  held.watchOf.clear();
}

// Takes in the notices waiting: each folder's names as they are now, or the folder let go when
// its notices may have been lost (the queue ran over) or it is gone.
void takeNotices(HeldNames& held) {
  if (held.notices < 0) return;
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(held.notices, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // EAGAIN: none waiting
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (e->mask & IN_Q_OVERFLOW) {
        unwatchAll(held);
        continue;
      }
      auto it = held.watched.find(e->wd);
      if (it == held.watched.end()) continue;
      if (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        unwatch(held, e->wd);
        continue;
      }
      if (e->len == 0) continue;
      std::string name = rt::fromUtf8(e->name);  // the kernel pads the name with NULs
      std::vector<std::string>& spellings = it->second.names[detail::fold(name)];
      const auto found = std::find(spellings.begin(), spellings.end(), name);
      if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
        if (found == spellings.end()) spellings.push_back(std::move(name));
      } else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) {
        if (found != spellings.end()) spellings.erase(found);
      }
    }
  }
}

// The names of `folder` as they are now, kept by notices (a folder not kept yet is listed and
// kept from now on), or nothing where no notices can keep them. The caller holds the mutex.
const Spellings* keptNames(HeldNames& held, const std::string& folder) {
  if (held.noticesOwner != ::getpid()) {
    // A child made by fork shares its parent's queue: it reads none of it, and starts its own.
    if (held.notices >= 0) ::close(held.notices);
    held.notices = -1;
    held.noticesOwner = ::getpid();
    held.watched.clear();
    held.watchOf.clear();
  }
  const std::string os = detail::osPath(folder.empty() ? std::string(".") : folder);
  struct stat st {};
  if (::stat(os.c_str(), &st) != 0) return nullptr;
  const std::pair<std::uint64_t, std::uint64_t> id{st.st_dev, st.st_ino};
  takeNotices(held);
  if (auto it = held.watchOf.find(id); it != held.watchOf.end()) {
    Watched& w = held.watched.at(it->second);
    w.used = ++held.lookUps;
    return &w.names;
  }
  if (held.noNotices || unwatchedFolders()) return nullptr;
  if (held.notices < 0) {
    held.notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (held.notices < 0) {
      held.noNotices = true;
      return nullptr;
    }
  }
  // The watch and the listing are of the folder opened once, whatever its path names meanwhile;
  // the notices of what changed between the two are taken in on top of the listing, in order,
  // and leave each name as the last of them did.
  const int dirFd = ::open(os.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return nullptr;
  struct stat opened {};
  if (::fstat(dirFd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino ||
      !toldOfEveryChange(dirFd)) {
    ::close(dirFd);
    return nullptr;
  }
  const int wd = ::inotify_add_watch(held.notices,
                                     ("/proc/self/fd/" + std::to_string(dirFd)).c_str(),
                                     IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                         IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
  // No /proc, or the account's watches all taken: no folder is kept for the rest of the run.
  if (wd < 0 && (errno == ENOENT || errno == ENOSPC)) held.noNotices = true;
  DIR* dir = wd < 0 ? nullptr : ::fdopendir(dirFd);
  if (!dir) {
    if (wd >= 0) ::inotify_rm_watch(held.notices, wd);
    ::close(dirFd);
    return nullptr;
  }
  ++listings();
  Spellings names;
  while (dirent* e = ::readdir(dir)) {
    std::string name = rt::fromUtf8(e->d_name);
    if (name != "." && name != "..") names[detail::fold(name)].push_back(std::move(name));
  }
  ::closedir(dir);
  if (held.watched.size() >= kMostWatched) {
    const auto oldest = std::min_element(
        held.watched.begin(), held.watched.end(),
        [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    unwatch(held, oldest->first);
  }
  held.watched[wd] = Watched{id, std::move(names), ++held.lookUps};
  held.watchOf[id] = wd;
  return &held.watched[wd].names;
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
// without regard to case; empty when there is none. A folder the kernel tells of every change
// is listed once, at its first look-up, and kept by its notices. Otherwise (a share), in a
// held folder the first look-up of a hold only scans the listing (most holds save one file and
// look once); the second keeps the folder's names for the rest of the hold.
std::string caseBlindEntry(const std::string& folder, std::string_view name) {
  const std::string wanted = detail::fold(name);
  const std::uint64_t taking = detail::holdTaking(detail::osPath(folder));
  HeldNames& held = heldNames();
  std::lock_guard guard(held.mutex);
  if (const Spellings* kept = keptNames(held, folder)) return firstOf(*kept, wanted);
  if (taking == 0) return scanFor(folder, wanted);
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

void imitateUnwatchedFolders(bool on) {
  unwatchedFolders() = on;
  detail::forgetNames();
}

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
    if (held.noticesOwner == ::getpid()) unwatchAll(held);
  } else {
    held.byTaking.erase(taking);
    held.scanned.erase(taking);
  }
}

}  // namespace files::detail
