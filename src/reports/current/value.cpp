/*
 * Values a portfolio at one date and writes the result into a grid: holdings by code, bank
 * accounts, term deposits and the portfolio total with the share each part has in it. ShowValue
 * makes sure the price file is there, then hands a Builder the prices and turns what it throws
 * into a message and a failed flag. The Builder reads and checks its stored amounts before writing
 * a row, then makes the sections in order while running totals build up in its members. Row styles
 * are queued and applied in blocks, and the gains are rewritten in their final pattern at the very
 * end.
 */
#include "reports/current/value.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "framework/graph.h"
#include "framework/recalc_data.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "reports/current/equity_status.h"

namespace reports {

namespace {

constexpr std::string_view kMoney = "########.00";
constexpr std::string_view kPrice = "########.00###";
// The part after the semicolon is for negative figures. The percent sign is escaped as a plain
// character because the callers have already multiplied by 100.
constexpr std::string_view kLotPercent = "###0.00\\% ;(###0.00\\%)";
constexpr std::string_view kCodePercent = "###0.00\\%";
constexpr std::string_view kUnits = "######### ;(#########)";
constexpr std::string_view kAverage = "#,###,###.0000 ;(#,###,###.0000)";
constexpr std::string_view kGain = "########.00 ;(########.00)";
// Element numbers that pick a row's style in RowStyles, AdjustedFonts and FormatRow. None may be
// negative, as PendingRows uses -1 for "no block".
constexpr int kSubHeadings = 3, kColumnHeadings = 4, kBodyText = 5, kSubTotals = 6,
              kOverallTotals = 7;
constexpr std::string_view kCrLf = "\r\n";

// Short sells, type 'Z', are not held lots: pass picks them out by themselves.
bool held(char type) { return type == 'B' || type == '1' || type == '2' || type == '3'; }

// units x price to whole cents, half away from zero, without the rounding a four-decimal
// product would add first. A value past the range of money is an overflow, never a figure.
rt::Currency valueOf(rt::Currency units, rt::Currency price) {
  // Both raw figures count ten-thousandths, so the product counts 10^-8 and needs 128 bits. For 3
  // units at 1.235 it is 30000 x 12350 = 370500000; adding the half and dividing by 1000000 gives
  // 371 cents, which is 3.71.
  const __int128 product = static_cast<__int128>(units.raw()) * price.raw();  // 10^-8
  const __int128 half = 500000;
  // Division truncates towards zero, so the rounding is done on the amount without its sign and
  // the sign is put back afterwards.
  const __int128 cents = (product < 0 ? -product + half : product + half) / 1000000;
  // The cents are still a magnitude here, so one test covers both signs, and it has to come before
  // the multiplication by 100 that would overflow.
  if (cents > INT64_MAX / 100) throw rt::Error(rt::Error::Overflow, "Overflow");
  return rt::Currency::fromRaw(static_cast<std::int64_t>(product < 0 ? -cents : cents) * 100);
}

// Thrown with the message that names the records of a file no window could have written:
// the valuation is not made from them.
struct DamagedLots {
  std::string message;
};

constexpr std::string_view kNotMade = "The valuation cannot be made from them: ";

// A path with no slash comes back whole: npos + 1 wraps round to 0.
std::string fileNameOf(std::string_view path) {
  return std::string(path.substr(path.find_last_of('/') + 1));
}

// A bank account's row of the valuation, worked before any row is made.
struct BankRow {
  std::string number, name;
  rt::Currency balance;
};
// A chart of accounts with no account from 100 to 199 gives shown without heading, and the section
// is then its total row alone.
struct Banks {
  bool shown = false;    // the section is made (its total at least)
  bool heading = false;  // with its heading
  std::vector<BankRow> rows;
};

// The cost must not be zero; callers use 100% in that case. A short sell's cost is negative, so
// they pass it negated to keep the sign of the gain: a gain of 25 on 200 gives 12.5.
rt::Currency percentOf(rt::Currency gain, rt::Currency cost) {
  return CurrencyOf(gain.toDouble() / cost.toDouble() * 100);
}

std::string money(rt::Currency v) { return core::MoneyText(v); }

// A gain as the report finally shows it: its "########.00" text read back as a number and
// written in the gain pattern. An amount of up to fifteen digits reads back as its cents
// exactly, so that is its cents in the gain pattern, a minus sign with no cents dropped.
std::string shownGain(std::string_view moneyText) {
  // A text that does not read as a number is shown as it stands.
  const auto gain = rt::tryNumber(moneyText);
  return gain ? rt::format(*gain, kGain) : std::string(moneyText);
}
std::string shownGain(rt::Currency gain) {
  const rt::Currency cents = shownAmount(gain);
  // raw() / 100 is the number of cents, so 12.34 is 1234. Amounts of sixteen digits or more take
  // the slower way through the text, where reading back may change the last figures.
  if (cents.raw() / 100 < 1000000000000000 && cents.raw() / 100 > -1000000000000000)
    return AmountText(cents);
  return shownGain(money(gain));
}

// A quantity as a code's total shows it: its FormatQty text written in the units pattern. A
// whole quantity of the 32-bit range is that text's digits, written so without reading it back.
std::string unitsTotalText(rt::Currency units) {
  const std::int64_t raw = units.raw();
  const std::int64_t whole = raw / 10000;
  // The trailing space and the brackets copy what the units pattern gives: 1500 becomes "1500 "
  // and -1500 becomes "(1500)". Zero and fractions of a unit are left to the pattern itself.
  if (raw % 10000 == 0 && whole != 0 && whole <= INT32_MAX && whole >= -INT32_MAX)
    return whole < 0 ? "(" + std::to_string(-whole) + ")" : std::to_string(whole) + " ";
  return rt::formatText(core::FormatQty(units), kUnits);
}

// A stored date key as the rows show it (d/m/yy), read as its display form dd/mm/yyyy reads;
// a key of eight digits naming a day of these centuries is written from its own figures.
std::string shownDate(std::string_view key) {
  // The key 20240305 splits into year 2024, month 3 and day 5 and is shown as 5/3/24. The tens and
  // units of the year are written separately so that 2005 keeps its zero, as 05.
  if (key.size() == 8 && key.find_first_not_of("0123456789") == std::string_view::npos) {
    const long value = static_cast<long>(rt::val(key));
    const int year = static_cast<int>(value / 10000), month = static_cast<int>(value / 100 % 100),
              day = static_cast<int>(value % 100);
    // Eight digits that name no real day, or a year before 1900, fall through to the general
    // reading below, which gives an empty text if it cannot read them either.
    if (year >= 1900 && rt::Date::fromYmd(year, month, day))
      return std::to_string(day) + "/" + std::to_string(month) + "/" +
             std::to_string(year % 100 / 10) + std::to_string(year % 10);
  }
  const auto shown = rt::parseDate(core::DateToDisplay(key));
  return shown ? core::ShortDate(*shown) : std::string();
}

// The text of the unit cost formatted last: the lots of a code often share it.
class UnitCostText {
 public:
  // The reference returned is to the one stored text, which the next different cost overwrites, so
  // it must be used or copied before another call.
  const std::string& operator()(float cost) {
    // Comparing the bytes and not the values keeps 0 and -0 apart, and lets a repeated NaN reuse
    // its text although it never equals itself.
    if (!any_ || std::memcmp(&cost, &last_, sizeof cost) != 0) {
      text_ = rt::formatSingle(cost, kMoney);
      last_ = cost;
      any_ = true;
    }
    return text_;
  }

 private:
  bool any_ = false;
  float last_ = 0;
  std::string text_;
};

// The section's column headings; "\n" stands between the two lines of a heading.
const std::array<const char*, 11>& headingTexts(Section s) {
  static const std::array<const char*, 11> holdings = {
      "ASX\nCode",       "Security",     "Purchase\nDate", "Units\n",
      "Unit\nCost",      "Total\nCost",  "Market\nPrice",  "Market\nValue",
      "Gain/Loss\n+/- ", "Gain/Loss\n%", "%\nAssets"};
  static const std::array<const char*, 11> banks = {
      "Code", "Account Name", "Date", "", "", "", "", "Balance", "", "", "% Assets"};
  static const std::array<const char*, 11> deposits = {
      "Code", "Deposit Type", "Date", "", "", "", "", "Amount", "", "", "% Assets"};
  return s == Section::Holdings ? holdings : s == Section::BankAccounts ? banks : deposits;
}

// Makes one report and is then done with: the totals, queued rows and gains pile up in its members
// and are not reset. It keeps references to the state, grid, graph table, settings and result,
// which must all outlive it.
class Builder {
 public:
  Builder(const core::State& state, ui::Grid& grid, GraphTable& graph,
          const ValueSettings& settings, Valuation& out)
      : s_(state), grid_(grid), graph_(graph), set_(settings), out_(out) {
    // A valuation date that cannot be read leaves the key empty and the number 0. Any bank item
    // with a date then sorts after the key and is left out of the ledger balances.
    if (const auto d = rt::parseDate(s_.ValuationDate)) {
      asAtKey_ = rt::toKey(*d);
      asAt_ = static_cast<std::int32_t>(rt::val(asAtKey_));
    }
  }

  void run(const core::MarketValues& prices) {
    // Recalculated holdings are read from the files in the temporary folder; otherwise the
    // portfolio's own equity and deposit files are used.
    const bool recalculated = !s_.UseCurrentHoldings;
    const std::string equityPath = recalculated ? s_.TempFolder + std::string(kTempEquityFile)
                                                : s_.PortfolioDataFolder + s_.EquityFileName;
    const std::string depositPath = recalculated ? s_.TempFolder + std::string(kTempDepositFile)
                                                 : s_.PortfolioDataFolder + s_.DepositFileName;
    try {
      build(prices, equityPath, depositPath);
    } catch (...) {
      styleRows();  // the rows made before the failure keep their styles
      throw;
    }
  }

 private:
  void build(const core::MarketValues& prices, const std::string& equityPath,
             const std::string& depositPath) {
    // The records in lots are views into this string, as is the code kept during a pass, so it
    // must live until the last pass is over.
    const std::string trading = core::ReadIfPresent(equityPath);
    const auto lots = LiveRecords(trading, core::TradingRecord::kLength);
    // An empty message means no damaged record was found. Throwing here, before the grid is
    // touched, leaves it as it was given.
    if (auto told = DamagedLotsMessage(fileNameOf(equityPath), trading, "valuation"); !told.empty())
      throw DamagedLots{std::move(told)};
    // Every stored amount the valuation reads is checked before its first row.
    const Banks banks = s_.CashBookMode != 0 ? chartBanks() : ledgerBanks();
    const std::string deposits = core::ReadIfPresent(depositPath);
    soundDeposits(depositPath, deposits);
    // Without live lots the whole holdings section is left out, with its equities row, and the
    // report consists of the banks and deposits.
    if (!lots.empty()) {
      const core::CodesList codes(s_);
      // The section title goes into the row that is already the grid's last, not into a new one.
      const int top = grid_.maxRow();
      grid_.setTextRC(top, 2, "Holdings");
      styleRows();
      rowStyles_.format(grid_, top, kSubHeadings);
      grow(1);
      headings(Section::Holdings);
      // With one row for each code there is no single purchase date to show, so its heading is
      // blanked. This counts on the title being in row 1 and the headings in row 2.
      if (set_.totalsOnly) grid_.setTextRC(2, 3, "");
      const bool shorts = pass(lots, prices, codes, false);
      // Has to run before shortSells, whose pass adds the negative short figures to the same
      // equity totals; run later, the equities row would include them.
      equitiesLine();
      if (set_.byIndustry) byIndustry();
      else if (shorts) shortSells(lots, prices, codes);
    }
    bankAccounts(banks);
    termDeposits(deposits);
    portfolioValue();
    // portfolioValue returns early when the value is not above zero, with its total row still
    // queued, and this call styles it.
    styleRows();
    // Each gain read back as a number and written in the gain pattern, once the report is made.
    for (const auto& [row, text] : gains_) grid_.setTextRC(row, 9, text);
  }

  // Column 9's gain, as the report is made and as it shows it once made.
  void setGain(int row, const std::string& moneyText, std::string shown) {
    grid_.setTextRC(row, 9, moneyText);
    // The row number is used again at the end of build, so no row may be inserted or removed above
    // it in the meantime. If the build fails before then, the plain money text stays in the cell.
    gains_.emplace_back(row, std::move(shown));
  }
  void setGain(int row, rt::Currency figure) { setGain(row, money(figure), shownGain(figure)); }

  // The texts of the purchase dates and quantities shown so far: lots repeat them.
  const std::string& dateText(std::string_view key) {
    // The map compares with std::less<>, so a view can be looked up without making a string.
    // Entries do not move when others are added, so the returned reference stays good while a
    // row's cells are gathered.
    auto found = dateTexts_.find(key);
    if (found == dateTexts_.end()) found = dateTexts_.emplace(key, shownDate(key)).first;
    return found->second;
  }
  const std::string& unitsText(rt::Currency units, bool shorts) {
    // The two kinds need separate caches because the same figure is written differently: short
    // sells use the bracketed units pattern, held lots use FormatQty.
    auto& texts = unitsTexts_[shorts ? 1 : 0];
    auto found = texts.find(units.raw());
    if (found == texts.end())
      found =
          texts.emplace(units.raw(), shorts ? unitsTotalText(units) : core::FormatQty(units)).first;
    return found->second;
  }
  // The run of one code being read by pass: its texts and price are set at the run's first lot,
  // its sums grow with each lot. The code is a view into the trading file's text and keeps its
  // padding.
  struct Code {
    std::string_view code;
    std::string trimmed, name;  // the code without its padding, and its company's name
    std::string classText;
    rt::Currency units, cost, value, price;
    std::string priceText;  // the price as every row of the code shows it
    bool open = false;
  };
  // The finished texts of one code, held back because the industry form arranges codes by group
  // and can write none of them until all are read.
  struct IndustryRow {
    std::string classText;
    std::array<std::string, 11> cells;  // columns 1 to 10 of the grid, from index 1
    std::string shownGain;              // column 9 once the report is made
    int group = 0;
  };

  // A new last row that receives cells: the portfolio value's border goes below the last one.
  int newRow(int by = 1) {
    grid_.setMaxRow(grid_.maxRow() + by);
    return lastRow_ = grid_.maxRow();
  }
  // Empty rows between sections.
  void grow(int by) { grid_.setMaxRow(grid_.maxRow() + by); }

  // A new row of `element`. Its font is given with the rows of the same element made just
  // before it in one block, and the losses marked on them after that, as styling each row and
  // then its losses in turn leaves them. The fonts are read when the row or loss is made.
  int styledRow(int element, int by = 1) {
    const int row = newRow(by);
    rowStyles_.style(element);
    // The block grows only when the new row directly follows it with the same element. Body rows
    // 5, 6 and 7 are styled together; a sub-total in row 8, or a body row after a gap, first
    // flushes them and starts a new block.
    if (pending_.element == element && pending_.last == row - 1) {
      pending_.last = row;
    } else {
      styleRows();
      pending_ = {row, row, element, {}};
    }
    return row;
  }

  // Queues a loss with the current block, so a block must be pending: styleRows returns at once
  // without one and the mark would wait unseen. The row may lie outside the block if it has been
  // styled already, as portfolioValue does with earlier rows.
  void red(int row, int c1, int c2, int element) {
    lossFonts_.read(element);
    pending_.losses.push_back({row, c1, c2, element});
  }

  // Styles the rows made since the last call, and then their losses; before any other styling.
  void styleRows() {
    if (pending_.element < 0) return;
    FormatRows(grid_, pending_.first, pending_.last, rowStyles_.style(pending_.element));
    // The losses come after the block's fonts, which would otherwise be laid over the red.
    for (const Loss& loss : pending_.losses) {
      grid_.SetSelection(loss.row, loss.c1, loss.row, loss.c2);
      lossFonts_.apply(grid_, loss.element, kLossRed);
    }
    // The selection is left where styling the last row and then its losses leaves it.
    if (pending_.first < pending_.last &&
        (pending_.losses.empty() || pending_.losses.back().row != pending_.last))
      grid_.SetSelection(pending_.last, 1, pending_.last, grid_.maxCol());
    // Puts element back to -1, so a second call with nothing new queued does nothing.
    pending_ = {};
  }

  // ValHeadings styles its row directly, so the queued rows are styled first. The heading row was
  // added with grow, which does not set lastRow_, hence the assignment at the end.
  void headings(Section section) {
    styleRows();
    ValHeadings(s_, grid_, section, set_.byIndustry, set_.firstBuild, set_.normalRowHeight);
    out_.headingRows[static_cast<int>(section)] = grid_.maxRow();
    lastRow_ = grid_.maxRow();
  }

  // One pass over the held lots (or the open short sells) by runs of one code; answers whether
  // the file holds any short sell.
  bool pass(const std::vector<std::string_view>& lots, const core::MarketValues& prices,
            const core::CodesList& codes, bool shorts) {
    bool anyShort = false;
    Code c;
    for (const std::string_view record : lots) {
      const char type = record[core::TradingRecord::kTransTypeField.offset];
      // Noted before the filter, so that the pass over held lots can report the short sells it
      // skips and build can do without a second pass when there are none.
      if (type == 'Z') anyShort = true;
      if (shorts ? type != 'Z' : !held(type)) continue;
      const ParcelFields r = ReadParcelFields(record);
      const std::string_view code = record.substr(core::TradingRecord::kCodeField.offset,
                                                  core::TradingRecord::kCodeField.width);
      // Runs are of neighbouring records, so the file has to be in code order: a code that comes
      // back after another one starts a second run with its own total. Records skipped by the
      // filter do not break a run.
      if (c.open && code != c.code) closeCode(c, shorts);
      if (!c.open) {
        // Starting from a fresh Code clears the sums of the run before. The name and price are
        // looked up here once for the run and not for each lot.
        c = Code{};
        c.open = true;
        c.code = code;
        c.trimmed = rt::trim(code);
        c.name = codes.FindCompanyName(c.trimmed);
        c.price = CurrencyOf(prices.PriceFromMVFile(c.trimmed));
        c.priceText = rt::format(c.price, kPrice);
      }
      lot(r, c, shorts);
    }
    // The last run has no record after it to close it.
    if (c.open) closeCode(c, shorts);
    return anyShort;
  }

  void lot(const ParcelFields& r, Code& c, bool shorts) {
    // Short sells are worked with negative units and cost. For 100 units sold for 500 and now
    // priced at 4, the cost is -500 and the value -400, so the gain is 100, and against the
    // negated cost that is 20%.
    const rt::Currency u = shorts ? rt::Currency{} - r.Units : r.Units;
    const rt::Currency cost = shorts ? rt::Currency{} - r.SellTotal : r.BuyTotal;
    // A short sell is a debt to buy back: its value counts against the portfolio.
    const rt::Currency v = valueOf(u, c.price);
    const rt::Currency g = v - cost;
    // A lot that cost nothing is shown as a 100% gain, which also avoids dividing by zero.
    rt::Currency q = rt::Currency::fromInt(100);
    if (!cost.isZero()) q = shorts ? percentOf(g, rt::Currency{} - cost) : percentOf(g, cost);
    c.units += u;
    c.cost += cost;
    c.value += v;
    // Overwritten by each lot, so the class of the run's last lot decides the industry group of
    // the code.
    c.classText = std::to_string(r.IndClass);
    // Both passes add to these totals, so after shortSells they are the held lots less the short
    // sells.
    equityCost_ += cost;
    equityValue_ += v;
    if (shorts) {
      shortCost_ += cost;
      shortValue_ += v;
      shortGain_ += g;
    }
    // The summary forms need only the sums above; their rows come from closeCode.
    if (set_.totalsOnly || set_.byIndustry) return;
    const int row = styledRow(kBodyText);
    const std::string shortName = shorts ? c.name + "    (SHORT)" : std::string();
    const std::string gainText = money(g);
    // cells holds views, so each text in it must belong to a string that lives until setTexts
    // returns. Calling money() directly in the list would leave views of destroyed temporaries.
    const std::string strings[] = {money(cost), money(v), LotPercentText(q)};
    const std::array<std::string_view, 10> cells = {c.trimmed,
                                                    shorts ? shortName : c.name,
                                                    dateText(shorts ? r.SellDate : r.BuyDate),
                                                    unitsText(u, shorts),
                                                    unitCostText_(shorts ? r.SellAUC : r.BuyAUC),
                                                    strings[0],
                                                    c.priceText,
                                                    strings[1],
                                                    gainText,
                                                    strings[2]};
    grid_.setTexts(row, 1, 1, 10, cells.data());
    gains_.emplace_back(row, shownGain(g));
    // A lot without cost has 100% here and so is not marked.
    if (q < rt::Currency{}) red(row, 9, 10, kBodyText);
  }

  void closeCode(Code& c, bool shorts) {
    c.open = false;
    // Units that come to zero would make the average below divide by zero. Such a run gets no row
    // and no graph entry, and adds nothing to equityGain_.
    if (c.units.isZero()) return;
    const std::string& code = c.trimmed;
    // For short sells both figures are negative, so the average comes out positive: -500 over -100
    // is 5.
    const double average = ShownFigure(c.cost.toDouble() / c.units.toDouble());
    const rt::Currency gain = c.value - c.cost;
    rt::Currency q = rt::Currency::fromInt(100);
    if (!c.cost.isZero())
      q = shorts ? percentOf(gain, rt::Currency{} - c.cost) : percentOf(gain, c.cost);
    // The percentage alone can miss a loss: it is set to 100 when the cost is zero, and it can
    // round away, as -0.01 on 1000000 is zero to four decimals.
    const bool loss = q < rt::Currency{} || gain < rt::Currency{};
    const std::string& name = c.name;
    equityGain_ += gain;
    if (!c.value.isZero()) graph_.add(std::string(c.code), c.value.toDouble());
    if (set_.byIndustry) {
      // Cell 0 stays empty so that an index into cells is also the grid column. byIndustry reads
      // cells 6, 8 and 9 back as numbers.
      IndustryRow r;
      r.classText = rt::trim(c.classText);
      r.cells = {"",
                 code,
                 rt::trim(name),
                 "",
                 core::FormatQty(c.units),
                 rt::format(average, kAverage),
                 money(c.cost),
                 c.priceText,
                 money(c.value),
                 money(gain),
                 CodePercentText(q)};
      r.shownGain = shownGain(gain);
      industry_.push_back(std::move(r));
      return;
    }
    int row = 0;
    if (set_.totalsOnly) {
      row = styledRow(kBodyText);
      grid_.setTextRC(row, 1, code);
      grid_.setTextRC(row, 2, name);
    } else {
      row = styledRow(kSubTotals);
      grid_.setTextRC(row, 1, "Total");
    }
    grid_.setTextRC(row, 4, unitsTotalText(c.units));
    grid_.setTextRC(row, 5, rt::format(average, kAverage));
    grid_.setTextRC(row, 6, money(c.cost));
    grid_.setTextRC(row, 7, c.priceText);
    grid_.setTextRC(row, 8, money(c.value));
    setGain(row, gain);
    grid_.setTextRC(row, 10, CodePercentText(q));
    // The element must be the one the row was made with, since the red font is derived from it.
    if (loss) red(row, 9, 10, set_.totalsOnly ? kBodyText : kSubTotals);
    if (!set_.totalsOnly) grow(1);
  }

  // Totals the held lots only, as no short sell has been passed yet. In the industry form the
  // texts are kept in equities_, and byIndustry writes them below the groups.
  void equitiesLine() {
    const rt::Currency q = equityCost_.isZero()
                               ? rt::Currency::fromInt(100)
                               : percentOf(equityValue_ - equityCost_, equityCost_);
    if (set_.byIndustry) {
      equities_ = {"",
                   "",
                   "Total Equities",
                   "",
                   "",
                   "",
                   money(equityCost_),
                   "",
                   money(equityValue_),
                   money(equityGain_),
                   LotPercentText(q)};
      return;
    }
    const int row = styledRow(kSubTotals);
    grid_.setTextRC(row, 1, "Total");
    grid_.setTextRC(row, 2, "Equities");
    for (int col : {3, 4, 5, 7}) grid_.setTextRC(row, col, "");
    grid_.setTextRC(row, 6, money(equityCost_));
    grid_.setTextRC(row, 8, money(equityValue_));
    setGain(row, equityGain_);
    grid_.setTextRC(row, 10, LotPercentText(q));
  }

  // Runs the same lots through pass again, this time for the 'Z' records. Its rows follow the
  // finished equities row, while its negative values still lower equityValue_ and with it the
  // portfolio value.
  void shortSells(const std::vector<std::string_view>& lots, const core::MarketValues& prices,
                  const core::CodesList& codes) {
    const int row = styledRow(kBodyText, 2);
    grid_.setTextRC(row, 1, "");
    grid_.setTextRC(row, 2, "SHORT SELLS");
    pass(lots, prices, codes, true);
    const int total = styledRow(kSubTotals);
    grid_.setTextRC(total, 1, "Total");
    grid_.setTextRC(total, 2, "Shorts");
    for (int col : {3, 4, 5, 7, 10}) grid_.setTextRC(total, col, "");
    grid_.setTextRC(total, 6, money(shortCost_));
    grid_.setTextRC(total, 8, money(shortValue_));
    setGain(total, shortGain_);
  }

  void byIndustry() {
    // When no code closed with units left, nothing is written here, not even the equities row.
    if (industry_.empty()) return;
    const std::vector<ReportGroup> groups = ReadReportGroups(
        core::SharedList::ReportGroups(s_).read());
    // Groups from the list are numbered from 1 in their order, the number after them gets no
    // codes, and the next takes codes that match no group. With three groups these are 1 to 3, 4
    // and 5.
    const int misc = static_cast<int>(groups.size()) + 2;
    // Codes share few classes: each class is looked up once.
    std::unordered_map<std::string, int> groupOf;
    for (IndustryRow& r : industry_) {
      auto found = groupOf.find(r.classText);
      if (found == groupOf.end())
        found = groupOf.emplace(r.classText, GroupOfClass(groups, r.classText)).first;
      r.group = found->second < 0 ? misc : found->second + 1;
    }
    grow(1);
    for (int g = 1; g <= misc; ++g) {
      const std::string name = g == misc                              ? std::string("Miscellaneous")
                               : g <= static_cast<int>(groups.size()) ? rt::trim(groups[g - 1].name)
                                                                      : "";
      double cost = 0, value = 0, gain = 0;
      bool any = false;
      for (const IndustryRow& r : industry_) {
        if (r.group != g) continue;
        // The group's heading is made at its first code, so a group without codes leaves no trace
        // in the grid.
        if (!any) {
          const int h = styledRow(kColumnHeadings);
          grid_.setTextRC(h, 2, name);
          any = true;
        }
        const int row = styledRow(kBodyText);
        for (int col = 1; col <= 10; ++col) grid_.setTextRC(row, col, r.cells[col]);
        gains_.emplace_back(row, r.shownGain);
        if (rt::val(r.cells[8]) < 0) red(row, 8, 8, kBodyText);
        if (rt::val(r.cells[9]) < 0) red(row, 9, 9, kBodyText);
        if (rt::val(r.cells[10].substr(0, r.cells[10].size() - 1)) < 0) red(row, 10, 10, kBodyText);
        // The totals add the texts as shown, so they agree with the column above them to the cent.
        cost += rt::val(r.cells[6]);
        value += rt::val(r.cells[8]);
        gain += rt::val(r.cells[9]);
      }
      // Passes over groups without codes, and also gives no total row to a group whose three sums
      // are all zero.
      if (cost == 0 && value == 0 && gain == 0) continue;
      const int row = styledRow(kSubTotals);
      grid_.setTextRC(row, 1, "Total");
      grid_.setTextRC(row, 2, name);
      grid_.setTextRC(row, 6, rt::format(cost, kMoney));
      grid_.setTextRC(row, 8, rt::format(value, kMoney));
      const std::string gainText = rt::format(gain, kMoney);
      setGain(row, gainText, shownGain(gainText));
      if (value < 0) red(row, 8, 8, kSubTotals);
      if (gain < 0) red(row, 9, 9, kSubTotals);
      // The percentage stays blank when either figure is zero, which also keeps the division from
      // a zero cost.
      if (cost != 0 && gain != 0) {
        const double q = gain / cost * 100;
        grid_.setTextRC(row, 10, rt::format(q, kCodePercent));
        if (q < 0) red(row, 10, 10, kSubTotals);
      }
      grow(1);
    }
    const int row = styledRow(kOverallTotals);
    for (int col = 1; col <= 10; ++col) grid_.setTextRC(row, col, equities_[col]);
    gains_.emplace_back(row, shownGain(equityGain_));
  }

  void bankHeading() {
    const int row = newRow(2);
    grid_.setTextRC(row, 2, "Bank Accounts");
    // The title row is formatted directly, so the rows still queued must be styled before it.
    styleRows();
    rowStyles_.format(grid_, row, kSubHeadings);
    grow(1);
    headings(Section::BankAccounts);
  }

  void bankLine(const std::string& number, const std::string& name, rt::Currency balance) {
    // An account with nothing in it gets no row; the total is not affected.
    if (balance.isZero()) return;
    const int row = styledRow(kBodyText);
    grid_.setTextRC(row, 1, number);
    grid_.setTextRC(row, 2, name);
    grid_.setTextRC(row, 3, core::ShortDateOfText(s_.ValuationDate, core::IfNoDate::Blank));
    grid_.setTextRC(row, 8, money(balance));
    if (balance < rt::Currency{}) red(row, 8, 8, kBodyText);
    bankTotal_ += balance;
  }

  void bankTotal() {
    const int row = styledRow(kSubTotals, 2);
    grid_.setTextRC(row, 1, "Total");
    grid_.setTextRC(row, 2, "Bank Accounts");
    grid_.setTextRC(row, 8, money(bankTotal_));
    if (bankTotal_ < rt::Currency{}) red(row, 8, 8, kSubTotals);
    // From here equityValue_ holds the bank balances as well. The equities row has already been
    // written, and portfolioValue counts on the banks being included.
    equityValue_ += bankTotal_;
    graph_.add("Bank", bankTotal_.toDouble());
  }

  void bankAccounts(const Banks& banks) {
    if (!banks.shown) return;
    if (banks.heading) bankHeading();
    for (const BankRow& r : banks.rows) bankLine(r.number, r.name, r.balance);
    bankTotal();
  }

  // Reads the bank accounts, numbered 100 to 199, from the chart of accounts and takes their
  // balances at the valuation date from the cash book. No row is made here, so damaged balances
  // can stop the report before it starts.
  Banks chartBanks() {
    Banks banks;
    const std::string portfolio = rt::trim(s_.CurrentPortfolio);
    const std::string chart = core::ReadIfPresent(ChartOfAccountsPath(s_, portfolio));
    if (chart.empty()) return banks;
    // The end of the chart closes the bank accounts as an account above 199 does.
    banks.shown = true;
    const CashBook book(s_, portfolio);
    std::vector<core::Damage> damage;
    std::size_t at = 0;
    while (at < chart.size()) {
      std::size_t end = chart.find_first_of("\r\n", at);
      if (end == std::string::npos) end = chart.size();
      const std::string_view line = std::string_view(chart).substr(at, end - at);
      // A CR LF pair is stepped over as one line end, a lone CR or LF likewise. At the end of the
      // text this moves past the size and ends the loop.
      at = end + (chart.compare(end, 2, kCrLf) == 0 ? 2 : 1);
      const std::vector<std::string> fields = SplitChartLine(line);
      const double account = fields.empty() ? 0 : core::ValOrInfinity(fields[0]);
      if (account < 100) continue;
      // Stops at the first higher number, so the chart has to be in number order: a bank account
      // listed after it would not be read.
      if (account > 199) break;
      // A name holding a comma keeps it: the number and the type are the first two fields.
      std::string name;
      for (std::size_t f = 2; f < fields.size(); ++f) name += (f > 2 ? "," : "") + fields[f];
      name = rt::trim(name);
      if (name.empty()) name = "not named";
      banks.heading = true;
      const auto number = static_cast<std::int32_t>(account);
      const rt::Currency balance = book.AccountBalanceAt(number, asAt_);
      if (!core::SoundAmount(balance))
        core::NoteDamage(damage, book.AccountRecordAt(number, asAt_), core::kBalanceDamage);
      banks.rows.push_back({" " + std::to_string(number), name, balance});
    }
    if (!damage.empty()) {
      // The accounts were met in chart order, which need not be the order of their records in the
      // cash book, so the list is sorted before the message is made.
      std::sort(damage.begin(), damage.end(),
                [](const core::Damage& a, const core::Damage& b) { return a.record < b.record; });
      throw DamagedLots{core::DamageMessage(
          portfolio + ".CB", damage, std::string(kNotMade) + "correct them in the cash book.")};
    }
    return banks;
  }

  Banks ledgerBanks() {
    Banks banks;
    if (s_.LimitBanks != 0 || s_.BankCount <= 0) return banks;
    const std::string portfolio = rt::trim(s_.CurrentPortfolio);
    const std::string base = s_.PortfolioDataFolder + portfolio;
    const std::string list = core::SharedList::Banks(s_).read();
    constexpr std::size_t kLength = core::BankListRecord::kLength;
    // Takes the smaller of the whole records in the list and the bank count; an incomplete record
    // at its end is ignored.
    const std::size_t count = std::min<std::size_t>(list.size() / kLength,
                                                    static_cast<std::size_t>(s_.BankCount));
    // Counted from 1 so that an index is also the number in the bank's file ending, .B1 for the
    // first.
    std::vector<std::string> names(count + 1);
    bool defined = false;
    for (std::size_t j = 1; j <= count; ++j) {
      const auto r = core::BankListRecord::read(
          std::string_view(list).substr((j - 1) * kLength, kLength));
      const std::string accountName = rt::trim(r.AccountName);
      // Stays true once a record has a number, name or type. With a blank, a filled and a blank
      // record, the first bank is skipped, the second has its name and the third is kept as "a/c
      // name unknown".
      defined = defined || !rt::trim(r.AccountNo).empty() || !accountName.empty() ||
                !rt::trim(r.AccountType).empty();
      if (defined) names[j] = accountName.empty() ? "a/c name unknown" : accountName;
    }
    if (!defined) return banks;
    banks.shown = banks.heading = true;
    for (std::size_t k = 1; k <= count; ++k) {
      if (names[k].empty()) continue;
      const std::string items = core::ReadIfPresent(base + ".B" + std::to_string(k));
      rt::Currency balance;
      std::vector<core::Damage> damage;
      for (std::size_t n = 0; n + core::BankItemRecord::kLength <= items.size();
           n += core::BankItemRecord::kLength) {
        const auto item = core::BankItemRecord::read(
            std::string_view(items).substr(n, core::BankItemRecord::kLength));
        // The dates are compared as key texts, so items on the valuation date count, and so do
        // items with a blank date. Later items are skipped before their amounts are checked and
        // cannot stop the valuation.
        if (rt::trim(item.ItemDate) > asAtKey_) continue;
        if (core::SoundAmount(item.Credit) && core::SoundAmount(item.Debit))
          balance += item.Credit - item.Debit;
        else
          core::NoteDamage(damage, static_cast<std::int64_t>(n / core::BankItemRecord::kLength) + 1,
                           core::kAmountDamage);
      }
      // Thrown after all the items of this bank have been read, so one message can name every
      // damaged record in its file.
      if (!damage.empty())
        throw DamagedLots{core::DamageMessage(
            portfolio + ".B" + std::to_string(k), damage,
            std::string(kNotMade) +
                "type their amounts afresh in the bank statement, or delete their rows.")};
      banks.rows.push_back({std::to_string(k), names[k], balance});
    }
    return banks;
  }

  // The deposits' stored amounts are checked as the lots' are.
  static void soundDeposits(const std::string& path, const std::string& bytes) {
    std::vector<core::Damage> damage;
    constexpr std::size_t length = core::DepositRecord::kLength;
    for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
      const std::string_view record = std::string_view(bytes).substr(n, length);
      // Records marked for removal are not valued, so their amounts do not matter. They still
      // count in the record number, which is the place in the file.
      if (record[0] == core::kRemovalMark) continue;
      if (!core::SoundAmount(core::DepositRecord::read(record).Deposit))
        core::NoteDamage(damage, static_cast<std::int64_t>(n / length) + 1, core::kAmountDamage);
    }
    if (!damage.empty())
      throw DamagedLots{core::DamageMessage(
          fileNameOf(path), damage,
          std::string(kNotMade) +
              "type their amounts afresh in the transaction list, or delete their rows.")};
  }

  void termDeposits(const std::string& bytes) {
    // This space is added even when there are no deposits. When there are, the title goes into the
    // last of these rows.
    grow(2);
    const auto records = LiveRecords(bytes, core::DepositRecord::kLength);
    if (records.empty()) return;
    const int top = grid_.maxRow();
    grid_.setTextRC(top, 2, "Term Deposits");
    styleRows();
    rowStyles_.format(grid_, top, kSubHeadings);
    grow(1);
    headings(Section::TermDeposits);
    // The names of the miscellaneous codes, the first record of a code holding it.
    std::unordered_map<std::string, std::string> names;
    const std::string misc = core::SharedList::MiscCodes(s_).read();
    for (std::size_t n = 0; n + core::MisCodeRecord::kLength <= misc.size();
         n += core::MisCodeRecord::kLength) {
      const auto m = core::MisCodeRecord::read(
          std::string_view(misc).substr(n, core::MisCodeRecord::kLength));
      names.try_emplace(rt::trim(m.Code), rt::trim(m.Name));
    }
    rt::Currency total, balance;
    std::string code, text, date;
    bool open = false;
    // Writes the code whose deposits have just been summed. The row is made before the balance is
    // tested, so a code that comes to zero takes up an empty row and is left out of the total and
    // the graph.
    auto close = [&] {
      const int row = styledRow(kBodyText);
      if (balance.isZero()) return;
      const auto found = names.find(text);
      grid_.setTextRC(row, 1, text);
      grid_.setTextRC(row, 2, found == names.end() ? std::string() : found->second);
      grid_.setTextRC(row, 3, date);
      grid_.setTextRC(row, 8, money(balance));
      if (balance < rt::Currency{}) red(row, 8, 8, kBodyText);
      total += balance;
      graph_.add(text, balance.toDouble());
    };
    for (const std::string_view record : records) {
      const auto d = core::DepositRecord::read(record);
      // Deposits are summed over neighbouring records of one code, as in pass. close must run
      // before code, text and date move on, because it writes those of the finished run; the date
      // shown is that of its last record.
      if (open && d.DepositCode != code) {
        close();
        balance = rt::Currency{};
      }
      open = true;
      code = d.DepositCode;
      text = rt::trim(d.DepositCode);
      const auto shown = rt::parseDate(core::DateToDisplay(d.TransDate));
      date = shown ? core::ShortDate(*shown) : std::string();
      balance += d.Deposit;
    }
    // Closes the last run; there is one, as an empty list returned earlier.
    close();
    const int row = styledRow(kSubTotals, 2);
    grid_.setTextRC(row, 1, "Total");
    grid_.setTextRC(row, 2, "Term Deposits");
    grid_.setTextRC(row, 8, money(total));
    if (total < rt::Currency{}) red(row, 8, 8, kSubTotals);
    depositTotal_ = total;
    grow(2);
  }

  void portfolioValue() {
    // By now equityValue_ covers the holdings, the short sells if their section was made, and the
    // bank total. The deposits are kept apart until here.
    const rt::Currency pv = equityValue_ + depositTotal_;
    // Sections leave spare rows behind them, so the border goes under the last row with cells,
    // which can be well above the grid's end.
    const int below = lastRow_ + 1;
    if (below > grid_.maxRow()) grid_.setMaxRow(below);
    // The border is set through the selection, which styling moves, so the queue is emptied first.
    styleRows();
    grid_.SetSelection(below, 1, below, grid_.maxCol());
    grid_.SetBorder(-1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    const int pvRow = styledRow(kOverallTotals);
    grid_.setTextRC(pvRow, 1, "Total");
    grid_.setTextRC(pvRow, 2, "Portfolio Value");
    grid_.setTextRC(pvRow, 8, money(pv));
    if (pv < rt::Currency{}) red(pvRow, 8, 8, kOverallTotals);
    // Shares of a zero total would divide by zero, and those of a negative one would have their
    // signs turned round.
    if (pv <= rt::Currency{}) return;
    const double whole = pv.toDouble();
    float sum = 0;
    // Only the rows that show a share are read and worked.
    for (int row = 1; row <= pvRow - 2; ++row) {
      const bool total = grid_.textView(row, 1) == "Total";
      // Each amount may enter the sum once. The full forms take their total rows, passing over
      // "Equities" and "Shorts", which repeat their codes; the totals-only form adds the rows of
      // single codes and accounts and shows a share on its total rows without adding it.
      if (!set_.totalsOnly) {
        if (!total) continue;
        // The short sells' share is already in their codes' totals.
        const std::string_view col2 = grid_.textView(row, 2);
        if (col2 == "Equities" || col2 == "Shorts") continue;
      }
      // The amount is read back from the cell: 2500.00 in a portfolio of 10000 gives a share of
      // 25.
      const auto a = static_cast<float>(rt::val(grid_.textView(row, 8)));
      // Rows without a figure in column 8, such as titles and empty rows, read as zero and get no
      // share.
      if (set_.totalsOnly && !total && a == 0) continue;
      const auto share = static_cast<float>(a / whole * 100);
      grid_.setTextRC(row, 11, rt::formatSingle(share, kLotPercent));
      if (set_.totalsOnly && total) continue;  // shown, and not added
      // These marks join the block of the portfolio value row, which is still pending. Their own
      // rows were styled before the border was drawn, so the red is not overwritten.
      if (share < 0) red(row, 11, 11, set_.totalsOnly ? kBodyText : kSubTotals);
      sum += share;
    }
    grid_.setTextRC(pvRow, 11, rt::formatSingle(sum, kLotPercent));
    grow(1);
    // Styles the total row and applies the losses queued in the loop before the closing border
    // takes over the selection.
    styleRows();
    const int closing = grid_.maxRow();
    grid_.SetSelection(closing, 1, closing, grid_.maxCol());
    grid_.SetBorder(-1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0);
    grow(1);
  }

  const core::State& s_;
  ui::Grid& grid_;
  GraphTable& graph_;
  const ValueSettings& set_;
  Valuation& out_;
  RowStyles rowStyles_{s_};
  AdjustedFonts lossFonts_{s_};
  UnitCostText unitCostText_;
  // The valuation date in two forms: the text is compared with the dates of bank items, the number
  // is passed to the cash book.
  std::string asAtKey_;
  std::int32_t asAt_ = 0;
  int lastRow_ = 1;
  // Running totals of which equityValue_ goes on growing after the equities row, with the short
  // sells and the banks, to become the base of the portfolio value.
  rt::Currency equityCost_, equityValue_, equityGain_;
  rt::Currency shortCost_, shortValue_, shortGain_;
  rt::Currency bankTotal_, depositTotal_;
  std::vector<IndustryRow> industry_;
  std::array<std::string, 11> equities_;
  // Grid rows with the final text of their gain, written to column 9 in the last step of build.
  std::vector<std::pair<int, std::string>> gains_;
  std::map<std::string, std::string, std::less<>> dateTexts_;
  std::array<std::unordered_map<std::int64_t, std::string>, 2> unitsTexts_;
  struct Loss {
    int row, c1, c2, element;
  };
  // The rows first to last, both included, waiting for one common style, with the losses to mark
  // after it.
  struct PendingRows {
    int first = 0, last = 0, element = -1;
    std::vector<Loss> losses;
  } pending_;
};

}  // namespace

// Writes a section's headings into the grid's present last row, so the caller adds that row first.
void ValHeadings(const core::State& state, ui::Grid& grid, Section section, bool byIndustry,
                 bool firstBuild, int normalRowHeight) {
  const int row = grid.maxRow();
  // The headings of the holdings run over two lines and need twice the height, which is set on the
  // first build only.
  if (firstBuild) grid.SetRowHeight(row, row, normalRowHeight * 2);
  FormatRow(state, grid, row, kColumnHeadings);
  const auto& texts = headingTexts(section);
  // A grid with fewer than eleven columns gets just the headings that fit.
  for (int col = 1; col <= 11 && col <= grid.maxCol(); ++col) {
    std::string text = texts[col - 1];
    // The step of 2 passes the inserted pair. Searching again from the same place would find the
    // new "\n" and never end: in "ASX\nCode" the break at 3 is replaced and the search goes on at
    // 5.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
      text.replace(at, 1, kCrLf);
    // The industry rows leave the purchase date column empty.
    if (section == Section::Holdings && col == 3 && byIndustry) text.clear();
    grid.setTextRC(row, col, text);
  }
}

// Each line makes one group: its first field is the name, the rest are class entries. A blank line
// still makes a group without name or entries, and so takes up a number.
std::vector<ReportGroup> ReadReportGroups(std::string_view text) {
  std::vector<ReportGroup> groups;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + (text.substr(end, 2) == kCrLf ? 2 : 1);
    ReportGroup g;
    std::string field;
    bool first = true;
    auto next = [&] {
      if (first) g.name = field;
      else g.entries.push_back(field);
      first = false;
      field.clear();
    };
    for (const char ch : line) {
      // Quotes are dropped wherever they stand and do not protect a comma, so a quoted name with a
      // comma in it is split.
      if (ch == '"') continue;
      if (ch == ',') next();
      else field += ch;
    }
    // The last field has no comma after it to end it.
    next();
    groups.push_back(std::move(g));
  }
  return groups;
}

// Gives the index of the first group with an entry for the class, or -1 for none. An entry ending
// in 0 stands for ten classes: 010 is cut to 01 and then 1, which is the stem of 10 to 19, and 120
// covers 120 to 129. Other entries must equal the text exactly.
int GroupOfClass(const std::vector<ReportGroup>& groups, std::string_view classText) {
  // An empty class text reads as zero and returns here, so the stem below can be cut by one
  // character.
  if (classText.size() > 3 || rt::val(classText) == 0) return -1;
  const std::string_view stem = classText.substr(0, classText.size() - 1);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const std::string& entry : groups[g].entries) {
      // This also catches an empty entry, for which back() would be undefined.
      if (entry.find_first_not_of(' ') == std::string::npos) continue;  // blank
      if (entry.back() == '0') {
        std::string_view range = std::string_view(entry).substr(0, entry.size() - 1);
        if (range.size() == 2 && range[0] == '0') range = range.substr(1);
        if (range == stem) return static_cast<int>(g);
      } else if (entry == classText) {
        return static_cast<int>(g);
      }
    }
  }
  return -1;
}

// Without a price file nothing is built and both noPrices and failed are set; a failure during the
// build sets failed alone.
Valuation ShowValue(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                    GraphTable& graph, const ValueSettings& settings) {
  Valuation out;
  const bool recalculated = !state.UseCurrentHoldings;
  out.caption = std::string(recalculated ? "Recalculated " : "") +
                (settings.byIndustry ? "Portfolio Valuation by Industry @ "
                                     : "Portfolio Valuation @ ") +
                state.ValuationDate;
  // Every code would be valued at nothing without a sign that the prices were never read.
  const std::string pricesPath = state.MarketValuesFolder + std::string(settings.mvFileName);
  const std::optional<bool> there = core::FileThereOrTold(errors, pricesPath);
  // No answer at all is different from "not there": the message is left to FileThereOrTold, which
  // was given errors, and none is added here.
  if (!there) {
    out.noPrices = out.failed = true;
    return out;
  }
  if (!*there) {
    errors.showMessage("The market value file " + pricesPath + " cannot be found",
                       "Portfolio Valuation");
    out.noPrices = out.failed = true;
    return out;
  }
  try {
    const core::MarketValues prices(state, settings.mvFileName);
    Builder(state, grid, graph, settings, out).run(prices);
  } catch (const DamagedLots& damaged) {
    // Damaged records are found before the first row is written, so the grid is unchanged. Other
    // failures, such as an overflow in valueOf, can come part way and leave the rows made so far.
    errors.showMessage(damaged.message, "Portfolio Valuation");
    out.failed = true;
  } catch (...) {
    bool ok = true;
    core::ShowError(errors, ok);
    out.failed = true;
  }
  // Comes after the handlers, so a report that stopped part way is treated in the same way.
  if (grid.maxRow() > 10) grid.setFixedRows(2);
  return out;
}

}  // namespace reports
