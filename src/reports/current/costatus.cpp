#include "reports/current/costatus.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/print_graph.h"
#include "framework/recalc_data.h"
#include "framework/report_cells.h"
#include "framework/report_format.h"
#include "marketvalues/mv_picker.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "reports/current/bank_report.h"
#include "reports/current/bkginx.h"
#include "reports/current/current_print.h"
#include "reports/current/equity_status.h"
#include "reports/current/gst_report.h"
#include "reports/current/options_status.h"
#include "reports/current/transaction_report.h"
#include "reports/current/unrealised_gains.h"
#include "reports/current/value.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace reports {

namespace {

constexpr int kLeft = 2, kCentre = 3, kRight = 4, kTop = 1;
constexpr int kGridTop = 225;  // below the strip of labels

ui::StatusPanel* statusPanel(services::System& sys) {
  if (!sys.hasFrame()) return nullptr;
  return dynamic_cast<ui::StatusPanel*>(sys.frame().window().control("SSPanel1"));
}

// The set-up borrows the panel's words, never its colour: what it said before (the portfolio,
// or that none is selected) is what it says again.
void panelText(services::System& sys, const std::string& text) {
  if (ui::StatusPanel* panel = statusPanel(sys)) {
    panel->setCaption(text);
    panel->Refresh();
  }
}

struct Block {
  int c1, c2;  // 0 as c2: the last column
  int how;
};

// What each report looks like around its builder: the set-up's caption, help id, labels and
// menus, the grid's columns and headings, and the alignments and first cell after the build.
struct Layout {
  const char* pickerTitle;  // nullptr: no market value file is asked for
  bool recalculates;
  const char* helpId;
  const char* caption;  // followed by the valuation date, except for the bank and GST reports
  bool label5, legend;
  std::vector<const char*> hide, show;  // menu items by name
  int maxCol;
  bool gridAtTop;
  double headingGrowth;               // the heading strip's height in the first set-up, times this
  std::vector<std::string> headings;  // "\v" stands for the valuation date
  std::vector<int> hidden;
  std::vector<Block> blocks;
  int firstRow, firstCol;
  const char* exportSuffix;
};

const std::map<std::string, Layout, std::less<>>& layouts() {
  static const std::map<std::string, Layout, std::less<>> table = {
      {"CStatus",
       {"Current Equity Status",
        true,
        "700",
        "CURRENT EQUITY STATUS @ ",
        false,
        true,
        {"csPnt", "csPage", "csAdj"},
        {},
        9,
        false,
        2,
        {"ASX\r\nCode", "Name", "Total\r\nUnits", "Average\r\nUnit Cost", "Total\r\nCost",
         "Price\r\n\v", "Value\r\n\v", "Profit\r\nLoss", "%\r\n+/-"},
        {},
        {{3, 8, kRight}, {9, 9, kCentre}, {1, 1, kCentre}, {2, 2, kLeft}},
        1,
        3,
        "CSTAT"}},
      {"OptStat",
       {"Current Option Status",
        true,
        "705",
        "CURRENT OPEN PUT and CALL OPTIONS @ ",
        false,
        true,
        {"csPnt", "csPage", "csAdj"},
        {},
        10,
        false,
        2.5,
        {"ASX\r\nCode", "Name", "Total\r\nUnits", "OPEN\r\nC'tracts", "Average\r\nU/Cost",
         "Total\r\n$", "Price\r\n\v", "Value\r\n\v", "Profit\r\nLoss", "%\r\n+/-"},
        {},
        {{3, 9, kRight}, {10, 10, kCentre}, {1, 1, kCentre}, {2, 2, kLeft}},
        1,
        4,
        "OPTS"}},
      {"Value",
       {"Portfolio Valuation",
        true,
        "730",
        "PORTFOLIO VALUATION @ ",
        false,
        false,
        {"csPnt", "csPage"},
        {"csAdj"},
        11,
        true,
        1,
        {},
        {},
        {{3, 11, kRight}},
        1,
        5,
        "PVAL"}},
      {"ValueInd",
       {"Portfolio Valuation",
        true,
        "732",
        "PORTFOLIO VALUE BY INDUSTRY @ ",
        false,
        false,
        {"csPnt", "csPage"},
        {"csAdj"},
        11,
        true,
        1,
        {},
        {},
        {{3, 11, kRight}},
        1,
        5,
        ""}},
      {"HowMuch",
       {"Unrealised Capital Gains",
        false,
        "735",
        "Unrealised Capital Gains / Loss Report  @  ",
        true,
        false,
        {"csPnt", "csPage", "csPGph", "csShowGr", "csAdj"},
        {},
        13,
        false,
        2.5,
        {"ASX\r\nCode", "Purchase\r\nDate", "Units", "Average\r\nUnit Cost", "Total\r\nCost",
         "Indexed\r\nCost", "Unit Price\r\n\v", "Costs", "Value\r\n\v", "Profit\r\n(Loss)", "",
         "Indexed\r\nGain/Loss", "Wgt"},
        {},
        {},
        2,
        11,
        "IfSold"}},
      {"TransRep",
       {nullptr,
        false,
        "738",
        "TRANSACTION REPORT  @   ",
        false,
        false,
        {"csPGph", "csShowGr", "csPnt", "csPage", "csAdj"},
        {"csOpt"},
        12,
        true,
        2,
        {"ASX\r\nCode", "Security", "Buy /\r\nSell", "Date", "Cert.No", "Unit\r\nPrice", "Units",
         "Costs", "GST", "Total", "Buy\r\nDate", "Buy\r\nCost"},
        {11, 12},
        {{1, 1, kCentre}, {3, 3, kCentre}, {2, 2, kLeft}, {4, 0, kRight}},
        1,
        2,
        ""}},
      {"BankRep",
       {nullptr,
        false,
        "850",
        "   BANK REPORT - ",
        false,
        false,
        {"csPnt", "csPage", "csPGph", "csShowGr", "csAdj"},
        {"csPSpec"},
        23,
        true,
        1,
        {"Bank Account", "Bank No", "Total $"},
        {},
        {{1, 1, kLeft}, {2, 0, kRight}},
        1,
        1,
        ""}},
      {"GSTRep",
       {nullptr,
        false,
        "739",
        "GST PAID REPORT",
        false,
        false,
        {"csPGph", "csPnt", "csPage", "csShowGr", "csAdj"},
        {},
        3,
        true,
        1,
        {"Date", "Particulars", "GST Paid"},
        {},
        {{1, 1, kCentre}, {2, 2, kLeft}, {3, 3, kRight}},
        1,
        3,
        ""}},
  };
  return table;
}

const Layout* layoutOf(const std::string& reportType) {
  const auto it = layouts().find(rt::trim(reportType));
  return it == layouts().end() ? nullptr : &it->second;
}

// The builders by report name; a report whose builder is not there yet builds nothing.
using Builder = std::function<void(COStatus&)>;
const std::map<std::string, Builder, std::less<>>& builders() {
  static const std::map<std::string, Builder, std::less<>> table = {
      {"BankRep", [](COStatus& w) { w.ShowBanks(); }},
      {"CStatus", [](COStatus& w) { w.ShowEQYStatus(); }},
      {"GSTRep", [](COStatus& w) { w.ShowGSTReport(); }},
      {"HowMuch", [](COStatus& w) { w.ShowHowMuch(); }},
      {"OptStat", [](COStatus& w) { w.ShowOptStatus(); }},
      {"TransRep",
       [](COStatus& w) {
         w.SetUpFiles();
         w.ShowTrans();
       }},
      {"Value", [](COStatus& w) { w.ShowValue(); }},
      {"ValueInd", [](COStatus& w) { w.ShowValue(); }},
  };
  return table;
}

}  // namespace

COStatus::COStatus(services::System& sys) : ui::Form("COStatus"), sys_(sys) {
  setCaption("CURRENT  OPTIONS STATUS");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setClientSize(9000, 6000);
  Label5.setCaption(
      "  *  Indicates exception to capital gains calculation. (Click here for calculation "
      "formula)");
  Label5.setBackColor(ui::rgb(255, 255, 255));
  Label5.setBorderStyle(1);
  Label5.setAlignment(ui::Align::Center);
  Label5.move(0, 0, 9000, 225);
  // It shares the strip above the grid with the stop-loss legend; the set-up shows one of them.
  Label5.setVisible(false);
  Label6.setCaption("Stop Loss Active");
  Label6.setForeColor(192);
  Label6.move(120, 0, 2000, 225);
  Label7.setForeColor(kStopBlue);
  Label7.move(2200, 0, 800, 225);
  Label8.setForeColor(kStopMagenta);
  Label8.move(3100, 0, 800, 225);
  SS1.move(0, kGridTop, 9000, 6000 - kGridTop);
  MSChart1.setVisible(false);
  // The graph's picture fills its box whole, as the clipboard holds it.
  Picture1.setBorderStyle(0);
  Picture1.setBackColor(ui::rgb(255, 255, 255));
  Picture1.setVisible(false);
  csOpt.setVisible(false);
  csPrinter.setVisible(false);
  csPrinter.setEnabled(false);

  Load = [this] {
    core::State& s = sys_.state;
    windowLoaded_ = false;
    services::RecordTask(sys_, *this, "COStatus");
    const Layout* layout = layoutOf(s.ReportType);
    if (layout && layout->pickerTitle) MarketValueDate();
    if (abandoned_) return;
    if (s.ChildFormWidth > 0 && s.ChildFormHeight > 0)
      move(0, 0, static_cast<int>(s.ChildFormWidth), static_cast<int>(s.ChildFormHeight));
    firstBuild_ = true;
    SetUpReport();
    firstBuild_ = false;
    gridTopAtLoad_ = SS1.top();
    headingHeightAtLoad_ = SS1.headingHeight();
    windowLoaded_ = true;
  };
  Activate = [this] {
    if (!abandoned_) return;
    sys_.state.DialogCode = 0;
    services::MenusOn(sys_);
    unload();
  };
  QueryUnload = [this](int&, int) {
    if (built_) storeLayout();
    services::MenusOn(sys_);
    sys_.state.ReportType = "";
  };
  Unload = [this](int&) {
    core::State& s = sys_.state;
    services::ForgetTask(sys_, *this);
    s.ReportType = "";
    s.HelpContextId = "99";
    // A closing program leaves the panel as it is.
    if (sys_.frame().window().loaded())
      services::setStatusPanel(sys_, s.CurrentPortfolio, services::kSelectedColor);
  };

  SS1.GridMouseMove = [this](int, int, double x, double y) {
    const bool heading = x >= SS1.left() && x <= SS1.left() + SS1.width() && y >= gridTopAtLoad_ &&
                         y <= headingHeightAtLoad_;
    SS1.setMousePointer(heading ? ui::vbDefault : ui::vbArrow);
  };
  csExit.Click = [this] {
    graph_.clear();
    unload();
  };
  csExcel.Click = [this] {
    const Layout* layout = layoutOf(sys_.state.ReportType);
    std::string name = rt::trim(sys_.state.CurrentPortfolio);
    if (layout && *layout->exportSuffix) name += std::string(" ") + layout->exportSuffix;
    SaveAsExcel(sys_, *this, name);
  };
  csShowGr.Click = [this] { showGraph(); };
  csPSpec.Click = [this] { print(); };
  csPGph.Click = [this] { printGraph(); };
  csAdj.Click = [this] {
    // With the heading strip shown the person drags the column borders in it.
    const bool show = !SS1.showColHeading();
    SS1.setShowColHeading(show);
    SS1.setShowSelections(show ? 1 : 0);
  };
  Label5.Click = [this] {
    // The capital-gains formula has a help topic of its own; the report's stays in force.
    setHelpContextID(480);
    app().SendKeys("{F1}");
    app().DoEvents();
    setHelpContextID(735);
  };
  csFmtRep.Click = [this] { reportFormat(); };
  csBS.Click = [this] { listBuysAndSells(); };
  csDCW.Click = [this] { SS1.SetColWidthAuto(1, 1, SS1.maxRow(), SS1.maxCol(), false); };
  csDisp.Click = [this] {
    const double before = sys_.state.GridZoom;
    sys_.showModal("F1Size");
    if (sys_.state.GridZoom != before && sys_.state.GridZoom >= 10 && sys_.state.GridZoom <= 400) {
      SS1.setViewScale(static_cast<int>(sys_.state.GridZoom));
      SS1.Refresh();
    }
  };
}

void COStatus::abandon() {
  abandoned_ = true;
  sys_.state.DialogCode = 9;
}

void COStatus::MarketValueDate() {
  core::State& s = sys_.state;
  const Layout* layout = layoutOf(s.ReportType);
  const auto picked = marketvalues::PickMarketValueFile(
      sys_,
      std::string(layout->pickerTitle) + "\r\n" + "Select market value date to use on report");
  if (!picked) {
    abandon();
    services::MenusOn(sys_);
    return;
  }
  if (!picked->date) {
    sys_.app.MsgBox("The market value file " + picked->name + " does not name a date", ui::vbOKOnly,
                    "Market Values");
    abandon();
    return;
  }
  s.DialogCode = 0;
  chosenMVFile_ = picked->name;
  s.ValuationDate = core::ShortDate(*picked->date);
  if (rt::trim(s.ReportType) == "HowMuch") {
    reportDateKey_ = rt::toKey(*picked->date);
    return;
  }
  if (layout->recalculates) {
    if (rt::daysBetween(*picked->date, rt::today()) > 0) sys_.showModal("OldPort");
    else s.UseCurrentHoldings = true;
  }
  // A recalculation that fails (the failure told) leaves the report reading the live files.
  reports::TaskBoxProgress box(sys_);
  if (!s.UseCurrentHoldings &&
      PrepareReportData(s, rt::toKey(*picked->date), sys_.errors, &box) == PrepareResult::Failed)
    s.UseCurrentHoldings = true;
}

void COStatus::SetUpFiles() {
  if (rt::trim(sys_.state.ReportType) == "TransRep") sys_.state.UseCurrentHoldings = true;
}

void COStatus::SetStopLoss() {
  const StopLossLegend legend = StopLossLegendFor(sys_.state.StopLoss);
  Label6.setCaption(legend.title);
  if (!legend.active) {
    Label6.setForeColor(0);
    return;
  }
  Label7.setCaption(legend.reached);
  Label7.setVisible(true);
  Label8.setCaption(legend.near);
  Label8.setVisible(true);
}

void COStatus::AdjFnt(int element, ui::Color colour) {
  reports::AdjFnt(sys_.state, SS1, element, colour);
}

void COStatus::ShowEQYStatus() {
  const EquityStatus out = reports::ShowEQYStatus(sys_.state, sys_.errors, SS1, graph_,
                                                  chosenMVFile_);
  if (out.noPrices) {
    abandon();
    return;
  }
  setCaption(out.caption);
  LastReportRow = out.lastReportRow;
  unpriced_ = out.unpriced;
  // A build that failed part way hands the menus back; the rows so far stay to be read.
  if (out.failed) services::MenusOn(sys_);
}

void COStatus::ShowHowMuch() {
  const UnrealisedGains out = reports::ShowHowMuch(
      sys_.state, sys_.errors, SS1,
      {chosenMVFile_, reportDateKey_, brokeragePercent_, !windowLoaded_});
  // Without prices the first build closes the window as a cancelled choice would; a re-lay
  // leaves the cleared grid.
  if (out.noPrices) {
    if (!windowLoaded_) abandon();
    return;
  }
  normalRowHeight_ = out.normalRowHeight;
  LastReportRow = SS1.maxRow();
  // A build that failed part way hands the menus back; the rows so far stay to be read.
  if (out.failed) services::MenusOn(sys_);
}

void COStatus::ShowOptStatus() {
  const OptionsStatus out = reports::ShowOptStatus(sys_.state, sys_.errors, SS1, graph_,
                                                   chosenMVFile_);
  // Without prices the first build closes the window as a cancelled choice would; a re-lay
  // leaves the cleared grid.
  if (out.noPrices && !windowLoaded_) abandon();
  // A build that failed part way hands the menus back; the rows so far stay to be read.
  if (out.failed && !out.noPrices) services::MenusOn(sys_);
}

void COStatus::ShowValue() {
  core::State& s = sys_.state;
  const std::string report = rt::trim(s.ReportType);
  services::ShowProgress(sys_, "Loading - wait", "Portfolio Value");
  // The account names of the open portfolio's chart, for whoever asks while the report is up.
  if (s.CashBookMode != 0)
    s.ChartOfAccountsFile = ChartOfAccountsPath(s, rt::trim(s.CurrentPortfolio));
  const Valuation out = reports::ShowValue(
      s, sys_.errors, SS1, graph_,
      {chosenMVFile_, report == "ValueInd", report == "Value" && showTotalsOnly_, !windowLoaded_,
       normalRowHeight_});
  services::CloseProgress(sys_);
  if (out.noPrices) {
    if (!windowLoaded_) abandon();
    return;
  }
  setCaption(out.caption);
  headingRows_ = out.headingRows;
  LastReportRow = SS1.maxRow();
}

void COStatus::ShowTrans() {
  core::State& s = sys_.state;
  TransactionReport out = reports::ShowTrans(s, sys_.errors, SS1, !windowLoaded_);
  setCaption(out.caption);
  if (!s.AllTransactions) {
    s.StartDateText = out.startText;
    s.EndDateText = out.endText;
  }
  dateKeys_ = std::move(out.dateKeys);
  LastReportRow = SS1.maxRow();
  // A build that failed hands the menus back; the window stays to be closed.
  if (out.failed) services::MenusOn(sys_);
}

void COStatus::listBuysAndSells() {
  if (rt::trim(sys_.state.ReportType) != "TransRep" || !built_) return;
  Relay done = Relay::Done;
  try {
    done = ListBuysAndSells(sys_.state, SS1, dateKeys_);
  } catch (...) {
    bool ok = true;
    core::ShowError(sys_.errors, ok);
  }
  if (done == Relay::NotEnough)
    sys_.app.MsgBox("Not enough transactions", ui::vbOKOnly, "Transaction Report");
  if (done == Relay::Done) {
    // The totals rows bring bold figures the columns were not fitted to: a column too narrow
    // for one is widened to hold it, measured in its own font; none is narrowed.
    std::vector<int> before;
    for (int col = 1; col <= SS1.maxCol(); ++col) before.push_back(SS1.colWidth(col));
    SS1.SetColWidthAuto(1, 1, SS1.maxRow(), SS1.maxCol(), false);
    for (int col = 1; col <= SS1.maxCol(); ++col)
      if (SS1.colWidth(col) < before[col - 1]) SS1.setColWidth(col, before[col - 1]);
  }
  LastReportRow = SS1.maxRow();
}

void COStatus::ShowGSTReport() {
  SS1.setGridLinesVisible(sys_.state.ShowGridLines);
  const GstReport out = reports::ShowGSTReport(sys_.state, sys_.errors, SS1);
  setCaption(out.caption);
  LastReportRow = SS1.maxRow();
  // A build that failed part way hands the menus back; the rows so far stay to be read.
  if (out.failed) services::MenusOn(sys_);
}

void COStatus::ShowBanks() {
  reports::ShowBanks(sys_.state, sys_.errors, SS1);
  LastReportRow = SS1.maxRow();
}

void COStatus::headings() {
  const core::State& s = sys_.state;
  const Layout* layout = layoutOf(s.ReportType);
  const std::string date = rt::trim(s.ValuationDate);
  for (int col = 1; col <= SS1.maxCol(); ++col) {
    std::string text;
    if (col <= static_cast<int>(layout->headings.size())) text = layout->headings[col - 1];
    if (const auto at = text.find('\v'); at != std::string::npos) text.replace(at, 1, date);
    SS1.setColText(col, text);
  }
  if (rt::trim(s.ReportType) == "HowMuch")
    SS1.setColText(11, "Gain/Loss\r\nLess " + rt::trim(rt::str(s.CapitalGainDiscount)) + " %");
  for (int col : layout->hidden) SS1.setColHidden(col, true);
}

void COStatus::alignments() {
  const Layout* layout = layoutOf(sys_.state.ReportType);
  const int last = SS1.maxRow();
  for (const Block& b : layout->blocks) {
    SS1.SetSelection(1, b.c1, last, b.c2 == 0 ? SS1.maxCol() : b.c2);
    SS1.SetAlignment(b.how, false, kTop, 0);
  }
  const std::string report = rt::trim(sys_.state.ReportType);
  if (report == "HowMuch") {
    // The heading line ("HOLDINGS :", the brokerage, the index) centred in its cells.
    SS1.SetSelection(1, 1, 1, SS1.maxCol());
    SS1.SetAlignment(kCentre, false, kTop, 0);
    if (last >= 2) {
      SS1.SetSelection(2, 1, last, 1);
      SS1.SetAlignment(kCentre, false, kTop, 0);
      SS1.SetSelection(2, 2, last, 2);
      SS1.SetAlignment(kRight, false, kTop, 0);
    }
    SS1.setFixedRows(0);
    return;
  }
  if (report != "Value" && report != "ValueInd") return;
  for (const int row : headingRows_) {
    if (row == 0) continue;
    SS1.SetSelection(row, 1, row, 2);
    SS1.SetAlignment(kLeft, false, kTop, 0);
    SS1.SetSelection(row, 3, row, SS1.maxCol());
    SS1.SetAlignment(kCentre, false, kTop, 0);
  }
}

void COStatus::SetUpReport() {
  core::State& s = sys_.state;
  const std::string report = rt::trim(s.ReportType);
  const Layout* layout = layoutOf(report);
  if (!layout) return;
  // The dispatch: caption, help, labels and menus of the report.
  if (report == "BankRep") setCaption(layout->caption + core::ShortDate(rt::today()));
  else if (report == "GSTRep") setCaption(layout->caption);
  else setCaption(layout->caption + s.ValuationDate);
  Label5.setVisible(layout->label5);
  Label5.setEnabled(layout->label5);
  for (ui::Label* l : {&Label6, &Label7, &Label8}) l->setVisible(layout->legend);
  for (const char* name : layout->hide) {
    menu(name)->setVisible(false);
    menu(name)->setEnabled(false);
  }
  for (const char* name : layout->show) {
    menu(name)->setVisible(true);
    menu(name)->setEnabled(true);
  }
  if (report == "Value" || report == "ValueInd") SS1.setShowColHeading(false);
  if (report == "Value")
    showTotalsOnly_ = sys_.app.MsgBox("Show totals only for equity holdings on report ?",
                                      ui::vbYesNo, "Value Report") == ui::vbYes;
  if (report == "HowMuch") {
    setHelpContextID(735);
    // The figures are asked once per window; Report Format keeps them.
    if (!windowLoaded_) {
      if (!FindIndex(sys_)) {
        abandon();
        return;
      }
      brokeragePercent_ = s.SaleBrokeragePercent;
    }
  }
  s.HelpContextId = layout->helpId;
  setHelpContextID(static_cast<int>(rt::val(layout->helpId)));
  services::MenusOff(sys_);
  s.RevalReport = s.PerformReport = s.HoldingsReport = false;
  if (report == "CStatus" || report == "OptStat") SetStopLoss();
  graph_.clear();
  headingRows_ = {};
  const ui::StatusPanel* panel = statusPanel(sys_);
  savedPanelText_ = panel ? panel->caption() : std::string();
  panelText(sys_, "Loading - WAIT");

  // Without printer fonts the report cannot be laid out: the fonts window is offered instead.
  const auto noFonts = [&] {
    sys_.app.MsgBox("Fonts have not been selected", ui::vbOKOnly, "Fonts");
    sys_.showForm("PFonts");
    panelText(sys_, savedPanelText_);
    abandon();
  };
  if (rt::trim(s.Font2Name).empty() || !rt::isNumeric(s.Font2Size) || !rt::isNumeric(s.Font1Size)) {
    noFonts();
    return;
  }
  if (rt::val(s.Font2Size) == 0) s.Font1Size = "8";
  // The grid takes a whole size of 16 bits: a stored size beyond it ("40000") is told once,
  // and the report goes on as with no size stored.
  if (!core::FieldNumber(s.Font1Size, core::NumberField::Integer)) {
    bool ok = true;
    core::ShowError(sys_.errors, {rt::Error::Overflow, "Overflow"}, ok);
    noFonts();
    return;
  }
  SS1.SetDefaultFont(s.Font1Name, rt::cint(rt::toNumber(s.Font1Size)));
  if (s.GridZoom >= 10 && s.GridZoom <= 400) SS1.setViewScale(static_cast<int>(s.GridZoom));
  SS1.setMaxCol(layout->maxCol);
  // The reports without the label strip above the grid take the window's top too.
  const int top = layout->gridAtTop ? 0 : kGridTop;
  SS1.move(0, top, scaleWidth(), std::max(0, scaleHeight() - top));
  placeChart();
  SS1.setMaxRow(1);
  const int fitFrom = LoadReportSetUp(sys_, SS1);
  SS1.setGridLinesVisible(s.ShowGridLines);
  SS1.setFixedRows(0);
  SS1.setFixedCols(0);
  headings();
  if (report == "Value" || report == "ValueInd") {
    normalRowHeight_ = SS1.rowHeight(1);
  } else {
    SS1.SelectHeadings(false, false, true);
    AdjFnt(4, static_cast<ui::Color>(rt::clng(rt::val(s.ReportStyleTable[4][6]))));
    if (firstBuild_ && layout->headingGrowth != 1)
      SS1.setHeadingHeight(rt::cint(SS1.headingHeight() * layout->headingGrowth));
  }

  const auto builder = builders().find(report);
  if (builder == builders().end()) {
    services::setStatusPanel(sys_, "The " + report + " report is not available yet",
                             services::kNoneColor);
    return;
  }
  // Every report of the window is built inside its handler: a failure its builder lets out (a
  // figure past the range of money) is told once, and the rows laid before it are finished as
  // any build's, the window open to be closed.
  RunReportBuilder(sys_.errors, [&] { builder->second(*this); });
  if (abandoned_) return;
  built_ = true;
  alignments();
  if (fitFrom > 0 && fitFrom <= SS1.maxCol())
    SS1.SetColWidthAuto(1, fitFrom, SS1.maxRow(), SS1.maxCol(), false);
  SS1.SetRowHeightAuto(1, 1, SS1.maxRow(), SS1.maxCol(), false);
  SS1.setTopRow(1);
  SS1.setAllowResize(true);
  if (report == "BankRep") {
    for (int col = 4; col <= 23; ++col) {
      bool any = false;
      for (int row = 1; row <= SS1.maxRow() && !any; ++row)
        any = !rt::trim(SS1.textRC(row, col)).empty();
      if (!any) SS1.setColHidden(col, true);
    }
  }
  SS1.SetSelection(layout->firstRow, layout->firstCol, layout->firstRow, layout->firstCol);
  // Codes without a price show only in the report's rows.
  panelText(sys_, savedPanelText_);
}

void COStatus::storeLayout() {
  core::State& s = sys_.state;
  const std::string key = rt::trim(s.ReportType);
  if (key.empty()) return;
  KeepStyleInRange(s);
  try {
    StoreReportLayout(s, key, SS1);
  } catch (...) {
    bool ok = true;
    core::ShowError(sys_.errors, ok);
  }
}

void COStatus::placeChart() {
  const double below = scaleHeight() - SS1.top();
  for (ui::Control* c :
       {static_cast<ui::Control*>(&MSChart1), static_cast<ui::Control*>(&Picture1)})
    c->move(0, SS1.top(), static_cast<int>(scaleWidth() * 0.7), static_cast<int>(below * 0.7));
}

void COStatus::showGraph() {
  if (!graphShowing_) {
    DrawBarGraph(*this, MSChart1, graph_, graph_.count());
    MSChart1.setVisible(true);
    graphShowing_ = true;
    SS1.setVisible(false);
    Picture1.setVisible(true);
    // The screen shows the clipboard's picture, the one Print Graph prints: one drawing.
    graphPicture_ = CopyGraphPicture(*this, MSChart1);
    Picture1.setGraph(*graphPicture_);
    MSChart1.setVisible(false);
    csShowGr.setCaption("Show Report");
  } else {
    SS1.setVisible(true);
    Picture1.setVisible(false);
    MSChart1.setVisible(false);
    graphShowing_ = false;
    csShowGr.setCaption("Show Graph");
  }
}

void COStatus::print() {
  PrintCurrentReport(sys_, SS1, sys_.state.ReportType, caption(), LastReportRow);
}

void COStatus::printGraph() {
  PrintGraph(sys_, graphPicture_ ? &*graphPicture_ : nullptr, [this] { showGraph(); });
}

void COStatus::reportFormat() {
  sys_.showModal("ReportForm");
  SS1.ClearRange(1, 1, SS1.maxRow(), SS1.maxCol(), 1);
  SS1.setMaxRow(1);
  SetUpReport();
}

}  // namespace reports
