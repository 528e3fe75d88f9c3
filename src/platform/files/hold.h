#pragma once
// The hold of a folder: its journal lock taken and what a killed save left there settled, as
// one unit. Every save, every settling of a journal's other folders and the recovery at start-up
// take folders only through FolderHold, so that there is one wait, one order (by name) and one
// refusal. For the files library only; the rest of the program takes it as SaveScope or
// FileLock (fileops.h, lock.h).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace files::detail {

// An flock on the hidden file kJournalLock of the folder (made without following a link, open
// to the accounts that may write the folder and to no other, as the other lock files are).
// Within a process it is re-entrant, counted by the lock file's identity, so a folder spelt two
// ways is one hold.
inline constexpr std::string_view kJournalLock = ".journal.lock";

// How long any save waits for a lock another process holds, before it is refused as busy.
double journalLockWait();

// Takes an exclusive flock of `fd`, waiting up to `seconds` while another process holds it.
// No lock of this process's tables is held while it sleeps. Answers 0, or the error number
// (EWOULDBLOCK when another process held it all the while).
int waitForLock(int fd, double seconds);

class FolderHold {
 public:
  enum class Kind {
    // A save's: waits, and refuses (throws SaveProblem) when another save holds a folder too
    // long, when its lock file cannot be used in a folder this account may write, or when a
    // committed journal cannot be settled now; each folder is settled as it is first taken.
    Save,
    // A settler's hold of a journal's other folders: settles nothing, throws nothing; waits
    // only for a folder whose name sorts after every folder this process holds, and tries once
    // for the others (waiting there against the one order could keep two processes waiting on
    // each other). A folder that could not be taken is named by refused(), and one that was
    // only tried and was held by another process by wanted() as well.
    Settler,
    // The look at start-up or a selection: waits for nothing, takes a folder only where
    // something was left, and leaves a folder another holds to that one.
    Recovery,
  };
  // A save's or a recovery's hold whose settling finds a journal that needs a folder the hold
  // may not wait for lets go of what it took and takes it all again with that folder, in the
  // one order (that folder is only held, not settled: its journal settles what it needs).
  // `folders` are operating-system folders ending in "/" ("" for the current folder).
  // `writes` (a save's operating-system paths, compared without regard to case) are the files a
  // writer made outside any hold is about to replace: when taking the hold settles a journal that put new bytes
  // over any of them, what the writer built them from may be older, and it is refused.
  FolderHold(std::vector<std::string> folders, Kind kind,
             const std::vector<std::string>& writes = {});
  ~FolderHold();
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;

  // A journal of this process left in the folders: the next save there settles them again.
  void leftJournals();
  // How many transactions taking the hold finished or undid.
  int settled() const { return settled_; }
  // A folder a settler's hold could not take (another save holds it, or its lock cannot be
  // used), or "".
  const std::string& refused() const { return refused_; }
  // The folders a settler's hold only tried, and another process held.
  const std::vector<std::string>& wanted() const { return wanted_; }

 private:
  void letGo();
  std::vector<std::string> taken_;
  std::string refused_;
  std::vector<std::string> wanted_;
  int settled_ = 0;
};

// ---- The journals of a folder, named in its lock file
// A save looks for what a killed save left at the cost of the journals, not of the folder: every
// journal is named in its folder's lock file (a line each) before it appears under its name, by
// the holder of the folder's hold, and a settler drops the names that are gone. A name there is
// only where to look: what lies under it is read by the settling's own rules. The folder is
// listed (journals of older copies, work copies no one needs) only where the record cannot be
// read whole, and by the recovery at start-up and at a portfolio's selection.

// The journal names recorded in the folder `os` whose hold this process has, or nothing when the
// record cannot be read whole (the folder is then listed).
std::optional<std::vector<std::string>> recordedJournals(const std::string& os);
// Names `name` in the record of `os` (held by this process) and flushes it, before the journal
// appears: a record that cannot be written refuses the save (SaveProblem naming the lock file).
void recordJournal(const std::string& os, const std::string& name);
// The record of `os` holds `names` only (a name gone is dropped; nothing when not held).
void keepRecorded(const std::string& os, const std::vector<std::string>& names);

// Whether a save into the operating-system folder `os` fails on its own cause (the folder is
// missing, or this account may not write it): a lock there that cannot be used stops nothing,
// and the folder is only read.
bool saveFailsOnItsOwn(const std::string& os);
// Why the lock file `lockName` of `os` stops every save there (the words after "Nothing was
// saved: "), for the error number `err` its open or lock failed with.
std::string unusableLock(const std::string& os, const std::string& lockName, int err);
// The same without the save's words: "the lock file ... in ... cannot be used (why)".
std::string lockFileUnusable(const std::string& os, const std::string& lockName, int err);

// Whether this process holds the folder's journal lock now.
bool holdsFolder(const std::string& os);
// Which taking of the folder's journal lock this process holds now (each taking from another
// process's reach is numbered anew), or 0 when it holds none.
std::uint64_t holdTaking(const std::string& os);

// The process-wide state of the holds, for the tests' reset: every lock let go.
void forgetHolds();

}  // namespace files::detail
