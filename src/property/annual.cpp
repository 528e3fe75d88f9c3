/*
 * Adds up a year's property transactions by quarter and lays them out as report rows. YearEnding
 * turns the text of a year end into the limits of four quarters; BuildAnnualSummary walks the
 * records once and gathers rent and expense lines until the code changes. The gathered lines then
 * go to Summary, which writes their rows and adds their totals to the overall ones. Records must
 * come grouped by code, since a code that returns later starts another block.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "property/book.h"
#include "property/report_rows.h"
#include "reports/status/statements.h"
#include "txnlist/list_model.h"

namespace property {

namespace {

using reports::ReportRow;
using rt::Currency;

std::string money(Currency v) { return rt::format(v, "########.00"); }

// One row of a block: its description and its amounts of quarters 1 to 4.
struct Line {
  std::string description;
  std::array<Currency, 4> quarter{};
  Currency total() const { return quarter[0] + quarter[1] + quarter[2] + quarter[3]; }
};

// The block totals and the overall totals: the year in [0], quarter k in [k].
using Totals = std::array<Currency, 5>;

// Call block once for each group of lines and finish after the last: every block adds to all_,
// which finish prints.
class Summary : ReportRows {
 public:
  Summary(BuiltList& out, const std::map<std::string, std::string>& names)
      : ReportRows(out, names) {}

  void block(const std::string& storedCode, const Line& rent, const std::vector<Line>& lines) {
    const std::string code = rt::trim(storedCode);
    std::string name;
    if (code.empty()) {
      name = "NO CODE OR NAME";
      // Row 1 has its own field for this text. For a later block the name goes into the blank row
      // that the block before left at its end.
      if (maxRow_ == 1) out_.row1Particulars = name;
      else at(maxRow_, reports::kNoElement).set(2, name);
    } else {
      if (const auto it = names_.find(code); it != names_.end()) name = rt::trim(it->second);
      next(reports::kSubHeadings).set(1, code);
      next(reports::kSubHeadings).set(1, name);
    }
    Totals block{};
    heading("INCOME");
    amounts(rent, block, 1);
    heading("Less EXPENSES");
    // Expenses are shown as positive figures and taken off only in the totals: rent of 300.00 and
    // an expense of 100.00, both in quarter 1, make block[0] and block[1] 200.00.
    for (const Line& l : lines) amounts(l, block, -1);
    ReportRow& rule = next(reports::kNoElement);
    for (int c = 2; c <= 6; ++c) rule.set(c, "__________");
    totalRow("Total for " + name, reports::kSubTotals, block);
    ReportRow& doubleRule = next(reports::kNoElement);
    for (int c = 2; c <= 6; ++c) doubleRule.set(c, "==========");
    doubleRule.heightTimes = 1 / 1.2;
    doubleRule.heightOf = 1;
    next(reports::kNoElement);
    for (int k = 0; k <= 4; ++k)
      all_[static_cast<std::size_t>(k)] += block[static_cast<std::size_t>(k)];
  }

  void finish() {
    next(reports::kNoElement);
    totalRow("Overall Totals for Properties", reports::kOverallTotals, all_);
    next(reports::kNoElement);
  }

 private:
  void heading(const char* text) {
    next(reports::kNoElement).set(1, text);
    out_.styled.push_back({maxRow_, 1, reports::kColumnHeadings, 0});
  }
  // Column 2 the year, columns 3 to 6 quarters 4 to 1; `sign` adds rent, subtracts expenses.
  void amounts(const Line& l, Totals& block, int sign) {
    ReportRow& r = next(reports::kNoElement);
    r.set(1, l.description);
    r.set(2, money(l.total()));
    for (int k = 1; k <= 4; ++k) r.set(7 - k, money(l.quarter[static_cast<std::size_t>(k - 1)]));
    for (int c = 1; c <= 6; ++c) out_.styled.push_back({maxRow_, c, reports::kBodyText, 0});
    const Currency year = l.total();
    block[0] += sign > 0 ? year : -year;
    for (std::size_t k = 1; k <= 4; ++k)
      block[k] += sign > 0 ? l.quarter[k - 1] : -l.quarter[k - 1];
  }
  void totalRow(const std::string& label, int element, const Totals& t) {
    ReportRow& r = next(element);
    r.set(1, label);
    r.set(2, money(t[0]));
    for (int k = 1; k <= 4; ++k) r.set(7 - k, money(t[static_cast<std::size_t>(k)]));
    // The sign is read from the text just set. Cells count from 0, so column c is cells[c - 1].
    for (int c = 2; c <= 6; ++c)
      if (r.cells[static_cast<std::size_t>(c - 1)].starts_with("-"))
        r.red.push_back({c, reports::kSubTotals});
  }

  Totals all_{};
};

}  // namespace

AnnualYear YearEnding(std::string_view endDateText) {
  AnnualYear y;
  reports::StatementPeriods p;
  try {
    p = reports::PeriodsEnding(endDateText);
  } catch (const rt::Error&) {
    return y;  // not a day-first date
  }
  if (p.texts[0].empty()) return y;
  for (std::size_t k = 0; k <= 4; ++k) {
    y.end[k] = p.keys[k];
    y.dates[k] = p.dates[k];
    // A quarter starts the day after the one before it ends: with dates[0] at 30 June 2023,
    // start[1] is 20230701. start[0] stays 0, as there is no quarter 0.
    if (k >= 1) y.start[k] = txnlist::DateNumber(rt::toKey(p.dates[k - 1].addDays(1)));
  }
  y.valid = true;
  return y;
}

BuiltList BuildAnnualSummary(std::string_view bytes,
                             const std::map<std::string, std::string>& names,
                             const AnnualYear& year) {
  BuiltList out;
  const std::size_t len = core::PropertyRecord::kLength;
  out.records = static_cast<std::int64_t>(bytes.size() / len);
  Summary summary(out, names);
  Line rent{"Rent", {}};
  std::vector<Line> lines;
  std::map<std::string, std::size_t> lineOf;
  std::string current;
  bool started = false, live = false;
  for (std::int64_t j = 1; j <= out.records; ++j) {
    const std::string_view raw = bytes.substr(static_cast<std::size_t>(j - 1) * len, len);
    // A record marked for removal counts for nothing, as if the sort had taken it out.
    if (!raw.empty() && raw[0] == core::kRemovalMark) continue;
    live = true;
    const std::string stored(raw.substr(core::PropertyRecord::kCodeField.offset,
                                        core::PropertyRecord::kCodeField.width));
    // `started` keeps the first record from closing a block while `current` is still empty.
    if (started && stored != current) {
      summary.block(current, rent, lines);
      rent = Line{"Rent", {}};
      lines.clear();
      lineOf.clear();
      // Set here as well as at the foot of the loop, because the date test below can skip the
      // foot. Without this, the next record of the same code would close a block again.
      current = stored;
    }
    const auto rec = core::PropertyRecord::read(raw);
    const std::int64_t date = txnlist::DateNumber(rec.TransDate);
    // end[0] is the last day before the year and is left out; end[4] is the year's own last day.
    if (date <= year.end[0] || date > year.end[4]) continue;
    std::size_t q = 0;
    // q stays 0 for a number between two quarters, such as 20230931 between 20230930 and 20231001,
    // and the record then adds to no line.
    for (std::size_t k = 1; k <= 4; ++k)
      if (year.start[k] <= date && date <= year.end[k]) {
        q = k;
        break;
      }
    const std::string type = rt::trim(rec.ProType);
    if (q != 0 && type == "E") {
      // emplace keeps the index a description already has: "Rates", "Repairs", "Rates" give 0, 1
      // and 0 again, so lines stay in order of first appearance.
      const auto [it, added] = lineOf.emplace(rt::trim(rec.Details), lines.size());
      if (added) lines.push_back({it->first, {}});
      lines[it->second].quarter[q - 1] += rec.Expenses + rec.GST;
    } else if (q != 0 && type == "R") {
      rent.quarter[q - 1] += rec.Income + rec.GST;
    }
    current = stored;
    started = true;
  }
  if (!live) {
    out.noData = true;
    return out;
  }
  // A block is written when the code changes, so the last one is still open after the loop.
  summary.block(current, rent, lines);
  summary.finish();
  return out;
}

}  // namespace property
