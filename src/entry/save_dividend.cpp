/*
 * Stores a dividend entry as one record and queues its money side in the same batch: cash-book
 * entries when CashBookMode is -1, otherwise one bank-ledger line if a ledger bank applies. A
 * reinvested dividend also becomes a new buy lot, with account 227 standing between the dividend's
 * parts and the purchase. DividendEntries builds the entries for the parts, SaveDividend adds the
 * one for the purchase, and the commit comes last, so an exception while the records are being
 * built commits nothing.
 */
#include "core/batch.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "entry/save_trading.h"
#include "entry/savers.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace entry {

namespace {

constexpr std::int32_t kReinvestAccount = 227;

// The extended amounts whose heading adds them to the dividend total: posted as a trust
// distribution whether or not the extended boxes are shown.
rt::Currency TrustDistribution(const core::State& state) {
  rt::Currency sum;
  for (std::size_t i = 0; i < state.EntryExtendedAmounts.size(); ++i)
    if (rt::val(state.ExtendedDividendHeadings[i][1]) == 1) sum += state.EntryExtendedAmounts[i];
  return sum;
}

// The parts of the dividend moved into account `into` (a bank, or the reinvestment account,
// which takes no withholding tax), each only when above 0.
std::vector<CashEntry> DividendEntries(const core::State& state, std::int32_t into,
                                       const std::string& code) {
  const bool reinvested = into == kReinvestAccount;
  auto label = [&](const char* own) {
    return code + (reinvested ? " -  Dividend reinvestment " : own);
  };
  // With no trust amount, franked 70, unfranked 30 and withholding tax 5 into bank 101 give debit
  // 101 credit 220 for 70, debit 101 credit 222 for 30, and debit 224 credit 101 for 5: the bank
  // rises by 95.
  std::vector<CashEntry> entries;
  auto part = [&](rt::Currency amount, CashEntry entry) {
    if (amount > rt::Currency{}) entries.push_back(entry);
  };
  part(state.EntryFranked, {into, 220, state.EntryFranked, label(" -  Fully franked div "), false});
  part(state.EntryUnfranked, {into, 222, state.EntryUnfranked, label(" -  Unfranked div "), false});
  if (!reinvested)
    part(state.EntryWithholdingTax,
         {224, into, state.EntryWithholdingTax, label(" - Withholding Tax"), true});
  const rt::Currency trust = TrustDistribution(state);
  part(trust, {into, 225, trust, label(" -  Trust distribution"), false});
  return entries;
}

}  // namespace

Outcome SaveDividend(core::State& state, core::ErrorHost& errors, const Shown& shown) {
  const bool reinvested = state.DividendReinvest;
  BankChoice bank;
  // Account 227 lies outside 101 to 199, so the cash-book check would refuse it; a reinvestment
  // skips that check.
  if (reinvested) bank.number = kReinvestAccount;
  else if (!CheckEntryBank(state, shown, errors, bank)) return {};
  try {
    const std::string code = EntryCodeUpper(state);
    const std::string dateKey = EntryDateKey(state);

    core::DividendRecord record;
    record.Status = " ";
    record.Code = code;
    record.DivDate = dateKey;
    record.DivType = rt::trim(state.EntryType);
    record.Memo = state.EntryMemo;
    record.Franked = state.EntryFranked;
    record.Unfranked = state.EntryUnfranked;
    record.WithholdingTax = state.EntryWithholdingTax;
    record.ImputedCredit = state.EntryImputedCredit;
    record.ExtendedAmounts = state.EntryExtendedAmounts;
    record.BankNo = reinvested ? "227" : rt::trim(state.EntryBank);
    record.FormatMark = "8";
    Batch batch({state.PortfolioDataFolder});
    batch.append(state.PortfolioDataFolder + state.DividendFileName, core::DividendRecord::kLength,
                 record.write());

    Outcome outcome{Saved::done};
    std::vector<CashEntry> entries;
    if (state.CashBookMode == -1) {
      if (reinvested || IsCashBookBank(bank.number)) {
        entries = DividendEntries(state, bank.number, code);
        // An entry with only imputed credit yields no cash-book entries, so the caller is not told
        // to sort the cash book.
        outcome.cashBookChanged = !entries.empty();
      }
    } else if (const auto b = reinvested ? std::nullopt : LedgerBank(state, shown, bank)) {
      AppendLedgerLine(batch, LedgerPath(state, *b), dateKey, code + "    Dividend",
                       state.EntryDividendTotal, false);
    }

    int parcel = 0;
    if (reinvested) {
      // The lot takes the index number a purchase of the dividend's date would take, not
      // whatever the last equity entry left behind.
      parcel = AppendNewParcel(batch, state, "B", dateKey, EquityLotIndex(state, "B", dateKey),
                               "227");
      // The parts debited 227 above; this credits it with the lot's total. Parts of 100 and a
      // total of 98 leave 2 in the account.
      if (state.CashBookMode == -1) {
        entries.push_back({530, kReinvestAccount, state.EntryTotal,
                           " Dividend reinvestment  " + ParticularsUnits(state) + "   " + code,
                           true});
        outcome.cashBookChanged = true;
      }
    }
    // Called for a cash-book bank even with no entries, because PostToCashBook also makes sure
    // both files exist.
    if (!entries.empty() || (state.CashBookMode == -1 && IsCashBookBank(bank.number)))
      PostToCashBook(batch, state, dateKey, entries);
    core::CommitMade(errors, [&] { batch.commit(); });
    // Set after the commit step, so an exception before it leaves the entry's transaction number
    // as it was.
    if (reinvested) state.EntryTransNo = parcel;
    return outcome;
  } catch (...) {
    return Failed(errors);
  }
}

}  // namespace entry
