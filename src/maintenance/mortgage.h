#pragma once
// The two loan calculations of the mortgage calculator: the level monthly payment that repays a
// loan over whole years, and the number of months a fixed monthly payment needs.
#include <cstdint>

#include "platform/runtime/currency.h"

namespace maintenance {

// The payment at the end of each month that brings `loan` to nothing after years x 12 payments
// at `ratePercent` a year (at 0 % the loan divided evenly), rounded to four decimals. Throws
// rt::Error 6 (Overflow) when years x 12 leaves the 16-bit range or the payment the money
// range, 11 (Division by zero) for a term of 0.
rt::Currency MonthlyPayment(rt::Currency loan, double ratePercent, std::int16_t years);

// One month's interest plus one, rounded half to even: the least payment that repays.
std::int32_t MinimumPayment(double loan, double ratePercent);

// The number of monthly payments of `payment` that repay `loan` at `ratePercent` a year (at 0 %
// the loan over the payment); not rounded. Throws rt::Error 5 when no count exists.
double NumberOfPayments(double loan, double ratePercent, double payment);

}  // namespace maintenance
