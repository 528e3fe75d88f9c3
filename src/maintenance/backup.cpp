#include "maintenance/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "platform/files/at_path.h"
#include "platform/files/bound.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace maintenance {

bool IsDrive(const std::string& folder) {
  const std::string t = rt::rtrim(folder);
  return !t.empty() && t.back() == ':';
}

std::string FolderText(const std::string& folder) {
  const std::string t = rt::rtrim(folder);
  if (IsDrive(t)) return t;
  return t.empty() ? t : t.substr(0, t.size() - 1);
}

namespace {

// Whether `target` is the folder open as `fd` or a folder above it: the folder's ".." followed
// up to the root, each level by its descriptor, never a path looked up again.
bool HereOrAbove(int fd, const struct stat& target) {
  int at = ::dup(fd);
  struct stat level {};
  for (int depth = 0; at >= 0 && depth < 4096 && ::fstat(at, &level) == 0; ++depth) {
    if (level.st_dev == target.st_dev && level.st_ino == target.st_ino) {
      ::close(at);
      return true;
    }
    const int up = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat above {};
    const bool top = up < 0 || (::fstat(up, &above) == 0 && above.st_dev == level.st_dev &&
                                above.st_ino == level.st_ino);
    ::close(at);
    at = up;
    if (top) break;
  }
  if (at >= 0) ::close(at);
  return false;
}

}  // namespace

std::vector<SkippedEntry> SkippedEntries(const std::string& folder) {
  std::vector<SkippedEntry> skipped;
  try {
    // Listed and looked at in the folder as walked to: a link exchanged in on the way meanwhile
    // shows nothing of the folder it leads to.
    const files::HeldFolder held(rt::trim(folder));
    if (!held.found()) return skipped;
    const int listed = ::openat(held.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
      if (listed >= 0) ::close(listed);
      return skipped;
    }
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name.empty() || name[0] == '.') continue;
      struct stat own {
      }, st{};
      if (!held.lookAt(name, &own) || S_ISREG(own.st_mode) || S_ISDIR(own.st_mode)) continue;
      const bool link = S_ISLNK(own.st_mode);
      if (link && !held.lookAt(name, &st, true)) continue;  // a link to nothing
      if (!link) st = own;
      std::string why;
      if (S_ISFIFO(st.st_mode)) why = "a pipe";
      else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) why = "a device";
      else if (S_ISSOCK(st.st_mode)) why = "a socket";
      else if (S_ISDIR(st.st_mode) && HereOrAbove(held.fd(), st))
        why = "a link back to a folder above it";
      if (!why.empty()) skipped.push_back({rt::fromUtf8(name), why});
    }
    ::closedir(dir);
  } catch (...) {
    // A folder that cannot be read has nothing to tell; the copy says what failed.
  }
  std::sort(skipped.begin(), skipped.end(),
            [](const SkippedEntry& a, const SkippedEntry& b) { return a.name < b.name; });
  return skipped;
}

std::string SkippedText(const std::vector<SkippedEntry>& skipped, const std::string& lineEnd) {
  if (skipped.empty()) return {};
  std::string text = lineEnd + lineEnd + "Not copied, not ordinary files:";
  for (const SkippedEntry& e : skipped) text += lineEnd + e.name + " (" + e.why + ")";
  return text;
}

namespace {

std::string osPathOf(const std::string& path) {
  const std::string os = rt::toUtf8(files::resolvePath(rt::trim(path)));
  return os.empty() ? "." : os;
}

std::string accountName(uid_t uid) {
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  if (::getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found) return found->pw_name;
  return "number " + std::to_string(uid);
}

// The rights as a listing shows them: "drwx--S---".
std::string rightsText(mode_t mode) {
  std::string t = S_ISDIR(mode) ? "d" : "-";
  const char* letters = "rwx";
  for (int who = 2; who >= 0; --who)
    for (int bit = 2; bit >= 0; --bit) t += (mode >> (who * 3 + bit)) & 1 ? letters[2 - bit] : '-';
  auto special = [&](std::size_t at, mode_t flag, char set, char unset) {
    if (mode & flag) t[at] = t[at] == 'x' ? set : unset;
  };
  special(3, S_ISUID, 's', 'S');
  special(6, S_ISGID, 's', 'S');
  special(9, S_ISVTX, 't', 'T');
  return t;
}

}  // namespace

std::string WhyFolderUnusable(const std::string& folder, bool destination) {
  if (IsDrive(folder)) return {};
  // Looked at as walked to, so that the folder judged is the one the copy will use. A way the
  // walk refuses (another account's link, named) is the reason itself.
  std::optional<files::HeldFolder> held;
  try {
    held.emplace(rt::trim(folder));
  } catch (const rt::Error& e) {
    // Any other failure of the walk is the folder check's and the copy's to tell.
    return core::tellsARefusal(e.description()) ? e.description() : std::string();
  }
  struct stat st {};
  // A folder that is not there, or not a folder, is the folder check's and the copy's to tell.
  if (!held->look(&st) || !S_ISDIR(st.st_mode)) return {};
  const int err = held->access(destination ? (W_OK | X_OK) : (R_OK | X_OK));
  if (err == 0) return {};
  std::string why;
  if (err == EROFS) why = "it lies on a disk that cannot be written";
  else if (err == EACCES || err == EPERM)
    why = destination ? "this account may not write in it" : "this account may not read it";
  else return {};
  if (st.st_uid != ::geteuid())
    why += " (it belongs to the account " + accountName(st.st_uid) + ", with the rights " +
           rightsText(st.st_mode) + ")";
  else why += " (its rights are " + rightsText(st.st_mode) + ")";
  return why;
}

namespace {

// Names of the run that another name of it equals without regard to case ("Growth.Equ" and
// "growth.Equ", put in one folder from outside): each is copied to a file of its own spelling.
std::set<std::string> CaseTwinNames(const std::vector<std::string>& names) {
  std::map<std::string, int> folded;
  for (const std::string& name : names) ++folded[rt::lower(rt::trim(name))];
  std::set<std::string> twins;
  for (const std::string& name : names)
    if (folded[rt::lower(rt::trim(name))] > 1) twins.insert(name);
  return twins;
}

// Files are found without regard to case, so a copy to a name whose twin is already in the
// destination would land on the twin: an empty file of the name's own spelling is made first
// for the copy to replace. Answers the file made ("" when the name was there already).
struct Made {
  std::string os;
  ino_t inode = 0;
};
Made MakeOwnSpelling(const std::string& folder, const std::string& name) {
  std::string resolved = files::resolvePath(rt::trim(folder));
  if (!resolved.empty() && resolved.back() != '/') resolved += '/';
  const std::string path = resolved + rt::trim(name);
  const std::string os = rt::toUtf8(path);
  // Made as every file made there, in the folder as walked to: seen under its name only once it
  // is lent, and never over what lies there already (EEXIST: the name is there, nothing made).
  const int fd = files::makeNewFile(os);
  if (fd < 0) return {};
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  ::close(fd);
  return known ? Made{os, st.st_ino} : Made{};
}

}  // namespace

namespace {

// Why a file of a run is passed over ("" when it is copied): a symbolic link that an account
// other than this one and the superuser made. It may point at any file this account can read.
std::string ForeignLink(const std::string& path) {
  if (!files::isForeignLink(path)) return {};
  // Named by the account that made the link at the file's own name.
  struct stat st {};
  if (!files::lookAtPath(rt::trim(path), &st)) return "a link another account made";
  return "a link the account " + accountName(st.st_uid) + " made";
}

// A link where a copy goes is taken away first: the copy is a file of its own, with what the
// folder lends, never the rights of whatever the link points at.
void UnlinkLink(const std::string& path) {
  files::removeIfStill(osPathOf(path), [](const struct stat& st) { return S_ISLNK(st.st_mode); });
}

// The set a file belongs to: its name before the first full stop, letter case ignored.
std::string SetKey(const std::string& name) {
  const std::string t = rt::trim(name);
  return rt::lower(t.substr(0, t.find('.')));
}

// How often a set that changed while it was copied is copied again before it is named.
constexpr int kSetTries = 3;

// A folder of a run, held as it was walked to when the run began. Its files are reached by
// their paths, so a writer of a folder on the way that moves it away (and back) meanwhile
// makes a file look gone, or its copy fail, that never left it: a file is gone only when it is
// gone from the folder held, and the refusal otherwise names the folder.
class RunFolder {
 public:
  explicit RunFolder(const std::string& folder)
      : path_(rt::trim(folder)), text_(FolderText(folder)) {
    if (IsDrive(folder)) return;
    try {
      held_.emplace(path_);
      if (!held_->look(&was_)) {
        held_.reset();
        // Found as the run was asked for, and not there as it begins: away meanwhile.
        away_ = true;
      }
    } catch (...) {
      // A folder the walk refuses: the copies fail and tell it.
      held_.reset();
    }
  }
  // Whether the folder's path leads to the folder held now.
  bool stillHere() const {
    if (away_) return false;
    if (!held_) return true;
    try {
      const files::HeldFolder now(path_);
      struct stat st {};
      return now.look(&st) && st.st_dev == was_.st_dev && st.st_ino == was_.st_ino;
    } catch (...) {
      return false;
    }
  }
  // Whether the folder held still holds an ordinary file of this name.
  bool holds(const std::string& name) const {
    if (away_) return true;
    struct stat st {};
    return held_ && held_->lookAt(rt::toUtf8(rt::trim(name)), &st, true) && S_ISREG(st.st_mode);
  }
  [[noreturn]] void refuse() const {
    throw rt::Error(rt::Error::PathFileAccess,
                    "the folder " + text_ + " was moved or replaced while the files were copied");
  }

 private:
  std::string path_, text_;
  std::optional<files::HeldFolder> held_;
  struct stat was_ {};
  bool away_ = false;
};

}  // namespace

CopyOutcome CopyFiles(const CopyRun& run, const CopyProgress& progress,
                      const CopyFailure& onFailure) {
  // Writes beyond one portfolio (a backup or a restore copies every portfolio's files): no bound of
  // a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  // A run killed part way (of this account or another, which shares the folder) leaves its
  // work copies; each run clears its own only as it ends. Settled first, the destination keeps
  // no copy of a gone run for good, and a run of another account still copying keeps its own.
  files::recoverTransactions(rt::trim(run.to));
  const RunFolder fromFolder(run.from), toFolder(run.to);
  // A failure that is a folder of the run moved away or replaced meanwhile is told as that,
  // naming the folder, never as a file not found or a path gone: rethrown so when it is.
  auto movedInstead = [&](std::size_t i) {
    const core::Failure failure = core::currentFailure();
    const int n = failure.number;
    if (n != rt::Error::FileNotFound && n != rt::Error::PathNotFound) return;
    // Where both went (their common parent moved), the one the failure met is named.
    const std::string from = rt::trim(run.from);
    const bool atSource = !from.empty() && failure.description.find(from.substr(
                                               0, from.size() - 1)) != std::string::npos;
    if (!atSource && !toFolder.stillHere()) toFolder.refuse();
    if (!fromFolder.stillHere() ||
        (n == rt::Error::FileNotFound && i < run.names.size() && fromFolder.holds(run.names[i])))
      fromFolder.refuse();
    if (!toFolder.stillHere()) toFolder.refuse();
  };
  // A file missed through its path that the folder held still holds: the folder was away.
  auto gone = [&](std::size_t i) {
    if (fromFolder.holds(run.names[i])) fromFolder.refuse();
  };
  CopyOutcome outcome;
  const std::size_t count = run.names.size();
  const std::set<std::string> twins = CaseTwinNames(run.names);
  // Files made for twins that no copy has replaced yet are removed if the run ends early.
  // Only a file still as it was made goes: one a copy was renamed over is another file.
  std::vector<Made> made;
  struct Unmake {
    std::vector<Made>& made;
    ~Unmake() {
      for (const Made& m : made)
        files::removeIfStill(m.os, [&m](const struct stat& st) {
          return S_ISREG(st.st_mode) && st.st_ino == m.inode && st.st_size == 0;
        });
    }
  } unmake{made};
  auto tell = [&](CopyStep step, std::size_t i) {
    if (progress) progress(step, i);
  };
  // What a failure answers; a Stop ends the run.
  auto answer = [&](std::size_t i) {
    core::Failure failure = core::currentFailure();
    try {
      movedInstead(i);
    } catch (...) {
      failure = core::currentFailure();
      if (!onFailure) throw;
    }
    if (!onFailure) throw;
    const AfterFailure a = onFailure(failure, i);
    if (a == AfterFailure::Stop) outcome.stopped = true;
    return a;
  };
  // What became of each file, by its last turn; told in the list's order.
  enum class Fate : char { None, Copied, Missing, PassedOver };
  std::vector<Fate> fate(count, Fate::None);
  std::vector<std::string> why(count);
  auto finish = [&]() -> CopyOutcome {
    for (std::size_t i = 0; i < count; ++i) {
      if (fate[i] == Fate::Copied) ++outcome.copied;
      else if (fate[i] == Fate::Missing) outcome.missing.push_back(run.names[i]);
      else if (fate[i] == Fate::PassedOver) outcome.passedOver.push_back({run.names[i], why[i]});
    }
    return outcome;
  };
  auto source = [&](std::size_t i) { return rt::trim(run.from + run.names[i]); };

  std::optional<files::AtomicWrites> together;
  if (run.together) together.emplace();
  std::vector<std::size_t> added;
  // Copies file i: false when the run ends there.
  auto copyOne = [&](std::size_t i) {
    const std::string from = source(i);
    const std::string target = rt::trim(run.to + run.names[i]);
    tell(CopyStep::Starting, i);
    // A file gone since the folder was listed is passed over; an empty one is copied. A look
    // that is refused is no missing file: it fails as the copy would.
    for (;;) {
      try {
        if (files::fileIsThere(from)) break;
        gone(i);
        fate[i] = Fate::Missing;
        tell(CopyStep::Missing, i);
        return true;
      } catch (...) {
        const AfterFailure a = answer(i);
        if (a != AfterFailure::Retry) return a == AfterFailure::PassOver;
      }
    }
    why[i] = ForeignLink(from);
    if (!why[i].empty()) {
      fate[i] = Fate::PassedOver;
      return true;
    }
    if (twins.count(run.names[i])) {
      Made m = MakeOwnSpelling(run.to, run.names[i]);
      if (!m.os.empty()) made.push_back(std::move(m));
    }
    if (!together) UnlinkLink(target);
    for (;;) {
      try {
        if (together) {
          together->addCopy(from, target);
          tell(CopyStep::WorkCopyWritten, i);
        } else {
          files::copyFile(from, target, [&] { tell(CopyStep::WorkCopyWritten, i); });
        }
        break;
      } catch (...) {
        const AfterFailure a = answer(i);
        if (a != AfterFailure::Retry) return a == AfterFailure::PassOver;
      }
    }
    if (together) {
      added.push_back(i);
      return true;
    }
    if (twins.count(run.names[i])) made.clear();
    fate[i] = Fate::Copied;
    tell(CopyStep::Copied, i);
    return true;
  };

  // Copies one portfolio's set as one transaction: its files in the destination are the set of
  // one moment, or, when it cannot be copied whole (a failure, a set that keeps changing), the
  // previous backup as it was. The source folder (and the destination) is held only while the
  // set is read and its copies made; a failure is told after the hold is let go, so that no save
  // of the source waits on the person. Answers false when the run ends there.
  auto copySet = [&](const std::vector<std::size_t>& set) {
    for (int attempt = 0; attempt < kSetTries;) {
      std::optional<files::SaveScope> scope;
      std::optional<files::AtomicWrites> writes;
      std::vector<std::size_t> inSet;
      std::size_t at = set.front();
      bool whole = true;
      try {
        // The destination is held too while the set's copies are made, so that its names are
        // listed once for the set, not once for each file.
        std::vector<std::string> held{rt::trim(run.from)};
        if (const std::string to = rt::trim(run.to); !to.empty() && to.back() == '/')
          held.push_back(to);
        scope.emplace(held);
        writes.emplace();
        std::vector<files::FileStamp> before;
        for (std::size_t j : set) before.push_back(files::fileStamp(source(j)));
        for (std::size_t j : set) {
          at = j;
          tell(CopyStep::Starting, j);
          if (!files::fileIsThere(source(j))) {
            gone(j);
            fate[j] = Fate::Missing;
            tell(CopyStep::Missing, j);
            continue;
          }
          why[j] = ForeignLink(source(j));
          if (!why[j].empty()) {
            fate[j] = Fate::PassedOver;
            continue;
          }
          if (twins.count(run.names[j])) {
            Made m = MakeOwnSpelling(run.to, run.names[j]);
            if (!m.os.empty()) made.push_back(std::move(m));
          }
          const std::string target = rt::trim(run.to + run.names[j]);
          UnlinkLink(target);
          writes->addCopy(source(j), target);
          tell(CopyStep::WorkCopyWritten, j);
          inSet.push_back(j);
        }
        for (std::size_t k = 0; k < set.size(); ++k) {
          const files::FileStamp after = files::fileStamp(source(set[k]));
          // Missed through its path, yet still in the folder held: the folder is away, and no
          // file of the set was saved.
          if (!after.exists && fromFolder.holds(run.names[set[k]])) fromFolder.refuse();
          whole = whole && after == before[k];
        }
        if (!whole && !fromFolder.stillHere()) fromFolder.refuse();
        scope.reset();
        if (whole && !inSet.empty()) {
          at = set.front();
          writes->commit();
        }
      } catch (...) {
        scope.reset();
        writes.reset();
        // Passed over, the set stays in the destination as it was, none of it copied.
        const AfterFailure a = answer(at);
        if (a != AfterFailure::Retry) return a == AfterFailure::PassOver;
        continue;
      }
      if (whole) {
        made.clear();
        for (std::size_t j : inSet) {
          fate[j] = Fate::Copied;
          tell(CopyStep::Copied, j);
        }
        return true;
      }
      ++attempt;
    }
    for (std::size_t j : set)
      if (fate[j] != Fate::Missing && fate[j] != Fate::PassedOver) fate[j] = Fate::None;
    const std::string first = rt::trim(run.names[set.front()]);
    outcome.notWhole.push_back(first.substr(0, first.find('.')));
    return true;
  };

  if (!run.wholeSets || together) {
    for (std::size_t i = 0; i < count; ++i)
      if (!copyOne(i)) return finish();
  } else {
    // Each set in the order of its first file, its files in the list's order; grouped by key
    // once, so that a folder of many portfolios is not compared name against name.
    std::vector<std::vector<std::size_t>> sets;
    std::unordered_map<std::string, std::size_t> setOf;
    for (std::size_t i = 0; i < count; ++i) {
      const auto [it, fresh] = setOf.try_emplace(SetKey(run.names[i]), sets.size());
      if (fresh) sets.emplace_back();
      sets[it->second].push_back(i);
    }
    for (const std::vector<std::size_t>& set : sets)
      if (!copySet(set)) return finish();
  }
  if (together) {
    try {
      if (run.aroundCommit) run.aroundCommit(*together, [&] { together->commit(); });
      else together->commit();
    } catch (...) {
      // Every file is as it was (or, past the first rename, finished by the journal). The
      // failure is told with the index past the last file: it is the commit's, no one file's.
      answer(count);
      outcome.stopped = true;
      return finish();
    }
    made.clear();
    for (std::size_t i : added) {
      fate[i] = Fate::Copied;
      tell(CopyStep::Copied, i);
    }
  }
  return finish();
}

}  // namespace maintenance
