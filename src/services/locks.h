#pragma once
// Portfolio locks: a portfolio in use on one computer is marked in the data folder's
// "QEL.ini", section "PFInUse", one entry "name=computer". Each read-check-write holds the
// exclusive file lock of "QEL.ini", so two computers can never both take one portfolio.
// Entry keys compare as the settings files compare them (letter case and blanks around them
// ignored); computer names compare exactly, after trimming.
//
// The mark names only the computer, so it cannot keep apart two copies of the program on one
// computer (two user accounts, or the program started twice). Besides its mark, a running
// copy therefore holds an flock on the portfolio's hidden lock file in the data folder
// ("." + the name in capitals + ".inuse", see files::kept) for as long as it holds the
// portfolio. A mark naming this computer whose lock file another process holds belongs to
// another copy here and refuses the portfolio; one whose lock file nobody holds was left by a
// copy that has ended (the kernel let its flock go) and is taken over at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}

namespace files {
class AtomicWrites;
}

namespace services {

inline constexpr const char* kLockSection = "PFInUse";
// What LockHolder (and a refused lock's holder()) names when another copy of the program on
// this computer holds the portfolio; callers' messages read "... being used by " + holder.
inline constexpr const char* kAnotherCopy =
    "another copy of ZERB Portfolio Manager on this computer";

// What every lock call throws (core::ListBusy) when another copy keeps the lock of "QEL.ini"
// past the moment a change of its marks takes: the shared lists' own words (core::BusyMessage)
// for kSettingsFile. Another copy's save holding the whole data folder that long is told as the
// folder instead ("The folder ... is being saved ...").
inline constexpr const char* kSettingsFile = "The settings file \"QEL.ini\"";
inline constexpr const char* kSettingsBusy =
    "The settings file \"QEL.ini\" is being saved by another program just now.\r\n"
    "Nothing was saved. Try again in a moment.";

// The hidden file whose flock marks the portfolio held by a running copy.
std::string PortfolioLockFile(const core::State& state, const std::string& name);
// True when the name of that file fits within a file name (255 bytes on disk): a portfolio
// whose name is too long for it can never be locked, and every lock of it throws 52 saying so.
bool PortfolioLockFits(const std::string& name);

// True when another computer, or another copy of the program on this computer, holds `name`
// (nothing is written; LockHolder names the computer, or is kAnotherCopy). False when this
// copy holds it now: it already did, or it was free (empty, "unknown", or a mark of this
// computer that no running copy holds) and the mark has been written; LockHolder is then
// empty. Throws rt::Error, with the cause (a read-only folder, permission denied, a full
// disk), when the lock file or the mark cannot be written, so that nobody goes on without
// the lock.
bool LockPortfolio(core::State& state, const std::string& name);

// Removes the mark of `name` when, and only when, it names this computer and no other copy
// of the program here holds the portfolio; this copy's hold on it ends.
void UnlockPortfolio(core::State& state, const std::string& name);

// Removes every mark of this computer that no other running copy here holds, and ends every
// hold of this copy (shut-down). `between` runs after each removal (the window system's
// pending events). Failures are passed over.
void ReleaseMyLocks(core::State& state, const std::function<void()>& between = {});

// Erases the whole section, whoever holds its marks; this copy's holds end too.
void RemoveAllLocks(core::State& state);

// Removes every mark of this computer that no running copy here holds (left by copies that
// ended), and the lock section itself when no mark is left in it (what a restore leaves).
void ClearLeftLocks(core::State& state);

// Settings text `settings` with every lock section of it left out and the lock section of
// `locksFrom` (its lines as they are) put at its end: what a restored "QEL.ini" holds, so
// that the backup's marks never come back and the marks of this moment stay. Every other
// line keeps its bytes and its place.
std::string WithLocksOf(const std::string& settings, const std::string& locksFrom);

// Replaces the data folder's "QEL.ini" by the file `backupCopy` with the locks the data
// folder holds now (WithLocksOf), in one atomic rewrite under the file's lock. Throws rt::Error
// when `backupCopy` cannot be read or "QEL.ini" cannot be written.
void RestoreSettingsFile(core::State& state, const std::string& backupCopy);
// The same within a restore's transaction: adds the restored "QEL.ini" (with the locks of this
// moment) to `writes` and runs `commit`, both under the file's lock, so that the settings come
// back with the files or not at all.
void RestoreSettingsWith(core::State& state, const std::string& backupCopy,
                         files::AtomicWrites& writes, const std::function<void()>& commit);

// The lines of the section as the file holds them, its header line first; empty when there
// is no section or no file. Throws when the file cannot be read.
std::vector<std::string> LockSectionLines(const core::State& state);

// This computer's name for the locks: the host name and a mark of the machine (see
// core::ComputerName); failing that the generated id kept in the registry settings ("CompID"),
// made once as "ZB" and a random 64-bit number.
std::string ThisComputer(core::State& state);
// The same with the computer's own name given (empty when it has none).
std::string ThisComputer(core::State& state, std::string_view computerName);

// A portfolio's lock held for one piece of work (selection, rename, delete, a move into it, the
// check of every portfolio, any writer into another portfolio, a restore). Made, it tries to
// take the portfolio for this copy; gone, it gives the lock back, unless this computer held
// the portfolio before the work began (that lock stays as it was) or the work kept it.
//
//   services::PortfolioLock lock(state, name);
//   if (lock.refused()) { ... lock.holder() names the other computer ...; return; }
//   ... write the portfolio's files ...
//   // given back here
class PortfolioLock {
 public:
  PortfolioLock() = default;
  // Throws rt::Error when the lock file cannot be had or the mark cannot be written.
  PortfolioLock(core::State& state, std::string name);
  PortfolioLock(PortfolioLock&& other) noexcept;
  PortfolioLock& operator=(PortfolioLock&& other) noexcept;
  PortfolioLock(const PortfolioLock&) = delete;
  PortfolioLock& operator=(const PortfolioLock&) = delete;
  ~PortfolioLock();

  // This computer holds the portfolio for the work.
  bool held() const { return state_ != nullptr; }
  explicit operator bool() const { return held(); }
  // Another computer, or another copy of the program here, holds it; holder() names that
  // computer, or is kAnotherCopy.
  bool refused() const { return !holder_.empty(); }
  // Refused because another copy of the program on this computer holds it.
  bool refusedHere() const { return holder_ == kAnotherCopy; }
  const std::string& holder() const { return holder_; }
  const std::string& name() const { return name_; }
  bool heldBefore() const { return heldBefore_; }

  // Gives the lock back now (unless this computer held it before). A mark that cannot be
  // removed stays with this computer until shut-down releases it.
  void release();
  // The mark stays with this computer after the work (the selected portfolio's lock).
  void keep();
  // Removes the mark, even one this computer held before (the portfolio is gone or renamed).
  void drop();
  // Gives back what was taken for work that was then refused: the mark this lock wrote and the
  // lock file its take made, so that nothing of the name is left (a mark this computer held
  // before stays, as release leaves it).
  void giveBackRefused();

 private:
  core::State* state_ = nullptr;
  std::string name_;
  std::string holder_;
  std::string lockFile_;
  bool heldBefore_ = false;
  bool tookHold_ = false;  // this copy's hold on the lock file began with the work
  bool madeFile_ = false;  // the lock file was made by this lock's take
};

}  // namespace services
