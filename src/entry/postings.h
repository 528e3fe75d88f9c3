#pragma once
// What the savers share: the date key and roundings of the entry, the check of the bank
// named in the entry, and the money side of a transaction, either as cash-book entries
// (one audit-list entry and its two cash-book lines each) or as lines of a simple bank
// account's ledger. Everything is appended through the save's Batch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/batch.h"
#include "entry/savers.h"
#include "platform/runtime/currency.h"

namespace entry {

using core::Batch;

// The stored date "yyyymmdd" of EntryDate as typed (SAVE has checked that it is a date).
std::string EntryDateKey(const core::State& state);
// The day a typed date names, yyyymmdd as a number; none when the text is no date.
std::optional<long> DayOfText(std::string_view text);

// A value written through a format pattern and read back, so that what is stored is what the
// pattern shows (the totals' "#######.00#" keeps at most three decimals).
rt::Currency RoundThrough(rt::Currency value, std::string_view pattern);
float RoundThrough(double value, std::string_view pattern);

inline constexpr std::string_view kTotalFormat = "#######.00#";

// EntryCode trimmed and in upper case, as every record and particulars text has it.
std::string EntryCodeUpper(const core::State& state);

// The bank the entry names, checked against the mode while the bank box is shown: blank or
// "0" is no bank; otherwise a whole number of 101 to 199 in cash-book mode, or, with bank
// ledgers, the whole number the text starts with ("2a" is bank 2, "0a" no bank), 1 to
// BankCount. Anything else ("a", "7a" beyond the count) is refused with a message (answers
// false), so a transaction is never stored without the posting its bank asks for.
struct BankChoice {
  int number = 0;  // 0: no bank
};
bool CheckEntryBank(const core::State& state, const Shown& shown, core::ErrorHost& errors,
                    BankChoice& bank);

// The chart of accounts numbers its bank accounts 101 to 199.
constexpr bool IsCashBookBank(int account) { return account >= 101 && account <= 199; }

// The ledger bank lines go to, when the cash book is off, bank ledgers are on, the bank box is
// shown and the bank is one of 1 to BankCount; nullopt otherwise.
std::optional<int> LedgerBank(const core::State& state, const Shown& shown, const BankChoice& bank);
// "Bank<n>.Dat" shared by every portfolio, or "<portfolio>.b<n>", from the checked number.
std::string LedgerPath(const core::State& state, int bank);

// One ledger line for money that leaves the bank when `paidOut` (into it otherwise). The
// amount is rounded through the totals' pattern and written by its size: a negative amount
// goes to the other column, so both columns hold amounts that are not negative and the
// statement's balance (credits less debits) moves the way the money did.
void AppendLedgerLine(Batch& batch, const std::string& ledger, const std::string& dateKey,
                      std::string_view particulars, rt::Currency amount, bool paidOut);

// The ledger lines of one deposit or property entry, whose particulars are the code, the
// line's label and the details.
class EntryLedger {
 public:
  EntryLedger(Batch& batch, std::string ledger, std::string dateKey, std::string code,
              std::string memo)
      : batch_(batch),
        ledger_(std::move(ledger)),
        dateKey_(std::move(dateKey)),
        code_(std::move(code)),
        memo_(std::move(memo)) {}
  void line(std::string_view label, rt::Currency amount, bool paidOut);
  // A line whose credit is the amount as it stands, a negative one too.
  void credit(std::string_view label, rt::Currency amount);

 private:
  Batch& batch_;
  std::string ledger_, dateKey_, code_, memo_;
};

// One cash-book entry: `amount` moved from account `credit` to account `debit`.
// `debitLineFirst` orders its two cash-book lines.
struct CashEntry {
  std::int32_t debit = 0, credit = 0;
  rt::Currency amount{};
  std::string particulars{};
  bool debitLineFirst = true;
  std::string reference = "direct";  // the cash book's own entries carry the typed one
  std::string dateKey{};             // when set, in place of the posting's date
};
// Appends each entry to the audit list and its two lines to the cash book, in order; the
// two files exist afterwards even when there is no entry.
void PostToCashBook(Batch& batch, const core::State& state, const std::string& dateKey,
                    const std::vector<CashEntry>& entries);
// The same into the audit list and cash book named.
void PostToCashBook(Batch& batch, const std::string& auditList, const std::string& cashBook,
                    const std::string& dateKey, const std::vector<CashEntry>& entries);

// Shows the failure being handled (call inside a catch block) and answers `failed`.
Outcome Failed(core::ErrorHost& errors);

// The messages a save finds while it holds its folder (a refusal over what it read), kept
// until the hold is let go and then shown in order: no other save waits while the person reads.
class HeldMessages : public core::ErrorHost {
 public:
  void showMessage(const std::string& text, const std::string& title) override {
    held_.emplace_back(text, title);
  }
  // Shows them on `host` (once nothing is held any more) and forgets them.
  void showOn(core::ErrorHost& host) {
    std::vector<std::pair<std::string, std::string>> held;
    held.swap(held_);
    for (const auto& [text, title] : held) host.showMessage(text, title);
  }

 private:
  std::vector<std::pair<std::string, std::string>> held_;
};

}  // namespace entry
