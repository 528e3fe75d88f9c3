#pragma once
// The report framework's windows join the program here.
namespace services {
class System;
}

namespace reports {

void DefineFrameworkWindows(services::System& sys);

}  // namespace reports
