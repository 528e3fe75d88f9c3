#pragma once
// The dividend grid: its headings, and its rows made from a file of dividend records, one row
// a listed record in file order, a " Total:" row after each code's rows and, unless the list
// is one code's, a "TOTALS" row.
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/currency.h"
#include "txnlist/list_model.h"
#include "txnlist/trading_list.h"

namespace core {
struct State;
struct DividendRecord;
}  // namespace core
namespace ui {
class Grid;
}
namespace services {
class System;
}

namespace txnlist {

// 22 columns, 2 rows, the headings in row 1 (the ten extended amounts headed as the
// portfolio names them, "D1" to "D10" for "unnamed") with their look.
void LayOutDividendGrid(ui::Grid& grid, const core::State& state);

// The row dividend: franked + unfranked - withholding tax + each extended amount whose
// heading's include flag reads 1.
rt::Currency RowDividend(rt::Currency franked, rt::Currency unfranked, rt::Currency withheld,
                         const std::array<rt::Currency, 10>& extended, const core::State& state);

struct DividendLoadOutcome : LoadOutcome {
  bool noDataForCode = false;  // one code's list found nothing for it in a file with records
};

// Fills the laid-out grid from `model` with the filter; records marked for removal are not
// listed. Leaves the active cell on row 2, column 5. `atRecord` as for the trading list.
DividendLoadOutcome FillDividendList(ui::Grid& grid, const ListModel& model,
                                     const ListFilter& filter, const core::State& state,
                                     const RowHeights& heights,
                                     const RecordProgress& atRecord = {});

class DataList;

// The dividend grid's handlers. On an editable list Enter starts an in-cell edit (never in the
// Item column or a total row); a date must read as a day-first date and an amount as a number
// or blank ("Not a valid date", "Data must be numeric.", title "Edit"); an accepted amount is
// rewritten "########.00" and the row's dividend worked out again; a double click on a code
// opens the codes list, whose pick goes into the cell that asked; a right click pops up the
// Edit menu. A click on the heading strip steps down and up, in every list.
void AttachDividendEditing(DataList& window, services::System& sys);

std::vector<std::string> DividendCells(const core::DividendRecord& r, std::int64_t item,
                                       const core::State& state);

}  // namespace txnlist
