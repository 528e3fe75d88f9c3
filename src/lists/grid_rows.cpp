/*
 * Works out the selected rows, deletes rows and applies the zoom for whichever grid the caller
 * passes in.
 */
#include "lists/grid_rows.h"

#include <algorithm>

#include "core/state.h"
#include "platform/ui/grid.h"
#include "services/system.h"

namespace lists {

RowSpan SelectedRows(const ui::Grid& grid) {
  const int first = grid.selStartRow();
  return {first, grid.selEndRow() == -1 ? first : grid.selEndRow()};
}

void DeleteRows(ui::Grid& grid, RowSpan rows) {
  grid.DeleteRange(rows.first, 1, rows.last, grid.maxCol(), 3);
  // Deleting rows 3 to 5 of 10 leaves 7; a span starting outside the grid leaves the count alone.
  if (rows.first >= 1 && rows.first <= grid.maxRow())
    grid.setMaxRow(std::max(1, grid.maxRow() - (rows.last - rows.first + 1)));
}

void ZoomGrid(services::System& sys, ui::Grid& grid) {
  // A zoom outside 10 to 400 leaves the grid's scale as it was.
  if (sys.showModal("F1Size") && sys.state.GridZoom >= 10 && sys.state.GridZoom <= 400) {
    grid.setViewScale(static_cast<int>(sys.state.GridZoom));
    grid.Refresh();
  }
}

}  // namespace lists
