#pragma once
// The income of one stock over a period as a percentage of the cost of the holding at the
// period's end, from the live trading file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/lookups.h"
#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace reports {

// The trading file read once for a report that asks for many codes. The answers are those of
// a pass over the file from the top that stops at the first code sorting after the one asked
// for, whether or not the file is in code order. A table is asked from one thread at a time.
class YieldOnCostTable {
 public:
  explicit YieldOnCostTable(const core::State& state);
  // amount / cost x 100 rounded to four decimals; 0 for an empty code, a date of 0 or less,
  // or when the cost or the amount is not above 0.
  rt::Currency YieldOnCost(std::string_view code, std::int32_t asAt, rt::Currency amount) const;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  struct Lot {
    char type = ' ';  // 'B' held (B, 1, 2, 3), 'S' sold; others are not kept
    // A code before it sorts after its own: a pass from the top asking for its code has
    // stopped there. Its code is the one asked for, so this is known as the file is read.
    bool passStops = false;
    std::uint32_t next = kNone;  // the code's next lot in lots_
    long buyDate = 0, sellDate = 0;
    rt::Currency cost;
  };
  // A code's lots in file order, chained through one array for the whole file rather than
  // an array of each code's own. The code is kept as its (at most eight) characters in one
  // word, lowest byte first.
  struct Chain {
    std::uint32_t first = kNone, last = kNone;
    std::uint64_t word = 0;
    std::size_t length = 0;
  };
  const Chain* chainOf(std::string_view code) const;
  std::vector<Lot> lots_;
  std::vector<Chain> chains_;  // in the order the file first keeps a lot of each code
  core::detail::TextMap<std::uint32_t> byCode_;  // where a code's chain is in chains_
  // A report asks its codes in the order of a file kept as this one is: the chain after the
  // last one asked is tried before the map, which lies out of the cache by then.
  mutable std::size_t next_ = 0;
};

// The same for one code, reading the file for this call alone: for a single figure only.
rt::Currency YieldOnCost(const core::State& state, std::string_view code, std::int32_t asAt,
                         rt::Currency amount);

}  // namespace reports
