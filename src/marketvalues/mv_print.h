#pragma once
// The market prices printout: two code-and-price pairs to a line, under a bold heading on
// every page (program name, page number, the window's title, the column headings).
#include <string>
#include <vector>

#include "marketvalues/mv_file.h"

namespace core {
struct State;
}
namespace ui {
class Printer;
}

namespace marketvalues {

// One document of the rows given (the caller leaves out the rows outside a printed
// selection). A printer failure throws and the document is left open for the caller to kill.
void PrintMarketValues(ui::Printer& printer, const core::State& state, const std::string& title,
                       const std::vector<PriceRow>& rows);

}  // namespace marketvalues
