#pragma once
// The stored side of the option entry: saving one option transaction with everything it
// changes (the new option record, the open count of the contract it closes, the share purchase
// of an exercise that buys shares, the postings of its money), the open contracts a closing
// transaction may close, and the expiry of open contracts. Each writes all its files, sorts
// included, or none of them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/savers.h"

namespace options {

// The two-letter types, by their group.
bool IsOpeningType(std::string_view type);   // CB PB WC WP
bool IsClosingType(std::string_view type);   // CS PS BC BP
bool IsExerciseType(std::string_view type);  // CE PE EC EP
// The opening type a closing or exercise type closes ("CS" -> "CB"); empty for other types.
std::string OpeningTypeClosed(std::string_view type);
// Whether an opening record of `recordCode` may be closed by a `type` entered under
// `entryCode`: buy-backs match on the share (the first three letters), the others on the
// whole option code.
bool CodeMatches(std::string_view type, std::string_view recordCode, std::string_view entryCode);

// What SAVE hands over besides the entry variables.
struct OptionSave {
  // The record number of the original contract picked in the open contracts list (closing
  // and exercise types); 0 when none was picked.
  std::int64_t chosenRecord = 0;
  bool bankBox = false;  // the bank box is shown
  // A Yes/No question; true for Yes.
  std::function<bool(const std::string& text, const std::string& title)> confirm;
  // Every check and question, and nothing written: whether the save would be done.
  bool dryRun = false;
};

// Saves the option transaction the entry variables describe (EntryType, EntryCode, EntryDate,
// EntryExpiryDate, EntryStrikePrice, EntryReference, EntryUnits, EntryPrice, EntryCosts,
// EntryGst, EntryTotal, EntryAvgCost, EntryUnitsPerContract, EntryTotalUnits,
// EntryAvgUnitCost, EntryBroker, EntryMemo, EntryBank, EntryOrigContractNo). The options
// file is sorted in the same write, the trading file after an exercise that buys shares, and
// the cash book after a posting. `done` leaves the link number in EntryTransNo; `refused`
// has said why, and `focus` names the box the person is sent back to.
struct OptionOutcome {
  enum class Focus { none, contracts, original };
  entry::Saved saved = entry::Saved::refused;
  Focus focus = Focus::none;
};
OptionOutcome SaveOptionTransaction(core::State& state, core::ErrorHost& errors,
                                    const OptionSave& save);

// One open contract as the open contracts list shows it.
struct OpenContract {
  std::int64_t record = 0;
  core::OptionRecord option;
};
// The live opening records with contracts open that `type` may close under `code` (trimmed,
// upper case), in file order; with an empty `type` every live opening record with contracts
// open, of `code` or, when `code` is blank, of every code. Reads the options file once.
std::vector<OpenContract> OpenContracts(const core::State& state, std::string_view type,
                                        std::string_view code);

// Closes the open contracts at `records` (record numbers of the options file) as expired:
// each live opening record with contracts open gets open 0 and an expiry record (CX, PX, WX)
// appended; the file is then sorted. Other numbers are passed over. Answers the expiry
// records written; throws what reading or writing throws, and then the file is as it was.
int SaveExpired(const core::State& state, const std::vector<std::int64_t>& records);

// The stored key "yyyymmdd" of an expiry date kept as "d/m/yy" text (two-digit years 30-99
// are 19xx, 00-29 20xx); empty when the text is no date.
std::string ExpiryKey(std::string_view expiry);

// What a date box's text that is not taken as a date is refused with, under "Incorrect Date
// Format ": nothing typed, separators other than two, or two that separate no real day.
std::string DateRefusal(std::string_view text);

// The options file of the open portfolio.
std::string OptionsPath(const core::State& state);

}  // namespace options
