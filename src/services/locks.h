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

namespace shell {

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

// This computer's name for the locks: the host name; failing that the generated id kept in
// the registry settings ("CompID"), made once as "ZB" and a random 64-bit number.
std::string ThisComputer(core::State& state);

}  // namespace shell
