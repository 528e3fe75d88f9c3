/*
 * Works out what a journal's grid means: amounts from its cells, a verdict on the whole entry, and
 * the pending rows it becomes. Cells stay text until they are used, and the totals, the checks and
 * the rows all read them through CellAmount, so they agree on what a cell holds. CheckJournal has
 * to answer ok before JournalRows runs, because JournalRows reports no faults of its own. It gives
 * one row for a line with an account, so a balanced journal of three such lines becomes three
 * rows.
 */
#include "cashbook/glsplit.h"

#include <cmath>
#include <cstdlib>

#include "core/dates_numbers.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace cashbook {

namespace {
bool positive(rt::Currency a) { return a > rt::Currency(); }

JournalVerdict lineFault(std::size_t index, std::string_view text, std::string_view title) {
  return {JournalCheck::lineFault, static_cast<int>(index) + 1, std::string(text),
          std::string(title)};
}
}  // namespace

rt::Currency CellAmount(std::string_view cell) { return rt::Currency::fromDouble(rt::val(cell)); }

std::string JournalAmountText(rt::Currency amount) { return rt::format(amount, "########.00"); }

// A refusal hands the typed text back unchanged with its reason. An accepted amount is rewritten
// with two decimals, so 12.5 comes back as 12.50.
AmountEntry TypedAmount(std::string_view typed) {
  const std::string text = rt::trim(typed);
  if (!rt::isNumeric(text)) return {std::string(typed), std::string(kNotANumber)};
  double value = 0;
  try {
    value = rt::toNumber(text);
  } catch (const rt::Error&) {
    return {std::string(typed), std::string(kAmountTooLarge)};
  }
  if (value < 0) return {std::string(typed), std::string(kNegativeAmount)};
  const core::AmountReading amount = core::AmountOfNumber(value);
  if (!amount) return {std::string(typed), std::string(kAmountTooLarge)};
  return {JournalAmountText(amount.amount), {}};
}

std::optional<std::int32_t> JournalAccount(std::string_view account) {
  const std::string text = rt::trim(account);
  // Ten characters are the length of 2147483647, so the sum below cannot overflow its 64 bits. The
  // range test after the loop still has to refuse 9999999999.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (value < 1 || value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

JournalTotals JournalTotalsOf(const std::vector<JournalLine>& lines) {
  JournalTotals t;
  for (const JournalLine& l : lines) {
    t.debit += CellAmount(l.debit);
    t.credit += CellAmount(l.credit);
  }
  return t;
}

JournalVerdict CheckJournal(std::string_view date, const std::vector<JournalLine>& lines) {
  if (!rt::parseDate(rt::trim(date)))
    return {JournalCheck::badDate, 0, std::string(kBadDate), "Date"};
  bool anything = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const JournalLine& l = lines[i];
    const std::string account = rt::trim(l.account);
    const rt::Currency debit = CellAmount(l.debit);
    const rt::Currency credit = CellAmount(l.credit);
    // Tested before the signs, so a line with 5 on one side and -5 on the other is told about the
    // two sides, not about the negative amount.
    if (!debit.isZero() && !credit.isZero())
      return lineFault(i, "You cannot have BOTH debit & credit on same line.",
                       "Split/Journal Entry");
    if (debit.isNegative() || credit.isNegative())
      return lineFault(i, kNegativeAmount, kAmountTitle);
    if (account.empty()) {
      // A line with only a name or a narration is passed over here, and JournalRows leaves it out
      // in the same way.
      if (positive(debit) || positive(credit))
        return lineFault(i, "Account number missing", "Account");
      continue;
    }
    if (debit.isZero() && credit.isZero())
      return lineFault(i, "There are no Debit or Credit values for this entry", "Account");
    // Posting reads the account as a number: a text would post to account 0.
    const auto number = JournalAccount(account);
    if (!number) return lineFault(i, kBadAccount, "Account");
    if (IsHeadingAccount(*number)) return lineFault(i, kHeadingAccount, "Account");
    anything = true;
  }
  if (!anything)
    return {JournalCheck::nothingToAdd, 0, "There are no entries to add", "Add to list"};
  if (!JournalTotalsOf(lines).agree())
    return {JournalCheck::totalsDiffer, 0, "Debit total must equal Credit total", "Totals"};
  return {};
}

std::string PlainAmount(rt::Currency amount) {
  const std::int64_t raw = amount.raw();
  // The lowest 64-bit value has no positive counterpart, so one is added before the sign is turned
  // and given back afterwards.
  const std::uint64_t magnitude = raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1
                                          : static_cast<std::uint64_t>(raw);
  std::string text = (raw < 0 ? "-" : "") + std::to_string(magnitude / 10000);
  const auto fraction = static_cast<unsigned>(magnitude % 10000);
  if (fraction != 0) {
    // The added 10000 keeps the leading zeros: 150.05 is stored as 1500500, its fraction 500
    // becomes 10500, then 0500, and the text ends as 150.05.
    std::string digits = std::to_string(fraction + 10000).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::vector<EntryRow> JournalRows(std::string_view date, std::string_view reference,
                                  const std::vector<JournalLine>& lines) {
  std::vector<EntryRow> rows;
  const auto day = rt::parseDate(rt::trim(date));
  const std::string dateText = day ? core::ShortDate(*day) : rt::trim(date);
  for (const JournalLine& l : lines) {
    const std::string account = rt::trim(l.account);
    if (account.empty()) continue;
    const rt::Currency debit = CellAmount(l.debit);
    const rt::Currency credit = CellAmount(l.credit);
    EntryRow r;
    r.date = dateText;
    r.reference = rt::trim(reference);
    // CheckJournal has refused lines with two amounts, so the debit coming first in this choice
    // hides no credit.
    r.amount = PlainAmount(positive(debit) ? debit : positive(credit) ? credit : rt::Currency());
    r.debit = positive(debit) ? account : "0";
    r.credit = positive(credit) ? account : "0";
    r.particulars = rt::trim(l.narration);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace cashbook
