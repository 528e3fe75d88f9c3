#include "core/settings.h"

#include <unistd.h>

#include <climits>

#include "core/state.h"
#include "platform/files/places.h"
#include "platform/files/profile.h"
#include "platform/files/registry.h"
#include "platform/runtime/strings.h"

namespace core {

std::string WindowsDir() {
  std::string dir = files::windowsDir();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string SharedIniPath() { return WindowsDir() + "zerb.ini"; }

std::string PortfolioIniPath(const State& state) { return state.PortfolioDataFolder + "QEL.ini"; }

std::string ReadSharedIni(std::string_view section, std::string_view key) {
  return files::ProfileFile(SharedIniPath()).readSetting(section, key);
}

std::string ReadPortfolioIni(const State& state, std::string_view section, std::string_view key) {
  return files::ProfileFile(PortfolioIniPath(state)).readSetting(section, key);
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

std::string GetSetting(const State& state, std::string_view key, std::string_view defaultValue) {
  return files::getSetting(state.RegAppName, state.RegSection, key, defaultValue);
}

void SaveSetting(const State& state, std::string_view key, std::string_view value) {
  files::saveSetting(state.RegAppName, state.RegSection, key, value);
}

bool DeleteSetting(const State& state, std::string_view key) {
  return files::deleteSetting(state.RegAppName, state.RegSection, key);
}

std::string ComputerName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return rt::left(rt::trim(name), files::kSettingLength);
}

}  // namespace core
