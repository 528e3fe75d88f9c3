#include "core/file_number.h"

#include <cmath>
#include <limits>

#include "core/entry.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"

namespace core {

double ValOrInfinity(std::string_view text) {
  try {
    return rt::val(text);
  } catch (const rt::Error& e) {
    if (e.number() != rt::Error::Overflow) throw;
    const std::size_t sign = text.find_first_not_of(" \t\n");
    const bool negative = sign != std::string_view::npos && text[sign] == '-';
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
}

namespace {

bool fits(double v, NumberField field) {
  if (!std::isfinite(v)) return false;
  // The conversions' own rounding (halves to even) decides, so 32767.5 is past an Integer.
  const double whole = std::nearbyint(v);
  switch (field) {
    case NumberField::Double: return true;
    case NumberField::Single:
      return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
    case NumberField::Long:
      return whole >= std::numeric_limits<std::int32_t>::min() &&
             whole <= std::numeric_limits<std::int32_t>::max();
    case NumberField::Integer:
      return whole >= std::numeric_limits<std::int16_t>::min() &&
             whole <= std::numeric_limits<std::int16_t>::max();
    case NumberField::Amount: return static_cast<bool>(AmountOfNumber(v));
    case NumberField::Money: try { (void)rt::Currency::fromDouble(v);
      } catch (const rt::Error&) {
        return false;
      }
      return true;
  }
  return false;
}

}  // namespace

std::optional<double> FieldNumber(std::string_view text, NumberField field) {
  const double v = ValOrInfinity(text);
  if (!fits(v, field)) return std::nullopt;
  return v;
}

std::optional<double> TypedNumber(std::string_view text, NumberField field) {
  std::optional<double> v;
  try {
    v = rt::tryNumber(text);
  } catch (const rt::Error& e) {
    if (e.number() != rt::Error::Overflow) throw;
    return std::nullopt;
  }
  if (!v || !fits(*v, field)) return std::nullopt;
  return v;
}

bool TypedNumberFits(std::string_view text, NumberField field) {
  return TypedNumber(text, field).has_value();
}

bool PastMoneyRange(std::string_view text) {
  const std::optional<double> v = TypedNumber(text, NumberField::Double);
  return v && !fits(*v, NumberField::Money);
}

std::optional<rt::Currency> FieldAmount(std::string_view text) {
  const AmountReading amount = AmountOfNumber(ValOrInfinity(text));
  if (!amount) return std::nullopt;
  return amount.amount;
}

bool NumberBeyondRange(std::string_view text) {
  if (!rt::isNumeric(text)) return false;
  try {
    rt::toNumber(text);
  } catch (const rt::Error& e) {
    if (e.number() != rt::Error::Overflow) throw;
    return true;
  }
  return false;
}

std::optional<std::string> FieldText(std::string_view text, std::string_view pattern) {
  if (NumberBeyondRange(text)) return std::nullopt;
  return rt::formatText(text, pattern);
}

}  // namespace core
