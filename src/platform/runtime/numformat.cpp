#include "platform/runtime/numformat.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/parse.h"

namespace rt {
namespace {

using detail::Decimal;

enum class Kind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
  Kind kind;
  std::string text;  // for literals
};

std::vector<std::string_view> splitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '\\') {
      ++i;
    } else if (!quoted && c == ';') {
      sections.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(pattern.substr(start));
  return sections;
}

std::vector<Token> tokenize(std::string_view section) {
  std::vector<Token> tokens;
  auto literal = [&](std::string_view s) {
    if (!tokens.empty() && tokens.back().kind == Kind::Literal) tokens.back().text += s;
    else tokens.push_back({Kind::Literal, std::string(s)});
  };
  bool seenPoint = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '0': tokens.push_back({Kind::Zero, {}}); break;
      case '#': tokens.push_back({Kind::Hash, {}}); break;
      case ',': tokens.push_back({Kind::Comma, {}}); break;
      case '%': tokens.push_back({Kind::Percent, {}}); break;
      case '.':
        if (seenPoint) {
          literal(".");
        } else {
          seenPoint = true;
          tokens.push_back({Kind::Point, {}});
        }
        break;
      case '\\':
        if (i + 1 < section.size()) literal(section.substr(++i, 1));
        break;
      case '"': {
        std::size_t end = section.find('"', i + 1);
        if (end == std::string_view::npos) end = section.size();
        literal(section.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      default: literal(section.substr(i, 1)); break;
    }
  }
  return tokens;
}

bool isDigit(const Token& t) { return t.kind == Kind::Zero || t.kind == Kind::Hash; }

std::string group(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A section of a pattern as formatting needs it: its tokens and what they say about the whole
// and fraction parts, worked out once.
struct Section {
  bool empty = true;
  std::vector<Token> tokens;
  std::size_t pointAt = 0;
  int minDigits = 0;
  bool grouping = false;
  int scaleCommas = 0;
  int percents = 0;
  std::vector<Kind> fracKinds;
  std::size_t fixedChars = 0;  // what the section writes besides digits: literals, point, "%"
};

Section compileSection(std::string_view text) {
  Section sec;
  sec.empty = text.empty();
  sec.tokens = tokenize(text);
  const std::vector<Token>& tokens = sec.tokens;
  std::size_t pointAt = tokens.size();
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == Kind::Point) pointAt = i;
  sec.pointAt = pointAt;

  // The whole part: its digit positions, the first "0" among them, grouping and scaling.
  int intPositions = 0;
  std::size_t firstIntDigit = tokens.size(), lastIntDigit = 0;
  for (std::size_t i = 0; i < pointAt; ++i) {
    if (!isDigit(tokens[i])) continue;
    if (firstIntDigit == tokens.size()) firstIntDigit = i;
    lastIntDigit = i;
    ++intPositions;
  }
  {
    int pos = 0;
    for (std::size_t i = 0; i < pointAt; ++i) {
      if (!isDigit(tokens[i])) continue;
      if (tokens[i].kind == Kind::Zero) {
        sec.minDigits = intPositions - pos;
        break;
      }
      ++pos;
    }
  }
  for (std::size_t i = 0; i < pointAt; ++i) {
    if (tokens[i].kind != Kind::Comma || firstIntDigit == tokens.size() || i < firstIntDigit)
      continue;
    if (i < lastIntDigit) sec.grouping = true;
    else ++sec.scaleCommas;
  }
  for (std::size_t i = pointAt; i < tokens.size(); ++i)
    if (isDigit(tokens[i])) sec.fracKinds.push_back(tokens[i].kind);
  for (const Token& t : tokens) {
    if (t.kind == Kind::Percent) ++sec.percents;
    sec.fixedChars += t.kind == Kind::Literal ? t.text.size() : t.kind == Kind::Point ? 1 : 0;
  }
  sec.fixedChars += static_cast<std::size_t>(sec.percents);
  return sec;
}

using Pattern = std::vector<Section>;

// The sections of a pattern, parsed once: a report formats thousands of cells with a handful
// of patterns. The last few patterns used are found without building a key.
const Pattern& patternOf(std::string_view pattern) {
  thread_local std::unordered_map<std::string, Pattern> parsed;
  struct Recent {
    std::string text;
    const Pattern* pattern = nullptr;
  };
  constexpr std::size_t kRecent = 16;
  thread_local Recent recent[kRecent];
  thread_local std::size_t next = 0;
  for (const Recent& r : recent)
    if (r.pattern && r.text == pattern) return *r.pattern;
  std::string key(pattern);
  auto it = parsed.find(key);
  if (it == parsed.end()) {
    if (parsed.size() >= 512) {  // a caller making patterns on the fly
      parsed.clear();
      for (Recent& r : recent) r = Recent{};
    }
    Pattern p;
    for (std::string_view text : splitSections(pattern)) p.push_back(compileSection(text));
    it = parsed.emplace(key, std::move(p)).first;
  }
  recent[next] = {std::move(key), &it->second};
  next = (next + 1) % kRecent;
  return it->second;
}

// Lays out a rounded value, given as the digits of its whole part ("" for none) and its
// `decimals` fraction digits, by the tokens of one section; no sign is written.
std::string layOut(std::string whole, const std::string& frac, const Section& sec) {
  const std::vector<Token>& tokens = sec.tokens;
  const std::size_t pointAt = sec.pointAt;
  const int decimals = static_cast<int>(sec.fracKinds.size());
  if (static_cast<int>(whole.size()) < sec.minDigits)
    whole.insert(0, sec.minDigits - whole.size(), '0');
  if (sec.grouping) whole = group(whole);
  int shown = decimals;  // "#" places are dropped while they hold trailing zeros
  while (shown > 0 && sec.fracKinds[shown - 1] == Kind::Hash && frac[shown - 1] == '0') --shown;

  std::string out;
  out.reserve(whole.size() + static_cast<std::size_t>(decimals) + sec.fixedChars);
  bool wholeWritten = false;
  int fracIndex = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    switch (t.kind) {
      case Kind::Zero:
      case Kind::Hash:
        if (i < pointAt) {
          if (!wholeWritten) out += whole;
          wholeWritten = true;
        } else {
          if (fracIndex < shown) out += frac[fracIndex];
          ++fracIndex;
        }
        break;
      case Kind::Point:
        // A pattern with no whole-part positions still writes the whole part in full.
        if (!wholeWritten) out += whole;
        wholeWritten = true;
        out += '.';
        break;
      case Kind::Comma: break;
      case Kind::Percent: out += '%'; break;
      case Kind::Literal: out += t.text; break;
    }
  }
  return out;
}

// Formats a value of known sign with one section of a pattern; no sign is written.
std::string formatSection(Decimal d, const Section& sec) {
  const int decimals = static_cast<int>(sec.fracKinds.size());
  for (int i = 0; i < sec.percents; ++i) d.shift(2);
  d.shift(-3 * sec.scaleCommas);
  d.roundAwayFromZero(decimals);
  return layOut(d.integerDigits(), d.fractionDigits(decimals), sec);
}

// The same for an exact value magnitude / 10^scale (scale 0 to 4), worked in whole numbers:
// rounding half away from zero at the section's places is a remainder test there. Answers
// false for the sections that scale the value (percent, thousands), left to the decimal form.
bool formatSectionExact(std::uint64_t magnitude, int scale, const Section& sec, std::string& out) {
  if (sec.percents != 0 || sec.scaleCommas != 0) return false;
  static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000};
  const int decimals = static_cast<int>(sec.fracKinds.size());
  int kept = scale;  // fraction digits of the rounded value
  if (decimals < scale) {
    const std::uint64_t unit = kPowers[scale - decimals];
    const std::uint64_t rest = magnitude % unit;
    magnitude /= unit;
    if (rest >= unit / 2) ++magnitude;  // the first digit dropped is 5 or more
    kept = decimals;
  }
  const std::uint64_t whole = magnitude / kPowers[kept];
  std::uint64_t part = magnitude % kPowers[kept];
  std::string frac(static_cast<std::size_t>(decimals), '0');
  for (int k = kept - 1; k >= 0; --k, part /= 10)
    frac[static_cast<std::size_t>(k)] = static_cast<char>('0' + part % 10);
  out = layOut(whole == 0 ? std::string() : std::to_string(whole), frac, sec);
  return true;
}

std::string formatDecimal(Decimal d, std::string_view pattern, int maxExponent) {
  if (pattern.empty()) return d.toText(maxExponent, true);
  const Pattern& sections = patternOf(pattern);
  bool negative = d.negative;
  d.negative = false;
  if (d.isZero() && sections.size() >= 3 && !sections[2].empty)
    return formatSection(d, sections[2]);
  if (negative && sections.size() >= 2 && !sections[1].empty) return formatSection(d, sections[1]);
  std::string s = formatSection(d, sections[0]);
  return negative ? "-" + s : s;
}

// An exact value (magnitude / 10^scale with its sign) formatted as formatDecimal would format
// its decimal form; falls back to that form for what the whole-number path does not cover.
std::string formatExact(bool negative, std::uint64_t magnitude, int scale, std::string_view pattern,
                        int maxExponent) {
  if (!pattern.empty()) {
    const Pattern& sections = patternOf(pattern);
    const Section* sec = &sections[0];
    bool minus = negative && magnitude != 0;
    if (magnitude == 0) {
      if (sections.size() >= 3 && !sections[2].empty) sec = &sections[2];
    } else if (negative && sections.size() >= 2 && !sections[1].empty) {
      sec = &sections[1];
      minus = false;
    }
    std::string s;
    if (formatSectionExact(magnitude, scale, *sec, s)) return minus ? "-" + s : s;
  }
  const std::int64_t signedValue = negative ? static_cast<std::int64_t>(0 - magnitude)
                                            : static_cast<std::int64_t>(magnitude);
  return formatDecimal(Decimal::fromInt(signedValue, scale), pattern, maxExponent);
}

std::uint64_t magnitudeOf(std::int64_t v) {
  return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::string strForm(Decimal d, int maxExponent) {
  std::string s = d.toText(maxExponent, false);
  return d.negative ? s : " " + s;
}

constexpr int kDoubleDigits = 15, kSingleDigits = 7;

}  // namespace

std::string format(double value, std::string_view pattern) {
  return formatDecimal(Decimal::fromDouble(value, kDoubleDigits), pattern, kDoubleDigits);
}
std::string format(Currency value, std::string_view pattern) {
  return formatExact(value.raw() < 0, magnitudeOf(value.raw()), 4, pattern, kDoubleDigits);
}
std::string formatSingle(float value, std::string_view pattern) {
  return formatDecimal(Decimal::fromDouble(value, kSingleDigits), pattern, kSingleDigits);
}
std::string formatInteger(long long value, std::string_view pattern) {
  return formatExact(value < 0, magnitudeOf(value), 0, pattern, 20);
}
std::string formatText(std::string_view text, std::string_view pattern) {
  if (!isNumeric(text)) return std::string(text);
  return format(toNumber(text), pattern);
}

std::string toText(double value) {
  return Decimal::fromDouble(value, kDoubleDigits).toText(kDoubleDigits, true);
}
std::string toText(Currency value) {
  return Decimal::fromInt(value.raw(), 4).toText(kDoubleDigits, true);
}
std::string toTextSingle(float value) {
  return Decimal::fromDouble(value, kSingleDigits).toText(kSingleDigits, true);
}
std::string toTextInteger(long long value) { return Decimal::fromInt(value).toText(20, true); }

std::string str(double value) {
  return strForm(Decimal::fromDouble(value, kDoubleDigits), kDoubleDigits);
}
std::string str(Currency value) { return strForm(Decimal::fromInt(value.raw(), 4), kDoubleDigits); }
std::string strSingle(float value) {
  return strForm(Decimal::fromDouble(value, kSingleDigits), kSingleDigits);
}
std::string strInteger(long long value) { return strForm(Decimal::fromInt(value), 20); }

}  // namespace rt
