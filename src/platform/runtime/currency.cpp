#include "platform/runtime/currency.h"

#include <cmath>
#include <limits>

#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"

namespace rt {
namespace {

using Wide = __int128;

[[noreturn]] void overflow() { throw Error(Error::Overflow, "Overflow"); }

Currency checked(Wide v) {
  if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
    overflow();
  return Currency::fromRaw(static_cast<std::int64_t>(v));
}

// num / den rounded to the nearest whole number, halves to even.
Wide divideEven(Wide num, Wide den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  Wide q = num / den;
  Wide r = num % den;  // same sign as num
  Wide twice = (r < 0 ? -r : r) * 2;
  if (twice > den || (twice == den && q % 2 != 0)) q += num < 0 ? -1 : 1;
  return q;
}

}  // namespace

Currency Currency::fromInt(long long units) { return checked(Wide(units) * kScale); }

Currency Currency::fromDouble(double value) {
  if (!std::isfinite(value)) overflow();
  detail::Decimal d = detail::Decimal::fromDoubleShortest(value);
  d.roundHalfEven(4);
  if (d.point > 16) overflow();
  Wide raw = 0;
  for (char c : d.integerDigits() + d.fractionDigits(4)) raw = raw * 10 + (c - '0');
  return checked(d.negative ? -raw : raw);
}

double Currency::toDouble() const {
  return static_cast<double>(raw_) / static_cast<double>(kScale);
}

Currency Currency::operator-() const { return checked(-Wide(raw_)); }

Currency& Currency::operator+=(Currency other) {
  *this = checked(Wide(raw_) + other.raw_);
  return *this;
}

Currency& Currency::operator-=(Currency other) {
  *this = checked(Wide(raw_) - other.raw_);
  return *this;
}

Currency operator*(Currency a, Currency b) {
  return checked(divideEven(Wide(a.raw_) * b.raw_, Currency::kScale));
}

Currency operator*(Currency a, long long n) { return checked(Wide(a.raw_) * n); }

Currency operator/(Currency a, Currency b) {
  if (b.raw_ == 0) throw Error(Error::DivisionByZero, "Division by zero");
  return checked(divideEven(Wide(a.raw_) * Currency::kScale, b.raw_));
}

Currency operator/(Currency a, long long n) {
  if (n == 0) throw Error(Error::DivisionByZero, "Division by zero");
  return checked(divideEven(Wide(a.raw_), n));
}

}  // namespace rt
