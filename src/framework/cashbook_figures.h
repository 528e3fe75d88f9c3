#pragma once
// Figures of the cash book and the chart of accounts: an account's balance at a date, the
// cash at bank (accounts 100 to 199), an account's name, and the warning of an audit-list
// entry that cannot be found.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core
namespace ui {
class Application;
}

namespace reports {

class CashBookLines;

// The cash book "<portfolio>.CB" read once: the answers are those of a backward scan of the
// file for each call. A missing cash book reads as empty and is not created.
class CashBook {
 public:
  CashBook(const core::State& state, std::string_view portfolio);
  // From the lines a report has read already.
  explicit CashBook(const CashBookLines& lines);
  // The running balance of the latest line of the account dated on or before `asAt`
  // (yyyymmdd); of several lines on that day, the last in the file. 0 when there is none.
  rt::Currency AccountBalanceAt(std::int32_t account, std::int32_t asAt) const;
  // The number in the file (from 1) of that line; 0 when there is none.
  std::int64_t AccountRecordAt(std::int32_t account, std::int32_t asAt) const;

 private:
  struct Line {
    long date;
    rt::Currency balance;
    std::int64_t record;
  };
  const Line* lineAt(std::int32_t account, std::int32_t asAt) const;
  std::unordered_map<std::int32_t, std::vector<Line>> lines_;  // by account, in file order
};

// One field-split line of a chart of accounts: split at every comma, double quotes dropped.
std::vector<std::string> SplitChartLine(std::string_view line);

// The chart of accounts "<portfolio>.Coa" of the data folder.
std::string ChartOfAccountsPath(const core::State& state, std::string_view portfolio);

// The total of the balances at `asAt` of the chart's accounts 100 to 199, up to its first
// number above 199; 0 when the chart is missing or empty. Sets state.ChartOfAccountsFile.
// The number of a line is read from its first field whatever follows it.
rt::Currency CashAtBank(core::State& state, const CashBook& cashBook, std::string_view portfolio,
                        std::int32_t asAt);
rt::Currency CashAtBank(core::State& state, std::string_view portfolio, std::int32_t asAt);
rt::Currency AccountBalanceAt(const core::State& state, std::string_view portfolio,
                              std::int32_t account, std::int32_t asAt);

// The names of the chart named by state.ChartOfAccountsFile, read once. A line of more than
// five fields ends the reading, as it ends a lookup that reaches it; a name holding a comma
// is cut there. A missing chart names nothing; one whose look or read was refused (another
// account's link, a folder in its place) throws.
class ChartNames {
 public:
  ChartNames() = default;  // names nothing
  explicit ChartNames(const core::State& state);
  // Sets `name` to the account's trimmed name; leaves it as passed when there is none.
  void AccountName(std::int32_t account, std::string& name) const;

 private:
  std::unordered_map<std::int32_t, std::string> names_;  // the first line of each number
};
// The same for one account (a chart that cannot be read throws); the second tells it through
// `errors` instead and leaves `name` as passed.
void AccountName(const core::State& state, std::int32_t account, std::string& name);
void AccountName(const core::State& state, core::ErrorHost& errors, std::int32_t account,
                 std::string& name);

// The text and title of the warning that an equity transaction's audit-list entry is not found.
std::string AuditListWarningText(std::string_view reason);
inline constexpr std::string_view kAuditListWarningTitle = "Equity transactions";
void AuditListWarning(ui::Application& app, std::string_view reason);

}  // namespace reports
