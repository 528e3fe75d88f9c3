#include "banks/banks_list_window.h"

#include <cmath>

#include "core/filetests.h"
#include "core/settings.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "entry/postings.h"
#include "platform/files/fileops.h"
#include "platform/files/registry.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace banks {

namespace {
constexpr ui::Color kDarkBlue = ui::rgb(0, 0, 128);
constexpr const char* kRemoved =
    "You have removed the Bank details.\r\nDo you want to DELETE the data files for this bank "
    "?\r\n\r\nWARNING - Selecting YES will erase this bank's data files";
}  // namespace

BankList::BankList(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setMdiChild(true);
  setHelpContextID(kHelpContext);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(8700, 5400);
  move(0, 0, 8700 + 90, 5400 + 690);
  Label3.setCaption("Bank Accounts List");
  Label3.move(120, 60, 3000, 300);
  Label2.setCaption("Current Selection : ");
  Label2.move(4200, 60, 1800, 300);
  Label1.move(6000, 60, 900, 300);
  SS1.move(120, 420, 8460, 4860);

  Load = [this] { load(); };

  // In picker mode Close and Show Account write the current bank into the asking window at
  // once, before the close question: a Yes there keeps the list open with the bank written.
  blClose.Click = [this] {
    handBackCurrent();
    unload();
  };
  blSave.Click = [this] { SaveBankList(); };
  blOpen.Click = [this] {
    if (picker_) {
      handBackCurrent();
      unload();
    } else {
      DispAccount();
    }
  };
  blEdit.Click = [this] {
    if (SS1.col() > 0 && SS1.row() > 0) {
      SS1.StartCellEdit(false, true, false);
      SS1.SetFocus();
    }
  };
  blPrint.Click = [this] { SS1.PrintSheet(true); };

  SS1.CellClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
    else setCurrent(row);
  };
  SS1.SelectionChange = [this] { setCurrent(SS1.row()); };
  SS1.CellDoubleClick = [this](int row, int) {
    if (row < 1) return;
    if (picker_) {
      pick(row);
    } else {
      setCurrent(row);
      DispAccount();
    }
  };
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing() || SS1.col() <= 1) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };
  SS1.EditEnd = [this](std::string& text, bool&) { editEnd(text); };

  QueryUnload = [this](int& cancel, int mode) {
    if (changed_) {
      if (app().MsgBox(kChanged, ui::vbYesNo, kTitle) == ui::vbYes) {
        // Yes keeps the window open, saved or not; the program ending takes it all the same.
        if (services::KeepAfterYes(sys_, mode, SaveBankList(), "the bank list", kTitle)) {
          cancel = 1;
          return;
        }
      }
      // No closes without writing into the asking window.
      changed_ = false;
      sys_.pickers.cancel(kPickerName);
    } else {
      handBackCurrent();
    }
    if (!picker_) services::MenusOn(sys_);
  };
  Unload = [this](int&) {
    std::vector<int> widths;
    for (int c = 1; c <= SS1.maxCol(); ++c) widths.push_back(SS1.colWidth(c));
    try {
      files::saveSetting(state_.RegAppName, state_.RegSection, "BankList", WidthsText(widths));
    } catch (...) {
      // The widths are a convenience: the defaults serve when they cannot be kept.
    }
    sys_.pickers.close(kPickerName);
    state_.HelpContextId = "99";
  };
}

void BankList::load() {
  picker_ = sys_.pickers.asked(kPickerName);
  state_.HelpContextId = std::to_string(kHelpContext);
  setCaption(state_.CurrentPortfolio);
  app().setMousePointer(ui::vbHourglass);
  services::MenusOff(sys_);
  changed_ = false;
  const int listed = ListedBanks(state_);
  SS1.setRepaint(false);
  const double size = std::floor(rt::val(state_.Font1Size));
  SS1.SetDefaultFont(state_.Font1Name, size);
  SS1.setMaxCol(4);
  SS1.setMaxRow(listed);
  SS1.setColText(1, "Bank No.");
  SS1.setColText(2, "Account No.");
  SS1.setColText(3, "Bank Account Name");
  SS1.setColText(4, "Account Type");
  SS1.SelectHeadings(false, false, true);
  SS1.SetFont(state_.Font1Name, size, false, false, false, false, kDarkBlue);
  SS1.SelectHeadings(false, false, false);
  belongs_.reset();
  if (state_.LimitBanks == 0) belongs_.emplace(sys_);
  try {
    asRead_ = core::ReadIfPresent(BankListPath(state_));
    read_ = ReadBankList(asRead_, listed);
  } catch (...) {
    sys_.ShowError();
    asRead_.clear();
    read_ = ReadBankList("", listed);
  }
  for (int r = 1; r <= listed; ++r) {
    const auto& d = read_.rows[static_cast<std::size_t>(r - 1)];
    SS1.setTextRC(r, 1, std::to_string(r));
    SS1.setTextRC(r, 2, d.accountNo);
    SS1.setTextRC(r, 3, d.name);
    SS1.setTextRC(r, 4, d.type);
  }
  SS1.SetSelection(1, 1, listed, 1);
  SS1.SetAlignment(3, false, 2);
  const auto widths = ColumnWidths(
      files::getSetting(state_.RegAppName, state_.RegSection, "BankList", "0"));
  for (std::size_t k = 0; k < widths.size(); ++k)
    SS1.setColWidth(static_cast<int>(k) + 1, widths[k]);

  // The settings file that could not be read is told, naming it, and the list opens at its
  // first bank: the bank last shown is not known, never taken for none stored.
  std::string last = "unknown";
  try {
    const std::vector<std::string> stored = core::ReadPortfolioIniThere(
        state_, kLastBankSection, {LastBankKey(state_), OlderLastBankKey(state_)});
    last = stored[0];
    if (last == "unknown" && OlderLastBankKey(state_) != LastBankKey(state_)) last = stored[1];
  } catch (...) {
    sys_.ShowError();
  }
  currentBank_ = LastBankFrom(last, listed);
  Label1.setCaption(std::to_string(currentBank_));
  SS1.SetSelection(currentBank_, 3, currentBank_, 3);
  SS1.SetActiveCell(currentBank_, 3);
  SS1.setTopRow(FirstShownRow(currentBank_));
  SS1.setRepaint(true);
  app().setMousePointer(ui::vbDefault);
}

std::vector<BankDetails> BankList::rows() const {
  std::vector<BankDetails> out;
  for (int r = 1; r <= SS1.maxRow(); ++r)
    out.push_back(
        {rt::trim(SS1.textRC(r, 2)), rt::trim(SS1.textRC(r, 3)), rt::trim(SS1.textRC(r, 4))});
  return out;
}

bool BankList::rowBlank(int row) const {
  return rt::trim(SS1.textRC(row, 2)).empty() && rt::trim(SS1.textRC(row, 3)).empty() &&
         rt::trim(SS1.textRC(row, 4)).empty();
}

void BankList::setCurrent(int row) {
  if (row < 1 || row > SS1.maxRow()) return;
  currentBank_ = row;
  Label1.setCaption(std::to_string(row));
}

// A double click refuses a blank bank (pick); a close writes the current bank whatever its
// row holds.
void BankList::handBackCurrent() {
  if (!picker_ || currentBank_ < 1 || currentBank_ > SS1.maxRow()) return;
  sys_.pickers.handBack(kPickerName, std::to_string(currentBank_));
}

void BankList::pick(int row) {
  setCurrent(row);
  if (rowBlank(row)) {
    app().MsgBox(kBlankLine, ui::vbOKOnly, kTitle);
    return;
  }
  handBackCurrent();
  unload();
}

void BankList::DispAccount() {
  const int row = SS1.row();
  if (row < 1 || row > SS1.maxRow()) return;
  setCurrent(row);
  if (rowBlank(row)) {
    app().MsgBox(kBlankLine, ui::vbOKOnly, kTitle);
    return;
  }
  const BankDetails details = rows()[static_cast<std::size_t>(row - 1)];
  // Remembering the bank is a convenience: a failed write is let go.
  (void)core::WritePortfolioIni(state_, kLastBankSection, LastBankKey(state_), std::to_string(row));
  // After a No here the closing asks again, and its Yes keeps the list open to save it. A save
  // that failed keeps the list open too, so the edits are not lost behind the statement.
  if (changed_ && app().MsgBox(kChanged, ui::vbYesNo, kTitle) == ui::vbYes && !SaveBankList())
    return;
  services::MenusOn(sys_);
  if (openStatement) openStatement(row, details);
  unload();
}

bool BankList::SaveBankList() {
  app().setMousePointer(ui::vbHourglass);
  const std::string bytes = WriteBankList(read_, rows());
  // A portfolio's own list goes back into the file it was read from, under the name the
  // portfolio has now and under its lock, held while the file is read and written and given
  // back before anyone is told anything; never into a portfolio deleted or a data folder left.
  std::string refusal;
  bool replaced = false;
  std::optional<services::PortfolioLock> lock;
  try {
    core::AsRead read = core::NoteRead(asRead_);
    if (belongs_) {
      const services::Belonging::Target own = belongs_->target(sys_);
      if (!own.why.empty()) {
        refusal = own.why + "\r\nThe bank list was not saved.";
      } else {
        lock = services::LockForWrite(sys_, own);
        if (lock && lock->refused())
          refusal = " This portfolio is currently being used by " + lock->holder() +
                    "\r\nThe bank list of " + own.portfolio + " was not saved.";
        read.path = own.folder + own.portfolio + ".BNK";
      }
    }
    replaced = refusal.empty() && core::SharedList::Banks(state_).replace(read, bytes);
  } catch (...) {
    lock.reset();
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  lock.reset();
  if (!replaced) {
    app().setMousePointer(ui::vbDefault);
    if (!refusal.empty()) app().MsgBox(refusal, ui::vbOKOnly, kTitle);
    else if (app().MsgBox(kChangedOnDisk, ui::vbYesNo, kTitle) == ui::vbYes) load();
    return false;
  }
  asRead_ = bytes;
  read_ = ReadBankList(bytes, SS1.maxRow());
  if (currentBank_ >= 1 && currentBank_ <= SS1.maxRow()) SS1.SetActiveCell(currentBank_, 2);
  changed_ = false;
  app().setMousePointer(ui::vbDefault);
  services::ShowSaved(sys_, true);
  return true;
}

void BankList::editEnd(std::string& text) {
  const int col = SS1.editCol();
  const int row = SS1.editRow();
  changed_ = true;
  if (!rt::trim(text).empty() || col < 2 || col > 4) return;
  for (int c = 2; c <= 4; ++c)
    if (c != col && !rt::trim(SS1.textRC(row, c)).empty()) return;
  if (app().MsgBox(kRemoved, ui::vbYesNo, "Delete data files") != ui::vbYes) return;
  const std::string path = entry::LedgerPath(state_, row);
  if (app().MsgBox("Delete " + path, ui::vbYesNo, "Delete data file") != ui::vbYes) return;
  try {
    if (files::fileIsThere(path)) files::removeFile(path);
  } catch (...) {
    sys_.ShowError();
    return;
  }
  Label1.setCaption("");
  SS1.setCol(2);
}

}  // namespace banks
