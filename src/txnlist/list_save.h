#pragma once
// Writing the grids back: each data row becomes its record as read with only its edited cells
// converted (one number reader and one day-first date reader, the same the edit checks use),
// and both files are replaced together or not at all.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <optional>

#include "core/file_number.h"
#include "core/shared_save.h"
#include "txnlist/list_model.h"
#include "txnlist/row_edit.h"

namespace ui {
class Grid;
}

namespace txnlist {

// The record of data row `row` (column 1 names its source record in `model`). An edited cell
// that does not read as its field's kind fails with rt::Error 13, so nothing unreadable is
// written.
std::string RecordFromRow(const ui::Grid& grid, int row, const ListModel& model);

// The records of every data row in grid order, then the source's trailing bytes. `atRow`, when
// given, hears each row's number from 2 on before the row is read; `items`, when given, gets
// the record number (column 1) of each row written, in order.
std::string ListBytes(const ui::Grid& grid, const ListModel& model,
                      const std::function<void(int)>& atRow = {},
                      std::vector<std::int64_t>* items = nullptr);

// Reads an edited cell: a day-first date ("" for a blank cell), and a number ("" is 0).
// Shared with the edit checks, so a text a check passes is stored as the value it shows.
std::string CellDateKey(const std::string& text);  // rt::Error 13 when no date
double CellNumber(const std::string& text);        // rt::Error 13 when no number
// The kind of figure a number column's cell is stored as, so that its check takes only what
// the save can hold.
core::NumberField TradingNumberField(int col);
core::NumberField DividendNumberField(int col);

struct SaveFiles {
  std::string trading, dividends;  // paths as the state names them
  std::string tradingBytes, dividendBytes;
  bool sortTrading = false, sortDividends = false;
  // What each file held when the list last read or saved it: another window's or program's
  // write since (the S.R.N numbers, a check of the portfolio) is never written over unasked.
  std::optional<core::AsRead> tradingWas, dividendsWas;
  std::string auditList;  // ".AL", read only when `audit` is not empty
  std::vector<AuditRewrite> audit;
};

// Why a save wrote nothing, when it was no failure of the files: an audit item changed, or
// (`changedFile` not empty, its path) a list's file changed since the list read it.
struct AuditConflict {
  long recordNumber = 0;
  std::string changedFile;
};

// Replaces the files all together (both lists, and ".AL" when the edit handed rewrites). An
// audit item that no longer holds what the edit saw, or a file that no longer holds what the
// list read, stops the save before anything is written and comes back; a failure of the files throws, and every file is then as it was.
std::vector<AuditConflict> WriteListFiles(SaveFiles files);

// The refusal of a save or move whose file at `path` changed since the list read it.
inline constexpr const char* kListTitle = "Transaction List";
std::string ChangedSinceReadMessage(const std::string& path, const std::string& crlf);

}  // namespace txnlist
