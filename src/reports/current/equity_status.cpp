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

constexpr std::string_view kAmount = "########.00 ;(########.00)";
constexpr std::string_view kPercent = "####\\% ;(####\\%)";
constexpr int kSubHeadings = 3, kColumnHeadings = 4, kBodyText = 5, kOverallTotals = 7;

// Where the amounts a group adds up lie in a trading record: read there rather than decoding
// the whole record for each lot.
constexpr std::size_t kSellTotalOffset = 152;

bool held(char type) { return type == 'B' || type == '1' || type == '2' || type == '3'; }

class Builder {
 public:
  Builder(const core::State& state, ui::Grid& grid, GraphTable& graph, EquityStatus& out)
      : s_(state), grid_(grid), graph_(graph), out_(out) {}

  void run(core::ErrorHost& errors, std::string_view mvFileName) {
    const bool recalculated = !s_.UseCurrentHoldings;
    const std::string equityPath = recalculated ? s_.TempFolder + std::string(kTempEquityFile)
                                                : s_.PortfolioDataFolder + s_.EquityFileName;
    const std::string dividendPath = recalculated ? s_.TempFolder + std::string(kTempDividendFile)
                                                  : s_.PortfolioDataFolder + s_.DividendFileName;
    out_.caption = (recalculated ? "Recalculated Equity Status Report @ "
                                 : "Current Equity Status Report @ ") +
                   s_.ValuationDate;
    period_ = YearToDateOf(s_.ValuationDate);
    // Every code would be priced at nothing without a sign that the prices were never read.
    const std::string pricesPath = s_.MarketValuesFolder + std::string(mvFileName);
    if (!files::fileExists(pricesPath)) {
      errors.showMessage("The market value file " + pricesPath + " cannot be found",
                         "Current Equity Status");
      out_.noPrices = out_.failed = true;
      return;
    }
    grid_.setGridLinesVisible(s_.ShowGridLines);
    try {
      const std::string trading = core::ReadIfPresent(equityPath);
      const auto lots = LiveRecords(trading, core::TradingRecord::kLength);
      const int top = grid_.maxRow();
      FormatRow(s_, grid_, top, kSubHeadings);
      if (lots.empty()) {
        grid_.setTextRC(top, 2, " No Trading data in file " + equityPath);
      } else {
        grid_.setTextRC(top, 2, "HOLDINGS :");
        const core::MarketValues prices(s_, mvFileName);
        const core::CodesList codes(s_);
        holdings(lots, prices, codes, false);
        holdings(lots, prices, codes, true);
        sales(lots);
      }
      dividends(core::ReadIfPresent(dividendPath));
    } catch (...) {
      bool ok = true;
      core::ShowError(errors, ok);
      out_.failed = true;
    }
  }

 private:
  struct Group {
    std::string_view code;
    rt::Currency units, cost;
    bool open = false;
  };

  int newRow() {
    grid_.setMaxRow(grid_.maxRow() + 1);
    return grid_.maxRow();
  }

  void mark(int row, int c1, int c2, ui::Color colour) {
    grid_.SetSelection(row, c1, row, c2);
    AdjFnt(s_, grid_, kBodyText, colour);
  }

  // One pass over the lots: the held lots, or the open short sells, grouped by code.
  void holdings(const std::vector<std::string_view>& lots, const core::MarketValues& prices,
                const core::CodesList& codes, bool shorts) {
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
      g.cost = shownAmount(g.cost +
                           rt::Currency::fromRaw(reader.getI64(
                               shorts ? kSellTotalOffset : core::TradingRecord::kBuyTotalOffset)));
    }
    if (g.open) writeGroup(g, prices, codes, shorts);
    if (shorts && !any) return;
    grid_.setMaxRow(grid_.maxRow() + 1);
    totalsLine();
    grid_.setMaxRow(grid_.maxRow() + 1);
  }

  void writeGroup(const Group& g, const core::MarketValues& prices, const core::CodesList& codes,
                  bool shorts) {
    const std::string code = rt::trim(g.code);
    const rt::Currency c = g.cost, u = g.units;
    const double average = c.isZero() || u.isZero() ? 0 : c.toDouble() / u.toDouble();
    bool priced = prices.contains(code);
    rt::Currency p, v;
    try {
      p = rt::Currency::fromDouble(prices.PriceFromMVFile(code));
      v = u * p;
    } catch (const rt::Error&) {
      // A price too large to value the holding with prices nothing; the panel names the code.
      p = v = rt::Currency{};
      priced = false;
    }
    if (!priced) out_.unpriced.push_back(code);
    const rt::Currency l = shorts ? c - v : v - c;
    const rt::Currency q = c.isZero() ? rt::Currency::fromInt(100)
                                      : rt::Currency::fromDouble(l.toDouble() / c.toDouble() * 100);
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

  bool inPeriod(std::string_view date) const {
    const long key = static_cast<long>(rt::val(date));
    return period_.start <= key && key <= period_.end;
  }

  void sales(const std::vector<std::string_view>& lots) {
    rt::Currency gain;
    for (const std::string_view record : lots) {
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
    if (bytes.size() < core::DividendRecord::kLength) {
      const int row = newRow();
      FormatRow(s_, grid_, row, kBodyText);
      grid_.setTextRC(row, 2, " No Dividend data ");
      out_.lastReportRow = row;
      return;
    }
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
    rt::Currency total = franked + unfranked + imputed - withheld;
    for (int j = 0; j < 10; ++j) {
      total += extended[j];
      if (!shownAmount(extended[j]).isZero()) line(s_.ExtendedDividendHeadings[j][0], extended[j]);
    }
    FormatRow(s_, grid_, newRow(), kBodyText);
    grid_.setTextRC(r + 2, 2, "Total Dividends");
    grid_.setTextRC(r + 2, 4, rt::format(total, kAmount));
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
  const int year = date->month() > 6 ? date->year() : date->year() - 1;
  p.end = static_cast<std::int32_t>(rt::val(rt::toKey(*date)));
  p.start = year * 10000 + 701;
  p.startText = rt::formatDate(rt::dateSerial(year, 7, 1), "d/m/yy");
  return p;
}

StopLossLegend StopLossLegendFor(int stopLoss) {
  StopLossLegend legend;
  if (stopLoss == 0) {
    legend.title = "Stop Loss Not Active";
    return legend;
  }
  auto percent = [](int n) { return (n >= 0 ? " " : "") + std::to_string(n) + "%"; };
  legend.active = true;
  legend.title = "Stop Loss Active";
  legend.reached = percent(stopLoss);
  legend.near = percent(stopLoss < 0 ? stopLoss + 2 : stopLoss - 2);
  return legend;
}

std::vector<std::string_view> LiveRecords(const std::string& bytes, std::size_t length) {
  std::vector<std::string_view> records;
  records.reserve(bytes.size() / length);
  for (std::size_t n = 0; n + length <= bytes.size(); n += length)
    if (bytes[n] != core::kRemovalMark)
      records.push_back(std::string_view(bytes).substr(n, length));
  return records;
}

void AdjFnt(const core::State& state, ui::Grid& grid, int element, ui::Color colour) {
  const auto& e = state.ReportStyleTable.at(element);
  // Losses are marked cell after cell from a table that seldom changes: each element's font is
  // read again only when its fields change. Each thread keeps its own.
  struct Reading {
    std::array<std::string, 7> fields;
    ui::Font font;
  };
  thread_local std::array<std::optional<Reading>, 8> readings;
  auto& reading = readings.at(static_cast<std::size_t>(element));
  if (!reading || reading->fields != e)
    reading = Reading{e, ui::Font{e[0], rt::toNumber(e[1]), TruthOf(e[2]), TruthOf(e[3]),
                                  TruthOf(e[4]), TruthOf(e[5])}};
  const ui::Font& f = reading->font;
  grid.SetFont(f.name, f.size, f.bold, f.italic, f.underline, f.strikethrough, colour, false,
               false);
}

rt::Currency CurrencyOf(double value) {
  // The product is within 2.2e-4 of the shortest decimal's ten-thousandths below 1e12 (two
  // roundings of a double's precision), so a fraction more than 1e-3 from a half rounds alike.
  const double scaled = value * 10000;
  if (std::fabs(scaled) < 1e12) {
    const double below = std::floor(scaled);
    const double part = scaled - below;
    if (std::fabs(part - 0.5) > 1e-3)
      return rt::Currency::fromRaw(static_cast<std::int64_t>(part < 0.5 ? below : below + 1));
  }
  return rt::Currency::fromDouble(value);
}

namespace {

// An amount rounded half away from zero to `places` (2 or 3) as "[whole].ff" (a whole part of
// nought written as "0" with `leadingZero`, else not at all), between `negativeBefore` and
// `negativeAfter` when the amount is negative and before `positiveAfter` otherwise.
std::string placesText(rt::Currency value, int places, bool leadingZero,
                       std::string_view negativeBefore, std::string_view negativeAfter,
                       std::string_view positiveAfter) {
  const std::int64_t raw = value.raw();
  const bool negative = raw < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw)
                                           : static_cast<std::uint64_t>(raw);
  const std::uint64_t unit = places == 2 ? 100 : 10;
  std::uint64_t figure = magnitude / unit + (magnitude % unit >= unit / 2 ? 1 : 0);
  const std::string_view before = negative ? negativeBefore : std::string_view();
  const std::string_view after = negative ? negativeAfter : positiveAfter;
  char text[48];
  char* end = text + sizeof text;
  char* at = end - after.size();
  // An empty view may hold no pointer at all, which memcpy must not be given.
  if (!after.empty()) std::memcpy(at, after.data(), after.size());
  for (int k = 0; k < places; ++k, figure /= 10) *--at = static_cast<char>('0' + figure % 10);
  *--at = '.';
  if (figure == 0 && leadingZero) *--at = '0';
  for (; figure != 0; figure /= 10) *--at = static_cast<char>('0' + figure % 10);
  at -= before.size();
  if (!before.empty()) std::memcpy(at, before.data(), before.size());
  return std::string(at, end);
}

std::string centsText(rt::Currency value, bool leadingZero, std::string_view negativeBefore,
                      std::string_view negativeAfter, std::string_view positiveAfter) {
  return placesText(value, 2, leadingZero, negativeBefore, negativeAfter, positiveAfter);
}

}  // namespace

// A negative amount takes the bracketed section whatever it rounds to.
std::string AmountText(rt::Currency value) {
  char buffer[kAmountRoom];
  return std::string(AmountChars(value, buffer));
}

std::string_view AmountChars(rt::Currency value, char (&buffer)[kAmountRoom]) {
  // Two figures at a time from a table: a report writes this for most of its cells.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const std::int64_t raw = value.raw();
  const bool negative = raw < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw)
                                           : static_cast<std::uint64_t>(raw);
  std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  char* const end = buffer + kAmountRoom;
  char* at = end;
  *--at = negative ? ')' : ' ';
  at -= 2;
  std::memcpy(at, kPairs + 2 * (cents % 100), 2);
  cents /= 100;
  *--at = '.';
  // No figure before the point for an amount under a dollar, as the pattern writes it.
  for (; cents >= 100; cents /= 100) {
    at -= 2;
    std::memcpy(at, kPairs + 2 * (cents % 100), 2);
  }
  if (cents >= 10) {
    at -= 2;
    std::memcpy(at, kPairs + 2 * cents, 2);
  } else if (cents != 0) {
    *--at = static_cast<char>('0' + cents);
  }
  if (negative) *--at = '(';
  return {at, static_cast<std::size_t>(end - at)};
}

std::string MoneyText(rt::Currency value) { return centsText(value, false, "-", "", ""); }

std::string LotPercentText(rt::Currency value) { return centsText(value, true, "(", "%)", "% "); }

std::string CodePercentText(rt::Currency value) { return centsText(value, true, "-", "%", "%"); }

std::string ThousandthsText(rt::Currency value) {
  return placesText(value, 3, false, "(", ")", " ");
}

ParcelFields ReadParcelFields(std::string_view record) {
  using R = core::TradingRecord;
  // Where the record keeps the fields its own table names no offset for.
  constexpr std::size_t kBuyAuc = 112, kBuyIndex = 116, kSellTotal = 152, kSellAuc = 160,
                        kMemo = 184, kMemoWidth = 30, kIndClass = 236;
  const files::ByteReader reader(record);
  ParcelFields p;
  p.Code = record.substr(R::kCodeField.offset, R::kCodeField.width);
  p.TransType = record.substr(R::kTransTypeField.offset, R::kTransTypeField.width);
  p.BuyDate = record.substr(R::kBuyDateField.offset, R::kBuyDateField.width);
  p.SellDate = record.substr(R::kSellDateField.offset, R::kSellDateField.width);
  p.Memo = record.substr(kMemo, kMemoWidth);
  p.TransNo = reader.getI16(R::kTransNoOffset);
  p.Units = rt::Currency::fromRaw(reader.getI64(R::kUnitsOffset));
  p.BuyTotal = rt::Currency::fromRaw(reader.getI64(R::kBuyTotalOffset));
  p.SellTotal = rt::Currency::fromRaw(reader.getI64(kSellTotal));
  p.BuyAUC = reader.getF32(kBuyAuc);
  p.BuyIndex = reader.getF32(kBuyIndex);
  p.SellAUC = reader.getF32(kSellAuc);
  p.IndClass = reader.getI32(kIndClass);
  return p;
}

void AdjustedFonts::read(int element) {
  auto& font = fonts_.at(static_cast<std::size_t>(element));
  if (!font) {
    const auto& e = state_.ReportStyleTable.at(element);
    font = ui::Font{e[0],          rt::toNumber(e[1]), TruthOf(e[2]),
                    TruthOf(e[3]), TruthOf(e[4]),      TruthOf(e[5])};
  }
}

void AdjustedFonts::apply(ui::Grid& grid, int element, ui::Color colour) {
  read(element);
  const auto& font = fonts_.at(static_cast<std::size_t>(element));
  grid.SetFont(font->name, font->size, font->bold, font->italic, font->underline,
               font->strikethrough, colour, false, false);
}

EquityStatus ShowEQYStatus(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                           GraphTable& graph, std::string_view mvFileName) {
  EquityStatus out;
  Builder(state, grid, graph, out).run(errors, mvFileName);
  return out;
}

}  // namespace reports
