/*
 * Saves the equity entries that are not ordinary sales: purchases, instalments, short sells and
 * their buy-backs. SaveTrading picks one writer by type, and that writer queues its change to the
 * trading file in a shared batch. The matching cash-book or ledger posting joins the same batch,
 * and one commit writes them all. New parcels are numbered by counting the matching lots on file,
 * which relies on that file being in code order.
 */
#include "entry/save_trading.h"

#include <limits>
#include <optional>
#include <vector>

#include "core/batch.h"
#include "core/file_number.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "framework/capital_gains.h"
#include "framework/cpi.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace entry {

namespace {

// The lots already on file with this code, type and buy date. The file is kept in code order,
// so the scan ends at the first code that sorts after the entry's. A lot marked for removal
// still counts until the sort drops it, so the new lot never takes a number a live one holds.
std::int64_t ParcelsOfTheDay(Batch& batch, const std::string& path, const std::string& code,
                             const std::string& type, const std::string& dateKey) {
  // The type and date must match as well as the code, so a "1" and a "B" bought on the same day
  // are counted apart.
  std::int64_t found = 0;
  const std::int64_t count = batch.count(path, core::TradingRecord::kLength);
  for (std::int64_t n = 1; n <= count; ++n) {
    const core::TradingRecord lot = core::TradingRecord::read(
        batch.stored(path, core::TradingRecord::kLength, n));
    const std::string lotCode = rt::trim(lot.Code);
    // Without this stop the result would be the same on a sorted file, only slower; on an unsorted
    // file it could miss lots and give out a number already used.
    if (rt::compareBinary(lotCode, code) > 0) break;
    if (lotCode == code && lot.TransType == type && lot.BuyDate == dateKey) ++found;
  }
  return found;
}

// The class comes from the shared codes list: one no lot can hold is no class, as a text that
// is no number is.
std::int32_t IndustryClass(const std::string& industry) {
  // A blank or unreadable text gives no number, and the class is then stored as 0 instead of
  // stopping the save.
  const auto number = core::TypedNumber(rt::trim(industry), core::NumberField::Long);
  return number ? rt::clng(*number) : 0;
}

}  // namespace

float EquityLotIndex(const core::State& state, std::string_view type, std::string_view dateKey) {
  // The keys are yyyymmdd text, so comparing them as text compares them by date. The freeze day
  // itself falls through to the lookup.
  if (dateKey > reports::kFreezeDateKey) return type == "B" ? 0.0f : reports::kFrozenIndex;
  float index = 0;
  // `index` starts at 0 and keeps that value when the list has no number for the date.
  reports::IndexNumbers::cached(state).find(dateKey, index);
  return index;
}

std::string ParticularsUnits(const core::State& state) { return rt::str(state.EntryUnits); }

void FillLotDetails(core::TradingRecord& lot, const core::State& state, const std::string& bankNo) {
  lot.Memo = rt::trim(state.EntryMemo);
  lot.BrokerNo = rt::trim(state.EntryBroker);
  lot.CertNo = rt::trim(state.EntryReference);
  lot.BankNo = rt::trim(bankNo);
  lot.IndClass = IndustryClass(state.EntryIndustry);
}

int AppendNewParcel(Batch& batch, const core::State& state, const std::string& type,
                    const std::string& dateKey, float index, const std::string& bankNo) {
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  const std::string code = EntryCodeUpper(state);
  // With two matching lots on file the new one becomes parcel 3; with none it is parcel 1.
  const std::int64_t parcel = ParcelsOfTheDay(batch, path, code, type, dateKey) + 1;
  // TransNo is a 16-bit field, so a number above 32,767 would wrap in the cast below. In
  // SaveTrading the throw reaches the catch before anything is committed.
  if (parcel > std::numeric_limits<std::int16_t>::max())
    throw rt::Error(rt::Error::Overflow, "Overflow");

  core::TradingRecord lot;
  lot.Code = code;
  lot.TransType = type;
  lot.TransNo = static_cast<std::int16_t>(parcel);
  lot.BuyDate = dateKey;
  lot.Units = state.EntryUnits;
  lot.BuyPrice = RoundThrough(state.EntryPrice, state.PriceFormat);
  lot.BuyCosts = state.EntryCosts;
  lot.BuyGST = RoundThrough(state.EntryGst, state.CostFormat);
  lot.BuyTotal = RoundThrough(state.EntryTotal, kTotalFormat);
  lot.BuyAUC = RoundThrough(state.EntryAvgCost, state.UnitCostFormat);
  lot.BuyIndex = RoundThrough(static_cast<double>(index), "######.0#");
  FillLotDetails(lot, state, bankNo);
  if (type == "1") lot.InstInd.assign(1, 'I');
  batch.append(path, core::TradingRecord::kLength, lot.write());
  return static_cast<int>(parcel);
}

Outcome SaveTrading(core::State& state, core::ErrorHost& errors, const Shown& shown) {
  // Upper case and trimmed here, so the comparisons below and the stored TransType see one
  // spelling.
  const std::string type = rt::upper(rt::trim(state.EntryType));
  const bool instalment = type == "2" || type == "3";
  if (type != "B" && type != "1" && !instalment && type != "Z") {
    errors.showMessage("This transaction type cannot be saved as a trading transaction",
                       "Data Entry");
    return {};
  }
  BankChoice bank;
  if (!CheckEntryBank(state, shown, errors, bank)) return {};
  try {
    const std::string dateKey = EntryDateKey(state);
    // Held in an optional so that `refuse` can let the folder go before the person is shown
    // anything. `batch` is not usable after that, which is why each use of `refuse` returns at
    // once.
    std::optional<Batch> held(std::in_place, std::vector<std::string>{state.PortfolioDataFolder});
    Batch& batch = *held;
    // A refusal over what was read is told once the folder is let go.
    HeldMessages refusal;
    auto refuse = [&]() -> Outcome {
      held.reset();
      refusal.showOn(errors);
      return {};
    };
    // Stays 0 unless a new parcel is appended, which is how the end of the save knows whether
    // there is a number to keep.
    int parcel = 0;
    // The order of the tests matters: the short-sell tick is looked at only after "2", "3" and "Z"
    // are ruled out, so it affects only "B" and "1".
    if (instalment) {
      if (!PayInstalment(batch, state, refusal, type, dateKey, shown.instalmentRecord))
        return refuse();
    } else if (type == "Z") {
      AppendShortSell(batch, state, dateKey);
    } else if (shown.shortSellTicked) {
      if (!BuyBack(batch, state, refusal, dateKey, shown.shortSellRecord)) return refuse();
    } else {
      parcel = AppendNewParcel(batch, state, type, dateKey, state.EntryIndex, state.EntryBank);
    }

    Outcome outcome{Saved::done};
    const std::string code = EntryCodeUpper(state);
    const std::string units = ParticularsUnits(state) + "   " + code;
    // A short sell brings money in; every other trading entry pays it out.
    const bool paidOut = type != "Z";
    // In cash-book mode a bank outside the cash book gets no posting, but the trading record is
    // still saved.
    if (state.CashBookMode == -1) {
      if (IsCashBookBank(bank.number)) {
        const std::string label = type == "B"   ? " Bought  "
                                  : type == "Z" ? " Sold Short "
                                                : " Instalment " + type + "    ";
        // The bank is the second account when money is paid out and the first when it comes in, as
        // for a short sell.
        CashEntry entry{530, bank.number, state.EntryTotal, label + units, true};
        if (!paidOut) entry = {bank.number, 230, state.EntryTotal, label + units, false};
        PostToCashBook(batch, state, dateKey, {entry});
        outcome.cashBookChanged = true;
      }
    } else if (const auto b = LedgerBank(state, shown, bank)) {
      const std::string label = type == "B"   ? " Bought  "
                                : type == "Z" ? " Sold Short "
                                              : " Instalment  ";
      AppendLedgerLine(batch, LedgerPath(state, *b), dateKey, label + units, state.EntryTotal,
                       paidOut);
    }
    core::CommitMade(errors, [&] { batch.commit(); });
    // Set after the commit, so a save that throws earlier leaves the old number. A later short
    // sell takes this number as its own.
    if (parcel > 0) state.EntryTransNo = parcel;
    return outcome;
  } catch (...) {
    return Failed(errors);
  }
}

}  // namespace entry
