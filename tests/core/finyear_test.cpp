#include "core/finyear.h"

#include <gtest/gtest.h>

#include "core/state.h"

namespace {

rt::Date ymd(int y, int m, int d) { return *rt::Date::fromYmd(y, m, d); }

TEST(FinancialYear, CurrentAndPreviousYearByLayoutAndToday) {
  struct Case {
    int type;
    rt::Date today;
    const char *start, *end, *lastStart, *lastEnd;
  };
  const Case cases[] = {
      {0, ymd(2024, 3, 15), "01/07/2023", "30/06/2024", "01/07/2022", "30/06/2023"},
      {0, ymd(2024, 6, 30), "01/07/2023", "30/06/2024", "01/07/2022", "30/06/2023"},
      {0, ymd(2024, 7, 1), "01/07/2024", "30/06/2025", "01/07/2023", "30/06/2024"},
      {8, ymd(2024, 3, 10), "01/03/2024", "28/02/2025", "01/03/2023", "29/02/2024"},
      {8, ymd(2024, 2, 10), "01/03/2023", "29/02/2024", "01/03/2022", "28/02/2023"},
      {6, ymd(2024, 3, 15), "01/01/2024", "31/12/2024", "01/01/2023", "31/12/2023"},
      {6, ymd(2024, 12, 31), "01/01/2024", "31/12/2024", "01/01/2023", "31/12/2023"},
      {11, ymd(2024, 6, 1), "01/06/2024", "31/05/2025", "01/06/2023", "31/05/2024"},
      {7, ymd(2024, 1, 31), "01/02/2023", "31/01/2024", "01/02/2022", "31/01/2023"},
      {3, ymd(2024, 10, 1), "01/10/2024", "30/09/2025", "01/10/2023", "30/09/2024"},
      {12, ymd(2024, 3, 15), "01/07/2023", "30/06/2024", "01/07/2022", "30/06/2023"},
      {-1, ymd(2024, 7, 1), "01/07/2024", "30/06/2025", "01/07/2023", "30/06/2024"},
  };
  for (const auto& c : cases) {
    const auto fy = core::financialYearDates(c.type, c.today);
    EXPECT_EQ(fy.start, c.start) << c.type;
    EXPECT_EQ(fy.end, c.end) << c.type;
    EXPECT_EQ(fy.lastStart, c.lastStart) << c.type;
    EXPECT_EQ(fy.lastEnd, c.lastEnd) << c.type;
  }
}

TEST(FinancialYear, SetsTheFourStateDatesFromTodayAndTheLayout) {
  rt::FixedToday fixed(ymd(2024, 3, 10));
  core::State s;
  s.FinYearType = 8;
  core::FinancialYearDates(s);
  EXPECT_EQ(s.FinYearStart, "01/03/2024");
  EXPECT_EQ(s.FinYearEnd, "28/02/2025");
  EXPECT_EQ(s.LastFinYearStart, "01/03/2023");
  EXPECT_EQ(s.LastFinYearEnd, "29/02/2024");
}

}  // namespace
