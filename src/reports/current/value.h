#pragma once
// The portfolio valuation ("Value") and the valuation by industry ("ValueInd"): the holdings
// and short sells at the prices of one market value file, the bank accounts, the term
// deposits, the portfolio value and every line's share of it. Each file is read once.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

class GraphTable;

struct ValueSettings {
  std::string_view mvFileName;  // in the market values folder
  bool byIndustry = false;      // "ValueInd"
  bool totalsOnly = false;      // "Value" with one line per code
  bool firstBuild = true;       // heading rows stand twice as high as a normal row
  int normalRowHeight = 0;
};

// The three sections whose column headings the report writes into its own rows.
enum class Section { Holdings, BankAccounts, TermDeposits };

struct Valuation {
  std::string caption;
  // The grid row of each section's column headings (holdings, banks, deposits); 0 when the
  // section was not written.
  std::array<int, 3> headingRows{};
  bool failed = false;    // a file failed part way (reported); the rows so far stay
  bool noPrices = false;  // the price file is not there (reported): nothing built
};

// Writes the column headings of `section` into the grid's last row and styles it.
void ValHeadings(const core::State& state, ui::Grid& grid, Section section, bool byIndustry,
                 bool firstBuild, int normalRowHeight);

// Builds the report into `grid`, which holds one empty row, reading the live files or, without
// UseCurrentHoldings, the recalculated copies. Records marked for removal are not counted.
Valuation ShowValue(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                    GraphTable& graph, const ValueSettings& settings);

// One line of "RepGroup.dat": the group's name and its class entries as stored.
struct ReportGroup {
  std::string name;
  std::vector<std::string> entries;
};
std::vector<ReportGroup> ReadReportGroups(std::string_view text);
// The index of the first group an industry class text belongs to, or -1 for none.
int GroupOfClass(const std::vector<ReportGroup>& groups, std::string_view classText);

}  // namespace reports
