#include "cashbook/glsplit_window.h"

#include <cmath>
#include <utility>

#include "cashbook/coa_window.h"
#include "cashbook/glentry_window.h"
#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "lists/grid_rows.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace cashbook {

namespace {
constexpr ui::Color kRed = ui::rgb(255, 0, 0);
constexpr int kHeight = 4995;
constexpr int kGridTop = 630;
constexpr int kStripHeight = 240;
// Enough lines for an ordinary journal; Add New Row gives more.
constexpr int kStartingLines = 10;
constexpr const char* kHint = "Enter account code or double-click code from chart of accounts list";
}  // namespace

GLSplit::GLSplit(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption("Split or Journal Entry ");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 8235, kHeight);
  const char* labels[] = {"Date", "Ref/Chq No"};
  for (int i : {0, 1}) {
    jeLabel3[i].setCaption(labels[i]);
    jeLabel3[i].move(90, 45 + 270 * i, 1035, 255);
    jeText1[i].move(1170, 45 + 270 * i, 1005, 285);
    jeText1[i].setAlignment(ui::Align::Right);
    jeText1[i].setTabIndex(i);
  }
  SS6.setTabIndex(2);
  // The buttons come after the lines in Tab's order, so that Tab or Enter in the date box
  // reaches the reference box; the totals strip is never worked in.
  jeCommand1.setTabIndex(3);
  jeCommand3.setTabIndex(4);
  jeCommand2[0].setTabIndex(5);
  SS4.setTabStop(false);
  Label1.setCaption(kHint);
  Label1.setForeColor(kRed);
  Label1.setBackStyleOpaque(false);
  Label1.move(2340, 0, 5800, 225);
  Label1.setVisible(false);
  jeCommand1.setCaption("Add New Row");
  jeCommand1.move(2340, 225, 1575, 330);
  jeCommand3.setCaption("Delete Row");
  jeCommand3.move(4005, 225, 1530, 330);
  jeCommand2[0].setCaption("Add Entry");
  jeCommand2[0].move(5625, 225, 1575, 330);
  jeCommand2[0].setEnabled(false);
  SS6.move(0, kGridTop, 8160, 3795);
  SS4.move(0, 4500, 8160, kStripHeight);

  Load = [this] {
    currentRow_ = 1;
    currentCol_ = 1;
    jeCommand2[0].setEnabled(false);
    // Over the lower part of the cash book window, which begins where the chart ends.
    int left = 0, top = 0, width = 8235;
    if (auto* coa = app().find<COA>()) left = coa->width();
    if (auto* entry = app().find<GLEntry>()) {
      width = entry->width();
      top = entry->height() - (kHeight + 120);
    }
    move(left, top, width, kHeight);
    const int gridHeight = kHeight - (kGridTop + 5 * kStripHeight);
    const int gridWidth = width - 20;
    const double unit = gridWidth / 20.0;
    SS6.move(0, kGridTop, gridWidth, gridHeight);
    SS6.setMaxCol(5);
    SS6.setMaxRow(kStartingLines);
    const char* headings[] = {"A/c No.", "Account", "Debit $", "Credit $", "Narration"};
    const double units[] = {2, 5, 3, 3, 8.5};
    for (int c = 1; c <= 5; ++c) {
      SS6.setColText(c, headings[c - 1]);
      SS6.setColWidthTwips(c, static_cast<int>(std::lround(units[c - 1] * unit)));
    }
    // At the start only the first line's account and name cells take their column's
    // alignment, the amounts and narration theirs on every line; Add New Row aligns them all.
    SS6.SetSelection(1, 1, 1, 1);
    SS6.SetAlignment(3, false, 2);
    SS6.SetSelection(1, 2, 1, 2);
    SS6.SetAlignment(2, false, 2);
    for (const auto& [c, h] : {std::pair{3, 4}, std::pair{4, 4}, std::pair{5, 2}}) {
      SS6.SetSelection(1, c, SS6.maxRow(), c);
      SS6.SetAlignment(h, false, 2);
    }
    SS6.SetSelection(1, 1, 1, 1);
    SS6.SetActiveCell(1, 1);
    SS4.move(0, kGridTop + gridHeight + 20, static_cast<int>(std::lround(13 * unit)), kStripHeight);
    SS4.setShowColHeading(false);
    SS4.setShowRowHeading(false);
    SS4.setShowHScrollBar(false);
    SS4.setShowVScrollBar(false);
    SS4.setShowSelections(0);  // a strip of figures, never worked in
    SS4.setAllowSelections(false);
    SS4.setAllowInCellEditing(false);
    SS4.setMaxCol(4);
    SS4.setMaxRow(1);
    const double stripUnits[] = {2, 5, 3, 3};
    for (int c = 1; c <= 4; ++c)
      SS4.setColWidthTwips(c, static_cast<int>(std::lround(stripUnits[c - 1] * unit)));
    SS4.setTextRC(1, 2, "Totals");
    SS4.setTextRC(1, 3, "0");
    SS4.setTextRC(1, 4, "0");
    SS4.SetSelection(1, 3, 1, 4);
    SS4.SetAlignment(4, false, 2);
    jeText1[0].setText("");
    jeText1[1].setText("");
  };

  jeText1.on(&ui::TextBox::GotFocus, [this](int) { Label1.setVisible(false); });
  jeText1.on(&ui::TextBox::KeyPress, [this](int, int& key) {
    if (key != 13) return;
    key = 0;
    app().SendKeys("{TAB}");
  });
  jeText1.on(&ui::TextBox::LostFocus, [this](int i) { boxLeft(i); });

  SS6.CellClick = [this](int row, int col) {
    currentRow_ = row;
    currentCol_ = col;
    Label1.setVisible(col == 1);
  };
  SS6.GotFocus = [this] { Label1.setVisible(SS6.col() == 1); };
  SS6.SelectionChange = [this] { Label1.setVisible(SS6.col() == 1); };
  SS6.EditStart = [this](std::string&, bool&) { editStart(); };
  SS6.EditEnd = [this](std::string& text, bool& cancel) { editEnd(text, cancel); };
  SS6.AfterChange = [this] { afterChange(); };

  jeCommand1.Click = [this] { addNewRow(); };
  jeCommand3.Click = [this] { deleteRows(); };
  jeCommand2[0].Click = [this] { addEntry(); };
  // The program's end reaches this window before the cash book, whose refusal to close while
  // a journal is open holds then too, but only for a journal holding lines, which the end would
  // lose unasked: the lines stay, and so does the program. An empty journal closes with it.
  QueryUnload = [this](int& cancel, int mode) {
    if (!services::ProgramEnding(sys_, mode) || !app().find<GLEntry>() || !holdsLines()) return;
    app().MsgBox(GLEntry::kSplitOpen, ui::vbOKOnly, "Split or Journal Entry");
    show();
    cancel = 1;
  };
}

// ---- the lines

std::vector<JournalLine> GLSplit::lines() const {
  std::vector<JournalLine> out;
  for (int r = 1; r <= SS6.maxRow(); ++r)
    out.push_back(
        {SS6.textRC(r, 1), SS6.textRC(r, 2), SS6.textRC(r, 3), SS6.textRC(r, 4), SS6.textRC(r, 5)});
  return out;
}

bool GLSplit::holdsLines() const {
  for (int r = 1; r <= SS6.maxRow(); ++r)
    for (int c = 1; c <= SS6.maxCol(); ++c)
      if (!rt::trim(SS6.textRC(r, c)).empty()) return true;
  return false;
}

void GLSplit::alignLines() {
  const int last = SS6.maxRow();
  const std::pair<int, int> align[] = {{1, 3}, {2, 2}, {3, 4}, {4, 4}, {5, 2}};
  for (const auto& [c, h] : align) {
    SS6.SetSelection(1, c, last, c);
    SS6.SetAlignment(h, false, 2);
  }
}

void GLSplit::selectLine(int row) {
  SS6.SetSelection(row, 1, row, 1);
  SS6.SetActiveCell(row, 1);
  SS6.ShowActiveCell();
  currentRow_ = row;
  currentCol_ = 1;
}

bool GLSplit::CheckTotals() {
  JournalTotals t;
  try {
    t = JournalTotalsOf(lines());
  } catch (...) {
    // Thousands of lines near the largest amount can still overflow the sum.
    sys_.ShowError();
    totalsAgree_ = false;
    return false;
  }
  SS4.setTextRC(1, 3, JournalAmountText(t.debit));
  SS4.setTextRC(1, 4, JournalAmountText(t.credit));
  totalsAgree_ = t.agree();
  return totalsAgree_;
}

// ---- the date and reference boxes

void GLSplit::boxLeft(int i) {
  if (i == 0) {
    if (const auto d = rt::parseDate(rt::trim(jeText1[0].text()))) {
      jeText1[0].setText(core::ShortDate(*d));
    } else {
      app().MsgBox(std::string(kBadDate), ui::vbOKOnly, "Date");
      jeText1[0].SetFocus();
    }
    return;
  }
  SS6.SetFocus();
  selectLine(1);
}

// ---- editing the grid

void GLSplit::editStart() {
  currentRow_ = SS6.row();
  currentCol_ = SS6.col();
  editCol_ = currentCol_;
}

void GLSplit::editEnd(std::string& text, bool& cancel) {
  editCol_ = currentCol_;
  if (currentRow_ <= 0 || rt::trim(text).empty()) return;
  if (editCol_ == 1) {
    const std::string typed = rt::trim(text);
    if (rt::isNumeric(typed)) {
      std::string name;
      const double number = std::round(core::ValOrInfinity(typed));
      if (std::fabs(number) <= 2147483647.0) {
        reports::AccountName(state_, sys_.errors, static_cast<std::int32_t>(number), name);
        if (!rt::trim(name).empty()) SS6.setTextRC(currentRow_, 2, rt::trim(name));
      }
    } else {
      SS6.setTextRC(currentRow_, 2, "");
    }
  } else if (editCol_ == 3 || editCol_ == 4) {
    const AmountEntry amount = TypedAmount(text);
    if (!amount.refusal.empty()) {
      // The cell gets its old value back, as the program's other grids give it.
      cancel = true;
      SS6.CancelCellEdit();
      app().MsgBox(amount.refusal, ui::vbOKOnly, std::string(kAmountTitle));
      CheckTotals();
      return;
    }
    text = amount.text;
    jeCommand2[0].setEnabled(true);
  }
}

void GLSplit::afterChange() {
  if (currentRow_ <= 0 || (editCol_ != 3 && editCol_ != 4)) return;
  for (int c : {3, 4}) {
    const std::string cell = SS6.textRC(currentRow_, c);
    if (!rt::trim(cell).empty()) SS6.setTextRC(currentRow_, c, JournalAmountText(CellAmount(cell)));
  }
  CheckTotals();
}

// ---- the buttons

void GLSplit::addNewRow() {
  SS6.setMaxRow(SS6.maxRow() + 1);
  alignLines();
  SS6.SetFocus();
  selectLine(SS6.maxRow());
}

void GLSplit::deleteRows() {
  const lists::RowSpan rows = lists::SelectedRows(SS6);
  std::string question;
  if (rows.first == rows.last) {
    SS6.SetActiveCell(rows.first, 1);
    question = "Delete row " + std::to_string(rows.first) + " ?";
  } else {
    question = "Delete items " + std::to_string(rows.first) + " to " + std::to_string(rows.last) +
               " ?";
  }
  if (app().MsgBox(question, ui::vbOKCancel, "Delete Rows") != ui::vbOK) return;
  lists::DeleteRows(SS6, rows);
  CheckTotals();
}

void GLSplit::addEntry() {
  JournalVerdict verdict;
  try {
    verdict = CheckJournal(jeText1[0].text(), lines());
  } catch (...) {
    sys_.ShowError();
    return;
  }
  switch (verdict.check) {
    case JournalCheck::badDate:
      app().MsgBox(verdict.text, ui::vbOKOnly, verdict.title);
      jeText1[0].SetFocus();
      return;
    case JournalCheck::lineFault:
      app().MsgBox(verdict.text, ui::vbOKOnly, verdict.title);
      SS6.SetFocus();
      selectLine(verdict.line);
      return;
    case JournalCheck::nothingToAdd:
      app().MsgBox(verdict.text, ui::vbOKOnly, verdict.title);
      jeCommand2[0].setEnabled(false);
      return;
    case JournalCheck::totalsDiffer:
      CheckTotals();
      app().MsgBox(verdict.text, ui::vbOKOnly, verdict.title);
      return;
    case JournalCheck::ok: break;
  }
  CheckTotals();
  // The cash book's grid holds the full audit list in that view, and its report views hide
  // the pending list: the lines wait here until data entry shows again.
  auto* entry = app().find<GLEntry>();
  if (!entry || !entry->showsDataEntry()) {
    app().MsgBox("Choose Data Entry in the cash book to add the journal", ui::vbOKOnly,
                 "Add to list");
    return;
  }
  AddJournalAuditList();
  unload();
}

void GLSplit::AddJournalAuditList() {
  auto* entry = app().find<GLEntry>();
  if (!entry) return;
  app().setMousePointer(ui::vbHourglass);
  for (const EntryRow& row : JournalRows(jeText1[0].text(), jeText1[1].text(), lines()))
    entry->AddPendingRow(row);
  app().setMousePointer(ui::vbDefault);
}

// ---- the chart's double click

void GLSplit::PickAccount(const std::string& number, const std::string& name) {
  if (currentRow_ < 1 || currentRow_ > SS6.maxRow() || rt::trim(number).empty()) return;
  if (IsHeadingAccount(AccountOf(number))) {
    app().Beep();
    return;
  }
  const std::string old = rt::trim(SS6.textRC(currentRow_, 1));
  if (!old.empty() &&
      app().MsgBox("Replace account " + old, ui::vbYesNo, "Account Selectio   n") == ui::vbNo) {
    show();
    return;
  }
  SS6.setTextRC(currentRow_, 1, number);
  SS6.setTextRC(currentRow_, 2, name);
  show();
}

}  // namespace cashbook
