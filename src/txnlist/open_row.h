#pragma once
// "Edit Selected Transaction": the active data row of the shown list goes to the equity edit
// dialog (a RowEditor the program hands over); when the dialog reports a change the row takes
// the changed texts and both lists are saved.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "txnlist/row_edit.h"

namespace core {
struct State;
}
namespace ui {
class Grid;
}

namespace txnlist {

// The dialog's boxes, for the dialog and the list alike. A trading row's column c fills box
// c - 1; a dividend row's columns 1 to 19 boxes 0 to 18, 20 box 29, 21 box 32 and 22 box 33.
// -1: the column has no box.
int BoxOfColumn(ListKind kind, int col);
// The boxes a trading row's type (as the cell holds it, not trimmed) leaves closed, besides
// box 0 (the item number), which is always closed.
std::vector<int> ClosedTradingBoxes(std::string_view type);
// The captions a dividend row gives its boxes (box, caption); the other boxes are hidden.
std::vector<std::pair<int, std::string>> DividendBoxCaptions(const core::State& state);

// The active row as the dialog gets it; nothing for the heading row, a total row or the empty
// row after the list.
std::optional<RowEdit> ActiveRowEdit(const ui::Grid& grid, ListKind kind);

// Writes the changed texts into the row; answers the columns written.
std::vector<int> WriteBackRow(ui::Grid& grid, int row, const RowEditOutcome& outcome);

struct OpenRowHooks {
  // The columns of `row` the dialog changed (ListChanged, the fields the save converts).
  std::function<void(int row, const std::vector<int>& cols)> cellsChanged;
  // Saves both lists with the audit-list items the edit rewrites, then runs its afterSave.
  std::function<void(RowEditOutcome outcome)> saveLists;
  // The files the list was read from (RowEdit::files).
  std::function<ListFiles()> listFiles;
};

// The whole command on the shown grid. Without an editor it says the dialog is not there.
void OpenRowInEditor(services::System& sys, ui::Grid& grid, ListKind kind, const RowEditor& editor,
                     const OpenRowHooks& hooks);

}  // namespace txnlist
