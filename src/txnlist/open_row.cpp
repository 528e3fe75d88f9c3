/*
 * Carries the active row of a list grid to an edit dialog supplied as a function and brings its
 * answer back. OpenRowInEditor takes a snapshot of the row through ActiveRowEdit, calls the editor
 * on it, and on code 69 has WriteBackRow put the new texts in the grid before the hooks mark the
 * cells and save. The two box functions and the captions hold the numbering that ties grid columns
 * to dialog boxes.
 */
#include "txnlist/open_row.h"

#include <utility>

#include "core/state.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/system.h"

namespace txnlist {

int BoxOfColumn(ListKind kind, int col) {
  if (kind == ListKind::Trading) return col >= 1 && col <= 35 ? col - 1 : -1;
  if (col >= 1 && col <= 19) return col - 1;
  // From here the boxes no longer follow the columns; 29, 32 and 33 must match the numbers
  // DividendBoxCaptions gives Memo, Bank and Conf.
  if (col == 20) return 29;
  if (col == 21) return 32;
  if (col == 22) return 33;
  return -1;
}

std::vector<int> ClosedTradingBoxes(std::string_view type) {
  std::vector<int> boxes;
  // Both ends are included, and box n is column n + 1: range(9, 16) closes columns 10 to 17. A
  // type not listed below closes nothing.
  auto range = [&](int a, int b) {
    for (int i = a; i <= b; ++i) boxes.push_back(i);
  };
  if (type == "B" || type == "1") {
    range(9, 16);
    range(20, 28);
  } else if (type == "2") {
    range(13, 16);
    range(20, 28);
  } else if (type == "3") {
    range(20, 28);
  } else if (type == "Z") {
    range(6, 19);
  } else if (type == "M") {
    range(4, 28);
    range(30, 34);
  }
  return boxes;
}

std::vector<std::pair<int, std::string>> DividendBoxCaptions(const core::State& state) {
  std::vector<std::pair<int, std::string>> captions = {
      {0, "Item"},      {1, "Code"},    {2, "Type"},        {3, "Date"},     {4, "Dividend"},
      {5, "Unfranked"}, {6, "Franked"}, {7, "Imp. Credit"}, {8, "W / H Tax"}};
  for (int i = 0; i < 10; ++i) {
    const std::string& heading = state.ExtendedDividendHeadings[static_cast<std::size_t>(i)][0];
    // Only the test for "unnamed" trims the heading. An unnamed first heading (i = 0) gives box 9
    // the caption "D1".
    captions.emplace_back(9 + i,
                          rt::trim(heading) == "unnamed" ? "D" + std::to_string(i + 1) : heading);
  }
  captions.emplace_back(29, "Memo");
  captions.emplace_back(32, "Bank");
  captions.emplace_back(33, "Conf");
  return captions;
}

std::optional<RowEdit> ActiveRowEdit(const ui::Grid& grid, ListKind kind) {
  const int row = grid.row();
  // The heading row holds "Item" in column 1 but is no transaction.
  if (row < 2 || row > grid.maxRow() || rt::trim(grid.textRC(row, 1)).empty()) return std::nullopt;
  RowEdit edit;
  edit.kind = kind;
  edit.row = row;
  for (int c = 1; c <= grid.maxCol(); ++c) {
    edit.cells.push_back(rt::trim(grid.textRC(row, c)));
    edit.headings.push_back(grid.textRC(1, c));
  }
  return edit;
}

std::vector<int> WriteBackRow(ui::Grid& grid, int row, const RowEditOutcome& outcome) {
  std::vector<int> cols;
  for (std::size_t i = 0; i < outcome.changed.size(); ++i) {
    // No value leaves the cell alone, while an empty text clears it.
    if (!outcome.changed[i]) continue;
    const int col = static_cast<int>(i) + 1;
    if (col > grid.maxCol()) break;
    grid.setTextRC(row, col, *outcome.changed[i]);
    cols.push_back(col);
  }
  return cols;
}

void OpenRowInEditor(services::System& sys, ui::Grid& grid, ListKind kind, const RowEditor& editor,
                     const OpenRowHooks& hooks) {
  std::optional<RowEdit> edit = ActiveRowEdit(grid, kind);
  if (!edit) return;
  if (hooks.listFiles) edit->files = hooks.listFiles();
  ui::Application& app = sys.app;
  if (!editor) {
    app.MsgBox("The transaction edit dialog is not available yet.", ui::vbOKOnly,
               "Edit Selected Transaction");
    return;
  }
  sys.state.DialogCode = 0;
  RowEditOutcome outcome = editor(sys, *edit);
  sys.state.DialogCode = 0;
  if (outcome.dialogCode != 69) return;
  // The texts must be in the row before the hooks run, since the save works from marked cells; the
  // outcome is moved away only in the last step.
  const std::vector<int> cols = WriteBackRow(grid, edit->row, outcome);
  if (hooks.cellsChanged) hooks.cellsChanged(edit->row, cols);
  if (hooks.saveLists) hooks.saveLists(std::move(outcome));
}

}  // namespace txnlist
