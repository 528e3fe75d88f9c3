#include "upkeep/gains_update.h"

#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "reports/framework/capital_gains.h"
#include "reports/framework/cpi.h"
#include "services/locks.h"

namespace upkeep {

namespace {

// Dates are compared as the numbers their digits form; a blank date is 0.
long dateNumber(std::string_view key) { return static_cast<long>(rt::val(rt::trim(key))); }

class Indexer {
 public:
  Indexer(const reports::IndexNumbers& table, std::int64_t& unindexed)
      : table_(table), unindexed_(unindexed) {}

  float lookup(std::string_view key) {
    float index = 0;
    if (!table_.find(key, index)) ++unindexed_;
    return index;
  }

  // The index numbers of the parcel's type and dates; false for types that carry none.
  bool index(core::TradingRecord& r) {
    const std::string type = rt::trim(r.TransType);
    const bool purchase = type == "B" || type == "1";
    if (!purchase && type != "S") return false;
    const long bought = dateNumber(r.BuyDate);
    if (bought > reports::kFreezeDate) {
      r.BuyIndex = 0;
      if (!purchase) r.SellIndex = 0;
    } else if (bought < reports::kCgtStartDate || rt::left(r.Memo, 2) == "NI") {
      r.BuyIndex = 0;
      r.SellIndex = 0;
    } else {
      r.BuyIndex = lookup(r.BuyDate);
      if (!purchase)
        r.SellIndex = dateNumber(r.SellDate) > reports::kFreezeDate ? reports::kFrozenIndex
                                                                    : lookup(r.SellDate);
    }
    return true;
  }

 private:
  const reports::IndexNumbers& table_;
  std::int64_t& unindexed_;
};

void updateGains(core::TradingRecord& r, const reports::IndexNumbers& table) {
  r.GainLoss = r.SellTotal - r.BuyTotal;
  if (r.BuyIndex != 0 && r.SellIndex != 0) {
    // The record keeps the index numbers just written, whatever the routine does with its own.
    float buyIndex = r.BuyIndex;
    float sellIndex = r.SellIndex;
    bool exception = false;
    reports::CalcCapitalGain(table, r.BuyDate, r.SellDate, buyIndex, sellIndex, r.BuyTotal,
                             r.SellTotal, r.GainLoss, r.CapitalGain, exception, r.Memo);
  } else {
    r.CapitalGain = r.GainLoss;
  }
}

}  // namespace

std::string UpdateTradingBytes(std::string_view bytes, const reports::IndexNumbers& table,
                               std::int64_t& unindexed) {
  constexpr std::size_t kLength = core::TradingRecord::kLength;
  std::string out(bytes);
  Indexer indexer(table, unindexed);
  for (std::size_t at = 0; at + kLength <= out.size(); at += kLength) {
    core::TradingRecord r = core::TradingRecord::read(std::string_view(out).substr(at, kLength));
    if (!indexer.index(r)) continue;
    if (rt::trim(r.TransType) == "S") updateGains(r, table);
    out.replace(at, kLength, r.write());
  }
  return out;
}

PortfolioUpdate UpdatePortfolioGains(core::State& state, const reports::IndexNumbers& table,
                                     const std::string& name) {
  PortfolioUpdate result;
  result.name = name;
  try {
    services::PortfolioLock lock(state, name);
    if (lock.refused()) {
      result.outcome = PortfolioUpdate::Outcome::Held;
      result.detail = lock.holder();
      return result;
    }
    const std::string path = state.PortfolioDataFolder + rt::trim(name) + ".Equ";
    if (!files::fileExists(path)) {
      result.outcome = PortfolioUpdate::Outcome::NoTradingFile;
      return result;
    }
    const std::string before = files::readFile(path);
    const std::string after = UpdateTradingBytes(before, table, result.unindexed);
    if (after != before) files::writeFileAtomic(path, after);
  } catch (const rt::Error& e) {
    result.outcome = PortfolioUpdate::Outcome::Failed;
    result.detail = e.what();
  }
  return result;
}

bool RunGainsUpdate(core::State& state, const std::vector<std::string>& names,
                    std::vector<PortfolioUpdate>& results,
                    const std::function<void(const std::string&)>& starting) {
  const reports::IndexNumbers table = reports::IndexNumbers::read(state);
  if (table.empty()) return false;
  state.CpiIndex = 0;
  for (const std::string& name : names) {
    if (rt::trim(name).empty()) continue;
    if (starting) starting(name);
    results.push_back(UpdatePortfolioGains(state, table, rt::trim(name)));
  }
  return true;
}

std::string GainsUpdateMessage(const std::vector<PortfolioUpdate>& results, bool allPortfolios) {
  std::string problems;
  bool held = false;
  std::int64_t unindexed = 0;
  for (const PortfolioUpdate& r : results) {
    unindexed += r.unindexed;
    switch (r.outcome) {
      case PortfolioUpdate::Outcome::Updated: break;
      case PortfolioUpdate::Outcome::NoTradingFile:
        if (!allPortfolios) problems += r.name + " has no trading file: nothing was updated.\r\n";
        break;
      case PortfolioUpdate::Outcome::Held:
        problems += r.name + " is currently being used by " + r.detail + ": not updated.\r\n";
        held = true;
        break;
      case PortfolioUpdate::Outcome::Failed:
        problems += r.name + " could not be updated: " + r.detail + "\r\n";
        break;
    }
  }
  std::string message;
  if (problems.empty())
    message = allPortfolios ? "All Files Updated"
                            : (results.empty() ? std::string() : results.front().name) + " Updated";
  else message = held ? problems + "Try again later." : problems.substr(0, problems.size() - 2);
  if (unindexed > 0)
    message += "\r\n\r\n" + std::to_string(unindexed) +
               " dates have no index number in the Index Numbers List.";
  return message;
}

}  // namespace upkeep
