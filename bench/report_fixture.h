#pragma once
// What the report benchmarks make their portfolios with: codes in code order ("AAA", "AAB",
// ...), date keys, and an error host that shows nothing.
#include <cstdio>
#include <string>

#include "core/errors.h"

namespace bench {

class QuietErrors : public core::ErrorHost {
 public:
  void showMessage(const std::string&, const std::string&) override {}
};

// The i-th three-letter code, so that codes made in number order are in code order.
inline std::string orderedCode(unsigned i) {
  return std::string{char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
}

inline std::string dateKey(int year, int month, int day) {
  char text[9];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

}  // namespace bench
