#pragma once
// The savers of the data-entry window: each turns the entry variables that SAVE has set
// (EntryCode, EntryDate as typed, EntryType, EntryBank, the figures ...) into stored records
// with all their postings (cash book and audit list in cash-book mode, else the bank ledger
// line), or writes nothing at all. A save touches several files; they are written as one
// batch, so a failure part way leaves every file as it was.
//
// Results: `done` is the only answer after which SAVE may sort, clear the entry and show
// "SAVED". `refused` means the entry cannot be saved as it stands (a bank that is not one of
// the mode, an amount too large to store, a transaction kind not handled here); the saver has
// already said why through errors.showMessage(text, title) and nothing was written.
// `failed` means a file could not be read or written; the saver has reported it through
// core::ShowError and nothing was written. In both cases the entry stays on screen.
//
// `cashBookChanged` is set when cash-book lines were appended: SAVE then runs SortCashBook.
//
// What the savers need of the window besides the entry variables comes in `Shown`.
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "core/state.h"

namespace entry {

enum class Saved { done, refused, failed };

struct Shown {
  bool bankBox = false;          // the bank box Text20 is visible in the layout saved
  bool shortSellTicked = false;  // Check2 ticked (ShortSellTicked -1)
  // The initial purchase a second or third instalment updates, and the open short sell a
  // buy-back closes: record numbers in the trading file, 0 when none was chosen.
  std::int64_t instalmentRecord = 0;
  std::int64_t shortSellRecord = 0;
};

struct Outcome {
  Saved saved = Saved::refused;
  bool cashBookChanged = false;
};

// A purchase "B" (a new parcel) or the initial instalment "1"; a second or third instalment
// "2"/"3", which updates its initial purchase (shown.instalmentRecord) in place; an open short
// sell "Z"; the buy-back of a short sell ("B" or "1" with shown.shortSellTicked), which turns
// the short sell shown.shortSellRecord into a sold parcel and leaves any units not bought back
// open. SAVE has set EntryIndex; the parcel number of a new parcel is left in EntryTransNo,
// which an open short sell takes as its own.
Outcome SaveTrading(core::State& state, core::ErrorHost& errors, const Shown& shown);

// A dividend "D". With state.DividendReinvest true it is a reinvested dividend and one unit:
// the dividend record with bank "227", its postings, the purchase lot of the reinvested units
// (EntryUnits, EntryPrice, EntryTotal; its index worked out from the dividend's date by the
// purchase rule) and that lot's posting are written together or not at all, so SAVE calls no
// SaveTrading for it; after `done` SAVE sorts the dividends and, for a reinvestment, the
// trading file too.
Outcome SaveDividend(core::State& state, core::ErrorHost& errors, const Shown& shown);

// A deposit or withdrawal "C", or interest and expenses "I".
Outcome SaveDeposit(core::State& state, core::ErrorHost& errors, const Shown& shown);

// A property purchase "A", disposal "X", rent "R" or expenses "E".
Outcome SaveProperty(core::State& state, core::ErrorHost& errors, const Shown& shown);

// The CPI index number of an equity lot of type `type` (trimmed, upper case) dated `dateKey`
// ("yyyymmdd"): after 20/9/1999 none for a purchase "B" and 123.4 for the other equity types;
// up to that day the index number of the date's quarter, 0 when the list has none. Reads the
// index numbers list, which throws when it cannot be read.
float EquityLotIndex(const core::State& state, std::string_view type, std::string_view dateKey);

}  // namespace entry
