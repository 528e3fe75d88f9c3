#include "platform/files/hold.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/files/detail.h"
#include "platform/files/fileops.h"
#include "platform/files/journal.h"
#include "platform/files/names.h"
#include "platform/files/safe_open.h"
#include "platform/files/settle.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"

namespace files::detail {

namespace {

// The journal locks this process holds, by the lock file's identity (one folder may be spelt
// several ways), and the spellings that reached each.
struct FolderHeld {
  int fd = -1;
  int depth = 0;
  // Settled since the lock was taken, and no journal of this process left there since: no
  // other process can have left one.
  bool settled = false;
  // This taking of the lock, unlike any other (the names of the folder are known for it).
  std::uint64_t taking = 0;
};
using LockId = std::pair<std::uint64_t, std::uint64_t>;

struct Table {
  std::mutex mutex;
  std::map<LockId, FolderHeld> held;
  std::map<std::string, LockId> spelt;
};
ForkedTable<Table>& tables() {
  static ForkedTable<Table> t;
  return t;
}
Table& table() {
  watchForks();
  return *tables();
}

double& lockWait() {
  static double seconds = kLockWaitSeconds;
  return seconds;
}

std::function<void(std::string_view)>& holdHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

// The entry of `os` that this process holds, or nothing; the caller holds the table's mutex.
FolderHeld* heldFolder(const std::string& os) {
  Table& t = table();
  auto it = t.spelt.find(os);
  if (it == t.spelt.end()) return nullptr;
  auto found = t.held.find(it->second);
  if (found == t.held.end()) {
    t.spelt.erase(it);
    return nullptr;
  }
  return &found->second;
}

struct Taking {
  enum State { Taken, Busy, NoLock } state;
  int err = 0;
  bool fresh = false;  // taken now, not held by this process already
  bool settled = false;
  // Another account's link that stopped the walk to the lock file's folder, by its name.
  std::string foreignLink = {};
};

// Takes the journal lock of `os`, again when this process holds it already.
Taking lockFolder(const std::string& os, double waitSeconds) {
  Table& t = table();
  {
    std::lock_guard guard(t.mutex);
    if (FolderHeld* h = heldFolder(os)) {
      ++h->depth;
      return {Taking::Taken, 0, false, h->settled};
    }
  }
  std::string foreign;
  const int fd = openLockFile(os + std::string(kJournalLock), true, &foreign);
  if (fd < 0) return {Taking::NoLock, errno, false, false, foreign};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return {Taking::NoLock, err};
  }
  const LockId id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  {
    std::lock_guard guard(t.mutex);
    if (auto it = t.held.find(id); it != t.held.end()) {
      // The same folder by another spelling.
      ::close(fd);
      ++it->second.depth;
      t.spelt[os] = id;
      return {Taking::Taken, 0, false, it->second.settled};
    }
  }
  if (const int err = waitForLock(fd, waitSeconds)) {
    ::close(fd);
    return {err == EWOULDBLOCK ? Taking::Busy : Taking::NoLock, err};
  }
  static std::uint64_t takings = 0;
  std::lock_guard guard(t.mutex);
  t.held[id] = FolderHeld{fd, 1, false, ++takings};
  t.spelt[os] = id;
  return {Taking::Taken, 0, true, false};
}

void unlockFolder(const std::string& os) {
  Table& t = table();
  std::lock_guard guard(t.mutex);
  FolderHeld* h = heldFolder(os);
  if (!h || --h->depth > 0) return;
  holdEnded(h->taking);
  const LockId id = t.spelt[os];
  ::flock(h->fd, LOCK_UN);
  ::close(h->fd);
  t.held.erase(id);
  for (auto it = t.spelt.begin(); it != t.spelt.end();)
    it = it->second == id ? t.spelt.erase(it) : std::next(it);
}

void markSettled(const std::string& os, bool settled) {
  std::lock_guard guard(table().mutex);
  if (FolderHeld* h = heldFolder(os)) h->settled = settled;
}

}  // namespace

double journalLockWait() { return lockWait(); }

bool saveFailsOnItsOwn(const std::string& os) {
  // The folder as walked to, as the save will find it.
  FolderAt at;
  if (folderAt(os.empty() || os.back() == '/' ? os : os + "/", &at) != 0) return true;
  return ::faccessat(at.fd, ".", W_OK, 0) != 0;
}

std::string lockFileUnusable(const std::string& os, const std::string& lockName, int err) {
  // A lock file is made where it is missing: it is missed only with its folder, renamed away as
  // the lock was taken and perhaps back by the time anything looks again.
  if (err == ENOENT || err == ENOTDIR) {
    std::string folder = shownFolder(os);
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return "the folder " + folder + " is not there";
  }
  return "the lock file \"" + rt::fromUtf8(lockName) + "\" in " + shownFolder(os) +
         " cannot be used (" + whyNotOpened(os + lockName, err) + ")";
}

std::string unusableLock(const std::string& os, const std::string& lockName, int err) {
  if (err == ENOENT || err == ENOTDIR) return lockFileUnusable(os, lockName, err);
  return lockFileUnusable(os, lockName, err) + ", so no save there can be kept from another";
}

int waitForLock(int fd, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  for (;;) {
    if (lockFile(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    const int err = errno;
    if (err != EWOULDBLOCK && err != EINTR) return err;
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

namespace {

// No save names more journals at once; a record larger is not read (the folder is listed).
constexpr std::size_t kMostRecorded = 64 * 1024;

// The held lock file of `os`, or -1.
int heldFd(const std::string& os) {
  std::lock_guard guard(table().mutex);
  const FolderHeld* h = heldFolder(os);
  return h ? h->fd : -1;
}

std::optional<std::string> recordText(int fd) {
  std::string text(kMostRecorded + 1, '\0');
  std::size_t have = 0;
  while (have < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + have, text.size() - have, static_cast<off_t>(have));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > kMostRecorded) return std::nullopt;
  text.resize(have);
  return text;
}

bool writeAllAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> recordedJournals(const std::string& os) {
  const int fd = heldFd(os);
  if (fd < 0) return std::nullopt;
  const auto text = recordText(fd);
  if (!text) return std::nullopt;
  std::vector<std::string> names;
  std::size_t from = 0;
  for (std::size_t end; (end = text->find('\n', from)) != std::string::npos; from = end + 1) {
    std::string name = text->substr(from, end - from);
    // What is not a journal's name is not looked at: the record is a hint, never a path.
    if (isBareName(name) && isJournalName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void recordJournal(const std::string& os, const std::string& name) {
  const int fd = heldFd(os);
  if (fd < 0) return;  // no hold, no journal: only a commit under its hold makes one
  int err = 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else {
    // A torn last line (a writer killed as it wrote) is ended first.
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
    const std::string line = (last == '\n' ? "" : "\n") + name + "\n";
    if (!writeAllAt(fd, line, st.st_size) || ::fsync(fd) != 0) err = errno;
  }
  if (err == 0) return;
  if (err == EBADF) err = EACCES;  // opened for reading only: this account may not write it
  throw SaveProblem("Nothing was saved: " + unusableLock(os, std::string(kJournalLock), err) +
                    ". Every file is as it was.");
}

void keepRecorded(const std::string& os, const std::vector<std::string>& names) {
  const int fd = heldFd(os);
  if (fd < 0) return;
  std::string text;
  for (const std::string& n : names) text += n + "\n";
  // A name left over is only looked for again and dropped then: no flush is owed.
  if (writeAllAt(fd, text, 0)) (void)!::ftruncate(fd, static_cast<off_t>(text.size()));
}

bool holdsFolder(const std::string& os) {
  std::lock_guard guard(table().mutex);
  return heldFolder(os) != nullptr;
}

std::uint64_t holdTaking(const std::string& os) {
  std::lock_guard guard(table().mutex);
  const FolderHeld* h = heldFolder(os);
  return h ? h->taking : 0;
}

void forgetHoldsInChild() {
  for (const auto& [id, h] : tables()->held) ::close(h.fd);
  tables().startAfresh();
}

std::mutex& holdsMutex() { return tables()->mutex; }

void forgetHolds() {
  Table& t = table();
  std::lock_guard guard(t.mutex);
  for (auto& [id, h] : t.held) ::close(h.fd);
  t.held.clear();
  t.spelt.clear();
  lockWait() = kLockWaitSeconds;
  holdHook() = nullptr;
}

namespace {

// Whether this process holds a folder whose name sorts after `os`: to wait for `os` then would
// go against the one order.
bool holdsAfter(const std::string& os) {
  Table& t = table();
  std::lock_guard guard(t.mutex);
  for (auto it = t.spelt.upper_bound(os); it != t.spelt.end(); ++it)
    if (auto found = t.held.find(it->second); found != t.held.end()) return true;
  return false;
}

}  // namespace

FolderHold::FolderHold(std::vector<std::string> folders, Kind kind,
                       const std::vector<std::string>& writes) {
  // One order for every process: two saves over the same folders wait for each other, never
  // for ever.
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  // Folders a journal's settling needs that were not waited for: taken in the one order on the
  // next round, only held (their journal's settler settles what it needs there).
  std::vector<std::string> extra;
  std::set<std::string> placed;
  try {
    for (;;) {
      std::vector<std::string> all = folders;
      all.insert(all.end(), extra.begin(), extra.end());
      std::sort(all.begin(), all.end());
      all.erase(std::unique(all.begin(), all.end()), all.end());
      auto onlyHeld = [&](const std::string& os) {
        return !std::binary_search(folders.begin(), folders.end(), os);
      };
      std::vector<Taking> takings;
      for (const std::string& os : all) {
        const bool held = onlyHeld(os);
        if (kind == Kind::Recovery && !held && !anythingLeftIn(os)) continue;
        double wait = kind == Kind::Recovery && !held ? 0 : journalLockWait();
        if (kind == Kind::Settler && holdsAfter(os)) wait = 0;
        const Taking l = lockFolder(os, wait);
        if (l.state == Taking::Taken) {
          taken_.push_back(os);
          takings.push_back(l);
          if (holdHook()) holdHook()(os);
          continue;
        }
        if (held) {
          // Not had: the settler of the journal that needs it names it.
          if (kind == Kind::Save && l.state == Taking::Busy) throw FolderBusy(shownFolder(os));
          continue;
        }
        if (kind == Kind::Save) {
          if (l.state == Taking::Busy) throw FolderBusy(shownFolder(os));
          // The link is the cause, not the lock file it kept the save from: it is named even
          // where it is gone again by the time the folder is looked at.
          if (!l.foreignLink.empty())
            throw SaveProblem("Nothing was saved: " + std::string(namePart(l.foreignLink)) +
                              " is a link another account made: it is not followed. Every file "
                              "is as it was.");
          if (!saveFailsOnItsOwn(os))
            throw SaveProblem(
                "Nothing was saved: " + unusableLock(os, std::string(kJournalLock), l.err) +
                ". Every file is as it was.");
        } else if (kind == Kind::Settler) {
          if (refused_.empty()) refused_ = os;
          if (wait == 0 && l.state == Taking::Busy) wanted_.push_back(os);
        }
      }
      if (kind == Kind::Settler) return;
      std::vector<std::string> wanted;
      for (std::size_t k = 0; k < taken_.size() && wanted.empty(); ++k) {
        const std::string& os = taken_[k];
        if (takings[k].settled || onlyHeld(os)) continue;
        // Only the recovery lists the folder; a save looks where the journals are recorded.
        const FolderSettling s = settleFolder(os, kind == Kind::Recovery);
        settled_ += s.settled;
        if (takings[k].fresh) placed.insert(s.placed.begin(), s.placed.end());
        for (const std::string& w : s.wanted)
          if (!std::binary_search(all.begin(), all.end(), w)) wanted.push_back(w);
        if (!wanted.empty()) break;
        if (kind == Kind::Recovery) continue;
        if (!s.busy.empty()) throw FolderBusy(shownFolder(s.busy));
        if (!s.blocked.empty())
          throw SaveProblem("Nothing was saved: " + s.blocked + ". Every file is as it was.");
        markSettled(os, true);
      }
      if (wanted.empty()) break;
      // Backing off: what this hold took is let go, so that whoever holds the wanted folder
      // and waits for one of these goes on; then all are taken again in the one order. A folder
      // an outer hold of this process keeps cannot be let go: then the save is busy.
      letGo();
      const bool outerHoldsLater = std::any_of(wanted.begin(), wanted.end(),
                                               [](const std::string& w) { return holdsAfter(w); });
      if (outerHoldsLater) {
        if (kind == Kind::Save) throw FolderBusy(shownFolder(wanted.front()));
        break;
      }
      extra.insert(extra.end(), wanted.begin(), wanted.end());
    }
    // A writer may name a file as given, in another letter case than on the disk.
    std::set<std::string> placedNames;
    for (const std::string& p : placed) placedNames.insert(fold(rt::fromUtf8(p)));
    for (const std::string& w : writes)
      if (placedNames.count(fold(rt::fromUtf8(w))))
        throw SaveProblem("Nothing was saved: an earlier save of \"" +
                          rt::fromUtf8(std::string(namePart(w))) + "\" in " +
                          shownFolder(std::string(folderPart(w))) +
                          " was finished just now, after this save had read what it writes. "
                          "Every file is as it was; try again.");
  } catch (...) {
    letGo();
    throw;
  }
}

FolderHold::~FolderHold() { letGo(); }

void FolderHold::leftJournals() {
  for (const std::string& os : taken_) markSettled(os, false);
}

void FolderHold::letGo() {
  while (!taken_.empty()) {
    unlockFolder(taken_.back());
    taken_.pop_back();
  }
}

}  // namespace files::detail

namespace files {

void setJournalLockWait(double seconds) { detail::lockWait() = seconds; }

void setHoldHook(std::function<void(std::string_view folder)> hook) {
  detail::holdHook() = std::move(hook);
}

bool holdsAnyFolder() {
  detail::Table& t = detail::table();
  std::lock_guard guard(t.mutex);
  return !t.held.empty();
}

}  // namespace files

namespace files {

std::string busyText(std::string_view what) {
  return std::string(what) +
         " is being saved by another program just now.\r\n"
         "Nothing was saved. Try again in a moment.";
}

}  // namespace files
