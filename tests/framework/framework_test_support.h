#pragma once
// The system started on the test host in a home of its own, the report framework's windows
// defined and a portfolio selected.
#include <memory>

#include "core/core_test_support.h"
#include "framework/windows.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"
#include "shell/main_window.h"

namespace framework_test {

struct Booted {
  core_test::TempHome home;
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;  // outlives the application's windows
  ui::Application app{host};
  core::State* state = nullptr;
  Booted() {
    shell::BootOptions options;
    options.defineWindows = reports::DefineFrameworkWindows;
    sys = shell::boot(app, options);
    state = &sys->state;
    state->CurrentPortfolio = "Growth";
  }
  shell::Main& main() { return static_cast<shell::Main&>(sys->frame().window()); }
};

}  // namespace framework_test
