/*
 * Turns stored option records into rows of the options grid and turns edited rows back into record
 * bytes. The model keeps the file's bytes together with the set of edited cells and the keys of
 * typed dates, while the grid keeps the shown text. The two are tied by the item number in column
 * 1, which is the record's position in the file, counted from 1. The grid is laid out first, then
 * filled from the model, and the save walks the rows and asks the model which cells to read back.
 * A record without edits goes back byte for byte.
 */
#include "options/opt_list.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/report_cells.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "txnlist/list_look.h"
#include "txnlist/list_save.h"

namespace options {

namespace {

// One pair per column for heading rows 1 and 2. A null leaves the heading cell unwritten, and a
// null in the first place also leaves the column's width alone, as for column 22.
constexpr const char* kHeadings[kOptColumns][2] = {{"Item", nullptr},
                                                   {"Code", nullptr},
                                                   {"Date", nullptr},
                                                   {"Type", nullptr},
                                                   {"Expiry", nullptr},
                                                   {"Strike $", nullptr},
                                                   {"Contract", nullptr},
                                                   {"OPEN", nullptr},
                                                   {"C'tracts  ", "Buy/Sell"},
                                                   {"Cost per", "Contract"},
                                                   {"Costs", ""},
                                                   {"GST", ""},
                                                   {"Total $   ", ""},
                                                   {"Average  ", "Contract $"},
                                                   {"Units per", "Contract "},
                                                   {"Total ", "Units "},
                                                   {"Average", "Unit Cost"},
                                                   {"Buy", "Contract"},
                                                   {"Buy    ", "Cost    "},
                                                   {"Buy  ", "Date   "},
                                                   {"Bank   ", nullptr},
                                                   {nullptr, nullptr},
                                                   {"Profit  ", "(Loss) "},
                                                   {"Broker", nullptr},
                                                   {"Memo", nullptr},
                                                   {"tn", nullptr},
                                                   {"Cancels", "Code"}};

// The text is not trimmed here, so a type stored with a trailing blank answers with the blank. An
// empty type answers a blank too, which matches none of the letters tested.
char lastLetter(const std::string& stored) { return stored.empty() ? ' ' : stored.back(); }

// A text that does not parse as a date is shown trimmed but otherwise as stored, so an odd expiry
// stays visible in the list.
std::string expiryShown(const std::string& stored) {
  const std::string t = rt::trim(stored);
  if (t.empty()) return {};
  if (auto d = rt::parseDate(t)) return core::ShortDate(*d);
  return t;
}

struct Sums {
  rt::Currency open, net, commission, gst, profit;
};

// Net is money paid less money received: a CB of 1,000 and a CS of 1,200 leave -200. CE and PE
// match neither branch, so they leave the net alone but still count in costs, GST and profit.
void add(Sums& s, const core::OptionRecord& r) {
  const std::string& t = r.OptType;
  const char last = lastLetter(t);
  if (OpeningType(t)) s.open += r.OpenContracts;
  const rt::Currency shown = txnlist::Shown(r.TotalAmount);
  // BC and BP are buys that do not end in B, so they are named in full, as WC and WP are among the
  // sales below.
  if (last == 'B' || t == "BC" || t == "BP") s.net += shown;
  else if (last == 'S' || last == 'X' || t == "WC" || t == "WP") s.net -= shown;
  // A sum past the range of money fails the load, which tells it: a total row never shows a sum
  // short of its records.
  s.commission += r.Commission;
  s.gst += r.GST;
  s.profit += r.ProfitLoss;
}

// Moves the grid's selection to the whole row and leaves it there. Anything coloured differently
// must be set after this, or this font replaces it.
void rowFont(ui::Grid& grid, const core::State& state, int row, bool bold, ui::Color color) {
  grid.SetSelection(row, 1, row, grid.maxCol());
  grid.SetFont(rt::trim(state.Font2Name), txnlist::Font2Size(state), bold, false, false, false,
               color);
}

// The average is net over open contracts: 1,000 over 4 gives 250. With nothing open the average
// stays empty, which also avoids dividing by zero.
void totalRow(ui::Grid& grid, const core::State& state, int row, const std::string& code,
              const char* label, const Sums& s, ui::Color color, const OptRowHeights& heights) {
  // The average is only shown: past the range of money it fails the load as a sum does,
  // before any cell of the row is written.
  const std::string average = s.open.isZero()
                                  ? std::string()
                                  : rt::format(
                                        reports::ShownFigure(s.net.toDouble() / s.open.toDouble()),
                                        kSumFormat);
  rowFont(grid, state, row, true, color);
  grid.setRowHeight(row, heights.total);
  // Column 1 is left unwritten on a total row. The shading pass, the profit recalculation and the
  // cell editing all take a row with no item number as not being a transaction.
  if (!code.empty()) grid.setTextRC(row, 2, code);
  grid.setTextRC(row, 3, label);
  const std::string open = core::FormatQty(s.open);
  if (!open.empty() && open != "0") grid.setTextRC(row, 8, open);
  if (!average.empty()) grid.setTextRC(row, 14, average);
  grid.setTextRC(row, 11, rt::format(s.commission, kSumFormat));
  grid.setTextRC(row, 12, rt::format(s.gst, kSumFormat));
  grid.setTextRC(row, 13, rt::format(s.net, kSumFormat));
  grid.setTextRC(row, 22, rt::format(rt::Currency{}, kSumFormat));
  grid.setTextRC(row, 23, rt::format(s.profit, kSumFormat));
}

std::string nonZero(rt::Currency v, const char* pattern) {
  return v.isZero() ? std::string() : rt::format(v, pattern);
}

void cellColour(ui::Grid& grid, const core::State& state, int row, int c1, int c2,
                ui::Color color) {
  grid.SetSelection(row, c1, row, c2);
  grid.SetFont(rt::trim(state.Font2Name), txnlist::Font2Size(state), false, false, false, false,
               color);
}

// Rounds to the four decimals kept for amounts before the conversion to money: 1.23456 becomes
// 1.2346.
rt::Currency amount(const std::string& text) {
  return rt::Currency::fromDouble(rt::roundEven(txnlist::CellNumber(text), 4));
}
// A column the edit takes any text into: a text that is no number stands for the number it
// starts with (0 when none). The edit refused one whose number its field cannot hold.
double leading(const std::string& text) {
  // A text like 12abc is not numeric as a whole, so it goes through val and counts as 12.
  return rt::isNumeric(text) ? txnlist::CellNumber(text) : rt::val(text);
}

// Writes one edited cell into its field of the record. An error raised here is not caught by the
// row or list writers below, so it stops the whole save before any bytes are returned. Column 22
// has no field.
void field(core::OptionRecord& r, int col, const std::string& t) {
  switch (col) {
    case 2: r.OptCode = rt::upper(rt::trim(t)); break;
    // The text may be the remembered key instead of the shown date, so both forms pass through
    // this call.
    case 3: r.ContractDate = txnlist::CellDateKey(t); break;
    // Type, Expiry and Contract are read trimmed by the save as by the refresh: " C" kept from
    // " CB" would be no type at all.
    case 4: r.OptType = rt::trim(t); break;
    // The expiry is kept as text, not as a date key like the contract date; expiryShown parses it
    // again at each listing.
    case 5: r.ExpiryDate = rt::trim(t); break;
    case 6: r.StrikePrice = amount(t); break;
    case 7: r.ContractNo = rt::trim(t); break;
    case 8: r.OpenContracts = amount(t); break;
    case 9: r.Contracts = amount(t); break;
    case 10: r.ContractPrice = amount(t); break;
    case 11: r.Commission = amount(t); break;
    case 12: r.GST = amount(t); break;
    case 13: r.TotalAmount = amount(t); break;
    case 14: r.AvgContractCost = static_cast<float>(leading(t)); break;
    case 15: r.UnitsPerContract = amount(t); break;
    case 16: r.TotalUnits = rt::Currency::fromDouble(rt::roundEven(leading(t), 4)); break;
    case 17: r.AvgUnitCost = static_cast<float>(leading(t)); break;
    case 18: r.OrigContractNo = rt::trim(t); break;
    case 19: r.CostClosed = amount(t); break;
    case 20:
      // A blank date is stored as eight blanks, since an empty buy date is allowed here and has no
      // key to work out.
      r.OrigContractDate = rt::trim(t).empty() ? std::string(8, ' ') : txnlist::CellDateKey(t);
      break;
    case 21: r.BankNo = NumberText(t, 3); break;
    case 23: r.ProfitLoss = amount(t); break;
    case 24: r.BrokerNo = NumberText(t, 6); break;
    case 25: r.Memo = rt::trim(t); break;
    case 26: {
      // Rounded first and checked after, so 32767.4 fits as 32767 and 32767.6 is refused. The
      // check must come before the cast, because converting a double outside the 16-bit range is
      // undefined.
      const double v = rt::roundEven(txnlist::CellNumber(t));
      if (v < std::numeric_limits<std::int16_t>::min() ||
          v > std::numeric_limits<std::int16_t>::max())
        throw rt::Error(rt::Error::Overflow, "Overflow");
      r.LinkNo = static_cast<std::int16_t>(v);
      break;
    }
    case 27: r.OrigOptCode = rt::upper(rt::trim(t)); break;
    default: break;
  }
}

}  // namespace

// Edits and dates are keyed by record number, which means nothing against other bytes, so they go
// with the old ones. Views handed out by source() and trailing() are invalid after this.
void OptListModel::reset(std::string bytes) {
  bytes_ = std::move(bytes);
  edited_.clear();
  dates_.clear();
}

// The division drops a partial record at the end; trailing() covers those bytes.
std::int64_t OptListModel::records() const {
  return static_cast<std::int64_t>(bytes_.size() / core::OptionRecord::kLength);
}

// Records count from 1. The view points into the model's own bytes, so it must not outlive them.
std::string_view OptListModel::source(std::int64_t record) const {
  if (record < 1 || record > records()) throw rt::Error(9, "Subscript out of range");
  const std::size_t len = core::OptionRecord::kLength;
  return std::string_view(bytes_).substr(static_cast<std::size_t>(record - 1) * len, len);
}

// The bytes after the last whole record, which OptionListBytes puts back at the end so that a save
// does not lose them.
std::string_view OptListModel::trailing() const {
  return std::string_view(bytes_).substr(static_cast<std::size_t>(records()) *
                                         core::OptionRecord::kLength);
}

void OptListModel::markEdited(std::int64_t record, int col) {
  // Column 1 is the item number and column 22 has no field in the record, so marks on them are
  // dropped without an error.
  if (record < 1 || col < 2 || col > kOptColumns || col == 22) return;
  edited_.insert({record, col});
}

bool OptListModel::anyEdited(std::int64_t record) const {
  // Entries sort by record and then column, and marked columns start at 2, so the first entry from
  // column 0 on is this record's if it has one. With edits in records 4 and 7, asking for 5 lands
  // on 7 and answers false.
  const auto it = edited_.lower_bound({record, 0});
  return it != edited_.end() && it->first == record;
}

bool OptListModel::edited(std::int64_t record, int col) const {
  return edited_.count({record, col}) != 0;
}

void OptListModel::rememberDate(std::int64_t record, int col, std::string shown, std::string key) {
  markEdited(record, col);
  dates_[{record, col}] = {std::move(shown), std::move(key)};
}

// The key holds only while the cell still shows the text it was remembered with. After another
// change the answer is null and the cell's text is read instead. The pointer leads into the map,
// so it is good only until the model is reset.
const std::string* OptListModel::rememberedDate(std::int64_t record, int col,
                                                const std::string& shown) const {
  const auto it = dates_.find({record, col});
  if (it == dates_.end() || it->second.first != shown) return nullptr;
  return &it->second.second;
}

// A buy-back (BC or BP) is grouped under the code it cancels, so it falls in the same total as the
// position it closes.
std::string GroupingCode(const core::OptionRecord& r) {
  const std::string t = rt::trim(r.OptType);
  return rt::trim(t == "BC" || t == "BP" ? r.OrigOptCode : r.OptCode);
}

bool OpeningType(const std::string& storedType) {
  const std::string t = rt::trim(storedType);
  return lastLetter(storedType) == 'B' || t == "WC" || t == "WP";
}

// Wider than the set that lowers the net: buy-backs and CE and PE look closed too. The types are
// compared untrimmed, unlike in OpeningType.
bool ClosingLook(const std::string& storedType) {
  const char last = lastLetter(storedType);
  return last == 'S' || last == 'X' || storedType == "BC" || storedType == "BP" ||
         storedType == "CE" || storedType == "PE";
}

std::string NumberText(const std::string& cell, std::size_t width) {
  if (rt::trim(cell).empty()) return "0";
  // Going through the number normalises the text, so 007 is stored as 7. Trimming comes before the
  // cut so that a leading blank does not use up one of the characters.
  return rt::trim(rt::str(txnlist::CellNumber(cell))).substr(0, width);
}

// Element c[k] is column k + 1. Column 22 is left empty, as are zero amounts in columns 8, 19 and
// 23.
std::vector<std::string> OptionCells(const core::OptionRecord& r, std::int64_t item,
                                     const core::State& state) {
  std::vector<std::string> c(kOptColumns);
  const std::string& price = state.PriceFormat;
  c[0] = std::to_string(item);
  c[1] = rt::trim(r.OptCode);
  c[2] = txnlist::ListDate(r.ContractDate);
  c[3] = r.OptType;
  c[4] = expiryShown(r.ExpiryDate);
  c[5] = rt::format(r.StrikePrice, price);
  c[6] = rt::trim(r.ContractNo);
  if (OpeningType(r.OptType) && !r.OpenContracts.isZero()) c[7] = core::FormatQty(r.OpenContracts);
  c[8] = core::FormatQty(r.Contracts);
  c[9] = rt::format(r.ContractPrice, price);
  c[10] = rt::format(r.Commission, kCostFormat);
  c[11] = rt::format(r.GST, kCostFormat);
  c[12] = rt::format(r.TotalAmount, kAmountFormat);
  c[13] = rt::formatSingle(r.AvgContractCost, price);
  c[14] = core::FormatQty(r.UnitsPerContract);
  c[15] = core::FormatQty(r.TotalUnits);
  c[16] = rt::formatSingle(r.AvgUnitCost, price);
  c[17] = rt::trim(r.OrigContractNo);
  c[18] = nonZero(r.CostClosed, kSumFormat);
  c[19] = txnlist::ListDate(r.OrigContractDate);
  if (!rt::trim(r.BankNo).empty()) c[20] = r.BankNo;
  c[22] = nonZero(r.ProfitLoss, kAmountFormat);
  c[23] = rt::trim(r.BrokerNo);
  c[24] = rt::trim(r.Memo);
  c[25] = rt::formatInteger(r.LinkNo, "#########");
  c[26] = rt::trim(r.OrigOptCode);
  return c;
}

// Has to run before FillOptionList, which puts its first transaction in row 3 under these two
// heading rows and formats each row up to the last column set here.
void LayOutOptionGrid(ui::Grid& grid, const core::State& state) {
  grid.setMaxCol(kOptColumns);
  grid.setMaxRow(3);
  grid.setFixedCols(1);
  grid.setFixedRows(2);
  grid.SetSelection(1, 1, 2, kOptColumns);
  grid.SetFillPattern(1, kGrey, kGrey);
  grid.SetBorder(1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
  grid.SetFont(rt::trim(state.Font2Name), txnlist::Font2Size(state), false, false, false, false, 0);
  for (int c = 1; c <= kOptColumns; ++c) {
    if (!kHeadings[c - 1][0]) continue;
    // A starting width only; the fill sizes the columns to their contents at its end.
    grid.setColWidth(c, 300);
    grid.setTextRC(1, c, kHeadings[c - 1][0]);
  }
  for (int c = 1; c <= kOptColumns; ++c)
    if (kHeadings[c - 1][1]) grid.setTextRC(2, c, kHeadings[c - 1][1]);
}

// Changes only which columns are visible, so the cells' texts and the edit marks survive a switch
// of view.
void ShowColumnSet(ui::Grid& grid, bool fullColumns) {
  grid.SetColHidden(15, 21, !fullColumns);
  grid.setColHidden(26, fullColumns);
  grid.setColHidden(22, true);
  grid.setColHidden(27, true);
}

OptListLoad FillOptionList(ui::Grid& grid, const OptListModel& model,
                           const txnlist::ListFilter& filter, const core::State& state,
                           const OptRowHeights& heights, bool fullColumns,
                           const txnlist::RecordProgress& atRecord) {
  OptListLoad out;
  out.records = model.records();
  const bool repaint = grid.repaint();
  grid.setRepaint(false);
  Sums code, all;
  std::string previous;
  int row = 2;  // the last filled row
  for (std::int64_t n = 1; n <= out.records; ++n) {
    const auto r = core::OptionRecord::read(model.source(n));
    if (atRecord) atRecord(n);
    // The counter runs on over skipped records, so item numbers are file positions: with record 2
    // marked X the list shows 1 and then 3. The save depends on this to find each source record.
    if (!r.Status.empty() && r.Status[0] == 'X') continue;
    if (!filter.allTransactions) {
      const auto d = txnlist::DateNumber(r.ContractDate);
      // Both ends of the date range are included.
      if (d < filter.start || d > filter.end) continue;
    }
    if (filter.oneCode && rt::trim(r.OptCode) != filter.code) continue;
    const std::string group = GroupingCode(r);
    // Compares with the last listed record only, so the records must come in code order; a group
    // that returns later gets a second total. The count keeps a total from appearing above the
    // first transaction.
    if (out.listed > 0 && group != previous) {
      ++row;
      grid.setMaxRow(row + 1);
      totalRow(grid, state, row, previous, " Total:", code, kTeal, heights);
      code = Sums{};
    }
    ++row;
    grid.setMaxRow(row + 1);
    rowFont(grid, state, row, false, 0);
    grid.setRowHeight(row, heights.normal);
    auto cells = OptionCells(r, n, state);
    for (int c = 1; c <= kOptColumns; ++c)
      if (!cells[c - 1].empty()) grid.setTextRC(row, c, std::move(cells[c - 1]));
    const std::string& t = r.OptType;
    if (ClosingLook(t)) {
      cellColour(grid, state, row, 1, 4, kDarkRed);
      cellColour(grid, state, row, 9, 9, kDarkRed);
    }
    // The total turns red only for the types subtracted by their last letter. A BC or BP has red
    // code cells but a plain total, since it adds to the net.
    if (lastLetter(t) == 'S' || lastLetter(t) == 'X')
      cellColour(grid, state, row, 13, 13, kDarkRed);
    if (r.ProfitLoss.isNegative()) cellColour(grid, state, row, 23, 23, kDarkRed);
    add(code, r);
    add(all, r);
    previous = group;
    ++out.listed;
  }
  ++row;
  grid.setMaxRow(row + 1);
  // The last group has no following record to close it, so its total is written here. With nothing
  // listed this still writes a total row, of zero sums and no code.
  totalRow(grid, state, row, previous, " Total:", code, kTeal, heights);
  if (!filter.oneCode) {
    ++row;
    grid.setMaxRow(row + 1);
    Sums overall = all;
    // Open contracts of different codes are not summed for show; clearing them also leaves the
    // average of the TOTALS row empty.
    overall.open = rt::Currency{};
    totalRow(grid, state, row, std::string(), "TOTALS", overall, 0, heights);
  } else {
    // Gives a one-code list the same two rows below its code total that the TOTALS row and the
    // blank row take otherwise.
    grid.setMaxRow(row + 2);
  }
  const int last = grid.maxRow();
  grid.SetSelection(1, 1, last, 1);
  grid.SetFillPattern(1, kGrey, kGrey);
  grid.SetBorder(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  const struct {
    int c1, c2, how;
  } align[] = {{1, 8, 3}, {9, 17, 4}, {18, 18, 3}, {19, 23, 4}, {24, 27, 2}};
  for (const auto& a : align) {
    grid.SetSelection(1, a.c1, last, a.c2);
    grid.SetAlignment(a.how, false, 1);
  }
  const ui::Color fills[4][2] = {{0, ui::rgb(255, 255, 128)},
                                 {0, ui::rgb(0, 255, 0)},
                                 {0, ui::rgb(255, 192, 192)},
                                 {0, ui::rgb(192, 255, 255)}};
  // In step with the colours above by index: CB takes the first fill and WP the last.
  const char* types[4] = {"CB", "PB", "WC", "WP"};
  // The last row is the blank one, so the loop stops before it. Only transactions that still show
  // open contracts are shaded.
  for (int r = 3; r < last; ++r) {
    const std::string t = rt::trim(grid.textRC(r, 4));
    if (rt::trim(grid.textRC(r, 8)).empty() || rt::trim(grid.textRC(r, 1)).empty()) continue;
    for (int i = 0; i < 4; ++i) {
      if (t != types[i]) continue;
      grid.SetSelection(r, 8, r, 8);
      grid.SetFillPattern(1, fills[i][1], fills[i][1]);
      grid.SetBorder(1, 1, 1, 1, 1, 0, 0, kGrey, kGrey, kGrey, kGrey);
      grid.SetFont(rt::trim(state.Font2Name), txnlist::Font2Size(state), false, false, false, false,
                   0);
    }
  }
  // Comes after all texts and fonts are set, since both decide the width needed.
  grid.SetColWidthAuto(1, 1, last, kOptColumns);
  grid.SetColHidden(15, 20, !fullColumns);
  grid.setColHidden(21, !fullColumns);
  // The full view keeps column 26 as the person last left it.
  if (!fullColumns) grid.setColHidden(26, true);
  grid.setColHidden(22, true);
  grid.setColHidden(27, true);
  // The formatting above moved the selection about, so it is put back on the first transaction
  // row.
  grid.SetSelection(3, 5, 3, 5);
  grid.SetActiveCell(3, 5);
  grid.setRepaint(repaint);
  return out;
}

std::string OptionRecordFromRow(const ui::Grid& grid, int row, const OptListModel& model) {
  const std::int64_t item = txnlist::ItemOf(grid, row);
  const std::string_view source = model.source(item);
  // Without edits the stored bytes are returned as they are, so nothing is lost to the rounding of
  // the shown formats.
  if (!model.anyEdited(item)) return std::string(source);
  core::OptionRecord r = core::OptionRecord::read(source);
  for (int c = 2; c <= kOptColumns; ++c) {
    // Only edited cells are read back. Taking the others from the grid would store their shown,
    // possibly rounded, figures over the exact ones.
    if (!model.edited(item, c)) continue;
    const std::string& text = grid.textRC(row, c);
    const std::string* key = model.rememberedDate(item, c, text);
    field(r, c, key ? *key : text);
  }
  r.Status = " ";
  r.FormatMark = "7";
  return r.write();
}

// Writes records in grid order, and only those with a row in the grid: records left out by the
// filter or marked X are not in the result.
std::string OptionListBytes(const ui::Grid& grid, const OptListModel& model,
                            const std::function<void(int)>& beforeRow) {
  std::string out;
  out.reserve(static_cast<std::size_t>(model.records()) * core::OptionRecord::kLength +
              model.trailing().size());
  for (int r = 3; r <= grid.maxRow(); ++r) {
    // Called for every row from 3 on, totals and blank rows included, so its count is of rows and
    // not of records.
    if (beforeRow) beforeRow(r);
    if (txnlist::ItemOf(grid, r) != 0) out += OptionRecordFromRow(grid, r, model);
  }
  out += model.trailing();
  return out;
}

}  // namespace options
