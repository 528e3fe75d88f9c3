/*
 * Lays the equity status report into the grid from its last row down, so the order of calls in
 * Builder::run is the order of the rows. The trading records are walked three times, for held
 * lots, for short sells and for sales, and the dividend records follow from a second file. Runs of
 * lots with the same code are summed into one row, priced, marked against the stop loss and added
 * to the graph. The totals carry over from the held lots into the short sells, so the second
 * totals line covers both. The period set from the valuation date at the start of run filters the
 * sales and the dividends.
 */
#include "reports/current/equity_status.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/graph.h"
#include "framework/recalc_data.h"
#include "framework/report_format.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

// The part after the semicolon is for negative amounts, so -12.5 shows in brackets. The percent
// sign in the next format is escaped, which makes it plain text: the code multiplies by 100
// itself.
constexpr std::string_view kAmount = "########.00 ;(########.00)";
constexpr std::string_view kPercent = "####\\% ;(####\\%)";
constexpr int kSubHeadings = 3, kColumnHeadings = 4, kBodyText = 5, kOverallTotals = 7;

// Where the amounts a group adds up lie in a trading record: read there rather than decoding
// the whole record for each lot.
constexpr std::size_t kSellTotalOffset = 152;

// The types that count as a holding. The other two types this report uses are 'Z' for an open
// short sell and 'S' for a sale.
bool held(char type) { return type == 'B' || type == '1' || type == '2' || type == '3'; }

// Builds one report and is then dropped: the totals and the short heading flag are not reset, so a
// second run on the same object would start from the first one's figures. The four references must
// outlive it.
class Builder {
 public:
  Builder(const core::State& state, ui::Grid& grid, GraphTable& graph, EquityStatus& out)
      : s_(state), grid_(grid), graph_(graph), out_(out) {}

  void run(core::ErrorHost& errors, std::string_view mvFileName) {
    // One flag picks both files and the caption, so trading and dividend records come from the
    // same set, live or recalculated.
    const bool recalculated = !s_.UseCurrentHoldings;
    const std::string equityPath = recalculated ? s_.TempFolder + std::string(kTempEquityFile)
                                                : s_.PortfolioDataFolder + s_.EquityFileName;
    const std::string dividendPath = recalculated ? s_.TempFolder + std::string(kTempDividendFile)
                                                  : s_.PortfolioDataFolder + s_.DividendFileName;
    out_.caption = (recalculated ? "Recalculated Equity Status Report @ "
                                 : "Current Equity Status Report @ ") +
                   s_.ValuationDate;
    // Must be set before sales() and dividends(), which both test dates through inPeriod.
    period_ = YearToDateOf(s_.ValuationDate);
    // Every code would be priced at nothing without a sign that the prices were never read.
    const std::string pricesPath = s_.MarketValuesFolder + std::string(mvFileName);
    // An empty answer ends the report with no message from here, while false means the file is
    // missing and is told below. Both set noPrices and failed, and the grid is left untouched.
    const std::optional<bool> there = core::FileThereOrTold(errors, pricesPath);
    if (!there) {
      out_.noPrices = out_.failed = true;
      return;
    }
    if (!*there) {
      errors.showMessage("The market value file " + pricesPath + " cannot be found",
                         "Current Equity Status");
      out_.noPrices = out_.failed = true;
      return;
    }
    grid_.setGridLinesVisible(s_.ShowGridLines);
    try {
      const std::string trading = core::ReadIfPresent(equityPath);
      // Lots no window could have stored are named and the report is not made from them.
      if (const std::string told = DamagedLotsMessage(
              equityPath.substr(equityPath.find_last_of('/') + 1), trading, "equity status");
          !told.empty()) {
        errors.showMessage(told, "Current Equity Status");
        out_.failed = true;
        return;
      }
      // The lots are views, so `trading` has to stay alive and unchanged until sales() has
      // finished with them.
      const auto lots = LiveRecords(trading, core::TradingRecord::kLength);
      // The first heading fills the grid's existing empty last row; the rows after it are added.
      const int top = grid_.maxRow();
      FormatRow(s_, grid_, top, kSubHeadings);
      if (lots.empty()) {
        grid_.setTextRC(top, 2, " No Trading data in file " + equityPath);
      } else {
        grid_.setTextRC(top, 2, "HOLDINGS :");
        const core::MarketValues prices(s_, mvFileName);
        const core::CodesList codes(s_);
        // Held lots go first because the short sells are then taken off the same running totals.
        holdings(lots, prices, codes, false);
        holdings(lots, prices, codes, true);
        sales(lots);
      }
      // Runs even when there are no lots, and is the step that sets lastReportRow.
      dividends(core::ReadIfPresent(dividendPath));
    } catch (...) {
      bool ok = true;
      core::ShowError(errors, ok);
      out_.failed = true;
    }
  }

 private:
  // The running sums for one code. `code` is a view into the trading bytes, and `open` tells a
  // group with at least one lot from a fresh one.
  struct Group {
    std::string_view code;
    rt::Currency units, cost;
    bool open = false;
  };

  int newRow() {
    grid_.setMaxRow(grid_.maxRow() + 1);
    return grid_.maxRow();
  }

  // Recolours part of a row by selecting it first, so the grid's selection is moved.
  void mark(int row, int c1, int c2, ui::Color colour) {
    grid_.SetSelection(row, c1, row, c2);
    AdjFnt(s_, grid_, kBodyText, colour);
  }

  // One pass over the lots: the held lots, or the open short sells, grouped by code.
  void holdings(const std::vector<std::string_view>& lots, const core::MarketValues& prices,
                const core::CodesList& codes, bool shorts) {
    // Grouping works on neighbours: a group closes when a wanted lot has a different code. Lots
    // AAA, AAA, BBB, AAA make three rows, so one row for each code depends on the file keeping a
    // code's lots together. Lots of other types in between are passed over and do not close the
    // group.
    Group g;
    bool any = false;
    for (const std::string_view record : lots) {
      const char type = record[core::TradingRecord::kTransTypeField.offset];
      if (shorts ? type != 'Z' : !held(type)) continue;
      const std::string_view code = record.substr(core::TradingRecord::kCodeField.offset,
                                                  core::TradingRecord::kCodeField.width);
      if (g.open && code != g.code) {
        writeGroup(g, prices, codes, shorts);
        g = Group{};
      }
      const files::ByteReader reader(record);
      g.open = any = true;
      g.code = code;
      g.units += rt::Currency::fromRaw(reader.getI64(core::TradingRecord::kUnitsOffset));
      // The running cost goes through shownAmount after each lot, not once at the end. Short sells
      // add up what the sale brought in, held lots what the purchase cost.
      g.cost = shownAmount(g.cost +
                           rt::Currency::fromRaw(reader.getI64(
                               shorts ? kSellTotalOffset : core::TradingRecord::kBuyTotalOffset)));
    }
    // The last group has no later code to close it, so it is written here.
    if (g.open) writeGroup(g, prices, codes, shorts);
    // Without short sells the second pass adds nothing. The pass over held lots lays its totals
    // line even when it found none.
    if (shorts && !any) return;
    // Leaves one empty row above the totals line, and the matching call below leaves one under it.
    grid_.setMaxRow(grid_.maxRow() + 1);
    totalsLine();
    grid_.setMaxRow(grid_.maxRow() + 1);
  }

  void writeGroup(const Group& g, const core::MarketValues& prices, const core::CodesList& codes,
                  bool shorts) {
    const std::string code = rt::trim(g.code);
    const rt::Currency c = g.cost, u = g.units;
    // A zero cost or zero units gives an average of 0 and avoids the division.
    const double average = c.isZero() || u.isZero() ? 0 : ShownFigure(c.toDouble() / u.toDouble());
    // A price or a value past the range of money is an overflow, told by the builder's handler;
    // the holding is never shown priced at nothing.
    const rt::Currency p = rt::Currency::fromDouble(prices.PriceFromMVFile(code));
    const rt::Currency v = u * p;
    // The row is still laid for a code the price file lacks; the caller gets the code in
    // `unpriced` so that it can say so. A code with two rows is listed twice.
    if (!prices.contains(code)) out_.unpriced.push_back(code);
    // A short sell gains as the value falls. Sold for 1000 and now worth 800 gives 200, or 20%;
    // bought for 1000 and now worth 800 gives -200, or -20%.
    const rt::Currency l = shorts ? c - v : v - c;
    // With no cost there is nothing to divide by, and the row shows 100%.
    const rt::Currency q = c.isZero() ? rt::Currency::fromInt(100)
                                      : rt::Currency::fromDouble(l.toDouble() / c.toDouble() * 100);
    // The heading waits for the first short row, so a report without short sells has none.
    if (shorts && !shortHeading_) {
      shortHeading_ = true;
      const int row = newRow();
      FormatRow(s_, grid_, row, kColumnHeadings);
      grid_.setTextRC(row, 2, "Short Sells");
    }
    const int row = newRow();
    FormatRow(s_, grid_, row, kBodyText);
    const std::array<std::string, 9> cells = {code,
                                              rt::trim(codes.FindCompanyName(code)),
                                              core::FormatQty(u),
                                              rt::format(average, s_.ReportPriceFormat),
                                              rt::format(c, kAmount),
                                              rt::format(p, "########.00###"),
                                              rt::format(v, kAmount),
                                              rt::format(l, kAmount),
                                              rt::format(q, kPercent)};
    for (int col = 1; col <= 9; ++col) grid_.setTextRC(row, col, cells[col - 1]);
    if (shorts) mark(row, 5, 5, kLossRed);
    // Short sells are subtracted so that value less cost still agrees with the summed gains, apart
    // from rounding. A holding costing 1000 and worth 1200, with a short sold for 500 and worth
    // 400, leaves cost 500 and value 800; the difference of 300 is the gains 200 and 100 together.
    if (shorts) {
      totalCost_ -= shownAmount(c);
      totalValue_ -= shownAmount(v);
    } else {
      totalCost_ += shownAmount(c);
      totalValue_ += shownAmount(v);
    }
    totalLoss_ += l;
    stopLossMark(row, l, q);
    graph_.add(std::string(g.code), l.toDouble());
  }

  // Colours a row by the stop-loss setting. At 0 a loss turns red from column 8 to the last
  // column. At -10, a result of -12% is blue, -9% is magenta as it lies within two points of the
  // limit, and -7% is left alone. A positive setting works the other way up: at 10, blue starts at
  // 10% and magenta at 8%. The limit is tested first because the wider test would also accept
  // those results.
  void stopLossMark(int row, rt::Currency l, rt::Currency q) {
    const int s = s_.StopLoss;
    const rt::Currency limit = rt::Currency::fromInt(s);
    const rt::Currency two = rt::Currency::fromInt(2);
    if (s == 0) {
      if (l < rt::Currency{}) mark(row, 8, grid_.maxCol(), kLossRed);
    } else if (s < 0) {
      if (q <= limit) mark(row, 9, 9, kStopBlue);
      else if (q <= limit + two) mark(row, 9, 9, kStopMagenta);
    } else {
      if (q >= limit) mark(row, 9, 9, kStopBlue);
      else if (q >= limit - two) mark(row, 9, 9, kStopMagenta);
    }
  }

  // Prints the totals as they stand and does not clear them: after the held lots they cover
  // holdings alone, after the short sells the net of both. The percentage is worked out from the
  // totals, not from the rows' percentages, and is 0 when there is no cost.
  void totalsLine() {
    const rt::Currency tq = totalCost_.isZero()
                                ? rt::Currency{}
                                : rt::Currency::fromDouble((totalValue_ - totalCost_).toDouble() /
                                                           totalCost_.toDouble() * 100);
    const int row = newRow();
    FormatRow(s_, grid_, row, kOverallTotals);
    grid_.setTextRC(row, 2, "Current Holdings Totals :");
    grid_.setTextRC(row, 5, rt::format(totalCost_, kAmount));
    grid_.setTextRC(row, 7, rt::format(totalValue_, kAmount));
    grid_.setTextRC(row, 8, rt::format(totalLoss_, kAmount));
    grid_.setTextRC(row, 9, rt::format(tq, kPercent));
    if (tq < rt::Currency{} && s_.StopLoss == 0) mark(row, 8, grid_.maxCol(), kLossRed);
  }

  std::string periodText() const { return period_.startText + " to " + rt::trim(s_.ValuationDate); }

  // Dates are compared as yyyymmdd numbers, with both ends of the period included.
  bool inPeriod(std::string_view date) const {
    const long key = static_cast<long>(rt::val(date));
    return period_.start <= key && key <= period_.end;
  }

  void sales(const std::vector<std::string_view>& lots) {
    rt::Currency gain;
    for (const std::string_view record : lots) {
      // The type is read straight from the bytes, so a full record is decoded just for sold lots.
      if (record[core::TradingRecord::kTransTypeField.offset] != 'S') continue;
      const auto r = core::TradingRecord::read(record);
      if (inPeriod(r.SellDate)) gain += r.GainLoss;
    }
    int row = newRow();
    FormatRow(s_, grid_, row, kSubHeadings);
    grid_.setTextRC(row, 2, "SALES " + periodText());
    row = newRow();
    FormatRow(s_, grid_, row, kBodyText);
    grid_.setTextRC(row, 2, "Actual Profit(Loss) : ");
    grid_.setTextRC(row, 4, rt::format(gain, kAmount));
  }

  void dividends(const std::string& bytes) {
    const auto records = LiveRecords(bytes, core::DividendRecord::kLength);
    rt::Currency franked, unfranked, withheld, imputed;
    std::array<rt::Currency, 10> extended{};
    for (const std::string_view record : records) {
      const auto d = core::DividendRecord::read(record);
      // Records of another type than "D", or dated outside the period, are left out of the sums.
      if (d.DivType != "D" || !inPeriod(d.DivDate)) continue;
      franked += d.Franked;
      unfranked += d.Unfranked;
      withheld += d.WithholdingTax;
      imputed += d.ImputedCredit;
      for (int j = 0; j < 10; ++j) extended[j] += d.ExtendedAmounts[j];
    }
    const int h = newRow();
    FormatRow(s_, grid_, h, kSubHeadings);
    grid_.setTextRC(h, 2, "DIVIDEND SUMMARY " + periodText());
    // The test is on the file's size, not on what was counted: a file with records but none in the
    // period still gets the full summary, with zero amounts.
    if (bytes.size() < core::DividendRecord::kLength) {
      const int row = newRow();
      FormatRow(s_, grid_, row, kBodyText);
      grid_.setTextRC(row, 2, " No Dividend data ");
      out_.lastReportRow = row;
      return;
    }
    // The rows are added and styled before it is known how many will be filled: four fixed lines
    // and up to ten extended ones make 14, and one more leaves the gap above the total.
    grid_.setMaxRow(h + 15);
    grid_.SetSelection(h + 1, 1, h + 15, grid_.maxCol());
    AdjFnt(s_, grid_, kBodyText, elementColour(kBodyText));
    int r = h;
    auto line = [&](const std::string& name, rt::Currency amount) {
      ++r;
      grid_.setTextRC(r, 2, name);
      grid_.setTextRC(r, 4, rt::format(amount, kAmount));
    };
    line("Fully Franked ", franked);
    line("Unfranked", unfranked);
    line("Imputed Credits", imputed);
    line("Withholding Tax", withheld);
    // Withholding tax is taken off and the imputed credits are added. Franked 700, unfranked 100,
    // credits 300 and tax 15 give 1085.
    rt::Currency total = franked + unfranked + imputed - withheld;
    for (int j = 0; j < 10; ++j) {
      // Each extended amount counts towards the total, but gets a line just when it is not zero
      // after shownAmount.
      total += extended[j];
      if (!shownAmount(extended[j]).isZero()) line(s_.ExtendedDividendHeadings[j][0], extended[j]);
    }
    FormatRow(s_, grid_, newRow(), kBodyText);
    grid_.setTextRC(r + 2, 2, "Total Dividends");
    grid_.setTextRC(r + 2, 4, rt::format(total, kAmount));
    // Printing stops here so that unused rows do not print. With no extended lines the total is in
    // row h + 6 and this gives h + 7, while the grid runs on to h + 16.
    out_.lastReportRow = r + 3;
  }

  ui::Color elementColour(int element) const {
    return static_cast<ui::Color>(rt::clng(rt::toNumber(s_.ReportStyleTable.at(element)[6])));
  }

  const core::State& s_;
  ui::Grid& grid_;
  GraphTable& graph_;
  EquityStatus& out_;
  YearToDate period_;
  rt::Currency totalCost_, totalValue_, totalLoss_;
  bool shortHeading_ = false;
};

}  // namespace

YearToDate YearToDateOf(std::string_view valuationDate) {
  YearToDate p;
  const auto date = rt::parseDate(valuationDate);
  if (!date) return p;
  // July onwards belongs to a year starting in the same calendar year, January to June to one that
  // started the year before. 15 March 2024 gives a start of 20230701 and an end of 20240315; 1
  // July 2024 gives 20240701 for both.
  const int year = date->month() > 6 ? date->year() : date->year() - 1;
  p.end = static_cast<std::int32_t>(rt::val(rt::toKey(*date)));
  p.start = year * 10000 + 701;
  p.startText = core::ShortDate(rt::dateSerial(year, 7, 1));
  return p;
}

StopLossLegend StopLossLegendFor(int stopLoss) {
  StopLossLegend legend;
  if (stopLoss == 0) {
    legend.title = "Stop Loss Not Active";
    return legend;
  }
  // A number that is not negative gets a leading blank where the minus sign would stand.
  auto percent = [](int n) { return (n >= 0 ? " " : "") + std::to_string(n) + "%"; };
  legend.active = true;
  legend.title = "Stop Loss Active";
  legend.reached = percent(stopLoss);
  // The two points are the same margin that stopLossMark uses for magenta, so the two must change
  // together. A setting of -10 gives "-10%" and "-8%", and 10 gives " 10%" and " 8%".
  legend.near = percent(stopLoss < 0 ? stopLoss + 2 : stopLoss - 2);
  return legend;
}

EquityStatus ShowEQYStatus(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                           GraphTable& graph, std::string_view mvFileName) {
  EquityStatus out;
  // The builder writes into `out` through a reference, so whatever was set before a failure is
  // returned too.
  Builder(state, grid, graph, out).run(errors, mvFileName);
  return out;
}

}  // namespace reports
