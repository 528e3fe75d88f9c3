#include "platform/files/walk.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/detail.h"
#include "platform/files/safe_open.h"
#include "platform/files/testing.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"

namespace files::detail {

FolderFd::~FolderFd() {
  if (fd_ >= 0) ::close(fd_);
}

FolderFd::FolderFd(FolderFd&& other) noexcept : fd_(other.fd_), os_(std::move(other.os_)) {
  other.fd_ = -1;
}

FolderFd& FolderFd::operator=(FolderFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    os_ = std::move(other.os_);
    other.fd_ = -1;
  }
  return *this;
}

namespace {

// Whether the library meets a system without /proc (files::imitateNoProc).
std::atomic<bool> noProc{false};

}  // namespace

bool procHidden() { return noProc.load(std::memory_order_relaxed); }

AtName FolderFd::at(std::string name) const {
  if (fd_ < 0) return AtName(os_ + name);
  return {fd_, std::move(name)};
}

AtName operator+(AtName at, std::string_view more) {
  at.name += more;
  return at;
}

AtName folderOf(const AtName& at) {
  const std::size_t slash = at.name.rfind('/');
  return {at.fd, slash == std::string::npos ? std::string() : at.name.substr(0, slash + 1)};
}

int openAtName(const AtName& at, int flags, mode_t mode) {
  return ::openat(at.fd, at.path(), flags, mode);
}

int lookAtName(const AtName& at, struct stat* st, bool follow) {
  return ::fstatat(at.fd, at.path(), st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
}

int removeAtName(const AtName& at) { return ::unlinkat(at.fd, at.path(), 0); }

int accessAtName(const AtName& at, int mode) { return ::faccessat(at.fd, at.path(), mode, 0); }

namespace {

bool mayFollow(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// The path walked, one level up, as text: what a message names, not what is opened.
std::string upFrom(const std::string& os) {
  if (os.empty() || os.ends_with("../")) return os + "../";
  if (os == "/") return os;
  std::string up = os.substr(0, os.size() - 1);
  up.resize(up.rfind('/') + 1);
  return up;
}

// A failure of the walk: thrown, or told through `err`.
struct Failed {
  int err;
  std::string foreignLink;  // the link another account made that stopped the walk, as shown
};

struct Fails {
  bool quiet;
  [[noreturn]] void operator()(int e, std::string_view shown) const {
    if (quiet) throw Failed{e, {}};
    detail::failErrno(e, shown);
  }
};

// Whether the kernel has answered that it cannot walk a path in one call (a kernel before
// openat2, or a filter that refuses it): it is not asked again by this process.
std::atomic<bool> noWalkInOneCall{false};

std::function<int(std::string_view os)>& walkInOneCallFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

// The folder at `os` opened in one call where the kernel refuses every link on the way, a magic
// one of /proc too: -1 and errno otherwise (ELOOP where a link lies on the way, which the walk
// below then judges, ENOSYS where the kernel cannot).
int openWholeWay(int from, const std::string& os) {
  if (noWalkInOneCall.load(std::memory_order_relaxed)) {
    errno = ENOSYS;
    return -1;
  }
  int err = 0;
  if (const auto& fault = walkInOneCallFault(); fault) err = fault(os);
  long fd = -1;
  if (err == 0) {
    struct open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    fd = ::syscall(SYS_openat2, from, os.empty() ? "." : os.c_str(), &how, sizeof how);
    if (fd < 0) err = errno;
  }
  if (err == ENOSYS) noWalkInOneCall.store(true, std::memory_order_relaxed);
  errno = err;
  return static_cast<int>(fd);
}

// From the current folder, or, with `from`, from that held folder (reached as `fromOs`, for the
// names and messages) by the path `os` below it.
FolderFd walkToFolderOrThrow(const std::string& os, bool make, bool quiet, int from = AT_FDCWD,
                             const std::string& fromOs = {}) {
  const Fails failErrno{quiet};
  // Most ways hold no link: the kernel walks them in one call, refusing any link, and only a way
  // it refuses (a link on it, whoever made it; a file in the way; a level that cannot be
  // entered) is walked level by level below, where every link is judged and every refusal
  // named. A missing level is missing by either road.
  if (const int whole = openWholeWay(from, os); whole >= 0) return FolderFd(whole, fromOs + os);
  if (errno == ENOENT && !make) {
    if (quiet) throw Failed{ENOENT, {}};
    errno = ENOENT;
    return {};
  }
  auto startOf = [&](bool absolute) {
    const int fd = !absolute && from != AT_FDCWD
                       ? ::fcntl(from, F_DUPFD_CLOEXEC, 0)
                       : ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) failErrno(errno, rt::fromUtf8(fromOs + os));
    return FolderFd(fd, absolute ? "/" : fromOs);
  };
  std::vector<std::string> rest;
  pushPathParts(rest, os);
  FolderFd here = startOf(!os.empty() && os.front() == '/');
  for (int hops = 0; !rest.empty();) {
    const std::string part = std::move(rest.back());
    rest.pop_back();
    if (part == ".") continue;
    const bool last = rest.empty();
    const std::string next = part == ".." ? upFrom(here.os()) : here.os() + part + "/";
    const std::string shown = rt::fromUtf8(here.os() + part);
    bool exchanging = false;  // a link at an open, a folder at the look after it
    for (int tries = 0;; ++tries) {
      const int fd = ::openat(here.fd(), part.c_str(),
                              O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        here = FolderFd(fd, next);
        break;
      }
      const int err = errno;
      // Gone or put there meanwhile: looked at again, a few times. A link at every open and a
      // folder at every look after it is a folder exchanged with a link over and over: the
      // link is refused, named, as any other account's link.
      if (tries == 3 && exchanging && (err == ENOTDIR || err == ELOOP)) {
        if (quiet) throw Failed{ELOOP, shown};
        throw rt::Error(rt::Error::PathFileAccess,
                        std::string(detail::namePart(shown)) +
                            " is a link one moment and a folder the next: it is not followed");
      }
      if (tries == 3) failErrno(err, shown);
      if (err == ENOENT) {
        if (!make) {
          if (quiet) throw Failed{ENOENT, {}};
          errno = ENOENT;
          return {};
        }
        const int made = makeFolderEntryAt(here, part);
        if (made == 0 || made == EEXIST) continue;
        failErrno(made, shown);
      }
      if (err != ENOTDIR && err != ELOOP) failErrno(err, shown);
      // A link, or no folder in the way. The link's owner and its text are those of one link,
      // looked at through what was opened.
      const int link = ::openat(here.fd(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
      if (link < 0) {
        if (errno == ENOENT) continue;
        failErrno(errno, shown);
      }
      struct stat st {};
      if (::fstat(link, &st) != 0 || !S_ISLNK(st.st_mode)) {
        ::close(link);
        exchanging = exchanging || S_ISDIR(st.st_mode);
        if (S_ISDIR(st.st_mode)) continue;
        if (quiet) throw Failed{ENOTDIR, {}};
        fail(last ? 75 : 76);
      }
      if (!mayFollow(st.st_uid)) {
        ::close(link);
        if (quiet) throw Failed{ELOOP, shown};
        failForeignLink(shown);
      }
      std::string target(PATH_MAX, '\0');
      const ssize_t n = ::readlinkat(link, "", target.data(), target.size());
      ::close(link);
      // A link that leads round for ever is refused as the system refuses it.
      if (n <= 0 || ++hops > 40) failErrno(ELOOP, shown);
      target.resize(static_cast<std::size_t>(n));
      // The link's text is walked from the folder it lies in, the same way.
      if (target.front() == '/') here = startOf(true);
      pushPathParts(rest, target);
      break;
    }
  }
  return here;
}

}  // namespace

// The parts of `path` pushed onto `rest` so that the first is taken next (the last of rest).
void pushPathParts(std::vector<std::string>& rest, std::string_view path) {
  const std::size_t first = rest.size();
  for (std::size_t start = 0; start < path.size();) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) rest.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::reverse(rest.begin() + static_cast<std::ptrdiff_t>(first), rest.end());
}

FolderFd walkToFolder(const std::string& os, bool make, int* err, std::string* foreignLink) {
  FolderFd walked;
  if (!err) {
    walked = walkToFolderOrThrow(os, make, false);
  } else {
    try {
      walked = walkToFolderOrThrow(os, make, true);
    } catch (const Failed& f) {
      *err = f.err;
      if (foreignLink) *foreignLink = f.foreignLink;
      return {};
    }
  }
  // Named as the program names it, whatever links the way ran through: the names kept and the
  // holds are the path's.
  if (walked.open()) walked.setOs(os.empty() || os.back() == '/' ? os : os + "/");
  return walked;
}

namespace {

// The folders walked to, each with the identity it had when walked (a name a folder was exchanged
// for leads elsewhere, to another identity). Held open while a process works in them: a few,
// the least lately used let go first. Process-wide, under its own mutex, which is held for no
// system call and for no call into another table; a child made by fork starts with none.
// Where a folder stands: its device, its number and the mount it is seen through (0 where the
// system does not tell it). A folder mounted again over itself read-only keeps its device and
// number but not its mount, and what is written is written through the mount it is seen by now.
struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
  std::uint64_t mount = 0;
  bool operator==(const Identity&) const = default;
};

// The identity of what `at` (with `name`, "" for `at` itself) leads to, links followed; false
// where it is no folder or cannot be looked at.
bool folderIdentity(int at, const char* name, Identity* id) {
  struct statx sx {};
  const int flags = *name ? 0 : AT_EMPTY_PATH;
  if (::statx(at, name, flags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &sx) != 0) return false;
  if (!S_ISDIR(sx.stx_mode)) return false;
  *id = {makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino,
         (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0};
  return true;
}

// The identity of the folder the name `os` ("" the current folder, a final "/" or not) holds
// now, the name itself looked at without following it: a link there of this account or the
// superuser is followed as the walk follows it; another account's, even one to the folder
// kept, is no folder here (the walk again then refuses it, naming it).
bool nameLeadsToFolder(const std::string& os, Identity* id) {
  std::string_view trimmed = os;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
  const std::string name = trimmed.empty() ? std::string(".") : std::string(trimmed);
  struct statx sx {};
  if (::statx(AT_FDCWD, name.c_str(), AT_SYMLINK_NOFOLLOW,
              STATX_TYPE | STATX_INO | STATX_MNT_ID | STATX_UID, &sx) != 0)
    return false;
  if (S_ISLNK(sx.stx_mode))
    return mayFollow(sx.stx_uid) && folderIdentity(AT_FDCWD, os.empty() ? "." : os.c_str(), id);
  if (!S_ISDIR(sx.stx_mode)) return false;
  *id = {makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino,
         (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0};
  return true;
}

struct KeptEntry {
  std::string os;
  std::shared_ptr<FolderFd> dir;
  Identity id;
  unsigned long used = 0;
};
constexpr std::size_t kKeptFolders = 16;

struct KeptTable {
  std::mutex mutex;
  std::vector<KeptEntry> entries;
  unsigned long clock = 0;
};

KeptTable& keptTable() {
  static KeptTable* table = new KeptTable;  // never destroyed: a child may find it mid-change
  return *table;
}

std::shared_ptr<FolderFd> keptEntry(const std::string& os, Identity* id) {
  KeptTable& t = keptTable();
  const std::lock_guard guard(t.mutex);
  for (KeptEntry& e : t.entries)
    if (e.os == os) {
      e.used = ++t.clock;
      *id = e.id;
      return e.dir;
    }
  return nullptr;
}

void keepEntry(const std::string& os, std::shared_ptr<FolderFd> dir, const Identity& id) {
  KeptTable& t = keptTable();
  std::shared_ptr<FolderFd> letGo;  // closed once the mutex is let go
  const std::lock_guard guard(t.mutex);
  auto it = std::find_if(t.entries.begin(), t.entries.end(),
                         [&](const KeptEntry& e) { return e.os == os; });
  if (it == t.entries.end() && t.entries.size() < kKeptFolders) {
    t.entries.emplace_back();
    it = t.entries.end() - 1;
  } else if (it == t.entries.end()) {
    it = std::min_element(t.entries.begin(), t.entries.end(),
                          [](const KeptEntry& a, const KeptEntry& b) { return a.used < b.used; });
  }
  letGo = std::move(it->dir);
  *it = KeptEntry{os, std::move(dir), id, ++t.clock};
}

}  // namespace

std::mutex& keptFoldersMutex() { return keptTable().mutex; }

void forgetKeptFoldersInChild() {
  // The descriptors are the child's copies: closed, so that a child that closes what it
  // inherited and opens files of its own finds none of its numbers taken for a folder here.
  keptTable().entries.clear();
  keptTable().mutex.unlock();
}

void forgetKeptFolders() {
  walkInOneCallFault() = nullptr;
  noProc.store(false);
  noWalkInOneCall.store(false, std::memory_order_relaxed);
  std::vector<KeptEntry> gone;
  const std::lock_guard guard(keptTable().mutex);
  gone.swap(keptTable().entries);
}

std::shared_ptr<FolderFd> keptFolder(const std::string& os, int* err, std::string* foreignLink,
                                     const struct stat* seen) {
  watchForks();
  // One look at what the name leads to now: the folder walked before, or the walk again. What is
  // done in it is done through the descriptor, so that an exchange after this look redirects
  // nothing.
  // An lstat the caller made tells no mount: then the device and number alone are compared.
  // Where none is kept under the name, the walk itself is the look.
  Identity kept;
  if (auto held = keptEntry(os, &kept)) {
    Identity now;
    const bool there = seen ? S_ISDIR(seen->st_mode) : nameLeadsToFolder(os, &now);
    if (seen) now = {seen->st_dev, seen->st_ino, 0};
    if (there && kept.dev == now.dev && kept.ino == now.ino && (seen || kept.mount == now.mount))
      return held;
  }
  FolderFd walked = walkToFolder(os, false, err, foreignLink);
  if (!walked.open()) return nullptr;
  Identity id;
  if (!folderIdentity(walked.fd(), "", &id)) {
    if (!err) failErrno(errno, rt::fromUtf8(os));
    *err = errno;
    return nullptr;
  }
  auto held = std::make_shared<FolderFd>(std::move(walked));
  keepEntry(os, held, id);
  return held;
}

void refuseForeignLinksOnTheWay(const std::string& os, const struct stat* seen) {
  std::string way = os;
  if (way.empty()) return;
  if (way.back() != '/') {
    way = std::string(folderPart(way));
    seen = nullptr;
  }
  int err = 0;
  std::string foreign;
  if (!keptFolder(way, &err, &foreign, seen) && !foreign.empty()) failForeignLink(foreign);
}

bool sameFolder(const FolderFd& a, const FolderFd& b) {
  if (&a == &b) return true;
  struct stat sa {};
  struct stat sb {};
  return ::fstat(a.fd(), &sa) == 0 && ::fstat(b.fd(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string reachedAs(int fd) {
  {
    const std::lock_guard guard(keptTable().mutex);
    for (const KeptEntry& e : keptTable().entries)
      if (e.dir && e.dir->fd() == fd) return e.dir->os();
  }
  return std::string("\0held/", 6);
}

int folderAt(const AtName& os, FolderAt* out, std::string* foreignLink) {
  if (os.held() && os.name.empty()) {
    *out = {nullptr, os.fd, os, reachedAs(os.fd)};
    return 0;
  }
  int err = 0;
  std::shared_ptr<FolderFd> dir;
  if (os.held()) {
    // A folder below a held one is walked to from its descriptor, as any way is walked.
    FolderFd walked;
    const std::string from = reachedAs(os.fd);
    try {
      walked = walkToFolderOrThrow(os.name, false, true, os.fd, from);
    } catch (const Failed& f) {
      if (foreignLink) *foreignLink = f.foreignLink;
      return f.err;
    }
    if (!walked.open()) return ENOENT;
    walked.setOs(from + os.name);
    dir = std::make_shared<FolderFd>(std::move(walked));
  } else {
    dir = keptFolder(os.name, &err, foreignLink);
  }
  if (!dir) return err != 0 ? err : ENOENT;
  out->fd = dir->fd();
  out->at = dir->at();
  out->os = dir->os();
  out->dir = std::move(dir);
  return 0;
}

int entryAt(const AtName& os, FolderAt* folder, std::string* name, std::string* foreignLink) {
  std::string_view p = os.name;
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  *name = std::string(namePart(p));
  if (name->empty() || *name == "." || *name == ".." || *name == "/") return EINVAL;
  return folderAt({os.fd, std::string(folderPart(p))}, folder, foreignLink);
}

int folderFdAt(const AtName& os, FolderAt* out) {
  // A held folder's own descriptor needs no look through the folders kept for its name.
  if (os.held() && os.name.empty()) {
    out->fd = os.fd;
    out->at = os;
    return 0;
  }
  return folderAt(os, out);
}

int entryFdAt(const AtName& os, FolderAt* folder, std::string* name) {
  const std::size_t slash = os.name.rfind('/');
  const bool inHeld = os.held() && slash == std::string::npos;
  if (inHeld || (slash != std::string::npos && slash + 1 < os.name.size())) {
    const std::string_view n = std::string_view(os.name).substr(inHeld ? 0 : slash + 1);
    if (!n.empty() && n != "." && n != "..") {
      *name = std::string(n);
      return folderFdAt(folderOf(os), folder);
    }
  }
  return entryAt(os, folder, name);
}

int lookAtEntry(const AtName& os, struct stat* st, bool follow) {
  if (os.empty()) return ENOENT;
  if (os.held() && os.name.empty()) return ::fstat(os.fd, st) == 0 ? 0 : errno;
  const std::size_t slash = os.name.rfind('/');
  const std::string_view name = os.name.back() == '/' || (slash == std::string::npos && !os.held())
                                    ? std::string_view{}
                                    : std::string_view(os.name).substr(
                                          slash == std::string::npos ? 0 : slash + 1);
  if (name.empty() || name == "." || name == "..") {
    FolderAt in;
    std::string entry;
    if (os.name.back() == '/') {
      if (const int err = folderFdAt(os, &in)) return err;
      return ::fstat(in.fd, st) == 0 ? 0 : errno;
    }
    if (const int err = entryAt(os, &in, &entry)) return err;
    return ::fstatat(in.fd, entry.c_str(), st, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
  }
  // The folder's descriptor alone, kept or held: a look asked as often as a cache's stamp
  // builds no names for it.
  std::shared_ptr<FolderFd> dir;
  int fd = os.fd;
  if (!os.held()) {
    int err = 0;
    dir = keptFolder(os.name.substr(0, slash + 1), &err);
    if (!dir) return err != 0 ? err : ENOENT;
    fd = dir->fd();
  } else if (slash != std::string::npos) {
    FolderAt in;
    if (const int err = folderAt(folderOf(os), &in)) return err;
    dir = std::move(in.dir);
    fd = in.fd;
  }
  const std::string n(name);
  return ::fstatat(fd, n.c_str(), st, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int flushFolderAt(const AtName& os) {
  FolderAt in;
  if (const int err = folderFdAt(os, &in)) return err;
  // Opened for reading from its own descriptor: a descriptor made only to reach a folder
  // cannot be flushed.
  const int fd = ::openat(in.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return err;
}

void setWalkInOneCallFault(std::function<int(std::string_view os)> fault) {
  walkInOneCallFault() = std::move(fault);
}

}  // namespace files::detail

void files::imitateNoProc(bool on) { detail::noProc.store(on); }
