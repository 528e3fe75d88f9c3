/*
 * Sorts cash book amounts and sale gains into a year total and four quarters. Date texts become
 * yyyymmdd numbers, each record's date is tested against them, and a matching amount is added
 * twice: to the year's cell and to its quarter's. The overloads that take the state check the
 * portfolio and the dates, read the file, then hand over to the overload that does the sums. The
 * four cash book builders all clear row 4, so SalesProfitByQuarter has to run after them when they
 * share a table.
 */
#include "framework/quarterly_table.h"

#include <functional>
#include <optional>

#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/bytes.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

// Limits as yyyymmdd numbers, d[0] the oldest. Lower limits are excluded and upper ones included:
// with d[3] = 20230331 and d[4] = 20230630, a line dated 20230401 is in quarter 2 and one dated
// 20230331 is not.
struct Bounds {
  long d[5];
  bool inYear(long t) const { return d[0] < t && t <= d[4]; }
  // 2 (the latest quarter) to 5 (the earliest); 0 outside the year.
  int quarter(long t) const {
    if (d[3] < t && t <= d[4]) return 2;
    if (d[2] < t && t <= d[3]) return 3;
    if (d[1] < t && t <= d[2]) return 4;
    if (d[0] < t && t <= d[1]) return 5;
    return 0;
  }
};

std::optional<Bounds> boundsOf(const YearDates& dates) {
  Bounds b{};
  const std::string* texts[5] = {&dates.d0, &dates.d1, &dates.d2, &dates.d3, &dates.d4};
  for (int k = 0; k < 5; ++k) {
    const auto date = rt::parseDate(*texts[k]);
    // One unreadable text voids the whole year, and the builders then return before zeroing
    // anything.
    if (!date) return std::nullopt;
    // 30/6/2023 becomes 2023 * 10000 + 6 * 100 + 30 = 20230630, so comparing numbers follows the
    // calendar.
    b.d[k] = date->year() * 10000L + date->month() * 100L + date->day();
  }
  return b;
}

// The rows of one account range: a new row at each change of account among the lines that
// qualify, account number in column 1, the year in 2, the quarters in 3 to 6.
void accountRows(const CashBookLines& book, const Bounds& b, CashFlowTable& table,
                 const std::function<bool(std::int32_t)>& inRange) {
  int row = 0;
  std::int32_t previous = 0;
  for (const auto& line : book.all()) {
    if (!inRange(line.account) || !b.inYear(line.date)) continue;
    // Just the last qualifying account is remembered: accounts 300, 300, 310 fill rows 1 and 2,
    // while 300, 310, 300 would take three rows. The start value 0 lies outside both callers'
    // ranges, so the first qualifying line opens row 1.
    if (line.account != previous) {
      ++row;
      previous = line.account;
      table.reach(row);
    }
    table.at(row, 1) = rt::Currency::fromInt(line.account);
    table.at(row, 2) += line.amount;
    // inYear has passed, so quarter() cannot give 0 here; its 2 to 5 become columns 3 to 6.
    table.at(row, b.quarter(line.date) + 1) += line.amount;
  }
}

}  // namespace

void CashFlowTable::zero(int lastRow, int lastColumn, int firstColumn) {
  const int last = lastRow == 0 ? rows() : lastRow;
  for (int i = 1; i <= last; ++i)
    for (int j = firstColumn; j <= lastColumn; ++j) at(i, j) = {};
}

void CashFlowTable::reach(int i) {
  // Counts one row beyond i: reaching row 20 grows a table of 20 rows to 21.
  if (static_cast<int>(rows_.size()) < i + 1) rows_.resize(i + 1);
}

CashBookLines::CashBookLines(const core::State& state, std::string_view portfolio) {
  const std::string path = state.PortfolioDataFolder + rt::trim(portfolio) + ".CB";
  exists_ = files::fileIsThere(path);
  const std::string bytes = core::ReadIfPresent(path);
  const std::size_t length = core::CashBookLine::kLength;
  lines_.reserve(bytes.size() / length);
  // Whole records only; a shorter tail is ignored.
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const auto r = core::CashBookLine::read(std::string_view(bytes).substr(n, length));
    lines_.push_back({r.Account, static_cast<long>(rt::val(r.TransDate)), r.Amount, r.Balance});
    byAccount_[r.Account].push_back(lines_.back());
  }
}

const std::vector<CashBookLines::Line>& CashBookLines::of(std::int32_t account) const {
  // A shared empty list, so an account without lines still gets a valid reference and nothing is
  // inserted in the map.
  static const std::vector<Line> none;
  const auto found = byAccount_.find(account);
  return found == byAccount_.end() ? none : found->second;
}

void SumAccountByQuarter(const CashBookLines& book, std::int32_t account, const YearDates& dates,
                         CashFlowTable& table) {
  const auto b = boundsOf(dates);
  if (!b) return;
  table.zero(0, CashFlowTable::kColumns);
  for (const auto& line : book.of(account)) {
    if (!b->inYear(line.date)) continue;
    table.at(1, 1) += line.amount;
    // The period is the row here and the column stays 1, unlike accountRows, where the period is
    // the column.
    table.at(b->quarter(line.date), 1) += line.amount;
  }
}

void AddDeductByQuarter(const CashBookLines& book, const YearDates& dates, CashFlowTable& table) {
  const auto b = boundsOf(dates);
  if (!b) return;
  table.zero(0, CashFlowTable::kColumns);
  // Accounts 400 to 699 without 530.
  accountRows(book, *b, table,
              [](std::int32_t a) { return (a >= 400 && a <= 529) || (a >= 531 && a <= 699); });
}

void OtherIncomeByQuarter(const CashBookLines& book, const YearDates& dates, CashFlowTable& table) {
  const auto b = boundsOf(dates);
  if (!b) return;
  table.zero(0, 6);
  accountRows(book, *b, table, [](std::int32_t a) { return a >= 300 && a <= 399; });
}

void IncomeByQuarter(const CashBookLines& book, const YearDates& dates, CashFlowTable& table) {
  const auto b = boundsOf(dates);
  if (!b) return;
  table.zero(10, 6);
  for (const auto& line : book.all()) {
    const std::int32_t a = line.account;
    int category = 0;
    if (a >= 250 && a <= 270) category = 2;
    else if (a == 220 || a == 222 || a == 224) category = 1;
    else if (a == 225) category = 3;
    else if (a >= 300 && a <= 399) category = 4;
    if (category == 0 || !b->inYear(line.date)) continue;
    // The category is the column and the period the row: 500 on account 225 in the latest quarter
    // goes into (1, 3) and (2, 3).
    table.at(1, category) += line.amount;
    table.at(b->quarter(line.date), category) += line.amount;
  }
}

void SalesProfitByQuarter(const core::State& state, std::string_view portfolio,
                          const YearDates& dates, CashFlowTable& table) {
  if (rt::trim(portfolio).empty() || !boundsOf(dates)) return;
  SalesProfitByQuarter(
      core::ReadIfPresent(state.PortfolioDataFolder + rt::trim(portfolio) + ".Equ"), dates, table);
}

void SalesProfitByQuarter(std::string_view tradingFile, const YearDates& dates,
                          CashFlowTable& table) {
  const auto b = boundsOf(dates);
  if (!b) return;
  // Resets row 4, columns 1 to 5, and no more, so figures already in other rows stay.
  for (int j = 1; j <= 5; ++j) table.at(4, j) = {};
  const std::size_t length = core::TradingRecord::kLength;
  // Only a sale's date and gain count here: read where they lie rather than the whole record.
  constexpr std::size_t kGainLossOffset = 176;
  for (std::size_t n = 0; n + length <= tradingFile.size(); n += length) {
    const std::string_view record = tradingFile.substr(n, length);
    if (record[0] == core::kRemovalMark || record[9] != 'S') continue;
    const long t = static_cast<long>(rt::val(record.substr(
        core::TradingRecord::kSellDateField.offset, core::TradingRecord::kSellDateField.width)));
    if (!b->inYear(t)) continue;
    // kGainLossOffset is written out by hand and must follow any change of the record layout; the
    // sell date's offset comes from TradingRecord itself.
    const auto gainLoss = rt::Currency::fromRaw(files::ByteReader(record).getI64(kGainLossOffset));
    table.at(4, 1) += gainLoss;
    table.at(4, b->quarter(t)) += gainLoss;
  }
}

void SumAccountByQuarter(const core::State& state, std::string_view portfolio, std::int32_t account,
                         const YearDates& dates, CashFlowTable& table) {
  // The dates are tested before the cash book is read, so a request that cannot be answered costs
  // no file access.
  if (rt::trim(portfolio).empty() || !boundsOf(dates)) return;
  SumAccountByQuarter(CashBookLines(state, portfolio), account, dates, table);
}

void AddDeductByQuarter(const core::State& state, std::string_view portfolio,
                        const YearDates& dates, CashFlowTable& table) {
  if (rt::trim(portfolio).empty() || !boundsOf(dates)) return;
  AddDeductByQuarter(CashBookLines(state, portfolio), dates, table);
}

void OtherIncomeByQuarter(const core::State& state, std::string_view portfolio,
                          const YearDates& dates, CashFlowTable& table) {
  if (rt::trim(portfolio).empty() || !boundsOf(dates)) return;
  OtherIncomeByQuarter(CashBookLines(state, portfolio), dates, table);
}

void IncomeByQuarter(const core::State& state, std::string_view portfolio, const YearDates& dates,
                     CashFlowTable& table) {
  if (rt::trim(portfolio).empty() || !boundsOf(dates)) return;
  IncomeByQuarter(CashBookLines(state, portfolio), dates, table);
}

}  // namespace reports
