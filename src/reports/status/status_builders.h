#pragma once
// The holdings, revaluation, performance and realised capital gains reports as rows of
// formatted cell texts, built apart from any window so that the portfolio-status window only
// lays them into its grid. Later figures rest on the texts as displayed, as the printed report
// must add up to what the reader sees.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graph.h"
#include "framework/recalc_data.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

// Report format elements by number.
inline constexpr int kNoElement = -1, kTitle = 0, kSubHeadings = 3, kColumnHeadings = 4,
                     kBodyText = 5, kSubTotals = 6, kOverallTotals = 7;
inline constexpr int kDarkRed = 192;

enum class RowHeight {
  Normal,
  Double,         // twice the normal height
  DoubleOnFirst,  // twice the normal height on the window's first build only
  Spacer,         // the normal height divided by 1.5
  Headings,       // three and a half times the normal height (two-line headings)
  FourOnFirst,    // four times its height on the window's first build only
};

struct RedCell {
  int col = 0;
  int element = kBodyText;
};

struct ReportRow {
  std::vector<std::string> cells;  // cells[0] is column 1; missing columns are empty
  int element = kNoElement;        // the style of the whole row
  std::vector<RedCell> red;        // cells shown dark red in an element's font
  RowHeight height = RowHeight::Normal;
  // When above 0: the height of row `heightOf` (this row when 0) times this, rounded, set in
  // row order once every row is styled.
  double heightTimes = 0;
  int heightOf = 0;
  std::vector<int> bold;  // cells whose text alone is bold
  int room = 0;           // the columns made at the first cell set: a blank row takes none

  const std::string& cell(int col) const;
  // The text is written into the cell where it lies: a report writes tens of thousands.
  void set(int col, std::string&& text) { slot(col) = std::move(text); }
  void set(int col, const std::string& text) { set(col, std::string_view(text)); }
  void set(int col, std::string_view text) {
    // Appending to a cell not yet written is the shortest path into it.
    std::string& target = slot(col);
    if (target.empty()) target.append(text);
    else target.assign(text);
  }
  void set(int col, const char* text) { set(col, std::string_view(text)); }
  // AmountText(value) ("########.00 ;(########.00)"), written into the cell where it lies.
  void setAmount(int col, rt::Currency value);

 private:
  std::string& slot(int col) {
    return col <= static_cast<int>(cells.size()) ? cells[col - 1] : grow(col);
  }
  // The cell of a column past the row's last: the row's room is made at the first.
  std::string& grow(int col);
};

// A block given one alignment after the build (h 2 left, 3 centre, 4 right; v 1 top,
// 2 centre, 3 bottom).
struct AlignedBlock {
  int row1, col1, row2, col2, horizontal, vertical;
};

// Columns c1 to c2 given a width in twips, replacing a restored layout's; at an opening without
// one the fit to the texts replaces them in turn. The statements' widths are twips: read as the
// grid's 1/256 of a character they were less than half as wide, and cut their labels and figures.
struct ColumnWidth {
  int col1, col2, twips;
};

struct StatusReport {
  int maxCol = 0;
  int fixedRows = 0;
  int fixedCols = 1;
  bool headingStrip = false;                // the grid's own heading strip carries headings
  std::vector<std::string> columnHeadings;  // for the heading strip, column 1 first
  std::vector<ReportRow> rows;              // grid rows from 1
  GraphTable graph;
  std::string caption;            // the window caption once built
  bool complete = true;           // false: a failure ended the build; the rows so far stand
  bool abandoned = false;         // nothing may be shown (a copy could not be made or read)
  std::vector<int> hiddenCols;    // columns that hold no amount worth showing
  int centredHeadingRow = 0;      // with the row under it, centred over all columns after the build
  std::optional<bool> gridLines;  // set: shown or not whatever the stored layout says
  std::vector<ColumnWidth> widths;
  std::vector<AlignedBlock> alignments;  // in order, after the window's own

  ReportRow& append(int element = kNoElement);
};

// What the window asked for before the build: the two market value files of the revaluation
// and performance reports.
struct ValueDates {
  std::string beginFile, endFile;
  rt::Date begin, end;
};

// The window-level flag that the empty-file message has been shown.
struct BuildContext {
  core::State& state;
  core::ErrorHost& errors;
  bool& noTradingDataShown;
  std::string caption;  // what the set-up gave the window
  bool firstBuild = true;
  // The window's progress box: the recalculation shows its steps in it, and a message of the
  // program's own closes it first.
  RecalcProgress* progress = nullptr;
};

StatusReport BuildHoldings(BuildContext& context);
StatusReport BuildRevaluation(BuildContext& context, const ValueDates& dates);
StatusReport BuildPerformance(BuildContext& context, const ValueDates& dates);
StatusReport BuildRealisedGains(BuildContext& context);

// The leading number of a cell text as a reader of the report takes it: "" and text without a
// number count as 0.
double ShownNumber(const std::string& text);

}  // namespace reports
