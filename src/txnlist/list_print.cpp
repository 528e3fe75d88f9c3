/*
 * Prints one of the two lists through the grid's own printing. PrintList builds the heading text,
 * then drives the grid through a chain of guarded steps that share the grid's selection, so their
 * order matters: a later step overwrites the selection an earlier one used.
 */
#include "txnlist/list_print.h"

#include "core/dates_numbers.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/ui/grid.h"

namespace txnlist {

namespace {

// Runs one step; the grid's 20023 is passed over, anything else ends the print.
template <class Step>
void Step20023(Step step) {
  try {
    step();
  } catch (const rt::Error& e) {
    if (e.number() != 20023) throw;
  }
}

}  // namespace

std::string ListPrintHeader(const std::string& portfolio, ListKind kind,
                            const PrintedPeriod& period) {
  const std::string name = kind == ListKind::Trading ? "Trading Transactions"
                                                     : "Dividend Transactions";
  std::string header = "&B&U&18&C" + portfolio + "\r\n&12" + name;
  if (period.all) header += "       &D";
  else header += "  " + core::ShortDate(period.start) + " to " + core::ShortDate(period.end);
  return header;
}

void PrintList(const std::string& portfolio, const PrintedPeriod& period, ui::Grid& g,
               ListKind kind) {
  try {
    // Both settings share one step, so a 20023 from the first also skips the second.
    Step20023([&] {
      g.setPrintGridLines(true);
      g.setPrintLandscape(true);
    });
    Step20023([&] { g.setPrintHeader(ListPrintHeader(portfolio, kind, period)); });
    int first = g.selStartRow(), last = g.selEndRow();
    // An end row of -1 counts as a one-row selection, and one row means the whole list: rows 5 to
    // 9 print alone, row 5 by itself prints everything.
    if (last == -1) last = first;
    Step20023([&] {
      if (last != first) g.SetSelection(first, 1, last, g.maxCol());
      else g.SetSelection(1, 1, g.maxRow(), g.maxCol());
    });
    Step20023([&] { g.PrintAreaFromSelection(); });
    Step20023([&] {
      // This must follow the print area step, since it replaces the selection that step reads.
      g.SetSelection(1, 1, 1, 256);
      g.PrintTitlesFromSelection();
    });
    Step20023([&] { g.SetPrintScale(70, true, 100, 100); });
    Step20023([&] { g.PrintSheetDirect(); });
    Step20023([&] { g.SetSelection(1, 5, 1, 5); });
  } catch (...) {
    // The settings made so far stay on the grid.
  }
}

}  // namespace txnlist
