#pragma once
// The portfolio's adjustments log (".Adj", written by the adjustments window): printed line by
// line with its characters in equal cells, so that the columns its writer aligned by position
// stay aligned in a proportional font; or opened in the desktop's viewer.
#include <optional>
#include <string>

namespace core {
struct State;
}
namespace services {
class System;
}
namespace ui {
class Printer;
}

namespace txnlist {

// The log's path: the data folder and the adjustments file name, blanks trimmed.
std::string AdjustmentLogPath(const core::State& state);

// A list window's own log, taken as it opens: another portfolio selected, the selection given
// up or a new data folder saved later leave the log it prints and shows its own.
struct AdjustmentLog {
  std::string path;
  std::string portfolio;  // the page heading's name
};
// The selected portfolio's log, now.
AdjustmentLog AdjustmentLogOf(const core::State& state);

// One copy of the log as one document, in the font the state names (font 2). Throws what the
// printer or the reading throws; the caller kills the document. Without a log given, the
// selected portfolio's.
void PrintAdjustmentLog(ui::Printer& printer, const core::State& state,
                        const std::optional<AdjustmentLog>& log = {});

// "Print Adjustments": the print dialog, the font-size question, then a document per copy.
void PrintAdjustments(services::System& sys, const std::optional<AdjustmentLog>& log = {});

// "Show Adjustments": the log opened by the desktop, no program of ours run.
void ShowAdjustments(services::System& sys, const std::optional<AdjustmentLog>& log = {});

}  // namespace txnlist
