#pragma once
// The prices of the held codes on one date, read from the MetaStock folders the security list
// names. The list is read once into an index and each folder is opened once for all the codes
// it holds, however the codes are spread over the grid.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "marketvalues/metastock_reader.h"
#include "platform/runtime/currency.h"

namespace services {
class System;
}

namespace marketvalues {

class MPrice;

inline constexpr const char* kMetaStockListFile = "ms2000.txt";

// "ms2000.txt": one "symbol,folder" line a security, sorted. A folder may hold commas of its
// own, so a line is split at its first comma only (a symbol holds none).
class MetaStockList {
 public:
  static MetaStockList parse(std::string_view bytes);
  // The folder of the first line whose symbol is the code, letter case included; empty when
  // no line names it.
  std::string folderOf(const std::string& code) const;

 private:
  std::unordered_map<std::string, std::string> folders_;
};

struct MetaStockPrice {
  enum class Kind {
    Untouched,  // blank code, not in the list, or its folder would not open or is empty
    NoClose,    // its folder opened but no security of it has a close on the date
    Priced,
  } kind = Kind::Untouched;
  double price = 0;  // the close over the divisor, unrounded
};

// A found close as the grid shows and the file saves it: rounded once, to three places.
std::string MetaStockPriceText(double price);

// What the update is told as it goes: `row` as it reaches each code (from 0, in order), before
// the folder first named at that code is read; `answered` for each code of that folder once it
// is read.
struct MetaStockProgress {
  std::function<void(std::size_t row)> row;
  std::function<void(std::size_t row, const MetaStockPrice&)> answered;
};

// One answer per code, in the order given. `divideBy` 0 counts as 1. Codes are taken in order;
// the first code of a folder reads that folder for every code of it. The last folder opened
// stays open in `library` as `dirNumber`, the one opened before it is closed.
std::vector<MetaStockPrice> MetaStockPrices(metastock::Library& library, int& dirNumber,
                                            const MetaStockList& list,
                                            const std::vector<std::string>& codes,
                                            std::int32_t date, int divideBy,
                                            const MetaStockProgress& progress = {});

// The update from MetaStock: asks the date, writes each held code's close on it over its
// static value and hands the prices window to the person. A code the list names that has no
// close that day keeps its static value and is named in a notice at the end.
void UpdateFromMetaStock(services::System& sys, MPrice& prices, const std::string& savedStatus);

}  // namespace marketvalues
