#pragma once
// The trading grid: its headings, and its rows made from a file of trading records, one row a
// listed record in file order, a " Total:" row after each code's rows and a "TOTALS" row at
// the end of the whole list.
#include <cstdint>
#include <string>
#include <vector>

#include "core/damage.h"
#include "txnlist/list_model.h"

namespace core {
struct State;
struct TradingRecord;
}  // namespace core
namespace ui {
class Grid;
}

namespace txnlist {

// Heights the window measured when it laid out its grids (twips).
struct RowHeights {
  int normal = 0;  // a data row
  int total = 0;   // a dividend total row; a trading total row is 1.5 times this again
};

struct LoadOutcome {
  std::int64_t records = 0;  // whole records in the source
  std::int64_t listed = 0;   // data rows made
  // Records no window wrote, named to the person; shown with their damaged amounts blank.
  std::vector<core::Damage> damaged;
};

// 35 columns, 2 rows, the headings in row 1 with their look, fixed rows and columns, widths.
void LayOutTradingGrid(ui::Grid& grid, const core::State& state);
// The two lines of each trading column's heading (the second may be empty); the selective
// lists head their lots by broker the same way.
extern const char* const kTradingHeadings[kTradingColumns][2];

// Fills the laid-out grid from `model` (the source as read) with the filter. Records marked
// for removal are not listed. Leaves MaxRow one past the last list row and the active cell on
// row 2, column 2; columns 10 to 17 hidden when `hideInstalments`, column 5 always.
// `atRecord`, when given, hears each record's number as it is read.
LoadOutcome FillTradingList(ui::Grid& grid, const ListModel& model, const ListFilter& filter,
                            const core::State& state, const RowHeights& heights,
                            bool hideInstalments, const RecordProgress& atRecord = {});

// The trading cell texts of one record, cells[i] for column i + 1 (column 1 the item).
std::vector<std::string> TradingCells(const core::TradingRecord& r, std::int64_t item,
                                      const core::State& state);

}  // namespace txnlist
