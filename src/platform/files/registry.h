#pragma once
// The per-user registry settings store: application, section and key name a text value.
// It is kept in the profile file "registry.ini" of the Windows folder (windowsDir()), one
// profile section "application\section" a pair; names compare without regard to case.
// Values come back exactly as saved (blanks, quotation marks and line breaks included):
// they are stored in quotation marks, with "%", control characters and DEL written as
// "%" and two hexadecimal digits; names are stored the same way, "=" and blanks at either
// end included.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace files {

// The store's file.
std::string registryFile();

// The saved value, or `defaultValue` when there is none. Never throws.
std::string getSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view defaultValue = {});

// The saved values of many keys of one section, read from the store once, in the keys'
// order; `defaultValue` for each one not there. Never throws.
std::vector<std::string> getSettings(std::string_view application, std::string_view section,
                                     const std::vector<std::string>& keys,
                                     std::string_view defaultValue = {});

// Saves the value (rt::Error when the store cannot be written).
void saveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value);

// Saves many values of one section in one rewrite of the store (rt::Error as saveSetting).
void saveSettings(std::string_view application, std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& entries);
// The same, the keys `removed` deleted in that rewrite too.
void saveSettings(std::string_view application, std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::vector<std::string>& removed);

// Deletes the key; answers whether it was there. Never throws (a failure answers false).
bool deleteSetting(std::string_view application, std::string_view section, std::string_view key);

}  // namespace files
