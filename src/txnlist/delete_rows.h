#pragma once
// "Delete Row" of the list editor: the selected rows leave the grid after a confirmation; the
// caller then marks the list changed and refreshes it, which renumbers the items and rebuilds
// the totals. The heading row is never part of a deletion.
#include <optional>

#include "txnlist/row_edit.h"

namespace ui {
class Application;
class Grid;
}  // namespace ui

namespace txnlist {

struct RowSpan {
  int first = 0, last = 0;
};

// The selected list rows (the heading row left out); nullopt when only the heading row is
// selected.
std::optional<RowSpan> SelectedListRows(const ui::Grid& grid);

// The item numbers the question names: the first and last non-blank Item texts of the rows.
std::pair<std::string, std::string> ItemRange(const ui::Grid& grid, RowSpan rows);

// Asks and deletes; answers the rows deleted (their numbers before the deletion), nothing when
// the person cancelled or the single row chosen is no transaction.
std::optional<RowSpan> DeleteRows(ui::Application& app, ui::Grid& grid, ListKind kind);

}  // namespace txnlist
