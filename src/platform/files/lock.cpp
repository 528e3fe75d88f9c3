#include "platform/files/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/files/detail.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/files/settle.h"
#include "platform/files/testing.h"

namespace files {

namespace {

struct Held {
  int fd;
  int depth;
  pid_t owner;  // a child made by fork inherits the table, not the lock
};

std::mutex& heldMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, Held>& heldLocks() {
  static std::map<std::string, Held> held;
  return held;
}

std::string lockPathFor(std::string_view path) {
  std::string r = resolvePath(path);
  std::string folder(detail::folderPart(r));
  if (!folder.empty()) {
    folder = resolvePath(folder);
    if (folder.back() != '/') folder += '/';
  }
  return folder + "." + detail::fold(detail::namePart(r)) + ".lock";
}

// A lock file that is a link, a pipe or a device is named; other failures as the open's.
[[noreturn]] void failLockFile(int err, const std::string& path) {
  if (err == ELOOP) failNotOrdinary(path);
  detail::failErrno(err, path);
}

}  // namespace

FileLock::FileLock(std::string_view path, double waitSeconds) : lockPath_(lockPathFor(path)) {
  std::lock_guard guard(heldMutex());
  auto& held = heldLocks();
  if (auto it = held.find(lockPath_); it != held.end()) {
    if (it->second.owner == ::getpid()) {
      ++it->second.depth;
      return;
    }
    ::close(it->second.fd);  // the parent's lock stays with the parent
    held.erase(it);
  }
  const int fd = openLockFile(detail::osPath(lockPath_), true);
  if (fd < 0) failLockFile(errno, lockPath_);
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(waitSeconds));
  for (;;) {
    if (lockFile(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      int err = errno;
      ::close(fd);
      detail::failErrno(err, lockPath_);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      detail::fail(70);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  held.emplace(lockPath_, Held{fd, 1, ::getpid()});
}

FileLock::~FileLock() {
  std::lock_guard guard(heldMutex());
  auto& held = heldLocks();
  auto it = held.find(lockPath_);
  if (it == held.end() || it->second.owner != ::getpid()) return;
  if (--it->second.depth > 0) return;
  ::flock(it->second.fd, LOCK_UN);
  ::close(it->second.fd);
  held.erase(it);
}

}  // namespace files

namespace files::kept {

namespace {

std::map<std::string, int>& keptLocks() {
  static std::map<std::string, int> held;
  return held;
}

pid_t& keptOwner() {
  static pid_t owner = ::getpid();
  return owner;
}

// The table as this process sees it: a child made by fork shares its parent's open files, so
// it closes them (the parent keeps its locks) and starts empty.
std::map<std::string, int>& mine() {
  auto& held = keptLocks();
  if (keptOwner() != ::getpid()) {
    for (auto& [path, fd] : held) ::close(fd);
    held.clear();
    keptOwner() = ::getpid();
  }
  return held;
}

std::string keptPath(std::string_view lockFile) {
  std::string r = resolvePath(lockFile);
  std::string folder(detail::folderPart(r));
  if (!folder.empty()) {
    folder = resolvePath(folder);
    if (folder.back() != '/') folder += '/';
  }
  return folder + std::string(detail::namePart(r));
}

bool tryLock(int fd) {
  for (;;) {
    if (lockFile(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

bool take(std::string_view lockFile) {
  std::lock_guard guard(heldMutex());
  auto& held = mine();
  const std::string path = keptPath(lockFile);
  if (held.count(path)) return true;
  // A lock file made by another user account may be readable only: a local flock needs no
  // more, though over NFS an exclusive one fails on it (and is then reported).
  const int fd = openLockFile(detail::osPath(path), true);
  if (fd < 0) failLockFile(errno, path);
  if (!tryLock(fd)) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return false;
    detail::failErrno(err, path);
  }
  held.emplace(path, fd);
  return true;
}

bool held(std::string_view lockFile) {
  std::lock_guard guard(heldMutex());
  return mine().count(keptPath(lockFile)) > 0;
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

void release(std::string_view lockFile) {
  std::lock_guard guard(heldMutex());
  auto& held = mine();
  std::string path;
  try {
    path = keptPath(lockFile);
  } catch (...) {
    return;
  }
  auto it = held.find(path);
  if (it == held.end()) return;
  ::close(it->second);
  held.erase(it);
}

void releaseAll() {
  std::lock_guard guard(heldMutex());
  auto& held = mine();
  for (auto& [path, fd] : held) ::close(fd);
  held.clear();
}

}  // namespace files::kept

namespace files::detail {

namespace {

// The journal locks this process holds, by the lock file's identity (one folder may be spelt
// several ways), and the spellings that reached each.
struct FolderHeld {
  int fd = -1;
  int depth = 0;
  pid_t owner = 0;
  bool settled = false;
};
using LockId = std::pair<std::uint64_t, std::uint64_t>;
std::map<LockId, FolderHeld>& folderLocks() {
  static std::map<LockId, FolderHeld> held;
  return held;
}
std::map<std::string, LockId>& folderSpellings() {
  static std::map<std::string, LockId> spelt;
  return spelt;
}

// The entry of `os` that this process holds, or nothing. A child made by fork holds none of
// its parent's: what it inherited is closed (the parent's lock stays with the parent).
FolderHeld* heldFolder(const std::string& os) {
  auto& spelt = folderSpellings();
  auto it = spelt.find(os);
  if (it == spelt.end()) return nullptr;
  auto& held = folderLocks();
  auto found = held.find(it->second);
  if (found == held.end()) {
    spelt.erase(it);
    return nullptr;
  }
  if (found->second.owner != ::getpid()) {
    ::close(found->second.fd);
    held.erase(found);
    spelt.erase(it);
    return nullptr;
  }
  return &found->second;
}

double& lockWait() {
  static double seconds = 10.0;
  return seconds;
}

}  // namespace

double journalLockWait() { return lockWait(); }

FolderLocking lockFolder(const std::string& os, double waitSeconds) {
  std::lock_guard guard(heldMutex());
  if (FolderHeld* h = heldFolder(os)) {
    ++h->depth;
    return {FolderLocking::Taken, 0};
  }
  const std::string path = os + std::string(kJournalLock);
  const int fd = openLockFile(path, true);
  if (fd < 0) return {FolderLocking::NoLock, errno};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return {FolderLocking::NoLock, err};
  }
  const LockId id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  auto& held = folderLocks();
  if (auto it = held.find(id); it != held.end()) {
    if (it->second.owner == ::getpid()) {
      // The same folder by another spelling.
      ::close(fd);
      ++it->second.depth;
      folderSpellings()[os] = id;
      return {FolderLocking::Taken, 0};
    }
    ::close(it->second.fd);
    held.erase(it);
  }
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(waitSeconds));
  for (;;) {
    if (lockFile(fd, LOCK_EX | LOCK_NB) == 0) break;
    const int err = errno;
    if (err != EWOULDBLOCK && err != EINTR) {
      ::close(fd);
      return {FolderLocking::NoLock, err};
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return {FolderLocking::Busy, EWOULDBLOCK};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  held[id] = FolderHeld{fd, 1, ::getpid(), false};
  folderSpellings()[os] = id;
  return {FolderLocking::Taken, 0};
}

void unlockFolder(const std::string& os) {
  std::lock_guard guard(heldMutex());
  FolderHeld* h = heldFolder(os);
  if (!h || --h->depth > 0) return;
  const LockId id = folderSpellings()[os];
  ::flock(h->fd, LOCK_UN);
  ::close(h->fd);
  folderLocks().erase(id);
  for (auto it = folderSpellings().begin(); it != folderSpellings().end();)
    it = it->second == id ? folderSpellings().erase(it) : std::next(it);
}

bool holdsFolder(const std::string& os) {
  std::lock_guard guard(heldMutex());
  return heldFolder(os) != nullptr;
}

bool settledWhileHeld(const std::string& os) {
  std::lock_guard guard(heldMutex());
  const FolderHeld* h = heldFolder(os);
  return h && h->settled;
}

void markSettled(const std::string& os, bool settled) {
  std::lock_guard guard(heldMutex());
  if (FolderHeld* h = heldFolder(os)) h->settled = settled;
}

}  // namespace files::detail

namespace files {

void setJournalLockWait(double seconds) { detail::lockWait() = seconds; }

}  // namespace files
