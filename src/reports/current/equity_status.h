#pragma once
// The current equity status report: the holdings and short sells by code at the prices of one
// market value file, with their totals, stop-loss marks and graph rows, then the sales and the
// dividends of the year up to the file's date. Each file the report needs is read once.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/report_cells.h"
#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

class GraphTable;

// From 1 July of the year that ends at or after the valuation date (day first) to that date,
// both as yyyymmdd numbers, the start also as "d/m/yy". Zeros when the date cannot be read.
struct YearToDate {
  std::int32_t start = 0, end = 0;
  std::string startText;
};
YearToDate YearToDateOf(std::string_view valuationDate);

// The stop-loss legend for the portfolio's setting: the captions of the two marks' labels
// (shown only for a setting other than 0) and of the legend's title.
struct StopLossLegend {
  bool active = false;
  std::string title, reached, near;
};
StopLossLegend StopLossLegendFor(int stopLoss);

struct EquityStatus {
  std::string caption;
  int lastReportRow = 0;
  std::vector<std::string> unpriced;  // held or shorted codes the price file does not list
  bool failed = false;                // a file failed part way (reported); the rows so far stay
  bool noPrices = false;              // the price file is not there (reported): nothing built
};

// Builds the report into `grid`, which holds the headings and one empty row, pricing every
// code from `mvFileName` in the market values folder and reading the live files or, without
// UseCurrentHoldings, the recalculated copies. Records marked for removal are not counted.
EquityStatus ShowEQYStatus(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                           GraphTable& graph, std::string_view mvFileName);

}  // namespace reports
