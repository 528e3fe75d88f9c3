#pragma once
// What the reports share in writing their cells: the texts of amounts in the report formats,
// written from whole cents without a format string, the colours and fonts of marked cells, and
// the fields of a stored parcel the holdings reports read. Every report folder writes through
// these, so that one amount reads the same in every report.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// The colours the report marks cells with.
inline constexpr ui::Color kLossRed = 192;
inline constexpr ui::Color kStopBlue = 16711680;
inline constexpr ui::Color kStopMagenta = 16711935;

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
// A figure worked in floating point only to be shown (an average cost): past the range of money
// it is an overflow (rt::Error 6), never a figure; within it, `value` as it is.
double ShownFigure(double value);
// The same for a figure a box shows that is kept as an amount (an entry's average cost): at or
// past the amounts' limit it is core::AmountPastLimit, never a figure.
double ShownStoredFigure(double value);

// The one way a report's or list's builder runs: inside its handler. Whatever fails in it, a sum,
// average or product past the range of money among them, is told once through the one error
// reporter (the files closed, the pointer set back) and ends the build there; the rows laid
// before it stay for the window to finish. False when it failed.
bool RunReportBuilder(core::ErrorHost& errors, const std::function<void()>& build);

// The text of an amount in "########.00 ;(########.00)", written from its whole cents as the
// pattern writes them: a report with many amounts to a row writes them this way.
std::string AmountText(rt::Currency value);
// Room for any amount AmountChars writes.
inline constexpr std::size_t kAmountRoom = 32;
// The same text written into `buffer`, for a report that copies it straight into its cell
// rather than making a string of it first. The view lies in `buffer`.
std::string_view AmountChars(rt::Currency value, char (&buffer)[kAmountRoom]);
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

// What tells that a report of the holdings cannot be made from the trading file `bytes` (named
// `fileName`): its live held lots and short sells whose units or cost no window could have
// stored (at or past the amount limit), named by record as the transaction lists name them,
// then that `report` is not made from them. Empty when every such lot is sound.
std::string DamagedLotsMessage(std::string_view fileName, const std::string& bytes,
                               std::string_view report);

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

}  // namespace reports
