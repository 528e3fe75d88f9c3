#pragma once
// The system booted on the test host with the list and data-entry windows, portfolio "Growth"
// selected in a data folder of its own, and the data-entry window opened as F5 opens it.
#include <memory>
#include <string>

#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "core/state.h"
#include "entry/pfdata_window.h"
#include "entry/windows.h"
#include "lists/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace entry_test {

using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

inline void DefineWindows(services::System& s) {
  lists::DefineListWindows(s);
  entry::DefineEntryWindows(s);
}

struct Desk : shell_test::Booted {
  core::State& state = sys->state;
  std::function<rt::Date()> oldClock;
  Desk() : Booted(DefineWindows, "Growth") {
    state.EquityFileName = "Growth.Equ";
    state.DividendFileName = "Growth.Div";
    state.DepositFileName = "Growth.Dep";
    state.PropertyFileName = "Growth.Pro";
    state.Font2Name = "Arial";
    state.Font2Size = "10";
    core::SetNumberFormats(state);
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2003, 7, 14); });
  }
  ~Desk() { rt::setClock(oldClock); }
  std::string data(const std::string& name) const { return state.PortfolioDataFolder + name; }
  std::string program(const std::string& name) const { return state.SystemFolder + name; }
  // The window as F5 leaves it: loaded, shown, laid out for Buy.
  entry::PFData& open() {
    auto& w = app.form<entry::PFData>();
    w.show();
    return w;
  }
  // The "SAVED" notice comes up modally and closes itself.
  void expectSaved() {
    host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  }
};

}  // namespace entry_test
