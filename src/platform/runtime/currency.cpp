#include "platform/runtime/currency.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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
  if (value == 0) return Currency{};
  // Below 1e12 ten-thousandths the product is within 2.2e-4 of the shortest decimal's (two
  // roundings of a double's precision), so one more than 1e-3 from a half rounds as that
  // decimal does, without writing it: reports convert thousands of figures.
  const double scaled = value * 10000;
  if (std::fabs(scaled) < 1e12) {
    const double below = std::floor(scaled);
    const double part = scaled - below;
    if (std::fabs(part - 0.5) > 1e-3)
      return Currency::fromRaw(static_cast<std::int64_t>(part < 0.5 ? below : below + 1));
  }
  // The shortest decimal that reads back as the value, rounded half to even at four places:
  // the decimal form's steps worked on its digits in place, as reports convert many figures.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text - 1, value,
                                     std::chars_format::scientific);
  *written.ptr = '\0';
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[32];
  int n = 0;
  for (; p < written.ptr && *p != 'e'; ++p)
    if (*p != '.') digits[n++] = *p;
  while (n > 0 && digits[n - 1] == '0') --n;
  const int point = std::atoi(p + 1) + 1;  // value = 0.digits x 10^point
  if (point > 16) overflow();
  const int keep = point + 4;  // digits down to the fourth place
  if (keep < 0) return Currency{};
  int used = n;
  bool up = false;
  if (keep < n) {
    const char next = digits[keep];
    up = next > '5' ||
         (next == '5' && (keep + 1 < n || (keep > 0 && (digits[keep - 1] - '0') % 2 == 1)));
    used = keep;
  }
  Wide raw = 0;
  for (int i = 0; i < used; ++i) raw = raw * 10 + (digits[i] - '0');
  for (int i = used; i < keep; ++i) raw *= 10;
  if (up) ++raw;
  return checked(negative ? -raw : raw);
}

double Currency::toDouble() const {
  return static_cast<double>(raw_) / static_cast<double>(kScale);
}

Currency Currency::operator-() const { return checked(-Wide(raw_)); }

void Currency::overflowed() { overflow(); }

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
