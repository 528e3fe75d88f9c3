#pragma once
// Records that cannot be what any window of the program wrote: an amount beyond what can be
// entered, a date key that is no date, a last record cut short. A window that lists a file in
// an editable grid names them (file and record number), shows what it could read of them, and
// never writes a file back with fewer records than it read unless the person deleted them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/currency.h"
#include "platform/runtime/error.h"

namespace core {

// The largest amount a person can enter, in ten-thousandths (100,000,000,000.0000): about a
// ten-thousandth of the money range, so that the sums of a file's amounts stay within it.
inline constexpr std::int64_t kAmountLimitRaw = 1'000'000'000'000'000;
bool SoundAmount(rt::Currency amount);

// A figure worked out for a file (a cash book's running balance) that would reach the amount
// limit: the writer refuses, writes nothing, and the reporter tells it in the words a typed
// amount past the limit is refused with.
inline constexpr std::string_view kAmountTooLarge = "Amounts must be below 100000000000";
class AmountPastLimit : public rt::Error {
 public:
  AmountPastLimit() : rt::Error(rt::Error::Overflow, std::string(kAmountTooLarge)) {}
};
// A stored "yyyymmdd": blank, or eight digits of a real date.
bool SoundDateKey(std::string_view key);

// One damaged record: its number in the file (from 1) and what is wrong with it.
struct Damage {
  std::int64_t record = 0;
  std::string what;
};
// An amount past the range of money is past the limit too: the one text is true of both.
inline constexpr const char* kAmountDamage = "an amount at or past the limit of 100000000000";
// A cash book's running balance is the sum its posting stored, never typed: one past the limit
// is damage wherever the book is read.
inline constexpr const char* kBalanceDamage = "a balance at or past the limit of 100000000000";
inline constexpr const char* kDateDamage = "a date that is no date";
inline constexpr const char* kAccountDamage = "an account number beyond any chart";
inline constexpr const char* kCutShort = "cut short: the file ends inside it";

// Notes `what` of record `record`: a second fault of the record goes on its line.
void NoteDamage(std::vector<Damage>& damage, std::int64_t record, std::string_view what);
// The record after the last whole one when the file's length is not a multiple of the record
// length; nothing otherwise.
void NoteCutShort(std::size_t fileLength, std::size_t recordLength, std::vector<Damage>& damage);

// "Some records of NAME are damaged:" with one line a record (the first ten, then how many
// more), followed by `after` (what the window does with them).
std::string DamageMessage(std::string_view fileName, const std::vector<Damage>& damage,
                          std::string_view after);
// The same for a text file, whose damage is numbered by line: "Some lines of NAME are
// damaged:", "line 3: ...".
std::string LineDamageMessage(std::string_view fileName, const std::vector<Damage>& damage,
                              std::string_view after);

}  // namespace core
