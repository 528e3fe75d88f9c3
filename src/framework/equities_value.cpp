#include "framework/equities_value.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/recalc_data.h"
#include "platform/files/bytes.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

bool held(std::string_view type) {
  return type == "B" || type == "1" || type == "2" || type == "3";
}

std::string priceFileName(rt::Date date) { return rt::formatDate(date, "ddMMMyy") + ".mv"; }

}  // namespace

void SalesTotals(const core::State& state, std::vector<SalesPeriod>& periods) {
  SalesTotals(core::ReadIfPresent(state.PortfolioDataFolder + state.EquityFileName), periods);
}

void SalesTotals(std::string_view bytes, std::vector<SalesPeriod>& periods) {
  const std::size_t length = core::TradingRecord::kLength;
  // Only three fields of a sale count here: read where they lie rather than the whole record.
  constexpr std::size_t kSellTotalOffset = 152, kGainLossOffset = 176;
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view record = bytes.substr(n, length);
    if (record[0] == core::kRemovalMark || record[9] != 'S') continue;
    const long t = static_cast<long>(rt::val(record.substr(
        core::TradingRecord::kSellDateField.offset, core::TradingRecord::kSellDateField.width)));
    const files::ByteReader reader(record);
    const auto sellTotal = rt::Currency::fromRaw(reader.getI64(kSellTotalOffset));
    const auto gainLoss = rt::Currency::fromRaw(reader.getI64(kGainLossOffset));
    for (SalesPeriod& p : periods) {
      if (p.from < t && t <= p.to) {
        p.proceeds += sellTotal;
        p.gainLoss += gainLoss;
      }
    }
  }
}

void SalesTotals(const core::State& state, std::int32_t fromDate, std::int32_t toDate,
                 rt::Currency& proceeds, rt::Currency& gainLoss) {
  const std::string bytes = core::ReadIfPresent(state.PortfolioDataFolder + state.EquityFileName);
  const std::size_t length = core::TradingRecord::kLength;
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view record = std::string_view(bytes).substr(n, length);
    if (record[0] == core::kRemovalMark || record[9] != 'S') continue;
    const auto r = core::TradingRecord::read(record);
    const long t = static_cast<long>(rt::val(r.SellDate));
    if (fromDate < t && t <= toDate) {
      proceeds += r.SellTotal;
      gainLoss += r.GainLoss;
    }
  }
}

namespace {

constexpr std::size_t kInst2Date = 48, kInst3Date = 76;

// The numeric value of a stored date field as the copy's preparation reads it: blanks, then
// digits; a blank field is 0.
long dateField(std::string_view record, std::size_t offset) {
  return StoredDateValue(record.substr(offset, 8));
}

// What EquitiesValueAt checks before it prepares the copy: the date, its price file and the
// live file. Answers the price file's name, or the status to return.
struct Checked {
  std::optional<ValueStatus> status;
  std::string prices;
  rt::Date date;
};

// `liveHasLots`, when given, keeps what the live file's check found for the next dates of one
// report: the file does not change while the report is built.
Checked checkValuation(const core::State& state, core::ErrorHost& errors,
                       std::string_view portfolio, std::string_view dateText,
                       std::optional<bool>* liveHasLots = nullptr) {
  Checked out;
  const auto date = rt::parseDate(dateText);
  if (rt::trim(portfolio).empty() || !date) {
    out.status = ValueStatus::NoHoldings;
    return out;
  }
  out.date = *date;
  std::string prices = priceFileName(*date);
  // A look that was refused is told as the failure it is, never as a date without prices.
  auto there = [&] { return core::FileThereOrTold(errors, state.MarketValuesFolder + prices); };
  std::optional<bool> found = there();
  if (found && !*found) {
    const int weekday = date->weekday();  // 1 Sunday, 7 Saturday
    if (weekday == 1 || weekday == 7) {
      prices = priceFileName(date->addDays(weekday == 1 ? -2 : -1));
      found = there();
    }
  }
  if (!found) {
    out.status = ValueStatus::Failed;
    return out;
  }
  if (!*found) {
    errors.showMessage("There are no market values for " + std::string(dateText), "Market Values");
    out.status = ValueStatus::NoMarketValues;
    return out;
  }
  out.prices = std::move(prices);

  // Nor is a refused look at the trading file taken for a portfolio holding nothing; a file
  // gone between the look and its size is the same told failure.
  auto hasLots = [&]() -> std::optional<bool> {
    const std::string live = state.PortfolioDataFolder + rt::trim(portfolio) + ".EQU";
    try {
      return files::fileIsThere(live) &&
             files::fileSize(live) >= static_cast<std::int64_t>(core::TradingRecord::kLength);
    } catch (...) {
      bool ok = true;
      core::ShowError(errors, ok);
      return std::nullopt;
    }
  };
  std::optional<bool> lots;
  if (!liveHasLots) lots = hasLots();
  else {
    if (!liveHasLots->has_value()) *liveHasLots = hasLots();
    lots = *liveHasLots;
  }
  if (!lots) out.status = ValueStatus::Failed;
  else if (!*lots) out.status = ValueStatus::NoHoldings;
  return out;
}

// What a lot held in a copy counts for in its value: only these fields, read where they lie.
struct HeldLot {
  std::array<char, 8> code;  // as stored
  rt::Currency units, total;
};

// False for a removed record and one not held.
template <class Lot>
bool heldLot(std::string_view record, Lot& lot) {
  if (record[0] == core::kRemovalMark ||
      !held(record.substr(core::TradingRecord::kTransTypeField.offset, 1)))
    return false;
  const files::ByteReader reader(record);
  static_assert(core::TradingRecord::kCodeField.width == 8);
  record.copy(lot.code.data(), lot.code.size(), core::TradingRecord::kCodeField.offset);
  lot.units = rt::Currency::fromRaw(reader.getI64(core::TradingRecord::kUnitsOffset));
  lot.total = rt::Currency::fromRaw(reader.getI64(core::TradingRecord::kBuyTotalOffset));
  return true;
}

// The cost and market value of the lots held in a copy, each code priced from `prices`: `copy`
// passes each held lot of the copy in turn to the function it is given.
template <class Copy>
ValueStatus valueCopy(const core::State& state, core::ErrorHost& errors, const std::string& prices,
                      Copy&& copy, rt::Currency& cost, rt::Currency& marketValue) {
  try {
    const core::MarketValues values(state, prices);
    // Prices repeat across codes: each is made money once.
    std::unordered_map<double, rt::Currency> money;
    std::array<char, 8> code{};
    bool first = true;
    rt::Currency units, groupCost;
    auto endGroup = [&] {
      if (!units.isZero()) {
        cost += groupCost;
        // The lookup trims the code as it is stored.
        const double price = values.PriceFromMVFile(std::string_view(code.data(), code.size()));
        auto known = money.find(price);
        if (known == money.end())
          known = money.emplace(price, rt::Currency::fromDouble(price)).first;
        marketValue += units * known->second;
      }
      units = groupCost = {};
    };
    copy([&](const auto& lot) {
      if (first || lot.code != code) {
        endGroup();
        code = lot.code;
        first = false;
      }
      if (lot.units.isZero()) return;
      units += lot.units;
      groupCost += lot.total;
    });
    endGroup();
  } catch (...) {
    bool ok = true;
    core::ShowError(errors, ok);
    return ValueStatus::Failed;
  }
  return ValueStatus::Valued;
}

}  // namespace

ValueStatus EquitiesValueAt(core::State& state, core::ErrorHost& errors, std::string_view portfolio,
                            std::string_view dateText, rt::Currency& cost,
                            rt::Currency& marketValue) {
  cost = {};
  marketValue = {};
  const Checked checked = checkValuation(state, errors, portfolio, dateText);
  if (checked.status) return *checked.status;

  state.UseCurrentHoldings = false;
  switch (PrepareReportData(state, rt::toKey(checked.date), errors)) {
    case PrepareResult::Prepared: break;
    case PrepareResult::NotPrepared: return ValueStatus::NoHoldings;
    case PrepareResult::Failed: return ValueStatus::Failed;
  }
  const std::string copyFile = state.TempFolder + std::string(kTempEquityFile);
  return valueCopy(
      state, errors, checked.prices,
      [&](auto&& take) {
        const std::string bytes = files::readFile(copyFile);
        const std::size_t length = core::TradingRecord::kLength;
        HeldLot lot;
        for (std::size_t n = 0; n + length <= bytes.size(); n += length)
          if (heldLot(std::string_view(bytes).substr(n, length), lot)) take(lot);
      },
      cost, marketValue);
}

EquitiesValuations::EquitiesValuations(core::State& state, core::ErrorHost& errors,
                                       std::string portfolio)
    : state_(state),
      errors_(errors),
      portfolio_(std::move(portfolio)),
      // Only these reports prepare the equities copy alone, and quietly.
      inMemory_(state.ReportType == "Movements" || state.ReportType == "FundsInvested") {}

ValueStatus EquitiesValuations::valueAt(std::string_view dateText, rt::Currency& cost,
                                        rt::Currency& marketValue) {
  if (!inMemory_) return EquitiesValueAt(state_, errors_, portfolio_, dateText, cost, marketValue);
  cost = {};
  marketValue = {};
  const Checked checked = checkValuation(state_, errors_, portfolio_, dateText, &liveHasLots_);
  if (checked.status) return *checked.status;

  state_.UseCurrentHoldings = false;
  const std::size_t length = core::TradingRecord::kLength;
  if (!read_) {
    // The copy's preparation drops the previous copy before it reads the live file; the new
    // copy replaces it whole when written, so it goes only if none is.
    oldCopyDropped_ = true;
    try {
      // The look above found records: a file gone or refused since is a failure, not a
      // portfolio holding nothing.
      live_ = files::readFile(state_.PortfolioDataFolder + state_.EquityFileName);
    } catch (...) {
      dropOldCopy();
      bool ok = true;
      core::ShowError(errors_, ok);
      return ValueStatus::Failed;
    }
    read_ = true;
    lots_.assign(live_.size() / length, Lot{});
    held_.assign(lots_.size(), Held{});
    for (std::size_t n = 0; n < lots_.size(); ++n) {
      const std::string_view stored = std::string_view(live_).substr(n * length, length);
      Lot& lot = lots_[n];
      lot.bought = dateField(stored, core::TradingRecord::kBuyDateField.offset);
      lot.sold = dateField(stored, core::TradingRecord::kSellDateField.offset);
      lot.second = dateField(stored, kInst2Date);
      lot.third = dateField(stored, kInst3Date);
    }
  }
  state_.TradingRecordCount = static_cast<std::int32_t>(lots_.size());
  const long asAt = static_cast<long>(rt::val(rt::toKey(checked.date)));
  // A lot stands at a date as the date lies against its purchase, sale and instalment dates:
  // dates on the same sides of them give the same record.
  std::string record;
  for (std::size_t n = 0; n < lots_.size(); ++n) {
    Lot& lot = lots_[n];
    const auto sides = static_cast<std::uint8_t>(
        (asAt < lot.bought ? 1 : 0) | (asAt < lot.sold ? 2 : 0) | (asAt < lot.second ? 4 : 0) |
        (asAt < lot.third ? 8 : 0));
    if (lot.sides[lot.now] == sides) continue;
    lot.now ^= 1;
    AsAt& at = lot.at[lot.now];
    if (lot.sides[lot.now] != sides) {
      lot.sides[lot.now] = sides;
      const std::string_view stored = std::string_view(live_).substr(n * length, length);
      record.assign(stored);
      at.kept = TradingRecordAsAt(record, asAt);
      at.changed = at.kept && std::string_view(record) != stored;
      if (at.changed) at.bytes.swap(record);
      else at.bytes.clear();
      at.value.held = at.kept &&
                      heldLot(at.changed ? std::string_view(at.bytes) : stored, at.value);
    }
    held_[n] = at.value;
  }
  copyPending_ = true;
  return valueCopy(
      state_, errors_, checked.prices,
      [&](auto&& take) {
        for (const Held& lot : held_)
          if (lot.held) take(lot);
      },
      cost, marketValue);
}

void EquitiesValuations::dropOldCopy() {
  const std::string copy = state_.TempFolder + std::string(kTempEquityFile);
  if (!files::fileExists(copy)) return;
  try {
    files::removeFile(copy);
  } catch (...) {
    // As the preparation leaves a copy it cannot delete: replaced by the next one or reported.
  }
}

void EquitiesValuations::writeCopy() {
  if (!copyPending_) {
    if (oldCopyDropped_) dropOldCopy();
    oldCopyDropped_ = false;
    return;
  }
  copyPending_ = false;
  oldCopyDropped_ = false;
  const std::size_t length = core::TradingRecord::kLength;
  auto eachRecord = [&](auto&& take) {
    for (std::size_t n = 0; n < lots_.size(); ++n) {
      const AsAt& lot = lots_[n].current();
      if (lot.kept)
        take(lot.changed ? std::string_view(lot.bytes)
                         : std::string_view(live_).substr(n * length, length));
    }
  };
  std::size_t size = 0;
  for (const Lot& lot : lots_) size += lot.current().kept ? length : 0;
  const std::string path = state_.TempFolder + std::string(kTempEquityFile);
  // The copy already there when it holds these bytes (the same statement built again) stays: it
  // was written whole and flushed to the disk when made.
  if (const files::FileStamp there = files::fileStamp(path);
      there.exists && there.size == static_cast<std::int64_t>(size)) {
    try {
      const std::string old = files::readFile(path);
      bool same = old.size() == size;
      std::size_t at = 0;
      eachRecord([&](std::string_view record) {
        same = same && std::string_view(old).substr(at, length) == record;
        at += length;
      });
      if (same) return;
    } catch (...) {
      // Written afresh below.
    }
  }
  std::string copy;
  copy.reserve(size);
  eachRecord([&](std::string_view record) { copy += record; });
  try {
    files::writeFileAtomic(path, copy);
  } catch (...) {
    // The preparation would have written its copy with the old one already gone (a read-only
    // copy is no hindrance to that) and left none when the writing failed.
    dropOldCopy();
    files::writeFileAtomic(path, copy);
  }
}

}  // namespace reports
