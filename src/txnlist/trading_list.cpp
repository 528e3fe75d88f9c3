#include "txnlist/trading_list.h"

#include <algorithm>
#include <cmath>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "txnlist/damaged_records.h"
#include "txnlist/list_look.h"
#include "txnlist/row_block.h"
#include "txnlist/row_texts.h"

namespace txnlist {

const char* const kTradingHeadings[kTradingColumns][2] = {
    {"Item", ""},       {"Code", ""},        {"Type", ""},         {"Buy ", "Date"},
    {"Trans ", "No"},   {"UNITS", ""},       {"Buy ", "Price"},    {"Buy ", "Costs"},
    {"Buy ", "GST"},    {"Inst 2 ", "Date"}, {"Inst 2 ", "Price"}, {"Inst 2 ", "Costs"},
    {"Inst 2 ", "GST"}, {"Inst 3 ", "Date"}, {"Inst 3 ", "Price"}, {"Inst 3 ", "Costs"},
    {"Inst 3 ", "GST"}, {"Buy ", "Tot $"},   {"Buy ", "AUC"},      {"Buy ", "Index"},
    {"Sell ", "Date"},  {"Sell ", "Price"},  {"Sell ", "Costs"},   {"Sell ", "GST"},
    {"Sell ", "Tot $"}, {"Sell ", "AUC"},    {"Sell ", "Index"},   {"Capital ", "Gain"},
    {"Gain ", "Loss"},  {"Memo", ""},        {"Bkr", ""},          {"Cert", ""},
    {"Bank", ""},       {"Inst", ""},        {"Ind", ""}};

namespace {

constexpr const char* kCostFormat = "#######.00#";
constexpr const char* kIndexFormat = "######.0#";

bool held(const std::string& t) { return t == "B" || t == "1" || t == "2" || t == "3"; }

// The sums of one code, or of the whole list.
struct Sums {
  rt::Currency units, unsold, buyTotal, sellTotal, gain, gainLoss;
  rt::Currency costs[8];  // buy, inst 2, inst 3 costs and GST; sale costs and GST
};

// Adds checked: a sum beyond the fixed-point range keeps its value, as the list always did
// with the cost and gain sums.
void addQuiet(rt::Currency& sum, rt::Currency v) {
  try {
    sum += v;
  } catch (...) {
  }
}

// The amounts of a record as its row shows them, which is what the sums add.
struct RowAmounts {
  rt::Currency buyTotal, sellTotal, gain, gainLoss;
};

// Each amount as its cell shows it in the list's amount format; a cell the row leaves empty
// adds nothing.
RowAmounts shownAmounts(const core::TradingRecord& r) {
  const std::string& t = r.TransType;
  const bool note = t == "M", sold = t == "S", shortSell = t == "Z";
  RowAmounts a;
  if (note) return a;
  a.buyTotal = Shown(r.BuyTotal);
  if (sold || shortSell) a.sellTotal = Shown(r.SellTotal);
  if (sold) {
    a.gain = Shown(r.CapitalGain);
    a.gainLoss = Shown(r.GainLoss);
  }
  return a;
}

void add(Sums& s, const core::TradingRecord& r, const RowAmounts& a) {
  const std::string& t = r.TransType;
  const bool sold = t == "S", shortSell = t == "Z";
  const bool numbered = t.size() == 1 && t[0] >= '4' && t[0] <= '9';
  if (held(t) || sold || shortSell) s.units += r.Units;
  if (held(t)) s.unsold += r.Units;
  if (held(t) || sold || shortSell || numbered) s.buyTotal += a.buyTotal;
  if (sold || shortSell) s.sellTotal += a.sellTotal;
  if (sold) {
    addQuiet(s.gain, a.gain);
    addQuiet(s.gainLoss, a.gainLoss);
  }
  const rt::Currency c[8] = {r.BuyCosts,   r.BuyGST,   r.Inst2Costs, r.Inst2GST,
                             r.Inst3Costs, r.Inst3GST, r.SellCosts,  r.SellGST};
  for (int i = 0; i < 8; ++i) addQuiet(s.costs[i], c[i]);
}

std::string nonZero(rt::Currency v, const char* pattern) {
  return v.isZero() ? std::string() : rt::format(v, pattern);
}
std::string nonZeroAmount(rt::Currency v) { return v.isZero() ? std::string() : AmountText(v); }
// A parcel number through "#########": its digits, and nothing for 0.
std::string parcelText(std::int16_t n) { return n == 0 ? std::string() : std::to_string(n); }
// An industry class through "000": at least three digits, the sign before them.
std::string classText(std::int32_t n) {
  const std::int64_t magnitude = n < 0 ? -std::int64_t{n} : n;
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}
std::string nonZero(float v, const std::string& pattern) {
  return v == 0 ? std::string() : rt::formatSingle(v, pattern);
}

void rowFont(ui::Grid& grid, const core::State& state, int row, bool italicUnderline,
             ui::Color color) {
  grid.SetSelection(row, 1, row, grid.maxCol());
  grid.SetFont(rt::trim(state.Font2Name), Font2Size(state), false, italicUnderline, italicUnderline,
               false, color);
}

// An average only shown: past the money range it is no figure, and the list fails as with any
// figure it cannot hold (Overflow), told once by the window.
double averageInRange(double average) {
  (void)rt::Currency::fromDouble(average);
  return average;
}

void totalRow(ui::Grid& grid, const core::State& state, int row, const char* label, const Sums& s,
              ui::Color color, const RowHeights& heights) {
  rowFont(grid, state, row, true, color);
  grid.setRowHeight(row, static_cast<int>(std::lround(heights.total * 1.5)));
  grid.setTextRC(row, 3, label);
  grid.setTextRC(
      row, 6,
      core::FormatQty(s.units) + state.CrLf +
          (s.unsold.isZero() ? std::string("Unsold  0") : "Unsold " + core::FormatQty(s.unsold)));
  if (!s.units.isZero() && !s.buyTotal.isZero())
    grid.setTextRC(row, 19,
                   rt::trim(rt::format(averageInRange(s.buyTotal.toDouble() / s.units.toDouble()),
                                       state.SignedAmountFormat)));
  const int costCols[8] = {8, 9, 12, 13, 16, 17, 23, 24};
  for (int i = 0; i < 8; ++i) grid.setTextRC(row, costCols[i], BracketedSum(s.costs[i]));
  grid.setTextRC(row, 18, BracketedSum(s.buyTotal));
  grid.setTextRC(row, 25, BracketedSum(s.sellTotal));
  grid.setTextRC(row, 28, rt::trim(rt::format(s.gain, kAmount)));
  const rt::Currency soldUnits = s.units - s.unsold;
  if (!soldUnits.isZero() && !s.sellTotal.isZero())
    grid.setTextRC(
        row, 26,
        rt::trim(rt::format(averageInRange(s.sellTotal.toDouble() / soldUnits.toDouble()),
                            state.SignedAmountFormat)));
  const std::string font = rt::trim(state.Font2Name);
  if (s.gain.isNegative()) {
    grid.SetSelection(row, 28, row, 28);
    grid.SetFont(font, Font2Size(state), false, true, true, false, kDarkRed);
  }
  grid.setTextRC(row, 29, rt::trim(rt::format(s.gainLoss, kAmount)));
  if (s.gainLoss.isNegative()) {
    grid.SetSelection(row, 29, row, 29);
    grid.SetFont(font, Font2Size(state), false, true, true, false, kDarkRed);
  }
}

// Sold and short-sold rows are ruled right and below in light grey: the whole row, or only the
// last gain cell that stands out in dark red; their sale columns are shaded and ruled the same
// way. Adjacent rows go a run at a time rather than row by row: a file in its sorted order holds
// each code's sales together.
class SaleRuns {
 public:
  explicit SaleRuns(ui::Grid& grid) : grid_(grid) {}
  // `gainCell`: the gain cell coloured last in the row, or 0 when none was.
  void add(int row, int gainCell) {
    if (gainCell == 0) {
      whole_.add(row, [this](Run r) { rule(r, 1, grid_.maxCol()); });
    } else {
      rule({row, row}, gainCell, gainCell);
      // A row ruled whole has its sale columns ruled with it; this one has them ruled alone.
      partial_.add(row, [this](Run r) { rule(r, 21, 27); });
    }
    sale_.add(row, [this](Run r) { shade(r); });
  }
  // Before the fonts of the rows so far are given, and at the end.
  void flush() {
    whole_.flush([this](Run r) { rule(r, 1, grid_.maxCol()); });
    partial_.flush([this](Run r) { rule(r, 21, 27); });
    sale_.flush([this](Run r) { shade(r); });
  }

 private:
  struct Run {
    int first = 0, last = 0;
  };
  class Runs {
   public:
    template <class Then>
    void add(int row, Then then) {
      if (run_.first && row == run_.last + 1) {
        run_.last = row;
        return;
      }
      flush(then);
      run_ = {row, row};
    }
    template <class Then>
    void flush(Then then) {
      if (!run_.first) return;
      then(run_);
      run_ = {};
    }

   private:
    Run run_;
  };

  void rule(Run r, int col1, int col2) {
    const ui::Color g = ui::rgb(192, 192, 192);
    grid_.SetSelection(r.first, col1, r.last, col2);
    grid_.SetBorder(-1, -1, 1, -1, 1, 0, g, g, g, g, g);
  }
  void shade(Run r) {
    grid_.SetSelection(r.first, 21, r.last, 27);
    grid_.SetFillPattern(1, ui::rgb(224, 224, 224), ui::rgb(224, 224, 224));
  }

  ui::Grid& grid_;
  Runs whole_, partial_, sale_;
};

}  // namespace

void LayOutTradingGrid(ui::Grid& grid, const core::State& state) {
  grid.setMaxCol(kTradingColumns);
  grid.setMaxRow(2);
  grid.setFixedCols(2);
  grid.setFixedRows(1);
  for (int c = 1; c <= kTradingColumns; ++c) {
    const auto& h = kTradingHeadings[c - 1];
    grid.setTextRC(1, c, *h[1] ? std::string(h[0]) + state.CrLf + h[1] : std::string(h[0]));
  }
  grid.setRowHeight(1, grid.rowHeight(1) * 3);
  HeadingBlock(grid, state, 1, 3);
  HeadingBlock(grid, state, 21, 35);
  grid.SetColWidthTwips(1, kTradingColumns, 600);
}

std::vector<std::string> TradingCells(const core::TradingRecord& r, std::int64_t item,
                                      const core::State& state) {
  std::vector<std::string> c(kTradingColumns);
  const std::string& t = r.TransType;
  const bool note = t == "M", sold = t == "S", shortSell = t == "Z";
  c[0] = std::to_string(item);
  c[1] = rt::trim(r.Code);
  c[2] = t;
  if (!shortSell) c[3] = ListDate(r.BuyDate);
  if (!note) {
    c[4] = parcelText(r.TransNo);
    c[5] = core::FormatQty(r.Units);
    c[6] = rt::formatSingle(r.BuyPrice, state.PriceFormat);
    c[7] = nonZero(r.BuyCosts, kCostFormat);
    c[8] = nonZeroAmount(r.BuyGST);
    c[9] = ListDate(r.Inst2Date);
    c[10] = nonZero(r.Inst2Price, state.PriceFormat);
    c[11] = nonZero(r.Inst2Costs, kCostFormat);
    c[12] = nonZeroAmount(r.Inst2GST);
    c[13] = ListDate(r.Inst3Date);
    c[14] = nonZero(r.Inst3Price, state.PriceFormat);
    c[15] = nonZero(r.Inst3Costs, kCostFormat);
    c[16] = nonZeroAmount(r.Inst3GST);
    c[17] = AmountText(r.BuyTotal);
    c[18] = rt::formatSingle(r.BuyAUC, state.UnitCostFormat);
    c[19] = nonZero(r.BuyIndex, kIndexFormat);
    if (sold || shortSell) {
      c[20] = ListDate(r.SellDate);
      c[21] = rt::format(r.SellPrice, state.PriceFormat);
      c[22] = nonZero(r.SellCosts, kCostFormat);
      c[23] = nonZeroAmount(r.SellGST);
      c[24] = AmountText(r.SellTotal);
      c[25] = rt::formatSingle(r.SellAUC, state.UnitCostFormat);
      c[26] = nonZero(r.SellIndex, kIndexFormat);
    }
    if (sold) {
      c[27] = AmountText(r.CapitalGain);
      c[28] = AmountText(r.GainLoss);
    }
  }
  c[29] = r.Memo;
  c[30] = rt::trim(r.BrokerNo);
  c[31] = r.CertNo;
  c[32] = rt::trim(r.BankNo);
  c[33] = rt::trim(r.InstInd);
  c[34] = classText(r.IndClass);
  return c;
}

LoadOutcome FillTradingList(ui::Grid& grid, const ListModel& model, const ListFilter& filter,
                            const core::State& state, const RowHeights& heights,
                            bool hideInstalments, const RecordProgress& atRecord) {
  LoadOutcome out;
  out.records = model.records();
  const std::string font = rt::trim(state.Font2Name);
  const double size = Font2Size(state);
  const bool repaint = grid.repaint();
  grid.setRepaint(false);
  // A whole list is about a row a record (a code's total row apiece besides); a filtered one
  // may be far shorter, and its columns grow as they go.
  if (filter.allTransactions && !filter.oneCode)
    grid.reserveRows(static_cast<int>(
        std::min<std::int64_t>(out.records + out.records / 8 + 3, ui::Grid::kMaxRows)));
  Sums code, all;
  std::string remembered;
  int row = 1;  // the last list row
  RowBlock plain(grid, font, size, heights.normal);
  RowTexts texts(grid, kTradingColumns);
  SaleRuns sales(grid);
  // Whatever still fails stops the list where it is: the rows made before it stay.
  try {
    for (std::int64_t n = 1; n <= out.records; ++n) {
      auto r = core::TradingRecord::read(model.source(n));
      if (atRecord) atRecord(n);
      if (!r.Status.empty() && r.Status[0] == core::kRemovalMark) continue;
      const std::vector<int> blank = SoundTrading(r, n, out.damaged);
      const std::string& t = r.TransType;
      if (!filter.allTransactions) {
        const auto in = [&](const std::string& key) {
          const auto d = DateNumber(key);
          return d >= filter.start && d <= filter.end;
        };
        if (t == "S" || t == "Z") {
          if (!in(r.BuyDate) && !in(r.SellDate)) continue;
        } else if (!in(r.BuyDate)) {
          // Every other type is held to its buy date, "3" parcels and notes alike.
          continue;
        }
      }
      const std::string trimmed = rt::trim(r.Code);
      if (filter.oneCode && trimmed != filter.code) continue;
      if (out.listed > 0 && trimmed != remembered) {
        ++row;
        grid.setMaxRow(row + 1);
        // The code's rows go in before its total row, so each column grows in row order.
        texts.flush();
        sales.flush();
        plain.flush();
        totalRow(grid, state, row, " Total:", code, kDarkBlue, heights);
        code = Sums{};
      }
      ++row;
      grid.setMaxRow(row + 1);
      plain.add(row);
      auto cells = TradingCells(r, n, state);
      BlankDamaged(cells, blank);
      const RowAmounts amounts = shownAmounts(r);
      texts.add(row, cells);
      remembered = trimmed;
      ++out.listed;
      int gainCell = 0;
      if (t == "S") {
        for (int c : {28, 29}) {
          const rt::Currency v = c == 28 ? r.CapitalGain : r.GainLoss;
          if (!v.isNegative()) continue;
          plain.standOut(row, c, kDarkRed);
          gainCell = c;
        }
      }
      if (t == "S" || t == "Z") sales.add(row, gainCell);
      add(code, r, amounts);
      add(all, r, amounts);
    }
  } catch (...) {
    texts.flush();
    sales.flush();
    throw;
  }
  core::NoteCutShort(
      static_cast<std::size_t>(out.records) * model.recordLength() + model.trailing().size(),
      model.recordLength(), out.damaged);
  texts.flush();
  ++row;
  grid.setMaxRow(row + 1);
  sales.flush();
  plain.flush();
  totalRow(grid, state, row, " Total:", code, kDarkBlue, heights);
  if (!filter.oneCode) {
    ++row;
    grid.setMaxRow(row + 1);
    Sums overall = all;
    overall.units = overall.unsold = rt::Currency{};
    totalRow(grid, state, row, "TOTALS", overall, 0, heights);
  }
  ItemColumnLook(grid);
  const int last = grid.maxRow();
  grid.SetSelection(1, 1, 1, kTradingColumns);
  grid.SetAlignment(3, false, 2);
  grid.SetSelection(2, 1, last, 4);
  grid.SetAlignment(3, false, 1);
  grid.SetSelection(2, 5, last, 29);
  grid.SetAlignment(4, false, 1);
  grid.SetSelection(2, 30, last, kTradingColumns);
  grid.SetAlignment(2, false, 1);
  grid.SetColWidthAuto(2, 1, last, kTradingColumns);
  grid.SetColHidden(10, 17, hideInstalments);
  grid.setColHidden(5, true);
  grid.SetSelection(2, 2, 2, 2);
  grid.SetActiveCell(2, 2);
  grid.setRepaint(repaint);
  return out;
}

}  // namespace txnlist
