#pragma once
// A temporary data and program folder and a state pointing at them, for one test.
#include <string>

#include "core/state.h"
#include "platform/files/temp_folder.h"

namespace lists_test {

using files_test::readBytes;
using files_test::writeBytes;

struct Folders {
  files_test::TempFolder temp;
  core::State state;
  Folders() {
    state.PortfolioDataFolder = temp.dir();
    state.SystemFolder = temp.dir();
    state.TempFolder = temp.dir();
    state.CurrentPortfolio = "Growth";
    state.HinFileName = "Growth.hin";
    state.EquityFileName = "Growth.Equ";
  }
  std::string path(const std::string& name) const { return temp.dir() + name; }
};

}  // namespace lists_test

#include <memory>

#include "core/core_test_support.h"
#include "lists/windows.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace lists_test {

// The system with this subsystem's windows defined, and portfolio "Growth" selected in its data
// folder.
struct Desk : shell_test::Booted {
  core::State& state = sys->state;
  Desk() : Booted(lists::DefineListWindows, "Growth") {
    state.HinFileName = "Growth.hin";
    state.EquityFileName = "Growth.Equ";
    state.Font2Name = "Arial";
    state.Font2Size = "10";
  }
  std::string data(const std::string& name) const { return state.PortfolioDataFolder + name; }
  std::string program(const std::string& name) const { return state.SystemFolder + name; }
};

}  // namespace lists_test
