#pragma once
// The new parcel of an equity purchase, shared by the purchase save and the purchase of the
// units of a reinvested dividend.
#include <string>

#include "entry/savers.h"

namespace entry {

class Batch;

// Appends the entry as a new parcel of type `type` ("B" or "1") dated `dateKey`, with the
// index number `index` and the bank `bankNo`, to the trading file, and answers its parcel
// number: one more than the live parcels of the same code, type and date.
int AppendNewParcel(Batch& batch, const core::State& state, const std::string& type,
                    const std::string& dateKey, float index, const std::string& bankNo);

// The units as the particulars show them: a leading blank for a number that is not negative.
std::string ParticularsUnits(const core::State& state);

}  // namespace entry
