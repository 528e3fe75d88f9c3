#pragma once
// The unrealised capital gains report ("value if sold"): every parcel held, priced from one
// market value file, with its brokerage on sale, net value, gain, gain less the discount and
// indexed gain, a sub-total per run of one code and the totals. Each file is read once.
#include <string_view>

#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

struct GainsSettings {
  std::string_view mvFileName;    // in the market values folder
  std::string_view valuationKey;  // yyyymmdd of that file's date
  float brokeragePercent = 0;     // the window's copy, taken at its first build
  bool firstBuild = true;         // sub-total rows stand half as high again as row 1
};

struct UnrealisedGains {
  int normalRowHeight = 0;
  bool failed = false;    // a file failed part way (reported); the rows so far stay
  bool noPrices = false;  // the price file is not there (reported): nothing built
};

// Builds the report into `grid`, which holds the headings and one empty row. Records marked
// for removal are not counted.
UnrealisedGains ShowHowMuch(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                            const GainsSettings& settings);

}  // namespace reports
