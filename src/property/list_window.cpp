/*
 * Fills one grid window with a portfolio's property or deposit records, or with a quarterly or
 * annual property report, and writes edited lists back. On load, open() settles which list is
 * wanted and calls build(), which reads the source file, has a builder turn its bytes into rows,
 * then passes them to lay() for the cells and finish() for alignment and widths. The same bytes
 * stay in book_, and saving or refreshing combines them with the grid through ListBytes().
 * DialogCode, ReportType and PickingCode in the shared state carry answers between this window and
 * the dialogs it opens, so each path has to put them back.
 */
#include "property/list_window.h"

#include "property/expense_list.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/dates_numbers.h"
#include "core/filetests.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/recalc_data.h"
#include "framework/report_format.h"
#include "lists/codes_window.h"
#include "lists/grid_rows.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "reports/current/equity_status.h"
#include "reports/status/statements.h"
#include "services/boxes.h"
#include "services/picker.h"
#include "services/sizing.h"
#include "services/system.h"
#include "services/tasks.h"
#include "txnlist/list_model.h"

namespace property {

namespace {

constexpr const char* kChangedQuestion = "File has changed. SAVE Changes?";
constexpr const char* kChangedTitle = "Transaction List";
constexpr ui::Color kEditedShade = 12632256;  // red, green and blue 192
constexpr int kPropertyDays = 3, kDepositDays = 30;
constexpr const char* kDamagedKept =
    "The list shows what could be read of them, their damaged amounts blank and left out of the "
    "totals. A save keeps them in the file as they are; type their amounts afresh or delete "
    "their rows to mend them.";

const MenuNames kPropertyMenus{"ptFile",  "ptSave",   "ptExc",          "pgPSU",    "pgPgSu",
                               "ptprint", "ptExit",   "ptEdit",         "ptDelete", "ptDisp",
                               "ptRef",   "pfRepFmt", "Prin&ter setup", "&Close ",  "&Delete"};
const MenuNames kDepositMenus{"dtFile",    "dtSave",   "dtExcel",       "dtPntr", "dtPage",
                              "dtPnt",     "dtExit",   "dtEdit",        "dtDel",  "dtDisp",
                              "dtRefresh", "dpRepFmt", "Printer setup", "&Close", "&Delete Row"};

const char* const kPropertyHeadings[kColumns] = {"Item",      "Code",     "Date",    "T",
                                                 "Details",   "Purchase", "Sale",    "Loan Amt ",
                                                 "Expenses ", "GST",      "Income ", "Net Income "};
const char* const kDepositHeadings[kColumns] = {"Item",     "Code",         "Date",     "T",
                                                "Details",  "Deposit",      "Interest", "Expenses",
                                                "GST Paid", "Total Income", "Int.Rate", "Period"};

}  // namespace

// Only wires things up: the menu names and book_ depend on the kind, while reading waits for Load,
// when open() can consult the shared state. The handlers capture this, so they rely on the window
// outliving its controls' events.
ListWindow::ListWindow(services::System& sys, Kind kind, const char* name)
    : ui::Form(name),
      names_(kind == Kind::Property ? kPropertyMenus : kDepositMenus),
      sys_(sys),
      kind_(kind),
      name_(name),
      book_(kind) {
  setMdiChild(true);
  setCaption(kind == Kind::Property ? "PROPERTY" : "INTEREST BEARING DEPOSITS REPORT");
  setClientSize(11880, 6600);
  SS1.move(0, 0, 11880, 6600);
  for (ui::Menu* m : {&mPrinterSetup, &mPageSetup}) {
    m->setVisible(false);
    m->setEnabled(false);
  }
  Load = [this] { open(); };
  // Only a load that stopped closes the window: a quarter cancelled at Report Format leaves
  // the same code behind but keeps the report.
  Activate = [this] {
    core::State& s = sys_.state;
    // Code 9 comes from serves() refusing the report type, from missing fonts or from a cancelled
    // quarter. It is cleared before unload() so that it cannot be taken for an answer to some
    // later dialog.
    if (loaded_ || s.DialogCode != 9) return;
    s.DialogCode = 0;
    unload();
    if (kind_ == Kind::Property) s.ReportType.clear();
  };
  mSave.Click = [this] { SaveListToFile(); };
  mExcel.Click = [this] {
    const std::string& mode = sys_.state.ListMode;
    const bool property = kind_ == Kind::Property;
    std::string base;
    // Only modes R and T have a file name. A property report with a suffix of "X" is exported as
    // "PRRPX", a deposit transaction list as "DepTRX"; in another mode the click does nothing.
    if (mode == "R") base = property ? "PRRP" : "DepRP";
    else if (mode == "T") base = property ? "PRTR" : "DepTR";
    else return;
    // A search of all portfolios leaves its suffix for every list saved after it.
    reports::SaveAsExcel(sys_, *this, rt::trim(base + sys_.state.ExportSuffix));
  };
  mPrinterSetup.Click = [this] { sys_.showModal("PrinterSetup"); };
  mPageSetup.Click = [this] { sys_.showForm("QELPage"); };
  mPrint.Click = [this] { Print(); };
  mExit.Click = [this] { closeWindow(); };
  mDelete.Click = [this] { DeleteListRows(); };
  mDisp.Click = [this] { lists::ZoomGrid(sys_, SS1); };
  mRefresh.Click = [this] { Refresh(); };
  mFormat.Click = [this] { reportFormat(); };
  attachEditing();

  QueryUnload = [this](int& cancel, int mode) {
    core::State& s = sys_.state;
    // The layout is stored only once loading has finished, since an earlier grid has not yet been
    // given its columns and widths and would replace the stored layout with them. A failure here
    // is shown but does not hold up the close.
    if (loaded_) {
      try {
        reports::KeepStyleInRange(s);
        reports::StoreReportLayout(s, layoutKey(), SS1);
      } catch (...) {
        sys_.ShowError();
      }
    }
    if (changed_ && editable()) {
      if (app().MsgBox(kChangedQuestion, ui::vbYesNo, kChangedTitle) == ui::vbYes) {
        // A save that failed keeps the window open with its changes.
        if (!SaveListToFile() &&
            services::KeepAfterFailedSave(
                sys_, mode,
                kind_ == Kind::Property ? "the property transactions" : "the deposit transactions",
                kChangedTitle)) {
          cancel = 1;
          return;
        }
      } else {
        // A No gives up the edits, and clearing the mark keeps a repeated close request from
        // asking again. After a failed save the mark stays, and the close goes on only if
        // KeepAfterFailedSave() returns false.
        changed_ = false;
      }
    }
  };
  Unload = [this](int&) {
    // Undoes what open() did to the rest of the program: the task entry, the disabled menus,
    // ListFormOpen and the help context. It has to cope with a load that stopped early, so it sets
    // plain values rather than restoring remembered ones.
    core::State& s = sys_.state;
    s.PickingCode = 0;
    s.ListFormOpen = false;
    services::ForgetTask(sys_, *this);
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    s.HelpContextId = "99";
  };
}

// One key serves both as the name the layout is stored under and as the ReportType that build(),
// the format dialog and the end of a pick put back. The two report flags are tested first because
// both reports also have the Property kind.
std::string ListWindow::layoutKey() const {
  if (quarterly_) return "PropertyReport";
  if (annual_) return "AnnualPropertyReport";
  return kind_ == Kind::Property ? "PropertyTransactions" : "Deposits";
}

// Folder and name are joined as they stand, so PortfolioDataFolder must already end in a
// separator.
std::string ListWindow::portfolioFile() const {
  const core::State& s = sys_.state;
  return s.PortfolioDataFolder + (kind_ == Kind::Property ? s.PropertyFileName : s.DepositFileName);
}

// Turns the shared ListMode and ReportType into this window's own flags, which the later steps go
// by. Mode T forces the transaction list whatever ReportType an earlier window left. A property
// type that is not one of the three known ones sets code 9 and returns false, and Activate then
// closes the window.
bool ListWindow::serves() {
  core::State& s = sys_.state;
  if (kind_ == Kind::Deposits) {
    report_ = s.ListMode != "T";
    return true;
  }
  if (s.ListMode == "T") s.ReportType = "PropertyTransactions";
  const std::string type = s.ReportType;
  if (type == "PropertyReport") {
    quarterly_ = true;
    report_ = true;
    return true;
  }
  if (type == "AnnualPropertyReport") {
    annual_ = true;
    report_ = true;
    return true;
  }
  if (type != "PropertyTransactions") {
    s.DialogCode = 9;
    return false;
  }
  return true;
}

// The task is recorded and the menus are turned off before serves() can refuse, because Unload
// forgets the task and turns the menus on in either case. Each early return leaves loaded_ false,
// which is what lets Activate act on code 9.
void ListWindow::open() {
  core::State& s = sys_.state;
  services::RecordTask(sys_, *this, name_);
  services::MenusOff(sys_);
  if (!serves()) return;
  s.HelpContextId = kind_ == Kind::Property ? "720" : "730";
  s.DialogCode = 0;
  s.ListFormOpen = true;
  if (s.ChildFormWidth > 0 && s.ChildFormHeight > 0)
    move(0, 0, static_cast<int>(s.ChildFormWidth), static_cast<int>(s.ChildFormHeight));
  // The property reports show theirs once they know what to build: the quarter is asked first.
  if (kind_ == Kind::Deposits || (!quarterly_ && !annual_))
    services::ShowProgress(sys_, "Loading -  WAIT", "");
  if (kind_ == Kind::Deposits) s.ReportType = "Deposits";
  // The period is copied now because the shared fields change later: build() sets AllTransactions
  // to false for the two property reports, and the quarter dialog hands its days back through
  // ReportStartDate and ReportEndDate. Rebuilds go on using this copy.
  period_.all = s.AllTransactions;
  period_.start = txnlist::DateNumber(s.ReportStartDate);
  period_.end = txnlist::DateNumber(s.ReportEndDate);
  period_.startText = s.StartDateText;

  std::string caption;
  const std::string range = "  " + core::ShortDateOfText(s.StartDateText, core::IfNoDate::AsGiven) +
                            " to " + core::ShortDateOfText(s.EndDateText, core::IfNoDate::AsGiven);
  if (quarterly_) caption = " PROPERTY REPORT";
  else if (annual_) caption = "ANNUAL PROPERTY REPORT";
  else if (kind_ == Kind::Property) caption = " PROPERTY TRANSACTIONS";
  else if (report_)
    caption = period_.all ? " INTEREST BEARING DEPOSIT REPORT"
                          : " Interest Bearing Deposit Report" + range;
  else
    caption = period_.all ? " INTEREST BEARING DEPOSIT TRANSACTIONS"
                          : " Interest Bearing Deposit Transactions" + range;
  setCaption(caption);
  // Saving replaces the whole portfolio file, so editing is offered only when the list covers all
  // transactions. A list cut to a period, or a summary, does not stand for the whole file.
  editable_ = period_.all && !quarterly_ && !annual_;
  applyEditable();
  SS1.setMaxCol(2);
  SS1.setMaxRow(1);
  if (rt::trim(s.Font2Name).empty()) {
    services::CloseProgress(sys_);
    app().MsgBox("Fonts have not been selected", ui::vbOKOnly, "Fonts");
    sys_.showForm("PFonts");
    // Without fonts there is nothing to show: both windows close themselves.
    s.DialogCode = 9;
    return;
  }
  if (rt::val(s.Font2Size) == 0) s.Font1Size = "9";
  SS1.SetDefaultFont(rt::trim(s.Font1Name), rt::val(s.Font1Size));
  if (s.GridZoom >= 10 && s.GridZoom <= 400) SS1.setViewScale(static_cast<int>(s.GridZoom));
  SS1.move(0, SS1.top(), std::max(0, scaleWidth()), std::max(0, scaleHeight() - SS1.top()));
  if (kind_ == Kind::Property) SS1.setFixedCols(1);
  else SS1.setFixedRows(1);
  SS1.setRow(1);
  source_ = portfolioFile();
  if (quarterly_) {
    SS1.setMaxCol(6);
    const char* const headings[] = {"Code", "Particulars", "Amount", "GST", "Sub Total", "Total"};
    for (int c = 1; c <= 6; ++c) SS1.setColText(c, headings[c - 1]);
    const int width = SS1.width();
    // The wide setting goes to all six columns first and column 2 is then overwritten, so the
    // order matters. With a sheet 10000 wide, column 2 gets 4000 and the other five 2000 each,
    // 14000 together, and the sheet scrolls sideways.
    SS1.SetColWidthTwips(1, 6, width * 2 / 10);
    SS1.SetColWidthTwips(2, 2, width * 4 / 10);
    if (!chooseQuarter()) {
      // Cancelled: the window closes itself when it is next activated.
      s.DialogCode = 9;
      services::CloseProgress(sys_);
      return;
    }
    services::ShowProgress(sys_, "Loading -  WAIT", "");
    build();
    loaded_ = true;
    applyEditable();
    services::CloseProgress(sys_);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  if (annual_) {
    openAnnual();
    return;
  }
  SS1.setMaxCol(kColumns);
  const char* const* headings = kind_ == Kind::Property ? kPropertyHeadings : kDepositHeadings;
  for (int c = 1; c <= kColumns; ++c) {
    // A deposit report leaves the headings of columns 1, 4, 11 and 12 blank. build() hides column
    // 4 and finish() hides 11 and 12; column 1 stays as the fixed column.
    const bool shown = kind_ == Kind::Property || !report_ || c == 2 || c == 3 || c == 5 ||
                       (c >= 6 && c <= 10);
    SS1.setColText(c, shown ? headings[c - 1] : "");
  }
  build();
  // Kept so that Refresh() can put row 1 back to this height after emptying the grid. It stays
  // unset for the quarterly and annual reports, which return before this point.
  normalHeight_ = SS1.rowHeight(1);
  changed_ = false;
  loaded_ = true;
  applyEditable();
  services::CloseProgress(sys_);
  app().setMousePointer(ui::vbDefault);
}

// Has to be called again whenever something editable() depends on may have changed, such as the
// end of loading or a failed build; otherwise the menus and the grid's own editing would disagree
// with what the save and delete methods accept.
void ListWindow::applyEditable() {
  const bool e = editable();
  for (ui::Menu* m : {&mSave, &mEdit, &mRefresh}) {
    m->setVisible(e);
    m->setEnabled(e);
  }
  SS1.setAllowInCellEditing(e);
  SS1.setShowSelections(e ? 1 : 0);
  SS1.setEditPermissions(e);
  if (kind_ == Kind::Deposits) SS1.setAllowSelections(e);
}

// Reads source_, builds the rows and shows them; used for the first load, a refresh and a change
// of format. It expects the grid to hold no rows below the first. An open code pick is dropped at
// the start because it remembers a row number that the new rows may give to another record.
// UseCurrentHoldings is put back to true on each way out.
void ListWindow::build() {
  dropPick();
  core::State& s = sys_.state;
  app().setMousePointer(ui::vbHourglass);
  int fitFrom = 1;
  if (kind_ == Kind::Property) SS1.setGridLinesVisible(true);
  if (annual_) {
    if (year_.valid)
      setCaption("ANNUAL PROPERTY REPORT for year ended " +
                 rt::upper(rt::formatDate(year_.dates[4], "dd MMMM yyyy")));
    s.AllTransactions = false;
  }
  if (quarterly_) {
    if (const auto last = rt::fromKey(std::to_string(quarter_.last)))
      setCaption(" PROPERTY REPORT for quarter ended " +
                 rt::upper(rt::formatDate(*last, "dd MMMM yyyy")));
    s.AllTransactions = false;
  }
  // A refresh skips this block: source_ already names the work file holding the unsaved edits, and
  // setting it to the portfolio file here would bring back the old records. It also keeps the
  // layout now on screen.
  if (!refreshing_) {
    const std::string own = layoutKey();
    s.ReportType = own;
    fitFrom = reports::LoadReportSetUp(sys_, SS1);
    if (kind_ == Kind::Property) SS1.setGridLinesVisible(s.ShowGridLines);
    try {
      SS1.SelectHeadings(false, false, true);
      const auto& e = s.ReportStyleTable.at(reports::kColumnHeadings);
      reports::AdjFnt(s, SS1, reports::kColumnHeadings, static_cast<ui::Color>(rt::val(e[6])));
    } catch (...) {
      // The headings keep the sheet's font.
    }
    source_ = portfolioFile();
    if (kind_ == Kind::Deposits && report_) SS1.SetColHidden(4, 4, true);
    else if (!quarterly_ && kind_ == Kind::Property) SS1.SetColHidden(12, 12, true);
    s.UseCurrentHoldings = true;
    std::string end = s.ReportEndDate;
    // The quarterly report goes by the quarter's first day, and is rolled back to its last.
    std::string from = quarterly_ ? std::to_string(quarter_.first) : end;
    // By now ReportEndDate may hold the quarter dialog's "dd/mm/yy" text, so the end is taken from
    // quarter_ instead. For a quarter of 1 July to 30 September, ReadsCopy() is asked about 1 July
    // while the data is prepared as at 30 September.
    if (quarterly_) end = std::to_string(quarter_.last);
    // The annual summary goes by the year end, and is rolled back to it.
    if (annual_) from = end = std::to_string(year_.end[4]);
    // When a copy is needed, PrepareReportData() prepares the data for the end date, and source_
    // moves to the file in the temporary folder. If that fails, the method returns before reading
    // anything, so portfolio records are not shown as though they were the prepared ones.
    if ((!period_.all || quarterly_ || annual_) &&
        ReadsCopy(from, kind_ == Kind::Property ? kPropertyDays : kDepositDays)) {
      s.UseCurrentHoldings = false;
      reports::TaskBoxProgress box(sys_);
      if (reports::PrepareReportData(s, end, sys_.errors, &box) == reports::PrepareResult::Failed) {
        buildFailed_ = true;
        s.UseCurrentHoldings = true;
        app().setMousePointer(ui::vbDefault);
        return;
      }
      source_ = s.TempFolder + std::string(kind_ == Kind::Property ? reports::kTempPropertyFile
                                                                   : reports::kTempDepositFile);
    }
  }
  if (kind_ == Kind::Deposits) SS1.setGridLinesVisible(s.ShowGridLines);
  BuiltList built;
  std::string bytes;
  try {
    // A missing file reads as empty and is not made; a look that was refused (a link on the
    // way) is told, and the list is not offered for saving.
    bytes = core::ReadIfPresent(source_);
    const std::string misc = core::SharedList::MiscCodes(s).read();
    const auto names = MiscNames(misc);
    built = quarterly_                ? BuildQuarterlyReport(bytes, names, quarter_)
            : annual_                 ? BuildAnnualSummary(bytes, names, year_)
            : kind_ == Kind::Property ? BuildPropertyList(bytes, names, period_)
                                      : BuildDeposits(bytes, names, period_, report_);
  } catch (...) {
    sys_.ShowError();
    buildFailed_ = true;
    // The deposits window hands the menus back on a failed build and stays to be closed.
    if (kind_ == Kind::Deposits) services::MenusOn(sys_);
    applyEditable();
    s.UseCurrentHoldings = true;
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // The bytes are moved only after the builders have read them. From here the item numbers in the
  // grid and the records in book_ belong together; a build that threw has left the earlier book_
  // in place.
  book_.reset(std::move(bytes));
  // The shared counters are 32-bit, so a larger record count is held at 2147483647 instead of
  // wrapping to a negative number.
  const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(built.records, INT32_MAX));
  if (kind_ == Kind::Property) s.TradingRecordCount = count;
  else s.DividendRecordCount = count;
  // A refresh reads the work file the list itself wrote: its damage was named at the first read.
  auto nameDamage = [&] {
    if (built.damaged.empty() || refreshing_) return;
    services::CloseProgress(sys_);
    app().setMousePointer(ui::vbDefault);
    // Only the part after the last slash is shown: "data/prop.dat" gives "prop.dat". Without a
    // slash find_last_of() returns npos, adding 1 wraps it to 0, and the whole name is used.
    app().MsgBox(core::DamageMessage(source_.substr(source_.find_last_of('/') + 1), built.damaged,
                                     kDamagedKept),
                 ui::vbOKOnly, kind_ == Kind::Property ? "PROPERTY" : "DEPOSITS");
  };
  // Damage is named before the notice of no data, so that a file whose records could not be read
  // is not taken for an empty one. The return skips lay() and finish(), leaving just the headings
  // and the first row.
  if (built.noData) {
    nameDamage();
    services::CloseProgress(sys_);
    app().setMousePointer(ui::vbDefault);
    if (kind_ == Kind::Property) {
      const std::string file = refreshing_ ? std::string(kWorkFile) : s.PropertyFileName;
      app().MsgBox(" No Property data in file " + file, ui::vbOKOnly, "PROPERTY");
    } else {
      app().MsgBox(" No Deposit data in file ", ui::vbOKOnly, "DEPOSITS");
    }
    s.UseCurrentHoldings = true;
    return;
  }
  lay(built);
  finish(fitFrom);
  nameDamage();
  s.UseCurrentHoldings = true;
  app().setMousePointer(ui::vbDefault);
}

// Puts built row i in grid row i + 2, row 1 being kept for the opening particulars; three built
// rows give a last row of 4. Each row gets its format first and its red cells afterwards, since
// the row format would otherwise cover them. Empty cells are skipped, so old text would show
// through if a caller had not cleared the grid. Repainting goes back to its former setting, not
// simply to on.
void ListWindow::lay(const BuiltList& built) {
  const core::State& s = sys_.state;
  const bool repaint = SS1.repaint();
  SS1.setRepaint(false);
  const int last = 1 + static_cast<int>(built.rows.size());
  SS1.setMaxRow(last);
  for (std::size_t i = 0; i < built.rows.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    const reports::ReportRow& r = built.rows[i];
    if (r.element != reports::kNoElement) reports::FormatRow(s, SS1, row, r.element);
    for (int c = 1; c <= static_cast<int>(r.cells.size()); ++c)
      if (!r.cells[c - 1].empty()) SS1.setTextRC(row, c, r.cells[c - 1]);
    for (const reports::RedCell& red : r.red) {
      SS1.SetSelection(row, red.col, row, red.col);
      reports::AdjFnt(s, SS1, red.element, reports::kLossRed);
    }
  }
  // Heights need a second pass because a row may be sized from another row, which must have its
  // format by then. heightOf is a grid row number, and zero means the row itself: a height of 240
  // with heightTimes 1.5 becomes 360. A row sized from an earlier one sees that row's height after
  // scaling.
  for (std::size_t i = 0; i < built.rows.size(); ++i) {
    const reports::ReportRow& r = built.rows[i];
    if (r.heightTimes <= 0) continue;
    const int row = static_cast<int>(i) + 2;
    const int of = r.heightOf > 0 ? r.heightOf : row;
    SS1.setRowHeight(row, static_cast<int>(rt::roundEven(SS1.rowHeight(of) * r.heightTimes)));
  }
  if (!built.row1Particulars.empty()) SS1.setTextRC(1, 2, built.row1Particulars);
  for (const StyledCell& c : built.styled) {
    SS1.SetSelection(c.row, c.col, c.row, c.col);
    reports::AdjFnt(s, SS1, c.element, c.colour);
  }
  SS1.setRepaint(repaint);
}

void ListWindow::finish(int fitFrom) {
  const int last = SS1.maxRow();
  auto block = [this](int r1, int c1, int r2, int c2, int h) {
    SS1.SetSelection(r1, c1, r2, c2);
    SS1.SetAlignment(h, false, 1, 0);
  };
  constexpr int left = 2, centre = 3, right = 4;
  if (annual_) {
    block(1, 1, last, 1, left);
    block(1, 2, last, SS1.maxCol(), right);
  } else if (quarterly_) {
    block(1, 1, last, 1, centre);
    block(1, 2, last, 2, left);
    block(1, 3, last, SS1.maxCol(), right);
  } else if (kind_ == Kind::Property) {
    block(1, 1, last, 4, centre);
    block(1, 5, last, 5, left);
    block(1, 6, last, 12, right);
    SS1.SetSelection(1, 1, last, 1);
    SS1.SetFillPattern(1, kEditedShade, ui::rgb(255, 255, 255));
    SS1.SetBorder(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  } else {
    block(1, 5, last, 5, left);
    block(1, 6, last, 10, right);
    block(1, 1, last, 4, centre);
    block(1, 11, last, 12, centre);
    if (report_) SS1.SetColHidden(11, 12, true);
    SS1.setFixedCols(1);
  }
  if (refreshing_) fitFrom = 1;
  // fitFrom is the first column whose width is fitted to its text, as answered by
  // LoadReportSetUp(). Zero, or a number past the last column, leaves the widths alone.
  if (fitFrom > 0 && fitFrom <= SS1.maxCol())
    SS1.SetColWidthAuto(1, fitFrom, last, SS1.maxCol(), false);
  const int row = kind_ == Kind::Property ? 4 : 2;
  const int col = annual_ ? 2 : 5;
  // A short list may not reach the starting row: two built property rows end at grid row 3, and
  // the cursor for row 4 is then not set.
  if (row > SS1.maxRow()) return;
  SS1.SetActiveCell(row, col);
  SS1.SetSelection(row, col, row, col);
}

// Two marks are kept. changed_ means the grid differs from the portfolio file, which matters on
// closing; editsUnread_ means it differs from the file the next build would read, which matters to
// reportFormat(). Refresh() clears only the second, a save clears both.
void ListWindow::MarkChanged(int row, int col) {
  const std::int64_t item = txnlist::ItemOf(SS1, row);
  SS1.SetSelection(row, col, row, col);
  SS1.SetFillPattern(1, kEditedShade, kEditedShade);
  // A code picked into a row without an item (a totals row) is never saved, yet the list is
  // marked changed all the same; a window that cannot be edited never asks.
  changed_ = true;
  editsUnread_ = true;
  // Items count from 1. With 12 records, items 1 to 12 are passed to the book and a row without an
  // item is not, so book_ is never given a record it does not hold.
  if (item < 1 || item > book_.records() || !editable()) return;
  book_.markEdited(item, col);
}

// Writes to the portfolio file even when the rows on screen came from the work file of a refresh.
// The atomic write leaves the old file whole if it fails, and the marks are cleared only
// afterwards, so a failed save is still asked about on closing. book_ is not reset, so the grid
// and its records stay paired for further edits.
bool ListWindow::SaveListToFile() {
  if (!editable()) return false;
  app().setMousePointer(ui::vbHourglass);
  services::ShowProgress(
      sys_, "SAVING -  WAIT",
      kind_ == Kind::Property ? "Property Transactions" : "I.B.Deposit Transactions");
  try {
    files::writeFileAtomic(portfolioFile(), ListBytes(SS1, book_));
  } catch (...) {
    services::CloseProgress(sys_);
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  changed_ = false;
  editsUnread_ = false;
  // The file now holds the rows: later builds read it, not the work file of a refresh.
  refreshing_ = false;
  source_ = portfolioFile();
  services::CloseProgress(sys_);
  app().setMousePointer(ui::vbDefault);
  return true;
}

// Recalculates by writing the edited list to a work file and building from that, leaving the
// portfolio file untouched. The write comes before the rows are removed, so an error there leaves
// the grid as it was. changed_ stays set because the edits are still not in the portfolio file.
void ListWindow::Refresh() {
  if (!editable()) return;
  core::State& s = sys_.state;
  app().setMousePointer(ui::vbHourglass);
  const std::string work = s.TempFolder + kWorkFile;
  try {
    files::writeFileAtomic(work, ListBytes(SS1, book_));
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return;
  }
  if (SS1.maxRow() >= 2) SS1.DeleteRange(2, 1, SS1.maxRow(), SS1.maxCol(), 3);
  SS1.setMaxRow(1);
  SS1.setRow(1);
  if (normalHeight_ > 0) SS1.setRowHeight(1, normalHeight_);
  source_ = work;
  refreshing_ = true;
  editsUnread_ = false;
  build();
  applyEditable();
  app().setMousePointer(ui::vbDefault);
  services::CloseProgress(sys_);
}

// Takes rows out of the grid only; the file follows at the next save, when ListBytes() goes by
// what the grid still holds. Totals are not recalculated here, which is why the deposits question
// points to Refresh.
void ListWindow::DeleteListRows() {
  if (!editable()) return;
  const lists::RowSpan span = lists::SelectedRows(SS1);
  const int first = span.first, last = std::max(span.first, span.last);
  std::string question;
  if (first == last) {
    SS1.SetActiveCell(first, 1);
    const std::string item = rt::trim(SS1.textRC(first, 1));
    if (item.empty()) {
      app().MsgBox("Only transactions can be deleted", ui::vbOKOnly, "Delete Transaction");
      app().setMousePointer(ui::vbDefault);
      return;
    }
    question = "Delete row " + item + " ?";
  } else {
    std::string a, b;
    // Rows without an item are passed over when naming the range: rows showing 3, blank and 5 ask
    // about items 3 to 5, though the blank row is deleted with them.
    for (int r = first; r <= last && r <= SS1.maxRow(); ++r) {
      const std::string item = rt::trim(SS1.textRC(r, 1));
      if (item.empty()) continue;
      if (a.empty()) a = item;
      b = item;
    }
    question = "Delete items " + a + " to " + b + " ?";
  }
  question = rt::trim(question);
  if (kind_ == Kind::Deposits)
    question += sys_.state.CrLf + sys_.state.CrLf +
                "(After deleting click REFRESH to recalculate totals)";
  if (app().MsgBox(question, ui::vbOKCancel, "Delete Rows") == ui::vbCancel) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // The selection may run past the last row. With 20 rows and 18 to 25 selected, rows 18 to 20 go
  // and 17 remain. An open pick is dropped first because the deletion shifts the row number it
  // would write to.
  const int lastRow = std::min(last, SS1.maxRow());
  if (first >= 1 && first <= lastRow) {
    dropPick();
    SS1.DeleteRange(first, 1, lastRow, SS1.maxCol(), 3);
    SS1.setMaxRow(std::max(1, SS1.maxRow() - (lastRow - first + 1)));
    changed_ = true;
    editsUnread_ = true;
  }
  if (first > 0 && first <= SS1.maxRow()) {
    SS1.SetFocus();
    SS1.SetActiveCell(first, 5);
  }
  app().setMousePointer(ui::vbDefault);
}

void ListWindow::Print() {
  core::State& s = sys_.state;
  if (s.NoPrinter) return;
  // Runs one stage of printing and says whether the next may follow. Error 20023 lets the chain go
  // on, while other errors end it, so the sheet is not printed after a stage that failed that way.
  auto step = [](auto f) {
    try {
      f();
      return true;
    } catch (const rt::Error& e) {
      return e.number() == 20023;
    } catch (...) {
      return false;
    }
  };
  // The deposit transaction list is landscape whatever the page setting; the others are landscape
  // unless PageOrientation is 1.
  const bool landscape = (kind_ == Kind::Deposits && !report_) || s.PageOrientation != 1;
  step([&] {
    SS1.setPrintTopMargin(kind_ == Kind::Property ? 1.4 : 1.2);
    SS1.setPrintLeftMargin(0.4);
    SS1.setPrintRightMargin(0.4);
    SS1.setPrintGridLines(true);
    SS1.setPrintLandscape(landscape);
    SS1.setPrintRowHeading(false);
    SS1.setPrintColHeading(true);
  }) &&
      step([&] { SS1.setPrintHeader("&B&12&C" + s.CurrentPortfolio + "\r\n&10&U" + caption()); }) &&
      step([&] { SS1.SetPrintScale(100, true, 100, 100); }) && step([&] { SS1.PrintSheet(true); });
}

void ListWindow::reportFormat() {
  if (changed_ && editsUnread_ && editable()) {
    // Rebuilding reads the file: edits it does not hold would go without a word. After a
    // Refresh its work file holds them, and the rebuild shows them again unasked.
    // A No keeps the mark, and the close asks for whatever the grid then holds.
    const int answer = app().MsgBox(kChangedQuestion, ui::vbYesNoCancel, kChangedTitle);
    if (answer == ui::vbCancel) return;
    if (answer == ui::vbYes && !SaveListToFile()) return;
    if (answer == ui::vbNo) editsUnread_ = false;
  }
  sys_.state.ReportType = layoutKey();
  sys_.showModal("ReportForm");
  SS1.ClearRange(1, 1, SS1.maxRow(), SS1.maxCol(), 1);
  SS1.setMaxRow(1);
  // The quarter is asked for every build: a Cancel leaves the grid empty and the window closes.
  if (quarterly_ && !chooseQuarter()) {
    core::State& s = sys_.state;
    s.DialogCode = 0;
    unload();
    s.ReportType.clear();
    return;
  }
  // Cleared before the rebuild, or an earlier failure would still count against a list that now
  // builds well.
  buildFailed_ = false;
  // The two property reports show their box at every build, a rebuild's too.
  const bool boxed = quarterly_ || annual_;
  if (boxed) services::ShowProgress(sys_, "Loading -  WAIT", "");
  build();
  applyEditable();
  if (boxed) services::CloseProgress(sys_);
}

void ListWindow::closeWindow() {
  app().setMousePointer(ui::vbDefault);
  unload();
}

// ---- editing

void ListWindow::attachEditing() {
  SS1.CellClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
  // Enter opens the cell for editing, and the key is set to 0 so that the grid does not also act
  // on it. Column 1 is left out because its item number ties the row to its record in book_.
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing() || !editable() || SS1.col() < 2) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };
  // Row, column and old text are noted here because EditEnd receives only the new text, and the
  // current cell may have moved by then.
  SS1.EditStart = [this](std::string&, bool& cancel) {
    editRow_ = SS1.row();
    editCol_ = SS1.col();
    const std::int64_t item = txnlist::ItemOf(SS1, editRow_);
    editAllowed_ = editable() && editCol_ != 1 && item >= 1 && item <= book_.records();
    editBefore_ = SS1.textRC(editRow_, editCol_);
    if (!editAllowed_) cancel = true;
  };
  SS1.EditEnd = [this](std::string& text, bool&) {
    reformat_ = false;
    if (!editAllowed_) return;
    // Cleared before the message box, so that one start allows one end; a second EditEnd without a
    // new EditStart changes nothing.
    editAllowed_ = false;
    editCheck_ = CheckCell(kind_, editCol_, text);
    if (!editCheck_.message.empty()) {
      // The cell keeps what it held.
      app().MsgBox(editCheck_.message, ui::vbOKOnly, "Edit");
      text = editBefore_;
      return;
    }
    reformat_ = Reformatted(kind_, editCol_);
    if (reformat_) text = editCheck_.shown;
    MarkChanged(editRow_, editCol_);
    // The cell shows only the short form of a date, so the full key goes to the book along with
    // that text for the save to draw on.
    const std::int64_t item = txnlist::ItemOf(SS1, editRow_);
    if (!editCheck_.dateKey.empty())
      book_.rememberDate(item, editCol_, editCheck_.shown, editCheck_.dateKey);
  };
  SS1.CellDoubleClick = [this](int row, int col) {
    if (col != 2 || row < 1) return;
    pick(row, col);
  };
}

// Opens the code list and returns; the answer arrives later through two callbacks, one for a
// chosen code and one for the closing. Both hold the flag by shared pointer because they outlive
// this call, and both check the row against the grid, which may have shrunk meanwhile. Until then
// ReportType reads "Miscodes"; the closing callback, a refused request or dropPick() puts it back.
void ListWindow::pick(int row, int col) {
  core::State& s = sys_.state;
  SS1.SetActiveCell(row, col);
  s.PickingCode = 0;
  s.DialogCode = kind_ == Kind::Property ? 4 : 5;
  s.ReportType = "Miscodes";
  // The pick goes into the cell that asked. Closed without a pick, the list writes nothing
  // over the code stored there, yet the cell is marked as after an edit all the same.
  auto picked = std::make_shared<bool>(false);
  auto target = services::PickTarget::handBack(
      *this, SS1.textRC(row, col),
      [this, row, col, picked](const services::PickFields& f) {
        if (f.empty() || row > SS1.maxRow()) return;
        SS1.setTextRC(row, col, rt::upper(rt::trim(f.front())));
        MarkChanged(row, col);
        *picked = true;
      },
      [this, row, col, picked] {
        if (row <= SS1.maxRow()) {
          if (!*picked) {
            SS1.SetSelection(row, col, row, col);
            SS1.SetFillPattern(1, kEditedShade, kEditedShade);
            // editsUnread_ is left alone here: no text has changed, so a rebuild would lose
            // nothing.
            changed_ = true;
          }
          SS1.SetActiveCell(row, std::min(col + 1, SS1.maxCol()));
        }
        sys_.state.DialogCode = 0;
        sys_.state.PickingCode = 0;
        sys_.state.ReportType = layoutKey();
      });
  // When the request is refused, the shared picking state is put back here instead of waiting for
  // a closing callback.
  if (!lists::AskForCode(sys_, true, std::move(target))) {
    s.DialogCode = 0;
    s.PickingCode = 0;
    s.ReportType = layoutKey();
  }
}

// Touches the shared state only if a pick of this window was really cancelled; otherwise those
// fields may be in use by another window's pick.
void ListWindow::dropPick() {
  if (!sys_.pickers.cancel(lists::ASXList::kPickerName, *this)) return;
  // As the list's closing would have: the picking state is given up.
  sys_.state.DialogCode = 0;
  sys_.state.PickingCode = 0;
  sys_.state.ReportType = layoutKey();
}

void ListWindow::openAnnual() {
  core::State& s = sys_.state;
  year_ = YearEnding(s.EndDateText);
  SS1.setMaxCol(6);
  SS1.setHeadingHeight(static_cast<int>(rt::roundEven(SS1.rowHeight(1) * 3.5)));
  SS1.setColText(1, "Particulars");
  SS1.setColText(2, "Total " + s.CrLf + "$");
  // The latest quarter comes first: k = 4 lands in column 3 and k = 1 in column 6. The headings
  // take up to three lines, hence the heading height of 3.5 rows.
  for (int k = 4; k >= 1; --k)
    SS1.setColText(
        7 - k, "Quarter" + s.CrLf + "ended" + s.CrLf +
                   (year_.valid ? rt::upper(rt::formatDate(year_.dates[static_cast<std::size_t>(k)],
                                                           "MMM yy"))
                                : std::string()));
  const int width = SS1.width() / 9;
  SS1.SetColWidthTwips(1, 6, width);
  SS1.SetColWidthTwips(2, 2, width * 2);
  if (!year_.valid) {
    // A year end that does not read as a day-first date: nothing is built.
    services::CloseProgress(sys_);
    app().setMousePointer(ui::vbDefault);
    app().MsgBox(
        "There is a date problem. Make sure the Regional Settings (Control Panel) is set "
        "up for Australian date format",
        ui::vbOKOnly, "Date format");
    // Counts as loaded though nothing was built, so Activate does not close the window and the
    // headings stay on view.
    loaded_ = true;
    return;
  }
  services::ShowProgress(sys_, "Loading -  WAIT", "");
  build();
  loaded_ = true;
  applyEditable();
  services::CloseProgress(sys_);
  app().setMousePointer(ui::vbDefault);
}

// Offers the four quarters up to the report's end date and stores the chosen one in quarter_.
// Returns false, with quarter_ unchanged, on a cancel, on an end date that gave no periods, or
// when the days handed back fit no slot.
bool ListWindow::chooseQuarter() {
  core::State& s = sys_.state;
  const reports::StatementPeriods periods = reports::PeriodsEnding(s.EndDateText);
  for (int k = 0; k <= 4; ++k) s.QuarterDates[k] = periods.texts[k];
  s.DialogCode = 0;
  s.ReportType = layoutKey();
  sys_.showModal("ReportQtr");
  if (s.DialogCode == 9 || periods.texts[0].empty()) return false;
  s.ReportType = layoutKey();
  // The dialog hands back the days it listed as "dd/mm/yy": they name one of the slots set.
  for (int k = 1; k <= 4; ++k) {
    // Five dates bound four quarters, each starting the day after the previous boundary: 30/06/23
    // and 30/09/23 give 01/07/23 to 30/09/23. Both ends must match the dialog's text, so the full
    // dates come from the slot and not from a two-digit year.
    const rt::Date first = periods.dates[k - 1].addDays(1);
    if (rt::formatDate(first, "dd/mm/yy") == s.ReportStartDate &&
        rt::formatDate(periods.dates[k], "dd/mm/yy") == s.ReportEndDate) {
      quarter_.first = txnlist::DateNumber(rt::toKey(first));
      quarter_.last = periods.keys[k];
      return true;
    }
  }
  return false;
}

}  // namespace property
