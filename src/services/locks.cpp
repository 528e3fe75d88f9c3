#include "services/locks.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "core/errors.h"
#include "core/filetests.h"
#include "core/settings.h"
#include "core/shared_save.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/profile.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace services {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A section header as the settings files read it: "[name]" with blanks allowed around it.
bool isHeader(const std::string& line, std::string* name) {
  const std::string t = rt::trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  if (name) *name = rt::trim(t.substr(1, t.size() - 2));
  return true;
}

std::string unquote(std::string v) {
  v = rt::trim(v);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

// The lines of every instance of the lock section in `text` (headers included), in file order.
std::vector<std::string> linesOfSection(const std::string& text, bool withHeaders) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& line : splitLines(text)) {
    std::string name;
    if (isHeader(line, &name)) {
      inside = rt::equalsNoCase(name, kLockSection);
      if (inside && withHeaders) out.push_back(line);
      continue;
    }
    if (inside) out.push_back(line);
  }
  return out;
}

// The same read from the file, where no file and one that cannot be read hold no locks.
std::vector<std::string> sectionLines(const core::State& state, bool withHeaders) {
  std::string text;
  try {
    text = files::readFile(core::PortfolioIniPath(state));
  } catch (...) {
    return {};  // no file: no locks
  }
  return linesOfSection(text, withHeaders);
}

// Cut as the original's reader cut it: a computer name is written within that length, and a
// longer one written by another program compares by what the original would have seen.
// Read where the file is: a settings file whose folder is not there (renamed away for a moment)
// fails, never reads as one without marks, which would take a portfolio another computer holds
// or leave this computer's mark behind as nobody's.
std::string lockValue(const core::State& state, const std::string& name) {
  const std::optional<std::string> read =
      files::ProfileFile(core::PortfolioIniPath(state)).readManyThere(kLockSection, {name}).front();
  std::string v = rt::trim(rt::left(read.value_or(""), files::kSettingLength));
  return v == "unknown" ? std::string() : v;
}

// The lock of "QEL.ini" around one read-check-write of its marks. Another copy holds it only for
// the moment its own change takes; one that keeps it longer (stuck, or a restore over a slow
// share) is named (core::ListBusy, kSettingsBusy), rather than the person kept waiting or sent to
// look for a device fault.
class SettingsLock {
 public:
  explicit SettingsLock(const core::State& state) {
    core::LockShared(lock_, core::PortfolioIniPath(state), kSettingsFile);
  }

 private:
  std::optional<files::FileLock> lock_;
};

}  // namespace

std::string PortfolioLockFile(const core::State& state, const std::string& name) {
  return state.PortfolioDataFolder + "." + rt::upper(rt::trim(name)) + ".inuse";
}

bool PortfolioLockFits(const std::string& name) {
  constexpr std::size_t kLongestFileName = 255;
  return rt::toUtf8("." + rt::upper(rt::trim(name)) + ".inuse").size() <= kLongestFileName;
}

namespace {

// The mark's write with its cause (a full disk, a read-only folder), not the writer's bare
// false.
void writeMark(core::State& state, const std::string& name) {
  files::checkPortfolioChange(state.PortfolioDataFolder, name);
  files::ProfileFile(core::PortfolioIniPath(state))
      .set(kLockSection, name, rt::trim(state.ThisComputerName));
}

}  // namespace

bool LockPortfolio(core::State& state, const std::string& name) {
  PortfolioLock lock(state, name);
  if (lock.refused()) return true;
  lock.keep();
  return false;
}

namespace {

// How many times, 10 ms apart, a mark is looked for again while its data folder is not there.
constexpr int kTriesWhileAway = 100;

// Whether a failure is of the data folder not there (renamed away, perhaps for a moment).
bool folderAway(const rt::Error& e) {
  return e.number() == rt::Error::PathNotFound || e.number() == rt::Error::FileNotFound ||
         e.description().find(" is not there") != std::string::npos;
}

// Takes this computer's mark of `name` out of the settings, unless another copy here holds it.
// The data folder renamed away for a moment keeps the mark out of reach: it is tried again for
// a while, since a mark left holds the name as this computer's until shut-down. Throws what
// refused it for good, or still refused it at the last try.
void removeMark(core::State& state, const std::string& name, const std::string& lockFile) {
  for (int tries = 1;; ++tries) {
    try {
      SettingsLock guard(state);
      if (lockValue(state, name) != rt::trim(state.ThisComputerName)) return;
      // A mark of this computer that another copy here holds is that copy's.
      if (!files::kept::held(lockFile) && files::kept::heldElsewhere(lockFile)) return;
      // Removed with its cause (a link on the way, a read-only folder), not a bare failure.
      files::ProfileFile(core::PortfolioIniPath(state)).removeKey(kLockSection, name);
      return;
    } catch (const rt::Error& e) {
      if (!folderAway(e) || tries >= kTriesWhileAway) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A lock's own release: its mark was checked against the bound when it was taken.
void unlock(core::State& state, const std::string& name) {
  const std::string lockFile = PortfolioLockFile(state, name);
  removeMark(state, name, lockFile);
  files::kept::release(lockFile);
}

}  // namespace

void UnlockPortfolio(core::State& state, const std::string& name) {
  files::checkPortfolioChange(state.PortfolioDataFolder, name);
  unlock(state, name);
}

void ReleaseMyLocks(core::State& state, const std::function<void()>& between) {
  // Every portfolio this computer holds, selected or not, gives its lock back.
  const files::WriteBound wide(files::WriteBound::kWide);
  const std::string me = rt::trim(state.ThisComputerName);
  if (me.empty()) return;
  std::vector<std::string> mine;
  for (const std::string& line : sectionLines(state, false)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos || rt::trim(line.substr(0, eq)).empty()) continue;
    if (unquote(line.substr(eq + 1)) == me) mine.push_back(line.substr(0, eq));
  }
  for (const std::string& key : mine) {
    try {
      UnlockPortfolio(state, key);
    } catch (...) {
      // A mark that cannot be removed now stays for the lock-removal window.
    }
    if (between) between();
  }
  files::kept::releaseAll();
}

void RemoveAllLocks(core::State& state) {
  // Writes beyond one portfolio (every portfolio's lock goes): no bound of a window's save holds
  // while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  SettingsLock guard(state);
  if (!core::DeletePortfolioIniSection(state, kLockSection))
    throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
  files::kept::releaseAll();
}

void ClearLeftLocks(core::State& state) {
  SettingsLock guard(state);
  const std::string me = rt::trim(state.ThisComputerName);
  bool anyLeft = false, section = false;
  for (const std::string& line : sectionLines(state, true)) {
    std::string name;
    if (isHeader(line, &name)) {
      section = true;
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos || rt::trim(line.substr(0, eq)).empty()) continue;
    const std::string key = line.substr(0, eq);
    const std::string lockFile = PortfolioLockFile(state, key);
    const bool left = unquote(line.substr(eq + 1)) == me && !files::kept::held(lockFile) &&
                      !files::kept::heldElsewhere(lockFile);
    if (left) {
      if (!core::DeletePortfolioIniKey(state, kLockSection, key))
        throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
    } else if (!lockValue(state, key).empty()) {
      anyLeft = true;
    }
  }
  if (section && !anyLeft && !core::DeletePortfolioIniSection(state, kLockSection))
    throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
}

namespace {

// The file's lines, each with its own line break, so that what is kept keeps its bytes.
std::vector<std::string> rawLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(text.substr(from, i + 1 - from));
    from = i + 1;
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

std::string bare(const std::string& line) {
  std::string t = line;
  while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.pop_back();
  return t;
}

// The lines of `text` inside (inside = true) or outside its lock sections.
std::vector<std::string> linesOf(const std::string& text, bool inside) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : rawLines(text)) {
    std::string name;
    if (isHeader(bare(line), &name)) in = rt::equalsNoCase(name, kLockSection);
    if (in == inside) out.push_back(line);
  }
  return out;
}

}  // namespace

std::string WithLocksOf(const std::string& settings, const std::string& locksFrom) {
  std::string out;
  for (const std::string& line : linesOf(settings, false)) out += line;
  const std::vector<std::string> locks = linesOf(locksFrom, true);
  if (locks.empty()) return out;
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
  for (const std::string& line : locks) out += line;
  if (out.back() != '\n' && out.back() != '\r') out += "\r\n";
  return out;
}

void RestoreSettingsFile(core::State& state, const std::string& backupCopy) {
  const std::string ini = core::PortfolioIniPath(state);
  SettingsLock guard(state);
  const std::string restored = files::readFile(backupCopy);
  const std::string now = core::ReadIfPresent(ini);
  files::writeFileAtomic(ini, WithLocksOf(restored, now));
}

void RestoreSettingsWith(core::State& state, const std::string& backupCopy,
                         files::AtomicWrites& writes, const std::function<void()>& commit) {
  const std::string ini = core::PortfolioIniPath(state);
  SettingsLock guard(state);
  const std::string restored = files::readFile(backupCopy);
  const std::string now = core::ReadIfPresent(ini);
  writes.add(ini, WithLocksOf(restored, now));
  commit();
}

std::vector<std::string> LockSectionLines(const core::State& state) {
  // Shown to the person and taken for a restore: a refused look is no list of locks.
  return linesOfSection(core::ReadIfPresent(core::PortfolioIniPath(state)), true);
}

std::string ThisComputer(core::State& state) { return ThisComputer(state, core::ComputerName()); }

std::string ThisComputer(core::State& state, std::string_view computerName) {
  std::string name = rt::trim(computerName);
  if (name.empty()) name = rt::trim(core::GetSetting(state, "CompID"));
  // A kept id longer than a settings read gives back would never match its own mark read back:
  // this computer would take its own portfolios for another's.
  if (name.size() > files::kSettingLength) name.clear();
  if (name.empty()) {
    std::random_device random;
    const std::uint64_t r = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    name = "ZB" + std::to_string(r);
    try {
      core::SaveSetting(state, "CompID", name);
    } catch (...) {
      // Kept for this run only; the next run makes another id.
    }
  }
  return name;
}

namespace {

// Takes this computer's mark of `name` out of the settings and, with `removeFile`, the lock file
// a take made for it, for work that was refused; with `letGo` the lock is let go after. The
// data folder renamed away for a moment (what often refused the work) keeps the file out of
// reach too: it is tried again for a while, as it stands for a portfolio never made.
void giveBack(core::State& state, const std::string& name, const std::string& lockFile,
              bool removeFile, bool letGo) {
  try {
    removeMark(state, name, lockFile);
  } catch (const rt::Error&) {
    // The mark stays with this computer until shut-down releases it.
  }
  // The file goes after the mark, while the lock is still held.
  for (int tries = 1; removeFile && !files::kept::removeHeld(lockFile) && tries < kTriesWhileAway;
       ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (letGo) files::kept::release(lockFile);
}

}  // namespace

PortfolioLock::PortfolioLock(core::State& state, std::string name)
    : name_(std::move(name)), lockFile_(PortfolioLockFile(state, name_)) {
  if (!PortfolioLockFits(name_))
    throw rt::Error(rt::Error::BadFileNameOrNumber,
                    "the portfolio name is too long for its lock file");
  SettingsLock guard(state);
  const std::string me = rt::trim(state.ThisComputerName);
  const std::string holder = lockValue(state, name_);
  state.LockHolder.clear();
  if (!holder.empty() && holder != me) {
    holder_ = state.LockHolder = holder;
    return;
  }
  // The mark names this computer or nobody: the lock file tells whether a running copy here
  // holds the portfolio. A mark of this computer that no copy holds was left by one that
  // ended, and this copy takes it over as it stands.
  const bool holding = files::kept::held(lockFile_);
  if (!holding && !files::kept::take(lockFile_, &madeFile_)) {
    holder_ = state.LockHolder = kAnotherCopy;
    return;
  }
  tookHold_ = !holding;
  heldBefore_ = holding || !holder.empty();
  if (holder.empty()) {
    try {
      writeMark(state, name_);
    } catch (...) {
      // A mark put in place before the write failed (a save stopped past its commit point) is
      // taken out again; neither it nor a lock file made for it is left for work never done.
      giveBack(state, name_, lockFile_, tookHold_ && madeFile_, tookHold_);
      throw;
    }
  }
  state_ = &state;
}

PortfolioLock::PortfolioLock(PortfolioLock&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)),
      name_(std::move(other.name_)),
      holder_(std::move(other.holder_)),
      lockFile_(std::move(other.lockFile_)),
      heldBefore_(other.heldBefore_),
      tookHold_(other.tookHold_),
      madeFile_(other.madeFile_) {}

PortfolioLock& PortfolioLock::operator=(PortfolioLock&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::exchange(other.state_, nullptr);
    name_ = std::move(other.name_);
    holder_ = std::move(other.holder_);
    lockFile_ = std::move(other.lockFile_);
    heldBefore_ = other.heldBefore_;
    tookHold_ = other.tookHold_;
    madeFile_ = other.madeFile_;
  }
  return *this;
}

PortfolioLock::~PortfolioLock() { release(); }

void PortfolioLock::release() {
  core::State* state = std::exchange(state_, nullptr);
  if (!state) return;
  if (heldBefore_) {
    // The mark stays as it was; a hold taken only for this work ends with it.
    if (tookHold_) files::kept::release(lockFile_);
    return;
  }
  try {
    unlock(*state, name_);
  } catch (const rt::Error&) {
    // The mark stays with this computer until shut-down releases it.
  }
}

void PortfolioLock::keep() { state_ = nullptr; }

void PortfolioLock::giveBackRefused() {
  if (!state_ || heldBefore_ || !tookHold_ || !madeFile_) return release();
  core::State* state = std::exchange(state_, nullptr);
  giveBack(*state, name_, lockFile_, true, true);
}

void PortfolioLock::drop() {
  core::State* state = std::exchange(state_, nullptr);
  if (!state) return;
  try {
    unlock(*state, name_);
  } catch (const rt::Error&) {
    // The mark stays with this computer until shut-down releases it.
  }
}

}  // namespace services
