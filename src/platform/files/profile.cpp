#include "platform/files/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <utility>
#include <vector>

#include "platform/files/detail.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/modes.h"
#include "platform/files/path.h"
#include "platform/files/walk.h"
#include "platform/runtime/error.h"

namespace files {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t start = i;
    while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    lines.emplace_back(bytes.substr(start, i - start));
    if (i < bytes.size()) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      ++i;
    }
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// The section named by a header line, or nothing when the line is no header.
std::optional<std::string_view> headerName(std::string_view line) {
  std::string_view t = trim(line);
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') return trim(t.substr(1, t.size() - 2));
  return std::nullopt;
}

bool sameSection(std::string_view header, std::string_view section) {
  return sameName(trim(header), trim(section));
}

// The key of an entry line (blanks around it removed), or nothing.
std::optional<std::string_view> entryKey(std::string_view line) {
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return trim(line.substr(0, eq));
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

void checkNames(std::string_view section, std::optional<std::string_view> key,
                std::optional<std::string_view> value) {
  bool bad = trim(section).empty() || hasLineBreak(section);
  if (key)
    bad = bad || trim(*key).empty() || hasLineBreak(*key) ||
          key->find('=') != std::string_view::npos;
  if (value) bad = bad || hasLineBreak(*value);
  if (bad) detail::fail(5);
}

// The lines of the file (none when it does not exist) and whether it may be replaced. 76 when its
// folder is missing. A file that is read-only, or that this account can neither write nor
// replace, is refused only when a change is to be made (writeFileAtomic would refuse it too;
// checked before anything is prepared): a change that alters nothing is no failure.
struct ForChange {
  std::vector<std::string> lines;
  std::exception_ptr refused;
  // Throws the refusal (75) where the file cannot take the change about to be written.
  void mayWrite() const {
    if (refused) std::rethrow_exception(refused);
  }
};

ForChange loadForChange(const std::string& path) {
  // Looked at in its folder as walked to, by the folder's descriptor.
  const detail::KeptPath kept = detail::resolveKept(path);
  const std::string& r = kept.resolved;
  const detail::AtName& os = kept.os;
  if (!kept.dir) detail::failFolderMissing(detail::folderPart(r));
  struct stat st {};
  if (detail::lookAtName(os, &st, true) != 0) return {};
  ForChange loaded;
  try {
    refuseUnreplaceable(r, os, st);
  } catch (...) {
    loaded.refused = std::current_exception();
  }
  try {
    loaded.lines = splitLines(readFile(r));
  } catch (...) {
    // A file that can be neither read nor replaced is told as the refusal it was before.
    loaded.mayWrite();
    throw;
  }
  return loaded;
}

template <typename F>
bool answer(F&& change) {
  try {
    change();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {}

std::optional<std::string> ProfileFile::read(std::string_view section, std::string_view key) const {
  return readMany(section, {key}).front();
}

namespace {

std::vector<std::optional<std::string>> valuesIn(const std::vector<std::string>& lines,
                                                 std::string_view section,
                                                 const std::vector<std::string_view>& keys) {
  std::vector<std::optional<std::string>> values(keys.size());
  bool inSection = false;
  for (const auto& line : lines) {
    if (auto h = headerName(line)) {
      inSection = sameSection(*h, section);
      continue;
    }
    if (!inSection) continue;
    auto k = entryKey(line);
    if (!k) continue;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // The first entry of a key is its value.
      if (values[i] || !sameName(*k, trim(keys[i]))) continue;
      std::string_view value = trim(std::string_view(line).substr(line.find('=') + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      values[i] = std::string(value);
    }
  }
  return values;
}

}  // namespace

std::vector<std::optional<std::string>> ProfileFile::readMany(
    std::string_view section, const std::vector<std::string_view>& keys) const {
  std::vector<std::string> lines;
  try {
    if (!fileExists(path_)) return std::vector<std::optional<std::string>>(keys.size());
    lines = splitLines(readFile(path_));
  } catch (...) {
    return std::vector<std::optional<std::string>>(keys.size());
  }
  return valuesIn(lines, section, keys);
}

std::vector<std::optional<std::string>> ProfileFile::readManyThere(
    std::string_view section, const std::vector<std::string_view>& keys) const {
  // Anything but a missing file in its place (a folder) fails as an unreadable file does.
  if (!fileIsThere(path_) && !folderExists(path_))
    return std::vector<std::optional<std::string>>(keys.size());
  return valuesIn(splitLines(readFile(path_)), section, keys);
}

bool ProfileFile::hasSection(std::string_view section) const {
  try {
    if (!fileExists(path_)) return false;
    for (const auto& line : splitLines(readFile(path_)))
      if (auto h = headerName(line); h && sameSection(*h, section)) return true;
  } catch (...) {
    // An unreadable file holds nothing that can be read back.
  }
  return false;
}

std::string ProfileFile::readSetting(std::string_view section, std::string_view key) const {
  auto value = read(section, key);
  if (!value || value->empty()) return "unknown";
  return *value;
}

namespace {
// Gives `key` of `section` the value in `lines`; false when it held that value already.
bool setIn(std::vector<std::string>& lines, std::string_view section, std::string_view key,
           std::string_view value) {
  std::optional<std::size_t> firstHeader;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto h = headerName(lines[i])) {
      inSection = sameSection(*h, section);
      if (inSection && !firstHeader) firstHeader = i;
      continue;
    }
    if (!inSection) continue;
    auto k = entryKey(lines[i]);
    if (!k || !sameName(*k, trim(key))) continue;
    std::string replaced = std::string(*k) + "=" + std::string(value);
    if (replaced == lines[i]) return false;
    lines[i] = std::move(replaced);
    return true;
  }
  std::string entry = std::string(trim(key)) + "=" + std::string(value);
  if (firstHeader) {
    std::size_t end = *firstHeader + 1;
    while (end < lines.size() && !headerName(lines[end])) ++end;
    std::size_t at = end;
    while (at > *firstHeader + 1 && trim(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  } else {
    lines.push_back("[" + std::string(trim(section)) + "]");
    lines.push_back(std::move(entry));
  }
  return true;
}
// Removes every entry of `key` in every instance of `section` from `lines`; false when none.
bool removeIn(std::vector<std::string>& lines, std::string_view section, std::string_view key) {
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  bool inSection = false;
  for (auto& line : lines) {
    if (auto h = headerName(line)) {
      inSection = sameSection(*h, section);
    } else if (inSection) {
      auto k = entryKey(line);
      if (k && sameName(*k, trim(key))) continue;
    }
    kept.push_back(std::move(line));
  }
  const bool removed = kept.size() != lines.size();
  lines = std::move(kept);
  return removed;
}
}  // namespace

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
  setMany(section, {{std::string(key), std::string(value)}});
}

void ProfileFile::setMany(std::string_view section,
                          const std::vector<std::pair<std::string, std::string>>& entries) {
  for (const auto& [key, value] : entries) checkNames(section, key, value);
  FileLock lock(path_);
  ForChange loaded = loadForChange(path_);
  auto& lines = loaded.lines;
  bool changed = false;
  for (const auto& [key, value] : entries) changed = setIn(lines, section, key, value) || changed;
  if (changed) {
    loaded.mayWrite();
    writeFileAtomic(path_, joinLines(lines));
  }
}

void ProfileFile::setMany(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) checkNames(e.section, e.key, e.value);
  FileLock lock(path_);
  ForChange loaded = loadForChange(path_);
  auto& lines = loaded.lines;
  bool changed = false;
  for (const Entry& e : entries) changed = setIn(lines, e.section, e.key, e.value) || changed;
  if (changed) {
    loaded.mayWrite();
    writeFileAtomic(path_, joinLines(lines));
  }
}

void ProfileFile::setMany(AtomicWrites& writes, std::string_view section,
                          const std::vector<std::pair<std::string, std::string>>& entries) const {
  for (const auto& [key, value] : entries) checkNames(section, key, value);
  ForChange loaded = loadForChange(path_);
  auto& lines = loaded.lines;
  bool changed = false;
  for (const auto& [key, value] : entries) changed = setIn(lines, section, key, value) || changed;
  if (changed) {
    loaded.mayWrite();
    writes.add(path_, joinLines(lines));
  }
}

void ProfileFile::setMany(std::string_view section,
                          const std::vector<std::pair<std::string, std::string>>& entries,
                          const std::vector<std::string>& removed) {
  for (const auto& [key, value] : entries) checkNames(section, key, value);
  for (const std::string& key : removed) checkNames(section, key, std::nullopt);
  FileLock lock(path_);
  ForChange loaded = loadForChange(path_);
  auto& lines = loaded.lines;
  bool changed = false;
  for (const auto& [key, value] : entries) changed = setIn(lines, section, key, value) || changed;
  for (const std::string& key : removed) changed = removeIn(lines, section, key) || changed;
  if (changed) {
    loaded.mayWrite();
    writeFileAtomic(path_, joinLines(lines));
  }
}

void ProfileFile::removeKey(std::string_view section, std::string_view key) {
  checkNames(section, key, std::nullopt);
  FileLock lock(path_);
  ForChange loaded = loadForChange(path_);
  auto& lines = loaded.lines;
  if (removeIn(lines, section, key)) {
    loaded.mayWrite();
    writeFileAtomic(path_, joinLines(lines));
  }
}

void ProfileFile::removeSection(std::string_view section) {
  checkNames(section, std::nullopt, std::nullopt);
  FileLock lock(path_);
  ForChange loaded = loadForChange(path_);
  auto& lines = loaded.lines;
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  bool inSection = false;
  for (auto& line : lines) {
    if (auto h = headerName(line)) inSection = sameSection(*h, section);
    if (!inSection) kept.push_back(std::move(line));
  }
  if (kept.size() != lines.size()) {
    loaded.mayWrite();
    writeFileAtomic(path_, joinLines(kept));
  }
}

void ProfileFile::moveSection(std::string_view from, std::string_view to) {
  checkNames(from, std::nullopt, std::nullopt);
  checkNames(to, std::nullopt, std::nullopt);
  FileLock lock(path_);
  ForChange loaded = loadForChange(path_);
  auto& lines = loaded.lines;
  bool found = false;
  for (const auto& line : lines)
    if (auto h = headerName(line); h && sameSection(*h, from)) found = true;
  if (!found) return;
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  bool inFrom = false;
  bool inTo = false;
  for (const auto& line : lines) {
    if (auto h = headerName(line)) {
      inFrom = sameSection(*h, from);
      // Renaming a section to its own name in another letter case keeps its entries.
      inTo = !inFrom && sameSection(*h, to);
      if (inFrom) {
        kept.push_back("[" + std::string(trim(to)) + "]");
        continue;
      }
    }
    if (!inTo) kept.push_back(line);
  }
  if (kept != lines) {
    loaded.mayWrite();
    writeFileAtomic(path_, joinLines(kept));
  }
}

bool ProfileFile::write(std::string_view section, std::string_view key, std::string_view value) {
  return answer([&] { set(section, key, value); });
}

bool ProfileFile::deleteKey(std::string_view section, std::string_view key) {
  return answer([&] { removeKey(section, key); });
}

bool ProfileFile::deleteSection(std::string_view section) {
  return answer([&] { removeSection(section); });
}

bool ProfileFile::renameSection(std::string_view from, std::string_view to) {
  return answer([&] { moveSection(from, to); });
}

}  // namespace files
