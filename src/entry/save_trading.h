#pragma once
// The new parcel of an equity purchase, shared by the purchase save and the purchase of the
// units of a reinvested dividend.
#include <cstdint>
#include <string>

#include "core/batch.h"
#include "entry/savers.h"

namespace entry {
using core::Batch;
}  // namespace entry
namespace core {
struct TradingRecord;
}  // namespace core
namespace entry {

// Appends the entry as a new parcel of type `type` ("B" or "1") dated `dateKey`, with the
// index number `index` and the bank `bankNo`, to the trading file, and answers its parcel
// number: one more than the live parcels of the same code, type and date.
int AppendNewParcel(Batch& batch, const core::State& state, const std::string& type,
                    const std::string& dateKey, float index, const std::string& bankNo);

// An open short sell "Z" of the entry appended to the trading file, under the parcel number the
// entry holds (at least 1).
void AppendShortSell(Batch& batch, const core::State& state, const std::string& dateKey);

// The instalment `type` ("2" or "3") paid on the initial purchase at `record`; false (and
// nothing changed) when no initial purchase was chosen, which the person has been told.
bool PayInstalment(Batch& batch, const core::State& state, core::ErrorHost& errors,
                   const std::string& type, const std::string& dateKey, std::int64_t record);

// The short sell at `record` bought back by the entry dated `dateKey`; false (and nothing
// changed) when it cannot be, which the person has been told.
bool BuyBack(Batch& batch, const core::State& state, core::ErrorHost& errors,
             const std::string& dateKey, std::int64_t record);

// The entry's details, bank and industry class, as every new lot keeps them.
void FillLotDetails(core::TradingRecord& lot, const core::State& state, const std::string& bankNo);

// The units as the particulars show them: a leading blank for a number that is not negative.
std::string ParticularsUnits(const core::State& state);

}  // namespace entry
