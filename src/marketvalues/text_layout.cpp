/*
 * Works out how a text price file separates its fields and words the refusal when it cannot be
 * used. DetectLayout looks for a comma or tab in the opening lines, then holds the remaining lines
 * to the same number of separators; with neither, it tries columns parted by blanks. Its verdict
 * carries the field count and a sample of fields, and RefusalMessage turns its outcome into text.
 * ColumnFields also cuts the lines when prices are read, so a change to it moves the column
 * numbers there too.
 */
#include "marketvalues/text_layout.h"

#include <algorithm>
#include <array>

#include "marketvalues/text_lines.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

constexpr std::size_t kLongestHeading = 300;
constexpr int kHeadingLines = 5;
constexpr int kMostSeparators = 15;
constexpr int kMostColumns = 20;
// Above kMostColumns, so the sample of an accepted line is never cut short.
constexpr std::size_t kColumnsKept = 25;

bool fieldCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return (code >= 45 && code <= 90) || (code >= 97 && code <= 122);
}

}  // namespace

// Takes all that follows the first point, in capitals: "prices.txt" gives "TXT" and "a.b.txt"
// gives "B.TXT". A name without a point gives its last three characters.
std::string SelectExtension(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  const std::size_t stop = name.find('.');
  if (stop == std::string_view::npos) return rt::upper(rt::right(name, 3));
  return rt::upper(name.substr(stop + 1));
}

bool RefusedExtension(std::string_view extension) {
  static constexpr std::array<std::string_view, 8> refused = {"EXE", "DLL", "COM", "SYS",
                                                              "VXD", "DRV", "INI", "ZIP"};
  return std::find(refused.begin(), refused.end(), extension) != refused.end();
}

// A field begins at the first usable character after a blank and keeps the blanks that follow it:
// "BHP  12.5" gives "BHP  " and "12.5". Characters outside fieldCharacter are dropped without
// ending a field, so "$12.50" reads as "12.50". The result counts all fields, even those beyond
// keep.
int ColumnFields(std::string_view line, std::size_t keep, std::vector<std::string>& fields) {
  fields.clear();
  int count = 0;
  bool afterBlank = false;
  for (const char c : line) {
    if (c == ' ') {
      if (count == 0) {
        ++count;  // the blanks that open the line are field 1
        if (fields.size() < keep) fields.emplace_back();
      }
      afterBlank = true;
    } else if (fieldCharacter(c)) {
      if (count == 0 || afterBlank) {
        ++count;
        if (fields.size() < keep) fields.emplace_back();
      }
      afterBlank = false;
    } else {
      continue;
    }
    // Once count has passed the fields kept, characters are dropped instead of being added to the
    // last one; with keep 0 it also guards back() on an empty list.
    if (static_cast<std::size_t>(count) <= fields.size()) fields.back() += c;
  }
  return count;
}

std::vector<std::string> SampleFields(std::string_view line, char separator, int count) {
  std::vector<std::string> fields(static_cast<std::size_t>(std::max(count, 0)));
  std::size_t k = 0;
  for (std::size_t i = 0; i < line.size() && k < fields.size(); ++i) {
    const char c = line[i];
    if (i + 1 == line.size()) fields[k] += c;  // the last character always ends its field
    else if (c == separator) ++k;
    else fields[k] += c;
  }
  return fields;
}

LayoutVerdict DetectLayout(std::string_view text) {
  LayoutVerdict verdict;
  if (text.find('\0') != std::string_view::npos) return verdict;
  TextLines lines(text);
  std::string_view line;
  std::string_view first;
  std::ptrdiff_t commas = 0, tabs = 0, blanks = 0;
  // Stops at the first line holding a comma or tab, so up to four heading lines without either may
  // stand above the data. Lines before it are not held to its separator count.
  for (int read = 0; read < kHeadingLines && commas == 0 && tabs == 0; ++read) {
    // A read past the end leaves the line read before, so a short file's last line decides.
    std::string_view next;
    if (lines.next(next)) line = next;
    if (read == 0) first = line;
    if (line.empty() || line.size() > kLongestHeading) return verdict;
    commas = std::count(line.begin(), line.end(), ',');
    tabs = std::count(line.begin(), line.end(), '\t');
    blanks = std::count(line.begin(), line.end(), ' ');
  }
  if (commas > 0 && tabs > 0) {
    verdict.outcome = LayoutVerdict::CommaAndTab;
    return verdict;
  }
  // Here line is the last one read, the fifth or the end of a shorter file, and it alone decides
  // the columns.
  if (commas == 0 && tabs == 0) {
    if (blanks == 0) return verdict;
    const int count = ColumnFields(line, kColumnsKept, verdict.sample);
    verdict.fieldCount = count;
    if (count > kMostColumns) return verdict;
    verdict.outcome = LayoutVerdict::Space;
    return verdict;
  }
  const bool comma = commas > 0;
  // One comma is enough for a comma file, but a tab file needs at least two tabs, thus three
  // fields.
  if (!comma && tabs == 1) return verdict;
  const std::ptrdiff_t separators = comma ? commas : tabs;
  const char separator = comma ? ',' : '\t';
  // The limit is on separators: 15 commas, which make 16 fields, still pass.
  if (separators > kMostSeparators) {
    verdict.outcome = comma ? LayoutVerdict::TooManyCommas : LayoutVerdict::TooManyTabs;
    return verdict;
  }
  std::string_view later;
  while (lines.next(later)) {
    // Empty lines are passed over in a comma file only; in a tab file one has no tabs and so
    // counts as inconsistent.
    if (comma && later.empty()) continue;
    if (std::count(later.begin(), later.end(), separator) != separators) {
      verdict.outcome = comma ? LayoutVerdict::CommasNotConsistent
                              : LayoutVerdict::TabsNotConsistent;
      return verdict;
    }
  }
  verdict.outcome = comma ? LayoutVerdict::Comma : LayoutVerdict::Tab;
  verdict.fieldCount = static_cast<int>(separators) + 1;
  // Cut from the file's first line, which may be a heading above the line that set the count;
  // fields it lacks stay empty.
  verdict.sample = SampleFields(first, separator, verdict.fieldCount);
  return verdict;
}

// An accepted layout gives an empty message. The caller supplies the line break, and four of them
// part the reason from the advice.
LayoutMessage RefusalMessage(LayoutVerdict::Outcome outcome, const std::string& crlf) {
  const std::string gap = crlf + crlf + crlf + crlf;
  const std::string reduce =
      "Use a text editor (eg. NOTEPAD) to reduce to 15 per line and retry or call ZERB for "
      "assistance";
  const std::string correct =
      "Use a text editor (eg. NOTEPAD) to correct and retry or call ZERB for assistance";
  auto tooMany = [&](const char* what) {
    return LayoutMessage{"There are more fields (ie data separated by " + std::string(what) +
                             ") than we allow for on each line" + gap + reduce,
                         "Market Values"};
  };
  auto notConsistent = [&](const char* what) {
    return LayoutMessage{"The number of fields (ie data separated by " + std::string(what) +
                             ") is not consistent for each line" + gap + correct,
                         "Market Values"};
  };
  switch (outcome) {
    case LayoutVerdict::Comma:
    case LayoutVerdict::Tab:
    case LayoutVerdict::Space: return {};
    case LayoutVerdict::NotSuitable: return {"File is not suitable", "Market values"};
    case LayoutVerdict::CommaAndTab: return {"File is not suitable.", "Market values"};
    case LayoutVerdict::TooManyCommas: return tooMany("commas");
    case LayoutVerdict::CommasNotConsistent: return notConsistent("commas");
    case LayoutVerdict::TooManyTabs: return tooMany("TABs");
    case LayoutVerdict::TabsNotConsistent: return notConsistent("TABs");
  }
  return {};
}

}  // namespace marketvalues
