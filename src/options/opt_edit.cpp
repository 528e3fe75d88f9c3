#include "options/opt_edit.h"

#include <algorithm>
#include <cmath>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/state.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "options/opt_list.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/portfolio_list.h"
#include "services/system.h"
#include "txnlist/list_look.h"
#include "txnlist/list_save.h"
#include "txnlist/recalc_row.h"

namespace options {

namespace {

bool dateColumn(int col) { return col == 3 || col == 5 || col == 20; }
bool numberColumn(int col) {
  return col == 6 || (col >= 8 && col <= 12) || col == 19 || (col >= 21 && col <= 24) || col == 26;
}
// Columns the edit leaves unchecked, which the recalculation and the save still read as numbers:
// letters in the total or the units per contract recompute the row from nothing.
bool uncheckedNumberColumn(int col) { return col == 13 || col == 14 || (col >= 15 && col <= 17); }
bool upperColumn(int col) { return col == 2 || col == 4 || col == 27; }
// What the save reads a number column into: the link a 16-bit number, the bank and broker a
// text of the number, the amounts money.
core::NumberField numberField(int col) {
  if (col == 26) return core::NumberField::Integer;
  if (col == 14 || col == 17) return core::NumberField::Single;
  if (col == 21 || col == 22 || col == 24) return core::NumberField::Double;
  return core::NumberField::Money;
}

double num(const std::string& text) {
  try {
    return txnlist::CellNumber(text);
  } catch (...) {
    return 0;  // a text no check passed (a total row, a refused edit) counts as nothing
  }
}
double round4(double v) { return rt::roundEven(v, 4); }
double cents(double v) { return rt::roundEven(v, 2); }

char lastOf(const std::string& type) { return type.empty() ? ' ' : type.back(); }
bool adding(char last) { return last == 'B' || last == 'C' || last == 'P'; }

}  // namespace

OptCellVerdict CheckOptionCell(int col, std::string_view typed) {
  OptCellVerdict v;
  std::string text(typed);
  if (upperColumn(col)) text = rt::upper(text);
  if (dateColumn(col) && !rt::parseDate(rt::trim(text))) {
    v.message = "Not a valid date";
    return v;
  }
  if (numberColumn(col) && !rt::trim(text).empty() &&
      !core::TypedNumberFits(text, numberField(col))) {
    v.message = "Data must be numeric.";
    return v;
  }
  // Any other text stands as typed there, read as the number it starts with; only a number its
  // field cannot hold is refused.
  if (uncheckedNumberColumn(col) &&
      !(rt::isNumeric(text) ? core::TypedNumberFits(text, numberField(col))
                            : core::FieldNumber(text, numberField(col)).has_value())) {
    v.message = "Data must be numeric.";
    return v;
  }
  // A figure stored as money is held to the amounts' limit, as in the trading list: the totals
  // and the save add it to others.
  if ((numberColumn(col) || uncheckedNumberColumn(col)) &&
      numberField(col) == core::NumberField::Money && !rt::trim(text).empty() &&
      !core::AmountOfNumber(txnlist::ReadCell(text))) {
    v.message = std::string(core::kAmountTooLarge);
    return v;
  }
  v.accepted = true;
  v.text = std::move(text);
  return v;
}

bool OptionAfterEditColumn(int col) {
  return col == 2 || col == 3 || col == 5 || col == 6 || col == 7 || (col >= 9 && col <= 25) ||
         col == 27;
}

std::vector<int> AfterOptionEdit(std::vector<std::string>& cells, int col,
                                 const std::string& priceFormat,
                                 const std::function<int()>& askUnits) {
  auto cell = [&](int c) -> std::string& { return cells[static_cast<std::size_t>(c - 1)]; };
  std::string& edited = cell(col);
  const bool blank = rt::trim(edited).empty();
  switch (col) {
    case 2:
    case 27: edited = rt::upper(rt::trim(edited)); return {col};
    case 3:
    case 5:
    case 20:
      if (auto d = rt::parseDate(rt::trim(edited))) edited = core::ShortDate(*d);
      return {col};
    case 6:
    case 19:
    case 22:
    case 23:
      if (!blank) edited = rt::format(num(edited), kAmountFormat);
      return {col};
    case 21:
      if (!blank) edited = rt::format(num(edited), "######.0#");
      return {col};
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15: break;
    default: return {col};
  }
  const std::string type = rt::trim(cell(4));
  const char last = lastOf(type);
  const double C = round4(num(cell(9))), K = round4(num(cell(11))), G = round4(num(cell(12))),
               U = round4(num(cell(15)));
  double P = num(cell(10)), T = round4(num(cell(13))), A = num(cell(14));
  double TU = 0, AU = 0;
  std::vector<int> marked;
  const auto units = [&] {
    TU = round4(C * U);
    if (TU != 0) AU = T / TU;
  };
  const auto priceFromTotal = [&] {
    if (adding(last)) P = (T - K - G) / C;
    else if (last == 'S') P = (T + K + G) / C;
  };
  if (col == 9) {
    const int answer = askUnits ? askUnits() : 0;
    if (answer == 1) {
      if (C != 0) {
        priceFromTotal();
        A = T / C;
      }
      marked = {9, 10, 14};
    } else if (answer == 2) {
      if (adding(last)) T = round4(C * P) + (K + G);
      else if (last == 'S') T = round4(C * P) - (K + G);
      T = cents(T);
      if (C != 0) A = T / C;
      marked = {9, 13, 14};
    } else {
      // The question closed unanswered (the session ending): nothing is worked out again, and
      // the row keeps its figures beside the contracts typed.
      return {9};
    }
    units();
    marked.insert(marked.end(), {16, 17});
  } else if (col >= 10 && col <= 12) {
    if (type == "CB" || type == "PB") T = round4(C * P) + (K + G);
    else if (type == "WP" || type == "WC" || type == "CS" || type == "PS")
      T = round4(C * P) - (K + G);
    T = cents(T);
    if (C != 0) A = T / C;
    units();
    marked = {col, 13, 14, 17};
  } else if (col == 13) {
    if (C != 0) {
      priceFromTotal();
      A = T / C;
      marked = {13, 10, 14};
    }
    units();
    marked.push_back(17);
  } else {  // 15
    units();
    marked = {15, 16};
  }
  cell(9) = core::FormatQty(C);
  cell(10) = rt::format(P, priceFormat);
  cell(11) = rt::format(K, priceFormat);
  cell(12) = rt::format(G, priceFormat);
  cell(13) = rt::format(T, kAmountFormat);
  cell(14) = rt::format(A, kAverageFormat);
  cell(15) = core::FormatQty(U);
  cell(16) = core::FormatQty(TU);
  cell(17) = rt::format(AU, kAverageFormat);
  return marked;
}

std::vector<int> CheckPL(ui::Grid& grid, const core::State& state) {
  std::vector<int> rows;
  for (int r = 3; r <= grid.maxRow(); ++r) {
    if (grid.textRC(r, 1).empty() || rt::trim(grid.textRC(r, 2)).empty()) continue;
    const std::string t = rt::trim(grid.textRC(r, 4));
    double d = 0;
    if (t == "CS" || t == "PS" || t == "CE" || t == "PE")
      d = num(grid.textRC(r, 13)) - num(grid.textRC(r, 19));
    else if (t == "BC" || t == "BP") d = num(grid.textRC(r, 19)) - num(grid.textRC(r, 13));
    else continue;
    d = round4(d);
    grid.setTextRC(r, 23, rt::format(d, kAmountFormat));
    grid.SetSelection(r, 23, r, 23);
    grid.SetFont(rt::trim(state.Font2Name), txnlist::Font2Size(state), false, false, false, false,
                 d < 0 ? kDarkRed : 0);
    rows.push_back(r);
  }
  return rows;
}

// ---- the grid's events

OptionCellEditing::OptionCellEditing(services::System& sys, ui::Grid& grid, Hooks hooks)
    : sys_(sys), grid_(grid), hooks_(std::move(hooks)) {
  grid_.GridKeyPress = [this](int& key) { keyPress(key); };
  grid_.EditStart = [this](std::string&, bool& cancel) { editStart(cancel); };
  grid_.EditEnd = [this](std::string& text, bool& cancel) { editEnd(text, cancel); };
  grid_.AfterEdit = [this] { afterEdit(); };
  grid_.CellDoubleClick = [this](int row, int col) { doubleClick(row, col); };
  grid_.CellClick = [this](int row, int) {
    if (row == 0) sys_.app.SendKeys("{DOWN}{UP}");
  };
}

void OptionCellEditing::keyPress(int& key) {
  if (key != 13 || grid_.editing() || !hooks_.editable()) return;
  if (grid_.col() < 2) return;
  grid_.StartCellEdit(false, true, false);
  key = 0;
}

// Only transaction rows are edited: a row typed below the list would have no record to go to.
void OptionCellEditing::editStart(bool& cancel) {
  row_ = grid_.row();
  col_ = grid_.col();
  allowed_ = hooks_.editable() && grid_.rowHeight(row_) == hooks_.normalRowHeight() && col_ != 1 &&
             col_ != 22 && !rt::trim(grid_.textRC(row_, 1)).empty();
  if (!allowed_) cancel = true;
  before_ = grid_.textRC(row_, col_);
}

void OptionCellEditing::editEnd(std::string& text, bool& cancel) {
  if (!allowed_) return;
  grid_.SetSelection(row_, col_, row_, col_);
  grid_.SetFillPattern(1, txnlist::kEditedShade, txnlist::kEditedShade);
  const OptCellVerdict v = CheckOptionCell(col_, text);
  if (!v.accepted) {
    sys_.app.MsgBox(v.message, ui::vbOKOnly, "Edit");
    cancel = true;
    grid_.SetFocus();
    return;
  }
  text = v.text;
  pending_ = OptionAfterEditColumn(col_);
  if (!pending_ && hooks_.cellsChanged) hooks_.cellsChanged(row_, {col_});
  allowed_ = false;
}

void OptionCellEditing::afterEdit() {
  if (!pending_) return;
  pending_ = false;
  std::vector<std::string> cells(kOptColumns);
  for (int c = 1; c <= kOptColumns; ++c)
    cells[static_cast<std::size_t>(c - 1)] = grid_.textRC(row_, c);
  const std::vector<std::string> before = cells;
  std::string typedDate;
  if (col_ == 3 || col_ == 20) {
    if (auto d = rt::parseDate(rt::trim(cells[static_cast<std::size_t>(col_ - 1)])))
      typedDate = rt::toKey(*d);
  }
  std::vector<int> changed = AfterOptionEdit(cells, col_, sys_.state.PriceFormat, [this] {
    sys_.state.DialogCode = 0;
    sys_.showModal("Recalc");
    return static_cast<int>(sys_.state.DialogCode);
  });
  // A figure worked out past the amounts' limit is told, and the cell is as it was before the
  // edit, as in the trading list.
  for (int c = 9; c <= 17; ++c) {
    if (numberField(c) == core::NumberField::Money &&
        !core::AmountOfNumber(txnlist::ReadCell(cells[static_cast<std::size_t>(c - 1)]))) {
      grid_.setTextRC(row_, col_, before_);
      sys_.app.MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, "Edit");
      grid_.SetActiveCell(row_, col_);
      return;
    }
  }
  // Only the recomputation's own columns are shaded; every cell whose text changed is stored.
  const std::vector<int> shaded = changed;
  for (int c = 1; c <= kOptColumns; ++c) {
    const std::string& now = cells[static_cast<std::size_t>(c - 1)];
    if (grid_.textRC(row_, c) != now) grid_.setTextRC(row_, c, now);
    if (now != before[static_cast<std::size_t>(c - 1)] &&
        std::find(changed.begin(), changed.end(), c) == changed.end())
      changed.push_back(c);
  }
  for (int c : shaded) {
    grid_.SetSelection(row_, c, row_, c);
    grid_.SetFillPattern(1, txnlist::kEditedShade, txnlist::kEditedShade);
  }
  grid_.SetActiveCell(row_, col_);
  if (!typedDate.empty() && hooks_.dateChanged)
    hooks_.dateChanged(row_, col_, cells[static_cast<std::size_t>(col_ - 1)], typedDate);
  if (hooks_.cellsChanged) hooks_.cellsChanged(row_, changed);
}

void OptionCellEditing::rowsMoving() {
  // Only a session this list asked for: another window may have asked the same picker since.
  sys_.pickers.cancel(lists::ASXList::kPickerName, grid_.form());
  sys_.pickers.cancel(lists::BrokerH::kPickerName, grid_.form());
}

// A code cell picks from the codes list on every row and in every mode of the window: the pick
// is written into the cell, and only an item row of the editable list counts it as a change to
// save. The broker column of an item row of the editable list picks a H.I.N and broker slot into
// its own cell; the buy cost column picks nothing.
void OptionCellEditing::doubleClick(int row, int col) {
  core::State& s = sys_.state;
  if (col == 2 && row >= 1) {
    grid_.SetActiveCell(row, col);
    if (lists::AskForCode(sys_, false, services::PickTarget::cell(grid_, row, col)) &&
        hooks_.cellsChanged)
      hooks_.cellsChanged(row, {col});
    return;
  }
  if (!hooks_.editable() || row < 3 || rt::trim(grid_.textRC(row, 1)).empty()) {
    s.BrokerPickMode = false;
    return;
  }
  if (col == 24) {
    // Another portfolio's H.I.N list closes first; where it stays, the cell keeps its slot.
    if (!services::CloseOtherPortfolios(sys_, lists::BrokerH::kPickerName)) return;
    grid_.SetActiveCell(row, col);
    s.BrokerNumber = rt::trim(grid_.textRC(row, col));
    s.BrokerPickMode = true;
    s.CallSource = "TransList";
    sys_.pickers.ask(lists::BrokerH::kPickerName, services::PickTarget::cell(grid_, row, col));
    if (sys_.showForm("BrokerH") && hooks_.cellsChanged) hooks_.cellsChanged(row, {col});
  } else {
    s.BrokerPickMode = false;
  }
}

}  // namespace options
