#pragma once
// The holdings of one stock in every portfolio of the data folder, read from their trading
// files without taking their locks (nothing is written), and the grid rows the search window
// shows for them.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace upkeep {

struct PortfolioHolding {
  std::string portfolio;  // as the portfolio list names it
  rt::Currency holding;   // units of live "B", "1", "2" and "3" lots, summed exactly
  rt::Currency cost;      // units x average unit cost of each lot, rounded to four places
};

struct SearchResult {
  std::vector<PortfolioHolding> holdings;  // holding above 0, in the order of the list
  std::vector<std::string> unreadable;     // portfolios whose trading file could not be read
  // The words of the first failure to read one: a folder moved or another account's link in the
  // way is named, never a file left unread for no reason told.
  std::string whyUnreadable;
};

// `code` is compared trimmed and without regard to case, whole. A portfolio without a trading
// file, or with an empty one, is passed over; one whose file cannot be read is named in
// `unreadable` and the search goes on. Each trading file is read once. `step`, when given, runs
// for each portfolio of the list before its file is looked for.
SearchResult SearchHoldings(const core::State& state, const std::vector<std::string>& portfolios,
                            const std::string& code, const std::function<void()>& step = {});

// The rows of the search grid: one a holding (portfolio, code, holding, average cost, total
// cost, market value at `price`), then with two or more a blank row and "Overall Total" with
// the sum of the holdings; with none the single line "All Portfolios checked. No holdings for "
// and the code. `marketValues` false leaves the last three columns out (blanket dividends).
using GridRow = std::vector<std::string>;
std::vector<GridRow> SearchRows(const SearchResult& result, const std::string& code, double price,
                                bool marketValues);

// Column 6 of every row with a portfolio (or the total, or the no-holdings line): the price
// times the holding of column 3, rounded to four places. A value past the money range is left
// empty, in both.
void RecalculateValues(std::vector<GridRow>& rows, double price);
// Whether a row holds a value cell left empty: a value past the money range, to be told.
bool ValuesPastRange(const std::vector<GridRow>& rows);

}  // namespace upkeep
