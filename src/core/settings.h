#pragma once
// The two settings files and the per-user registry settings.
//
// "zerb.ini" lies in the Windows folder (the files layer's windowsDir()) and is shared with the
// maker's other programs; "QEL.ini" lies in the portfolio data folder and is shared by every
// computer that shares that folder. Reads give "unknown" for a missing file, section or key or
// an empty value, and otherwise the whole value; each caller puts its own default in place of
// "unknown". Writers trim the value and answer whether the write succeeded (which the caller
// must look at); they never throw.
//
// Registry settings are texts under the state's RegAppName and RegSection, kept by the files
// layer's per-user store.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"

namespace core {

struct State;

// The Windows folder, ending in "/".
std::string WindowsDir();

// Full paths of the two settings files.
std::string SharedIniPath();
std::string PortfolioIniPath(const State& state);

std::string ReadSharedIni(std::string_view section, std::string_view key);
// Many keys of one section of "QEL.ini" from one reading, each as a read of the settings gives
// it; only a missing file reads as "unknown" throughout: a file that is there and cannot be
// read, or a look that was refused, throws rt::Error. (No reader of "QEL.ini" answers "unknown"
// for a file it could not read: a setting taken for its default would be saved over the file.)
std::vector<std::string> ReadPortfolioIniThere(const State& state, std::string_view section,
                                               const std::vector<std::string_view>& keys);
[[nodiscard]] bool WriteSharedIni(std::string_view section, std::string_view key,
                                  std::string_view value);
[[nodiscard]] bool WritePortfolioIni(const State& state, std::string_view section,
                                     std::string_view key, std::string_view value);
// The two removals of "QEL.ini" (a write without a value removes the key, a write without a
// key the whole section); the portfolio locks use them.
[[nodiscard]] bool DeletePortfolioIniKey(const State& state, std::string_view section,
                                         std::string_view key);
[[nodiscard]] bool DeletePortfolioIniSection(const State& state, std::string_view section);
// Moves a portfolio's section to its new name in one rewrite (a renamed portfolio keeps its
// settings); what the new name held before goes.
[[nodiscard]] bool RenamePortfolioIniSection(const State& state, std::string_view from,
                                             std::string_view to);

// The keys one command saves in one settings file, over its sections, in one rewrite (each value
// trimmed): the file is wholly new, or wholly as it was and the failure answered. `path` is
// SharedIniPath() or PortfolioIniPath(). Empty when written.
struct Setting {
  std::string section, key, value;
};
[[nodiscard]] std::optional<Failure> WriteSettings(const std::string& path,
                                                   const std::vector<Setting>& settings);
// Tells once that the settings files named were not written, and why (the failure of the
// first): the reporter's heading for it, then the files, each as it was.
void ShowSettingsNotSaved(ErrorHost& host, const Failure& failure,
                          const std::vector<std::string>& paths);

// Registry settings of this application: the saved text, or `defaultValue` when none.
std::string GetSetting(const State& state, std::string_view key,
                       std::string_view defaultValue = {});
// Saving throws rt::Error when the store cannot be written.
void SaveSetting(const State& state, std::string_view key, std::string_view value);
bool DeleteSetting(const State& state, std::string_view key);
// Saves the values and deletes the keys `removed` in one rewrite of the store: every one of them
// is saved or none (rt::Error as SaveSetting).
void SaveSettings(const State& state,
                  const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::vector<std::string>& removed = {});

// This computer's name, the value written into portfolio locks: the host name, a "-" and
// eight hex digits drawn from the machine id (host names repeat across a network, installer
// defaults above all, and two computers of one name would both take a portfolio). The host
// name is cut so that the whole stays within the 59 characters a settings read of the
// original gave back, and stays readable in the lock-removal window. Empty when the host name
// or the machine id cannot be had.
std::string ComputerName();
// The same from given parts (empty when either is empty after trimming).
std::string ComputerName(std::string_view hostName, std::string_view machineId);

}  // namespace core
