#pragma once
// The market values windows join the program here.
namespace services {
class System;
}

namespace marketvalues {

void DefineMarketValuesWindows(services::System& sys);

}  // namespace marketvalues
