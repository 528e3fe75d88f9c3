#pragma once
// The equity figures of the cash-book year reports: the proceeds and gain or loss of the sales
// in a period, and the cost and market value of the equities held at a date.
#include <cstdint>
#include <string_view>

#include "platform/runtime/currency.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

// Adds the proceeds and gain or loss of the sales with fromDate < sale date <= toDate (yyyymmdd)
// in the selected portfolio's live trading file to the totals, which the caller zeroes.
void SalesTotals(const core::State& state, std::int32_t fromDate, std::int32_t toDate,
                 rt::Currency& proceeds, rt::Currency& gainLoss);

enum class ValueStatus {
  Valued,          // the totals are the holdings' cost and value
  NoHoldings,      // no portfolio, no date, no trading file or nothing to recalculate: zeros
  NoMarketValues,  // no price file for the date (the message was shown): zeros
  Failed,          // the recalculation or the reading failed (reported): not to be shown
};

// The cost and market value at `dateText` (day first) of the lots held in the copy
// recalculated to that date, each code priced from the date's market value file "ddMMMyy.mv"
// (a weekend date without one takes the Friday before). Leaves UseCurrentHoldings false.
ValueStatus EquitiesValueAt(core::State& state, core::ErrorHost& errors, std::string_view portfolio,
                            std::string_view dateText, rt::Currency& cost,
                            rt::Currency& marketValue);

}  // namespace reports
