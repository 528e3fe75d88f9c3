#pragma once
// The maker's master list of listed companies: "ZerbName.Mas" in the program folder, 62-byte
// records in code order (the code plain in bytes 1 to 6, the rest scrambled), and its letter
// index "ZerbName.idx" (first line: 26 record numbers, one for each letter A to Z, where that
// letter's codes start; 0 when none does). Nothing in the system writes either file.
//
// Unscrambled, bytes 10 to 12 of a record hold the industry class and bytes 13 to 47 the
// company name. Scrambling replaces each digit and letter of bytes 7 to 62 through a
// substitution table (a permutation of the 62 digits and letters); every other character is
// stored as it is.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

struct State;

inline constexpr std::size_t kMasterRecordLength = 62;

// Builds the substitution table (from its constants; cheap, and done before each use as the
// readers always did).
void InitMasterTable();
// The table entry for a character code: the plain character a scrambled digit or letter
// stands for; 0 for any other code.
int MasterChar(int charCode);
// Bytes 7 to 62 of a record made plain (or any scrambled text): digits and letters through the
// table, everything else copied.
std::string Unscramble(std::string_view scrambled);

// Looks the code up from record `startRecord` on. The code is trimmed and upper-cased in the
// caller's variable (unless it is blank or the master list is missing). Unless the data-entry
// window is the open task window (OpenFormName "PFData"), the search stops at the first record
// whose first character differs from the code's: it has left that letter's block. Found: the
// class (bytes 10 to 12) and the name (13 to 47), trimmed; not found: both empty. A blank
// code, a missing master list or a start beyond the last record leave both as they were.
// Failures reading the list throw rt::Error.
void ReadMasterEntry(const State& state, std::string& code, std::string& industryClass,
                     std::string& companyName, std::int64_t startRecord);

// The letter index read from the first line of "ZerbName.idx": blanks are skipped, a comma
// moves on to the next letter, and each letter's text gives the whole number it starts with
// (0 when none). A missing file gives all 0. More than 26 entries is a damaged index: rt::Error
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
// `progress` hears each row number before it is done.
MasterUpdateResult UpdateFromMasterList(const State& state, MasterListRows& rows, bool onlyMissing,
                                        const std::function<void(int)>& progress = {});

struct MasterMessage {
  std::string text;
  std::string title;
};
MasterMessage MasterMissingMessage(const State& state);
MasterMessage MasterProblemMessage();
MasterMessage MasterClosingNotice();

}  // namespace core
