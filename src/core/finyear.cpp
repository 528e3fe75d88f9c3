#include "core/finyear.h"

#include "core/state.h"

namespace core {

namespace {

std::string dayMonthYear(int day, int month, int year) {
  auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  return two(day) + "/" + two(month) + "/" + std::to_string(year);
}

// February ends are stored as the 28th and become the 29th in a leap year.
int endDay(int month, int year) {
  return month == 2 ? rt::daysInMonth(year, 2) : rt::daysInMonth(2001, month);
}

}  // namespace

FinancialYears financialYearDates(int finYearType, rt::Date today) {
  if (finYearType < 0 || finYearType > 11) finYearType = 0;
  const int startMonth = (finYearType + 6) % 12 + 1;  // 0 -> July ... 6 -> January
  const int endMonth = (startMonth + 10) % 12 + 1;    // the month before the start month

  const int endYear = endMonth >= today.month() ? today.year() : today.year() + 1;
  const int startYear = startMonth == 1 ? endYear : endYear - 1;

  FinancialYears fy;
  fy.start = dayMonthYear(1, startMonth, startYear);
  fy.end = dayMonthYear(endDay(endMonth, endYear), endMonth, endYear);
  fy.lastStart = dayMonthYear(1, startMonth, startYear - 1);
  fy.lastEnd = dayMonthYear(endDay(endMonth, endYear - 1), endMonth, endYear - 1);
  return fy;
}

void FinancialYearDates(State& state) {
  auto fy = financialYearDates(state.FinYearType, rt::today());
  state.FinYearStart = std::move(fy.start);
  state.FinYearEnd = std::move(fy.end);
  state.LastFinYearStart = std::move(fy.lastStart);
  state.LastFinYearEnd = std::move(fy.lastEnd);
}

}  // namespace core
