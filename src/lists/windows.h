#pragma once
// Joins this subsystem's windows to the running system: defines BrokerH, Broker1, DivHeads,
// SpLoss, SRNO, Broker3, IndClassQEL and ReportGPS by name, so the main menu's commands and the preferences open them.
namespace services {
class System;
}

namespace lists {

void DefineListWindows(services::System& sys);

}  // namespace lists
