/*
 * Turns the trading work file into grid rows, with a heading wherever the broker number changes.
 * LoadTradingByBroker reads the file, the H.I.N slots and the brokers list and hands them to
 * FillBrokerList, which decodes each record, opens and closes the groups and keeps one set of sums
 * for the group and one for the whole list. BrokerNames supplies the heading texts through the
 * slot a broker number points to. The file must already be in broker order, or the same broker
 * would get several groups.
 */
#include "selective/broker_list.h"

#include <algorithm>
#include <utility>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "selective/list_rows.h"
#include "selective/list_run.h"
#include "services/system.h"
#include "txnlist/list_look.h"

namespace selective {

namespace {

using core::TradingRecord;

// The grid columns of the three sums, in the order of Sums::v and of the amounts array in
// FillBrokerList; a change of order has to be made in each.
constexpr TotalColumns kTotals{{18, 28, 29}};
constexpr int kBuyTotal = 18, kUnits = 6;

// Gives null for a blank, zero, fractional or too large number, so callers test the result before
// reading it. Slots count from 1 in the record and from 0 in the array: "2" gives slots[1], while
// "2.5" equals no k and gives null.
const lists::HinPair* slotOf(const lists::HinSlots& slots, const std::string& brokerNo) {
  const std::string t = rt::trim(brokerNo);
  if (t.empty()) return nullptr;
  // A number past every number (a damaged trading file) names no slot, as one past six does.
  const double n = core::ValOrInfinity(t);
  for (int k = 1; k <= lists::kHinSlots; ++k)
    if (n == k) return &slots[static_cast<std::size_t>(k - 1)];
  return nullptr;
}

// Buy Tot $, Capital Gain and Gain Loss.
struct Sums {
  rt::Currency v[3];
};

// An empty result makes FillBrokerList leave the cell unwritten, so a lot without sale amounts
// shows blanks there rather than zeros.
std::string nonZero(rt::Currency v, const std::string& pattern) {
  return v.isZero() ? std::string() : rt::format(v, pattern);
}
std::string nonZeroSingle(float v, const std::string& pattern) {
  return v == 0 ? std::string() : rt::formatSingle(v, pattern);
}

}  // namespace

std::string BrokerNames::hin(const std::string& brokerNo) const {
  const lists::HinPair* slot = slotOf(slots, brokerNo);
  return slot ? rt::trim(slot->hin) : std::string();
}

// Goes from broker number to slot, from slot to broker code and from code to company. Codes are
// compared trimmed and in upper case, and the first brokers line that matches wins.
std::string BrokerNames::company(const std::string& brokerNo) const {
  const lists::HinPair* slot = slotOf(slots, brokerNo);
  const std::string code = slot ? rt::upper(rt::trim(slot->brokerCode)) : std::string();
  if (!code.empty())
    for (const auto& b : brokers)
      if (rt::upper(rt::trim(b.code)) == code) return rt::trim(b.company);
  return "No Broker Details";
}

std::int64_t FillBrokerList(ListRun& run, std::string_view lots, const BrokerNames& names) {
  constexpr std::size_t len = TradingRecord::kLength;
  const core::State& st = run.sys.state;
  ui::Grid& grid = run.trading;
  const auto count = static_cast<std::int64_t>(lots.size() / len);

  ListProgress progress(run, count);
  Sums group, list;
  bool open = false;
  std::string previous;  // trimmed
  std::int64_t listed = 0;
  const auto closeGroup = [&] {
    TotalRow(grid, run, " Total:", kDarkBlue, kTotals, group.v);
    group = Sums{};
  };
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::string_view bytes = lots.substr(static_cast<std::size_t>(i - 1) * len, len);
    progress.at(i);
    if (bytes[0] == 'X') continue;
    const TradingRecord r = TradingRecord::read(bytes);
    const std::string broker = rt::trim(r.BrokerNo);
    // The listed test gives the first lot its heading even when its broker number is blank and so
    // equals the still empty previous.
    if (listed == 0 || broker != previous) {
      if (open) closeGroup();
      const int head = AppendRow(grid);
      grid.setTextRC(head, 2, names.hin(r.BrokerNo));
      grid.setTextRC(head, 4, names.company(r.BrokerNo));
      RowFont(grid, st, head, 1, grid.maxCol(), true, 0);
      grid.SetRowHeight(head, head, run.TotalRowHeight, false);
    }
    open = true;
    const int row = AppendRow(grid);
    RowFont(grid, st, row, 1, grid.maxCol(), false, 0);
    const std::string type = rt::trim(r.TransType);
    // The item number is the record's place in the work file, skipped records included: if record
    // 2 of 3 is marked "X", the rows read 1 and 3.
    const std::pair<int, std::string> cells[] = {
        {1, std::to_string(i)},
        {2, r.Code},
        {3, r.TransType},
        {4, txnlist::ListDate(r.BuyDate)},
        {5, std::to_string(r.TransNo)},
        {6, core::FormatQty(r.Units)},
        {7, rt::formatSingle(r.BuyPrice, st.PriceFormat)},
        {8, rt::format(r.BuyCosts, kCostFormat)},
        {9, rt::format(r.BuyGST, kAmountFormat)},
        {18, rt::format(r.BuyTotal, kAmountFormat)},
        {19, rt::formatSingle(r.BuyAUC, st.UnitCostFormat)},
        {20, nonZeroSingle(r.BuyIndex, kIndexFormat)},
        {21, txnlist::ListDate(r.SellDate)},
        {22, nonZero(r.SellPrice, st.PriceFormat)},
        {23, nonZero(r.SellCosts, kAmountFormat)},
        {24, nonZero(r.SellGST, kAmountFormat)},
        {25, nonZero(r.SellTotal, kAmountFormat)},
        {26, nonZeroSingle(r.SellAUC, st.UnitCostFormat)},
        {27, nonZeroSingle(r.SellIndex, kIndexFormat)},
        {28, nonZero(r.CapitalGain, kAmountFormat)},
        {29, nonZero(r.GainLoss, kAmountFormat)},
        {30, r.Memo},
        {31, broker},
        {32, r.CertNo},
        {33, rt::trim(r.BankNo)},
        {34, rt::trim(r.InstInd)},
        {35, rt::format(r.IndClass, "000")}};
    for (const auto& [c, text] : cells)
      if (!text.empty()) grid.setTextRC(row, c, text);
    previous = broker;
    // Set after the font of the whole row, which would otherwise replace the red on these two
    // cells.
    if (type == "S") {
      RowFont(grid, st, row, kUnits, kUnits, false, kDarkRed);
      RowFont(grid, st, row, kBuyTotal, kBuyTotal, false, kDarkRed);
    }
    // Each amount counts as its cell shows it, so the sums agree with the columns.
    const rt::Currency amounts[3] = {
        type == "B" || type == "1" || type == "2" || type == "3" || type == "S"
            ? txnlist::Shown(r.BuyTotal)
            : rt::Currency{},
        txnlist::Shown(r.CapitalGain), txnlist::Shown(r.GainLoss)};
    // The buy total is summed only for types B, 1, 2, 3 and S, the two gains for every type; a lot
    // of another type still shows its buy total in column 18.
    for (Sums* s : {&group, &list})
      for (int k = 0; k < 3; ++k) AddQuiet(s->v[k], amounts[k]);
    ++listed;
  }
  // Ends the last group, which no later change of broker would close. It runs with nothing listed
  // too, so an empty list still gets both total rows.
  closeGroup();
  TotalRow(grid, run, "TOTALS", 0, kTotals, list.v);
  FinishList(grid, 4, 29);
  return listed;
}

void LoadTradingByBroker(ListRun& run) {
  services::System& sys = run.sys;
  core::State& st = sys.state;
  BusyPointer busy(sys);
  try {
    const std::string lots = ReadIfThere(run.TradingWorkFile);
    const auto count = static_cast<std::int64_t>(lots.size() / TradingRecord::kLength);
    st.TradingRecordCount = static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
    if (count == 0) NoDataOnce(run, run.NoTradingDataShown, "No trading data for ");
    // Both lists are read once for the whole list: a missing one has no lines; one that cannot
    // be read is told, never listed as holding none.
    BrokerNames names;
    lists::ReadHinFile(st.PortfolioDataFolder + st.HinFileName, names.slots);
    st.BrokersFile = lists::BrokersFilePath(st);
    names.brokers = lists::ReadBrokers(st.BrokersFile);
    FillBrokerList(run, lots, names);
  } catch (...) {
    sys.ShowError();
  }
}

}  // namespace selective
