#pragma once
// What the trading and dividend loaders share: cell texts of dates and sums, the colours, the
// fonts of rows, the heading blocks.
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"
#include "platform/ui/control.h"

namespace core {
struct State;
}
namespace ui {
class Grid;
}

namespace txnlist {

inline constexpr ui::Color kDarkBlue = 0x800000;  // red 0, green 0, blue 128
inline constexpr ui::Color kDarkRed = 192;        // red 192
inline constexpr ui::Color kEditedShade = 12632256;
inline constexpr ui::Color kHeadingGrey = 14737632;
inline constexpr const char* kAmount = "########.00";
inline constexpr const char* kBracketed = "########.00 ;(########.00)";

// A stored "yyyymmdd" date as the lists show it, "d/m/yy"; a blank key shows nothing and a key
// that is no date shows as its "dd/mm/yyyy" cut-up.
std::string ListDate(std::string_view key);
// An amount through kAmount: what rt::format gives, written straight from the fixed-point
// value, as the lists write one or more for every row.
std::string AmountText(rt::Currency value);
// A total through the bracketed format, blanks trimmed (zero shows ".00").
std::string BracketedSum(rt::Currency sum);
// The amount a "########.00" cell shows, read back.
rt::Currency Shown(rt::Currency value);

// Font 2 on the selection: the font size as a number.
double Font2Size(const core::State& state);
// The heading cells c1..c2 of row 1: grey, thin black borders, font 2.
void HeadingBlock(ui::Grid& grid, const core::State& state, int c1, int c2);
// Column 1 of rows 1..MaxRow as the trading list ends its load: grey on white, outlined in
// black and ruled in light grey.
void ItemColumnLook(ui::Grid& grid);
// Column 1 of rows 1..MaxRow as the dividend list ends its load: solid grey, thin black
// borders on every side.
void DividendItemColumnLook(ui::Grid& grid);

}  // namespace txnlist
