#pragma once
// The dividend list of the selective lists window: one row per dividend of DividendSourceFile
// below the heading row of the dividend grid, a " Total:" row after each code in the History
// list, a "TOTALS" row closing the list; the Date Order list keeps to the period when it is
// shown for one.
#include "platform/runtime/currency.h"

namespace core {
struct DividendRecord;
struct State;
}  // namespace core

namespace selective {

struct ListRun;

// The dividend a row shows: franked + unfranked - withholding tax + each extended amount whose
// include flag reads as 1 (the imputed credit never).
rt::Currency SelectiveDividend(const core::DividendRecord& r, const core::State& state);

// Fills ListRun::dividends. Records marked "X" are neither listed nor summed; the Item column
// keeps each record's number in the source, so they leave a gap. A missing source reads as
// empty and is not created; an empty one says "No Dividend data for " once per window. A
// failure is reported once and the rows written before it stay.
void LoadSelectiveDividends(ListRun& run);

}  // namespace selective
