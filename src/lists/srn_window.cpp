#include "lists/srn_window.h"

#include "core/damage.h"
#include "core/filetests.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "framework/print_dialog.h"
#include "lists/grid_rows.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/hold_to_write.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

SRNO::SRNO(services::System& sys) : ui::Form("SRNO"), sys_(sys), state_(sys.state) {
  setCaption("( S.R.N)  Security Holder Reference Numbers");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(4665, 5505);
  setHelpContextID(832);
  SS1.move(225, 45, 4155, 5370);

  Load = [this] {
    state_.HelpContextId = "";
    services::CentreForm(*this);
    if (state_.GridZoom >= 10 && state_.GridZoom <= 400)
      SS1.setViewScale(static_cast<int>(state_.GridZoom));
    SS1.setMaxCol(2);
    SS1.setMaxRow(1);
    SS1.setColText(1, "ASX Code");
    SS1.setColText(2, "S.R.N");
    const int width = static_cast<int>(rt::roundEven(SS1.width() * 0.46));
    SS1.setColWidthTwips(1, width);
    SS1.setColWidthTwips(2, width);
    ListSRN();
  };

  mnSave.Click = [this] { SaveSRN(); };
  mnPrint.Click = [this] {
    if (!state_.NoPrinter) PrintSRN();
  };
  mnExit.Click = [this] {
    unload();
    if (!picker()) services::MenusOn(sys_);
  };
  mnAdd.Click = [this] { addRow(); };
  mnDel.Click = [this] { deleteRows(); };
  mnASRN.Click = [this] { addToTrading(); };
  imSort.Click = [this] { SortSRN(); };
  mnDisp.Click = [this] { ZoomGrid(sys_, SS1); };

  SS1.CellClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
  SS1.CellDoubleClick = [this](int row, int) {
    if (row == 0 || !picker()) return;
    SS1.setRow(row);
    unload();
  };
  SS1.EditEnd = [this](std::string& text, bool&) {
    if (SS1.editCol() != 1 && SS1.editCol() != 2) return;
    text = rt::upper(text);
    changed_ = true;
  };
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing()) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };

  // However the list closes, the asking box gets the S.R.N of the row the list stands at, before
  // the save question (a save leaves the list on its last row).
  QueryUnload = [this](int& cancel, int mode) {
    if (picker()) handBackRow(SS1.row());
    if (changed_) {
      if (app().MsgBox("File has changed. SAVE Changes?", ui::vbYesNo, "S.R.N List") == ui::vbYes) {
        // A list that was not written keeps its window, so the changes are not lost.
        if (!SaveSRN() && services::KeepAfterFailedSave(sys_, mode, "the S.R.N list", "S.R.N List"))
          cancel = 1;
      } else {
        changed_ = false;
        app().setMousePointer(ui::vbDefault);
      }
    }
  };
  Unload = [this](int&) {
    sys_.pickers.close(kPickerName);
    state_.HelpContextId = "99";
  };
}

// An empty S.R.N goes back too: the asking box must not keep a number the row it was closed on
// does not hold.
void SRNO::handBackRow(int row) {
  if (row < 1 || row > SS1.maxRow()) return;
  sys_.pickers.handBack(kPickerName, SS1.textRC(row, 2));
}

bool SRNO::picker() const { return rt::trim(state_.CallSource) == "DataEntry"; }

void SRNO::failed() {
  sys_.ShowError();
  if (!picker()) services::MenusOn(sys_);
  app().setMousePointer(ui::vbDefault);
}

std::vector<SrnRow> SRNO::rows() const {
  std::vector<SrnRow> out;
  for (int r = 1; r <= SS1.maxRow(); ++r) out.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2)});
  return out;
}

void SRNO::fontAndAlignment(int r1, int r2) {
  SS1.SetSelection(r1, 1, r2, SS1.maxCol());
  SS1.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, 0);
  SS1.SetAlignment(3, false, 1);
}

void SRNO::ListSRN() {
  changed_ = false;
  app().setMousePointer(ui::vbHourglass);
  int remembered = 0;
  std::vector<core::Damage> damaged;
  belongs_.emplace(sys_);
  try {
    // One read gives the rows and what the save compares: a second read of the file by its
    // name could meet another account's link exchanged in meanwhile, and the grid left empty
    // would then be saved over a list noted as read. A record cut short at the end is kept as it
    // stands.
    const core::SharedList srn = core::SharedList::Srn(state_);
    srn.createIfMissing();
    const std::string bytes = srn.read(asRead_);
    tail_ = bytes.substr(bytes.size() / SrnRecord::kLength * SrnRecord::kLength);
    core::NoteCutShort(bytes.size(), SrnRecord::kLength, damaged);
    const auto list = SrnRows(bytes);
    const int n = static_cast<int>(list.size());
    if (n > 0) SS1.setMaxRow(n);
    // Read from the last record to the first, the list leaves the first one's spare bytes in
    // the record buffer, and its save writes them into every record.
    if (n > 0) state_.SrnSpare = SrnSpareOf(bytes, 1);
    const std::string entry = rt::upper(rt::trim(state_.EntryCode));
    for (int k = n; k >= 1; --k) {
      SS1.setTextRC(k, 2, list[k - 1].srn);
      SS1.setTextRC(k, 1, list[k - 1].code);
      if (rt::trim(state_.CallSource) == "DataEntry" && list[k - 1].code == entry) remembered = k;
    }
    fontAndAlignment(1, SS1.maxRow());
    lock(false);
  } catch (...) {
    // A list that could not be read is shown locked: rows typed into the empty grid would be
    // saved over the ones it holds.
    lock(true);
    failed();
    return;
  }
  // Only the entry's own row is brought into view; the last row is made active where the list
  // stands, at its top.
  const int row = remembered ? remembered : SS1.maxRow();
  SS1.SetSelection(row, 2, row, 2);
  if (remembered) SS1.ShowActiveCell();
  app().setMousePointer(ui::vbDefault);
  if (!damaged.empty())
    app().MsgBox(core::DamageMessage(core::SharedList::Srn(state_).fileName(), damaged,
                                     "The record cut short is kept at the end of the file."),
                 ui::vbOKOnly, "S.R.N List");
}

void SRNO::lock(bool unread) {
  unread_ = unread;
  SS1.setEnabled(!unread);
  mnSave.setEnabled(!unread);
  mnEdit.setEnabled(!unread);
}

void SRNO::addRow() {
  const int row = SS1.maxRow() + 1;
  SS1.setMaxRow(row);
  fontAndAlignment(row, row);
  SS1.SetSelection(row, 1, row, 1);
  SS1.ShowActiveCell();
}

void SRNO::deleteRows() {
  const RowSpan rows = SelectedRows(SS1);
  if (app().MsgBox(rows.last != rows.first ? "Delete selected rows" : "Delete row", ui::vbOKCancel,
                   "Delete Rows") != ui::vbOK) {
    SS1.setRow(rows.first);
    SS1.setCol(1);
    SS1.SetFocus();
    return;
  }
  DeleteRows(SS1, rows);
  changed_ = true;
}

void SRNO::SortSRN() {
  changed_ = true;
  app().setMousePointer(ui::vbHourglass);
  if (SS1.maxRow() < 2) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  const auto sorted = SortSrnRows(rows());
  SS1.DeleteRange(1, 1, SS1.maxRow(), SS1.maxCol(), 3);
  // A list of blank rows only sorts to nothing: one empty row stands for it.
  SS1.setMaxRow(std::max<int>(1, static_cast<int>(sorted.size())));
  for (std::size_t j = 0; j < sorted.size(); ++j) {
    SS1.setTextRC(static_cast<int>(j) + 1, 1, sorted[j].code);
    SS1.setTextRC(static_cast<int>(j) + 1, 2, sorted[j].srn);
  }
  fontAndAlignment(1, SS1.maxRow());
  SS1.SetSelection(1, 1, 1, 1);
  app().setMousePointer(ui::vbDefault);
}

// The list goes back into the file it was read from (the portfolio under its name now), under
// that portfolio's lock, also where another portfolio has been selected since; never into a
// portfolio deleted or a data folder left meanwhile.
bool SRNO::SaveSRN() {
  if (unread_) return false;
  app().setMousePointer(ui::vbDefault);
  std::optional<services::PortfolioLock> lock;
  const auto own = services::HoldToWrite(sys_, *belongs_, {"S.R.N list", false, "S.R.N List"},
                                         lock);
  if (!own) {
    if (!picker()) services::MenusOn(sys_);
    return false;
  }
  try {
    // A rename since the read is followed: the list's file has the portfolio's name now.
    const core::SharedList list = core::SharedList::Srn(own->folder, own->portfolio);
    asRead_.path = list.path();
    const bool replaced = list.replace(asRead_, SrnFileBytes(rows(), state_.SrnSpare) + tail_);
    // The lock is given back before anyone is asked.
    lock.reset();
    if (!replaced) {
      app().setMousePointer(ui::vbDefault);
      if (app().MsgBox(list.changedMessage(), ui::vbYesNo, "S.R.N List") == ui::vbYes) {
        SS1.DeleteRange(1, 1, SS1.maxRow(), SS1.maxCol(), 3);
        SS1.setMaxRow(1);
        ListSRN();
      }
      return false;
    }
  } catch (...) {
    lock.reset();
    failed();
    return false;
  }
  SS1.setRow(SS1.maxRow());
  services::ShowSaved(sys_, true);
  app().setMousePointer(ui::vbDefault);
  changed_ = false;
  return true;
}

void SRNO::PrintSRN() {
  // A failed print takes its box away with it: a "PRINTING  -  WAIT" left standing would say
  // the list is still printing.
  if (!reports::PrintWithProgress(sys_, "S.R.N List",
                                  [this] { PrintSrnList(ui::printer(), state_, rows()); }) &&
      !picker())
    services::MenusOn(sys_);
}

void SRNO::addToTrading() {
  const int last = SS1.maxRow();
  if (last == 0 ||
      (last == 1 && (rt::trim(SS1.textRC(1, 1)).empty() || rt::trim(SS1.textRC(1, 2)).empty()))) {
    app().MsgBox("There are no SRN numbers in the list", ui::vbOKOnly, "SRN");
    return;
  }
  if (app().MsgBox("This will check and update the SRN numbers to all equity transactions in this "
                   "portfolio.",
                   ui::vbOKCancel, "SRN Numbers") != ui::vbOK)
    return;
  // The numbers go into the selected portfolio's trading file: only the list's own.
  if (const std::string why = belongs_->unselected(sys_); !why.empty()) {
    app().MsgBox(why + state_.CrLf + "No S.R.N numbers were added.", ui::vbOKOnly, "SRN Numbers");
    return;
  }
  // A look that was refused is told: it is no portfolio without a trading file.
  const auto there = core::FileThereOrTold(sys_.errors,
                                           state_.PortfolioDataFolder + state_.EquityFileName);
  if (!there || !*there) return;
  services::ShowProgress(sys_, "Checking : ", "Task Box");
  try {
    AddSrnToTrading(state_, rows());
  } catch (...) {
    services::CloseProgress(sys_);
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return;
  }
  services::CloseProgress(sys_);
}

}  // namespace lists
