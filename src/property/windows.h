#pragma once
// The property and deposit windows and the expense descriptions list.
namespace services {
class System;
}

namespace property {

void DefinePropertyWindows(services::System& sys);

}  // namespace property
