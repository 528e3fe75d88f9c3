#pragma once
// The system started on the test host in a home of its own, the report framework's windows
// defined and a portfolio selected.
#include <memory>

#include "core/core_test_support.h"
#include "framework/windows.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"

namespace framework_test {

struct Booted : shell_test::Booted {
  core::State* state = nullptr;
  Booted() { state = &boot(reports::DefineFrameworkWindows, "Growth"); }
  shell::Main& main() { return static_cast<shell::Main&>(sys->frame().window()); }
};

}  // namespace framework_test
