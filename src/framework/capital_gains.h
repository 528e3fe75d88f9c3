#pragma once
// The capital gain of one lot under CPI indexation: pre-CGT and "NI" lots, the freeze of
// indexation at 123.4 after 20 September 1999, lots held a year or less, nominal losses and
// indexation that would turn a gain into a loss.
#include <string_view>

#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace reports {

class IndexNumbers;

// The frozen index number for sales after kFreezeDate.
inline constexpr float kFrozenIndex = 123.4f;
inline constexpr long kCgtStartDate = 19850920;
inline constexpr long kFreezeDate = 19990920;
// The same date as the key a stored date is compared with as text.
inline constexpr std::string_view kFreezeDateKey = "19990920";

// Dates are keys "yyyymmdd". `buyIndex` and `sellIndex` are in and out (0: none given); the
// routine may replace them, so callers pass copies of anything shared. `capitalGain` is always
// set; `exception` is only ever set to true (the caller clears it first). `memo` is the lot's
// details text: "NI" in its first two characters (upper case) marks a lot outside the gains.
// Index numbers the lot lacks are looked up in `indexNumbers`; the form without it uses the
// program folder's file as it is now (read once while it does not change).
void CalcCapitalGain(const IndexNumbers& indexNumbers, std::string_view buyDate,
                     std::string_view sellDate, float& buyIndex, float& sellIndex,
                     rt::Currency cost, rt::Currency proceeds, rt::Currency nominalGain,
                     rt::Currency& capitalGain, bool& exception, std::string_view memo);
void CalcCapitalGain(const core::State& state, std::string_view buyDate, std::string_view sellDate,
                     float& buyIndex, float& sellIndex, rt::Currency cost, rt::Currency proceeds,
                     rt::Currency nominalGain, rt::Currency& capitalGain, bool& exception,
                     std::string_view memo);

}  // namespace reports
