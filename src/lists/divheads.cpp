/*
 * Turns the ten headings and their flags into settings values and saves them, updating the state's
 * table on the way.
 */
#include "lists/divheads.h"

#include "core/settings.h"
#include "core/state.h"
#include "platform/runtime/strings.h"

namespace lists {

std::string StoredHeading(std::string_view heading) {
  std::string out;
  for (char c : heading)
    if (c != ',') out += c;
  // Trimmed after the commas go, so a blank beside an edge comma goes too: "Bonus ," gives
  // "Bonus".
  return rt::trim(out);
}

std::string DividendHeadingValue(std::string_view heading, bool include) {
  return StoredHeading(heading) + ", " + (include ? "1" : "0");
}

std::optional<core::Failure> SaveDividendHeadings(
    core::State& state, const std::array<DividendHeading, kDividendHeadings>& headings) {
  std::vector<core::Setting> keys;
  for (int i = 0; i < kDividendHeadings; ++i) {
    const auto& h = headings[i];
    // The state changes before the write, so the new headings stay in the state even when the
    // write fails.
    state.ExtendedDividendHeadings[i][0] = StoredHeading(h.heading);
    state.ExtendedDividendHeadings[i][1] = h.include ? " 1" : " 0";
    keys.push_back({state.CurrentPortfolio, "Div" + std::to_string(i),
                    DividendHeadingValue(h.heading, h.include)});
  }
  // Ten keys a rewrite each left headings half saved when one failed.
  return core::WriteSettings(core::PortfolioIniPath(state), keys);
}

}  // namespace lists
