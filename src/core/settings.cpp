/*
 * Works out where the two settings files lie and hands each read or write to a files::ProfileFile
 * made for that one call. Registry settings go to the per-user store under the names held in
 * State. Paths and registry names are taken afresh on each call, so a change in State takes effect
 * at the next one. The two ComputerName functions build the identity written into portfolio locks.
 */
#include "core/settings.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>

#include "core/errors.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/files/profile.h"
#include "platform/files/registry.h"
#include "platform/runtime/strings.h"

namespace core {

std::string WindowsDir() {
  std::string dir = files::windowsDir();
  // The empty test comes first because back() on an empty string is undefined; an empty folder
  // becomes "/".
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string SharedIniPath() { return WindowsDir() + "zerb.ini"; }

// No separator is added, so PortfolioDataFolder must already end in one: "/data/" gives
// "/data/QEL.ini", but "/data" would give "/dataQEL.ini".
std::string PortfolioIniPath(const State& state) { return state.PortfolioDataFolder + "QEL.ini"; }

std::string ReadSharedIni(std::string_view section, std::string_view key) {
  return files::ProfileFile(SharedIniPath()).readSetting(section, key);
}

std::vector<std::string> ReadPortfolioIniThere(const State& state, std::string_view section,
                                               const std::vector<std::string_view>& keys) {
  std::vector<std::string> values;
  for (auto& value : files::ProfileFile(PortfolioIniPath(state)).readManyThere(section, keys))
    values.push_back(value && !value->empty() ? *value : "unknown");
  return values;
}

bool WriteSharedIni(std::string_view section, std::string_view key, std::string_view value) {
  return files::ProfileFile(SharedIniPath()).write(section, key, rt::trim(value));
}

bool WritePortfolioIni(const State& state, std::string_view section, std::string_view key,
                       std::string_view value) {
  return files::ProfileFile(PortfolioIniPath(state)).write(section, key, rt::trim(value));
}

bool DeletePortfolioIniKey(const State& state, std::string_view section, std::string_view key) {
  return files::ProfileFile(PortfolioIniPath(state)).deleteKey(section, key);
}

bool DeletePortfolioIniSection(const State& state, std::string_view section) {
  return files::ProfileFile(PortfolioIniPath(state)).deleteSection(section);
}

bool RenamePortfolioIniSection(const State& state, std::string_view from, std::string_view to) {
  return files::ProfileFile(PortfolioIniPath(state)).renameSection(from, to);
}

std::optional<Failure> WriteSettings(const std::string& path,
                                     const std::vector<Setting>& settings) {
  std::vector<files::ProfileFile::Entry> entries;
  entries.reserve(settings.size());
  for (const Setting& s : settings) entries.push_back({s.section, s.key, rt::trim(s.value)});
  try {
    files::ProfileFile(path).setMany(entries);
    return std::nullopt;
  } catch (...) {
    // The exception is turned into a value while it is still being handled, so a throw from
    // setMany does not leave this function.
    return currentFailure();
  }
}

void ShowSettingsNotSaved(ErrorHost& host, const Failure& failure,
                          const std::vector<std::string>& paths) {
  std::string files;
  for (const std::string& path : paths) files += (files.empty() ? "" : " and ") + path;
  // The heading alone would leave the person to guess which settings stayed as they were.
  std::string text = ErrorText(failure);
  // The std::string in the middle makes each + join text, since two plain literals cannot be
  // added. With no heading the line break is left out too.
  text += (text.empty() ? "" : "\r\n") + std::string("These settings were not saved: ") + files +
          (paths.size() == 1 ? " is as it was." : " are as they were.");
  host.showMessage(text, "Error");
}

std::string GetSetting(const State& state, std::string_view key, std::string_view defaultValue) {
  return files::getSetting(state.RegAppName, state.RegSection, key, defaultValue);
}

void SaveSetting(const State& state, std::string_view key, std::string_view value) {
  files::saveSetting(state.RegAppName, state.RegSection, key, value);
}

void SaveSettings(const State& state,
                  const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::vector<std::string>& removed) {
  files::saveSettings(state.RegAppName, state.RegSection, entries, removed);
}

bool DeleteSetting(const State& state, std::string_view key) {
  return files::deleteSetting(state.RegAppName, state.RegSection, key);
}

std::string ComputerName(std::string_view hostName, std::string_view machineId) {
  const std::string host = rt::trim(hostName);
  const std::string id = rt::trim(machineId);
  if (host.empty() || id.empty()) return {};
  // A hash of the id rather than its digits: the lock lies in a folder other computers read,
  // and the machine id is not to be shown beyond this computer. FNV-1a, fixed for good, so
  // a lock written before a restart is still this computer's after it.
  std::uint32_t hash = 2166136261u;
  // The prefix is part of the hashed text: changing it, or either constant, gives this computer a
  // new name, and its earlier locks no longer match.
  for (char c : "zerb-lock:" + id) {
    // Without the cast a byte above 127 could be sign-extended and change the upper 24 bits too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char suffix[10];
  std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(hash));
  // The 9 is the suffix length. With a limit of 59 the host keeps at most 50 characters, and a
  // blank left at the cut is trimmed before the suffix.
  return rt::trim(rt::left(host, files::kSettingLength - 9)) + suffix;
}

std::string ComputerName() {
  char name[HOST_NAME_MAX + 1] = {};
  // Passing one byte less than the zeroed buffer keeps a final null even when a long name is cut.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    try {
      std::string id = files::readFile(path);
      // With no line break find_first_of gives npos and the whole text is kept; a blank first line
      // leaves id empty and the loop tries the next path.
      id = rt::trim(id.substr(0, id.find_first_of("\r\n")));
      if (!id.empty()) return ComputerName(name, id);
    } catch (...) {
      // The next place, or none: the caller then makes an id of its own.
    }
  }
  return {};
}

}  // namespace core
