#include "core/dates_numbers.h"

#include <cmath>
#include <cstdint>

#include "core/state.h"
#include "platform/files/bytes.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace core {

std::string DateToDisplay(std::string_view key) {
  return rt::mid(key, 7, 2) + "/" + rt::mid(key, 5, 2) + "/" + rt::left(key, 4);
}

std::string DateToKey(std::string_view display) {
  return rt::right(display, 4) + rt::mid(display, 4, 2) + rt::left(display, 2);
}

namespace {

constexpr std::string_view kWholeQty = "#########";
constexpr std::string_view kPartQty = "#####0.####";

// Which of the two quantity patterns serves `number`, or none when it is no number at all (the
// caller then shows "0"). A quantity past the 32-bit range is shown as it is: a lot of three
// thousand million units shown as 0 would be sold, listed and valued as none.
const std::string_view* qtyPattern(double number) {
  if (!std::isfinite(number)) return nullptr;
  const double r = rt::roundEven(number, 4);
  return r == std::floor(r) ? &kWholeQty : &kPartQty;
}

}  // namespace

bool KeyFigures(std::string_view key, long& number) {
  if (key.size() != 8) return false;
  // Reports read a date key from every record: the eight figures are checked and read as one
  // word (the first figure in its lowest byte), three multiplications for the number.
  const std::uint64_t word = files::LittleEndianAt<8>(key.data());
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kZeros = 0x3030303030303030ull;
  if ((word & kHigh) != kZeros || ((word + 0x0606060606060606ull) & kHigh) != kZeros) return false;
  std::uint64_t v = word & 0x0F0F0F0F0F0F0F0Full;
  v = (v * 2561) >> 8;                                          // pairs of figures
  v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;            // fours
  v = ((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;  // all eight
  number = static_cast<long>(v);
  return true;
}

namespace {

// Whether the figures of a key name a day a date can hold, checked without making the date.
bool namesDay(long number) {
  const int year = static_cast<int>(number / 10000), month = static_cast<int>(number / 100 % 100),
            day = static_cast<int>(number % 100);
  if (year < 100 || day < 1) return false;
  // Every month has a 28th: the calendar is asked only past it.
  return day <= 28 ? month >= 1 && month <= 12 : day <= rt::daysInMonth(year, month);
}

}  // namespace

bool IsDayKey(std::string_view key) {
  long number = 0;
  return KeyFigures(key, number) && namesDay(number);
}

std::string ShortDate(rt::Date date) { return rt::formatDate(date, "d/m/yy"); }

std::string ShortDate(std::string_view key, IfNoDate otherwise) {
  if (!IsDayKey(key)) {
    switch (otherwise) {
      case IfNoDate::Cut: return DateToDisplay(key);
      case IfNoDate::Blank: return {};
      case IfNoDate::AsGiven: return std::string(key);
    }
  }
  // Most rows of a report show a date or two: written from the key's own characters, a day
  // or month without its leading nought.
  char text[8];
  char* at = text;
  if (key[6] != '0') *at++ = key[6];
  *at++ = key[7];
  *at++ = '/';
  if (key[4] != '0') *at++ = key[4];
  *at++ = key[5];
  *at++ = '/';
  *at++ = key[2];
  *at++ = key[3];
  return std::string(text, at);
}

std::optional<rt::Date> DateOfText(std::string_view text) {
  const std::string t = rt::trim(text);
  if (t.empty()) return std::nullopt;
  return rt::parseDate(t);
}

std::string ShortDateOfText(std::string_view text, IfNoDate otherwise) {
  if (const auto date = DateOfText(text)) return ShortDate(*date);
  return otherwise == IfNoDate::AsGiven ? std::string(text) : std::string();
}

long DateKeyNumber(std::string_view key) {
  long number = 0;
  return KeyFigures(key, number) ? number : static_cast<long>(rt::val(key));
}

bool BoughtBy(std::string_view buyDate, long dayKey) { return DateKeyNumber(buyDate) <= dayKey; }

std::string MoneyText(rt::Currency value) {
  const std::int64_t raw = value.raw();
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw)
                                          : static_cast<std::uint64_t>(raw);
  const std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  char buf[32];
  char* const end = buf + sizeof buf;
  char* at = end;
  *--at = static_cast<char>('0' + cents % 10);
  *--at = static_cast<char>('0' + cents / 10 % 10);
  *--at = '.';
  for (std::uint64_t whole = cents / 100; whole > 0; whole /= 10)
    *--at = static_cast<char>('0' + whole % 10);
  if (raw < 0) *--at = '-';
  return std::string(at, end);
}

std::string FormatQty(double value) {
  const auto* pattern = qtyPattern(value);
  if (!pattern) return "0";
  try {
    return rt::format(value, *pattern);
  } catch (const rt::Error&) {
    return "0";
  }
}

std::string FormatQty(rt::Currency value) {
  // A fixed-point quantity is whole exactly when its four places are zero, which spares
  // rounding it through a decimal text (a list shows one for every row). A whole positive
  // quantity shows as its figures: lists show thousands.
  if (value.raw() > 0 && value.raw() % 10000 == 0) return std::to_string(value.raw() / 10000);
  const std::string_view* pattern = value.raw() % 10000 != 0 ? &kPartQty : &kWholeQty;
  try {
    return rt::format(value, *pattern);
  } catch (const rt::Error&) {
    return "0";
  }
}

std::string FormatQty(std::string_view value) {
  const auto* pattern = qtyPattern(rt::val(value));
  if (!pattern) return "0";
  try {
    return rt::formatText(value, *pattern);
  } catch (const rt::Error&) {
    return "0";
  }
}

void SetNumberFormats(State& state) {
  if (state.FiveDecimals) {
    state.CostFormat = "########.00000";
    state.PriceFormat = "#######.00###";
    state.ReportPriceFormat = "######0.00###";
    state.UnitCostFormat = "########.00####";
    state.SignedAmountFormat = "########.00000 ;(########.00000)";
  } else {
    state.CostFormat = "########.0000";
    state.PriceFormat = "#######.00##";
    state.ReportPriceFormat = "######0.00##";
    state.UnitCostFormat = "########.00###";
    state.SignedAmountFormat = "########.0000 ;(########.0000)";
  }
}

}  // namespace core
