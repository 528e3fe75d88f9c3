#pragma once
// The property and deposit lists as plain functions over the files' bytes: the rows a list or
// the deposits report shows, and the records a save writes back.
//
// A list row keeps the record it was made from: column 1 holds its record number in the file
// the list was built from (the item), and a save starts every row from that record as read and
// converts only the cells marked edited, so values nobody touched keep their bytes (four
// decimals, dates of any century, status, mark and spare bytes). Records marked "X" for
// removal are neither listed nor counted, and a save leaves them out as the next sort would.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/damage.h"
#include "framework/report_format.h"
#include "platform/runtime/dates.h"
#include "reports/status/status_builders.h"

namespace ui {
class Grid;
}

namespace property {

enum class Kind { Property, Deposits };

inline constexpr int kColumns = 12;
inline constexpr const char* kAmountPattern = "########.00 ;(########.00)";
inline constexpr const char* kWorkFile = "Temp.wk1";

std::size_t RecordLength(Kind kind);

// The records a list was built from, and which cells of them were edited since.
class Book {
 public:
  explicit Book(Kind kind = Kind::Property) : kind_(kind) {}
  Kind kind() const { return kind_; }
  void reset(std::string bytes);
  std::int64_t records() const;
  // Record n (1-based) as read; rt::Error 9 outside 1..records().
  std::string_view source(std::int64_t record) const;
  std::string_view trailing() const;

  void markEdited(std::int64_t record, int col);
  bool edited(std::int64_t record, int col) const { return edited_.count({record, col}) != 0; }
  // An edited date shows "d/m/yy", which cannot tell 1929 from 2029: the key typed is kept
  // with the text shown for it and stored while the cell still shows that text.
  void rememberDate(std::int64_t record, int col, std::string shown, std::string key);
  const std::string* rememberedDate(std::int64_t record, int col, const std::string& shown) const;

 private:
  Kind kind_;
  std::string bytes_;
  std::set<std::pair<std::int64_t, int>> edited_;
  std::map<std::pair<std::int64_t, int>, std::pair<std::string, std::string>> dates_;
};

// What a list covers: all transactions or a range of "yyyymmdd" keys; the deposits window
// also shows the report ("R") or the list ("T").
struct Period {
  bool all = true;
  std::int64_t start = 0, end = 0;
  std::string startText;  // StartDateText, "dd/mm/yyyy", for the brought-forward rows
};

// A cell given a report element's font in a colour of its own.
struct StyledCell {
  int row = 0, col = 0, element = 0;
  std::uint32_t colour = 0;
};

struct BuiltList {
  std::vector<reports::ReportRow> rows;  // grid rows from 2 on (row 1 stays empty)
  std::vector<StyledCell> styled;        // after the rows' own elements
  std::string row1Particulars;           // column 2 of row 1, when a report writes there
  std::int64_t records = 0;              // whole records of the source, marked ones included
  bool noData = false;                   // no live record at all: nothing to show
  // Live records that no window wrote (an amount beyond money, a date that is no date, a last
  // record cut short): listed with their damaged amounts blank and left out of the totals. A
  // save keeps them as they are unless their cells are typed afresh or their rows deleted.
  std::vector<core::Damage> damaged;
};

// Names of "MisCodes.DAT" by trimmed code, the first record of a code winning.
std::map<std::string, std::string> MiscNames(std::string_view miscBytes);

BuiltList BuildPropertyList(std::string_view bytes, const std::map<std::string, std::string>& names,
                            const Period& period);
BuiltList BuildDeposits(std::string_view bytes, const std::map<std::string, std::string>& names,
                        const Period& period, bool report);

// The quarterly property report of one quarter (first and last day as yyyymmdd numbers):
// per property its rent and its expenses by description with GST and sub totals, its total,
// and the overall total. Every description gets its line, however many a property has.
struct Quarter {
  std::int64_t first = 0, last = 0;
};
BuiltList BuildQuarterlyReport(std::string_view bytes,
                               const std::map<std::string, std::string>& names, Quarter quarter);

// The annual property summary of the year ending on a 30 June: per property the rent and each
// expense description by quarter (GST included) with the year's total, the property's net
// total, and the overall totals. Quarter k runs from start[k] to end[k]; the year from after
// end[0] to end[4] (yyyymmdd numbers).
struct AnnualYear {
  bool valid = false;  // false when the year end is no date
  std::array<std::int64_t, 5> end{}, start{};
  std::array<rt::Date, 5> dates{};
};
AnnualYear YearEnding(std::string_view endDateText);
BuiltList BuildAnnualSummary(std::string_view bytes,
                             const std::map<std::string, std::string>& names,
                             const AnnualYear& year);

// Whether a dated list reads the copy rolled back to its end: the end more than `days` days
// before today (an end that is no date reads the live file).
bool ReadsCopy(std::string_view endKey, int days);

// ---- editing and saving

// The check of a text typed into column `col`: an empty message when it may be stored.
struct CellCheck {
  std::string message;  // the refusal (title "Edit")
  std::string shown;    // what the cell then shows
  std::string dateKey;  // for a date column, the key of the date typed
};
CellCheck CheckCell(Kind kind, int col, const std::string& text);
// Columns whose edit the cell shows in a display format.
bool Reformatted(Kind kind, int col);

// The record of transaction row `row`; an edited cell that does not read as its field's kind
// fails with rt::Error 13, so nothing unreadable is stored.
std::string RecordFromRow(const ui::Grid& grid, int row, const Book& book);
// The records of every transaction row in grid order, then the source's trailing bytes.
std::string ListBytes(const ui::Grid& grid, const Book& book);

}  // namespace property
