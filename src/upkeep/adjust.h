#pragma once
// Corporate actions on the purchase lots of one stock in the open portfolio: bonus issues,
// reconstructions (splits and consolidations), calls and capital returns. The lots are
// rewritten, one adjustment line ("M") is added, the trading file is sorted and a block is
// appended to the portfolio's adjustments log, all in memory first: the trading file and the
// log are then replaced together, so a failure leaves both as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace upkeep {

// The option numbers of the window (there is no 1).
enum class AdjustKind { Bonus = 0, Split = 2, Call = 3, CapitalReturn = 4 };

// "BONUS ISSUE", "SHARE SPLIT", "CALL" or "CAPITAL RETURN".
std::string KindName(AdjustKind kind);

// The NEW units of a lot of `holding` units. A bonus issue gives the whole part of
// holding + new x holding / held; a reconstruction of one clicked lot the exact share, and of
// lots marked together by Select All at least 1 and otherwise rounded half up (a fraction
// above 0.49999 counts as a half).
double BonusNew(double holding, rt::Currency ratioNew, rt::Currency ratioHeld);
double SplitNewClicked(double holding, rt::Currency ratioNew, rt::Currency ratioHeld);
double SplitNewSelectAll(double holding, rt::Currency ratioNew, rt::Currency ratioHeld);
// 1 when the units left over after whole multiples of `held` are at least half of `held`
// (both first rounded to whole numbers, halves to even); 0 otherwise, also when held rounds
// to 0.
int BonusRoundUp(float units, rt::Currency held);
// The "New Unit Total" of a bonus issue over `units` marked units.
double BonusNewUnitTotal(float units, rt::Currency ratioNew, rt::Currency ratioHeld);

// A lot that may be adjusted: a live purchase ("B", "1", "2", "3") of the code with units
// above 0. "X" (removed), sold, short and adjustment lines never are.
struct HeldLot {
  std::int64_t record = 0;  // 1-based record number in the trading file
  std::string buyDate;      // "d/m/yy"
  std::string boughtOn;     // the stored buy date, "yyyymmdd" (blank: before every day)
  rt::Currency units;
  double unitPrice = 0;  // the purchase price with its instalments
  rt::Currency costs;    // costs and GST of every instalment
  rt::Currency total;
};
// The held lots of `code` (trimmed and upper-cased, as the window holds it; a lot's stored code
// must equal it exactly) in a trading file's bytes, in record order, whatever their buy dates.
std::vector<HeldLot> HeldLots(const std::string& tradingBytes, const std::string& code);

// A date typed as day, month and year with two separators ("/" or "-") that names a real day.
bool IsDayMonthYear(const std::string& text);
// The day such a date names, yyyymmdd as a number; none for any other text.
std::optional<long> DayOfDate(const std::string& text);

struct ChosenLot {
  std::int64_t record = 0;
  rt::Currency listedUnits;              // the units the window showed, to find the lot unchanged
  std::optional<rt::Currency> newUnits;  // bonus and reconstruction only; none: NEW not a number
};

struct Adjustment {
  AdjustKind kind = AdjustKind::Bonus;
  std::string code;      // upper case, trimmed
  std::string codeName;  // the name label beside the code
  std::string dateText;  // as the date box shows it, d/m/yy
  rt::Currency ratioNew, ratioHeld, amount;
  std::vector<ChosenLot> lots;
};

// Why the adjustment cannot be made, naming the first fault (no lot, a date that is not a
// date, a NEW that is not a number above 0, a lot that changed since it was listed); nothing
// when it can. A lot bought after the date is no fault: the apply passes it over.
struct Refusal {
  std::string text;
  std::size_t lot = 0;  // the index in `lots` the refusal is about, when it is about one
  bool aboutLot = false;
};
std::optional<Refusal> CheckAdjustment(const std::string& tradingBytes, const Adjustment& a);

// What an adjustment writes, worked out from the files' bytes; files untouched.
struct AdjustedFiles {
  std::string trading;   // the whole trading file, sorted
  std::string logBlock;  // the lines appended to the log
  std::string summary;   // the adjustment line's memo
  // The index in `lots` of the first lot whose new units or total cost would be at or past the
  // amount limit (core::SoundAmount): nothing of the adjustment may then be written.
  std::optional<std::size_t> pastLimit;
};
// `a` must have passed CheckAdjustment against the same bytes.
AdjustedFiles WorkOutAdjustment(const core::State& state, std::string tradingBytes,
                                const Adjustment& a);

// Checks, works out and writes the adjustment into the open portfolio's trading file
// (EquityFileName) and its log (AdjustmentFileName) together. A refusal writes nothing and is
// answered; a failure to read or write throws rt::Error with both files as they were.
// `logBlock`, when given, receives the lines appended to the log. A chosen lot bought after the
// adjustment's date has no part in it: it is left as it is and its index in `a.lots` goes into
// `passedOver`; the other lots are adjusted (with none left, a refusal says so).
std::optional<Refusal> ApplyAdjustment(const core::State& state, const Adjustment& a,
                                       std::string* logBlock = nullptr,
                                       std::vector<std::size_t>* passedOver = nullptr);

}  // namespace upkeep
