/*
 * Lays the option status report: bought calls and puts with value, profit and stop-loss marks,
 * then written calls and puts with their proceeds. ShowOptStatus checks the price file, reads the
 * option records into memory and hands them to Builder::run, which goes through them once for each
 * of the four types. gather() joins records into runs by code and passes each run to a callback
 * that lays its row. Totals add the amounts as shown in the rows, and rows are appended at the
 * bottom, so the order of calls fixes the layout. Bought options alone feed the graph.
 */
#include "reports/current/options_status.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/graph.h"
#include "framework/report_cells.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "reports/current/equity_status.h"

namespace reports {

namespace {

// This format has no part of its own for negatives, unlike the next one, which puts them in
// brackets and is used for the profit columns.
constexpr std::string_view kMoney = "########.00";
constexpr std::string_view kAmount = "########.00 ;(########.00)";
constexpr std::string_view kPercent = "####\\% ;(####\\%)";
constexpr int kSubHeadings = 3, kBodyText = 5, kSubTotals = 6, kOverallTotals = 7;
constexpr ui::Color kCyanFill = ui::rgb(192, 255, 255);
constexpr ui::Color kYellowFill = ui::rgb(255, 255, 192);
constexpr ui::Color kBorderGrey = ui::rgb(192, 192, 192);

// A record with no open contracts left is passed over, so closed positions appear in none of the
// four sections.
bool open(const core::OptionRecord& r, std::string_view type) {
  return r.OptType == type && !r.OpenContracts.isZero();
}

// An amount as a "########.00" text reads back: the shown cents.
rt::Currency shown(rt::Currency value) {
  return rt::Currency::fromDouble(rt::val(rt::format(value, kMoney)));
}

// The plain text of an average carries more than four decimals: its shown form is rounded.
bool roundedAverage(double average) {
  const std::string text = rt::toText(average);
  const auto point = text.find('.');
  if (point == std::string::npos) return false;
  // Counting stops at an exponent, so its digits are not taken for decimals. An average of 1.25
  // has two decimals and is not marked; 0.33333 has five and is.
  const auto exponent = text.find('E');
  return (exponent == std::string::npos ? text.size() : exponent) - point - 1 > 4;
}

// The sums for one run of records with the same code: contracts still open, the units they stand
// for, and their cost.
struct Group {
  std::string code;
  rt::Currency open, units, cost;
  bool gathered = false;
};

class Builder {
 public:
  Builder(const core::State& state, ui::Grid& grid, GraphTable& graph)
      : s_(state), grid_(grid), graph_(graph) {}

  void run(const std::vector<core::OptionRecord>& records, const core::MarketValues& prices,
           const core::CodesList& codes) {
    // The builder keeps pointers to the caller's objects, not copies, so they must stay alive
    // until run returns. gather() and common() follow these pointers and cannot be used before
    // they are set.
    records_ = &records;
    prices_ = &prices;
    codes_ = &codes;
    const int top = grid_.maxRow();
    FormatRow(s_, grid_, top, kSubHeadings);
    // With no records at all the message takes the heading's row and nothing else is laid, not
    // even zero totals.
    if (records.empty()) {
      grid_.setTextRC(top, 2, " There is no option data");
      return;
    }
    grid_.setTextRC(top, 2, "OPTION HOLDINGS:");
    heading("Calls :");
    // The section's sums are kept after its total is printed because overallTotal needs those of
    // calls and puts together.
    Totals calls = bought("CB");
    sectionTotal("OPEN CALL Totals :", calls);
    newRow();
    heading("Puts :");
    Totals puts = bought("PB");
    sectionTotal("OPEN PUT Totals :", puts);
    overallTotal(calls, puts);
    newRow();
    heading("Written Calls");
    // Written options have proceeds but no value or profit columns, so a single sum is enough.
    rt::Currency proceeds = written("WC");
    newRow();
    heading("Written Puts");
    proceeds += written("WP");
    const int row = newRow();
    FormatRow(s_, grid_, row, kOverallTotals);
    grid_.setTextRC(row, 2, "Overall Written Proceeds :");
    grid_.setTextRC(row, 6, rt::format(proceeds, kMoney));
    box(row, kCyanFill);
  }

 private:
  struct Totals {
    rt::Currency cost, value, profit;
  };

  int newRow() {
    grid_.setMaxRow(grid_.maxRow() + 1);
    return grid_.maxRow();
  }

  void heading(const char* text) {
    const int row = newRow();
    FormatRow(s_, grid_, row, kSubHeadings);
    grid_.setTextRC(row, 2, text);
  }

  void mark(int row, int c1, int c2, int element, ui::Color colour) {
    grid_.SetSelection(row, c1, row, c2);
    AdjFnt(s_, grid_, element, colour);
  }

  // Selects the whole row to fill and frame it, which leaves the selection there.
  void box(int row, ui::Color fill) {
    grid_.SetSelection(row, 1, row, grid_.maxCol());
    grid_.SetFillPattern(1, fill, fill);
    grid_.SetBorder(1, 0, 0, 1, 1, 1, 1, 0, 0, kBorderGrey, kBorderGrey);
  }

  // The runs of open records of one type, in file order: a record of another type or with
  // nothing open leaves the run in hand open.
  template <class Write>
  void gather(std::string_view type, Write write) {
    Group g;
    for (const core::OptionRecord& r : *records_) {
      if (!open(r, type)) continue;
      // A code that comes back after another open code of the same type starts a new run and so a
      // second row. For "CB", the records CB AAA, PB BBB, CB AAA make one run, since the put
      // between them is skipped before this test.
      if (g.gathered && r.OptCode != g.code) {
        write(g);
        g = Group{};
      }
      g.gathered = true;
      g.code = r.OptCode;
      g.open += r.OpenContracts;
      g.units += r.OpenContracts * r.UnitsPerContract;
      // A record still fully open uses its stored total, which avoids any rounding in the average.
      // One partly closed takes open contracts times the average cost: 4 open out of 10 at 52.50
      // give 210.
      const rt::Currency part = r.OpenContracts == r.Contracts
                                    ? r.TotalAmount
                                    : rt::Currency::fromDouble(
                                          r.OpenContracts.toDouble() *
                                          static_cast<double>(r.AvgContractCost));
      // The running cost is put through shownAmount after each record, so the order of adding can
      // matter to the last cent.
      g.cost = shownAmount(g.cost + part);
    }
    // The last run has nothing after it to close it.
    if (g.gathered) write(g);
  }

  // The columns both kinds of row share: code, name, units, contracts, average, cost, price.
  rt::Currency priceOf(const Group& g) const {
    return rt::Currency::fromDouble(prices_->PriceFromMVFile(rt::trim(g.code)));
  }

  void common(int row, const Group& g, rt::Currency price) {
    const std::string code = rt::trim(g.code);
    // Both must be nonzero for an average; otherwise it is 0 and nothing is divided.
    const bool both = !g.cost.isZero() && !g.units.isZero();
    const double average = both ? ShownFigure(g.cost.toDouble() / g.units.toDouble()) : 0;
    grid_.setTextRC(row, 1, code);
    grid_.setTextRC(row, 2, rt::trim(codes_->FindCompanyName(code)));
    grid_.setTextRC(row, 3, core::FormatQty(g.units));
    grid_.setTextRC(row, 4, core::FormatQty(g.open));
    // The star tells the reader that the average has more than four decimals and is shown rounded.
    grid_.setTextRC(
        row, 5, rt::format(average, s_.ReportPriceFormat) + (roundedAverage(average) ? "*" : ""));
    grid_.setTextRC(row, 6, rt::format(g.cost, kMoney));
    grid_.setTextRC(row, 7, rt::format(price, kMoney));
  }

  Totals bought(std::string_view type) {
    Totals t;
    gather(type, [&](const Group& g) {
      // The row's figures are in the money type and worked out before the row is made: one past
      // its range fails the report with no half row standing.
      const rt::Currency price = priceOf(g);
      const rt::Currency value = g.units * price;
      // The unrounded gain is the basis for the profit, the percentage and the graph, so rounding
      // the profit does not carry into the others. 1000 units at 1.20 against a cost of 1000 give
      // a value of 1200, a gain of 200 and 20%.
      const double gain = (value - g.cost).toDouble();
      const rt::Currency profit = rt::Currency::fromDouble(rt::roundEven(gain));
      const rt::Currency percent = g.cost.isZero() ? rt::Currency{}
                                                   : rt::Currency::fromDouble(rt::roundEven(
                                                         gain / g.cost.toDouble() * 100));
      // The totals take the cost and value as the row shows them, so the printed column adds up to
      // its printed total.
      const rt::Currency cost = shown(g.cost), shownValue = shown(value);
      const int row = newRow();
      FormatRow(s_, grid_, row, kBodyText);
      common(row, g, price);
      grid_.setTextRC(row, 8, rt::format(value, kMoney));
      grid_.setTextRC(row, 9, rt::format(profit, kAmount));
      grid_.setTextRC(row, 10, rt::format(percent, kPercent));
      t.cost += cost;
      t.value += shownValue;
      // This sums the rounded profits. overallTotal works from value less cost instead, so the two
      // section profits may not add up exactly to the overall one.
      t.profit += profit;
      graph_.add(g.code, static_cast<float>(gain));
      stopLossMark(row, profit, percent);
    });
    return t;
  }

  rt::Currency written(std::string_view type) {
    rt::Currency proceeds;
    gather(type, [&](const Group& g) {
      // The test is on the quantity as it would be shown, so units that would read as zero get no
      // row and add no proceeds.
      if (rt::val(core::FormatQty(g.units)) <= 0) return;
      const int row = newRow();
      FormatRow(s_, grid_, row, kBodyText);
      common(row, g, priceOf(g));
      // Replaces the zero average that common() has written with an empty cell.
      if (g.cost.isZero() || g.units.isZero()) grid_.setTextRC(row, 5, "");
      proceeds += shown(g.cost);
    });
    return proceeds;
  }

  // Marks a bought option's row, testing the same rounded profit and percentage that the row
  // shows. At a setting of 0 a loss turns red from column 9. At -10, -10% is blue, -9% and -8% are
  // magenta and -7% is unmarked; at 10, 10% is blue and 8% magenta. The limit comes before the
  // wider test, which would otherwise claim its rows.
  void stopLossMark(int row, rt::Currency profit, rt::Currency percent) {
    const rt::Currency s = rt::Currency::fromInt(s_.StopLoss);
    if (s.isZero()) {
      if (profit.isNegative()) {
        grid_.SetSelection(row, 9, row, grid_.maxCol());
        grid_.SetFont(s_.Font2Name, rt::toNumber(s_.Font2Size), false, false, false, false,
                      kLossRed);
      }
    } else if (s.isNegative()) {
      if (percent <= s) mark(row, 10, 10, kBodyText, kStopBlue);
      else if (percent <= s + rt::Currency::fromInt(2)) mark(row, 10, 10, kBodyText, kStopMagenta);
    } else {
      if (percent >= s) mark(row, 10, 10, kBodyText, kStopBlue);
      else if (percent >= s - rt::Currency::fromInt(2)) mark(row, 10, 10, kBodyText, kStopMagenta);
    }
  }

  // Prints one section's sums. The percentage comes from the section's cost and value, not from
  // the rows' percentages, while the red mark follows the summed row profits and applies just when
  // the stop loss is 0.
  void sectionTotal(const char* label, const Totals& t) {
    const rt::Currency percent = t.cost.isZero() || t.value.isZero()
                                     ? rt::Currency{}
                                     : rt::Currency::fromDouble(
                                           rt::roundEven((t.value - t.cost).toDouble() /
                                                         t.cost.toDouble() * 100));
    const int row = newRow();
    FormatRow(s_, grid_, row, kSubTotals);
    grid_.setTextRC(row, 2, label);
    grid_.setTextRC(row, 6, rt::format(t.cost, kMoney));
    grid_.setTextRC(row, 8, rt::format(t.value, kMoney));
    grid_.setTextRC(row, 9, rt::format(t.profit, kAmount));
    grid_.setTextRC(row, 10, rt::format(percent, kPercent));
    if (t.profit.isNegative() && s_.StopLoss == 0)
      mark(row, 9, grid_.maxCol(), kBodyText, kLossRed);
    box(row, kCyanFill);
  }

  // Joins calls and puts before dividing, since the two percentages cannot be added. Calls costing
  // 1000 and worth 1200 with puts costing 500 and worth 400 give cost 1500, value 1600 and profit
  // 100, about 6.7%. Without any cost the percentage is 0.
  void overallTotal(const Totals& calls, const Totals& puts) {
    const rt::Currency cost = calls.cost + puts.cost, value = calls.value + puts.value;
    const rt::Currency profit = value - cost;
    const rt::Currency percent = cost.isZero() ? rt::Currency{}
                                               : rt::Currency::fromDouble(profit.toDouble() /
                                                                          cost.toDouble() * 100);
    const int row = newRow();
    FormatRow(s_, grid_, row, kOverallTotals);
    grid_.setTextRC(row, 2, "Overall OPEN Totals :");
    grid_.setTextRC(row, 6, rt::format(cost, kMoney));
    grid_.setTextRC(row, 8, rt::format(value, kMoney));
    grid_.setTextRC(row, 9, rt::format(profit, kAmount));
    grid_.setTextRC(row, 10, rt::format(percent, kPercent));
    if (percent < rt::Currency{} && s_.StopLoss == 0)
      mark(row, 9, grid_.maxCol(), kOverallTotals, kLossRed);
    box(row, kYellowFill);
  }

  const core::State& s_;
  ui::Grid& grid_;
  GraphTable& graph_;
  // Borrowed from the caller of run and null until then.
  const std::vector<core::OptionRecord>* records_ = nullptr;
  const core::MarketValues* prices_ = nullptr;
  const core::CodesList* codes_ = nullptr;
};

}  // namespace

OptionsStatus ShowOptStatus(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                            GraphTable& graph, std::string_view mvFileName) {
  OptionsStatus out;
  // Every option would be priced at nothing without a sign that the prices were never read.
  const std::string pricesPath = state.MarketValuesFolder + std::string(mvFileName);
  // An empty answer ends the report without a message from here; false means the file is missing,
  // and that is told below. Either way noPrices and failed are set before the grid is touched.
  const std::optional<bool> there = core::FileThereOrTold(errors, pricesPath);
  if (!there) {
    out.noPrices = out.failed = true;
    return out;
  }
  if (!*there) {
    errors.showMessage("The market value file " + pricesPath + " cannot be found",
                       "Current Option Status");
    out.noPrices = out.failed = true;
    return out;
  }
  grid.setGridLinesVisible(state.ShowGridLines);
  try {
    // Whole records only: a torn tail is no record.
    const std::string bytes = core::ReadIfPresent(state.PortfolioDataFolder + state.OptionFileName);
    std::vector<core::OptionRecord> records;
    records.reserve(bytes.size() / core::OptionRecord::kLength);
    // The end of each record is tested, not its start, so a file of two records and a few odd
    // bytes yields two. Records whose first byte is the removal mark are skipped, which makes the
    // reserved size an upper limit.
    for (std::size_t n = 0; n + core::OptionRecord::kLength <= bytes.size();
         n += core::OptionRecord::kLength)
      if (bytes[n] != core::kRemovalMark)
        records.push_back(core::OptionRecord::read(
            std::string_view(bytes).substr(n, core::OptionRecord::kLength)));
    // Made inside the try so that a failure while loading prices or codes is told like any other,
    // before the builder has laid a row.
    const core::MarketValues prices(state, mvFileName);
    const core::CodesList codes(state);
    Builder(state, grid, graph).run(records, prices, codes);
  } catch (...) {
    // `ok` is there for ShowError to write to and is not read again. Rows laid before the failure
    // stay in the grid, and `failed` tells the caller that the report is incomplete.
    bool ok = true;
    core::ShowError(errors, ok);
    out.failed = true;
  }
  return out;
}

}  // namespace reports
