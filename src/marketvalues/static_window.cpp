/*
 * Shows the static values in a two-column grid, checks each amount as it is typed and writes the
 * rows back. Load sizes the window and fills the grid; the menus and grid events then work on the
 * cells, which hold the only copy of the edited rows until SaveList collects them. Three members
 * link the steps: listChanged_ decides whether closing asks to save, asRead_ lets a save notice
 * that the file has changed since it was read, and unreadable_ blocks saving after a failed read.
 */
#include "marketvalues/static_window.h"

#include <algorithm>

#include "core/damage.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "marketvalues/static_values.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {
constexpr const char* kTitle = "Static Market Values";

constexpr const char* kDamagedShown =
    "They are shown as they stand, give no market value and are saved as they stand unless "
    "you change or delete them.";
// The same pattern as in StaticAmountText, so amounts filled from the file and amounts typed later
// look alike.
constexpr const char* kAmountPattern = "#######.00##";
constexpr const char* kAddedRowsPattern = "#,##0.00##";

bool numeric(const std::string& text, double& value) {
  // Asked first because tryNumber can throw on a number too large to represent; here such text is
  // just not a number. On false, value is left untouched.
  if (core::NumberBeyondRange(text)) return false;
  const auto v = rt::tryNumber(text);
  if (v) value = *v;
  return v.has_value();
}
}  // namespace

StaticMV::StaticMV(services::System& sys) : ui::Form("StaticMV"), sys_(sys) {
  setCaption("Static Market Values List");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  Label1.setCaption(
      "Market values that dont change often can be entered in this list - the system will use "
      "these values when creating a market value list");
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.setBackStyleOpaque(false);
  Label1.move(90, 45, 4110, 870);
  SS1.move(90, 945, 4155, 3800);
  setOuterSize(4290, 5400);

  Load = [this] {
    core::State& s = sys_.state;
    services::RecordTask(sys_, *this, "StaticMV");
    s.HelpContextId = "";
    const int room = static_cast<int>(s.ChildFormHeight);
    // The grid takes the height the window leaves it; the width holds it whole.
    const int outside = room > 0 ? room : 5400;
    // A first height worked out from the frame, before the window has its final size; it is set
    // again from scaleHeight once setOuterSize has run. The floor of 300 keeps the grid's height
    // positive in a very low window.
    SS1.setHeight(std::max(300, outside - frameHeight() - 200 - (Label1.top() + Label1.height())));
    move(0, 0, width(), height());
    setOuterSize(4290, outside);
    SS1.setHeight(std::max(300, scaleHeight() - 200 - (Label1.top() + Label1.height())));
    if (s.GridZoom >= 10 && s.GridZoom <= 400) SS1.setViewScale(static_cast<int>(s.GridZoom));
    SS1.setMaxCol(2);
    SS1.setMaxRow(1);
    SS1.setColText(1, "Code");
    SS1.setColText(2, "Amount");
    const int width = static_cast<int>(rt::roundEven(SS1.width() * 0.38));
    SS1.setColWidthTwips(1, width);
    SS1.setColWidthTwips(2, width);
    ShowStaticValuesList();
    listChanged_ = false;
    alignAll();
    // alignAll leaves the whole list selected, so the selection is put back on the first cell
    // last.
    SS1.SetSelection(1, 1, 1, 1);
  };

  smvSave.Click = [this] { SaveList(); };
  smvPrint.Click = [this] {
    SS1.setPrintHeader("&B &U &L Static Market Values List                 &D");
    try {
      SS1.PrintSheet(true);
    } catch (const rt::Error&) {
      sys_.ShowError();  // no printer, or one that failed: the list stays as it is
    }
  };
  smvAdd.Click = [this] {
    SS1.setMaxRow(SS1.maxRow() + 1);
    alignAll();
    // The amounts show in the thousands form from here on; the save writes them without the
    // separator, which would end the amount for every reader.
    SS1.SetSelection(1, 2, SS1.maxRow(), 2);
    SS1.setSelectionFormat(kAddedRowsPattern);
    // Every amount is rewritten, not just the new row's: 1234.5 becomes "1,234.50". A damaged
    // amount is passed over and keeps its text.
    for (int r = 1; r <= SS1.maxRow(); ++r) {
      const std::string amount = SS1.textRC(r, 2);
      double value = 0;
      if (!DamagedStaticAmount(amount) && numeric(rt::trim(amount), value))
        SS1.setTextRC(r, 2, rt::format(value, kAddedRowsPattern));
    }
    SS1.SetSelection(SS1.maxRow(), 1, SS1.maxRow(), 1);
  };
  smvDel.Click = [this] { DelSMV(); };
  smvSort.Click = [this] { SS1.SortRange(1, 1, SS1.maxRow(), SS1.maxCol(), true, 1); };

  // What is left in text is what the cell takes, so a refusal works by putting the cell's present
  // text back into it. The list counts as changed even after a refused edit.
  SS1.EditEnd = [this](std::string& text, bool&) {
    listChanged_ = true;
    if (SS1.editCol() == 1) {
      text = rt::upper(text);
    } else if (SS1.editCol() == 2) {
      double value = 0;
      const bool number = numeric(text, value);
      if (core::NumberBeyondRange(text) || (number && !core::AmountOfNumber(value))) {
        // A number no amount can hold would be a damaged line of the file once saved.
        app().MsgBox(std::string(core::kAmountTooLarge));
        text = SS1.textRC(SS1.editRow(), 2);
        SS1.SetFocus();
      } else if (number) {
        // After Add Row the cells carry the thousands format, so 1234.5 shows as "1,234.50"; a
        // cell without a format of its own gets "1234.50".
        const std::string& shown = SS1.cellStyle(SS1.editRow(), 2).numberFormat;
        text = shown.empty() ? StaticAmountText(value) : rt::format(value, shown);
      } else if (!rt::trim(text).empty()) {
        // A blank amount does not get here: it is accepted, and its row is left out when the list
        // is saved.
        app().MsgBox("Price must be numeric.");
        text = SS1.textRC(SS1.editRow(), 2);  // refused: the cell keeps what it held
        SS1.SetFocus();
      }
    }
  };
  // Rows come only from Add Row: an edit ended in the last row, with Enter or Tab, keeps
  // its cell.
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing()) return;
    // Enter on a resting cell opens it for editing; clearing the key keeps it from also acting as
    // a move down.
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };
  SS1.setEnterMovesDown(true);  // above the last row, as in the market prices
  SS1.CellRightClick = [this](int row, int) {
    if (row == 0) return;
    // Widened to both columns so that the selection shows the whole rows DelSMV will remove.
    SS1.SetSelection(SS1.selStartRow(), 1, SS1.selEndRow(), 2);
    // The popup is the Edit menu itself, so these two entries are hidden just while it is open and
    // must be shown again afterwards, or the menu bar would lose them.
    smvAdd.setVisible(false);
    smvSort.setVisible(false);
    PopupMenu(smvEdit);
    smvAdd.setVisible(true);
    smvSort.setVisible(true);
  };
  QueryUnload = [this](int& cancel, int mode) {
    // A list that was not written keeps its window, so the changes are not lost.
    if (listChanged_ &&
        app().MsgBox("List has changed. Save changes?", ui::vbYesNo, kTitle) == ui::vbYes &&
        !SaveList() && services::KeepAfterFailedSave(sys_, mode, "the static values list", kTitle))
      cancel = 1;
  };
  Unload = [this](int&) { services::ForgetTask(sys_, *this); };
}

// Works through the selection and leaves every row selected, so callers set the selection they
// want afterwards.
void StaticMV::alignAll() {
  SS1.SetSelection(1, 1, SS1.maxRow(), 2);
  SS1.SetAlignment(4, false, 2);
}

void StaticMV::ShowStaticValuesList() {
  std::vector<StaticPair> pairs;
  std::vector<core::Damage> damaged;
  try {
    // Noted before the read: a save between the two makes this window's save refuse, never pass.
    core::ReadShared(StaticValuesPath(sys_.state), asRead_);
    pairs = ReadStaticPairs(StaticValuesPath(sys_.state), damaged);
  } catch (const rt::Error&) {
    // Nothing in this class clears this again, so a window whose read failed refuses to save for
    // as long as it is open.
    unreadable_ = true;
    sys_.ShowError();
    return;
  }
  // Filling starts at the grid's last row, so the grid must be down to one empty row beforehand.
  // Each pair adds a row after itself: three pairs fill rows 1 to 3 and leave row 4 blank for a
  // new entry.
  int row = SS1.maxRow();
  for (const StaticPair& pair : pairs) {
    SS1.setTextRC(row, 1, rt::upper(pair.code));
    SS1.setTextRC(row, 2,
                  DamagedStaticAmount(pair.amount) ? pair.amount
                                                   : rt::formatText(pair.amount, kAmountPattern));
    SS1.setMaxRow(++row);
  }
  if (!damaged.empty())
    app().MsgBox(core::LineDamageMessage("StaticMV.dat", damaged, kDamagedShown), ui::vbOKOnly,
                 kTitle);
}

bool StaticMV::SaveList() {
  if (unreadable_) {
    app().MsgBox(core::SharedList::StaticValues(sys_.state).unreadMessage(), ui::vbOKOnly, kTitle);
    return false;
  }
  std::vector<StaticPair> rows;
  for (int r = 1; r <= SS1.maxRow(); ++r) rows.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2)});
  try {
    const core::SharedList list = core::SharedList::StaticValues(sys_.state);
    // False means the file is no longer as asRead_ recorded it. Yes then drops the edits and shows
    // the file's present list; No keeps them in the grid. Either way nothing was written, so the
    // result is false.
    if (!list.replace(asRead_, StaticValuesText(rows))) {
      if (app().MsgBox(list.changedMessage(), ui::vbYesNo, kTitle) == ui::vbYes) {
        // Emptied and cut to one row first, because ShowStaticValuesList writes on from the last
        // row.
        SS1.DeleteRange(1, 1, SS1.maxRow(), 2, 3);
        SS1.setMaxRow(1);
        ShowStaticValuesList();
        listChanged_ = false;
      }
      return false;
    }
  } catch (const rt::Error&) {
    sys_.ShowError();
    return false;
  }
  listChanged_ = false;
  return true;
}

void StaticMV::DelSMV() {
  const int first = SS1.selStartRow();
  const int last = std::max(first, SS1.selEndRow());
  std::string question;
  if (first == last) {
    SS1.SetActiveCell(first, 1);
    question = "Delete row " + std::to_string(first) + " ?";
  } else {
    question = "Delete items " + std::to_string(first) + " to " + std::to_string(last) + " ?";
  }
  if (app().MsgBox(question, ui::vbOKCancel, "Delete Rows") != ui::vbOK) return;
  SS1.DeleteRange(first, 1, last, 2, 3);
  listChanged_ = true;
  // Deleting rows 2 to 4 of 10 leaves 7. The grid keeps at least one row, even when all were
  // deleted.
  SS1.setMaxRow(std::max(1, SS1.maxRow() - (last - first + 1)));
  SS1.SetFocus();
  // The cursor stays at the first deleted position, or goes to the new last row when that position
  // is gone: after deleting 8 to 10 of 10 it lands on row 7.
  const int row = first >= 1 && first <= SS1.maxRow() ? first : SS1.maxRow();
  SS1.SetActiveCell(row, 1);
}

}  // namespace marketvalues
