#include "core/dates_numbers.h"

#include <cmath>

#include "core/state.h"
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

// Which of the two quantity patterns serves `number`, or none when the quantity is beyond the
// 32-bit range the original's conversion allows (the caller then shows "0").
const std::string_view* qtyPattern(double number) {
  try {
    (void)rt::clng(number);
  } catch (const rt::Error&) {
    return nullptr;
  }
  const double r = rt::roundEven(number, 4);
  return r == std::floor(r) ? &kWholeQty : &kPartQty;
}

}  // namespace

long DateKeyNumber(std::string_view key) {
  if (key.size() == 8) {
    long value = 0;
    for (const char c : key) {
      if (c < '0' || c > '9') return static_cast<long>(rt::val(key));
      value = value * 10 + (c - '0');
    }
    return value;
  }
  return static_cast<long>(rt::val(key));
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
  // A fixed-point quantity within the 32-bit range is whole exactly when its four places are
  // zero, which spares rounding it through a decimal text (a list shows one for every row).
  // A whole positive quantity in the 32-bit range shows as its figures: lists show thousands.
  if (value.raw() > 0 && value.raw() % 10000 == 0 && value.raw() / 10000 <= 2147483647)
    return std::to_string(value.raw() / 10000);
  const std::string_view* pattern = &kWholeQty;
  try {
    (void)rt::clng(value.toDouble());
  } catch (const rt::Error&) {
    pattern = nullptr;
  }
  if (pattern && value.raw() % 10000 != 0) pattern = &kPartQty;
  if (!pattern) return "0";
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
