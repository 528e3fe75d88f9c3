/*
 * Turns the sorted event bytes into grid rows and running sums. LoadTradingEvents reads the work
 * file and calls FillEventList, which takes the fields straight from each record by byte offset,
 * so the offsets must match the layout TradingRecord writes. Each listed event adds to the sums of
 * its code and of the whole list. The totals by code work only when equal codes stand together,
 * which the builder's sort provides for "History".
 */
#include "selective/history_list.h"

#include <algorithm>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/bytes.h"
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
  // Indexed in the order of kTotals: costs for column 7, GST for column 8, total cost for column
  // 9.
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
  // Each column keeps the text of its last value.
  DateTexts dates;
  // One cache per column, since the patterns differ: a cache shared by costs and GST could answer
  // with text made by the other's format.
  Remembered<rt::Currency> unitsText, costsText, gstText, totalText;
  Remembered<float> priceText, averageText;
  Remembered<std::int32_t> classText;
  Sums code, list;
  std::string previous;  // trimmed
  bool anyRow = false;
  std::int64_t listed = 0;
  const auto closeCode = [&] {
    TotalRow(grid, run, " Total:", kDarkBlue, kTotals, code.v);
    code = Sums{};
    anyRow = true;
  };
  // The number counts every record, and column 1 shows it, so events passed over leave gaps.
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::string_view bytes = events.substr(static_cast<std::size_t>(i - 1) * len, len);
    progress.at(i);
    if (bytes[0] == 'X') continue;
    const files::ByteReader r(bytes);
    const std::string_view codeText = bytes.substr(1, 8), dateKey = bytes.substr(12, 8);
    std::string trimmedCode = rt::trim(codeText);
    if (history) {
      // A change of code closes the group before the new row is appended. The anyRow test keeps a
      // total row from appearing above the first event.
      if (anyRow && trimmedCode != previous) closeCode();
    } else if (ranged) {
      const std::int64_t date = txnlist::DateNumber(dateKey);
      // Both ends belong to the period: an event dated on the start or end day is listed.
      if (start > date || end < date) continue;
    }
    anyRow = true;
    const int row = AppendRow(grid);
    RowFont(grid, st, row, 1, grid.maxCol(), false, 0);
    const std::string type = rt::trim(bytes.substr(9, 1));
    const rt::Currency units = rt::Currency::fromRaw(r.getI64(20));
    const rt::Currency costs = rt::Currency::fromRaw(r.getI64(32));
    const rt::Currency gst = rt::Currency::fromRaw(r.getI64(40));
    const rt::Currency total = rt::Currency::fromRaw(r.getI64(104));
    grid.setTextRC(row, 1, std::to_string(i));
    grid.setTextRC(row, 2, std::string(codeText));
    grid.setTextRC(row, 3, typeWord(type));
    grid.setTextRC(row, 4, dates(dateKey));
    grid.setTextRC(row, 5, unitsText(units, [](rt::Currency v) { return core::FormatQty(v); }));
    grid.setTextRC(row, 6, priceText(r.getF32(28), [&](float v) {
                     return rt::formatSingle(v, st.PriceFormat);
                   }));
    grid.setTextRC(row, 7,
                   costsText(costs, [](rt::Currency v) { return rt::format(v, kCostFormat); }));
    grid.setTextRC(row, 8,
                   gstText(gst, [](rt::Currency v) { return rt::format(v, kAmountFormat); }));
    // Refers to the text held in the cache, which stays unchanged until the next event's total is
    // formatted, so it can still be read back for the sums below.
    const std::string& totalShown = totalText(
        total, [](rt::Currency v) { return rt::format(v, kAmountFormat); });
    grid.setTextRC(row, 9, totalShown);
    grid.setTextRC(row, 10, averageText(r.getF32(112), [&](float v) {
                     return rt::formatSingle(v, st.UnitCostFormat);
                   }));
    grid.setTextRC(row, 11, std::string(bytes.substr(184, 30)));
    grid.setTextRC(row, 12, rt::trim(bytes.substr(214, 6)));
    grid.setTextRC(row, 13, std::string(bytes.substr(220, 12)));
    grid.setTextRC(row, 14, rt::trim(bytes.substr(232, 3)));
    grid.setTextRC(row, 15,
                   classText(r.getI32(236), [](std::int32_t v) { return rt::format(v, "000"); }));
    previous = std::move(trimmedCode);
    // Runs after the base font set for the whole row, which would otherwise undo it. Columns 7 and
    // 8 of a sale keep the default colour.
    if (type == "S") {
      RowFont(grid, st, row, 2, 6, false, kDarkRed);
      RowFont(grid, st, row, 9, 10, false, kDarkRed);
    }
    // The total cost counts as the cell shows it, so the sums agree with the column.
    const rt::Currency shown = ShownAmount(totalShown);
    // Purchases add and sales subtract: buying for 272.00 and selling for 300.00 leaves -28.00. A
    // type without a word in column 3 changes neither sum.
    if (type == "B" || type == "1" || type == "2" || type == "3") {
      code.v[2] += shown;
      list.v[2] += shown;
    } else if (type == "S") {
      code.v[2] -= shown;
      list.v[2] -= shown;
    }
    // Costs and GST add up for sales as well, and a sum that would overflow keeps its value so the
    // filling goes on.
    for (Sums* s : {&code, &list}) {
      AddQuiet(s->v[0], costs);
      AddQuiet(s->v[1], gst);
    }
    ++listed;
  }
  // Closes the last code, which no later change of code would do. By date, no group was closed
  // earlier, so this row shows the same sums as "TOTALS".
  closeCode();
  TotalRow(grid, run, "TOTALS", 0, kTotals, list.v);
  // Columns 1 to 4 are centred, 5 to 10 right-aligned and the rest left-aligned.
  FinishList(grid, 4, 10);
  return listed;
}

void LoadTradingEvents(ListRun& run) {
  services::System& sys = run.sys;
  BusyPointer busy(sys);
  try {
    const std::string events = ReadIfThere(run.TradingWorkFile);
    const auto count = static_cast<std::int64_t>(events.size() / TradingRecord::kLength);
    sys.state.TradingRecordCount = static_cast<std::int32_t>(
        std::min<std::int64_t>(count, INT32_MAX));
    if (count == 0) NoDataOnce(run, run.NoTradingDataShown, "No trading data for ");
    // Runs for an empty file too, so the list then still gets its two total rows, with zero sums.
    FillEventList(run, events);
  } catch (...) {
    sys.ShowError();
  }
  // Stands after the try block, so the chosen grid comes into view even when the loading failed.
  if (run.ShownList == "Dividends") {
    run.trading.setVisible(false);
    run.dividends.setVisible(true);
  }
}

}  // namespace selective
