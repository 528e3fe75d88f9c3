// The second and third instalments: each is paid on the initial purchase's own record, so the
// parcel's cost grows while its units stay.
#include "core/batch.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "entry/save_trading.h"

namespace entry {

bool PayInstalment(Batch& batch, const core::State& state, core::ErrorHost& errors,
                   const std::string& type, const std::string& dateKey, std::int64_t record) {
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  const std::int64_t count = batch.count(path, core::TradingRecord::kLength);
  // Record numbers start at 1, and FindFirstInst leaves 0 when no lot was chosen, so 0 is refused
  // here before the batch is touched.
  if (record < 1 || record > count) {
    errors.showMessage("There is a problem saving the instalment ", "Instalment");
    return false;
  }
  core::TradingRecord lot = core::TradingRecord::read(
      batch.stored(path, core::TradingRecord::kLength, record));
  // FindFirstInst looks for type "1" lots for a second instalment and type "2" for a third, so the
  // new type decides which instalment can find this lot next.
  lot.TransType = type;
  lot.InstInd.assign(1, 'I');
  // These references point into the lot, so the assignments below fill the chosen instalment's
  // fields; any type other than "2" lands in the third's.
  std::string& date = type == "2" ? lot.Inst2Date : lot.Inst3Date;
  float& price = type == "2" ? lot.Inst2Price : lot.Inst3Price;
  rt::Currency& costs = type == "2" ? lot.Inst2Costs : lot.Inst3Costs;
  rt::Currency& gst = type == "2" ? lot.Inst2GST : lot.Inst3GST;
  // A second instalment paid again starts the third afresh.
  if (type == "2") {
    lot.Inst3Date.clear();
    lot.Inst3Price = 0;
    lot.Inst3Costs = lot.Inst3GST = {};
  }
  date = dateKey;
  price = RoundThrough(state.EntryPrice, state.PriceFormat);
  costs = state.EntryCosts;
  gst = RoundThrough(state.EntryGst, state.CostFormat);
  const rt::Currency total = lot.BuyTotal + state.EntryTotal;
  lot.BuyTotal = RoundThrough(total, kTotalFormat);
  // The average uses the sum before rounding: 1000 plus 500 over 1000 units gives 1.5. A lot
  // without units gets 0 instead of a division by zero.
  lot.BuyAUC = lot.Units.isZero()
                   ? 0.0f
                   : RoundThrough(total.toDouble() / lot.Units.toDouble(), state.UnitCostFormat);
  lot.BuyIndex = RoundThrough(static_cast<double>(state.EntryIndex), "######.0#");
  // Only queued here; the caller has to commit the batch.
  batch.replace(path, core::TradingRecord::kLength, record, lot.write());
  return true;
}

}  // namespace entry
