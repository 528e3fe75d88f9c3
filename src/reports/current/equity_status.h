#pragma once
// The current equity status report: the holdings and short sells by code at the prices of one
// market value file, with their totals, stop-loss marks and graph rows, then the sales and the
// dividends of the year up to the file's date. Each file the report needs is read once.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/currency.h"
#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

class GraphTable;

// The colours the report marks cells with.
inline constexpr ui::Color kLossRed = 192;
inline constexpr ui::Color kStopBlue = 16711680;
inline constexpr ui::Color kStopMagenta = 16711935;

// From 1 July of the year that ends at or after the valuation date (day first) to that date,
// both as yyyymmdd numbers, the start also as "d/m/yy". Zeros when the date cannot be read.
struct YearToDate {
  std::int32_t start = 0, end = 0;
  std::string startText;
};
YearToDate YearToDateOf(std::string_view valuationDate);

// The stop-loss legend for the portfolio's setting: the captions of the two marks' labels
// (shown only for a setting other than 0) and of the legend's title.
struct StopLossLegend {
  bool active = false;
  std::string title, reached, near;
};
StopLossLegend StopLossLegendFor(int stopLoss);

// What an amount shown as "########.00 ;(########.00)" reads back as: whole cents, rounded
// half away from zero as the format rounds, a bracketed (negative) text negative.
inline rt::Currency shownAmount(rt::Currency value) {
  const std::int64_t raw = value.raw();
  const std::int64_t cents = (raw < 0 ? -raw + 50 : raw + 50) / 100;
  return rt::Currency::fromRaw((raw < 0 ? -cents : cents) * 100);
}

// rt::Currency::fromDouble(value), which rounds the value's shortest decimal text at the fourth
// place, half to even. A value well clear of a half there rounds as its nearest whole number
// of ten-thousandths does, and is worked so without the text.
rt::Currency CurrencyOf(double value);

// The text of an amount in "########.00 ;(########.00)", written from its whole cents as the
// pattern writes them: a report with many amounts to a row writes them this way.
std::string AmountText(rt::Currency value);
// Room for any amount AmountChars writes.
inline constexpr std::size_t kAmountRoom = 32;
// The same text written into `buffer`, for a report that copies it straight into its cell
// rather than making a string of it first. The view lies in `buffer`.
std::string_view AmountChars(rt::Currency value, char (&buffer)[kAmountRoom]);
// The same in "########.00": a minus sign before any negative amount, even one of no cents.
std::string MoneyText(rt::Currency value);
// The same as percentages in "###0.00\\% ;(###0.00\\%)" and in "###0.00\\%".
std::string LotPercentText(rt::Currency value);
std::string CodePercentText(rt::Currency value);
// An amount in "#######.000 ;(#######.000)", from its whole thousandths.
std::string ThousandthsText(rt::Currency value);

// The fields of a stored parcel the holdings reports read, its texts as they lie in the
// record's bytes: a report of many parcels decodes no more of each.
struct ParcelFields {
  std::string_view Code, TransType, BuyDate, SellDate, Memo;
  std::int16_t TransNo = 0;
  rt::Currency Units, BuyTotal, SellTotal;
  float BuyAUC = 0, BuyIndex = 0, SellAUC = 0;
  std::int32_t IndClass = 0;
};
// `record` is one whole trading record.
ParcelFields ReadParcelFields(std::string_view record);

// The records of a file read whole, those marked for removal left out.
std::vector<std::string_view> LiveRecords(const std::string& bytes, std::size_t length);

// Gives the selected cells the font of report style element `element` in `colour`.
void AdjFnt(const core::State& state, ui::Grid& grid, int element, ui::Color colour);

// AdjFnt with each element's font read at its first use, for a report that marks many cells.
class AdjustedFonts {
 public:
  explicit AdjustedFonts(const core::State& state) : state_(state) {}
  void apply(ui::Grid& grid, int element, ui::Color colour);
  // Reads the element's font now if it was not yet, where AdjFnt would first read it.
  void read(int element);

 private:
  const core::State& state_;
  std::array<std::optional<ui::Font>, 8> fonts_;
};

struct EquityStatus {
  std::string caption;
  int lastReportRow = 0;
  std::vector<std::string> unpriced;  // held or shorted codes the price file does not list
  bool failed = false;                // a file failed part way (reported); the rows so far stay
  bool noPrices = false;              // the price file is not there (reported): nothing built
};

// Builds the report into `grid`, which holds the headings and one empty row, pricing every
// code from `mvFileName` in the market values folder and reading the live files or, without
// UseCurrentHoldings, the recalculated copies. Records marked for removal are not counted.
EquityStatus ShowEQYStatus(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                           GraphTable& graph, std::string_view mvFileName);

}  // namespace reports
