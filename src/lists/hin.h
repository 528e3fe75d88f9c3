#pragma once
// The portfolio's H.I.N file ("<portfolio>.hin" in the data folder): up to six pairs of a
// holder identification number and the code of the broker that holds it, one line a pair,
// "H.I.N,broker code" and CR LF, no quoting, no header.
//
// The line number is the slot number that share and option parcels keep (TradingRecord /
// OptionRecord BrokerNo), so a blank slot before a filled one is written as a line holding
// only the comma: a blank row never moves the pairs below it to another slot. Blank slots
// after the last filled one are left out, so a list emptied and saved is an empty file, read
// as no pairs at all. It is read a line a slot, so a damaged line spoils only its own slot.
#include <array>
#include <string>

namespace core {
struct State;
}

namespace lists {

inline constexpr int kHinSlots = 6;

struct HinPair {
  std::string hin;
  std::string brokerCode;
  bool operator==(const HinPair&) const = default;
};
using HinSlots = std::array<HinPair, kHinSlots>;

// PortfolioDataFolder followed by HinFileName.
std::string HinFilePath(const core::State& state);

// Fills the slots from the first six lines, each field trimmed; slots without a line stay
// blank. Answers false when the file is missing or empty (the portfolio has no pairs). A file
// that cannot be read, or whose look was refused (another account's link on the way), throws
// rt::Error: taken for no pairs, a save would write its blank slots over them.
bool ReadHinFile(const std::string& path, HinSlots& slots);

// The file's bytes for the slots up to the last filled one: each line the H.I.N, a comma and
// the code as they stand (blanks included), without any comma or line break and without a
// double quotation mark that would open a quoted item, so that no value can split its line or
// run into the next; a quote inside a value stays, as the reader keeps it.
std::string HinFileBytes(const HinSlots& slots);

// Replaces the file with HinFileBytes atomically. Failures throw rt::Error.
void WriteHinFile(const std::string& path, const HinSlots& slots);

}  // namespace lists
