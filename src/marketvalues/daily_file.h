#pragma once
// The automatic daily market value file: the prices of the last weekday before today, taken
// from the charting data of the source the last update used (3 or 5), made once per target
// date. The file appears at once with every line it will hold, or not at all.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"

#include "platform/runtime/dates.h"

namespace services {
class System;
}

namespace marketvalues {

// The weekday the file is made for: Friday from a Saturday, Sunday or Monday, else yesterday.
rt::Date DailyTargetDate(rt::Date today);

// The file's text for the codes, in their order: "CODE,price" for a price found above 0,
// "CODE," otherwise; nothing when no code has a record of the day. `ignoreErrors` (source 3)
// gives a chart file that cannot be read no price; otherwise that file stops the text where it
// stands: the lines before it are kept, with `failure` saying why.
struct DailyText {
  bool found = false;
  std::string text;
  std::optional<rt::Error> failure;
};
DailyText MakeDailyText(const std::vector<std::string>& codes, const std::string& chartFolder,
                        const std::string& dateKey, bool ignoreErrors);

// Run by the market value file picker's first opening with the preference on.
void AutoUpdateFromChartData(services::System& sys);

}  // namespace marketvalues
