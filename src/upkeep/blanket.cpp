/*
 * Works out a dividend's franked, unfranked and imputed-credit texts for a holding and adds
 * dividend records to portfolios' files. SplitDividend gives the texts of one row; the writing
 * reads its amounts back from row texts, not from the split itself. BlanketDateKey has to succeed
 * first, since its key goes unchecked into each record. WriteBlanketDividends takes the rows one
 * at a time and carries on past a failure. BlanketOutcomeMessage then words the outcome, and
 * RowsLeftToWrite uses its list of written portfolios to cut the grid down for a retry.
 */
#include "upkeep/blanket.h"

#include <algorithm>
#include <cmath>

#include "core/damage.h"
#include "core/entry.h"
#include "core/errors.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"
#include "upkeep/adjust.h"

namespace upkeep {

using rt::Currency;

namespace {

std::string money(Currency v) { return rt::format(v, "0.00"); }
// The grid's own figures; one beyond what can be entered is no amount, so its row is not written.
Currency amountOf(const std::string& text) {
  return core::AmountOfNumber(core::ValOrInfinity(text)).amount;
}

std::string dividendPath(const core::State& state, const std::string& portfolio) {
  return state.PortfolioDataFolder + portfolio + ".Div";
}

// The blank and "Overall Total" rows that RowsLeftToWrite adds carry no code, so the first test
// drops them as well. One amount other than 0 is enough to write the row.
bool writable(const BlanketRow& row) {
  if (rt::trim(row.portfolio).empty() || rt::trim(row.code).empty()) return false;
  return !amountOf(row.unfranked).isZero() || !amountOf(row.franked).isZero() ||
         !amountOf(row.imputed).isZero();
}

}  // namespace

std::optional<DividendSplit> SplitDividend(const std::string& holding, Currency perShare,
                                           double franking, bool written) {
  const double h = rt::roundEven(core::ValOrInfinity(holding), 4);
  // Written as a negation so that a holding that is not a number is turned away too.
  if (!(h > 0)) return std::nullopt;
  DividendSplit split;
  // Only notes an amount past the limit and hands it back unchanged; the test before the final
  // return acts on the note.
  const auto sound = [&split, written](Currency v) {
    if (written && !core::SoundAmount(v)) split.tooLarge = true;
    return v;
  };
  // A figure only shown is held to the money range alone; the gross-up behind the imputed credit
  // is a step, never shown or written.
  const auto inRange = [](double number) -> core::AmountReading {
    if (std::isfinite(number) && std::fabs(number) < 9e14)
      return {Currency::fromDouble(number), core::AmountFault::None};
    return {{}, core::AmountFault::TooLarge};
  };
  // A row to be written is held to the entry limit, a row only shown to the wider money range.
  const auto reading = [written, &inRange](double number) {
    return written ? core::AmountOfNumber(number) : inRange(number);
  };
  const core::AmountReading total = reading(h * perShare.toDouble());
  if (!total) return DividendSplit{.tooLarge = true};
  const Currency t = total.amount;
  split.total = money(t);
  // Fully franked: 1000 shares at 0.07 give a total of 70.00; 70 / 0.7 is 100, so franked is 70.00
  // and imputed 30.00. Unfranked stays blank.
  if (franking == 100) {
    const core::AmountReading grossed = inRange(t.toDouble() / 0.7);
    if (!grossed) return DividendSplit{.tooLarge = true};
    split.franked = money(t);
    split.imputed = money(sound(grossed.amount - t));
  } else if (franking == 0) {
    split.unfranked = money(t);
  } else {
    // Partly franked: at 60 percent a total of 70.00 gives franked 42.00; 42 / 0.7 is 60, so
    // imputed is 18.00. The franked part is rounded to cents before the other two are derived from
    // it, and unfranked is the remainder, 28.00, not a second percentage.
    const double f = rt::roundEven(franking, 4);
    const core::AmountReading fr = reading(
        core::ValOrInfinity(rt::format(f / 100 * t.toDouble(), "0.00")));
    if (!fr) return DividendSplit{.tooLarge = true};
    const core::AmountReading grossed = inRange(fr.amount.toDouble() / 0.7);
    if (!grossed) return DividendSplit{.tooLarge = true};
    split.franked = money(fr.amount);
    split.imputed = money(sound(grossed.amount - fr.amount));
    split.unfranked = money(sound(t - fr.amount));
  }
  // Texts already filled in are dropped with the split, so a row never shows some of its amounts
  // without the others.
  if (split.tooLarge) return DividendSplit{.tooLarge = true};
  return split;
}

// The result can be dereferenced because SplitDividend returns nothing only for a holding not
// above 0, and here it is 1.
DividendSplit NoDividendSplit(double franking) {
  // One share at nothing a share splits into nothing, whatever the percentage.
  return *SplitDividend("1", Currency(), franking, false);
}

std::optional<std::string> BlanketDateKey(const std::string& date, std::string& dateKey) {
  if (rt::trim(date).empty()) return "Date must be entered";
  if (!IsDayMonthYear(rt::trim(date))) return "Date is not a valid date";
  // Reached only once the text has passed as a day, which the dereference relies on. On either
  // refusal above, the caller's key is left untouched.
  dateKey = rt::toKey(*rt::parseDate(date));
  return std::nullopt;
}

std::vector<std::string> PortfoliosWithAmountsPastTheLimit(const std::vector<BlanketRow>& rows) {
  std::vector<std::string> names;
  for (const BlanketRow& row : rows) {
    if (rt::trim(row.portfolio).empty() || rt::trim(row.code).empty()) continue;
    for (const std::string* text : {&row.unfranked, &row.franked, &row.imputed})
      if (core::AmountOfNumber(core::ValOrInfinity(*text)).fault == core::AmountFault::TooLarge) {
        // One name per row however many of its amounts are too large; a portfolio with two such
        // rows is named twice.
        names.push_back(rt::trim(row.portfolio));
        break;
      }
  }
  return names;
}

BlanketOutcome WriteBlanketDividends(
    core::State& state, const std::vector<BlanketRow>& rows, const std::string& dateKey,
    const std::function<void(const std::string& portfolio)>& written) {
  // Writes beyond one portfolio (it writes a dividend into every portfolio that holds the code): no
  // bound of a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  BlanketOutcome outcome;
  for (const BlanketRow& row : rows) {
    if (!writable(row)) continue;
    const std::string portfolio = rt::trim(row.portfolio);
    // Success is told by this count growing, since a caught failure also reaches the callback test
    // below.
    const std::size_t before = outcome.written.size();
    try {
      // Taken before the file is read, so that the read, the insertion and the rewrite all happen
      // under one lock. Lock and save scope belong to the try block, so both are given back before
      // the callback runs.
      services::PortfolioLock lock(state, portfolio);
      if (lock.refused()) {
        outcome.heldElsewhere.push_back(portfolio + " (" + lock.holder() + ")");
        continue;
      }
      core::DividendRecord d;
      d.Code = rt::trim(row.code);
      d.DivDate = dateKey;
      d.DivType = "D";
      d.Franked = amountOf(row.franked);
      d.Unfranked = amountOf(row.unfranked);
      d.ImputedCredit = amountOf(row.imputed);
      d.FormatMark = "8";
      d.Unconfirmed = "Y";
      const std::string path = dividendPath(state, portfolio);
      const files::SaveScope scope({path});
      std::string bytes = core::ReadIfPresent(path);
      // Whole records only: the division drops an incomplete tail. A file of two and a half
      // records takes the new one as its third, with the half behind it, so the new record starts
      // on a record boundary for the sort. An empty file takes it at position 0.
      const std::size_t whole = bytes.size() / core::DividendRecord::kLength;
      bytes.insert(whole * core::DividendRecord::kLength, d.write());
      core::SortDividendBytes(bytes);
      files::writeFileAtomic(path, bytes);
      outcome.written.push_back(portfolio);
    } catch (const std::exception& e) {
      outcome.failed.push_back(portfolio);
      // A save's own refusal (a folder moved while it was made, a link in its way) is in its
      // explanation; the description is then only the heading's "Path/File access error".
      const core::Failure f = core::failureOf(e);
      const bool explained = f.ownWords || core::tellsARefusal(f.explanation) ||
                             core::namesAFolderNotThere(f.explanation);
      // One reason goes in for each name put in the failed list, which keeps the two lists matched
      // by index.
      outcome.whyFailed.push_back(explained ? f.explanation : f.description);
    }
    if (written && outcome.written.size() > before) written(portfolio);
  }
  return outcome;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

std::string BlanketOutcomeMessage(const BlanketOutcome& outcome) {
  std::string text;
  // With nothing held or failed the text stays empty, even when portfolios were written.
  if (outcome.heldElsewhere.empty() && outcome.failed.empty()) return text;
  if (!outcome.written.empty()) text = "Written: " + JoinNames(outcome.written) + "\r\n";
  if (!outcome.heldElsewhere.empty())
    text += "Not written, in use on another computer: " + JoinNames(outcome.heldElsewhere);
  if (!outcome.failed.empty()) {
    // The "Written" line brings its own line end but the "in use" line does not, so a break is
    // added only after the latter.
    text += (outcome.heldElsewhere.empty() ? "" : "\r\n") + std::string("Could not be written:");
    for (std::size_t i = 0; i < outcome.failed.size(); ++i)
      text += "\r\n" + outcome.failed[i] +
              (i < outcome.whyFailed.size() && !outcome.whyFailed[i].empty()
                   ? ": " + outcome.whyFailed[i]
                   : "");
  }
  return text;
}

std::vector<std::vector<std::string>> RowsLeftToWrite(
    const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& written) {
  // A row with too few columns reads as blank there instead of being indexed past its end.
  const auto cell = [](const std::vector<std::string>& row, std::size_t c) {
    return c < row.size() ? rt::trim(row[c]) : std::string();
  };
  std::vector<std::vector<std::string>> left;
  double holdings = 0;
  for (const std::vector<std::string>& row : rows) {
    // The blank row and the total are built again from what stays.
    if (cell(row, 0).empty() || cell(row, 1).empty()) continue;
    // The comparison is exact, case included; the names match because both sides were trimmed, the
    // written ones when they were recorded.
    if (std::find(written.begin(), written.end(), cell(row, 0)) != written.end()) continue;
    left.push_back(row);
    // Rounded to 4 places as SplitDividend rounds a holding, so the total adds up the figures that
    // are split.
    holdings += rt::roundEven(core::ValOrInfinity(cell(row, 2)), 4);
  }
  if (left.size() >= 2) {
    // At least 2, because a kept row has text in its first two cells; the label's cell below
    // therefore exists. Holdings of 100 and 250.5 put 350.5 in the third.
    const std::size_t columns = left.front().size();
    left.emplace_back(columns);
    std::vector<std::string> total(columns);
    total[0] = "Overall Total";
    // A holding typed past every number has no sum to show.
    if (columns > 2 && std::isfinite(holdings)) total[2] = rt::format(holdings, "#########.###");
    left.push_back(std::move(total));
  }
  return left;
}

}  // namespace upkeep
