#pragma once
// Bank reconciliation as plain functions over the cash book's files: the bank accounts a chart
// offers the bank picker, one account's lines up to a statement date, the marks written into
// the cash book and the audit list together, and the reconciliation report's rows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/ledger.h"
#include "platform/runtime/currency.h"

namespace cashbook {

// ---- the cash-book bank picker

inline constexpr std::string_view kNoBankAccounts = "No bank a/cs in Chart of Accounts";

// The picker's lines from a chart's text: each account 101 to 199 as its number in "000", six
// blanks and its trimmed name, in file order. The chart is sorted, so an account of 200 or more
// ends the reading; lower numbers and lines without one are passed over. Fields are split at
// every comma with the quotes dropped; a line of more fields than ten still gives its first
// and third.
std::vector<std::string> BankAccountLines(std::string_view chartText);

// ---- the listing

// A cash-book line as the reconciliation listed it.
struct ReconLine {
  std::int64_t record = 0;             // its number in the cash book, from 1
  std::string source;                  // its 128 bytes when listed
  std::string date;                    // the stored date "yyyymmdd"
  std::string reference, particulars;  // trimmed
  rt::Currency amount;
  bool reconciled = false;  // "Y" in the file
};

// The account's lines dated on or before `statementKey` (yyyymmdd), in file order, from the
// cash book's bytes.
std::vector<ReconLine> ReconLines(std::string_view cashBook, std::int32_t account,
                                  long statementKey);

// The list grid's six cells of a line: mark ("X" or ""), amount "########.00", date "d/m/yy",
// reference, particulars, record number.
std::array<std::string, 6> ReconCells(const ReconLine& line, bool marked);
// The cash book's damaged lines as the reconciliation meets them: those a posting could not pass
// (an amount at or past the amount limit, a date that is no date, a last line cut short) and
// running balances at or past that limit. The listing shows their amounts blank and the report
// counts them as nothing.
std::vector<core::Damage> ReconDamage(std::string_view cashBook);
// Amounts below 0.001 show in dark red.
bool ReconAmountRed(const ReconLine& line);

// A statement date as typed (day first, "d/m/yy" or a four-digit year) as "yyyymmdd"; "" when
// the text is no such date.
std::string StatementKey(std::string_view typed);

// ---- the save

enum class ReconSaved {
  saved,        // both files written
  noAuditList,  // the audit list is missing or holds no record: nothing written
  noCashBook,   // the cash book is missing or holds no record: nothing written
  changed,      // a listed line is no longer what was listed: nothing written
};
// Writes the marks (`marks[i]` for `lines[i]`) into the listed cash-book lines and into the
// matching audit-list entries, in one write. Every listed line is written, marked or not. A
// line matches the first entry, not yet taken by this save, on its side of the account (a
// positive amount the debit account, a negative one the credit account with the amount
// negated) with its stored date, amount, trimmed reference and trimmed particulars; lines of
// amount 0 mark the cash book only, as does a line no entry matches. A failed write throws,
// leaving both files as they were.
ReconSaved SaveReconciliation(const Paths& paths, std::int32_t account,
                              const std::vector<ReconLine>& lines, const std::vector<bool>& marks);

// ---- the report

enum class ReportStyle { plain, title, accountName, bold };
struct ReconReportRow {
  std::array<std::string, 4> cells;
  ReportStyle style = ReportStyle::plain;
};
struct ReconReport {
  std::vector<ReconReportRow> rows;
  bool finished = false;  // the amounts in their final form, the body aligned and fitted
  int expectedRow = 0;    // the row of the expected statement balance (from 1), when finished
};

inline constexpr std::string_view kUnderline = "____________";

// An amount of the finished report: "#,###,###.00 ;(#,###,###.00)".
std::string ReconReportAmount(rt::Currency value);

// The report of `account` (0 when none was chosen: the title alone) at `statementKey`, from
// the cash book's bytes (`cashBookExists` false when the file is missing): the book balance is
// the running balance of the account's last line on or before that day; the outstanding items
// are its unmarked lines up to that day, payments then deposits.
ReconReport BuildReconReport(std::string_view cashBook, bool cashBookExists, std::int32_t account,
                             const std::string& accountName, const std::string& statementKey);

}  // namespace cashbook
