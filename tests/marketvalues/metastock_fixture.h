#pragma once
// A writer of small MetaStock folders for the tests, kept apart from the reader so that one
// mistake in a shared function cannot cancel itself out. Its number encoder is pinned to hand
// decoded bytes by the reader tests.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/temp_folder.h"

namespace metastock_fixture {

// IEEE single to MBF: the same 23 mantissa bits, the sign moved to bit 23, the exponent
// bias two higher; zero and subnormals are all-zero bytes.
inline std::string mbf(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t exponent = (bits >> 23) & 0xFF, mantissa = bits & 0x7FFFFF;
  if (exponent == 0) return std::string(4, '\0');
  std::string b(4, '\0');
  b[0] = static_cast<char>(mantissa & 0xFF);
  b[1] = static_cast<char>((mantissa >> 8) & 0xFF);
  b[2] = static_cast<char>(((bits >> 31) ? 0x80 : 0) | (mantissa >> 16));
  b[3] = static_cast<char>(exponent + 2);
  return b;
}

// YYYYMMDD to the stored YYMMDD (three digits of year from 2000).
inline std::string mbfDate(std::int32_t yyyymmdd) {
  return mbf(static_cast<float>(yyyymmdd - 19000000));
}

struct Row {
  std::int32_t date = 0;  // YYYYMMDD
  float close = 0;
  std::int32_t time = 0;  // HHMMSS, intraday only
};

struct Sec {
  std::string symbol, name;
  int fileNumber = 0;
  std::uint8_t bitset = 0x7F;
  char period = 'D';
  std::vector<Row> rows;
};

inline void put(std::string& b, std::size_t at, const std::string& bytes) {
  b.replace(at, bytes.size(), bytes);
}
inline void putU16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void putI32(std::string& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}
inline std::string padded(const std::string& s, std::size_t width, char pad) {
  std::string r = s.substr(0, width);
  r.resize(width, pad);
  return r;
}
inline int columns(const Sec& s) { return std::popcount(s.bitset); }

// Columns other than the close get values of their own, so that a close read at the wrong
// offset shows.
inline std::string dataFile(const Sec& s) {
  const std::size_t length = 4 * static_cast<std::size_t>(columns(s));
  std::string b(length, '\0');
  putU16(b, 2, static_cast<unsigned>(s.rows.size() + 1));
  for (const Row& r : s.rows) {
    const std::pair<std::uint8_t, std::string> order[] = {
        {0x01, mbfDate(r.date)},  {0x80, mbf(static_cast<float>(r.time))},
        {0x20, mbf(r.close + 1)}, {0x02, mbf(r.close + 2)},
        {0x04, mbf(r.close + 3)}, {0x08, mbf(r.close)},
        {0x10, mbf(5000)},        {0x40, mbf(77)}};
    for (const auto& [bit, bytes] : order)
      if (s.bitset & bit) b += bytes;
  }
  return b;
}

inline std::string masterFile(const std::vector<Sec>& secs) {
  std::string b(53 * (secs.size() + 1), '\0');
  b[0] = static_cast<char>(secs.size());
  int highest = 0;
  for (std::size_t i = 0; i < secs.size(); ++i) {
    const Sec& s = secs[i];
    const std::size_t at = 53 * (i + 1);
    b[at] = static_cast<char>(s.fileNumber);
    b[at + 1] = 'e';
    b[at + 3] = static_cast<char>(4 * columns(s));
    b[at + 4] = static_cast<char>(columns(s));
    put(b, at + 7, padded(s.name, 16, ' '));
    if (!s.rows.empty()) {
      put(b, at + 25, mbfDate(s.rows.front().date));
      put(b, at + 29, mbfDate(s.rows.back().date));
    }
    b[at + 33] = s.period;
    put(b, at + 36, padded(s.symbol, 14, ' '));
    b[at + 50] = ' ';
    b[at + 51] = ' ';
    highest = std::max(highest, s.fileNumber);
  }
  b[2] = static_cast<char>(highest);
  return b;
}

inline std::string emasterFile(const std::vector<Sec>& secs) {
  std::string b(192 * (secs.size() + 1), '\0');
  b[0] = static_cast<char>(secs.size());
  for (std::size_t i = 0; i < secs.size(); ++i) {
    const Sec& s = secs[i];
    const std::size_t at = 192 * (i + 1);
    put(b, at, "66");
    b[at + 2] = static_cast<char>(s.fileNumber);
    b[at + 6] = static_cast<char>(columns(s));
    b[at + 7] = static_cast<char>(s.bitset);
    b[at + 9] = ' ';
    put(b, at + 11, padded(s.symbol, 14, '\0'));
    put(b, at + 32, padded(s.name.substr(0, 15), 16, '\0'));
    b[at + 60] = s.period;
    if (s.name.size() > 15) put(b, at + 139, padded(s.name, 52, '\0'));
  }
  return b;
}

inline std::string xmasterFile(const std::vector<Sec>& secs) {
  std::string b(150 * (secs.size() + 1), '\0');
  put(b, 0, "\x5D\xFE\x58\x4D");
  putU16(b, 10, static_cast<unsigned>(secs.size()));
  putU16(b, 14, static_cast<unsigned>(secs.size()));
  int highest = 255;
  for (std::size_t i = 0; i < secs.size(); ++i) {
    const Sec& s = secs[i];
    const std::size_t at = 150 * (i + 1);
    b[at] = 1;
    put(b, at + 1, padded(s.symbol, 15, '\0'));
    put(b, at + 16, padded(s.name, 46, '\0'));
    b[at + 62] = s.period;
    putU16(b, at + 65, static_cast<unsigned>(s.fileNumber));
    b[at + 70] = static_cast<char>(s.bitset);
    if (!s.rows.empty()) {
      putI32(b, at + 108, s.rows.front().date);
      putI32(b, at + 116, s.rows.back().date);
    }
    highest = std::max(highest, s.fileNumber);
  }
  putU16(b, 18, static_cast<unsigned>(highest + 1));
  return b;
}

inline std::string dataFileName(int n) {
  return "F" + std::to_string(n) + (n <= 255 ? ".DAT" : ".MWD");
}

// Writes the folder (which must exist and end in "/"): file numbers up to 255 go into
// MASTER and EMASTER in the order given, the others into XMASTER.
struct Options {
  bool emaster = true;
  bool lowerCase = false;  // "master", "f1.dat", ...
};
inline void writeFolder(const std::string& dir, const std::vector<Sec>& secs, Options o = {}) {
  auto name = [&](std::string n) {
    if (o.lowerCase)
      for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return dir + n;
  };
  std::vector<Sec> low, high;
  for (const Sec& s : secs) (s.fileNumber <= 255 ? low : high).push_back(s);
  files_test::writeBytes(name("MASTER"), masterFile(low));
  if (o.emaster) files_test::writeBytes(name("EMASTER"), emasterFile(low));
  if (!high.empty()) files_test::writeBytes(name("XMASTER"), xmasterFile(high));
  for (const Sec& s : secs) files_test::writeBytes(name(dataFileName(s.fileNumber)), dataFile(s));
}

}  // namespace metastock_fixture
