#pragma once
// The windows of transaction data entry.

namespace services {
class System;
}

namespace entry {

void DefineEntryWindows(services::System& sys);

}  // namespace entry
