#pragma once
// Settings files in the platform's profile format ("zerb.ini", "QEL.ini").
//
// Reading rules:
// - the file is text lines (CR LF, LF or CR ends a line); a line whose text, blanks around
//   it removed, starts with "[" and ends with "]" starts a section named by what lies
//   between; inside a section a line holding "=" is an entry: the key before the first "=",
//   the value after it; every other line (and every line before the first section) is
//   passed over but kept;
// - section and key names are compared without regard to letter case and to blanks around
//   them ("[qeldefault]", "[QELDefault]" and "[SavedAsXL ]" / "SavedAsXL");
// - the value has the blanks around it removed, and when it then starts and ends with a
//   double quotation mark (and is at least two characters long) the two marks are removed;
// - the first entry that matches wins; a section named twice is searched in file order.
//
// Writing rules (each change rewrites the file atomically, under the FileLock of the file,
// with CR LF after every line; a change that alters nothing leaves the file as it is, and is
// no failure even where the file could not have taken a change):
// - a key is written in the line of its first entry, keeping that entry's spelling of the
//   key ("key=value"); a new key goes after the last non-blank line of the first instance
//   of its section; a new section goes at the end of the file ("[section]" then the entry);
//   a missing file is created (its folder must exist); a read-only file is refused;
// - deleting a key removes every entry of it in every instance of its section; deleting a
//   section removes every instance of it with all its lines;
// - every other line keeps its text and its place.
// Names or values holding a line break, keys holding "=", and empty section or key names
// are refused (write answers false, set throws 5).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace files {

class AtomicWrites;

class ProfileFile {
 public:
  explicit ProfileFile(std::string path);
  const std::string& path() const { return path_; }

  // The value (trimmed and unquoted), or nothing when the file, section or key is missing
  // or the file cannot be read. Never throws.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  // The values of many keys of one section from one reading of the file, in the keys' order.
  std::vector<std::optional<std::string>> readMany(std::string_view section,
                                                   const std::vector<std::string_view>& keys) const;
  // The same, where only a missing file reads as holding nothing: a file that is there and
  // cannot be read, or a look that was refused (another account's link on the way), throws,
  // so that no setting of a file never read is taken for its default and saved over it.
  std::vector<std::optional<std::string>> readManyThere(
      std::string_view section, const std::vector<std::string_view>& keys) const;
  // True when the file holds a header of the section. Never throws.
  bool hasSection(std::string_view section) const;

  // The settings reader's answer: "unknown" when the key is missing or its value is empty,
  // otherwise the whole value (a cut value would turn a long folder path into another,
  // shorter one). Never throws.
  std::string readSetting(std::string_view section, std::string_view key) const;

  // The platform writer's answer: true on success, false on any failure (never throws).
  // `write` stores the value as given (callers trim it when the rules say so).
  bool write(std::string_view section, std::string_view key, std::string_view value);
  bool deleteKey(std::string_view section, std::string_view key);
  bool deleteSection(std::string_view section);
  // Gives every entry of section `from` the section `to` in one rewrite; what `to` held
  // before goes, so the moved entries are read as they were. Nothing changes when `from` is
  // missing.
  bool renameSection(std::string_view from, std::string_view to);

  // The same changes, throwing rt::Error on failure.
  void set(std::string_view section, std::string_view key, std::string_view value);
  // Many keys of one section set in one rewrite of the file.
  void setMany(std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& entries);
  // Keys of several sections set in one rewrite of the file: it is wholly new or, when the
  // rewrite fails, wholly as it was.
  struct Entry {
    std::string section, key, value;
  };
  void setMany(const std::vector<Entry>& entries);
  // Keys of one section set and others removed, in one rewrite of the file.
  void setMany(std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& entries,
               const std::vector<std::string>& removed);
  // The same change made part of a transaction: the new bytes go to `writes` (nothing when
  // the change alters nothing). The caller holds the file's FileLock until the commit, so
  // that no other writer comes between the reading and the rename.
  void setMany(AtomicWrites& writes, std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& entries) const;
  void removeKey(std::string_view section, std::string_view key);
  void removeSection(std::string_view section);
  void moveSection(std::string_view from, std::string_view to);

 private:
  std::string path_;
};

// The longest value the original's settings reader gave back: a value compared with one
// that was written cut to it (a computer name in a portfolio lock) is cut the same way.
inline constexpr std::size_t kSettingLength = 59;

}  // namespace files
