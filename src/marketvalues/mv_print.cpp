/*
 * Prints price rows by turning them into code and price pairs for the shared two-halves printout.
 */
#include "marketvalues/mv_print.h"

#include "core/state.h"
#include "framework/line_page.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/ui/printer.h"

namespace marketvalues {

// The orientation and font are set on the caller's printer and are not put back afterwards.
// Font2Size is held as text, hence rt::val.
void PrintMarketValues(ui::Printer& printer, const core::State& state, const std::string& title,
                       const std::vector<PriceRow>& rows) {
  printer.setOrientation(state.PageOrientation);
  printer.setFontName(state.Font2Name);
  printer.setFontItalic(state.Font1Italic);
  printer.setFontSize(rt::val(state.Font2Size));
  reports::HalvesLayout layout;
  layout.columns = {0.1, 0.25, 0.5, 0.65, 0.78, 0.88};
  layout.title = title;
  layout.codeHeading = "Code";
  layout.textHeading = "Price";
  layout.roundWidthFirst = true;
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(rows.size());
  // Pairs keep the order of the rows, and the hidden kind letter is left out.
  for (const PriceRow& r : rows) pairs.emplace_back(r.code, r.price);
  reports::PrintInHalves(printer, state, layout, pairs);
}

}  // namespace marketvalues
