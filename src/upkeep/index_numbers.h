#pragma once
// The CPI index numbers list kept in "Indexnos.dat": its rows as the list shows them (cell
// texts), read from and written to the file, and sorted by quarter date.
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}

namespace upkeep {

// One row of the list: the two cell texts, "d/m/yy" and "##0.0".
struct IndexRow {
  std::string date;
  std::string index;
  bool operator==(const IndexRow&) const = default;
};

// The rows of the file's bytes, one per whole 12-byte record, in file order.
std::vector<IndexRow> IndexRowsFromBytes(std::string_view bytes);
// The file's bytes for the rows: rows blank in both cells are left out, so the file never
// holds an empty record; the date cut or padded to 8, the index its leading number.
std::string IndexBytesFromRows(const std::vector<IndexRow>& rows);

// The rows of the program folder's "Indexnos.dat"; a missing file gives none and is not
// created, since a reader that finds no file already treats it as empty.
std::vector<IndexRow> ListIndexNos(const core::State& state);
// Copies the file to "Indexnos.bak" and replaces it with the rows, both atomically and the
// backup first. A failure throws rt::Error and leaves both files as they were.
void SaveIndexNos(const core::State& state, const std::vector<IndexRow>& rows);
// The same in the program folder `systemFolder` (ending in a separator).
void SaveIndexNos(const std::string& systemFolder, const std::vector<IndexRow>& rows);

// The rows in quarter-date order, blank rows dropped. Years before 1940 count as 20xx, so
// the dates the readers take as 1930-1939 sort after the 1990s. A row with an index but no
// date sorts first: it has no quarter, and at the top it is seen at once.
std::vector<IndexRow> SortINums(const std::vector<IndexRow>& rows);

// What a typed cell shows once accepted: the date as "d/m/yy", the number as "##0.0". Both
// answer false for a text that is no date or no number.
bool FormatIndexDate(std::string_view typed, std::string& shown);
bool FormatIndexNumber(std::string_view typed, std::string& shown);

}  // namespace upkeep
