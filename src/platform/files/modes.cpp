#include "platform/files/modes.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/detail.h"
#include "platform/runtime/error.h"

namespace files {

namespace {

const char* folderOrHere(const std::string& osFolder) {
  return osFolder.empty() ? "." : osFolder.c_str();
}

std::string folderOf(const std::string& os) {
  const auto slash = os.rfind('/');
  return slash == std::string::npos ? std::string() : os.substr(0, slash + 1);
}

// What one class of accounts may do with a file of a folder whose permission bits for that
// class are `bits` (read 4, write 2, search 1): read it when it may reach it, write it when it
// may replace it anyway.
mode_t lent(mode_t bits, bool sticky) {
  const bool reach = (bits & 1) != 0;
  const bool replace = reach && (bits & 2) != 0 && !sticky;
  return (reach ? 4 : 0) | (replace ? 2 : 0);
}

bool mayOverrideOwners() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

}  // namespace

mode_t modeFor(const std::string& osFolder, const struct stat* existing) {
  if (existing && existing->st_uid == ::geteuid()) return existing->st_mode & 07777;
  struct stat folder {};
  if (::stat(folderOrHere(osFolder), &folder) != 0)
    return existing ? existing->st_mode & 07777 : 0644;
  const bool sticky = (folder.st_mode & S_ISVTX) != 0;
  const mode_t group = lent((folder.st_mode >> 3) & 7, sticky);
  const mode_t others = lent(folder.st_mode & 7, sticky);
  const gid_t fileGroup = (folder.st_mode & S_ISGID) ? folder.st_gid : ::getegid();
  const mode_t fileGroupBits = fileGroup == folder.st_gid ? group : (group & others);
  const mode_t mode = 0600 | (fileGroupBits << 3) | others;
  return existing ? (existing->st_mode & 0777) | mode : mode;
}

void lendNewFile(int fd, const std::string& os) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) return;
  ::fchmod(fd, modeFor(folderOf(os)));
}

std::string whyCannotReplace(const std::string& osFolder, const std::string& name) {
  const char* folderPath = folderOrHere(osFolder);
  struct stat folder {};
  if (::stat(folderPath, &folder) != 0) return {};  // the write fails anyway, with its cause
  if (::access(folderPath, W_OK | X_OK) != 0)
    return errno == EROFS ? "the folder is read-only" : "this account may not write in the folder";
  const std::string path = osFolder + name;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};  // a new file
  // A folder with the sticky bit (a shared folder of several accounts) lets only the owner of
  // a file, or of the folder, replace or delete it.
  if ((folder.st_mode & S_ISVTX) && st.st_uid != ::geteuid() && folder.st_uid != ::geteuid() &&
      !mayOverrideOwners())
    return "it belongs to another account, and the folder lets only a file's owner replace it";
  if (S_ISREG(st.st_mode)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

void refuseUnreplaceable(std::string_view path, const std::string& os,
                         const struct stat& existing) {
  if ((existing.st_mode & 0222) == 0) detail::fail(75);
  if (::access(os.c_str(), W_OK) == 0) return;
  const std::string folder = folderOf(os);
  const std::string why = whyCannotReplace(folder, os.substr(folder.size()));
  if (why.empty()) return;
  throw rt::Error(rt::Error::PathFileAccess,
                  std::string(detail::namePart(path)) + " cannot be changed: " + why);
}

}  // namespace files
