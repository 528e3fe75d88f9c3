#pragma once
// The stop-loss (negative) or stop-gain percentage of a portfolio, key StopLoss of its section
// in "QEL.ini", as a whole number in decimal; 0 is no indicator.
#include <optional>
#include <string_view>

#include "core/errors.h"

namespace core {
struct State;
}

namespace lists {

// The percentage a person typed: the leading number of the text (0 when empty), rounded to a
// whole number with halves to the even one. Refused when the text is not empty and not a
// number, or when the number does not fit the stored 16-bit value (-32768 to 32767); the
// percentage is then left as it was.
enum class StopLossInput { Valid, NotNumeric, OutOfRange };
StopLossInput ReadStopLoss(std::string_view text, int& percentage);

// Sets the state's StopLoss and writes it in the selected portfolio's section; answers the
// write's failure, empty when written (the state keeps the value either way).
[[nodiscard]] std::optional<core::Failure> SaveStopLoss(core::State& state, int percentage);

}  // namespace lists
