/*
 * Resets the entry fields held in the shared state and turns typed text or computed numbers into
 * amounts. Amounts come back with a fault code instead of an exception, and both routes end at the
 * same SoundAmount limit. On a fault the amount is left at its default, so callers must look at
 * the fault first.
 */
#include "core/entry.h"

#include <cmath>

#include "core/damage.h"
#include "core/state.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace core {

void ClearEntryVariables(State& s) {
  const rt::Currency zero;
  // KeepEntryDetails spares this group and the one at the end; everything between them is cleared
  // regardless.
  if (!s.KeepEntryDetails) {
    s.EntryCode.clear();
    s.EntryDate.clear();
    s.EntryMemo.clear();
    s.EntryBank.clear();
    s.EntryIndustry.clear();
    s.EntryPrice = 0;
    s.EntryAvgCost = 0;
  }
  s.EntryUnits = zero;
  s.EntryCosts = zero;
  s.EntryTotal = zero;
  s.EntryIndex = 0;
  s.CarryAmount = zero;
  s.EntryBrokerage = zero;
  s.EntryOtherCosts = zero;
  s.EntryGst = zero;
  s.EntryDividendTotal = zero;
  s.EntryFranked = zero;
  s.EntryUnfranked = zero;
  s.EntryImputedCredit = zero;
  s.EntryWithholdingTax = zero;
  s.EntryExtendedAmounts.fill(zero);
  s.EntryDeposit = zero;
  s.EntryInterestRate = 0;
  s.EntryPeriodMonths = 0;
  s.EntryExpenses = zero;
  s.EntryInterest = zero;
  s.EntryPurchase = zero;
  s.EntrySale = zero;
  s.EntryLoan = zero;
  s.EntryIncome = zero;
  if (!s.KeepEntryDetails) {
    s.EntryUnitsPerContract = zero;
    s.EntryStrikePrice = zero;
    s.EntryTotalUnits = zero;
    s.EntryAvgUnitCost = 0;
    s.EntryExpiryDate.clear();
    s.EntryReference.clear();
    s.EntryOrigContractNo.clear();
  }
}

// Blank text counts as numeric because the readers below take it as zero.
bool EntryIsNumeric(std::string_view text) {
  const std::string t = rt::trim(text);
  return t.empty() || rt::isNumeric(t);
}

// Text that is not blank should pass EntryIsNumeric first, as the conversion has no fallback here.
double EntryNumber(std::string_view text) {
  const std::string t = rt::trim(text);
  return t.empty() ? 0.0 : rt::toNumber(t);
}

rt::Currency EntryAmount(std::string_view text) {
  const std::string t = rt::trim(text);
  return t.empty() ? rt::Currency() : rt::ccur(std::string_view(t));
}

AmountReading AmountOfNumber(double number) {
  // Well beyond the limit a conversion would leave the money range: refused before it.
  if (!std::isfinite(number) || std::fabs(number) >= 1e12) return {{}, AmountFault::TooLarge};
  // 500,000,000,000 gets past the coarse test and is converted, then refused by the exact limit.
  const rt::Currency amount = rt::Currency::fromDouble(number);
  if (!SoundAmount(amount)) return {{}, AmountFault::TooLarge};
  return {amount, AmountFault::None};
}

AmountReading AmountOfText(std::string_view text) {
  // Checked before converting, so that a failure in the conversion can only mean size.
  if (!EntryIsNumeric(text)) return {{}, AmountFault::NotANumber};
  rt::Currency amount;
  try {
    amount = EntryAmount(text);
  } catch (const rt::Error&) {
    return {{}, AmountFault::TooLarge};  // the check let it through: only its size fails
  }
  if (!SoundAmount(amount)) return {{}, AmountFault::TooLarge};
  return {amount, AmountFault::None};
}

}  // namespace core
