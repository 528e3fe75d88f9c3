/*
 * Reads the bank list and each bank's statement from fixed-length records into rows of text, works
 * on those rows, and turns them back into the bytes to store. The readers keep the raw records and
 * any trailing part of one beside the rows, and the writers take that same result with the edited
 * rows, so unedited items go out byte for byte. Amounts live in the rows as text: CellAmount reads
 * a cell, and AmountWriter or FormatAmount writes one. Sorting and carrying a balance forward
 * change the rows and then work out every balance afresh with RecalcBalance, while RunningBalance
 * holds the same sums as numbers between single-row edits.
 */
#include "banks/banks_ledger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/shared_lists.h"
#include "core/sorts.h"
#include "core/state.h"
#include "entry/postings.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/memory.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace banks {

namespace {

constexpr const char* kAmountFormat = "#######.00#";
constexpr std::size_t kMaxWidths = 30;

// The record's fields are trimmed but the row's texts are compared as they stand, so a row with
// blanks around a text counts as changed and is rewritten trimmed.
bool sameTexts(const core::BankListRecord& r, const BankDetails& d) {
  return rt::trim(r.AccountNo) == d.accountNo && rt::trim(r.AccountName) == d.name &&
         rt::trim(r.AccountType) == d.type;
}

// Blanks off both ends, without a copy.
std::string_view spaceTrimmed(std::string_view s) {
  // Takes off spaces alone, and the view it returns points into the caller's text, so it holds no
  // longer than that text does.
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A cell's text as a date, day first: nullopt when it is no date.
std::optional<rt::Date> cellDate(std::string_view text) { return rt::parseDate(rt::trim(text)); }

// An amount a running balance can hold: within the limit of what can be entered, so that the
// sum of a statement's items stays in the money range.
std::optional<rt::Currency> amountOf(std::string_view text) {
  const core::AmountReading a = core::AmountOfText(text);
  if (!a) return std::nullopt;
  return a.amount;
}

}  // namespace

// ---- The bank list ----

std::string BankListPath(const core::State& state) { return core::SharedList::Banks(state).path(); }

int ListedBanks(const core::State& state) {
  return state.BankCount >= 1 && state.BankCount <= 200 ? state.BankCount : 10;
}

bool BankDetails::blank() const { return accountNo.empty() && name.empty() && type.empty(); }

BankListFile ReadBankList(std::string_view bytes, int listed) {
  constexpr std::size_t n = core::BankListRecord::kLength;
  BankListFile list;
  // The division leaves out an incomplete last record, which goes to the tail instead of being
  // read as a bank.
  const std::size_t whole = bytes.size() / n;
  list.records.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i)
    list.records.push_back(core::BankListRecord::read(bytes.substr(i * n, n)));
  list.tail = std::string(bytes.substr(whole * n));
  // The rows follow the listed count, not the file: with 10 listed and 3 records, rows 4 to 10
  // stay blank; with 3 listed and 10 records, the other 7 are held in records only. A negative
  // count gives no rows.
  list.rows.resize(static_cast<std::size_t>(std::max(listed, 0)));
  for (std::size_t i = 0; i < list.rows.size() && i < whole; ++i) {
    const auto& r = list.records[i];
    list.rows[i] = {rt::trim(r.AccountNo), rt::trim(r.AccountName), rt::trim(r.AccountType)};
  }
  return list;
}

// Writes as many records as the longer of the two lists: 10 rows over a file of 3 records make a
// file of 10, the blank ones included.
std::string WriteBankList(const BankListFile& read, const std::vector<BankDetails>& rows) {
  std::string out;
  out.reserve(std::max(rows.size(), read.records.size()) * core::BankListRecord::kLength +
              read.tail.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    core::BankListRecord r;
    if (i < read.records.size()) {
      // The old record is copied before its three texts are set, so whatever else it holds goes
      // back with it.
      r = read.records[i];
      if (sameTexts(r, rows[i])) {
        out += r.write();
        continue;
      }
    } else {
      // A bank new to the file has no reserved bytes to carry over, so they are filled with zero
      // bytes.
      r.Spare = std::string(50, '\0');
    }
    r.AccountNo = rt::trim(rows[i].accountNo);
    r.AccountName = rt::trim(rows[i].name);
    r.AccountType = rt::trim(rows[i].type);
    out += r.write();
  }
  // Banks past the listed rows never reached the window. Leaving them out here would delete them
  // from the file at the first save.
  for (std::size_t i = rows.size(); i < read.records.size(); ++i) out += read.records[i].write();
  out += read.tail;
  return out;
}

std::string LastBankKey(const core::State& state) {
  if (state.LimitBanks != 0) return "LastBank";
  return "LastBank" + rt::trim(state.CurrentPortfolio);
}

std::string OlderLastBankKey(const core::State& state) {
  if (state.LimitBanks != 0) return "LastBank";
  return rt::trim(state.CurrentPortfolio) + "LastBank";
}

int LastBankFrom(std::string_view value, int listed) {
  // Another copy's number beyond every number ("1E400") is past the list like any other.
  const double v = core::ValOrInfinity(value);
  // The number is cut, not rounded (3.9 selects bank 3), and the range is tested while it is still
  // a double, so the cast to int never meets a value an int cannot hold. An infinite value becomes
  // 0 and so selects bank 1.
  const double whole = std::isfinite(v) ? std::trunc(v) : 0;
  if (whole < 1 || whole > listed) return 1;
  return static_cast<int>(whole);
}

// Bank 13 still shows the list from row 1; bank 14 starts it at row 8, which leaves six rows above
// the selected one.
int FirstShownRow(int bank) { return bank > 13 ? bank - 6 : 1; }

std::vector<int> DefaultColumnWidths() { return {1024, 1280, 3840, 1536, 1536}; }

// One bad entry discards the whole list rather than only its own column. The number of widths
// returned is the number stored, which need not be the five of the defaults.
std::vector<int> ColumnWidths(std::string_view stored) {
  const std::string text = rt::trim(stored);
  if (text.empty() || text == "0") return DefaultColumnWidths();
  std::vector<std::string> entries(1);
  for (char c : text) {
    // Quotation marks are dropped wherever they stand, so a list stored with quotes around it
    // reads like one without.
    if (c == '"') continue;
    if (c == ',') entries.emplace_back();
    else entries.back() += c;
  }
  if (entries.size() > kMaxWidths) return DefaultColumnWidths();
  std::vector<int> widths;
  for (const auto& e : entries) {
    const std::string t = rt::trim(e);
    if (t.empty() || !rt::isNumeric(t) || core::NumberBeyondRange(t)) return DefaultColumnWidths();
    const double v = rt::toNumber(t);
    if (v < 0 || v > 32767) return DefaultColumnWidths();
    // Halves go to the even number: 100.5 becomes 100 and 101.5 becomes 102.
    widths.push_back(static_cast<int>(rt::roundEven(v)));
  }
  return widths;
}

std::string WidthsText(const std::vector<int>& widths) {
  std::string out;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(widths[i]);
  }
  return out;
}

// ---- A bank's statement ----

// A statement's balances are formatted and read back row after row: amounts without a fourth
// decimal (all that an edit leaves) take a direct path; the general format and number reading
// serve the rest and give the same texts and values.
std::string_view AmountWriter::text(rt::Currency amount) {
  const std::int64_t raw = amount.raw();
  // A last digit other than zero is a fourth decimal, which has to be rounded, so it goes to the
  // general format. The smallest value goes there too, because negating it below would overflow.
  if (raw % 10 != 0 || raw == std::numeric_limits<std::int64_t>::min()) {
    general_ = rt::format(amount, kAmountFormat);
    return general_;
  }
  // Written from the end, two digits at a time.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // For 1234.5 the raw value is 12345000: whole is 1234 and part is 500, the decimals in
  // thousandths. The third decimal is zero and is left out, then "50", the point, "34" and "12"
  // are put in front of one another, giving "1234.50". A whole part of zero writes no digit, so
  // half a unit is ".50".
  const auto magnitude = static_cast<std::uint64_t>(raw < 0 ? -raw : raw);
  const std::uint64_t whole = magnitude / rt::Currency::kScale;
  const auto part = static_cast<unsigned>(magnitude - whole * rt::Currency::kScale) / 10;
  char* const end = buffer_.data() + buffer_.size();
  char* p = end;
  if (part % 10 != 0) *--p = static_cast<char>('0' + part % 10);
  p -= 2;
  std::memcpy(p, kPairs + 2 * (part / 10), 2);
  *--p = '.';
  // A balance is nearly always below four thousand million: its digits in 32 bits.
  auto digits = [&p](auto w) {
    while (w >= 100) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * (w % 100), 2);
      w /= 100;
    }
    if (w >= 10) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * w, 2);
    } else if (w != 0) {
      *--p = static_cast<char>('0' + w);
    }
  };
  if (whole <= 0xFFFFFFFFu) digits(static_cast<std::uint32_t>(whole));
  else digits(whole);
  if (raw < 0) *--p = '-';
  return std::string_view(p, static_cast<std::size_t>(end - p));
}

// The copy is made while the temporary writer still exists; its view would point at nothing once
// this line ends.
std::string FormatAmount(rt::Currency amount) { return std::string(AmountWriter().text(amount)); }

std::string_view BalanceMark(rt::Currency balance) {
  return balance.isZero() ? std::string_view() : balance.isNegative() ? "Dr" : "Cr";
}

namespace {
// "[-]digits[.digits]" with at most four decimals and twelve whole digits, as the amount
// format writes them: its exact value.
std::optional<rt::Currency> plainAmount(std::string_view t) {
  // Reads "12.5" as whole 12 and part 5 with one decimal; the part is filled up to four decimals,
  // 5000, and the raw value is 125000. "-.5" and "5." are accepted, but a sign or a point without
  // a digit is not.
  std::size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) ++i;
  std::int64_t whole = 0, part = 0;
  int wholeDigits = 0, partDigits = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++wholeDigits)
    whole = whole * 10 + (t[i] - '0');
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++partDigits)
      part = part * 10 + (t[i] - '0');
  }
  // Stopping before the end of the text means some other character is in it, such as a blank or a
  // thousands separator, and the text is left to the slower readings in CellAmount.
  if (i != t.size() || wholeDigits + partDigits == 0 || wholeDigits > 12 || partDigits > 4)
    return std::nullopt;
  for (int k = partDigits; k < 4; ++k) part *= 10;
  const std::int64_t raw = whole * rt::Currency::kScale + part;
  return rt::Currency::fromRaw(negative ? -raw : raw);
}
}  // namespace

// Tries the readings from the strictest to the loosest: the exact form FormatAmount writes, then
// an amount as a person may enter it, then the leading number of whatever is there. The last one
// always gives an answer, so callers that must refuse bad text use CheckedAmount first.
rt::Currency CellAmount(std::string_view text) {
  if (text.empty()) return rt::Currency{};
  if (const auto a = plainAmount(text)) return *a;
  if (const auto a = amountOf(text)) return *a;
  return core::AmountOfNumber(rt::val(text)).amount;
}

Statement ReadStatement(std::string_view bytes, rt::Date today) {
  constexpr std::size_t n = core::BankItemRecord::kLength;
  Statement s;
  const std::size_t whole = bytes.size() / n;
  s.records = std::string(bytes.substr(0, whole * n));
  s.rows.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) {
    const auto r = core::BankItemRecord::read(s.record(i));
    StatementRow row;
    const std::string shown = core::DateToDisplay(rt::trim(r.ItemDate));
    // A date that cannot be read stays in the row as its stored text, so the person can see what
    // the file holds.
    const auto date = cellDate(shown);
    row.date = date ? core::ShortDate(*date) : shown;
    row.particulars = rt::trim(r.Particulars);
    const bool amounts = core::SoundAmount(r.Debit) && core::SoundAmount(r.Credit);
    if (!r.Debit.isZero() && core::SoundAmount(r.Debit)) row.debit = FormatAmount(r.Debit);
    if (!r.Credit.isZero() && core::SoundAmount(r.Credit)) row.credit = FormatAmount(r.Credit);
    row.stored = static_cast<std::int64_t>(i);
    row.loaded = true;
    // Damage is reported by record number counted from 1, while stored is an index counted from 0.
    const auto record = static_cast<std::int64_t>(i) + 1;
    if (!amounts) core::NoteDamage(s.damaged, record, core::kAmountDamage);
    if (!core::SoundDateKey(r.ItemDate)) core::NoteDamage(s.damaged, record, core::kDateDamage);
    row.damaged = !amounts || !core::SoundDateKey(r.ItemDate);
    s.rows.push_back(std::move(row));
  }
  s.tail = std::string(bytes.substr(whole * n));
  core::NoteCutShort(bytes.size(), n, s.damaged);
  // A file shorter than one record also comes here, its bytes kept in the tail. The opening row
  // has no record behind it, but its particulars are enough for KeptOnSave, so a save writes it as
  // an item.
  if (s.rows.empty()) {
    StatementRow opening;
    opening.date = core::ShortDate(today);
    opening.particulars = "OPENING BALANCE";
    opening.balance = "0";
    s.rows.push_back(std::move(opening));
    return s;
  }
  // The stored amounts, not their shown roundings, make the balances; an amount beyond the
  // range counts nothing.
  rt::Currency balance;
  for (std::size_t i = 0; i < whole; ++i) {
    const auto r = core::BankItemRecord::read(s.record(i));
    if (core::SoundAmount(r.Debit)) balance -= r.Debit;
    if (core::SoundAmount(r.Credit)) balance += r.Credit;
    s.rows[i].balance = FormatAmount(balance);
    s.rows[i].mark = balance.isZero() ? "" : balance.isNegative() ? "Dr" : "Cr";
  }
  return s;
}

// Adds from the first row even when from is later, because the rows hold their balances only as
// text; from limits just which texts are rewritten. The amounts are those shown in the cells,
// where ReadStatement uses the stored ones.
void RecalcBalance(std::vector<StatementRow>& rows, std::size_t from) {
  AmountWriter amounts;
  rt::Currency balance;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto& row = rows[i];
    balance = balance - CellAmount(row.debit) + CellAmount(row.credit);
    if (i < from) continue;
    row.balance = amounts.text(balance);
    row.mark = BalanceMark(balance);
  }
}

void RunningBalance::forget() {
  debit_.clear();
  credit_.clear();
  after_.clear();
  steady_ = 0;
}

void RunningBalance::amountsChanged(const std::vector<StatementRow>& rows, std::size_t i) {
  // A different number of rows means the kept amounts no longer line up with them, so all are
  // dropped and the next recalc reads every cell.
  if (debit_.size() != rows.size() || i >= rows.size()) {
    forget();
    return;
  }
  debit_[i] = CellAmount(rows[i].debit);
  credit_[i] = CellAmount(rows[i].credit);
  // Balances above row i do not depend on it and stay valid. The minimum keeps an earlier change
  // that has not been worked out yet.
  steady_ = std::min(steady_, i);
}

void RunningBalance::recalc(const std::vector<StatementRow>& rows, std::size_t from) {
  const std::size_t n = rows.size();
  // Only the number of rows is compared. Rows swapped or replaced without a change in number go
  // unnoticed here, which is why such changes must call forget first.
  if (debit_.size() != n) {
    forget();
    debit_.resize(n);
    credit_.resize(n);
    after_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      debit_[i] = CellAmount(rows[i].debit);
      credit_[i] = CellAmount(rows[i].credit);
    }
  }
  // The balances above both the edit and the first changed amount are as last worked out;
  // the sums go in RecalcBalance's order, so an overflow is met at the same row.
  const std::size_t start = std::min({steady_, from, n});
  // The count is lowered before the loop and raised after each row, so if a sum throws, it still
  // tells exactly how many balances in after_ can be used.
  steady_ = start;
  // With steady_ at 5 and from at 3, work starts at row 3 with the balance after row 2.
  rt::Currency balance = start ? after_[start - 1] : rt::Currency{};
  for (std::size_t i = start; i < n; ++i) {
    // The sums checked in place; one beyond the range is made again by the money type, which
    // throws as the rows' own sums do.
    std::int64_t raw;
    if (__builtin_sub_overflow(balance.raw(), debit_[i].raw(), &raw) ||
        __builtin_add_overflow(raw, credit_[i].raw(), &raw))
      balance = balance - debit_[i] + credit_[i];
    else balance = rt::Currency::fromRaw(raw);
    after_[i] = balance;
    steady_ = i + 1;
  }
}

std::optional<std::string> CheckedDate(std::string_view typed) {
  const std::string t = rt::trim(typed);
  if (t.empty()) return std::string();
  const auto date = rt::parseDate(t);
  if (!date) return std::nullopt;
  return core::ShortDate(*date);
}

std::optional<std::string> CheckedAmount(std::string_view typed) {
  const std::string t = rt::trim(typed);
  if (t.empty()) return std::string();
  const auto a = amountOf(t);
  if (!a) return std::nullopt;
  // The text returned replaces what was typed, in the column's own form: 12.5 comes back as
  // "12.50".
  return FormatAmount(*a);
}

void SortByDate(std::vector<StatementRow>& rows) {
  // A single row is left as it is, so it is not dropped even when blank, and its balance is not
  // worked out again.
  if (rows.size() <= 1) return;
  const std::size_t n = rows.size();
  std::vector<core::SortEntry> entries;
  entries.reserve(n);
  rt::takeMemoryNow(entries.data(), n * sizeof(core::SortEntry));
  // A statement has far fewer dates than items: each date text is read once.
  std::unordered_map<std::string_view, std::array<char, sizeof(core::SortEntry::key)>> keys;
  std::vector<std::uint32_t> from;  // from[j]: the row that goes to place j
  from.reserve(n);
  std::vector<std::uint32_t> dropped;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& row = rows[i];
    const std::string_view d = spaceTrimmed(row.date);
    if (d.empty() && spaceTrimmed(row.debit).empty() && spaceTrimmed(row.credit).empty() &&
        !row.damaged) {
      dropped.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    core::SortEntry e;
    e.record = static_cast<std::int64_t>(i);
    auto [at, added] = keys.try_emplace(d);
    if (added) {
      const auto date = cellDate(d);
      // A text that is no date sorts by its own characters among the date keys.
      core::setKey(e, date ? rt::toKey(*date) : std::string(d));
      at->second = e.key;
    } else {
      e.key = at->second;
    }
    entries.push_back(e);
  }
  core::sortKeys(entries);
  // The rows are moved once each, into their places, along the cycles of the order; the
  // dropped ones go to the end and are cut off.
  for (const auto& e : entries) from.push_back(static_cast<std::uint32_t>(e.record));
  // With the dropped rows added, from names every row exactly once. The cycles below close only
  // because of that.
  from.insert(from.end(), dropped.begin(), dropped.end());
  // With from = 2, 0, 1, row 0 is held aside, row 2 moves to place 0, row 1 to place 2, and the
  // held row to place 1. Setting from[at] to at marks a place as filled, so later starts pass over
  // it.
  for (std::size_t start = 0; start < n; ++start) {
    if (from[start] == start) continue;
    StatementRow held = std::move(rows[start]);
    std::size_t at = start;
    for (;;) {
      const std::size_t next = from[at];
      from[at] = static_cast<std::uint32_t>(at);
      if (next == start) {
        rows[at] = std::move(held);
        break;
      }
      rows[at] = std::move(rows[next]);
      at = next;
    }
  }
  rows.resize(entries.size());
  for (auto& row : rows) {
    row.balance.clear();
    row.mark.clear();
  }
  RecalcBalance(rows);
}

// Every refusal comes before the first change to the rows, so the caller can show a message and
// carry on with them as they are.
BalanceForward ToBalanceForward(std::vector<StatementRow>& rows, int row) {
  if (row < 1 || static_cast<std::size_t>(row) > rows.size()) return BalanceForward::NoRow;
  auto& r = rows[static_cast<std::size_t>(row - 1)];
  const std::string shown = rt::trim(r.balance);
  if (shown.empty() || !rt::isNumeric(shown)) return BalanceForward::NoBalance;
  const rt::Currency b = CellAmount(shown);
  if (!core::SoundAmount(b)) return BalanceForward::PastLimit;
  r.particulars = "BALANCE Fwd";
  r.debit.clear();
  r.credit.clear();
  // A balance of -30 becomes a debit of "30.00", which the recalculation turns back into -30 with
  // "Dr"; a zero balance becomes a credit of ".00".
  if (b.isNegative()) r.debit = FormatAmount(-b);
  else r.credit = FormatAmount(b);
  // Cuts the row from its old record. Otherwise WriteStatement would put back the original item's
  // bytes in place of the balance carried forward.
  r.stored = -1;
  r.damaged = false;
  // Comes after the last use of r, since erasing moves the rows and r would no longer refer to
  // this one.
  rows.erase(rows.begin(), rows.begin() + (row - 1));
  RecalcBalance(rows);
  return BalanceForward::Done;
}

bool KeptOnSave(const StatementRow& row) {
  return row.loaded || !rt::trim(row.particulars).empty() || !rt::trim(row.debit).empty() ||
         !rt::trim(row.credit).empty();
}

std::string WriteStatement(const Statement& read, const std::vector<StatementRow>& rows) {
  std::string out;
  out.reserve(rows.size() * core::BankItemRecord::kLength + read.tail.size());
  for (const auto& row : rows) {
    if (!KeptOnSave(row)) continue;
    // Any edit of a row must set stored to -1, or the edit is lost here: the record's old bytes
    // are written and the row's texts are not looked at.
    if (row.stored >= 0 && static_cast<std::size_t>(row.stored) < read.count()) {
      out += read.record(static_cast<std::size_t>(row.stored));
      continue;
    }
    core::BankItemRecord r;
    const auto date = cellDate(row.date);
    // A blank or unreadable date is stored as an empty key, and the item is still written.
    r.ItemDate = date ? rt::toKey(*date) : std::string();
    r.Particulars = row.particulars;
    r.Debit = CellAmount(row.debit);
    r.Credit = CellAmount(row.credit);
    out += r.write();
  }
  out += read.tail;
  return out;
}

std::string StatementCaption(int bank, const BankDetails& d) {
  return "Bank No " + std::to_string(bank) + "    A/c " + d.accountNo + "     " + d.name + "     " +
         d.type;
}

std::string ExportName(const core::State& state, int bank, std::string_view exportSuffix) {
  // Shared banks ignore the suffix and give "Bank3"; otherwise suffix "AB" gives "BankAB_3", and a
  // blank one "Bank_3".
  if (state.LimitBanks != 0) return "Bank" + std::to_string(bank);
  return "Bank" + rt::trim(exportSuffix) + "_" + std::to_string(bank);
}

bool ReplaceIfUnchanged(const std::string& path, std::string_view asRead, std::string_view bytes) {
  // asRead has to be the bytes the rows were made from. Passing a fresh read of the file would
  // hide another program's change and overwrite it.
  core::AsRead read = core::NoteRead(asRead);
  return core::ReplaceIfUnchanged(path, read, bytes);
}

}  // namespace banks
