#pragma once
// Data clearance of a portfolio's transaction files, one file a step: the records a date range
// clears are marked, balances are carried forward as "B/Fwd" records (deposits, property), the
// file is packed in its sort order without the marked records, and the parcel or link numbers
// are renumbered (equities, options). All of it is done on the file's bytes in memory and the
// file is replaced once, atomically: a failure or a kill part way leaves it as it was.
//
//   const auto range = maintenance::MakeClearRange("20030701", "20040630");
//   std::int64_t removed = maintenance::ClearFile(maintenance::ClearKind::Equities,
//                                                 folder + "Smith.Equ", range, progress);
#include <cstdint>
#include <functional>
#include <string>

namespace maintenance {

enum class ClearKind { Equities, Dividends, Options, Deposits, Property };

// The chosen range: a record is cleared when start <= its date <= end, its "yyyymmdd" text read
// as a number (a blank date reads as 0).
struct ClearRange {
  std::int64_t start = 0, end = 0;
  std::string endKey;  // "yyyymmdd": the date of the deposits' brought-forward records
  bool contains(std::int64_t date) const { return start <= date && date <= end; }
};
ClearRange MakeClearRange(const std::string& startKey, const std::string& endKey);

// What a step has done so far, told to the caller as it goes (the window shows the pack's
// progress box at Sorting).
enum class ClearStage { Read, Marked, BroughtForward, Sorting, Renumbered, Writing, Written };
using ClearProgress = std::function<void(ClearStage)>;

// The record length of the kind's file.
std::size_t RecordLength(ClearKind kind);
// The progress box's label and caption while the kind's file is packed.
const char* SortLabel(ClearKind kind);
const char* SortCaption(ClearKind kind);

// One step over a file's bytes: marks, appends the brought-forward records (before a partial
// record at the end, which stays last), packs and renumbers. Answers the records the pack
// dropped (records already marked by an earlier, interrupted run among them; "B/Fwd" records
// not counted). A parcel or link number past 32,767 throws rt::Error 6 (Overflow); the bytes
// are then not to be written.
std::int64_t ClearBytes(ClearKind kind, std::string& bytes, const ClearRange& range,
                        const ClearProgress& progress = {});

// Reads the file at `path` whole, clears it and replaces it once, atomically. A file without a
// whole record is left untouched (answer 0). Throws what reading, clearing or writing throws
// (rt::Error); the file is then as it was.
std::int64_t ClearFile(ClearKind kind, const std::string& path, const ClearRange& range,
                       const ClearProgress& progress = {});

}  // namespace maintenance
