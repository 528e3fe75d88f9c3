#pragma once
// Joins this subsystem's windows to the running system: defines BrokerH, Broker1, DivHeads,
// SpLoss and SRNO by name and wires the main-menu commands "mnuHIN" (H.I.N List) and
// "mnuSRNLst" (S.R.N List). Call it from shell::BootOptions::defineWindows.
namespace shell {
class System;
}

namespace lists {

void DefineListWindows(shell::System& sys);

}  // namespace lists
