#include "txnlist/cell_edit.h"

#include <cmath>
#include <optional>

#include "core/entry.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/text_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "services/picker.h"
#include "services/portfolio_list.h"
#include "services/system.h"
#include "txnlist/list_look.h"
#include "txnlist/list_model.h"
#include "txnlist/list_save.h"
#include "txnlist/recalc_row.h"

namespace txnlist {

namespace {

constexpr int kRowColumns = 35;

bool NumberColumn(int col) {
  return (col >= 7 && col <= 9) || (col >= 11 && col <= 13) || (col >= 15 && col <= 20) ||
         (col >= 22 && col <= 29);
}

// A cell stored as an amount takes none at or past the stored amounts' limit: the list would
// call its record damaged when it next reads it.
bool PastAmountLimit(int col, std::string_view text) {
  return TradingNumberField(col) == core::NumberField::Money &&
         !core::AmountOfNumber(ReadCell(text));
}

}  // namespace

CellVerdict CheckTradingCell(int col, std::string_view text) {
  CellVerdict v;
  v.text = std::string(text);
  const std::string trimmed = rt::trim(text);
  auto refuse = [&](const char* message) {
    v.accepted = false;
    v.message = message;
    return v;
  };
  v.accepted = true;
  if (col == 3) {
    const std::string type = rt::upper(trimmed);
    if (type != "B" && type != "1" && type != "2" && type != "3")
      return refuse("Invalid Transaction Type");
  } else if (col == 4) {
    if (!rt::isDate(text)) return refuse("Not a valid date");
  } else if (col == 10 || col == 14 || col == 21) {
    if (trimmed.empty()) {
      v.askRemoval = true;
    } else if (!rt::isDate(text)) {
      return refuse("Not a valid date");
    }
  } else if (NumberColumn(col)) {
    if (trimmed.empty()) {
      v.text = "0";
    } else if (!core::TypedNumberFits(text, TradingNumberField(col))) {
      return refuse("Data must be numeric.");
    } else if (PastAmountLimit(col, text)) {
      return refuse(core::kAmountTooLarge.data());
    }
  } else if (col == 5 || col == 6 || col == 35) {
    // Any text stands here, but a number the save cannot hold in its field is refused; the
    // units are also read as the number a text starts with.
    const core::NumberField field = TradingNumberField(col);
    if (rt::isNumeric(text) ? !core::TypedNumberFits(text, field)
                            : col == 6 && !core::FieldNumber(text, field))
      return refuse("Data must be numeric.");
    if (col == 6 && PastAmountLimit(col, text)) return refuse(core::kAmountTooLarge.data());
  }
  return v;
}

bool TradingRecalcColumn(int col) {
  return (col >= 2 && col <= 18) || (col >= 20 && col <= 25) || (col >= 27 && col <= 29) ||
         col == 34 || col == 35;
}

TradingCellEditing::TradingCellEditing(services::System& sys, ui::Grid& grid, Hooks hooks)
    : sys_(sys), grid_(grid), hooks_(std::move(hooks)) {
  grid_.GridKeyPress = [this](int& key) { keyPress(key); };
  grid_.EditStart = [this](std::string&, bool& cancel) { editStart(cancel); };
  grid_.EditEnd = [this](std::string& text, bool& cancel) { editEnd(text, cancel); };
  grid_.AfterEdit = [this] { afterEdit(); };
  grid_.CellDoubleClick = [this](int row, int col) { doubleClick(row, col); };
}

// The pick is written into the cell later, by the picker: the cell counts as edited from now
// on, so that whatever it then holds is what the save writes.
void TradingCellEditing::picked(int row, int col) {
  hooks_.changed();
  if (hooks_.cellsChanged) hooks_.cellsChanged(row, {col});
}

// A total row or the empty row after the list stands for no record: a pick shown there would
// look taken, yet no save writes it. The picker still opens; its pick goes nowhere.
services::PickTarget TradingCellEditing::pickInto(int row, int col) {
  if (ItemOf(grid_, row) != 0) return services::PickTarget::cell(grid_, row, col);
  return services::PickTarget::handBack(grid_.form(), grid_.textRC(row, col),
                                        [](const services::PickFields&) {});
}

void TradingCellEditing::doubleClick(int row, int col) {
  if (!hooks_.editable()) return;
  core::State& s = sys_.state;
  if (col == 2 && row >= 1) {
    grid_.SetActiveCell(row, col);
    if (lists::AskForCode(sys_, false, pickInto(row, col))) picked(row, col);
  } else if (col == 31 && row >= 1) {
    // Another portfolio's H.I.N list closes first; where it stays, the cell keeps its slot.
    if (!services::CloseOtherPortfolios(sys_, lists::BrokerH::kPickerName)) return;
    grid_.SetActiveCell(row, col);
    s.BrokerNumber = rt::trim(grid_.textRC(row, col));
    s.BrokerPickMode = true;
    s.CallSource = "TransList";
    sys_.pickers.ask(lists::BrokerH::kPickerName, pickInto(row, col));
    if (sys_.showForm("BrokerH")) picked(row, col);
  } else {
    s.BrokerPickMode = false;
  }
}

void TradingCellEditing::keyPress(int& key) {
  if (key != 13 || grid_.editing() || !hooks_.editable()) return;
  if (grid_.col() < 2) return;
  grid_.StartCellEdit(false, true, false);
  key = 0;  // the Enter that opened the edit must not close it
}

void TradingCellEditing::editStart(bool& cancel) {
  row_ = grid_.row();
  col_ = grid_.col();
  // The empty row after the totals stands for no record: text typed there would count as a
  // change that no save writes.
  allowed_ = grid_.rowHeight(row_) == hooks_.normalRowHeight() && col_ != 1 && col_ != 19 &&
             ItemOf(grid_, row_) != 0;
  before_ = grid_.textRC(row_, col_);
  // The grid repaints what changes by itself: no switching of its painting is needed.
  if (!allowed_) cancel = true;
}

void TradingCellEditing::editEnd(std::string& text, bool& cancel) {
  if (!allowed_) return;
  grid_.SetSelection(row_, col_, row_, col_);
  grid_.SetFillPattern(1, kEditedShade, kEditedShade);
  ui::Application& app = sys_.app;
  CellVerdict v = CheckTradingCell(col_, text);
  if (v.accepted && v.askRemoval &&
      app.MsgBox(kDateRemovedQuestion, ui::vbYesNo, "Edit") != ui::vbYes)
    v.accepted = false;
  if (!v.accepted) {
    if (!v.message.empty()) app.MsgBox(v.message, ui::vbOKOnly, "Edit");
    cancel = true;
    if (col_ != 3) grid_.SetFocus();
    return;
  }
  text = v.text;
  pending_ = TradingRecalcColumn(col_);
  // An edit whose row is worked out again counts once that has succeeded.
  if (!pending_) {
    hooks_.changed();
    if (hooks_.cellsChanged) hooks_.cellsChanged(row_, {col_});
  }
  allowed_ = false;
}

void TradingCellEditing::afterEdit() {
  if (!pending_) return;
  std::vector<std::string> cells(kRowColumns);
  for (int c = 1; c <= kRowColumns; ++c)
    cells[static_cast<std::size_t>(c - 1)] = grid_.textRC(row_, c);
  const TradingRowRecalc how{sys_.state, [this] { return AskUnitsChanged(sys_); }};
  const std::vector<int> changed = AfterTradingEdit(cells, col_, how);
  if (changed.empty()) {
    // A figure past the stored amounts' limit: told, and the cell as it was before the edit.
    pending_ = false;
    grid_.setTextRC(row_, col_, before_);
    sys_.app.MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, "Edit");
    grid_.SetActiveCell(row_, col_);
    return;
  }
  hooks_.changed();
  for (int c = 1; c <= kRowColumns; ++c)
    if (grid_.textRC(row_, c) != cells[static_cast<std::size_t>(c - 1)])
      grid_.setTextRC(row_, c, cells[static_cast<std::size_t>(c - 1)]);
  for (int c : changed) {
    grid_.SetSelection(row_, c, row_, c);
    grid_.SetFillPattern(1, kEditedShade, kEditedShade);
  }
  pending_ = false;
  if (hooks_.cellsChanged) hooks_.cellsChanged(row_, changed);
  // Marking a changed cell selects it: the edited cell is made active once they are all marked.
  grid_.SetActiveCell(row_, col_);
}

IndustryClassBox::IndustryClassBox(services::System& sys, ui::Grid& grid, ui::ComboBox& box)
    : grid_(grid), box_(box), sys_(sys) {
  grid_.CellClick = [this](int row, int col) {
    if (row == 0) {
      sys_.app.SendKeys("{DOWN}{UP}");
      return;
    }
    if (col == 35 && core::EntryIsNumeric(rt::trim(grid_.textRC(row, col))) &&
        !rt::trim(grid_.textRC(row, col)).empty())
      show(row, col);
    else hide();
  };
  grid_.SelectionChange = [this] {
    if (grid_.col() == 35 && grid_.row() != 0) show(grid_.row(), 35);
    else hide();
  };
  grid_.GridKeyUp = [this](int key, int) {
    if (key != 9 && key != 37 && key != 39) return;
    if (grid_.col() == 35 && grid_.row() != 0) show(grid_.row(), 35);
    else hide();
  };
}

void IndustryClassBox::fill() {
  const std::string path = core::SharedList::IndustryClasses(sys_.state).path();
  std::optional<files::TextReader> in;
  try {
    // Missing, the list offers no classes; one whose look or opening was refused is told.
    if (!files::fileIsThere(path) && !files::folderExists(path)) return;
    in.emplace(path);
  } catch (...) {
    sys_.ShowError();
    return;
  }
  box_.AddItem("Industry Classification Types");
  try {
    while (!in->eof()) {
      const double number = in->readNumber();
      const std::string name = in->readItem();
      // An id beyond every number's range (read as an infinity) is a damaged line, which the
      // list's own window names: it is no class to offer.
      if (std::isfinite(number)) box_.AddItem(rt::format(number, "000") + "   " + rt::trim(name));
    }
  } catch (...) {
    // A class list that cannot be read names no classes past what was read.
  }
  box_.setListIndex(0);
}

void IndustryClassBox::show(int row, int col) {
  if (box_.listCount() == 0 || row == 0) return;
  const std::string text = rt::trim(grid_.textRC(row, col));
  int found = -1;
  if (!text.empty()) {
    for (int i = 1; i < box_.listCount(); ++i)
      if (box_.List(i).substr(0, 3) == text) {
        found = i;
        break;
      }
  }
  if (found > 0) {
    box_.setListIndex(found);
    box_.setVisible(true);
  } else {
    if (text.empty()) box_.setListIndex(0);
    box_.setVisible(false);
  }
}

void IndustryClassBox::hide() { box_.setVisible(false); }

}  // namespace txnlist
