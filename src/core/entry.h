#pragma once
// Support for the data-entry windows: clearing the entry variables between transactions, and
// the reading of a number box. A box's text is tested and then stored by one reading, so a
// text the check lets through is stored as the number it shows: "1,000" is 1000, "(5)" is -5,
// blanks around the number are ignored.
//
//   if (core::EntryIsNumeric(box)) state.EntryUnits = core::EntryAmount(box);
#include <string_view>

#include "core/damage.h"
#include "platform/runtime/currency.h"

namespace core {

struct State;

// Clears the entry variables before the next transaction: the amounts always; the details of
// the transaction (code, date, details, bank, industry, unit price, average cost) and of an
// option contract only when KeepEntryDetails is false. Type, broker, transaction number, the
// opening contract's date and code, and the units of the parcel being marked off stay.
void ClearEntryVariables(State& state);

// The numeric check of a number box: an empty or blank text passes; otherwise the text must
// be a number (a sign or enclosing brackets, thousands separators in the whole part, a
// decimal point, an exponent), however large.
bool EntryIsNumeric(std::string_view text);

// The value of a box's text as the check read it; an empty or blank text is 0. A text the
// check refuses fails with rt::Error 13, a number beyond the kind's range with rt::Error 6.
double EntryNumber(std::string_view text);
rt::Currency EntryAmount(std::string_view text);

// ---- Amounts: every reading of an amount goes through one limit ----
// An amount must be below 100,000,000,000 (core::SoundAmount), about a ten-thousandth of the
// money range, so that the sums of a file's amounts stay within it. A window refuses a typed
// amount beyond it with the message core::kAmountTooLarge (core/damage.h), titled with the
// box's name, and keeps what was typed.

enum class AmountFault { None, NotANumber, TooLarge };
struct AmountReading {
  rt::Currency amount;  // 0 when refused
  AmountFault fault = AmountFault::None;
  explicit operator bool() const { return fault == AmountFault::None; }
};
// A number as an amount, rounded to money: refused as too large unless it is finite and,
// rounded, within the limit. For callers that read the number from text in their own way.
AmountReading AmountOfNumber(double number);
// A typed text read as the numeric check reads it (EntryIsNumeric, EntryAmount): blank is 0,
// a text the check refuses is no number, a number not below the limit too large.
AmountReading AmountOfText(std::string_view text);

}  // namespace core
