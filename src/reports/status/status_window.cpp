/*
 * Shows one portfolio report in the grid SS1, chosen by the report type in the shared state.
 * Loading asks for two market value files when the revaluation or performance flag is set;
 * SSetUpReport then sets the caption, restores the stored layout, calls a builder and passes its
 * rows to lay and align. The built report stays in report_, which the graph also draws from, while
 * printing works from the grid. LayoutDone and FirstLayout tell the first build from a rebuild. A
 * DialogCode of 9 left in the shared state makes the next activation close the window.
 */
#include "reports/status/status_window.h"

#include "reports/status/income_builders.h"
#include "reports/status/statements.h"

#include <cmath>
#include <memory>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/graph.h"
#include "framework/layouts.h"
#include "framework/print_graph.h"
#include "framework/report_cells.h"
#include "framework/report_format.h"
#include "marketvalues/mv_picker.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/sizing.h"
#include "services/system.h"
#include "services/tasks.h"

namespace reports {

namespace {

const std::string kCrLf = "\r\n";
// The most columns a stored layout gives widths for.
constexpr int kMostLayoutColumns = 28;

// One entry per report type, found by its first text. The second text titles the progress box, the
// number goes to both the window and the shared help id, and the flags decide whether the heading
// strip, page set-up and graph commands stay available. Five of the reports share help number 727.
constexpr StatusSetUp kSetUps[] = {
    {"Holdings", "Portfolio Holdings", 720, true, true, false},
    {"Reval", "Portfolio Revaluation", 740, true, true, true},
    {"Perform", "Portfolio Performance", 725, true, false, true},
    {"RealCG", "Realised Capital Gains / Loss Report", 716, true, true, false},
    {"PFIncome", "Portfolio Income", 727, true, true, false},
    {"DivsRec", "Total Dividends Received ", 727, false, false, false},
    {"Receipts", "Summary of Receipts & Payments ", 727, false, false, false},
    {"Movements", "Movements of investments", 727, false, false, false},
    {"FundsInvested", "Funds Invested & Return on Funds ", 727, false, false, false},
};

bool is(const std::string& type, const char* name) { return type == name; }

}  // namespace

// The match is exact, case included, so "reval" or "Reval " finds nothing and gives null, which
// SSetUpReport takes as a reason to leave the window untouched. The pointer is into the constant
// table: it stays valid and is not the caller's to free.
const StatusSetUp* StatusSetUpFor(const std::string& reportType) {
  for (const StatusSetUp& s : kSetUps)
    if (reportType == s.name) return &s;
  return nullptr;
}

// Only places the controls and hangs the handlers; no report is built until Load runs. The
// services are held by reference and must outlive the window.
Status::Status(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption("PORTFOLIO STATUS");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMdiChild(true);
  move(0, 0, 11400, 6900);
  SS1.move(0, 0, 11280, 6200);
  MSChart1.move(0, 0, 7800, 4300);
  MSChart1.setVisible(false);
  Picture1.move(0, 0, 7800, 4300);
  // The graph's picture fills its box whole, as the clipboard holds it.
  Picture1.setBorderStyle(0);
  Picture1.setVisible(false);

  // LayoutDone 0 and FirstLayout -1 must stand while SSetUpReport runs, as they let it double
  // heading heights once and close the window on failure. Both are changed only after it returns.
  // A stored child-window size of 0 leaves the present size.
  Load = [this] {
    core::State& s = sys_.state;
    LayoutDone = 0;
    FirstLayout = -1;
    services::RecordTask(sys_, *this, kName);
    services::MenusOff(sys_);
    move(0, 0, s.ChildFormWidth > 0 ? s.ChildFormWidth : width(),
         s.ChildFormHeight > 0 ? s.ChildFormHeight : height());
    // A zoom outside 10 to 400 is passed over and the grid keeps its scale; the same range is
    // tested wherever the zoom is applied.
    if (s.GridZoom >= 10 && s.GridZoom <= 400) SS1.setViewScale(static_cast<int>(s.GridZoom));
    if ((s.RevalReport || s.PerformReport) && !chooseValueFiles()) return;
    SSetUpReport();
    LayoutDone = 1;
    FirstLayout = 0;
  };
  // Acts on the 9 left by a cancelled file choice, missing fonts or an abandoned first build. The
  // code is zeroed before unloading, so one failure closes one window.
  Activate = [this] {
    core::State& s = sys_.state;
    if (s.DialogCode != 9) return;
    s.DialogCode = 0;
    services::MenusOn(sys_);
    unload();
  };
  // The layout must be stored before the end of this handler, because it is filed under
  // ReportType, which is cleared last. A failure to store is shown and the closing goes on.
  QueryUnload = [this](int&, int) {
    core::State& s = sys_.state;
    // A window that never showed its report has nothing of it to keep.
    if (built_ && !rt::trim(s.ReportType).empty()) {
      try {
        KeepStyleInRange(s);
        StoreReportLayout(s, rt::trim(s.ReportType), SS1);
      } catch (...) {
        sys_.ShowError();
      }
    }
    services::MenusOn(sys_);
    app().setMousePointer(0);
    s.RevalReport = false;
    s.PerformReport = false;
    s.ReportType.clear();
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    sys_.state.HelpContextId = "99";
  };

  psExc.Click = [this] {
    SaveAsExcel(sys_, *this, rt::trim(sys_.state.CurrentPortfolio) + " " + sys_.state.ReportType);
  };
  psPagesu.Click = [this] { sys_.showForm("QELPage"); };
  psPntSpec.Click = [this] { print(); };
  smGph.Click = [this] { printGraph(); };
  psExit.Click = [this] { closeWindow(); };
  psDisp.Click = [this] {
    core::State& s = sys_.state;
    const double before = s.GridZoom;
    sys_.showModal("F1Size");
    // The grid is rescaled only when the dialog really changed the zoom to a value in range.
    if (s.GridZoom != before && s.GridZoom >= 10 && s.GridZoom <= 400) {
      SS1.setViewScale(static_cast<int>(s.GridZoom));
      SS1.Refresh();
    }
  };
  psGraph.Click = [this] { showGraph(); };
  psRepFmt.Click = [this] { reportFormat(); };
  psAdjCol.Click = [this] {
    if (SS1.showColHeading()) {
      SS1.setShowColHeading(false);
      SS1.setShowSelections(0);
    } else {
      SS1.setShowColHeading(true);
      SS1.setShowSelections(1);
      for (int col = 1; col <= SS1.maxCol(); ++col) SS1.setColText(col, "");
    }
  };
  // A click on the heading strip moves the active cell down and back, never sorting.
  SS1.CellClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
}

// Asks for the beginning and end files in turn until both carry a date, then fills dates_ for the
// builders and returns true. Cancelling either choice returns false at once and leaves DialogCode
// at 9, which Activate needs to close the window. Both questions are asked in each round even if
// the first gave no date; when both fail, the message names END, since the later note replaces the
// earlier.
bool Status::chooseValueFiles() {
  core::State& s = sys_.state;
  for (;;) {
    std::string note;
    s.ValuationDate.clear();
    s.DialogCode = 0;
    const auto begin = marketvalues::PickMarketValueFile(
        sys_, kCrLf + "Select market value date at BEGINNING", ui::rgb(255, 0, 0));
    if (s.DialogCode == 9) {
      services::MenusOn(sys_);
      return false;
    }
    BeginValueFile = begin ? begin->name : std::string();
    if (begin && begin->date) {
      BeginValueDate = core::ShortDate(*begin->date);
      BeginValueKey = rt::toKey(*begin->date);
    } else {
      BeginValueDate.clear();
      BeginValueKey.clear();
      note = "Market value date at BEGINNING was not selected";
    }
    s.DialogCode = 0;
    const auto end = marketvalues::PickMarketValueFile(
        sys_, kCrLf + "Select market value date at END", ui::rgb(0, 0, 128));
    if (s.DialogCode == 9) {
      services::MenusOn(sys_);
      return false;
    }
    EndValueFile = end ? end->name : std::string();
    if (end && end->date) {
      EndValueDate = core::ShortDate(*end->date);
      // ValuationDate was emptied at the top of the round, so it holds a date only when the end
      // file of this round gave one.
      s.ValuationDate = EndValueDate;
    } else {
      EndValueDate.clear();
      note = "Market value date at END was not selected";
    }
    // An empty note means both choices returned a file with a date, which is what allows begin and
    // end to be dereferenced here without a further test.
    if (note.empty()) {
      dates_ = ValueDates{BeginValueFile, EndValueFile, *begin->date, *end->date};
      return true;
    }
    if (app().MsgBox(note + kCrLf + "Do you want to try again ?", ui::vbYesNo, "") != ui::vbYes) {
      app().setMousePointer(0);
      s.DialogCode = 0;
      return false;
    }
  }
}

// Sets the font of whatever is selected, so the caller must select its cells or headings first.
// The style entry holds texts: name, size, then four on/off values; the colour comes from the
// caller because red cells keep the element's font but not its colour. kNoElement must not be
// passed: -1 cast to size_t is out of range and at() throws.
void Status::AdjFnt(int element, ui::Color colour) {
  const auto& e = sys_.state.ReportStyleTable.at(static_cast<std::size_t>(element));
  SS1.SetFont(e[0], static_cast<int>(rt::val(e[1])), TruthOf(e[2]), TruthOf(e[3]), TruthOf(e[4]),
              TruthOf(e[5]), colour, false, false);
}

// Runs once from Load and again after each change of report format. It ends early for an unknown
// type, for missing fonts and for an abandoned build; missing fonts, or an abandoned first build,
// leave DialogCode at 9. The type is copied at the start so that one choice holds throughout, even
// if the shared state changes while events are processed.
void Status::SSetUpReport() {
  core::State& s = sys_.state;
  const std::string type = s.ReportType;
  const StatusSetUp* setUp = StatusSetUpFor(type);
  if (!setUp) return;
  // These three reports take no period, so the date selection is switched off in the shared state
  // itself and stays off after the build.
  if (!s.AllTransactions && (s.RevalReport || s.PerformReport || s.HoldingsReport))
    s.AllTransactions = true;
  s.DialogCode = 0;
  // With this false, printGraph offers no picture, so a drawing of the previous build is not
  // printed for the new one.
  GraphShown = false;
  report_ = StatusReport{};

  // The period texts.
  std::string range = " - All Transactions", start, finish, year;
  if (!s.AllTransactions) {
    // A key that does not read as a date is shown as it stands instead of leaving a gap in the
    // caption.
    auto shortOf = [](const std::string& key) {
      const auto d = rt::fromKey(key);
      return d ? core::ShortDate(*d) : key;
    };
    start = shortOf(s.ReportStartDate);
    finish = shortOf(s.ReportEndDate);
    range = "- " + start + " to " + finish;
  }
  // Holds the whole end date in capitals, such as "30 JUNE 2020", not just the year. A key that is
  // no date leaves it empty, and the captions then end after "ENDED".
  if (const auto d = rt::fromKey(s.ReportEndDate))
    year = rt::upper(rt::formatDate(*d, "dd MMMM yyyy"));

  std::string caption;
  if (is(type, "Holdings")) caption = " PORTFOLIO HOLDINGS REPORT ";
  else if (is(type, "Reval")) caption = " PORTFOLIO REVALUATION REPORT ";
  else if (is(type, "Perform")) caption = " PORTFOLIO PERFORMANCE REPORT ";
  else if (is(type, "RealCG")) caption = " REALISED CAPITAL GAINS / LOSS REPORT " + rt::trim(range);
  else if (is(type, "PFIncome")) caption = " PORTFOLIO INCOME " + rt::trim(range);
  else if (is(type, "DivsRec"))
    caption = s.AllTransactions ? std::string(" DIVIDENDS RECEIVED - (All Transactions)")
                                : " DIVIDENDS RECEIVED - " + start + " to " + finish;
  else if (is(type, "Receipts")) caption = " RECEIPTS AND PAYMENTS FOR YEAR ENDED " + year;
  else if (is(type, "Movements")) caption = " MOVEMENTS OF INVESTMENTS FOR YEAR ENDED " + year;
  else caption = " FUNDS INVESTED & RETURN ON FUNDS FOR YEAR ENDED " + year;
  // A caption for the time of the build. The builder receives the same text in its context, and
  // lay replaces this one with the caption the report came back with.
  setCaption(caption);
  s.HelpContextId = std::to_string(setUp->helpId);
  setHelpContextID(setUp->helpId);
  if (!setUp->headingStrip) SS1.setShowColHeading(false);
  if (is(type, "Holdings")) {
    psAdjCol.setEnabled(false);
    psAdjCol.setVisible(false);
  }
  if (!setUp->pageSetup) psPagesu.setVisible(false);
  if (!setUp->graph) {
    smGph.setVisible(false);
    psGraph.setVisible(false);
  }
  app().DoEvents();

  // Chart and picture get the same place, 70 percent of the window's width and of the height below
  // the grid's top, so that the picture stands exactly where the chart was drawn.
  MSChart1.move(SS1.left(), SS1.top(), scaleWidth() * 0.7, (scaleHeight() - SS1.top()) * 0.7);
  Picture1.move(SS1.left(), SS1.top(), scaleWidth() * 0.7, (scaleHeight() - SS1.top()) * 0.7);

  app().setMousePointer(11);
  services::ShowProgress(sys_, "Loading -  WAIT", setUp->title);

  // Without a font name nothing can be laid: the font window is opened and the 9 makes this window
  // close when it is next activated.
  if (rt::trim(s.Font2Name).empty()) {
    app().MsgBox("Fonts have not been selected", ui::vbOKOnly, "Fonts");
    sys_.showForm("PFonts");
    services::CloseProgress(sys_);
    s.DialogCode = 9;
    return;
  }
  if (rt::val(s.Font2Size) == 0) s.Font1Size = "9";
  SS1.SetDefaultFont(s.Font1Name, rt::val(s.Font1Size));

  // The stored widths need the columns they are for: the builder sets the report's own count
  // only later, and a width beyond the grid's columns is passed over.
  const int columnsBefore = SS1.maxCol();
  if (columnsBefore < kMostLayoutColumns) SS1.setMaxCol(kMostLayoutColumns);
  const int fitFrom = LoadReportSetUp(sys_, SS1);
  SS1.move(0, SS1.top(), scaleWidth(), scaleHeight() - SS1.top());
  if (s.GridZoom >= 10 && s.GridZoom <= 400) SS1.setViewScale(static_cast<int>(s.GridZoom));

  reports::TaskBoxProgress box(sys_);
  // FirstLayout is -1 only during the build that Load starts, so every rebuild tells the builder
  // that it is not the first.
  BuildContext context{s, sys_.errors, NoTradingDataShown, caption, FirstLayout == -1, &box};
  // Each builder runs through the one runner itself: a file that fails while it is read, or a
  // figure past the range of money, is told once there, and the rows laid so far stay.
  if (is(type, "Holdings")) {
    report_ = BuildHoldings(context);
  } else if ((is(type, "Reval") || is(type, "Perform")) && dates_) {
    report_ = is(type, "Reval") ? BuildRevaluation(context, *dates_)
                                : BuildPerformance(context, *dates_);
  } else if (is(type, "RealCG")) {
    report_ = BuildRealisedGains(context);
  } else if (is(type, "PFIncome")) {
    report_ = BuildPortfolioIncome(context);
  } else if (is(type, "DivsRec")) {
    report_ = BuildDividendsReceived(context);
  } else if (is(type, "Receipts")) {
    report_ = BuildReceiptsAndPayments(context);
  } else if (is(type, "FundsInvested")) {
    report_ = BuildFundsInvested(context);
  } else {
    report_ = BuildMovements(context);
  }

  if (report_.abandoned) {
    // Nothing of a report that could not be built is shown; a first build closes the window.
    SS1.ClearRange(1, 1, SS1.maxRow(), SS1.maxCol(), 1);
    SS1.setMaxRow(1);
    // Undoes the widening to 28 columns made for the stored layout, since lay, which would have
    // set the report's own count, is not reached.
    SS1.setMaxCol(columnsBefore);
    services::CloseProgress(sys_);
    app().setMousePointer(0);
    // In a rebuild LayoutDone is already 1, so the window stays open with an emptied grid.
    if (LayoutDone == 0) s.DialogCode = 9;
    return;
  }
  // A column count of 0 means the builder got as far as no layout at all, so the grid is not laid.
  // Otherwise built_ follows the rows: with none, QueryUnload leaves the stored layout as it was.
  if (report_.maxCol > 0) {
    lay();
    // An empty sheet (a build that stopped at its file) has no widths worth keeping.
    built_ = !report_.rows.empty();
  }
  if (is(type, "RealCG") || is(type, "PFIncome"))
    for (int col = 1; col <= SS1.maxCol(); ++col) SS1.setColText(col, "");
  // Must follow lay, as the blocks run to the grid's final row and column counts.
  align();
  if (!setUp->graph) {
    smGph.setEnabled(false);
    smGph.setVisible(false);
  }
  // Fitting comes last because it measures the texts in their final fonts. With 9 columns, a
  // fitFrom of 5 fits columns 5 to 9, while 0 or 12 fits none and the widths stand.
  if (fitFrom > 0 && fitFrom <= SS1.maxCol())
    SS1.SetColWidthAuto(1, fitFrom, SS1.maxRow(), SS1.maxCol(), false);
  // Aligning moves the selection from block to block; this puts it back on a single cell.
  SS1.SetSelection(1, 2, 1, 2);
  services::CloseProgress(sys_);
  app().setMousePointer(0);
  s.DialogCode = 0;
}

// Lays report_ into the grid, and the order matters: row and column counts before anything that
// addresses them, row fonts before red and bold cells, base heights before the multiples taken
// from them. The caller makes sure that maxCol is above 0.
void Status::lay() {
  core::State& s = sys_.state;
  const StatusReport& r = report_;
  // Any other stored value becomes 2, which print treats as landscape; only 1 gives portrait.
  if (s.PageOrientation != 1 && s.PageOrientation != 2) s.PageOrientation = 2;
  // The builder's choice, when it made one, overrides the reader's grid line setting.
  SS1.setGridLinesVisible(r.gridLines.value_or(s.ShowGridLines));
  SS1.setMaxCol(r.maxCol);
  for (const ColumnWidth& w : r.widths) SS1.SetColWidthTwips(w.col1, w.col2, w.twips, false);
  // An empty report still keeps one row, so that row 1 exists for the heights read below and for
  // the ranges used later.
  SS1.setMaxRow(std::max<int>(1, static_cast<int>(r.rows.size())));
  // Heights saved by reportFormat return before the height rules run. A row doubled at the first
  // build thus has its doubled height again, and the rules for the first build only leave it
  // alone. Rows past the new count are dropped.
  for (const auto& [row, twips] : keptHeights_)
    if (row <= SS1.maxRow()) SS1.setRowHeight(row, twips);
  keptHeights_.clear();
  SS1.setFixedCols(r.fixedCols);
  if (r.headingStrip) {
    SS1.setShowColHeading(true);
    SS1.setShowSelections(1);
    for (int col = 1; col <= static_cast<int>(r.columnHeadings.size()); ++col)
      SS1.setColText(col, r.columnHeadings[col - 1]);
    // Multiplies the present height, so it may run only once: 300 becomes 600, and a second pass
    // would make it 1200.
    if (FirstLayout == -1) SS1.setHeadingHeight(SS1.headingHeight() * 2);
    // The strip has to be selected for AdjFnt to reach it, and is released again afterwards.
    SS1.SelectHeadings(false, false, true);
    const auto& e = s.ReportStyleTable.at(kColumnHeadings);
    AdjFnt(kColumnHeadings, static_cast<ui::Color>(rt::val(e[6])));
    SS1.SelectHeadings(false, false, false);
  }
  setCaption(r.caption);
  // Rows of one element take its font in one call, read once: a report's rows come in runs
  // of a kind. A row's own red and bold cells come after every row has its font.
  RowStyles styles(s);
  // Gathers neighbouring rows of one element. Elements 4, 4, 5, 5, 5, 6 give three calls: rows 1
  // to 2, rows 3 to 5, and row 6 by the endRun after the loop. Rows with kNoElement form runs too,
  // but endRun leaves them unstyled.
  int runFirst = 1, runElement = kNoElement;
  auto endRun = [&](int last) {
    if (runElement != kNoElement && last >= runFirst)
      FormatRows(SS1, runFirst, last, styles.style(runElement));
  };
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const ReportRow& cells = r.rows[i];
    // Empty texts are not written, so a rebuild relies on the grid having been cleared beforehand,
    // as reportFormat does.
    for (int col = 1; col <= static_cast<int>(cells.cells.size()); ++col)
      if (!cells.cells[col - 1].empty()) SS1.setTextRC(row, col, cells.cells[col - 1]);
    if (cells.element != runElement) {
      endRun(row - 1);
      runFirst = row;
      runElement = cells.element;
    }
  }
  endRun(static_cast<int>(r.rows.size()));
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const ReportRow& cells = r.rows[i];
    for (const RedCell& red : cells.red) {
      SS1.SetSelection(row, red.col, row, red.col);
      AdjFnt(red.element, ui::rgb(kDarkRed, 0, 0));
    }
    for (int col : cells.bold) {
      SS1.SetSelection(row, col, row, col);
      SS1.setSelectionFontBold(true);
    }
  }
  // Taken once before the loop, so that changing row 3 does not alter the measure for the rows
  // after it. Row 3 serves because the rows above it are often headings; shorter grids use row 1.
  // A normal height of 300 gives 600 for Double and 200 for Spacer.
  const int normal = SS1.maxRow() >= 3 ? SS1.rowHeight(3) : SS1.rowHeight(1);
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    switch (r.rows[i].height) {
      case RowHeight::Normal: break;
      case RowHeight::Double: SS1.setRowHeight(row, normal * 2); break;
      case RowHeight::DoubleOnFirst:
        // Works from the row's own height rather than the normal one, so repeating it in a rebuild
        // would double the height again.
        if (LayoutDone == 0) SS1.setRowHeight(row, SS1.rowHeight(row) * 2);
        break;
      case RowHeight::FourOnFirst:
        if (LayoutDone == 0) SS1.setRowHeight(row, SS1.rowHeight(row) * 4);
        break;
      case RowHeight::Spacer:
        SS1.setRowHeight(row, static_cast<int>(std::lround(normal / 1.5)));
        break;
      case RowHeight::Headings:
        // Measured from row 1 as it stands at this moment. Halves go to the even number: 255 times
        // 3.5 is 892.5, set as 892.
        SS1.setRowHeight(row, static_cast<int>(rt::roundEven(SS1.rowHeight(1) * 3.5)));
        break;
    }
    // Comes after the switch, so it multiplies a height that the switch may just have set. A
    // heightOf naming an earlier row reads that row's finished height; one naming a later row
    // reads it before that row's own rule has run.
    if (const ReportRow& cells = r.rows[i]; cells.heightTimes > 0) {
      const int of = cells.heightOf > 0 ? cells.heightOf : row;
      SS1.setRowHeight(row, static_cast<int>(rt::roundEven(SS1.rowHeight(of) * cells.heightTimes)));
    }
  }
  // A column hidden by an earlier build comes back when this one fills it.
  for (int col = 1; col <= SS1.maxCol(); ++col) SS1.setColHidden(col, false);
  for (int col : r.hiddenCols) SS1.setColHidden(col, true);
  if (r.fixedRows > 0) {
    try {
      SS1.setFixedRows(r.fixedRows);
    } catch (...) {
      // Frozen headings are a comfort; the report stands without them.
    }
  }
}

// Runs the report's own blocks first and then those of its type, so where they overlap the type's
// block wins. Within a type, too, a later block overrides an earlier one.
void Status::align() {
  const std::string& type = sys_.state.ReportType;
  const int mr = SS1.maxRow(), mc = SS1.maxCol();
  auto block = [&](int r1, int c1, int r2, int c2, int h, int v = 1) {
    // A range that ends before it starts is passed over, so blocks beginning at row 4 do nothing
    // in a report of two rows.
    if (r1 > r2 || c1 > c2) return;
    SS1.SetSelection(r1, c1, r2, c2);
    SS1.SetAlignment(h, false, v, 0);
  };
  constexpr int left = 2, centre = 3, right = 4, across = 7;
  // The last row is cut to the grid, so a builder may name one beyond its end; the columns are
  // taken as given.
  for (const AlignedBlock& a : report_.alignments)
    block(a.row1, a.col1, std::min(a.row2, mr), a.col2, a.horizontal, a.vertical);
  if (type == "Perform") {
    block(1, 3, 1, 5, across, 2);
    block(1, 6, 1, 7, across, 2);
    block(1, 8, 1, 10, across, 2);
    block(1, 11, 1, 13, centre, 2);
    block(2, 1, 3, mc, centre, 3);
    block(2, 1, 2, 2, centre, 2);
    block(4, 1, mr, 1, centre);
    block(4, 2, mr, 2, left);
    block(4, 3, mr, mc, right);
  } else if (type == "RealCG") {
    block(1, 1, 1, mc, across, 2);
    block(2, 1, 3, mc, centre);
    block(4, 1, mr, 1, centre);
    block(4, 2, mr, mc, right);
  } else if (type == "PFIncome" && report_.maxCol > 0) {
    block(1, 1, 3, mc, centre);
    if (mr > 3) {
      block(4, 1, mr, 1, centre);
      block(4, 2, mr, 2, left);
      block(4, 3, mr, mc, right);
    }
    // Has to come after the blocks from row 4 down, which have just set these two rows left and
    // right like the body.
    if (const int row = report_.centredHeadingRow; row > 0) block(row, 1, row + 1, mc, centre);
  } else if (type == "DivsRec" && report_.maxCol > 0) {
    // Centred from top to bottom: the four-line heading row's two-line headings stand in its
    // middle. The rows below are aligned by the report's own blocks.
    block(1, 1, 1, mc, centre, 2);
  } else if (type == "Holdings") {
    block(1, 1, mr, 1, centre);
    block(1, 2, mr, 2, left);
    block(1, 3, mr, 4, centre);
    block(1, 5, mr, mc, right);
  } else if (type == "Reval") {
    block(1, 1, mr, 1, centre);
    block(1, 2, mr, 2, right);
    block(1, 3, mr, 4, centre);
    block(1, 5, mr, mc, right);
  }
}

// Switches between grid and graph. The chart is visible only while it is drawn and copied; what
// stays on screen is the copied picture.
void Status::showGraph() {
  if (!GraphViewShowing) {
    // Stays true when the reader goes back to the grid, so that printGraph can still use the
    // picture until the next build.
    GraphShown = true;
    DrawBarGraph(*this, MSChart1, report_.graph, report_.graph.count());
    MSChart1.setVisible(true);
    GraphViewShowing = true;
    SS1.setVisible(false);
    Picture1.setVisible(true);
    // The screen shows the clipboard's picture, so screen, clipboard and print are one drawing.
    picture_ = CopyGraphPicture(*this, MSChart1);
    Picture1.setGraph(*picture_);
    MSChart1.setVisible(false);
    psGraph.setCaption("Show Report");
  } else {
    SS1.setVisible(true);
    Picture1.setVisible(false);
    MSChart1.setVisible(false);
    GraphViewShowing = false;
    psGraph.setCaption("Show Graph");
  }
}

// Chooses one page layout by report type and applies it in steps, ending without printing for a
// type it does not know.
void Status::print() {
  core::State& s = sys_.state;
  const std::string type = s.ReportType;
  const std::string portfolio = s.CurrentPortfolio;
  const bool byOrientation = s.PageOrientation != 1;
  // The marks follow spreadsheet header notation: &C centres, &B is bold, &U underlines, and a
  // number sets the font size.
  const std::string standard = "&B&12&C" + portfolio + kCrLf + "&10&U" + caption() + kCrLf;
  // The layouts below fill these fields by position, so a new field belongs at the end; one put in
  // between would shift the values of every list that reaches it.
  struct Print {
    double top = -1, sides = -1;  // inches; below 0: the grid's own
    bool gridLines = false, landscape = true;
    int wide = -1;  // -1 not set
    std::string header;
    int titles1 = 0, titles2 = 0;  // rows; 0 none
    bool allRows = false;
    int columns = 0;  // the print area's last column when set
    int scale = 0;    // 0 not set
    int afterRow = 1, afterCol = 3;
  } p;
  if (type == "Perform") {
    // Read by position: the grid's own margins, no grid lines, landscape, title rows 1 to 2, a
    // print area of all rows up to column 15, scale 80, and the selection left at row 1, column 5.
    p = {-1,
         -1,
         false,
         true,
         -1,
         "&B&U&18&C" + portfolio + kCrLf + "&12Performance Report " + BeginValueDate + " to " +
             EndValueDate,
         1,
         2,
         true,
         15,
         80,
         1,
         5};
  } else if (type == "Movements" || type == "Receipts") {
    p = {1.3, 0.5, true, false, -1, standard, 1, type == "Receipts" ? 2 : 1, true, 0, 100, 1, 5};
  } else if (type == "DivsRec") {
    p = {1.5, 0.5, false, byOrientation, -1, standard, 1, 1, true, 0, 100, 3, 1};
  } else if (type == "FundsInvested") {
    p = {1.5, 0.5, false, true, -1, "&C&12&B" + rt::trim(portfolio) + kCrLf + caption() + kCrLf,
         1,   3,   true,  0,    90, 3,
         1};
  } else if (type == "RealCG") {
    p = {1, 0.5, false, true, -1, "&C&12&B" + rt::trim(portfolio), 1, 3, true, 0, 90, 3, 1};
  } else if (type == "PFIncome") {
    p = {1.3, 0.5, false, true, 0, standard, 1, 4, false, 0, 0, 1, 3};
  } else if (type == "Reval") {
    p = {1.3, 0.5, false, true, 1, standard, 0, 0, false, 0, 0, 1, 3};
  } else if (type == "Holdings") {
    p = {1.3, 0.5, false, byOrientation, 1, standard, 0, 0, false, 0, 0, 1, 3};
  } else {
    return;
  }
  // Each step as the grid allows: its "nothing to do" error passes, any other ends the command.
  auto step = [](const std::function<void()>& f) {
    try {
      f();
      return true;
    } catch (const rt::Error& e) {
      return e.number() == 20023;
    } catch (...) {
      return false;
    }
  };
  const int mr = SS1.maxRow(), mc = SS1.maxCol();
  // Each step runs only if the one before it succeeded, so a real failure in the margins or the
  // print area prevents printing. When the passed-over error occurs inside a step, the remaining
  // calls of that step are skipped but the next step still runs.
  const bool ok = step([&] {
                    if (p.top >= 0) SS1.setPrintTopMargin(p.top);
                    if (p.sides >= 0) {
                      SS1.setPrintLeftMargin(p.sides);
                      SS1.setPrintRightMargin(p.sides);
                    }
                    SS1.setPrintGridLines(p.gridLines);
                    SS1.setPrintLandscape(p.landscape);
                    if (type != "Perform") SS1.setPrintRowHeading(false);
                    SS1.setPrintColHeading(true);
                    if (p.wide >= 0) SS1.setPrintWideReport(p.wide == 1);
                    SS1.setPrintHeader(p.header);
                  }) &&
                  step([&] {
                    if (type == "Holdings") {
                      // Holdings can be printed in part: with rows 5 to 9 selected only those are
                      // printed, in full width. A selection within a single row, or an end row of
                      // -1, prints the whole report.
                      int r1 = SS1.selStartRow(), r2 = SS1.selEndRow();
                      if (r2 == -1) r2 = r1;
                      if (r1 != r2) SS1.SetSelection(r1, 1, r2, mc);
                      else SS1.SetSelection(1, 1, mr, mc);
                      SS1.PrintAreaFromSelection();
                      app().DoEvents();
                    } else if (p.allRows) {
                      SS1.SetSelection(1, 1, mr, p.columns > 0 ? p.columns : mc);
                      SS1.PrintAreaFromSelection();
                    }
                  }) &&
                  step([&] {
                    if (type == "Holdings") {
                      SS1.SelectHeadings(true, false, true);
                      SS1.PrintTitlesFromSelection();
                    } else if (p.titles1 > 0) {
                      SS1.SetSelection(p.titles1, 1, p.titles2, 256);
                      SS1.PrintTitlesFromSelection();
                    }
                  }) &&
                  step([&] {
                    if (p.scale > 0) SS1.SetPrintScale(p.scale, true, 100, 100);
                  }) &&
                  step([&] { SS1.PrintSheet(true); });
  // The print area and titles were set by selecting them; this leaves the reader on a single cell
  // instead of a marked sheet.
  if (ok) step([&] { SS1.SetSelection(p.afterRow, p.afterCol, p.afterRow, p.afterCol); });
}

void Status::printGraph() {
  // The picture is handed over only if the graph was shown since the last build. Otherwise null
  // goes with a callback through which showGraph can draw it.
  PrintGraph(sys_, GraphShown && picture_ ? &*picture_ : nullptr, [this] { showGraph(); });
}

// Rebuilds the report in the chosen format, whatever the dialog was left with. Row heights are
// saved first, because cutting the grid to one row would lose them, and only heights that were
// explicitly set are kept; lay puts them back.
void Status::reportFormat() {
  sys_.showModal("ReportForm");
  keptHeights_.clear();
  for (int row = 1; row <= SS1.maxRow(); ++row)
    if (SS1.rowHeightSet(row)) keptHeights_[row] = SS1.rowHeight(row);
  SS1.ClearRange(1, 1, SS1.maxRow(), SS1.maxCol(), 1);
  SS1.setMaxRow(1);
  FirstLayout = 0;
  SSetUpReport();
}

// Leaves ReportType alone, since QueryUnload still needs it to store the layout before clearing
// it.
void Status::closeWindow() {
  services::MenusOn(sys_);
  app().setMousePointer(0);
  sys_.state.RevalReport = false;
  sys_.state.PerformReport = false;
  unload();
}

// Registers how to make the window; one is created only when the factory is called. The factory
// keeps a reference to the services, which must outlive the registration. The sizing rules find
// controls by name, so renaming SS1, MSChart1 or psGraph means changing them here as well.
void DefineStatusWindows(services::System& sys) {
  sys.define<Status>({.name = "Status",
                      .task = "Status",
                      .sizing = {services::fillRoom(), services::fullGrid("SS1"),
                                 services::hideControl("MSChart1"),
                                 services::menuCaption("psGraph", "&Show Graph")}},
                     [&sys] { return std::make_unique<Status>(sys); });
}

}  // namespace reports
