#pragma once
// The price update by source: walks the rows of the market prices window, writes each code's
// price found in the chosen source over its static value, titles the window with the date of
// the prices and hands it to the person; with nothing found it says so and closes the window
// unsaved. The charting, text, JUST DATA and data-service sources are read here (MetaStock
// data has its own update).
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"

namespace services {
class System;
}

namespace ui {
class Grid;
}

namespace marketvalues {

class MPrice;

// Walks the grid's rows, moving the main window's progress bar and the active row, and writes
// every code's price other than 0 over its price cell; true when one was written.
bool PriceRows(services::System& sys, ui::Grid& grid,
               const std::function<rt::Currency(std::string_view)>& priceOf);

void UpdatePrices(services::System& sys, MPrice& prices, const std::string& savedStatus);

}  // namespace marketvalues
