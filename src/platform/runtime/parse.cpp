/*
 * Turns text into numbers by first reducing it to a plain decimal string, which Decimal reads and
 * checkedDouble turns into a double. The strict readings share numericCore, so the tests and the
 * conversions accept the same texts, while val scans for itself because it may stop early. The
 * integer and single conversions of a text go through toNumber and then the overload for a double.
 * Currency read from text stays in decimal digits throughout, so no binary rounding touches it.
 */
#include "platform/runtime/parse.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"

namespace rt {
namespace {

using detail::Decimal;

[[noreturn]] void overflow() { throw Error(Error::Overflow, "Overflow"); }
[[noreturn]] void typeMismatch() { throw Error(Error::TypeMismatch, "Type mismatch"); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The plain decimal text ("-1234.5e3") that a numeric text stands for, or nullopt. With
// `currencySign` the locale's sign may stand once before the number (outside or inside its
// sign) or after it.
std::optional<std::string> numericCore(std::string_view s, bool currencySign = false) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  s = s.substr(b, e - b);
  bool signSeen = false;
  // Takes one "$" from the front or the back, at most once over its three calls because they share
  // signSeen. "$-5" and "5$" lose it in the first two calls, "-$5" in the one after the minus. In
  // "$5$" the second one stays and fails the end check.
  auto dropSign = [&](bool front) {
    if (!currencySign || signSeen || s.empty() || (front ? s.front() : s.back()) != '$') return;
    signSeen = true;
    if (front) s.remove_prefix(1);
    else s.remove_suffix(1);
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  };
  dropSign(true);
  dropSign(false);
  std::string out;
  // Brackets replace the sign: "(5)" becomes "-5", but "(-5)" is refused because no sign is read
  // inside them.
  if (!s.empty() && s.front() == '(') {
    if (s.size() < 2 || s.back() != ')') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    out = "-";
  } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    if (s.front() == '-') out = "-";
    s.remove_prefix(1);
  }
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  dropSign(true);

  std::size_t i = 0;
  bool digits = false;
  // Whole part: digits, with commas allowed once a digit has been seen.
  while (i < s.size() && (isDigit(s[i]) || (s[i] == ',' && digits))) {
    // Commas are dropped without checking their spacing, so "1,2" reads as 12.
    if (s[i] != ',') {
      out += s[i];
      digits = true;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    out += '.';
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      out += s[i++];
      digits = true;
    }
  }
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    // An exponent mark without digits spoils the whole text here, where val would keep the number
    // before it.
    if (i == s.size() || !isDigit(s[i])) return std::nullopt;
    while (i < s.size() && isDigit(s[i])) out += s[i++];
  }
  if (i != s.size()) return std::nullopt;
  return out;
}

// Expects text already checked to hold at least one digit. A result that is not finite is raised
// as Overflow, so callers never receive an infinity.
double checkedDouble(const std::string& plain) {
  Decimal d;
  Decimal::parse(plain, d);
  double v = d.toDouble();
  if (!std::isfinite(v)) overflow();
  return v;
}

// The range is tested after rounding: for 16 bits 32767.4 fits, while 32767.5 goes to 32768 and
// overflows. The test is written as a negation so that NaN fails it too. Both limits must be exact
// as doubles, which holds for 16 and 32 bits but not for the 64-bit maximum.
template <typename Int>
Int roundToInt(double value) {
  double r = std::nearbyint(value);  // halves to even under the default rounding mode
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max())))
    overflow();
  return static_cast<Int>(r);
}

}  // namespace

double val(std::string_view text) {
  // Plain digits (a stored date key, a count) are their whole number, exactly as the decimal
  // reading below gives it for up to 15 of them.
  if (!text.empty() && text.size() <= 15) {
    // Fifteen digits fit both the integer and a double exactly. Any other character ends the loop
    // early and leaves the text to the full scan.
    std::int64_t whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) whole = whole * 10 + (text[i] - '0');
    if (i == text.size()) return static_cast<double>(whole);
  }
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  std::string plain;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') plain = "-";
    ++i;
  }
  bool digits = false;
  while (i < s.size() && isDigit(s[i])) {
    plain += s[i++];
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    plain += s[i++];
    while (i < s.size() && isDigit(s[i])) {
      plain += s[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // Looks ahead with its own index, so the exponent is added only when a digit follows: "2d3" is
    // 2000, but "2E+" is 2.
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) exp += s[j++];
      plain += exp;
    }
  }
  return checkedDouble(plain);
}

bool isNumeric(std::string_view text) { return numericCore(text).has_value(); }

// Only a text of the wrong shape gives nullopt; a well-formed number too large for a double still
// throws Overflow.
std::optional<double> tryNumber(std::string_view text) {
  auto core = numericCore(text);
  if (!core) return std::nullopt;
  return checkedDouble(*core);
}

std::optional<double> tryNumberWithCurrency(std::string_view text) {
  auto core = numericCore(text, true);
  if (!core) return std::nullopt;
  return checkedDouble(*core);
}

bool isNumericWithCurrency(std::string_view text) { return numericCore(text, true).has_value(); }

double toNumber(std::string_view text) {
  auto core = numericCore(text);
  if (!core) typeMismatch();
  return checkedDouble(*core);
}

std::int16_t cint(double value) { return roundToInt<std::int16_t>(value); }
std::int32_t clng(double value) { return roundToInt<std::int32_t>(value); }

float csng(double value) {
  // NaN needs its own test, since the comparison below is false for it.
  if (std::isnan(value)) overflow();
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) overflow();
  return static_cast<float>(value);
}

Currency ccur(double value) { return Currency::fromDouble(value); }

std::int16_t cint(std::string_view text) { return cint(toNumber(text)); }
std::int32_t clng(std::string_view text) { return clng(toNumber(text)); }
float csng(std::string_view text) { return csng(toNumber(text)); }
double cdbl(std::string_view text) { return toNumber(text); }

Currency ccur(std::string_view text) {
  auto core = numericCore(text);
  if (!core) typeMismatch();
  Decimal d;
  Decimal::parse(*core, d);
  // Rounding comes before the digits are joined without their point: "1.00015" becomes 1.0002 and
  // then raw 10002, a count of ten-thousandths.
  d.roundHalfEven(4);
  if (d.point > 16) overflow();
  // The wider integer lets the range be checked on the exact value. The sign is applied first
  // because the lowest 64-bit value has a magnitude one greater than the highest.
  __int128 raw = 0;
  for (char c : d.integerDigits() + d.fractionDigits(4)) raw = raw * 10 + (c - '0');
  if (d.negative) raw = -raw;
  if (raw > std::numeric_limits<std::int64_t>::max() ||
      raw < std::numeric_limits<std::int64_t>::min())
    overflow();
  return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

double roundEven(double value, int decimals) {
  // Infinities and NaN have no decimal digits to round and come back as they are.
  if (!std::isfinite(value)) return value;
  // 2.675 is stored slightly below that figure; at 15 digits it is an exact half again, so two
  // places give 2.68.
  Decimal d = Decimal::fromDouble(value, 15);
  d.roundHalfEven(decimals);
  return d.toDouble();
}

}  // namespace rt
