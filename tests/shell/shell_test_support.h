#pragma once
// The system started on the test host in a home of its own: "zerb.ini" and the registry
// settings in its config folder, the default layout under its root.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "core/state.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace shell_test {

using core_test::readBytes;
using core_test::writeBytes;

class ShellTest : public ::testing::Test, protected Booted {
 protected:
  // Starts the system; with `handOver` the splash window's timer runs (main window and
  // portfolio selection shown).
  void start(bool handOver = true, std::string commandLine = {}) {
    shell::BootOptions options;
    options.commandLine = std::move(commandLine);
    boot(options);
    if (handOver && !sys->ended()) app.advance(3000);
  }
  // Starts the system, makes the portfolio files in the data folder the first start laid
  // out, and lets the splash window hand over.
  void startWith(std::initializer_list<std::string> portfolioFiles) {
    start(false);
    for (const std::string& f : portfolioFiles) touch(f);
    app.advance(3000);
  }
  core::State& state() { return sys->state; }
  std::string program() const { return home.root() + "didered/"; }
  std::string data() const { return home.root() + "didered/pfdata/"; }
  std::string qel() const { return data() + "QEL.ini"; }
  void touch(const std::string& name) { writeBytes(data() + name, ""); }
};

}  // namespace shell_test
