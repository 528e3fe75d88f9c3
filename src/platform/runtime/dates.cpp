#include "platform/runtime/dates.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/runtime/error.h"

namespace rt {
namespace {

// Days from 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
long daysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

struct Ymd {
  int y, m, d;
};

Ymd civilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr long kEpochOffset = 25569;  // 1 January 1970 is serial 25569
const long kMinSerial = daysFromCivil(100, 1, 1) + kEpochOffset;
const long kMaxSerial = daysFromCivil(9999, 12, 31) + kEpochOffset;

[[noreturn]] void invalidCall() {
  throw Error(Error::InvalidCall, "Invalid procedure call or argument");
}

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

std::function<Date()>& clockFunction() {
  static std::function<Date()> clock;
  return clock;
}

std::string twoDigits(int v) {
  std::string s = std::to_string(v % 100);
  return s.size() < 2 ? "0" + s : s;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The month a word names: its full English name or any start of it of three letters or more.
int monthOfWord(std::string_view word) {
  if (word.size() < 3) return 0;
  for (int m = 0; m < 12; ++m) {
    std::string_view name = kMonths[m];
    if (word.size() > name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i)
      same = lowerAscii(word[i]) == lowerAscii(name[i]);
    if (same) return m + 1;
  }
  return 0;
}

int windowYear(int year, std::size_t digits) {
  if (digits <= 2) return year < 30 ? 2000 + year : 1900 + year;
  return year;
}

}  // namespace

Date Date::fromSerial(long serial) {
  if (serial < kMinSerial || serial > kMaxSerial) invalidCall();
  return Date(serial);
}

std::optional<Date> Date::fromYmd(int year, int month, int day) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > daysInMonth(year, month))
    return std::nullopt;
  return Date(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
              kEpochOffset);
}

int Date::year() const { return civilFromDays(serial_ - kEpochOffset).y; }
int Date::month() const { return civilFromDays(serial_ - kEpochOffset).m; }
int Date::day() const { return civilFromDays(serial_ - kEpochOffset).d; }

int Date::weekday() const {
  // Serial 0 (30 December 1899) was a Saturday.
  long w = (serial_ + 6) % 7;
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

int Date::quarter() const { return (month() - 1) / 3 + 1; }

int Date::dayOfYear() const {
  return static_cast<int>(serial_ - fromYmd(year(), 1, 1)->serial_) + 1;
}

Date Date::addDays(long days) const { return fromSerial(serial_ + days); }

Date Date::addMonths(int months) const {
  Ymd t = civilFromDays(serial_ - kEpochOffset);
  long index = static_cast<long>(t.y) * 12 + (t.m - 1) + months;
  long y = index >= 0 ? index / 12 : (index - 11) / 12;
  int m = static_cast<int>(index - y * 12) + 1;
  if (y < 100 || y > 9999) invalidCall();
  int dim = daysInMonth(static_cast<int>(y), m);
  return *fromYmd(static_cast<int>(y), m, t.d < dim ? t.d : dim);
}

Date Date::endOfMonth() const {
  Ymd t = civilFromDays(serial_ - kEpochOffset);
  return *fromYmd(t.y, t.m, daysInMonth(t.y, t.m));
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

Date dateSerial(int year, int month, int day) {
  long index = static_cast<long>(year) * 12 + (month - 1);
  long y = index >= 0 ? index / 12 : (index - 11) / 12;
  int m = static_cast<int>(index - y * 12) + 1;
  if (y < 100 || y > 9999) invalidCall();
  long first = daysFromCivil(y, static_cast<unsigned>(m), 1) + kEpochOffset;
  return Date::fromSerial(first + day - 1);
}

long daysBetween(Date from, Date to) { return to - from; }

int monthsBetween(Date from, Date to) {
  return (to.year() - from.year()) * 12 + (to.month() - from.month());
}

int yearsBetween(Date from, Date to) { return to.year() - from.year(); }

std::string formatDate(Date date, std::string_view pattern) {
  const int y = date.year(), m = date.month(), d = date.day();
  std::string out;
  std::size_t i = 0;
  auto run = [&](char letter, std::size_t max) {
    std::size_t n = 0;
    while (i + n < pattern.size() && n < max && lowerAscii(pattern[i + n]) == letter) ++n;
    i += n;
    return n;
  };
  while (i < pattern.size()) {
    char c = pattern[i];
    switch (lowerAscii(c)) {
      case 'd': {
        std::size_t n = run('d', 4);
        if (n == 1) out += std::to_string(d);
        else if (n == 2) out += twoDigits(d);
        else if (n == 3) out += std::string(kWeekdays[date.weekday() - 1]).substr(0, 3);
        else out += kWeekdays[date.weekday() - 1];
        break;
      }
      case 'm': {
        std::size_t n = run('m', 4);
        if (n == 1) out += std::to_string(m);
        else if (n == 2) out += twoDigits(m);
        else if (n == 3) out += std::string(kMonths[m - 1]).substr(0, 3);
        else out += kMonths[m - 1];
        break;
      }
      case 'y': {
        std::size_t n = run('y', 4);
        if (n == 4) out += std::to_string(y);
        else if (n >= 2) out += twoDigits(y) + (n == 3 ? std::to_string(date.dayOfYear()) : "");
        else out += std::to_string(date.dayOfYear());
        break;
      }
      case 'q':
        out += std::to_string(date.quarter());
        ++i;
        break;
      case 'w':
        out += std::to_string(date.weekday());
        ++i;
        break;
      case '\\':
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        i += 2;
        break;
      case '"': {
        std::size_t end = pattern.find('"', i + 1);
        if (end == std::string_view::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        i = end + 1;
        break;
      }
      default:
        out += c;
        ++i;
        break;
    }
  }
  return out;
}

std::optional<Date> parseDate(std::string_view text) {
  struct Part {
    bool number;
    int value;           // the number, or the month a word names
    std::size_t digits;  // digits of a number
  };
  std::vector<Part> parts;
  std::size_t i = 0;
  bool separated = true;  // at the start, or after a separator
  int pendingSeparators = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ') {
      ++i;
      separated = true;
      continue;
    }
    if (c == '/' || c == '-' || c == ',') {
      if (parts.empty() || ++pendingSeparators > 1) return std::nullopt;
      ++i;
      separated = true;
      continue;
    }
    std::size_t start = i;
    if (c >= '0' && c <= '9') {
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      std::size_t n = i - start;
      if (n > 4) return std::nullopt;
      if (!parts.empty() && parts.back().number && !separated) return std::nullopt;
      parts.push_back({true, std::stoi(std::string(text.substr(start, n))), n});
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      while (i < text.size() &&
             ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
        ++i;
      int month = monthOfWord(text.substr(start, i - start));
      if (month == 0) return std::nullopt;
      parts.push_back({false, month, 0});
    } else {
      return std::nullopt;
    }
    separated = false;
    pendingSeparators = 0;
  }
  if (pendingSeparators > 0) return std::nullopt;  // a trailing separator

  int words = 0;
  for (const Part& p : parts) words += p.number ? 0 : 1;
  if (words > 1) return std::nullopt;

  auto make = [](int day, int month, const Part* year) -> std::optional<Date> {
    int y = year ? windowYear(year->value, year->digits) : today().year();
    if (year && year->digits == 3 && y < 100) return std::nullopt;
    if (day < 1 || day > 31) return std::nullopt;
    return Date::fromYmd(y, month, day);
  };
  auto dayOk = [](const Part& p) { return p.number && p.digits <= 2; };

  if (parts.size() == 3) {
    const Part &a = parts[0], &b = parts[1], &c = parts[2];
    if (words == 0) {
      if (a.digits >= 3)
        return c.digits <= 2 && b.digits <= 2 ? make(c.value, b.value, &a) : std::nullopt;
      if (b.digits > 2) return std::nullopt;
      return make(a.value, b.value, &c);
    }
    if (!b.number && dayOk(a) && c.number) return make(a.value, b.value, &c);  // 1 July 2005
    if (!a.number && dayOk(b) && c.number) return make(b.value, a.value, &c);  // July 1, 2005
    return std::nullopt;
  }
  if (parts.size() == 2) {
    const Part &a = parts[0], &b = parts[1];
    if (words == 0)
      return dayOk(a) && b.digits <= 2 ? make(a.value, b.value, nullptr) : std::nullopt;
    if (!b.number && dayOk(a)) return make(a.value, b.value, nullptr);  // 1 Jul
    if (!a.number && b.number) {
      if (b.digits >= 3) return make(1, a.value, &b);  // Jul 2005
      return make(b.value, a.value, nullptr);          // Jul 1
    }
  }
  return std::nullopt;
}

bool isDate(std::string_view text) { return parseDate(text).has_value(); }

Date toDate(std::string_view text) {
  auto d = parseDate(text);
  if (!d) throw Error(Error::TypeMismatch, "Type mismatch");
  return *d;
}

std::string toKey(Date date) { return formatDate(date, "yyyymmdd"); }

std::optional<Date> fromKey(std::string_view key) {
  if (key.size() != 8) return std::nullopt;
  int v = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return Date::fromYmd(v / 10000, v / 100 % 100, v % 100);
}

// ZERB_TODAY=yyyy-mm-dd fixes the program's date from outside, so that a run on any day can
// be checked against figures worked out for one day (today, yesterday, the financial year).
static std::optional<Date> dateFromEnvironment() {
  const char* text = std::getenv("ZERB_TODAY");
  if (!text) return std::nullopt;
  int y = 0, m = 0, d = 0;
  char end = 0;
  if (std::sscanf(text, "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3) return std::nullopt;
  return Date::fromYmd(y, m, d);
}

Date today() {
  if (clockFunction()) return clockFunction()();
  if (auto fixed = dateFromEnvironment()) return *fixed;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return *Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::function<Date()> setClock(std::function<Date()> clock) {
  std::function<Date()> previous = std::move(clockFunction());
  clockFunction() = std::move(clock);
  return previous;
}

FixedToday::FixedToday(Date date) : previous_(setClock([date] { return date; })) {}
FixedToday::~FixedToday() { setClock(std::move(previous_)); }

}  // namespace rt
