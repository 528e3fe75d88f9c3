#include "reports/status/status_builders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/capital_gains.h"
#include "framework/recalc_data.h"
#include "framework/report_cells.h"
#include "platform/files/bytes.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

constexpr std::string_view kMoney = "########.00 ;(########.00)";
constexpr std::string_view kPrice = "#######.000 ;(#######.000)";
constexpr std::string_view kIndex = "######.0# ;(######.0#)";
constexpr std::string_view kPlainMoney = "########.00";
constexpr std::string_view kPerformPrice = "########.00###";
constexpr std::string_view kWholeDollars = "#########";
const std::string kCrLf = "\r\n";

using rt::Currency;

bool held(const std::string& type) {
  return type == "B" || type == "1" || type == "2" || type == "3";
}

std::string noBlanks(std::string_view s) {
  std::string out(s);
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

// A short text made where it is used, for a cell that copies it once from there.
struct ShortText {
  char text[40];
  std::uint8_t at = sizeof text;  // the text runs from here to the end
  char* begin() { return text + at; }
  operator std::string_view() const { return {text + at, sizeof text - at}; }
};

// noBlanks(s) written into cell `col` of `row`; a text without blanks goes in where it lies.
void putNoBlanks(ReportRow& row, int col, std::string_view s) {
  if (s.find(' ') == std::string_view::npos) row.set(col, s);
  else row.set(col, noBlanks(s));
}

// Half a cent goes away from zero, as the money format rounds what is read back.
Currency toCents(Currency c) {
  const std::int64_t raw = c.raw();
  const std::int64_t whole = (std::llabs(raw) + 50) / 100 * 100;
  return Currency::fromRaw(raw < 0 ? -whole : whole);
}

// A product worked in floating point, rounded straight to cents as the money format shows it.
Currency centsOf(double value) { return rt::ccur(rt::format(value, "0.00")); }

Currency priceOf(double price) { return Currency::fromDouble(price); }

// The records of a trading file or copy that count: the removal mark drops a record for every
// report, copies included.
std::vector<core::TradingRecord> readTrading(const std::string& bytes) {
  std::vector<core::TradingRecord> records;
  const std::size_t length = core::TradingRecord::kLength;
  records.reserve(bytes.size() / length);
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view record = std::string_view(bytes).substr(n, length);
    if (record[0] == core::kRemovalMark) continue;
    records.push_back(core::TradingRecord::read(record));
  }
  return records;
}

// A stored record's fields as its bytes hold them, little endian.
template <std::size_t Width>
std::uint64_t storedBits(std::string_view r, std::size_t at) {
  return files::LittleEndianAt<Width>(r.data() + at);
}
Currency money(std::string_view r, std::size_t at) {
  return Currency::fromRaw(static_cast<std::int64_t>(storedBits<8>(r, at)));
}
float single(std::string_view r, std::size_t at) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(storedBits<4>(r, at)));
}

// The fields of a sale the realised gains show, read where they lie in its stored bytes
// (little endian) rather than the whole record decoded.
struct StoredSale {
  std::string_view Code, BuyDate, SellDate, Memo;
  Currency Units, BuyCosts, BuyGST, BuyTotal, SellPrice, SellCosts, SellGST, SellTotal, CapitalGain,
      GainLoss;
  float BuyIndex = 0, SellIndex = 0;

  explicit StoredSale(std::string_view r)
      : Code(r.substr(1, 8)),
        BuyDate(r.substr(12, 8)),
        SellDate(r.substr(120, 8)),
        Memo(r.substr(184, 30)),
        Units(money(r, 20)),
        BuyCosts(money(r, 32)),
        BuyGST(money(r, 40)),
        BuyTotal(money(r, 104)),
        SellPrice(money(r, 128)),
        SellCosts(money(r, 136)),
        SellGST(money(r, 144)),
        SellTotal(money(r, 152)),
        CapitalGain(money(r, 168)),
        GainLoss(money(r, 176)),
        BuyIndex(single(r, 116)),
        SellIndex(single(r, 164)) {}
};

// Whether the trading record `stored` is a sale that has not been removed.
bool isLiveSale(std::string_view stored) {
  return stored[0] != core::kRemovalMark &&
         stored[core::TradingRecord::kTransTypeField.offset] == 'S';
}

// What tells that the realised gains report cannot be made from the trading file `bytes` (at
// `path`): its live sales whose stored units, costs or totals no window could have stored (at or
// past the amount limit), named by record as the held lots are. Empty when every sale is sound.
std::string damagedSalesMessage(const std::string& path, const std::string& bytes) {
  constexpr std::size_t length = core::TradingRecord::kLength;
  std::vector<core::Damage> damage;
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view stored = std::string_view(bytes).substr(n, length);
    if (!isLiveSale(stored)) continue;
    const StoredSale r(stored);
    bool sound = true;
    for (const Currency a :
         {r.Units, r.BuyCosts, r.BuyGST, r.BuyTotal, r.SellCosts, r.SellGST, r.SellTotal})
      sound = sound && core::SoundAmount(a);
    if (!sound)
      core::NoteDamage(damage, static_cast<std::int64_t>(n / length) + 1, core::kAmountDamage);
  }
  if (damage.empty()) return {};
  return core::DamageMessage(std::string_view(path).substr(path.find_last_of('/') + 1), damage,
                             "The realised gains report cannot be made from them: type their "
                             "amounts afresh in the transaction list, or delete their rows.");
}

void setLayoutSettings(core::State& state) {
  if (state.PageOrientation != 1 && state.PageOrientation != 2) state.PageOrientation = 2;
}

std::string liveTradingPath(const core::State& state) {
  return state.PortfolioDataFolder + state.EquityFileName;
}

std::string copyPath(const core::State& state) {
  return state.TempFolder + std::string(kTempEquityFile);
}

// The empty-file message shows once in a window's life, whichever report met it first.
void noTradingData(BuildContext& c, std::size_t stored, const std::string& text,
                   const std::string& title) {
  if (stored != 0 || c.noTradingDataShown) return;
  c.errors.showMessage(text, title);
  c.noTradingDataShown = true;
}

// Whether the trading file or copy `bytes` (at `path`) holds no held lot or short sell whose
// stored units or cost no window could have written; if it does they are told, the progress box
// closed first, and `report` (titled `title`) is not made from them.
bool lotsSound(BuildContext& c, const std::string& path, const std::string& bytes,
               std::string_view report, std::string_view title) {
  const std::string told = DamagedLotsMessage(
      std::string_view(path).substr(path.find_last_of('/') + 1), bytes, report);
  if (told.empty()) return true;
  if (c.progress) c.progress->close();
  c.errors.showMessage(told, std::string(title));
  return false;
}

// A copy as at `date`, or nothing when it could not be made (the failure was reported) or holds
// lots no window could have written (named, for `report` titled `title`).
std::optional<std::string> copyAsAt(BuildContext& c, rt::Date date, std::string_view report,
                                    std::string_view title) {
  c.state.UseCurrentHoldings = false;
  std::string path, bytes;
  switch (PrepareReportData(c.state, rt::toKey(date), c.errors, c.progress)) {
    case PrepareResult::Prepared:
      path = copyPath(c.state);
      bytes = files::readFile(path);
      break;
    case PrepareResult::NotPrepared:
      path = liveTradingPath(c.state);
      bytes = core::ReadIfPresent(path);
      break;
    case PrepareResult::Failed: return std::nullopt;
  }
  if (!lotsSound(c, path, bytes, report, title)) return std::nullopt;
  return bytes;
}

// A price file that is missing would value every holding at nothing without a word: the
// report is not built from it.
bool priceFilesPresent(BuildContext& c, const ValueDates& dates) {
  for (const std::string* name : {&dates.beginFile, &dates.endFile}) {
    // A look that was refused is told as the failure it is, never as a missing file.
    const auto there = core::FileThereOrTold(c.errors, c.state.MarketValuesFolder + *name);
    if (!there) return false;
    if (!*there) {
      // The program's own word: the box is not left standing over it.
      if (c.progress) c.progress->close();
      c.errors.showMessage("The market value file " + *name + " cannot be found", "Market Values");
      return false;
    }
  }
  return true;
}

void failed(BuildContext& c, StatusReport& report) {
  bool ok = true;
  core::ShowError(c.errors, ok);
  report.complete = false;
}

// A failure part way through a build ends it there: it is told, and the rows laid out so far
// stay in the window, without totals.
template <typename Build>
StatusReport keepingRowsBuilt(BuildContext& c, Build build) {
  StatusReport report;
  if (!RunReportBuilder(c.errors, [&] { build(report); })) report.complete = false;
  return report;
}

}  // namespace

const std::string& ReportRow::cell(int col) const {
  static const std::string empty;
  return col >= 1 && col <= static_cast<int>(cells.size()) ? cells[col - 1] : empty;
}

std::string& ReportRow::grow(int col) {
  if (cells.capacity() == 0) cells.reserve(static_cast<std::size_t>(std::max(col, room)));
  cells.resize(col);
  return cells[col - 1];
}

void ReportRow::setAmount(int col, Currency value) {
  char figures[kAmountRoom];
  set(col, AmountChars(value, figures));
}

ReportRow& StatusReport::append(int element) {
  rows.emplace_back();
  ReportRow& row = rows.back();
  row.element = element;
  row.room = maxCol;
  return row;
}

namespace {

// A stored date key read once for all its uses: its number as the reports compare it, and the
// date when it is eight digits naming a day.
struct StoredKey {
  long number = 0;
  std::optional<rt::Date> date;
};

StoredKey readKey(std::string_view key) {
  StoredKey out;
  if (!core::KeyFigures(key, out.number)) {
    out.number = core::DateKeyNumber(key);
    return out;
  }
  out.date = rt::Date::fromYmd(static_cast<int>(out.number / 10000),
                               static_cast<int>(out.number / 100 % 100),
                               static_cast<int>(out.number % 100));
  return out;
}

void putShortDate(ReportRow& row, int col, std::string_view key) {
  row.set(col, core::ShortDate(key));
}

}  // namespace

double ShownNumber(const std::string& text) { return rt::val(text); }

// ---------------------------------------------------------------------------------------------
// Holdings and revaluation

namespace {

// The fields of a lot the holdings and revaluation show, read where they lie in its stored
// bytes (little endian): ten thousand lots need none of their other fields decoded, and a sold
// lot no more than its type.
struct StoredLot {
  std::string_view Code, TransType, BuyDate;
  Currency Units, BuyCosts, BuyGST, Inst2Costs, Inst2GST, Inst3Costs, Inst3GST, BuyTotal;
  float BuyPrice = 0, Inst2Price = 0, Inst3Price = 0, BuyAUC = 0, BuyIndex = 0;

  explicit StoredLot(std::string_view r)
      : Code(r.substr(core::TradingRecord::kCodeField.offset,
                      core::TradingRecord::kCodeField.width)),
        TransType(r.substr(core::TradingRecord::kTransTypeField.offset,
                           core::TradingRecord::kTransTypeField.width)),
        record_(r) {}

  bool held() const { return TransType != "S" && TransType != "Z"; }

  // Bought outright (B) or wholly paid (1): its instalments count for nothing.
  bool paidUp() const { return TransType == "B" || TransType == "1"; }

  // The rest of a lot that is still held: its instalments only when they count, its average
  // cost and index only for a revaluation.
  void readHolding(bool revaluation) {
    const std::string_view r = record_;
    BuyDate = r.substr(core::TradingRecord::kBuyDateField.offset,
                       core::TradingRecord::kBuyDateField.width);
    Units = money(r, core::TradingRecord::kUnitsOffset);
    BuyPrice = single(r, 28);
    BuyCosts = money(r, 32);
    BuyGST = money(r, 40);
    BuyTotal = money(r, core::TradingRecord::kBuyTotalOffset);
    if (!paidUp()) {
      Inst2Price = single(r, 56);
      Inst2Costs = money(r, 60);
      Inst2GST = money(r, 68);
      Inst3Price = single(r, 84);
      Inst3Costs = money(r, 88);
      Inst3GST = money(r, 96);
    }
    if (revaluation) {
      BuyAUC = single(r, 112);
      BuyIndex = single(r, 116);
    }
  }

 private:
  std::string_view record_;
};

// A unit price in the signed amount pattern the settings choose. The four- and five-place
// patterns they set are written straight from the figures: a price's ten-thousandths as they
// are, an average's rounded where the rounding cannot be in doubt (positive, below a million,
// not within a thousandth of a half at the last place). Anything else is formatted as written.
class SignedAmount {
 public:
  explicit SignedAmount(const std::string& pattern) : pattern_(pattern) {
    if (pattern == "########.0000 ;(########.0000)") places_ = 4;
    if (pattern == "########.00000 ;(########.00000)") places_ = 5;
  }
  // The amount written into cell `col` of `row` where it lies, with no text between.
  template <class Amount>
  void put(ReportRow& row, int col, Amount value) const {
    ShortText figures;
    if (chars(value, figures)) row.set(col, figures);
    else row.set(col, rt::format(value, pattern_));
  }

 private:
  // Whether the figures are written straight (into `out`); if not the pattern formats them.
  bool chars(Currency value, ShortText& out) const {
    if (places_ == 0) return false;
    const std::int64_t raw = value.raw();
    const bool negative = raw < 0;
    const std::uint64_t size = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(raw)
                                        : static_cast<std::uint64_t>(raw);
    text(negative, places_ == 5 ? size * 10 : size, out);
    return true;
  }
  bool chars(double value, ShortText& out) const {
    if (places_ == 0 || !(value > 0 && value < 1e6)) return false;
    const double scaled = value * (places_ == 5 ? 100000 : 10000);
    const double below = std::floor(scaled);
    const double part = scaled - below;
    if (std::fabs(part - 0.5) <= 1e-3) return false;
    text(false, static_cast<std::uint64_t>(part < 0.5 ? below : below + 1), out);
    return true;
  }
  // `figure` in units of the last place.
  void text(bool negative, std::uint64_t figure, ShortText& out) const {
    char* at = out.begin();
    *--at = negative ? ')' : ' ';
    for (int k = 0; k < places_; ++k, figure /= 10) *--at = static_cast<char>('0' + figure % 10);
    *--at = '.';
    for (; figure != 0; figure /= 10) *--at = static_cast<char>('0' + figure % 10);
    if (negative) *--at = '(';
    out.at = static_cast<std::uint8_t>(at - out.text);
  }
  const std::string& pattern_;
  int places_ = 0;
};

struct HoldingsGroup {
  Currency units, costs, totalCost, fullCost, begin, end, reval;
};

void buildCurrentHoldings(BuildContext& c, const ValueDates* dates, StatusReport& report) {
  const bool reval = dates != nullptr;
  core::State& s = c.state;
  report.headingStrip = true;
  report.fixedCols = 1;
  setLayoutSettings(s);
  if (s.ValuationDate.empty()) s.ValuationDate = core::ShortDate(rt::today());

  if (reval) {
    report.maxCol = 13;
    const std::string b = core::ShortDate(dates->begin);
    const std::string e = core::ShortDate(dates->end);
    report.caption = c.caption + rt::space(5) + "** Denotes holding aquired since " + b;
    report.columnHeadings = {"Code",
                             "Date",
                             "Type",
                             "Units",
                             "Unit" + kCrLf + "Price",
                             "Costs",
                             "Total" + kCrLf + "Cost",
                             "Index" + kCrLf + "No.",
                             "Unit  $" + kCrLf + b,
                             "Market $" + kCrLf + b,
                             "Unit $" + kCrLf + e,
                             "Market $" + kCrLf + e,
                             "Reval." + kCrLf + "Amount"};
    report.append();
  } else {
    report.maxCol = 8;
    report.caption = "Current Equity Holdings Report @ " +
                     rt::formatDate(rt::today(), "dd/mm/yyyy");
    report.columnHeadings = {"Code",  "Name",
                             "Date",  "Type",
                             "Units", "Unit" + kCrLf + "Price",
                             "Costs", "Total" + kCrLf + "Cost"};
    report.append(kSubHeadings).set(1, "Equities");
  }

  std::string bytes;
  std::optional<core::MarketValues> beginPrices, endPrices;
  try {
    if (reval) {
      if (!priceFilesPresent(c, *dates)) {
        report.abandoned = true;
        return;
      }
      auto copy = copyAsAt(c, dates->end, "revaluation", "Portfolio Revaluation");
      if (!copy) {
        report.abandoned = true;
        return;
      }
      bytes = std::move(*copy);
      beginPrices.emplace(s, dates->beginFile);
      endPrices.emplace(s, dates->endFile);
    } else {
      bytes = core::ReadIfPresent(liveTradingPath(s));
    }
  } catch (...) {
    failed(c, report);
    report.abandoned = true;
    return;
  }
  if (!reval && !lotsSound(c, liveTradingPath(s), bytes, "holdings report", "Portfolio Holdings")) {
    report.abandoned = true;
    return;
  }
  // The lots held, each read once more for its row; the records count whether held or not.
  std::vector<std::string_view> held;
  held.reserve(bytes.size() / core::TradingRecord::kLength);
  std::size_t stored = 0;
  // At most a row for each lot held and two for each run of a code: the rows are placed once.
  std::size_t rowsAtMost = report.rows.size() + 8;
  std::vector<std::string_view> runCodes;  // the code of each run of lots held, as stored
  for (std::size_t n = 0; n + core::TradingRecord::kLength <= bytes.size();
       n += core::TradingRecord::kLength) {
    if (bytes[n] == core::kRemovalMark) continue;
    ++stored;
    const std::string_view record = std::string_view(bytes).substr(n, core::TradingRecord::kLength);
    const StoredLot lot(record);
    if (!lot.held()) continue;
    held.push_back(record);
    const bool sameRun = !runCodes.empty() && lot.Code == runCodes.back();
    rowsAtMost += sameRun ? 1 : 3;
    if (!sameRun) runCodes.push_back(lot.Code);
  }
  report.rows.reserve(rowsAtMost);
  s.TradingRecordCount = static_cast<std::int32_t>(stored);
  noTradingData(c, stored, "No trading data in file for " + s.CurrentPortfolio, "Portfolio Update");

  const core::CodesList names(s);
  // The holdings name each run's code: looked up together while the list is fresh in the cache,
  // before the rows' pass through the file pushes it out.
  std::vector<std::string_view> runNames;
  if (!reval) {
    runNames.reserve(runCodes.size());
    for (const std::string_view code : runCodes)
      runNames.push_back(names.CompanyName(noBlanks(code)));
  }
  std::size_t run = 0;
  const SignedAmount signedAmount(s.SignedAmountFormat);
  const long beginKey = reval ? core::DateKeyNumber(rt::toKey(dates->begin)) : 0;
  Currency reportCosts, reportTotal, reportBegin, reportEnd, reportReval;
  HoldingsGroup group;
  // Lots of a code lie together: its name is looked up once for them all.
  std::string_view previous, codeName;  // the code as stored, and its company name (holdings)
  std::string previousCode;             // the code as shown
  bool groupOpen = false;
  // A lot's code is checked as the eight stored bytes it is, inline.
  static_assert(core::TradingRecord::kCodeField.width == 8);
  auto codeChanges = [&](std::string_view code) {
    return previous.empty() || std::memcmp(code.data(), previous.data(), 8) != 0;
  };

  auto closeGroup = [&] {
    if (!group.units.isZero()) {
      const double auc = ShownFigure(group.totalCost.toDouble() / group.units.toDouble());
      ReportRow& row = report.append(kSubTotals);
      const std::string& code = previousCode;
      if (reval) {
        row.set(2, "Total " + code);
        row.set(4, core::FormatQty(group.units));
        signedAmount.put(row, 5, auc);
        row.setAmount(6, group.costs);
        row.setAmount(7, group.totalCost);
        row.setAmount(10, group.begin);
        row.setAmount(12, group.end);
        row.setAmount(13, group.reval);
        if (group.reval.isNegative()) row.red.push_back({13, kSubTotals});
      } else {
        row.cells.resize(8);
        row.set(1, "Total");
        row.set(2, codeName);
        row.set(3, code);
        if (s.FiveDecimals)
          signedAmount.put(row, 4, ShownFigure(group.fullCost.toDouble() / group.units.toDouble()));
        row.set(5, core::FormatQty(group.units));
        signedAmount.put(row, 6, auc);
        row.setAmount(8, group.totalCost);
      }
      report.rows.emplace_back();  // the space under it, which holds no cells
    }
    report.graph.add(std::string(previous),
                     reval ? (group.end - group.begin).toDouble() : group.totalCost.toDouble());
    groupOpen = true;
    group = HoldingsGroup{};
  };

  for (std::size_t i = 0; i < held.size(); ++i) {
    // The file is larger than the cache the first pass left it in: the fields a row reads, in
    // a record's first 120 bytes, are asked for some lots ahead.
    if (i + 8 < held.size())
      for (int at : {0, 64, 119}) __builtin_prefetch(held[i + 8].data() + at);
    StoredLot r(held[i]);
    r.readHolding(reval);
    // A new code closes the group before its first record counts: the closed group's full
    // cost is its own records' alone.
    if (codeChanges(r.Code)) {
      if (groupOpen) closeGroup();
      group.fullCost = Currency{};
      previous = r.Code;
      previousCode = noBlanks(previous);
      if (!reval) codeName = runNames[run];
      ++run;
    }
    group.fullCost += r.BuyTotal;
    if (r.Units.isZero()) continue;

    const bool buyType = r.paidUp();
    const Currency costs = buyType ? r.BuyCosts + r.BuyGST
                                   : r.BuyCosts + r.Inst2Costs + r.Inst3Costs + r.BuyGST +
                                         r.Inst2GST + r.Inst3GST;
    group.units += r.Units;
    group.costs += costs;
    group.totalCost += r.BuyTotal;
    reportCosts += costs;
    reportTotal += r.BuyTotal;

    ReportRow& row = report.append(kBodyText);
    // The row's cells made at once, up to the last it fills.
    if (!reval) row.cells.resize(!r.BuyTotal.isZero() ? 8 : !costs.isZero() ? 7 : 6);
    const std::string& code = previousCode;
    row.set(1, code);
    if (reval) {
      const std::string priceCode = rt::upper(code);
      const Currency beginPrice = priceOf(beginPrices->PriceFromMVFile(priceCode));
      const Currency endPrice = priceOf(endPrices->PriceFromMVFile(priceCode));
      const bool since = core::DateKeyNumber(r.BuyDate) > beginKey;
      const Currency auc = Currency::fromDouble(r.BuyAUC);
      // A lot bought since is valued at its average cost, the product rounded once, to cents.
      const Currency beginValue = since
                                      ? centsOf(r.Units.toDouble() * static_cast<double>(r.BuyAUC))
                                      : toCents(r.Units * beginPrice);
      const Currency endValue = toCents(r.Units * endPrice);
      const Currency change = endValue - beginValue;
      group.begin += beginValue;
      group.end += endValue;
      group.reval += change;
      reportBegin += beginValue;
      reportEnd += endValue;
      reportReval += change;
      putShortDate(row, 2, r.BuyDate);
      putNoBlanks(row, 3, r.TransType);
      row.set(4, core::FormatQty(r.Units));
      signedAmount.put(row, 5, CurrencyOf(r.BuyPrice));
      if (!costs.isZero()) row.setAmount(6, costs);
      row.setAmount(7, r.BuyTotal);
      if (r.BuyIndex != 0) row.set(8, rt::formatSingle(r.BuyIndex, kIndex));
      row.set(9, since ? "** " + rt::format(auc, kPrice) : rt::format(beginPrice, kPrice));
      row.setAmount(10, beginValue);
      row.set(11, rt::format(endPrice, kPrice));
      row.setAmount(12, endValue);
      row.setAmount(13, change);
      if (change.isNegative()) row.red.push_back({13, kBodyText});
    } else {
      const float price = buyType ? r.BuyPrice : r.BuyPrice + r.Inst2Price + r.Inst3Price;
      row.set(2, codeName);
      putShortDate(row, 3, r.BuyDate);
      putNoBlanks(row, 4, r.TransType);
      row.set(5, core::FormatQty(r.Units));
      signedAmount.put(row, 6, CurrencyOf(price));
      if (!costs.isZero()) row.setAmount(7, costs);
      if (!r.BuyTotal.isZero()) row.setAmount(8, r.BuyTotal);
    }
    groupOpen = true;
  }
  closeGroup();

  if (reval) {
    ReportRow& totals = report.append(kOverallTotals);
    totals.set(2, "TOTALS:");
    totals.setAmount(6, reportCosts);
    totals.setAmount(7, reportTotal);
    totals.setAmount(10, reportBegin);
    totals.setAmount(12, reportEnd);
    totals.setAmount(13, reportReval);
    if (reportReval.isNegative()) totals.red.push_back({13, kOverallTotals});
  } else {
    ReportRow& equities = report.append(kOverallTotals);
    equities.set(1, "Total");
    equities.set(2, "EQUITIES:");
    equities.setAmount(7, reportCosts);
    equities.setAmount(8, reportTotal);
    for (int k = 0; k < 3; ++k) report.append();
    ReportRow& overall = report.append(kOverallTotals);
    overall.set(1, "Total");
    overall.set(2, "Overall");
    overall.setAmount(8, reportTotal);
    overall.height = RowHeight::DoubleOnFirst;
  }
  s.ValuationDate.clear();
  return;
}

}  // namespace

StatusReport BuildHoldings(BuildContext& context) {
  return keepingRowsBuilt(
      context, [&](StatusReport& report) { buildCurrentHoldings(context, nullptr, report); });
}

StatusReport BuildRevaluation(BuildContext& context, const ValueDates& dates) {
  return keepingRowsBuilt(
      context, [&](StatusReport& report) { buildCurrentHoldings(context, &dates, report); });
}

// ---------------------------------------------------------------------------------------------
// Performance

namespace {

constexpr std::string_view kPercent = "####.0\\%;(###.0\\%)";
constexpr std::string_view kTotalPercent = "####.0\\%";

Currency shown(const ReportRow& row, int col) {
  return Currency::fromDouble(ShownNumber(row.cell(col)));
}

// The holdings of one copy, a code at a time in the copy's order, each valued at both prices.
struct CodeHolding {
  std::string code;  // trimmed
  std::string name;
  Currency units, beginPrice, endPrice, beginValue, endValue;
};

std::vector<CodeHolding> holdingsOf(const std::vector<core::TradingRecord>& records,
                                    const core::CodesList& names,
                                    const core::MarketValues& beginPrices,
                                    const core::MarketValues& endPrices) {
  std::vector<CodeHolding> out;
  CodeHolding current;
  std::string stored;
  bool started = false;
  auto finish = [&] {
    if (started && !current.units.isZero()) out.push_back(current);
    current = CodeHolding{};
  };
  for (const core::TradingRecord& r : records) {
    if (!held(r.TransType)) continue;
    if (!started || r.Code != stored) {
      finish();
      started = true;
      stored = r.Code;
      current.code = rt::trim(r.Code);
    }
    if (r.Units.isZero()) continue;
    const std::string key = rt::upper(rt::trim(r.Code));
    current.units += r.Units;
    current.name = names.FindCompanyName(key);
    current.beginPrice = priceOf(beginPrices.PriceFromMVFile(key));
    current.endPrice = priceOf(endPrices.PriceFromMVFile(key));
    current.beginValue += toCents(r.Units * current.beginPrice);
    current.endValue += toCents(r.Units * current.endPrice);
  }
  finish();
  return out;
}

void buildPerformance(BuildContext& c, const ValueDates& dates, StatusReport& report) {
  core::State& s = c.state;
  report.maxCol = 15;
  report.fixedRows = 2;
  report.fixedCols = 1;
  setLayoutSettings(s);
  const bool cents = s.CentsPerform != 0;
  const std::string_view profitFormat = cents ? kPlainMoney : kWholeDollars;
  report.caption = c.caption + core::ShortDate(dates.begin) + " to " + core::ShortDate(dates.end);

  ReportRow& groups = report.append(kColumnHeadings);
  groups.set(3, "-------- " + rt::formatDate(dates.begin, "d MMMM yyyy") + " --------- ");
  groups.set(6, "- PURCHASES - ");
  groups.set(8, "---- SALES ----");
  groups.set(12, "-------- " + rt::formatDate(dates.end, "d MMMM yyyy") + " ---------- ");
  ReportRow& headings = report.append(kColumnHeadings);
  headings.height = RowHeight::Headings;
  const std::vector<std::string> texts = {"Code",
                                          "Security Name",
                                          "No" + kCrLf + "#",
                                          "Mkt " + kCrLf + "$",
                                          "Total" + kCrLf + "Market " + kCrLf + "$",
                                          "No" + kCrLf + "#",
                                          "Cost" + kCrLf + "$",
                                          "No" + kCrLf + "#",
                                          "Proceeds" + kCrLf + "$",
                                          "Profit /" + kCrLf + "(Loss)" + kCrLf + "$",
                                          "No" + kCrLf + "#",
                                          "Mkt " + kCrLf + "$",
                                          "Total" + kCrLf + "Market" + kCrLf + "$",
                                          "Gain" + kCrLf + "(Loss)" + kCrLf + "$",
                                          "Gain" + kCrLf + "(Loss)" + kCrLf + "%"};
  for (int col = 1; col <= 15; ++col) headings.set(col, texts[col - 1]);
  report.append(kSubHeadings).set(2, "SECURITIES");

  if (!priceFilesPresent(c, dates)) {
    report.abandoned = true;
    return;
  }
  const core::CodesList names(s);
  const core::MarketValues beginPrices(s, dates.beginFile);
  const core::MarketValues endPrices(s, dates.endFile);
  const std::string noDataText = "No trading data in file " + copyPath(s);

  std::unordered_map<std::string, std::size_t> rowOf;  // trimmed code -> row index
  // Holdings at the beginning.
  auto atBegin = copyAsAt(c, dates.begin, "performance report", "Portfolio Performance");
  if (!atBegin) {
    report.abandoned = true;
    return;
  }
  {
    const auto records = readTrading(*atBegin);
    s.TradingRecordCount = static_cast<std::int32_t>(records.size());
    noTradingData(c, records.size(), noDataText, "Portfolio Update");
    for (const CodeHolding& h : holdingsOf(records, names, beginPrices, endPrices)) {
      ReportRow& row = report.append(kBodyText);
      row.set(1, h.code);
      row.set(2, h.name);
      row.set(3, core::FormatQty(h.units));
      row.set(4, rt::format(h.beginPrice, kPerformPrice));
      row.set(5, rt::format(h.beginValue, kPlainMoney));
      rowOf.emplace(h.code, report.rows.size() - 1);
    }
  }

  // Holdings at the end; its copy also tells what was bought and sold in the period.
  auto atEnd = copyAsAt(c, dates.end, "performance report", "Portfolio Performance");
  if (!atEnd) {
    report.abandoned = true;
    return;
  }
  const auto records = readTrading(*atEnd);
  s.TradingRecordCount = static_cast<std::int32_t>(records.size());
  noTradingData(c, records.size(), noDataText, "Portfolio Update");
  for (const CodeHolding& h : holdingsOf(records, names, beginPrices, endPrices)) {
    auto found = rowOf.find(h.code);
    std::size_t at;
    if (found != rowOf.end()) {
      at = found->second;
    } else {
      ReportRow& row = report.append(kBodyText);
      row.set(1, h.code);
      row.set(2, h.name);
      at = report.rows.size() - 1;
      rowOf.emplace(h.code, at);
    }
    ReportRow& row = report.rows[at];
    row.set(11, core::FormatQty(h.units));
    row.set(12, rt::format(h.endPrice, kPerformPrice));
    row.set(13, rt::format(h.endValue, kPlainMoney));
  }

  const long b = core::DateKeyNumber(rt::toKey(dates.begin));
  const long e = core::DateKeyNumber(rt::toKey(dates.end));
  auto inPeriod = [&](const std::string& key) {
    const long d = core::DateKeyNumber(key);
    return d > b && d <= e;
  };
  std::unordered_map<std::string, std::vector<std::size_t>> recordsOf;  // trimmed code
  for (std::size_t n = 0; n < records.size(); ++n)
    recordsOf[rt::trim(records[n].Code)].push_back(n);

  // Purchases and sales of the period.
  for (std::size_t at = 3; at < report.rows.size(); ++at) {
    const std::string code = rt::trim(report.rows[at].cell(1));
    if (code.empty()) continue;
    Currency boughtUnits, cost, soldUnits, proceeds, profit;
    auto buy = [&](const core::TradingRecord& r) {
      if (!inPeriod(r.BuyDate)) return;
      boughtUnits += r.Units;
      cost += r.BuyTotal;
    };
    auto instalments = [&](const core::TradingRecord& r) {
      const struct {
        const std::string& date;
        float price;
        Currency costs, gst;
      } payments[] = {{r.BuyDate, r.BuyPrice, r.BuyCosts, r.BuyGST},
                      {r.Inst2Date, r.Inst2Price, r.Inst2Costs, r.Inst2GST},
                      {r.Inst3Date, r.Inst3Price, r.Inst3Costs, r.Inst3GST}};
      for (const auto& p : payments)
        if (inPeriod(p.date) && p.price != 0)
          cost += Currency::fromDouble(r.Units.toDouble() * static_cast<double>(p.price)) +
                  p.costs + p.gst;
    };
    if (auto found = recordsOf.find(code); found != recordsOf.end()) {
      for (std::size_t n : found->second) {
        const core::TradingRecord& r = records[n];
        if (r.TransType == "B" || r.TransType == "1") {
          buy(r);
        } else if (r.TransType == "2" || r.TransType == "3") {
          instalments(r);
        } else if (r.TransType == "S") {
          if (rt::trim(r.Inst2Date).empty() && rt::trim(r.Inst3Date).empty()) buy(r);
          else instalments(r);
          if (inPeriod(r.SellDate)) {
            soldUnits += r.Units;
            proceeds += r.SellTotal;
            profit += r.SellTotal - r.BuyTotal;
          }
        }
      }
    }
    ReportRow& row = report.rows[at];
    if (boughtUnits > Currency{}) row.set(6, core::FormatQty(boughtUnits));
    if (cost > Currency{}) row.set(7, rt::format(cost, kPlainMoney));
    if (soldUnits > Currency{}) row.set(8, core::FormatQty(soldUnits));
    if (proceeds > Currency{}) row.set(9, rt::format(proceeds, kPlainMoney));
    if (!profit.isZero()) row.set(10, rt::format(profit, profitFormat));
    if (profit.isNegative()) row.red.push_back({10, kBodyText});
  }

  // Codes bought and sold within the period, held at neither date.
  {
    const long from = b;
    auto within = [&](const std::string& key) {
      const long d = core::DateKeyNumber(key);
      return d >= from && d <= e;
    };
    struct Traded {
      std::string stored;
      Currency units, cost, proceeds;
    } traded;
    bool open = false;
    auto finish = [&] {
      if (open && !traded.units.isZero()) {
        const std::string code = rt::trim(traded.stored);
        ReportRow& row = report.append(kBodyText);
        const Currency profit = traded.proceeds - traded.cost;
        row.set(1, code);
        row.set(2, names.FindCompanyName(rt::upper(code)));
        row.set(6, core::FormatQty(traded.units));
        row.set(7, rt::format(traded.cost, kPlainMoney));
        row.set(8, core::FormatQty(traded.units));
        row.set(9, rt::format(traded.proceeds, kPlainMoney));
        row.set(10, rt::format(profit, profitFormat));
        if (profit.isNegative()) row.red.push_back({10, kBodyText});
        rowOf.emplace(code, report.rows.size() - 1);
      }
      open = false;
      traded = Traded{};
    };
    for (const core::TradingRecord& r : records) {
      if (rowOf.contains(rt::trim(r.Code))) continue;
      if (r.TransType != "S" || !within(r.BuyDate) || !within(r.SellDate)) continue;
      if (!open || r.Code != traded.stored) {
        finish();
        open = true;
        traded.stored = r.Code;
      }
      // A sale of no units ends the code before it (above) and nothing of its own.
      if (r.Units.isZero()) continue;
      traded.units += r.Units;
      traded.cost += r.BuyTotal;
      traded.proceeds += r.SellTotal;
    }
    finish();
  }

  // Totals from the figures as shown.
  const std::size_t totalsAt = report.rows.size();
  Currency sum5, sum7, sum9, sum10, sum13;
  for (const ReportRow& row : report.rows) {
    sum5 += shown(row, 5);
    sum7 += shown(row, 7);
    sum9 += shown(row, 9);
    sum10 += shown(row, 10);
    sum13 += shown(row, 13);
  }
  {
    ReportRow& totals = report.append(kOverallTotals);
    totals.set(2, "Totals");
    totals.set(5, rt::format(sum5, kPlainMoney));
    totals.set(7, rt::format(sum7, kPlainMoney));
    totals.set(9, rt::format(sum9, kPlainMoney));
    totals.set(13, rt::format(sum13, kPlainMoney));
    totals.set(10, rt::format(sum10, profitFormat));
    if (sum10.isNegative()) totals.red.push_back({10, kBodyText});
  }
  report.append();

  // Gains: what the holding was worth at the end plus what its sales brought, less what it was
  // worth at the beginning and what was paid in the period.
  auto gainOf = [&](ReportRow& row, std::string_view percentFormat, int redElement) {
    const Currency atWork = shown(row, 5) + shown(row, 7);
    const Currency gain = shown(row, 13) - (atWork - shown(row, 9));
    row.set(14, rt::format(gain, profitFormat));
    const Currency percent = atWork.isZero()
                                 ? Currency{}
                                 : Currency::fromDouble(gain.toDouble() / atWork.toDouble() * 100);
    row.set(15, percent.isZero() ? std::string() : rt::format(percent, percentFormat));
    if (gain.isNegative()) {
      row.red.push_back({14, redElement});
      row.red.push_back({15, redElement});
    }
    return gain;
  };
  for (std::size_t at = 3; at < totalsAt; ++at) {
    const Currency gain = gainOf(report.rows[at], kPercent, kBodyText);
    report.graph.add(rt::trim(report.rows[at].cell(1)), gain.toDouble());
  }
  gainOf(report.rows[totalsAt], kTotalPercent, kSubTotals);

  if (totalsAt - 3 >= 2)
    std::stable_sort(report.rows.begin() + 3, report.rows.begin() + totalsAt,
                     [](const ReportRow& x, const ReportRow& y) {
                       return rt::compareBinary(x.cell(1), y.cell(1)) < 0;
                     });

  for (std::size_t at = 3; at < report.rows.size(); ++at) {
    ReportRow& row = report.rows[at];
    for (int col = 3; col <= 14; ++col) {
      const std::string& text = row.cell(col);
      if (!rt::isNumeric(text)) continue;
      if (cents) {
        if (col == 10) row.set(col, rt::formatText(text, "#,###,###.00 ;(#,###,###.00)"));
      } else if (col == 4 || col == 12) {
        row.set(col, rt::formatText(text, kPerformPrice));
      } else {
        row.set(col, rt::formatText(text, "#,###,### ;(#,###,###)"));
      }
    }
  }
  return;
}

}  // namespace

StatusReport BuildPerformance(BuildContext& context, const ValueDates& dates) {
  return keepingRowsBuilt(context,
                          [&](StatusReport& report) { buildPerformance(context, dates, report); });
}

// ---------------------------------------------------------------------------------------------
// Realised capital gains

namespace {

void buildRealisedGains(BuildContext& c, StatusReport& report) {
  core::State& s = c.state;
  report.maxCol = 14;
  report.fixedCols = 2;
  // The two heading rows stay in view whatever ends the build: the set-up freezes them after it.
  report.fixedRows = 2;
  setLayoutSettings(s);
  report.caption = c.caption;

  ReportRow& title = report.append(kTitle);
  title.set(1, c.caption);
  title.height = RowHeight::Double;
  const char* heads[14][2] = {
      {"ASX", "Code"},        {"Buy", "Date"},         {"Buy", "Costs"},     {"Total", "Cost"},
      {"Buy", "Index"},       {"Buy", "Indexed Cost"}, {"Sale", "Date"},     {"Quantity", "Sold"},
      {"Sale", "Price"},      {"Sale", "Costs"},       {"Sale", "Proceeds"}, {"Sale", "Index"},
      {"Total", "Gain/Loss"}, {"Indexed", "Gain/Loss"}};
  ReportRow& upper = report.append(kColumnHeadings);
  for (int col = 1; col <= 14; ++col) upper.set(col, heads[col - 1][0]);
  ReportRow& lower = report.append(kColumnHeadings);
  for (int col = 1; col <= 14; ++col) lower.set(col, heads[col - 1][1]);
  report.append();

  // The sales are read one at a time from the file's bytes; the other records are only counted.
  std::string bytes;
  try {
    bytes = core::ReadIfPresent(liveTradingPath(s));
  } catch (...) {
    failed(c, report);
    return;
  }
  constexpr std::size_t length = core::TradingRecord::kLength;
  std::size_t live = 0, sales = 0;
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    if (bytes[n] == core::kRemovalMark) continue;
    ++live;
    if (bytes[n + core::TradingRecord::kTransTypeField.offset] == 'S') ++sales;
  }
  report.rows.reserve(report.rows.size() + sales + 16);
  s.TradingRecordCount = static_cast<std::int32_t>(live);
  noTradingData(c, live, "No trading data in file " + liveTradingPath(s), "Trading Data");
  if (const std::string told = damagedSalesMessage(liveTradingPath(s), bytes); !told.empty()) {
    if (c.progress) c.progress->close();
    c.errors.showMessage(told, "Realised Capital Gains");
    report.abandoned = true;
    return;
  }

  const double discountRate = s.CapitalGainDiscount.toDouble();
  const long start = core::DateKeyNumber(s.ReportStartDate);
  const long finish = core::DateKeyNumber(s.ReportEndDate);
  Currency buyCosts, totalCost, sellCosts, proceeds, gainLoss;
  Currency shortTerm, longTerm, losses, taxFree;
  std::vector<std::pair<std::string, float>> graphRows;     // code as stored, summed gains
  std::unordered_map<std::string, std::size_t> graphRowOf;  // trimmed code
  std::optional<std::string> graphCode;                     // the code of graphRows[graphAt]
  std::size_t graphAt = 0;
  auto flushGraph = [&] {
    for (const auto& [label, amount] : graphRows) report.graph.add(label, amount);
  };
  rt::LastText<float> buyIndexText(kIndex), sellIndexText(kIndex);
  rt::LastText<Currency> buyTotalText(kMoney), indexedCostText(kMoney), sellPriceText(kMoney);
  struct {
    Currency BuyTotal;
    float SellIndex = 0, BuyIndex = 0;
  } indexedFrom;
  bool indexedKnown = false;
  Currency lastIndexedCost;
  std::int64_t lastUnitsRaw = 0;
  std::string lastUnitsText, lastSold, lastSoldText;
  bool unitsKnown = false, soldKnown = false;
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view stored = std::string_view(bytes).substr(n, length);
    if (!isLiveSale(stored)) continue;
    const StoredSale r(stored);
    const StoredKey buyKey = readKey(r.BuyDate);
    const long bought = buyKey.number;
    const long sold = core::DateKeyNumber(r.SellDate);
    const long reportDate = bought > sold ? bought : sold;
    if (!s.AllTransactions && (reportDate < start || reportDate > finish)) continue;

    // The totals and the estimate add the stored figures as they stand, to the ten-thousandth;
    // each figure is rounded to the cent only where it is shown.
    const Currency purchaseCosts = r.BuyCosts + r.BuyGST;
    const Currency saleCosts = r.SellCosts + r.SellGST;
    buyCosts += purchaseCosts;
    totalCost += r.BuyTotal;
    sellCosts += saleCosts;
    proceeds += r.SellTotal;

    // Lots of one purchase share cost and indexes: the indexed cost is worked out once for them.
    if (!indexedKnown || r.BuyTotal != indexedFrom.BuyTotal ||
        std::memcmp(&r.SellIndex, &indexedFrom.SellIndex, sizeof(float)) != 0 ||
        std::memcmp(&r.BuyIndex, &indexedFrom.BuyIndex, sizeof(float)) != 0) {
      indexedFrom = {r.BuyTotal, r.SellIndex, r.BuyIndex};
      indexedKnown = true;
      lastIndexedCost = r.SellIndex == 0 || r.BuyIndex == 0
                            ? Currency{}
                            : Currency::fromDouble(r.BuyTotal.toDouble() *
                                                   (static_cast<double>(r.SellIndex) /
                                                    static_cast<double>(r.BuyIndex)));
    }
    const Currency indexedCost = lastIndexedCost;
    // The gain is the sale's proceeds less its cost, to the ten-thousandth as the record holds
    // them: the stored gain went through three decimals on its way in, and rounding that again
    // to cents could show a cent more. Its sign decides the colour, the losses line and the
    // estimate. An indexed gain stored as the nominal gain is that same gain.
    const Currency g = r.SellTotal - r.BuyTotal;
    const Currency storedIndexed = r.CapitalGain == r.GainLoss ? g : r.CapitalGain;
    Currency taxable, indexed;
    if (g.isNegative()) {
      taxable = indexed = g;
    } else if (!g.isZero()) {
      indexed = bought > kFreezeDate ? g : storedIndexed;
      const auto& buyDate = buyKey.date;
      const auto sellDate = readKey(r.SellDate).date;
      if (!buyDate || !sellDate) {
        c.errors.showMessage("There may be a date problem in a transaction for " +
                                 rt::upper(rt::trim(r.Code)) + kCrLf +
                                 "Check the transaction list to ensure there are no corrupted "
                                 "dates. ",
                             "Check Transaction List");
        flushGraph();
        report.complete = false;
        return;
      }
      taxable = (*sellDate - *buyDate) > 365
                    ? Currency::fromDouble(g.toDouble() * (100 - discountRate) / 100)
                    : g;
    }
    const bool taxFreeClass = bought < kCgtStartDate || rt::left(r.Memo, 2) == "NI";
    const bool indexation = !taxFreeClass && bought <= kFreezeDate;
    if (!indexation) {
      indexed = Currency{};
    } else if (indexed < taxable) {
      taxable = indexed;
    }

    const std::string code = rt::trim(r.Code);
    ReportRow& row = report.append(kBodyText);
    row.set(1, code);
    row.set(2, core::ShortDate(r.BuyDate));
    if (!purchaseCosts.isZero()) row.setAmount(3, purchaseCosts);
    row.set(4, buyTotalText(r.BuyTotal));
    if (indexedCost > Currency{} || r.BuyIndex > 0) row.set(5, buyIndexText(r.BuyIndex));
    if (indexedCost > Currency{}) row.set(6, indexedCostText(indexedCost));
    if (!soldKnown || r.SellDate != lastSold) {
      lastSold = r.SellDate;
      lastSoldText = core::ShortDate(r.SellDate);
      soldKnown = true;
    }
    row.set(7, lastSoldText);
    if (!unitsKnown || r.Units.raw() != lastUnitsRaw) {
      lastUnitsRaw = r.Units.raw();
      lastUnitsText = core::FormatQty(r.Units);
      unitsKnown = true;
    }
    row.set(8, lastUnitsText);
    row.set(9, sellPriceText(r.SellPrice));
    if (!saleCosts.isZero()) row.setAmount(10, saleCosts);
    row.setAmount(11, r.SellTotal);
    if (indexation) row.set(12, sellIndexText(r.SellIndex));
    std::string gainText = AmountText(g);
    if (indexation) row.set(14, indexed == g ? gainText : AmountText(indexed));
    row.set(13, std::move(gainText));

    if (taxFreeClass) {
      taxFree += g;
    } else if (g > Currency{}) {
      (taxable == g ? shortTerm : longTerm) += g;
    } else if (g.isNegative()) {
      losses += g;
    }
    if (g.isNegative()) row.red.push_back({13, kBodyText});
    if (storedIndexed.isNegative()) row.red.push_back({14, kBodyText});
    gainLoss += g;
    const Currency shownGain = toCents(g);

    // The graph keeps each loss with its sign: the cents-rounded gain, not its bracketed text.
    // The file keeps a code's sales together: its graph row is most often the last one met.
    const double graphGain = shownGain.toDouble();
    if (graphCode.has_value() && *graphCode == code) {
      graphRows[graphAt].second += graphGain;
    } else if (auto known = graphRowOf.find(code); known != graphRowOf.end()) {
      graphAt = known->second;
      graphCode = code;
      graphRows[graphAt].second += graphGain;
    } else {
      graphAt = graphRows.size();
      graphCode = code;
      graphRowOf.emplace(code, graphAt);
      graphRows.emplace_back(std::string(r.Code), graphGain);
    }
  }
  flushGraph();

  ReportRow& totals = report.append(kOverallTotals);
  totals.height = RowHeight::DoubleOnFirst;
  totals.set(2, "TOTALS:");
  totals.set(3, rt::format(buyCosts, kMoney));
  totals.set(4, rt::format(totalCost, kMoney));
  totals.set(10, rt::format(sellCosts, kMoney));
  totals.set(11, rt::format(proceeds, kMoney));
  totals.set(13, rt::format(gainLoss, kMoney));
  totals.set(14, "");
  if (gainLoss.isNegative()) totals.red.push_back({13, kOverallTotals});

  // The estimate, laid below the totals row t: row t + n is rows[t + n - 1].
  const std::size_t t = report.rows.size();
  auto at = [&](int offset, int element) -> ReportRow& {
    while (report.rows.size() < t + offset) report.append();
    ReportRow& row = report.rows[t + offset - 1];
    row.element = element;
    return row;
  };
  auto spacer = [&](int offset) -> ReportRow& {
    ReportRow& row = at(offset, kNoElement);
    row.height = RowHeight::Spacer;
    return row;
  };
  const std::string dashes = rt::repeat(15, '-');
  const std::string equals = rt::repeat(11, '=');
  const std::string discountLabel = rt::space(9) + "deduct " +
                                    rt::format(s.CapitalGainDiscount, "#0.0") + "%";
  auto money = [](Currency v) { return rt::format(v, kMoney); };
  const Currency netShort = shortTerm + losses;

  at(1, kSubHeadings).set(13, "Estimate of Capital Gains");
  ReportRow& shortRow = at(3, kBodyText);
  shortRow.set(11, "Gains on realised shares held less than 12 mths");
  shortRow.set(12, money(shortTerm));
  ReportRow& lossRow = at(4, kBodyText);
  lossRow.set(11, rt::space(9) + "deduct Losses");
  lossRow.set(12, money(losses));
  lossRow.set(13, money(netShort));
  spacer(5).set(12, dashes);
  const std::string longLabel = "Gains on realised shares held 12 mths or over ";
  int last;
  if (!netShort.isNegative()) {
    // Worked out unrounded and rounded where it is shown, as the net and the estimate are.
    const Currency discount = longTerm > Currency{}
                                  ? Currency::fromDouble(discountRate / 100 * longTerm.toDouble())
                                  : Currency{};
    const Currency netLong = longTerm - discount;
    ReportRow& longRow = at(7, kBodyText);
    longRow.set(11, longLabel);
    longRow.set(12, money(longTerm));
    ReportRow& discountRow = at(8, kBodyText);
    discountRow.set(11, discountLabel);
    discountRow.set(12, money(discount));
    discountRow.set(13, money(netLong));
    ReportRow& rule = spacer(9);
    rule.set(12, dashes);
    rule.set(13, dashes);
    ReportRow& estimate = at(11, kBodyText);
    estimate.set(11, "Estimated Taxable Capital Gain");
    estimate.set(13, money(netLong + netShort));
    at(12, kNoElement).set(13, equals);
    last = 14;
  } else {
    const Currency remainder = longTerm + netShort;
    ReportRow& longRow = at(7, kBodyText);
    longRow.set(11, longLabel);
    longRow.set(13, money(longTerm));
    spacer(8).set(13, dashes);
    if (remainder > Currency{}) {
      const Currency discount = Currency::fromDouble(discountRate / 100 * remainder.toDouble());
      at(9, kBodyText).set(13, money(remainder));
      ReportRow& discountRow = at(10, kBodyText);
      discountRow.set(11, discountLabel);
      discountRow.set(13, money(discount));
      spacer(11).set(13, dashes);
      ReportRow& estimate = at(12, kBodyText);
      estimate.set(11, "Estimated Taxable Capital Gain");
      estimate.set(13, money(remainder - discount));
      at(13, kNoElement).set(13, equals);
      last = 15;
    } else {
      ReportRow& loss = at(9, kBodyText);
      loss.set(11, "Estimated Capital Loss");
      loss.set(13, money(remainder));
      at(10, kNoElement).set(13, equals);
      last = 12;
    }
  }
  ReportRow& free = at(last, kBodyText);
  free.set(11, "Pre CGT shares - Tax free");
  free.set(13, money(taxFree));
  at(last + 2, kNoElement);
}

}  // namespace

StatusReport BuildRealisedGains(BuildContext& context) {
  return keepingRowsBuilt(context,
                          [&](StatusReport& report) { buildRealisedGains(context, report); });
}

}  // namespace reports
