#pragma once
// Joins the cash book's windows to the running system: the chart of accounts COA and the
// cash book window GLEntry, fitted side by side under the task "GL".
namespace services {
class System;
}

namespace cashbook {

void DefineCashBookWindows(services::System& sys);

}  // namespace cashbook
