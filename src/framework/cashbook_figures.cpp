/*
 * Answers questions about cash book balances and chart of accounts names from files read whole
 * into memory. CashBook groups the lines by account, and CashAtBank walks the chart to choose
 * which of those accounts to add up. ChartNames reads the chart whose path is in
 * state.ChartOfAccountsFile, which CashAtBank sets as a side effect, so that path must be set
 * before names are looked up. The free functions build a fresh table for each call.
 */
#include "framework/cashbook_figures.h"

#include <cmath>

#include "core/errors.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/quarterly_table.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"

namespace reports {

namespace {

// The lines of a text file, each without its line end (CR LF, or LF alone).
std::vector<std::string_view> textLines(std::string_view text) {
  // The views point into `text`, which must outlive them. A final line end adds no empty line:
  // "a\r\nb\n" gives "a" and "b".
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

CashBook::CashBook(const core::State& state, std::string_view portfolio)
    : CashBook(CashBookLines(state, portfolio)) {}

CashBook::CashBook(const CashBookLines& lines) {
  // The number runs over the lines of every account, so an account's second line may well be
  // record 7.
  std::int64_t record = 0;
  for (const auto& line : lines.all())
    lines_[line.account].push_back({line.date, line.balance, ++record});
}

const CashBook::Line* CashBook::lineAt(std::int32_t account, std::int32_t asAt) const {
  const auto found = lines_.find(account);
  if (found == lines_.end()) return nullptr;
  const auto& lines = found->second;
  // Searching from the end makes the last line in the file win among those dated on or before
  // `asAt`: with lines of 5, 9 and 9 March, a look at 10 March takes the third.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->date <= asAt) return &*it;
  return nullptr;
}

rt::Currency CashBook::AccountBalanceAt(std::int32_t account, std::int32_t asAt) const {
  const Line* line = lineAt(account, asAt);
  // A zero balance and no line look alike here; AccountRecordAt tells them apart.
  return line ? line->balance : rt::Currency{};
}

std::int64_t CashBook::AccountRecordAt(std::int32_t account, std::int32_t asAt) const {
  const Line* line = lineAt(account, asAt);
  return line ? line->record : 0;
}

std::vector<std::string> SplitChartLine(std::string_view line) {
  // Starting with one field means even an empty line yields a first field, so callers may read [0]
  // unchecked. Quotes do not protect commas: 101,"x","Bank, main" splits into four fields.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '"') continue;
    if (c == ',') fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

std::string ChartOfAccountsPath(const core::State& state, std::string_view portfolio) {
  return state.PortfolioDataFolder + rt::trim(portfolio) + ".Coa";
}

rt::Currency CashAtBank(core::State& state, const CashBook& cashBook, std::string_view portfolio,
                        std::int32_t asAt) {
  state.ChartOfAccountsFile = ChartOfAccountsPath(state, portfolio);
  const std::string chart = core::ReadIfPresent(state.ChartOfAccountsFile);
  rt::Currency total;
  for (std::string_view line : textLines(chart)) {
    const double v = core::ValOrInfinity(SplitChartLine(line)[0]);
    // Stops at the first number above 199, so an account from 100 to 199 listed after it is not
    // counted; lower numbers are merely passed over.
    if (v > 199) break;
    if (v >= 100) total += cashBook.AccountBalanceAt(rt::clng(v), asAt);
  }
  return total;
}

rt::Currency CashAtBank(core::State& state, std::string_view portfolio, std::int32_t asAt) {
  return CashAtBank(state, CashBook(state, portfolio), portfolio, asAt);
}

rt::Currency AccountBalanceAt(const core::State& state, std::string_view portfolio,
                              std::int32_t account, std::int32_t asAt) {
  // Reads the cash book again on each call; for several balances, build one CashBook and ask that.
  return CashBook(state, portfolio).AccountBalanceAt(account, asAt);
}

ChartNames::ChartNames(const core::State& state) {
  // A missing chart names nothing; one whose look or read was refused throws, never a chart
  // without the names.
  const std::string chart = core::ReadIfPresent(state.ChartOfAccountsFile);
  for (std::string_view line : textLines(chart)) {
    const std::vector<std::string> fields = SplitChartLine(line);
    if (fields.size() > 5) break;
    const double v = core::ValOrInfinity(fields[0]);
    // Keeps the cast below within range: fractions, infinities and numbers too large for 32 bits
    // are passed over without ending the reading.
    if (v != std::floor(v) || std::fabs(v) > 2147483647.0) continue;
    // emplace leaves an existing entry alone, so the first line of a repeated number wins. A line
    // with fewer than three fields stores an empty name, which a lookup then copies over the
    // caller's.
    names_.emplace(static_cast<std::int32_t>(v), fields.size() > 2 ? rt::trim(fields[2]) : "");
  }
}

void ChartNames::AccountName(std::int32_t account, std::string& name) const {
  const auto found = names_.find(account);
  if (found != names_.end()) name = found->second;
}

void AccountName(const core::State& state, std::int32_t account, std::string& name) {
  ChartNames(state).AccountName(account, name);
}

void AccountName(const core::State& state, core::ErrorHost& errors, std::int32_t account,
                 std::string& name) {
  try {
    // The chart is read before `name` is touched, so a failed read leaves the caller's text
    // intact.
    ChartNames(state).AccountName(account, name);
  } catch (...) {
    bool ok = true;
    core::ShowError(errors, ok);
  }
}

std::string AuditListWarningText(std::string_view reason) {
  return "CANNOT SHOW CASH BOOK AUDIT LIST ENTRY  - " + rt::trim(reason) +
         "\r\nThe audit list item for this transaction could be part of an opening balance or "
         "combination entry \r\n\r\nIMPORTANT !\r\nIf you edit the equity transaction you will "
         "need to also edit the audit list entry that contains this transaction using the "
         "Cash Book procedures Edit > Edit Full Audit List";
}

void AuditListWarning(ui::Application& app, std::string_view reason) {
  app.MsgBox(AuditListWarningText(reason), ui::vbOKOnly, std::string(kAuditListWarningTitle));
}

}  // namespace reports
