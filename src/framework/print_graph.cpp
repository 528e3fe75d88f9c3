/*
 * Puts a chart picture on one landscape page through the printer object. Two cases return before
 * that printer is touched: no printer, and no picture, where a message comes first and then the
 * callback.
 */
#include "framework/print_graph.h"

#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/chart.h"
#include "platform/ui/printer.h"
#include "services/system.h"

namespace reports {

void PrintGraph(services::System& sys, const ui::ChartPicture* picture,
                const std::function<void()>& showGraph) {
  if (sys.state.NoPrinter) return;
  if (!picture) {
    sys.app.MsgBox("The Graph has to be displayed at least once before it can be printed",
                   ui::vbOKOnly, "Print Graph");
    if (showGraph) showGraph();
    return;
  }
  ui::Printer& printer = ui::printer();
  // Read before the change, so the orientation can go back even when printing fails.
  const int before = printer.orientation();
  try {
    printer.setOrientation(ui::Printer::Landscape);
    printer.PaintPicture(*picture, printer.scaleWidth() / 10, printer.scaleHeight() / 10);
    printer.EndDoc();
  } catch (...) {
    sys.ShowError();
  }
  // The next printout of any window expects the printer as it was.
  try {
    printer.setOrientation(before);
  } catch (...) {
  }
}

}  // namespace reports
