#pragma once
// Money, quantities and sale prices are held as the original's currency type: a signed
// 64-bit count of ten-thousandths. Stored records carry the raw count, so raw()/fromRaw()
// are the record layer's way in and out. Arithmetic that leaves the range fails with the
// original's overflow error (rt::Error 6) instead of wrapping.
#include <compare>
#include <cstdint>

namespace rt {

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;

  static constexpr Currency fromRaw(std::int64_t raw) { return Currency(raw); }
  // Whole units, exactly (throws Overflow beyond the range).
  static Currency fromInt(long long units);
  // Rounds to four decimals, halves to even, as the original's conversion does. The double is
  // taken as the shortest decimal that reads back as it, so 0.00015 is the half it was
  // written as (0.0002) while 123456789012.3456 keeps all its digits. Throws Overflow beyond
  // the range and for infinity or NaN.
  static Currency fromDouble(double value);

  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const;
  constexpr bool isZero() const { return raw_ == 0; }
  constexpr bool isNegative() const { return raw_ < 0; }

  friend constexpr auto operator<=>(Currency, Currency) = default;

  Currency operator-() const;
  // Inline: reports add thousands of amounts to their totals.
  Currency& operator+=(Currency other) {
    std::int64_t sum;
    if (__builtin_add_overflow(raw_, other.raw_, &sum)) overflowed();
    raw_ = sum;
    return *this;
  }
  Currency& operator-=(Currency other) {
    std::int64_t difference;
    if (__builtin_sub_overflow(raw_, other.raw_, &difference)) overflowed();
    raw_ = difference;
    return *this;
  }
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }
  // Exact product rounded to four decimals, halves to even.
  friend Currency operator*(Currency a, Currency b);
  friend Currency operator*(Currency a, long long n);
  friend Currency operator*(long long n, Currency a) { return a * n; }
  // Quotient rounded to four decimals, halves to even; dividing by zero throws rt::Error 11.
  friend Currency operator/(Currency a, Currency b);
  friend Currency operator/(Currency a, long long n);

 private:
  constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
  [[noreturn]] static void overflowed();
  std::int64_t raw_ = 0;
};

}  // namespace rt
