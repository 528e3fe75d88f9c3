#pragma once
// The market-data service's download files: comma-separated, one file per date and kind,
// named after the date ("15JAN08.ASX"). The kind (what follows the first full stop of the
// file's name) gives the comma count of every line, the format code, the price field and the
// divisor; the line check proves every line before a file is handed on; the index holds the
// price of every code, the first record of a code deciding.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/currency.h"

namespace marketvalues {

struct ServiceKind {
  int format = 0;  // 0: not compatible; its first digit is the comma count
  int commas = 0;
  int priceField = 0;  // from 1
  int divisor = 1;
};
// The kind of a download file from its own name (a full stop in a folder name does not count).
ServiceKind ServiceKindOf(std::string_view path);
// The comma count of a format code (0 for none of the five).
int ServiceCommas(int format);

struct ServiceLineCheck {
  bool passed = true;
  std::string firstWrongLine;
};
// Every line must hold exactly `commas` commas; an empty line fails, an empty file passes.
ServiceLineCheck CheckServiceLines(std::string_view text, int commas);
// What the person is told of a failed line check, lines joined by CR LF.
std::string ServiceLineMessage(std::string_view path, int commas, std::string_view line);

// The date of the prices from the file's name ("15JAN08..." gives "15/1/08"; two-digit
// years from 50 are 19xx); none when the name's first seven characters are no date.
std::optional<std::string> ServiceFileDate(std::string_view fileName);

class ServicePriceIndex {
 public:
  ServicePriceIndex(std::string_view text, const ServiceKind& kind);
  // The price of a code (compared exactly, both trimmed); 0 when none.
  rt::Currency price(std::string_view code) const;
  std::size_t size() const { return prices_.size(); }

 private:
  std::unordered_map<std::string, rt::Currency> prices_;
};

// A stored price field as the import reads it: a 32-bit number divided by the divisor, as
// money; 0 for a field that is no number.
rt::Currency ServicePrice(std::string_view field, int divisor);

}  // namespace marketvalues
