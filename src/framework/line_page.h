#pragma once
// The page of the line-by-line printouts of the lists, worked out once a copy after the font is
// set: the printed width within the margins, the origin moved to the margins, the line step (the
// height of "R", rounded, times 1.3, rounded) and the lines a page holds less the bottom lines.
// Two of these printouts (the codes list, the market prices) set pairs in the two halves of the
// page, filled across and then down, under a heading repeated on every page.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace core {
struct State;
}
namespace ui {
class Printer;
}

namespace reports {

struct LinePage {
  double width = 0;
  long long lineHeight = 0;
  long long linesPerPage = 0;
};

// Throws rt::Error (division by zero) when the font gives no height.
LinePage SetUpLinePage(ui::Printer& printer, const core::State& state);

struct HalvesLayout {
  // x of the left code, left text, right code, right text, the page number and the width the
  // two heading lines are centred on, as fractions of the printed width.
  std::array<double, 6> columns{};
  std::string title;  // the heading's second line
  std::string codeHeading, textHeading;
  // How a heading line is centred on the last column: the whole-twip x less the text's width
  // rounded first, or the difference rounded; either halved with the remainder dropped.
  bool roundWidthFirst = false;
};

// One document of the pairs, in the font the caller set. Bold goes on for the heading and off
// for the rows. A new page starts when the line counter reaches the lines a page holds less the
// bottom lines (those lines count twice, as they always have on these pages). A printer failure
// throws and leaves the document for the caller to kill.
void PrintInHalves(ui::Printer& printer, const core::State& state, const HalvesLayout& layout,
                   const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace reports
