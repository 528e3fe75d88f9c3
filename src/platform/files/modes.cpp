#include "platform/files/modes.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

#include "platform/files/detail.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/error.h"

namespace files {

namespace {

// The groups of the account `uid`, its own first, as this computer's user and group lists know
// them: an account they do not know belongs to none.
std::vector<gid_t> lookUpGroups(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) < 0 && count > 0) {
    groups.resize(static_cast<std::size_t>(count));
    ::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count);
  }
  groups.resize(static_cast<std::size_t>(std::max(count, 0)));
  if (groups.empty()) groups.push_back(pw.pw_gid);
  return groups;
}

// What a folder or file gives (read 4, write 2, search 1), by its permissions and access list:
// its owner; its group and each named user and group, within the list's mask; the others.
struct Grants {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t ownerBits = 0, groupBits = 0, otherBits = 0;
  std::vector<std::pair<uid_t, mode_t>> users;
  std::vector<std::pair<gid_t, mode_t>> groups;
};

// An entry of a folder's default access list that names a user or a group.
struct Named {
  acl_tag_t tag;
  id_t id;
  mode_t bits;
};

// The entries of an access list as the system keeps it in its extended attribute (a version,
// then each entry's tag, permissions and id, little endian), each told with its tag (libacl's
// numbers are the system's), id and bits.
template <class Each>
void forEachEntry(const std::string& raw, Each each) {
  auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(raw[k]));
  };
  auto u16 = [&](std::size_t k) { return byte(k) | byte(k + 1) << 8; };
  if (raw.size() < 4 || (u16(0) | u16(2) << 16) != 2) return;
  for (std::size_t at = 4; at + 8 <= raw.size(); at += 8)
    each(static_cast<acl_tag_t>(u16(at)), static_cast<id_t>(u16(at + 4) | u16(at + 6) << 16),
         static_cast<mode_t>(u16(at + 2) & 7));
}

// What an entry, statted as `st`, gives, by its permissions and its access list as it lies
// (`access`, "" where it has none); with `defaults`, also the named entries of the default
// access list `defaultList` of a folder. A file system that keeps no access lists gives by the
// permissions alone.
Grants grantsOf(const struct stat& st, const std::string& access,
                const std::string& defaultList = {}, std::vector<Named>* defaults = nullptr) {
  Grants g{st.st_uid, st.st_gid, (st.st_mode >> 6) & 7, (st.st_mode >> 3) & 7, st.st_mode & 7,
           {},        {}};
  mode_t mask = 7;
  forEachEntry(access, [&](acl_tag_t tag, id_t id, mode_t bits) {
    if (tag == ACL_USER_OBJ) g.ownerBits = bits;
    if (tag == ACL_GROUP_OBJ) g.groupBits = bits;
    if (tag == ACL_OTHER) g.otherBits = bits;
    if (tag == ACL_MASK) mask = bits;
    if (tag == ACL_USER) g.users.emplace_back(id, bits);
    if (tag == ACL_GROUP) g.groups.emplace_back(id, bits);
  });
  g.groupBits &= mask;
  for (auto& u : g.users) u.second &= mask;
  for (auto& n : g.groups) n.second &= mask;
  if (defaults && S_ISDIR(st.st_mode))
    forEachEntry(defaultList, [&](acl_tag_t tag, id_t id, mode_t bits) {
      if (tag == ACL_USER || tag == ACL_GROUP) defaults->push_back({tag, id, bits});
    });
  return g;
}

#ifndef SYS_getxattrat
#define SYS_getxattrat 464
#endif

// Whether the kernel has answered that it cannot read an attribute relative to a descriptor (a
// kernel before getxattrat): it is not asked again by this process.
std::atomic<bool> noAttributesAt{false};

// An extended attribute of the entry `name` ("." the folder itself) of the folder held as
// `dirFd`, as it lies ("" where there is none), read relative to that descriptor, a link at the
// name not followed: what tells whether a folder's access list changed without reading it as a
// list, and the list itself. A kernel that cannot read it so is asked through the entry opened
// relative to the descriptor (a link not followed, a FIFO not waited for): no name spells the
// descriptor, which a system without /proc could not follow. False, with errno, where it could
// not be read: an access list not read is not one known to be absent (taken for none, a
// folder's group would be judged by the list's mask, more than its own entry gives).
bool rawAttribute(int dirFd, const std::string& name, const char* attribute, std::string* out) {
  struct Args {
    std::uint64_t value;
    std::uint32_t size, flags;
  };
  struct Opened {
    int fd = -1;
    ~Opened() {
      if (fd >= 0) ::close(fd);
    }
  } opened;
  auto read = [&](char* into, std::size_t size) -> ssize_t {
    if (!noAttributesAt.load(std::memory_order_relaxed)) {
      Args args{reinterpret_cast<std::uintptr_t>(into), static_cast<std::uint32_t>(size), 0};
      const long n = ::syscall(SYS_getxattrat, dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW, attribute,
                               &args, sizeof args);
      if (n >= 0 || errno != ENOSYS) return n;
      noAttributesAt.store(true, std::memory_order_relaxed);
    }
    if (opened.fd < 0) {
      opened.fd = ::openat(dirFd, name.c_str(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      // A link carries no access list of its own.
      if (opened.fd < 0 && errno == ELOOP) errno = ENODATA;
      if (opened.fd < 0) return -1;
      struct stat st {};
      if (::fstat(opened.fd, &st) != 0) return -1;
      if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        errno = EINVAL;
        return -1;
      }
    }
    return ::fgetxattr(opened.fd, attribute, into, size);
  };
  auto none = [](int err) { return err == ENODATA || err == ENOTSUP || err == EOPNOTSUPP; };
  out->clear();
  char small[512];
  const ssize_t n = read(small, sizeof small);
  if (n >= 0) {
    out->assign(small, static_cast<std::size_t>(n));
    return true;
  }
  if (none(errno)) return true;
  if (errno != ERANGE) return false;
  const ssize_t size = read(nullptr, 0);
  if (size <= 0) return size == 0 || none(errno);
  out->assign(static_cast<std::size_t>(size), '\0');
  const ssize_t got = read(out->data(), out->size());
  if (got < 0) return none(errno);
  out->resize(static_cast<std::size_t>(got));
  return true;
}

// What each folder the program has made files in gives, worked out once and again only when its
// owner, group, permissions or access list change (a new entry in it changes none of them); and
// each account's groups, looked up once and again only when the system's account lists change.
// Asking a user's groups reads the whole of the group list: for every file made in a folder
// whose access list names accounts, that was many reads of the lists for one file.
class Kept {
 public:
  // What the folder held as `dirFd`, statted as `st`, gives, and the named entries of its
  // default access list: 0, or the error where its access lists could not be read.
  int folderGrants(int dirFd, const struct stat& st, Grants* g, std::vector<Named>* named) {
    std::string access, defaults;
    if (!rawAttribute(dirFd, ".", "system.posix_acl_access", &access) ||
        !rawAttribute(dirFd, ".", "system.posix_acl_default", &defaults))
      return errno != 0 ? errno : EIO;
    const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
    {
      std::lock_guard guard(detail::lendingMutex());
      const auto it = folders_.find(key);
      if (it != folders_.end() && it->second.same(st, access, defaults)) {
        *g = it->second.grants;
        *named = it->second.named;
        return 0;
      }
    }
    named->clear();
    *g = grantsOf(st, access, defaults, named);
    std::lock_guard guard(detail::lendingMutex());
    // A program reaches a few folders: a bound keeps one that wanders from growing without end.
    if (folders_.size() >= 64) folders_.clear();
    folders_[key] = {st.st_dev,           st.st_ino, st.st_mode & 07777,
                     st.st_uid,           st.st_gid, std::move(access),
                     std::move(defaults), *g,        *named};
    return 0;
  }

  std::vector<gid_t> groupsOf(uid_t uid) {
    Lists now;
    now.look();
    {
      std::lock_guard guard(detail::lendingMutex());
      if (!(now == lists_)) {
        lists_ = now;
        groups_.clear();
      }
      const auto it = groups_.find(uid);
      if (it != groups_.end()) return it->second;
    }
    std::vector<gid_t> groups = lookUpGroups(uid);
    std::lock_guard guard(detail::lendingMutex());
    if (now == lists_) groups_[uid] = groups;
    return groups;
  }

 private:
  struct Folder {
    dev_t dev;
    ino_t ino;
    mode_t mode;
    uid_t uid;
    gid_t gid;
    std::string access, defaults;
    Grants grants;
    std::vector<Named> named;
    bool same(const struct stat& st, const std::string& a, const std::string& d) const {
      return dev == st.st_dev && ino == st.st_ino && mode == (st.st_mode & 07777) &&
             uid == st.st_uid && gid == st.st_gid && access == a && defaults == d;
    }
  };
  // The system's account lists as they lie: a list rewritten (a new account, a group's new
  // member) is a new file or a new time. Where the lists are kept elsewhere (a directory
  // service), what is looked up is kept for the run.
  struct Lists {
    struct Seen {
      dev_t dev = 0;
      ino_t ino = 0;
      off_t size = -1;
      std::int64_t modified = 0, changed = 0;
      bool operator==(const Seen&) const = default;
    } seen[3];
    void look() {
      const char* const paths[] = {"/etc/passwd", "/etc/group", "/etc/nsswitch.conf"};
      for (int k = 0; k < 3; ++k) {
        struct stat st {};
        if (::stat(paths[k], &st) != 0) continue;
        seen[k] = {st.st_dev, st.st_ino, st.st_size,
                   std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                   std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
      }
    }
    bool operator==(const Lists& o) const {
      return std::equal(std::begin(seen), std::end(seen), std::begin(o.seen));
    }
  };
  std::map<std::pair<dev_t, ino_t>, Folder> folders_;
  Lists lists_;
  std::map<uid_t, std::vector<gid_t>> groups_;
};

Kept& kept() {
  detail::watchForks();
  static Kept* const k = new Kept;
  return *k;
}

bool memberOf(uid_t uid, gid_t gid) {
  const std::vector<gid_t> groups = kept().groupsOf(uid);
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// Whether `g` grants the account `uid` all of `want`, as the system decides it: by the owner's
// entry, a named user's, or else by the entries of its groups (the owning group and those named)
// where it belongs to one, one of which must grant all of it (r-- and -w- together grant no rw),
// or else by the others'.
bool grants(const Grants& g, uid_t uid, mode_t want) {
  auto all = [want](mode_t bits) { return (bits & want) == want; };
  if (uid == 0) return true;
  if (uid == g.owner) return all(g.ownerBits);
  for (const auto& [id, bits] : g.users)
    if (id == uid) return all(bits);
  bool matched = false;
  for (const gid_t mine : kept().groupsOf(uid)) {
    if (mine == g.group) {
      if (all(g.groupBits)) return true;
      matched = true;
    }
    for (const auto& [id, bits] : g.groups)
      if (id == mine) {
        if (all(bits)) return true;
        matched = true;
      }
  }
  return !matched && all(g.otherBits);
}

// What the folder `g` lets the account `uid` do in it, as bits: write and search (3), or search
// alone (1), or nothing.
mode_t folderBitsOf(const Grants& g, uid_t uid) {
  return grants(g, uid, 3) ? 3 : grants(g, uid, 1) ? 1 : 0;
}

// What a file lends an account the folder gives `bits`: a writer (write and search) reads and
// writes it, save a data file of a sticky folder, which it only reads (it may not replace it);
// a reader (search) reads it. A lock file is for the writers alone, and so is a journal (read as
// a data file is by the writers).
mode_t lentBits(mode_t bits, Lent what, bool sticky) {
  const bool writes = (bits & 3) == 3, reaches = (bits & 1) != 0;
  if (what == Lent::LockFile) return writes ? 6 : 0;
  if (what == Lent::Journal) return writes ? (sticky ? 4 : 6) : 0;
  if (writes && !sticky) return 6;
  return reaches ? 4 : 0;
}

// A folder's permissions for those a file's would be: listed and entered wherever read.
mode_t asMade(mode_t bits, Lent what) {
  return what == Lent::Folder ? ((bits & 4) ? 5 : 0) | (bits & 2) : bits;
}

bool mayOverrideOwners() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

bool noAccessLists(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// The first failure of a run of calls, its error read as the call answers it: a call before may
// have left a stale one (a file system's "no access lists here" would open a lock file to the
// others). A call that tells no error fails with EINVAL.
class FirstFailure {
 public:
  template <class Call>
  bool operator()(Call call) {
    if (err_ != 0) return false;
    errno = 0;
    if (call()) return true;
    err_ = errno != 0 ? errno : EINVAL;
    return false;
  }
  int error() const { return err_; }

 private:
  int err_ = 0;
};

// Gives `fd` the access list of these entries (the owner's, its group's, the others', and those
// named), unless it has it already: 0, or the error.
int setAccessList(int fd, Lent what, mode_t group, mode_t others,
                  const std::map<uid_t, mode_t>& users, const std::map<gid_t, mode_t>& groups) {
  FirstFailure ok;
  acl_t want = nullptr;
  ok([&] { return (want = ::acl_init(static_cast<int>(4 + users.size() + groups.size()))); });
  auto add = [&](acl_tag_t tag, const id_t* id, mode_t bits) {
    acl_entry_t entry;
    acl_permset_t perms;
    bits = asMade(bits, what);
    auto perm = [&](mode_t bit, acl_perm_t p) {
      return !(bits & bit) || ok([&] { return ::acl_add_perm(perms, p) == 0; });
    };
    return ok([&] { return ::acl_create_entry(&want, &entry) == 0; }) &&
           ok([&] { return ::acl_set_tag_type(entry, tag) == 0; }) &&
           (!id || ok([&] { return ::acl_set_qualifier(entry, id) == 0; })) &&
           ok([&] { return ::acl_get_permset(entry, &perms) == 0; }) &&
           ok([&] { return ::acl_clear_perms(perms) == 0; }) && perm(4, ACL_READ) &&
           perm(2, ACL_WRITE) && perm(1, ACL_EXECUTE);
  };
  if (want) {
    (void)(add(ACL_USER_OBJ, nullptr, 6) && add(ACL_GROUP_OBJ, nullptr, group) &&
           add(ACL_OTHER, nullptr, others));
    for (const auto& [id, bits] : users) add(ACL_USER, &id, bits);
    for (const auto& [id, bits] : groups) add(ACL_GROUP, &id, bits);
    if (ok([&] { return ::acl_calc_mask(&want) == 0; })) {
      acl_t now = ::acl_get_fd(fd);
      if (!(now && ::acl_cmp(now, want) == 0)) ok([&] { return ::acl_set_fd(fd, want) == 0; });
      if (now) ::acl_free(now);
    }
    ::acl_free(want);
  }
  return ok.error();
}

}  // namespace

std::mutex& detail::lendingMutex() {
  static std::mutex* const m = new std::mutex;
  return *m;
}

int lend(int fd, const detail::AtName& osFolder, Lent what, mode_t atMost) {
  struct stat made {
  }, folder{};
  if (::fstat(fd, &made) != 0) return errno;
  if (made.st_uid != ::geteuid() ||
      !(what == Lent::Folder ? S_ISDIR(made.st_mode) : S_ISREG(made.st_mode)))
    return 0;
  // The folder as walked to, by its descriptor, and its access list through it: what a link
  // exchanged in on the way leads to lends nothing here.
  // A folder that cannot be looked at lends nothing that can be known: the file would stay its
  // maker's alone, and every other writer shut out without a word.
  detail::FolderAt in;
  if (const int err = detail::folderFdAt(osFolder, &in)) return err;
  if (::fstat(in.fd, &folder) != 0) return errno;
  std::vector<Named> defaults;
  Grants g;
  if (const int err = kept().folderGrants(in.fd, folder, &g, &defaults)) return err;
  const bool sticky = (folder.st_mode & S_ISVTX) != 0;
  auto lent = [&](mode_t bits) { return lentBits(bits, what, sticky); };

  // The folder's group wherever this account may give it (it belongs to it).
  gid_t group = made.st_gid;
  if (group != g.group && ::fchown(fd, static_cast<uid_t>(-1), g.group) == 0) group = g.group;
  const uid_t me = made.st_uid;
  mode_t others = lent(g.otherBits);
  // Another group's members reach the folder as the others, unless the folder names it.
  mode_t fileGroup = group == g.group ? lent(g.groupBits) : others;
  for (const auto& [id, bits] : g.groups)
    if (id == group) fileGroup = lent(bits);
  // Those the classes may not name: the folder's owner, its named users and groups, its group
  // where the file is of another.
  std::map<uid_t, mode_t> users;
  std::map<gid_t, mode_t> groups;
  if (g.owner != me && g.owner != 0) users[g.owner] = lent(g.ownerBits);
  for (const auto& [id, bits] : g.users)
    if (id != me && id != 0 && id != g.owner) users[id] = lent(bits);
  if (group != g.group) groups[g.group] = lent(g.groupBits);
  for (const auto& [id, bits] : g.groups)
    if (id != group) groups[id] |= lent(bits);
  // Which of them the classes name as the folder does: an account by the class it falls in.
  auto classOf = [&](uid_t id, mode_t bits) {
    return (bits == others && fileGroup == others) ? others
           : memberOf(id, group)                   ? fileGroup
                                                   : others;
  };
  std::map<uid_t, mode_t> listUsers;
  std::map<gid_t, mode_t> listGroups;
  for (const auto& [id, bits] : users)
    if (classOf(id, bits) != bits) listUsers[id] = bits;
  for (const auto& [id, bits] : groups)
    if (bits != others || (bits & ~fileGroup) != 0) listGroups[id] = bits;
  // The folder's default entries are kept, each lending its own share of a file besides what
  // the folder lends (a lock file or a journal lends only the latter: a reader holds no save
  // off).
  for (const Named& d : defaults) {
    const mode_t own = what == Lent::LockFile || what == Lent::Journal ? 0 : d.bits & 6;
    if (d.tag == ACL_USER && d.id != me) {
      const auto it = users.find(d.id);
      listUsers[d.id] = (it != users.end() ? it->second : lent(folderBitsOf(g, d.id))) | own;
    } else if (d.tag == ACL_GROUP && d.id == group) {
      fileGroup |= own;
    } else if (d.tag == ACL_GROUP) {
      const auto it = groups.find(d.id);
      listGroups[d.id] = (it != groups.end() ? it->second : 0) | own;
    }
  }
  // A file that replaces one a person narrowed gives no one more than that one did: the list's
  // entries are the group class's, within its bits.
  const mode_t groupAtMost = (atMost >> 3) & 7, othersAtMost = atMost & 7;
  fileGroup &= groupAtMost;
  others &= othersAtMost;
  for (auto& entry : listUsers) entry.second &= groupAtMost;
  for (auto& entry : listGroups) entry.second &= groupAtMost;
  if (!listUsers.empty() || !listGroups.empty()) {
    const int err = setAccessList(fd, what, fileGroup, others, listUsers, listGroups);
    if (err == 0) return 0;
    if (!noAccessLists(err)) return err;
    // Where the file takes no access list, the classes say what they can and no more: folding a
    // named account into a class would let in with it every account of that class (the others
    // include whoever the folder's list lets reach it). One the list would have let in is
    // refused where it meets the file, and told so.
  }
  const mode_t kept = what == Lent::Folder ? (made.st_mode & S_ISGID) : 0;
  const mode_t mode = kept | (asMade(6, what) << 6) | (asMade(fileGroup, what) << 3) |
                      asMade(others, what);
  // A list that cannot be looked at is no list that can be known to be absent: passed over, an
  // access list given when the folder lent otherwise would stay and keep lending it.
  errno = 0;
  const int extended = ::acl_extended_fd(fd);
  if (extended < 0 && !noAccessLists(errno)) return errno != 0 ? errno : EINVAL;
  if (extended == 1) {
    // An access list given when the folder lent otherwise goes, and so does one the folder's
    // default entries gave the new entry, where no list can be set in its place.
    FirstFailure ok;
    acl_t plain = nullptr;
    (void)(ok([&] { return (plain = ::acl_from_mode(mode)); }) &&
           ok([&] { return ::acl_set_fd(fd, plain) == 0; }));
    if (plain) ::acl_free(plain);
    int err = ok.error();
    if (noAccessLists(err))
      err = ::fremovexattr(fd, "system.posix_acl_access") == 0 || noAccessLists(errno) ? 0 : errno;
    // Otherwise the permissions below narrow what the entries give (the mask is the group's),
    // and the maker's own class lets it in, whatever the list says of others.
    if (err != 0) return err;
  }
  struct stat now {};
  if (::fstat(fd, &now) != 0) return errno;
  if ((now.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) return errno;
  return 0;
}

FileRights rightsOf(const detail::AtName& osFolder, const std::string& name, Asker who) {
  FileRights may;
  // Judged on the folder as walked to and on the file in it, by the folder's descriptor: never
  // on what a link exchanged in on the way leads to meanwhile.
  detail::FolderAt in;
  struct stat folder {};
  // What is done there fails anyway, with its cause.
  if (detail::folderFdAt(osFolder, &in) != 0 || ::fstat(in.fd, &folder) != 0) {
    may.read = may.replace = true;
    return may;
  }
  struct stat file {};
  const bool exists = !name.empty() &&
                      ::fstatat(in.fd, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0;
  const bool me = who.kind == Asker::ThisAccount;
  if (me) who.uid = ::geteuid();
  // For this account the system answers (its groups, access lists, a read-only file system).
  bool reach, write;
  if (me) {
    reach = ::faccessat(in.fd, ".", X_OK, 0) == 0;
    write = ::faccessat(in.fd, ".", W_OK | X_OK, 0) == 0;
    if (!write && errno == EROFS) may.why = "the folder is read-only";
    may.read = exists ? ::faccessat(in.fd, name.c_str(), R_OK, 0) == 0 : reach;
  } else {
    Grants g;
    std::vector<Named> named;
    // What cannot be read is not let: the folder is taken as shut to the asker.
    if (kept().folderGrants(in.fd, folder, &g, &named) != 0) {
      may.folderShut = may.unread = true;
      may.why = "what the folder lets it do cannot be read";
      return may;
    }
    reach = grants(g, who.uid, 1);
    write = grants(g, who.uid, 3);
    std::string list;
    may.read = reach && (!exists || (rawAttribute(in.fd, name, "system.posix_acl_access", &list) &&
                                     grants(grantsOf(file, list), who.uid, 4)));
  }
  if (!write) {
    may.folderShut = true;
    if (may.why.empty())
      may.why = me ? "this account may not write in the folder" : "it may not write in the folder";
    return may;
  }
  // A folder with the sticky bit (a shared folder of several accounts) lets only the owner of
  // a file, or of the folder, replace or delete it.
  if (folder.st_mode & S_ISVTX) {
    const bool owns = folder.st_uid == who.uid || !exists || file.st_uid == who.uid;
    if (!owns && !(me && mayOverrideOwners()) && !(who.kind == Asker::Account && who.uid == 0)) {
      may.why = "it belongs to another account, and the folder lets only a file's owner replace it";
      return may;
    }
  }
  if (me && exists && S_ISREG(file.st_mode)) {
    const int fd = ::openat(in.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

void refuseUnreplaceable(std::string_view path, const detail::AtName& os,
                         const struct stat& existing) {
  if ((existing.st_mode & 0222) == 0) detail::fail(75);
  // The file in its folder as walked to, by the folder's descriptor.
  detail::FolderAt in;
  std::string name;
  if (detail::entryFdAt(os, &in, &name) != 0) return;  // what is done there fails, with its cause
  if (::faccessat(in.fd, name.c_str(), W_OK, 0) == 0) return;
  const std::string why = rightsOf(in.at, name).why;
  if (why.empty()) return;
  throw rt::Error(rt::Error::PathFileAccess,
                  std::string(detail::namePart(path)) + " cannot be changed: " + why);
}

void imitateNoAttributesAt(bool on) { noAttributesAt.store(on); }

}  // namespace files
