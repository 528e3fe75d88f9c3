#pragma once
// The adjustments log of a portfolio ("<portfolio>.Adj"), a text of CR LF lines for people,
// as its window reads and rewrites it.
#include <string>
#include <vector>

namespace upkeep {

inline constexpr const char* kNoAdjustments = "There are no adjustments for this portfolio";

// The lines of the log, without their line ends; none when it is missing or empty. Failures
// to read throw rt::Error.
std::vector<std::string> ReadAdjustmentLog(const std::string& path);

// The lines of a block appended to the log (AdjustedFiles::logBlock).
std::vector<std::string> LogLines(const std::string& text);

// Rewrites the log with `lines`, each ending in CR LF, through a work copy. Failures throw
// rt::Error with the log as it was.
void SaveAdjustmentLog(const std::string& path, const std::vector<std::string>& lines);

}  // namespace upkeep
