#pragma once
// Chart data files made by hand for the tests: 50-byte records holding the date text at 0 and
// the close as a little-endian single at 20, zeros elsewhere.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace marketvalues_test {

inline std::string singleBytes(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return out;
}

inline std::string chartRecord(const std::string& date, const std::string& close) {
  std::string r(50, '\0');
  r.replace(0, date.size(), date);
  r.replace(20, 4, close);
  return r;
}

inline std::string chartRecord(const std::string& date, float close) {
  return chartRecord(date, singleBytes(close));
}

inline std::string chartFile(const std::vector<std::pair<std::string, float>>& days) {
  std::string out;
  for (const auto& [date, close] : days) out += chartRecord(date, close);
  return out;
}

}  // namespace marketvalues_test
