#pragma once
// The commands of the main window's menus. Each makes the checks its task needs, sets the
// globals its window reads and opens that window by its registered name, so a window of a
// later subsystem needs only to be defined (app.define) to be reached. A command whose window
// is not defined yet makes its checks and then does nothing. The commands that do work of
// their own (printer set-up, backup, restore, sorting, the portfolio check, combine, duplicate,
// the master-list update, the download, the snapshot, help) stay with System::commands.
#include <string_view>
#include <vector>

namespace services {
class System;
}

namespace shell {

using services::System;
class Main;

// Attaches the File, Transactions, Tools, Market Values, Capital Gains and Communications
// commands, and the Reports commands, to the main window's items.
void wireMenuCommands(Main& main, System& sys);
void wireReportCommands(Main& main, System& sys);

// The main menus' report and list commands, by their items' names in menu order. Each is wired
// from this one list, and the tables that run every report and list of the menus (over figures
// past the range of money among them) run over it: a report or list added to the menus joins
// them by its line in the list.
const std::vector<std::string_view>& ReportAndListItems();

// The one-task-window test of the commands that select a portfolio or open a task window: no
// task window is recorded, and no window holds the menus off. A shortcut key reaches its command
// under such a window, and another portfolio or a second task would then write over the work of
// the window holding them.
bool NoTaskWindow(System& sys);

// True when a window of that registered name is defined.
bool windowDefined(System& sys, std::string_view name);

}  // namespace shell
