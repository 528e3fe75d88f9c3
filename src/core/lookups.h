#pragma once
// Lookups of one value in a shared file: a code's name and industry class in the ASX codes
// list, an industry class's name, the units of a code the open portfolio holds, and a code's
// price in a market value file. Each scans its file from the top and stops at the first match.
//
// A loop that looks up many codes uses the forms below them instead, which read their file
// once into a map and then answer exactly as the scanning forms would for that file.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace core {

struct State;

namespace detail {
// Maps looked up by a string_view without making a string of it first.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
}  // namespace detail

// The trimmed name of the first record whose trimmed code equals the trimmed code (exact
// case); empty when there is none or the list cannot be read.
std::string FindCompanyName(const State& state, std::string_view code);
// The class of that record through the pattern "000"; empty when the code is blank or not
// listed. Failures throw rt::Error.
std::string IndustryClass(const State& state, std::string_view code);
// For the first record whose code, upper-cased and trimmed, equals the trimmed code: its name
// and class as stored (30 and 3 characters, blanks included). Without one both keep what the
// caller gave them. Failures throw rt::Error.
void CodeDetails(const State& state, std::string_view code, std::string& name,
                 std::string& industryClass);
// The name of a class number in "IndClass.dat" of the program folder, compared as text
// without regard to case ("5" does not find "005"); "unknown" when the file, the class or its
// name is missing. Failures reading the file throw rt::Error.
std::string IndustryClassName(const State& state, std::string_view classCode);
// The units of the code held in the open portfolio's trading file: the held parcels (types
// B, 1, 2, 3, with units), the total taken to a whole number (halves to even) after each
// addition. 0 for a blank code; a failure answers the units counted so far.
std::int32_t UnitsHeld(const State& state, std::string_view code);
// The price of the code (without regard to case) in the market value file `mvFileName` of the
// market values folder: the leading number of the first matching line's price; 0 when no line
// matches or the file is empty, missing or unreadable.
double PriceFromMVFile(const State& state, std::string_view code, std::string_view mvFileName);

// The ASX codes list read once (made, empty, when missing); failures reading it throw rt::Error.
class CodesList {
 public:
  explicit CodesList(const State& state);
  std::string FindCompanyName(std::string_view code) const;
  std::string IndustryClass(std::string_view code) const;
  void CodeDetails(std::string_view code, std::string& name, std::string& industryClass) const;

 private:
  struct Entry {
    std::string name, industryClass;  // as stored
  };
  detail::TextMap<Entry> byCode_;       // trimmed code as stored
  detail::TextMap<Entry> byUpperCode_;  // trimmed upper-cased code
};

// The units held of every code of the open portfolio's trading file, read once; a failure
// part way keeps what was counted before it.
class Holdings {
 public:
  explicit Holdings(const State& state);
  std::int32_t UnitsHeld(std::string_view code) const;

 private:
  struct Total {
    std::int32_t units = 0;
    bool stopped = false;
  };
  detail::TextMap<Total> units_;  // trimmed upper-cased code
};

// The prices of one market value file, read once; a failure part way keeps the prices read
// before it.
class MarketValues {
 public:
  MarketValues(const State& state, std::string_view mvFileName);
  double PriceFromMVFile(std::string_view code) const;

 private:
  detail::TextMap<double> prices_;  // trimmed upper-cased code
};

}  // namespace core
