#include "reports/current/unrealised_gains.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/capital_gains.h"
#include "framework/cpi.h"
#include "framework/report_cells.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "reports/current/equity_status.h"

namespace reports {

namespace {

constexpr std::string_view kAmount = "########.00 ;(########.00)";
constexpr int kSubHeadings = 3, kBodyText = 5, kSubTotals = 6, kOverallTotals = 7;
constexpr int kCentre = 3, kRight = 4, kTop = 1;
constexpr ui::Color kBorderGrey = 12632256;

constexpr int kColumns = 13;

// The types of a lot still held, tested on a stored record's one-character type.
bool heldType(char type) { return type == 'B' || type == '1' || type == '2' || type == '3'; }

long keyNumber(std::string_view key) {
  if (key.size() == 8) {  // a stored date key: its eight digits read directly
    long value = 0;
    for (char c : key) {
      if (c < '0' || c > '9') return static_cast<long>(rt::val(std::string(key)));
      value = value * 10 + (c - '0');
    }
    return value;
  }
  return static_cast<long>(rt::val(std::string(key)));
}

using Lot = ParcelFields;

// The live records of a trading file as they lie in its bytes: each is decoded where it is
// used rather than all of them held decoded at once, and only in the fields the report reads.
class StoredLots {
 public:
  explicit StoredLots(const std::string& bytes) : bytes_(bytes) {
    constexpr std::size_t length = core::TradingRecord::kLength;
    at_.reserve(bytes.size() / length);
    for (std::size_t n = 0; n + length <= bytes.size(); n += length)
      if (bytes[n] != core::kRemovalMark) at_.push_back(n);
  }
  std::size_t size() const { return at_.size(); }
  bool empty() const { return at_.empty(); }
  std::string_view bytes(std::size_t n) const {
    return std::string_view(bytes_).substr(at_[n], core::TradingRecord::kLength);
  }
  Lot read(std::size_t n) const { return ReadParcelFields(bytes(n)); }
  char type(std::size_t n) const {
    return bytes_[at_[n] + core::TradingRecord::kTransTypeField.offset];
  }
  std::string_view code(std::size_t n) const {
    return bytes(n).substr(core::TradingRecord::kCodeField.offset,
                           core::TradingRecord::kCodeField.width);
  }

 private:
  const std::string& bytes_;
  std::vector<std::size_t> at_;
};

// Neither cost base nor discount applies to parcels bought before capital gains tax began or
// marked "NI" in their memo.
bool outsideGains(const Lot& r) {
  return keyNumber(r.BuyDate) < kCgtStartDate || r.Memo.substr(0, 2) == "NI";
}

std::optional<rt::Date> keyDate(std::string_view key) {
  // A key of eight digits naming a day of these centuries is that day; any other is read as
  // its display form reads.
  if (key.size() == 8 &&
      std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const long value = keyNumber(key);
    const int year = static_cast<int>(value / 10000);
    if (year >= 1900)
      if (auto date = rt::Date::fromYmd(year, static_cast<int>(value / 100 % 100),
                                        static_cast<int>(value % 100)))
        return date;
  }
  return rt::parseDate(core::DateToDisplay(key));
}

rt::Currency round3(double value) { return CurrencyOf(std::round(value * 1000) / 1000); }

struct Sums {
  rt::Currency units, cost, brokerage, net, gain, discounted, indexed;
  void add(const Sums& p) {
    units += p.units;
    cost += p.cost;
    brokerage += p.brokerage;
    net += p.net;
    gain += p.gain;
    discounted += p.discounted;
    indexed += p.indexed;
  }
};

class Builder {
 public:
  Builder(const core::State& state, ui::Grid& grid, const GainsSettings& settings)
      : s_(state),
        grid_(grid),
        set_(settings),
        valuation_(keyNumber(settings.valuationKey)),
        // Once per build: looking the file up again for every parcel would list its folder.
        indexNumbers_(IndexNumbers::cached(state)) {
    if (auto d = rt::parseDate(s_.ValuationDate)) valuationDate_ = *d;
  }

  void run(const StoredLots& records, const core::MarketValues& prices, int& normalRowHeight) {
    const int top = grid_.maxRow();
    rowStyles_.format(grid_, top, kSubHeadings);
    if (records.empty()) {
      grid_.setTextRC(top, 2, " No Trading data in file " + s_.EquityFileName);
      return;
    }
    grid_.setTextRC(top, 2, "HOLDINGS :");
    grid_.setTextRC(top, 7, "Brokerage =");
    grid_.setTextRC(top, 8, rt::formatSingle(set_.brokeragePercent, "#0.##") + "%");
    grid_.setTextRC(top, 12, "Index  " + rt::formatSingle(s_.CpiIndex, "###.0"));
    normalRowHeight = set_.firstBuild ? static_cast<int>(std::lround(grid_.rowHeight(top) * 1.5))
                                      : grid_.rowHeight(top);
    height_ = normalRowHeight;
    // The sheet's rows are known before it is filled: a row a held parcel, one a code's run.
    std::size_t rows = 0;
    std::string_view lastCode;
    for (std::size_t n = 0; n < records.size(); ++n) {
      if (!heldType(records.type(n))) continue;
      rows += rows == 0 || records.code(n) != lastCode ? 2 : 1;
      lastCode = records.code(n);
    }
    grid_.reserveRows(static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(top) + rows + 1, ui::Grid::kMaxRows)));
    try {
      bool any = false;
      std::string_view runCode;
      rt::Currency price;
      for (std::size_t n = 0; n < records.size(); ++n) {
        if (!heldType(records.type(n))) continue;
        const Lot r = records.read(n);
        const bool first = !any || r.Code != runCode;
        if (any && first) subTotal();
        if (first) price = CurrencyOf(prices.PriceFromMVFile(r.Code));
        parcel(records, n, r, price, first);
        runCode = r.Code;
        any = true;
      }
      subTotal();
      totals();
    } catch (...) {
      // The rows made before the failure keep their texts and styles.
      writeRows();
      styleRows();
      throw;
    }
    writeRows();
    styleRows();
  }

 private:
  // A new row of `element`. Its texts are held and given to the sheet a block of rows at a
  // time; its font is given once the report is made, with the losses marked after that, as
  // styling each row and then its losses in turn leaves them. The fonts are read when the row
  // or loss is made.
  int newRow(int element) {
    if (held_ == kHeldRows) writeRows();
    grid_.setMaxRow(grid_.maxRow() + 1);
    const int row = grid_.maxRow();
    rowStyles_.style(element);
    if (elements_.empty()) firstRow_ = row;
    elements_.push_back(element);
    if (held_ == 0) heldFrom_ = row;
    const std::size_t at = static_cast<std::size_t>(held_++) * kColumns;
    if (texts_.size() < at + kColumns) texts_.resize(at + kColumns);
    return row;
  }

  // The held text of a cell of the row made last.
  void cell(int col, std::string_view text) {
    texts_[static_cast<std::size_t>(held_ - 1) * kColumns + static_cast<std::size_t>(col - 1)]
        .assign(text);
  }

  void writeRows() {
    if (held_ == 0) return;
    const std::size_t count = static_cast<std::size_t>(held_) * kColumns;
    views_.assign(texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(count));
    grid_.setTexts(heldFrom_, 1, held_, kColumns, views_.data());
    for (std::size_t n = 0; n < count; ++n) texts_[n].clear();
    held_ = 0;
  }

  void red(int row, int col, int element, rt::Currency figure) {
    if (figure >= rt::Currency{}) return;
    lossFonts_.read(element);
    losses_.push_back({row, col, element});
  }

  // Styles the rows made, and then their losses. When every row element's font names its face
  // and size, the body font is laid over all the rows at once and the other rows styled over
  // it, which leaves each cell as its own row's font alone does.
  void styleRows() {
    if (elements_.empty()) return;
    const bool layered = std::find(elements_.begin(), elements_.end(), kBodyText) !=
                             elements_.end() &&
                         std::all_of(elements_.begin(), elements_.end(), [&](int element) {
                           const ui::Font& font = rowStyles_.style(element).font;
                           return !font.name.empty() && font.size > 0;
                         });
    const int lastRow = firstRow_ + static_cast<int>(elements_.size()) - 1;
    const RowStyle* body = layered ? &rowStyles_.style(kBodyText) : nullptr;
    if (body) FormatRows(grid_, firstRow_, lastRow, *body);
    for (std::size_t n = 0; n < elements_.size();) {
      std::size_t end = n + 1;
      while (end < elements_.size() && elements_[end] == elements_[n]) ++end;
      const RowStyle& style = rowStyles_.style(elements_[n]);
      // A row in the body's very font and colour already has them.
      if (!body || style.font != body->font || style.colour != body->colour)
        FormatRows(grid_, firstRow_ + static_cast<int>(n), firstRow_ + static_cast<int>(end) - 1,
                   style);
      n = end;
    }
    for (const Loss& loss : losses_) {
      grid_.SetSelection(loss.row, loss.col, loss.row, loss.col);
      lossFonts_.apply(grid_, loss.element, kLossRed);
    }
    elements_.clear();
    losses_.clear();
  }

  // The sum of the parcel's instalment parts, each searched from the parcel's own record on
  // through the run of its code.
  rt::Currency instalmentCost(const StoredLots& records, std::size_t at, const Lot& p) {
    const std::string_view code = rt::trimView(p.Code);
    rt::Currency sum;
    for (char kind = '1'; kind <= '9'; ++kind) {
      for (std::size_t n = at; n < records.size(); ++n) {
        const std::string_view partCode = rt::trimView(records.code(n));
        if (partCode > code) break;
        // A part is read whole only once its code and one-character type match.
        if (partCode != code || records.type(n) != kind) continue;
        const Lot part = records.read(n);
        if (part.BuyDate != p.BuyDate || part.TransNo != p.TransNo) continue;
        const rt::Currency amount = round3(p.Units.toDouble() * static_cast<double>(part.BuyAUC));
        const long anniversary = keyNumber(part.BuyDate) + 10000;
        if (part.BuyIndex == 0 || anniversary >= valuation_) sum += amount;
        else
          sum += CurrencyOf(amount.toDouble() * (static_cast<double>(s_.CpiIndex) /
                                                 static_cast<double>(part.BuyIndex)));
      }
    }
    return sum;
  }

  void parcel(const StoredLots& records, std::size_t at, const Lot& r, rt::Currency price,
              bool first) {
    Sums p;
    p.units = r.Units;
    p.cost = shownAmount(r.BuyTotal);
    rt::Currency net = price * p.units;
    if (set_.brokeragePercent != 0) {
      p.brokerage = shownAmount(
          CurrencyOf(net.toDouble() * (static_cast<double>(set_.brokeragePercent) / 100)));
      // A bracketed brokerage reads back as nothing.
      if (p.brokerage < rt::Currency{}) p.brokerage = rt::Currency{};
      net -= p.brokerage;
    }
    p.net = net;
    p.gain = net - p.cost;

    rt::Currency indexedCost;
    if (r.TransType == "B") {
      if (r.BuyIndex != 0)
        indexedCost = CurrencyOf(p.cost.toDouble() * (static_cast<double>(s_.CpiIndex) /
                                                      static_cast<double>(r.BuyIndex)));
    } else {
      indexedCost = instalmentCost(records, at, r);
    }

    float buyIndex = r.BuyIndex;
    bool exception = false;
    if (s_.CpiIndex != 0 && buyIndex != 0) {
      float saleIndex = s_.CpiIndex;
      CalcCapitalGain(indexNumbers_, r.BuyDate, set_.valuationKey, buyIndex, saleIndex, p.cost,
                      p.net, p.gain, p.indexed, exception, r.Memo);
    }
    if (p.indexed < rt::Currency{} && !s_.IncludeLosses) p.indexed = rt::Currency{};

    // Days count with their sign: a parcel bought after the valuation date is never held a year.
    const std::optional<rt::Date> bought = keyDate(r.BuyDate);
    const bool dated = bought && valuationDate_;
    const long days = dated ? static_cast<long>(*valuationDate_ - *bought) : 0;
    bool discounted = false;
    if (outsideGains(r)) {
    } else if (p.gain <= rt::Currency{}) {
      if (s_.IncludeLosses) p.discounted = p.gain;
    } else if (dated) {
      if (days >= 365) {
        p.discounted = CurrencyOf(p.gain.toDouble() * (100 - s_.CapitalGainDiscount.toDouble()) /
                                  100);
        discounted = true;
      } else {
        p.discounted = p.gain;
      }
    }
    code_.add(p);
    all_.add(p);

    const int row = newRow(kBodyText);
    if (first) cell(1, rt::trim(r.Code));
    if (bought) {
      auto date = boughtTexts_.find(*bought);
      if (date == boughtTexts_.end())
        date = boughtTexts_.emplace(*bought, core::ShortDate(*bought)).first;
      cell(2, date->second);
    }
    auto units = unitsTexts_.find(p.units.raw());
    if (units == unitsTexts_.end())
      units = unitsTexts_.emplace(p.units.raw(), core::FormatQty(p.units)).first;
    cell(3, units->second);
    cell(4,
         r.TransType == "1"
             ? rt::format(
                   p.units.isZero() ? 0.0 : ShownFigure(r.BuyTotal.toDouble() / p.units.toDouble()),
                   s_.ReportPriceFormat)
             : unitPriceText_(r.BuyAUC));
    cell(5, costText_(p.cost));
    cell(6, indexedCost.isZero() ? std::string("n/a") : ThousandthsText(indexedCost));
    cell(7, priceText_(price));
    cell(8, AmountText(p.brokerage));
    cell(9, AmountText(p.net));
    cell(10, AmountText(p.gain));
    if (!p.discounted.isZero()) cell(11, (discounted ? "" : "*  ") + AmountText(p.discounted));
    std::string indexedText;
    if (!indexedCost.isZero() && !p.indexed.isZero())
      indexedText = (exception ? "* " : "") + AmountText(p.indexed);
    cell(12, indexedText);
    red(row, 11, kBodyText, p.discounted);
    if (s_.IncludeLosses) red(row, 12, kBodyText, p.indexed);
    red(row, 10, kBodyText, p.gain);

    std::string weight;
    if (p.gain < rt::Currency{}) weight = "0";
    else if (!dated || days < 365) weight = "1";
    else if (s_.CpiIndex == 0 || buyIndex == 0) weight = "1.5";
    else weight = weightText_(s_.CpiIndex / buyIndex);
    cell(13, weight);
  }

  // Column 11 and 12 figures of a total: nothing shown when nothing is there.
  static std::string unlessZero(rt::Currency figure) {
    return figure.isZero() ? std::string() : AmountText(figure);
  }

  void subTotal() {
    const int row = newRow(kSubTotals);
    grid_.SetRowHeight(row, row, height_);
    const Sums& c = code_;
    cell(1, "Total");
    cell(2, "");
    cell(3, core::FormatQty(c.units));
    cell(4, rt::format(c.units.isZero() ? 0.0 : ShownFigure(c.cost.toDouble() / c.units.toDouble()),
                       s_.ReportPriceFormat));
    cell(6, "");
    sumCells(row, c, kSubTotals, unlessZero(c.discounted));
    code_ = Sums{};
  }

  void totals() {
    const int row = newRow(kOverallTotals);
    const Sums& t = all_;
    cell(1, "TOTALS:");
    cell(3, "");
    sumCells(row, t, kOverallTotals, AmountText(t.discounted));
  }

  // The amounts of a code's total or the report's, losses in red; the discounted gain is
  // shown as the caller writes it (a code's total leaves a nought blank).
  void sumCells(int row, const Sums& sums, int element, std::string_view discounted) {
    cell(5, AmountText(sums.cost));
    cell(8, AmountText(sums.brokerage));
    cell(9, AmountText(sums.net));
    cell(10, AmountText(sums.gain));
    cell(11, discounted);
    cell(12, unlessZero(sums.indexed));
    red(row, 11, element, sums.discounted);
    red(row, 12, element, sums.indexed);
    red(row, 10, element, sums.gain);
  }

  const core::State& s_;
  ui::Grid& grid_;
  const GainsSettings& set_;
  const long valuation_;
  std::optional<rt::Date> valuationDate_;
  const IndexNumbers indexNumbers_;
  int height_ = 0;
  Sums code_, all_;
  struct Loss {
    int row, col, element;
  };
  // The element of every row made since the rows were last styled, from firstRow_ down, and
  // the losses marked on them.
  int firstRow_ = 0;
  std::vector<int> elements_;
  std::vector<Loss> losses_;
  // The texts of the rows not yet given to the sheet, from heldFrom_ down.
  static constexpr int kHeldRows = 512;
  int heldFrom_ = 0, held_ = 0;
  std::vector<std::string> texts_;
  std::vector<std::string_view> views_;
  RowStyles rowStyles_{s_};
  AdjustedFonts lossFonts_{s_};
  rt::LastText<float> unitPriceText_{s_.ReportPriceFormat};
  rt::LastText<rt::Currency> costText_{kAmount};
  rt::LastText<rt::Currency> priceText_{"########.00###"};
  rt::LastText<float> weightText_{"#0.0###"};
  // The texts of the purchase dates and quantities shown so far: parcels repeat them.
  std::unordered_map<std::int64_t, std::string> unitsTexts_;
  std::map<rt::Date, std::string> boughtTexts_;
};

void finish(const core::State& state, ui::Grid& grid) {
  const int last = grid.maxRow();
  grid.SetSelection(1, 1, last, 1);
  grid.SetAlignment(kCentre, false, kTop, 0);
  grid.SetSelection(1, 2, last, 12);
  grid.SetAlignment(kRight, false, kTop, 0);
  grid.SetSelection(1, 13, last, 13);
  grid.SetAlignment(kCentre, false, kTop, 0);
  if (state.ShowGridLines && last >= 2) {
    grid.SetSelection(2, 6, last, 12);
    grid.SetBorder(1, 1, 1, 1, 1, 1, 1, kBorderGrey, kBorderGrey, kBorderGrey, kBorderGrey);
  }
}

}  // namespace

UnrealisedGains ShowHowMuch(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                            const GainsSettings& settings) {
  UnrealisedGains out;
  // Every code would be priced at nothing without a sign that the prices were never read.
  const std::string pricesPath = state.MarketValuesFolder + std::string(settings.mvFileName);
  const std::optional<bool> there = core::FileThereOrTold(errors, pricesPath);
  if (!there) {
    out.noPrices = out.failed = true;
    return out;
  }
  if (!*there) {
    errors.showMessage("The market value file " + pricesPath + " cannot be found",
                       "Unrealised Capital Gains");
    out.noPrices = out.failed = true;
    return out;
  }
  grid.setGridLinesVisible(state.ShowGridLines);
  try {
    const std::string bytes = core::ReadIfPresent(state.PortfolioDataFolder + state.EquityFileName);
    // Lots no window could have stored are named and the report is not made from them.
    if (const std::string told = DamagedLotsMessage(state.EquityFileName, bytes, "report");
        !told.empty()) {
      errors.showMessage(told, "Unrealised Capital Gains");
      out.failed = true;
      finish(state, grid);
      return out;
    }
    const StoredLots records(bytes);
    const core::MarketValues prices(state, settings.mvFileName);
    Builder(state, grid, settings).run(records, prices, out.normalRowHeight);
  } catch (...) {
    bool ok = true;
    core::ShowError(errors, ok);
    out.failed = true;
  }
  finish(state, grid);
  return out;
}

}  // namespace reports
