#pragma once
// What follows an accepted edit of a trading data row: the edited cell is normalised and, for
// the quantity and money columns, the row's totals, averages, prices and gains are worked out
// again from its cell texts. Only the grid's texts change; the file changes at the next save.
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

namespace txnlist {

// The answer to the units-changed question.
enum class UnitsAnswer { Neither, UnitPrice, TotalCost };

// Asks the units-changed question ("Recalc", modal).
UnitsAnswer AskUnitsChanged(services::System& sys);

// A cell's number: a text the cell checks accept ("1,000", "(5)") is read as they read it; any
// other text by its leading number; a text without one is 0.
double ReadCell(std::string_view text);

struct TradingRowRecalc {
  const core::State& state;  // number formats, index numbers
  std::function<UnitsAnswer()> askUnits;
};

// After an accepted edit of column `col` (1-based) of a trading data row held as its 35 cell
// texts (cells[c - 1] is column c). Answers the columns, the edited one first, whose value
// the step changed (the cells to shade); the edited column is always among them. Answers none,
// the cells as they came, when a figure it works out would reach the stored amounts' limit.
std::vector<int> AfterTradingEdit(std::vector<std::string>& cells, int col,
                                  const TradingRowRecalc& how);

}  // namespace txnlist
