#include "core/lookups.h"

#include <array>
#include <functional>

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

// Walks the whole records of a record file (made, empty, when missing) until `visit` answers
// true. A partial record at the end is never read as one.
template <class Record>
void scan(const std::string& path, const std::function<bool(const Record&)>& visit) {
  files::RecordFile file(path, Record::kLength);
  const std::int64_t count = file.count();
  for (std::int64_t n = 1; n <= count; ++n)
    if (visit(Record::read(file.read(n)))) return;
}

std::string codesList(const State& state) { return state.PortfolioDataFolder + "ASXCodes.lst"; }

// Reads the text file two items at a time until `match` takes a pair.
void scanPairs(const std::string& path,
               const std::function<bool(const std::string&, const std::string&)>& match) {
  files::TextReader reader(path);
  while (!reader.eof()) {
    std::string first = reader.readItem();
    std::string second = reader.readItem();
    if (match(first, second)) return;
  }
}

}  // namespace

std::string FindCompanyName(const State& state, std::string_view code) {
  const std::string wanted = rt::trim(code);
  std::string name;
  try {
    scan<ASXCodeRecord>(codesList(state), [&](const ASXCodeRecord& r) {
      if (rt::trim(r.Code) != wanted) return false;
      name = rt::trim(r.Name);
      return true;
    });
  } catch (...) {
    // A list that cannot be read names nothing.
  }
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
  const std::string path = state.SystemFolder + "IndClass.dat";
  if (!FileExists(path)) return "unknown";
  const std::string wanted = rt::upper(rt::trim(classCode));
  std::string name = "unknown";
  scanPairs(path, [&](const std::string& number, const std::string& className) {
    if (rt::upper(rt::trim(number)) != wanted) return false;
    if (!rt::trim(className).empty()) name = className;
    return true;
  });
  return name;
}

std::int32_t UnitsHeld(const State& state, std::string_view code) {
  const std::string wanted = rt::upper(rt::trim(code));
  if (wanted.empty()) return 0;
  std::int32_t total = 0;
  try {
    scan<TradingRecord>(state.PortfolioDataFolder + state.EquityFileName,
                        [&](const TradingRecord& r) {
                          const std::string& t = r.TransType;
                          const bool held = t == "B" || t == "1" || t == "2" || t == "3";
                          if (held && !r.Units.isZero() && rt::upper(rt::trim(r.Code)) == wanted)
                            total = rt::clng(total + r.Units.toDouble());
                          return false;
                        });
  } catch (...) {
    // The units counted so far stand.
  }
  return total;
}

double PriceFromMVFile(const State& state, std::string_view code, std::string_view mvFileName) {
  const std::string path = state.MarketValuesFolder + std::string(mvFileName);
  const std::string wanted = rt::upper(rt::trim(code));
  double price = 0;
  try {
    if (!FileHasData(path)) return 0;
    scanPairs(path, [&](const std::string& item, const std::string& value) {
      if (rt::upper(rt::trim(item)) != wanted) return false;
      price = rt::val(value);
      return true;
    });
  } catch (...) {
    // An unreadable file prices nothing.
  }
  return price;
}

namespace {

template <class Value>
const Value* find(const detail::TextMap<Value>& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

std::string_view trimmedView(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The trimmed code in upper case, as the scanning forms compare it, made in `room` when it
// fits (codes are short), so a lookup in a loop allocates nothing.
std::string_view upperTrimmed(std::string_view code, std::array<char, 32>& room, std::string& big) {
  const std::string_view t = trimmedView(code);
  char* out = room.data();
  if (t.size() > room.size()) {
    big.resize(t.size());
    out = big.data();
  }
  for (std::size_t i = 0; i < t.size(); ++i) out[i] = rt::upperChar(t[i]);
  return {out, t.size()};
}

}  // namespace

CodesList::CodesList(const State& state) {
  scan<ASXCodeRecord>(codesList(state), [&](const ASXCodeRecord& r) {
    Entry entry{r.Name, r.IndClass};
    byCode_.emplace(rt::trim(r.Code), entry);  // the first record of a code wins
    byUpperCode_.emplace(rt::trim(rt::upper(r.Code)), std::move(entry));
    return false;
  });
}

std::string CodesList::FindCompanyName(std::string_view code) const {
  const Entry* e = find(byCode_, trimmedView(code));
  return e ? rt::trim(e->name) : std::string();
}

std::string CodesList::IndustryClass(std::string_view code) const {
  const std::string_view wanted = trimmedView(code);
  if (wanted.empty()) return {};
  const Entry* e = find(byCode_, wanted);
  return e ? rt::formatText(e->industryClass, "000") : std::string();
}

void CodesList::CodeDetails(std::string_view code, std::string& name,
                            std::string& industryClass) const {
  if (const Entry* e = find(byUpperCode_, trimmedView(code))) {
    name = e->name;
    industryClass = e->industryClass;
  }
}

Holdings::Holdings(const State& state) {
  try {
    scan<TradingRecord>(state.PortfolioDataFolder + state.EquityFileName,
                        [&](const TradingRecord& r) {
                          const std::string& t = r.TransType;
                          const bool held = t == "B" || t == "1" || t == "2" || t == "3";
                          if (!held || r.Units.isZero()) return false;
                          Total& total = units_[rt::upper(rt::trim(r.Code))];
                          if (total.stopped) return false;
                          try {
                            total.units = rt::clng(total.units + r.Units.toDouble());
                          } catch (...) {
                            // A total out of range ends that code's count only, as it ends
                            // the scan for that code alone.
                            total.stopped = true;
                          }
                          return false;
                        });
  } catch (...) {
    // The units counted so far stand, as they do for the scanning form.
  }
}

std::int32_t Holdings::UnitsHeld(std::string_view code) const {
  std::array<char, 32> room;
  std::string big;
  const std::string_view wanted = upperTrimmed(code, room, big);
  if (wanted.empty()) return 0;
  const Total* total = find(units_, wanted);
  return total ? total->units : 0;
}

MarketValues::MarketValues(const State& state, std::string_view mvFileName) {
  const std::string path = state.MarketValuesFolder + std::string(mvFileName);
  try {
    if (!FileHasData(path)) return;
    scanPairs(path, [&](const std::string& item, const std::string& value) {
      prices_.emplace(rt::upper(rt::trim(item)), rt::val(value));  // the first line wins
      return false;
    });
  } catch (...) {
    // The prices read so far stand, as they do for the scanning form.
  }
}

double MarketValues::PriceFromMVFile(std::string_view code) const {
  std::array<char, 32> room;
  std::string big;
  const double* price = find(prices_, upperTrimmed(code, room, big));
  return price ? *price : 0;
}

}  // namespace core
