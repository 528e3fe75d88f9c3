#include "banks/banks_statement_window.h"

#include <algorithm>
#include <cmath>

#include "core/entry.h"
#include "core/filetests.h"
#include "core/state.h"
#include "entry/postings.h"
#include "framework/export.h"
#include "lists/grid_rows.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/hold_to_write.h"
#include "services/sizing.h"
#include "services/system.h"
#include "services/tasks.h"

namespace banks {

namespace {
constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);
constexpr ui::Color kNavy = ui::rgb(0, 0, 128);
// Date, particulars, debit, credit, balance, mark: centred, left, right, right, right, centred.
constexpr int kAlign[] = {3, 2, 4, 4, 4, 3};
// Marks are two letters at most: compared without a library call, row after row.
bool sameMark(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

BankAC::BankAC(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setMdiChild(true);
  setHelpContextID(kHelpContext);
  setClientSize(9600, 6000);
  SS1.move(60, 60, 9450, 5850);
  Load = [this] {
    services::RecordTask(sys_, *this, kName);
    state_.HelpContextId = std::to_string(kHelpContext);
    const double size = rt::val(state_.Font1Size);
    SS1.SetDefaultFont(state_.Font1Name, size);
    SS1.setMaxCol(6);
    SS1.SelectHeadings(true, true, true);
    SS1.SetFont(state_.Font1Name, size, false, false, false, false, kNavy);
    SS1.SelectHeadings(false, false, false);
    SS1.setCornerText("Item");
    const char* headings[] = {"Date", "Particulars", "Debit", "Credit", "Balance", "Dr / Cr"};
    for (int c = 1; c <= 6; ++c) SS1.setColText(c, headings[c - 1]);
  };
  Activate = [this] { SS1.SetFocus(); };
  bnDisp.Click = [this] { lists::ZoomGrid(sys_, SS1); };
  bmSave.Click = [this] { SaveBankAC(); };
  bmExit.Click = [this] { unload(); };
  bmExcel.Click = [this] {
    reports::SaveAsExcel(sys_, *this, ExportName(state_, bank_, state_.ExportSuffix));
  };
  bmPrint.Click = [this] { print(); };
  bmHowTo.Click = [this] {
    app().MsgBox(
        "You can clear items from the start of the statement to the position you select.\r\n"
        "The row you select then becomes the Opening Balance entry\r\n\r\n"
        "Click an item on the row that you want to make as the Opening Balance Forward \r\n"
        "Select  - CLEAR ITEMS then TO BALANCE FORWARD\r\n"
        "The balance at that point becoms the Opening Balance Forward entry and all preceeding "
        "items are cleared",
        ui::vbOKOnly, "How to clear items and retain a balance");
  };
  bmAR.Click = [this] {
    catchUp();
    rows_.push_back({});
    fill();
    if (SS1.maxRow() > 17) SS1.setTopRow(SS1.maxRow() - 15);
    SS1.SetActiveCell(SS1.maxRow(), 1);
    SS1.SetFocus();
  };
  bmDR.Click = [this] {
    const auto span = lists::SelectedRows(SS1);
    const std::string q = span.first == span.last ? "Delete row " + std::to_string(span.first)
                                                  : "Delete items " + std::to_string(span.first) +
                                                        " to " + std::to_string(span.last);
    if (app().MsgBox(q, ui::vbOKCancel, "Delete Rows") != ui::vbOK) {
      if (span.first >= 1 && span.first <= SS1.maxRow()) SS1.SetActiveCell(span.first, 1);
      SS1.SetFocus();
      return;
    }
    if (span.first < 1 || span.last > static_cast<int>(rows_.size())) return;
    catchUp();
    rows_.erase(rows_.begin() + (span.first - 1), rows_.begin() + span.last);
    if (rows_.empty()) rows_.push_back({});
    changed_ = true;
    RecalcBalance(rows_);
    fill();
  };
  bmSort.Click = [this] {
    changed_ = true;
    catchUp();
    SortByDate(rows_);
    if (rows_.empty()) rows_.push_back({});
    fill();
  };
  bmBalFwd.Click = [this] {
    catchUp();
    const int col = std::max(1, SS1.col());
    switch (ToBalanceForward(rows_, SS1.row())) {
      case BalanceForward::NoRow: app().MsgBox(kNoRow, ui::vbOKOnly, "Clear Items"); return;
      case BalanceForward::NoBalance: app().MsgBox(kNoBalance, ui::vbOKOnly, "Clear Items"); return;
      case BalanceForward::PastLimit:
        app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, "Clear Items");
        return;
      case BalanceForward::Done: break;
    }
    changed_ = true;
    fill();
    SS1.SetActiveCell(1, col);
  };
  SS1.CellClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing()) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };
  SS1.EditStart = [this](std::string&, bool& cancel) {
    if (SS1.col() == 5 || SS1.col() == 6) {
      cancel = true;
      app().MsgBox(kNoEdit, ui::vbOKOnly, "Bank Account Edit");
      return;
    }
    const int row = SS1.row();
    if (row >= 1 && row <= static_cast<int>(rows_.size()) &&
        rows_[static_cast<std::size_t>(row - 1)].damaged) {
      cancel = true;
      app().MsgBox(kDamagedRow, ui::vbOKOnly, "Bank Account Edit");
      return;
    }
    changed_ = true;
  };
  SS1.EditEnd = [this](std::string& text, bool& cancel) {
    const int col = SS1.editCol();
    const int row = SS1.editRow();
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    std::optional<std::string> checked = std::string(text);
    if (col == 1) checked = CheckedDate(text);
    if (col == 3 || col == 4) checked = CheckedAmount(text);
    if (!checked && col != 1 && core::AmountOfText(text).fault == core::AmountFault::TooLarge) {
      app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, SS1.colText(col));
      cancel = true;  // the edit stays open with what was typed
      return;
    }
    if (!checked) {
      app().MsgBox(col == 1 ? kNotADate : kNotAnAmount, ui::vbOKOnly, "Bank Account Edit");
      cancel = true;  // the edit stays open with what was typed
      return;
    }
    text = *checked;
    editedRow_ = row;
    auto& r = rows_[static_cast<std::size_t>(row - 1)];
    std::string* cell[] = {&r.date, &r.particulars, &r.debit, &r.credit};
    if (col >= 1 && col <= 4 && *cell[col - 1] != text) {
      *cell[col - 1] = text;
      r.stored = -1;
      if (col >= 3) balance_.amountsChanged(rows_, static_cast<std::size_t>(row - 1));
    }
  };
  SS1.AfterEdit = [this] {
    const int row = SS1.row(), col = SS1.col();
    const int from = std::max(editedRow_, 1);
    editedRow_ = 1;
    if (SS1.maxRow() == static_cast<int>(rows_.size())) {
      showBalances(from);
    } else {
      // An edit below the last row grew the sheet: it goes back to the rows.
      catchUp();
      RecalcBalance(rows_, static_cast<std::size_t>(from - 1));
      fill();
    }
    SS1.SetActiveCell(row, col);
  };
  QueryUnload = [this](int& cancel, int mode) {
    // A save that fails keeps the window open with its rows, rather than dropping them.
    if (changed_ && app().MsgBox(kChanged, ui::vbYesNo, kTitle) == ui::vbYes && !SaveBankAC() &&
        services::KeepAfterFailedSave(sys_, mode, "the bank statement", kTitle))
      cancel = 1;
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    services::MenusOn(sys_);
    state_.HelpContextId = "99";
  };
}

void BankAC::Open(int bank, const BankDetails& details) {
  bank_ = bank;
  details_ = details;
  setCaption(StatementCaption(bank, details));
  move(0, 0, width(), height());
  // The grid takes the room of the main window's child area before its widths are fitted.
  services::ResizeActiveChild(sys_);
  path_ = entry::LedgerPath(state_, bank_);
  belongs_.reset();
  if (state_.LimitBanks == 0) belongs_.emplace(sys_);
  load();
}

void BankAC::load() {
  try {
    asRead_ = core::ReadIfPresent(path_);
  } catch (...) {
    sys_.ShowError();
    asRead_.clear();
  }
  read_ = ReadStatement(asRead_, rt::today());
  rows_ = std::move(read_.rows);
  behind_ = kNone;
  changed_ = false;
  fill();
  fitColumns();
  SS1.SetActiveCell(SS1.maxRow(), 1);
  if (!read_.damaged.empty()) {
    const std::string file = path_.substr(path_.find_last_of('/') + 1);
    app().MsgBox(core::DamageMessage(file, read_.damaged, kDamagedKept), ui::vbOKOnly, kTitle);
  }
}

void BankAC::fitColumns() {
  if (state_.ScaledScreen) {
    const int percent[] = {10, 25, 12, 12, 12, 5};
    const int width = SS1.width();
    for (int c = 1; c <= 6; ++c)
      SS1.setColWidthTwips(c, static_cast<int>(std::lround(width * percent[c - 1] / 100.0)));
  } else {
    SS1.SetColWidthAuto(0, 1, SS1.maxRow(), 6);
  }
}

void BankAC::fill() {
  // Only what differs is written; the colours and alignments go through selections, so the
  // active cell comes back after.
  catchUp();
  balance_.forget();
  const int keptRow = SS1.row(), keptCol = SS1.col();
  SS1.setRepaint(false);
  SS1.setMaxRow(static_cast<int>(rows_.size()));
  const int rows = SS1.maxRow();
  aligned_ = std::min(aligned_, rows);
  if (aligned_ < rows) {
    for (int c = 1; c <= 6; ++c) {
      SS1.SetSelection(aligned_ + 1, c, rows, c);
      SS1.SetAlignment(kAlign[c - 1], false, 2);
    }
    aligned_ = rows;
  }
  for (int i = 1; i <= rows; ++i) {
    const auto& r = rows_[static_cast<std::size_t>(i - 1)];
    const std::string* cells[] = {&r.date,   &r.particulars, &r.debit,
                                  &r.credit, &r.balance,     &r.mark};
    for (int c = 1; c <= 6; ++c)
      if (SS1.textView(i, c) != *cells[c - 1]) SS1.setTextRC(i, c, *cells[c - 1]);
    showMarkColour(i, r.mark);
  }
  SS1.SetActiveCell(std::clamp(keptRow, 1, rows), std::clamp(keptCol, 1, SS1.maxCol()));
  SS1.setRepaint(true);
}

void BankAC::showMarkColour(int row, std::string_view mark) {
  const ui::Color colour = mark == "Dr" ? kDarkRed : 0;
  if (SS1.cellColor(row, 5) != colour || SS1.cellColor(row, 6) != colour) {
    SS1.SetSelection(row, 5, row, 6);
    SS1.setSelectionFontColor(colour);
  }
}

void BankAC::showBalances(int editedRow) {
  const auto from = static_cast<std::size_t>(editedRow - 1);
  try {
    balance_.recalc(rows_, from);
  } catch (...) {
    // As the rows' own recalculation leaves them: the balances it worked out before the sum
    // that failed are in the rows, and none are shown.
    catchUp();
    AmountWriter amounts;
    const auto& after = balance_.after();
    for (std::size_t i = from; i < balance_.worked(); ++i) {
      rows_[i].balance = amounts.text(after[i]);
      rows_[i].mark = BalanceMark(after[i]);
    }
    balance_.forget();
    throw;
  }
  // The grid shows every other row as it stood, each mark in its colour, and the edited cell
  // as it now stands; so the balances go straight to the grid, a colour only where the mark
  // changed, and the rows take them back from the grid when they are next read.
  const int keptRow = SS1.row(), keptCol = SS1.col();
  SS1.setRepaint(false);
  const auto& edited = rows_[from];
  const std::string* cells[] = {&edited.date, &edited.particulars, &edited.debit, &edited.credit};
  for (int c = 1; c <= 4; ++c)
    if (SS1.textView(editedRow, c) != *cells[c - 1]) SS1.setTextRC(editedRow, c, *cells[c - 1]);
  const auto& after = balance_.after();
  AmountWriter amounts;
  for (std::size_t i = from; i < after.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    SS1.setTextRC(row, 5, amounts.text(after[i]));
    const std::string_view mark = BalanceMark(after[i]);
    if (!sameMark(SS1.textView(row, 6), mark)) {
      SS1.setTextRC(row, 6, mark);
      showMarkColour(row, mark);
    }
  }
  behind_ = std::min(behind_, from);
  SS1.SetActiveCell(std::clamp(keptRow, 1, SS1.maxRow()), std::clamp(keptCol, 1, SS1.maxCol()));
  SS1.setRepaint(true);
}

void BankAC::catchUp() {
  const std::size_t shown = std::min(rows_.size(), static_cast<std::size_t>(SS1.maxRow()));
  for (std::size_t i = behind_; i < shown; ++i) {
    rows_[i].balance = SS1.textView(static_cast<int>(i) + 1, 5);
    rows_[i].mark = SS1.textView(static_cast<int>(i) + 1, 6);
  }
  behind_ = kNone;
}

const std::vector<StatementRow>& BankAC::rows() {
  catchUp();
  return rows_;
}

void BankAC::print() {
  SS1.setPrintTopMargin(1.3);
  SS1.setPrintLeftMargin(0.5);
  SS1.setPrintRightMargin(0.5);
  SS1.setPrintGridLines(false);
  SS1.setPrintLandscape(false);
  SS1.setPrintColHeading(true);
  SS1.setPrintRowHeading(false);
  SS1.SetPrintScale(90);
  // A portfolio's own statement is headed by that portfolio, under its name now, whichever is
  // selected meanwhile.
  const std::string portfolio = belongs_ ? belongs_->target(sys_).portfolio
                                         : state_.CurrentPortfolio;
  SS1.setPrintHeader("&B&14&C" + portfolio + "\r\n&10" + caption() + "\r\n");
  const auto span = lists::SelectedRows(SS1);
  state_.PrintRange = span.first != span.last ? 1 : 0;
  if (span.first != span.last) SS1.SetSelection(span.first, 1, span.last, SS1.maxCol());
  else SS1.SetSelection(1, 1, SS1.maxRow(), SS1.maxCol());
  SS1.PrintAreaFromSelection();
  try {
    SS1.PrintSheet(false);
  } catch (...) {
    sys_.ShowError();
  }
  SS1.SetActiveCell(1, 5);
}

bool BankAC::SaveBankAC() {
  catchUp();
  const std::string bytes = WriteStatement(read_, rows_);
  // A portfolio's own bank file goes back under its lock, under the name the portfolio has now;
  // never into a portfolio deleted or a data folder left since it was read. The lock is held
  // while the file is read and written and given back before anyone is asked or told anything.
  std::optional<services::PortfolioLock> lock;
  std::shared_ptr<const files::WriteBound> bound;  // held to the save's end
  if (belongs_) {
    const auto own = services::HoldToWrite(sys_, *belongs_, {"bank statement", false, kTitle},
                                           lock);
    if (!own) return false;
    path_ = own->folder + own->portfolio + ".b" + std::to_string(bank_);
    bound = own->bound;
  }
  bool replaced = false;
  try {
    replaced = ReplaceIfUnchanged(path_, asRead_, bytes);
  } catch (...) {
    lock.reset();
    sys_.ShowError();
    return false;
  }
  lock.reset();
  if (!replaced) {
    if (app().MsgBox(kChangedOnDisk, ui::vbYesNo, kTitle) == ui::vbYes) load();
    return false;
  }
  services::ShowSaved(sys_, true);
  // The grid stays as it is; its rows now stand for the records just written, in order.
  asRead_ = bytes;
  read_.records = bytes.substr(0, bytes.size() - read_.tail.size());
  std::int64_t written = 0;
  for (auto& row : rows_) {
    row.loaded = KeptOnSave(row);
    row.stored = row.loaded ? written++ : -1;
  }
  changed_ = false;
  return true;
}

}  // namespace banks
