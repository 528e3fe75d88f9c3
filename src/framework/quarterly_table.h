#pragma once
// The table of money figures by period of a year ending on d4: column or row 1 the year
// (d0 < t <= d4), then its quarters from the latest (d3 < t <= d4) to the earliest
// (d0 < t <= d1), and the five builders that fill it from the cash book or the trading file.
// Each builder zeroes only its own region; a blank portfolio or a text that is no date leaves
// the table as it was.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace reports {

// Cells (i, j), both from 1; 7 columns and at least 20 rows, more when the account rows of a
// builder need them (always with a row of account 0 after the last).
class CashFlowTable {
 public:
  static constexpr int kColumns = 7;
  CashFlowTable() : rows_(20) {}
  rt::Currency& at(int i, int j) { return rows_.at(i - 1).at(j - 1); }
  rt::Currency at(int i, int j) const { return rows_.at(i - 1).at(j - 1); }
  int rows() const { return static_cast<int>(rows_.size()); }
  // Zeroes rows [1, lastRow] (every row when lastRow is 0), columns [1, lastColumn].
  void zero(int lastRow, int lastColumn, int firstColumn = 1);
  // Makes sure row i and the one after it exist.
  void reach(int i);

 private:
  std::vector<std::array<rt::Currency, kColumns>> rows_;
};

// The cash book's lines (account, date, amount) read once, for the builders of a report.
class CashBookLines {
 public:
  CashBookLines(const core::State& state, std::string_view portfolio);
  bool exists() const { return exists_; }
  struct Line {
    std::int32_t account;
    long date;
    rt::Currency amount;
    rt::Currency balance;  // the running balance after the line
  };
  const std::vector<Line>& all() const { return lines_; }
  // The lines of one account, in file order.
  const std::vector<Line>& of(std::int32_t account) const;

 private:
  bool exists_ = false;
  std::vector<Line> lines_;
  std::unordered_map<std::int32_t, std::vector<Line>> byAccount_;
};

// The five dates as texts, day first ("dd/mm/yyyy", "d/m/yy" or the short date form).
struct YearDates {
  std::string d0, d1, d2, d3, d4;
};

void SumAccountByQuarter(const CashBookLines& book, std::int32_t account, const YearDates& dates,
                         CashFlowTable& table);
void AddDeductByQuarter(const CashBookLines& book, const YearDates& dates, CashFlowTable& table);
void OtherIncomeByQuarter(const CashBookLines& book, const YearDates& dates, CashFlowTable& table);
void IncomeByQuarter(const CashBookLines& book, const YearDates& dates, CashFlowTable& table);
void SalesProfitByQuarter(const core::State& state, std::string_view portfolio,
                          const YearDates& dates, CashFlowTable& table);
// The same from the bytes of the portfolio's trading file already read.
void SalesProfitByQuarter(std::string_view tradingFile, const YearDates& dates,
                          CashFlowTable& table);

// The same reading the portfolio's cash book for the one call.
void SumAccountByQuarter(const core::State& state, std::string_view portfolio, std::int32_t account,
                         const YearDates& dates, CashFlowTable& table);
void AddDeductByQuarter(const core::State& state, std::string_view portfolio,
                        const YearDates& dates, CashFlowTable& table);
void OtherIncomeByQuarter(const core::State& state, std::string_view portfolio,
                          const YearDates& dates, CashFlowTable& table);
void IncomeByQuarter(const core::State& state, std::string_view portfolio, const YearDates& dates,
                     CashFlowTable& table);

}  // namespace reports
