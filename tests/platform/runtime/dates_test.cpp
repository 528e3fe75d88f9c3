#include "platform/runtime/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/runtime/error.h"

namespace {

using rt::Date;

Date ymd(int y, int m, int d) { return *Date::fromYmd(y, m, d); }

int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.number();
  }
  return 0;
}

TEST(Dates, SerialsCountFromThe30thOfDecember1899) {
  EXPECT_EQ(ymd(1899, 12, 30).serial(), 0);
  EXPECT_EQ(ymd(1900, 1, 1).serial(), 2);
  EXPECT_EQ(ymd(1900, 3, 1).serial(), 61);  // 1900 was no leap year
  EXPECT_EQ(ymd(1999, 9, 20).serial(), 36423);
  EXPECT_EQ(ymd(2024, 2, 29).serial(), 45351);
  EXPECT_EQ(ymd(1800, 1, 1).serial(), -36522);
  Date d = Date::fromSerial(45351);
  EXPECT_EQ(d.year(), 2024);
  EXPECT_EQ(d.month(), 2);
  EXPECT_EQ(d.day(), 29);
  EXPECT_FALSE(Date::fromYmd(2023, 2, 29));
  EXPECT_FALSE(Date::fromYmd(2003, 2, 31));
  EXPECT_FALSE(Date::fromYmd(2003, 13, 1));
  EXPECT_FALSE(Date::fromYmd(99, 12, 31));
  EXPECT_TRUE(Date::fromYmd(2000, 2, 29));
  EXPECT_FALSE(Date::fromYmd(1900, 2, 29));
}

TEST(Dates, WeekdaysQuartersAndLeapYears) {
  EXPECT_EQ(ymd(1899, 12, 30).weekday(), 7);  // Saturday
  EXPECT_EQ(ymd(2024, 7, 1).weekday(), 2);    // Monday
  EXPECT_EQ(ymd(2024, 6, 30).weekday(), 1);   // Sunday
  EXPECT_EQ(ymd(1800, 1, 1).weekday(), 4);    // Wednesday
  EXPECT_EQ(ymd(2024, 3, 31).quarter(), 1);
  EXPECT_EQ(ymd(2024, 4, 1).quarter(), 2);
  EXPECT_EQ(ymd(2024, 12, 31).dayOfYear(), 366);
  EXPECT_EQ(rt::daysInMonth(2024, 2), 29);
  EXPECT_EQ(rt::daysInMonth(2100, 2), 28);
  EXPECT_EQ(rt::daysInMonth(2000, 2), 29);
  EXPECT_EQ(rt::daysInMonth(2023, 4), 30);
}

TEST(Dates, AddingMonthsKeepsTheDayOrTakesTheLastOne) {
  struct {
    Date from;
    int months;
    Date expected;
  } cases[] = {
      {ymd(2023, 1, 31), 1, ymd(2023, 2, 28)},   {ymd(2024, 1, 31), 1, ymd(2024, 2, 29)},
      {ymd(2024, 3, 31), -1, ymd(2024, 2, 29)},  {ymd(2024, 12, 15), 1, ymd(2025, 1, 15)},
      {ymd(2024, 1, 15), -1, ymd(2023, 12, 15)}, {ymd(2008, 6, 30), -3, ymd(2008, 3, 30)},
      {ymd(2008, 6, 30), -9, ymd(2007, 9, 30)},  {ymd(2024, 2, 29), 12, ymd(2025, 2, 28)},
      {ymd(2024, 5, 31), -3, ymd(2024, 2, 29)},  {ymd(2023, 8, 31), 1, ymd(2023, 9, 30)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.from.addMonths(c.months), c.expected) << rt::toKey(c.from) << " + " << c.months;
  // Quarters are three months: the quarter ends going back from a year end of 30 June 2008.
  Date end = ymd(2008, 6, 30);
  EXPECT_EQ(end.addQuarters(-1), ymd(2008, 3, 30));
  EXPECT_EQ(end.addQuarters(-1).endOfMonth(), ymd(2008, 3, 31));
  EXPECT_EQ(end.addQuarters(-2).endOfMonth(), ymd(2007, 12, 31));
  EXPECT_EQ(end.addQuarters(-3).endOfMonth(), ymd(2007, 9, 30));
  EXPECT_EQ(ymd(2007, 11, 30).addQuarters(1), ymd(2008, 2, 29));
  EXPECT_EQ(ymd(2024, 2, 29).addYears(-1), ymd(2023, 2, 28));
  EXPECT_EQ(ymd(2024, 2, 28).addDays(1), ymd(2024, 2, 29));
  EXPECT_EQ(ymd(2024, 3, 1).addDays(-1), ymd(2024, 2, 29));
  EXPECT_EQ(errorNumber([] { ymd(9999, 12, 31).addDays(1); }), rt::Error::InvalidCall);
  EXPECT_EQ(errorNumber([] { ymd(9999, 12, 1).addMonths(1); }), 5);
}

TEST(Dates, DateSerialCarriesOutOfRangeParts) {
  EXPECT_EQ(rt::dateSerial(2024, 13, 1), ymd(2025, 1, 1));
  EXPECT_EQ(rt::dateSerial(2024, 3, 0), ymd(2024, 2, 29));
  EXPECT_EQ(rt::dateSerial(2024, 0, 1), ymd(2023, 12, 1));
  EXPECT_EQ(rt::dateSerial(2023, 2, 31), ymd(2023, 3, 3));
  EXPECT_EQ(rt::dateSerial(2024, 1, -1), ymd(2023, 12, 30));
  EXPECT_EQ(errorNumber([] { rt::dateSerial(10000, 1, 1); }), 5);
}

TEST(Dates, Differences) {
  EXPECT_EQ(rt::daysBetween(ymd(2023, 7, 1), ymd(2024, 7, 1)), 366);
  EXPECT_EQ(rt::daysBetween(ymd(2024, 7, 1), ymd(2023, 7, 1)), -366);
  EXPECT_EQ(rt::daysBetween(ymd(2022, 7, 1), ymd(2023, 7, 1)), 365);
  EXPECT_EQ(rt::monthsBetween(ymd(2024, 1, 31), ymd(2024, 2, 1)), 1);
  EXPECT_EQ(rt::monthsBetween(ymd(2024, 3, 1), ymd(2023, 12, 31)), -3);
  EXPECT_EQ(rt::yearsBetween(ymd(2023, 12, 31), ymd(2024, 1, 1)), 1);
  EXPECT_EQ(ymd(2024, 3, 1) - ymd(2024, 2, 1), 29);
}

TEST(Dates, Formats) {
  struct {
    Date date;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {ymd(2007, 3, 5), "d/m/yy", "5/3/07"},
      {ymd(2005, 7, 5), "d/m/yy", "5/7/05"},
      {ymd(1993, 10, 2), "d/m/yy", "2/10/93"},
      {ymd(2024, 12, 31), "d/m/yy", "31/12/24"},
      {ymd(1999, 9, 20), "dd/mm/yyyy", "20/09/1999"},
      {ymd(2007, 3, 5), "dd/mm/yy", "05/03/07"},
      {ymd(1997, 4, 1), "yyyymmdd", "19970401"},
      {ymd(2024, 7, 1), "ddmmyyyy", "01072024"},
      {ymd(1997, 4, 1), "ddMMMyy", "01Apr97"},
      {ymd(1997, 4, 1), "ddmmmyy", "01Apr97"},
      {ymd(2003, 7, 1), "ddMMMyy", "01Jul03"},
      {ymd(2008, 6, 30), "dd MMMM yyyy", "30 June 2008"},
      {ymd(2006, 3, 31), "dd MMMM yyyy", "31 March 2006"},
      {ymd(2008, 6, 5), "d MMMM yyyy", "5 June 2008"},
      {ymd(2008, 6, 30), "MMM yy", "Jun 08"},
      {ymd(2007, 12, 31), "MMM yy", "Dec 07"},
      {ymd(2024, 7, 1), "dddd d mmmm", "Monday 1 July"},
      {ymd(2024, 7, 1), "ddd q w", "Mon 3 2"},
      {ymd(2024, 2, 1), "y", "32"},
      {ymd(2024, 7, 1), "\\d\"ay\" d", "day 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::formatDate(c.date, c.pattern), c.expected) << c.pattern;
  EXPECT_EQ(rt::toKey(ymd(2024, 7, 1)), "20240701");
  EXPECT_EQ(rt::fromKey("19990920"), ymd(1999, 9, 20));
  EXPECT_FALSE(rt::fromKey("19990931"));
  EXPECT_FALSE(rt::fromKey("        "));
  EXPECT_FALSE(rt::fromKey("1999092"));
}

TEST(Dates, ReadsDatesDayFirst) {
  rt::FixedToday fixed(ymd(2024, 8, 15));
  struct {
    const char* text;
    Date expected;
  } cases[] = {
      {"21/5/03", ymd(2003, 5, 21)},      {"21/5/2003", ymd(2003, 5, 21)},
      {"1/7/24", ymd(2024, 7, 1)},        {"02/10/1993", ymd(1993, 10, 2)},
      {"2-10-93", ymd(1993, 10, 2)},      {"2/10-93", ymd(1993, 10, 2)},
      {" 30/09/1999 ", ymd(1999, 9, 30)}, {"1/1/00", ymd(2000, 1, 1)},
      {"31/12/29", ymd(2029, 12, 31)},    {"1/1/30", ymd(1930, 1, 1)},
      {"1/1/99", ymd(1999, 1, 1)},        {"1/1/5", ymd(2005, 1, 1)},
      {"29/2/2000", ymd(2000, 2, 29)},    {"29/2/24", ymd(2024, 2, 29)},
      {"2024/7/1", ymd(2024, 7, 1)},      {"2024-07-01", ymd(2024, 7, 1)},
      {"1/7", ymd(2024, 7, 1)},           {"01Apr97", ymd(1997, 4, 1)},
      {"01 Apr 97", ymd(1997, 4, 1)},     {"1-Jul-05", ymd(2005, 7, 1)},
      {"1 July 2005", ymd(2005, 7, 1)},   {"July 1, 2005", ymd(2005, 7, 1)},
      {"30 JUNE 2008", ymd(2008, 6, 30)}, {"1 sept 2005", ymd(2005, 9, 1)},
      {"1 Jul", ymd(2024, 7, 1)},         {"Jul 2005", ymd(2005, 7, 1)},
      {"01/07/0100", ymd(100, 7, 1)},
  };
  for (const auto& c : cases) {
    auto d = rt::parseDate(c.text);
    ASSERT_TRUE(d) << '"' << c.text << '"';
    EXPECT_EQ(*d, c.expected) << '"' << c.text << '"';
    EXPECT_TRUE(rt::isDate(c.text));
  }
}

TEST(Dates, RefusesWhatIsNoDate) {
  const char* texts[] = {"",         "   ",       "31/2/03",    "29/2/23",   "32/1/03",
                         "1/13/03",  "0/1/03",    "1/0/03",     "abc",       "12",
                         "19990920", "1.7.05",    "1/7/",       "/1/7/05",   "1//7/05",
                         "1/7/05/1", "1/7/12345", "1 Foo 2005", "Jul Aug 1", "1/7/05 10:30",
                         "01Xyz97",  "1/7/099",   "Ju 1 2005",  "12.5"};
  for (const char* t : texts) EXPECT_FALSE(rt::isDate(t)) << '"' << t << '"';
  EXPECT_EQ(errorNumber([] { rt::toDate("31/2/03"); }), rt::Error::TypeMismatch);
  EXPECT_EQ(rt::toDate("5/3/07"), ymd(2007, 3, 5));
}

TEST(Dates, TodayComesFromTheClock) {
  {
    rt::FixedToday fixed(ymd(2023, 6, 30));
    EXPECT_EQ(rt::today(), ymd(2023, 6, 30));
    {
      rt::FixedToday inner(ymd(2001, 1, 1));
      EXPECT_EQ(rt::today(), ymd(2001, 1, 1));
    }
    EXPECT_EQ(rt::today(), ymd(2023, 6, 30));
    EXPECT_EQ(rt::parseDate("1/7"), ymd(2023, 7, 1));
  }
  Date real = rt::today();
  EXPECT_GE(real.year(), 2024);
}

TEST(Dates, TodayCanBeFixedFromTheEnvironment) {
  struct Case {
    const char* value;
    std::optional<Date> today;  // nothing: the system's date
  };
  const Case cases[] = {
      {"2008-06-30", ymd(2008, 6, 30)},
      {"2000-02-29", ymd(2000, 2, 29)},
      {"2001-02-29", std::nullopt},  // no such day
      {"30/06/2008", std::nullopt},
      {"2008-06-30x", std::nullopt},
      {"", std::nullopt},
  };
  const Date real = rt::today();
  for (const auto& c : cases) {
    ::setenv("ZERB_TODAY", c.value, 1);
    EXPECT_EQ(rt::today(), c.today.value_or(real)) << c.value;
  }
  ::setenv("ZERB_TODAY", "2008-06-30", 1);
  {
    rt::FixedToday fixed(ymd(2023, 6, 30));  // a test's own clock still comes first
    EXPECT_EQ(rt::today(), ymd(2023, 6, 30));
  }
  ::unsetenv("ZERB_TODAY");
  EXPECT_EQ(rt::today(), real);
}

}  // namespace
