/*
 * Shows the dividend file as a grid and lets its cells be edited. Filling walks the records in
 * file order, drops those removed or filtered out, writes a row for each of the others and adds it
 * to two sets of sums, one for the current code and one for the whole list; a change of code
 * writes the first set as a total row. Editing hangs on the grid's events, which share one small
 * state from an edit's start to the step after it. Both paths work out the row dividend by the
 * same formula, so a row edited by hand agrees with one freshly loaded.
 */
#include "txnlist/dividend_list.h"

#include <algorithm>
#include <memory>

#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "lists/codes_window.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/picker.h"
#include "services/system.h"
#include "txnlist/damaged_records.h"
#include "txnlist/list_look.h"
#include "txnlist/list_save.h"
#include "txnlist/list_window.h"
#include "txnlist/recalc_row.h"
#include "txnlist/row_block.h"
#include "txnlist/row_texts.h"

namespace txnlist {

namespace {

// Columns 5 to 19: dividend, unfranked, franked, imputed credit, withholding tax, ten extended.
constexpr int kSums = 15;
using Sums = std::array<rt::Currency, kSums>;

// A zero amount shows as an empty cell, which reads back as 0 when the row is recalculated.
std::string nonZero(rt::Currency v) { return v.isZero() ? std::string() : AmountText(v); }

// Writes one total row and then clears the sums passed in, so the next code starts again from
// zero. Sums that are zero leave their cells untouched. The row must already exist in the grid;
// its height differs from a data row's, and the editing relies on that to refuse it.
void totalRow(ui::Grid& grid, const core::State& state, int row, const char* label, Sums& s,
              ui::Color color, const RowHeights& heights) {
  grid.SetSelection(row, 1, row, grid.maxCol());
  grid.SetFont(rt::trim(state.Font2Name), Font2Size(state), true, false, false, false, color);
  grid.setRowHeight(row, heights.total);
  grid.setTextRC(row, 3, label);
  for (int i = 0; i < kSums; ++i)
    if (!s[i].isZero()) grid.setTextRC(row, 5 + i, BracketedSum(s[i]));
  s = Sums{};
}

}  // namespace

// Sets the grid's size, fixed cells and headings, before any record is listed.
void LayOutDividendGrid(ui::Grid& grid, const core::State& state) {
  grid.setMaxCol(kDividendColumns);
  grid.setMaxRow(2);
  grid.setFixedCols(2);
  grid.setFixedRows(1);
  const std::string& nl = state.CrLf;
  const std::string fixed[] = {"Item",
                               "Code",
                               "Type",
                               "Date",
                               "Dividend",
                               "Unfranked",
                               "Franked",
                               "Imputed" + nl + "Credit",
                               "Withholding" + nl + "Tax"};
  for (int c = 1; c <= 9; ++c) grid.setTextRC(1, c, fixed[c - 1]);
  for (int i = 0; i < 10; ++i) {
    const std::string& h = state.ExtendedDividendHeadings[i][0];
    // An extended column still called "unnamed" is headed by its place: the first, in column 10,
    // becomes "D1" and the last, in column 19, "D10".
    grid.setTextRC(1, 10 + i, rt::trim(h) == "unnamed" ? "D" + std::to_string(i + 1) : h);
  }
  grid.setTextRC(1, 20, "Memo");
  grid.setTextRC(1, 21, "Bank");
  grid.setTextRC(1, 22, "Conf");
  // Some headings run over two lines, hence the doubled height.
  grid.setRowHeight(1, grid.rowHeight(1) * 2);
  HeadingBlock(grid, state, 1, kDividendColumns);
  grid.SetColWidthTwips(1, kDividendColumns, 500);
}

namespace {

// Which extended amounts count in the row dividend: their headings' include flags, read once
// for a whole list rather than ten times a row.
using Counted = std::array<bool, 10>;
Counted CountedExtended(const core::State& state) {
  Counted counted{};
  // Only a flag that reads as exactly 1 counts the amount in; any other value leaves it out of the
  // dividend, though its column is still shown and totalled.
  for (int i = 0; i < 10; ++i) counted[i] = rt::val(state.ExtendedDividendHeadings[i][1]) == 1;
  return counted;
}

// Franked 70, unfranked 30, withheld 10 and one counted extended amount of 5 give 70 + 30 - 10 + 5
// = 95. The imputed credit takes no part.
rt::Currency rowDividend(rt::Currency franked, rt::Currency unfranked, rt::Currency withheld,
                         const std::array<rt::Currency, 10>& extended, const Counted& counted) {
  rt::Currency d = franked + unfranked - withheld;
  for (int i = 0; i < 10; ++i)
    if (counted[i]) d += extended[i];
  return d;
}

rt::Currency rowDividend(const core::DividendRecord& r, const Counted& counted) {
  return rowDividend(r.Franked, r.Unfranked, r.WithholdingTax, r.ExtendedAmounts, counted);
}

// Element i holds the text of column i + 1. The dividend is written even when it is zero, while
// the stored amounts are blank at zero. The dividend comes in ready made, so that a whole list can
// be filled with the include flags read once.
std::vector<std::string> dividendCells(const core::DividendRecord& r, std::int64_t item,
                                       rt::Currency dividend) {
  std::vector<std::string> c(kDividendColumns);
  c[0] = std::to_string(item);
  c[1] = rt::trim(r.Code);
  c[2] = r.DivType;
  c[3] = ListDate(r.DivDate);
  c[4] = AmountText(dividend);
  c[5] = nonZero(r.Unfranked);
  c[6] = nonZero(r.Franked);
  c[7] = nonZero(r.ImputedCredit);
  c[8] = nonZero(r.WithholdingTax);
  for (int i = 0; i < 10; ++i) c[9 + i] = nonZero(r.ExtendedAmounts[i]);
  c[19] = r.Memo;
  c[20] = rt::trim(r.BankNo);
  if (rt::trim(r.Unconfirmed) == "Y") c[21] = "Y";
  return c;
}

}  // namespace

// Reads the include flags on each call, which suits a single edited row; filling a list goes
// through the internal version instead.
rt::Currency RowDividend(rt::Currency franked, rt::Currency unfranked, rt::Currency withheld,
                         const std::array<rt::Currency, 10>& extended, const core::State& state) {
  return rowDividend(franked, unfranked, withheld, extended, CountedExtended(state));
}

std::vector<std::string> DividendCells(const core::DividendRecord& r, std::int64_t item,
                                       const core::State& state) {
  return dividendCells(r, item, rowDividend(r, CountedExtended(state)));
}

// Fills a grid already laid out, from row 2 down, always keeping at least one empty row under the
// last one written. With records AAA, AAA, BBB and no filter, the rows are 2 and 3, AAA's total in
// 4, BBB in 5, its total in 6 and TOTALS in 7, with row 8 empty.
DividendLoadOutcome FillDividendList(ui::Grid& grid, const ListModel& model,
                                     const ListFilter& filter, const core::State& state,
                                     const RowHeights& heights, const RecordProgress& atRecord) {
  DividendLoadOutcome out;
  out.records = model.records();
  const std::string font = rt::trim(state.Font2Name);
  const double size = Font2Size(state);
  const bool repaint = grid.repaint();
  // Painting is off while the rows go in; the earlier setting is put back at the end.
  grid.setRepaint(false);
  // A whole list is about a row a record (a code's total row apiece besides); a filtered one
  // may be far shorter, and its columns grow as they go.
  if (filter.allTransactions && !filter.oneCode)
    grid.reserveRows(static_cast<int>(
        std::min<std::int64_t>(out.records + out.records / 8 + 3, ui::Grid::kMaxRows)));
  Sums code{}, all{};
  std::string remembered;
  int row = 1;
  RowBlock plain(grid, font, size, heights.normal);
  RowTexts texts(grid, kDividendColumns);
  const Counted counted = CountedExtended(state);
  // Whatever still fails stops the list where it is: the rows made before it stay.
  try {
    // The item number is the record's place in the file, so records passed over leave gaps in the
    // Item column.
    for (std::int64_t j = 1; j <= out.records; ++j) {
      auto r = core::DividendRecord::read(model.source(j));
      if (atRecord) atRecord(j);
      // A removed record still counts as progress, but its damage is not noted.
      if (!r.Status.empty() && r.Status[0] == core::kRemovalMark) continue;
      // Runs before the filters, so damage is noted even in records the list then leaves out, and
      // before the sums, so a damaged amount adds 0.
      const std::vector<int> blank = SoundDividend(r, j, out.damaged);
      if (!filter.allTransactions) {
        const auto d = DateNumber(r.DivDate);
        // Both ends belong to the range: a record dated on the start or finish day is listed.
        if (filter.start > d || filter.end < d) continue;
      }
      const std::string trimmed = rt::trim(r.Code);
      if (filter.oneCode && trimmed != filter.code) continue;
      // Only a change from the record listed before closes a code, and the first listed record
      // closes nothing. A code whose records are not next to each other therefore gets a total row
      // for each run.
      if (out.listed > 0 && trimmed != remembered) {
        ++row;
        grid.setMaxRow(row + 1);
        // The code's rows go in before its total row, so each column grows in row order.
        texts.flush();
        plain.flush();
        totalRow(grid, state, row, " Total:", code, kDarkBlue, heights);
      }
      ++row;
      grid.setMaxRow(row + 1);
      plain.add(row);
      const rt::Currency dividend = rowDividend(r, counted);
      auto cells = dividendCells(r, j, dividend);
      BlankDamaged(cells, blank);
      texts.add(row, cells);
      remembered = trimmed;
      ++out.listed;
      const rt::Currency parts[kSums] = {dividend,
                                         r.Unfranked,
                                         r.Franked,
                                         r.ImputedCredit,
                                         r.WithholdingTax,
                                         r.ExtendedAmounts[0],
                                         r.ExtendedAmounts[1],
                                         r.ExtendedAmounts[2],
                                         r.ExtendedAmounts[3],
                                         r.ExtendedAmounts[4],
                                         r.ExtendedAmounts[5],
                                         r.ExtendedAmounts[6],
                                         r.ExtendedAmounts[7],
                                         r.ExtendedAmounts[8],
                                         r.ExtendedAmounts[9]};
      for (int i = 0; i < kSums; ++i) {
        // Two sets are needed because the code's sums are cleared at each total row, while the
        // others must last to the end.
        code[i] += parts[i];
        all[i] += parts[i];
      }
    }
  } catch (...) {
    // Writes the texts still held back, so the rows made before the failure are not left empty;
    // the closing totals are then not reached.
    texts.flush();
    throw;
  }
  // Whole records times their length, plus the bytes left after them, gives back the size the
  // cut-short check works on.
  core::NoteCutShort(
      static_cast<std::size_t>(out.records) * model.recordLength() + model.trailing().size(),
      model.recordLength(), out.damaged);
  texts.flush();
  ++row;
  grid.setMaxRow(row + 1);
  plain.flush();
  // Closes the last code, which no later change of code does. A list with no rows gets this total
  // row too, without amounts.
  totalRow(grid, state, row, " Total:", code, kDarkBlue, heights);
  if (filter.oneCode) {
    grid.setMaxRow(row + 2);
    // Tells a code without dividends apart from a file without records: an empty file does not set
    // it.
    out.noDataForCode = out.listed == 0 && out.records > 0;
  } else {
    ++row;
    grid.setMaxRow(row + 1);
    totalRow(grid, state, row, "TOTALS", all, 0, heights);
  }
  DividendItemColumnLook(grid);
  // Taken after the last total row is in, so the alignment and the column widths cover every row
  // written.
  const int last = grid.maxRow();
  grid.SetSelection(1, 1, 1, kDividendColumns);
  grid.SetAlignment(3, false, 2);
  grid.SetSelection(2, 1, last, 3);
  grid.SetAlignment(3, false, 3);
  grid.SetSelection(2, 4, last, 21);
  grid.SetAlignment(4, false, 3);
  grid.SetSelection(2, 21, last, 21);
  grid.SetAlignment(3, false, 3);
  grid.SetColWidthAuto(1, 1, last, kDividendColumns);
  grid.SetSelection(2, 5, 2, 5);
  grid.SetActiveCell(2, 5);
  grid.setRepaint(repaint);
  return out;
}

namespace {

// One in-cell edit at a time: the cell it started in and whether it may go on.
struct DividendEdit {
  int row = 0, col = 0;
  bool allowed = false;
  // Set when an accepted text still needs tidying or recalculating; EditEnd hands it to AfterEdit.
  bool recalcPending = false;
};

// The stored amounts that can enter the row dividend. Column 8, the imputed credit, is not among
// them and is only reformatted after an edit.
bool recalculated(int col) { return col == 6 || col == 7 || (col >= 9 && col <= 19); }

// The row's amounts as they stand in the cells (an empty cell is 0).
rt::Currency cellAmount(const ui::Grid& g, int row, int col) {
  // Rounded to four decimals before it becomes a currency value, so 1.23456 counts as 1.2346.
  return rt::Currency::fromDouble(rt::roundEven(CellNumber(g.textRC(row, col)), 4));
}

// Rewrites the edited amount in the list's format, then works out column 5 from the whole row as
// the cells now show it. Both cells are marked, since the dividend changes without having been
// typed.
void recalculate(DataList& w, const core::State& state, int row, int col) {
  ui::Grid& g = w.SS2;
  g.setTextRC(row, col, rt::format(cellAmount(g, row, col), kAmount));
  std::array<rt::Currency, 10> extended{};
  for (int i = 0; i < 10; ++i) extended[i] = cellAmount(g, row, 10 + i);
  const rt::Currency d = RowDividend(cellAmount(g, row, 7), cellAmount(g, row, 6),
                                     cellAmount(g, row, 9), extended, state);
  g.setTextRC(row, 5, rt::format(d, kBracketed));
  w.MarkChanged(ListKind::Dividends, row, col);
  w.MarkChanged(ListKind::Dividends, row, 5);
}

void pickCode(DataList& w, services::System& sys, int row, int col) {
  core::State& state = sys.state;
  // The codes list open as the miscellaneous list closes first: its codes are no dividend's.
  if (!lists::CloseCodesListOfOtherMode(sys, false)) return;
  ui::Grid& g = w.SS2;
  const std::string code = rt::upper(rt::trim(g.textRC(row, col)));
  state.SelectedCode = code;
  // A blank cell opens the codes list without this check; a code to look up needs a list with
  // something in it.
  if (!code.empty()) {
    const core::SharedList list = core::SharedList::AsxCodes(state);
    try {
      list.createIfMissing();
      // A file shorter than one record holds no code at all.
      if (files::fileSize(list.path()) < static_cast<std::int64_t>(core::ASXCodeRecord::kLength)) {
        w.app().MsgBox("ASX List empty", ui::vbOKOnly, "ASX List");
        return;
      }
    } catch (...) {
      sys.ShowError();
      return;
    }
  }
  g.SetActiveCell(row, col);
  state.PickingCode = 1;
  state.DialogCode = 3;
  state.ReportType = "ASXList";
  // The pick goes into the cell that asked, wherever the active cell has gone meanwhile.
  sys.pickers.ask("ASXList",
                  services::PickTarget::handBack(
                      w, g.textRC(row, col), [&w, row, col](const services::PickFields& f) {
                        // A total row or the empty row after the list stands for no
                        // record: a code shown there would look taken, yet no save writes it.
                        if (f.empty() || ItemOf(w.SS2, row) == 0) return;
                        // Stored trimmed and in capitals, the same form a typed code takes after
                        // its edit.
                        w.SS2.setTextRC(row, col, rt::upper(rt::trim(f.front())));
                        w.MarkChanged(ListKind::Dividends, row, col);
                      }));
  // The list counts as changed once the picker opens, even if no code comes back.
  w.MarkListChanged();
  sys.showForm("ASXList");
}

}  // namespace

// Wires the grid's events to the window. An edit runs from Enter through EditStart, which decides
// whether the cell may be edited, and EditEnd, which checks the text, to AfterEdit, which tidies
// the cell and recalculates. The handlers share the edit's state through a shared pointer, so it
// lives as long as they do; the window, grid and system are held by reference and must outlive
// them.
void AttachDividendEditing(DataList& w, services::System& sys) {
  ui::Grid& g = w.SS2;
  auto edit = std::make_shared<DividendEdit>();
  g.GridKeyPress = [&w, &g](int& key) {
    if (key != ui::Grid::KeyEnter || g.editing() || !w.editable() || g.col() < 2) return;
    // The key is used up here, so the grid does not act on Enter as well.
    key = 0;
    g.StartCellEdit(false, true, false);
  };
  g.EditStart = [&w, &g, edit](std::string&, bool& cancel) {
    edit->row = g.row();
    edit->col = g.col();
    // Total rows fail twice over, having no item number and another height; the empty row after
    // the list has no item either.
    edit->allowed = w.editable() && edit->col != 1 && ItemOf(g, edit->row) != 0 &&
                    g.rowHeight(edit->row) == w.normalRowHeight();
    if (!edit->allowed) cancel = true;
  };
  g.EditEnd = [&w, &g, edit](std::string& text, bool& cancel) {
    // An accepted text clears the flag, so a further call for the same edit does nothing. A
    // refusal leaves it set, and the corrected text is checked again.
    if (!edit->allowed) return;
    g.SetSelection(edit->row, edit->col, edit->row, edit->col);
    g.SetFillPattern(1, kEditedShade, kEditedShade);
    const int c = edit->col;
    if (c == 4 && !rt::isDate(text)) {
      w.app().MsgBox("Not a valid date", ui::vbOKOnly, "Edit");
      cancel = true;
      g.SetFocus();
      return;
    }
    // A blank amount passes, as an empty cell stands for 0.
    if (c >= 5 && c <= 19 && !rt::trim(text).empty() &&
        !core::TypedNumberFits(text, DividendNumberField(c))) {
      w.app().MsgBox("Data must be numeric.", ui::vbOKOnly, "Edit");
      cancel = true;
      g.SetFocus();
      return;
    }
    // A stored amount takes none at or past the limit the list reads its records by.
    if (c >= 6 && c <= 19 && !core::AmountOfNumber(ReadCell(text))) {
      w.app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, "Edit");
      cancel = true;
      g.SetFocus();
      return;
    }
    // Columns 3, 5, 20 and 21 need no further step and keep the text as typed.
    edit->recalcPending = c == 2 || c == 4 || c == 8 || c == 22 || recalculated(c);
    edit->allowed = false;
    w.MarkChanged(ListKind::Dividends, edit->row, c);
  };
  g.AfterEdit = [&w, &g, &sys, edit] {
    // Without an accepted edit, the saved row and column may belong to an earlier cell.
    if (!edit->recalcPending) return;
    const int r = edit->row, c = edit->col;
    const std::string text = g.textRC(r, c);
    if (c == 2 || c == 22) g.setTextRC(r, c, rt::upper(text));
    else if (c == 4) {
      // EditEnd let only a valid date through, so the conversion has one to work on. The cell gets
      // the short form, and the date's key goes with the mark so that the text need not be read
      // again.
      const rt::Date date = rt::toDate(text);
      const std::string shown = core::ShortDate(date);
      g.setTextRC(r, c, shown);
      w.MarkDateChanged(ListKind::Dividends, r, c, shown, rt::toKey(date));
    } else if (c == 8) g.setTextRC(r, c, rt::format(cellAmount(g, r, c), kAmount));
    else recalculate(w, sys.state, r, c);
    // Back to the edited cell, wherever the end of the edit took the active one.
    g.SetActiveCell(r, c);
    edit->recalcPending = false;
  };
  g.CellClick = [&w](int row, int) {
    if (row == 0) w.app().SendKeys("{DOWN}{UP}");
  };
  g.CellRightClick = [&w, &g](int row, int col) {
    if (!w.editable() || row <= 0) return;
    g.setRow(row);
    // A right click on the Item column only moves the current row there; the edit menu opens from
    // column 2 on.
    if (col <= 1) return;
    g.SetActiveCell(row, col);
    w.PopupMenu(w.dlEdit);
  };
  g.CellDoubleClick = [&w, &sys](int row, int col) {
    if (!w.editable() || col != 2 || row < 1) return;
    pickCode(w, sys, row, col);
  };
}

}  // namespace txnlist
