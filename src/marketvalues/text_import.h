#pragma once
// The prices of a text price file (comma, tab or column-aligned), read once into an index
// that keeps the file's own match rule: the code field is compared trimmed and without regard
// to case, and the first line whose code field matches decides, even when its price field is
// no number.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/currency.h"

namespace marketvalues {

// How the file's lines are cut and which fields are read, as Select and UPDATE left them.
struct TextScan {
  std::string layout;  // "Comma", "Tab" or "SpcFile"
  int fieldCount = 0;
  int codeColumn = 0;  // from 1
  int priceColumn = 0;
  float factor = 0;  // 0: prices as they stand
};

// A price field of a separated file: its value as money (no number gives 0); with a factor,
// divided and rounded by "#####0.00#".
rt::Currency SeparatedPrice(std::string_view field, float factor);
// A price field of a column-aligned file: rounded by "#####0.00#" first, then as above.
rt::Currency ColumnPrice(std::string_view field, float factor);

class TextPriceIndex {
 public:
  TextPriceIndex(std::string_view text, const TextScan& scan);
  // The price of a code; 0 when the file has none for it.
  rt::Currency price(std::string_view code) const;
  std::size_t size() const { return prices_.size(); }

 private:
  void add(std::string_view code, rt::Currency price);
  std::unordered_map<std::string, rt::Currency> prices_;
};

}  // namespace marketvalues
