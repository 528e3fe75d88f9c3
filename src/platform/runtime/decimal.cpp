#include "platform/runtime/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt::detail {

void Decimal::normalize() {
  std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    digits.clear();
    point = 0;
    negative = false;
    return;
  }
  digits.erase(0, lead);
  point -= static_cast<int>(lead);
  digits.erase(digits.find_last_not_of('0') + 1);
}

Decimal Decimal::fromDouble(double v, int significant) {
  Decimal d;
  if (v == 0 || !std::isfinite(v)) return d;
  // The same digits as printf's "%.*e" (both round correctly), without its locale and
  // stream machinery: reports format a double for many of their cells.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific,
                           significant - 1);
  *res.ptr = '\0';
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  d.digits.reserve(static_cast<std::size_t>(significant));
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  int exp = *p == 'e' ? std::atoi(p + 1) : 0;
  d.point = exp + 1;
  d.normalize();
  return d;
}

Decimal Decimal::fromDoubleShortest(double v) {
  Decimal d;
  if (v == 0 || !std::isfinite(v)) return d;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  *res.ptr = '\0';
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
  d.normalize();
  return d;
}

Decimal Decimal::fromInt(std::int64_t v, int scale) {
  Decimal d;
  d.negative = v < 0;
  // Work on the unsigned magnitude so the most negative value keeps its digits.
  std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  d.digits = std::to_string(mag);
  d.point = static_cast<int>(d.digits.size()) - scale;
  d.normalize();
  return d;
}

bool Decimal::parse(std::string_view s, Decimal& out) {
  Decimal d;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  bool anyDigit = false, seenPoint = false;
  int intDigits = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      d.digits += c;
      anyDigit = true;
      if (!seenPoint) ++intDigits;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  long exp = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      if (exp < 100000) exp = exp * 10 + (s[i] - '0');
    }
    if (neg) exp = -exp;
  }
  if (i != s.size()) return false;
  d.point = intDigits + static_cast<int>(exp);
  d.normalize();
  out = d;
  return true;
}

void Decimal::roundAt(int decimals, bool halfEven) {
  if (isZero()) return;
  long keep = static_cast<long>(point) + decimals;  // digits kept
  if (keep >= static_cast<long>(digits.size())) return;
  if (keep < 0) {  // every digit lies below the rounding place, even the first: result 0
    digits.clear();
    normalize();
    return;
  }
  char next = digits[keep];
  bool up;
  if (next > '5') {
    up = true;
  } else if (next < '5') {
    up = false;
  } else if (!halfEven || keep + 1 < static_cast<long>(digits.size())) {
    up = true;  // an exact half away from zero, or more than a half
  } else {
    up = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
  }
  digits.resize(keep);
  if (up) {
    long j = keep - 1;
    while (j >= 0 && digits[j] == '9') digits[j--] = '0';
    if (j >= 0) {
      ++digits[j];
    } else {
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  bool neg = negative;
  normalize();
  if (!isZero()) negative = neg;
}

void Decimal::roundAwayFromZero(int decimals) { roundAt(decimals, false); }
void Decimal::roundHalfEven(int decimals) { roundAt(decimals, true); }

std::string Decimal::integerDigits() const {
  if (point <= 0) return "";
  std::string s = digits.substr(0, static_cast<std::size_t>(point));
  s.append(static_cast<std::size_t>(point) - s.size(), '0');
  return s;
}

std::string Decimal::fractionDigits(int count) const {
  std::string s;
  for (int k = 0; k < count; ++k) {
    long idx = static_cast<long>(point) + k;  // digit k+1 after the point
    s += idx >= 0 && idx < static_cast<long>(digits.size()) ? digits[idx] : '0';
  }
  return s;
}

double Decimal::toDouble() const {
  if (isZero()) return 0;
  std::string s = negative ? "-0." : "0.";
  s += digits;
  s += 'e';
  s += std::to_string(point);
  return std::strtod(s.c_str(), nullptr);
}

std::string Decimal::toText(int maxExponent, bool leadingZero) const {
  if (isZero()) return "0";
  std::string s = negative ? "-" : "";
  int e = point - 1;  // exponent of the first digit
  if (e > -5 && e < maxExponent) {
    std::string whole = integerDigits();
    s += whole.empty() && leadingZero ? "0" : whole;
    int frac = static_cast<int>(digits.size()) - point;
    // Appended piece by piece: `"." + text` makes GCC 12 at -O3 warn of an overlapping copy
    // that cannot happen (-Wrestrict), and the release build treats warnings as errors.
    if (frac > 0) {
      s += '.';
      s += fractionDigits(frac);
    }
    return s;
  }
  s += digits[0];
  if (digits.size() > 1) {
    s += '.';
    s.append(digits, 1);
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  return s + buf;
}

}  // namespace rt::detail
