/*
 * Shows the CPI index numbers in an editable two-column grid and saves them to the folder they
 * were read from. The grid is the working copy: loading fills it from the file, editing, deleting
 * and sorting change it, and saving and printing read it back. changed_ decides whether closing
 * offers a save, and unread_ bars saving after a failed read. A save made on closing can lead on
 * to the window that updates the portfolios with the new numbers.
 */
#include "upkeep/index_window.h"

#include <algorithm>
#include <cmath>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/file_number.h"
#include "core/folders.h"
#include "core/state.h"
#include "framework/page_setup.h"
#include "framework/print_dialog.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace upkeep {

namespace {

constexpr const char* kListTitle = "Index Numbers List";

}  // namespace

IndexNos::IndexNos(services::System& sys) : ui::Form("IndexNos"), sys_(sys), state_(sys.state) {
  setCaption("C.P.I. Index Numbers");
  setMdiChild(true);
  move(0, 0, 5400, 6300);
  SS1.move(120, 120, 5040, 4920);
  SS1.setAllowInCellEditing(true);
  Label1.setCaption("Index numbers after Sept 99 are all 123.4 and DO NOT have to be entered.");
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Label1.move(120, 5160, 5040, 480);

  Load = [this] {
    services::RecordTask(sys_, *this, "IndexNos");
    state_.HelpContextId = "";
    move(0, 0, width(), height());
    if (state_.GridZoom > 0) SS1.setViewScale(static_cast<int>(state_.GridZoom));
    SS1.setMaxCol(2);
    SS1.setColText(1, "Qtr.Ending");
    SS1.setColText(2, "Index No.");
    // Each column takes 0.46 of the grid: at 5040 twips that is 2318, which leaves 404 beside the
    // two.
    for (int c = 1; c <= 2; ++c)
      SS1.setColWidthTwips(c, static_cast<int>(std::lround(0.46 * SS1.width())));
    ListIndexNos();
  };
  SS1.CellClick = [this](int row, int) {
    if (row == 0) app().SendKeys("{DOWN}{UP}");
  };
  // Return on a cell not being edited opens it for editing; the key is zeroed so that it is not
  // handled a second time.
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::key::Return || SS1.editing()) return;
    key = 0;
    SS1.StartCellEdit(false);
  };
  SS1.EditEnd = [this](std::string& text, bool& cancel) { editEnded(text, cancel); };
  mnSave.Click = [this] { SaveIndexNos(); };
  mnPrint.Click = [this] {
    if (!state_.NoPrinter) printIndexNos();
  };
  mnExit.Click = [this] { unload(); };
  // changed_ is left alone here: a row still blank in both cells is dropped on saving, so adding
  // one alters nothing in the file.
  mnAdd.Click = [this] {
    SS1.setMaxRow(SS1.maxRow() + 1);
    styleRows(SS1.maxRow(), SS1.maxRow());
    SS1.SetActiveCell(SS1.maxRow(), 1);
    SS1.SetSelection(SS1.maxRow(), 1, SS1.maxRow(), 1);
  };
  mnDel.Click = [this] { deleteRows(); };
  imSort.Click = [this] { SortINums(); };
  mnDisp.Click = [this] {
    sys_.showModal("F1Size");
    if (state_.GridZoom > 0) SS1.setViewScale(static_cast<int>(state_.GridZoom));
    SS1.Refresh();
  };
  QueryUnload = [this](int& cancel, int mode) {
    if (changed_ &&
        app().MsgBox("File has changed. SAVE Changes?", ui::vbYesNo, kListTitle) == ui::vbYes) {
      // A list that could not be saved is not offered to the update: the file is as it was, and
      // the window stays with what was typed, unless the program itself is ending.
      const bool saved = SaveIndexNos();
      if (!saved && services::KeepAfterFailedSave(sys_, mode, "the index numbers", kListTitle)) {
        cancel = 1;
        return;
      }
      if (saved) {
        app().DoEvents();
        // The update reads the numbers of the program folder in use: those saved belong to the
        // folder the list was read from, and are not what it would add.
        if (folder_ != state_.SystemFolder && !core::SameFolder(folder_, state_.SystemFolder)) {
          app().MsgBox(
              "The update of transactions and Capital Gains was not offered: the index "
              "numbers were saved in " +
                  folder_ + ", the program folder when the list was read.",
              ui::vbOKOnly, "Index Numbers");
        } else if (app().MsgBox("Add index numbers to transactions and update Capital Gains?",
                                ui::vbYesNo, "Index Numbers") == ui::vbYes) {
          // Leaves before MenusOn, with cancel untouched so this window still closes: IndexUp
          // turns the menus off as it loads and on again from its own Close button.
          sys_.showForm("IndexUp");
          return;
        }
      }
    }
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
  };
}

// Grid row 0 holds the headings, so the list starts at row 1. Blank rows are passed on too;
// sorting and saving drop them.
std::vector<IndexRow> IndexNos::rows() const {
  std::vector<IndexRow> out;
  for (int r = 1; r <= SS1.maxRow(); ++r) out.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2)});
  return out;
}

void IndexNos::styleRows(int from, int to) {
  // An empty list arrives here as rows 1 to 0. Otherwise the styling moves the selection, so
  // callers place theirs afterwards.
  if (to < from) return;
  SS1.SetSelection(from, 1, to, 2);
  SS1.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  SS1.SetAlignment(3, false, 1);
}

void IndexNos::showRows(const std::vector<IndexRow>& rows) {
  // The old texts are cleared over the old row count, before the grid is resized; rows[i] then
  // goes to grid row i + 1.
  SS1.ClearRange(1, 1, SS1.maxRow(), 2, 3);
  // An empty list (no file yet, or every row blank when sorted) shows its headings alone;
  // Add Row gives it a row to type into.
  SS1.setMaxRow(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SS1.setTextRC(static_cast<int>(i) + 1, 1, rows[i].date);
    SS1.setTextRC(static_cast<int>(i) + 1, 2, rows[i].index);
  }
  styleRows(1, SS1.maxRow());
}

void IndexNos::ListIndexNos() {
  changed_ = false;
  unread_ = false;
  app().setMousePointer(ui::vbHourglass);
  // Noted before the read, so that a later save goes back to this folder even if the program
  // folder in use has changed by then.
  folder_ = state_.SystemFolder;
  try {
    showRows(upkeep::ListIndexNos(state_));
  } catch (...) {
    bool ok = true;
    core::ShowError(sys_.errors, ok);
    showRows({});
    unread_ = true;
  }
  // A long list opens near its end: with 40 rows the top row becomes 30.
  if (SS1.maxRow() > 14) SS1.setTopRow(SS1.maxRow() - 10);
  if (SS1.maxRow() > 0) {
    SS1.SetActiveCell(SS1.maxRow(), 2);
    SS1.SetSelection(SS1.maxRow(), 2, SS1.maxRow(), 2);
  }
  app().setMousePointer(ui::vbDefault);
}

void IndexNos::editEnded(std::string& text, bool& cancel) {
  const int col = SS1.editCol();
  if (col != 1 && col != 2) return;
  // An emptied cell is no date and no number either: it is refused or replaced like any other.
  std::string shown;
  if (col == 1 && !FormatIndexDate(text, shown)) {
    if (app().MsgBox("Not a valid date", ui::vbOKCancel, "Index Date") == ui::vbOK) cancel = true;
    else shown = core::ShortDate(rt::today());
    SS1.SetFocus();
  } else if (col == 2 && !FormatIndexNumber(text, shown)) {
    // A number the index cannot hold is told as one: "numeric" would be untrue of it.
    const std::string refusal = rt::isNumeric(text) ? std::string(core::kNumberTooLarge)
                                                    : "Data must be numeric.";
    if (app().MsgBox(refusal, ui::vbOKCancel, "Index No.") == ui::vbOK) {
      cancel = true;
      SS1.SetFocus();
    } else {
      FormatIndexNumber("0", shown);
    }
  }
  changed_ = true;
  // With cancel set, shown may be empty, so the typed text is left as it is.
  if (!cancel) text = shown;
}

void IndexNos::deleteRows() {
  int first = SS1.selStartRow();
  int last = SS1.selEndRow();
  // With no row selected, the row of the active cell is the one deleted.
  if (first < 1) first = SS1.row();
  if (last < 0) last = first;
  if (first < 1 || last < first) return;
  if (app().MsgBox(last > first ? "Delete selected rows" : "Delete row", ui::vbOKCancel,
                   "Delete Rows") != ui::vbOK) {
    SS1.SetActiveCell(first, 1);
    SS1.SetFocus();
    return;
  }
  last = std::min(last, SS1.maxRow());
  if (last >= first) SS1.DeleteRange(first, 1, last, 2, 3);
  // Deleting rows 3 to 5 takes 5 - 3 + 1 = 3 off the count. At least one row stays, blank if the
  // last was deleted.
  SS1.setMaxRow(std::max(1, SS1.maxRow() - std::max(0, last - first + 1)));
  changed_ = true;
}

void IndexNos::SortINums() {
  changed_ = true;
  if (SS1.maxRow() < 2) return;
  app().setMousePointer(ui::vbHourglass);
  showRows(upkeep::SortINums(rows()));
  // Sorting drops blank rows, so two blank rows leave none to select.
  if (SS1.maxRow() > 0) {
    SS1.SetActiveCell(1, 1);
    SS1.SetSelection(1, 1, 1, 1);
  }
  app().setMousePointer(ui::vbDefault);
}

// Answers true only once the file is written. changed_ is cleared at that point and not before, so
// after a failed save closing asks again.
bool IndexNos::SaveIndexNos() {
  // The rows shown of a list that could not be read are not the list: never saved over it.
  if (unread_) {
    app().MsgBox(
        "Indexnos.dat could not be read when this list was opened, so the list is not "
        "saved over it.",
        ui::vbOKOnly, kListTitle);
    return false;
  }
  try {
    upkeep::SaveIndexNos(folder_, rows());
  } catch (...) {
    bool ok = true;
    core::ShowError(sys_.errors, ok);
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  services::ShowSaved(sys_, false);
  app().setMousePointer(ui::vbDefault);
  changed_ = false;
  return true;
}

void IndexNos::printIndexNos() {
  reports::PrintWithProgress(sys_, kListTitle, [this] { printList(ui::printer()); });
}

void IndexNos::printList(ui::Printer& p) {
  p.setOrientation(state_.PageOrientation);
  p.setFontName(state_.Font1Name);
  p.setFontSize(rt::val(state_.Font1Size));
  p.setFontBold(state_.Font1Bold);
  p.setFontItalic(state_.Font1Italic);
  // The heading is bold in either case; this tells it whether to switch bold off again for the
  // rows.
  const bool bold = p.fontBold();
  app().setMousePointer(ui::vbHourglass);
  const reports::PageMargins m = reports::MarginsInForce(state_);
  // The right and bottom margins are shares of the page, the left and top ones lengths: a width of
  // 10000 with 0.95 and 500 gives 9000.
  const double w = std::round(p.scaleWidth() * m.right - m.left);
  const double h = std::round(p.scaleHeight() * m.bottom - m.top);
  // The negative origin puts position 0 at the margin, so all later positions count from there.
  p.setScaleLeft(-m.left);
  p.setScaleTop(-m.top);
  const double lh = std::round(std::round(p.TextHeight("R")) * 1.3);
  const auto lines = static_cast<std::int64_t>(h / lh) - state_.BottomMarginLines;
  double x[5];
  const double shares[5] = {0.1, 0.2, 0.5, 0.6, 0.7};
  // The first four positions carry two date and index pairs side by side; the fifth is for the
  // page number.
  for (int i = 0; i < 5; ++i) x[i] = std::round(shares[i] * w);
  int page = 1;
  std::int64_t line = 0;
  const auto heading = [&] {
    if (!bold) p.setFontBold(true);
    p.setCurrentY(0);
    p.setCurrentX(x[0]);
    p.Print("ZERB Portfolio Manager", false);
    p.setCurrentX(x[4]);
    p.Print("Page  " + rt::str(page));
    p.setCurrentX(x[0]);
    p.Print("INDEX NUMBERS LIST");
    p.Print();
    if (!bold) p.setFontBold(false);
    line = 5;
    p.setCurrentY(static_cast<double>(line) * lh);
  };
  heading();
  for (int r = 1; r <= SS1.maxRow(); r += 2) {
    p.setCurrentX(x[0]);
    p.Print(SS1.textRC(r, 1), false);
    p.setCurrentX(x[1]);
    // The line is ended here only when an odd last row has no partner to print beside it.
    p.Print(SS1.textRC(r, 2), r + 1 > SS1.maxRow());
    if (r + 1 <= SS1.maxRow()) {
      p.setCurrentX(x[2]);
      p.Print(SS1.textRC(r + 1, 1), false);
      p.setCurrentX(x[3]);
      p.Print(SS1.textRC(r + 1, 2));
    }
    ++line;
    p.setCurrentY(static_cast<double>(line) * lh);
    // The bottom-margin lines come off the page a second time here, as the printed pages show.
    if (line >= lines - state_.BottomMarginLines && r + 2 <= SS1.maxRow()) {
      p.NewPage();
      ++page;
      heading();
    }
  }
  p.EndDoc();
}

}  // namespace upkeep
