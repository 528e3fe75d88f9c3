#pragma once
// The system started on the test host in a home of its own with the market value tools
// defined, and a market values folder of its own.
#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "marketvalues/tool_windows.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/lists.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace marketvalues_test {

using files_test::readBytes;
using files_test::writeBytes;

struct Tools : shell_test::Booted {
  files_test::TempFolder folder;
  Tools() {
    boot(marketvalues::DefineMarketValueToolWindows);
    sys->state.MarketValuesFolder = folder.dir() + "mv/";
    sys->state.PortfolioDataFolder = folder.dir();
    sys->state.TempFolder = folder.dir();
    sys->state.SystemFolder = folder.dir();
    std::filesystem::create_directories(folder.dir() + "mv");
  }
  core::State& state() { return sys->state; }
  std::string mv(const std::string& name) const { return folder.dir() + "mv/" + name; }
  std::string data(const std::string& name) const { return folder.dir() + name; }
  void marketValueFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) writeBytes(mv(name), "BHP,1\r\n");
  }
};

inline std::vector<std::string> entries(const ui::ListBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.listCount(); ++i) out.push_back(list.List(i));
  return out;
}

}  // namespace marketvalues_test
