#include "selective/history_list.h"

#include <algorithm>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "selective/list_rows.h"
#include "selective/list_run.h"
#include "services/system.h"
#include "txnlist/list_look.h"
#include "txnlist/list_model.h"

namespace selective {

namespace {

using core::TradingRecord;

constexpr TotalColumns kTotals{{7, 8, 9}};

const char* typeWord(const std::string& type) {
  if (type == "B") return "Buy";
  if (type == "1") return "Inst 1";
  if (type == "2") return "Inst 2";
  if (type == "3") return "Inst 3";
  if (type == "S") return "Sell";
  return "";
}

// Costs, GST and total cost of a code, or of the list.
struct Sums {
  rt::Currency v[3];
};

}  // namespace

std::int64_t FillEventList(ListRun& run, std::string_view events) {
  constexpr std::size_t len = TradingRecord::kLength;
  const core::State& st = run.sys.state;
  ui::Grid& grid = run.trading;
  const auto count = static_cast<std::int64_t>(events.size() / len);
  const bool history = run.ListType == "History";
  const bool ranged = run.ListType == "DateSeq" && !st.AllTransactions;
  const std::int64_t start = txnlist::DateNumber(st.ReportStartDate);
  const std::int64_t end = txnlist::DateNumber(st.ReportEndDate);

  ListProgress progress(run, count);
  Sums code, list;
  std::string previous;
  bool anyRow = false;
  std::int64_t listed = 0;
  const auto closeCode = [&] {
    TotalRow(grid, run, " Total:", kDarkBlue, kTotals, code.v);
    code = Sums{};
    anyRow = true;
  };
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::string_view bytes = events.substr(static_cast<std::size_t>(i - 1) * len, len);
    progress.at(i);
    if (bytes[0] == 'X') continue;
    const TradingRecord e = TradingRecord::read(bytes);
    if (history) {
      if (anyRow && rt::trim(e.Code) != rt::trim(previous)) closeCode();
    } else if (ranged) {
      const std::int64_t date = txnlist::DateNumber(e.BuyDate);
      if (start > date || end < date) continue;
    }
    anyRow = true;
    const int row = AppendRow(grid);
    RowFont(grid, st, row, 1, grid.maxCol(), false, 0);
    const std::string type = rt::trim(e.TransType);
    const std::string total = rt::format(e.BuyTotal, kAmountFormat);
    const std::string cells[15] = {std::to_string(i),
                                   e.Code,
                                   typeWord(type),
                                   txnlist::ListDate(e.BuyDate),
                                   core::FormatQty(e.Units),
                                   rt::formatSingle(e.BuyPrice, st.PriceFormat),
                                   rt::format(e.BuyCosts, kCostFormat),
                                   rt::format(e.BuyGST, kAmountFormat),
                                   total,
                                   rt::formatSingle(e.BuyAUC, st.UnitCostFormat),
                                   e.Memo,
                                   rt::trim(e.BrokerNo),
                                   e.CertNo,
                                   rt::trim(e.BankNo),
                                   rt::format(e.IndClass, "000")};
    for (int c = 1; c <= 15; ++c) grid.setTextRC(row, c, cells[c - 1]);
    previous = e.Code;
    if (type == "S") {
      RowFont(grid, st, row, 2, 6, false, kDarkRed);
      RowFont(grid, st, row, 9, 10, false, kDarkRed);
    }
    // The total cost counts as the cell shows it, so the sums agree with the column.
    const rt::Currency shown = txnlist::Shown(e.BuyTotal);
    if (type == "B" || type == "1" || type == "2" || type == "3") {
      code.v[2] += shown;
      list.v[2] += shown;
    } else if (type == "S") {
      code.v[2] -= shown;
      list.v[2] -= shown;
    }
    for (Sums* s : {&code, &list}) {
      AddQuiet(s->v[0], e.BuyCosts);
      AddQuiet(s->v[1], e.BuyGST);
    }
    ++listed;
  }
  closeCode();
  TotalRow(grid, run, "TOTALS", 0, kTotals, list.v);
  FinishList(grid, 4, 10);
  return listed;
}

void LoadTradingEvents(ListRun& run) {
  services::System& sys = run.sys;
  BusyPointer busy(sys);
  try {
    const std::string events = ReadIfThere(run.TradingWorkFile);
    const auto count = static_cast<std::int64_t>(events.size() / TradingRecord::kLength);
    sys.state.TradingRecordCount =
        static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
    if (count == 0) NoDataOnce(run, run.NoTradingDataShown, "No trading data for ");
    FillEventList(run, events);
  } catch (...) {
    sys.ShowError();
  }
  if (run.ShownList == "Dividends") {
    run.trading.setVisible(false);
    run.dividends.setVisible(true);
  }
}

}  // namespace selective
