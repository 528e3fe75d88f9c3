/*
 * Judges whether a text is a price download and turns its lines into prices by code. CheckJustData
 * does a coarse count by letters present, while JustDataIndex parses each line through
 * ReadJustDataLine and keeps the results in a map. Both take the first line apart from the price
 * lines.
 */
#include "marketvalues/just_data.h"

#include <optional>

#include "core/dates_numbers.h"
#include "marketvalues/text_lines.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

constexpr long long kMostBadPerGood = 50;

bool holds(std::string_view line, char c) { return line.find(c) != std::string_view::npos; }

}  // namespace

JustDataVerdict CheckJustData(std::string_view text) {
  JustDataVerdict verdict;
  TextLines lines(text);
  std::string_view line;
  if (!lines.next(line)) return verdict;
  if (line.starts_with("ad") && line.size() > 10) {
    if (const std::optional<rt::Date> day = rt::fromKey(line.substr(2, 8)))
      verdict.date = core::ShortDate(*day);
  }
  while (lines.next(line)) {
    if (!line.starts_with('c')) continue;
    // A line with an 's' but neither 'a' nor 'z' counts on neither side.
    if (!holds(line, 's')) ++verdict.bad;
    else if (holds(line, 'a') || holds(line, 'z')) ++verdict.good;
  }
  // The first test also guards the division by zero. The division drops the remainder: 101 bad to
  // 2 good gives 50 and passes, 102 to 2 gives 51 and fails.
  verdict.suitable = verdict.good >= 1 && verdict.bad / verdict.good <= kMostBadPerGood;
  return verdict;
}

bool ReadJustDataLine(std::string_view line, JustDataLine& out) {
  if (line.size() < 2 || line.front() != 'c') return false;
  const std::size_t s = line.find('s', 1);
  if (s == std::string_view::npos) return false;
  out.code = rt::upper(line.substr(1, s - 1));
  // The index reuses one JustDataLine for all lines, so text from the line before must go.
  out.price.clear();
  char tag = 0;  // the characters before the first tag belong to no field
  // For "cABCsa12z.5v900" the code is ABC and the price 12.5: 'a' and 'z' text is joined, 'v' text
  // dropped.
  for (const char c : line.substr(s + 1)) {
    switch (c) {
      case 'z':
      case 'f':
      case 'h':
      case 'l':
      case 'a':
      case 'v': tag = c; continue;
      default:
        if (tag == 'a' || tag == 'z') out.price += c;
    }
  }
  return true;
}

JustDataIndex::JustDataIndex(std::string_view text, float factor) {
  TextLines lines(text);
  std::string_view line;
  if (!lines.next(line)) return;  // the first line is never a price line
  JustDataLine read;
  while (lines.next(line)) {
    if (!ReadJustDataLine(line, read)) continue;
    const std::string code = rt::trim(read.code);
    if (code.empty() || prices_.contains(code)) continue;
    try {
      const std::optional<double> value = rt::tryNumber(read.price);
      if (!value) continue;
      // A factor of 100 turns 250 into 2.5; a factor of 0 leaves the number as it is.
      prices_.emplace(code, rt::Currency::fromDouble(
                                factor != 0 ? *value / static_cast<double>(factor) : *value));
    } catch (const rt::Error&) {
      // Beyond money: no price from this line; a later line of the code may still give one.
    }
  }
}

// A stored price of 0 and an absent code look the same to the caller.
rt::Currency JustDataIndex::price(std::string_view code) const {
  const auto it = prices_.find(rt::trim(code));
  return it == prices_.end() ? rt::Currency{} : it->second;
}

}  // namespace marketvalues
