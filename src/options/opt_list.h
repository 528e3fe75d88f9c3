#pragma once
// The options list: the 27 columns of the option transactions with a total row after each run
// of one grouping code and the overall TOTALS, and the way its rows go back into records.
//
// The grid is what a person sees; the model keeps the records the rows were made from. A
// transaction row holds its record number in column 1 and keeps its source record: a save or a
// refresh writes that record with only the cells marked edited converted, so a value nobody
// touched keeps its stored bytes (three decimals, float averages, a negative buy cost).
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/currency.h"
#include "platform/ui/control.h"
#include "txnlist/list_model.h"

namespace core {
struct State;
struct OptionRecord;
}  // namespace core
namespace ui {
class Grid;
}

namespace options {

inline constexpr int kOptColumns = 27;
inline constexpr ui::Color kDarkRed = 192;    // red 192
inline constexpr ui::Color kTeal = 0x808000;  // red 0, green 128, blue 128
inline constexpr ui::Color kGrey = 0xC0C0C0;
inline constexpr const char* kCostFormat = "#######.00#";
inline constexpr const char* kAmountFormat = "########.00";
inline constexpr const char* kSumFormat = "########.00 ;(########.00)";
inline constexpr const char* kAverageFormat = "###.00####";

struct OptRowHeights {
  int normal = 255;
  int total = 383;
};

class OptListModel {
 public:
  void reset(std::string bytes);
  std::int64_t records() const;
  std::string_view source(std::int64_t record) const;  // rt::Error 9 outside 1..records()
  std::string_view trailing() const;
  void markEdited(std::int64_t record, int col);
  bool edited(std::int64_t record, int col) const;
  bool anyEdited(std::int64_t record) const;
  // A date cell shows "d/m/yy": the key of the date typed is kept while the cell shows it.
  void rememberDate(std::int64_t record, int col, std::string shown, std::string key);
  const std::string* rememberedDate(std::int64_t record, int col, const std::string& shown) const;
  bool anyEdited() const { return !edited_.empty(); }

 private:
  std::string bytes_;
  std::set<std::pair<std::int64_t, int>> edited_;
  std::map<std::pair<std::int64_t, int>, std::pair<std::string, std::string>> dates_;
};

// The grouping code of a record: the code a buy-back closes ("BC", "BP"), else its own code.
std::string GroupingCode(const core::OptionRecord& r);
// Opening records (CB, PB, WC, WP) keep open contracts.
bool OpeningType(const std::string& storedType);
// Columns 1..4 and 9 of a closing or expiry row (and 13 of an S/X row) are dark red.
bool ClosingLook(const std::string& storedType);

// The 27 cell texts of a transaction row (cells[c - 1] is column c).
std::vector<std::string> OptionCells(const core::OptionRecord& r, std::int64_t item,
                                     const core::State& state);

// Rows 1 and 2: grey heading block and the two heading lines; 27 columns, 3 rows, column 1
// and rows 1-2 frozen.
void LayOutOptionGrid(ui::Grid& grid, const core::State& state);

struct OptListLoad {
  std::int64_t records = 0;  // whole records in the source
  std::int64_t listed = 0;
};

// Fills rows 3 on (the grid arrives with 27 columns, its headings and row 3 empty). Records
// marked "X" are never listed. Hidden columns follow `fullColumns` (22 and 27 always hidden;
// in the full view 15-21 shown and 26 left as it was; in the brief view 15-21 hidden, 26 shown).
OptListLoad FillOptionList(ui::Grid& grid, const OptListModel& model,
                           const txnlist::ListFilter& filter, const core::State& state,
                           const OptRowHeights& heights, bool fullColumns,
                           const txnlist::RecordProgress& atRecord = {});

// The columns of each view.
void ShowColumnSet(ui::Grid& grid, bool fullColumns);

// The record of transaction row `row`; its edited cells converted (rt::Error 13 for a cell that
// does not read as its field's kind, 6 for a link number beyond 16 bits).
std::string OptionRecordFromRow(const ui::Grid& grid, int row, const OptListModel& model);
// The records of every transaction row in grid order, then the source's trailing bytes;
// `beforeRow` is told each row's number (3 to the last) before the row is read.
std::string OptionListBytes(const ui::Grid& grid, const OptListModel& model,
                            const std::function<void(int)>& beforeRow = {});

// The bank and broker cells as stored: the number as text without a leading blank, cut.
std::string NumberText(const std::string& cell, std::size_t width);

}  // namespace options
