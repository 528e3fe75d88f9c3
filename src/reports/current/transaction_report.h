#pragma once
// The transaction report: every purchase parcel and sale of the open portfolio's trading file,
// for all time or one period, grouped by code with each code's net holding; and its re-lay as
// a block of buys and a block of sells, each in date order with its own totals.
#include <string>
#include <vector>

#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

struct TransactionReport {
  std::string caption;
  // The period as d/m/yy, when one applies.
  std::string startText, endText;
  // The stored date key (yyyymmdd) of each grid row from row 1, empty for rows that are no
  // buy or sell: what the re-lay sorts on, since a d/m/yy text cannot tell 1925 from 2025.
  std::vector<std::string> dateKeys;
  // A file could not be read (nothing laid), or a figure left the range of money part way
  // (the rows before it laid); either was reported.
  bool failed = false;
};

// Lays the report from row 1 of `grid`, which holds the headings, 12 columns and one empty row.
// Both files are read whole before any row is laid. Records marked for removal are left out.
// On the window's first build the total rows are made half as tall again.
TransactionReport ShowTrans(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                            bool firstBuild);

enum class Relay { Done, NotEnough };

// Re-lays the report in `grid` as buys then sells. `dateKeys` are the keys of the grid's rows
// (as ShowTrans or an earlier re-lay left them) and are replaced by those of the new layout.
// The buy and the sell rows are written first, one line each, to TempFolder & "Temp.Wk3" and
// "Temp.Wk4". With fewer than three rows it answers NotEnough and touches nothing.
Relay ListBuysAndSells(const core::State& state, ui::Grid& grid,
                       std::vector<std::string>& dateKeys);

}  // namespace reports
