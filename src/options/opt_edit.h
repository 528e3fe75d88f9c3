#pragma once
// Editing the options list in place: the check of a typed text by its column, the row's
// recomputation after an edit of contracts, price, costs, GST, total or units per contract, and
// Recalculate Profit/Loss. One number reader (txnlist::CellNumber) and one day-first date
// reader serve the checks, the recomputation and the save alike.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}
namespace services {
class System;
}
namespace ui {
class Grid;
}

namespace options {

struct OptCellVerdict {
  bool accepted = false;
  std::string text;     // what the cell stores when accepted (upper case for 2, 4 and 27)
  std::string message;  // the refusal, title "Edit"
};
OptCellVerdict CheckOptionCell(int col, std::string_view text);

// Columns whose accepted edit is followed by a reformat or the row's recomputation.
bool OptionAfterEditColumn(int col);

// The after-edit step on the row's cells (cells[c - 1] is column c): the edited cell shown in
// its format, or the recomputation of columns 9 to 17. `askUnits` answers the units question
// (1 UNIT PRICE, 2 TOTAL COST). Returns the columns to mark as changed.
std::vector<int> AfterOptionEdit(std::vector<std::string>& cells, int col,
                                 const std::string& priceFormat,
                                 const std::function<int()>& askUnits);

// Recalculate Profit/Loss: column 23 of every sold, exercised or bought-back transaction row
// from its total and buy cost. Returns the rows written.
std::vector<int> CheckPL(ui::Grid& grid, const core::State& state);

// The grid's events of the editable list: Enter, edit start and end, after-edit, the code
// picker on a double click in column 2 and the broker picker in column 24.
class OptionCellEditing {
 public:
  struct Hooks {
    std::function<bool()> editable;
    std::function<int()> normalRowHeight;
    // The cells of `row` changed by an edit, its recomputation or a pick; dates with the key
    // of the date typed.
    std::function<void(int row, const std::vector<int>& cols)> cellsChanged;
    std::function<void(int row, int col, const std::string& shown, const std::string& key)>
        dateChanged;
  };
  OptionCellEditing(services::System& sys, ui::Grid& grid, Hooks hooks);
  // The rows are removed or listed again: a pick still to come from a codes or broker list
  // left open lands in no cell, since its row may hold another transaction by then.
  void rowsMoving();

 private:
  void keyPress(int& key);
  void editStart(bool& cancel);
  void editEnd(std::string& text, bool& cancel);
  void afterEdit();
  void doubleClick(int row, int col);

  services::System& sys_;
  ui::Grid& grid_;
  Hooks hooks_;
  bool allowed_ = false;
  bool pending_ = false;
  int row_ = 0, col_ = 0;
  std::string before_;  // the edited cell's text before the edit
};

}  // namespace options
