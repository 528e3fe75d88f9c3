#include "platform/files/at_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/detail.h"
#include "platform/files/safe_open.h"
#include "platform/files/walk.h"

namespace files {

HeldFolder::HeldFolder(std::string_view folder) {
  std::string path(folder);
  if (path.empty()) {
    // The current folder: held as it is now, whatever its name leads to later.
    int err = 0;
    dir_ = detail::keptFolder("", &err);
  } else {
    if (path.back() != '/') path += '/';
    // The way is walked once here; another account's link on it is refused, naming it.
    dir_ = detail::resolveKept(path).dir;
  }
}

HeldFolder::~HeldFolder() = default;

int HeldFolder::fd() const { return dir_ ? dir_->fd() : -1; }

bool HeldFolder::look(struct stat* st) const { return dir_ && ::fstat(dir_->fd(), st) == 0; }

bool HeldFolder::lookAt(std::string_view name, struct stat* st, bool follow) const {
  if (!dir_) {
    errno = ENOENT;
    return false;
  }
  const std::string entry(name);
  return ::fstatat(dir_->fd(), entry.c_str(), st, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

int HeldFolder::access(int mode) const {
  if (!dir_) return ENOENT;
  return ::faccessat(dir_->fd(), ".", mode, 0) == 0 ? 0 : errno;
}

int HeldFolder::enter() const {
  if (!dir_) return ENOENT;
  return ::fchdir(dir_->fd()) == 0 ? 0 : errno;
}

HeldFile::HeldFile(std::string_view path) {
  const detail::KeptPath kept = detail::resolveKept(path);
  detail::refuseLookIfHeld(kept.resolved);
  if (kept.os.empty()) detail::failErrno(ENOENT, kept.resolved);
  fd_ = openRegular(kept.os, O_RDONLY, kept.resolved);
}

HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool lookAtPath(std::string_view path, struct stat* st, bool follow) {
  try {
    const detail::KeptPath kept = detail::resolveKept(path);
    detail::refuseLookIfHeld(kept.resolved);
    if (!kept.dir || kept.os.empty()) return false;
    // A folder's own path is looked at through its descriptor; a file's from it (FolderFd::at).
    if (kept.os.folder()) return ::fstat(kept.dir->fd(), st) == 0;
    return detail::lookAtName(kept.os, st, follow) == 0;
  } catch (...) {
    return false;
  }
}

}  // namespace files
