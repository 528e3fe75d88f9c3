/*
 * Builds new strings from views, treating each byte as one character. The case functions and
 * equalsNoCase share the byte mapping in upperChar and lowerChar, so the process locale plays no
 * part. The cutting functions rely on substr shortening a count that is too long, and guard the
 * positions and subtractions it would not forgive.
 */
#include "platform/runtime/strings.h"

#include "platform/runtime/error.h"

namespace rt {

std::string trim(std::string_view s) { return std::string(trimView(s)); }

std::string ltrim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  // Without this test an all-blank text would pass npos to substr, which throws.
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string rtrim(std::string_view s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

char upperChar(char ch) {
  // Plain char may be signed, which would make accented bytes negative and miss the ranges below.
  auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  // Accented pairs lie 32 apart like the ASCII ones; 0xF7 is the division sign, not a letter.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
  // These pairs do not lie 32 apart. For 0xFF that step would give ß.
  switch (c) {
    case 0x9A: return '\x8A';  // š
    case 0x9C: return '\x8C';  // œ
    case 0x9E: return '\x8E';  // ž
    case 0xFF: return '\x9F';  // ÿ
    default: return ch;
  }
}

char lowerChar(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  // Stops before 0xDF (ß) and skips 0xD7, the multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
  switch (c) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    default: return ch;
  }
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upperChar(c);
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerChar(c);
  return out;
}

std::string titleCase(std::string_view s, std::string_view wordStarts) {
  std::string out;
  out.reserve(s.size());
  bool capitalNext = true;
  for (char c : s) {
    if (wordStarts.find(c) != std::string_view::npos) {
      out += c;
      capitalNext = true;
    } else {
      // Any character outside wordStarts uses up the capital, even a digit or bracket: "(ABC)"
      // becomes "(abc)".
      out += capitalNext ? upperChar(c) : lowerChar(c);
      capitalNext = false;
    }
  }
  return out;
}

std::string left(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string right(std::string_view s, std::size_t n) {
  // The size test also keeps the unsigned subtraction from wrapping round.
  return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string mid(std::string_view s, std::size_t start, std::size_t n) {
  if (start < 1) throw Error(Error::InvalidCall, "Invalid procedure call or argument");
  // A start past the end must return here, as substr throws for a position beyond the text.
  if (start > s.size()) return {};
  return std::string(s.substr(start - 1, n));
}

std::string space(std::size_t n) { return std::string(n, ' '); }
std::string repeat(std::size_t n, char c) { return std::string(n, c); }

std::string pad(std::string_view s, std::size_t width) {
  // Cutting and then resizing gives exactly `width` bytes for short and long text alike.
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string padLeft(std::string_view s, std::size_t width) {
  if (s.size() >= width) return std::string(s.substr(0, width));
  return std::string(width - s.size(), ' ') + std::string(s);
}

int compareBinary(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compared unsigned, so accented letters sort after "z" rather than before the blank.
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  // Case mapping never changes the length, so texts of different sizes cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperChar(a[i]) != upperChar(b[i])) return false;
  return true;
}

}  // namespace rt
