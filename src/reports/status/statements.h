#pragma once
// The three yearly statements of cash-book mode: receipts and payments, return on funds and
// movements of investments, each a year ending on the chosen 30 June and its four quarters,
// latest first. A line dated on a period's boundary counts in the period that ends that day and
// in no other, so each quarter closes where the next one opens and the year is their chain.
#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/dates.h"
#include "reports/status/status_builders.h"

namespace reports {

// The window's ten date slots; the statements fill 0 to 5 as "dd/mm/yyyy" texts.
using PeriodDateSlots = std::array<std::string, 10>;

// Slots 0 to 3: the end date moved back four to one quarters (the day kept, or the target
// month's last day when it is shorter); slots 4 and 5 the end date text itself.
void FillPeriodDates(PeriodDateSlots& slots, std::string_view endDateText);

// Moves slots 1 to 5 to the last day of their month. Every year divisible by four counts as a
// leap year here: only 30 June year ends reach this, so February never does.
void Checklastdayofmonth(PeriodDateSlots& slots);

// Period dates 0 (the end of the year before) to 4 (the year end) as texts and as yyyymmdd keys.
struct StatementPeriods {
  PeriodDateSlots slots;
  std::array<std::string, 5> texts;  // "dd/mm/yyyy"
  std::array<std::int32_t, 5> keys{};
  std::array<rt::Date, 5> dates;
};
// Empty texts when the end date is no date.
StatementPeriods PeriodsEnding(std::string_view endDateText);

// The message of a portfolio without a chart of accounts, for all three statements.
std::string NoChartText(std::string_view chartPath);
inline constexpr std::string_view kNoChartTitle = "Chart of Accounts";

// Each reads the chart of accounts, the cash book, the trading file and the price files of the
// selected portfolio for the year ending state.EndDateText. A chart that is not there is told
// once: receipts and payments and return on funds end at their first account range, movements
// of investments goes on without bank or names. A failure part way is reported and ends the
// build: the rows laid before it stay.
StatusReport BuildReceiptsAndPayments(BuildContext& context);
StatusReport BuildFundsInvested(BuildContext& context);
StatusReport BuildMovements(BuildContext& context);

}  // namespace reports
