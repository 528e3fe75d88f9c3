/*
 * Turns the values of an entry into records queued in a batch: lines of a bank ledger, or audit
 * list and cash book lines. The bank text is first resolved by CheckEntryBank, whose number
 * LedgerBank then accepts or drops and LedgerPath turns into a file name. Ledger lines end in
 * appendItem, with the amount first rounded through its text format. In the chart of accounts mode
 * LedgerBank gives no ledger, and the postings for that mode are built by PostToCashBook. Nothing
 * here writes a file itself; each posting goes to the caller's batch.
 */
#include "entry/postings.h"

#include <algorithm>

#include "core/batch.h"
#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace entry {

namespace {

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A box holds at most three characters; longer texts never name a bank.
int WholeNumber(std::string_view s) {
  // The length test comes before stoi, so a long run of digits gives -1 instead of throwing out of
  // range.
  return AllDigits(s) && s.size() <= 3 ? std::stoi(std::string(s)) : -1;
}

// The whole number a bank ledger's box starts with ("2a" is bank 2); -1 when it starts with no
// digit, or with a number that is no whole bank number ("2.5").
int LeadingWholeNumber(std::string_view s) {
  std::size_t digits = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
  // A point counts as a fraction only with a digit after it: "2.5" gives -1, while "2." still
  // gives 2.
  const bool fraction = digits < s.size() && s[digits] == '.' && digits + 1 < s.size() &&
                        s[digits + 1] >= '0' && s[digits + 1] <= '9';
  return fraction ? -1 : WholeNumber(s.substr(0, digits));
}

std::string PortfolioFile(const core::State& state, std::string_view extension) {
  return state.PortfolioDataFolder + rt::trim(state.CurrentPortfolio) + std::string(extension);
}

}  // namespace

std::string EntryDateKey(const core::State& state) {
  return rt::toKey(rt::toDate(rt::trim(state.EntryDate)));
}

// Gives nothing for text that does not parse as a date, so callers must test the result before
// using the day number.
std::optional<long> DayOfText(std::string_view text) {
  const auto date = rt::parseDate(rt::trim(text));
  if (!date) return std::nullopt;
  return core::DateKeyNumber(rt::toKey(*date));
}

// Rounds by formatting the value and reading the text back, so the pattern alone decides how many
// decimals survive.
rt::Currency RoundThrough(rt::Currency value, std::string_view pattern) {
  return rt::Currency::fromDouble(rt::val(rt::format(value, pattern)));
}

float RoundThrough(double value, std::string_view pattern) {
  return rt::csng(rt::val(rt::format(value, pattern)));
}

std::string EntryCodeUpper(const core::State& state) {
  return rt::upper(rt::trim(state.EntryCode));
}

// Returns false only after telling the person why. The same text can differ by mode: "2a" is bank
// 2 for a ledger but -1 for the chart of accounts.
bool CheckEntryBank(const core::State& state, const Shown& shown, core::ErrorHost& errors,
                    BankChoice& bank) {
  const std::string text = rt::trim(state.EntryBank);
  // A ledger takes the number the box starts with; the chart of accounts its whole text.
  const int number = text.empty()               ? 0
                     : state.CashBookMode == -1 ? WholeNumber(text)
                                                : LeadingWholeNumber(text);
  // Set before any check, so the caller has a number even on refusal; the -1 of unreadable text
  // becomes 0, meaning no bank.
  bank.number = std::max(number, 0);
  // Tests the raw number, not the clamped one: an empty box or "0" passes as no bank, but
  // unreadable text (-1) goes on to be refused below.
  if (!shown.bankBox || number == 0) return true;
  if (state.CashBookMode == -1) {
    if (IsCashBookBank(number)) return true;
    errors.showMessage("BANK must be a bank account of the Chart of Accounts, 101 to 199",
                       "Data Entry");
    return false;
  }
  if (state.BankOn) {
    if (number >= 1 && number <= state.BankCount) return true;
    errors.showMessage(
        "BANK must be a bank account number from 1 to " + std::to_string(state.BankCount),
        "Data Entry");
    return false;
  }
  // With banks off any text passes; LedgerBank then returns no ledger, so the number posts
  // nowhere.
  return true;
}

std::optional<int> LedgerBank(const core::State& state, const Shown& shown,
                              const BankChoice& bank) {
  if (state.CashBookMode == -1 || !state.BankOn || !shown.bankBox) return std::nullopt;
  // The range is tested again because CheckEntryBank also passes 0, which names no ledger.
  if (bank.number < 1 || bank.number > state.BankCount) return std::nullopt;
  return bank.number;
}

std::string LedgerPath(const core::State& state, int bank) {
  // With LimitBanks set, the name leaves out the portfolio, so portfolios in one folder share
  // "Bank2.Dat"; otherwise bank 2 is the current portfolio's own ".b2" file.
  if (state.LimitBanks != 0)
    return state.PortfolioDataFolder + "Bank" + std::to_string(bank) + ".Dat";
  return PortfolioFile(state, ".b" + std::to_string(bank));
}

namespace {
void appendItem(Batch& batch, const std::string& ledger, const std::string& dateKey,
                std::string_view particulars, rt::Currency debit, rt::Currency credit) {
  core::BankItemRecord line;
  line.ItemDate = dateKey;
  line.Particulars = std::string(particulars);
  line.Debit = debit;
  line.Credit = credit;
  batch.append(ledger, core::BankItemRecord::kLength, line.write());
}
}  // namespace

void AppendLedgerLine(Batch& batch, const std::string& ledger, const std::string& dateKey,
                      std::string_view particulars, rt::Currency amount, bool paidOut) {
  const rt::Currency rounded = RoundThrough(amount, kTotalFormat);
  // A negative amount changes sides so that neither column holds a minus: -12.50 paid out becomes
  // a credit of 12.50. The sign is read after rounding, so an amount that rounds to zero keeps the
  // side asked for.
  const bool out = rounded.isNegative() ? !paidOut : paidOut;
  const rt::Currency size = rounded.isNegative() ? -rounded : rounded;
  appendItem(batch, ledger, dateKey, particulars, out ? size : rt::Currency{},
             out ? rt::Currency{} : size);
}

void EntryLedger::line(std::string_view label, rt::Currency amount, bool paidOut) {
  AppendLedgerLine(batch_, ledger_, dateKey_, code_ + std::string(label) + memo_, amount, paidOut);
}

// Unlike line(), this keeps the sign: a negative amount stays in the credit column as a negative
// figure.
void EntryLedger::credit(std::string_view label, rt::Currency amount) {
  appendItem(batch_, ledger_, dateKey_, code_ + std::string(label) + memo_, {},
             RoundThrough(amount, kTotalFormat));
}

void PostToCashBook(Batch& batch, const core::State& state, const std::string& dateKey,
                    const std::vector<CashEntry>& entries) {
  PostToCashBook(batch, PortfolioFile(state, ".AL"), PortfolioFile(state, ".CB"), dateKey, entries);
}

void PostToCashBook(Batch& batch, const std::string& auditList, const std::string& cashBook,
                    const std::string& dateKey, const std::vector<CashEntry>& entries) {
  batch.create(cashBook, core::CashBookLine::kLength);
  batch.create(auditList, core::AuditListEntry::kLength);
  for (const CashEntry& e : entries) {
    // An entry's own date wins over the date of the posting, and both its audit and cash book
    // lines carry it.
    const std::string& date = e.dateKey.empty() ? dateKey : e.dateKey;
    core::AuditListEntry audit;
    audit.TransDate = date;
    audit.Reference = e.reference;
    audit.Amount = e.amount;
    audit.DebitAccount = rt::Currency::fromInt(e.debit);
    audit.CreditAccount = rt::Currency::fromInt(e.credit);
    audit.Particulars = e.particulars;
    batch.append(auditList, core::AuditListEntry::kLength, audit.write());

    core::CashBookLine debitLine;
    debitLine.Account = e.debit;
    debitLine.TransDate = date;
    debitLine.Reference = e.reference;
    debitLine.Amount = e.amount;
    debitLine.Particulars = e.particulars;
    debitLine.ContraAccount = e.credit;
    // Copied once the debit line is complete, so only account, sign and contra differ. Debit 101,
    // credit 500, amount 40 gives 101 with +40 against 500, and 500 with -40 against 101; the pair
    // sums to zero.
    core::CashBookLine creditLine = debitLine;
    creditLine.Account = e.credit;
    creditLine.Amount = -e.amount;
    creditLine.ContraAccount = e.debit;
    const auto& first = e.debitLineFirst ? debitLine : creditLine;
    const auto& second = e.debitLineFirst ? creditLine : debitLine;
    batch.append(cashBook, core::CashBookLine::kLength, first.write());
    batch.append(cashBook, core::CashBookLine::kLength, second.write());
  }
  // The sort after the posting must be able to store every running balance: a posting that
  // would carry one to the amount limit is refused with the save, nothing written. A caller
  // that sorts within the save puts its own sort, which refuses the same, in place of this.
  batch.finishWith(cashBook, core::CashBookLine::kLength, [](std::string& bytes) {
    // Works on a copy because only a refusal by the sort matters here; the posted bytes keep their
    // order.
    std::string sorted = bytes;
    core::SortCashBookBytes(sorted);
  });
}

// Meant for use where an error is being handled: it shows the error and always returns the failed
// outcome, whatever ShowError leaves in ok.
Outcome Failed(core::ErrorHost& errors) {
  bool ok = true;
  core::ShowError(errors, ok);
  return {Saved::failed};
}

}  // namespace entry
