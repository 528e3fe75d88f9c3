#include "maintenance/windows.h"

#include <memory>

#include "maintenance/clearance_window.h"
#include "services/system.h"

namespace maintenance {

void DefineMaintenanceWindows(services::System& sys) {
  sys.define<Clearance>({.name = "Clearance"},
                        [&sys] { return std::make_unique<Clearance>(sys); });
}

}  // namespace maintenance
