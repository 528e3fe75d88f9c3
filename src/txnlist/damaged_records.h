#pragma once
// Records of the trading and dividend files that no window wrote: an amount at or past the
// amount limit or a date that is no date. The lists show what can be read of them (the damaged
// amounts blank, counted in no total) and a save keeps their bytes unless their cells are
// typed afresh or their rows deleted.
#include <cstdint>
#include <string>
#include <vector>

#include "core/damage.h"
#include "core/records.h"

namespace txnlist {

// Makes a record what a list shows and adds of it: each damaged amount reads as 0. Notes the
// damage of record `item` in `damage` and gives the (1-based) columns of the damaged amounts.
// In place: a list of 100,000 records checks each as it reads it, with no copy made.
std::vector<int> SoundTrading(core::TradingRecord& r, std::int64_t item,
                              std::vector<core::Damage>& damage);
std::vector<int> SoundDividend(core::DividendRecord& r, std::int64_t item,
                               std::vector<core::Damage>& damage);

// Empties the cells (cells[i] for column i + 1) of the damaged amounts.
void BlankDamaged(std::vector<std::string>& cells, const std::vector<int>& blank);

}  // namespace txnlist
