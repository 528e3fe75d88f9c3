#include "platform/files/safe_open.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/files/detail.h"
#include "platform/files/journal.h"
#include "platform/files/modes.h"
#include "platform/files/names.h"
#include "platform/files/path.h"
#include "platform/files/settle.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"

namespace files {

namespace {

std::atomic<bool>& networkLocks() {
  static std::atomic<bool> on{false};
  return on;
}

// Regular, or the descriptor is closed and errno is ELOOP; the descriptor then blocks as a
// descriptor of a regular file does (O_NONBLOCK means nothing to it, but is cleared so that
// nothing later reads it otherwise). A lock file's descriptor, which never leaves this library
// and is only locked (flock heeds LOCK_NB alone) and read and written whole, keeps it: two
// system calls fewer on every save.
bool keepIfRegular(int fd, bool clearNonBlocking = true) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = ELOOP;
    return false;
  }
  if (!clearNonBlocking) return true;
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return true;
}

int openNow(const detail::AtName& os, int flags, mode_t mode) {
  int fd;
  do fd = detail::openAtName(os, flags | O_NONBLOCK | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool mayFollow(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// What the link `os` names (a path, or a name beside the held folder the link lies in), or
// nothing when `os` is no link (or is gone). The link is looked at through what was opened, so that its owner and its text are
// those of one link. Throws for a link another account made.
detail::AtName linkTarget(const detail::AtName& os, std::string_view shown) {
  const int fd = detail::openAtName(os, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  std::string target(PATH_MAX, '\0');
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISLNK(st.st_mode)) {
    if (!mayFollow(st.st_uid)) {
      ::close(fd);
      failForeignLink(shown);
    }
    n = ::readlinkat(fd, "", target.data(), target.size());
  }
  ::close(fd);
  if (n <= 0) return {};
  target.resize(static_cast<std::size_t>(n));
  if (target.front() == '/') return target;
  return detail::folderOf(os) + target;
}

}  // namespace

void failNotOrdinary(std::string_view shown) {
  throw rt::Error(rt::Error::PathFileAccess,
                  std::string(detail::namePart(shown)) + " is not an ordinary file");
}

void failForeignLink(std::string_view shown) {
  throw rt::Error(
      rt::Error::PathFileAccess,
      std::string(detail::namePart(shown)) + " is a link another account made: it is not followed");
}

namespace {

struct RefusedLook {
  std::mutex mutex;
  std::atomic<bool> set{false};
  std::string folded;       // the file's resolved path, folded
  std::size_t passing = 0;  // looks at it still let through
};

RefusedLook& refusedLook() {
  static RefusedLook held;
  return held;
}

}  // namespace

void refuseLooksAt(std::string_view path, std::size_t afterLooks) {
  RefusedLook& r = refusedLook();
  const std::string folded = path.empty() ? std::string() : detail::fold(resolvePath(path));
  const std::lock_guard<std::mutex> guard(r.mutex);
  r.folded = folded;
  r.passing = afterLooks;
  r.set = !folded.empty();
}

bool detail::anyLookRefused() { return refusedLook().set; }

void detail::refuseLookIfHeld(std::string_view resolved) {
  RefusedLook& r = refusedLook();
  if (!r.set) return;
  bool refused = false;
  {
    const std::lock_guard<std::mutex> guard(r.mutex);
    refused = r.set && r.folded == fold(resolved);
    if (refused && r.passing > 0) {
      --r.passing;
      refused = false;
    }
  }
  if (refused) failForeignLink(resolved);
}

std::string whyNotOpened(const detail::AtName& os, int err) {
  if (err == ELOOP) return "it is not an ordinary file";
  if (err != EACCES && err != EPERM) return std::strerror(err);
  struct stat st {};
  if (detail::lookAtEntry(os, &st, false) == 0 && st.st_uid != ::geteuid())
    return "it is a file of another account that this account may not open";
  return "this account may not open it";
}

std::string whyForeignLinkAt(const detail::AtName& os) {
  // Looked at in its folder as walked to: the walk itself refuses another account's link on
  // the way there.
  detail::FolderAt in;
  std::string name, foreign;
  struct stat st {};
  if (const int err = detail::entryAt(os, &in, &name, &foreign))
    return err == ELOOP && !foreign.empty() ? "it is a link another account made" : "";
  if (::fstatat(in.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode) ||
      mayFollow(st.st_uid))
    return {};
  return "it is a link another account made";
}

void refuseForeignLink(const std::string& resolved) {
  if (!whyForeignLinkAt(detail::osPath(resolved)).empty()) failForeignLink(resolved);
}

int openUnblocked(const detail::AtName& os, int flags, std::string_view shown, mode_t mode,
                  bool* made) {
  if (made) *made = false;
  const bool create = (flags & O_CREAT) != 0;
  flags &= ~(O_CREAT | O_EXCL);
  for (int tries = 0;; ++tries) {
    // A link is followed only where this account or the superuser made it, each one of a chain.
    // What it names is walked to as every path is, one level at a time, another account's link
    // on the way refused, and opened in the folder walked to, by its descriptor (held here).
    detail::AtName at = os;
    std::shared_ptr<detail::FolderFd> held;
    int fd = -1;
    for (int hops = 0;; ++hops) {
      fd = openNow(at, flags | O_NOFOLLOW, mode);
      if (fd >= 0 || errno != ELOOP) break;
      detail::AtName next = linkTarget(at, shown);
      if (next.empty() || hops == 40) {
        errno = ELOOP;
        return -1;
      }
      detail::FolderAt in;
      std::string name, foreign;
      if (const int err = detail::entryAt(next, &in, &name, &foreign)) {
        if (!foreign.empty()) failForeignLink(foreign);
        at = std::move(next);
        errno = err;
        break;
      }
      if (in.dir) held = std::move(in.dir);  // else a folder held already, named by its fd
      at = in.at + name;
    }
    if (fd >= 0 || errno != ENOENT || !create) return fd;
    // A file made here is made in this folder, never through a link, and appears under its
    // name only once it is lent.
    if (at != os)
      throw rt::Error(rt::Error::PathFileAccess,
                      std::string(detail::namePart(shown)) +
                          " is a link to a file that is not there: nothing is made through it");
    fd = detail::makeLentFile(os, flags);
    if (fd >= 0) {
      if (made) *made = true;
      return fd;
    }
    // Another process put a file there first: that one is opened.
    if (errno != EEXIST || tries == 3) return -1;
  }
}

int makeNewFile(const detail::AtName& os) { return detail::makeLentFile(os, O_RDWR); }

int removeIfStill(const detail::AtName& os, const std::function<bool(const struct stat&)>& still) {
  return detail::removeEntryIf(os, still);
}

int openRegular(const detail::AtName& os, int flags, std::string_view shown, mode_t mode,
                bool* made) {
  const int fd = openUnblocked(os, flags, shown, mode, made);
  // A pipe with no reader refuses a non-blocking open for writing: it is no file either; a
  // link that leads nowhere but round is none either.
  if (fd < 0 && (errno == ENXIO || errno == ELOOP)) failNotOrdinary(shown);
  if (fd < 0) detail::failErrno(errno, shown);
  if (!keepIfRegular(fd)) failNotOrdinary(shown);
  return fd;
}

int openRegularToRead(const detail::AtName& os, std::string_view shown, struct stat* st) {
  const int fd = openUnblocked(os, O_RDONLY, shown, 0);
  if (fd < 0 && (errno == ENXIO || errno == ELOOP)) failNotOrdinary(shown);
  if (fd < 0) detail::failErrno(errno, shown);
  if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    ::close(fd);
    failNotOrdinary(shown);
  }
  return fd;
}

CheckedFile::CheckedFile(std::string_view path) {
  const detail::KeptPath kept = detail::resolveKept(path);
  detail::refuseLookIfHeld(kept.resolved);
  fd_ = openRegular(kept.os, O_RDONLY, kept.resolved);
}

CheckedFile::~CheckedFile() { ::close(fd_); }

std::int64_t CheckedFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw rt::Error(rt::Error::DeviceIO, "Device I/O error");
  return st.st_size;
}

std::size_t CheckedFile::readAt(std::int64_t offset, char* into, std::size_t n) const {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, into + got, n - got,
                              static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw rt::Error(rt::Error::DeviceIO, "Device I/O error");
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

namespace {

// The lock file at `os` as it is: open for reading and writing, or for reading only where this
// account may not write it (another account's file an older copy made readable only, a
// read-only folder); -1 with errno set (ELOOP for what is no regular file).
int openKeptLockFile(const detail::AtName& os) {
  int fd = openNow(os, O_RDWR | O_NOFOLLOW, 0);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int err = errno;
    fd = openNow(os, O_RDONLY | O_NOFOLLOW, 0);
    if (fd < 0 && errno == ENOENT) errno = err;
  }
  if (fd < 0) {
    // A pipe refuses no open for reading and writing; ENXIO is a socket or a device, EISDIR a
    // folder planted under the name.
    if (errno == ENXIO || errno == ENODEV || errno == EISDIR) errno = ELOOP;
    return -1;
  }
  return keepIfRegular(fd, false) ? fd : -1;
}

// Makes the lock file at `os`, in its folder `folder`: under a work name, given its group and
// mode there, then put in place unless another process put one there first (EEXIST). Seen
// under its name, it is already open to every account that may write the folder: one that
// opened it a moment earlier would otherwise be refused. A name too long to carry the work
// name's tag gives way to a short stem: the tag is what lets a copy killed meanwhile be cleared.
int makeLockFile(const detail::AtName& os, const detail::AtName& folder) {
  const std::string name = os.name.substr(folder.name.size());
  detail::clearLeftovers(folder, false);
  detail::AtName work = folder + ("." + name + "." + detail::writerTag() + "XXXXXX");
  int fd = detail::makeUniqueFile(work);
  if (fd < 0 && errno == ENAMETOOLONG) {
    work = folder + ".lock." + detail::writerTag() + "XXXXXX";
    fd = detail::makeUniqueFile(work);
  }
  if (fd < 0) return -1;
  int err = lend(fd, folder, Lent::LockFile);
  if (err == 0) err = detail::renameNoReplace(folder, work.name.substr(folder.name.size()), name);
  if (err != 0) {
    ::close(fd);
    detail::removeAtName(work);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace

int openLockFile(const std::string& os, bool create, std::string* foreignLink) {
  const auto slash = os.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : os.substr(0, slash + 1);
  // The lock file is opened and made in the folder as it is walked to now, by its descriptor:
  // a folder exchanged for a link meanwhile takes no lock file; another account's link on the
  // way is no ordinary way to it.
  int err = ENOENT;
  const std::shared_ptr<detail::FolderFd> dir = detail::keptFolder(folder, &err, foreignLink);
  if (!dir) {
    errno = err;
    return -1;
  }
  const detail::AtName at = dir->at();
  const detail::AtName held = dir->at(os.substr(folder.size()));
  // Made once, a lock file is opened as it is: nothing is written into the folder for a lock
  // already there. Never made through a link: O_NOFOLLOW opens none, and what is made is made
  // under a name of its own and renamed where nothing lies.
  for (int tries = 0;; ++tries) {
    const int fd = openKeptLockFile(held);
    if (fd >= 0) {
      // An earlier copy made it lend otherwise: its owner brings it to what the folder lends
      // (on a read-only file system it stays as it is).
      const int lent = lend(fd, at, Lent::LockFile);
      if (lent == 0 || lent == EROFS) return fd;
      ::close(fd);
      errno = lent;
      return -1;
    }
    if (errno != ENOENT || !create || tries == 3) return -1;
    const int made = makeLockFile(held, at);
    if (made >= 0) return made;
    if (errno != EEXIST) return -1;
  }
}

int lockFile(int fd, int operation) {
  if (networkLocks() && (operation & LOCK_EX)) {
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0 && (fl & O_ACCMODE) == O_RDONLY) {
      errno = EBADF;
      return -1;
    }
  }
  return ::flock(fd, operation);
}

void imitateNetworkLocks(bool on) { networkLocks() = on; }

}  // namespace files
