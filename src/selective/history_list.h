#pragma once
// The history and date-order lists: one row a trading event below the window's heading row,
// by code with a " Total:" row after each code ("History"), or by date, all events or those of
// the chosen period ("DateSeq"), then the list's " Total:" and "TOTALS" rows.
#include <cstdint>
#include <string_view>

namespace core {
struct State;
}
namespace ui {
class Grid;
}

namespace selective {

struct ListRun;

// Appends the rows of the sorted event file's bytes to the run's trading grid and finishes
// its look. Events marked "X" are never listed (the builder writes none). Answers the rows of
// events listed.
std::int64_t FillEventList(ListRun& run, std::string_view events);

// Reads the run's trading work file, sets TradingRecordCount to its events, says once per
// window when there are none, and fills the list; a failure is reported and the rows written
// so far stay.
void LoadTradingEvents(ListRun& run);

}  // namespace selective
