#pragma once
// The one way the framework's windows keep their settings in "zerb.ini".
#include <vector>

#include "core/settings.h"

namespace services {
class System;
}

namespace reports {

// The keys one command keeps in "zerb.ini", in one rewrite: the file is wholly new or wholly as
// it was, and then that is told once, naming the file.
void SaveSharedSettings(services::System& sys, const std::vector<core::Setting>& settings);

}  // namespace reports
