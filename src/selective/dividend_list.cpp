/*
 * Builds the dividends grid from the run's dividend file. LoadSelectiveDividends cuts the file
 * into records, passes over removed ones and those outside the period, and has SelectiveDividend
 * work out each payment. DividendRows then appends the row and adds its amounts to two sets of
 * sums, one for the current code and one for the list; only a History list shows the first. finish
 * aligns and fits the columns once the last total is in.
 */
#include "selective/dividend_list.h"

#include <array>
#include <cstdint>

#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selective/list_look.h"
#include "selective/list_run.h"
#include "services/system.h"
#include "services/tasks.h"
#include "txnlist/list_look.h"

namespace selective {

namespace {

// Columns 5 to 19: the dividend, unfranked, franked, imputed credit, withholding tax and the
// ten extended amounts.
constexpr int kSums = 15;
using Sums = std::array<rt::Currency, kSums>;

// Index i belongs to column 5 + i, here and in the sums: the extended amounts take places 5 to 14
// and so columns 10 to 19.
std::array<rt::Currency, kSums> rowAmounts(const core::DividendRecord& r, rt::Currency dividend) {
  Sums a{dividend, r.Unfranked, r.Franked, r.ImputedCredit, r.WithholdingTax};
  for (int i = 0; i < 10; ++i) a[5 + i] = r.ExtendedAmounts[i];
  return a;
}

class DividendRows {
 public:
  DividendRows(ListRun& run) : run_(run), g_(run.dividends), s_(run.sys.state) {}

  void record(std::int64_t item, const core::DividendRecord& r, rt::Currency dividend) {
    const int row = g_.maxRow() + 1;
    g_.setMaxRow(row);
    g_.SetSelection(row, 1, row, g_.maxCol());
    g_.SetFont(fontName(), fontSize(), false, false, false, false, 0);
    g_.setTextRC(row, 1, std::to_string(item));
    g_.setTextRC(row, 2, r.Code);
    g_.setTextRC(row, 3, r.DivType);
    g_.setTextRC(row, 4, txnlist::ListDate(r.DivDate));
    const Sums a = rowAmounts(r, dividend);
    // The dividend is written even when it is zero; the other amounts then leave their cell blank.
    g_.setTextRC(row, 5, rt::format(a[0], txnlist::kAmount));
    for (int i = 1; i < kSums; ++i)
      if (!a[i].isZero()) g_.setTextRC(row, 5 + i, rt::format(a[i], txnlist::kAmount));
    g_.setTextRC(row, 20, r.Memo);
    g_.setTextRC(row, 21, r.BankNo);
    for (int i = 0; i < kSums; ++i) {
      code_[i] += a[i];
      all_[i] += a[i];
    }
  }

  void codeTotal() { total(" Total:", code_, kDarkBlue); }
  void listTotal() { total("TOTALS", all_, 0); }

 private:
  void total(const char* label, Sums& sums, ui::Color color) {
    const int row = g_.maxRow() + 1;
    g_.setMaxRow(row);
    g_.SetSelection(row, 1, row, g_.maxCol());
    g_.SetFont(fontName(), fontSize(), true, false, false, false, color);
    g_.SetRowHeight(row, row, run_.TotalRowHeight, false);
    g_.setTextRC(row, 3, label);
    for (int i = 0; i < kSums; ++i)
      if (!sums[i].isZero()) g_.setTextRC(row, 5 + i, txnlist::BracketedSum(sums[i]));
    // Cleared only after the cells are written, because for a code total sums is code_ itself.
    // all_ keeps running to the end of the list.
    code_ = Sums{};
  }
  std::string fontName() const { return rt::trim(s_.Font2Name); }
  double fontSize() const { return rt::val(s_.Font2Size); }

  ListRun& run_;
  ui::Grid& g_;
  const core::State& s_;
  Sums code_{}, all_{};
};

// Column 1 shaded, the columns aligned and fitted, the first row's dividend active.
void finish(ui::Grid& g) {
  ItemColumnLook(g);
  g.SetSelection(1, 4, g.maxRow(), 4);
  g.SetAlignment(3, false, 1, 0);
  g.SetSelection(1, 5, g.maxRow(), 5);
  g.SetAlignment(2, false, 1, 0);
  g.SetSelection(1, 6, g.maxRow(), g.maxCol());
  g.SetAlignment(4, false, 1, 0);
  // Fitted after the rows are in, so the widths allow for the totals as well as the records.
  g.SetColWidthAuto(1, 1, g.maxRow(), g.maxCol(), false);
  g.SetActiveCell(2, 5);
  g.SetSelection(2, 5, 2, 5);
}

}  // namespace

// Imputed credit is left out, and an extended amount counts only when the second entry of its
// heading is 1. Franked 70, unfranked 30 and withholding 5 give 95; an extended amount of 10
// marked 1 makes it 105.
rt::Currency SelectiveDividend(const core::DividendRecord& r, const core::State& state) {
  rt::Currency d = r.Franked + r.Unfranked - r.WithholdingTax;
  for (int i = 0; i < 10; ++i)
    if (rt::val(state.ExtendedDividendHeadings[i][1]) == 1) d += r.ExtendedAmounts[i];
  return d;
}

void LoadSelectiveDividends(ListRun& run) {
  using R = core::DividendRecord;
  core::State& s = run.sys.state;
  ui::Application& app = run.sys.app;
  ui::Grid& g = run.dividends;
  const bool history = run.ListType == "History";
  const bool period = run.ListType == "DateSeq" && !s.AllTransactions;
  try {
    const std::string bytes = core::ReadIfPresent(run.DividendSourceFile);
    const std::size_t count = bytes.size() / R::kLength;
    s.DividendRecordCount = static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX));
    // The message comes once for a run, and the build goes on: an empty file still gets its total
    // rows.
    if (count == 0 && run.NoDividendDataShown != 1) {
      app.MsgBox("No Dividend data for " + s.CurrentPortfolio, ui::vbOKOnly, "Portfolio Update");
      run.NoDividendDataShown = 1;
    }
    // A single record would give the bar a range from 1 to 1, so it is used only from two records
    // up.
    ui::ProgressBar* bar = run.LoadingList && count > 1 ? services::MainProgressBar(run.sys)
                                                        : nullptr;
    if (bar) {
      bar->setMax(static_cast<double>(count));
      bar->setMin(1);
      bar->setVisible(true);
    }
    const double start = period ? rt::val(s.ReportStartDate) : 0;
    const double end = period ? rt::val(s.ReportEndDate) : 0;
    DividendRows rows(run);
    std::string previous;
    bool listed = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (bar) bar->setValue(static_cast<double>(i + 1));
      const std::string_view rec = std::string_view(bytes).substr(i * R::kLength, R::kLength);
      if (rec[0] == core::kRemovalMark) continue;
      const R r = R::read(rec);
      if (period) {
        // Both end dates are included. Dates are compared as numbers, so a blank one counts as 0
        // and is dropped by any start above that.
        const double date = rt::val(r.DivDate);
        if (start > date || end < date) continue;
      }
      const std::string code = rt::trim(r.Code);
      // The listed test keeps a total off the top of the list, where previous is still empty.
      // Records passed over never reach this point, so they cannot end a group.
      if (history && listed && code != previous) rows.codeTotal();
      previous = code;
      // The item number is the place in the file, so records passed over leave gaps in column 1.
      rows.record(static_cast<std::int64_t>(i + 1), r, SelectiveDividend(r, s));
      listed = true;
    }
    // The last code has no change of code after it to bring out its total.
    if (history) rows.codeTotal();
    rows.listTotal();
    finish(g);
  } catch (...) {
    run.sys.ShowError();
  }
}

}  // namespace selective
