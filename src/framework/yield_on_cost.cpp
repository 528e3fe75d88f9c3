#include "framework/yield_on_cost.h"

#include "core/dates_numbers.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

YieldOnCostTable::YieldOnCostTable(const core::State& state) {
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  const std::string bytes = core::ReadIfPresent(path);
  const std::size_t length = core::TradingRecord::kLength;
  lots_.reserve(bytes.size() / length);
  bool anyCode = false;
  std::string_view highest;  // the highest code so far
  // Lots of a code lie together in a file kept in order: one lookup serves the run.
  std::string_view runCode;
  Chain* run = nullptr;
  using R = core::TradingRecord;
  constexpr std::size_t kBuyAuc = 112;  // where the record keeps it; its table names no offset
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    // Only the fields the cost needs, read where they lie: a report asks this of every lot.
    const std::string_view stored = std::string_view(bytes).substr(n, length);
    const std::string_view code =
        rt::trimView(stored.substr(R::kCodeField.offset, R::kCodeField.width));
    if (stored[0] != core::kRemovalMark) {
      const char type = stored[R::kTransTypeField.offset];
      Lot lot;
      if (type == 'B' || type == '1' || type == '2' || type == '3') lot.type = 'B';
      else if (type == 'S') lot.type = 'S';
      if (lot.type != ' ') {
        const files::ByteReader reader(stored);
        // A lot held is asked its buying date, one sold its sale date.
        if (lot.type == 'B')
          lot.buyDate = core::DateKeyNumber(
              stored.substr(R::kBuyDateField.offset, R::kBuyDateField.width));
        else
          lot.sellDate = core::DateKeyNumber(
              stored.substr(R::kSellDateField.offset, R::kSellDateField.width));
        const rt::Currency units = rt::Currency::fromRaw(reader.getI64(R::kUnitsOffset));
        lot.cost = rt::Currency::fromDouble(units.toDouble() *
                                            static_cast<double>(reader.getF32(kBuyAuc)));
        lot.passStops = anyCode && rt::compareBinary(highest, code) > 0;
        // A pointer into the map holds until another code is added.
        if (!run || code != runCode) {
          run = &chains_.insert(code).first;
          runCode = code;
        }
        const auto at = static_cast<std::uint32_t>(lots_.size());
        lots_.push_back(lot);
        if (run->last == kNone) run->first = at;
        else lots_[run->last].next = at;
        run->last = at;
      }
    }
    if (!anyCode || rt::compareBinary(code, highest) > 0) {
      highest = code;
      anyCode = true;
    }
  }
}

rt::Currency YieldOnCostTable::YieldOnCost(std::string_view code, std::int32_t asAt,
                                           rt::Currency amount) const {
  const std::string_view wanted = rt::trimView(code);
  if (wanted.empty() || asAt <= 0) return {};
  const Chain* found = chains_.find(wanted);
  if (!found) return {};
  rt::Currency cost;
  for (std::uint32_t at = found->first; at != kNone; at = lots_[at].next) {
    const Lot& lot = lots_[at];
    // A pass from the top has stopped before this lot at a code sorting after this one.
    if (lot.passStops) break;
    if ((lot.type == 'B' && lot.buyDate <= asAt) || (lot.type == 'S' && lot.sellDate > asAt))
      cost += lot.cost;
  }
  if (cost <= rt::Currency{} || amount <= rt::Currency{}) return {};
  return rt::Currency::fromDouble(amount.toDouble() / cost.toDouble() * 100);
}

rt::Currency YieldOnCost(const core::State& state, std::string_view code, std::int32_t asAt,
                         rt::Currency amount) {
  if (rt::trim(code).empty() || asAt <= 0) return {};
  return YieldOnCostTable(state).YieldOnCost(code, asAt, amount);
}

}  // namespace reports
