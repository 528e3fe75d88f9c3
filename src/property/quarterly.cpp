/*
 * Turns the raw property file into the rows of the quarterly report in one pass.
 * BuildQuarterlyReport gathers rent and expenses over a run of records with the same stored code
 * and hands them to Report::block when the code changes, and once more after the last record;
 * finish then lays the overall total. Records of one property must therefore lie together in the
 * file, as nothing here sorts them. Report writes straight into the BuiltList it was given and
 * adds each block to its running totals.
 */
#include <vector>

#include "core/records.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "property/book.h"
#include "property/report_rows.h"
#include "txnlist/list_model.h"

namespace property {

namespace {

using reports::ReportRow;
using rt::Currency;

std::string money(Currency v) { return rt::format(v, "########.00"); }

struct Line {
  std::string description;
  Currency amount, gst;
};

class Report : ReportRows {
 public:
  Report(BuiltList& out, const std::map<std::string, std::string>& names)
      : ReportRows(out, names) {}

  // Lays one property and leaves an empty row under it. When the code is blank the name goes into
  // that empty row, or into row1Particulars if nothing is laid yet, since at() cannot reach sheet
  // row 1.
  void block(const std::string& storedCode, const Line& rent, const std::vector<Line>& lines) {
    const std::string code = rt::trim(storedCode);
    std::string name;
    if (code.empty()) {
      name = "NO CODE OR NAME";
      if (maxRow_ == 1) out_.row1Particulars = name;
      else at(maxRow_, reports::kNoElement).set(2, name);
    } else {
      const auto it = names_.find(code);
      if (it != names_.end()) name = it->second;
      ReportRow& title = next(reports::kSubHeadings);
      title.set(1, code);
      title.set(2, name);
    }
    heading("INCOME");
    // Rent 1000 with GST 100 and one expense of 200 with GST 20 give amount 800, gst 120 (both
    // added) and sub 1100 - 220 = 880.
    Currency amount = rent.amount, gst = rent.gst, sub = rent.amount + rent.gst;
    detail(rent);
    heading("Less EXPENSES");
    for (const Line& l : lines) {
      detail(l);
      amount -= l.amount;
      gst += l.gst;
      sub -= l.amount + l.gst;
    }
    totalRow("Total for " + name, reports::kSubTotals, amount, gst, sub);
    next(reports::kNoElement);
    all_[0] += amount;
    all_[1] += gst;
    all_[2] += sub;
  }

  void finish() {
    // Uses the empty row the last block left, so the rule stands right above the overall total.
    if (maxRow_ > 1) at(maxRow_, reports::kNoElement).set(6, "___________");
    totalRow("Overall Total for Properties", reports::kOverallTotals, all_[0], all_[1], all_[2]);
    next(reports::kNoElement);
  }

 private:
  void heading(const char* text) {
    next(reports::kNoElement).set(2, text);
    out_.styled.push_back({maxRow_, 2, reports::kColumnHeadings, 0});
  }
  void detail(const Line& l) {
    ReportRow& r = next(reports::kNoElement);
    r.set(2, l.description);
    r.set(3, money(l.amount));
    if (l.gst > Currency{}) r.set(4, money(l.gst));
    r.set(5, money(l.amount + l.gst));
    for (int c = 2; c <= 5; ++c) out_.styled.push_back({maxRow_, c, reports::kBodyText, 0});
  }
  void totalRow(const std::string& label, int element, Currency amount, Currency gst,
                Currency sub) {
    ReportRow& r = next(element);
    r.set(2, label);
    r.set(3, money(amount));
    r.set(4, money(gst));
    r.set(5, money(sub));
    r.set(6, money(sub));
    if (sub.isNegative()) r.red.push_back({6, element});
  }

  Currency all_[3];
};

}  // namespace

BuiltList BuildQuarterlyReport(std::string_view bytes,
                               const std::map<std::string, std::string>& names, Quarter q) {
  BuiltList out;
  const std::size_t len = core::PropertyRecord::kLength;
  out.records = static_cast<std::int64_t>(bytes.size() / len);
  Report report(out, names);
  Line rent{"Rent", {}, {}};
  std::vector<Line> lines;
  // Maps a description to its place in lines: Rates, Water, Rates gives two lines in file order,
  // the first summing both Rates records.
  std::map<std::string, std::size_t> lineOf;
  std::string current;
  bool started = false, live = false;
  for (std::int64_t j = 1; j <= out.records; ++j) {
    const std::string_view raw = bytes.substr(static_cast<std::size_t>(j - 1) * len, len);
    if (!raw.empty() && raw[0] == core::kRemovalMark) continue;
    live = true;
    const auto rec = core::PropertyRecord::read(raw);
    const std::string stored(raw.substr(core::PropertyRecord::kCodeField.offset,
                                        core::PropertyRecord::kCodeField.width));
    // Comes before the date test: once a record has fallen in the quarter, a later property gets
    // its block, with zero figures, even if none of its own records do.
    if (started && stored != current) {
      report.block(current, rent, lines);
      rent = Line{"Rent", {}, {}};
      lines.clear();
      lineOf.clear();
      current = stored;
    }
    const std::string type = rt::trim(rec.ProType);
    std::string description = rt::trim(rec.Details);
    if (description.empty() && type != "R") description = "- unnamed expense -";
    const std::int64_t date = txnlist::DateNumber(rec.TransDate);
    if (date < q.first || date > q.last) continue;
    if (type == "E") {
      const auto [it, added] = lineOf.emplace(description, lines.size());
      if (added) lines.push_back({description, {}, {}});
      lines[it->second].amount += rec.Expenses;
      lines[it->second].gst += rec.GST;
    } else if (type == "R") {
      rent.amount += rec.Income;
      rent.gst += rec.GST;
    }
    current = stored;
    started = true;
  }
  // The file is empty or holds only removed records; live records outside the quarter still give a
  // report.
  if (!live) {
    out.noData = true;
    return out;
  }
  report.block(current, rent, lines);
  report.finish();
  return out;
}

}  // namespace property
