#pragma once
// The portfolio's adjustments log (".Adj", written by the adjustments window): printed line by
// line with its characters in equal cells, so that the columns its writer aligned by position
// stay aligned in a proportional font; or opened in the desktop's viewer.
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

// One copy of the log as one document, in the font the state names (font 2). Throws what the
// printer or the reading throws; the caller kills the document.
void PrintAdjustmentLog(ui::Printer& printer, const core::State& state);

// "Print Adjustments": the print dialog, the font-size question, then a document per copy.
void PrintAdjustments(services::System& sys);

// "Show Adjustments": the log opened by the desktop, no program of ours run.
void ShowAdjustments(services::System& sys);

}  // namespace txnlist
