#include "platform/files/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/files/detail.h"
#include "platform/files/fileops.h"
#include "platform/files/hold.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"

namespace files {

namespace {

struct Held {
  int fd;
  int depth;
};

// A kept lock with its lock file's device and inode, looked at once when it is taken: whether
// a lock file is one held under another spelling is then answered without a look at each held
// one (a command over every portfolio holds one for each).
struct Kept {
  int fd;
  dev_t dev;
  ino_t ino;
};

// The files' locks and the kept locks this process holds, by their lock file.
struct Locks {
  std::mutex mutex;
  std::map<std::string, Held> files;
  std::map<std::string, Kept> kept;
};
detail::ForkedTable<Locks>& tables() {
  static detail::ForkedTable<Locks> t;
  return t;
}
Locks& locks() {
  detail::watchForks();
  return *tables();
}

std::mutex& heldMutex() { return locks().mutex; }

std::map<std::string, Held>& heldLocks() { return locks().files; }

// The resolved path of a lock file: `name(the resolved name)` in the resolved folder of `path`.
template <class Name>
std::string lockPathOf(std::string_view path, Name name) {
  const std::string r = resolvePath(path);
  std::string folder(detail::folderPart(r));
  if (!folder.empty()) {
    folder = resolvePath(folder);
    if (folder.back() != '/') folder += '/';
  }
  return folder + name(detail::namePart(r));
}

// The hidden lock file beside the file `path`.
std::string lockPathFor(std::string_view path) {
  return lockPathOf(path, [](std::string_view n) { return "." + detail::fold(n) + ".lock"; });
}

// A kept lock file that is a link, a pipe or a device is named; other failures are the open's,
// which its callers name with the portfolio (never taken, it lets nothing through). Another
// account's link on the way to it is the cause, not the lock file: the link is named.
[[noreturn]] void failLockFile(int err, const std::string& path, const std::string& foreign) {
  if (err == ELOOP && !foreign.empty()) failForeignLink(foreign);
  if (err == ELOOP) failNotOrdinary(path);
  // Named, with why: the person finds the hidden file the refusal is about.
  if (err == EACCES || err == EPERM) {
    const std::string os = detail::osPath(path);
    const std::size_t name = os.rfind('/') + 1;  // npos + 1: no folder
    throw rt::Error(rt::Error::PathFileAccess,
                    detail::lockFileUnusable(os.substr(0, name), os.substr(name), err));
  }
  detail::failErrno(err, path);
}

// A lock that cannot be used never lets the save through unlocked: a folder that is
// missing or that this account may not write fails on its own cause (76, 70), every other
// form is refused naming the lock file.
[[noreturn]] void refuseUnusable(int err, const std::string& path,
                                 const std::string& foreign = {}) {
  if (err == ELOOP && !foreign.empty())
    throw SaveProblem("Nothing was saved: " + std::string(detail::namePart(foreign)) +
                      " is a link another account made: it is not followed. Every file is as "
                      "it was.");
  if (err == ELOOP) failNotOrdinary(path);
  const std::string folder(detail::folderPart(path));
  if (detail::saveFailsOnItsOwn(detail::osPath(folder))) detail::failErrno(err, path);
  throw SaveProblem(
      "Nothing was saved: " +
      detail::unusableLock(detail::osPath(folder), std::string(detail::namePart(path)), err) +
      ". Every file is as it was.");
}

}  // namespace

FileLock::FileLock(std::string_view path)
    : folder_({std::string(path)}), lockPath_(lockPathFor(path)) {
  auto& held = heldLocks();
  {
    std::lock_guard guard(heldMutex());
    if (auto it = held.find(lockPath_); it != held.end()) {
      ++it->second.depth;
      return;
    }
  }
  std::string foreign;
  const int fd = openLockFile(detail::osPath(lockPath_), true, &foreign);
  if (fd < 0) refuseUnusable(errno, lockPath_, foreign);
  if (const int err = detail::waitForLock(fd, detail::journalLockWait())) {
    ::close(fd);
    if (err == EWOULDBLOCK) throw Busy("\"" + std::string(detail::namePart(path)) + "\"");
    refuseUnusable(err, lockPath_);
  }
  std::lock_guard guard(heldMutex());
  held.emplace(lockPath_, Held{fd, 1});
}

FileLock::~FileLock() {
  std::lock_guard guard(heldMutex());
  auto& held = heldLocks();
  auto it = held.find(lockPath_);
  if (it == held.end()) return;
  if (--it->second.depth > 0) return;
  ::flock(it->second.fd, LOCK_UN);
  ::close(it->second.fd);
  held.erase(it);
}

}  // namespace files

namespace files::kept {

namespace {

std::map<std::string, Kept>& mine() { return locks().kept; }

std::string keptPath(std::string_view lockFile) {
  return lockPathOf(lockFile, [](std::string_view n) { return std::string(n); });
}

bool tryLock(int fd) {
  for (;;) {
    if (lockFile(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// True when the lock file `st` describes is one this process already holds under another
// spelling of its path (the data folder saved again as ".../pfdata/../pfdata/"): a second flock
// of it would be refused by this process's own.
bool heldUnderAnotherName(const struct stat& st) {
  for (const auto& [path, k] : mine())
    if (k.dev == st.st_dev && k.ino == st.st_ino) return true;
  return false;
}

}  // namespace

bool take(std::string_view lockFile) { return take(lockFile, nullptr); }

bool take(std::string_view lockFile, bool* made) {
  std::lock_guard guard(heldMutex());
  auto& held = mine();
  const std::string path = keptPath(lockFile);
  if (made) *made = false;
  if (held.count(path)) return true;
  for (int tries = 0;; ++tries) {
    struct stat before {};
    const bool there = detail::lookAtEntry(detail::osPath(path), &before, false) == 0;
    // A lock file an older copy of another user account made may be readable only: a local
    // flock needs no more, though over NFS an exclusive one fails on it (and is then reported).
    std::string foreign;
    const int fd = openLockFile(detail::osPath(path), true, &foreign);
    if (fd < 0) failLockFile(errno, path, foreign);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int err = errno;
      ::close(fd);
      detail::failErrno(err, path);
    }
    if (heldUnderAnotherName(st)) {
      ::close(fd);
      return true;
    }
    if (!tryLock(fd)) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) return false;
      detail::failErrno(err, path);
    }
    // A file its maker removed (a refused piece of work) between this open and this lock is
    // held by nobody else's take: the file of the name now is taken instead.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_nlink == 0 && tries < 3) {
      ::close(fd);
      continue;
    }
    if (made) *made = !there;
    held.emplace(path, Kept{fd, st.st_dev, st.st_ino});
    return true;
  }
}

bool held(std::string_view lockFile) {
  std::lock_guard guard(heldMutex());
  const std::string path = keptPath(lockFile);
  if (mine().count(path) > 0) return true;
  if (mine().empty()) return false;
  const int fd = openLockFile(detail::osPath(path), false);
  if (fd < 0) return false;
  struct stat st {};
  const bool same = ::fstat(fd, &st) == 0 && heldUnderAnotherName(st);
  ::close(fd);
  return same;
}

bool heldElsewhere(std::string_view lockFile) {
  std::lock_guard guard(heldMutex());
  std::string path;
  try {
    path = keptPath(lockFile);
  } catch (...) {
    return true;
  }
  if (mine().count(path)) return false;
  // Only a file that is not there is held by nobody. One that cannot be opened or locked
  // (another account's, a link, a pipe, a network share that refuses the lock) may be held
  // by a running copy: in doubt it is held, so that nobody removes that copy's mark.
  const int fd = openLockFile(detail::osPath(path), false);
  if (fd < 0) return errno != ENOENT;
  const bool busy = !tryLock(fd);
  ::close(fd);  // a lock taken only to look is let go with the file
  return busy;
}

namespace {
// The kept lock of that file among those held; the end when none (or its name cannot be one).
std::map<std::string, Kept>::iterator keptOf(std::map<std::string, Kept>& held,
                                             std::string_view lockFile) {
  try {
    return held.find(keptPath(lockFile));
  } catch (...) {
    return held.end();
  }
}
}  // namespace

void release(std::string_view lockFile) {
  std::lock_guard guard(heldMutex());
  auto& held = mine();
  const auto it = keptOf(held, lockFile);
  if (it == held.end()) return;
  ::close(it->second.fd);
  held.erase(it);
}

bool removeHeld(std::string_view lockFile) {
  std::lock_guard guard(heldMutex());
  auto& held = mine();
  const auto it = keptOf(held, lockFile);
  if (it == held.end()) return true;
  const std::string& path = it->first;
  // Removed in its folder as walked to now, and only where the name there is the file held.
  struct stat mineNow {
  }, named{};
  detail::FolderAt in;
  std::string name;
  if (::fstat(it->second.fd, &mineNow) != 0) return false;
  if (detail::entryAt(detail::osPath(path), &in, &name) != 0) return false;
  if (::fstatat(in.fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (mineNow.st_dev != named.st_dev || mineNow.st_ino != named.st_ino) return true;
  return ::unlinkat(in.fd, name.c_str(), 0) == 0;
}

void releaseAndRemove(std::string_view lockFile) {
  (void)removeHeld(lockFile);
  release(lockFile);
}

void releaseAll() {
  std::lock_guard guard(heldMutex());
  auto& held = mine();
  for (auto& [path, k] : held) ::close(k.fd);
  held.clear();
}

}  // namespace files::kept

namespace files::detail {

void forgetFileLocks() {
  kept::releaseAll();
  std::lock_guard guard(heldMutex());
  for (auto& [path, h] : heldLocks()) ::close(h.fd);
  heldLocks().clear();
}

void forgetFileLocksInChild() {
  for (const auto& [path, h] : tables()->files) ::close(h.fd);
  for (const auto& [path, k] : tables()->kept) ::close(k.fd);
  tables().startAfresh();
}

std::mutex& fileLocksMutex() { return tables()->mutex; }

}  // namespace files::detail
