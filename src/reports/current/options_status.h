#pragma once
// The current options status report: the open bought and written calls and puts of the
// portfolio, one row per run of an option code, priced from one market value file, with the
// sections' totals, stop-loss marks and a graph row per bought position. Each file is read once.
#include <string_view>

#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

class GraphTable;

struct OptionsStatus {
  bool failed = false;    // a file failed part way (reported); the rows so far stay
  bool noPrices = false;  // the price file is not there (reported): nothing built
};

// Builds the report into `grid`, which holds the headings and one empty row, from the live
// options file. Records marked for removal are not counted; a missing file is not created.
OptionsStatus ShowOptStatus(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                            GraphTable& graph, std::string_view mvFileName);

}  // namespace reports
