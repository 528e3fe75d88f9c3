#pragma once
// The portfolio maintenance windows: data clearance, backup and restore, the portfolio file
// names and the mortgage calculator.
namespace services {
class System;
}

namespace maintenance {

void DefineMaintenanceWindows(services::System& sys);

}  // namespace maintenance
