/*
 * Fills company names and industry classes into a caller's rows from a master list whose record
 * text after the first six bytes is stored through a character substitution, and builds such a
 * list from plain text. In an update, the index gives the record where a code's first letter
 * starts, and ReadMasterEntry scans from there. In a build, ParseMasterTable splits the text into
 * entries, and MakeMasterList sorts and checks them and returns the list and index contents. Both
 * directions share the substitution strings. Reading also needs the table that InitMasterTable
 * fills, without which stored characters pass through unchanged.
 */
#include "core/masterlist.h"

#include <algorithm>
#include <stdexcept>

#include "core/errors.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/files/record_layout.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace core {

namespace {

// The stored characters in table order, and the plain character each stands for.
constexpr std::string_view kScrambled =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Paired with kScrambled by position, so moving one character in either string changes how
// existing lists read.
constexpr std::string_view kPlain =
    "MH5NDcywQUB0WXe1qmiJrh9TYVaR7ZdoCtkGpKl6bj2AIP3sxfSLzOvg8E4Fun";
static_assert(kScrambled.size() == 62 && kPlain.size() == 62);

// Zero marks a character with no substitute. The size takes 'z', code 122, as the last index.
std::array<int, 123> table{};  // indexed by character code, 1 to 122 used

// The record as it is once bytes 7 to 62 are unscrambled.
constexpr files::RecordLayout kMasterRecord{
    MasterListRecord::kLength,
    files::text(&MasterListRecord::Code, 0, 6),
    files::text(&MasterListRecord::Unread1, 6, 3),
    files::text(&MasterListRecord::IndClass, 9, 3),
    files::text(&MasterListRecord::Name, 12, 35),
    files::text(&MasterListRecord::Unread2, 47, 15),
};
// The code stays plain, which lets ReadMasterEntry compare it before unscrambling anything.
constexpr std::size_t kScrambledFrom = 6;

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

std::string masterPath(const State& state) { return state.SystemFolder + "ZerbName.Mas"; }
std::string indexPath(const State& state) { return state.SystemFolder + "ZerbName.idx"; }

// The whole number a text starts with; 0 when it starts with no digit.
std::int64_t leadingWhole(std::string_view text) {
  std::int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Checked before the multiplication so that n cannot overflow. A number too long to hold
    // counts as 0, the same as no number.
    if (n > (INT64_MAX - 9) / 10) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void InitMasterTable() {
  table.fill(0);
  for (std::size_t i = 0; i < kScrambled.size(); ++i)
    table[static_cast<unsigned char>(kScrambled[i])] = static_cast<unsigned char>(kPlain[i]);
}

// The range test also guards the array: a byte above 122 answers 0 and never indexes past the end.
int MasterChar(int charCode) {
  const bool alnum = (charCode >= 48 && charCode <= 57) || (charCode >= 65 && charCode <= 90) ||
                     (charCode >= 97 && charCode <= 122);
  return alnum ? table[static_cast<std::size_t>(charCode)] : 0;
}

// Characters without a substitute, such as the blanks that pad a field, stay as they are, so the
// length and the field positions hold.
std::string Unscramble(std::string_view scrambled) {
  std::string plain(scrambled);
  for (char& c : plain) {
    const int mapped = MasterChar(static_cast<unsigned char>(c));
    if (mapped != 0) c = static_cast<char>(mapped);
  }
  return plain;
}

// Searches kPlain directly, so unlike Unscramble it does not depend on InitMasterTable having run.
std::string Scramble(std::string_view plain) {
  std::string stored(plain);
  for (char& c : stored)
    if (const auto at = kPlain.find(c); at != std::string_view::npos) c = kScrambled[at];
  return stored;
}

// Unscrambling comes before the layout is applied, since the class and the name lie in the
// scrambled part. A text of any other length throws.
MasterListRecord MasterListRecord::read(std::string_view stored) {
  if (stored.size() != kLength) throw std::length_error("master list record of the wrong length");
  std::string plain(stored.substr(0, kScrambledFrom));
  plain += Unscramble(stored.substr(kScrambledFrom));
  return kMasterRecord.read(plain);
}

std::string MasterListRecord::write() const {
  const std::string plain = kMasterRecord.write(*this);
  return plain.substr(0, kScrambledFrom) + Scramble(std::string_view(plain).substr(kScrambledFrom));
}

// Leaves `code` trimmed and upper-cased once the list is found. The class and name have three
// outcomes: a match sets both, a search without a match clears both, and a blank code, a missing
// list or a start past the last record leaves them as the caller had them.
void ReadMasterEntry(const State& state, std::string& code, std::string& industryClass,
                     std::string& companyName, std::int64_t startRecord) {
  // A look that was refused throws: it is no missing master list.
  if (rt::trim(code).empty() || !files::fileIsThere(masterPath(state))) return;
  // Built here as well as by the callers: a caller that forgot it would be shown the stored,
  // scrambled name.
  InitMasterTable();
  files::RecordFile file(masterPath(state), kMasterRecordLength);
  const std::int64_t count = file.count();
  code = rt::upper(rt::trim(code));
  // Padded to the full field so that "AB" matches only the record "AB    " and not "ABC".
  const std::string key = rt::pad(code, 6);
  if (startRecord > count) return;
  // Window names are compared as the form registry compares them: without regard to case.
  const bool wholeFile = rt::equalsNoCase(rt::trim(state.OpenFormName), "PFData");
  for (std::int64_t n = startRecord; n <= count; ++n) {
    const std::string record = file.read(n);
    // Relies on codes with the same first character standing together and on startRecord lying
    // among them: the first record of another character ends the search. The whole-file case goes
    // on to the last record instead.
    if (!wholeFile && record[0] != code[0]) break;
    if (record.compare(0, 6, key) != 0) continue;
    const MasterListRecord found = MasterListRecord::read(record);
    industryClass = rt::trim(found.IndClass);
    companyName = rt::trim(found.Name);
    return;
  }
  industryClass.clear();
  companyName.clear();
}

// Only the first line counts. "1,,40" gives A record 1, B no start (0) and C record 40. A missing
// index file gives 0 for every letter.
std::array<std::int64_t, 26> ReadMasterIndex(const State& state) {
  std::array<std::int64_t, 26> index{};
  if (!files::fileIsThere(indexPath(state))) return index;
  files::TextReader reader(indexPath(state));
  const std::string line = reader.eof() ? std::string() : reader.readLine();
  std::array<std::string, 26> texts;
  std::size_t entry = 0;
  for (char c : line) {
    // Blanks are dropped even inside a number, so "1 2" reads as 12.
    if (c == ' ') continue;
    // A comma only moves on: commas past the 26th entry are taken, text there is not.
    if (c == ',') {
      ++entry;
      continue;
    }
    if (entry >= texts.size()) throw rt::Error(9, "Subscript out of range");
    texts[entry] += c;
  }
  // No master list holds more than 32,767 records: a start past that is no start.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::int64_t start = leadingWhole(texts[i]);
    index[i] = start > 32767 ? 0 : start;
  }
  return index;
}

// Rows count from 1, with the code in column 1, the name in 2 and the class in 3. A failure part
// way ends the update with Problem, and rows already written keep their new values.
MasterUpdateResult UpdateFromMasterList(const State& state, MasterListRows& rows, bool onlyMissing,
                                        const std::function<void(int)>& progress,
                                        std::string* refused) {
  try {
    InitMasterTable();
    const auto index = ReadMasterIndex(state);
    // A look that was refused is a problem with the list, never a list that is not there.
    if (!files::fileIsThere(masterPath(state))) return MasterUpdateResult::NoMasterList;
    const int last = rows.rowCount();
    for (int row = 1; row <= last; ++row) {
      if (progress) progress(row);
      std::string code = rt::upper(rows.text(row, 1));
      const std::string oldClass = rt::trim(rows.text(row, 3));
      const std::string oldName = rt::trim(rows.text(row, 2));
      if (rt::trim(code).empty()) continue;
      if (onlyMissing && !oldClass.empty() && !oldName.empty()) continue;
      const char first = rt::trim(code)[0];
      // Codes that do not start with a letter have no index entry and are searched from record 1,
      // where MakeMasterList's sort puts them.
      const std::int64_t start = first >= 'A' && first <= 'Z' ? index[first - 'A'] : 1;
      // A start of 0 means the index has no records for this letter, so the row stays untouched.
      if (start == 0) continue;
      // Made new for each row, because ReadMasterEntry can return without setting them and an
      // earlier row's values would otherwise carry over.
      std::string foundClass, foundName;
      ReadMasterEntry(state, code, foundClass, foundName, start);
      if (onlyMissing) {
        if (oldName.empty()) rows.setText(row, 2, foundName);
        if (oldClass.empty()) rows.setText(row, 3, rt::formatText(foundClass, "000"));
      } else {
        // A full update overwrites only with something found: a class that is no number above 0,
        // or an empty name, leaves the old text.
        const auto number = rt::tryNumber(foundClass);
        if (number && *number > 0) rows.setText(row, 3, rt::formatText(foundClass, "000"));
        if (!foundName.empty()) rows.setText(row, 2, foundName);
      }
    }
    return MasterUpdateResult::Done;
  } catch (const std::exception&) {
    const Failure failure = currentFailure();
    if (refused && tellsARefusal(failure.description)) *refused = failure.description;
    return MasterUpdateResult::Problem;
  }
}

MasterMessage MasterMissingMessage(const State& state) {
  return {"There is no master list (ZerbName.Mas) in " + state.SystemFolder + "folder \r\n" +
              "Either download a current file from the ZERB web page or ring ZERB ",
          "ZERB Master List"};
}

MasterMessage MasterProblemMessage(std::string_view refused) {
  std::string text = "There is a problem with the Master list";
  if (!refused.empty()) text += "\r\n" + std::string(refused);
  return {text, "Master List"};
}

MasterMessage MasterClosingNotice() {
  return {
      "Names and industry classifications have been updated from the ZERB master list.\r\n"
      "A current master list (ZerbName.Mas and ZerbName.idx) can be downloaded from the "
      "ZERB web site.",
      "ZERB Web Site"};
}

namespace {

// Throwing ends the whole parse or build, so a table with one bad entry produces no files.
[[noreturn]] void refuse(const std::string& why) { throw std::invalid_argument(why); }

}  // namespace

std::vector<MasterEntry> ParseMasterTable(std::string_view text) {
  std::vector<MasterEntry> entries;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank lines and '#' lines are counted too, so the number in a refusal matches the line in
    // the text.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = rt::trimView(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
      const std::size_t bar = line.find('|', from);
      // On the last field `bar` is npos, and substr cuts the resulting huge length to the end of
      // the line.
      fields.push_back(rt::trim(line.substr(from, bar - from)));
      if (bar == std::string_view::npos) break;
      from = bar + 1;
    }
    if (fields.size() < 2 || fields.size() > 3)
      refuse("line " + std::to_string(lineNo) + ": not \"code | name | class\"");
    entries.push_back({fields[0], fields[1], fields.size() == 3 ? fields[2] : std::string()});
  }
  return entries;
}

MasterListFiles MakeMasterList(std::vector<MasterEntry> entries) {
  // The later checks need this order: equal codes become neighbours, and codes starting with a
  // digit come before those starting with a letter.
  std::sort(entries.begin(), entries.end(),
            [](const MasterEntry& a, const MasterEntry& b) { return a.code < b.code; });
  // The same limit as in ReadMasterIndex, which takes a larger start as none.
  if (entries.size() > 32767) refuse("more than 32,767 companies");
  MasterListFiles files;
  std::array<std::size_t, 26> index{};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MasterEntry& e = entries[i];
    const std::string what = "code \"" + e.code + "\": ";
    if (e.code.empty() || e.code.size() > 6 ||
        !std::all_of(e.code.begin(), e.code.end(),
                     [](char c) { return isLetter(c) || (c >= '0' && c <= '9'); }))
      refuse(what + "not 1 to 6 upper-case letters and digits");
    if (i > 0 && entries[i - 1].code == e.code) refuse(what + "given twice");
    // A search for a digit code starts at record 1 and stops at a different first character. With
    // "1AB" first, "1CD" can be found but "3XY" could not, so it is refused.
    if (!isLetter(e.code[0]) && e.code[0] != entries[0].code[0])
      refuse(what + "starts with neither a letter nor the first code's character");
    if (e.name.empty() || e.name.size() > 35 ||
        std::any_of(e.name.begin(), e.name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
      refuse(what + "the name is blank, longer than 35 characters or holds a control character");
    std::string cls = e.industryClass;
    if (!cls.empty()) {
      if (cls.size() > 3 ||
          !std::all_of(cls.begin(), cls.end(), [](char c) { return c >= '0' && c <= '9'; }))
        refuse(what + "the class is not one to three digits");
      // Pads to three digits, so "5" is stored as "005". An empty class stays blank.
      cls.insert(0, 3 - cls.size(), '0');
    }
    MasterListRecord record;
    record.Code = e.code;
    record.IndClass = cls;
    record.Name = e.name;
    files.list += record.write();
    // Records count from 1, so i + 1 is the record number, and 0 is left to mean that no code
    // starts with the letter. Only the first code of each letter sets it.
    if (isLetter(e.code[0]) && index[e.code[0] - 'A'] == 0) index[e.code[0] - 'A'] = i + 1;
  }
  for (std::size_t letter = 0; letter < index.size(); ++letter)
    files.index += (letter == 0 ? "" : ",") + std::to_string(index[letter]);
  files.index += "\r\n";
  return files;
}

}  // namespace core
