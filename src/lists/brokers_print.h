#pragma once
// The brokers list on paper: a title, a bold heading line and one line a grid row, each column
// at a fixed share of the page's width; no page numbers and no repeated heading.
namespace core {
struct State;
}
namespace ui {
class Grid;
class Printer;
}  // namespace ui

namespace lists {

// One document of the grid's rows as they stand, in printer font 1 and the page orientation
// in force; the grid's active cell is left on the last cell read. Printer failures throw
// rt::Error.
void PrintBrokerList(ui::Printer& printer, const core::State& state, ui::Grid& grid);

}  // namespace lists
