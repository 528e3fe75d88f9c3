#pragma once
// The portfolio maintenance windows: data clearance.
namespace services {
class System;
}

namespace maintenance {

void DefineMaintenanceWindows(services::System& sys);

}  // namespace maintenance
