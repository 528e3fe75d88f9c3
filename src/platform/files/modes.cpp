#include "platform/files/modes.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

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

// Whether the account `uid` belongs to the group `gid` (as its own group or another), as this
// computer knows it: an account it does not know belongs to none.
bool memberOf(uid_t uid, gid_t gid) {
  std::vector<char> buffer(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
  if (pw.pw_gid == gid) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) < 0 && count > 0) {
    groups.resize(static_cast<std::size_t>(count));
    ::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count);
  }
  groups.resize(static_cast<std::size_t>(std::max(count, 0)));
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The permission bits (read 4, write 2, search 1) that `st` gives the asker: for an account,
// as its owner, one of its group or anyone (an account this computer does not know is anyone).
mode_t bitsFor(const struct stat& st, const Asker& who) {
  if (who.kind == Asker::FolderGroup) return (st.st_mode >> 3) & 7;
  if (who.kind == Asker::Anyone) return st.st_mode & 7;
  if (who.uid == 0) return 7;
  if (who.uid == st.st_uid) return (st.st_mode >> 6) & 7;
  return memberOf(who.uid, st.st_gid) ? (st.st_mode >> 3) & 7 : st.st_mode & 7;
}

// The permissions of a file of the group `fileGroup` in `folder`, whose owner may read and write
// it, that lends the folder's group what `group` says and the others what `others` says (read 4,
// write 2). The file's group is given the folder group's share where it is the folder's group;
// otherwise only what both the folder's group and the others are given, since its members may
// reach the folder as either.
mode_t lentMode(const struct stat& folder, gid_t fileGroup, mode_t group, mode_t others) {
  const mode_t fileGroupBits = fileGroup == folder.st_gid ? group : (group & others);
  return 0600 | (fileGroupBits << 3) | others;
}

// Gives the file open as `fd` the permissions `mode` and, beyond them, reading and writing to
// the account `user` and the group `group` where given, by entries of its access list; answers
// false where its file system keeps no access lists (or refuses this one). A file that has that
// list already is left as it is.
bool grantByAccessList(int fd, mode_t mode, const uid_t* user, const gid_t* group) {
  acl_t want = ::acl_from_mode(mode);
  if (!want) return false;
  auto add = [&](acl_tag_t tag, const void* id) {
    acl_entry_t entry;
    acl_permset_t perms;
    return ::acl_create_entry(&want, &entry) == 0 && ::acl_set_tag_type(entry, tag) == 0 &&
           ::acl_set_qualifier(entry, id) == 0 && ::acl_get_permset(entry, &perms) == 0 &&
           ::acl_clear_perms(perms) == 0 && ::acl_add_perm(perms, ACL_READ) == 0 &&
           ::acl_add_perm(perms, ACL_WRITE) == 0;
  };
  bool done = (!user || add(ACL_USER, user)) && (!group || add(ACL_GROUP, group)) &&
              ::acl_calc_mask(&want) == 0;
  if (done) {
    acl_t now = ::acl_get_fd(fd);
    done = (now && ::acl_cmp(now, want) == 0) || ::acl_set_fd(fd, want) == 0;
    if (now) ::acl_free(now);
  }
  ::acl_free(want);
  return done;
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
  auto given = [&](Asker::Kind kind) {
    const FileRights may = rightsOf(osFolder, {}, {kind});
    return static_cast<mode_t>((may.read ? 4 : 0) | (may.replace ? 2 : 0));
  };
  const mode_t group = given(Asker::FolderGroup);
  const mode_t others = given(Asker::Anyone);
  const gid_t fileGroup = (folder.st_mode & S_ISGID) ? folder.st_gid : ::getegid();
  const mode_t mode = lentMode(folder, fileGroup, group, others);
  return existing ? (existing->st_mode & 0777) | mode : mode;
}

void lendNewFile(int fd, const std::string& os) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) return;
  ::fchmod(fd, modeFor(folderOf(os)));
}

void lendLockFile(int fd, const std::string& osFolder) {
  struct stat file {
  }, folder{};
  if (::fstat(fd, &file) != 0 || file.st_uid != ::geteuid() || !S_ISREG(file.st_mode)) return;
  if (::stat(folderOrHere(osFolder), &folder) != 0) return;
  const auto writes = [&](int shift) { return ((folder.st_mode >> shift) & 3) == 3; };
  const bool ownerWrites = writes(6), groupWrites = writes(3), othersWrite = writes(0);
  gid_t group = file.st_gid;
  if (groupWrites && group != folder.st_gid &&
      ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) == 0)
    group = folder.st_gid;
  mode_t mode = lentMode(folder, group, groupWrites ? 6 : 0, othersWrite ? 6 : 0);
  // The writers the file's owner and group classes cannot name: the folder's owner, when it is
  // not this account and neither the file's group nor the others let it in (the superuser
  // needs nothing), and the folder's group, when the file could not be given it and the others
  // may not write.
  const uid_t owner = folder.st_uid;
  const bool ownerAside = ownerWrites && owner != 0 && owner != file.st_uid;
  const bool ownerInGroup = ownerAside && memberOf(owner, group);
  const bool ownerOut = ownerAside && (mode & (ownerInGroup ? 060 : 006)) == 0;
  const bool groupOut = groupWrites && group != folder.st_gid && !othersWrite;
  if (ownerOut || groupOut) {
    if (grantByAccessList(fd, mode, ownerOut ? &owner : nullptr,
                          groupOut ? &folder.st_gid : nullptr))
      return;
    // Where no access list can be kept, a writer shut out is worse than a reader let in.
    mode |= ownerOut && ownerInGroup ? 066 : 006;
  } else if (::acl_extended_fd(fd) == 1) {
    // An access list given when the folder lent less is dropped with the permissions set.
    if (acl_t plain = ::acl_from_mode(mode)) {
      const bool set = ::acl_set_fd(fd, plain) == 0;
      ::acl_free(plain);
      if (set) return;
    }
  }
  if ((file.st_mode & 07777) != mode) ::fchmod(fd, mode);
}

void lendNewFolder(const std::string& os) {
  const int fd = ::open(os.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) {
    std::string parent = os;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    const mode_t file = modeFor(folderOf(parent));
    mode_t mode = 0700 | (st.st_mode & S_ISGID);
    for (const int shift : {3, 0}) {
      const mode_t bits = (file >> shift) & 7;
      mode |= static_cast<mode_t>(((bits & 4) ? 5 : 0) | (bits & 2)) << shift;
    }
    ::fchmod(fd, mode);
  }
  ::close(fd);
}

FileRights rightsOf(const std::string& osFolder, const std::string& name, Asker who) {
  FileRights may;
  const char* folderPath = folderOrHere(osFolder);
  struct stat folder {};
  if (::stat(folderPath, &folder) != 0) {  // what is done there fails anyway, with its cause
    may.read = may.replace = true;
    return may;
  }
  const std::string path = osFolder + name;
  struct stat file {};
  const bool exists = !name.empty() && ::lstat(path.c_str(), &file) == 0;
  const bool me = who.kind == Asker::ThisAccount;
  if (me) who.uid = ::geteuid();
  // For this account the system answers (its groups, access lists, a read-only file system).
  bool reach, write;
  if (me) {
    reach = ::access(folderPath, X_OK) == 0;
    write = ::access(folderPath, W_OK | X_OK) == 0;
    if (!write && errno == EROFS) may.why = "the folder is read-only";
    may.read = exists ? ::access(path.c_str(), R_OK) == 0 : reach;
  } else {
    const mode_t bits = bitsFor(folder, who);
    reach = (bits & 1) != 0;
    write = reach && (bits & 2) != 0;
    may.read = reach && (!exists || (bitsFor(file, who) & 4) != 0);
  }
  if (!write) {
    may.folderShut = true;
    if (may.why.empty())
      may.why = me ? "this account may not write in the folder" : "it may not write in the folder";
    return may;
  }
  // A folder with the sticky bit (a shared folder of several accounts) lets only the owner of
  // a file, or of the folder, replace or delete it: a class of accounts owns no file.
  if (folder.st_mode & S_ISVTX) {
    const bool account = who.kind == Asker::ThisAccount || who.kind == Asker::Account;
    const bool owns = account && (folder.st_uid == who.uid || !exists || file.st_uid == who.uid);
    if (!owns && !(me && mayOverrideOwners()) && !(who.kind == Asker::Account && who.uid == 0)) {
      may.why = "it belongs to another account, and the folder lets only a file's owner replace it";
      return may;
    }
  }
  if (me && exists && S_ISREG(file.st_mode)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      int flags = 0;
      const bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
      ::close(fd);
      if (fixed) {
        may.why = "it is marked unchangeable";
        return may;
      }
    }
  }
  may.replace = true;
  return may;
}

void refuseUnreplaceable(std::string_view path, const std::string& os,
                         const struct stat& existing) {
  if ((existing.st_mode & 0222) == 0) detail::fail(75);
  if (::access(os.c_str(), W_OK) == 0) return;
  const std::string folder = folderOf(os);
  const std::string why = rightsOf(folder, os.substr(folder.size())).why;
  if (why.empty()) return;
  throw rt::Error(rt::Error::PathFileAccess,
                  std::string(detail::namePart(path)) + " cannot be changed: " + why);
}

}  // namespace files
