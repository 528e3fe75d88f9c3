/*
 * Turns stored dates and amounts into the text the list cells show, rounds an amount to what its
 * cell shows, and paints the heading and item cells. The painting functions select a range first
 * and then style that selection, so calling one moves the grid's selection.
 */
#include "txnlist/list_look.h"

#include "core/dates_numbers.h"
#include "core/state.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"

namespace txnlist {

std::string ListDate(std::string_view key) {
  if (rt::trim(key).empty()) return {};
  return core::ShortDate(key);
}

std::string AmountText(rt::Currency value) { return core::MoneyText(value); }

// The format puts a blank after a positive sum where a negative one has its closing bracket; the
// trim drops it.
std::string BracketedSum(rt::Currency sum) { return rt::trim(rt::format(sum, kBracketed)); }

rt::Currency Shown(rt::Currency value) {
  // The format rounds to cents, half away from zero, and a text of up to 15 digits reads back
  // as the very cents it shows; only a larger amount goes through its text.
  constexpr std::int64_t kReadsBack = 1'000'000'000'000'000;  // 10^11 dollars
  const std::int64_t raw = value.raw();
  if (raw > -kReadsBack && raw < kReadsBack) {
    std::int64_t cents = raw / 100;
    // Division truncates toward zero, so rest carries the sign of the value and each sign needs
    // its own test: raw 12350 (1.235) gives 123 cents and rest 50, hence 1.24, and -12350 gives
    // -1.24.
    const std::int64_t rest = raw % 100;
    if (rest >= 50) ++cents;
    else if (rest <= -50) --cents;
    return rt::Currency::fromRaw(cents * 100);
  }
  return rt::Currency::fromDouble(rt::val(rt::format(value, kAmount)));
}

double Font2Size(const core::State& state) { return rt::val(state.Font2Size); }

void HeadingBlock(ui::Grid& grid, const core::State& state, int c1, int c2) {
  grid.SetSelection(1, c1, 1, c2);
  grid.SetFillPattern(1, kHeadingGrey, kHeadingGrey);
  grid.SetBorder(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  grid.SetFont(rt::trim(state.Font2Name), Font2Size(state), false, false, false, false, 0);
}

void ItemColumnLook(ui::Grid& grid) {
  grid.SetSelection(1, 1, grid.maxRow(), 1);
  grid.SetFillPattern(1, ui::rgb(192, 192, 192), ui::rgb(255, 255, 255));
  grid.SetBorder(1, 1, 1, 1, 1, 0, 0, kHeadingGrey, kHeadingGrey, kHeadingGrey, kHeadingGrey);
}

void DividendItemColumnLook(ui::Grid& grid) {
  grid.SetSelection(1, 1, grid.maxRow(), 1);
  grid.SetFillPattern(1, kEditedShade, kEditedShade);
  grid.SetBorder(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
}

}  // namespace txnlist
