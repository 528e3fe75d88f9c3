#include "platform/files/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/files/detail.h"
#include "platform/files/path.h"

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
  int fd = ::open(detail::osPath(lockPath_).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) detail::failErrno(errno, lockPath_);
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(waitSeconds));
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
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
