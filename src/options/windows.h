#pragma once
// Joins the option windows to the running system: the option entry window OptData and the
// open contracts list OptBuys.
namespace services {
class System;
}

namespace options {

void DefineOptionsWindows(services::System& sys);

}  // namespace options
