/*
 * Keeps application settings as text in one profile file, turning arbitrary names and values into
 * entries that the line-based format can hold and turning them back on reading. Names pass through
 * the same escaping on saving, reading and deleting, so a key is found again under the spelling it
 * was stored with. Values are escaped and quoted on the way in; ProfileFile takes the quotes off
 * and unescape undoes the rest. No state is held between calls: each one builds its own
 * ProfileFile. Reading and deleting turn exceptions into a default or false, while saving lets
 * them through.
 */
#include "platform/files/registry.h"

#include "platform/files/places.h"
#include "platform/files/profile.h"

namespace files {

namespace {

const char* const kHex = "0123456789ABCDEF";

// The escape sign itself is escaped, so a value that already reads "%41" is stored as "%2541" and
// comes back as "%41", not "A". The unsigned type keeps bytes from 0x80 up out of the control
// range.
bool mustEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }

// Always two digits, as unescape expects: a line feed (10) becomes "%0A".
void escapeChar(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

std::string escapeValue(std::string_view s) {
  std::string out;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (mustEscape(c)) escapeChar(out, c);
    else out += ch;
  }
  return out;
}

// Names also escape "=" (it ends a key) and blanks at either end (the profile file drops them).
std::string escapeName(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == s.size());
    if (mustEscape(c) || c == '=' || c == ']' || edgeBlank) escapeChar(out, c);
    else out += s[i];
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A "%" without two hexadecimal digits after it stays as it is, so "50%" reads as "50%". Decoded
// characters are not looked at again, which keeps "%2541" from shrinking to "A".
std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string sectionOf(std::string_view application, std::string_view section) {
  return escapeName(application) + "\\" + escapeName(section);
}

}  // namespace

std::string registryFile() { return windowsDir() + "registry.ini"; }

std::string getSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
  try {
    auto value = ProfileFile(registryFile()).read(sectionOf(application, section), escapeName(key));
    // A value saved as empty is stored as two quotation marks and is found as empty text, so it
    // does not give the default.
    if (!value) return std::string(defaultValue);
    return unescape(*value);
  } catch (...) {
    return std::string(defaultValue);
  }
}

std::vector<std::string> getSettings(std::string_view application, std::string_view section,
                                     const std::vector<std::string>& keys,
                                     std::string_view defaultValue) {
  std::vector<std::string> values(keys.size(), std::string(defaultValue));
  try {
    std::vector<std::string> names;
    for (const std::string& k : keys) names.push_back(escapeName(k));
    // The views point into `names`, so they are taken only once it is full: growing it afterwards
    // could move the strings.
    const std::vector<std::string_view> asked(names.begin(), names.end());
    const auto found = ProfileFile(registryFile()).readMany(sectionOf(application, section), asked);
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (found[i]) values[i] = unescape(*found[i]);
  } catch (...) {
  }
  return values;
}

void saveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value) {
  // ProfileFile removes only the outer pair of marks, so blanks and quotation marks inside the
  // value survive.
  ProfileFile(registryFile())
      .set(sectionOf(application, section), escapeName(key), "\"" + escapeValue(value) + "\"");
}

void saveSettings(std::string_view application, std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::pair<std::string, std::string>> escaped;
  for (const auto& [key, value] : entries)
    escaped.emplace_back(escapeName(key), "\"" + escapeValue(value) + "\"");
  ProfileFile(registryFile()).setMany(sectionOf(application, section), escaped);
}

void saveSettings(std::string_view application, std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::vector<std::string>& removed) {
  std::vector<std::pair<std::string, std::string>> escaped;
  for (const auto& [key, value] : entries)
    escaped.emplace_back(escapeName(key), "\"" + escapeValue(value) + "\"");
  std::vector<std::string> names;
  for (const std::string& key : removed) names.push_back(escapeName(key));
  ProfileFile(registryFile()).setMany(sectionOf(application, section), escaped, names);
}

// The read comes first because removing a missing key is no failure and would not tell whether it
// was there.
bool deleteSetting(std::string_view application, std::string_view section, std::string_view key) {
  try {
    ProfileFile store(registryFile());
    std::string s = sectionOf(application, section);
    std::string k = escapeName(key);
    if (!store.read(s, k)) return false;
    store.removeKey(s, k);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace files
