/*
 * Turns the name and text of a download file into a date and a price lookup, without opening the
 * file itself. The layout ServiceKindOf finds from the name supplies the comma count for
 * CheckServiceLines and the price field and divisor for ServicePriceIndex, so it is needed before
 * either. A name of no known kind gives format 0, and the index built from that stays empty.
 */
#include "marketvalues/service_files.h"

#include <algorithm>
#include <array>

#include "core/dates_numbers.h"
#include "marketvalues/text_lines.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

struct KindRow {
  std::string_view kind;
  ServiceKind value;
};

// Each row gives format, commas, price field and divisor in that order. Kinds are written in upper
// case because ServiceKindOf upper-cases the name's ending before comparing.
constexpr std::array<KindRow, 18> kKinds = {{
    {"ASX", {6106, 6, 6, 100}},
    {"SUM", {6106, 6, 6, 100}},
    {"ASX.STK", {6106, 6, 6, 100}},
    {"IDX", {6106, 6, 6, 10}},
    {"ASX.IDX", {6106, 6, 6, 10}},
    {"OVS", {9106, 9, 6, 100}},
    {"OPT", {9106, 9, 6, 100}},
    {"WCM.OVS", {9106, 9, 6, 100}},
    {"DOP", {8126, 8, 6, 1}},
    {"DOV", {7126, 7, 6, 1}},
    {"DSF", {7126, 7, 6, 1}},
    {"DSU", {7126, 7, 6, 1}},
    {"DAS", {7126, 7, 6, 1}},
    {"DIX", {7126, 7, 6, 1}},
    {"D", {7126, 7, 6, 1}},
    {"DX", {7126, 7, 6, 1}},
    {"DXX", {7126, 7, 6, 1}},
    {"PMS", {2103, 2, 3, 100}},
}};

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A field as list input reads it: blanks around it dropped, enclosing quotes taken off.
std::string_view listItem(std::string_view field) {
  const std::size_t from = field.find_first_not_of(" \t");
  if (from == std::string_view::npos) return {};
  field.remove_prefix(from);
  if (field.front() == '"') {
    field.remove_prefix(1);
    const std::size_t quote = field.find('"');
    return field.substr(0, quote);
  }
  return field.substr(0, field.find_last_not_of(" \t") + 1);
}

}  // namespace

// Everything after the first full stop must match a row in full: 15jan08.asx.stk looks up ASX.STK,
// while 15JAN08.ASX.OLD matches nothing and gives format 0.
ServiceKind ServiceKindOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  const std::size_t stop = name.find('.');
  if (stop == std::string_view::npos) return {};
  const std::string kind = rt::upper(name.substr(stop + 1));
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return row.value;
  return {};
}

int ServiceCommas(int format) {
  switch (format) {
    case 6106:
    case 9106:
    case 8126:
    case 7126:
    // The thousands digit is the comma count, so 9106 / 1000 gives 9. A new format needs its own
    // case here, or it counts as not compatible.
    case 2103: return format / 1000;
    default: return 0;
  }
}

ServiceLineCheck CheckServiceLines(std::string_view text, int commas) {
  TextLines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (std::count(line.begin(), line.end(), ',') != commas) return {false, std::string(line)};
  }
  return {};
}

std::string ServiceLineMessage(std::string_view path, int commas, std::string_view line) {
  const std::string crlf = "\r\n";
  return " There is a problem with " + std::string(path) + crlf +
         " There is an incorrect number of fields in the record" + crlf + " There should be " +
         rt::str(commas) + " commas separating  " + rt::str(commas + 1) + " fields" + crlf +
         " The first incorrect record found was " + crlf + std::string(line) + crlf + crlf +
         "Use a text editor (eg. NOTEPAD) to correct and retry or call ZERB";
}

std::optional<std::string> ServiceFileDate(std::string_view fileName) {
  const std::string name(FileNameOf(fileName));
  const std::string month = rt::upper(rt::mid(name, 3, 3));
  const auto at = std::find(kMonths.begin(), kMonths.end(), month);
  if (at == kMonths.end()) return std::nullopt;
  const std::string digits = rt::mid(name, 6, 2);
  const int number = static_cast<int>(at - kMonths.begin()) + 1;
  // Builds a year-month-day key from day, month and year at characters 1, 3 and 6: 15JAN08 becomes
  // 20080115, and 15JAN99 becomes 19990115.
  const std::string key = (rt::val(digits) >= 50 ? "19" : "20") + digits +
                          (number < 10 ? "0" : "") + std::to_string(number) + rt::left(name, 2);
  const std::optional<rt::Date> day = rt::fromKey(key);
  if (!day) return std::nullopt;
  return core::ShortDate(*day);
}

rt::Currency ServicePrice(std::string_view field, int divisor) {
  try {
    const std::optional<double> value = rt::tryNumber(field);
    if (!value) return {};
    // The value is rounded to single precision before the division, which is single precision too,
    // so only about seven significant digits survive. With divisor 100, a field of 1234 becomes
    // 12.34.
    const float stored = rt::csng(*value);
    return rt::Currency::fromDouble(static_cast<double>(stored / static_cast<float>(divisor)));
  } catch (const rt::Error&) {
    return {};  // beyond a 32-bit number or money: no price
  }
}

ServicePriceIndex::ServicePriceIndex(std::string_view text, const ServiceKind& kind) {
  if (kind.format == 0) return;
  TextLines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    // Fields the import does not use are passed over as text, so a volume beyond any whole
    // number spoils nothing.
    std::size_t start = 0;
    std::string_view code, price;
    // Counts fields from 1 and stops at the price field. A line that ends sooner leaves the price
    // text empty, but its code is still entered.
    for (int field = 1; field <= kind.priceField; ++field) {
      const std::size_t comma = line.find(',', start);
      const std::string_view text = line.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (field == 1) code = listItem(text);
      if (field == kind.priceField) price = listItem(text);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    const std::string key = rt::trim(code);
    // An earlier record wins even when its price came out as 0; a later record of the same code
    // does not replace it.
    if (key.empty() || prices_.contains(key)) continue;
    prices_.emplace(key, ServicePrice(price, kind.divisor));
  }
}

rt::Currency ServicePriceIndex::price(std::string_view code) const {
  const auto it = prices_.find(rt::trim(code));
  // A result of 0 can mean an unknown code as well as a stored price of 0, so callers cannot tell
  // the two apart.
  return it == prices_.end() ? rt::Currency{} : it->second;
}

}  // namespace marketvalues
