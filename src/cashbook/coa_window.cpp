/*
 * Keeps a chart of accounts in a three-column grid: ShowCOA fills it from chartFile_, edits are
 * made in the cells, and SaveCOA writes the rows back. The grid is the only copy of the lines, so
 * sorting, lookup and saving read the cells, and even a row's kind is read from its colours.
 * chartChanged_ decides whether closing asks to save, and unread_ bars saving after a failed read.
 * Load sets chartFile_ before ShowCOA reads it, and belongs_ before SaveCOA can need it. A double
 * click passes an account to the open split window, or else to the entry window.
 */
#include "cashbook/coa_window.h"

#include <algorithm>
#include <array>

#include "cashbook/glentry_window.h"
#include "cashbook/glsplit_window.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/state.h"
#include "lists/grid_rows.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/hold_to_write.h"
#include "services/system.h"
#include "services/tasks.h"

namespace cashbook {

namespace {
constexpr ui::Color kNavy = ui::rgb(0, 0, 128);
constexpr ui::Color kTeal = ui::rgb(0, 128, 128);
constexpr ui::Color kYellow = ui::rgb(255, 255, 128);
constexpr const char* kTitle = "Chart of Accounts";
}  // namespace

COA::COA(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption(kTitle);
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 3300, 6000);
  Label1.setCaption("Account codes coloured green cannot be changed. ");
  Label1.setWordWrap(true);
  Label1.move(60, 30, 3100, 420);
  SS2.move(0, 480, 3200, 5000);

  Load = [this] {
    state_.HelpContextId = "560";
    move(0, 0, width(), height());
    chartFile_ = state_.ChartOfAccountsFile;
    belongs_.emplace(sys_);
    ProvideChart(state_, chartFile_);
    app().setMousePointer(ui::vbHourglass);
    SS2.setMaxCol(3);
    SS2.setMaxRow(1);
    SS2.setColText(1, "No.");
    SS2.setColText(2, "Type");
    SS2.setColText(3, "Account Name");
    SS2.SelectHeadings(false, false, true);
    SS2.SetFont(state_.Font1Name, rt::val(state_.Font1Size), true, false, false, false, kNavy);
    SS2.SelectHeadings(false, false, false);
    ShowCOA();
    chartChanged_ = false;
    app().setMousePointer(ui::vbDefault);
  };
  Resize = [this] {
    // The grid starts 480 below the top, under the label, so a shorter client area would give it
    // no height.
    if (scaleWidth() <= 0 || scaleHeight() <= 480) return;
    const int w = scaleWidth() * 99 / 100;
    Label1.setWidth(std::max(0, scaleWidth() - 120));
    SS2.move(0, 480, w, (scaleHeight() - 480) * 99 / 100);
    const int ninth = (w + 4) / 9;  // a ninth of the grid's width, rounded
    // The columns take two, one and six ninths. A width of 3200 gives a ninth of 356 and columns
    // of 712, 356 and 2136, which is 4 over the width from the rounding.
    SS2.setColWidthTwips(1, 2 * ninth);
    SS2.setColWidthTwips(2, ninth);
    SS2.setColWidthTwips(3, 6 * ninth);
  };

  mnSave.Click = [this] { SaveCOA(); };
  mnPrint.Click = [this] { print(); };
  mnCls.Click = [this] { unload(); };
  mnSrt.Click = [this] {
    if (SS2.maxRow() >= 2) sortList();
  };
  mnAdd.Click = [this] { addRow(false); };
  mnDelete.Click = [this] { deleteRows(); };

  SS2.CellClick = [this](int row, int col) {
    if (row == 0 && col == 1) sortList();
  };
  SS2.CellDoubleClick = [this](int row, int col) { pick(row, col); };
  SS2.EditStart = [this](std::string&, bool& cancel) {
    // Heading and protected numbers are what the postings and statements rely on.
    if (SS2.col() == 1 && locked(SS2.row())) cancel = true;
  };
  SS2.EditEnd = [this](std::string& text, bool& cancel) {
    chartChanged_ = true;
    if (!ChartCellFault(text).empty()) {
      cancel = true;
      SS2.CancelCellEdit();
      app().MsgBox(std::string(kChartCellFault), ui::vbOKOnly, kTitle);
      SS2.SetFocus();
      return;
    }
    if (SS2.editCol() == 1) text = NumberForm(rt::trim(text));
    else text = rt::trim(text);
  };
  SS2.GridKeyPress = [this](int& key) { enterKey(key); };

  QueryUnload = [this](int& cancel, int mode) {
    if (!queryClose(mode)) cancel = 1;
  };
  Unload = [this](int&) {
    app().setMousePointer(ui::vbDefault);
    state_.HelpContextId = "99";
  };
}

// Goes by the style painted on the row, not by the number now in it. Row 0 and rows past the end
// count as unlocked. EditStart asks this for column 1 alone, so the type and name of a locked row
// can still be edited.
bool COA::locked(int row) const {
  if (row < 1 || row > SS2.maxRow()) return false;
  return styleShown(row) != RowStyle::Plain;
}

// The heading test comes first, so a number that passes both tests is a heading.
COA::RowStyle COA::styleOf(std::string_view number) {
  const std::int32_t a = AccountOf(number);
  if (IsHeadingAccount(a)) return RowStyle::Heading;
  return IsProtectedAccount(a) ? RowStyle::Protected : RowStyle::Plain;
}

// Reads back the marks paintRow leaves: fill pattern 1 in the name cell for a heading, teal in the
// number cell for a protected account. A change to either mark there must be made here too, or
// locked and sortList lose track of the row's kind.
COA::RowStyle COA::styleShown(int row) const {
  if (SS2.cellStyle(row, 3).fillPattern == 1) return RowStyle::Heading;
  return SS2.cellStyle(row, 1).color == kTeal ? RowStyle::Protected : RowStyle::Plain;
}

// Resets the row to the plain look first, so that a row repainted by sortList keeps nothing of the
// line it held before. It moves the selection, which callers then set again themselves.
void COA::paintRow(int row, RowStyle style) {
  SS2.SetSelection(row, 1, row, 3);
  SS2.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  SS2.SetFillPattern(0, 0, ui::rgb(255, 255, 255));
  if (style == RowStyle::Heading) {
    SS2.SetSelection(row, 1, row, 2);
    SS2.setSelectionFontBold(true);
    SS2.SetSelection(row, 3, row, 3);
    SS2.SetFont(state_.Font1Name, rt::val(state_.Font1Size), true, false, true, false, 0);
    SS2.SetFillPattern(1, kYellow, kYellow);
  } else if (style == RowStyle::Protected) {
    SS2.setSelectionFontColor(kTeal);
  }
}

void COA::alignRows() {
  SS2.SetSelection(1, 1, SS2.maxRow(), 2);
  SS2.SetAlignment(3, false, 2);
  SS2.SetSelection(1, 3, SS2.maxRow(), 3);
  SS2.SetAlignment(2, false, 2);
}

// The type column gets alignment 2 here but 3 in alignRows, so rows can differ in it; this is why
// sortList carries the alignment of each cell.
void COA::alignAdded(int from) {
  SS2.SetSelection(from, 1, SS2.maxRow(), 1);
  SS2.SetAlignment(3, false, 2);
  SS2.SetSelection(from, 2, SS2.maxRow(), 2);
  SS2.SetAlignment(2, false, 2);
}

void COA::ShowCOA() {
  SS2.setMaxCol(3);
  SS2.setMaxRow(1);
  SS2.ClearRange(1, 1, SS2.maxRow(), 3, 3);
  std::vector<ChartLine> lines;
  unread_ = false;
  try {
    // An absent file gives empty text and so one blank row that can be filled and saved. Only a
    // read that throws locks the window.
    lines = ChartLines(core::ReadIfPresent(chartFile_));
  } catch (...) {
    sys_.ShowError();
    unread_ = true;
  }
  // A chart that could not be read is shown locked: accounts typed into the empty grid would be
  // saved over the ones it holds.
  SS2.setEnabled(!unread_);
  mnSave.setEnabled(!unread_);
  mnEdit.setEnabled(!unread_);
  const std::vector<core::Damage> damage = ChartDamage(lines);
  // One row is kept even for an empty chart, so that there is a cell to type in and the ranges
  // from row 1 stay valid.
  SS2.setMaxRow(std::max<int>(1, static_cast<int>(lines.size())));
  int row = 0;
  for (const ChartLine& l : lines) {
    ++row;
    SS2.setTextRC(row, 1, l.number);
    SS2.setTextRC(row, 2, l.type);
    SS2.setTextRC(row, 3, l.name);
    paintRow(row, styleOf(l.number));
  }
  alignRows();
  SS2.setTopRow(1);
  SS2.SetSelection(1, 1, 1, 1);
  SS2.SetActiveCell(1, 1);
  if (!damage.empty()) {
    const std::string& file = chartFile_;
    // Load calls this under the hourglass, which must not stay up while the message waits for an
    // answer.
    app().setMousePointer(ui::vbDefault);
    // The message names the file without its folder. With no slash in the path, npos + 1 wraps to
    // 0 and the whole text is used.
    app().MsgBox(
        core::DamageMessage(file.substr(file.find_last_of('/') + 1), damage, kChartDamaged),
        ui::vbOKOnly, kTitle);
  }
}

// Takes the cells as they stand, rows with blank numbers included.
std::vector<ChartLine> COA::rows() const {
  std::vector<ChartLine> out;
  for (int r = 1; r <= SS2.maxRow(); ++r)
    out.push_back({SS2.textRC(r, 1), SS2.textRC(r, 2), SS2.textRC(r, 3)});
  return out;
}

// The chart goes back into the file it was read from, under its portfolio's lock; never into a
// portfolio deleted or a data folder left meanwhile.
bool COA::SaveCOA() {
  if (unread_) return false;
  // Declared outside the try, so that it lasts through the write and the catch can still let it
  // go.
  std::optional<services::PortfolioLock> lock;
  const auto own = services::HoldToWrite(sys_, *belongs_, {"chart of accounts", false, kTitle},
                                         lock);
  if (!own) return false;
  app().setMousePointer(ui::vbHourglass);
  try {
    // Renamed since it was read, it has the name the portfolio has now.
    const std::string file = cashbook::PathsOf(own->folder, own->portfolio).chart;
    files::writeFileAtomic(file, ChartText(rows()));
    // Set only after the write succeeded, so a failed save leaves the former path in place.
    chartFile_ = file;
  } catch (...) {
    // Let go before the error is shown, so the portfolio is not held while the person reads it.
    lock.reset();
    app().setMousePointer(ui::vbDefault);
    sys_.ShowError();
    return false;
  }
  chartChanged_ = false;
  app().setMousePointer(ui::vbDefault);
  return true;
}

// A heading number answers at its first match. For other numbers the scan runs to the end and the
// last match wins: with 205 "Rent" above 205 "Rates" the name is "Rates". Rows without a number
// are skipped, and no match gives an empty result.
std::optional<COA::Found> COA::Lookup(std::int32_t account) const {
  std::optional<Found> found;
  for (int r = 1; r <= SS2.maxRow(); ++r) {
    if (rt::trim(SS2.textRC(r, 1)).empty() || AccountOf(SS2.textRC(r, 1)) != account) continue;
    if (IsHeadingAccount(account)) return Found{true, {}};
    found = Found{false, SS2.textRC(r, 3)};
  }
  return found;
}

void COA::addRow(bool edit) {
  const int row = SS2.maxRow() + 1;
  SS2.setMaxRow(row);
  paintRow(row, RowStyle::Plain);
  // Add Row sets the first two columns of every row; Enter past the last name, only the new
  // row's.
  alignAdded(edit ? row : 1);
  SS2.setAllowInCellEditing(true);
  SS2.SetSelection(row, 1, row, 1);
  SS2.SetActiveCell(row, 1);
  // A new row counts as a change even while it is still blank.
  chartChanged_ = true;
  if (edit) SS2.StartCellEdit(false, true, false);
}

// Works in two passes: the whole selection is checked against the rows in the entry window's grid,
// and only then is the person asked. One account in use refuses everything: with rows 4 to 6
// selected and row 5 in use, nothing goes and the cursor lands on row 5. Without an open entry
// window there is no such check.
void COA::deleteRows() {
  const lists::RowSpan rows = lists::SelectedRows(SS2);
  if (rows.first <= 0 && rows.last <= 0) return;
  auto* entry = app().find<GLEntry>();
  for (int r = rows.first; r <= rows.last && r <= SS2.maxRow(); ++r) {
    const std::string number = rt::trim(SS2.textRC(r, 1));
    if (number.empty()) continue;
    if (!entry || entry->RowUsingAccount(number) <= 0) continue;
    app().MsgBox("Cannot delete - Account number is being used in transaction list", ui::vbOKOnly,
                 "Cash Book");
    SS2.SetFocus();
    SS2.SetSelection(r, 1, r, 1);
    SS2.SetActiveCell(r, 1);
    return;
  }
  std::string question;
  if (rows.first == rows.last) {
    SS2.SetActiveCell(rows.first, 1);
    question = "Delete row " + std::to_string(rows.first) + " ?";
  } else {
    question = "Delete items " + std::to_string(rows.first) + " to " + std::to_string(rows.last) +
               " ?";
  }
  if (app().MsgBox(question, ui::vbOKCancel, "Delete Rows") != ui::vbCancel) {
    lists::DeleteRows(SS2, rows);
    chartChanged_ = true;
  }
  app().setMousePointer(ui::vbDefault);
}

void COA::sortList() {
  // By the numbers' values: 1000 comes after 200, and rows without a number last. A row's
  // alignments go with it, as its colours do.
  struct Row {
    ChartLine line;
    std::array<int, 3> align;
    RowStyle style;
  };
  std::vector<Row> all;
  // Texts, alignments and styles are all taken before the first row is rewritten, since the styles
  // can be read only from the cells about to be repainted.
  for (int r = 1; r <= SS2.maxRow(); ++r)
    all.push_back(
        {{SS2.textRC(r, 1), SS2.textRC(r, 2), SS2.textRC(r, 3)},
         {SS2.cellStyle(r, 1).hAlign, SS2.cellStyle(r, 2).hAlign, SS2.cellStyle(r, 3).hAlign},
         styleShown(r)});
  // Equal numbers must keep their order, because Lookup takes the name from the last of them.
  std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) {
    const bool ea = rt::trim(a.line.number).empty(), eb = rt::trim(b.line.number).empty();
    // When just one number is blank, a goes first exactly if b is the blank one.
    if (ea != eb) return eb;
    return core::ValOrInfinity(a.line.number) < core::ValOrInfinity(b.line.number);
  });
  const bool changed = chartChanged_;
  for (int r = 1; r <= SS2.maxRow(); ++r) {
    const Row& row = all[static_cast<std::size_t>(r) - 1];
    SS2.setTextRC(r, 1, row.line.number);
    SS2.setTextRC(r, 2, row.line.type);
    SS2.setTextRC(r, 3, row.line.name);
    paintRow(r, row.style);
    for (int c = 1; c <= 3; ++c) {
      SS2.SetSelection(r, c, r, c);
      SS2.SetAlignment(row.align[static_cast<std::size_t>(c) - 1], false, 2);
    }
  }
  chartChanged_ = changed;  // the order alone is not worth a question
  SS2.SetSelection(1, 1, 1, 1);
  SS2.SetActiveCell(1, 1);
}

// Above the last row, Enter opens a type or name cell for editing and leaves column 1 to the grid.
// On the last row it leads through the entry of a new account: a number is required before moving
// on to the type, and Enter on the name adds the next row.
void COA::enterKey(int& key) {
  if (key != ui::Grid::KeyEnter || SS2.editing()) return;
  const int row = SS2.row(), col = SS2.col();
  if (row < 1 || row > SS2.maxRow()) return;
  if (row < SS2.maxRow()) {
    if (col >= 2) {
      key = 0;
      SS2.setAllowInCellEditing(true);
      SS2.StartCellEdit(false, true, false);
    }
    return;
  }
  key = 0;
  chartChanged_ = true;
  if (col == 1) {
    if (rt::trim(SS2.textRC(row, 1)).empty()) {
      app().MsgBox("Account number must be entered", ui::vbOKOnly, "Account Number");
      SS2.SetFocus();
      return;
    }
    // The same form EditEnd gives a typed number, applied here for a cell confirmed without
    // editing.
    SS2.setTextRC(row, 1, NumberForm(rt::trim(SS2.textRC(row, 1))));
    SS2.SetActiveCell(row, 2);
  } else if (col == 3) {
    addRow(true);
  }
}

// An open split window takes precedence and is handed the row whatever its number; blank and
// heading numbers are turned away here only for the entry window.
void COA::pick(int row, int col) {
  if (row < 1 || col < 1 || row > SS2.maxRow()) return;
  const std::string number = SS2.textRC(row, 1);
  if (auto* split = app().find<GLSplit>()) {
    split->PickAccount(number, SS2.textRC(row, 3));
    return;
  }
  auto* entry = app().find<GLEntry>();
  if (!entry || rt::trim(number).empty()) return;
  // Boxes 3 and 4 are Dr Account and Cr Account. The index is set when a box gets the focus and
  // not cleared when it loses it, so it still names the box after the click moved the focus to
  // this grid.
  if (entry->entryBoxIndex() != 3 && entry->entryBoxIndex() != 4) return;
  if (IsHeadingAccount(AccountOf(number))) {
    app().Beep();
    return;
  }
  entry->PickAccount(number, SS2.textRC(row, 3));
}

void COA::print() {
  SS2.setPrintGridLines(false);
  SS2.setPrintLandscape(false);
  SS2.setPrintTopMargin(1.3);
  SS2.setPrintLeftMargin(0.5);
  SS2.setPrintRightMargin(0.5);
  SS2.setPrintRowHeading(true);
  SS2.setPrintColHeading(true);
  SS2.setPrintHeader("&B&12&C" + state_.CurrentPortfolio + state_.CrLf + "&10&U" + caption() +
                     state_.CrLf);
  try {
    SS2.PrintSheetDirect();
  } catch (...) {
    sys_.ShowError();
  }
}

bool COA::queryClose(int mode) {
  if (chartChanged_) {
    if (app().MsgBox("File has changed. SAVE Changes?", ui::vbYesNo, kTitle) == ui::vbYes) {
      // Yes keeps the window open, saved or not; the program ending takes it all the same.
      if (services::KeepAfterYes(sys_, mode, SaveCOA(), "the chart of accounts", kTitle))
        return false;
    } else {
      // After No the edits no longer count as unsaved, so unsaved() answers false and a repeated
      // close does not ask again.
      chartChanged_ = false;
    }
  }
  app().setMousePointer(ui::vbDefault);
  state_.HelpContextId = "99";
  return true;
}

}  // namespace cashbook
