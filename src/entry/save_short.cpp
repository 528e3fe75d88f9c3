// Short sells: an open short sell is a parcel sold before it is bought; its buy-back fills in
// the purchase side, and a part bought back leaves the rest open as a short sell of its own.
#include "core/batch.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "entry/save_trading.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace entry {

namespace {

constexpr std::size_t kLotLength = core::TradingRecord::kLength;

}  // namespace

// Fills the sell side only; the purchase fields wait for BuyBack.
void AppendShortSell(Batch& batch, const core::State& state, const std::string& dateKey) {
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  const std::string code = EntryCodeUpper(state);
  // A short sell takes the parcel number the entry holds from the last purchase or search;
  // it counts nothing of its own and leaves that number for the next.
  const int parcel = state.EntryTransNo < 1 ? 1 : state.EntryTransNo;
  core::TradingRecord lot;
  lot.Code = code;
  lot.TransType = "Z";
  lot.TransNo = static_cast<std::int16_t>(parcel);
  lot.Units = state.EntryUnits;
  lot.SellDate = dateKey;
  lot.SellPrice = RoundThrough(rt::Currency::fromDouble(state.EntryPrice), state.PriceFormat);
  lot.SellCosts = state.EntryCosts;
  lot.SellGST = RoundThrough(state.EntryGst, state.CostFormat);
  lot.SellTotal = RoundThrough(state.EntryTotal, kTotalFormat);
  lot.SellAUC = RoundThrough(state.EntryAvgCost, state.UnitCostFormat);
  lot.SellIndex = RoundThrough(static_cast<double>(state.EntryIndex), "######.0#");
  FillLotDetails(lot, state, state.EntryBank);
  batch.append(path, kLotLength, lot.write());
}

// Every refusal comes before the first append or replace, so an answer of false leaves the batch
// as it was. Units equal to the lot's close the short sell; fewer split it in two.
bool BuyBack(Batch& batch, const core::State& state, core::ErrorHost& errors,
             const std::string& dateKey, std::int64_t record) {
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  const std::int64_t count = batch.count(path, kLotLength);
  core::TradingRecord lot;
  // Nothing is read for a number outside the file, so 0, meaning none chosen, goes straight to the
  // refusal below.
  if (record >= 1 && record <= count)
    lot = core::TradingRecord::read(batch.stored(path, kLotLength, record));
  // Only a short sell still open can be bought back.
  if (record < 1 || record > count || lot.TransType != "Z" || lot.Status == "X") {
    errors.showMessage("Unable to save this record - original short sell not selected", "");
    return false;
  }
  if (state.EntryUnits.isZero()) {
    errors.showMessage("You cannot buy back 0 units", "Short Sell Buy Back");
    return false;
  }
  if (state.EntryUnits > lot.Units) {
    errors.showMessage(
        "You are buying back more units than you short-sold. Enter 2 buy "
        "transactions - one for the short-sell buy back and one as a standard "
        "buy. ",
        "Short Sell Buy Back");
    return false;
  }
  if (state.EntryUnits < lot.Units) {
    // Say 1,000 units were sold short at 2.00 with a stored SellTotal of 1,980, and 400 are bought
    // back. The 600 still open are valued at 1,200, which leaves 780 as the sell total of the 400.
    // The sell costs and GST stay with the part bought back.
    const rt::Currency remainder = lot.Units - state.EntryUnits;
    const rt::Currency value = rt::Currency::fromDouble(remainder.toDouble() *
                                                        lot.SellPrice.toDouble());
    core::TradingRecord open;
    open.Code = lot.Code;
    open.TransType = "Z";
    // One higher than the parcel being closed, so the two pieces do not share a number.
    open.TransNo = static_cast<std::int16_t>(lot.TransNo + 1);
    open.Units = remainder;
    open.SellDate = lot.SellDate;
    open.SellPrice = lot.SellPrice;
    open.SellTotal = RoundThrough(value, kTotalFormat);
    // The divisor cannot be zero, as this branch is entered only when fewer units are bought back
    // than the lot holds.
    open.SellAUC = RoundThrough(open.SellTotal.toDouble() / remainder.toDouble(),
                                state.UnitCostFormat);
    open.SellIndex = lot.SellIndex;
    open.Memo = lot.Memo;
    open.BrokerNo = lot.BrokerNo;
    open.CertNo = lot.CertNo;
    open.BankNo = lot.BankNo;
    open.IndClass = lot.IndClass;
    batch.append(path, kLotLength, open.write());
    lot.Units = state.EntryUnits;
    // Takes the open part's value out of this lot, or the same proceeds would be counted in both
    // records.
    lot.SellTotal = lot.SellTotal - value;
  }
  // From here the record is an ordinary sold parcel, and a second attempt to buy it back fails the
  // "Z" test above.
  lot.TransType = "S";
  lot.BuyDate = dateKey;
  lot.BuyPrice = RoundThrough(state.EntryPrice, state.PriceFormat);
  lot.BuyCosts = state.EntryCosts;
  lot.BuyGST = RoundThrough(state.EntryGst, state.CostFormat);
  lot.BuyTotal = RoundThrough(state.EntryTotal, kTotalFormat);
  lot.BuyAUC = RoundThrough(state.EntryAvgCost, state.UnitCostFormat);
  lot.BuyIndex = RoundThrough(static_cast<double>(state.EntryIndex), "######.0#");
  // The buy-back is a single payment, so the instalment fields are emptied rather than left with
  // what the record held.
  lot.Inst2Date.clear();
  lot.Inst3Date.clear();
  lot.Inst2Price = lot.Inst3Price = 0;
  lot.Inst2Costs = lot.Inst2GST = lot.Inst3Costs = lot.Inst3GST = {};
  lot.InstInd.clear();
  // No index enters into this, so the capital gain and the plain gain are the same. In the example
  // above, a buy-back costing 700 gives 780 - 700 = 80.
  lot.CapitalGain = lot.SellTotal - state.EntryTotal;
  lot.GainLoss = lot.CapitalGain;
  // Written over the short sell's own record, while an open remainder has gone to the end of the
  // file.
  batch.replace(path, kLotLength, record, lot.write());
  return true;
}

}  // namespace entry
