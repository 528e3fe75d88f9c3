#pragma once
// The charting programs' price histories: one file of 50-byte day records per stock, oldest
// first, read here and never written. Each look-up opens its file, reads from the end
// backwards only as far as it needs and closes it again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"
#include "platform/runtime/error.h"

namespace core {
struct State;
}

namespace marketvalues {

inline constexpr std::int64_t kChartRecordLength = 50;

// The names the maker's charting programs give their files in the program folder (documented
// in the README, since only those programs fix them).
inline constexpr const char* kChartPathListFile = "ChartPth.dat";
inline constexpr const char* kChartPathListFile2 = "ChartPt2.dat";
inline constexpr const char* kChartProgram = "ZChart.exe";
inline constexpr const char* kChartProgram2 = "ZChart32.exe";

// The records a file of `length` bytes holds: the length over 50, halves to even, so a tail of
// 25 bytes or more counts as a record (whose missing bytes read as zeros).
std::int64_t ChartRecordCount(std::int64_t length);

// Where the file of `code` lies: the folder text followed by the code, trimmed, and the
// extension. Nothing for a code that would name a place outside the folder (a separator, "."
// or ".."), which therefore has no chart price.
std::optional<std::string> ChartFilePath(std::string_view folder, std::string_view code,
                                         std::string_view extension);

// What opening the chart file for reading meets: nothing when it opens, else the error.
std::optional<rt::Error> ChartFileOpenFailure(std::string_view path);

struct LatestClose {
  bool found = false;
  rt::Currency price;
  std::string date;         // the record's Date as stored
  bool lastRecord = false;  // the close is the file's last record's own
};
LatestClose ChartCloseLatest(std::string_view path);

struct ChartPrice {
  bool found = false;
  rt::Currency price;
};
// The close of the day `dateKey` ("yyyymmdd"), or the nearest earlier one when that day has
// none; not found when the file has no record of that day.
ChartPrice ChartCloseOnDate(std::string_view path, std::string_view dateKey);
// The close of `dateKey` for the daily file: the last record's, or one of the five before it
// in a file of more than 8 records. Found with price 0 when that day's record has no close.
ChartPrice ChartCloseForDailyFile(std::string_view path, std::string_view dateKey);

// The Tandrel product's setting from "tandrel.ini" in the Windows folder: "unknown" when
// missing or empty.
std::string ReadChartIni(std::string_view section, std::string_view key);

enum class ChartSource { CHD, CHP };
// The folder of the interactive price update.
std::string ChartFolderForUpdate(const core::State& state, ChartSource source);
// The folder of the daily file for the remembered source number (3 or 5); nothing when no
// daily file can be made.
std::optional<std::string> ChartFolderForDailyFile(const core::State& state, int source);

}  // namespace marketvalues
