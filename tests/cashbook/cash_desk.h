#pragma once
// The system booted on a quiet host with the report framework's and the cash book's windows,
// a portfolio's data folder holding the tests' chart of accounts: what every cash-book window
// test starts from.
#include <filesystem>
#include <memory>
#include <string>

#include "cashbook/cashbook_test_support.h"
#include "cashbook/windows.h"
#include "core/core_test_support.h"
#include "core/state.h"
#include "framework/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace cashbook_test {

struct CashDesk {
  core_test::TempHome home;
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;  // outlives the application's windows
  ui::Application app{host};
  core::State* state = nullptr;
  explicit CashDesk(const std::string& portfolio = "Growth") {
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) {
      reports::DefineFrameworkWindows(s);
      cashbook::DefineCashBookWindows(s);
    };
    sys = shell::boot(app, options);
    state = &sys->state;
    state->CurrentPortfolio = portfolio;
    state->Font1Name = "Arial";
    state->Font1Size = "10";
    std::filesystem::create_directories(state->PortfolioDataFolder);
    files_test::writeBytes(data(portfolio + ".Coa"), kChart);
  }
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }
};

}  // namespace cashbook_test
