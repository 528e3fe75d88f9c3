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

namespace {

// A code of up to eight characters as one word, its first character in the lowest byte.
std::uint64_t wordOf(std::string_view code) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < code.size(); ++i)
    word |= std::uint64_t(static_cast<unsigned char>(code[i])) << (8 * i);
  return word;
}

}  // namespace

YieldOnCostTable::YieldOnCostTable(const core::State& state) {
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  const std::string bytes = core::ReadIfPresent(path);
  const std::size_t length = core::TradingRecord::kLength;
  lots_.reserve(bytes.size() / length);
  bool anyCode = false;
  std::string_view highest;  // the highest code so far
  // Lots of a code lie together in a file kept in order: one lookup serves the run.
  std::string_view runCode;
  std::uint32_t run = kNone;
  using R = core::TradingRecord;
  constexpr std::size_t kBuyAuc = 112;  // where the record keeps it; its table names no offset
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    // Only the fields the cost needs, read where they lie: a report asks this of every lot.
    const std::string_view stored = std::string_view(bytes).substr(n, length);
    const std::string_view code = rt::trimView(
        stored.substr(R::kCodeField.offset, R::kCodeField.width));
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
        if (run == kNone || code != runCode) {
          auto [index, added] = byCode_.insert(code);
          if (added) {
            index = static_cast<std::uint32_t>(chains_.size());
            chains_.push_back({kNone, kNone, wordOf(code), code.size()});
          }
          run = index;
          runCode = code;
        }
        Chain& chain = chains_[run];
        const auto at = static_cast<std::uint32_t>(lots_.size());
        lots_.push_back(lot);
        if (chain.last == kNone) chain.first = at;
        else lots_[chain.last].next = at;
        chain.last = at;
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
  const Chain* found = chainOf(wanted);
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

const YieldOnCostTable::Chain* YieldOnCostTable::chainOf(std::string_view code) const {
  // A stored code is at most eight characters; a longer one is only ever not found.
  if (code.size() <= 8 && next_ < chains_.size()) {
    const Chain& chain = chains_[next_];
    if (chain.length == code.size() && chain.word == wordOf(code)) {
      ++next_;
      return &chain;
    }
  }
  const std::uint32_t* index = byCode_.find(code);
  if (!index) return nullptr;
  next_ = *index + 1;
  return &chains_[*index];
}

rt::Currency YieldOnCost(const core::State& state, std::string_view code, std::int32_t asAt,
                         rt::Currency amount) {
  if (rt::trim(code).empty() || asAt <= 0) return {};
  return YieldOnCostTable(state).YieldOnCost(code, asAt, amount);
}

}  // namespace reports
