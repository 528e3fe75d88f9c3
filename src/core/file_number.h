#pragma once
// Numbers read from files that other programs and computers write: a number that no field can
// hold is beyond every limit there, never a run-time error.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"

namespace core {

// The leading number of a text as rt::val reads it, or an infinity of the number's sign where
// rt::val overflows (hundreds of digits, "1E400").
double ValOrInfinity(std::string_view text);

// What a number read from a text file is put into.
enum class NumberField {
  Double,   // any finite number
  Single,   // a 32-bit float
  Long,     // a whole number of 32 bits, once rounded
  Integer,  // a whole number of 16 bits, once rounded
  Amount,   // money, rounded to four places, below the limit a person can enter
  Money,    // money, rounded to four places, anywhere in its fixed point's range
};

// The leading number of a field's text as rt::val reads it (0 when it starts with none), or
// nothing when the field cannot hold it. A text that is no number is not refused here: what
// it stands for is its reader's own rule.
std::optional<double> FieldNumber(std::string_view text, NumberField field);
// The amount of a field's text, rounded to money; nothing beyond the limit.
std::optional<rt::Currency> FieldAmount(std::string_view text);

// A text in a pattern's form as rt::formatText gives it (a text that is no number unchanged),
// or nothing when it is a number beyond the range of numbers ("1E400", 400 digits).
std::optional<std::string> FieldText(std::string_view text, std::string_view pattern);
// Whether a text reads as a number (rt::isNumeric) that is beyond the range of numbers.
bool NumberBeyondRange(std::string_view text);

// A typed text as a box's number check takes it (rt::isNumeric, blanks around it allowed) and
// as the field it feeds holds it; nothing when the text is no number or one the field cannot
// hold ("1E400"; "1E39" in a Single; 32768 in an Integer). A check that takes only these never
// lets through a number its reader then overflows on.
std::optional<double> TypedNumber(std::string_view text, NumberField field);
bool TypedNumberFits(std::string_view text, NumberField field);

// A number typed where money is meant (a price, a percentage that splits an amount) that the
// money's fixed point cannot hold: refused in the data entry's words for a number past its
// figure, and nothing is taken from it. A text that is no number, "1E400" among them (past
// every number), is not this.
inline constexpr std::string_view kNumberTooLarge = " Number too large ";
bool PastMoneyRange(std::string_view text);

// What a damaged line of a text list is told as.
inline constexpr const char* kNumberDamage = "a number too big for its field";

}  // namespace core
