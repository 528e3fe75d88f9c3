#pragma once
// The page of the lists' line-by-line printouts, worked out once a copy after the font is set:
// the printed width within the margins, the origin moved to the margins, the line step (the
// height of "R", rounded, times 1.3, rounded) and the lines a page holds less the bottom lines.
namespace core {
struct State;
}
namespace ui {
class Printer;
}

namespace lists {

struct LinePage {
  double width = 0;
  long long lineHeight = 0;
  long long linesPerPage = 0;
};

// Throws rt::Error (division by zero) when the font gives no height.
LinePage SetUpLinePage(ui::Printer& printer, const core::State& state);

}  // namespace lists
