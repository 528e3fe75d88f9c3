#pragma once
// Portfolio locks: a portfolio in use on one computer is marked in the data folder's
// "QEL.ini", section "PFInUse", one entry "name=computer". Each read-check-write holds the
// exclusive file lock of "QEL.ini", so two computers can never both take one portfolio.
// Entry keys compare as the settings files compare them (letter case and blanks around them
// ignored); computer names compare exactly, after trimming.
#include <functional>
#include <string>
#include <vector>

namespace core {
struct State;
}

namespace services {

inline constexpr const char* kLockSection = "PFInUse";

// True when another computer holds `name` (nothing is written; LockHolder names it). False
// when this computer holds it now: it already did, or it was free (empty, "unknown") and the
// mark has been written; LockHolder is then empty. Throws rt::Error when the file lock
// cannot be had or the mark cannot be written, so that nobody goes on without the lock.
bool LockPortfolio(core::State& state, const std::string& name);

// Removes the mark of `name` when, and only when, it names this computer.
void UnlockPortfolio(core::State& state, const std::string& name);

// Removes every mark of this computer (shut-down). `between` runs after each removal (the
// window system's pending events). Failures are passed over.
void ReleaseMyLocks(core::State& state, const std::function<void()>& between = {});

// Erases the whole section, whoever holds its marks.
void RemoveAllLocks(core::State& state);

// The lines of the section as the file holds them, its header line first; empty when there
// is no section or no file.
std::vector<std::string> LockSectionLines(const core::State& state);

// This computer's name for the locks: the host name and a mark of the machine (see
// core::ComputerName); failing that the generated id kept in the registry settings ("CompID"), made once as "ZB" and a random 64-bit number.
std::string ThisComputer(core::State& state);

// A portfolio's lock held for one piece of work (selection, rename, delete, a move into it, the
// check of every portfolio, any writer into another portfolio). Made, it tries to take the
// portfolio for this computer; gone, it gives the lock back, unless this computer held the
// portfolio before the work began (that lock stays as it was) or the work kept it.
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
  // Another computer holds it; holder() names that computer.
  bool refused() const { return !holder_.empty(); }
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

 private:
  core::State* state_ = nullptr;
  std::string name_;
  std::string holder_;
  bool heldBefore_ = false;
};

}  // namespace services
