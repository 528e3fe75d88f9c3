#pragma once
// COStatus: the current-status report window. The report name in ReportType decides what it
// shows: it asks for the market value file (and whether to recalculate to its date), lays out
// its grid, runs the report's builder and finishes the grid; closing it keeps the layout of a
// report it built. The reports' builders are reached through one table; a report whose builder
// is not there says so.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/graph.h"
#include "platform/ui/chart.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"

namespace services {
class System;
}

namespace reports {

class COStatus : public ui::Form {
 public:
  explicit COStatus(services::System& sys);

  ui::Label Label5{*this, "Label5"};
  ui::Label Label6{*this, "Label6"};
  ui::Label Label7{*this, "Label7"};
  ui::Label Label8{*this, "Label8"};
  ui::PictureBox Picture1{*this, "Picture1"};
  ui::Grid SS1{*this, "SS1"};
  ui::Chart MSChart1{*this, "MSChart1"};

  ui::Menu csFile{*this, "csFile", "&File"};
  ui::Menu csExcel{csFile, "csExcel", "Save as &EXCEL file", {'E', ui::kCtrlMask}};
  ui::Menu csSep1{csFile, "csSep1", "-"};
  ui::Menu csPSpec{csFile, "csPSpec", "&Print"};
  ui::Menu csPnt{csFile, "csPnt", "&Print Report"};
  ui::Menu csPage{csFile, "csPage", "Pa&ge setup"};
  ui::Menu csPGph{csFile, "csPGph", "P&rint Graph"};
  ui::Menu csPrinter{csFile, "csPrinter", "Print Setup"};
  ui::Menu csSep2{csFile, "csSep2", "-"};
  ui::Menu csExit{csFile, "csExit", "C&lose", {'X', ui::kCtrlMask}};
  ui::Menu csDisp{*this, "csDisp", "&Display"};
  ui::Menu csShowGr{*this, "csShowGr", "&Show Graph"};
  ui::Menu csFmtRep{*this, "csFmtRep", "&Report Format"};
  ui::Menu csDCW{*this, "csDCW", "&Default Column Widths"};
  ui::Menu csAdj{*this, "csAdj", "&Adjust Columns"};
  ui::Menu csOpt{*this, "csOpt", "&Options"};
  ui::Menu csBS{csOpt, "csBS", "List Buys and &Sells Separately"};

  // The public methods the set-up and the builders share.
  void MarketValueDate();
  void SetUpFiles();
  void SetUpReport();
  void SetStopLoss();
  void ShowEQYStatus();
  void ShowHowMuch();
  void ShowOptStatus();
  void ShowValue();
  void ShowTrans();
  void ShowGSTReport();
  void ShowBanks();
  void AdjFnt(int element, ui::Color colour);
  // The chart at the grid's top left, 0.7 of the room beside and below it.
  void placeChart();

  const std::string& chosenMVFile() const { return chosenMVFile_; }
  const GraphTable& graphTable() const { return graph_; }
  // The last grid row of the report, where printing stops (0 before a build).
  int LastReportRow = 0;
  // The codes the last build found no price for.
  const std::vector<std::string>& unpriced() const { return unpriced_; }
  bool built() const { return built_; }
  bool graphShowing() const { return graphShowing_; }
  // The last graph drawn, as Print Graph prints it.
  const std::optional<ui::ChartPicture>& graphPicture() const { return graphPicture_; }
  // The valuation report shows only the totals of the equity holdings.
  bool showTotalsOnly() const { return showTotalsOnly_; }
  // The height of a normal grid row, taken before the valuation builders run.
  int normalRowHeight() const { return normalRowHeight_; }
  // The sale brokerage percentage the unrealised gains report deducts.
  float brokeragePercent() const { return brokeragePercent_; }

 private:
  void abandon();
  void headings();
  void alignments();
  void showGraph();
  void print();
  void printGraph();
  void reportFormat();
  void storeLayout();
  void listBuysAndSells();
  services::System& sys_;
  std::string chosenMVFile_;
  std::string reportDateKey_;  // yyyymmdd of the market value date, for the unrealised gains
  GraphTable graph_;
  std::optional<ui::ChartPicture> graphPicture_;  // none until the graph is shown
  std::vector<std::string> unpriced_;
  std::string savedPanelText_;  // the status panel's text while the set-up says it is loading
  // The transaction report's date key of each grid row, what its re-lay sorts on.
  std::vector<std::string> dateKeys_;
  // The valuation reports' section heading rows (holdings, banks, deposits), 0 when none.
  std::array<int, 3> headingRows_{};
  // The set-up gave up (a choice cancelled, no fonts): the window closes when it is activated.
  // Kept here rather than in DialogCode, which a dialog opened meanwhile may rewrite.
  bool abandoned_ = false;
  bool built_ = false;
  bool windowLoaded_ = false;
  bool firstBuild_ = false;
  bool graphShowing_ = false;
  bool showTotalsOnly_ = false;
  int normalRowHeight_ = 0;
  float brokeragePercent_ = 0;
  // The grid's top and heading strip height as the first build left them: the pointer rule.
  int gridTopAtLoad_ = 0;
  int headingHeightAtLoad_ = 0;
};

}  // namespace reports
