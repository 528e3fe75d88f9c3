/*
 * Builds the as-at copies of the portfolio files that a report reads in place of the live ones.
 * PrepareReportData looks up the report's steps with rowOf and runs them in order, telling the
 * progress object about each. Every copying step goes through writeCopy, which passes the live
 * records one by one to a callback that keeps, changes or drops them. Dividends, deposits and
 * property are just filtered by date, while trading records go through TradingRecordAsAt, which
 * may rewrite them.
 */
#include "framework/recalc_data.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include "core/errors.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "services/boxes.h"

namespace reports {

void TaskBoxProgress::open(const std::string& text) {
  services::ShowProgressAsItStands(sys_, text);
}

void TaskBoxProgress::text(const std::string& text) { services::SetProgress(sys_, text); }

void TaskBoxProgress::close() { services::CloseProgress(sys_); }

namespace {

long dateValue(std::string_view field) { return StoredDateValue(field); }

long dateValue(const core::TextField& field, std::string_view record) {
  return StoredDateValue(record.substr(field.offset, field.width));
}

bool blankDate(const std::string& date) { return rt::trim(date).empty(); }

// The fields of one instalment, and the type a lot falls back to without it.
struct Instalment {
  std::string core::TradingRecord::*date;
  float core::TradingRecord::*price;
  rt::Currency core::TradingRecord::*costs;
  rt::Currency core::TradingRecord::*gst;
  const char* typeBefore;
};
// Pointers to members let one undo() serve both instalments; a lot without its third falls back to
// type 2, one without its second to type 1.
constexpr Instalment kSecond{&core::TradingRecord::Inst2Date, &core::TradingRecord::Inst2Price,
                             &core::TradingRecord::Inst2Costs, &core::TradingRecord::Inst2GST, "1"};
constexpr Instalment kThird{&core::TradingRecord::Inst3Date, &core::TradingRecord::Inst3Price,
                            &core::TradingRecord::Inst3Costs, &core::TradingRecord::Inst3GST, "2"};

// Takes the instalment off the lot: its units times its price (rounded to four places) with
// its costs and tax come off the total cost, and its fields are cleared.
void undo(core::TradingRecord& r, const Instalment& i) {
  r.TransType = i.typeBefore;
  // Has to come before the price, costs and tax are cleared below. With 1000 units at 0.50, costs
  // 20 and tax 2, the total drops by 522.
  r.BuyTotal -= rt::Currency::fromDouble(r.Units.toDouble() * static_cast<double>(r.*i.price)) +
                r.*i.costs + r.*i.gst;
  r.*i.date = std::string(8, ' ');
  r.*i.price = 0;
  r.*i.costs = {};
  r.*i.gst = {};
}

// Reads the live file whole (a missing file reads as empty and is not created), keeps or
// changes each whole record through `take`, and replaces the copy by the result. The old copy
// goes first so that a failure part way leaves no copy of an earlier preparation.
void writeCopy(const core::State& state, const std::string& liveName, std::string_view copyName,
               std::size_t length, std::int32_t& count,
               const std::function<bool(std::string&)>& take) {
  const std::string copy = state.TempFolder + std::string(copyName);
  if (files::fileExists(copy)) {
    try {
      files::removeFile(copy);
    } catch (...) {
      // A copy that cannot be deleted is replaced below or the failure is reported there.
    }
  }
  const std::string live = state.PortfolioDataFolder + liveName;
  const std::string bytes = core::ReadIfPresent(live);
  // Integer division leaves out an incomplete record at the end of the file.
  const std::size_t records = bytes.size() / length;
  // Counts the live file's records, not those kept: 10 read and 6 kept still leaves 10.
  count = static_cast<std::int32_t>(records);
  std::string out;
  out.reserve(records * length);
  std::string record;
  for (std::size_t n = 0; n < records; ++n) {
    // A fresh copy for each record, which take may alter in place; the live file is not written.
    record.assign(bytes, n * length, length);
    if (take(record)) out += record;
  }
  // Written even when nothing was kept, so a missing live file gives an empty copy.
  files::writeFileAtomic(copy, out);
}

void copyDatedRecords(const core::State& state, const std::string& liveName,
                      std::string_view copyName, std::size_t length, core::TextField dateField,
                      std::int32_t& count, std::string_view asAtDate) {
  const long asAt = dateValue(asAtDate);
  // A blank date reads as 0, so an undated record is kept for any as-at date.
  writeCopy(state, liveName, copyName, length, count,
            [&](std::string& record) { return dateValue(dateField, record) <= asAt; });
}

}  // namespace

long StoredDateValue(std::string_view field) {
  long value = 0;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  // Stops at the first character that is no digit, so text after the number is ignored and a field
  // without leading digits gives 0.
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    value = value * 10 + (field[i] - '0');
  return value;
}

bool TradingRecordAsAt(std::string& bytes, long asAt) {
  using core::TradingRecord;
  const char type = bytes[TradingRecord::kTransTypeField.offset];
  const long bought = dateValue(TradingRecord::kBuyDateField, bytes);
  const long sold = dateValue(TradingRecord::kSellDateField, bytes);
  long start = bought;
  // A lot may be sold before it is bought, so it exists from the earlier date: sold 20230310 and
  // bought 20230620, it starts on 20230310.
  if (type == 'S') start = sold < bought ? sold : bought;
  else if (type == 'Z') start = sold;
  if (asAt < start) return false;

  if (type == '2' || type == '3') {
    TradingRecord r = TradingRecord::read(bytes);
    const long third = dateValue(r.Inst3Date), second = dateValue(r.Inst2Date);
    // Nothing to undo, so the stored bytes stay exactly as they are. For a type 2 lot a blank
    // third date reads as 0 and never counts as later.
    if (asAt >= third && asAt >= second) return true;
    // The third goes before the second because each undo sets the type: with both undone it passes
    // through 2 and ends as 1. The other way round it would end as 2.
    if (asAt < third) undo(r, kThird);
    if (asAt < second) undo(r, kSecond);
    bytes = r.write();
  } else if (type == 'S') {
    if (asAt >= sold) {
      // Between an early sale and its later purchase the lot stands sold but not yet bought. In
      // the example above, 20230401 takes this path, while 20230701 returns the record unchanged.
      if (!(sold < bought && asAt < bought)) return true;
      TradingRecord r = TradingRecord::read(bytes);
      r.TransType = "Z";
      const std::string blank(8, ' ');
      r.BuyDate = r.Inst2Date = r.Inst3Date = blank;
      r.BuyPrice = r.Inst2Price = r.Inst3Price = r.BuyAUC = r.BuyIndex = 0;
      r.BuyCosts = r.BuyGST = r.Inst2Costs = r.Inst2GST = r.Inst3Costs = r.Inst3GST = {};
      r.BuyTotal = r.CapitalGain = r.GainLoss = {};
      bytes = r.write();
    } else {
      // Reached just when the purchase is on or before the as-at date and the sale after it, since
      // the start test has turned away the rest. The sale is wiped and the lot is open again.
      TradingRecord r = TradingRecord::read(bytes);
      // Set before the undo calls, which may replace it with 2 or 1.
      r.TransType = "B";
      r.SellDate = std::string(8, ' ');
      r.SellPrice = r.SellCosts = r.SellGST = r.SellTotal = r.CapitalGain = {};
      r.SellAUC = r.SellIndex = 0;
      if (!blankDate(r.Inst3Date) && r.Inst3Price > 0 && asAt < dateValue(r.Inst3Date))
        undo(r, kThird);
      if (!blankDate(r.Inst2Date) && r.Inst2Price > 0 && asAt < dateValue(r.Inst2Date))
        undo(r, kSecond);
      bytes = r.write();
    }
  }
  return true;
}

void RecalcEquities(core::State& state, std::string_view asAtDate) {
  const long asAt = dateValue(asAtDate);
  writeCopy(state, state.EquityFileName, kTempEquityFile, core::TradingRecord::kLength,
            state.TradingRecordCount,
            [&](std::string& record) { return TradingRecordAsAt(record, asAt); });
}

void RecalcDividends(core::State& state, std::string_view asAtDate) {
  copyDatedRecords(state, state.DividendFileName, kTempDividendFile, core::DividendRecord::kLength,
                   core::DividendRecord::kDivDateField, state.DividendRecordCount, asAtDate);
}

void RecalcDeposits(core::State& state, std::string_view asAtDate) {
  // Deposits and property also leave their count in DividendRecordCount, so the step that runs
  // last decides what it holds.
  copyDatedRecords(state, state.DepositFileName, kTempDepositFile, core::DepositRecord::kLength,
                   core::DepositRecord::kTransDateField, state.DividendRecordCount, asAtDate);
}

void RecalcProperty(core::State& state, std::string_view asAtDate) {
  copyDatedRecords(state, state.PropertyFileName, kTempPropertyFile, core::PropertyRecord::kLength,
                   core::PropertyRecord::kTransDateField, state.DividendRecordCount, asAtDate);
}

namespace {

enum class Step { Equities, Dividends, Deposits, Property, Options };

// Fills steps in the order they are to run, by exact report name; for an unknown name it answers
// false and leaves steps alone.
bool rowOf(const std::string& report, std::vector<Step>& steps) {
  using enum Step;
  auto is = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
      if (report == n) return true;
    return false;
  };
  // PFIncome runs dividends before deposits, so the shared count ends as that of the deposits.
  if (is({"CStatus"})) steps = {Equities, Dividends};
  else if (is({"OptStat"})) steps = {Options};
  else if (is({"Holdings", "Reval"})) steps = {Equities, Options};
  else if (is({"Perform", "TransRep", "Movements", "FundsInvested"})) steps = {Equities};
  else if (is({"PFIncome"})) steps = {Dividends, Deposits};
  else if (is({"Value", "ValueInd"})) steps = {Equities, Deposits};
  else if (is({"Deposits"})) steps = {Deposits};
  else if (is({"PropertyReport", "PropertyTransactions", "AnnualPropertyReport"}))
    steps = {Property};
  else return false;
  return true;
}

}  // namespace

PrepareResult PrepareReportData(core::State& state, std::string_view asAtDate,
                                core::ErrorHost& errors, RecalcProgress* progress) {
  const std::string& report = state.ReportType;
  RecalcProgress* shown = (report == "Movements" || report == "FundsInvested") ? nullptr : progress;
  std::vector<Step> steps;
  // Tested before the box is opened, so a report without steps shows no progress.
  if (!rowOf(report, steps)) return PrepareResult::NotPrepared;
  if (shown) shown->open("Recalculating portfolio");
  auto say = [&](const char* text) {
    if (shown) shown->text(text);
  };
  bool anyDone = false;
  try {
    for (Step step : steps) {
      switch (step) {
        case Step::Equities:
          say("Recalculating equities");
          RecalcEquities(state, asAtDate);
          break;
        case Step::Dividends:
          say("Recalculating dividends");
          RecalcDividends(state, asAtDate);
          break;
        case Step::Deposits:
          say("Recalculating deposits");
          RecalcDeposits(state, asAtDate);
          break;
        case Step::Property:
          say("Recalculating property");
          RecalcProperty(state, asAtDate);
          break;
        case Step::Options:
          // The options reports always read the live file: this step never succeeds.
          say("Recalculating options");
          // Skips anyDone below. OptStat, with this step alone, therefore ends as NotPrepared,
          // while Holdings counts as Prepared through its equities.
          continue;
      }
      anyDone = true;
    }
  } catch (...) {
    // The box is closed before the error is reported. Copies finished by earlier steps remain in
    // the work folder, so callers must go by the Failed result and not by which files exist.
    if (shown) shown->close();
    bool ok = true;
    core::ShowError(errors, ok);
    return PrepareResult::Failed;
  }
  if (shown) shown->close();
  return anyDone ? PrepareResult::Prepared : PrepareResult::NotPrepared;
}

}  // namespace reports
