/*
 * Stores one property transaction as a new record in the property file, together with the bank
 * ledger items that follow from its type. The bank and the GST are checked first; the record and
 * the ledger lines then gather in one Batch, which is committed as the last step.
 */
#include "core/batch.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "entry/savers.h"
#include "platform/runtime/strings.h"

namespace entry {

Outcome SaveProperty(core::State& state, core::ErrorHost& errors, const Shown& shown) {
  BankChoice bank;
  // A default Outcome is `refused`, so this return and the GST one below leave the entry on
  // screen.
  if (!CheckEntryBank(state, shown, errors, bank)) return {};
  // A GST amount this large is a slip of the keyboard; storing 0 in its place would lose it
  // without a word.
  if (state.EntryGst > rt::Currency::fromInt(1000000)) {
    errors.showMessage("GST must not be more than 1,000,000", "Data Entry");
    return {};
  }
  try {
    const std::string type = rt::trim(state.EntryType);
    const std::string code = EntryCodeUpper(state);
    const std::string memo = rt::trim(state.EntryMemo);
    const std::string dateKey = EntryDateKey(state);

    core::PropertyRecord record;
    record.PropertyCode = code;
    record.TransDate = dateKey;
    record.ProType = type;
    record.Details = memo;
    record.Purchase = state.EntryPurchase;
    record.Sale = state.EntrySale;
    record.Loan = state.EntryLoan;
    record.Expenses = state.EntryExpenses;
    record.Income = state.EntryIncome;
    record.GST = state.EntryGst;
    Batch batch({state.PortfolioDataFolder});
    batch.append(state.PortfolioDataFolder + state.PropertyFileName, core::PropertyRecord::kLength,
                 record.write());

    // Without a ledger bank the property record is still saved, with no ledger items.
    if (const auto b = LedgerBank(state, shown, bank)) {
      EntryLedger ledger(batch, LedgerPath(state, *b), dateKey, code, memo);
      // Only the amounts given make items: a purchase on a loan alone is the loan's item.
      auto item = [&](std::string_view label, rt::Currency amount, bool paidOut) {
        if (!amount.isZero()) ledger.line(label, amount, paidOut);
      };
      // A purchase of 300,000 with a loan of 200,000 gives two items, 300,000 out and 200,000 in,
      // so the bank bears the 100,000 between them.
      if (type == "A") {
        item(" Purchase:  ", state.EntryPurchase, true);
        item(" Loan:  ", state.EntryLoan, false);
      } else if (type == "X") {
        item(" Sale:  ", state.EntrySale, false);
        item(" Loan:  ", state.EntryLoan, false);
      } else if (type == "E") {
        item(state.EntryExpenses.isNegative() ? " Expense :  " : " Expense:  ", state.EntryExpenses,
             true);
      } else if (type == "R") {
        item(" Rent:  ", state.EntryIncome, false);
      }
    }
    // A throw while the record or the items are built skips this commit and ends in the catch.
    core::CommitMade(errors, [&] { batch.commit(); });
    return {Saved::done};
  } catch (...) {
    return Failed(errors);
  }
}

}  // namespace entry
