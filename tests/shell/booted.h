#pragma once
// The system started on the test host in a home of its own, without the splash window's hand
// over: the desk most window tests stand on.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/core_test_support.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace shell_test {

using DefineWindows = std::function<void(services::System&)>;

struct Booted {
  core_test::TempHome home;
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;  // outlives the application's windows
  ui::Application app{host};

  // Not started yet: a desk whose own members (a fixed today, a recording printer) must be in
  // place before the start-up runs calls boot() from its constructor.
  Booted() = default;
  explicit Booted(DefineWindows windows, const std::string& portfolio = {}) {
    boot(std::move(windows), portfolio);
  }

  // Starts the system with the windows defined and, when given, the portfolio made current.
  core::State& boot(DefineWindows windows, const std::string& portfolio = {}) {
    shell::BootOptions options;
    options.defineWindows = std::move(windows);
    boot(options);
    if (!portfolio.empty()) sys->state.CurrentPortfolio = portfolio;
    return sys->state;
  }
  core::State& boot(const shell::BootOptions& options) {
    sys = shell::boot(app, options);
    return sys->state;
  }
};

}  // namespace shell_test
