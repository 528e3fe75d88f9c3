#pragma once
// String helpers with the original runtime's semantics, on Windows-1252 text (one byte a
// character). Cuts never fail on short text: left("ab", 5) is "ab", mid("ab", 4) is "".
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Trim removes blanks (spaces) only, as the original's Trim does; tabs stay.
std::string trim(std::string_view s);
// The same cut left where the text lies, for scans that compare stored fields in place.
inline std::string_view trimView(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

// Upper and lower case of Windows-1252 letters, accented ones included (é <-> É, š <-> Š,
// ÿ <-> Ÿ); ß and other characters are unchanged.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
char upperChar(char c);
char lowerChar(char c);

// Every character that follows one of `wordStarts` (or starts the text) is upper-cased, every
// other letter lower-cased: titleCase("BHP LIMITED") is "Bhp Limited". The original's proper
// case starts words after blanks; the codes list's own conversion passes " .-" so that
// "J-B HI-FI" becomes "J-B Hi-Fi". Nothing is trimmed.
std::string titleCase(std::string_view s, std::string_view wordStarts = " ");

// Left, Right and Mid (start counts from 1). Counts beyond the text are cut to it; a start
// below 1 is the original's invalid-call error (rt::Error 5).
std::string left(std::string_view s, std::size_t n);
std::string right(std::string_view s, std::size_t n);
std::string mid(std::string_view s, std::size_t start, std::size_t n = std::string_view::npos);

std::string space(std::size_t n);           // n blanks
std::string repeat(std::size_t n, char c);  // the original's String(n, c)

// A fixed-length text field: cut to `width` or padded with blanks on the right (padLeft
// pads on the left, the original's RSet, and keeps the leftmost characters when cutting).
std::string pad(std::string_view s, std::size_t width);
std::string padLeft(std::string_view s, std::size_t width);

// Binary comparison: byte by byte as unsigned codes ("B" < "a", " " < "0"); a text that is a
// prefix of another sorts first. Negative, zero or positive.
int compareBinary(std::string_view a, std::string_view b);
// Equal without regard to case (Windows-1252 letters).
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace rt
