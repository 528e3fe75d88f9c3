/*
 * Deletes the selected rows of a list grid once the person agrees. The selection is first put in
 * order and cut to the rows under the heading, then its Item texts word the question, and only an
 * OK reaches the removal. The caller gets the row numbers as they stood before the deletion.
 */
#include "txnlist/delete_rows.h"

#include <algorithm>

#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"

namespace txnlist {

// An end row of -1 means that one row is selected. A selection dragged upwards from row 5 to row 1
// is turned round to 1 to 5, then cut to 2 to 5.
std::optional<RowSpan> SelectedListRows(const ui::Grid& grid) {
  int first = grid.selStartRow(), last = grid.selEndRow();
  if (last == -1) last = first;
  if (first > last) std::swap(first, last);
  first = std::max(first, 2);
  last = std::min(last, grid.maxRow());
  if (first > last) return std::nullopt;
  return RowSpan{first, last};
}

std::pair<std::string, std::string> ItemRange(const ui::Grid& grid, RowSpan rows) {
  std::string a, b;
  for (int r = rows.first; r <= rows.last; ++r) {
    const std::string item = rt::trim(grid.textRC(r, 1));
    // Total rows have a blank Item, so they never name an end of the range.
    if (item.empty()) continue;
    if (a.empty()) a = item;
    b = item;
  }
  return {a, b};
}

void RemoveRows(ui::Application& app, ui::Grid& grid, RowSpan rows) {
  try {
    grid.DeleteRange(rows.first, 1, rows.last, grid.maxCol(), 3);
    app.DoEvents();
    // Deleting rows 4 to 6 of 20 leaves 17; the heading row stays in any case.
    grid.setMaxRow(std::max(1, grid.maxRow() - (rows.last - rows.first + 1)));
    if (rows.first <= grid.maxRow()) {
      grid.SetActiveCell(rows.first, 2);
      grid.SetFocus();
    }
  } catch (...) {
    // The refresh that follows rebuilds the list from the rows that are left.
  }
}

std::optional<RowSpan> DeleteRows(ui::Application& app, ui::Grid& grid, ListKind kind) {
  const std::optional<RowSpan> rows = SelectedListRows(grid);
  // The Item texts are read with the active cell on each in turn, so it is left in the Item
  // column, where Enter starts no edit, whatever the answer.
  if (rows)
    for (int r = rows->first; r <= rows->last; ++r) grid.SetActiveCell(r, 1);
  std::string question;
  if (rows && rows->first != rows->last) {
    const auto [a, b] = ItemRange(grid, *rows);
    question = "Delete items " + a + " to " + b + " ?";
  } else {
    const std::string item = rows ? rt::trim(grid.textRC(rows->first, 1)) : std::string();
    // Reached both with no list row selected and with a single row that has no item, so past this
    // point `rows` holds a value.
    if (item.empty()) {
      std::string message = "Only transactions can be deleted";
      if (kind == ListKind::Dividends) message += "\r\n(click REFRESH to recalculate totals)";
      app.MsgBox(message, ui::vbOKOnly, "Delete Transaction");
      app.setMousePointer(ui::vbDefault);
      return std::nullopt;
    }
    question = "Delete row " + item + " ?";
  }
  if (app.MsgBox(rt::trim(question), ui::vbOKCancel, "Delete Rows") != ui::vbOK) {
    app.setMousePointer(ui::vbDefault);
    return std::nullopt;
  }
  RemoveRows(app, grid, *rows);
  app.setMousePointer(ui::vbDefault);
  return rows;
}

}  // namespace txnlist
