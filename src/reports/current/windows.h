#pragma once
// The current-status report windows join the program here.
namespace services {
class System;
}

namespace reports {

void DefineCurrentStatusWindows(services::System& sys);

}  // namespace reports
