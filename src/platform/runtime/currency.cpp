#include "platform/runtime/currency.h"

#include <cmath>
#include <limits>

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
  double scaled = value * static_cast<double>(kScale);
  // 2^63 is exactly representable and doubles that large are whole numbers, so this one test
  // also keeps the rounded value in range (and rejects NaN).
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) overflow();
  double r = std::nearbyint(scaled);  // the default rounding mode takes halves to even
  return fromRaw(static_cast<std::int64_t>(r));
}

double Currency::toDouble() const { return static_cast<double>(raw_) / static_cast<double>(kScale); }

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
