#pragma once
// The look the selective lists share: the heading row, the shaded Item column, the colours.
#include "platform/ui/control.h"

namespace core {
struct State;
}
namespace ui {
class Grid;
}

namespace selective {

inline constexpr ui::Color kDarkBlue = 8388608;  // red 0, green 0, blue 128
inline constexpr ui::Color kDarkRed = 192;
inline constexpr ui::Color kLightGrey = 12632256;  // C0C0C0

// Row 1 over every column: solid light grey, thin black borders, font 2 regular black.
void HeadingRowLook(ui::Grid& grid, const core::State& state);
// Column 1 of rows 1 to MaxRow: solid light grey with thin black borders.
void ItemColumnLook(ui::Grid& grid);

}  // namespace selective
