#include "framework/equities_value.h"

#include <optional>
#include <string>

#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "framework/recalc_data.h"

namespace reports {

namespace {

bool held(std::string_view type) {
  return type == "B" || type == "1" || type == "2" || type == "3";
}

std::string priceFileName(rt::Date date) { return rt::formatDate(date, "ddMMMyy") + ".mv"; }

}  // namespace

void SalesTotals(const core::State& state, std::vector<SalesPeriod>& periods) {
  const std::string bytes = core::ReadIfPresent(state.PortfolioDataFolder + state.EquityFileName);
  const std::size_t length = core::TradingRecord::kLength;
  // Only three fields of a sale count here: read where they lie rather than the whole record.
  constexpr std::size_t kSellTotalOffset = 152, kGainLossOffset = 176;
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view record = std::string_view(bytes).substr(n, length);
    if (record[0] == core::kRemovalMark || record[9] != 'S') continue;
    const long t = static_cast<long>(
        rt::val(record.substr(core::TradingRecord::kSellDateField.offset,
                              core::TradingRecord::kSellDateField.width)));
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

// The numeric value of a stored date field as the copy's preparation reads it: blanks, then
// digits; a blank field is 0.
long dateField(std::string_view record, std::size_t offset) {
  const std::string_view field = record.substr(offset, 8);
  long value = 0;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    value = value * 10 + (field[i] - '0');
  return value;
}

// On which side of a lot's purchase, sale and instalment dates `asAt` lies, one bit each: all
// that decides how the lot stood at that date.
std::uint8_t sidesOf(std::string_view record, long asAt) {
  constexpr std::size_t kInst2Date = 48, kInst3Date = 76;
  return static_cast<std::uint8_t>(
      (asAt < dateField(record, core::TradingRecord::kBuyDateField.offset) ? 1 : 0) |
      (asAt < dateField(record, core::TradingRecord::kSellDateField.offset) ? 2 : 0) |
      (asAt < dateField(record, kInst2Date) ? 4 : 0) | (asAt < dateField(record, kInst3Date) ? 8 : 0));
}

// What EquitiesValueAt checks before it prepares the copy: the date, its price file and the
// live file. Answers the price file's name, or the status to return.
struct Checked {
  std::optional<ValueStatus> status;
  std::string prices;
  rt::Date date;
};

Checked checkValuation(const core::State& state, core::ErrorHost& errors,
                       std::string_view portfolio, std::string_view dateText) {
  Checked out;
  const auto date = rt::parseDate(dateText);
  if (rt::trim(portfolio).empty() || !date) {
    out.status = ValueStatus::NoHoldings;
    return out;
  }
  out.date = *date;
  std::string prices = priceFileName(*date);
  if (!files::fileExists(state.MarketValuesFolder + prices)) {
    const int weekday = date->weekday();  // 1 Sunday, 7 Saturday
    bool found = false;
    if (weekday == 1 || weekday == 7) {
      prices = priceFileName(date->addDays(weekday == 1 ? -2 : -1));
      found = files::fileExists(state.MarketValuesFolder + prices);
    }
    if (!found) {
      errors.showMessage("There are no market values for " + std::string(dateText),
                         "Market Values");
      out.status = ValueStatus::NoMarketValues;
      return out;
    }
  }
  out.prices = std::move(prices);

  const std::string live = state.PortfolioDataFolder + rt::trim(portfolio) + ".EQU";
  if (!files::fileExists(live) ||
      files::fileSize(live) < static_cast<std::int64_t>(core::TradingRecord::kLength))
    out.status = ValueStatus::NoHoldings;
  return out;
}

// The cost and market value of the lots held in the copy (`inMemory`, else the copy file), each
// code priced from `prices`.
ValueStatus valueCopy(const core::State& state, core::ErrorHost& errors, const std::string& prices,
                      const std::string* inMemory, rt::Currency& cost, rt::Currency& marketValue) {
  try {
    const core::MarketValues values(state, prices);
    const std::string read = inMemory
                                 ? std::string()
                                 : files::readFile(state.TempFolder + std::string(kTempEquityFile));
    const std::string& bytes = inMemory ? *inMemory : read;
    const std::size_t length = core::TradingRecord::kLength;
    std::string code;
    rt::Currency units, groupCost;
    auto endGroup = [&] {
      if (!units.isZero()) {
        cost += groupCost;
        marketValue += units * rt::Currency::fromDouble(values.PriceFromMVFile(rt::trim(code)));
      }
      units = groupCost = {};
    };
    for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
      // Only four fields count here: read them where they lie rather than the whole record.
      const std::string_view record = std::string_view(bytes).substr(n, length);
      if (record[0] == core::kRemovalMark ||
          !held(record.substr(core::TradingRecord::kTransTypeField.offset, 1)))
        continue;
      const std::string_view recordCode = record.substr(core::TradingRecord::kCodeField.offset,
                                                        core::TradingRecord::kCodeField.width);
      if (recordCode != code) {
        endGroup();
        code = recordCode;
      }
      const files::ByteReader reader(record);
      const auto lotUnits = rt::Currency::fromRaw(reader.getI64(core::TradingRecord::kUnitsOffset));
      if (lotUnits.isZero()) continue;
      units += lotUnits;
      groupCost += rt::Currency::fromRaw(reader.getI64(core::TradingRecord::kBuyTotalOffset));
    }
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
  return valueCopy(state, errors, checked.prices, nullptr, cost, marketValue);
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
  const Checked checked = checkValuation(state_, errors_, portfolio_, dateText);
  if (checked.status) return *checked.status;

  state_.UseCurrentHoldings = false;
  const std::size_t length = core::TradingRecord::kLength;
  try {
    if (!read_) {
      // The copy's preparation drops the previous copy before it reads the live file.
      const std::string copy = state_.TempFolder + std::string(kTempEquityFile);
      if (files::fileExists(copy)) {
        try {
          files::removeFile(copy);
        } catch (...) {
          // Replaced when the copy is written, or the failure is reported then.
        }
      }
      live_ = core::ReadIfPresent(state_.PortfolioDataFolder + state_.EquityFileName);
      read_ = true;
    }
  } catch (...) {
    bool ok = true;
    core::ShowError(errors_, ok);
    return ValueStatus::Failed;
  }
  const std::size_t records = live_.size() / length;
  state_.TradingRecordCount = static_cast<std::int32_t>(records);
  const long asAt = static_cast<long>(rt::val(rt::toKey(checked.date)));
  copy_.clear();
  copy_.reserve(records * length);
  if (asAtOf_.size() != records) asAtOf_.assign(records, AsAt{});
  std::string record;
  for (std::size_t n = 0; n < records; ++n) {
    const std::string_view stored = std::string_view(live_).substr(n * length, length);
    const char type = stored[core::TradingRecord::kTransTypeField.offset];
    if (type != '2' && type != '3' && type != 'S') {
      record.assign(stored);
      if (TradingRecordAsAt(record, asAt)) copy_ += record;
      continue;
    }
    // A lot in instalments or sold stands at a date as the date lies against its purchase,
    // sale and instalment dates: dates on the same sides of them give the same record.
    AsAt& at = asAtOf_[n];
    const std::uint8_t sides = sidesOf(stored, asAt);
    if (at.sides != sides) {
      at.bytes.assign(stored);
      at.kept = TradingRecordAsAt(at.bytes, asAt);
      at.sides = sides;
    }
    if (at.kept) copy_ += at.bytes;
  }
  copyPending_ = true;
  return valueCopy(state_, errors_, checked.prices, &copy_, cost, marketValue);
}

void EquitiesValuations::writeCopy() {
  if (!copyPending_) return;
  copyPending_ = false;
  files::writeFileAtomic(state_.TempFolder + std::string(kTempEquityFile), copy_);
}

}  // namespace reports
