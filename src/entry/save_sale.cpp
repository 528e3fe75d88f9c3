/*
 * Turns every marked parcel into a sold one, splits those sold only in part and posts the proceeds
 * once. Figures common to the whole sale are worked out first; the loop then checks each mark
 * against its stored record, gives it its share of costs and GST, and queues the result in the
 * batch. Postings and the commit come after the last mark, so a refusal at a later parcel also
 * abandons the parcels queued before it.
 */
#include "entry/save_sale.h"

#include <optional>
#include <string>
#include <vector>

#include "core/batch.h"
#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "framework/capital_gains.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace entry {

namespace {

constexpr std::size_t kLotLength = core::TradingRecord::kLength;

// An amount per unit, 0 where there is nothing to share.
double Rate(rt::Currency amount, rt::Currency units) {
  // Zero units must be caught here, as the division below would otherwise give no usable rate.
  if (amount.isZero() || units.isZero()) return 0;
  return amount.toDouble() / units.toDouble();
}

// Costs of 30 on 1,500 units make a rate of 0.02, so a parcel of 500 units carries 10. The rate
// stays a double, and only the share becomes Currency.
rt::Currency Share(rt::Currency units, double rate) {
  return rt::Currency::fromDouble(units.toDouble() * rate);
}

// A parcel already sold ("S") and an open short sell ("Z") fail this test and cannot be marked
// off.
bool IsHeldType(const std::string& type) {
  return type == "B" || type == "1" || type == "2" || type == "3";
}

// The purchase side of `units` of a parcel, its amounts shared by units from the parcel's own.
void SharePurchase(core::TradingRecord& piece, const core::TradingRecord& parcel,
                   rt::Currency units) {
  // The rates rest on the whole parcel's units, not on the piece's. With 1,000 units held and
  // BuyCosts of 50, a piece of 400 gets 20 and the remaining 600 get 30.
  const rt::Currency held = parcel.Units;
  piece.Units = units;
  piece.BuyCosts = Share(units, Rate(parcel.BuyCosts, held));
  piece.BuyGST = Share(units, Rate(parcel.BuyGST, held));
  piece.Inst2Costs = Share(units, Rate(parcel.Inst2Costs, held));
  piece.Inst2GST = Share(units, Rate(parcel.Inst2GST, held));
  piece.Inst3Costs = Share(units, Rate(parcel.Inst3Costs, held));
  piece.Inst3GST = Share(units, Rate(parcel.Inst3GST, held));
}

// Units at the instalments' prices paid so far, with every cost and GST of the purchase.
void PurchaseTotal(core::TradingRecord& piece) {
  // With 600 units at a BuyPrice of 1.50, a second instalment of 0.50 and costs of 30, the total
  // is 600 x 2.00 + 30 = 1,230.
  const float price = piece.BuyPrice + piece.Inst2Price + piece.Inst3Price;
  piece.BuyTotal = rt::Currency::fromDouble(piece.Units.toDouble() * price) + piece.BuyCosts +
                   piece.BuyGST + piece.Inst2Costs + piece.Inst2GST + piece.Inst3Costs +
                   piece.Inst3GST;
}

// The unsold part of a parcel, appended as a live parcel of its own.
core::TradingRecord Remainder(const core::TradingRecord& parcel, rt::Currency units) {
  // Only the purchase side is carried over. The sell fields, the gains and Status keep the values
  // of a fresh record, which is what leaves this piece open to a later sale.
  core::TradingRecord r;
  r.Code = parcel.Code;
  r.TransType = parcel.TransType;
  r.TransNo = parcel.TransNo;
  r.BuyDate = parcel.BuyDate;
  r.BuyPrice = parcel.BuyPrice;
  // Type "2" has a second instalment to copy and type "3" has both; for the other types the
  // instalment dates and prices stay as a fresh record has them.
  if (parcel.TransType == "2" || parcel.TransType == "3") {
    r.Inst2Date = parcel.Inst2Date;
    r.Inst2Price = parcel.Inst2Price;
  }
  if (parcel.TransType == "3") {
    r.Inst3Date = parcel.Inst3Date;
    r.Inst3Price = parcel.Inst3Price;
  }
  SharePurchase(r, parcel, units);
  // SharePurchase has shared out the costs of all the instalments, so those that do not belong to
  // this type are cleared here, before PurchaseTotal would add them in.
  if (parcel.TransType != "2" && parcel.TransType != "3") r.Inst2Costs = r.Inst2GST = {};
  if (parcel.TransType != "3") r.Inst3Costs = r.Inst3GST = {};
  PurchaseTotal(r);
  // An average and an index do not depend on how many units are left, so both are copied whole,
  // unlike the costs above.
  r.BuyAUC = parcel.BuyAUC;
  r.BuyIndex = parcel.BuyIndex;
  r.Memo = parcel.Memo;
  r.BrokerNo = parcel.BrokerNo;
  r.CertNo = parcel.CertNo;
  r.BankNo = parcel.BankNo;
  r.InstInd = parcel.InstInd;
  r.IndClass = parcel.IndClass;
  r.FormatMark = "8";
  return r;
}

// Worked out once in SaveSale and then the same for every parcel of the sale.
struct SaleFigures {
  std::string dateKey;
  rt::Currency price;  // as stored
  double costRate = 0, gstRate = 0;
  float average = 0;
  float index = 0;
  bool oneParcel = false;
};

// The purchase side of `lot` must already be cut down to `units`, because the gain is taken
// against its BuyTotal.
void WriteSaleFields(const core::State& state, const SaleFigures& sale, core::TradingRecord& lot,
                     rt::Currency units) {
  rt::Currency costs = state.EntryCosts, gst = state.EntryGst;
  // A single parcel takes the typed costs and GST as they are, so nothing is lost by dividing and
  // multiplying again. Several parcels each take a share by units.
  if (!sale.oneParcel) {
    costs = sale.costRate == 0 ? rt::Currency() : Share(units, sale.costRate);
    gst = sale.gstRate == 0 ? rt::Currency() : Share(units, sale.gstRate);
  }
  lot.TransType = "S";
  lot.SellDate = sale.dateKey;
  lot.SellPrice = sale.price;
  lot.SellCosts = RoundThrough(costs, state.CostFormat);
  lot.SellGST = RoundThrough(gst, state.CostFormat);
  // The gross uses the price as typed; the rounded price is only what SellPrice stores. For 500
  // units at 2.00 with costs of 10 and GST of 1, SellTotal is 1,000 - 11 = 989, and against a
  // BuyTotal of 800 the gain is 189.
  const rt::Currency gross = rt::Currency::fromDouble(units.toDouble() * state.EntryPrice);
  lot.SellTotal = RoundThrough(gross - (lot.SellCosts + lot.SellGST), kTotalFormat);
  lot.SellAUC = sale.average;
  lot.GainLoss = RoundThrough(lot.SellTotal - lot.BuyTotal, kTotalFormat);
  // A parcel bought after the freeze date has no indexing, so its capital gain is simply its gain.
  // The date key is yyyymmdd, so its number compares in date order.
  if (rt::val(lot.BuyDate) > reports::kFreezeDate) {
    lot.SellIndex = 0;
    lot.CapitalGain = lot.GainLoss;
    return;
  }
  lot.SellIndex = sale.index;
  bool exception = false;
  // Both totals, both indexes and the plain gain are handed in, so they have to be set before this
  // call.
  reports::CalcCapitalGain(state, lot.BuyDate, lot.SellDate, lot.BuyIndex, lot.SellIndex,
                           lot.BuyTotal, lot.SellTotal, lot.GainLoss, lot.CapitalGain, exception,
                           lot.Memo);
}

// Every amount the sale stores is below the stored amounts' limit: the figures the sale works
// out itself (its total, the gain, the sold share and the rest of a split parcel) as well as
// those typed.
bool SoundLot(const core::TradingRecord& r) {
  for (const rt::Currency a :
       {r.Units, r.BuyCosts, r.BuyGST, r.Inst2Costs, r.Inst2GST, r.Inst3Costs, r.Inst3GST,
        r.BuyTotal, r.SellPrice, r.SellCosts, r.SellGST, r.SellTotal, r.CapitalGain, r.GainLoss})
    if (!core::SoundAmount(a)) return false;
  return true;
}

}  // namespace

Outcome SaveSale(core::State& state, core::ErrorHost& errors, const Shown& shown,
                 const std::vector<MarkedParcel>& marked, const Sale& sale) {
  BankChoice bank;
  if (!CheckEntryBank(state, shown, errors, bank)) return {};
  try {
    // The optional lets a refusal drop the batch before its message is shown. `batch` refers into
    // it, so a reset must be followed by a return.
    std::optional<Batch> held(std::in_place, std::vector<std::string>{state.PortfolioDataFolder});
    Batch& batch = *held;
    const std::string path = state.PortfolioDataFolder + state.EquityFileName;
    // Taken before anything is appended, so a mark can never name a remainder made by this same
    // sale.
    const std::int64_t count = batch.count(path, kLotLength);
    const std::string code = EntryCodeUpper(state);

    SaleFigures figures;
    figures.dateKey = EntryDateKey(state);
    figures.price = RoundThrough(rt::Currency::fromDouble(state.EntryPrice), state.PriceFormat);
    // These are rates per unit of the whole sale; the shares come back to the typed amounts when
    // the marked units add up to unitsSold.
    figures.costRate = Rate(state.EntryCosts, sale.unitsSold);
    figures.gstRate = Rate(state.EntryGst, sale.unitsSold);
    figures.average = RoundThrough(sale.averageProceeds, state.UnitCostFormat);
    figures.index = RoundThrough(static_cast<double>(state.EntryIndex), "######.0#");
    figures.oneParcel = marked.size() == 1;

    const long saleDay = core::DateKeyNumber(figures.dateKey);
    // Record numbers start at 1, hence the extra slot. A parcel marked twice is refused, since its
    // second replacement would overwrite the first.
    std::vector<bool> taken(static_cast<std::size_t>(count) + 1, false);
    for (const MarkedParcel& m : marked) {
      // The range tests come first because they guard the index into `taken`.
      bool fits = m.record >= 1 && m.record <= count && m.units > rt::Currency() &&
                  !taken[static_cast<std::size_t>(m.record)];
      core::TradingRecord lot;
      if (fits) {
        lot = core::TradingRecord::read(batch.stored(path, kLotLength, m.record));
        fits = lot.Status != "X" && rt::trim(lot.Code) == code &&
               IsHeldType(rt::trim(lot.TransType)) && m.units <= lot.Units &&
               core::BoughtBy(lot.BuyDate, saleDay);
      }
      if (!fits) {
        held.reset();  // no other save waits while the person reads
        errors.showMessage(
            "The parcels marked off no longer match the trading file: nothing "
            "was saved",
            "Mark Off");
        return {};
      }
      taken[static_cast<std::size_t>(m.record)] = true;
      std::optional<core::TradingRecord> rest;
      if (m.units != lot.Units) {
        // The rest is made while `lot` still holds the whole parcel. With 400 of 1,000 units
        // marked, `rest` gets 600, and `lot` is then cut to 400 with its BuyTotal worked out
        // afresh.
        rest = Remainder(lot, lot.Units - m.units);
        const core::TradingRecord whole = lot;
        SharePurchase(lot, whole, m.units);
        PurchaseTotal(lot);
      }
      WriteSaleFields(state, figures, lot, m.units);
      if (!SoundLot(lot) || (rest && !SoundLot(*rest))) {
        held.reset();
        errors.showMessage(std::string(core::kAmountTooLarge), "Data Entry");
        return {};
      }
      // The rest goes to the end and the sold piece keeps its record number, so the numbers of the
      // marks still to come do not shift.
      if (rest) batch.append(path, kLotLength, rest->write());
      batch.replace(path, kLotLength, m.record, lot.write());
    }

    Outcome outcome{Saved::done};
    const std::string particulars = "Sold  " + rt::str(sale.unitsSold) + "   " + code;
    // The proceeds go to the cash book or to the bank ledger, not both, as one entry of EntryTotal
    // however many parcels were sold.
    if (state.CashBookMode == -1) {
      if (IsCashBookBank(bank.number)) {
        PostToCashBook(batch, state, figures.dateKey,
                       {{bank.number, 230, state.EntryTotal, particulars, false}});
        outcome.cashBookChanged = true;
      }
    } else if (const auto b = LedgerBank(state, shown, bank)) {
      AppendLedgerLine(batch, LedgerPath(state, *b), figures.dateKey, particulars, state.EntryTotal,
                       false);
    }
    core::CommitMade(errors, [&] { batch.commit(); });
    return outcome;
  } catch (...) {
    return Failed(errors);
  }
}

}  // namespace entry
