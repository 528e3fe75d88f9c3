/*
 * Starts the shell with the subsystems' windows in place: Boot gathers the command line, the end
 * callback and DefineWindows into one set of options and passes them to shell::boot with the
 * application.
 */
#include "program/program.h"

#include "banks/windows.h"
#include "cashbook/windows.h"
#include "entry/windows.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "maintenance/windows.h"
#include "marketvalues/tool_windows.h"
#include "marketvalues/windows.h"
#include "options/windows.h"
#include "property/windows.h"
#include "reports/current/windows.h"
#include "reports/status/status_window.h"
#include "selective/windows.h"
#include "txnlist/windows.h"
#include "upkeep/trans_edit.h"
#include "upkeep/windows.h"

namespace program {

void DefineWindows(services::System& sys) {
  lists::DefineListWindows(sys);
  entry::DefineEntryWindows(sys);
  marketvalues::DefineMarketValueToolWindows(sys);
  reports::DefineFrameworkWindows(sys);
  marketvalues::DefineMarketValuesWindows(sys);
  upkeep::DefineUpkeepWindows(sys);
  reports::DefineStatusWindows(sys);
  reports::DefineCurrentStatusWindows(sys);
  options::DefineOptionsWindows(sys);
  cashbook::DefineCashBookWindows(sys);
  banks::DefineBankWindows(sys);
  // upkeep's row editor is handed to the transaction list as an argument, so the two subsystems
  // are joined here.
  txnlist::DefineTxnListWindows(sys, upkeep::EditRow);
  maintenance::DefineMaintenanceWindows(sys);
  property::DefinePropertyWindows(sys);
  selective::DefineSelectiveWindows(sys);
}

// The command line and the end callback are taken by value and moved on, `app` is passed by
// reference, and the System returned belongs to the caller.
std::unique_ptr<services::System> Boot(ui::Application& app, std::string commandLine,
                                       std::function<void()> onEnd) {
  shell::BootOptions options;
  options.commandLine = std::move(commandLine);
  options.defineWindows = DefineWindows;
  options.onEnd = std::move(onEnd);
  return shell::boot(app, options);
}

}  // namespace program
