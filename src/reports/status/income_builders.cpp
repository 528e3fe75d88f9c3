#include "reports/status/income_builders.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "framework/report_cells.h"
#include "framework/yield_on_cost.h"
#include "platform/files/bytes.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

constexpr std::string_view kMoney = "########.00 ;(########.00)";
constexpr int kIncomeCols = 12;

using rt::Currency;

// kMoney, written from the amount's whole cents: the income report writes several on each of
// thousands of rows.
std::string money(Currency c) { return AmountText(c); }

// The fields of a dividend the income report reads, where they lie in its stored bytes: a
// report of thousands of dividends decodes no more of each, and an extended amount only when
// it is asked for.
struct StoredDividend {
  std::string_view Code, DivDate;
  Currency Franked, Unfranked, WithholdingTax, ImputedCredit;

  explicit StoredDividend(std::string_view r)
      : Code(r.substr(core::DividendRecord::kCodeField.offset,
                      core::DividendRecord::kCodeField.width)),
        DivDate(r.substr(core::DividendRecord::kDivDateField.offset,
                         core::DividendRecord::kDivDateField.width)),
        Franked(amountAt(r, 48)),
        Unfranked(amountAt(r, 56)),
        WithholdingTax(amountAt(r, 64)),
        ImputedCredit(amountAt(r, 72)),
        image_(r) {}

  Currency extended(std::size_t i) const { return amountAt(image_, 80 + 8 * i); }

 private:
  // Little endian, whatever the machine.
  static Currency amountAt(std::string_view r, std::size_t at) {
    return Currency::fromRaw(static_cast<std::int64_t>(files::LittleEndianAt<8>(r.data() + at)));
  }
  std::string_view image_;
};

// The records of a fixed-length file that count: a removed record takes no part anywhere.
template <class Record>
std::vector<Record> readLive(const std::string& path, bool removable = true) {
  const std::string bytes = core::ReadIfPresent(path);
  std::vector<Record> records;
  records.reserve(bytes.size() / Record::kLength);
  for (std::size_t n = 0; n + Record::kLength <= bytes.size(); n += Record::kLength) {
    const std::string_view image = std::string_view(bytes).substr(n, Record::kLength);
    if (removable && image[0] == core::kRemovalMark) continue;
    records.push_back(Record::read(image));
  }
  return records;
}

// The same records left where they lie in the file's bytes, each given to `use` in file order
// and decoded there: one pass over a file of thousands rather than a list of them first.
template <class Use>
void forEachLive(std::string_view bytes, std::size_t length, Use&& use) {
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view image = bytes.substr(n, length);
    if (image[0] != core::kRemovalMark) use(image);
  }
}

// A code or date field's eight bytes as one number, for telling a field stored alike at once.
std::uint64_t fieldBits(std::string_view field) {
  static_assert(core::DividendRecord::kCodeField.width == sizeof(std::uint64_t));
  static_assert(core::DividendRecord::kDivDateField.width == sizeof(std::uint64_t));
  std::uint64_t bits;
  std::memcpy(&bits, field.data(), sizeof bits);
  return bits;
}

// The short dates of the date fields met so far: a period's dividends fall on a few dates
// shared by many securities, each date written once and then copied.
class ShortDates {
 public:
  const std::string& of(std::string_view field) {
    const std::uint64_t bits = fieldBits(field);
    Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15ull) >> 58];
    if (!slot.used || slot.bits != bits) {
      slot.text = core::ShortDate(field);
      slot.bits = bits;
      slot.used = true;
    }
    return slot.text;
  }

 private:
  struct Slot {
    std::uint64_t bits = 0;
    bool used = false;
    std::string text;
  };
  std::array<Slot, 64> slots_;
};

struct Period {
  bool all = false;
  long start = 0, end = 0;
  bool holds(std::string_view key) const {
    if (all) return true;
    const long date = core::DateKeyNumber(key);
    return start <= date && date <= end;
  }
};

struct Included {
  std::array<bool, 10> flag{};
  Currency other(const core::DividendRecord& r) const {
    Currency sum;
    for (int i = 0; i < 10; ++i)
      if (flag[i]) sum += r.ExtendedAmounts[i];
    return sum;
  }
  Currency other(const StoredDividend& r) const {
    Currency sum;
    for (std::size_t i = 0; i < 10; ++i)
      if (flag[i]) sum += r.extended(i);
    return sum;
  }
};

struct DividendSums {
  Currency dividend, unfranked, franked, imputed, withholding, other, net;
  void add(const DividendSums& d) {
    dividend += d.dividend;
    unfranked += d.unfranked;
    franked += d.franked;
    imputed += d.imputed;
    withholding += d.withholding;
    other += d.other;
    net += d.net;
  }
};

void setIfNotZero(ReportRow& row, int col, Currency value) {
  if (value != Currency{}) row.setAmount(col, value);
}

// Columns 4 to 10 of a dividend row; the total row writes every amount. The last column is
// written first, so that a row's cells are made at once rather than one more for each amount.
void writeAmounts(ReportRow& row, const DividendSums& d, bool always) {
  char buffer[kAmountRoom];
  const std::string_view net = AmountChars(d.net, buffer);
  row.set(10, net);
  // Without tax withheld the dividend is the net cash, its text the same.
  if (d.dividend == d.net) row.set(4, net);
  else row.setAmount(4, d.dividend);
  const std::array<std::pair<int, Currency>, 5> parts{
      {{5, d.unfranked}, {6, d.franked}, {7, d.imputed}, {8, d.withholding}, {9, d.other}}};
  for (const auto& [col, value] : parts)
    if (always) row.setAmount(col, value);
    else setIfNotZero(row, col, value);
}

// The user's extended dividend headings from column `first` on; one left "unnamed" shows by
// its position.
void extendedHeadings(const core::State& s, ReportRow& row, int first) {
  for (int i = 0; i < 10; ++i) {
    const std::string heading = s.ExtendedDividendHeadings[i][0];
    row.set(first + i, rt::trim(heading) == "unnamed" ? "D" + std::to_string(i + 1) : heading);
  }
}

// A failure goes to the error reporter and ends the build there: the rows laid so far stay,
// without the totals under them.
template <class Build>
StatusReport buildWhole(BuildContext& c) {
  StatusReport report;
  report.caption = c.caption;
  if (!RunReportBuilder(c.errors, [&] { Build(c, report).run(); })) report.complete = false;
  return report;
}

class IncomeBuild {
 public:
  IncomeBuild(BuildContext& c, StatusReport& report)
      : c_(c),
        s_(c.state),
        report_(report),
        period_{s_.AllTransactions, core::DateKeyNumber(s_.ReportStartDate),
                core::DateKeyNumber(s_.ReportEndDate)} {
    for (int i = 0; i < 10; ++i)
      included_.flag[i] = rt::val(s_.ExtendedDividendHeadings[i][1]) == 1;
  }

  void run() {
    // The sheet is the report's before its file is read: a build that stops at the file leaves
    // it empty, in the report's columns and with its headings' rows frozen.
    report_.maxCol = kIncomeCols;
    report_.fixedCols = 1;
    report_.fixedRows = 3;
    const std::string divPath = s_.PortfolioDataFolder + s_.DividendFileName;
    const std::string dividends = core::ReadIfPresent(divPath);
    // The report stands on its dividends: without one record, deposits or not, it is not made.
    if (dividends.size() < core::DividendRecord::kLength) {
      c_.errors.showMessage("No Dividend data in file " + divPath, "Dividends");
      return;
    }
    const auto deposits = readLive<core::DepositRecord>(s_.PortfolioDataFolder +
                                                        s_.DepositFileName);
    // Room for a row a record, more than most periods show, so that a report of thousands of
    // rows is not moved as it grows.
    report_.rows.reserve(dividends.size() / core::DividendRecord::kLength + 2 * deposits.size() +
                         32);
    dividendSection(dividends);
    const Currency depositsNet = depositSection(deposits);
    ReportRow& income = report_.append(kOverallTotals);
    income.set(1, "Total");
    income.set(2, "Income");
    income.setAmount(10, totals_.net + depositsNet);
    income.height = RowHeight::DoubleOnFirst;
    if (otherShown_) breakdown(dividends);
  }

 private:
  void dividendSection(std::string_view records) {
    report_.append(kSubHeadings).set(1, "Dividends");
    const char* heads[10][2] = {
        {"Code", ""},      {"Security", ""},     {"Date", ""},           {"Dividend", "Received"},
        {"Unfranked", ""}, {"Franked", ""},      {"Imputed", "Credit."}, {"Withholding", "Tax"},
        {"Other", ""},     {"Net Cash", "Total"}};
    for (int line = 0; line < 2; ++line) {
      ReportRow& row = report_.append(kColumnHeadings);
      for (int col = 1; col <= 10; ++col) row.set(col, heads[col - 1][line]);
      if (!period_.all) row.set(11, line == 0 ? "Yield on" : "Cost %");
    }
    if (!period_.all) yields_.emplace(s_);
    report_.append();

    const core::CodesList names(s_);
    bool shown = false, named = false;
    // The codes as they lie in the file's bytes, which outlive the loop.
    std::string_view previous, namedCode;
    std::string name;
    ShortDates dates;
    std::uint64_t previousField = 0, lastField = 0;
    DividendSums security;
    forEachLive(records, core::DividendRecord::kLength, [&](const std::string_view image) {
      if (image.substr(core::DividendRecord::kDivTypeField.offset,
                       core::DividendRecord::kDivTypeField.width) != "D")
        return;
      const std::string_view field = image.substr(core::DividendRecord::kCodeField.offset,
                                                  core::DividendRecord::kCodeField.width);
      const std::string_view code = rt::trimView(field);
      // A change of code ends the run even on a record outside the period. A field stored as
      // the last shown one was is the same code, known without comparing texts; one stored as
      // the record before it was has had its run ended already, and a second end of an ended
      // run shows nothing.
      const std::uint64_t bits = fieldBits(field);
      if (shown && bits != previousField && bits != lastField && code != previous)
        subTotal(previous, security);
      lastField = bits;
      if (!period_.holds(image.substr(core::DividendRecord::kDivDateField.offset,
                                      core::DividendRecord::kDivDateField.width)))
        return;
      const StoredDividend r(image);
      DividendSums d;
      d.unfranked = r.Unfranked;
      d.franked = r.Franked;
      d.imputed = r.ImputedCredit;
      d.withholding = r.WithholdingTax;
      d.other = included_.other(r);
      d.dividend = d.franked + d.unfranked + d.other;
      d.net = d.dividend - d.withholding;
      security.add(d);
      totals_.add(d);
      // A security's dividends lie together: its name is looked up once for the run.
      if (!named || code != namedCode) {
        namedCode = code;
        name = names.FindCompanyName(code);
        named = true;
      }
      ReportRow& row = report_.append(kBodyText);
      writeAmounts(row, d, false);
      row.set(1, code);
      row.set(2, name);
      row.set(3, dates.of(r.DivDate));
      if (d.other != Currency{}) otherShown_ = true;
      previous = code;
      previousField = fieldBits(field);
      shown = true;
    });
    if (shown) subTotal(previous, security);

    ReportRow& total = report_.append(kOverallTotals);
    total.set(1, "Total");
    total.set(2, "Dividends");
    writeAmounts(total, totals_, true);
    total.height = RowHeight::DoubleOnFirst;
  }

  void subTotal(std::string_view code, DividendSums& security) {
    const Currency zero;
    if (!period_.all && security.net == zero && security.franked == zero &&
        security.unfranked == zero && security.imputed == zero && security.withholding == zero)
      return;
    ReportRow& row = report_.append(kSubTotals);
    // The yield's column first when it shows, the row's cells made at once.
    if (yields_ && security.net > zero) {
      const Currency yield = yields_->YieldOnCost(code, static_cast<std::int32_t>(period_.end),
                                                  security.net);
      if (yield > zero) row.set(11, YieldText(yield));
    }
    writeAmounts(row, security, false);
    row.set(1, "Total");
    report_.graph.add(std::string(code), security.net.toDouble());
    security = DividendSums{};
    report_.append(kBodyText);
  }

  // The deposits' net cash, for the total income.
  Currency depositSection(const std::vector<core::DepositRecord>& records) {
    if (records.empty()) return {};
    const std::vector<core::MisCodeRecord> misCodes = readLive<core::MisCodeRecord>(
        core::SharedList::MiscCodes(s_).path(), false);  // its first byte is the code's
    core::detail::TextMap<std::string> namesByCode;
    for (const core::MisCodeRecord& m : misCodes)
      if (auto [name, added] = namesByCode.insert(rt::trim(m.Code)); added) name = rt::trim(m.Name);

    struct Run {
      std::string code, date;
      Currency interest, costs;
    };
    Currency costs, interest, net;
    bool headed = false;
    auto write = [&](const Run& run) {
      const Currency runNet = run.interest - run.costs;
      if (runNet == Currency{} && run.costs == Currency{}) return;
      if (!headed) {
        headed = true;
        report_.append(kSubHeadings).set(1, "Deposits");
        ReportRow& upper = report_.append(kColumnHeadings);
        for (const auto& [col, text] : {std::pair{1, "Code"},
                                        {2, "Security"},
                                        {3, "Date"},
                                        {5, "Expenses"},
                                        {6, "Income"},
                                        {10, "Net Cash"}})
          upper.set(col, text);
        report_.append(kColumnHeadings).set(10, "Total");
        report_.centredHeadingRow = static_cast<int>(report_.rows.size());
        report_.append();
      }
      ReportRow& row = report_.append(kBodyText);
      const std::string trimmed = rt::trim(run.code);
      row.set(1, trimmed);
      const std::string* name = namesByCode.find(trimmed);
      row.set(2, name ? *name : "");
      row.set(3, core::ShortDate(run.date));
      row.setAmount(5, run.costs);
      row.setAmount(6, run.interest);
      row.setAmount(10, runNet);
      if (runNet < Currency{}) row.red.push_back({10, kBodyText});
      costs += run.costs;
      interest += run.interest;
      net += runNet;
    };
    std::optional<Run> run;
    for (const core::DepositRecord& r : records) {
      // Records outside the period neither end nor start a deposit code.
      if (!period_.holds(r.TransDate)) continue;
      if (run && run->code != r.DepositCode) {
        write(*run);
        run.reset();
      }
      if (!run) run = Run{r.DepositCode, "", {}, {}};
      run->interest += r.Interest;
      run->costs += r.Expenses + r.GSTPaid;
      run->date = r.TransDate;
    }
    if (run) write(*run);
    if (!headed) return {};
    report_.append();
    ReportRow& total = report_.append(kOverallTotals);
    total.set(1, "Total");
    total.set(2, "Term Deposits");
    total.setAmount(5, costs);
    total.setAmount(6, interest);
    total.setAmount(10, net);
    if (net < Currency{}) total.red.push_back({10, kSubTotals});
    report_.append();
    return net;
  }

  void breakdown(std::string_view images) {
    report_.append();
    report_.append(kSubHeadings).set(2, "Other Dividends - breakdown");
    ReportRow& heads = report_.append(kColumnHeadings);
    heads.set(1, "Code");
    heads.set(2, "Date");
    extendedHeadings(s_, heads, 3);
    std::array<Currency, 10> sums{};
    Currency others;
    report_.append(kBodyText);
    forEachLive(images, core::DividendRecord::kLength, [&](const std::string_view image) {
      const StoredDividend r(image);
      if (!period_.holds(r.DivDate)) return;
      const Currency other = included_.other(r);
      if (!(other > Currency{})) return;
      ReportRow& row = report_.rows.back();
      row.set(1, rt::trim(r.Code));
      for (int i = 0; i < 10; ++i) {
        const Currency extended = r.extended(static_cast<std::size_t>(i));
        if (extended == Currency{}) continue;
        row.setAmount(3 + i, extended);
        sums[i] += extended;
      }
      const std::string date = rt::trim(core::ShortDate(r.DivDate));
      const std::string amount = rt::trim(money(other));
      const int n = 23 - static_cast<int>(date.size() + amount.size());
      row.set(2, n >= 1 ? date + std::string(n, ' ') + "$ " + amount : date + "   $ " + amount);
      others += other;
      report_.append(kBodyText);
    });
    ReportRow& total = report_.append(kOverallTotals);
    if (others != Currency{}) {
      const std::string amount = rt::trim(money(others));
      const int m = 23 - static_cast<int>(amount.size());
      total.set(2, m >= 1 ? std::string(m, ' ') + "  $ " + amount : "   $ " + amount);
    }
    for (int i = 0; i < 10; ++i) setIfNotZero(total, 3 + i, sums[i]);
  }

  BuildContext& c_;
  core::State& s_;
  StatusReport& report_;
  Period period_;
  Included included_;
  std::optional<YieldOnCostTable> yields_;
  DividendSums totals_;
  bool otherShown_ = false;
};

}  // namespace

std::string YieldText(Currency yield) {
  constexpr std::int64_t kExact = 1'000'000'000'000'000;
  const std::int64_t raw = yield.raw();
  if (raw >= 0 && raw < kExact) {
    // "0.0" of a value of four places: the tenths rounded half up, written here since a report
    // shows one for each of thousands of codes.
    std::uint64_t tenths = static_cast<std::uint64_t>(raw) / 1000 +
                           (static_cast<std::uint64_t>(raw) % 1000 >= 500 ? 1 : 0);
    char text[32];
    char* const end = text + sizeof text;
    char* at = end;
    *--at = '%';
    *--at = ' ';
    *--at = static_cast<char>('0' + tenths % 10);
    *--at = '.';
    tenths /= 10;
    do {
      *--at = static_cast<char>('0' + tenths % 10);
      tenths /= 10;
    } while (tenths != 0);
    return std::string(at, end);
  }
  // A yield of up to fifteen digits is its own decimal form, formatted without going by a
  // double.
  const bool exact = raw < kExact && raw > -kExact;
  return (exact ? rt::format(yield, "0.0") : rt::format(yield.toDouble(), "0.0")) + " %";
}

StatusReport BuildPortfolioIncome(BuildContext& c) {
  core::State& s = c.state;
  if (s.PageOrientation != 1 && s.PageOrientation != 2) s.PageOrientation = 2;
  return buildWhole<IncomeBuild>(c);
}

}  // namespace reports

namespace reports {

namespace {

constexpr std::string_view kThousands = "#,###,###.00 ;(#,###,###.00)";

std::string amount(Currency c) { return rt::format(c, kThousands); }

// Whether an amount shows as anything but nought in two decimals: a trust column of amounts
// each under half a cent shows only .00 and is hidden.
bool showsAsNonZero(Currency value) { return rt::val(rt::format(value, "########.00")) != 0; }

void amountIfNotZero(ReportRow& row, int col, Currency value) {
  if (value != Currency{}) row.set(col, amount(value));
}

// The alignments the report gives its blocks, every one centred from top to bottom.
constexpr int kLeft = 2, kCentre = 3, kRight = 4, kMiddle = 2, kLastCol = 13;

class ReceivedBuild {
 public:
  ReceivedBuild(BuildContext& c, StatusReport& report)
      : s_(c.state),
        c_(c),
        report_(report),
        period_{s_.AllTransactions, core::DateKeyNumber(s_.ReportStartDate),
                core::DateKeyNumber(s_.ReportEndDate)} {
    for (int i = 0; i < 10; ++i)
      included_.flag[i] = rt::val(s_.ExtendedDividendHeadings[i][1]) == 1;
  }

  void run() {
    report_.maxCol = kLastCol;
    report_.fixedRows = 1;
    ReportRow& heads = report_.append(kColumnHeadings);
    if (!period_.all) heads.set(2, "Yield on\r\nCost %");
    heads.set(3, "Total \r\n$");
    heads.set(4, "Unfranked \r\n$");
    heads.set(5, "Franked\r\n$");
    heads.set(6, "Imputed\r\n$");
    heads.set(7, "Withholding\r\nTax");
    heads.height = RowHeight::FourOnFirst;
    report_.append();
    const std::string divPath = s_.PortfolioDataFolder + s_.DividendFileName;
    const auto records = readLive<core::DividendRecord>(divPath);
    if (records.empty()) {
      c_.errors.showMessage("No dividend data in file " + divPath, "Dividends");
      return;
    }
    const core::CodesList names(s_);
    if (!period_.all) yields_.emplace(s_);
    auto nameOf = [&](const std::string& code) {
      const std::string name = rt::trim(names.FindCompanyName(code));
      return name.empty() ? code : name;
    };

    DividendSums stock, totals;
    Currency dividendsTotal;
    bool counted = false, trusts = false;
    std::string previous;
    auto stockRow = [&] {
      const Currency total = stock.unfranked + stock.franked - stock.withholding;
      const Currency zero;
      if (stock.unfranked != zero || stock.franked != zero || stock.imputed != zero ||
          stock.withholding != zero) {
        ReportRow& row = report_.append(kBodyText);
        row.set(1, nameOf(previous));
        amountIfNotZero(row, 4, stock.unfranked);
        amountIfNotZero(row, 5, stock.franked);
        amountIfNotZero(row, 6, stock.imputed);
        amountIfNotZero(row, 7, stock.withholding);
        amountIfNotZero(row, 3, total);
        dividendsTotal += total;
        if (yields_) {
          const Currency yield = yields_->YieldOnCost(
              previous, static_cast<std::int32_t>(period_.end), total);
          if (yield > zero) row.set(2, YieldText(yield));
        }
      }
      stock = DividendSums{};
    };
    for (const core::DividendRecord& r : records) {
      if (r.DivType != "D") continue;
      const std::string code = rt::trim(r.Code);
      if (counted && code != previous) stockRow();
      if (!period_.holds(r.DivDate)) continue;
      DividendSums d;
      d.unfranked = r.Unfranked;
      d.franked = r.Franked;
      d.imputed = r.ImputedCredit;
      d.withholding = r.WithholdingTax;
      stock.add(d);
      totals.add(d);
      for (const Currency& extended : r.ExtendedAmounts)
        if (extended > Currency{}) trusts = true;
      previous = code;
      counted = true;
    }
    if (counted) stockRow();

    report_.append();
    ReportRow& total = report_.append(kSubTotals);
    total.set(1, "TOTAL");
    total.set(3, amount(dividendsTotal));
    total.set(4, amount(totals.unfranked));
    total.set(5, amount(totals.franked));
    total.set(6, amount(totals.imputed));
    total.set(7, amount(totals.withholding));
    const int totalRow = static_cast<int>(report_.rows.size());
    report_.alignments.push_back({3, 1, totalRow, 1, kLeft, kMiddle});
    report_.alignments.push_back({3, 2, totalRow, kLastCol, kRight, kMiddle});

    Currency trustTotal;
    if (trusts) trustTotal = trustSection(records, nameOf);

    report_.append();
    ReportRow& overall = report_.append(kOverallTotals);
    overall.set(1, "Overall Total");
    overall.set(3, amount(dividendsTotal + trustTotal));
    const int overallRow = static_cast<int>(report_.rows.size());
    report_.alignments.push_back({overallRow, 3, overallRow, kLastCol, kRight, kMiddle});
    report_.append();
    for (int col = 8; col <= 13; ++col)
      if (!shown_[col - 8]) report_.hiddenCols.push_back(col);
  }

 private:
  template <class NameOf>
  Currency trustSection(const std::vector<core::DividendRecord>& records, NameOf& nameOf) {
    report_.append();
    report_.append(kSubHeadings).set(2, "Trust Distributions ");
    // The sub-heading keeps the grid's own alignment; the section's blocks start below it.
    ReportRow& heads = report_.append(kColumnHeadings);
    const int headingRow = static_cast<int>(report_.rows.size());
    heads.set(1, "Code");
    heads.set(2, "Date");
    heads.set(3, "Total");
    extendedHeadings(s_, heads, 4);
    std::array<Currency, 10> sums{};
    Currency trustTotal;
    report_.append(kBodyText);
    for (const core::DividendRecord& r : records) {
      if (!period_.holds(r.DivDate)) continue;
      const Currency sum = included_.other(r);
      if (!(sum > Currency{})) continue;
      ReportRow& row = report_.rows.back();
      row.set(1, nameOf(rt::trim(r.Code)));
      row.set(2, core::ShortDate(r.DivDate));
      for (int i = 0; i < 10; ++i) {
        if (r.ExtendedAmounts[i] == Currency{}) continue;
        row.set(4 + i, amount(r.ExtendedAmounts[i]));
        if (4 + i >= 8 && showsAsNonZero(r.ExtendedAmounts[i])) shown_[4 + i - 8] = true;
        if (included_.flag[i]) sums[i] += r.ExtendedAmounts[i];
      }
      row.set(3, amount(sum));
      trustTotal += sum;
      report_.append(kBodyText);
    }
    ReportRow& totals = report_.append(kSubTotals);
    totals.set(1, "Totals");
    for (int i = 0; i < 10; ++i) {
      amountIfNotZero(totals, 4 + i, sums[i]);
      if (4 + i >= 8 && showsAsNonZero(sums[i])) shown_[4 + i - 8] = true;
    }
    amountIfNotZero(totals, 3, trustTotal);
    const int totalsRow = static_cast<int>(report_.rows.size());
    report_.alignments.push_back({headingRow, 2, headingRow, kLastCol, kCentre, kMiddle});
    report_.alignments.push_back({headingRow + 1, 2, totalsRow, kLastCol, kRight, kMiddle});
    return trustTotal;
  }

  core::State& s_;
  BuildContext& c_;
  StatusReport& report_;
  Period period_;
  Included included_;
  std::optional<YieldOnCostTable> yields_;
  std::array<bool, 6> shown_{};  // columns 8 to 13 hold a non-zero amount
};

}  // namespace

StatusReport BuildDividendsReceived(BuildContext& c) { return buildWhole<ReceivedBuild>(c); }

}  // namespace reports
