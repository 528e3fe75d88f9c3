#pragma once
// The working copy behind the two grids of the list editor.
//
// The grids hold what a person sees and edits; the model holds the records the rows were made
// from. Column 1 of a data row holds its record number in the file last loaded (the item), so a
// row keeps its record whatever rows are deleted or moved around it; total rows and the empty
// row after the list leave column 1 empty. A save or a refresh starts every row from its record
// as read and converts only the cells marked edited (typed, picked or recalculated), so values
// nobody touched keep their bytes: no display format rounds them, dates keep their century.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "txnlist/row_edit.h"

namespace core {
struct State;
}
namespace ui {
class Grid;
}

namespace txnlist {

inline constexpr int kTradingColumns = 35;
inline constexpr int kDividendColumns = 22;

// What a list is limited to, taken from the choosers' shared variables once, when the window
// opens: nothing a chooser does later changes an open list.
// Told each record's number as a list reads it (the main window's progress bar).
using RecordProgress = std::function<void(std::int64_t)>;

struct ListFilter {
  bool allTransactions = true;
  std::int64_t start = 0, end = 0;  // the range's "yyyymmdd" keys as numbers
  std::string startText, endText;   // the keys as chosen
  bool oneCode = false;
  std::string code;  // blanks trimmed
  // Only the whole list, neither a range nor one code, may be edited and saved.
  bool editable() const { return allTransactions && !oneCode; }
};
ListFilter FilterFromState(const core::State& state);

// A stored "yyyymmdd" key as the number the filters compare (a blank or odd key reads 0 from
// its leading digits, as the list always read it).
std::int64_t DateNumber(std::string_view key);

class ListModel {
 public:
  explicit ListModel(ListKind kind) : kind_(kind) {}
  ListKind kind() const { return kind_; }
  std::size_t recordLength() const;
  int columns() const { return kind_ == ListKind::Trading ? kTradingColumns : kDividendColumns; }

  // The bytes of the file a load reads; forgets every edited mark. Bytes read from the
  // portfolio's own file are the list as last saved, and each record its own source there.
  void reset(std::string bytes);
  // The bytes of a work file a refresh wrote from the rows, record k made from the row whose
  // record came from record origins[k - 1] of the list as last saved (0: from none). A key
  // cell edited before it still leaves the list out of the sorted order until a save writes it.
  void reset(std::string bytes, std::vector<std::int64_t> origins);
  // Whole records held (a count beyond 32 bits is never cut).
  std::int64_t records() const;
  // Record n (1-based) as read; fails with rt::Error 9 outside 1..records().
  std::string_view source(std::int64_t record) const;
  // The bytes after the last whole record, kept after the records a save writes.
  std::string_view trailing() const;

  // The record of the list as last saved that record n came from (0: none).
  std::int64_t savedRecord(std::int64_t record) const;
  // The list as last saved without the given records of it, nothing else changed.
  std::string savedWithout(const std::set<std::int64_t>& savedRecords) const;
  // Those records left the saved file (a move wrote it as savedWithout gives it).
  void forgetSaved(const std::set<std::int64_t>& savedRecords);
  // The list was saved as `bytes`, its record k made from the row of record items[k - 1]: each
  // such row's record is now the one written, and the list as last saved is `bytes`. The rows
  // keep their numbers; the records of rows no longer listed keep nothing in the saved list.
  void savedAs(std::string bytes, const std::vector<std::int64_t>& items);

  void markEdited(std::int64_t record, int col);
  bool edited(std::int64_t record, int col) const;
  // An edited date cell shows "d/m/yy", which cannot tell 1925 from 2025: the key of the date
  // as typed is kept with the text shown for it and stored while the cell still shows it.
  void rememberDate(std::int64_t record, int col, std::string shown, std::string key);
  const std::string* rememberedDate(std::int64_t record, int col, const std::string& shown) const;
  // A cell of the sort's key (code, type, dates, parcel number) was edited since the list was
  // last read from, or written to, the portfolio's file.
  bool keyEdited() const { return keyEdited_; }
  std::size_t editedCells() const { return edited_.size(); }

 private:
  ListKind kind_;
  std::string bytes_;
  // The list as last saved, held apart only once the records no longer are those bytes (after
  // a refresh); origins_ then maps each record to its source there.
  std::shared_ptr<const std::string> saved_;
  std::vector<std::int64_t> origins_;
  std::set<std::pair<std::int64_t, int>> edited_;
  std::map<std::pair<std::int64_t, int>, std::pair<std::string, std::string>> dates_;
  bool keyEdited_ = false;
};

// The record number column 1 of `row` holds; 0 for a total row, the empty row after the list,
// or a row outside the sheet.
std::int64_t ItemOf(const ui::Grid& grid, int row);

}  // namespace txnlist
