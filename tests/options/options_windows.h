#pragma once
// The windows the options tests boot the system with, the state the options list reads, and the
// list opened as a person opens it.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "entry/windows.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "options/opttrans_window.h"
#include "options/windows.h"
#include "platform/ui/input.h"
#include "services/system.h"
#include "shell/booted.h"
#include "txnlist/chooser.h"
#include "txnlist/windows.h"

namespace options_test {

// The options list as the transaction list's chooser opens it, with the codes list and the
// framework's dialogs.
inline void DefineOptionListWindows(services::System& s) {
  lists::DefineListWindows(s);
  reports::DefineFrameworkWindows(s);
  txnlist::DefineTxnListWindows(s, {});
  options::DefineOptionsWindows(s);
}

// The options entry window with the codes list and the entry windows it opens.
inline void DefineOptionEntryWindows(services::System& s) {
  lists::DefineListWindows(s);
  entry::DefineEntryWindows(s);
  options::DefineOptionsWindows(s);
}

// The booted state `s` as the options list reads it: Growth's options over all transactions,
// Arial 10 in a grid at 100%, the data and temporary folders made.
inline void SetListState(core::State& s) {
  s.OptionFileName = "Growth.Opt";
  s.Font1Name = s.Font2Name = "Arial";
  s.Font1Size = s.Font2Size = "10";
  s.GridZoom = 100;
  core::SetNumberFormats(s);
  s.AllTransactions = true;
  std::filesystem::create_directories(s.PortfolioDataFolder);
  std::filesystem::create_directories(s.TempFolder);
}

// The chooser's "PUT and CALL OPTIONS" for all transactions, OK: the options list it opens.
inline options::OptTrans& OptionsFromChooser(shell_test::Booted& d) {
  d.sys->showForm("TLType");
  auto& c = d.app.form<txnlist::TLType>();
  ui::input::click(c.Option4);
  ui::input::click(c.Command1);
  auto* w = d.app.find<options::OptTrans>();
  EXPECT_NE(w, nullptr);
  return *w;
}

}  // namespace options_test
