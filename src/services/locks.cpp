#include "services/locks.h"

#include <cstdint>
#include <random>
#include <utility>

#include "core/settings.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/profile.h"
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

// The lines of every instance of the lock section (headers included), in file order.
std::vector<std::string> sectionLines(const core::State& state, bool withHeaders) {
  std::vector<std::string> out;
  std::string text;
  try {
    text = files::readFile(core::PortfolioIniPath(state));
  } catch (...) {
    return out;  // no file: no locks
  }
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

// Cut as the original's reader cut it: a computer name is written within that length, and a
// longer one written by another program compares by what the original would have seen.
std::string lockValue(const core::State& state, const std::string& name) {
  std::string v = rt::trim(
      rt::left(core::ReadPortfolioIni(state, kLockSection, name), files::kSettingLength));
  return v == "unknown" ? std::string() : v;
}

}  // namespace

bool LockPortfolio(core::State& state, const std::string& name) {
  files::FileLock guard(core::PortfolioIniPath(state));
  const std::string holder = lockValue(state, name);
  state.LockHolder.clear();
  if (!holder.empty()) {
    if (holder == rt::trim(state.ThisComputerName)) return false;
    state.LockHolder = holder;
    return true;
  }
  if (!core::WritePortfolioIni(state, kLockSection, name, state.ThisComputerName))
    throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
  return false;
}

void UnlockPortfolio(core::State& state, const std::string& name) {
  files::FileLock guard(core::PortfolioIniPath(state));
  if (lockValue(state, name) == rt::trim(state.ThisComputerName) &&
      !core::DeletePortfolioIniKey(state, kLockSection, name))
    throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
}

void ReleaseMyLocks(core::State& state, const std::function<void()>& between) {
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
}

void RemoveAllLocks(core::State& state) {
  files::FileLock guard(core::PortfolioIniPath(state));
  if (!core::DeletePortfolioIniSection(state, kLockSection))
    throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
}

std::vector<std::string> LockSectionLines(const core::State& state) {
  return sectionLines(state, true);
}

std::string ThisComputer(core::State& state) {
  std::string name = rt::trim(core::ComputerName());
  if (name.empty()) name = rt::trim(core::GetSetting(state, "CompID"));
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

PortfolioLock::PortfolioLock(core::State& state, std::string name) : name_(std::move(name)) {
  files::FileLock guard(core::PortfolioIniPath(state));
  const std::string me = rt::trim(state.ThisComputerName);
  const std::string holder = lockValue(state, name_);
  state.LockHolder.clear();
  if (!holder.empty()) {
    if (holder != me) {
      holder_ = state.LockHolder = holder;
      return;
    }
    heldBefore_ = true;
  } else if (!core::WritePortfolioIni(state, kLockSection, name_, state.ThisComputerName)) {
    throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
  }
  state_ = &state;
}

PortfolioLock::PortfolioLock(PortfolioLock&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)),
      name_(std::move(other.name_)),
      holder_(std::move(other.holder_)),
      heldBefore_(other.heldBefore_) {}

PortfolioLock& PortfolioLock::operator=(PortfolioLock&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::exchange(other.state_, nullptr);
    name_ = std::move(other.name_);
    holder_ = std::move(other.holder_);
    heldBefore_ = other.heldBefore_;
  }
  return *this;
}

PortfolioLock::~PortfolioLock() { release(); }

void PortfolioLock::release() {
  core::State* state = std::exchange(state_, nullptr);
  if (!state || heldBefore_) return;
  try {
    UnlockPortfolio(*state, name_);
  } catch (const rt::Error&) {
    // The mark stays with this computer until shut-down releases it.
  }
}

void PortfolioLock::keep() { state_ = nullptr; }

void PortfolioLock::drop() {
  core::State* state = std::exchange(state_, nullptr);
  if (!state) return;
  try {
    UnlockPortfolio(*state, name_);
  } catch (const rt::Error&) {
    // The mark stays with this computer until shut-down releases it.
  }
}

}  // namespace services
