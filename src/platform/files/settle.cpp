#include "platform/files/settle.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

#include "platform/files/detail.h"
#include "platform/files/fileops.h"
#include "platform/files/hold.h"
#include "platform/files/journal.h"
#include "platform/files/modes.h"
#include "platform/files/names.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"

namespace files::detail {

namespace {

// ---- The folders of a transaction, by role

struct Roles {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> named;     // role, folder as the program gave it
  std::set<std::string> known;                                // operating-system folders worked in
  std::set<std::pair<std::uint64_t, std::uint64_t>> cleared;  // folders cleared of leftovers
};
Roles& rolesTable() {
  static Roles r;
  return r;
}
Roles& roles() {
  watchForks();
  return rolesTable();
}

void knowFolder(const std::string& os) {
  std::lock_guard lock(roles().mutex);
  roles().known.insert(os);
}

// The folder of a role, by this computer's own configuration, or nothing.
std::optional<std::string> folderOfRole(const std::string& role) {
  std::vector<std::string> candidates;
  {
    std::lock_guard lock(roles().mutex);
    if (!role.empty() && role[0] != '@') {
      for (const auto& [r, folder] : roles().named)
        if (r == role) return osFolderOf(folder);
      return std::nullopt;
    }
    candidates.assign(roles().known.begin(), roles().known.end());
    for (const auto& named : roles().named) candidates.push_back(osFolderOf(named.second));
  }
  for (const std::string& os : candidates) {
    const auto id = identityOf(os);
    if (id && "@" + std::to_string(id->first) + ":" + std::to_string(id->second) == role) return os;
  }
  return std::nullopt;
}

// ---- What the person is told

struct Notice {
  std::string text;
  std::string journal;  // the journal it is about, or ""
};
struct Notices {
  std::mutex mutex;
  std::vector<Notice> waiting;
  std::set<std::string> told;
};
Notices& noticesTable() {
  static Notices n;
  return n;
}
Notices& notices() {
  watchForks();
  return noticesTable();
}
}  // namespace

std::mutex& rolesMutex() { return rolesTable().mutex; }
std::mutex& noticesMutex() { return noticesTable().mutex; }

std::string osFolderOf(std::string_view folder) {
  if (folder.empty()) return {};
  // A folder reached through a link another account made is refused, never taken as given.
  std::string r = resolvePath(folder);
  if (!r.empty() && r.back() != '/') r += '/';
  return osPath(r);
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> identityOf(const std::string& os) {
  // The folder as walked to, by its descriptor: a link exchanged in on the way names no role.
  FolderAt in;
  struct stat st {};
  if (folderFdAt(os, &in) != 0 || ::fstat(in.fd, &st) != 0 || !S_ISDIR(st.st_mode))
    return std::nullopt;
  return std::make_pair(static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino));
}

std::string roleOf(const FolderFd& dir) {
  // The folder the save writes in, by its descriptor, whatever its path leads to by now.
  struct stat st {};
  std::optional<std::pair<std::uint64_t, std::uint64_t>> id;
  if (::fstat(dir.fd(), &st) == 0)
    id = std::make_pair(static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino));
  std::lock_guard lock(roles().mutex);
  for (const auto& [role, folder] : roles().named)
    if (id && identityOf(osFolderOf(folder)) == id) return role;
  roles().known.insert(dir.os());
  if (!id) return "@";
  return "@" + std::to_string(id->first) + ":" + std::to_string(id->second);
}

void tell(const std::string& key, const std::string& text, const std::string& journal) {
  std::lock_guard lock(notices().mutex);
  if (key.empty() || notices().told.insert(key).second)
    notices().waiting.push_back({text, journal});
}
std::string shownFolder(const std::string& os) {
  return os.empty() ? std::string("the current folder") : rt::fromUtf8(os);
}

std::function<int(std::string_view)>& renameFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

std::function<int(std::string_view)>& removeFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

int renameInFolder(const AtName& os, const std::string& work, const std::string& target) {
  if (renameFault())
    if (const int err = renameFault()(target)) return err;
  return renameEntry(os + work, os + target);
}

int renameInFolder(const FolderFd& in, const std::string& work, const std::string& target) {
  if (renameFault())
    if (const int err = renameFault()(target)) return err;
  return renameEntryIn(in, work, target);
}

std::function<int(std::string_view)>& flushFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

int flushFolder(const AtName& os) {
  if (flushFault())
    if (const int err = flushFault()(os.held() ? std::string_view(reachedAs(os.fd)) : os.name))
      return err;
  return flushFolderAt(os);
}

int flushFolder(const FolderFd& in) {
  if (flushFault())
    if (const int err = flushFault()(in.os())) return err;
  // Opened for reading from its own descriptor: a descriptor made only to reach a folder
  // cannot be flushed.
  const int fd = ::openat(in.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return err;
}

bool& noReplaceRefused() {
  static bool refused = false;
  return refused;
}

// Renames `from` to `to` (bare names in `os`) unless `to` is there: 0, or the error number
// (EEXIST when it is). An NFS client refuses RENAME_NOREPLACE (EINVAL): there a link and an
// unlink do the same, or, where links are refused too, a rename once a look finds no `to`
// (the settler holds the journal's lock, so no other settler sets it aside meanwhile).
int renameNoReplace(const AtName& os, const std::string& from, const std::string& to) {
  // Both names in the one folder, from its descriptor where it is held.
  return renameNoReplaceAt(os.fd, os.name + from, os.name + to);
}

int renameNoReplaceAt(int dirFd, const std::string& from, const std::string& to) {
  const char* a = from.c_str();
  const char* b = to.c_str();
  if (!noReplaceRefused()) {
    if (::renameat2(dirFd, a, dirFd, b, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  }
  if (::linkat(dirFd, a, dirFd, b, 0) == 0) {
    if (::unlinkat(dirFd, a, 0) == 0) return 0;
    const int err = errno;
    ::unlinkat(dirFd, b, 0);
    return err;
  }
  if (errno == EEXIST) return EEXIST;
  struct stat st {};
  if (::fstatat(dirFd, b, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(dirFd, a, dirFd, b) == 0 ? 0 : errno;
}

namespace {

std::function<int(std::string_view)>& journalReadFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

// A damaged journal goes out of the way under a name the program never reads, kept for a
// person to look at, and nothing it names is touched.
void setAside(const FolderFd& dir, const std::string& name, const std::string& why) {
  const std::string& os = dir.os();
  std::string aside;
  for (int n = 1; n < 100; ++n) {
    const std::string candidate = name + std::string(kSetAside) + (n > 1 ? std::to_string(n) : "");
    const int err = renameNoReplaceAt(dir.fd(), name, candidate);
    if (err == 0) {
      aside = candidate;
      break;
    }
    if (err != EEXIST) break;
  }
  if (!aside.empty()) flushFolder(dir);
  const std::string shown = rt::fromUtf8(name);
  // Set aside, it is not met again; left where it was, it is told once a run.
  tell(aside.empty() ? "damaged " + os + name : std::string(),
       "A damaged save journal \"" + shown + "\" was found in " + shownFolder(os) + ": " + why +
           ". Nothing was changed because of it" +
           (aside.empty() ? std::string(", and it could not be set aside.")
                          : ". It has been set aside as \"" + rt::fromUtf8(aside) + "\"."));
}

bool processRuns(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A journal that cannot be read now is left as it is, with its work copies, for a later
// touch of the folder (by its own account, or once the disk reads again), and told once.
void leaveUnread(const std::string& os, const std::string& name, const std::string& why) {
  // Another account's save still running on this computer is no news.
  if (const auto w = writerOf(name);
      w && w->host == thisWriter() && w->pid != ::getpid() && processRuns(w->pid))
    return;
  tell("unread " + os + name,
       "A save journal \"" + rt::fromUtf8(name) + "\" in " + shownFolder(os) +
           " could not be read (" + why +
           "). Nothing was changed because of it: it is left as it is, "
           "with its work copies, until it can be read.",
       os + name);
}

// What settling a journal left: whether it was finished or undone, the work copies of its
// folder that a transaction still needs, and the files it could not yet put in place.
struct Settling {
  bool settled = false;
  bool unread = false;              // left because it could not be read now
  std::vector<std::string> needed;  // bare names in the journal's folder
  std::string blocked;              // why no save may go on in its folders (FolderSettling)
  std::string busy;                 // a folder of its save that another save holds now
  std::vector<std::string> wanted;  // such folders that were not waited for (FolderSettling)
  std::vector<std::string> placed;  // the files it put new bytes over or deleted
};

std::string journalShown(const std::string& os, const std::string& name) {
  return "the save journal \"" + rt::fromUtf8(name) + "\" in " + shownFolder(os);
}

std::vector<std::string> workCopiesIn(const JournalText& j, std::size_t folder) {
  std::vector<std::string> out;
  for (const JournalEntry& e : j.entries)
    if (e.kind == 'R' && e.folder == folder) out.push_back(e.work);
  return out;
}

// A journal opened, read and locked, or what stopped that.
struct OpenJournal {
  int fd = -1;
  struct stat st {};
  std::string text;
  std::optional<JournalText> journal;
  std::string why;  // what is wrong with the text, when journal is empty
  OpenJournal() = default;
  OpenJournal(const OpenJournal&) = delete;
  OpenJournal& operator=(const OpenJournal&) = delete;
  ~OpenJournal() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens and reads the journal `name` of `os`. False when there is nothing to settle now:
// gone meanwhile, not a journal at all (then set aside), or not to be read now (`unread`, and
// `blocked` says why no save may go on meanwhile).
bool readJournal(const FolderFd& dir, const std::string& name, OpenJournal& j, bool& unread,
                 std::string& blocked) {
  const std::string& os = dir.os();
  const char* path = name.c_str();
  auto fault = [&] { return journalReadFault() ? journalReadFault()(name) : 0; };
  // Opened for writing where this account may (a lock over a network share needs it), never
  // through a link and never waiting on a pipe.
  if (const int err = fault(); err > 0) {
    errno = err;
  } else {
    j.fd = ::openat(dir.fd(), path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (j.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
      j.fd = ::openat(dir.fd(), path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  auto cannotRead = [&](const std::string& why) {
    unread = true;
    blocked = journalShown(os, name) + " could not be read (" + why +
              "), and a file it names may still have to be replaced";
    leaveUnread(os, name, why);
    return false;
  };
  if (j.fd < 0) {
    const int err = errno;
    struct stat st {};
    if (::fstatat(dir.fd(), path, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;  // gone meanwhile
    if (!S_ISREG(st.st_mode)) {
      setAside(dir, name, S_ISLNK(st.st_mode) ? "it is a link" : "it is not an ordinary file");
      return false;
    }
    // An empty journal names nothing and stops no save, whoever may read it; one whose writer
    // on this computer has ended is a name its writer took and never filled.
    if (st.st_size == 0) {
      if (const auto w = writerOf(name); w && w->host == thisWriter() && !processRuns(w->pid))
        ::unlinkat(dir.fd(), path, 0);
      return false;
    }
    // Another account's that this one may not read, or a disk that fails now: what it names
    // stays for whoever can read it.
    return cannotRead(std::strerror(err));
  }
  if (::fstat(j.fd, &j.st) != 0) return cannotRead(std::strerror(errno));
  if (!S_ISREG(j.st.st_mode)) {
    setAside(dir, name, "it is not an ordinary file");
    return false;
  }
  if (j.st.st_size > kMaxJournalBytes) {
    setAside(dir, name, "it is larger than any save writes");
    return false;
  }
  j.text.resize(static_cast<std::size_t>(j.st.st_size) + 1);
  std::size_t have = 0;
  while (have < j.text.size()) {
    const int err = fault();
    if (err > 0) return cannotRead(std::strerror(err));
    if (err < 0) break;
    ssize_t n = ::pread(j.fd, j.text.data() + have, j.text.size() - have, static_cast<off_t>(have));
    if (n < 0 && errno == EINTR) continue;
    // An error is not the journal's end: read as such it would be cut short, and damaged.
    if (n < 0) return cannotRead(std::strerror(errno));
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  // A journal is put in place whole and never written again: fewer bytes than its size is a
  // read that failed, not a journal cut short.
  if (have < static_cast<std::size_t>(j.st.st_size))
    return cannotRead("it read shorter than its size");
  j.text.resize(have);
  j.journal = parseJournal(j.text, writerOf(name).value_or(Writer{}), j.why);
  return true;
}

// The journal's folders, by this computer's own configuration, or nothing when one cannot
// be found here (the transaction is then left to a computer that can).
// Each is walked to once and worked in by its descriptor; one found by its identity must still
// be that folder once walked to (not another put at its path meanwhile).
std::optional<Dirs> foldersOf(const JournalText& journal, const std::shared_ptr<FolderFd>& home) {
  Dirs folders(std::max<std::size_t>(1, journal.roles.size()));
  for (std::size_t k = 0; k < folders.size(); ++k) {
    if (k == journal.home) {
      folders[k] = home;
      continue;
    }
    const std::string& role = journal.roles[k];
    const auto found = folderOfRole(role);
    if (!found) return std::nullopt;
    int err = 0;
    folders[k] = keptFolder(*found, &err);
    if (!folders[k] || sameFolder(*folders[k], *home)) return std::nullopt;
    struct stat st {};
    if (role[0] == '@' &&
        (::fstat(folders[k]->fd(), &st) != 0 ||
         role != "@" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino)))
      return std::nullopt;
  }
  return folders;
}

// Why the journal is not this program's, or "": only ordinary files are renamed or deleted,
// and a link, a folder or a pipe under a name the journal gives means it is not.
std::string whyNotOrdinary(const JournalText& journal, const Dirs& folders) {
  for (const JournalEntry& e : journal.entries) {
    for (const std::string* n : {&e.work, &e.target}) {
      if (n->empty()) continue;
      struct stat st {};
      if (::fstatat(folders[e.folder]->fd(), n->c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          !S_ISREG(st.st_mode))
        return "it names \"" + rt::fromUtf8(*n) + "\", which is not an ordinary file";
    }
  }
  return {};
}

// What the journal's owner could not do itself, which whoever settles it must not do either:
// a journal lends no rights. In a folder with the sticky bit only a file's owner (or the
// folder's) may replace or delete it: a journal naming another account's file there is
// damaged (`damaged`). A folder its owner may not write in leaves the journal to that owner
// (`leave`). Empty when every entry is the owner's to make; the account that owns the journal
// settling it needs no look, the system holds it to its own rights.
struct Borrowed {
  std::string damaged, leave;
};
Borrowed borrowedRights(const JournalText& journal, const Dirs& folders, uid_t owner) {
  Borrowed out;
  if (owner == ::geteuid() || owner == 0) return out;
  const Asker account{Asker::Account, owner};
  for (std::size_t k = 0; k < folders.size(); ++k) {
    // Looked at through the descriptor, and named by the path it was walked to by.
    const AtName at = folders[k]->at();
    if (const FileRights there = rightsOf(at, {}, account); there.folderShut) {
      out.leave = (there.unread ? "what its account may do in " + shownFolder(folders[k]->os()) +
                                      " cannot be read"
                                : "its account may not write in " + shownFolder(folders[k]->os()));
      return out;
    }
    for (const JournalEntry& e : journal.entries) {
      if (e.folder != k) continue;
      for (const std::string* n : {&e.work, &e.target}) {
        if (n->empty() || rightsOf(at, *n, account).replace) continue;
        out.damaged = "it belongs to another account than \"" + rt::fromUtf8(*n) +
                      "\", in a folder where only a file's owner may replace it";
        return out;
      }
    }
  }
  return out;
}

int flushAll(const Dirs& folders) {
  int err = 0;
  for (const auto& f : folders)
    if (const int e = flushFolder(*f)) err = e;
  return err;
}

Settling settleJournal(const std::shared_ptr<FolderFd>& dir, const std::string& name,
                       int depth = 0);

// A journal of a save over several folders that lies in another than the first: whether the
// save happened is told by the first folder's journal, which is written last and removed last.
Settling settleSecondJournal(const JournalText& journal, const Dirs& folders,
                             const std::string& name, int depth) {
  Settling out;
  struct stat st {};
  const bool committed = ::fstatat(folders[0]->fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISREG(st.st_mode) && st.st_size > 0;
  if (committed) {
    if (depth > 0) return out;
    const Settling first = settleJournal(folders[0], name, depth + 1);
    out.settled = first.settled;
    out.blocked = first.blocked;
    out.busy = first.busy;
    out.wanted = first.wanted;
    out.placed = first.placed;
    if (!out.settled) out.needed = workCopiesIn(journal, journal.home);
    return out;
  }
  for (const JournalEntry& e : journal.entries) {
    struct stat w {};
    const int at = folders[e.folder]->fd();
    if (e.kind == 'R' && ::fstatat(at, e.work.c_str(), &w, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(w.st_mode))
      ::unlinkat(at, e.work.c_str(), 0);
  }
  flushAll(folders);
  removeJournals(folders, name);
  out.settled = true;
  return out;
}

// The commit record's transaction finished, or undone when a copy is missing or not whole
// and nothing has been renamed yet.
Settling settleFirstJournal(const JournalText& journal, const Dirs& folders, const std::string& os,
                            const std::string& name) {
  Settling out;
  enum class State { Waiting, Renamed, Lost };
  std::vector<State> states;
  bool anyRenamed = false, anyLost = false;
  for (const JournalEntry& e : journal.entries) {
    if (e.kind != 'R') continue;
    const int f = folders[e.folder]->fd();
    struct stat st {};
    State s = State::Lost;
    if (::fstatat(f, e.work.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISREG(st.st_mode) && st.st_size == e.size && st.st_ino == e.inode) s = State::Waiting;
    } else if (::fstatat(f, e.target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
               st.st_ino == e.inode) {
      s = State::Renamed;
    }
    anyRenamed = anyRenamed || s == State::Renamed;
    anyLost = anyLost || s == State::Lost;
    states.push_back(s);
  }
  std::size_t k = 0;
  std::string failed, failedFolder;
  int failure = 0;
  // A save of this process left unfinished is already counted as made by what this process
  // holds; another's lands only now.
  const auto writer = writerOf(name);
  const bool ours = writer && writer->host == thisWriter() && writer->pid == ::getpid();
  if (!anyLost || anyRenamed) {
    // Roll forward: once a file is renamed the transaction has happened; the rest follow. A
    // copy that cannot be put in place stays, with the journal, for the next to try.
    for (const JournalEntry& e : journal.entries) {
      const FolderFd& dir = *folders[e.folder];
      const std::string& f = dir.os();
      if (!ours) out.placed.push_back(f + e.target);
      if (e.kind == 'R') {
        const State s = states[k++];
        if (s == State::Waiting) {
          if (const int err = renameInFolder(dir, e.work, e.target))
            if (!failure) failure = err, failed = e.target, failedFolder = f;
        } else if (s == State::Lost) {
          ::unlinkat(dir.fd(), e.work.c_str(), 0);
        }
      } else if (const int err = removeEntryIn(dir, e.target); err != 0 && err != ENOENT) {
        if (!failure) failure = err, failed = e.target, failedFolder = f;
      }
    }
  } else {
    // Undone: a copy is missing or not whole and nothing has been renamed, so every file is
    // still as it was.
    for (const JournalEntry& e : journal.entries)
      if (e.kind == 'R') ::unlinkat(folders[e.folder]->fd(), e.work.c_str(), 0);
  }
  if (anyLost) {
    // Every copy was checked present and whole before the commit record was written: one
    // missing now was removed or changed by someone else, which is told, never passed over.
    std::string lost;
    k = 0;
    for (const JournalEntry& e : journal.entries)
      if (e.kind == 'R' && states[k++] == State::Lost && lost.empty()) lost = e.target;
    const std::string shown = "\"" + rt::fromUtf8(lost) + "\"";
    tell("lost " + os + name,
         anyRenamed
             ? "A save in " + shownFolder(os) + " was finished without " + shown +
                   ": its work copy was removed or changed by someone else after the save was "
                   "made, so " +
                   shown +
                   " is as it was before that save and its other files "
                   "are new."
             : "A save in " + shownFolder(os) + " was undone: the work copy of " + shown +
                   " was removed or changed by someone else after the save was made. Every "
                   "file of that save is as it was before it.");
  }
  if (failure) {
    tell("unfinished " + os + name,
         "A save in " + shownFolder(failedFolder) + " is not finished: \"" + rt::fromUtf8(failed) +
             "\" could not be put in place (" + std::strerror(failure) +
             "). It will be finished when the folder is next used.",
         os + name);
    out.blocked = "an earlier save of \"" + rt::fromUtf8(failed) + "\" in " +
                  shownFolder(failedFolder) +
                  " is not finished yet (it could not be put in place: " + std::strerror(failure) +
                  ")";
    for (const JournalEntry& e : journal.entries)
      if (e.kind == 'R' && e.folder == 0) out.needed.push_back(e.work);
    return out;
  }
  // The journals go only once every folder holds the transaction on the disk; until then
  // the journal may still have to put its copies in place.
  if (const int err = flushAll(folders)) {
    out.needed = workCopiesIn(journal, 0);
    out.blocked = "an earlier save in " + shownFolder(os) + " is not finished yet (its folders " +
                  "could not be flushed: " + std::strerror(err) + ")";
    return out;
  }
  removeJournals(folders, name);
  out.settled = true;
  return out;
}

// Finishes or undoes the transaction of the journal `name` in the folder `dir` unless its writer
// still runs it.
Settling settleJournal(const std::shared_ptr<FolderFd>& dir, const std::string& name, int depth) {
  const std::string& os = dir->os();
  Settling out;
  OpenJournal j;
  if (!readJournal(*dir, name, j, out.unread, out.blocked)) return out;
  // A journal a save still holds (its name while the save writes it, or the journal of a save
  // still renaming: a copy of an older program that takes no journal lock of the folder) is
  // left to it, and no other save goes on meanwhile.
  if (lockFile(j.fd, LOCK_EX | LOCK_NB) != 0) {
    if (j.journal) out.needed = workCopiesIn(*j.journal, j.journal->home);
    if (j.st.st_size > 0)
      out.blocked = journalShown(os, name) + " belongs to a save that is still going on";
    return out;
  }
  // Finished (and removed) by its writer or another settler between the open and the lock:
  // what was read is then a transaction over, and a file it deletes may have been made again.
  struct stat byName {};
  if (::fstatat(dir->fd(), name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0 ||
      byName.st_ino != j.st.st_ino || byName.st_dev != j.st.st_dev)
    return out;
  if (j.text.empty()) {
    // A journal's name that its writer left before it put the text there: the writer holds
    // the name locked until its journal replaces it, so one unlocked is a writer's that is gone.
    ::unlinkat(dir->fd(), name.c_str(), 0);
    out.settled = true;
    return out;
  }
  if (!j.journal) {
    setAside(*dir, name, j.why);
    return out;
  }
  const JournalText& journal = *j.journal;
  const auto folders = foldersOf(journal, dir);
  if (!folders) {
    out.needed = workCopiesIn(journal, journal.home);
    out.blocked = journalShown(os, name) + " names a folder this computer does not know";
    return out;
  }
  if (const std::string why = whyNotOrdinary(journal, *folders); !why.empty()) {
    setAside(*dir, name, why);
    return out;
  }
  const Borrowed borrowed = borrowedRights(journal, *folders, j.st.st_uid);
  if (!borrowed.damaged.empty()) {
    setAside(*dir, name, borrowed.damaged);
    return out;
  }
  if (!borrowed.leave.empty()) {
    tell("owner's " + os + name,
         "A save journal \"" + rt::fromUtf8(name) + "\" in " + shownFolder(os) +
             " is left for the account that wrote it: " + borrowed.leave + ".",
         os + name);
    out.needed = workCopiesIn(journal, journal.home);
    out.blocked = journalShown(os, name) + " is left for the account that wrote it (" +
                  borrowed.leave + ")";
    return out;
  }
  // The other folders' holds (this one's is the caller's).
  std::vector<std::string> others;
  for (const auto& f : *folders)
    if (f->os() != os) others.push_back(f->os());
  const FolderHold held(others, FolderHold::Kind::Settler);
  if (!held.refused().empty()) {
    out.needed = workCopiesIn(journal, journal.home);
    out.busy = held.refused();
    out.wanted = held.wanted();
    return out;
  }
  if (journal.home != 0) return settleSecondJournal(journal, *folders, name, depth);
  return settleFirstJournal(journal, *folders, os, name);
}

// Calls `entry` with each hidden name of the folder open as `at` (its own descriptor's folder,
// whatever its path leads to by now); false when it cannot be listed.
bool listAt(int at, const std::function<void(std::string_view)>& entry) {
  const int fd = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  while (const dirent* e = ::readdir(dir))
    if (e->d_name[0] == '.') entry(e->d_name);
  ::closedir(dir);
  return true;
}

// A work copy no transaction names, whose writer has no journal here: left by a writer that is
// gone, it is removed. A copy of this computer goes once its process has ended; another
// computer's once it has not been touched for longer than a writer still at its save lets its
// copies age (kTouchCopiesAge); one of the older form, which names no writer, once a day old.
bool orphanGoes(const std::string& name, const struct stat& st, std::time_t now) {
  if (auto writer = writerOf(name)) {
    if (isJournalName(name)) return false;
    if (!isNamedWorkCopy(name)) return false;
    if (writer->host == thisWriter()) return !processRuns(writer->pid);
    return st.st_mtime < now - kForeignCopyAge;
  }
  return isOlderWorkCopy(name) && st.st_mtime < now - 24 * 60 * 60;
}

}  // namespace

bool anythingLeftIn(const std::string& os) {
  int err = 0;
  const auto dir = keptFolder(os, &err);
  bool found = false;
  if (dir)
    listAt(dir->fd(), [&](std::string_view n) {
      if (isJournalName(n) || isNamedWorkCopy(n) || isOlderWorkCopy(n)) found = true;
    });
  return found;
}

FolderSettling settleFolder(const std::string& os, bool listed) {
  FolderSettling out;
  // Walked to once, and settled by its descriptor: a folder exchanged for a link meanwhile
  // leads nothing settled here elsewhere.
  int err = 0;
  std::string foreign;
  const auto dir = keptFolder(os, &err, &foreign);
  if (!dir) {
    if (!foreign.empty()) failForeignLink(foreign);
    return out;
  }
  const int at = dir->fd();
  knowFolder(os);
  const auto recorded = recordedJournals(os);
  std::vector<std::string> journals = recorded.value_or(std::vector<std::string>{}), copies;
  if (listed || !recorded) {
    const bool read = listAt(at, [&](std::string_view n) {
      if (isJournalName(n)) journals.emplace_back(n);
      else if (isNamedWorkCopy(n) || isOlderWorkCopy(n)) copies.emplace_back(n);
    });
    if (!read) return out;
  }
  std::sort(journals.begin(), journals.end());
  journals.erase(std::unique(journals.begin(), journals.end()), journals.end());
  std::vector<std::string> left;  // the journals still here, for the record
  std::set<std::string> needed;
  // The writers whose journal is still here, read or not: their copies may be needed.
  std::set<std::pair<std::string, long>> journalled;
  for (const std::string& j : journals) {
    Settling s = settleJournal(dir, j);
    out.settled += s.settled ? 1 : 0;
    needed.insert(s.needed.begin(), s.needed.end());
    if (out.blocked.empty()) out.blocked = s.blocked;
    if (out.busy.empty()) out.busy = s.busy;
    out.wanted.insert(out.wanted.end(), s.wanted.begin(), s.wanted.end());
    out.placed.insert(out.placed.end(), s.placed.begin(), s.placed.end());
    struct stat st {};
    if (::fstatat(at, j.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      left.push_back(j);
      if (const auto w = writerOf(j)) journalled.insert({w->host, w->pid});
    }
  }
  // A journal found only by the listing (an older copy's) is recorded, so that the next save
  // meets it without listing; one gone is dropped.
  if (!recorded || left != *recorded) keepRecorded(os, left);
  const std::time_t now = std::time(nullptr);
  for (const std::string& n : copies) {
    struct stat st {};
    // A folder under a work copy's name is one made under its private name whose maker was
    // killed before it gave it its name: it holds nothing (an rmdir takes only an empty one).
    if (needed.count(n) || ::fstatat(at, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
    if (const auto w = writerOf(n); w && journalled.count({w->host, w->pid})) continue;
    if (orphanGoes(n, st, now)) ::unlinkat(at, n.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
  }
  return out;
}

void clearLeftovers(const AtName& os, bool always) {
  // The folder as walked to, by its descriptor.
  FolderAt in;
  struct stat seen {};
  if (folderFdAt(os, &in) != 0 || ::fstat(in.fd, &seen) != 0 || !S_ISDIR(seen.st_mode)) return;
  if (!always) {
    std::lock_guard lock(roles().mutex);
    if (!roles()
             .cleared
             .insert(
                 {static_cast<std::uint64_t>(seen.st_dev), static_cast<std::uint64_t>(seen.st_ino)})
             .second)
      return;
  }
  // The folder is reached once, and what is cleared is cleared in what was reached: the folder
  // looked at, or nothing.
  const int at = ::openat(in.fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (at < 0) return;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{at};
  struct stat folder {};
  if (::fstat(at, &folder) != 0 || folder.st_dev != seen.st_dev || folder.st_ino != seen.st_ino)
    return;
  std::vector<std::string> copies;
  bool journal = false;
  if (!listAt(at, [&](std::string_view n) {
        if (isJournalName(n)) journal = true;
        else if (isNamedWorkCopy(n)) copies.emplace_back(n);
      }))
    return;
  if (journal) return;
  const std::time_t now = std::time(nullptr);
  for (const std::string& n : copies) {
    struct stat st {};
    if (::fstatat(at, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
      continue;
    // A folder under a private name holds nothing (an rmdir takes only an empty one).
    if (orphanGoes(n, st, now)) ::unlinkat(at, n.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
  }
}

}  // namespace files::detail

namespace files {

void setRenameFault(std::function<int(std::string_view name)> fault) {
  detail::renameFault() = std::move(fault);
}

void setRemoveFault(std::function<int(std::string_view name)> fault) {
  detail::removeFault() = std::move(fault);
}

void setFlushFault(std::function<int(std::string_view folder)> fault) {
  detail::flushFault() = std::move(fault);
}

void setJournalReadFault(std::function<int(std::string_view name)> fault) {
  detail::journalReadFault() = std::move(fault);
}

void imitateNoReplaceRefused(bool on) { detail::noReplaceRefused() = on; }

void detail::forgetSettleState() {
  {
    std::lock_guard lock(roles().mutex);
    roles().named.clear();
    roles().known.clear();
    roles().cleared.clear();
  }
  {
    std::lock_guard lock(notices().mutex);
    notices().waiting.clear();
    notices().told.clear();
  }
  renameFault() = nullptr;
  removeFault() = nullptr;
  flushFault() = nullptr;
  journalReadFault() = nullptr;
  noReplaceRefused() = false;
}

std::string detail::folderNamedFor(std::string_view role) {
  std::lock_guard lock(detail::roles().mutex);
  for (const auto& [r, folder] : detail::roles().named)
    if (r == role) return folder;
  return {};
}

void setFolderRole(std::string_view role, std::string_view folder) {
  std::lock_guard lock(detail::roles().mutex);
  auto& named = detail::roles().named;
  named.erase(
      std::remove_if(named.begin(), named.end(), [&](const auto& r) { return r.first == role; }),
      named.end());
  if (!folder.empty()) named.emplace_back(std::string(role), std::string(folder));
}

std::vector<std::string> takeNotices() {
  std::vector<detail::Notice> waiting;
  {
    std::lock_guard lock(detail::notices().mutex);
    waiting = std::exchange(detail::notices().waiting, {});
  }
  std::vector<std::string> out;
  for (detail::Notice& n : waiting) {
    struct stat st {};
    // Looked for in its folder as walked to, by its descriptor.
    if (!n.journal.empty() && detail::lookAtEntry(n.journal, &st, false) == ENOENT) continue;
    out.push_back(std::move(n.text));
  }
  return out;
}

int recoverTransactions(std::string_view folder) {
  try {
    // A folder no save has left anything in is not held (nor its lock file made: a folder only
    // read stays as it is). A folder another save holds is that save's to settle: it settled
    // it before it began.
    const detail::FolderHold hold({detail::osFolderOf(folder)}, detail::FolderHold::Kind::Recovery);
    return hold.settled();
  } catch (...) {
    return 0;
  }
}

}  // namespace files
