#include "selective/print.h"

#include "core/dates_numbers.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "services/system.h"

namespace selective {

namespace {

// Runs one step; the grid's 20023 is passed over, anything else ends the print.
template <class Step>
void step(Step f) {
  try {
    f();
  } catch (const rt::Error& e) {
    if (e.number() != 20023) throw;
  }
}

}  // namespace

std::string SelectivePrintHeader(const PrintedList& list) {
  std::string header = "&B&U&18&C" + list.portfolio + "\r\n&12" + rt::trim(list.title);
  if (list.period)
    header += "  " + core::ShortDate(list.startKey) + " to " + core::ShortDate(list.endKey);
  else header += list.dividends ? "     &D" : "       &D";
  return header;
}

void PrintSelectiveList(services::System& sys, ui::Grid& g, const PrintedList& list) {
  try {
    step([&] { g.setPrintGridLines(true); });
    step([&] { g.setPrintLandscape(true); });
    step([&] { g.setPrintHeader(SelectivePrintHeader(list)); });
    const int first = g.selStartRow();
    const int last = g.selEndRow() == -1 ? first : g.selEndRow();
    step([&] {
      if (last != first) g.SetSelection(first, 1, last, g.maxCol());
      else g.SetSelection(1, 1, g.maxRow(), g.maxCol());
    });
    step([&] { g.PrintAreaFromSelection(); });
    step([&] { g.SetPrintScale(80, true, 100, 100); });
  } catch (...) {
    // The settings made so far stay on the grid; the next print sets them again.
    return;
  }
  try {
    step([&] { g.PrintSheet(true); });
  } catch (...) {
    // A print that did not happen is never left looking like one that did.
    sys.ShowError();
    return;
  }
  try {
    step([&] { g.SetSelection(1, 5, 1, 5); });
  } catch (...) {
    // The pages are out; where the selection rests matters no more than that.
  }
}

}  // namespace selective
