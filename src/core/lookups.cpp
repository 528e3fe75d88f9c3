#include "core/lookups.h"
#include "core/shared_lists.h"

#include <array>
#include <functional>

#include "core/dates_numbers.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/record_file.h"
#include "platform/files/text_file.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace core {

namespace {

// A lot still held: a purchase or an instalment not marked off. A lot marked off ("X") is no
// longer there to sell, though the sort has yet to drop it: the sale's own check skips it too.
bool heldLot(const TradingRecord& r) {
  const std::string& t = r.TransType;
  return (t == "B" || t == "1" || t == "2" || t == "3") && r.Status != "X";
}

// Walks the whole records of a record file (made, empty, when missing) until `visit` answers
// true. A partial record at the end is never read as one.
template <class Record>
void scanRecords(std::string_view all, const std::function<bool(const Record&)>& visit) {
  for (std::size_t at = 0; at + Record::kLength <= all.size(); at += Record::kLength)
    if (visit(Record::read(all.substr(at, Record::kLength)))) return;
}
template <class Record>
void scan(const std::string& path, const std::function<bool(const Record&)>& visit) {
  scanRecords<Record>(files::RecordFile(path, Record::kLength).readAll(), visit);
}

// rt::val of a price as files write one (a sign, at most 15 digits, a point) without making
// text of it: a whole number below 2^53 over an exact power of ten rounds once, to the same
// double as the decimal text does. Any other form goes to rt::val.
double priceValue(std::string_view text) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t whole = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return rt::val(text);
      whole = whole * 10 + std::uint64_t(c - '0');
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return rt::val(text);
    }
  }
  if (digits == 0) return rt::val(text);
  const double value = double(whole) / kTens[decimals];
  return negative && whole != 0 ? -value : value;  // rt::val gives no negative zero
}

std::string codesList(const State& state) { return SharedList::AsxCodes(state).path(); }

// Reads the text file two items at a time until `match` takes a pair.
void scanPairs(const std::string& path,
               const std::function<bool(std::string_view, std::string_view)>& match) {
  files::TextReader reader(path);
  while (!reader.eof()) {
    const std::string_view first = reader.itemView();
    const std::string_view second = reader.itemView();
    if (match(first, second)) return;
  }
}

}  // namespace

std::string FindCompanyName(const State& state, std::string_view code) {
  const std::string wanted = rt::trim(code);
  std::string name;
  // A missing list names nothing; one whose look or read was refused is a failure for the
  // caller to tell, never a list without the name.
  scanRecords<ASXCodeRecord>(ReadIfPresent(codesList(state)), [&](const ASXCodeRecord& r) {
    if (rt::trim(r.Code) != wanted) return false;
    name = rt::trim(r.Name);
    return true;
  });
  return name;
}

std::string IndustryClass(const State& state, std::string_view code) {
  const std::string wanted = rt::trim(code);
  if (wanted.empty()) return {};
  std::string cls;
  scan<ASXCodeRecord>(codesList(state), [&](const ASXCodeRecord& r) {
    if (rt::trim(r.Code) != wanted) return false;
    cls = rt::formatText(r.IndClass, "000");
    return true;
  });
  return cls;
}

void CodeDetails(const State& state, std::string_view code, std::string& name,
                 std::string& industryClass) {
  const std::string wanted = rt::trim(code);
  scan<ASXCodeRecord>(codesList(state), [&](const ASXCodeRecord& r) {
    if (rt::trim(rt::upper(r.Code)) != wanted) return false;
    name = r.Name;
    industryClass = r.IndClass;
    return true;
  });
}

std::string IndustryClassName(const State& state, std::string_view classCode) {
  const std::string path = SharedList::IndustryClasses(state).path();
  if (!FileExists(path)) return "unknown";
  const std::string wanted = rt::upper(rt::trim(classCode));
  std::string name = "unknown";
  scanPairs(path, [&](std::string_view number, std::string_view className) {
    if (rt::upper(rt::trim(number)) != wanted) return false;
    if (!rt::trim(className).empty()) name = std::string(className);
    return true;
  });
  return name;
}

namespace {

// A count of units taken to a whole number, halves to even, in the money range.
rt::Currency WholeUnits(rt::Currency units) {
  const std::int64_t raw = units.raw(), scale = rt::Currency::kScale;
  std::int64_t whole = raw / scale;
  const std::int64_t rest = raw % scale, twice = 2 * (rest < 0 ? -rest : rest);
  if (twice > scale || (twice == scale && whole % 2 != 0)) whole += raw < 0 ? -1 : 1;
  return rt::Currency::fromRaw(whole * scale);
}

}  // namespace

std::int64_t UnitsHeld(const State& state, std::string_view code, std::optional<long> heldOn) {
  const std::string wanted = rt::upper(rt::trim(code));
  if (wanted.empty()) return 0;
  // A missing file holds nothing; one that cannot be read is a failure the caller tells, never
  // a count of none. The sum is in the money range: past it is an overflow, not a wrong count.
  const std::string records = ReadIfPresent(state.PortfolioDataFolder + state.EquityFileName);
  const std::string_view all = records;
  rt::Currency total;
  for (std::size_t at = 0; at + TradingRecord::kLength <= all.size();
       at += TradingRecord::kLength) {
    const TradingRecord r = TradingRecord::read(all.substr(at, TradingRecord::kLength));
    if (heldLot(r) && !r.Units.isZero() && rt::upper(rt::trim(r.Code)) == wanted &&
        (!heldOn || BoughtBy(r.BuyDate, *heldOn)))
      total = WholeUnits(total + r.Units);
  }
  return total.raw() / rt::Currency::kScale;
}

namespace {

// rt::upperChar for every byte, looked up rather than worked out: it runs for every character
// of every code read or asked for.
const std::array<char, 256> kUpper = [] {
  std::array<char, 256> t{};
  for (int i = 0; i < 256; ++i) t[std::size_t(i)] = rt::upperChar(static_cast<char>(i));
  return t;
}();

// The trimmed code in upper case, as the scanning forms compare it, made in `room` when it
// fits (codes are short), so a lookup in a loop allocates nothing.
std::string_view upperTrimmed(std::string_view code, std::array<char, 32>& room, std::string& big) {
  const std::string_view t = rt::trimView(code);
  char* out = room.data();
  if (t.size() > room.size()) {
    big.resize(t.size());
    out = big.data();
  }
  for (std::size_t i = 0; i < t.size(); ++i) out[i] = kUpper[static_cast<unsigned char>(t[i])];
  return {out, t.size()};
}

}  // namespace

CodesList::CodesList(const State& state) {
  scan<ASXCodeRecord>(codesList(state), [&](const ASXCodeRecord& r) {
    const Entry entry{r.Name, r.IndClass};
    if (auto [e, added] = byCode_.insert(rt::trim(r.Code)); added) e = entry;  // the first wins
    if (auto [e, added] = byUpperCode_.insert(rt::trim(rt::upper(r.Code))); added) e = entry;
    return false;
  });
}

std::string CodesList::FindCompanyName(std::string_view code) const {
  return std::string(CompanyName(code));
}

std::string_view CodesList::CompanyName(std::string_view code) const {
  const Entry* e = byCode_.find(rt::trimView(code));
  return e ? rt::trimView(e->name) : std::string_view();
}

std::string_view CodesList::StoredName(std::string_view code) const {
  const Entry* e = byCode_.find(rt::trimView(code));
  return e ? std::string_view(e->name) : std::string_view();
}

std::string CodesList::IndustryClass(std::string_view code) const {
  const std::string_view wanted = rt::trimView(code);
  if (wanted.empty()) return {};
  const Entry* e = byCode_.find(wanted);
  return e ? rt::formatText(e->industryClass, "000") : std::string();
}

void CodesList::CodeDetails(std::string_view code, std::string& name,
                            std::string& industryClass) const {
  if (const Entry* e = byUpperCode_.find(rt::trimView(code))) {
    name = e->name;
    industryClass = e->industryClass;
  }
}

Holdings::Holdings(const State& state) {
  scan<TradingRecord>(state.PortfolioDataFolder + state.EquityFileName,
                      [&](const TradingRecord& r) {
                        if (!heldLot(r) || r.Units.isZero()) return false;
                        rt::Currency& total = units_.insert(rt::upper(rt::trim(r.Code))).first;
                        total = WholeUnits(total + r.Units);
                        return false;
                      });
}

std::int64_t Holdings::UnitsHeld(std::string_view code) const {
  std::array<char, 32> room;
  std::string big;
  const std::string_view wanted = upperTrimmed(code, room, big);
  if (wanted.empty()) return 0;
  const rt::Currency* total = units_.find(wanted);
  return total ? total->raw() / rt::Currency::kScale : 0;
}

MarketValues::MarketValues(const State& state, std::string_view mvFileName) {
  const std::string path = state.MarketValuesFolder + std::string(mvFileName);
  // A missing or empty file prices nothing; a look or read refused is the caller's failure to
  // tell, never a file of no prices.
  if (!files::fileIsThere(path) && !files::folderExists(path)) return;
  files::TextReader reader(path);
  try {
    prices_.reserve(reader.size() / 10);  // as many as lines of a short code and price
    std::array<char, 32> room;
    std::string big;
    while (!reader.eof()) {
      const std::string_view item = reader.itemView();
      const std::string_view value = reader.itemView();
      auto [price, added] = prices_.insert(upperTrimmed(item, room, big));
      if (!added) continue;  // the first line wins; later ones are never valued
      try {
        price = priceValue(value);
      } catch (...) {
        // A price out of range fails that code's scan alone, which then prices nothing.
      }
    }
  } catch (...) {
    // A line the reader cannot take ends the prices: those read before it stand.
  }
}

double MarketValues::PriceFromMVFile(std::string_view code) const {
  std::array<char, 32> room;
  std::string big;
  const double* price = prices_.find(upperTrimmed(code, room, big));
  return price ? *price : 0;
}

bool MarketValues::contains(std::string_view code) const {
  std::array<char, 32> room;
  std::string big;
  return prices_.find(upperTrimmed(code, room, big)) != nullptr;
}

}  // namespace core
