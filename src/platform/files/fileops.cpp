#include "platform/files/fileops.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/files/detail.h"
#include "platform/files/modes.h"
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
// no write permission for anyone (so it holds for root too). A file another account made that
// this one may not write is replaced where the folder lets it, and refused, naming why, where
// it does not.
static void refuseReadOnly(const std::string& target, const std::optional<struct stat>& existing) {
  if (existing) refuseUnreplaceable(target, osPath(target), *existing);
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
// A commit of several files writes, in each folder it writes into, a journal named
// ".~journal~writer~pid~XXXXXX" (the same name in every folder; each written to a work copy,
// flushed and renamed into place), the first folder's last: once that one is in place and its
// folder flushed, the transaction has happened (the commit point). Then it renames the work
// copies, deletes what the transaction deletes, flushes the folders and removes the journals,
// the first folder's last. The writer holds an flock on each journal until it is gone, so that
// no one finishes a transaction still running. A journal is text:
//
//   ZERB transaction journal 2\n
//   F <length>:<role>\n                one per folder, only for a save over several folders
//   H <folder>\n                       which of them this journal lies in (there too)
//   R <size> <inode> <folder> <length>:<work copy> <length>:<file>\n   one per file replaced
//   D <folder> <length>:<file>\n                                      one per file deleted
//   END\n
//
// Every name is a bare name in its folder (folder 0 when there is one folder): a journal is
// read in a shared folder that others write into, and what it names must stay inside the
// program's own folders. A folder other than the journal's own is found by its role, through
// this computer's configuration (setFolderRole), or, for a folder that has no role, by its
// identity ("@device:inode") among the folders this process works in; never by a path read
// from the journal. The size and inode are the work copy's: a copy still there with both is
// complete, and a file that has the inode is the copy already renamed. The older form 1 names
// one folder: "R <size> <inode> <work> <file>", "D <file>".
constexpr std::string_view kJournalPrefix = ".~journal~";
constexpr std::string_view kJournalHeading = "ZERB transaction journal 2\n";
constexpr std::string_view kOldJournalHeading = "ZERB transaction journal 1\n";
constexpr std::string_view kSetAside = ".damaged";
// No save writes more: a journal larger is damaged, whatever it holds, and is not read.
constexpr std::size_t kMaxJournalEntries = 65536;
constexpr std::int64_t kMaxJournalBytes = std::int64_t{8} << 20;

bool isJournalName(std::string_view n) {
  return n.substr(0, kJournalPrefix.size()) == kJournalPrefix && writerOf(n).has_value();
}

// A name that stays in its folder: no separator, not "." or "..", not empty, not too long.
bool isBareName(std::string_view n) {
  return !n.empty() && n.size() <= 255 && n != "." && n != ".." &&
         n.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

struct JournalEntry {
  char kind = 'R';
  std::int64_t size = 0;
  std::uint64_t inode = 0;
  std::size_t folder = 0;
  std::string work, target;  // bare operating-system names in the entry's folder
};

struct JournalText {
  std::vector<std::string> roles;  // empty for a journal of one folder
  std::size_t home = 0;            // the folder the journal lies in
  std::vector<JournalEntry> entries;
};

std::string journalText(const JournalText& j) {
  std::string text(kJournalHeading);
  auto field = [&](const std::string& name) { text += std::to_string(name.size()) + ":" + name; };
  for (const std::string& role : j.roles) {
    text += "F ";
    field(role);
    text += "\n";
  }
  if (!j.roles.empty()) text += "H " + std::to_string(j.home) + "\n";
  for (const JournalEntry& e : j.entries) {
    if (e.kind == 'R') {
      text += "R " + std::to_string(e.size) + " " + std::to_string(e.inode) + " " +
              std::to_string(e.folder) + " ";
      field(e.work);
      text += " ";
    } else {
      text += "D " + std::to_string(e.folder) + " ";
    }
    field(e.target);
    text += "\n";
  }
  text += "END\n";
  return text;
}

// The journal in a text, or nothing (with why) when it is not one whole journal of this
// program that names only bare names. `writer` is the journal's own name's: its work copies
// must be that writer's.
std::optional<JournalText> parseJournal(std::string_view text, const Writer& writer,
                                        std::string& why) {
  why = "it is not a whole journal (cut short or garbled)";
  bool old = false;
  if (text.substr(0, kOldJournalHeading.size()) == kOldJournalHeading) old = true;
  else if (text.substr(0, kJournalHeading.size()) != kJournalHeading) return std::nullopt;
  std::size_t at = kJournalHeading.size();
  auto number = [&](std::uint64_t& out) {
    std::size_t start = at;
    out = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 19)
      out = out * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    return at > start && (at == text.size() || text[at] < '0' || text[at] > '9');
  };
  auto expect = [&](char c) { return at < text.size() && text[at++] == c; };
  bool outside = false;
  auto name = [&](std::string& out) {
    std::uint64_t length = 0;
    if (!number(length) || !expect(':') || length > text.size() - at) return false;
    out = std::string(text.substr(at, length));
    at += length;
    if (!isBareName(out)) outside = true;
    return true;
  };
  JournalText j;
  while (!old && at + 2 <= text.size() && text[at] == 'F' && text[at + 1] == ' ') {
    at += 2;
    std::string role;
    if (!name(role) || !expect('\n') || j.roles.size() >= 16) return std::nullopt;
    if (outside) outside = false;  // a role is not a name in a folder
    j.roles.push_back(std::move(role));
  }
  if (!j.roles.empty()) {
    std::uint64_t home = 0;
    if (!expect('H') || !expect(' ') || !number(home) || !expect('\n') || home >= j.roles.size())
      return std::nullopt;
    j.home = static_cast<std::size_t>(home);
  }
  const std::size_t folders = std::max<std::size_t>(1, j.roles.size());
  auto folder = [&](std::size_t& out) {
    std::uint64_t f = 0;
    if (old) return (out = 0, true);
    if (!number(f) || !expect(' ') || f >= folders) return false;
    out = static_cast<std::size_t>(f);
    return true;
  };
  for (;;) {
    if (text.substr(at) == "END\n") break;
    if (j.entries.size() >= kMaxJournalEntries || at >= text.size()) return std::nullopt;
    JournalEntry e;
    e.kind = text[at++];
    if (!expect(' ')) return std::nullopt;
    if (e.kind == 'R') {
      std::uint64_t size = 0;
      if (!number(size) || !expect(' ') || !number(e.inode) || !expect(' ') || !folder(e.folder) ||
          !name(e.work) || !expect(' '))
        return std::nullopt;
      e.size = static_cast<std::int64_t>(size);
    } else if (e.kind == 'D') {
      if (!folder(e.folder)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (!name(e.target) || !expect('\n')) return std::nullopt;
    j.entries.push_back(std::move(e));
  }
  if (outside) {
    why = "it names a file outside its folder";
    return std::nullopt;
  }
  // A work copy is named after its file and its writer: anything else (another of the
  // folder's files) is not this save's to rename.
  for (const JournalEntry& e : j.entries) {
    if (e.kind != 'R') continue;
    const std::string stem = "." + e.target + ".";
    const auto w = writerOf(e.work);
    const bool ours = e.work.compare(0, stem.size(), stem) == 0 &&
                      (old ? (isNamedWorkCopy(e.work) || isOlderWorkCopy(e.work))
                           : (isNamedWorkCopy(e.work) && w && w->host == writer.host &&
                              w->pid == writer.pid));
    if (!ours) {
      why = "it names \"" + e.work + "\" as a work copy of \"" + e.target + "\"";
      return std::nullopt;
    }
  }
  why.clear();
  return j;
}

// ---- The folders of a transaction, by role

struct Roles {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> named;  // role, folder as the program gave it
  std::set<std::string> known;                             // operating-system folders worked in
};
Roles& roles() {
  static Roles r;
  return r;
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

std::optional<std::pair<std::uint64_t, std::uint64_t>> identityOf(const std::string& os) {
  struct stat st {};
  if (::stat(os.empty() ? "." : os.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return std::make_pair(static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino));
}

void knowFolder(const std::string& os) {
  std::lock_guard lock(roles().mutex);
  roles().known.insert(os);
}

// What a journal calls the folder `os`: its role, else its identity on this computer.
std::string roleOf(const std::string& os) {
  const auto id = identityOf(os);
  std::lock_guard lock(roles().mutex);
  for (const auto& [role, folder] : roles().named)
    if (id && identityOf(osFolderOf(folder)) == id) return role;
  roles().known.insert(os);
  if (!id) return "@";
  return "@" + std::to_string(id->first) + ":" + std::to_string(id->second);
}

// The folder of a role, by this computer's own configuration, or nothing.
std::optional<std::string> folderOfRole(const std::string& role) {
  std::vector<std::string> candidates;
  {
    std::lock_guard lock(roles().mutex);
    if (!role.empty() && role[0] != '@') {
      for (const auto& [r, folder] : roles().named)
        if (r == role) return osFolderOf(folder);
      return std::nullopt;
    }
    candidates.assign(roles().known.begin(), roles().known.end());
    for (const auto& named : roles().named) candidates.push_back(osFolderOf(named.second));
  }
  for (const std::string& os : candidates) {
    const auto id = identityOf(os);
    if (id && "@" + std::to_string(id->first) + ":" + std::to_string(id->second) == role) return os;
  }
  return std::nullopt;
}

// ---- What the person is told

struct Notices {
  std::mutex mutex;
  std::vector<std::string> waiting;
  std::set<std::string> told;
};
Notices& notices() {
  static Notices n;
  return n;
}
// Told once for `key` (a journal that stays where it is), or every time when `key` is empty.
void tell(const std::string& key, const std::string& text) {
  std::lock_guard lock(notices().mutex);
  if (key.empty() || notices().told.insert(key).second) notices().waiting.push_back(text);
}
std::string shownFolder(const std::string& os) {
  return os.empty() ? std::string("the current folder") : rt::fromUtf8(os);
}

std::function<int(std::string_view)>& renameFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

// Renames `work` over `target` (both bare names in `os`); answers 0 or the error number.
int renameInFolder(const std::string& os, const std::string& work, const std::string& target) {
  if (renameFault())
    if (const int err = renameFault()(target)) return err;
  return ::rename((os + work).c_str(), (os + target).c_str()) == 0 ? 0 : errno;
}

std::function<int(std::string_view)>& flushFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

// Flushes a folder's entries; answers 0 or the error number.
int flushFolder(const std::string& os) {
  if (flushFault())
    if (const int err = flushFault()(os)) return err;
  int fd = ::open(os.empty() ? "." : os.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return err;
}

void syncFolderOf(const std::string& osPathOfFile) {
  const std::size_t slash = osPathOfFile.rfind('/');
  flushFolder(slash == std::string::npos ? std::string() : osPathOfFile.substr(0, slash + 1));
}

// A damaged journal goes out of the way under a name the program never reads, kept for a
// person to look at, and nothing it names is touched.
void setAside(const std::string& os, const std::string& name, const std::string& why) {
  std::string aside;
  for (int n = 1; n < 100; ++n) {
    const std::string candidate = name + std::string(kSetAside) + (n > 1 ? std::to_string(n) : "");
    if (::renameat2(AT_FDCWD, (os + name).c_str(), AT_FDCWD, (os + candidate).c_str(),
                    RENAME_NOREPLACE) == 0) {
      aside = candidate;
      break;
    }
    if (errno != EEXIST) break;
  }
  if (!aside.empty()) syncFolderOf(os + aside);
  const std::string shown = rt::fromUtf8(name);
  // Set aside, it is not met again; left where it was, it is told once a run.
  tell(aside.empty() ? "damaged " + os + name : std::string(),
       "A damaged save journal \"" + shown + "\" was found in " + shownFolder(os) + ": " + why +
           ". Nothing was changed because of it" +
           (aside.empty() ? std::string(", and it could not be set aside.")
                          : ". It has been set aside as \"" + rt::fromUtf8(aside) + "\"."));
}

// What settling a journal left: whether it was finished or undone, the work copies of its
// folder that a transaction still needs, and the files it could not yet put in place.
struct Settling {
  bool settled = false;
  std::vector<std::string> needed;      // bare names in the journal's folder
  std::vector<std::string> unfinished;  // bare names of files in the journal's folder
};

std::vector<std::string> workCopiesIn(const JournalText& j, std::size_t folder) {
  std::vector<std::string> out;
  for (const JournalEntry& e : j.entries)
    if (e.kind == 'R' && e.folder == folder) out.push_back(e.work);
  return out;
}

// Finishes or undoes the transaction of the journal `name` in folder `os` (an
// operating-system folder ending in "/", or "") unless its writer still runs it.
Settling settleJournal(const std::string& os, const std::string& name, int depth = 0) {
  Settling out;
  const std::string path = os + name;
  // Opened for writing where this account may (a lock over a network share needs it), never
  // through a link and never waiting on a pipe.
  int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      setAside(os, name, S_ISLNK(st.st_mode) ? "it is a link" : "it is not an ordinary file");
    return out;  // gone meanwhile, or another account's that this one may not read
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat byFd {};
  if (::fstat(fd, &byFd) != 0) return out;
  if (!S_ISREG(byFd.st_mode)) {
    setAside(os, name, "it is not an ordinary file");
    return out;
  }
  if (byFd.st_size > kMaxJournalBytes) {
    setAside(os, name, "it is larger than any save writes");
    return out;
  }
  std::string text;
  text.resize(static_cast<std::size_t>(byFd.st_size) + 1);
  std::size_t have = 0;
  while (have < text.size()) {
    ssize_t n = ::pread(fd, text.data() + have, text.size() - have, static_cast<off_t>(have));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
  }
  text.resize(have);
  const Writer writer = writerOf(name).value_or(Writer{});
  std::string why;
  const auto journal = parseJournal(text, writer, why);
  if (lockFile(fd, LOCK_EX | LOCK_NB) != 0) {
    // Its writer is still at it (or the lock cannot be had, which may mean the same): what it
    // names stays.
    if (journal) out.needed = workCopiesIn(*journal, journal->home);
    return out;
  }
  // Finished (and removed) by its writer or another reader between the open and the lock.
  struct stat byName {};
  if (::lstat(path.c_str(), &byName) != 0 || byName.st_ino != byFd.st_ino ||
      byName.st_dev != byFd.st_dev)
    return out;
  if (have == 0) {
    // A journal's name taken by a writer that has not yet put its text there: the writer
    // renames the journal over it, so it may go.
    ::unlink(path.c_str());
    out.settled = true;
    return out;
  }
  if (!journal) {
    setAside(os, name, why);
    return out;
  }
  // Its folders, by this computer's own configuration; one that cannot be found here leaves
  // the transaction to a computer that can.
  std::vector<std::string> folders(std::max<std::size_t>(1, journal->roles.size()));
  for (std::size_t k = 0; k < folders.size(); ++k) {
    if (k == journal->home) {
      folders[k] = os;
      continue;
    }
    const auto found = folderOfRole(journal->roles[k]);
    if (!found || !identityOf(*found) || identityOf(*found) == identityOf(os)) {
      out.needed = workCopiesIn(*journal, journal->home);
      return out;
    }
    folders[k] = *found;
  }
  // Only ordinary files are renamed or deleted: a link, a folder or a pipe under a name the
  // journal gives means the journal is not this program's.
  for (const JournalEntry& e : journal->entries) {
    for (const std::string* n : {&e.work, &e.target}) {
      if (n->empty()) continue;
      struct stat st {};
      if (::lstat((folders[e.folder] + *n).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        setAside(os, name, "it names \"" + rt::fromUtf8(*n) + "\", which is not an ordinary file");
        return out;
      }
    }
  }
  auto flushAll = [&] {
    int err = 0;
    for (const std::string& f : folders)
      if (const int e = flushFolder(f)) err = e;
    return err;
  };
  // The other folders' journals go first, this one (the commit record) last.
  auto removeJournals = [&] {
    for (std::size_t k = 1; k < folders.size(); ++k) {
      struct stat st {};
      if (::lstat((folders[k] + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink((folders[k] + name).c_str());
      flushFolder(folders[k]);
    }
    struct stat st {};
    if (::lstat((folders[0] + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      ::unlink((folders[0] + name).c_str());
    flushFolder(folders[0]);
  };

  if (journal->home != 0) {
    // Part of a save over several folders: whether it happened is told by the first folder's
    // journal, which is written last and removed last.
    struct stat st {};
    const bool committed = ::lstat((folders[0] + name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                           st.st_size > 0;
    if (committed) {
      if (depth > 0) return out;
      const Settling first = settleJournal(folders[0], name, depth + 1);
      out.settled = first.settled;
      if (!out.settled) out.needed = workCopiesIn(*journal, journal->home);
      return out;
    }
    for (const JournalEntry& e : journal->entries) {
      struct stat w {};
      if (e.kind == 'R' && ::lstat((folders[e.folder] + e.work).c_str(), &w) == 0 &&
          S_ISREG(w.st_mode))
        ::unlink((folders[e.folder] + e.work).c_str());
    }
    flushAll();
    removeJournals();
    out.settled = true;
    return out;
  }

  enum class State { Waiting, Renamed, Lost };
  std::vector<State> states;
  bool anyRenamed = false, anyLost = false;
  for (const JournalEntry& e : journal->entries) {
    if (e.kind != 'R') continue;
    const std::string& f = folders[e.folder];
    struct stat st {};
    State s = State::Lost;
    if (::lstat((f + e.work).c_str(), &st) == 0) {
      if (S_ISREG(st.st_mode) && st.st_size == e.size && st.st_ino == e.inode) s = State::Waiting;
    } else if (::lstat((f + e.target).c_str(), &st) == 0 && st.st_ino == e.inode) {
      s = State::Renamed;
    }
    anyRenamed = anyRenamed || s == State::Renamed;
    anyLost = anyLost || s == State::Lost;
    states.push_back(s);
  }
  std::size_t k = 0;
  std::string failed;
  int failure = 0;
  if (!anyLost || anyRenamed) {
    // Roll forward: once a file is renamed the transaction has happened; the rest follow. A
    // copy that cannot be put in place stays, with the journal, for the next to try.
    for (const JournalEntry& e : journal->entries) {
      const std::string& f = folders[e.folder];
      if (e.kind == 'R') {
        const State s = states[k++];
        if (s == State::Waiting) {
          if (const int err = renameInFolder(f, e.work, e.target)) {
            if (!failure) failure = err, failed = e.target;
            if (e.folder == 0) out.unfinished.push_back(e.target);
          }
        } else if (s == State::Lost) {
          ::unlink((f + e.work).c_str());
        }
      } else if (::unlink((f + e.target).c_str()) != 0 && errno != ENOENT) {
        if (!failure) failure = errno, failed = e.target;
        if (e.folder == 0) out.unfinished.push_back(e.target);
      }
    }
  } else {
    // Undone: a copy is missing or not whole and nothing has been renamed, so every file is
    // still as it was.
    for (const JournalEntry& e : journal->entries)
      if (e.kind == 'R') ::unlink((folders[e.folder] + e.work).c_str());
  }
  if (failure) {
    tell("unfinished " + os + name, "A save in " + shownFolder(os) + " is not finished: \"" +
                                        rt::fromUtf8(failed) + "\" could not be put in place (" +
                                        std::strerror(failure) +
                                        "). It will be finished when the folder is next used.");
    for (const JournalEntry& e : journal->entries)
      if (e.kind == 'R' && e.folder == 0) out.needed.push_back(e.work);
    return out;
  }
  // The journals go only once every folder holds the transaction on the disk.
  if (flushAll() != 0) {
    out.needed = workCopiesIn(*journal, 0);
    return out;
  }
  removeJournals();
  out.settled = true;
  return out;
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

struct FolderSettling {
  int settled = 0;
  std::set<std::string> unfinished;  // bare names of files a stopped save has still to replace
};

FolderSettling settleFolder(const std::string& os) {
  FolderSettling out;
  knowFolder(os);
  DIR* dir = ::opendir(os.empty() ? "." : os.c_str());
  if (!dir) return out;
  std::vector<std::string> journals, copies;
  while (const dirent* e = ::readdir(dir)) {
    if (e->d_name[0] != '.') continue;
    std::string_view n(e->d_name);
    if (isJournalName(n)) journals.emplace_back(n);
    else if (isNamedWorkCopy(n) || isOlderWorkCopy(n)) copies.emplace_back(n);
  }
  ::closedir(dir);
  std::sort(journals.begin(), journals.end());
  std::set<std::string> needed;
  for (const std::string& j : journals) {
    Settling s = settleJournal(os, j);
    out.settled += s.settled ? 1 : 0;
    needed.insert(s.needed.begin(), s.needed.end());
    out.unfinished.insert(s.unfinished.begin(), s.unfinished.end());
  }
  const std::time_t now = std::time(nullptr);
  for (const std::string& n : copies) {
    const std::string path = os + n;
    struct stat st {};
    if (needed.count(n) || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (orphanGoes(n, st, now)) ::unlink(path.c_str());
  }
  return out;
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
    ::fchmod(fd, modeFor(osPath(folder), existing ? &*existing : nullptr));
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

// Renames the copy over its file; on failure the copy is removed (a save of one file, or one
// before its commit point: nothing else depends on the copy).
void putInPlace(const WorkCopy& copy) {
  if (::rename(copy.work.c_str(), osPath(copy.target).c_str()) != 0) {
    int err = errno;
    ::unlink(copy.work.c_str());
    failErrno(err, copy.target);
  }
}

bool mayOverrideOwners() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Why this process cannot replace (or delete) the file `name` of folder `os`, or "" when it
// can: checked before the commit point, so that a save that could not be made whole is
// refused while every file is as it was.
std::string whyNotReplaceable(const std::string& os, const std::string& name) {
  struct stat folder {};
  if (::stat(os.empty() ? "." : os.c_str(), &folder) != 0) return {};  // the save fails anyway
  if (::access(os.empty() ? "." : os.c_str(), W_OK | X_OK) != 0)
    return errno == EROFS ? "the folder is read-only" : "this account may not write in the folder";
  struct stat st {};
  if (::lstat((os + name).c_str(), &st) != 0) return {};  // a new file
  // A folder with the sticky bit (a shared folder of several accounts) lets only the owner of
  // a file, or of the folder, replace or delete it.
  if ((folder.st_mode & S_ISVTX) && st.st_uid != ::geteuid() && folder.st_uid != ::geteuid() &&
      !mayOverrideOwners())
    return "it belongs to another account, and the folder lets only a file's owner replace it";
  if (S_ISREG(st.st_mode)) {
    int fd = ::open((os + name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      int flags = 0;
      const bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
      ::close(fd);
      if (fixed) return "it is marked unchangeable";
    }
  }
  return {};
}

// The journals of a commit in place and locked; removing them ends the transaction.
class Journals {
 public:
  // Writes the journal `text(k)` in each folder `folders[k]` (operating-system folders), the
  // first last, and flushes every folder: once this returns the transaction has happened. A
  // failure before removes every journal and throws.
  Journals(const std::vector<std::string>& folders,
           const std::function<std::string(std::size_t)>& text)
      : folders_(folders), fds_(folders.size(), -1) {
    try {
      takeName();
      for (std::size_t k = folders_.size(); k-- > 1;) write(k, text(k));
      // Every work copy and every other journal is on the disk before the commit record.
      for (std::size_t k = 0; k < folders_.size(); ++k)
        if (const int err = flushFolder(folders_[k])) failErrno(err, rt::fromUtf8(folders_[k]));
      write(0, text(0));
      if (const int err = flushFolder(folders_[0])) failErrno(err, rt::fromUtf8(folders_[0]));
    } catch (...) {
      remove();
      throw;
    }
  }
  ~Journals() { release(); }
  Journals(const Journals&) = delete;
  Journals& operator=(const Journals&) = delete;
  // The transaction is over: the journals go (the first folder's last), and with them the
  // locks.
  void remove() {
    if (name_.empty()) return;
    for (std::size_t k = folders_.size(); k-- > 0;) {
      if (k == 0)
        for (std::size_t f = 1; f < folders_.size(); ++f) flushFolder(folders_[f]);
      ::unlink((folders_[k] + name_).c_str());
    }
    flushFolder(folders_[0]);
    release();
  }
  // The transaction is left to whoever next touches its folders: the journals stay, unlocked.
  void release() {
    for (int& fd : fds_)
      if (fd >= 0) ::close(fd), fd = -1;
  }
  const std::string& name() const { return name_; }

 private:
  // The same name in every folder, each taken empty (not yet a journal to anyone: it does not
  // read whole) before any text is written.
  void takeName() {
    for (int attempt = 0;; ++attempt) {
      std::string first = folders_[0] + std::string(kJournalPrefix) + thisWriter() + "~" +
                          std::to_string(::getpid()) + "~XXXXXX";
      int fd = ::mkstemp(first.data());
      if (fd < 0) failErrno(errno, rt::fromUtf8(folders_[0]));
      ::close(fd);
      name_ = first.substr(folders_[0].size());
      std::size_t k = 1;
      for (; k < folders_.size(); ++k) {
        fd = ::open((folders_[k] + name_).c_str(),
                    O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) break;
        ::close(fd);
      }
      if (k == folders_.size()) return;
      const int err = errno;
      for (std::size_t j = 0; j < k; ++j) ::unlink((folders_[j] + name_).c_str());
      name_.clear();
      if (err != EEXIST || attempt > 20) failErrno(err, rt::fromUtf8(folders_[k]));
    }
  }
  // Writes the text to a work copy, flushes and locks it, and renames it over the name.
  void write(std::size_t k, const std::string& text) {
    std::string work = folders_[k] + "." + name_ + "." + writerTag() + "XXXXXX";
    int fd = ::mkstemp(work.data());
    if (fd < 0) failErrno(errno, rt::fromUtf8(folders_[k]));
    try {
      detail::writeAll(fd, text, -1, rt::fromUtf8(folders_[k]));
      if (::fsync(fd) != 0) failErrno(errno, rt::fromUtf8(folders_[k]));
      if (lockFile(fd, LOCK_EX) != 0) failErrno(errno, rt::fromUtf8(folders_[k]));
      if (::rename(work.c_str(), (folders_[k] + name_).c_str()) != 0)
        failErrno(errno, rt::fromUtf8(folders_[k]));
    } catch (...) {
      ::close(fd);
      ::unlink(work.c_str());
      throw;
    }
    fds_[k] = fd;
  }

  std::vector<std::string> folders_;
  std::vector<int> fds_;
  std::string name_;
};

}  // namespace

void setCommitHook(std::function<void(std::size_t step)> hook) { commitHook() = std::move(hook); }

void setRenameFault(std::function<int(std::string_view name)> fault) {
  renameFault() = std::move(fault);
}

void setFlushFault(std::function<int(std::string_view folder)> fault) {
  flushFault() = std::move(fault);
}

void setFolderRole(std::string_view role, std::string_view folder) {
  std::lock_guard lock(roles().mutex);
  auto& named = roles().named;
  named.erase(
      std::remove_if(named.begin(), named.end(), [&](const auto& r) { return r.first == role; }),
      named.end());
  if (!folder.empty()) named.emplace_back(std::string(role), std::string(folder));
}

std::vector<std::string> takeNotices() {
  std::lock_guard lock(notices().mutex);
  return std::exchange(notices().waiting, {});
}

int recoverTransactions(std::string_view folder) {
  try {
    return settleFolder(osFolderOf(folder)).settled;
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
  // The folders of the transaction, each once however it is spelt; the first holds the commit
  // record.
  std::vector<std::string> folders;  // operating-system folders
  std::vector<std::optional<std::pair<std::uint64_t, std::uint64_t>>> ids;
  auto folderIndex = [&](const std::string& resolvedFolder) {
    const std::string os = osFolderOf(resolvedFolder);
    const auto id = identityOf(os);
    for (std::size_t k = 0; k < folders.size(); ++k)
      if (folders[k] == os || (id && ids[k] == id)) return k;
    folders.push_back(os);
    ids.push_back(id);
    return folders.size() - 1;
  };
  struct Step {
    std::size_t folder;
    std::string name;  // bare operating-system name
  };
  std::vector<Step> replaced, deleted;
  for (const Copy& copy : copies_)
    replaced.push_back({folderIndex(copy.folder), osPath(detail::namePart(copy.target))});
  for (const std::string& target : removals_)
    deleted.push_back(
        {folderIndex(std::string(detail::folderPart(target))), osPath(detail::namePart(target))});

  // What a killed save left in these folders is finished or undone before this one goes on; a
  // file that an earlier save has still to put in place is not saved over meanwhile.
  std::vector<std::set<std::string>> unfinished;
  for (const std::string& os : folders) unfinished.push_back(settleFolder(os).unfinished);
  // Nothing moves unless every file can be replaced.
  for (const std::vector<Step>* steps : {&replaced, &deleted}) {
    for (const Step& s : *steps) {
      const std::string shown = "\"" + rt::fromUtf8(s.name) + "\" in " +
                                shownFolder(folders[s.folder]);
      if (unfinished[s.folder].count(s.name))
        throw SaveProblem("Nothing was saved: an earlier save of " + shown +
                          " is not finished yet. Every file is as it was.");
      const std::string why = whyNotReplaceable(folders[s.folder], s.name);
      if (!why.empty())
        throw SaveProblem("Nothing was saved: " + shown + " cannot be replaced (" + why +
                          "). Every file is as it was.");
    }
  }
  atStep(0);

  // One file alone is replaced by one rename, which is atomic without a journal.
  std::optional<Journals> journals;
  if (copies_.size() + removals_.size() > 1) {
    if (copies_.size() + removals_.size() > kMaxJournalEntries)
      throw SaveProblem("Nothing was saved: the save holds more files than one save may (" +
                        std::to_string(kMaxJournalEntries) + "). Every file is as it was.");
    JournalText j;
    if (folders.size() > 1)
      for (const std::string& os : folders) j.roles.push_back(roleOf(os));
    for (std::size_t i = 0; i < copies_.size(); ++i)
      j.entries.push_back({'R', copies_[i].size, copies_[i].inode, replaced[i].folder,
                           std::string(detail::namePart(copies_[i].work)), replaced[i].name});
    for (const Step& s : deleted) j.entries.push_back({'D', 0, 0, s.folder, {}, s.name});
    journals.emplace(folders, [&](std::size_t k) {
      j.home = k;
      return journalText(j);
    });
  }
  atStep(1);
  if (progress) progress(0);
  // Past the commit point a rename or deletion that fails leaves the journals and the work
  // copies still to rename: the next to touch a folder of the transaction finishes it.
  auto unfinishedSave = [&](int err, const std::string& name, std::size_t folder) {
    renamed_ = copies_.size();  // the work copies stay for the journal
    for (const std::string& os : folders) flushFolder(os);
    journals->release();
    throw SaveProblem("The save is not finished: \"" + rt::fromUtf8(name) + "\" in " +
                      shownFolder(folders[folder]) + " could not be put in place (" +
                      std::strerror(err) + "). It will be finished when the folder is next used.");
  };
  std::size_t step = 1;
  while (renamed_ < copies_.size()) {
    const WorkCopy& copy = copies_[renamed_];
    const Step& s = replaced[renamed_];
    if (!journals) {
      if (renameFault())
        if (const int err = renameFault()(s.name)) {
          ::unlink(copy.work.c_str());
          renamed_ = copies_.size();
          failErrno(err, copy.target);
        }
      putInPlace(copy);  // which removes the copy when it fails
    } else if (const int err = renameInFolder(folders[s.folder],
                                              std::string(detail::namePart(copy.work)), s.name)) {
      unfinishedSave(err, s.name, s.folder);
    }
    ++renamed_;
    atStep(++step);
    if (progress) progress(renamed_);
  }
  for (const Step& s : deleted) {
    if (::unlink((folders[s.folder] + s.name).c_str()) != 0 && errno != ENOENT) {
      if (journals) unfinishedSave(errno, s.name, s.folder);
      failErrno(errno, rt::fromUtf8(folders[s.folder] + s.name));
    }
    atStep(++step);
  }
  removals_.clear();
  // The journals go only once every folder holds the transaction on the disk; a flush that
  // fails leaves them for the next to touch the folders.
  int flushed = 0;
  for (const std::string& os : folders)
    if (const int err = flushFolder(os)) flushed = err;
  if (journals) {
    if (flushed == 0) journals->remove();
    else journals->release();
  }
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
