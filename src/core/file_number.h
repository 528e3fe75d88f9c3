#pragma once
// Numbers read from files that other programs and computers write: a number that no field can
// hold is beyond every limit there, never a run-time error.
#include <string_view>

namespace core {

// The leading number of a text as rt::val reads it, or an infinity of the number's sign where
// rt::val overflows (hundreds of digits, "1E400").
double ValOrInfinity(std::string_view text);

}  // namespace core
