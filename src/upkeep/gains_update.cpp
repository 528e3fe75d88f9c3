#include "upkeep/gains_update.h"

#include <cstring>

#include "core/records.h"
#include "core/state.h"
#include "framework/capital_gains.h"
#include "framework/cpi.h"
#include "platform/files/bound.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"

namespace upkeep {

namespace {

// Dates are compared as the numbers their digits form; a blank date is 0.
// Eight digits, as nearly every stored date is, are read directly: a file of thousands of
// parcels reads two dates each.
long dateNumber(std::string_view key) {
  long n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return static_cast<long>(rt::val(rt::trim(key)));
    n = n * 10 + (c - '0');
  }
  return n;
}

// The fields the update reads and writes, straight in the stored record: a file of thousands
// of parcels is worked through without decoding the other forty fields of each.
constexpr std::size_t kTypeAt = 9, kBuyDateAt = 12, kBuyTotalAt = 104, kBuyIndexAt = 116,
                      kSellDateAt = 120, kSellTotalAt = 152, kSellIndexAt = 164,
                      kCapitalGainAt = 168, kGainLossAt = 176, kMemoAt = 184, kMemoWidth = 30,
                      kDateWidth = 8;

std::int64_t getI64(const char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int64_t>(v);
}
void putI64(char* p, std::int64_t value) {
  auto v = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, v >>= 8) p[i] = static_cast<char>(v & 0xFF);
}
float getF32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
void putF32(char* p, float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  for (int i = 0; i < 4; ++i, v >>= 8) p[i] = static_cast<char>(v & 0xFF);
}

class Indexer {
 public:
  Indexer(const reports::IndexNumbers& table, std::int64_t& unindexed)
      : table_(table), unindexed_(unindexed) {}

  float lookup(std::string_view key) {
    float index = 0;
    if (!table_.find(key, index)) ++unindexed_;
    return index;
  }

  // Writes the index numbers of the parcel's type and dates; false for types that carry none.
  bool index(char* r) {
    const char type = r[kTypeAt];
    const bool purchase = type == 'B' || type == '1';
    if (!purchase && type != 'S') return false;
    const std::string_view buyDate(r + kBuyDateAt, kDateWidth);
    const long bought = dateNumber(buyDate);
    if (bought > reports::kFreezeDate) {
      putF32(r + kBuyIndexAt, 0);
      if (!purchase) putF32(r + kSellIndexAt, 0);
    } else if (bought < reports::kCgtStartDate || (r[kMemoAt] == 'N' && r[kMemoAt + 1] == 'I')) {
      putF32(r + kBuyIndexAt, 0);
      putF32(r + kSellIndexAt, 0);
    } else {
      putF32(r + kBuyIndexAt, lookup(buyDate));
      if (!purchase) {
        const std::string_view sellDate(r + kSellDateAt, kDateWidth);
        putF32(r + kSellIndexAt, dateNumber(sellDate) > reports::kFreezeDate ? reports::kFrozenIndex
                                                                             : lookup(sellDate));
      }
    }
    return true;
  }

 private:
  const reports::IndexNumbers& table_;
  std::int64_t& unindexed_;
};

void updateGains(char* r, const reports::IndexNumbers& table) {
  const auto buyTotal = rt::Currency::fromRaw(getI64(r + kBuyTotalAt));
  const auto sellTotal = rt::Currency::fromRaw(getI64(r + kSellTotalAt));
  const rt::Currency gainLoss = sellTotal - buyTotal;
  putI64(r + kGainLossAt, gainLoss.raw());
  // The record keeps the index numbers just written, whatever the routine does with its own.
  float buyIndex = getF32(r + kBuyIndexAt);
  float sellIndex = getF32(r + kSellIndexAt);
  rt::Currency capitalGain = gainLoss;
  if (buyIndex != 0 && sellIndex != 0) {
    bool exception = false;
    reports::CalcCapitalGain(table, std::string_view(r + kBuyDateAt, kDateWidth),
                             std::string_view(r + kSellDateAt, kDateWidth), buyIndex, sellIndex,
                             buyTotal, sellTotal, gainLoss, capitalGain, exception,
                             std::string_view(r + kMemoAt, kMemoWidth));
  }
  putI64(r + kCapitalGainAt, capitalGain.raw());
}

// A portfolio without a trading file is one still while any other file of its own is there.
bool portfolioStillThere(const core::State& state, const std::string& name) {
  const std::string stem = state.PortfolioDataFolder + rt::trim(name);
  for (const char* ext : {".Div", ".Opt", ".Dep", ".Pro", ".CB"})
    if (files::fileIsThere(stem + ext)) return true;
  return false;
}

}  // namespace

std::string UpdateTradingBytes(std::string_view bytes, const reports::IndexNumbers& table,
                               std::int64_t& unindexed) {
  constexpr std::size_t kLength = core::TradingRecord::kLength;
  std::string out(bytes);
  Indexer indexer(table, unindexed);
  for (std::size_t at = 0; at + kLength <= out.size(); at += kLength) {
    char* r = out.data() + at;
    if (indexer.index(r) && r[kTypeAt] == 'S') updateGains(r, table);
  }
  return out;
}

PortfolioUpdate UpdatePortfolioGains(core::State& state, const reports::IndexNumbers& table,
                                     const std::string& name, bool createMissing) {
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
    const files::SaveScope scope({path});
    // A look refused on the way (another account's link) is a failure, never a file missing
    // that the empty one made here would replace; a folder in its place fails to be read.
    if (!files::fileIsThere(path) && !files::folderExists(path)) {
      if (!createMissing) {
        result.outcome = PortfolioUpdate::Outcome::NoTradingFile;
      } else if (!portfolioStillThere(state, name)) {
        // Deleted meanwhile (by another copy): its files are never made again.
        result.outcome = PortfolioUpdate::Outcome::Failed;
        result.detail = "the portfolio is no longer there";
      } else {
        files::writeFileAtomic(path, "");
      }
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
                    const std::function<void(const std::string&)>& starting, bool createMissing) {
  // Writes beyond one portfolio (it updates the capital gains of every portfolio named): no bound
  // of a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  const reports::IndexNumbers table = reports::IndexNumbers::read(state);
  if (table.empty()) return false;
  state.CpiIndex = 0;
  for (const std::string& name : names) {
    if (rt::trim(name).empty()) continue;
    if (starting) starting(name);
    results.push_back(UpdatePortfolioGains(state, table, rt::trim(name), createMissing));
  }
  return true;
}

std::string GainsUpdateMessage(const std::vector<PortfolioUpdate>& results, bool allPortfolios) {
  std::string problems, updated;
  bool held = false;
  std::int64_t unindexed = 0;
  for (const PortfolioUpdate& r : results) {
    unindexed += r.unindexed;
    switch (r.outcome) {
      case PortfolioUpdate::Outcome::Updated:
        updated += (updated.empty() ? "" : ", ") + r.name;
        break;
      case PortfolioUpdate::Outcome::NoTradingFile: break;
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
  // Beside what was not updated, what was.
  if (!problems.empty() && !updated.empty()) message = "Updated: " + updated + "\r\n" + message;
  if (unindexed > 0)
    message += "\r\n\r\n" + std::to_string(unindexed) +
               " dates have no index number in the Index Numbers List.";
  return message;
}

}  // namespace upkeep
