#pragma once
// The static values list "StaticMV.dat" in the portfolio data folder: fixed amounts for codes
// whose price seldom changes, "CODE,amount" a line, read as pairs of comma-delimited fields.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/damage.h"
#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace marketvalues {

std::string StaticValuesPath(const core::State& state);

struct StaticPair {
  std::string code;    // as read
  std::string amount;  // as read
};
// The pairs of fields in file order (a last code without an amount gets an empty one); none
// when the file is missing. Throws rt::Error when it exists and cannot be read, or cannot be
// looked at.
std::vector<StaticPair> ReadStaticPairs(const std::string& path);
// The same, noting by its line each pair whose amount is a number beyond what an amount can
// hold ("1E400", hundreds of digits, 100000000000 or more): such a pair is kept as read and
// gives no amount.
std::vector<StaticPair> ReadStaticPairs(const std::string& path,
                                        std::vector<core::Damage>& damaged);
inline constexpr const char* kStaticAmountDamage = core::kAmountDamage;
// Whether an amount as read is one of those.
bool DamagedStaticAmount(std::string_view amount);

// The amount of a number as the list shows and stores it: "#######.00##" (0.5 as ".50"),
// never with a thousands separator.
std::string StaticAmountText(double amount);

// The amount of one code: the first pair whose code, trimmed and in capitals, is the code's;
// 0 for a blank code (nothing read), a missing or unreadable file or no such pair.
rt::Currency StaticValue(const core::State& state, std::string_view code);

// The list read once, for a run that asks for many codes: none when the file is missing; a
// list that exists and cannot be read (a link in its place or on the way) throws rt::Error, and
// is never taken for none.
class StaticValues {
 public:
  explicit StaticValues(const core::State& state);
  rt::Currency operator()(std::string_view code) const;

 private:
  std::unordered_map<std::string, rt::Currency> amounts_;
};

// The rows as the list window saves them: codes trimmed in capitals, amounts trimmed; rows
// with a blank code, a blank amount or an amount that is no number are left out. An amount
// that reads as a number but is not a plain one (thousands separators, brackets) is written
// in the list's own form; one beyond what an amount can hold is written as it stands. Written
// atomically; throws rt::Error on failure. StaticValuesText is the file's text, for a save that
// replaces the file only while it is as it was read.
std::string StaticValuesText(const std::vector<StaticPair>& rows);
void WriteStaticValues(const core::State& state, const std::vector<StaticPair>& rows);

}  // namespace marketvalues
