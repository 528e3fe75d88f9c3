#include "lists/stoploss.h"

#include <string>

#include "core/file_number.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace lists {

StopLossInput ReadStopLoss(std::string_view text, int& percentage) {
  const std::string t = rt::trim(text);
  if (!t.empty() && !rt::isNumeric(t)) return StopLossInput::NotNumeric;
  // Past every number is past the percentage's range too, never an overflow.
  const double value = rt::roundEven(core::ValOrInfinity(t));
  if (value < -32768 || value > 32767) return StopLossInput::OutOfRange;
  percentage = static_cast<int>(value);
  return StopLossInput::Valid;
}

std::optional<core::Failure> SaveStopLoss(core::State& state, int percentage) {
  state.StopLoss = percentage;
  return core::WriteSettings(core::PortfolioIniPath(state),
                             {{state.CurrentPortfolio, "StopLoss", std::to_string(percentage)}});
}

}  // namespace lists
