#pragma once
// The equity figures of the cash-book year reports: the proceeds and gain or loss of the sales
// in a period, and the cost and market value of the equities held at a date.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

// Adds the proceeds and gain or loss of the sales with fromDate < sale date <= toDate (yyyymmdd)
// in the selected portfolio's live trading file to the totals, which the caller zeroes.
void SalesTotals(const core::State& state, std::int32_t fromDate, std::int32_t toDate,
                 rt::Currency& proceeds, rt::Currency& gainLoss);

// SalesTotals for several periods with one read of the file: period i runs from `from`[i]
// (excluded) to `to`[i]; `proceeds` and `gainLoss` take one total per period.
struct SalesPeriod {
  std::int32_t from = 0, to = 0;
  rt::Currency proceeds, gainLoss;
};
void SalesTotals(const core::State& state, std::vector<SalesPeriod>& periods);
// The same from the bytes of the trading file already read.
void SalesTotals(std::string_view tradingFile, std::vector<SalesPeriod>& periods);

enum class ValueStatus {
  Valued,          // the totals are the holdings' cost and value
  NoHoldings,      // no portfolio, no date, no trading file or nothing to recalculate: zeros
  NoMarketValues,  // no price file for the date (the message was shown): zeros
  Failed,          // the recalculation or the reading failed (reported): not to be shown
};

// The cost and market value at `dateText` (day first) of the lots held in the copy
// recalculated to that date, each code priced from the date's market value file "ddMMMyy.mv"
// (a weekend date without one takes the Friday before). Leaves UseCurrentHoldings false.
ValueStatus EquitiesValueAt(core::State& state, core::ErrorHost& errors, std::string_view portfolio,
                            std::string_view dateText, rt::Currency& cost,
                            rt::Currency& marketValue);

// The valuations of one report at several dates, each as EquitiesValueAt values it, with the
// trading file read once: each lot is worked out as it stood at each date in memory rather than
// a copy being written and read back, and only the copy of the last date prepared is written, by
// writeCopy(), as valuing the dates in turn would have left it. A report type that prepares more
// than the equities copy is valued date by date through EquitiesValueAt.
class EquitiesValuations {
 public:
  EquitiesValuations(core::State& state, core::ErrorHost& errors, std::string portfolio);
  ValueStatus valueAt(std::string_view dateText, rt::Currency& cost, rt::Currency& marketValue);
  // Leaves the work folder as the preparations of the dates valued would have: the copy of the
  // last date prepared, or none once the live file was read for one. Throws rt::Error on
  // failure.
  void writeCopy();
  // The live trading file as read for the dates valued, or null when none was read.
  const std::string* tradingFile() const { return read_ ? &live_ : nullptr; }

 private:
  void dropOldCopy();

  core::State& state_;
  core::ErrorHost& errors_;
  std::string portfolio_;
  bool inMemory_ = false;
  bool read_ = false;
  bool copyPending_ = false;
  bool oldCopyDropped_ = false;  // the previous preparation's copy no longer counts
  std::optional<bool> liveHasLots_;
  std::string live_;  // the live trading file's bytes, once read
  // Each lot as it stood at the last two sets of dates worked out for it, and its own dates,
  // which alone decide how it stood at a date: the statements' dates go forward and then back.
  struct Held {
    bool held = false;  // counts in the value
    std::array<char, 8> code{};
    rt::Currency units, total;
  };
  struct AsAt {
    bool kept = false;
    bool changed = false;  // `bytes` holds the record as it stood; otherwise the live bytes
    std::string bytes;
    Held value;
  };
  struct Lot {
    long bought = 0, sold = 0, second = 0, third = 0;
    // On which side of each of the lot's dates the dates of `at` lay; none yet.
    std::array<std::uint8_t, 2> sides{0xFF, 0xFF};
    std::uint8_t now = 0;  // the one of `at` for the last date valued
    std::array<AsAt, 2> at;
    const AsAt& current() const { return at[now]; }
  };
  std::vector<Lot> lots_;
  std::vector<Held> held_;  // each lot's figures at the last date valued, read for each date
};

}  // namespace reports
