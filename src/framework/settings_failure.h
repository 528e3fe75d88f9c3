#pragma once
// The one way the framework's windows say that "zerb.ini" could not be rewritten: once, through
// the error reporter, naming the settings folder.
namespace services {
class System;
}

namespace reports {

void ReportSharedIniFailure(services::System& sys);

}  // namespace reports
