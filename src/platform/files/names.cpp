#include "platform/files/names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files/detail.h"
#include "platform/files/hold.h"
#include "platform/files/journal.h"
#include "platform/files/modes.h"
#include "platform/files/safe_open.h"
#include "platform/files/settle.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"

namespace files::detail {

namespace {

std::atomic<std::size_t>& listings() {
  static std::atomic<std::size_t> count{0};
  return count;
}

std::function<void(std::string_view)>& listingHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

// Lists the folder `os` opened for reading as `fd`, and closes it. Read by the system's own call
// rather than through a directory stream, which would look at the descriptor again (its kind, its
// flags) for each listing.
bool listOpened(int fd, const std::string& os,
                const std::function<void(int dirFd, const char* onDisk, std::string)>& entry) {
  if (fd < 0) return false;
  ++listings();
  if (listingHook()) listingHook()(os);
  alignas(dirent64) char buffer[32 * 1024];
  for (;;) {
    const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
      at += e->d_reclen;
      std::string name = rt::fromUtf8(e->d_name);
      if (name != "." && name != "..") entry(fd, e->d_name, std::move(name));
    }
  }
  ::close(fd);
  return true;
}

// A folder's names by their spelling without regard to case, each with its spellings.
class Spellings {
 public:
  void made(std::string name) {
    std::vector<std::string>& s = byFold_[fold(name)];
    if (std::find(s.begin(), s.end(), name) == s.end()) s.push_back(std::move(name));
  }
  void gone(const std::string& name) {
    auto it = byFold_.find(fold(name));
    if (it == byFold_.end()) return;
    std::vector<std::string>& s = it->second;
    s.erase(std::remove(s.begin(), s.end(), name), s.end());
  }
  // The first in name order of the spellings of `wanted` (folded), or "".
  std::string first(const std::string& wanted) const {
    auto it = byFold_.find(wanted);
    if (it == byFold_.end() || it->second.empty()) return {};
    return *std::min_element(it->second.begin(), it->second.end());
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> byFold_;
};

// What a path names now: a folder's device and inode.
using FolderId = std::pair<std::uint64_t, std::uint64_t>;

// A folder kept by the kernel's notices.
struct Watched {
  FolderId id;
  Spellings names;
  std::uint64_t used = 0;  // when it was last looked in
};

// How many folders one process keeps by notices: the data folder, a backup folder and a few
// others; the one looked in longest ago makes way, since the system's count of watches is
// shared.
constexpr std::size_t kMostWatched = 16;

// A share's magic number, which the test stand-in for a share makes every folder answer.
constexpr unsigned long kNfsMagic = 0x6969UL;

bool& imitatedShares() {
  static bool on = false;
  return on;
}

// Local file systems only: a share's notices tell only of this computer's changes, and its
// names are changed from others.
bool toldOfEveryChange(int dirFd) {
  struct statfs fs {};
  if (::fstatfs(dirFd, &fs) != 0) return false;
  if (imitatedShares()) fs.f_type = kNfsMagic;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x01021994UL:  // tmpfs
    case 0x858458F6UL:  // ramfs
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlay: every writer of this computer goes through its mount
      return true;
    default: return false;
  }
}

// The one table of the names of folders.
class Names {
 public:
  // With `dirFd` (the folder as walked to, open), the names are that folder's, whatever its path
  // leads to meanwhile; without, the folder's as its path leads now.
  std::string spellingIn(const std::string& folder, std::string_view name, int dirFd = -1) {
    const std::string wanted = fold(name);
    const std::string os = osPath(folder);
    const std::uint64_t taking = holdTaking(os);
    std::lock_guard guard(mutex_);
    if (const Spellings* kept = watchedNames(os, dirFd)) return kept->first(wanted);
    const auto list = [&](const std::function<void(std::string)>& entry) {
      if (dirFd < 0) return listFolder(folder, entry);
      return listFolderAt(dirFd, os.empty() ? std::string(".") : os,
                          [&](int, const char*, std::string e) { entry(std::move(e)); });
    };
    if (taking == 0 || scanned_.insert(taking).second) return scanFor(list, wanted);
    auto it = byTaking_.find(taking);
    if (it == byTaking_.end()) {
      Spellings names;
      if (!list([&](std::string entry) { names.made(std::move(entry)); })) return {};
      it = byTaking_.emplace(taking, std::move(names)).first;
    }
    return it->second.first(wanted);
  }

  // A name made (`made`) or gone in the operating-system folder `os`. A folder kept by notices
  // is told by them. On a share, a change in a held folder reached by a spelling its hold does
  // not know of cannot be placed, and every name kept is let go.
  void changed(const std::string& path, bool made) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const std::string_view name = namePart(p);
    if (name.empty() || name == "." || name == "..") return;
    const std::uint64_t taking = holdTaking(std::string(folderPart(p)));
    std::lock_guard guard(mutex_);
    if (taking == 0) {
      byTaking_.clear();
      return;
    }
    auto it = byTaking_.find(taking);
    if (it == byTaking_.end()) return;
    if (made) it->second.made(rt::fromUtf8(std::string(name)));
    else it->second.gone(rt::fromUtf8(std::string(name)));
  }

  void holdEnded(std::uint64_t taking) {
    std::lock_guard guard(mutex_);
    byTaking_.erase(taking);
    scanned_.erase(taking);
  }

  void forgetAll() {
    std::lock_guard guard(mutex_);
    byTaking_.clear();
    scanned_.clear();
    unwatchAll();
  }

  // In the child, at the fork (its mutex held there): the queue is the parent's, and this copy
  // of it is closed; the child makes its own at its first look-up. Nothing else is written.
  void closeInChild() const {
    if (notices_ >= 0) ::close(notices_);
  }

  std::mutex& mutex() { return mutex_; }

 private:
  // The first in name order of the entries of `folder` that are `wanted` (folded), or "".
  static std::string scanFor(
      const std::function<bool(const std::function<void(std::string)>&)>& list,
      const std::string& wanted) {
    std::vector<std::string> matches;
    list([&](std::string entry) {
      if (fold(entry) == wanted) matches.push_back(std::move(entry));
    });
    return matches.empty() ? std::string() : *std::min_element(matches.begin(), matches.end());
  }

  void unwatch(int wd) {
    auto it = watched_.find(wd);
    if (it == watched_.end()) return;
    watchOf_.erase(it->second.id);
    watched_.erase(it);
    ::inotify_rm_watch(notices_, wd);
  }

  void unwatchAll() {
    for (const auto& [wd, w] : watched_) ::inotify_rm_watch(notices_, wd);
    watched_.clear();
    watchOf_.clear();
  }

  // Takes in the notices waiting: each folder's names as they are now, or the folder let go
  // when its notices may have been lost (the queue ran over) or it is gone.
  void takeNotices() {
    if (notices_ < 0) return;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      const ssize_t n = ::read(notices_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // EAGAIN: none waiting
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & IN_Q_OVERFLOW) {
          unwatchAll();
          continue;
        }
        auto it = watched_.find(e->wd);
        if (it == watched_.end()) continue;
        if (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
          unwatch(e->wd);
          continue;
        }
        if (e->len == 0) continue;
        std::string name = rt::fromUtf8(e->name);  // the kernel pads the name with NULs
        if (e->mask & (IN_CREATE | IN_MOVED_TO)) it->second.names.made(std::move(name));
        else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) it->second.names.gone(name);
      }
    }
  }

  // The names of the operating-system folder `os` as they are now, kept by notices (a folder
  // not kept yet is listed and kept from now on), or nothing where no notices can keep them.
  const Spellings* watchedNames(const std::string& os, int folderFd = -1) {
    const std::string at = os.empty() ? std::string(".") : os;
    struct stat st {};
    if ((folderFd >= 0 ? ::fstat(folderFd, &st) : lookAtName(at, &st, true)) != 0) return nullptr;
    const FolderId id{st.st_dev, st.st_ino};
    takeNotices();
    if (auto it = watchOf_.find(id); it != watchOf_.end()) {
      Watched& w = watched_.at(it->second);
      w.used = ++lookUps_;
      return &w.names;
    }
    if (noNotices_) return nullptr;
    if (notices_ < 0) {
      notices_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      if (notices_ < 0) {
        noNotices_ = true;
        return nullptr;
      }
    }
    // The watch and the listing are of the folder opened once, whatever its path names
    // meanwhile; the notices of what changed between the two are taken in on top of the
    // listing, in order, and leave each name as the last of them did.
    const int dirFd = folderFd >= 0 ? ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                    : openAtName(at, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return nullptr;
    struct stat opened {};
    if (::fstat(dirFd, &opened) != 0 || FolderId{opened.st_dev, opened.st_ino} != id ||
        !toldOfEveryChange(dirFd)) {
      ::close(dirFd);
      return nullptr;
    }
    // The kernel takes a watch by a path alone: the descriptor's in /proc, which a system without
    // it does not have (then nothing is watched).
    int wd = -1;
    if (procHidden()) errno = ENOENT;
    else
      wd = ::inotify_add_watch(notices_, ("/proc/self/fd/" + std::to_string(dirFd)).c_str(),
                               IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    // No /proc, or the account's watches all taken: no folder is kept for the rest of the run.
    if (wd < 0 && (errno == ENOENT || errno == ENOSPC)) noNotices_ = true;
    if (wd < 0) {
      ::close(dirFd);
      return nullptr;
    }
    Spellings names;
    listOpened(dirFd, os,
               [&](int, const char*, std::string entry) { names.made(std::move(entry)); });
    if (watched_.size() >= kMostWatched) {
      const auto oldest = std::min_element(
          watched_.begin(), watched_.end(),
          [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
      unwatch(oldest->first);
    }
    watched_[wd] = Watched{id, std::move(names), ++lookUps_};
    watchOf_[id] = wd;
    return &watched_[wd].names;
  }

  std::mutex mutex_;
  // A share's names, by the taking of the folder's hold (hold.h), so that a folder spelt two
  // ways has one list; and the holds whose folder was scanned for one name.
  std::map<std::uint64_t, Spellings> byTaking_;
  std::set<std::uint64_t> scanned_;
  // The folders kept by notices: the inotify instance (made at the first folder kept), the
  // folders by watch, and the watch of each folder.
  int notices_ = -1;
  bool noNotices_ = false;  // the system gives this process none
  std::unordered_map<int, Watched> watched_;
  std::map<FolderId, int> watchOf_;
  std::uint64_t lookUps_ = 0;
};

ForkedTable<Names>& tables() {
  static ForkedTable<Names> t;
  return t;
}

Names& names() {
  watchForks();
  return *tables();
}

}  // namespace

bool listFolder(const std::string& folder, const std::function<void(std::string)>& entry) {
  return listFolderIn(folder, [&](int, const char*, std::string name) { entry(std::move(name)); });
}

bool listFolderIn(const std::string& folder,
                  const std::function<void(int dirFd, const char* onDisk, std::string)>& entry) {
  std::string os = folder.empty() ? std::string() : osPath(folder);
  if (!os.empty() && os.back() != '/') os += '/';
  // The folder as it is walked to, listed through its descriptor: what the path names meanwhile
  // is not what is listed.
  FolderAt at;
  if (folderAt(os, &at) != 0) return false;
  return listFolderAt(at.fd, os.empty() ? std::string(".") : os, entry);
}

bool listFolderAt(int dirFd, const std::string& shown,
                  const std::function<void(int dirFd, const char* onDisk, std::string)>& entry) {
  return listOpened(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), shown, entry);
}

std::string spellingIn(const std::string& folder, std::string_view name, int dirFd) {
  return names().spellingIn(folder, name, dirFd);
}

int renameEntry(const AtName& from, const AtName& to) {
  // Each name in its folder as walked to, by its descriptor: a folder on the way exchanged for a
  // link meanwhile leads neither name elsewhere.
  // Another account's link found on the way answers ELOOP: what it stopped may be past its
  // commit point, which tells its own failure.
  FolderAt in, out;
  std::string fromName, toName;
  int err = entryAt(from, &in, &fromName);
  if (err == 0) {
    if (folderOf(from) == folderOf(to) && !from.folder() && !to.folder()) {
      toName = std::string(namePart(to.name));
      out = in;
    } else {
      err = entryAt(to, &out, &toName);
    }
  }
  if (err != 0) return err;
  if (::renameat(in.fd, fromName.c_str(), out.fd, toName.c_str()) != 0) return errno;
  names().changed(in.os + fromName, false);
  names().changed(out.os + toName, true);
  return 0;
}

int renameEntryIn(const FolderFd& in, const std::string& from, const std::string& to) {
  if (::renameat(in.fd(), from.c_str(), in.fd(), to.c_str()) != 0) return errno;
  names().changed(in.os() + from, false);
  names().changed(in.os() + to, true);
  return 0;
}

int removeEntryIn(const FolderFd& in, const std::string& name) {
  const int err = ::unlinkat(in.fd(), name.c_str(), 0) == 0 ? 0 : errno;
  if (err == 0 || err == ENOENT) names().changed(in.os() + name, false);
  return err;
}

int removeEntry(const AtName& os) {
  FolderAt in;
  std::string name;
  int err = entryAt(os, &in, &name);
  if (err == 0) err = ::unlinkat(in.fd, name.c_str(), 0) == 0 ? 0 : errno;
  // Below a held folder no path names it: a name no folder bears tells every folder's names.
  if (err == 0 || err == ENOENT)
    names().changed(in.fd >= 0  ? in.os + name
                    : os.held() ? std::string("\0held/", 6) + os.name
                                : os.name,
                    false);
  return err;
}

int removeEntryIf(const AtName& os, const std::function<bool(const struct stat&)>& still) {
  FolderAt in;
  std::string name;
  if (const int err = entryAt(os, &in, &name)) return err;
  struct stat st {};
  if (::fstatat(in.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!still(st)) return ESTALE;
  const int err = ::unlinkat(in.fd, name.c_str(), 0) == 0 ? 0 : errno;
  if (err == 0 || err == ENOENT) names().changed(in.os + name, false);
  return err;
}

namespace {

std::function<void(std::size_t)>& makeHook() {
  static std::function<void(std::size_t)> hook;
  return hook;
}

void atMakeStep(std::size_t step) {
  if (makeHook()) makeHook()(step);
}

// The private name a new entry called `name` is made under in `folder`: a work copy's, so that
// the settling of the folder clears one a kill left (its writer gone). A name too long to carry
// the tag gives way to a short stem: the tag is what tells whose it is.
std::string privateTemplate(const std::string& folder, const std::string& name, bool shortStem) {
  return folder + "." + (shortStem ? std::string("new") : name) + "." + writerTag() + "XXXXXX";
}

// Six letters or digits, as mkstemp puts in place of its "XXXXXX". Drawn from a sequence the
// system seeds once, as mkstemp draws from the clock: a name is unguessable enough beside the
// writer's tag, and a clash is only tried again (the make is exclusive), at no call of the system
// per name.
std::string randomPart() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<std::uint64_t> state = [] {
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, 0) != sizeof seed)
      seed = static_cast<std::uint64_t>(std::rand()) << 32 ^ static_cast<std::uint64_t>(::getpid());
    return seed | 1;
  }();
  // A step of splitmix64 on a shared counter: each caller takes a value of its own.
  std::uint64_t x = state.fetch_add(0x9E3779B97F4A7C15ULL) + 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  std::string part;
  for (int i = 0; i < 6; ++i, x >>= 8) part += kChars[(x & 0xFF) % (sizeof kChars - 1)];
  return part;
}

}  // namespace

int makeUniqueFile(AtName& templ) {
  if (!templ.name.ends_with("XXXXXX")) {
    errno = EINVAL;
    return -1;
  }
  for (int tries = 0;; ++tries) {
    templ.name.replace(templ.name.size() - 6, 6, randomPart());
    const int fd = ::openat(templ.fd, templ.name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST || tries == 100) {
      const int err = errno;
      templ.name.replace(templ.name.size() - 6, 6, "XXXXXX");
      errno = err;
      return -1;
    }
  }
}

// Made with its maker's rights alone, whatever the umask or the folder's default access list
// (which gives a new entry nothing beyond what its mode gives), under a private name, and lent
// what its folder lends before it takes its name: no other account can open a file made here,
// or make an entry in a folder made here, not for a moment, and a kill before it is lent leaves
// nothing narrow under a name anyone uses (a narrow folder taken for one made whole would pass
// its narrowness on to everything made in it after). A folder is made, lent and named relative
// to the descriptor of the folder it is made in, so that no link put on the way meanwhile leads
// it elsewhere.
int makeFolderEntryAt(const FolderFd& in, const std::string& name) {
  const AtName at = in.at();
  clearLeftovers(at, true);
  std::string work;
  for (int tries = 0;; ++tries) {
    std::string stem = privateTemplate("", name, false);
    stem.resize(stem.size() - 6);
    work = stem + randomPart();
    if (::mkdirat(in.fd(), work.c_str(), 0700) == 0) break;
    if (errno == ENAMETOOLONG) {
      stem = privateTemplate("", name, true);
      stem.resize(stem.size() - 6);
      work = stem + randomPart();
      if (::mkdirat(in.fd(), work.c_str(), 0700) == 0) break;
    }
    if (errno != EEXIST || tries == 100) return errno;
  }
  names().changed(in.os() + work, true);
  atMakeStep(0);
  // A folder its maker may not read (a umask that takes the owner's own read) cannot be lent:
  // refused, rather than left as narrow as it was made.
  const int fd = ::openat(in.fd(), work.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  int err = fd < 0 ? errno : lend(fd, at, Lent::Folder);
  if (fd >= 0) ::close(fd);
  if (err == 0) {
    atMakeStep(1);
    err = renameNoReplaceAt(in.fd(), work, name);
  }
  if (err != 0) {
    ::unlinkat(in.fd(), work.c_str(), AT_REMOVEDIR);
    names().changed(in.os() + work, false);
    return err;
  }
  names().changed(in.os() + work, false);
  names().changed(in.os() + name, true);
  atMakeStep(2);
  return 0;
}

int makeLentFile(const AtName& os, int flags) {
  // Made, lent and named relative to the folder's descriptor, as a folder is made above.
  FolderAt in;
  std::string name, foreign;
  if (const int err = entryAt(os, &in, &name, &foreign)) {
    if (!foreign.empty()) failForeignLink(foreign);
    errno = err;
    return -1;
  }
  const std::string& folder = in.os;
  clearLeftovers(in.at, false);
  const int open = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | (flags & O_APPEND);
  std::string work;
  int fd = -1;
  for (int tries = 0; fd < 0; ++tries) {
    std::string stem = privateTemplate("", name, false);
    stem.resize(stem.size() - 6);
    work = stem + randomPart();
    fd = ::openat(in.fd, work.c_str(), open, 0600);
    if (fd < 0 && errno == ENAMETOOLONG) {
      stem = privateTemplate("", name, true);
      stem.resize(stem.size() - 6);
      work = stem + randomPart();
      fd = ::openat(in.fd, work.c_str(), open, 0600);
    }
    if (fd < 0 && (errno != EEXIST || tries == 100)) return -1;
  }
  names().changed(folder + work, true);
  atMakeStep(0);
  int err = lend(fd, in.at, Lent::File);
  if (err == 0) {
    atMakeStep(1);
    err = renameNoReplaceAt(in.fd, work, name);
  }
  if (err != 0) {
    ::close(fd);
    ::unlinkat(in.fd, work.c_str(), 0);
    names().changed(folder + work, false);
    errno = err;
    return -1;
  }
  names().changed(folder + work, false);
  names().changed(folder + name, true);
  atMakeStep(2);
  return fd;
}

int openOrMake(const AtName& os, int flags, std::string_view shown, bool regular, bool* made) {
  return regular ? openRegular(os, flags, shown, 0600, made)
                 : openUnblocked(os, flags, shown, 0600, made);
}

void holdEnded(std::uint64_t taking) { names().holdEnded(taking); }

void forgetNames() { names().forgetAll(); }

void forgetMakeHook() { makeHook() = nullptr; }

void forgetNamesInChild() {
  tables()->closeInChild();
  tables().startAfresh();
}

std::mutex& namesMutex() { return tables()->mutex(); }

}  // namespace files::detail

namespace files {

std::size_t folderListings() { return detail::listings(); }

void setListingHook(std::function<void(std::string_view folder)> hook) {
  detail::listingHook() = std::move(hook);
}

void setMakeHook(std::function<void(std::size_t step)> hook) {
  detail::makeHook() = std::move(hook);
}

void imitateUnwatchedFolders(bool on) {
  detail::imitatedShares() = on;
  detail::forgetNames();
}

}  // namespace files
