#pragma once
// The two sorted work files behind the selective lists: "Temp.Wk3", the live trading parcels
// by broker slot, code, buy date and transaction number (the By Broker list), and "Temp.Wk4",
// every dividend by date and code (the dividends of the Date Order list). Each work record is
// its source record with the code in capitals, the format mark "8" and the spare blank.
//
// The portfolio files are only read: a missing one reads as empty and is never created. Each
// work file is written whole, in one atomic rewrite.
#include <string>
#include <string_view>

namespace selective {

struct ListRun;

inline constexpr const char* kTradingWorkName = "Temp.Wk3";
inline constexpr const char* kDividendWorkName = "Temp.Wk4";

// The work file made from a trading file's bytes: parcels marked "X" left out, no gap where
// they stood; bytes after the last whole record are no record and are dropped.
std::string TradingByBrokerBytes(std::string_view trading);
// The work file made from a dividend file's bytes: every whole record, whatever its status.
std::string DividendsByDateBytes(std::string_view dividends);

// Write TempFolder & "Temp.Wk3" / "Temp.Wk4" from the open portfolio's trading / dividend file
// and set TradingRecordCount / DividendRecordCount to its whole records. A blank file name
// does nothing; an empty or missing source leaves the work file as the caller left it. A
// failure is reported (ShowError) and the work file keeps what it held before.
void SortTradingByBroker(ListRun& run);
void SortDividendsByDate(ListRun& run);

}  // namespace selective
