#include "framework/equities_value.h"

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

ValueStatus EquitiesValueAt(core::State& state, core::ErrorHost& errors, std::string_view portfolio,
                            std::string_view dateText, rt::Currency& cost,
                            rt::Currency& marketValue) {
  cost = {};
  marketValue = {};
  const auto date = rt::parseDate(dateText);
  if (rt::trim(portfolio).empty() || !date) return ValueStatus::NoHoldings;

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
      return ValueStatus::NoMarketValues;
    }
  }

  const std::string live = state.PortfolioDataFolder + rt::trim(portfolio) + ".EQU";
  if (!files::fileExists(live) ||
      files::fileSize(live) < static_cast<std::int64_t>(core::TradingRecord::kLength))
    return ValueStatus::NoHoldings;

  state.UseCurrentHoldings = false;
  switch (PrepareReportData(state, rt::toKey(*date), errors)) {
    case PrepareResult::Prepared: break;
    case PrepareResult::NotPrepared: return ValueStatus::NoHoldings;
    case PrepareResult::Failed: return ValueStatus::Failed;
  }

  try {
    const core::MarketValues values(state, prices);
    const std::string bytes = files::readFile(state.TempFolder + std::string(kTempEquityFile));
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

}  // namespace reports
