#pragma once
// The trading events behind the history and date-order lists: every purchase, instalment
// payment and sale of a lot as a 288-byte trading record of its own, the event's date in the
// buy-date field. "Temp.Wk4" holds them in the order of the lots, "Temp.Wk3" sorted for the
// kind of list, which is the file the list reads.
#include <cstdint>
#include <string>
#include <string_view>

namespace selective {

struct ListRun;

struct EventFiles {
  std::string unsorted;  // "Temp.Wk4"
  std::string sorted;    // "Temp.Wk3"
  std::int64_t lots = 0;
  std::int64_t events = 0;
};

// The two work files made from a trading file's bytes (whole records only). Lots marked "X"
// give no event: the list would show and sum a lot that is waiting to be removed. `dateOrder`
// sorts by date, code and type ("DateSeq"), otherwise by code, date and type ("History"); the
// keys take the codes as stored, so small letters sort after capitals, while the sorted file
// holds them in capitals. Throws rt::Error when an amount leaves the fixed-point range.
EventFiles BuildEventFiles(std::string_view trading, bool dateOrder,
                           const std::string& unitCostFormat);

// Reads the open portfolio's trading file (a missing one is empty and is not created), sets
// TradingRecordCount to its lots and, when it has any, replaces "Temp.Wk4" and the run's
// trading work file together. A failure is reported once and leaves both files as they were.
void BuildTradingEvents(ListRun& run);

}  // namespace selective
