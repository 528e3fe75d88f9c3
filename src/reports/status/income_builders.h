#pragma once
// The portfolio income report of the portfolio-status window: dividends per security, the
// deposits' interest and costs, the total income and the breakdown of the other dividends.
#include <string>

#include "platform/runtime/currency.h"
#include "reports/status/status_builders.h"

namespace reports {

// A failure while the files are read is told and ends the build: the rows laid before it stay,
// with no totals under them.
StatusReport BuildPortfolioIncome(BuildContext& context);

// A yield on cost as both reports show it: "0.0" and " %".
std::string YieldText(rt::Currency yield);

// The dividends received per stock, then the trust distributions among them; the same
// failure rule.
StatusReport BuildDividendsReceived(BuildContext& context);

}  // namespace reports
