#pragma once
// Joins the selective lists to the running system: the "Trans History" period dialog and the
// selective lists window.
namespace services {
class System;
}

namespace selective {

void DefineSelectiveWindows(services::System& sys);

}  // namespace selective
