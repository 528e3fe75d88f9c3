/*
 * Lists the GST found in the equity, option and property files, a section for each, then a grand
 * total. Builder::run reads a file, lays its section and moves on to the next, so a failure part
 * way leaves the earlier sections standing. A section writes its heading in the grid's current
 * last row, which the section before has left empty for it. Amounts pass through count(), which
 * feeds both the section total and the grand total. Rows go in file order, without sorting.
 */
#include "reports/current/gst_report.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "reports/current/equity_status.h"

namespace reports {

namespace {

constexpr std::string_view kMoney = "########.00";
constexpr std::string_view kCount = "#########";
constexpr int kSubHeadings = 3, kBodyText = 5, kSubTotals = 6, kOverallTotals = 7;

// The labels end in a blank because the number of contracts is joined straight on. A type not in
// the table gives an empty string, which the caller tests for.
std::string optionLabel(std::string_view type) {
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"CB", "Call Bought "},    {"CS", "Call Sold "},        {"CE", "Call Exercised "},
      {"PB", "Put Bought "},     {"PS", "Put Sold "},         {"PE", "Put Exercised "},
      {"WC", "Call Written "},   {"BC", "Call Bought Back "}, {"WP", "Put Written "},
      {"BP", "Put Bought Back "}};
  for (const auto& [code, label] : kLabels)
    if (code == type) return std::string(label);
  return {};
}

// A portfolio file read whole; a portfolio without the file's name has none.
std::string portfolioFile(const core::State& state, const std::string& name) {
  // Without this test a blank name would make the path the bare data folder.
  if (rt::trim(name).empty()) return {};
  return core::ReadIfPresent(state.PortfolioDataFolder + name);
}

class Builder {
 public:
  Builder(const core::State& state, ui::Grid& grid) : s_(state), grid_(grid) {
    all_ = state.AllTransactions;
    start_ = rt::val(state.ReportStartDate);
    end_ = rt::val(state.ReportEndDate);
  }

  // Each file is read as its section comes, so that a file that cannot be read ends the build
  // with the sections before it laid.
  void run() {
    // `bytes` is reused for the three files. That works because each section finishes with its
    // record views before the next file replaces the bytes under them.
    std::string bytes = portfolioFile(s_, s_.EquityFileName);
    equities(LiveRecords(bytes, core::TradingRecord::kLength));
    bytes = portfolioFile(s_, s_.OptionFileName);
    options(LiveRecords(bytes, core::OptionRecord::kLength));
    bytes = portfolioFile(s_, s_.PropertyFileName);
    property(LiveRecords(bytes, core::PropertyRecord::kLength));
    const int row = addRow(kOverallTotals);
    grid_.setTextRC(row, 2, "Total GST Paid");
    grid_.setTextRC(row, 3, rt::format(grand_, kMoney));
    grid_.setMaxRow(grid_.maxRow() + 1);
  }

 private:
  // Both ends of the period are included. With all transactions chosen the dates are not looked
  // at, so the start and end may then be blank.
  bool inPeriod(std::string_view date) const {
    if (all_) return true;
    const double d = rt::val(date);
    return start_ <= d && d <= end_;
  }
  // The amount as its row shows it: the total is the sum of what the rows read.
  rt::Currency count(rt::Currency gst) {
    // The amount is formatted and read back before it is added. Two amounts of 1.004 show as 1.00
    // each and total 2.00, where adding them unrounded would give 2.008 and show 2.01. Call this
    // once for an amount, since it adds to both totals.
    const rt::Currency shown = rt::Currency::fromDouble(rt::val(rt::format(gst, kMoney)));
    section_ += shown;
    grand_ += shown;
    return shown;
  }
  int addRow(int element) {
    const int row = grid_.maxRow() + 1;
    grid_.setMaxRow(row);
    FormatRow(s_, grid_, row, element);
    return row;
  }
  void heading(const std::string& title) {
    // Uses the last row instead of adding one, so that row has to be empty when a section starts:
    // at first it is the grid's own empty row, later the one total() leaves.
    const int row = grid_.maxRow();
    FormatRow(s_, grid_, row, kSubHeadings);
    grid_.setTextRC(row, 2, title);
  }
  void detail(std::string_view date, const std::string& particulars, rt::Currency amount) {
    const int row = addRow(kBodyText);
    grid_.setTextRC(row, 1, core::ShortDate(rt::trim(date)));
    grid_.setTextRC(row, 2, rt::trim(particulars));
    grid_.setTextRC(row, 3, rt::format(amount, kMoney));
  }
  void total(const std::string& title, int blankRows) {
    const int row = addRow(kSubTotals);
    grid_.setTextRC(row, 2, title);
    grid_.setTextRC(row, 3, rt::format(section_, kMoney));
    // The section sum starts again for the next file, while the grand total runs on.
    section_ = {};
    // With two rows, one is the gap and the other takes the next heading. Property passes 1
    // because the grand total adds its own row, which again leaves a single gap.
    grid_.setMaxRow(row + blankRows);
  }

  void equities(const std::vector<std::string_view>& records) {
    // A file without records lays nothing, and the empty row stays free for the next section.
    // Records that all fall outside the period still give a heading and a total.
    if (records.empty()) return;
    heading("Equities");
    for (const std::string_view bytes : records) {
      const auto t = core::TradingRecord::read(bytes);
      if (t.TransType != "B" && t.TransType != "S") continue;
      const std::string what = rt::format(t.Units, kCount) + "  " + rt::trim(t.Code);
      // A sold lot also holds its purchase, so one record can give two rows, each judged by its
      // own date and GST. A lot bought before the period and sold within it lists the sale alone.
      if (inPeriod(t.BuyDate) && !t.BuyGST.isZero())
        detail(t.BuyDate, "Bought " + what, count(t.BuyGST));
      if (t.TransType == "S" && inPeriod(t.SellDate) && !t.SellGST.isZero())
        detail(t.SellDate, "Sold " + what, count(t.SellGST));
    }
    total("Total GST Equities", 2);
  }

  void options(const std::vector<std::string_view>& records) {
    if (records.empty()) return;
    heading("Put & Call Options");
    for (const std::string_view bytes : records) {
      const auto o = core::OptionRecord::read(bytes);
      // Tested before count() so that an option outside the period, or without GST, does not reach
      // the totals.
      if (!inPeriod(o.ContractDate) || o.GST.isZero()) continue;
      const rt::Currency amount = count(o.GST);
      const std::string label = optionLabel(rt::trim(o.OptType));
      if (label.empty()) continue;
      detail(o.ContractDate, label + rt::format(o.Contracts, kCount) + "  " + rt::trim(o.OptCode),
             amount);
    }
    total("Total GST Options", 2);
  }

  void property(const std::vector<std::string_view>& records) {
    if (records.empty()) return;
    heading("Property");
    const rt::Currency zero;
    for (const std::string_view bytes : records) {
      const auto p = core::PropertyRecord::read(bytes);
      if (!inPeriod(p.TransDate) || p.GST.isZero()) continue;
      const rt::Currency amount = count(p.GST);
      const std::string code = rt::trim(p.PropertyCode);
      const std::string details = rt::trim(p.Details);
      const std::string type = rt::trim(p.ProType);
      // The type letter picks which amount must be above zero and how the row reads: "A" and "X"
      // get a fixed word before the property's code, "E" and "R" the record's own details.
      if (type == "A" && p.Purchase > zero) detail(p.TransDate, "Purchase " + code, amount);
      else if (type == "X" && p.Sale > zero) detail(p.TransDate, "Sale " + code, amount);
      else if (type == "E" && p.Expenses > zero) detail(p.TransDate, details + " " + code, amount);
      else if (type == "R" && p.Income > zero) detail(p.TransDate, details + " " + code, amount);
    }
    total("Total GST Property", 1);
  }

  const core::State& s_;
  ui::Grid& grid_;
  bool all_ = true;
  double start_ = 0, end_ = 0;
  rt::Currency section_, grand_;
};

}  // namespace

GstReport ShowGSTReport(const core::State& state, core::ErrorHost& errors, ui::Grid& grid) {
  GstReport out;
  // The caption is made before the build starts, so it is there even when the build fails.
  if (state.AllTransactions) out.caption = " GST Paid Report - All Transactions";
  else
    out.caption = " GST Paid Report  " + core::ShortDate(rt::trim(state.ReportStartDate)) + " - " +
                  core::ShortDate(rt::trim(state.ReportEndDate));
  // A file that cannot be read, or a total past the range of money, ends the build: told once,
  // the rows laid so far kept.
  try {
    Builder(state, grid).run();
  } catch (...) {
    // ShowError needs a variable to write to; its value is not used here, as `failed` carries the
    // outcome to the caller.
    bool ok = true;
    core::ShowError(errors, ok);
    out.failed = true;
  }
  return out;
}

}  // namespace reports
