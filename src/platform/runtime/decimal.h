#pragma once
// The decimal form of a number that formatting and rounding work on. The original runtime
// turns a double into decimal text of 15 significant digits (a single of 7) before it
// formats or rounds it, and then rounds that decimal text; doing the same here is what makes
// 2.675 format as 2.68 with two decimals, as a person reading the figure expects.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt::detail {

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
  int point = 0;       // value = 0.<digits> x 10^point

  bool isZero() const { return digits.empty(); }

  static Decimal fromDouble(double v, int significant = 15);
  // The shortest decimal that reads back as the same double (0.1 + 0.2 is 0.30000000000000004).
  static Decimal fromDoubleShortest(double v);
  static Decimal fromInt(std::int64_t v, int scale = 0);  // v / 10^scale, exactly
  // Parses plain decimal text (optional sign, digits, one point, optional exponent); no
  // blanks or other characters. Returns false when the text is not of that form.
  static bool parse(std::string_view text, Decimal& out);

  // Rounds to `decimals` places after the point (negative rounds to tens, hundreds, ...).
  void roundAwayFromZero(int decimals);
  void roundHalfEven(int decimals);
  void shift(int places) {
    if (!isZero()) point += places;
  }  // multiply by 10^places

  std::string integerDigits() const;            // "" when the whole part is 0
  std::string fractionDigits(int count) const;  // exactly `count` digits, truncated
  double toDouble() const;
  // Plain text as the runtime's conversion to text writes it: no exponent while the
  // decimal exponent lies in -5 < e < maxExponent, else d.dddE+XX; "0" for zero;
  // leadingZero false gives ".5" instead of "0.5".
  std::string toText(int maxExponent, bool leadingZero) const;

 private:
  void normalize();
  void roundAt(int decimals, bool halfEven);
};

}  // namespace rt::detail
