#pragma once
// The price update by source: walks the rows of the market prices window, writes each code's
// price found in the chosen source over its static value, titles the window with the date of
// the prices and hands it to the person; with nothing found it says so and closes the window
// unsaved. The charting sources are read here (MetaStock data has its own update); the text
// and data-service sources find nothing yet.
#include <string>

namespace services {
class System;
}

namespace marketvalues {

class MPrice;

void UpdatePrices(services::System& sys, MPrice& prices, const std::string& savedStatus);

}  // namespace marketvalues
