#pragma once
// The cash book's work as plain functions over its files: the chart of accounts, the posting of
// pending entries, the full audit list and the cash book rebuilt from it, the account
// transactions and the two trial balances. The windows only show what these build.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/damage.h"
#include "core/records.h"
#include "platform/runtime/currency.h"

namespace core {
struct State;
}

namespace cashbook {

// The open portfolio's files: "<portfolio>.AL", its copy ".Abk", the cash book, ".Coa".
struct Paths {
  std::string auditList, backup, cashBook, chart;
};
Paths PathsOf(const core::State& state);
// The same files of `portfolio` in `folder` (a portfolio renamed since it was read).
Paths PathsOf(const std::string& folder, const std::string& portfolio);

// ---- the chart of accounts

// One line of the chart as read: the first three fields, untrimmed, quotes dropped.
struct ChartLine {
  std::string number, type, name;
  bool operator==(const ChartLine&) const = default;
};
std::vector<ChartLine> ChartLines(std::string_view text);
// The file's text: "number,type,name" CR LF each, trimmed; rows without a number left out.
std::string ChartText(const std::vector<ChartLine>& rows);
// Copies the program folder's default chart over a chart that is missing or empty (a failure
// is passed over). Answers whether the chart holds something afterwards.
bool ProvideChart(const core::State& state, const std::string& chartPath);
inline constexpr std::string_view kDefaultChartName = "Default Chart of Accounts.txt";

// 100, 200, ... 900 open a group and take no entries.
bool IsHeadingAccount(std::int32_t account);
// The accounts of the automatic postings of shares, dividends and options.
bool IsProtectedAccount(std::int32_t account);
// The numeric value of a chart number or an account cell, as a whole account number.
std::int32_t AccountOf(std::string_view text);
// The lines (numbered from 1) whose account number no account can be: a number beyond a
// 32-bit account, however many digits it has.
std::vector<core::Damage> ChartDamage(const std::vector<ChartLine>& lines);
inline constexpr std::string_view kChartDamaged =
    "They are shown as they are, name no account, and are kept when the chart is saved.";
// A typed number in the picture "000"; a text that is no number (or beyond any) stays as typed.
std::string NumberForm(std::string_view typed);
// Why a chart cell cannot be kept as typed ("" when it can): the file has no quoting, so a
// comma would cut the name and a double quote would vanish.
std::string ChartCellFault(std::string_view text);
inline constexpr std::string_view kChartCellFault =
    "A comma or a double quote cannot be used in the chart of accounts";

// The names and types of a chart, read once; the first line of a number counts.
class Chart {
 public:
  struct Account {
    std::string name, type;  // trimmed
  };
  explicit Chart(const std::vector<ChartLine>& lines);
  const Account* find(std::int32_t account) const;
  const std::vector<std::pair<std::int32_t, Account>>& inOrder() const { return order_; }

 private:
  std::unordered_map<std::int32_t, std::size_t> index_;
  std::vector<std::pair<std::int32_t, Account>> order_;  // every line, in file order
};

// ---- pending entries and their posting

// The seven cells of a row of the entry grid.
struct EntryRow {
  std::string date, reference, amount, debit, credit, particulars, reconciled;
  bool operator==(const EntryRow&) const = default;
};
bool HoldsAnything(const EntryRow& row);
bool Posts(const EntryRow& row);  // the date cell is not blank

struct Totals {
  rt::Currency debit, credit;
};
// The amounts of every row, one whose date is blank included, on the debit side when the debit
// cell reads non-zero and on the credit side likewise.
Totals EntryTotals(const std::vector<EntryRow>& rows);
// "Dr   " / "Cr   " and the total in "0.00".
std::string TotalLabel(bool debit, rt::Currency total);

// Why the rows cannot be posted ("" when they can): "Cannot save - invalid data", and under it
// the first faulty row and its fault unless the list is that one row with no date. Every row
// holding anything needs a date, an amount that is a number or blank (posting 0) and an
// account.
std::string EntryRowsFault(const std::vector<EntryRow>& rows);

// The audit entry and the two cash-book lines (debit line first) of a row that posts.
core::AuditListEntry AuditEntryOf(const EntryRow& row);

// Copies the audit list to ".Abk" when it exists (an old copy is replaced); failures passed over.
void BackupAuditList(const Paths& paths);
// Appends the rows that post to the audit list and their lines to the cash book, which is
// then sorted, all in one write: a failure throws and leaves both files as they were. The
// audit list's backup is copied in the same write.
void PostEntries(const Paths& paths, const std::vector<EntryRow>& rows);

// ---- the full audit list

struct DateSpan {
  long start = 0, end = 0;  // yyyymmdd, both included
};
// A listed entry: its record number, its stored bytes and the cells showing it.
struct ListedEntry {
  std::int64_t record = 0;
  std::string source;
  EntryRow shown;
};
struct FullList {
  std::vector<ListedEntry> entries;
  bool blankSkipped = false;
  // The whole list keeps the file's order from its first row: a blank first record leaves
  // that row empty, and saving drops it.
  bool firstRowEmpty = false;
  std::vector<core::Damage> damaged;  // every damaged record of the file, in or out of the span
  std::string tail;                   // a last record cut short, as read
};
bool IsBlankEntry(const core::AuditListEntry& entry);
// What is damaged in a stored entry ("" when nothing): an amount at or past the amount limit,
// an account beyond any chart, a date that is no date.
std::string EntryDamage(const core::AuditListEntry& entry);
// The cells of an entry; an amount or account that is damaged shows blank.
EntryRow ShownOf(const core::AuditListEntry& entry);
// The audit list's entries, blank ones left out, within `span` when given.
FullList ReadFullList(const std::string& bytes, const std::optional<DateSpan>& span);

// A row of the edited list and the stored entry it came from (empty for none) with its record
// number.
struct EditedRow {
  EntryRow cells;
  std::string source;
  std::int64_t record = 0;
};
// Why the list cannot be saved ("" when it can), in the words of EntryRowsFault: an edited date
// or amount that does not read, an amount or account beyond what the cash book holds; or naming
// a damaged entry that is neither corrected nor deleted (saving would drop it or write it into
// the cash book).
std::string FullListFault(const std::vector<EditedRow>& rows);
// Whether a typed amount is below the largest an entry takes (the split's limit, so that the
// totals of a long list stay within the range of money).
bool EntryAmountFits(std::string_view typed);
// The entry a row stands for: its source with only the edited cells converted.
std::string EntryBytesOf(const EditedRow& row);
// The cash book rebuilt from audit-list bytes, two lines an entry, sorted with balances.
// Throws core::AmountPastLimit when a running balance would reach the amount limit.
std::string RebuiltCashBook(std::string_view auditListBytes);
// Rewrites the audit list from the rows that post (then `tail`, a last record cut short, as
// read) and the cash book rebuilt from it in one write, with the audit list's backup copied in
// it.
void SaveFullList(const Paths& paths, const std::vector<EditedRow>& rows,
                  std::string_view tail = {});
// Whether the rows hold no entry to write.
bool NoEntries(const std::vector<EditedRow>& rows);

// The cash book's damaged lines (an amount at or past the amount limit, a date that is no date,
// a last line cut short): a posting sorts the whole book, and its running balances could not
// pass them.
std::vector<core::Damage> CashBookDamage(std::string_view cashBook);

// ---- reports on the cash book

std::vector<core::CashBookLine> ReadCashBook(const std::string& bytes);

struct Period {
  bool all = true;
  long start = 0, end = 0;  // yyyymmdd
  std::string startText;    // dd/mm/yyyy
};
enum class Built { rows, noData, noChart };

enum class RowKind { empty, heading, broughtForward, line, total };
struct ListRow {
  RowKind kind = RowKind::empty;
  std::array<std::string, 7> cells;
  bool redAmount = false, redBalance = false;
};
struct TransactionList {
  Built built = Built::rows;
  std::vector<ListRow> rows;
};
// Over the cash book's bytes, read in one pass.
TransactionList Transactions(const std::string& cashBook, const Chart* chart, const Period& period);

struct TrialBalance {
  Built built = Built::rows;
  std::vector<std::array<std::string, 4>> rows;  // the grid's rows from row 1, totals last
};
TrialBalance LatestTrialBalance(const std::vector<core::CashBookLine>& lines, const Chart* chart);
// Over the cash book's bytes, read in one pass.
TrialBalance TrialBalanceByDate(const std::string& cashBook, const Chart* chart, long startKey,
                                long endKey);

// The cash-book sort (by account in "000" and date, running balances, marks other than "Y"
// blanked) on a cash book's bytes; lines of one account and day keep their order. Throws
// core::AmountPastLimit, the bytes untouched, when a running balance would reach the amount
// limit.
void SortCashBookQuickly(std::string& bytes);

}  // namespace cashbook
