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
  // A real date's eight digits, as nearly every stored key is, are cut up where they stand.
  if (key.size() == 8 && key.find_first_not_of("0123456789") == std::string_view::npos) {
    const auto number = [&](std::size_t at, std::size_t n) {
      int v = 0;
      for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (key[i] - '0');
      return v;
    };
    const int y = number(0, 4), m = number(4, 2), d = number(6, 2);
    if (y >= 100 && m >= 1 && m <= 12 && d >= 1 && d <= rt::daysInMonth(y, m)) {
      std::string out;
      if (d >= 10) out += static_cast<char>('0' + d / 10);
      out += static_cast<char>('0' + d % 10);
      out += '/';
      if (m >= 10) out += '1';
      out += static_cast<char>('0' + m % 10);
      out += '/';
      out += static_cast<char>('0' + y / 10 % 10);
      out += static_cast<char>('0' + y % 10);
      return out;
    }
  }
  if (rt::trim(key).empty()) return {};
  if (auto d = rt::fromKey(key)) return core::ShortDate(*d);
  return core::DateToDisplay(key);
}

std::string AmountText(rt::Currency value) {
  // Cents rounded half away from zero; no digit before the point for less than a dollar; the
  // sign is the value's own, so a negative amount that rounds to nothing shows "-.00".
  const std::int64_t raw = value.raw();
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw)
                                          : static_cast<std::uint64_t>(raw);
  const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  *--p = static_cast<char>('0' + cents % 10);
  *--p = static_cast<char>('0' + cents / 10 % 10);
  *--p = '.';
  for (std::uint64_t whole = cents / 100; whole > 0; whole /= 10)
    *--p = static_cast<char>('0' + whole % 10);
  if (raw < 0) *--p = '-';
  return std::string(p, end);
}

std::string BracketedSum(rt::Currency sum) { return rt::trim(rt::format(sum, kBracketed)); }

rt::Currency Shown(rt::Currency value) {
  // The format rounds to cents, half away from zero, and a text of up to 15 digits reads back
  // as the very cents it shows; only a larger amount goes through its text.
  constexpr std::int64_t kReadsBack = 1'000'000'000'000'000;  // 10^11 dollars
  const std::int64_t raw = value.raw();
  if (raw > -kReadsBack && raw < kReadsBack) {
    std::int64_t cents = raw / 100;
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

}  // namespace txnlist
