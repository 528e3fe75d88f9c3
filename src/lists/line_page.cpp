/*
 * Works out the width, line step and lines of a printed page from the margins in force and the
 * printer's current font, so the font must be set first.
 */
#include "lists/line_page.h"

#include "core/state.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/ui/printer.h"
#include "reports/framework/page_setup.h"

namespace lists {

LinePage SetUpLinePage(ui::Printer& printer, const core::State& state) {
  const reports::PageMargins m = reports::MarginsInForce(state);
  LinePage page;
  page.width = rt::roundEven(printer.scaleWidth() * m.right - m.left);
  const double height = rt::roundEven(printer.scaleHeight() * m.bottom - m.top);
  printer.setScaleLeft(-m.left);
  printer.setScaleTop(-m.top);
  // A text height of 12.4 rounds to 12, and 12 times 1.3 is 15.6, so the step is 16.
  page.lineHeight = static_cast<long long>(
      rt::roundEven(rt::roundEven(printer.TextHeight("R")) * 1.3));
  if (page.lineHeight <= 0) throw rt::Error(rt::Error::DivisionByZero, "Division by zero");
  page.linesPerPage = static_cast<long long>(height) / page.lineHeight - state.BottomMarginLines;
  return page;
}

}  // namespace lists
