/*
 * Sums the lots held of one stock code, portfolio by portfolio, from the fixed-length records of
 * the trading files, and turns the sums into rows of text. SearchHoldings reads a file whole and
 * walks it record by record with the small decoders above it; SearchRows formats the result, and
 * RecalculateValues later rewrites the value column from the text of those rows, so a new price
 * needs no second reading of the files. An empty value cell, left by ValueText on overflow, is the
 * signal ValuesPastRange looks for.
 */
#include "upkeep/search.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/errors.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace upkeep {

using rt::Currency;

namespace {

// RecalculateValues reads the holding back from the cell written in this format, so its decimals
// limit that result: 10.1234 units count there as 10.123.
constexpr const char* kHoldingFormat = "#########.###";
constexpr const char* kMoneyFormat = "########.00";

std::string_view field(std::string_view record, core::TextField f) {
  return record.substr(f.offset, f.width);
}

// Builds the bits from the highest byte down, so the file's low-byte-first order is read alike on
// any host: 00 00 80 3F gives 0x3F800000, which is 1.0. The four bytes must lie inside the record,
// as the index is not checked.
float storedSingle(std::string_view record, std::size_t offset) {
  std::uint32_t bits = 0;
  for (std::size_t i = 4; i-- > 0;)
    bits = (bits << 8) | static_cast<unsigned char>(record[offset + i]);
  float f;
  static_assert(sizeof f == sizeof bits);
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The stored code, trimmed, equals `wanted` (upper case) without regard to case.
bool sameCode(std::string_view stored, std::string_view wanted) {
  stored = rt::trimView(stored);
  if (stored.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (rt::upperChar(stored[i]) != wanted[i]) return false;
  return true;
}

// The whole trimmed text must match and case counts, so "b" or "12" is not a held lot.
bool isHeldType(std::string_view type) {
  type = rt::trimView(type);
  return type == "B" || type == "1" || type == "2" || type == "3";
}

// Gathered unsigned so that the shifts are well defined; the last cast brings the sign back, eight
// FF bytes giving -1.
std::int64_t storedFixed(std::string_view record, std::size_t offset) {
  std::uint64_t v = 0;
  for (std::size_t i = 8; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(record[offset + i]);
  return static_cast<std::int64_t>(v);
}

}  // namespace

SearchResult SearchHoldings(const core::State& state, const std::vector<std::string>& portfolios,
                            const std::string& code, const std::function<void()>& step) {
  using T = core::TradingRecord;
  constexpr std::size_t kAucOffset = 112;
  // sameCode raises only the stored side to upper case, so the wanted code must be raised here.
  const std::string wanted = rt::upper(rt::trim(code));
  SearchResult result;
  for (const std::string& line : portfolios) {
    const std::string name = rt::trim(line);
    if (name.empty()) continue;
    if (step) step();
    const std::string path = state.PortfolioDataFolder + name + ".Equ";
    std::string bytes;
    try {
      if (!files::fileIsThere(path)) {
        // A folder in the trading file's place is a portfolio whose holdings cannot be known.
        if (files::folderExists(path)) result.unreadable.push_back(line);
        continue;
      }
      bytes = files::readFile(path);
    } catch (const std::exception& e) {
      // A folder in the file's place adds a name without any words, so this text can be empty
      // while `unreadable` is not.
      if (result.whyUnreadable.empty()) result.whyUnreadable = core::failureOf(e).description;
      result.unreadable.push_back(line);
      continue;
    }
    PortfolioHolding h{line, {}, {}};
    // A tail shorter than one record is ignored: two and a half records give two.
    for (std::size_t at = 0; at + T::kLength <= bytes.size(); at += T::kLength) {
      const std::string_view r(bytes.data() + at, T::kLength);
      if (r[0] == 'X' || !isHeldType(field(r, T::kTransTypeField)) ||
          !sameCode(field(r, T::kCodeField), wanted))
        continue;
      const Currency units = Currency::fromRaw(storedFixed(r, T::kUnitsOffset));
      h.holding += units;
      // Rounded lot by lot before adding, so the cost is the sum of rounded figures: 1000 units at
      // 1.25 add 1250.
      h.cost += Currency::fromDouble(units.toDouble() * double(storedSingle(r, kAucOffset)));
    }
    // Holdings of zero or less are dropped, which also keeps SearchRows from dividing by zero for
    // the average cost.
    if (h.holding > Currency()) result.holdings.push_back(std::move(h));
  }
  return result;
}

namespace {

// A market value is only shown: past the money range it is no figure, and its cell is left
// empty for the window to tell (ValuesPastRange).
std::string ValueText(double price, double holding) {
  try {
    return rt::format(Currency::fromDouble(price * holding), kMoneyFormat);
  } catch (const rt::Error& e) {
    // Overflow alone becomes an empty cell; any other error goes on to the caller.
    if (e.number() != rt::Error::Overflow) throw;
    return {};
  }
}

}  // namespace

std::vector<GridRow> SearchRows(const SearchResult& result, const std::string& code, double price,
                                bool marketValues) {
  std::vector<GridRow> rows;
  if (result.holdings.empty()) {
    rows.push_back({"All Portfolios checked. No holdings for " + code});
    return rows;
  }
  Currency overall;
  for (const PortfolioHolding& h : result.holdings) {
    GridRow row{h.portfolio, code, rt::format(h.holding, kHoldingFormat)};
    if (marketValues) {
      row.push_back(rt::format(Currency::fromDouble(h.cost.toDouble() / h.holding.toDouble()),
                               "#######.00#"));
      row.push_back(rt::format(h.cost, kMoneyFormat));
      row.push_back(ValueText(price, h.holding.toDouble()));
    }
    rows.push_back(std::move(row));
    overall += h.holding;
  }
  if (rows.size() >= 2) {
    rows.push_back({});
    rows.push_back({"Overall Total", "", rt::format(overall, kHoldingFormat)});
  }
  return rows;
}

void RecalculateValues(std::vector<GridRow>& rows, double price) {
  for (GridRow& row : rows) {
    // Passes over the blank row that SearchRows puts before the total.
    if (row.empty() || rt::trim(row[0]).empty()) continue;
    const double holding = row.size() > 2 ? rt::val(row[2]) : 0;
    // Pads short rows, such as the three-cell total, so that the sixth cell exists before it is
    // written.
    row.resize(6);
    row[5] = ValueText(price, holding);
  }
}

bool ValuesPastRange(const std::vector<GridRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const GridRow& row) {
    return row.size() >= 6 && !rt::trim(row[0]).empty() && rt::trim(row[5]).empty();
  });
}

}  // namespace upkeep
