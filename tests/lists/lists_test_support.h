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
