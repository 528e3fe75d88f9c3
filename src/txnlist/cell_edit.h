#pragma once
// Editing the trading grid in place: which cells may be edited, the check of a typed text by
// its column, and the step that follows an accepted edit (recalc_row.h). Enter is the only way
// into a cell; total rows (another height), the Item column and Buy AUC are never edited.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace services {
class PickTarget;
class System;
}  // namespace services
namespace ui {
class ComboBox;
class Grid;
}  // namespace ui

namespace txnlist {

// The check of a text typed into column `col` of a trading data row.
struct CellVerdict {
  bool accepted = false;
  std::string text;         // what the cell stores when accepted (a blank number becomes "0")
  std::string message;      // the refusal ("Edit", OK)
  bool askRemoval = false;  // a cleared section date: accepted only when the person confirms
};
CellVerdict CheckTradingCell(int col, std::string_view text);

// Columns whose accepted edit calls for the after-edit step.
bool TradingRecalcColumn(int col);

// The question a cleared section date asks (title "Edit", Yes and No).
inline constexpr const char* kDateRemovedQuestion =
    "Date has been removed - Dates are essential unless you are removing a section.\r\n"
    "Are you sure ?";

// The editing of one trading grid, wired to its events by the window that owns it: Enter, the
// edit's start and end, the step after it, and the double-click pickers of Code and Bkr (the
// pick lands in the cell double-clicked, wherever the active cell has gone meanwhile).
class TradingCellEditing {
 public:
  struct Hooks {
    std::function<bool()> editable;        // the list shows every transaction, unfiltered
    std::function<int()> normalRowHeight;  // the height of a data row
    std::function<void()> changed;         // an edit was accepted or a picker opened (ListChanged)
    // The columns of `row` whose value the edit and its recalculation changed.
    std::function<void(int row, const std::vector<int>& cols)> cellsChanged;
  };
  TradingCellEditing(services::System& sys, ui::Grid& grid, Hooks hooks);

  bool editCellAllowed() const { return allowed_; }
  bool recalcPending() const { return pending_; }

 private:
  void keyPress(int& key);
  void editStart(bool& cancel);
  void editEnd(std::string& text, bool& cancel);
  void afterEdit();
  void doubleClick(int row, int col);
  void picked(int row, int col);
  services::PickTarget pickInto(int row, int col);

  services::System& sys_;
  ui::Grid& grid_;
  Hooks hooks_;
  bool allowed_ = false;
  bool pending_ = false;
  int row_ = 0, col_ = 0;
  std::string before_;  // the edited cell's text when its edit began
};

// The box that names the industry class of the Ind cell the person is on. It only names the
// class: the class is changed by typing its number into the cell.
class IndustryClassBox {
 public:
  IndustryClassBox(services::System& sys, ui::Grid& grid, ui::ComboBox& box);
  // Lists the classes of "IndClass.dat" (program folder) under their heading; without the
  // file the box stays empty and never shows.
  void fill();
  // Names the class of the Ind cell (row, col), or hides the box.
  void show(int row, int col);

 private:
  void hide();
  ui::Grid& grid_;
  ui::ComboBox& box_;
  services::System& sys_;
};

}  // namespace txnlist
