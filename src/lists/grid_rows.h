#pragma once
// What the list windows' grids share: the rows their Delete Row works on and the zoom of their
// Display command.
namespace services {
class System;
}
namespace ui {
class Grid;
}

namespace lists {

struct RowSpan {
  int first = 1;
  int last = 1;
};

// The selected rows (a last row of -1 stands for the first).
RowSpan SelectedRows(const ui::Grid& grid);

// Removes the rows, moving the rows below up; the sheet keeps at least one row.
void DeleteRows(ui::Grid& grid, RowSpan rows);

// Shows the zoom dialog and gives the grid the zoom then in force.
void ZoomGrid(services::System& sys, ui::Grid& grid);

}  // namespace lists
