/*
 * Does the loan arithmetic on plain values, reporting terms or figures it cannot handle by
 * throwing rt::Error.
 */
#include "maintenance/mortgage.h"

#include <cmath>

#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"

namespace maintenance {

rt::Currency MonthlyPayment(rt::Currency loan, double ratePercent, std::int16_t years) {
  const double r = ratePercent / 100 / 12;
  // Widened to 32 bits so the range check works: 2730 years gives 32760 and passes, 2731 gives
  // 32772 and throws.
  const std::int32_t n = std::int32_t(years) * 12;
  if (n < -32768 || n > 32767) throw rt::Error(rt::Error::Overflow, "Overflow");
  if (n == 0) throw rt::Error(rt::Error::DivisionByZero, "Division by zero");
  const double l = loan.toDouble();
  double payment;
  if (r == 0) {
    // At rate 0, grown is 1 and the general formula would be 0 / 0.
    payment = l / n;
  } else {
    const double grown = std::pow(1 + r, n);
    payment = l * r * grown / (grown - 1);
  }
  return rt::ccur(payment);
}

std::int32_t MinimumPayment(double loan, double ratePercent) {
  return rt::clng(loan * (ratePercent / 100) / 12 + 1);
}

double NumberOfPayments(double loan, double ratePercent, double payment) {
  const double i = ratePercent / 100 / 12;
  const double months = i == 0 ? loan / payment
                               : std::log(payment / (payment - loan * i)) / std::log(1 + i);
  // A payment equal to the month's interest gives infinity, a smaller one the logarithm of a
  // negative number.
  if (!std::isfinite(months))
    throw rt::Error(rt::Error::InvalidCall, "Invalid procedure call or argument");
  return months;
}

}  // namespace maintenance
