#pragma once
// The simple bank ledgers, used when the cash book is off: the numbered bank list and each
// bank's statement with its running balance, as plain functions over the stored bytes and the
// grid texts, so that the windows only show and collect what these compute.
//
// Nothing read is lost on a rewrite: banks beyond the shown count, reserved bytes, items
// nobody edited and a trailing part of a record are written back as they were read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/damage.h"
#include "core/records.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"

namespace core {
struct State;
}

namespace banks {

// ---- The bank list ----

// "BankList.Dat" when every portfolio shares the banks, else the portfolio + ".BNK".
std::string BankListPath(const core::State& state);
// The rows the list shows: BankCount when it is 1 to 200, else 10.
int ListedBanks(const core::State& state);

struct BankDetails {
  std::string accountNo, name, type;  // trimmed
  bool blank() const;                 // all three blank: a bank number not in use
};

struct BankListFile {
  std::vector<BankDetails> rows;              // exactly the listed banks
  std::vector<core::BankListRecord> records;  // every whole record as read
  std::string tail;                           // a trailing part of a record, as read
};
BankListFile ReadBankList(std::string_view bytes, int listed);
// The list file's new bytes: record i from row i (a row unchanged since the read keeps its
// record's bytes; a changed one keeps its reserved bytes), the records beyond the rows and the
// trailing part as read.
std::string WriteBankList(const BankListFile& read, const std::vector<BankDetails>& rows);

// The last bank used is kept in "QEL.ini" [QELBank] under this key: "LastBank", or
// "LastBank" + the trimmed portfolio when each portfolio has its banks.
constexpr const char* kLastBankSection = "QELBank";
std::string LastBankKey(const core::State& state);
// An older form of the per-portfolio key (portfolio + "LastBank"), read when the first is
// missing.
std::string OlderLastBankKey(const core::State& state);
// The bank a stored value selects: its leading whole number, or 1 when that is below 1 or
// above `listed` ("unknown" reads 0).
int LastBankFrom(std::string_view value, int listed);
// The first row shown for the selected bank: bank - 6 above 13, else 1.
int FirstShownRow(int bank);

// Column widths stored as "w1,w2,...". Anything that cannot be applied (empty entries, a
// trailing comma, more than 30 entries, non-numbers, "0", nothing stored) gives the defaults.
std::vector<int> ColumnWidths(std::string_view stored);
std::vector<int> DefaultColumnWidths();
std::string WidthsText(const std::vector<int>& widths);

// ---- A bank's statement ----

// "#######.00#": at least two, at most three decimals, no leading zero, leading minus.
std::string FormatAmount(rt::Currency amount);
// FormatAmount's texts written in place, for a column of them: each holds until the next.
class AmountWriter {
 public:
  std::string_view text(rt::Currency amount);

 private:
  std::array<char, 32> buffer_;  // the longest, of the money range, is 20 bytes
  std::string general_;          // a fourth decimal's text, from the general format
};
// The mark beside a balance: "Cr" above zero, "Dr" below, none at zero.
std::string_view BalanceMark(rt::Currency balance);

// One grid row. `stored` is the index of the record the row was read from while nobody has
// edited it (its bytes are then written back as read); -1 for a new or edited row. `loaded`:
// the row stands for an item of the file (it stays one through edits, and is saved even when
// its texts are blank). `damaged`: its record holds an amount at or past the amount limit or a
// date that is no date; the row shows the rest, counts no such amount, and is not edited.
struct StatementRow {
  std::string date, particulars, debit, credit, balance, mark;
  std::int64_t stored = -1;
  bool loaded = false;
  bool damaged = false;
};

struct Statement {
  std::vector<StatementRow> rows;
  std::string records;                // the whole records as read, one after another
  std::string tail;                   // a trailing part of a record, as read
  std::vector<core::Damage> damaged;  // the damaged records, the cut-short one included
  std::size_t count() const { return records.size() / core::BankItemRecord::kLength; }
  std::string_view record(std::size_t i) const {
    return std::string_view(records).substr(i * core::BankItemRecord::kLength,
                                            core::BankItemRecord::kLength);
  }
};

// The rows of a statement file; an empty or missing one gives the opening row: today,
// "OPENING BALANCE" and a balance of "0". Damaged records are listed in `damaged` and their
// rows marked; an amount at or past the limit shows blank and adds nothing to the balances.
Statement ReadStatement(std::string_view bytes, rt::Date today);

// The numeric value of a debit or credit cell: blank is zero; a text that is no amount reads
// its leading number (edits refuse such texts before they stay).
rt::Currency CellAmount(std::string_view text);

// Every row's balance after it (balance - debit + credit from zero) and its mark: "Cr" above
// zero, "Dr" below, none at zero.
// Rows before `from` (0-based) keep their texts: an edit changes no balance above its row.
void RecalcBalance(std::vector<StatementRow>& rows, std::size_t from = 0);

// The same running balance as numbers, with the amounts kept beside the rows, so that the
// balances after an edit are worked out from the edited row down without reading every row's
// cells again. It stands for the rows while they change only by edits of single rows, each
// told to amountsChanged; anything else that changes them (rows added, removed, reordered or
// replaced) calls forget(), and the next recalc reads every row again.
class RunningBalance {
 public:
  void forget();
  // Row i's (0-based) debit or credit text changed.
  void amountsChanged(const std::vector<StatementRow>& rows, std::size_t i);
  // The balance after each row, as RecalcBalance works them out; the caller shows them. A
  // sum beyond the money range throws as RecalcBalance does, with the rows before it worked.
  void recalc(const std::vector<StatementRow>& rows, std::size_t from);
  const std::vector<rt::Currency>& after() const { return after_; }
  std::size_t worked() const { return steady_; }  // rows with their balance in after()

 private:
  std::vector<rt::Currency> debit_, credit_, after_;  // as CellAmount reads each row's cells
  std::size_t steady_ = 0;  // rows 0 .. steady_ - 1 have their balance in after_
};

// Checks of a cell's text when its edit ends; nullopt means refused. A date comes back as
// "d/m/yy", an amount in the amount format; a blank text is accepted as blank.
std::optional<std::string> CheckedDate(std::string_view typed);
std::optional<std::string> CheckedAmount(std::string_view typed);
constexpr const char* kNotADate = "Invalid date";
constexpr const char* kNotAnAmount = "Invalid amount";

// Sorts by date: rows whose date, debit and credit are blank are dropped (a damaged row is
// kept); rows without a date
// come first; items of one date come out in no kept order (the shared key sort).
void SortByDate(std::vector<StatementRow>& rows);

enum class BalanceForward { Done, NoRow, NoBalance, PastLimit };
// Makes row `row` (1-based) the first item, "BALANCE Fwd" with the balance it showed, and
// drops the rows above it. Nothing changes unless the answer is Done; PastLimit is a balance
// at or past the amount limit, which no item may hold.
BalanceForward ToBalanceForward(std::vector<StatementRow>& rows, int row);

// False for a row the save skips: a row added in the window whose particulars, debit and
// credit are blank (a date alone is not enough; the balance is the window's own). A row read
// from the file is always kept: only deleting it drops its item.
bool KeptOnSave(const StatementRow& row);
// The statement file's new bytes: rows KeptOnSave skips are left out; unedited rows keep their
// records' bytes; the trailing part is kept at the end.
std::string WriteStatement(const Statement& read, const std::vector<StatementRow>& rows);

// The caption: "Bank No n    A/c number     name     type".
std::string StatementCaption(int bank, const BankDetails& details);
// The default spreadsheet name: "Bank" & n when shared, else "Bank" & suffix & "_" & n (the
// suffix is blank until a portfolio search sets one).
std::string ExportName(const core::State& state, int bank, std::string_view exportSuffix = "");

// Replaces `path` with `bytes` only while it still holds `asRead` (missing counts as empty):
// answers false, writing nothing, when another program changed it meanwhile. Throws what the
// atomic write throws; the file is then as it was.
bool ReplaceIfUnchanged(const std::string& path, std::string_view asRead, std::string_view bytes);

}  // namespace banks
