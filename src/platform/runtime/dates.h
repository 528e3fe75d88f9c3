#pragma once
// Calendar dates as the original runtime counts them: a serial day number, day 0 being
// 30 December 1899, so differences of dates are differences of serials. Dates run from
// 1 January 100 to 31 December 9999; stepping outside fails with rt::Error 5.
//
// Text forms: formatDate() writes the original's date patterns; parseDate() reads dates day
// first, as the system's date settings (day, month, year) have the original read them.
#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Date {
 public:
  constexpr Date() = default;                                        // serial 0: 30 December 1899
  static Date fromSerial(long serial);                               // Error 5 outside the range
  static std::optional<Date> fromYmd(int year, int month, int day);  // only real dates

  constexpr long serial() const { return serial_; }
  int year() const;
  int month() const;
  int day() const;
  int weekday() const;    // 1 Sunday ... 7 Saturday, as the original's Weekday
  int quarter() const;    // 1 to 4
  int dayOfYear() const;  // 1 to 366

  Date addDays(long days) const;
  // Calendar months: the day is kept, or becomes the last day of a shorter month
  // (31 January + 1 month is 28 or 29 February).
  Date addMonths(int months) const;
  Date addQuarters(int quarters) const { return addMonths(3 * quarters); }
  Date addYears(int years) const { return addMonths(12 * years); }
  Date endOfMonth() const;

  friend constexpr auto operator<=>(Date, Date) = default;
  // Days from b to a (the original's DateDiff in days, with the arguments the other way round).
  friend constexpr long operator-(Date a, Date b) { return a.serial_ - b.serial_; }

 private:
  constexpr explicit Date(long serial) : serial_(serial) {}
  long serial_ = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// The original's DateSerial: months and days outside their range carry into the next or
// previous month or year (month 13 is January of the next year, day 0 the last day of the
// previous month). Error 5 when the result falls outside the date range.
Date dateSerial(int year, int month, int day);

// Whole days, calendar months and calendar years from `from` to `to` (the original's
// DateDiff with "d", "m" and "yyyy": 31 January to 1 February is one month).
long daysBetween(Date from, Date to);
int monthsBetween(Date from, Date to);
int yearsBetween(Date from, Date to);

// Date patterns, letters in either case: d, dd (day), ddd, dddd (weekday name), m, mm
// (month), mmm, mmmm (English month name), yy, yyyy (year), y (day of the year), q
// (quarter), w (weekday number); "/" is written as "/"; "\x" and text in double quotes are
// literal; other characters are copied. "ddMMMyy" gives 01Apr97, "dd MMMM yyyy" 30 June 2008,
// "d/m/yy" 5/3/07, "yyyymmdd" 20070305. Month names are English whatever the locale.
std::string formatDate(Date date, std::string_view pattern);

// Reads a date, day first. Accepted: three numbers "d/m/y" (separators "/", "-" or blanks;
// a first number of three or four digits makes it year, month, day), two numbers "d/m" in the
// current year, and forms with an English month name or its abbreviation: "1 July 2005",
// "01Apr97", "1-Jul-05", "01 Apr 97", "July 1, 2005", "1 Jul". Years of one or two digits:
// 00-29 are 2000-2029, 30-99 are 1930-1999. Blanks around the text are ignored. The day must
// exist in its month (31/2/03 is no date); times and other words are not read.
std::optional<Date> parseDate(std::string_view text);
bool isDate(std::string_view text);  // parseDate succeeds
Date toDate(std::string_view text);  // Error 13 (Type mismatch) when it is no date

// The stored key "yyyymmdd". fromKey is strict: eight digits of a real date.
std::string toKey(Date date);
std::optional<Date> fromKey(std::string_view key);

// Today's date from the clock: the system's local date unless a test has fixed it, or the
// environment names one as ZERB_TODAY=yyyy-mm-dd (a malformed or impossible date is passed
// over).
Date today();
// Replaces the clock (an empty function means the system clock); returns the one it replaced.
std::function<Date()> setClock(std::function<Date()> clock);
// Fixes today's date for as long as it lives (tests).
class FixedToday {
 public:
  explicit FixedToday(Date date);
  ~FixedToday();
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;

 private:
  std::function<Date()> previous_;
};

}  // namespace rt
