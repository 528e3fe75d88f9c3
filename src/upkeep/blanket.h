#pragma once
// One dividend per share written to every portfolio that holds the stock: the split of each
// holding's dividend into unfranked, franked and imputed-credit amounts, and the writing of one
// unconfirmed ("Y") dividend record into each portfolio's dividend file under its lock.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace upkeep {

// The four amount texts of a row, each "0.00" or blank.
struct DividendSplit {
  std::string unfranked{}, franked{}, imputed{}, total{};
  // An amount of the split reached the limit of what can be entered (core::kAmountTooLarge), or
  // for a row only shown went past the money range: every text is blank, so that the row shows
  // and writes none.
  bool tooLarge = false;
};
// The split of the holding text `holding` at `perShare` and the franking percentage `franking`
// (100 fully franked, 0 unfranked, any other partly). Nothing when the holding is not above 0;
// a holding of any size is split, and refused only by what it splits into: at the limit of what
// can be entered for a row `written`, past the money range for one only shown (the total).
std::optional<DividendSplit> SplitDividend(const std::string& holding, rt::Currency perShare,
                                           double franking, bool written = true);
// The split of a holding of nothing at the franking percentage: 0.00 in each column the franking
// fills, as a split shows it, and no dividend to write.
DividendSplit NoDividendSplit(double franking);

// Why the dividends cannot be written on the date box's text: blank, or not a day; nothing when
// they can, and `dateKey` then receives the date as "yyyymmdd". The amounts are the grid's,
// whatever the per-share and franking boxes read by then.
std::optional<std::string> BlanketDateKey(const std::string& date, std::string& dateKey);

// A row of the grid as written: the texts of columns 1, 2, 4, 5 and 6.
struct BlanketRow {
  std::string portfolio, code, unfranked, franked, imputed;
};

// The portfolios, as the rows name them, of the rows that would be written but hold an amount at
// or past the limit of what can be entered (typed so; a split never leaves one): no record can
// hold such an amount, and reading it as 0 would write a dividend other than the one shown.
std::vector<std::string> PortfoliosWithAmountsPastTheLimit(const std::vector<BlanketRow>& rows);

struct BlanketOutcome {
  std::vector<std::string> written;
  std::vector<std::string> heldElsewhere;  // "name (computer)"
  std::vector<std::string> failed;
  // Beside each portfolio of `failed`, the words of its failure: a folder moved or another
  // account's link in its way is named, never a portfolio left unwritten for no reason told.
  std::vector<std::string> whyFailed;
};
// Appends one record to each row's portfolio and sorts its file, one atomic rewrite each,
// under the portfolio's lock. Rows without a portfolio or code, and rows whose three amounts
// are 0, are passed over. A portfolio another computer holds is passed over, one that cannot
// be written is named, and the rest are still written. `written` runs after each portfolio's
// file is whole on disk and its lock given back.
BlanketOutcome WriteBlanketDividends(
    core::State& state, const std::vector<BlanketRow>& rows, const std::string& dateKey,
    const std::function<void(const std::string& portfolio)>& written = {});

// Portfolio names as the messages list them: "Alpha, Beta".
std::string JoinNames(const std::vector<std::string>& names);

// The closing message naming what was not written, after a line naming what was; empty when
// everything was.
std::string BlanketOutcomeMessage(const BlanketOutcome& outcome);

// The grid's rows (columns 1 to 7) once the rows of the portfolios `written` are taken out, so
// that the retry of a write that left some portfolios unwritten writes each dividend once: the
// rest in their order, then with two or more of them a blank row and "Overall Total" with the
// sum of their holdings, its amounts left to the next split.
std::vector<std::vector<std::string>> RowsLeftToWrite(
    const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& written);

}  // namespace upkeep
