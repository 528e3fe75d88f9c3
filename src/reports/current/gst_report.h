#pragma once
// The GST paid report: the GST paid on the open portfolio's share purchases and sales, option
// transactions and property purchases, expenses, rent and sales, of a period or of everything
// recorded, a section to each file with its total and a grand total. The three files are read
// whole before a row is laid; records marked for removal are neither listed nor counted.
#include <string>

#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

struct GstReport {
  std::string caption;  // " GST Paid Report ..." for the period or all transactions
  bool failed = false;  // a file could not be read or a total passed its range (reported): the
                        // rows laid before it stay
};

// Lays the report into `grid` from its last row down (the grid holding its three headings and
// one empty row), leaving one empty row after "Total GST Paid".
GstReport ShowGSTReport(const core::State& state, core::ErrorHost& errors, ui::Grid& grid);

}  // namespace reports
