#pragma once
// The windows the upkeep tools' tests boot the system with.
#include "framework/windows.h"
#include "services/system.h"
#include "upkeep/windows.h"

namespace upkeep_test {

// The upkeep windows and the framework's dialogs (printing, periods) they open.
inline void DefineWindows(services::System& s) {
  reports::DefineFrameworkWindows(s);
  upkeep::DefineUpkeepWindows(s);
}

}  // namespace upkeep_test
