#pragma once
// Print of the current-status reports: the page set-up each report prints with, from one table
// by report name, then the grid's own printing with its print dialog.
#include <string>
#include <string_view>

#include "platform/ui/grid.h"

namespace services {
class System;
}

namespace reports {

// How a report prints.
struct ReportPrint {
  bool titleRow;     // row 2 repeats at the top of every page; the bottom margin is the grid's
  bool toReportRow;  // without a selection, rows 1 to the report's last row rather than MaxRow
};
// The way `reportType` prints, or nullptr for a name the window does not serve.
const ReportPrint* ReportPrintOf(std::string_view reportType);

// Prints the report of `grid`: `caption` is the window's, `lastReportRow` where a report that
// stops short of MaxRow ends. A selection of more than one row prints only those rows.
void PrintCurrentReport(services::System& sys, ui::Grid& grid, std::string_view reportType,
                        const std::string& caption, int lastReportRow);

}  // namespace reports
