#pragma once
// The maker's master list of listed companies: "ZerbName.Mas" in the program folder, 62-byte
// records in code order (the code plain in bytes 1 to 6, the rest scrambled), and its letter
// index "ZerbName.idx" (first line: 26 record numbers, one for each letter A to Z, where that
// letter's codes start; 0 when none does). The system only reads them; the list supplied with
// the program is made at build time from a plain table by MakeMasterList.
//
// Unscrambled, bytes 10 to 12 of a record hold the industry class and bytes 13 to 47 the
// company name. Scrambling replaces each digit and letter of bytes 7 to 62 through a
// substitution table (a permutation of the 62 digits and letters); every other character is
// stored as it is. The table, each stored character above the plain character it stands for:
//
//   stored  0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz
//   plain   MH5NDcywQUB0WXe1qmiJrh9TYVaR7ZdoCtkGpKl6bj2AIP3sxfSLzOvg8E4Fun
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct State;

inline constexpr std::size_t kMasterRecordLength = 62;

// One record of the master list, plain. Only the code is stored as it is; bytes 7 to 62 are
// stored scrambled. The two fields no reader looks at are written blank.
struct MasterListRecord {
  static constexpr std::size_t kLength = kMasterRecordLength;
  std::string Code;      // T(6), upper case, blank padded
  std::string Unread1;   // T(3)
  std::string IndClass;  // T(3), three digits or blank
  std::string Name;      // T(35)
  std::string Unread2;   // T(15)

  // From the stored bytes (unscrambled through the table, which must be built) and back.
  static MasterListRecord read(std::string_view stored);
  std::string write() const;
};

// Builds the substitution table (from its constants; cheap, and done before each use as the
// readers always did).
void InitMasterTable();
// The table entry for a character code: the plain character a scrambled digit or letter
// stands for; 0 for any other code.
int MasterChar(int charCode);
// Bytes 7 to 62 of a record made plain (or any scrambled text): digits and letters through the
// table, everything else copied.
std::string Unscramble(std::string_view scrambled);
// The reverse: plain text as the master list stores it.
std::string Scramble(std::string_view plain);

// Looks the code up from record `startRecord` on. The code is trimmed and upper-cased in the
// caller's variable (unless it is blank or the master list is missing). Unless the data-entry
// window is the open task window (OpenFormName "PFData"), the search stops at the first record
// whose first character differs from the code's: it has left that letter's block. Found: the
// class (bytes 10 to 12) and the name (13 to 47), trimmed; not found: both empty. A blank
// code, a missing master list or a start beyond the last record leave both as they were.
// The substitution table is built on the way. Failures reading the list throw rt::Error.
void ReadMasterEntry(const State& state, std::string& code, std::string& industryClass,
                     std::string& companyName, std::int64_t startRecord);

// The letter index read from the first line of "ZerbName.idx": blanks are skipped, a comma
// moves on to the next letter, and each letter's text gives the whole number it starts with
// (0 when none, or when it is above 32,767). A missing file gives all 0. More than 26 entries is a damaged index: rt::Error
// 9 (subscript out of range).
std::array<std::int64_t, 26> ReadMasterIndex(const State& state);

// The rows the update fills: the ASX codes list's grid (column 1 code, 2 company name, 3
// industry class), rows 1 to rowCount().
class MasterListRows {
 public:
  virtual ~MasterListRows() = default;
  virtual int rowCount() const = 0;
  virtual std::string text(int row, int col) const = 0;
  virtual void setText(int row, int col, const std::string& text) = 0;
};

enum class MasterUpdateResult {
  Done,          // every row was looked at; show MasterClosingNotice
  NoMasterList,  // nothing changed; show MasterMissingMessage
  Problem        // stopped part way (rows already done keep their texts); show MasterProblemMessage
};

// Fills names and classes from the master list: with onlyMissing, only a row whose name or
// class is empty, and only the empty one of the two (the class through "000"); otherwise a
// found name and a found class above 0 replace the row's. A code whose letter has no block is
// not looked up; a code that starts with anything but a letter is looked up from record 1.
// `progress` hears each row number before it is done. A Problem that is a refused look at the
// index or the list puts the refusal's words, naming the file, into `refused`.
MasterUpdateResult UpdateFromMasterList(const State& state, MasterListRows& rows, bool onlyMissing,
                                        const std::function<void(int)>& progress = {},
                                        std::string* refused = nullptr);

struct MasterMessage {
  std::string text;
  std::string title;
};
MasterMessage MasterMissingMessage(const State& state);
// With a refusal's words (UpdateFromMasterList), they stand on a line of their own under it.
MasterMessage MasterProblemMessage(std::string_view refused = {});
MasterMessage MasterClosingNotice();

// ---- Making the list supplied with the program

// One company of the table: code, name and industry class (blank when none).
struct MasterEntry {
  std::string code;
  std::string name;
  std::string industryClass;
  bool operator==(const MasterEntry&) const = default;
};

// The table's companies, one a line "code | name | class" (the class and its bar may be left
// out), fields trimmed; blank lines and lines starting with "#" are passed over. A line that is
// not of that form throws std::invalid_argument naming its line number.
std::vector<MasterEntry> ParseMasterTable(std::string_view text);

struct MasterListFiles {
  std::string list;   // "ZerbName.Mas"
  std::string index;  // "ZerbName.idx"
};

// The master list of the entries in code order and its letter index (one line, CR LF).
// Refused with std::invalid_argument, as a list the readers would misread: a code that is blank,
// longer than 6 characters or not made of upper-case letters and digits; a code twice; a name
// blank or longer than 35 characters or holding a control character; a class that is not blank
// and not one to three digits (written with leading zeros); codes that start with something
// other than a letter but not all with the same character (the update looks such a code up
// from record 1 and stops where the first character changes); more than 32,767 records.
MasterListFiles MakeMasterList(std::vector<MasterEntry> entries);

}  // namespace core
