/*
 * Prints the codes grid as code and name pairs. PrintCodesList notes the grid's selection before
 * PreparePrint runs, copies the rows once, and hands that same copy to PrintCodesRows for each
 * printed copy, so every copy is a document of its own. Choices pass through the shared state:
 * PrintRange is preset from the selection, then read again after PreparePrint along with
 * PrintCancelled and PrintCopies.
 */
#include "lists/codes_print.h"

#include "core/state.h"
#include "framework/line_page.h"
#include "framework/print_dialog.h"
#include "lists/codes_window.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/system.h"

namespace lists {

void PrintCodesRows(ui::Printer& printer, const core::State& state, bool misc,
                    const std::vector<CodeRow>& rows, int first, int last) {
  printer.setOrientation(state.PageOrientation);
  printer.setFontName(state.Font1Name);
  printer.setFontBold(state.Font1Bold);
  printer.setFontItalic(state.Font1Italic);
  printer.setFontSize(rt::val(state.Font1Size));
  reports::HalvesLayout layout;
  layout.columns = {0.001, 0.1, 0.48, 0.58, 0.78, 0.88};
  layout.title = misc ? "MISCELLANEOUS CODES LIST" : "ASX CODES LIST";
  layout.codeHeading = "Code";
  layout.textHeading = "Security";
  std::vector<std::pair<std::string, std::string>> pairs;
  // Both bounds must lie within the rows, as the index is not checked; with first above last no
  // pair is made.
  for (int r = first; r <= last; ++r) {
    const CodeRow& row = rows[static_cast<std::size_t>(r - 1)];
    pairs.emplace_back(row.code, row.name);
  }
  reports::PrintInHalves(printer, state, layout, pairs);
}

void ASXList::PrintCodesList() {
  const int selFirst = SS1.selStartRow();
  const int selLast = SS1.selEndRow() == -1 ? selFirst : SS1.selEndRow();
  state_.PrintRange = selFirst != selLast ? 1 : 0;
  if (state_.NoPrinter) return;
  reports::PreparePrint(sys_, false);
  if (state_.PrintCancelled) return;
  const std::vector<CodeRow> list = rows();
  const int copies = reports::CopiesToPrint(state_.PrintCopies);
  for (int copy = 0; copy < copies; ++copy) {
    int first = 1, last = SS1.maxRow();
    // The selection's ends are put in order and clamped to the grid: 9 to 4 in a list of 7 rows
    // prints rows 4 to 7.
    if (state_.PrintRange == 1) {
      first = std::max(1, std::min(selFirst, selLast));
      last = std::min(SS1.maxRow(), std::max(selFirst, selLast));
    }
    const bool printed = reports::PrintWithProgress(sys_, "ASX Codes List", [&] {
      PrintCodesRows(ui::printer(), state_, misc_, list, first, last);
    });
    // The rows are read through the active cell, which is left on the last name read.
    if (first <= last) {
      SS1.setRow(last);
      SS1.setCol(2);
    }
    if (!printed) return;
  }
}

}  // namespace lists
