#pragma once
// JUST DATA download files: a first line "ad" and the date "yyyymmdd", then one line a code,
// "c", the code, "s" and letter-tagged fields ("a" the price, "z" added to it). The check
// decides whether a chosen file is one; the index holds, for every code, the first of its
// lines whose price text is a number.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/currency.h"

namespace marketvalues {

inline constexpr const char* kJustDataLayout = "JD";

struct JustDataVerdict {
  bool suitable = false;
  std::string date;  // "d/m/yy", or empty when the first line names none
  long long good = 0;
  long long bad = 0;
};
JustDataVerdict CheckJustData(std::string_view text);

// The code of a price line (upper case, untrimmed) and its price text; false for a line that
// is no price line.
struct JustDataLine {
  std::string code;
  std::string price;
};
bool ReadJustDataLine(std::string_view line, JustDataLine& out);

class JustDataIndex {
 public:
  JustDataIndex(std::string_view text, float factor);
  // The price of a code (compared with the file's upper-cased code, both trimmed); 0 when
  // the file has none.
  rt::Currency price(std::string_view code) const;
  std::size_t size() const { return prices_.size(); }

 private:
  std::unordered_map<std::string, rt::Currency> prices_;
};

}  // namespace marketvalues
