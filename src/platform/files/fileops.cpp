#include "platform/files/fileops.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "platform/files/detail.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/runtime/memory.h"

namespace files {

using detail::fail;
using detail::failErrno;
using detail::osPath;

namespace {

// The folder of a path, resolved, ending in "/" ("" for the current folder).
std::string resolvedFolderOf(std::string_view path) {
  std::string_view folder = detail::folderPart(path);
  if (folder.empty()) return {};
  std::string r = resolvePath(folder);
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

std::optional<struct stat> statOf(const std::string& resolved) {
  struct stat st {};
  if (::stat(osPath(resolved).c_str(), &st) != 0) return std::nullopt;
  return st;
}

bool isOrdinaryFile(const std::string& resolved) {
  auto st = statOf(resolved);
  return st && S_ISREG(st->st_mode) && !detail::isHiddenName(detail::namePart(resolved));
}

bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

void sortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string fa = detail::fold(a), fb = detail::fold(b);
    return fa != fb ? fa < fb : a < b;
  });
}

// Every entry of a resolved folder, Windows-1252 names, "." and ".." left out.
template <typename Keep>
std::vector<std::string> entries(const std::string& folder, Keep keep) {
  std::vector<std::string> out;
  DIR* dir = ::opendir(osPath(folder.empty() ? std::string(".") : folder).c_str());
  if (!dir) return out;
  while (dirent* e = ::readdir(dir)) {
    std::string name = rt::fromUtf8(e->d_name);
    if (name == "." || name == ".." || detail::isHiddenName(name)) continue;
    if (keep(name)) out.push_back(std::move(name));
  }
  ::closedir(dir);
  sortNames(out);
  return out;
}

// A pipe, device or socket in a shared folder is refused, never waited for.
int openOrThrow(const std::string& resolved, int flags, mode_t mode = 0666) {
  return openRegular(osPath(resolved), flags, resolved, mode);
}

void syncFile(const std::string& resolved) {
  int fd = openOrThrow(resolved, O_RDONLY);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  if (rc != 0 && err != EINVAL) failErrno(err, resolved);
}

}  // namespace

// ---- Listings ----

std::vector<std::string> listFiles(std::string_view pathPattern) {
  std::string folder = resolvedFolderOf(pathPattern);
  std::string pattern(detail::namePart(pathPattern));
  if (pattern.empty()) pattern = "*";
  return entries(folder, [&](const std::string& name) {
    return matchesPattern(pattern, name) && isOrdinaryFile(folder + name);
  });
}

std::vector<std::string> listFolders(std::string_view folder) {
  std::string f = folder.empty() ? std::string() : resolvePath(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  return entries(f, [&](const std::string& name) {
    auto st = statOf(f + name);
    return st && S_ISDIR(st->st_mode);
  });
}

std::vector<std::string> listNameDotAny(std::string_view folder, std::string_view name) {
  std::string f = folder.empty() ? std::string() : resolvePath(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  std::string prefix = std::string(name) + ".";
  return entries(f, [&](const std::string& entry) {
    return entry.size() >= prefix.size() &&
           sameName(std::string_view(entry).substr(0, prefix.size()), prefix) &&
           isOrdinaryFile(f + entry);
  });
}

// ---- Tests ----

bool fileExists(std::string_view path) {
  try {
    if (path.empty()) return false;
    if (path.back() == '/' || hasWildcard(detail::namePart(path))) return !listFiles(path).empty();
    return isOrdinaryFile(resolvePath(path));
  } catch (...) {
    return false;
  }
}

bool folderExists(std::string_view path) {
  try {
    if (path.empty()) return false;
    auto st = statOf(resolvePath(path));
    return st && S_ISDIR(st->st_mode);
  } catch (...) {
    return false;
  }
}

bool fileHasData(std::string_view path) {
  try {
    if (!fileExists(path)) return false;
    auto st = statOf(resolvePath(path));
    return st && S_ISREG(st->st_mode) && st->st_size > 0;
  } catch (...) {
    return false;
  }
}

// ---- Whole files ----

std::int64_t fileSize(std::string_view path) {
  std::string r = resolvePath(path);
  struct stat st {};
  if (::stat(osPath(r).c_str(), &st) != 0) failErrno(errno, r);
  if (!S_ISREG(st.st_mode)) fail(53);
  return static_cast<std::int64_t>(st.st_size);
}

FileStamp fileStamp(std::string_view path) {
  struct stat st {};
  // The name as spelt is what the case-blind lookup takes first: only a miss needs the search
  // (this is asked before each lookup of a cached table, so it must stay cheap).
  if (::stat(osPath(path).c_str(), &st) != 0 && ::stat(osPath(resolvePath(path)).c_str(), &st) != 0)
    return {};
  if (!S_ISREG(st.st_mode)) return {};
  FileStamp f;
  f.exists = true;
  f.device = static_cast<std::uint64_t>(st.st_dev);
  f.inode = static_cast<std::uint64_t>(st.st_ino);
  f.size = static_cast<std::int64_t>(st.st_size);
  f.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return f;
}

std::string readFile(std::string_view path) { return readFile(path, 0); }

std::string readFile(std::string_view path, std::size_t room) {
  std::string r = resolvePath(path);
  int fd = openOrThrow(r, O_RDONLY);
  // Read straight into a buffer of the file's size: large files (sorts, batches) then cost one
  // copy and no regrowth. The size is only a first guess; the file may change meanwhile.
  struct stat st {};
  std::size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? std::size_t(st.st_size) : 0;
  std::string out;
  out.reserve(size + 1 + room);
  rt::takeMemoryNow(out.data(), size + 1 + room);
  out.resize(size + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == out.size()) out.resize(out.size() * 2 + 65536);
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      failErrno(err, r);
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(have);
  return out;
}

// A read-only file is not replaced: renaming a new copy over it would slip past its
// protection, where the original's writes failed with 75 and left it as it was. Read-only is
// no write permission for anyone (so it holds for root too) or none for this process.
static void refuseReadOnly(const std::string& target, const std::optional<struct stat>& existing) {
  if (!existing) return;
  if ((existing->st_mode & 0222) == 0 || ::access(osPath(target).c_str(), W_OK) != 0) fail(75);
}

namespace {

// A finished, flushed work copy beside the file it is to replace.
using WorkCopy = AtomicWrites::Copy;

std::function<void(std::size_t)>& commitHook() {
  static std::function<void(std::size_t)> hook;
  return hook;
}
void atStep(std::size_t step) {
  if (commitHook()) commitHook()(step);
}

// ---- Who wrote a work copy ----
// A work copy is named "." + the file's name + ".~" + the writer + "~" + its process id + "~"
// and six letters or digits (mkstemp's), e.g. ".Growth.AL.~pc1-3fa07c21~4711~a8Bc2Q": a
// folder shared by several computers then tells whose copy it is and whether that writer can
// still need it. The writer is the host name (cut, "~" and "/" replaced) and a hash of the
// machine id, as two containers may share one host name.

std::string fnvHex(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char out[9];
  std::snprintf(out, sizeof out, "%08x", static_cast<unsigned>(hash));
  return out;
}

const std::string& thisWriter() {
  static const std::string writer = [] {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) name[0] = 0;
    std::string host(name);
    if (host.size() > 24) host.resize(24);
    for (char& c : host)
      if (c == '~' || c == '/' || static_cast<unsigned char>(c) < 32) c = '_';
    if (host.empty()) host = "host";
    std::string id;
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      int fd = ::open(path, O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      char buf[64] = {};
      ssize_t n = ::read(fd, buf, sizeof buf - 1);
      ::close(fd);
      if (n > 0) {
        id.assign(buf, static_cast<std::size_t>(n));
        break;
      }
    }
    return host + "-" + fnvHex("zerb-work:" + id);
  }();
  return writer;
}

std::string writerTag() { return "~" + thisWriter() + "~" + std::to_string(::getpid()) + "~"; }

bool isRandomPart(std::string_view s) {
  return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

struct Writer {
  std::string host;
  long pid = 0;
};

// The writer and process of a name ending "~writer~pid~XXXXXX", or nothing.
std::optional<Writer> writerOf(std::string_view n) {
  if (n.size() < 10 || !isRandomPart(n.substr(n.size() - 6)) || n[n.size() - 7] != '~')
    return std::nullopt;
  std::string_view rest = n.substr(0, n.size() - 7);
  const std::size_t pidStart = rest.rfind('~');
  if (pidStart == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(pidStart + 1);
  if (pid.empty() || pid.size() > 9 ||
      !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  rest = rest.substr(0, pidStart);
  const std::size_t hostStart = rest.rfind('~');
  if (hostStart == std::string_view::npos || hostStart + 1 == rest.size()) return std::nullopt;
  return Writer{std::string(rest.substr(hostStart + 1)), std::stol(std::string(pid))};
}

// A work copy of this program: the writer's form, or the older ".name.XXXXXX" that names no
// writer.
bool isNamedWorkCopy(std::string_view n) {
  if (n.size() < 2 || n[0] != '.') return false;
  auto writer = writerOf(n);
  if (!writer) return false;
  const std::size_t tag = n.size() - 7 - std::to_string(writer->pid).size() - 1 -
                          writer->host.size() - 1;
  return tag >= 2 && n[tag - 1] == '.';
}
bool isOlderWorkCopy(std::string_view n) {
  if (n.size() < 10 || n[0] != '.' || n[n.size() - 7] != '.') return false;
  return isRandomPart(n.substr(n.size() - 6));
}

// ---- The journal of a transaction ----
// A commit of several files first writes, beside its first file, a journal named
// ".~journal~writer~pid~XXXXXX" (itself written to a work copy, flushed and renamed into
// place), then renames the work copies, deletes what the transaction deletes, flushes the
// folders and removes the journal. The writer holds an flock on the journal until it is
// gone, so that no one finishes a transaction still running. The journal is text:
//
//   ZERB transaction journal 1\n
//   R <size> <inode> <length>:<work copy> <length>:<file>\n    one per file replaced
//   D <length>:<file>\n                                       one per file deleted
//   END\n
//
// Paths are the operating system's; one inside the journal's folder is written relative to
// it (so the folder may be reached by another path later), any other in full. The size and
// inode are the work copy's: a copy still there with both is complete, and a file that has
// the inode is the copy already renamed.
constexpr std::string_view kJournalPrefix = ".~journal~";
constexpr std::string_view kJournalHeading = "ZERB transaction journal 1\n";

bool isJournalName(std::string_view n) {
  return n.substr(0, kJournalPrefix.size()) == kJournalPrefix && writerOf(n).has_value();
}

struct JournalEntry {
  char kind = 'R';
  std::int64_t size = 0;
  std::uint64_t inode = 0;
  std::string work, target;  // operating-system paths
};

std::string osFolder(const std::string& resolvedFolder) {
  return resolvedFolder.empty() ? std::string() : osPath(resolvedFolder);
}

std::string relativeTo(const std::string& osFolderPath, const std::string& path) {
  if (!osFolderPath.empty() && path.compare(0, osFolderPath.size(), osFolderPath) == 0)
    return path.substr(osFolderPath.size());
  return path;
}
std::string inFolder(const std::string& osFolderPath, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return osFolderPath + path;
}

std::string journalText(const std::string& folder, const std::vector<JournalEntry>& entries) {
  std::string text(kJournalHeading);
  auto field = [&](const std::string& path) {
    const std::string p = relativeTo(folder, path);
    text += std::to_string(p.size()) + ":" + p;
  };
  for (const JournalEntry& e : entries) {
    if (e.kind == 'R') {
      text += "R " + std::to_string(e.size) + " " + std::to_string(e.inode) + " ";
      field(e.work);
      text += " ";
    } else {
      text += "D ";
    }
    field(e.target);
    text += "\n";
  }
  text += "END\n";
  return text;
}

// The entries of a journal's text, or nothing when it is not one whole journal.
std::optional<std::vector<JournalEntry>> parseJournal(const std::string& folder,
                                                      std::string_view text) {
  if (text.substr(0, kJournalHeading.size()) != kJournalHeading) return std::nullopt;
  std::size_t at = kJournalHeading.size();
  auto number = [&](std::uint64_t& out) {
    std::size_t start = at;
    out = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
      out = out * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    return at > start;
  };
  auto expect = [&](char c) { return at < text.size() && text[at++] == c; };
  auto path = [&](std::string& out) {
    std::uint64_t length = 0;
    if (!number(length) || !expect(':') || length > text.size() - at) return false;
    out = inFolder(folder, std::string(text.substr(at, length)));
    at += length;
    return !out.empty();
  };
  std::vector<JournalEntry> entries;
  for (;;) {
    if (text.substr(at) == "END\n") return entries;
    JournalEntry e;
    if (at >= text.size()) return std::nullopt;
    e.kind = text[at++];
    if (!expect(' ')) return std::nullopt;
    if (e.kind == 'R') {
      std::uint64_t size = 0;
      if (!number(size) || !expect(' ') || !number(e.inode) || !expect(' ') || !path(e.work) ||
          !expect(' '))
        return std::nullopt;
      e.size = static_cast<std::int64_t>(size);
    } else if (e.kind != 'D') {
      return std::nullopt;
    }
    if (!path(e.target) || !expect('\n')) return std::nullopt;
    entries.push_back(std::move(e));
  }
}

void syncFolderOf(const std::string& osPathOfFile) {
  const std::size_t slash = osPathOfFile.rfind('/');
  if (slash == std::string::npos) {
    detail::syncFolder("");
    return;
  }
  const std::string folder = osPathOfFile.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Finishes or undoes the transaction of the journal at `journal` (operating-system path)
// unless its writer still runs it. Answers the work copies that a running transaction still
// needs (empty when it was finished or undone).
std::vector<std::string> settleJournal(const std::string& folder, const std::string& journal,
                                       bool& settled) {
  settled = false;
  int fd = openLockFile(journal, false);  // writable where it may be: NFS locks need it
  if (fd < 0) return {};
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  std::string text;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  const auto entries = parseJournal(folder, text);
  if (lockFile(fd, LOCK_EX | LOCK_NB) != 0) {
    // Its writer is still at it: what it names stays.
    std::vector<std::string> needed;
    if (entries)
      for (const JournalEntry& e : *entries)
        if (e.kind == 'R') needed.push_back(e.work);
    return needed;
  }
  // Finished (and removed) by its writer or another reader between the open and the lock.
  struct stat byName {
  }, byFd{};
  if (::stat(journal.c_str(), &byName) != 0 || ::fstat(fd, &byFd) != 0 ||
      byName.st_ino != byFd.st_ino || byName.st_dev != byFd.st_dev)
    return {};
  // A journal is written whole before it is given its name; one that does not read whole
  // names nothing to be trusted and goes (its work copies are then orphans).
  if (entries) {
    enum class State { Waiting, Renamed, Lost };
    std::vector<State> states;
    bool anyRenamed = false, anyLost = false;
    for (const JournalEntry& e : *entries) {
      if (e.kind != 'R') continue;
      struct stat st {};
      State s = State::Lost;
      if (::lstat(e.work.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode) && st.st_size == e.size && st.st_ino == e.inode) s = State::Waiting;
      } else if (::stat(e.target.c_str(), &st) == 0 && st.st_ino == e.inode) {
        s = State::Renamed;
      }
      anyRenamed = anyRenamed || s == State::Renamed;
      anyLost = anyLost || s == State::Lost;
      states.push_back(s);
    }
    std::vector<std::string> folders;
    auto touched = [&](const std::string& path) {
      const std::string f = path.substr(0, path.rfind('/') + 1);
      if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
    };
    std::size_t k = 0;
    if (!anyLost || anyRenamed) {
      // Roll forward: once a file is renamed the transaction has happened; the rest follow.
      for (const JournalEntry& e : *entries) {
        if (e.kind == 'R') {
          const State s = states[k++];
          if (s == State::Waiting && ::rename(e.work.c_str(), e.target.c_str()) == 0)
            touched(e.target);
          else if (s == State::Lost) ::unlink(e.work.c_str());
        } else if (::unlink(e.target.c_str()) == 0) {
          touched(e.target);
        }
      }
    } else {
      // Undone: a copy is missing or not whole and nothing has been renamed, so every file is
      // still as it was.
      for (const JournalEntry& e : *entries)
        if (e.kind == 'R' && ::unlink(e.work.c_str()) == 0) touched(e.work);
    }
    for (const std::string& f : folders) syncFolderOf(f);
  }
  ::unlink(journal.c_str());
  syncFolderOf(journal);
  settled = true;
  return {};
}

// How long another computer's work copy is kept: long enough for any write still running
// there (a large file over a slow network), short enough that a small disk does not fill up.
constexpr std::time_t kForeignCopyAge = 30 * 60;

bool processRuns(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A work copy no transaction names: left by a writer that is gone, it is removed. A copy of
// this computer goes once its process has ended; another computer's once it is older than
// its writes could take; one of the older form, which names no writer, once a day old.
bool orphanGoes(const std::string& name, const struct stat& st, std::time_t now) {
  if (auto writer = writerOf(name)) {
    if (isJournalName(name)) return false;
    if (!isNamedWorkCopy(name)) return false;
    if (writer->host == thisWriter()) return !processRuns(writer->pid);
    return st.st_mtime < now - kForeignCopyAge;
  }
  return isOlderWorkCopy(name) && st.st_mtime < now - 24 * 60 * 60;
}

// The folder as the operating system names it, ending in "/" ("" for the current folder).
std::string osFolderOf(std::string_view folder) {
  if (folder.empty()) return {};
  std::string r;
  try {
    r = resolvePath(folder);
  } catch (...) {
    r = std::string(folder);
  }
  if (!r.empty() && r.back() != '/') r += '/';
  return osPath(r);
}

int settleFolder(const std::string& os) {
  DIR* dir = ::opendir(os.empty() ? "." : os.c_str());
  if (!dir) return 0;
  std::vector<std::string> journals, copies;
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] != '.') continue;
    std::string_view n(e->d_name);
    if (isJournalName(n)) journals.emplace_back(n);
    else if (isNamedWorkCopy(n) || isOlderWorkCopy(n)) copies.emplace_back(n);
  }
  ::closedir(dir);
  std::sort(journals.begin(), journals.end());
  int settled = 0;
  std::set<std::string> needed;
  for (const std::string& j : journals) {
    bool done = false;
    for (std::string& work : settleJournal(os, os + j, done)) needed.insert(std::move(work));
    settled += done ? 1 : 0;
  }
  const std::time_t now = std::time(nullptr);
  for (const std::string& n : copies) {
    const std::string path = os + n;
    struct stat st {};
    if (needed.count(path) || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (orphanGoes(n, st, now)) ::unlink(path.c_str());
  }
  return settled;
}

// The first write into a folder in a run settles it, so that even a single file's save
// finds what a killed save left; a commit of several files settles its folders every time.
void settleOnce(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> done;
  {
    std::lock_guard lock(mutex);
    if (!done.insert(folder).second) return;
  }
  settleFolder(osFolderOf(folder));
}

WorkCopy makeWorkCopy(std::string_view path,
                      const std::function<void(int fd, const std::string&)>& fill) {
  std::string target = resolvePath(path);
  std::string folder(detail::folderPart(target));
  std::string name(detail::namePart(target));
  if (name.empty()) fail(52);
  if (!folder.empty()) {
    auto st = statOf(folder);
    if (!st) fail(76);
    if (!S_ISDIR(st->st_mode)) fail(76);
  }
  auto existing = statOf(target);
  if (existing && S_ISDIR(existing->st_mode)) fail(75);
  refuseReadOnly(target, existing);

  settleOnce(folder);
  std::string work = osPath(folder + "." + name + "." + writerTag() + "XXXXXX");
  int fd = ::mkstemp(work.data());
  if (fd < 0) failErrno(errno, target);
  auto discard = [&] {
    ::close(fd);
    ::unlink(work.c_str());
  };
  struct stat st {};
  try {
    ::fchmod(fd, existing ? (existing->st_mode & 07777) : 0644);
    fill(fd, target);
    if (::fsync(fd) != 0) failErrno(errno, target);
    if (::fstat(fd, &st) != 0) failErrno(errno, target);
  } catch (...) {
    discard();
    throw;
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(work.c_str());
    failErrno(err, target);
  }
  return {std::move(work), std::move(target), std::move(folder),
          static_cast<std::int64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino)};
}

WorkCopy writeWorkCopy(std::string_view path, std::string_view bytes) {
  return makeWorkCopy(
      path, [&](int fd, const std::string& target) { detail::writeAll(fd, bytes, -1, target); });
}

// A copy of `source` (resolved) streamed through a buffer of bounded size: a file of any
// length costs the same memory.
WorkCopy copyWorkCopy(const std::string& source, std::string_view to) {
  auto st = statOf(source);
  if (!st) failErrno(ENOENT, source);
  if (S_ISDIR(st->st_mode)) fail(53);
  int in = openOrThrow(source, O_RDONLY);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{in};
  return makeWorkCopy(to, [&](int fd, const std::string& target) {
    constexpr std::size_t kChunk = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
      ssize_t n = ::read(in, buffer.get(), kChunk);
      if (n < 0) {
        if (errno == EINTR) continue;
        failErrno(errno, source);
      }
      if (n == 0) break;
      detail::writeAll(fd, std::string_view(buffer.get(), static_cast<std::size_t>(n)), -1, target);
    }
  });
}

// Renames the copy over its file; on failure the copy is removed.
void putInPlace(const WorkCopy& copy) {
  if (::rename(copy.work.c_str(), osPath(copy.target).c_str()) != 0) {
    int err = errno;
    ::unlink(copy.work.c_str());
    failErrno(err, copy.target);
  }
}

// The journal of a commit in place and locked; removing it ends the transaction.
class Journal {
 public:
  Journal(const std::string& folder, const std::vector<JournalEntry>& entries) {
    const std::string os = osFolder(folder);
    const std::string text = journalText(os, entries);
    std::string name = os + std::string(kJournalPrefix) + thisWriter() + "~" +
                       std::to_string(::getpid()) + "~XXXXXX";
    // The journal's own name is taken first (empty, and not yet a journal to anyone: it does
    // not read whole), then its text goes to a work copy that is renamed over it.
    int placeholder = ::mkstemp(name.data());
    if (placeholder < 0) failErrno(errno, folder);
    ::close(placeholder);
    path_ = name;
    const std::size_t slash = name.rfind('/');
    std::string work = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) +
                       "." + name.substr(slash == std::string::npos ? 0 : slash + 1) + "." +
                       writerTag() + "XXXXXX";
    fd_ = ::mkstemp(work.data());
    if (fd_ < 0) {
      int err = errno;
      ::unlink(path_.c_str());
      failErrno(err, folder);
    }
    try {
      detail::writeAll(fd_, text, -1, folder);
      if (::fsync(fd_) != 0) failErrno(errno, folder);
      if (::flock(fd_, LOCK_EX) != 0) failErrno(errno, folder);
      if (::rename(work.c_str(), path_.c_str()) != 0) failErrno(errno, folder);
    } catch (...) {
      ::close(fd_);
      ::unlink(work.c_str());
      ::unlink(path_.c_str());
      throw;
    }
    syncFolderOf(path_);
  }
  ~Journal() {
    if (fd_ >= 0) ::close(fd_);
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  // The transaction is over: the journal goes, and with it the lock.
  void remove() {
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

void setCommitHook(std::function<void(std::size_t step)> hook) { commitHook() = std::move(hook); }

int recoverTransactions(std::string_view folder) {
  try {
    return settleFolder(osFolderOf(folder));
  } catch (...) {
    return 0;
  }
}

void writeFileAtomic(std::string_view path, std::string_view bytes) {
  const WorkCopy copy = writeWorkCopy(path, bytes);
  putInPlace(copy);
  detail::syncFolder(copy.folder);
}

void writeFilesAtomic(const std::vector<FileBytes>& batch) { writeFilesAtomic(batch, {}); }

void writeFilesAtomic(const std::vector<FileBytes>& batch,
                      const std::function<void(std::size_t renamed)>& progress) {
  AtomicWrites writes;
  for (const FileBytes& file : batch) writes.add(file.path, file.bytes);
  writes.commit(progress);
}

AtomicWrites::~AtomicWrites() {
  for (std::size_t i = renamed_; i < copies_.size(); ++i) ::unlink(copies_[i].work.c_str());
}

void AtomicWrites::keep(Copy copy) {
  // A file given twice gets its last bytes, in the place of its first.
  for (Copy& earlier : copies_) {
    if (earlier.target == copy.target) {
      ::unlink(earlier.work.c_str());
      earlier = std::move(copy);
      return;
    }
  }
  try {
    copies_.push_back(std::move(copy));
  } catch (...) {
    ::unlink(copy.work.c_str());
    throw;
  }
}

void AtomicWrites::keepFirst(std::size_t n) {
  while (copies_.size() > n && copies_.size() > renamed_) {
    ::unlink(copies_.back().work.c_str());
    copies_.pop_back();
  }
}

void AtomicWrites::add(std::string_view path, std::string_view bytes) {
  keep(writeWorkCopy(path, bytes));
}

void AtomicWrites::addCopy(std::string_view from, std::string_view to) {
  keep(copyWorkCopy(resolvePath(from), to));
}

void AtomicWrites::remove(std::string_view path) {
  std::string target = resolvePath(path);
  if (detail::namePart(target).empty()) fail(52);
  if (std::find(removals_.begin(), removals_.end(), target) == removals_.end())
    removals_.push_back(std::move(target));
}

void AtomicWrites::commit(const std::function<void(std::size_t renamed)>& progress) {
  // What a killed save left in these folders is finished or undone before this one goes on.
  std::vector<std::string> folders;
  auto touched = [&](const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  };
  for (const Copy& copy : copies_) touched(copy.folder);
  for (const std::string& target : removals_) touched(std::string(detail::folderPart(target)));
  for (const std::string& folder : folders) recoverTransactions(folder);
  atStep(0);

  // One file alone is replaced by one rename, which is atomic without a journal.
  std::optional<Journal> journal;
  if (copies_.size() + removals_.size() > 1) {
    std::vector<JournalEntry> entries;
    for (const Copy& copy : copies_)
      entries.push_back({'R', copy.size, copy.inode, copy.work, osPath(copy.target)});
    for (const std::string& target : removals_) entries.push_back({'D', 0, 0, {}, osPath(target)});
    journal.emplace(folders.front(), entries);
  }
  atStep(1);
  if (progress) progress(0);
  std::size_t step = 1;
  while (renamed_ < copies_.size()) {
    const WorkCopy& copy = copies_[renamed_];
    try {
      putInPlace(copy);  // which removes the copy when it fails
    } catch (...) {
      // With a journal, the rest is left to it: the next to touch the folder finishes the
      // renames (or undoes them when this was the first). Without, there is nothing else.
      renamed_ = journal ? copies_.size() : renamed_ + 1;
      for (const std::string& folder : folders) detail::syncFolder(folder);
      throw;
    }
    ++renamed_;
    atStep(++step);
    if (progress) progress(renamed_);
  }
  std::optional<rt::Error> firstFailure;
  for (const std::string& target : removals_) {
    if (::unlink(osPath(target).c_str()) != 0 && errno != ENOENT && !firstFailure) {
      try {
        failErrno(errno, target);
      } catch (const rt::Error& e) {
        firstFailure = e;
      }
    }
    atStep(++step);
  }
  removals_.clear();
  for (const std::string& folder : folders) detail::syncFolder(folder);
  if (journal) journal->remove();
  if (firstFailure) throw *firstFailure;
}

void replaceFile(std::string_view workCopy, std::string_view original) {
  std::string work = resolvePath(workCopy);
  if (!statOf(work)) failErrno(ENOENT, work);
  std::string target = resolvePath(original);
  refuseReadOnly(target, statOf(target));
  syncFile(work);
  if (::rename(osPath(work).c_str(), osPath(target).c_str()) != 0) {
    if (errno != EXDEV) failErrno(errno, target);
    writeFileAtomic(target, readFile(work));
    ::unlink(osPath(work).c_str());
    detail::syncFolder(detail::folderPart(work));
    return;
  }
  detail::syncFolder(detail::folderPart(target));
  if (detail::folderPart(target) != detail::folderPart(work))
    detail::syncFolder(detail::folderPart(work));
}

// ---- Operations ----

void copyFile(std::string_view from, std::string_view to) { copyFile(from, to, {}); }

void copyFile(std::string_view from, std::string_view to, const std::function<void()>& copied) {
  const WorkCopy copy = copyWorkCopy(resolvePath(from), to);
  if (copied) {
    try {
      copied();
    } catch (...) {
      ::unlink(copy.work.c_str());
      throw;
    }
  }
  putInPlace(copy);
  detail::syncFolder(copy.folder);
}

void renameFile(std::string_view from, std::string_view to) {
  std::string source = resolvePath(from);
  struct stat sst {};
  if (::lstat(osPath(source).c_str(), &sst) != 0) failErrno(errno, source);
  // The new name as given, in its folder found without regard to case.
  std::string target = resolvedFolderOf(to) + std::string(detail::namePart(to));
  if (detail::namePart(to).empty()) fail(52);
  struct stat tst {};
  if (::lstat(osPath(resolvePath(to)).c_str(), &tst) == 0 &&
      !(tst.st_dev == sst.st_dev && tst.st_ino == sst.st_ino))
    fail(58);
  if (::rename(osPath(source).c_str(), osPath(target).c_str()) != 0) {
    if (errno != EXDEV || !S_ISREG(sst.st_mode)) failErrno(errno, target);
    writeFileAtomic(target, readFile(source));
    if (::unlink(osPath(source).c_str()) != 0) failErrno(errno, source);
  }
  detail::syncFolder(detail::folderPart(target));
  detail::syncFolder(detail::folderPart(source));
}

void removeFile(std::string_view pathPattern) {
  std::string_view name = detail::namePart(pathPattern);
  if (hasWildcard(name)) {
    std::string folder = resolvedFolderOf(pathPattern);
    auto names = listFiles(pathPattern);
    if (names.empty()) fail(53);
    for (const auto& n : names)
      if (::unlink(osPath(folder + n).c_str()) != 0) failErrno(errno, folder + n);
    return;
  }
  std::string r = resolvePath(pathPattern);
  struct stat st {};
  if (::lstat(osPath(r).c_str(), &st) != 0) failErrno(errno, r);
  if (S_ISDIR(st.st_mode)) fail(53);
  if (::unlink(osPath(r).c_str()) != 0) failErrno(errno, r);
}

int removeNameDotAny(std::string_view folder, std::string_view name) {
  std::string f = folder.empty() ? std::string() : resolvePath(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  int removed = 0;
  std::optional<rt::Error> firstFailure;
  for (const auto& n : listNameDotAny(f, name)) {
    if (::unlink(osPath(f + n).c_str()) == 0) {
      ++removed;
      continue;
    }
    try {
      failErrno(errno, f + n);
    } catch (const rt::Error& e) {
      if (!firstFailure) firstFailure = e;
    }
  }
  if (firstFailure) throw *firstFailure;
  return removed;
}

void createFolder(std::string_view path) {
  std::string r = resolvePath(path);
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  if (r.empty()) return;
  for (std::size_t i = 1; i <= r.size(); ++i) {
    if (i < r.size() && r[i] != '/') continue;
    std::string level = r.substr(0, i);
    if (::mkdir(osPath(level).c_str(), 0777) == 0) continue;
    int err = errno;
    auto st = statOf(level);
    if (err == EEXIST && st && S_ISDIR(st->st_mode)) continue;
    if (st && S_ISDIR(st->st_mode)) continue;  // e.g. "/" or a folder we may not write in
    if (err == EEXIST) detail::fail(i < r.size() ? 76 : 75);  // a file in the way
    failErrno(err, level);
  }
}

}  // namespace files
