#pragma once
// Status, the portfolio-status window: holdings, revaluation, performance and realised gains
// (and the income and cash reports, whose builders join later) laid into one grid, with
// export, zoom, report format, graph and printing. Each opening starts from fresh state; the
// layout of a report is stored only once the window has built it, so that a window that never
// showed its report leaves the stored layout alone.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ui/chart.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "reports/status/status_builders.h"

namespace services {
class System;
}

namespace reports {

// What the window does for one report name.
struct StatusSetUp {
  const char* name;
  const char* title;  // the progress box's caption
  int helpId;
  bool graph;         // Show Graph and Print Graph offered
  bool pageSetup;     // Page setup offered
  bool headingStrip;  // the grid's own heading strip stays shown before the build
};
const StatusSetUp* StatusSetUpFor(const std::string& reportType);

class Status : public ui::Form {
 public:
  static constexpr const char* kName = "Status";
  explicit Status(services::System& sys);

  ui::Grid SS1{*this, "SS1"};
  ui::Chart MSChart1{*this, "MSChart1"};
  ui::PictureBox Picture1{*this, "Picture1"};

  ui::Menu psFile{*this, "psFile", "&File"};
  ui::Menu psExc{psFile, "psExc", "Save as &EXCEL file", {'E', ui::kCtrlMask}};
  ui::Menu psSep1{psFile, "psSep1", "-"};
  ui::Menu psPagesu{psFile, "psPagesu", "Pa&ge setup", {ui::key::F12}};
  ui::Menu psPntSpec{psFile, "psPntSpec", "&Print"};
  ui::Menu smGph{psFile, "smGph", "P&rint Graph"};
  ui::Menu psSep2{psFile, "psSep2", "-"};
  ui::Menu psExit{psFile, "psExit", "&Close", {'X', ui::kCtrlMask}};
  ui::Menu psDisp{*this, "psDisp", "&Display"};
  ui::Menu psGraph{*this, "psGraph", "&Show Graph"};
  ui::Menu psRepFmt{*this, "psRepFmt", "&Report Format"};
  ui::Menu psAdjCol{*this, "psAdjCol", "&AdjustColumn"};

  // Lays the report of ReportType out (again after a report format change).
  void SSetUpReport();
  // Gives the grid's selection element `element`'s font in colour `colour`.
  void AdjFnt(int element, ui::Color colour);

  // The window's state of one opening.
  std::string BeginValueFile, EndValueFile, BeginValueDate, EndValueDate, BeginValueKey;
  bool GraphShown = false;
  bool GraphViewShowing = false;
  bool NoTradingDataShown = false;
  int LayoutDone = 0;
  int FirstLayout = 0;
  bool built() const { return built_; }
  const StatusReport& report() const { return report_; }
  const std::optional<ui::ChartPicture>& graphPicture() const { return picture_; }

 private:
  bool chooseValueFiles();
  void lay();
  void align();
  void print();
  void printGraph();
  void showGraph();
  void reportFormat();
  void closeWindow();
  services::System& sys_;
  StatusReport report_;
  std::optional<ValueDates> dates_;
  std::optional<ui::ChartPicture> picture_;
  bool built_ = false;
  // Heights set on rows before a report format re-lay: the grid keeps them for the rows the
  // rebuild lays again, as the doubled totals row of the first build.
  std::map<int, int> keptHeights_;
};

void DefineStatusWindows(services::System& sys);

}  // namespace reports
