#include "marketvalues/text_import.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "marketvalues/text_layout.h"
#include "marketvalues/text_lines.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

// A price too large for money is no price: the update passes it over as it does a field
// that is no number.
rt::Currency money(std::string_view text) {
  try {
    return rt::ccur(text);
  } catch (const rt::Error&) {
    return {};
  }
}

// A value as "#####0.00#" writes it (three decimals, halves away from zero, of its 15
// significant digits), taken back as money: the rounding of the text without the text.
rt::Currency thousandths(double value) {
  rt::detail::Decimal rounded = rt::detail::Decimal::fromDouble(value, 15);
  rounded.roundAwayFromZero(3);
  const std::string digits = rounded.integerDigits() + rounded.fractionDigits(4);
  if (digits.size() > 18) return {};  // beyond money
  std::int64_t raw = 0;
  for (const char c : digits) raw = raw * 10 + (c - '0');
  return rt::Currency::fromRaw(rounded.negative ? -raw : raw);
}

rt::Currency divided(rt::Currency price, float factor) {
  if (factor == 0 || price.isZero()) return price;
  return thousandths(price.toDouble() / static_cast<double>(factor));
}

// Field `column` (from 1) of a separated line: the texts before each of the first
// `count` - 1 separators, the last field the rest; a line with fewer separators leaves the
// fields it lacks empty.
std::string_view separatedField(std::string_view line, char separator, int count, int column) {
  if (column < 1 || column > count) return {};
  std::size_t start = 0;
  for (int k = 1; k < column; ++k) {
    const std::size_t at = line.find(separator, start);
    if (at == std::string_view::npos) return {};
    start = at + 1;
  }
  if (column == count) return line.substr(start);
  const std::size_t end = line.find(separator, start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

rt::Currency SeparatedPrice(std::string_view field, float factor) {
  return divided(money(field), factor);
}

rt::Currency ColumnPrice(std::string_view field, float factor) {
  try {
    const std::optional<double> value = rt::tryNumber(field);
    return value ? divided(thousandths(*value), factor) : rt::Currency{};
  } catch (const rt::Error&) {
    return {};  // beyond any number
  }
}

TextPriceIndex::TextPriceIndex(std::string_view text, const TextScan& scan) {
  TextLines lines(text);
  std::string_view line;
  if (scan.layout == kCommaLayout || scan.layout == kTabLayout) {
    const char separator = scan.layout == kCommaLayout ? ',' : '\t';
    while (lines.next(line)) {
      if (line.size() < 2) continue;
      const std::string_view code = separatedField(line, separator, scan.fieldCount,
                                                   scan.codeColumn);
      if (rt::trim(code).empty()) continue;
      add(code, SeparatedPrice(separatedField(line, separator, scan.fieldCount, scan.priceColumn),
                               scan.factor));
    }
    return;
  }
  if (scan.layout != kSpaceLayout) return;
  const auto keep = static_cast<std::size_t>(std::max(scan.fieldCount, 0));
  const auto fieldAt = [](const std::vector<std::string>& fields, int column) {
    return column >= 1 && static_cast<std::size_t>(column) <= fields.size()
               ? std::string_view(fields[static_cast<std::size_t>(column) - 1])
               : std::string_view();
  };
  // Every line is cut afresh, so a short line never takes a field of the line before.
  std::vector<std::string> fields;
  while (lines.next(line)) {
    std::string_view code;
    if (scan.codeColumn == 1) {
      if (line.size() <= 6) continue;
      const std::size_t blank = line.find(' ');
      if (blank == std::string_view::npos || blank == 0) continue;
      code = line.substr(0, blank);
      if (prices_.contains(rt::upper(code))) continue;
      ColumnFields(line, keep, fields);
    } else {
      ColumnFields(line, keep, fields);
      code = fieldAt(fields, scan.codeColumn);
    }
    if (rt::trim(code).empty()) continue;
    add(code, ColumnPrice(fieldAt(fields, scan.priceColumn), scan.factor));
  }
}

void TextPriceIndex::add(std::string_view code, rt::Currency price) {
  prices_.try_emplace(rt::upper(rt::trim(code)), price);
}

rt::Currency TextPriceIndex::price(std::string_view code) const {
  const auto it = prices_.find(rt::upper(rt::trim(code)));
  return it == prices_.end() ? rt::Currency{} : it->second;
}

}  // namespace marketvalues
