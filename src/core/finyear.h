#pragma once
// The financial year: one of twelve layouts, July to June (the Australian tax year, layout 0)
// through June to May (layout 11). The current year is the twelve months of the layout that
// hold today; on its last day the year that ends today is still current.
#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/dates.h"

namespace core {

struct State;

// The layouts in the order the financial-year window lists them.
inline constexpr std::array<std::string_view, 12> kFinYearTypeNames = {
    "July to June",        "August to July",       "September to August", "October to September",
    "November to October", "December to November", "January to December", "February to January",
    "March to February",   "April to March",       "May to April",        "June to May"};

// First and last days, "dd/mm/yyyy".
struct FinancialYears {
  std::string start, end;          // the current financial year
  std::string lastStart, lastEnd;  // the one before it
};

// A layout outside 0 to 11 counts as July to June.
FinancialYears financialYearDates(int finYearType, rt::Date today);

// Sets FinYearStart, FinYearEnd, LastFinYearStart and LastFinYearEnd from FinYearType and
// today's date.
void FinancialYearDates(State& state);

}  // namespace core
