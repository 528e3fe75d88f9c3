#pragma once
// The writer of a sale whose parcels were marked off: every marked parcel becomes a sold
// parcel carrying its share of the sale, a parcel sold in part is split, and the proceeds are
// posted once. The data-entry window and the options window both sell through it.
#include <cstdint>
#include <vector>

#include "entry/savers.h"
#include "platform/runtime/currency.h"

namespace entry {

// One marked row of the mark-off list: the parcel's record number in the trading file and
// the units taken from it.
struct MarkedParcel {
  std::int64_t record = 0;
  rt::Currency units;
};

// What the selling window hands over besides the entry variables: the units being sold as
// it reads them at SAVE and the average proceeds per unit it worked out for the whole sale
// (every parcel gets that same figure).
struct Sale {
  rt::Currency unitsSold;
  double averageProceeds = 0;
};

// Writes the sale of `marked` (list order) from the entry variables EntryCode, EntryDate,
// EntryPrice, EntryCosts, EntryGst, EntryTotal, EntryIndex and EntryBank. The sold pieces,
// the remainders of split parcels and the postings are written together or not at all: a row
// that names no parcel the sale can take (no such record, no units, more units than the parcel
// holds) refuses the whole sale, as the parcels written would no longer add up to the sale.
// The caller sorts the trading file, and the cash book when `cashBookChanged`.
Outcome SaveSale(core::State& state, core::ErrorHost& errors, const Shown& shown,
                 const std::vector<MarkedParcel>& marked, const Sale& sale);

}  // namespace entry
