#pragma once
// Joins the market value tools to the running system: the static values list (StaticMV), the
// market value file picker (MVSel) and the deletion window (MVDelete).
namespace services {
class System;
}

namespace marketvalues {

void DefineMarketValueToolWindows(services::System& sys);

}  // namespace marketvalues
