#pragma once
// The two codes lists of the data folder as their window shows them: "ASXCodes.lst"
// (104-byte records: code, name, industry class) and "MisCodes.DAT" (64-byte records: code,
// name), read into rows, written back after a backup copy, and the work the list's tools do
// on the rows.
#include <string>
#include <string_view>
#include <vector>

#include "core/damage.h"
#include "core/shared_save.h"

namespace core {
struct State;
class SortHost;
}  // namespace core

namespace lists {

// One row of the grid: column 1 the code, 2 the name, 3 the industry class (ASX list only).
struct CodeRow {
  std::string code;
  std::string name;
  std::string cls;
  bool operator==(const CodeRow&) const = default;
};

// The list's file in PortfolioDataFolder ("ASXCodes.lst" or "MisCodes.DAT") and its backup
// copy ("ASXCodes.bak" or "Miscodes.bak").
std::string CodesListPath(const core::State& state, bool misc);
std::string CodesBackupPath(const core::State& state, bool misc);

// An industry class as the lists keep it: a number rounded to a whole one with at least three
// digits ("7" gives "007", "12.5" gives "013"); a blank or any other text as it stands.
std::string ClassText(std::string_view text);

// The records in file order: code and name trimmed, the class through ClassText. A missing
// file is created empty; a short tail is no record. Failures throw rt::Error.
std::vector<CodeRow> ReadCodesList(const core::State& state, bool misc);

// The list as its window reads it: the rows of the whole records, the bytes after the last one
// (a record cut short, kept as they are at the end of the file), the damaged records named, and
// what was read, for the save's comparison. Damaged: a record cut short, a record without a
// code (a save leaves it out, as it does a row whose code is blanked) and an industry class
// that is no number (a save stores "000" for it). A missing file is created empty.
struct CodesListFile {
  std::vector<CodeRow> rows;
  std::string tail;
  std::vector<core::Damage> damaged;
  core::AsRead asRead;
};
CodesListFile ReadCodesListFile(const core::State& state, bool misc);
inline constexpr const char* kNoCodeDamage = "no code: a save leaves it out";
inline constexpr const char* kClassDamage =
    "an industry class that is no number: a save stores 000";
inline constexpr const char* kCodesDamageKept =
    "The rows are shown as they could be read; a record cut short is kept at the end of the "
    "file.";

// The file's bytes for the rows in order: the code upper-cased, untrimmed, cut to 6; the ASX
// name trimmed, the miscellaneous name as it stands, cut to 30; a class that is no number
// saved "000", cut to 3. Rows whose code is blank are left out.
std::string CodesListBytes(const std::vector<CodeRow>& rows, bool misc);

// Copies the list to its backup (when it exists), replaces it atomically with the rows and
// sorts it by code. A failure of the copy or the write throws rt::Error, leaving the list as
// it was; the ASX list's sort reports its own failure through `host` and answers false (the
// list is then written but unsorted).
bool SaveCodesList(core::State& state, core::SortHost& host, bool misc,
                   const std::vector<CodeRow>& rows);

// The save of the list's window: as above, with `read`'s tail kept at the end, but only while
// the file holds what `read` noted (core::ReplaceIfUnchanged): Changed, writing nothing (not
// the backup either), when another program saved it since.
enum class CodesSave { Saved, Unsorted, Changed };
CodesSave SaveCodesList(core::State& state, core::SortHost& host, bool misc,
                        const std::vector<CodeRow>& rows, CodesListFile& read);

// The list's own title case: a blank, "." or "-" starts a word; every other character is
// lower-cased unless it starts one. The name is trimmed first and a blank name stays as it is.
std::string CodesTitleCase(std::string_view name);

}  // namespace lists
