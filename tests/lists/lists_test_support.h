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

#include "platform/ui/application.h"
#include "scenario/test_host.h"

namespace lists_test {

// A test host and application over the folders (in that order, so the forms die first).
struct Desk : Folders {
  scenario::TestHost host;
  std::unique_ptr<ui::Application> app = std::make_unique<ui::Application>(host);
  int menusOn = 0;
  int savedNotices = 0;
  std::vector<std::string> progress;  // "show label|caption" and "close"
  ~Desk() { app.reset(); }
};

}  // namespace lists_test
