#pragma once
// The sorts of the open portfolio's files: the five transaction files (which also drop the
// records marked for removal) and the cash book (which also recomputes the running balances).
//
// Every sort orders record numbers by a 35-character key with the same diminishing-increment
// insertion sort (sortKeys), whose treatment of equal keys (they are swapped, so equal keys do
// not keep their file order) the stored files show; the order must stay the same.
//
// Counts: only whole records are sorted. Bytes at the end of a file that do not make a whole
// record are never read as a record; they are kept after the sorted records as they were.
// Each sorted file replaces the old one atomically: a failure leaves the old file whole.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"

namespace core {

struct State;

// One entry of the key array: a record number (0: none) and its key, blank padded; the empty
// key (all zero bytes) orders before every other key.
struct SortEntry {
  std::int64_t record = 0;
  std::array<char, 35> key{};
};
// Sets `key` to `text` left-justified, blank padded, cut at 35 characters.
void setKey(SortEntry& entry, std::string_view text);
// Gaps 2^m - 1 ... 7, 3, 1 (2^(m+1) the smallest power of two that is at least the count and
// at least 4); at each gap an insertion walk that swaps while the later key is not greater.
void sortKeys(std::vector<SortEntry>& entries);

// What the transaction sorts need of the windows: the pointer and the progress box (shown,
// relabelled and unloaded as the state's QuietSort, DialogCode 9999 and ProgressBoxOpen say),
// and the error reporter for a failure.
class SortHost : public ErrorHost {
 public:
  virtual void busyPointer() {}
  virtual void showProgressBox() {}
  virtual void setProgress(const std::string& label, const std::string& caption) {
    (void)label;
    (void)caption;
  }
  virtual void unloadProgressBox() {}
};

// Each sorts the file named by its file-name member of the state in PortfolioDataFolder. A
// file of one live record is not rewritten; one whose only record is marked for removal is
// rewritten without it (so a file whose records are all marked ends empty). The count member of the file
// (TradingRecordCount for trading and property, DividendRecordCount for dividends and
// deposits, OptionRecordCount for options) receives the records read; ValidInput the records
// dropped once the file is rewritten. A failure is reported through the host's error
// reporter; the answer is then false and the file is as it was.
bool SortTrading(State& state, SortHost& host);
bool SortDividends(State& state, SortHost& host);
bool SortOptions(State& state, SortHost& host);
bool SortDeposits(State& state, SortHost& host);
bool SortProperty(State& state, SortHost& host);

// What the transaction sorts write, made from a file's bytes in memory, for a writer that
// replaces the sorted file together with others. A file of one live record comes back as it
// was; a lone marked record is dropped (a partial record after it stays). Answers the records
// dropped.
std::int64_t SortTradingBytes(std::string& bytes);
std::int64_t SortDividendBytes(std::string& bytes);
std::int64_t SortOptionBytes(std::string& bytes);
std::int64_t SortDepositBytes(std::string& bytes);
std::int64_t SortPropertyBytes(std::string& bytes);

// Sorts "<CurrentPortfolio>.CB" by account ("000") and date and writes each line's running
// balance within its account; a reconciled mark other than "Y" becomes blank. A cash book of
// fewer than two lines is left untouched. No progress box; failures throw rt::Error to the
// caller's handling.
void SortCashBook(State& state, SortHost& host);
// The same sort made on a cash book's bytes in memory, for a writer that sorts after each of
// several postings and writes once. Answers false, the bytes untouched, below two lines.
// A running balance (or a stored amount) that would reach the amount limit throws
// AmountPastLimit, the bytes untouched, and SortCashBook then writes nothing.
bool SortCashBookBytes(std::string& bytes);

// Sort "ASXCodes.lst" and "MisCodes.DAT" of PortfolioDataFolder by code as stored, dropping
// records whose code is blank; codes are written in upper case and the ASX list's industry
// class through the pattern "000". SortASXCodes rewrites a list of one record too and reports
// a failure through the host (answer false; the pointer is then restored, while after success
// its caller restores it); SortMiscCodes leaves a list of fewer than two records untouched,
// restores the pointer itself and throws rt::Error to the caller's handling.
bool SortASXCodes(State& state, SortHost& host);
void SortMiscCodes(State& state, SortHost& host);
// The same sorts made on a list's bytes in memory, for a save that writes the list once.
// Answer false, the bytes untouched, when the list is too short to sort (no record for the
// ASX list, fewer than two for the other).
bool SortASXCodesBytes(std::string& bytes);
bool SortMiscCodesBytes(std::string& bytes);

}  // namespace core
