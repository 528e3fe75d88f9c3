#pragma once
// The one way the framework's windows say that "zerb.ini" could not be rewritten: once, through
// the error reporter, naming the settings folder.
#include <vector>

#include "core/settings.h"

namespace services {
class System;
}

namespace reports {

void ReportSharedIniFailure(services::System& sys);

// The keys one command keeps in "zerb.ini", in one rewrite: the file is wholly new or wholly as
// it was, and then that is told once, naming the file.
void SaveSharedSettings(services::System& sys, const std::vector<core::Setting>& settings);

}  // namespace reports
