/*
 * Looks up how a named report prints, then drives the grid's printing through four steps: page
 * set-up, print area, repeated title row, and the print itself. The steps are chained so that the
 * first one to return false stops those after it. The area and the titles are both taken from the
 * grid's current selection, so the steps move that selection as they go. When the chain succeeds,
 * the selection is put back on row 1, column 2.
 */
#include "reports/current/current_print.h"

#include <functional>
#include <map>

#include "core/state.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/system.h"

namespace reports {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// The grid's "nothing to do" for a step: the next step runs.
constexpr int kGridNothingToDo = 20023;

}  // namespace

const ReportPrint* ReportPrintOf(std::string_view reportType) {
  // The table is built on the first call and lives until the program ends, so callers may keep the
  // returned pointer.
  static const std::map<std::string, ReportPrint, std::less<>> table = {
      {"CStatus", {false, true}},  {"OptStat", {false, false}},  {"BankRep", {false, false}},
      {"HowMuch", {false, false}}, {"TransRep", {false, false}}, {"GSTRep", {false, false}},
      {"Value", {true, false}},    {"ValueInd", {true, false}},
  };
  const auto it = table.find(rt::trim(reportType));
  return it == table.end() ? nullptr : &it->second;
}

void PrintCurrentReport(services::System& sys, ui::Grid& grid, std::string_view reportType,
                        const std::string& caption, int lastReportRow) {
  const ReportPrint* how = ReportPrintOf(reportType);
  if (!how) return;
  const core::State& s = sys.state;
  // Each step as the grid allows: its "nothing to do" passes, no printer is said, any other
  // failure ends the command quietly.
  auto step = [&sys](const std::function<void()>& f) {
    try {
      f();
      return true;
    } catch (const rt::Error& e) {
      if (e.number() == kGridNothingToDo) return true;
      if (e.number() == ui::Printer::kPrinterError) sys.ShowError();
      return false;
    } catch (...) {
      return false;
    }
  };
  const int mr = grid.maxRow(), mc = grid.maxCol();
  const bool ok = step([&] {
                    grid.setPrintGridLines(false);
                    grid.setPrintLandscape(s.PageOrientation != 1);
                    grid.setPrintTopMargin(1.3);
                    grid.setPrintLeftMargin(0.5);
                    grid.setPrintRightMargin(0.5);
                    if (!how->titleRow) grid.setPrintBottomMargin(0.5);
                    if (how->titleRow) grid.setPrintWideReport(false);
                    grid.setPrintRowHeading(false);
                    grid.setPrintColHeading(true);
                    grid.setPrintHeader("&B&12&C" + s.CurrentPortfolio + std::string(kCrLf) +
                                        "&10&U" + caption + std::string(kCrLf));
                  }) &&
                  step([&] {
                    const int r1 = grid.selStartRow();
                    int r2 = grid.selEndRow();
                    // An end row of -1 is taken as a one-row selection. Rows 5 to 9 selected print
                    // just those rows across the full width; row 5 alone prints the report from
                    // row 1.
                    if (r2 == -1) r2 = r1;
                    if (r1 != r2) grid.SetSelection(r1, 1, r2, mc);
                    else grid.SetSelection(1, 1, how->toReportRow ? lastReportRow : mr, mc);
                    grid.PrintAreaFromSelection();
                  }) &&
                  step([&] {
                    if (!how->titleRow) return;
                    // This replaces the selection made for the print area, so it has to come after
                    // PrintAreaFromSelection has used that one.
                    grid.SetSelection(2, 1, 2, 256);
                    grid.PrintTitlesFromSelection();
                  }) &&
                  step([&] {
                    sys.app.DoEvents();
                    grid.PrintSheet(true);
                  });
  // A failure here is ignored, as the sheet has already been sent. After a failed step the
  // selection stays where that step left it.
  if (ok) step([&] { grid.SetSelection(1, 2, 1, 2); });
}

}  // namespace reports
