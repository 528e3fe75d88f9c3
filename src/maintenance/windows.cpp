/*
 * Registers the maintenance windows with the system, each under a name and with a factory that
 * builds it and hands over ownership. The factories hold sys by reference, so it must outlive
 * every one of them.
 */
#include "maintenance/windows.h"

#include <memory>

#include "maintenance/backup_window.h"
#include "maintenance/clearance_window.h"
#include "maintenance/combine_window.h"
#include "maintenance/duplicate_window.h"
#include "maintenance/mortgage_window.h"
#include "maintenance/pffiles_window.h"
#include "services/system.h"

namespace maintenance {

void DefineMaintenanceWindows(services::System& sys) {
  sys.define<Clearance>({.name = "Clearance"}, [&sys] { return std::make_unique<Clearance>(sys); });
  sys.define<PFFiles>({.name = "PFFiles"}, [&sys] { return std::make_unique<PFFiles>(sys); });
  sys.define<PFBak>({.name = "PFBak"}, [&sys] { return std::make_unique<PFBak>(sys); });
  sys.define<Mortgage>({.name = "Mortgage", .holdsNoFiles = true},
                       [&sys] { return std::make_unique<Mortgage>(sys); });
  // This name is lower-case, unlike the class, so a look-up that minds case must spell it this
  // way.
  sys.define<Combine>({.name = "combine"}, [&sys] { return std::make_unique<Combine>(sys); });
  sys.define<PFCopy>({.name = "PFCopy"}, [&sys] { return std::make_unique<PFCopy>(sys); });
}

}  // namespace maintenance
