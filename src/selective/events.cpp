/*
 * Splits every lot that still counts into one record per purchase, instalment and sale, then makes
 * a sorted copy for the list. BuildTradingEvents reads the trading file, passes its bytes to
 * BuildEventFiles and writes both results. For each lot, lotEvents decides which events exist, and
 * an EventWriter appends them to the unsorted bytes and counts them. The count then sizes the key
 * table, whose entries point back into the unsorted bytes by record number, so those bytes must be
 * complete before sorting begins.
 */
#include "selective/events.h"

#include <algorithm>
#include <vector>

#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "selective/list_rows.h"
#include "selective/list_run.h"
#include "services/system.h"

namespace selective {

namespace {

using core::TradingRecord;

// What one event takes from its own part of the lot.
struct Part {
  // Points at the lot's own string, so a Part must not outlive the lot it was taken from.
  const std::string* date;
  float price;
  rt::Currency costs, gst;
};

class EventWriter {
 public:
  // Keeps references only. BuildEventFiles makes a new writer for each lot, all over the same
  // output string and counter, so events pile up across lots.
  EventWriter(const TradingRecord& lot, const std::string& unitCostFormat, std::string& out,
              std::int64_t& count)
      : lot_(lot), unitCostFormat_(unitCostFormat), out_(out), count_(count) {}

  // A purchase or instalment whose total and average are worked out from its price.
  void computed(const char* type, const Part& p) {
    // For example, 100 units at 2.50 with costs of 20 and GST of 2 give a total of 272 and an
    // average of 2.72.
    const rt::Currency total = rt::Currency::fromDouble(lot_.Units.toDouble() *
                                                        static_cast<double>(p.price)) +
                               p.costs + p.gst;
    float average = 0;
    // Without units the average stays 0, which avoids a division by zero. Otherwise it goes
    // through the unit cost format and back, so the stored figure carries only the digits that
    // format shows.
    if (lot_.Units > rt::Currency{})
      average = rt::csng(
          rt::val(rt::format(total.toDouble() / lot_.Units.toDouble(), unitCostFormat_)));
    write(type, p, total, average);
  }
  // The purchase as the lot stored it.
  void stored(const char* type) { write(type, purchase(), lot_.BuyTotal, lot_.BuyAUC); }
  void sale() {
    // The sell fields travel in the buy fields of the event. The price is narrowed to a float
    // because the event's price field is one.
    write("S",
          {&lot_.SellDate, static_cast<float>(lot_.SellPrice.toDouble()), lot_.SellCosts,
           lot_.SellGST},
          lot_.SellTotal, lot_.SellAUC);
  }
  Part purchase() const { return {&lot_.BuyDate, lot_.BuyPrice, lot_.BuyCosts, lot_.BuyGST}; }
  Part second() const { return {&lot_.Inst2Date, lot_.Inst2Price, lot_.Inst2Costs, lot_.Inst2GST}; }
  Part third() const { return {&lot_.Inst3Date, lot_.Inst3Price, lot_.Inst3Costs, lot_.Inst3GST}; }

 private:
  // The fields an event does not use stay blank or 0 in both files, so nothing stale from a
  // lot can be mistaken for the event's own.
  void write(const char* type, const Part& p, rt::Currency total, float average) {
    TradingRecord e;
    e.Status = lot_.Status;
    e.Code = lot_.Code;
    e.TransType = type;
    e.BuyDate = *p.date;
    e.Units = lot_.Units;
    e.BuyPrice = p.price;
    e.BuyCosts = p.costs;
    e.BuyGST = p.gst;
    e.BuyTotal = total;
    e.BuyAUC = average;
    e.Memo = lot_.Memo;
    e.BrokerNo = lot_.BrokerNo;
    e.CertNo = lot_.CertNo;
    e.BankNo = lot_.BankNo;
    e.IndClass = lot_.IndClass;
    // Each event must add exactly one record length, and the counter must move with it, because
    // BuildEventFiles finds event j by multiplying.
    out_ += e.write();
    ++count_;
  }

  const TradingRecord& lot_;
  const std::string& unitCostFormat_;
  std::string& out_;
  std::int64_t& count_;
};

bool instalmentDue(const std::string& date, float price) {
  return !rt::trim(date).empty() && price != 0;
}

// A sold lot still gives its purchase events first, then the sale. Instalments of a lot at stage 2
// or 3 are each computed from their own price, costs and GST, not from the lot's stored total.
void lotEvents(const TradingRecord& lot, EventWriter& w) {
  const std::string& type = lot.TransType;
  if (type == "B") {
    w.stored("B");
  } else if (type == "1") {
    w.stored("1");
  } else if (type == "2") {
    w.computed("1", w.purchase());
    w.computed("2", w.second());
  } else if (type == "3") {
    w.computed("1", w.purchase());
    w.computed("2", w.second());
    w.computed("3", w.third());
  } else if (type == "S") {
    const std::string inst = rt::trim(lot.InstInd);
    if (inst.empty()) {
      w.stored("B");
    } else if (inst == "I") {
      w.computed("1", w.purchase());
      if (instalmentDue(lot.Inst2Date, lot.Inst2Price)) {
        w.computed("2", w.second());
        // The third instalment is looked at only when the second was due, so an event "3" cannot
        // appear without a "2".
        if (instalmentDue(lot.Inst3Date, lot.Inst3Price)) w.computed("3", w.third());
      }
    }
    // Written whatever the instalment mark holds; a mark other than blank or "I" leaves the sale
    // as the lot's only event.
    w.sale();
  }
  // "Z" open short sells, "M" adjustment lines and any other type have no event.
}

}  // namespace

EventFiles BuildEventFiles(std::string_view trading, bool dateOrder,
                           const std::string& unitCostFormat) {
  constexpr std::size_t len = TradingRecord::kLength;
  EventFiles f;
  f.lots = static_cast<std::int64_t>(trading.size() / len);
  f.unsorted.reserve(trading.size() * 2);
  for (std::int64_t i = 0; i < f.lots; ++i) {
    const std::string_view bytes = trading.substr(static_cast<std::size_t>(i) * len, len);
    if (bytes[0] == 'X') continue;
    const TradingRecord lot = TradingRecord::read(bytes);
    EventWriter w(lot, unitCostFormat, f.unsorted, f.events);
    lotEvents(lot, w);
  }

  std::vector<core::SortEntry> keys(static_cast<std::size_t>(f.events));
  // This view and the slices cut from it point into f.unsorted, which must not change until the
  // sorted bytes are built.
  const std::string_view unsorted = f.unsorted;
  for (std::int64_t j = 0; j < f.events; ++j) {
    const std::string_view e = unsorted.substr(static_cast<std::size_t>(j) * len, len);
    const std::string code = rt::trim(e.substr(1, 8));
    const std::string date = rt::trim(e.substr(12, 8));
    const std::string type = rt::trim(e.substr(9, 1));
    auto& entry = keys[static_cast<std::size_t>(j)];
    // Record numbers count from 1, so the lookup after the sort subtracts 1.
    entry.record = j + 1;
    // A purchase of ABC on 5 January 2024 gets "ABC20240105B" by code or "20240105ABCB" by date.
    core::setKey(entry, dateOrder ? date + code + type : code + date + type);
  }
  core::sortKeys(keys);

  f.sorted.reserve(f.unsorted.size());
  for (const auto& entry : keys) {
    TradingRecord e = TradingRecord::read(
        unsorted.substr(static_cast<std::size_t>(entry.record - 1) * len, len));
    // These changes reach the sorted copy only; the unsorted bytes keep the code as the lot had
    // it.
    e.Code = rt::upper(e.Code);
    e.FormatMark = "8";
    e.Spare.clear();
    f.sorted += e.write();
  }
  return f;
}

void BuildTradingEvents(ListRun& run) {
  services::System& sys = run.sys;
  core::State& st = sys.state;
  BusyPointer busy(sys);
  if (rt::trim(st.EquityFileName).empty()) return;
  try {
    const std::string trading = ReadIfThere(st.PortfolioDataFolder + st.EquityFileName);
    const auto lots = static_cast<std::int64_t>(trading.size() / TradingRecord::kLength);
    // Counts lots for now; LoadTradingEvents later sets the same field to the number of events.
    st.TradingRecordCount = static_cast<std::int32_t>(std::min<std::int64_t>(lots, INT32_MAX));
    if (lots == 0) return;
    EventFiles f = BuildEventFiles(trading, run.ListType == "DateSeq", st.UnitCostFormat);
    files::writeFilesAtomic({{st.TempFolder + "Temp.Wk4", std::move(f.unsorted)},
                             {run.TradingWorkFile, std::move(f.sorted)}});
  } catch (...) {
    sys.ShowError();
  }
}

}  // namespace selective
