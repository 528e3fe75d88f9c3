#include <limits>

#include "core/batch.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "entry/savers.h"
#include "platform/runtime/strings.h"

namespace entry {

Outcome SaveDeposit(core::State& state, core::ErrorHost& errors, const Shown& shown) {
  BankChoice bank;
  if (!CheckEntryBank(state, shown, errors, bank)) return {};
  // The stored period has 16 bits: a longer one would come back as another number.
  if (state.EntryPeriodMonths < std::numeric_limits<std::int16_t>::min() ||
      state.EntryPeriodMonths > std::numeric_limits<std::int16_t>::max()) {
    errors.showMessage("PERIOD must be less than 32768 months", "Data Entry");
    return {};
  }
  try {
    const std::string type = rt::trim(state.EntryType);
    if (rt::trim(state.EntryMemo).empty() && !state.EntryExpenses.isZero())
      state.EntryMemo = "Other Costs";
    const std::string code = EntryCodeUpper(state);
    const std::string memo = rt::trim(state.EntryMemo);
    const std::string dateKey = EntryDateKey(state);

    core::DepositRecord record;
    record.Status = " ";
    record.DepositCode = code;
    record.TransDate = dateKey;
    record.DepType = type;
    record.Details = memo;
    record.Deposit = state.EntryDeposit;
    record.InterestRate = state.EntryInterestRate;
    record.PeriodMonths = static_cast<std::int16_t>(state.EntryPeriodMonths);
    record.Interest = state.EntryInterest;
    record.Expenses = state.EntryExpenses;
    record.GSTPaid = state.EntryGst;
    record.FormatMark = "8";
    Batch batch({state.PortfolioDataFolder});
    batch.append(state.PortfolioDataFolder + state.DepositFileName, core::DepositRecord::kLength,
                 record.write());

    if (const auto b = LedgerBank(state, shown, bank)) {
      EntryLedger ledger(batch, LedgerPath(state, *b), dateKey, code, memo);
      if (type == "C") {
        ledger.line(state.EntryDeposit.isNegative() ? " Withdrawal  " : " Deposit  ",
                    state.EntryDeposit, false);
      } else if (type == "I") {
        if (!state.EntryInterest.isZero()) ledger.line(" Interest  ", state.EntryInterest, false);
        // The GST goes with costs paid, not with a refund of costs. A refund kept negative stays
        // a negative credit, as every other copy of the program writes it into a shared ledger.
        if (state.EntryExpenses > rt::Currency{})
          ledger.line(" Costs  ", state.EntryExpenses + state.EntryGst, true);
        else if (state.EntryExpenses.isNegative()) ledger.credit(" Costs  ", state.EntryExpenses);
      }
    }
    core::CommitMade(errors, [&] { batch.commit(); });
    return {Saved::done};
  } catch (...) {
    return Failed(errors);
  }
}

}  // namespace entry
