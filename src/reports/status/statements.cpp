#include "reports/status/statements.h"

#include <functional>
#include <optional>
#include <vector>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "framework/equities_value.h"
#include "framework/quarterly_table.h"
#include "framework/report_cells.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

using rt::Currency;

const std::string kCrLf = "\r\n";
constexpr int kReportDate = 2;
constexpr std::string_view kCents = "########.00";
constexpr std::string_view kCentsShown = "#,###,###.00 ;(#,###,###.00)";
constexpr std::string_view kWhole = "#########";
constexpr std::string_view kWholeShown = "#,###,### ;(#,###,###)";
constexpr std::string_view kShare = "#0.0%";
const std::string kUnderline = "__________";
const std::string kDoubleLine = "==========";
constexpr int kLeft = 2, kCentre = 3, kRight = 4, kMiddle = 2, kBottom = 3;
constexpr int kToTheEnd = 1 << 30;  // an alignment block's last row: the sheet's last

// Thrown once the reader has been told why there is no statement.
struct Abandoned {};
// Thrown once the reader has been told there is no chart: the statement ends where it stands.
struct ChartMissing {};
// The rows each statement's grid is laid out with before its figures: what a statement ended
// by a missing chart keeps.
constexpr std::size_t kReceiptsRows = 500, kFundsRows = 40;

template <class Fill>
StatusReport buildStatement(BuildContext& c, Fill&& fill) {
  StatusReport report;
  report.caption = c.caption;
  report.fixedCols = 0;
  report.gridLines = false;
  bool abandoned = false;
  // Anything else is told, and the build ends there: the rows laid so far stay, without what
  // was to follow.
  if (!RunReportBuilder(c.errors, [&] {
        try {
          fill(report);
        } catch (const Abandoned&) {
          abandoned = true;
        } catch (const ChartMissing&) {
          report.complete = false;
        }
      }))
    report.complete = false;
  if (abandoned) {
    report = StatusReport{};
    report.abandoned = true;
  }
  return report;
}

std::int32_t keyOf(rt::Date d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

// The value a reader takes from a cell: its leading number, 0 for a blank or a rule.
Currency shown(const std::string& text) { return Currency::fromDouble(rt::val(text)); }

Currency toCents(Currency c) {
  const std::int64_t raw = c.raw(), unit = 100;
  std::int64_t q = raw / unit, r = raw % unit;
  if (r < 0) {
    r += unit;
    --q;
  }
  if (r * 2 > unit || (r * 2 == unit && q % 2 != 0)) ++q;
  return Currency::fromRaw(q * unit);
}

// The account number of each chart line, in file order, read as the account lookups read it:
// quotes dropped, the leading number of the first field.
std::vector<double> chartNumbers(core::State& s, std::string_view portfolio) {
  s.ChartOfAccountsFile = ChartOfAccountsPath(s, portfolio);
  const std::string text = core::ReadIfPresent(s.ChartOfAccountsFile);
  std::vector<double> numbers;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    numbers.push_back(
        core::ValOrInfinity(SplitChartLine(std::string_view(text).substr(start, end - start))[0]));
    start = end + 1;
  }
  return numbers;
}

// A chart that is not there is told. A chart that is there but holds no line is a chart of no
// accounts: the statement is built, its account rows empty and its equity rows standing on
// their own.
std::vector<double> readChart(BuildContext& c, std::string_view portfolio, bool& missing) {
  std::vector<double> numbers = chartNumbers(c.state, portfolio);
  missing = numbers.empty() && !files::fileIsThere(c.state.ChartOfAccountsFile);
  if (missing) {
    // The program's own word: the box is not left standing over it.
    if (c.progress) c.progress->close();
    c.errors.showMessage(NoChartText(c.state.ChartOfAccountsFile), std::string(kNoChartTitle));
  }
  return numbers;
}

// Where a statement meets its first account range without a chart it ends, told, the rows laid
// so far standing in the grid as its layout sized it (`laidRows`, of which the rest are empty).
std::vector<double> requireChart(BuildContext& c, std::string_view portfolio, StatusReport& report,
                                 std::size_t laidRows) {
  bool missing = false;
  std::vector<double> numbers = readChart(c, portfolio, missing);
  if (missing) {
    while (report.rows.size() < laidRows) report.append();
    throw ChartMissing{};
  }
  return numbers;
}

// Each period date valued once per build; a date without prices is told each time the
// statement asks for its value, as each asking values it anew.
class Valuations {
 public:
  Valuations(BuildContext& c, std::string portfolio)
      : errors_(c.errors), dates_(c.state, c.errors, std::move(portfolio)) {}
  // Market value less cost (rounded to cents, so the quarters chain to the year to the cent)
  // and the market value at period date k, passed to the valuation as `text`.
  struct Value {
    Currency marketValue, overCost;
  };
  const Value& at(int k, const std::string& text) {
    if (!done_[k]) {
      Currency cost, market;
      const ValueStatus status = dates_.valueAt(text, cost, market);
      if (status == ValueStatus::Failed) throw Abandoned{};  // the valuation has told what failed
      values_[k] = {market, toCents(market) - toCents(cost)};
      noPrices_[k] = status == ValueStatus::NoMarketValues;
      done_[k] = true;
    } else if (noPrices_[k]) {
      errors_.showMessage("There are no market values for " + text, "Market Values");
    }
    return values_[k];
  }
  // The copy the last valuation prepared, written once the statement is done with the dates.
  void writeCopy() { dates_.writeCopy(); }
  const std::string* tradingFile() const { return dates_.tradingFile(); }

 private:
  core::ErrorHost& errors_;
  EquitiesValuations dates_;
  std::array<bool, 5> done_{};
  std::array<bool, 5> noPrices_{};
  std::array<Value, 5> values_{};
};

YearDates yearDates(const StatementPeriods& p) {
  return {p.texts[0], p.texts[1], p.texts[2], p.texts[3], p.texts[4]};
}

void rule(ReportRow& row, const std::string& text, std::initializer_list<int> cols, double times,
          int heightOf) {
  for (int col : cols) row.set(col, text);
  row.heightTimes = times;
  row.heightOf = heightOf;
}

// A rule row appended under the last row, `times` the height of that row.
void ruleUnder(StatusReport& report, const std::string& text, double times) {
  const int above = static_cast<int>(report.rows.size());
  rule(report.append(), text, {2, 3, 4, 5, 6}, times, above);
}

// Every numeric text of the block rewritten in the shown form; labels, rules and blanks stay.
void showNumbers(StatusReport& report, int row1, int row2, std::initializer_list<int> cols,
                 std::string_view pattern) {
  for (int row = row1; row <= row2; ++row)
    for (int col : cols) {
      ReportRow& r = report.rows[row - 1];
      const std::string& text = r.cell(col);
      if (!text.empty()) r.set(col, rt::formatText(text, pattern));
    }
}

int rowCount(const StatusReport& report) { return static_cast<int>(report.rows.size()); }

// What every statement works from: the selected portfolio, its period dates, the valuations
// of those dates (each made once) and the shared table of the quarterly figures.
class StatementBuild {
 protected:
  StatementBuild(BuildContext& c, StatusReport& report)
      : c_(c),
        s_(c.state),
        report_(report),
        portfolio_(rt::trim(c.state.CurrentPortfolio)),
        periods_(PeriodsEnding(c.state.EndDateText)),
        values_(c, c.state.CurrentPortfolio) {}
  ReportRow& row(int n) { return report_.rows.at(n - 1); }
  // Runs `fill` and then leaves the copy of the last date valued in the work folder, also when
  // the build stops part way.
  template <class Fill>
  void writingCopy(Fill&& fill) {
    try {
      fill();
    } catch (...) {
      try {
        values_.writeCopy();
      } catch (...) {
        // The failure that ended the build is the one reported.
      }
      throw;
    }
    try {
      values_.writeCopy();
    } catch (...) {
      // The copy the statement stands on could not be kept for the reports read after it: told,
      // and no statement is shown over it.
      bool ok = true;
      core::ShowError(c_.errors, ok);
      throw Abandoned{};
    }
  }

  BuildContext& c_;
  core::State& s_;
  StatusReport& report_;
  std::string portfolio_;
  StatementPeriods periods_;
  Valuations values_;
  std::vector<double> chart_;
  CashFlowTable table_;
};

// ---------------------------------------------------------------------------------------------
// Receipts and payments.

struct Range {
  int low, high;
};

class ReceiptsBuild : StatementBuild {
 public:
  ReceiptsBuild(BuildContext& c, StatusReport& report) : StatementBuild(c, report) {}

  void run() {
    const CashBookLines book(s_, portfolio_);
    const CashBook balances(book);
    book_ = &book;
    balances_ = &balances;

    report_.maxCol = 6;
    report_.widths = {{1, 1, 3615}, {2, 6, 1245}};
    ReportRow& heads = report_.append(kSubHeadings);
    heads.set(2, "TOTAL " + kCrLf + "$");
    for (int k = 4; k >= 1; --k)
      heads.set(7 - k, rt::upper(rt::formatDate(periods_.dates[k], "MMM yy")) + kCrLf + "$");
    heads.heightTimes = 3;
    heads.heightOf = 2;
    report_.alignments = {{1, 1, 1, 6, kCentre, kMiddle},
                          {2, 1, kToTheEnd, 1, kLeft, kBottom},
                          {2, 2, kToTheEnd, 6, kRight, kBottom}};

    report_.append(kColumnHeadings).set(1, "CASH AT BEGINNING ");
    chart_ = requireChart(c_, portfolio_, report_, kReceiptsRows);
    const ChartNames names(s_);
    names_ = &names;
    const std::array<Currency, 7> beginning = bankSection(true);
    std::array<Currency, 7> cash = beginning;
    blank();

    report_.append(kColumnHeadings).set(1, "RECEIPTS");
    std::array<Currency, 7> section{};
    for (const Range& r : {Range{250, 299}, Range{220, 224}, Range{225, 225}, Range{230, 230},
                           Range{235, 235}, Range{236, 249}, Range{300, 399}})
      sums(r, -1, section);
    underline();
    totalRow("TOTAL RECEIPTS", section);
    for (int col = 2; col <= 6; ++col) cash[col] += section[col];
    underline();
    blank();

    report_.append(kColumnHeadings).set(1, "LESS: PAYMENTS");
    section = {};
    for (const Range& r : {Range{400, 499}, Range{500, 529}, Range{540, 549}, Range{550, 900},
                           Range{530, 530}, Range{535, 535}})
      sums(r, 1, section);
    underline();
    totalRow("TOTAL PAYMENTS", section);
    for (int col = 2; col <= 6; ++col) cash[col] -= section[col];
    underline();
    blank();

    totalRow("CASH AT END", cash);
    ruleUnder(report_, kDoubleLine, 0.8);
    blank();
    report_.append(kColumnHeadings).set(1, "ACCOUNT BALANCES AT END ");
    bankSection(false);

    showNumbers(report_, 3, rowCount(report_), {2, 3, 4, 5, 6}, kCentsShown);
    blank();
    blank();
  }

 private:
  void blank() { report_.append(); }
  void underline() { ruleUnder(report_, kUnderline, 0.3); }
  void totalRow(const char* label, const std::array<Currency, 7>& figures) {
    ReportRow& row = report_.append();
    row.set(1, label);
    for (int col = 2; col <= 6; ++col) row.set(col, rt::format(figures[col], kCents));
  }

  // One row per chart line of the range with a figure other than 0; true when it got one.
  bool accountRow(double number, const std::array<Currency, 7>& figures) {
    bool any = false;
    for (int col = 2; col <= 6; ++col) any = any || !figures[col].isZero();
    if (!any) return false;
    ReportRow& row = report_.append();
    std::string name;
    names_->AccountName(static_cast<std::int32_t>(number), name);
    row.set(1, rt::trim(name));
    for (int col = 2; col <= 6; ++col)
      if (!figures[col].isZero()) row.set(col, rt::format(figures[col], kCents));
    return true;
  }

  // The bank accounts at the quarters' starts (or ends), their rows, the rules and the sum of
  // the cells as shown; returns that sum by column.
  std::array<Currency, 7> bankSection(bool atStart) {
    const int first = rowCount(report_) + 1;
    int n = 0;
    for (double number : chart_) {
      if (number < 100 || number > 199) continue;
      const auto account = static_cast<std::int32_t>(number);
      std::array<Currency, 7> figures{};
      for (int k = 0; k <= 3; ++k)
        figures[6 - k] = balances_->AccountBalanceAt(account, periods_.keys[atStart ? k : k + 1]);
      figures[2] = balances_->AccountBalanceAt(account, periods_.keys[atStart ? 0 : 4]);
      if (accountRow(number, figures)) ++n;
    }
    std::array<Currency, 7> total{};
    for (int row = first; row < first + n; ++row)
      for (int col = 2; col <= 6; ++col) total[col] += shown(report_.rows[row - 1].cell(col));
    underline();
    ReportRow& sum = report_.append();
    if (n >= 1)
      for (int col = 2; col <= 6; ++col) sum.set(col, rt::format(total[col], kCents));
    if (atStart) underline();
    else ruleUnder(report_, kDoubleLine, 0.8);
    return total;
  }

  void sums(const Range& range, int sign, std::array<Currency, 7>& section) {
    const YearDates dates = yearDates(periods_);
    for (double number : chart_) {
      if (number < range.low || number > range.high) continue;
      SumAccountByQuarter(*book_, static_cast<std::int32_t>(number), dates, table_);
      std::array<Currency, 7> figures{};
      for (int i = 1; i <= 5; ++i) {
        figures[i + 1] = table_.at(i, 1) * sign;
        section[i + 1] += figures[i + 1];
      }
      accountRow(number, figures);
    }
  }

  const CashBookLines* book_ = nullptr;
  const CashBook* balances_ = nullptr;
  const ChartNames* names_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Return on funds.

// The amount column of period date k (4 the year end, in column 3; 1 in column 9).
int dateColumn(int k) { return 11 - 2 * k; }

class FundsBuild : StatementBuild {
 public:
  FundsBuild(BuildContext& c, StatusReport& report) : StatementBuild(c, report) {}
  void build() {
    writingCopy([this] { run(); });
  }

  void run() {
    const CashBookLines book(s_, portfolio_);
    const CashBook balances(book);

    report_.maxCol = 10;
    report_.widths = {{1, 1, 3615}, {2, 9, 1245}};
    for (int n = 0; n < 27; ++n) report_.append();
    report_.alignments = {{1, 1, 1, 10, kCentre, kMiddle},   {2, 1, 3, 10, kCentre, kMiddle},
                          {4, 1, 27, 1, kLeft, kBottom},     {4, 2, 27, 10, kRight, kBottom},
                          {11, 1, 11, 10, kCentre, kMiddle}, {12, 1, 12, 10, kRight, kMiddle},
                          {13, 3, 13, 10, kRight, kMiddle}};

    row(1).set(5, "FUNDS INVESTED");
    row(1).element = kReportDate;
    row(2).element = kColumnHeadings;
    for (int k = 4; k >= 1; --k) {
      row(2).set(dateColumn(k), core::ShortDate(periods_.dates[k]));
      row(3).set(dateColumn(k), "$");
      row(3).set(dateColumn(k) + 1, "%");
    }

    row(4).set(1, "Cash ");
    chart_ = requireChart(c_, portfolio_, report_, kFundsRows);
    std::array<Currency, 5> cash{};
    for (double number : chart_) {
      if (number < 100 || number > 199) continue;
      for (int k = 1; k <= 4; ++k)
        cash[k] += balances.AccountBalanceAt(static_cast<std::int32_t>(number), periods_.keys[k]);
    }
    row(5).set(1, "Market value of equities");
    for (int k = 1; k <= 4; ++k) {
      row(4).set(dateColumn(k), rt::format(cash[k], kWhole));
      row(5).set(dateColumn(k), rt::format(values_.at(k, periods_.texts[k]).marketValue, kWhole));
    }
    rule(row(6), kUnderline, {3, 4, 5, 6, 7, 8, 9, 10}, 0.3, 5);
    row(7).set(1, "Total invested");
    for (int k = 1; k <= 4; ++k) shares(dateColumn(k));
    rule(row(8), kDoubleLine, {3, 4, 5, 6, 7, 8, 9, 10}, 0.6, 7);
    showNumbers(report_, 4, 7, {3, 5, 7, 9}, kWholeShown);

    row(11).set(5, "RETURN ON INVESTMENTS ");
    row(11).element = kReportDate;
    row(12).set(2, "Total");
    for (int k = 4; k >= 1; --k) {
      row(12).set(dateColumn(k), rt::formatDate(periods_.dates[k], "dd/mm/yy"));
      row(13).set(dateColumn(k), "$      ");
    }
    row(12).element = kColumnHeadings;
    row(12).heightTimes = 3;
    row(12).heightOf = 11;
    row(13).set(2, "$    ");
    row(14).set(1, "Cash and equities :-");
    row(14).element = kColumnHeadings;

    std::array<Currency, 5> returns{};  // by quarter
    auto figures = [&](int n, const std::array<Currency, 5>& quarters) {
      Currency year;
      for (int q = 1; q <= 4; ++q) {
        row(n).set(dateColumn(q), rt::format(quarters[q], kWhole));
        returns[q] += quarters[q];
        year += quarters[q];
      }
      row(n).set(2, rt::format(year, kWhole));
    };
    const YearDates dates = yearDates(periods_);
    auto byQuarter = [&](int low, int high) {
      std::array<Currency, 5> sums{};
      for (double number : chart_) {
        if (number < low || number > high) continue;
        SumAccountByQuarter(book, static_cast<std::int32_t>(number), dates, table_);
        for (int q = 1; q <= 4; ++q) sums[q] -= table_.at(6 - q, 1);
      }
      return sums;
    };
    auto totals = [&](int n) {
      Currency year;
      for (int q = 1; q <= 4; ++q) {
        row(n).set(dateColumn(q), rt::format(returns[q], kWhole));
        year += returns[q];
      }
      row(n).set(2, rt::format(year, kWhole));
    };

    row(15).set(1, "Dividend income");
    figures(15, byQuarter(220, 225));

    row(16).set(1, "Profit (loss) on sale of");
    row(17).set(1, " equities");
    std::array<Currency, 5> profit{};
    std::vector<SalesPeriod> quarters;
    for (int q = 1; q <= 4; ++q)
      quarters.push_back({periods_.keys[q - 1], periods_.keys[q], {}, {}});
    // The valuations above read the same trading file, unless none could be made.
    if (const std::string* trading = values_.tradingFile()) SalesTotals(*trading, quarters);
    else SalesTotals(s_, quarters);
    for (int q = 1; q <= 4; ++q) profit[q] = quarters[q - 1].gainLoss;
    figures(17, profit);

    row(18).set(1, "Increase (decrease) in");
    row(19).set(1, "  market value over cost");
    // The five dates valued again, from the year before's end on.
    std::array<Currency, 5> overCost{};
    for (int k = 0; k <= 4; ++k) overCost[k] = values_.at(k, periods_.texts[k]).overCost;
    std::array<Currency, 5> increase{};
    for (int q = 1; q <= 4; ++q) increase[q] = overCost[q] - overCost[q - 1];
    figures(19, increase);
    rule(row(20), kUnderline, {2, 3, 5, 7, 9}, 0.3, 19);
    totals(21);

    row(22).set(1, "Interest ");
    figures(22, byQuarter(250, 270));
    rule(row(23), kUnderline, {2, 3, 5, 7, 9}, 0.3, 22);
    row(25).set(1, "Total income on cash & equities ");
    totals(25);
    rule(row(26), kDoubleLine, {2, 3, 5, 7, 9}, 0.6, 25);
    showNumbers(report_, 15, 25, {2, 3, 5, 7, 9}, kWholeShown);
  }

 private:
  // The total invested at a date column and the shares of cash and equities in it, worked out
  // from the whole dollars shown.
  void shares(int col) {
    const Currency total = shown(row(4).cell(col)) + shown(row(5).cell(col));
    row(7).set(col, rt::format(total, kWhole));
    if (total.isZero()) return;
    const double whole = total.toDouble();
    const double cashShare = rt::roundEven(shown(row(4).cell(col)).toDouble() / whole, 4);
    const double valueShare = rt::roundEven(shown(row(5).cell(col)).toDouble() / whole, 4);
    row(4).set(col + 1, rt::format(cashShare, kShare));
    row(5).set(col + 1, rt::format(valueShare, kShare));
    row(7).set(col + 1, rt::format(cashShare + valueShare, kShare));
  }
};

// ---------------------------------------------------------------------------------------------
// Movements of investments.

class MovementsBuild : StatementBuild {
 public:
  MovementsBuild(BuildContext& c, StatusReport& report) : StatementBuild(c, report) {}
  void build() {
    writingCopy([this] { run(); });
  }

  void run() {
    // Without a chart, told, the statement goes on: no bank total and no account names.
    bool missing = false;
    readChart(c_, portfolio_, missing);
    const CashBookLines book(s_, portfolio_);
    const ChartNames names(s_);
    const YearDates dates = yearDates(periods_);

    report_.maxCol = 6;
    report_.widths = {{1, 1, 3615}, {2, 6, 1245}};
    report_.alignments = {{1, 1, kToTheEnd, 1, kLeft, kBottom},
                          {1, 2, kToTheEnd, 6, kRight, kBottom},
                          {1, 1, 1, 6, kCentre, kBottom}};
    ReportRow& heads = report_.append(kColumnHeadings);
    const std::string& slot5 = periods_.slots[5];
    heads.set(2, "Total " + kCrLf + periods_.texts[0].substr(6) + "/" +
                     slot5.substr(slot5.size() - 4) + kCrLf + "$");
    for (int k = 4; k >= 1; --k) heads.set(7 - k, core::ShortDate(periods_.dates[k]) + kCrLf + "$");
    heads.height = RowHeight::FourOnFirst;
    report_.append();

    // The year end is passed in its short form, as the reader knows the statement's columns.
    auto valueAt = [&](int k) -> const Valuations::Value& {
      return values_.at(k, k == 4 ? core::ShortDate(periods_.dates[4]) : periods_.texts[k]);
    };
    const Currency opening = valueAt(0).marketValue +
                             CashAtBank(s_, CashBook(book), portfolio_, periods_.keys[0]);
    ReportRow& open = label("Opening values  ");
    open.set(2, rt::format(opening, kCents));
    open.set(6, rt::format(opening, kCents));
    for (const char* text : {"    Add (deduct)   ", "Income received - ", "  Dividends ",
                             "  Interest ", "  Trust distributions "})
      label(text);

    IncomeByQuarter(book, dates, table_);
    for (int t = 1; t <= 3; ++t)
      for (int p = 1; p <= 5; ++p) figure(row(5 + t), p + 1, -table_.at(p, t));

    OtherIncomeByQuarter(book, dates, table_);
    accountRows(names, "  ");

    const int P = rowCount(report_) + 1;
    label("  Profit (loss) on sale of equities ");
    // The valuations read the same trading file when it goes by the portfolio's name.
    const std::string* trading = values_.tradingFile();
    if (trading && !portfolio_.empty() && s_.EquityFileName == portfolio_ + ".Equ")
      SalesProfitByQuarter(*trading, dates, table_);
    else SalesProfitByQuarter(s_, c_.state.CurrentPortfolio, dates, table_);
    for (int p = 1; p <= 5; ++p) figure(row(P), p + 1, table_.at(4, p));
    rule(report_.append(), kUnderline, {2, 3, 4, 5, 6}, 0.8, P);
    sumRow(6, P);

    label("Increase (decrease) in  ");
    ReportRow& change = label(" market value over cost of equities ");
    std::array<Currency, 5> u{};
    for (int k = 0; k <= 4; ++k) u[k] = valueAt(k).overCost;
    for (int q = 1; q <= 4; ++q) change.set(7 - q, rt::format(u[q] - u[q - 1], kCents));
    change.set(2, rt::format(u[4] - u[0], kCents));
    rule(report_.append(), kUnderline, {2, 3, 4, 5, 6}, 0.8, P + 4);

    const int G = P + 6;
    ReportRow& growth = label("Income & Growth ");
    growth.bold = {1};
    for (int col = 2; col <= 6; ++col)
      growth.set(col,
                 rt::format(shown(row(P + 4).cell(col)) + shown(row(P + 2).cell(col)), kCents));
    label("    Add (deduct) ");
    AddDeductByQuarter(book, dates, table_);
    accountRows(names, "");
    const int U = rowCount(report_) + 1;
    rule(report_.append(), kUnderline, {2, 3, 4, 5, 6}, 0.8, U - 1);
    sumRow(G, U - 1);
    rule(report_.append(), kUnderline, {2, 3, 4, 5, 6}, 0.8, U - 1);

    ReportRow& closing = label("Closing value");
    closing.bold = {1};
    for (int col = 6; col >= 2; --col) {
      if (col >= 3 && col <= 5) row(3).set(col, closing.cell(col + 1));
      closing.set(col, rt::format(shown(row(3).cell(col)) + shown(row(U + 1).cell(col)), kCents));
    }
    rule(report_.append(), kDoubleLine, {2, 3, 4, 5, 6}, 0, 0);
    showNumbers(report_, 3, U + 3, {2, 3, 4, 5, 6}, kWholeShown);
    while (rowCount(report_) < U + 8) report_.append();
  }

 private:
  ReportRow& label(const char* text) {
    ReportRow& r = report_.append();
    r.set(1, text);
    return r;
  }
  static void figure(ReportRow& r, int col, Currency amount) {
    if (!amount.isZero()) r.set(col, rt::format(amount, kCents));
  }
  // One row per account of the table, credits shown as positive.
  void accountRows(const ChartNames& names, const char* indent) {
    for (int i = 1; i <= table_.rows() && !table_.at(i, 1).isZero(); ++i) {
      std::string name;
      names.AccountName(static_cast<std::int32_t>(table_.at(i, 1).toDouble()), name);
      ReportRow& r = report_.append();
      r.set(1, indent + rt::trim(name));
      for (int col = 2; col <= 6; ++col) figure(r, col, -table_.at(i, col));
    }
  }
  // A total of the cells as shown in rows first to last, written whatever it comes to.
  void sumRow(int first, int last) {
    ReportRow& r = report_.append();
    for (int col = 2; col <= 6; ++col) {
      Currency sum;
      for (int n = first; n <= last; ++n) sum += shown(row(n).cell(col));
      r.set(col, rt::format(sum, kCents));
    }
  }
};

}  // namespace

void FillPeriodDates(PeriodDateSlots& slots, std::string_view endDateText) {
  const rt::Date end = rt::toDate(endDateText);
  for (int k = 0; k <= 3; ++k) slots[k] = rt::formatDate(end.addQuarters(k - 4), "dd/mm/yyyy");
  slots[4] = slots[5] = std::string(endDateText);
}

void Checklastdayofmonth(PeriodDateSlots& slots) {
  for (int k = 1; k <= 5; ++k) {
    const rt::Date d = rt::toDate(slots[k]);
    int last = 31;
    switch (d.month()) {
      case 4:
      case 6:
      case 9:
      case 11: last = 30; break;
      case 2: last = (d.year() - 1960) % 4 == 0 ? 29 : 28; break;
      default: break;
    }
    const std::string text = rt::formatDate(d, "dd/mm/yyyy");
    slots[k] = (last < 10 ? "0" : "") + std::to_string(last) + text.substr(2);
  }
}

StatementPeriods PeriodsEnding(std::string_view endDateText) {
  StatementPeriods p;
  FillPeriodDates(p.slots, endDateText);
  Checklastdayofmonth(p.slots);
  for (int k = 0; k <= 4; ++k) {
    p.dates[k] = rt::toDate(p.slots[k]);
    p.texts[k] = rt::formatDate(p.dates[k], "dd/mm/yyyy");
    p.keys[k] = keyOf(p.dates[k]);
  }
  return p;
}

std::string NoChartText(std::string_view chartPath) {
  return "There is no chart of accounts in file " + std::string(chartPath);
}

StatusReport BuildReceiptsAndPayments(BuildContext& c) {
  return buildStatement(c, [&](StatusReport& r) { ReceiptsBuild(c, r).run(); });
}

StatusReport BuildFundsInvested(BuildContext& c) {
  return buildStatement(c, [&](StatusReport& r) { FundsBuild(c, r).build(); });
}

StatusReport BuildMovements(BuildContext& c) {
  return buildStatement(c, [&](StatusReport& r) { MovementsBuild(c, r).build(); });
}

}  // namespace reports
