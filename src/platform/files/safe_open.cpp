#include "platform/files/safe_open.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/files/detail.h"
#include "platform/files/path.h"
#include "platform/runtime/error.h"

namespace files {

namespace {

std::atomic<bool>& networkLocks() {
  static std::atomic<bool> on{false};
  return on;
}

// Regular, or the descriptor is closed and errno is ELOOP; the descriptor then blocks as a
// descriptor of a regular file does (O_NONBLOCK means nothing to it, but is cleared so that
// nothing later reads it otherwise).
bool keepIfRegular(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = ELOOP;
    return false;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return true;
}

int openNow(const std::string& os, int flags, mode_t mode) {
  int fd;
  do fd = ::open(os.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

void failNotOrdinary(std::string_view shown) {
  throw rt::Error(rt::Error::PathFileAccess,
                  std::string(detail::namePart(shown)) + " is not an ordinary file");
}

int openRegular(const std::string& os, int flags, std::string_view shown, mode_t mode) {
  const int fd = openNow(os, flags, mode);
  // A pipe with no reader refuses a non-blocking open for writing: it is no file either.
  if (fd < 0 && errno == ENXIO) failNotOrdinary(shown);
  if (fd < 0) detail::failErrno(errno, shown);
  if (!keepIfRegular(fd)) failNotOrdinary(shown);
  return fd;
}

CheckedPath::CheckedPath(std::string_view path) {
  const std::string resolved = resolvePath(path);
  fd_ = openRegular(detail::osPath(resolved), O_RDONLY, resolved);
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

CheckedPath::~CheckedPath() { ::close(fd_); }

int openLockFile(const std::string& os, bool create) {
  if (create) {
    // Made here, the file is everyone's to open for writing whatever this account's umask:
    // over NFS another account can lock it only so. O_EXCL makes nothing through a link.
    const int made = openNow(os, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (made >= 0) {
      ::fchmod(made, 0666);
      return keepIfRegular(made) ? made : -1;
    }
    if (errno != EEXIST) return -1;
  }
  int fd = openNow(os, O_RDWR | O_NOFOLLOW, 0);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int err = errno;
    fd = openNow(os, O_RDONLY | O_NOFOLLOW, 0);
    if (fd < 0 && errno == ENOENT) errno = err;
  }
  if (fd < 0) {
    // A pipe refuses no open for reading and writing; ENXIO is a socket or a device.
    if (errno == ENXIO || errno == ENODEV) errno = ELOOP;
    return -1;
  }
  return keepIfRegular(fd) ? fd : -1;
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
