/*
 * Lists option transactions from a block of fixed-length records in a grid, one row to a record.
 * Code order takes the records as they stand in the file and closes each run of one code with its
 * gain or loss and the running total; date order sorts them with DateOrder and shows the running
 * total on every listed row. Code order relies on the file holding each code's records together,
 * as a code that comes back later gets a second total. Records are numbered from 1 throughout.
 */
#include "options/opt_brief.h"

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "options/opt_list.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "reports/current/equity_status.h"
#include "txnlist/list_look.h"

namespace options {

namespace {

constexpr int kColumns = 8;

struct TypeText {
  const char* type;
  const char* text;
  int direction;  // +1 in, -1 out
};
// Matching is exact after trimming, capitals included: "oX" starts with a small letter. Direction
// decides the sign and the colour of the amount, so a new type needs one or FillBriefReport leaves
// it out of the totals.
constexpr TypeText kTypes[] = {{"CB", " Call Buy ", -1},
                               {"CS", " Call Sell ", 1},
                               {"CE", " Call Excd ", 1},
                               {"PB", " Put Buy ", -1},
                               {"PS", " Put Sell ", 1},
                               {"PE", " Put Excd ", 1},
                               {"WC", " Call Write ", 1},
                               {"WP", " Put Write ", 1},
                               {"BC", " Call Buy Back ", -1},
                               {"BP", " Put Buy Back ", -1},
                               {"EC", " W-Call Excd", -1},
                               {"EP", " W-Put Excd", -1},
                               {"CX", " Exp ", 1},
                               {"PX", " Exp ", 1},
                               {"WX", " Exp ", 1},
                               {"oX", " Exp ", 1}};

// A type none of the writers produce shows as stored and counts neither way.
TypeText typeOf(const std::string& stored) {
  const std::string t = rt::trim(stored);
  for (const auto& k : kTypes)
    if (t == k.type) return k;
  return {"", "", 0};
}

// A capital X in first place marks a record to be passed over; an empty one counts as live, which
// also keeps the index in range.
bool live(std::string_view record) { return record.empty() || record[0] != 'X'; }

std::string expiryShown(const std::string& stored) {
  const std::string t = rt::trim(stored);
  if (auto d = rt::parseDate(t)) return core::ShortDate(*d);
  return t;
}

}  // namespace

const char* BriefCaption(BriefOrder order) {
  return order == BriefOrder::Code ? "Options - Code Order " : "Options - Date Order ";
}

std::string BriefParticulars(const std::string& code, const std::string& type,
                             const std::string& contracts, const std::string& strike,
                             const std::string& expiry) {
  // "ABC", " Call Buy ", "10", "2.50" and "30/6/94" make "ABC Call Buy 10 C'tracts  Stk $ 2.50 Exp
  // 30/6/94".
  return rt::trim(rt::trim(code) + " " + rt::trim(type) + " " + contracts + " C'tracts  Stk $ " +
                  strike + " Exp " + expiry);
}

std::vector<std::int64_t> DateOrder(const std::string& bytes) {
  const std::size_t len = core::OptionRecord::kLength;
  // Whole division leaves out a part record at the end: two and a half record lengths count as 2.
  const auto n = static_cast<std::int64_t>(bytes.size() / len);
  std::vector<core::SortEntry> entries;
  entries.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::string_view rec = std::string_view(bytes).substr(
        static_cast<std::size_t>(i - 1) * len, len);
    if (!live(rec)) continue;
    const auto r = core::OptionRecord::read(rec);
    core::SortEntry e;
    e.record = i;
    // The date leads the key; the code, link number and type settle the order within one date.
    core::setKey(
        e, rt::trim(r.ContractDate) + rt::trim(r.OptCode) + std::to_string(r.LinkNo) + r.OptType);
    entries.push_back(e);
  }
  core::sortKeys(entries);
  std::vector<std::int64_t> order;
  order.reserve(entries.size());
  for (const auto& e : entries) order.push_back(e.record);
  return order;
}

BriefLoad FillBriefReport(
    ui::Grid& grid, const std::string& bytes, BriefOrder order, const txnlist::ListFilter& filter,
    core::State& state, const std::function<txnlist::RecordProgress(std::int64_t)>& progressOver) {
  BriefLoad out;
  const std::size_t len = core::OptionRecord::kLength;
  const bool byCode = order == BriefOrder::Code;
  grid.setMaxCol(kColumns);
  grid.setMaxRow(1);
  reports::FormatRow(state, grid, 1, 4);
  grid.SetActiveCell(1, 1);
  grid.setHeadingHeight(static_cast<int>(grid.rowHeight(1) * 2.5));
  const char* headings[kColumns] = {
      "Date", "Contract",           byCode ? "Open" : "Open ",      "Particulars",
      "Memo", "Contract \r\nValue", byCode ? "Gain\r\n(Loss)" : "", "Cum.\r\nTotal"};
  for (int c = 1; c <= kColumns; ++c) grid.setColText(c, headings[c - 1]);

  std::vector<std::int64_t> records;
  const auto inFile = static_cast<std::int64_t>(bytes.size() / len);
  // A file of one record needs no sorting: the date order lists it as it is stored, marked or
  // not, its code in the letters it was typed in. A sorted file's codes are read in capitals.
  const bool sorted = !byCode && inFile > 1;
  if (byCode) {
    for (std::int64_t i = 1; i <= inFile; ++i)
      if (live(std::string_view(bytes).substr(static_cast<std::size_t>(i - 1) * len, len)))
        records.push_back(i);
  } else if (sorted) {
    records = DateOrder(bytes);
  } else {
    for (std::int64_t i = 1; i <= inFile; ++i) records.push_back(i);
  }
  out.records = static_cast<std::int64_t>(records.size());
  // The total must match the count sent from the loop. With 10 records of which 2 are marked, code
  // order sends file positions out of 10, date order a plain count out of 8.
  const txnlist::RecordProgress atRecord = progressOver
                                               ? progressOver(byCode ? inFile : out.records)
                                               : txnlist::RecordProgress{};

  rt::Currency cumulative, net;
  std::string previous;  // the stored 6 characters
  // Row 1 stays blank; the first record listed goes in row 2.
  int row = 1;
  // Writes on the code's last row, so it must run before row moves on. net starts again from zero
  // while cumulative carries on over the codes. A loss shows red from -1.00 down, so -0.50 stays
  // plain.
  const auto closeCode = [&](bool blankRow) {
    grid.setTextRC(row, 7, rt::format(net, kSumFormat));
    grid.SetSelection(row, 7, row, 7);
    reports::AdjFnt(state, grid, 5, net <= rt::Currency::fromDouble(-1) ? kDarkRed : 0);
    net = rt::Currency{};
    grid.setTextRC(row, 8, rt::format(cumulative, kSumFormat));
    grid.SetSelection(row, 8, row, 8);
    reports::AdjFnt(state, grid, 5, cumulative.isNegative() ? kDarkRed : 0);
    if (blankRow) {
      ++row;
      grid.setMaxRow(row);
      reports::FormatRow(state, grid, row, 5);
    }
  };
  std::int64_t read = 0;
  for (std::int64_t n : records) {
    auto r = core::OptionRecord::read(
        std::string_view(bytes).substr(static_cast<std::size_t>(n - 1) * len, len));
    ++read;
    if (atRecord) atRecord(byCode ? n : read);
    if (sorted) r.OptCode = rt::upper(r.OptCode);
    if (!filter.allTransactions) {
      const auto d = txnlist::DateNumber(r.ContractDate);
      // Records outside the dates or of another code are dropped before they touch a row or total,
      // so the running total covers what is listed. Both end dates are included.
      if (d < filter.start || d > filter.end) continue;
    }
    if (filter.oneCode && rt::trim(r.OptCode) != filter.code) continue;
    // previous is blank until a first row is listed, so no total is written ahead of it.
    if (byCode && !rt::trim(previous).empty() && previous != r.OptCode) closeCode(true);
    ++row;
    grid.setMaxRow(row);
    reports::FormatRow(state, grid, row, 5);
    const TypeText type = typeOf(r.OptType);
    grid.setTextRC(row, 1, txnlist::ListDate(r.ContractDate));
    grid.setTextRC(row, 2, rt::trim(r.ContractNo));
    if (!r.OpenContracts.isZero()) grid.setTextRC(row, 3, rt::format(r.OpenContracts, "#########"));
    grid.setTextRC(
        row, 4,
        BriefParticulars(r.OptCode, type.direction ? type.text : rt::trim(r.OptType),
                         core::FormatQty(r.Contracts), rt::format(r.StrikePrice, state.PriceFormat),
                         expiryShown(r.ExpiryDate)));
    grid.setTextRC(row, 5, rt::trim(r.Memo));
    grid.setTextRC(row, 6, rt::format(r.TotalAmount, kAmountFormat));
    // A Call Buy of 500 then a Call Sell of 700 takes cumulative from -500 to 200. A direction of
    // 0 changes neither total.
    if (type.direction < 0) {
      cumulative -= r.TotalAmount;
      net -= r.TotalAmount;
      grid.SetSelection(row, 6, row, 6);
      reports::AdjFnt(state, grid, 5, kDarkRed);
    } else {
      if (type.direction > 0) {
        cumulative += r.TotalAmount;
        net += r.TotalAmount;
      }
      grid.SetSelection(row, 1, row, 6);
      reports::AdjFnt(state, grid, 5, 0);
    }
    if (!byCode) {
      grid.setTextRC(row, 8, rt::format(cumulative, kSumFormat));
      grid.SetSelection(row, 8, row, 8);
      reports::AdjFnt(state, grid, 5, cumulative.isNegative() ? kDarkRed : 0);
    }
    grid.SetSelection(row, 3, row, 3);
    reports::AdjFnt(state, grid, 5, 0);
    previous = r.OptCode;
    ++out.listed;
  }
  // The last code has no follower to close it in the loop; with nothing listed previous is blank
  // and no totals are written.
  if (byCode && !rt::trim(previous).empty()) closeCode(false);
  ++row;
  grid.setMaxRow(row);
  const struct { int c1, c2, how; } align[] = {{1, 3, 3}, {4, 5, 2}, {6, 8, 4}};
  for (const auto& a : align) {
    grid.SetSelection(1, a.c1, row, a.c2);
    grid.SetAlignment(a.how, false, 1);
  }
  grid.SetColWidthAuto(1, 1, row, kColumns);
  grid.setColHidden(7, !byCode);
  // One listed record gives at least 3 rows, the spare last one included; an empty list has 2 and
  // no cell is chosen.
  if (row >= 3) {
    grid.SetSelection(3, 5, 3, 5);
    grid.SetActiveCell(3, 5);
  }
  return out;
}

}  // namespace options
