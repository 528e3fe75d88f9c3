/*
 * Works out bonus issues, splits, calls and capital returns on chosen lots of one code, and writes
 * the result to the trading file and the adjustment log. HeldLots lists the lots with their record
 * numbers, and those numbers come back in the Adjustment. ApplyAdjustment then rereads the file,
 * has CheckAdjustment compare it with what was listed, drops lots bought after the date, lets
 * WorkOutAdjustment change the bytes in memory, and writes both files in one batch. Record numbers
 * hold until the trading bytes are sorted, which is why the check must come first and the sort
 * last.
 */
#include "upkeep/adjust.h"

#include <cmath>
#include <string_view>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace upkeep {

using rt::Currency;

std::string KindName(AdjustKind kind) {
  switch (kind) {
    case AdjustKind::Bonus: return "BONUS ISSUE";
    case AdjustKind::Split: return "SHARE SPLIT";
    case AdjustKind::Call: return "CALL";
    case AdjustKind::CapitalReturn: return "CAPITAL RETURN";
  }
  return "";
}

// The holding after the issue, with the fraction dropped: 105 units at 1 for 10 make 105 + 10.5 =
// 115.5, so 115. `ratioHeld` must not be zero.
double BonusNew(double holding, Currency ratioNew, Currency ratioHeld) {
  return std::floor(holding + ratioNew.toDouble() * (holding / ratioHeld.toDouble()));
}

double SplitNewClicked(double holding, Currency ratioNew, Currency ratioHeld) {
  return ratioNew.toDouble() * (holding / ratioHeld.toDouble());
}

double SplitNewSelectAll(double holding, Currency ratioNew, Currency ratioHeld) {
  const double d = SplitNewClicked(holding, ratioNew, ratioHeld);
  if (d <= 1) return 1;
  const double whole = std::floor(d);
  return d - whole > 0.49999 ? whole + 1 : whole;
}

// Gives 1 when the units left over after whole lots of `held` are at least half of such a lot: at
// 10 held, 105 leaves 5 and gives 1, 104 leaves 4 and gives 0. Both figures are made whole first,
// so a `held` that rounds to 0 is caught before it can divide.
int BonusRoundUp(float units, Currency held) {
  const double u = rt::roundEven(units);
  const double h = rt::roundEven(held.toDouble());
  if (h == 0) return 0;
  return std::fmod(u, h) / h >= 0.5 ? 1 : 0;
}

// Unlike BonusNew, this adds the round-up before the fraction is dropped: 105 units at 1 for 10
// make 105 + 10.5 + 1 = 116.5, so 116 where BonusNew gives 115.
double BonusNewUnitTotal(float units, Currency ratioNew, Currency ratioHeld) {
  return std::floor(units + ratioNew.toDouble() * (units / ratioHeld.toDouble()) +
                    BonusRoundUp(units, ratioHeld));
}

namespace {

bool isHeldType(std::string_view type) {
  return type == "B" || type == "1" || type == "2" || type == "3";
}

// `code` is compared as given, so it must come trimmed and in the case the records use. Sales,
// notes, records with status "X" and lots without units do not count.
bool isLotOf(const core::TradingRecord& r, const std::string& code) {
  return r.Status != "X" && isHeldType(rt::trim(r.TransType)) && rt::trim(r.Code) == code &&
         r.Units > Currency();
}

// The division drops an incomplete record at the end, so loops up to this count read whole
// records.
std::int64_t recordCount(const std::string& bytes) {
  return static_cast<std::int64_t>(bytes.size() / core::TradingRecord::kLength);
}

// Records count from 1, so record 1 starts at byte 0. `n` must lie between 1 and recordCount.
core::TradingRecord recordAt(const std::string& bytes, std::int64_t n) {
  const std::size_t length = core::TradingRecord::kLength;
  return core::TradingRecord::read(std::string_view(bytes).substr((n - 1) * length, length));
}

// The plain text of a number, trimmed: 1 gives "1", 0.5 ".5".
std::string plain(Currency v) { return rt::trim(rt::str(v)); }

std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// A log line whose first field starts at column 1 and whose later fields end at fixed
// columns; a field that cannot start after what is written goes to a line of its own.
class LogRow {
 public:
  explicit LogRow(std::string& out) : out_(out) {}
  void first(const std::string& text) {
    out_ += text;
    column_ = text.size() + 1;
  }
  // Sets the text flush right, its last character in `endColumn`: "100" ending at 35 starts at 33
  // and leaves `column_` at 36. An empty field still pads up to its end column, which keeps a
  // blank column in place.
  void field(const std::string& raw, std::size_t endColumn) {
    const std::string text = rt::trim(raw);
    const std::size_t start = endColumn + 1 - text.size();
    if (start < column_) {
      out_ += "\r\n";
      column_ = 1;
    }
    out_.append(start - column_, ' ');
    out_ += text;
    column_ = start + text.size();
  }
  void end() { out_ += "\r\n"; }

 private:
  std::string& out_;
  std::size_t column_ = 1;
};

// The last columns of the second to seventh fields, in rising order; the first field is set from
// the left and has none here.
constexpr std::size_t kEnds[] = {12, 23, 35, 45, 55, 69};

void logRow(std::string& out, const std::string (&fields)[7]) {
  LogRow row(out);
  row.first(fields[0]);
  for (int i = 0; i < 6; ++i) row.field(fields[i + 1], kEnds[i]);
  row.end();
}

void lotRow(std::string& out, const core::State& state, const char* trans,
            const core::TradingRecord& r) {
  // The holding column stays blank: "Bought" already gives the lot's units.
  const std::string fields[7] = {trans,
                                 core::ShortDate(r.BuyDate, core::IfNoDate::Blank),
                                 "",
                                 rt::format(r.Units, "#########.###"),
                                 rt::formatSingle(r.BuyPrice, state.PriceFormat),
                                 rt::format(r.BuyCosts + r.BuyGST, state.PriceFormat),
                                 rt::format(r.BuyTotal, "########.00")};
  logRow(out, fields);
}

// Turns a lot paid in instalments into a plain "B" lot: prices of 1.00, 0.50 and 0.50 become one
// of 2.00, and costs and GST are summed likewise. BuyTotal stays as it is. Without this, taking
// BuyCosts and BuyGST from the total would leave the instalments' costs in the unit price.
void foldInstalments(core::TradingRecord& r) {
  if (r.TransType != "2" && r.TransType != "3") return;
  r.BuyPrice = rt::csng(double(r.BuyPrice) + (double(r.Inst2Price) + double(r.Inst3Price)));
  r.BuyCosts += r.Inst2Costs + r.Inst3Costs;
  r.BuyGST += r.Inst2GST + r.Inst3GST;
  r.Inst2Date.clear();
  r.Inst3Date.clear();
  r.Inst2Price = r.Inst3Price = 0;
  r.Inst2Costs = r.Inst3Costs = r.Inst2GST = r.Inst3GST = Currency();
  r.TransType = "B";
}

std::string factorText(float factor) {
  return rt::formatText(rt::toTextSingle(factor), "0.########");
}

}  // namespace

// Two separators are required besides a date that parses, so "1/7", with no year, is refused
// whatever the parser would make of it.
bool IsDayMonthYear(const std::string& text) {
  std::size_t separators = 0;
  for (char c : text) separators += c == '/' || c == '-';
  return separators == 2 && rt::parseDate(text).has_value();
}

std::optional<long> DayOfDate(const std::string& text) {
  if (!IsDayMonthYear(text)) return std::nullopt;
  return core::DateKeyNumber(rt::toKey(*rt::parseDate(text)));
}

// The record number kept with a lot is its place in these bytes, and it is how the lot is found
// again when it is adjusted. For types other than "B" the price shown is the sum of the three
// instalment prices.
std::vector<HeldLot> HeldLots(const std::string& tradingBytes, const std::string& code) {
  const std::string wanted = rt::upper(rt::trim(code));
  std::vector<HeldLot> lots;
  const std::int64_t count = recordCount(tradingBytes);
  for (std::int64_t n = 1; n <= count; ++n) {
    const core::TradingRecord r = recordAt(tradingBytes, n);
    if (!isLotOf(r, wanted)) continue;
    double price = r.BuyPrice;
    if (r.TransType != "B") price += double(r.Inst2Price) + double(r.Inst3Price);
    lots.push_back({n, core::ShortDate(r.BuyDate, core::IfNoDate::Blank), r.BuyDate, r.Units, price,
                    r.BuyCosts + r.BuyGST, r.BuyTotal});
  }
  return lots;
}

// Returns the first refusal found, or nothing when the adjustment can go ahead. A refusal about a
// lot carries that lot's index in `a.lots`.
std::optional<Refusal> CheckAdjustment(const std::string& tradingBytes, const Adjustment& a) {
  if (a.lots.empty())
    return Refusal{
        "There are no transactions selected.\r\n"
        "Click the first column of the transactions to be adjusted or click Select "
        "All"};
  const std::optional<long> day = DayOfDate(a.dateText);
  if (!day) return Refusal{"Date is not a valid date"};
  const bool ratio = a.kind == AdjustKind::Bonus || a.kind == AdjustKind::Split;
  const std::int64_t count = recordCount(tradingBytes);
  for (std::size_t i = 0; i < a.lots.size(); ++i) {
    const ChosenLot& lot = a.lots[i];
    // Calls and capital returns leave the units alone, so new units are asked for just with a
    // bonus or a split.
    if (ratio && (!lot.newUnits || *lot.newUnits <= Currency()))
      return Refusal{"NEW units must be a number greater than 0", i, true};
    // The range is tested before the record is read. Comparing units catches a file changed since
    // the listing: if record 5 was listed with 100 units and now holds 250, the lot is refused.
    bool live = lot.record >= 1 && lot.record <= count;
    if (live) {
      const core::TradingRecord r = recordAt(tradingBytes, lot.record);
      live = isLotOf(r, a.code) && r.Units == lot.listedUnits;
    }
    if (!live)
      return Refusal{"The holdings of " + a.code +
                         " have changed since they were listed. Please select them again.",
                     i, true};
  }
  return std::nullopt;
}

// Works in memory and leaves the files alone. `a` must have passed CheckAdjustment, since the date
// and, for a bonus or split, the new units are used here without another test.
AdjustedFiles WorkOutAdjustment(const core::State& state, std::string tradingBytes,
                                const Adjustment& a) {
  AdjustedFiles out;
  out.trading = std::move(tradingBytes);
  const std::string kind = KindName(a.kind);
  const std::string ratioText = plain(a.ratioNew) + ":" + plain(a.ratioHeld);

  std::string& log = out.logBlock;
  log += a.code + "  " + rt::trim(a.codeName) + "\r\n";
  log += a.dateText + "  " + kind + " ";
  if (a.kind == AdjustKind::Bonus || a.kind == AdjustKind::Split)
    log += rt::str(a.ratioNew) + ":" + plain(a.ratioHeld);
  else
    log += rt::format(a.amount, "$##0.00") + (a.kind == AdjustKind::Call ? " per share" : " total");
  log += "\r\nTransactions Adjusted\r\n";
  const std::string heading[7] = {"Trans",     "Date",  "Holding", "Bought",
                                  "UnitPrice", "Costs", "Tot.Cost"};
  logRow(log, heading);

  // The divisor that spreads a capital return over the lots: 500.00 over lots of 300 and 700 units
  // is 0.50 a unit, so 150.00 and 350.00.
  float unitsSelected = 0;
  for (const ChosenLot& lot : a.lots)
    unitsSelected = static_cast<float>(double(unitsSelected) + lot.listedUnits.toDouble());

  // Set again by the lots in turn; the summary after the loop shows the value left by the last one
  // that set it.
  float factor = 0;
  const std::size_t length = core::TradingRecord::kLength;
  for (std::size_t i = 0; i < a.lots.size(); ++i) {
    const ChosenLot& lot = a.lots[i];
    core::TradingRecord r = recordAt(out.trading, lot.record);
    // Folded before the "OLD" line is logged, so the old and new lines compare like with like.
    foldInstalments(r);
    lotRow(log, state, "OLD", r);

    const float U = static_cast<float>(r.Units.toDouble());
    const float P = r.BuyPrice;
    const Currency T = r.BuyTotal, C = r.BuyCosts, G = r.BuyGST;
    double u = U;
    float p = P;
    Currency t = T;
    std::string note;
    switch (a.kind) {
      case AdjustKind::Bonus:
      case AdjustKind::Split: {
        // The total cost stays and is spread over the new units: 1010.00 with 10.00 of costs and
        // GST, going from 100 to 125 units, gives a price of 1000 / 125 = 8.00 and a factor of 100
        // / 125 = 0.8.
        u = lot.newUnits->toDouble();
        p = u != 0 && !T.isZero() ? rt::csng((T - C - G).toDouble() / u) : 0.0f;
        if (u != 0) factor = rt::csng(double(U) / u);
        note = a.kind == AdjustKind::Bonus ? "(BI " + ratioText + ")" : "SS " + ratioText;
        break;
      }
      case AdjustKind::Call: {
        // The total is built again from the new price, not added to the old total: 100 units at
        // 1.50 with a call of 0.50 and 10.00 of costs and GST come to 100 * 2.00 + 10.00 = 210.00.
        p = rt::csng((Currency::fromDouble(P) + a.amount).toDouble());
        t = Currency::fromDouble(u * double(p)) + C + G;
        factor = rt::csng(a.amount.toDouble());
        note = rt::trim("Call $" + rt::format(a.amount, "###0.00"));
        break;
      }
      case AdjustKind::CapitalReturn: {
        const double perUnit = a.amount.toDouble() / double(unitsSelected);
        const Currency returned = Currency::fromDouble(u * perUnit);
        t = T - returned;
        p = rt::csng((t - C - G).toDouble() / u);
        factor = rt::csng(perUnit);
        note = "CR $" + rt::trim(rt::format(returned, "###0.00"));
        break;
      }
    }
    // The unit cost goes through its display format and back to a number, so the record keeps the
    // figure as formatted. Zero units give "0" and avoid the division.
    const std::string auc = u != 0 ? rt::format(t.toDouble() / u, state.UnitCostFormat) : "0";
    // The old memo comes first, so when the two together pass 30 characters it is the end of the
    // new note that is lost.
    r.Memo = cut(rt::trim(r.Memo) + " " + rt::trim(note), 30);
    r.Units = Currency::fromDouble(u);
    // Keeps the index of the first lot whose units or total are too large. The loop carries on,
    // and the caller must test this before using the bytes.
    if (!out.pastLimit && !(core::SoundAmount(r.Units) && core::SoundAmount(t))) out.pastLimit = i;
    r.BuyPrice = p;
    r.BuyTotal = t;
    r.BuyAUC = rt::csng(rt::val(auc));
    // Written back over its own bytes, so the record numbers of the lots still to come stay right.
    out.trading.replace((lot.record - 1) * length, length, r.write());
    lotRow(log, state, "NEW", r);
    log += "\r\n";
  }

  const std::string f = factorText(factor);
  switch (a.kind) {
    case AdjustKind::Bonus: out.summary = "Bonus Issue " + ratioText + "(B " + f + ")"; break;
    case AdjustKind::Split: out.summary = "Share Split " + ratioText + "(S " + f + ")"; break;
    case AdjustKind::Call:
      out.summary = rt::trim("Call $" + rt::format(a.amount, "###0.00")) + "(C " + f + ")";
      break;
    case AdjustKind::CapitalReturn:
      out.summary = rt::trim("Cap.Return $" + rt::format(a.amount, "###0.00")) + "(R " + f + ")";
      break;
  }
  out.summary = cut(rt::trim(out.summary), 30);

  // A note record, type "M", dated on the adjustment's day, puts the summary among the code's
  // transactions.
  core::TradingRecord line;
  line.Code = a.code;
  line.TransType = "M";
  line.BuyDate = rt::toKey(*rt::parseDate(a.dateText));
  line.Memo = out.summary;
  line.FormatMark = "8";
  // Bytes after the last whole record are no record: the line goes after the records.
  out.trading.insert(recordCount(out.trading) * length, line.write());
  // Sorting can move records, so it waits until no record number in `a.lots` is needed any more.
  core::SortTradingBytes(out.trading);
  return out;
}

// Each refusal returns before the write, leaving both files as they were. `passedOver` receives
// indexes into `a.lots` and may be filled even when the result is a refusal.
std::optional<Refusal> ApplyAdjustment(const core::State& state, const Adjustment& a,
                                       std::string* logBlock,
                                       std::vector<std::size_t>* passedOver) {
  const std::string tradingPath = state.PortfolioDataFolder + rt::trim(state.EquityFileName);
  const std::string logPath = state.PortfolioDataFolder + rt::trim(state.AdjustmentFileName);
  const files::SaveScope scope({tradingPath, logPath});
  std::string trading = files::readFile(tradingPath);
  if (auto refusal = CheckAdjustment(trading, a)) return refusal;
  // A lot bought after the date was not held on it: it gets no part of the adjustment.
  const long day = *DayOfDate(a.dateText);
  // `held` is the same adjustment with fewer lots, so a capital return is shared among the lots
  // held on the date alone.
  Adjustment held = a;
  held.lots.clear();
  for (std::size_t i = 0; i < a.lots.size(); ++i) {
    if (core::BoughtBy(recordAt(trading, a.lots[i].record).BuyDate, day))
      held.lots.push_back(a.lots[i]);
    else if (passedOver) passedOver->push_back(i);
  }
  if (held.lots.empty())
    return Refusal{"None of the transactions selected was held on " + a.dateText +
                   ": nothing was adjusted."};
  AdjustedFiles out = WorkOutAdjustment(state, std::move(trading), held);
  if (out.pastLimit) {
    // `pastLimit` counts within `held.lots`, but the caller knows the lots by `a.lots`. With
    // records 4, 7 and 9 chosen and 4 passed over, index 0 means record 7, which is index 1 for
    // the caller.
    std::size_t chosen = 0;
    while (a.lots[chosen].record != held.lots[*out.pastLimit].record) ++chosen;
    return Refusal{std::string(core::kAmountTooLarge), chosen, true};
  }
  std::string log = core::ReadIfPresent(logPath);
  log += out.logBlock;
  // Both files go in one batch, so that the adjusted lots and their log entry are saved together.
  std::vector<files::FileBytes> batch(2);
  batch[0] = {tradingPath, std::move(out.trading)};
  batch[1] = {logPath, std::move(log)};
  // Known before the commit: a save stopped past its commit point is made too.
  if (logBlock) *logBlock = std::move(out.logBlock);
  files::writeFilesAtomic(batch);
  return std::nullopt;
}

}  // namespace upkeep
