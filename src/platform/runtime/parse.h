#pragma once
// Reading numbers from text, and the original runtime's conversions between number kinds.
//
// Three readings serve different windows:
// - val(): the leading number of a text (the original's Val). Blanks, tabs and line feeds are
//   skipped wherever they stand; then an optional sign, digits, one point, digits and an
//   optional exponent (E or D); reading stops at the first other character. A text without a
//   number gives 0: " 12abc" is 12, "1,000" is 1, "(5)" is 0, "" is 0.
// - isNumeric(): the looser test of a whole text (the original's IsNumeric): blanks around it,
//   a leading sign or enclosing brackets (a negative number), thousands separators between
//   digits of the whole part, a point, an exponent. "1,000", "(5)", "-1.5", "1E40" and ".5"
//   are numbers; "", ".", "12a", "1O" and "$5" are not.
// - toNumber(): the value of a text that passes isNumeric (brackets make it negative).
//
// Conversions round halves to even, as the original's do (cint(2.5) is 2, cint(3.5) is 4),
// and fail with rt::Error 6 (Overflow) beyond their type's range; a text that is not a number
// fails with rt::Error 13 (Type mismatch).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/runtime/currency.h"

namespace rt {

double val(std::string_view text);

bool isNumeric(std::string_view text);
std::optional<double> tryNumber(std::string_view text);  // nullopt when not numeric
double toNumber(std::string_view text);  // Error 13 when not numeric, 6 when too large
// The same test and value with the locale's currency sign allowed once, before the number or
// its sign, between its sign and digits, or after it: "$100000", "-$5", "5$" (a calculator's
// boxes, where a person may type an amount as written).
bool isNumericWithCurrency(std::string_view text);
std::optional<double> tryNumberWithCurrency(std::string_view text);  // Error 6 when too large

std::int16_t cint(double value);
std::int32_t clng(double value);
float csng(double value);
Currency ccur(double value);
std::int16_t cint(std::string_view text);
std::int32_t clng(std::string_view text);
float csng(std::string_view text);
double cdbl(std::string_view text);
// Read straight from the decimal text, rounded to four decimals, halves to even.
Currency ccur(std::string_view text);

// Rounds to `decimals` places, halves to even (the original's Round). The double is taken at
// its 15 significant digits first, so a value typed as an exact half rounds as one.
double roundEven(double value, int decimals = 0);

}  // namespace rt
