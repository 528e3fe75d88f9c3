#pragma once
// The system booted on a quiet host with the report framework's and the cash book's windows,
// a portfolio's data folder holding the tests' chart of accounts: what every cash-book window
// test starts from.
#include <filesystem>
#include <memory>
#include <string>

#include "cashbook/cashbook_test_support.h"
#include "cashbook/glentry_window.h"
#include "cashbook/windows.h"
#include "core/dates_numbers.h"
#include "core/state.h"
#include "framework/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "shell/booted.h"

namespace cashbook_test {

struct CashDesk : shell_test::Booted {
  core::State* state = nullptr;
  explicit CashDesk(const std::string& portfolio = "Growth") {
    state = &boot(
        [](services::System& s) {
          reports::DefineFrameworkWindows(s);
          cashbook::DefineCashBookWindows(s);
        },
        portfolio);
    state->Font1Name = "Arial";
    state->Font1Size = "10";
    std::filesystem::create_directories(state->PortfolioDataFolder);
    files_test::writeBytes(data(portfolio + ".Coa"), kChart);
  }
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }
};

// The cash book window's desk: a day of its own for today, the number formats set as the
// program sets them at its start.
struct GLDesk : CashDesk {
  rt::FixedToday today;
  explicit GLDesk(rt::Date day) : today(day) { core::SetNumberFormats(*state); }
  cashbook::GLEntry& open() {
    auto& w = app.form<cashbook::GLEntry>();
    w.show();
    return w;
  }
};

}  // namespace cashbook_test
