#pragma once
// The equity upkeep windows: adjustments, their log, and the search of all portfolios (also
// the blanket dividends).
namespace services {
class System;
}

namespace upkeep {

void DefineUpkeepWindows(services::System& sys);

}  // namespace upkeep
