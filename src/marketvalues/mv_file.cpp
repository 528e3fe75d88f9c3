/*
 * Turns "code,price" lines into price rows and back, and holds the rules for ordering, filtering
 * and formatting those rows. Prices stay text throughout, so a file's own digits survive reading,
 * sorting and writing. Reading gives one row a line, blank ones included, while sorting and
 * writing drop rows with neither code nor price. The remaining functions judge a window title or a
 * folder path, and keep no state between calls.
 */
#include "marketvalues/mv_file.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/files/places.h"
#include "platform/files/text_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

// Width of a sort key: shorter keys are padded with spaces and longer ones cut, so keys alike in
// their first 35 characters count as equal.
constexpr std::size_t kKeyLength = 35;
constexpr const char* kKeptPriceFormat = "###0.00##";

bool blank(std::string_view s) { return rt::trim(s).empty(); }

}  // namespace

std::vector<PriceRow> ReadMVFile(const std::string& path) {
  // The damage is collected and dropped; a caller that wants it uses the other overload.
  std::vector<core::Damage> damaged;
  return ReadMVFile(path, damaged);
}

std::vector<PriceRow> ReadMVFile(const std::string& path, std::vector<core::Damage>& damaged) {
  files::TextReader reader(path);
  std::vector<PriceRow> rows;
  rows.reserve(reader.size() / 10);
  while (!reader.eof()) {
    const std::string_view line = reader.lineView();
    const std::size_t comma = line.find(',');
    PriceRow row;
    // With no comma the whole line is the code and the price stays empty.
    row.code = rt::trimView(line.substr(0, comma));
    for (char& c : row.code) c = rt::upperChar(c);
    if (comma != std::string_view::npos) {
      const std::string_view price = rt::trimView(line.substr(comma + 1));
      // A price that reads as a number other than 0 is kept as it stands, whatever follows the
      // number: every reader takes the number it starts with ("12.5abc" prices at 12.5).
      try {
        // A price reading as 0, such as "0.00", or as no number leaves the row's price empty.
        if (rt::val(price) != 0) row.price = price;
      } catch (const rt::Error&) {
        // A price whose reading throws is still kept as text. The row is not yet added, so the row
        // count plus one is this line's number, counted from 1.
        row.price = price;
        core::NoteDamage(damaged, static_cast<std::int64_t>(rows.size()) + 1, kPriceDamage);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string MVFileText(const std::vector<PriceRow>& rows) {
  std::string text;
  for (const PriceRow& r : rows) {
    // A row with only one of the two is still written, as "ABC," or ",1.5".
    if (blank(r.code) && blank(r.price)) continue;
    text += r.code;
    text += ',';
    text += r.price;
    text += "\r\n";
  }
  return text;
}

void WriteMVFile(const std::string& path, const std::vector<PriceRow>& rows) {
  files::TextWriter out(path);
  out.print(MVFileText(rows));
  out.close();
}

std::vector<PriceRow> SortPriceRows(const std::vector<PriceRow>& rows) {
  // The keys lie side by side and the sort moves positions only: a row's texts are moved
  // once, into their final place.
  std::vector<const PriceRow*> kept;
  kept.reserve(rows.size());
  for (const PriceRow& r : rows)
    if (!(blank(r.code) && blank(r.price))) kept.push_back(&r);
  const std::size_t n = kept.size();
  std::string keys(n * kKeyLength, ' ');
  for (std::size_t k = 0; k < n; ++k) {
    // The kind leads, so it outranks the code: kind "B" with code "ANZ" sorts as "BANZ".
    const std::string key = rt::trim(kept[k]->kind) + kept[k]->code;
    key.copy(keys.data() + k * kKeyLength, std::min(key.size(), kKeyLength));
  }
  // 1-based positions, as the gaps are worked out; memcmp orders by character code.
  std::vector<std::size_t> at(n + 1);
  for (std::size_t k = 1; k <= n; ++k) at[k] = k - 1;
  auto above = [&](std::size_t a, std::size_t b) {
    return std::memcmp(keys.data() + at[a] * kKeyLength, keys.data() + at[b] * kKeyLength,
                       kKeyLength) > 0;
  };
  // Sets up the gaps of a Shell sort, each one less than a power of two. For ten rows g grows to
  // 16, drops to 15, and the halving below gives 7, 3 and 1.
  long long g = 4;
  while (g < static_cast<long long>(n)) g *= 2;
  g -= 1;
  for (;;) {
    g /= 2;
    if (g < 1) break;
    for (long long j = 1; j <= static_cast<long long>(n) - g; ++j) {
      for (long long i = j; i >= 1; i -= g) {
        // Only a strictly greater key stops the sinking, so equal keys are swapped too: two rows
        // with the same key come out reversed.
        if (above(static_cast<std::size_t>(i + g), static_cast<std::size_t>(i))) break;
        std::swap(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(i + g)]);
      }
    }
  }
  std::vector<PriceRow> out;
  out.reserve(n);
  for (std::size_t k = 1; k <= n; ++k) {
    const PriceRow& r = *kept[at[k]];
    out.push_back({rt::trim(r.code), r.price, r.kind});
  }
  return out;
}

std::optional<std::string> TitleDateName(std::string_view title) {
  const std::string last = rt::trim(rt::right(rt::trim(title), 7));
  // A one-digit day fails here: "Market Prices 1Apr97" ends in " 1Apr97", which trims to six
  // characters.
  if (last.size() != 7) return std::nullopt;
  const std::optional<rt::Date> date = rt::parseDate(last);
  if (!date) return std::nullopt;
  return rt::formatDate(*date, "ddMMMyy");
}

bool StandardMVFolder(std::string_view folder) {
  std::string standard = files::rootDir();
  while (!standard.empty() && standard.back() == '/') standard.pop_back();
  standard += "/didered/pfvals/";
  // Both sides end in a separator, so "pfvals" itself and folders below it match, but "pfvalsold"
  // does not.
  std::string given(folder);
  if (given.empty() || given.back() != '/') given += '/';
  return given.size() >= standard.size() &&
         rt::equalsNoCase(std::string_view(given).substr(0, standard.size()), standard);
}

std::string TypedPrice(std::string_view text) {
  // Text that is no number goes back unchanged; a number gets two to five decimals, so 12.5
  // becomes "12.50".
  if (!rt::isNumeric(text)) return std::string(text);
  return rt::format(rt::toNumber(text), "########.00###");
}

std::vector<PriceRow> HeldRows(const std::vector<PriceRow>& rows,
                               const std::vector<std::string>& heldCodes) {
  std::unordered_set<std::string> held;
  held.reserve(heldCodes.size());
  for (const std::string& c : heldCodes) held.insert(rt::upper(rt::trim(c)));
  std::vector<PriceRow> kept;
  // The result follows the order of the rows, not of the held codes. A code on two rows is kept
  // twice, and a held code without a row adds nothing.
  for (const PriceRow& r : rows) {
    const std::string code = rt::upper(rt::trim(r.code));
    if (held.count(code))
      kept.push_back({code, rt::trim(rt::formatText(rt::trim(r.price), kKeptPriceFormat)), {}});
  }
  return kept;
}

}  // namespace marketvalues
