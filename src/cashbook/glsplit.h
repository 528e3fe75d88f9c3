#pragma once
// A split or journal entry as plain work over its lines: what an amount cell accepts, the two
// totals, the checks of Add Entry and the one-sided pending rows the lines become.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/ledger.h"
#include "core/entry.h"
#include "platform/runtime/currency.h"

namespace cashbook {

// One line of the journal grid, its cells as shown.
struct JournalLine {
  std::string account, name, debit, credit, narration;
};

// The amount a cell holds: its leading number (a text without one is 0).
rt::Currency CellAmount(std::string_view cell);
// An amount as the grid and the totals strip show it: "########.00".
std::string JournalAmountText(rt::Currency amount);

// What a typed debit or credit becomes: the text to keep, or the refusal (text and title).
struct AmountEntry {
  std::string text;
  std::string refusal;  // "" when accepted
};
inline constexpr std::string_view kAmountTitle = "Debit/Credit";
inline constexpr std::string_view kNotANumber = "Only numbers can be entered";
// A negative amount would be counted in the totals yet post as nothing.
inline constexpr std::string_view kNegativeAmount = "Amounts cannot be negative";
// Beyond this the totals of a long journal could leave the amount type.
inline constexpr std::string_view kAmountTooLarge = core::kAmountTooLarge;
// `typed` is not blank.
AmountEntry TypedAmount(std::string_view typed);

// The account a line names: digits only, 1 to 2147483647; nothing for anything else.
std::optional<std::int32_t> JournalAccount(std::string_view account);

struct JournalTotals {
  rt::Currency debit, credit;
  bool agree() const { return debit == credit; }
};
JournalTotals JournalTotalsOf(const std::vector<JournalLine>& lines);

// Add Entry's verdict on a journal. `line` is the failing line from 1 (0 for none).
enum class JournalCheck { ok, badDate, lineFault, nothingToAdd, totalsDiffer };
struct JournalVerdict {
  JournalCheck check = JournalCheck::ok;
  int line = 0;
  std::string text, title;
};
inline constexpr std::string_view kBadDate = "Date is not valid";
inline constexpr std::string_view kBadAccount = "Account number must be a whole number above 0";
inline constexpr std::string_view kHeadingAccount = "Cannot use this account during manual edit";
JournalVerdict CheckJournal(std::string_view date, const std::vector<JournalLine>& lines);

// An amount as plain decimal text, no fixed decimals: 150, 150.5.
std::string PlainAmount(rt::Currency amount);
// The pending rows of a journal that passed its checks: one a line with an account, the
// line's account on its side and "0" on the other. `date` reads as a date.
std::vector<EntryRow> JournalRows(std::string_view date, std::string_view reference,
                                  const std::vector<JournalLine>& lines);

}  // namespace cashbook
