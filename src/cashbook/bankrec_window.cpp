/*
 * Runs a bank reconciliation in one window: a bank is picked on loading, its lines are listed up
 * to the statement date, ticks are set in the first grid, and a save swaps that grid for the
 * finished report, which can then be printed. Grid row r shows lines_[r - 1], and the ticks live
 * in the grid until SaveRecon reads them back, so the two must be replaced together. While
 * changed_ is set the list holds unsaved ticks, and the handlers settle these before they list
 * again.
 */
#include "cashbook/bankrec_window.h"

#include <algorithm>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "framework/print_dialog.h"
#include "framework/report_cells.h"
#include "platform/files/file_there.h"
#include "platform/files/registry.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "services/bank_picker.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace cashbook {

namespace {
constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);
constexpr int kListCols = 6, kReportCols = 4;
constexpr int kLeft = 2, kCentre = 3, kRight = 4, kAcross = 7;
constexpr const char* kHelpContext = "99";

// The saved widths: at most ten items, quotes dropped, up to the first that is not above 0.
std::vector<int> savedWidths(const std::string& text) {
  // The text "8,20,0,12" gives 8 and 20: the zero ends the reading, and the columns after it keep
  // their default widths.
  std::vector<int> widths;
  std::string clean;
  for (char c : text)
    if (c != '"') clean += c;
  std::size_t at = 0;
  // The end itself is allowed, so an empty text or a trailing comma is still read as one empty
  // item; at then passes the size and the loop stops.
  while (at <= clean.size() && widths.size() < 10) {
    std::size_t end = clean.find(',', at);
    if (end == std::string::npos) end = clean.size();
    const std::string item = clean.substr(at, end - at);
    at = end + 1;
    const double v = core::ValOrInfinity(item);
    // Written as a negation so that a value that is not a number stops the reading too. The upper
    // limit keeps the cast to int in range.
    if (!(v > 0) || v > 10000) break;
    widths.push_back(static_cast<int>(v));
  }
  return widths;
}
}  // namespace

BankRecon::BankRecon(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption(kCaption);
  setMdiChild(true);
  setMinButton(false);
  move(0, 0, 6570, 6000);
  Label1.setCaption("Banks statement date ( d/m/yy )");
  Label1.setAlignment(ui::Align::Right);
  Label1.move(90, 90, 2670, 240);
  Text1.move(2835, 45, 1185, 285);
  Command1.setCaption("Save Reconciliation");
  // The two buttons lie almost on top of each other, and the code shows one at a time: save while
  // listing, print once the report is up.
  Command1.move(4410, 45, 1860, 330);
  Command2.setCaption("Print");
  Command2.move(4455, 45, 1860, 330);
  SS2.setVisible(false);

  Load = [this] {
    state_.HelpContextId = kHelpContext;
    if (state_.ChildFormHeight > 0) move(0, 0, width(), static_cast<int>(state_.ChildFormHeight));
    // The cash book may be open beside this window and keeps the task it recorded.
    services::RecordTaskIfFree(sys_, *this, kName);
    state_.ReportType = kName;
    paths_ = PathsOf(state_);
    SS1.setMaxCol(kListCols);
    SS1.setMaxRow(1);
    SS1.setAllowInCellEditing(false);
    const char* headings[] = {"X", "Amount", "Date", "Trans.No.", "Details", "Rec"};
    for (int c = 1; c <= kListCols; ++c) SS1.setColText(c, headings[c - 1]);
    SS2.setAllowInCellEditing(false);
    Command1.setEnabled(false);
    const auto widths = savedWidths(
        files::getSetting(state_.RegAppName, state_.RegSection, kName, ""));
    // Up to ten widths may be read, but the list has just six columns.
    for (std::size_t i = 0; i < widths.size() && static_cast<int>(i) < kListCols; ++i)
      SS1.setColWidth(static_cast<int>(i) + 1, widths[i]);

    // Only a bank chosen in this opening counts.
    std::string picked;
    // The handler writes to a local by reference and the choice is read right after the call, so
    // the bank must be picked before AskForBank returns.
    services::AskForBank(sys_, rt::trim(state_.CurrentPortfolio),
                         services::PickTarget::handBack(*this, "",
                                                        [&picked](const services::PickFields& f) {
                                                          if (!f.empty()) picked = f[0];
                                                        }),
                         true);
    account_ = rt::trim(picked);
    const std::int32_t number = accountNumber();
    if (number != 0) {
      std::string name;
      reports::AccountName(state_, sys_.errors, number, name);
      setCaption(std::string(kCaption) + " - " + account_ + " " + rt::trim(name));
      // Today's date gives Activate a valid date, so the list can fill without one being typed.
      Text1.setText(core::ShortDate(rt::today()));
    } else {
      // An empty account makes Activate return at once, so a cancelled pick or a number outside
      // the accepted range lists nothing.
      account_.clear();
    }
    Command1.setVisible(true);
    Command2.setVisible(false);
    // Unload turns the menus on again; the two calls must stay paired.
    services::MenusOff(sys_);
  };
  Activate = [this] {
    // Unsaved ticks are kept: only the close question or Enter over them gives them up.
    if (account_.empty() || changed_) return;
    // Without unsaved ticks each activation reads the cash book again, which brings in lines
    // posted meanwhile and a date changed in the box without Enter.
    const std::string key = StatementKey(Text1.text());
    if (key.empty()) return;
    statementKey_ = key;
    ListAccount();
  };
  // Both grids get the same rectangle, so swapping them moves nothing. The zero floor keeps sizes
  // from going negative in a very small window.
  Resize = [this] {
    const int top = Text1.top() + Text1.height() + 100;
    for (ui::Grid* g : {&SS1, &SS2})
      g->move(0, top, std::max(0, scaleWidth()), std::max(0, scaleHeight() - top));
  };
  Text1.KeyPress = [this](int& key) {
    if (key != ui::key::Return) return;
    // Clearing the key marks Return as used, so it is not also handled as typed text.
    key = 0;
    dateEntered();
  };
  // Row 0 and below are headings and cannot be ticked.
  SS1.CellDoubleClick = [this](int row, int col) {
    if (col == 1 && row >= 1) toggle(row);
  };
  SS1.GridKeyPress = [this](int& key) {
    if (key == ui::key::Return && SS1.col() == 1) toggle(SS1.row());
  };
  Command1.Click = [this] { save(); };
  Command2.Click = [this] { print(); };
  // Widths are stored first, even if the close is then called off. Yes tries to save, and a failed
  // save keeps the window open when KeepAfterFailedSave says so; No drops the ticks and lets the
  // close go on.
  QueryUnload = [this](int& cancel, int mode) {
    storeWidths();
    if (changed_) {
      if (app().MsgBox(kReconChangedQuestion, ui::vbYesNo, kCaption) == ui::vbYes) {
        if (!SaveRecon(services::ProgramEnding(sys_, mode)) &&
            services::KeepAfterFailedSave(sys_, mode, "the reconciliation", kCaption)) {
          cancel = 1;
          return;
        }
      } else {
        changed_ = false;
      }
    }
  };
  Unload = [this](int&) {
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    state_.HelpContextId = "99";
    services::ForgetTask(sys_, *this);
    // Another window may have set its own report type since, so it is cleared only while it still
    // names this one.
    if (rt::equalsNoCase(state_.ReportType, kName)) state_.ReportType.clear();
  };
}

// Gives 0 when there is no usable bank, which the callers take as nothing chosen. A fraction is
// cut off, so "150.7" gives 150, while "199.5" lies above the limit and gives 0.
std::int32_t BankRecon::accountNumber() const {
  if (!rt::isNumeric(account_)) return 0;
  const double v = rt::val(account_);
  return v >= 100 && v <= 199 ? static_cast<std::int32_t>(v) : 0;
}

// Replaces lines_ and the grid rows together from the cash book, using statementKey_. It does not
// look at changed_, so ticks must be saved or given up before it is called.
void BankRecon::ListAccount() {
  SS1.setRepaint(false);
  SS1.ClearRange(1, 1, SS1.maxRow(), kListCols, 1);
  SS1.setMaxRow(1);
  Command1.setEnabled(false);
  lines_.clear();
  const std::int32_t number = accountNumber();
  std::vector<core::Damage> damage;
  if (number != 0) {
    try {
      // A look refused is told, never listed as a cash book with no lines.
      if (files::fileIsThere(paths_.cashBook)) {
        const std::string cashBook = core::ReadIfPresent(paths_.cashBook);
        lines_ = ReconLines(cashBook, number, static_cast<long>(rt::val(statementKey_)));
        // Damage is looked for until it has been named once; later listings in this window stay
        // silent about it.
        if (!damageNamed_) damage = ReconDamage(cashBook);
      }
    } catch (...) {
      sys_.ShowError();
      lines_.clear();
    }
  }
  // The grid keeps one row even with no lines, so the selections below have a valid range.
  const int rows = std::max<int>(1, static_cast<int>(lines_.size()));
  SS1.setMaxRow(rows);
  SS1.SetSelection(1, 1, rows, kListCols);
  SS1.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const auto cells = ReconCells(lines_[i], lines_[i].reconciled);
    for (int c = 1; c <= kListCols; ++c) SS1.setTextRC(r, c, cells[c - 1]);
    if (ReconAmountRed(lines_[i])) {
      SS1.SetSelection(r, 2, r, 2);
      SS1.setSelectionFontColor(kDarkRed);
    }
  }
  const int aligns[] = {kCentre, kRight, kCentre, kCentre, kLeft, kCentre};
  for (int c = 1; c <= kListCols; ++c) {
    SS1.SetSelection(1, c, rows, c);
    SS1.SetAlignment(aligns[c - 1], false, 2);
  }
  SS1.SetSelection(1, 1, rows, 1);
  SS1.setSelectionFontBold(true);
  SS1.setSelectionFontColor(kDarkRed);
  SS1.SetSelection(rows, 2, rows, 2);
  SS1.SetActiveCell(rows, 2);
  SS1.ShowActiveCell();
  // Column 6 holds the record number and is hidden. The save takes the number from lines_, not
  // from this cell.
  SS1.setColHidden(6, true);
  SS1.setRepaint(true);
  if (!damage.empty()) {
    // Set before the box opens, so that a listing started while it is up does not name the damage
    // again.
    damageNamed_ = true;
    // With no slash in the path, find_last_of gives npos, and adding 1 wraps to 0, so the whole
    // path is shown.
    app().MsgBox(core::DamageMessage(paths_.cashBook.substr(paths_.cashBook.find_last_of('/') + 1),
                                     damage, kReconDamaged),
                 ui::vbOKOnly, kCaption);
  }
}

// The change counts even when a second toggle puts the tick back, since nothing is compared with
// the stored marks.
void BankRecon::toggle(int row) {
  if (row < 1 || row > SS1.maxRow()) return;
  SS1.setTextRC(row, 1, rt::trim(SS1.textRC(row, 1)) == "X" ? "" : "X");
  Command1.setEnabled(true);
  changed_ = true;
}

void BankRecon::dateEntered() {
  const std::string key = StatementKey(Text1.text());
  // A text that is no date leaves the list and its ticks alone, before any question is asked.
  if (key.empty()) return;
  if (!settleTicks()) return;
  // Set after the ticks are settled, because a save that finds the cash book changed lists again
  // and must still use the old date.
  statementKey_ = key;
  ListAccount();
}

// True means the list may be replaced: no ticks were pending, they were saved, or they were given
// up.
bool BankRecon::settleTicks() {
  if (!changed_) return true;
  if (app().MsgBox(kReconChangedQuestion, ui::vbYesNo, kCaption) == ui::vbYes) return SaveRecon();
  changed_ = false;
  return true;
}

// Returns true when the caller may go on. After a missing file or an exception changed_ stays set,
// so the ticks remain in the grid for another try.
bool BankRecon::SaveRecon(bool programEnding) {
  const std::int32_t number = accountNumber();
  if (number == 0) return true;  // nothing chosen, nothing to keep
  std::vector<bool> marks;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    marks.push_back(rt::trim(SS1.textRC(static_cast<int>(i) + 1, 1)) == "X");
  ReconSaved result;
  try {
    result = SaveReconciliation(paths_, number, lines_, marks);
  } catch (...) {
    sys_.ShowError();
    return false;
  }
  switch (result) {
    case ReconSaved::noAuditList:
      app().MsgBox(kReconNoAuditList, ui::vbOKOnly, kCaption);
      return false;
    case ReconSaved::noCashBook:
      app().MsgBox(kReconNoCashBook, ui::vbOKOnly, kCaption);
      return false;
    case ReconSaved::changed:
      if (programEnding) {
        // No list comes back to tick again: what was ticked is all there is to tell.
        app().MsgBox(kReconTicksLost, ui::vbOKOnly, kCaption);
        changed_ = false;
        return true;
      }
      app().MsgBox(kReconCashBookChanged, ui::vbOKOnly, kCaption);
      // The listed records no longer match the file, so the ticks cannot be carried over; they are
      // dropped and the list is read afresh.
      changed_ = false;
      ListAccount();
      return false;
    case ReconSaved::saved: break;
  }
  changed_ = false;
  // Brings the listed lines up to what was just written, so a further save can start from them
  // without listing again. Byte 88 is the record's mark.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i].reconciled = marks[i];
    lines_[i].source[88] = marks[i] ? 'Y' : ' ';
  }
  services::ShowSaved(sys_, true);
  return true;
}

void BankRecon::save() {
  const std::string key = StatementKey(Text1.text());
  // With no bank chosen the date box stays empty and nothing is listed: there is nothing to
  // date, and the report holds its title alone.
  if (key.empty() && accountNumber() != 0) {
    app().MsgBox(kReconNoDate, ui::vbOKOnly, kCaption);
    Text1.SetFocus();
    return;
  }
  // The save comes before the report because the report reads the marks from the file, not from
  // the grid.
  if (!SaveRecon()) return;
  // The report uses the date now in the box, even if Enter was not pressed: listed to 31 March
  // with "30/4/24" typed since, it runs to 30 April.
  if (!key.empty()) statementKey_ = key;
  // A report that could not be built leaves the list where it was: an empty report grid and
  // its Print would stand for a reconciliation with nothing outstanding.
  if (!ShowRecon()) return;
  SS1.setVisible(false);
  SS2.setVisible(true);
  Command1.setVisible(false);
  Command2.setVisible(true);
}

// Reads and builds the whole report before it touches the second grid, so a failure returns false
// with that grid unchanged.
bool BankRecon::ShowRecon() {
  const std::int32_t number = accountNumber();
  std::string name;
  std::string cashBook;
  bool exists = false;
  if (number != 0) {
    reports::AccountName(state_, sys_.errors, number, name);
    try {
      exists = files::fileIsThere(paths_.cashBook);
      if (exists) cashBook = core::ReadIfPresent(paths_.cashBook);
    } catch (...) {
      // Told; a report of a cash book that could not be read would say it is missing.
      sys_.ShowError();
      return false;
    }
  }
  // Sums past the range of money end it as a cash book that could not be read does: told once,
  // the ticks saved, no report.
  ReconReport report;
  if (!reports::RunReportBuilder(sys_.errors, [&] {
        report = BuildReconReport(cashBook, exists, number, name, statementKey_);
      }))
    return false;
  const int rows = static_cast<int>(report.rows.size());
  SS2.setRepaint(false);
  // Old cells are cleared before the size changes, so a shorter report leaves none of the earlier
  // text behind.
  SS2.ClearRange(1, 1, SS2.maxRow(), SS2.maxCol(), 1);
  SS2.setMaxCol(kReportCols);
  SS2.setMaxRow(rows);
  SS2.SetSelection(1, 1, rows, kReportCols);
  SS2.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  for (int r = 1; r <= rows; ++r) {
    const ReconReportRow& row = report.rows[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= kReportCols; ++c) SS2.setTextRC(r, c, row.cells[c - 1]);
    if (row.style == ReportStyle::plain) continue;
    SS2.SetSelection(r, 1, r, kReportCols);
    if (row.style == ReportStyle::title || row.style == ReportStyle::accountName) {
      SS2.SetFont(state_.Font1Name, row.style == ReportStyle::title ? 14 : 12, true, false, false,
                  false, 0);
      SS2.SetAlignment(kAcross, false, 2);
    } else {
      SS2.setSelectionFontBold(true);
    }
  }
  // expectedRow is set only in a finished report; otherwise it is 0, which is no grid row to
  // select.
  if (report.finished) {
    const int aligns[] = {kCentre, kCentre, kLeft, kRight};
    for (int c = 1; c <= kReportCols; ++c) {
      SS2.SetSelection(3, c, rows, c);
      SS2.SetAlignment(aligns[c - 1], false, 2);
    }
    SS2.SetColWidthAuto(3, 1, rows, kReportCols);
    SS2.SetSelection(report.expectedRow, 4, report.expectedRow, 4);
    SS2.SetActiveCell(report.expectedRow, 4);
  }
  SS2.setRepaint(true);
  return true;
}

void BankRecon::print() {
  SS2.setPrintTopMargin(1.3);
  SS2.setPrintLeftMargin(0.5);
  SS2.setPrintRightMargin(0.5);
  SS2.setPrintGridLines(true);
  SS2.setPrintLandscape(false);
  SS2.setPrintRowHeading(false);
  SS2.setPrintColHeading(true);
  SS2.setPrintHeader("&B&12&C" + state_.CurrentPortfolio + "\r\n&10&U" + caption() + "\r\n");
  // The print area is taken from the selection, so the whole report must be selected first. A
  // single cell is selected again after printing.
  SS2.SetSelection(1, 1, SS2.maxRow(), SS2.maxCol());
  SS2.PrintAreaFromSelection();
  SS2.SetPrintScale(100);
  reports::PrintAtOnce(sys_, [this] { SS2.PrintSheet(false); });
  SS2.SetSelection(1, 4, 1, 4);
  SS2.SetActiveCell(1, 4);
}

// Writes the comma-separated list that savedWidths reads back at the next load, under the same
// setting name.
void BankRecon::storeWidths() {
  std::string text;
  for (int c = 1; c <= SS1.maxCol(); ++c) {
    if (c > 1) text += ",";
    text += std::to_string(SS1.colWidth(c));
  }
  try {
    files::saveSetting(state_.RegAppName, state_.RegSection, kName, text);
  } catch (...) {
    // The widths are a convenience: the defaults serve when they cannot be kept.
  }
}

}  // namespace cashbook
