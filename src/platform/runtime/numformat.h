#pragma once
// Numbers as text, the way the original runtime writes them: pattern formatting ("#", "0",
// ".", ",", "%", sections split by ";", literals), the plain conversion to text, and the
// Str form with its sign blank.
//
// A double is first taken as its decimal text of 15 significant digits (a single: 7), as the
// original runtime does, and that decimal value is then rounded to the pattern's places,
// halves away from zero: 2.675 with "0.00" gives 2.68 and 0.125 with "0.##" gives 0.13.
// Currency and whole numbers are formatted from their exact decimal value.
//
// Pattern rules (each pattern the system uses is tested):
// - "0" is a digit always shown; "#" a digit shown only when significant, so a whole part of
//   zero shows nothing ("#######.00##" gives .50 for 0.5, "#########" gives "" for 0). The
//   whole part is always written in full however few positions the pattern has.
// - "." is the point, always written, even with no digit after it ("##0.#" gives "1." for 1).
//   After it, "0" places are always filled and "#" places only while not trailing zeros.
// - "," between digit positions of the whole part groups it by thousands; commas just before
//   the point (or the end) divide the value by 1,000 each.
// - "%" multiplies the value by 100 and is written as "%"; "\x" writes x literally ("\%" is a
//   percent sign without the multiplication); text in double quotes is literal; every other
//   character (blank, brackets, "$", "-") is copied as it stands.
// - Sections split by ";": the first serves positive values and zero, the second negative
//   values, written without their sign; a third serves zero. The section is chosen by the
//   value before rounding, so -0.001 with "0.00;(0.00)" gives "(0.00)" as in the original.
//   With one section (or an empty second one) a negative value gets a leading minus sign.
// - An empty pattern gives the plain text of toText().
// Scientific ("0.00E+00"), "?" and named formats ("Standard", "Fixed", ...) are not supported;
// the system uses none of them.
#include <concepts>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"

namespace rt {

std::string format(double value, std::string_view pattern);
std::string format(Currency value, std::string_view pattern);
std::string formatSingle(float value, std::string_view pattern);
std::string formatInteger(long long value, std::string_view pattern);
template <std::integral T>
std::string format(T value, std::string_view pattern) {
  return formatInteger(static_cast<long long>(value), pattern);
}
// Text that reads as a number (isNumeric) is formatted as that number; any other text comes
// back unchanged, as the original's formatting of a text does.
std::string formatText(std::string_view text, std::string_view pattern);

// The plain conversion to text (the original's CStr): up to 15 significant digits for a
// double and 7 for a single, trailing zeros dropped, "0.5" with its leading zero, exponent form
// ("1E+15", "1.5E-07") for magnitudes from 1E15 (single: 1E7) up or below 1E-4. Currency
// gives its exact value with up to four decimals.
std::string toText(double value);
std::string toText(Currency value);
std::string toTextSingle(float value);
std::string toTextInteger(long long value);
template <std::integral T>
std::string toText(T value) {
  return toTextInteger(static_cast<long long>(value));
}

// The Str form: as toText, but a non-negative number starts with a blank and a number below
// one has no digit before the point (Str(0.5) is " .5", Str(-0.25) is "-.25", Str(0) is " 0").
std::string str(double value);
std::string str(Currency value);
std::string strSingle(float value);
std::string strInteger(long long value);
template <std::integral T>
std::string str(T value) {
  return strInteger(static_cast<long long>(value));
}

// The text of the figure formatted last with one pattern: rows in a run often repeat their
// figures (a code's prices, costs and index numbers), and such a figure is formatted once for
// them all. The pattern must outlive the object.
template <class Figure>
class LastText {
 public:
  explicit LastText(std::string_view pattern) : pattern_(pattern) {}
  const std::string& operator()(Figure figure) {
    if (!any_ || !same(figure)) {
      text_ = text(figure);
      last_ = figure;
      any_ = true;
    }
    return text_;
  }

 private:
  bool same(Currency figure) const { return figure.raw() == last_.raw(); }
  bool same(float figure) const { return std::memcmp(&figure, &last_, sizeof figure) == 0; }
  std::string text(Currency figure) const { return format(figure, pattern_); }
  std::string text(float figure) const { return formatSingle(figure, pattern_); }
  std::string_view pattern_;
  bool any_ = false;
  Figure last_{};
  std::string text_;
};

}  // namespace rt
