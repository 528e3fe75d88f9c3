/*
 * Posts, rewrites and reports on two files of 128-byte records: the audit list of entries and the
 * cash book of account lines. Typed rows go through a fault check, then become stored entries;
 * PostEntries posts them to both files, while SaveFullList writes the list anew and derives the
 * whole cash book from it. Sorting brings cash-book lines into account and date order and works
 * out their running balances, and the reports rely on both. The conversions from text read a
 * leading number and do not complain, so the checks have to come first.
 */
#include "cashbook/ledger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "core/batch.h"
#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/sorts.h"
#include "core/state.h"
#include "entry/postings.h"
#include "framework/cashbook_figures.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace cashbook {

namespace {

// Audit list entries and cash-book lines have the same length, so this one size divides both files
// into records.
constexpr std::size_t kRecord = 128;

std::string portfolioFile(const std::string& folder, std::string_view portfolio,
                          std::string_view extension) {
  return folder + rt::trim(portfolio) + std::string(extension);
}

rt::Currency money(std::string_view text) { return rt::Currency::fromDouble(rt::val(text)); }

// The audit list stores accounts in the amount type, the cash book as 32-bit numbers. Values are
// rounded on the way across, so callers check the range beforehand.
std::int32_t wholeAccount(rt::Currency value) { return rt::clng(std::nearbyint(value.toDouble())); }

long keyNumber(std::string_view key) { return static_cast<long>(rt::val(key)); }

std::string amountText(rt::Currency value) { return core::MoneyText(value); }

std::string accountText(rt::Currency value) { return rt::toText(value); }

// Reads a little-endian number of the given width and carries its sign upwards: four bytes of FF
// give -1, not 4294967295. At eight bytes the sign is already in place, and a shift by 64 would be
// undefined.
std::int64_t storedInt(const char* at, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = width; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(at[i]);
  if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~std::uint64_t{0} << (8 * width);
  return static_cast<std::int64_t>(v);
}

// A "yyyymmdd" key as a number; one that is not eight digits is read as the lists read it.
long keyNumberOf(const char* key) {
  long n = 0;
  for (int i = 0; i < 8; ++i) {
    if (key[i] < '0' || key[i] > '9') return static_cast<long>(rt::val(std::string_view(key, 8)));
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

}  // namespace

// Sorts the lines by account and date and rewrites the running balance of every line. The result
// is built in a second string, so a refused amount leaves the given bytes as they were.
void SortCashBookQuickly(std::string& bytes) {
  const std::size_t count = bytes.size() / kRecord;
  // A book of fewer than two whole lines is left exactly as it is, its balance and its mark
  // included.
  if (count < 2) return;
  // The sort's key is the account in the picture "000" followed by the date text: for
  // accounts 0 to 999 that is the account's value, then the date's bytes in order.
  struct Key {
    std::uint32_t account;
    std::uint64_t date;
  };
  std::vector<Key> keys(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char* line = bytes.data() + i * kRecord;
    const std::int64_t account = storedInt(line, 4);
    // One account outside 0 to 999 sends the whole book to the general sort. Nothing has been
    // changed yet, so that sort starts from the original bytes.
    if (account < 0 || account > 999) {
      core::SortCashBookBytes(bytes);
      return;
    }
    // The first character goes into the highest byte, so comparing two of these numbers gives the
    // same order as comparing the eight date bytes from left to right.
    std::uint64_t date = 0;
    for (std::size_t b = 0; b < 8; ++b)
      date = (date << 8) | static_cast<unsigned char>(line[4 + b]);
    keys[i] = {static_cast<std::uint32_t>(account), date};
  }
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  // Lines of one account and day stay in the order they were written.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Key &x = keys[a], &y = keys[b];
    return x.account != y.account ? x.account < y.account : x.date < y.date;
  });
  std::string sorted;
  sorted.reserve(bytes.size());
  rt::Currency balance;
  std::uint32_t previous = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const std::uint32_t from = order[j];
    sorted.append(bytes, from * kRecord, kRecord);
    // The address is taken again after the append, and the mark and balance are changed in the
    // copy only.
    char* line = sorted.data() + j * kRecord;
    if (line[88] != 'Y') line[88] = ' ';
    const rt::Currency amount = rt::Currency::fromRaw(storedInt(line + 22, 8));
    // A balance the reconciliation would call damaged is never stored: nothing is.
    if (!core::SoundAmount(amount)) throw core::AmountPastLimit();
    // The balance starts again with each account: amounts of 100 and -30 on one account store 100
    // and 70, and the next account begins with its own first amount. Starting at account 0 does no
    // harm, since the balance is zero then.
    balance = keys[from].account == previous ? balance + amount : amount;
    if (!core::SoundAmount(balance)) throw core::AmountPastLimit();
    previous = keys[from].account;
    auto raw = static_cast<std::uint64_t>(balance.raw());
    for (std::size_t i = 0; i < 8; ++i, raw >>= 8) line[30 + i] = static_cast<char>(raw & 0xFF);
  }
  sorted.append(bytes, count * kRecord, std::string::npos);  // a partial line stays last
  bytes = std::move(sorted);
}

Paths PathsOf(const core::State& state) {
  return PathsOf(state.PortfolioDataFolder, state.CurrentPortfolio);
}

Paths PathsOf(const std::string& folder, const std::string& portfolio) {
  return {portfolioFile(folder, portfolio, ".AL"), portfolioFile(folder, portfolio, ".Abk"),
          portfolioFile(folder, portfolio, ".CB"), portfolioFile(folder, portfolio, ".Coa")};
}

// ---- the chart

std::vector<ChartLine> ChartLines(std::string_view text) {
  std::vector<ChartLine> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> f = reports::SplitChartLine(line);
    ChartLine c;
    c.number = f[0];
    if (f.size() > 1) c.type = f[1];
    if (f.size() > 2) c.name = f[2];
    lines.push_back(std::move(c));
    at = end + 1;
  }
  return lines;
}

// Cells are joined with bare commas and no quoting, so ChartCellFault has to keep commas and
// quotes out of them beforehand. Rows without a number are dropped.
std::string ChartText(const std::vector<ChartLine>& rows) {
  std::string text;
  for (const ChartLine& r : rows) {
    const std::string number = rt::trim(r.number);
    if (number.empty()) continue;
    text += number + "," + rt::trim(r.type) + "," + rt::trim(r.name) + "\r\n";
  }
  return text;
}

// Answers whether a chart with data is there afterwards. An empty file counts as missing and is
// replaced by the default chart.
bool ProvideChart(const core::State& state, const std::string& chartPath) {
  try {
    if (files::fileIsThere(chartPath) && files::fileSize(chartPath) > 0) return true;
  } catch (...) {
    // A look that was refused (another account's link on the way) is no missing chart: the
    // default is not written over the one it could not see, and the chart's read tells why.
    return false;
  }
  try {
    const std::string chart = files::readFile(state.SystemFolder + std::string(kDefaultChartName));
    files::writeFileAtomic(chartPath, chart);
  } catch (...) {
    // The window then shows an empty chart; the lists that need one say so.
  }
  // The answer comes from the file itself, so a failed read or write of the default ends here as
  // false and not as an error.
  return core::FileHasData(chartPath);
}

// True for the round hundreds from 100 to 900 only: 200 is a heading, while 220 and 1000 are not.
bool IsHeadingAccount(std::int32_t a) { return a >= 100 && a <= 900 && a % 100 == 0; }

bool IsProtectedAccount(std::int32_t a) {
  switch (a) {
    case 220:
    case 222:
    case 224:
    case 225:
    case 227:
    case 230:
    case 235:
    case 530:
    case 535: return true;
    default: return false;
  }
}

std::int32_t AccountOf(std::string_view text) {
  const double v = core::ValOrInfinity(text);
  // Written as a negated comparison so that a value that is no number fails it too, as does
  // infinity. Both give account 0.
  if (!(std::fabs(v) < 2147483647.0)) return 0;
  return rt::clng(v);
}

// Pads a number to three digits, so 5 becomes 005 while 1200 stays as it is. Text that is not
// numeric comes back as typed.
std::string NumberForm(std::string_view typed) {
  if (!rt::isNumeric(typed)) return std::string(typed);
  try {
    return rt::format(rt::toNumber(typed), "000");
  } catch (const rt::Error&) {
    return std::string(typed);  // beyond any number: kept as typed, and no account
  }
}

std::vector<core::Damage> ChartDamage(const std::vector<ChartLine>& lines) {
  std::vector<core::Damage> damage;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double v = core::ValOrInfinity(lines[i].number);
    // The same limit as in AccountOf, so the lines noted here are those whose number would
    // otherwise pass quietly as account 0.
    if (!(std::fabs(v) < 2147483647.0))
      core::NoteDamage(damage, static_cast<std::int64_t>(i) + 1, core::kAccountDamage);
  }
  return damage;
}

std::string ChartCellFault(std::string_view text) {
  return text.find_first_of(",\"") == std::string_view::npos ? std::string()
                                                             : std::string(kChartCellFault);
}

// The list keeps all lines in file order, duplicates included, while the index holds places in
// that list and not addresses, which would go stale as the list grows.
Chart::Chart(const std::vector<ChartLine>& lines) {
  for (const ChartLine& l : lines) {
    const std::int32_t n = AccountOf(l.number);
    order_.push_back({n, {rt::trim(l.name), rt::trim(l.type)}});
    // A number already in the index is not replaced, so of two chart lines with the same number
    // the first gives the name and type.
    index_.emplace(n, order_.size() - 1);
  }
}

// The answer points into the chart's own list, so it must not outlive the chart; null means the
// chart has no such number.
const Chart::Account* Chart::find(std::int32_t account) const {
  const auto it = index_.find(account);
  return it == index_.end() ? nullptr : &order_[it->second].second;
}

// ---- entries

bool HoldsAnything(const EntryRow& r) {
  for (const std::string* c :
       {&r.date, &r.reference, &r.amount, &r.debit, &r.credit, &r.particulars, &r.reconciled})
    if (!rt::trim(*c).empty()) return true;
  return false;
}

// The date alone decides whether a row is written. A row with particulars but no date holds
// something without posting, which is why EntryRowsFault refuses it before PostEntries could skip
// it.
bool Posts(const EntryRow& r) { return !rt::trim(r.date).empty(); }

// An amount counts on each side that names an account. A row of 50 with debit 100 and credit 400
// adds 50 to both totals, while a journal row with 0 as its credit adds to the debit total only.
Totals EntryTotals(const std::vector<EntryRow>& rows) {
  Totals t;
  for (const EntryRow& r : rows) {
    const rt::Currency amount = money(r.amount);
    if (core::ValOrInfinity(r.debit) != 0) t.debit += amount;
    if (core::ValOrInfinity(r.credit) != 0) t.credit += amount;
  }
  return t;
}

std::string TotalLabel(bool debit, rt::Currency total) {
  return std::string(debit ? "Dr   " : "Cr   ") + rt::format(total, "0.00");
}

namespace {
// The one refusal of rows that cannot be posted or saved. A list of one row whose date is no
// date needs nothing more; in a longer list, or for another fault, a second line names the row
// and why, since the words alone would leave the person searching.
std::string InvalidData(std::size_t rows, std::size_t row, const char* fault, bool dateFault) {
  std::string told = "Cannot save - invalid data";
  if (rows > 1 || !dateFault) told += "\r\nRow " + std::to_string(row + 1) + ": " + fault;
  return told;
}
constexpr const char* kNoDate = "its date is not a date";
}  // namespace

// Answers the first fault found, or an empty text when all rows can be posted. Rows with nothing
// in them are passed over, so blank lines between entries do no harm.
std::string EntryRowsFault(const std::vector<EntryRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EntryRow& r = rows[i];
    if (!HoldsAnything(r)) continue;
    const char* fault = nullptr;
    if (!rt::parseDate(r.date)) fault = kNoDate;
    // A blank amount posts 0.
    else if (!rt::trim(r.amount).empty() && !rt::isNumeric(rt::trim(r.amount)))
      fault = "its amount is not a number";
    else if (core::ValOrInfinity(r.debit) == 0 && core::ValOrInfinity(r.credit) == 0)
      fault = "it names no account";
    else if (std::fabs(core::ValOrInfinity(r.debit)) >= 2147483647.0 ||
             std::fabs(core::ValOrInfinity(r.credit)) >= 2147483647.0)
      fault = "its account is not a chart number";
    // This compares addresses and not words, so a date fault has to be set from kNoDate itself for
    // the short form of the message to be chosen.
    if (fault) return InvalidData(rows.size(), i, fault, fault == kNoDate);
  }
  return {};
}

// The row must have passed its checks, since the date is converted here without a test. The
// reconciled mark is not taken over: EntryBytesOf adds it, and PostEntries posts without it.
core::AuditListEntry AuditEntryOf(const EntryRow& r) {
  core::AuditListEntry e;
  e.TransDate = rt::toKey(rt::toDate(r.date));
  e.Reference = r.reference;
  e.Amount = money(r.amount);
  e.DebitAccount = money(r.debit);
  e.CreditAccount = money(r.credit);
  e.Particulars = r.particulars;
  return e;
}

void BackupAuditList(const Paths& paths) {
  if (!files::fileExists(paths.auditList)) return;
  try {
    files::copyFile(paths.auditList, paths.backup);
  } catch (...) {
    // The copy is a convenience; the posting goes on without it.
  }
}

// Adds the rows to the audit list and the cash book as one batch of changes. The rows should have
// passed EntryRowsFault, because the conversions here do not report what is wrong with a cell.
void PostEntries(const Paths& paths, const std::vector<EntryRow>& rows) {
  std::vector<entry::CashEntry> entries;
  for (const EntryRow& r : rows) {
    // A row without a date is skipped and leaves no trace in either file.
    if (!Posts(r)) continue;
    const core::AuditListEntry a = AuditEntryOf(r);
    entry::CashEntry e;
    e.debit = wholeAccount(a.DebitAccount);
    e.credit = wholeAccount(a.CreditAccount);
    e.amount = a.Amount;
    e.particulars = a.Particulars;
    e.reference = a.Reference;
    e.dateKey = a.TransDate;
    entries.push_back(std::move(e));
  }
  core::Batch batch({paths.auditList, paths.cashBook, paths.backup});
  // The backup is taken in the same transaction, so that it never runs ahead of the list.
  if (files::fileIsThere(paths.auditList)) batch.backupCopy(paths.auditList, paths.backup);
  entry::PostToCashBook(batch, paths.auditList, paths.cashBook, "", entries);
  // Posted lines have to be brought into account and date order with new running balances, because
  // the reports take a balance from an account's line without adding up the ones before it.
  batch.finishWith(paths.cashBook, kRecord, [](std::string& b) { SortCashBookQuickly(b); });
  // An empty list posts nothing, yet the cash book is sorted all the same.
  batch.rewrite(paths.cashBook, kRecord);
  batch.commit();
}

// ---- the full audit list

bool IsBlankEntry(const core::AuditListEntry& e) {
  // The reference and the particulars are not looked at, so an entry holding only those still
  // counts as blank.
  return rt::trim(e.TransDate).empty() && e.Amount.isZero() && e.DebitAccount.isZero() &&
         e.CreditAccount.isZero();
}

namespace {
// An account the cash book's lines can hold (a 32-bit number).
bool soundAccount(rt::Currency account) { return std::fabs(account.toDouble()) < 2147483647.0; }
}  // namespace

// The faults are all noted under record 1, because just the wording is wanted: the callers know
// the real record number and add it themselves. An empty answer means the entry is sound.
std::string EntryDamage(const core::AuditListEntry& e) {
  std::vector<core::Damage> d;
  if (!core::SoundAmount(e.Amount)) core::NoteDamage(d, 1, core::kAmountDamage);
  if (!soundAccount(e.DebitAccount) || !soundAccount(e.CreditAccount))
    core::NoteDamage(d, 1, core::kAccountDamage);
  if (!core::SoundDateKey(e.TransDate)) core::NoteDamage(d, 1, core::kDateDamage);
  return d.empty() ? std::string() : d.front().what;
}

// Makes the cells of a stored entry. The same cells serve later as the measure of what was edited,
// so a change in how a field is shown also changes what EntryBytesOf and FullListFault take for an
// edit.
EntryRow ShownOf(const core::AuditListEntry& e) {
  EntryRow r;
  r.date = core::ShortDate(e.TransDate);
  r.reference = e.Reference;
  // An unsound amount or account stays an empty cell, so no misleading figure is shown. Left
  // empty, it still equals what was shown and counts as unedited.
  if (core::SoundAmount(e.Amount)) r.amount = rt::format(e.Amount, "0.00#");
  if (soundAccount(e.DebitAccount)) r.debit = accountText(e.DebitAccount);
  if (soundAccount(e.CreditAccount)) r.credit = accountText(e.CreditAccount);
  r.particulars = rt::trim(e.Particulars);
  r.reconciled = rt::trim(e.Reconciled) == "Y" ? "Y" : "";
  return r;
}

// Splits the file into records and keeps each listed entry's stored bytes beside its cells, so
// that a later save can write untouched entries back exactly. Without a span the whole list is
// read.
FullList ReadFullList(const std::string& bytes, const std::optional<DateSpan>& span) {
  FullList list;
  const std::size_t count = bytes.size() / kRecord;
  list.entries.reserve(span ? 0 : count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view stored(bytes.data() + i * kRecord, kRecord);
    const core::AuditListEntry e = core::AuditListEntry::read(stored);
    // Damage is noted before the blank and date tests, so it is reported even for a record that
    // the list then leaves out.
    if (const std::string damage = EntryDamage(e); !damage.empty())
      list.damaged.push_back({static_cast<std::int64_t>(i + 1), damage});
    if (IsBlankEntry(e)) {
      list.blankSkipped = true;
      if (i == 0 && !span) list.firstRowEmpty = true;
      continue;
    }
    if (span) {
      const long d = keyNumber(e.TransDate);
      // Both ends of the span belong to it.
      if (d < span->start || d > span->end) continue;
    }
    list.entries.push_back({static_cast<std::int64_t>(i + 1), std::string(stored), ShownOf(e)});
  }
  // What follows the last whole record is kept apart: 300 bytes give two records and a tail of 44
  // bytes.
  list.tail = bytes.substr(count * kRecord);
  core::NoteCutShort(bytes.size(), kRecord, list.damaged);
  return list;
}

bool EntryAmountFits(std::string_view typed) {
  return static_cast<bool>(core::AmountOfNumber(core::ValOrInfinity(rt::trim(typed))));
}

// Looks through the rows twice, first for cells that cannot be stored, then for damaged entries
// that would be saved or dropped. The first fault found is answered, and an empty text lets the
// save go on.
std::string FullListFault(const std::vector<EditedRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EditedRow& r = rows[i];
    if (!Posts(r.cells)) continue;
    // A date or amount cell that still reads as it was shown is not tested for its form, since its
    // stored value is written back and the text is not converted again. A new row has nothing to
    // compare with and is tested in full.
    std::optional<EntryRow> was;
    if (!r.source.empty()) was = ShownOf(core::AuditListEntry::read(r.source));
    const char* fault = nullptr;
    if ((!was || was->date != r.cells.date) && !rt::parseDate(r.cells.date)) fault = kNoDate;
    else if ((!was || was->amount != r.cells.amount) && !rt::isNumeric(rt::trim(r.cells.amount)))
      fault = "its amount is not a number";
    else if (!EntryAmountFits(r.cells.amount)) fault = "its amount is too large";
    else if (std::fabs(core::ValOrInfinity(r.cells.debit)) >= 2147483647.0 ||
             std::fabs(core::ValOrInfinity(r.cells.credit)) >= 2147483647.0)
      fault = "its account is not a chart number";
    if (fault) return InvalidData(rows.size(), i, fault, fault == kNoDate);
  }
  // A damaged entry left as it is would be dropped (no date) or carried into the cash book.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EditedRow& r = rows[i];
    if (r.source.empty()) continue;
    // For a row with a date the bytes that would be saved are judged, so a corrected entry passes.
    // For one without a date the stored entry is judged: a sound one may be dropped by clearing
    // its date, a damaged one may not.
    const std::string damage = Posts(r.cells)
                                   ? EntryDamage(core::AuditListEntry::read(EntryBytesOf(r)))
                                   : EntryDamage(core::AuditListEntry::read(r.source));
    if (damage.empty()) continue;
    return "Cannot save - row " + std::to_string(i + 1) + " is record " + std::to_string(r.record) +
           " of the audit list, which is damaged (" + damage + "): correct it or delete the row";
  }
  return {};
}

// Gives the record to store for a row. A row without stored bytes is made from its cells; for the
// others only the edited cells replace stored fields.
std::string EntryBytesOf(const EditedRow& row) {
  const EntryRow& c = row.cells;
  if (row.source.empty()) {
    core::AuditListEntry e = AuditEntryOf(c);
    e.Reconciled = rt::trim(c.reconciled) == "Y" ? "Y" : "";
    return e.write();
  }
  core::AuditListEntry e = core::AuditListEntry::read(row.source);
  const EntryRow was = ShownOf(e);
  // An untouched row goes back byte for byte, even where reading and writing the entry again would
  // give other bytes.
  if (was == c) return row.source;
  if (c.date != was.date) e.TransDate = rt::toKey(rt::toDate(c.date));
  if (c.reference != was.reference) e.Reference = c.reference;
  // The cell shows at most three decimals, so a stored 1.2345 is converted only if the amount
  // itself was edited. Changing just the reference keeps all four.
  if (c.amount != was.amount) e.Amount = money(c.amount);
  if (c.debit != was.debit) e.DebitAccount = money(c.debit);
  if (c.credit != was.credit) e.CreditAccount = money(c.credit);
  if (c.particulars != was.particulars) e.Particulars = c.particulars;
  if (c.reconciled != was.reconciled) e.Reconciled = rt::trim(c.reconciled) == "Y" ? "Y" : "";
  return e.write();
}

namespace {

// The counterpart of storedInt: the lowest byte goes first, and a negative value keeps its two's
// complement form.
void putStored(char* at, std::size_t width, std::int64_t value) {
  auto v = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < width; ++i, v >>= 8) at[i] = static_cast<char>(v & 0xFF);
}

// A stored entry's side that a cash-book line shows: the line's account and its contra.
struct Side {
  std::int32_t account, contra;
  rt::Currency amount;
};
// Splits an entry into its two lines, the credit one with the sign turned. An entry of 50 with
// debit 101 and credit 400 gives 50 on account 101 against 400, and -50 on account 400 against
// 101.
std::array<Side, 2> sidesOf(const char* entry) {
  const rt::Currency amount = rt::Currency::fromRaw(storedInt(entry + 18, 8));
  const std::int32_t debit = wholeAccount(rt::Currency::fromRaw(storedInt(entry + 26, 8)));
  const std::int32_t credit = wholeAccount(rt::Currency::fromRaw(storedInt(entry + 34, 8)));
  return {Side{debit, credit, amount}, Side{credit, debit, -amount}};
}

// A cash-book line of an entry written from the entry's bytes: the line only moves the
// entry's fields, so the texts go across byte for byte (blanks and zero bytes as stored)
// without being read into an entry and written again. The spare bytes are blanks, as a new
// line's are; the mark goes only to a bank account's line of an entry marked "Y".
void writeLine(char* line, const char* entry, const Side& side, rt::Currency balance) {
  std::memset(line, ' ', kRecord);
  putStored(line, 4, side.account);
  std::memcpy(line + 4, entry, 8);        // date
  std::memcpy(line + 12, entry + 8, 10);  // reference
  putStored(line + 22, 8, side.amount.raw());
  putStored(line + 30, 8, balance.raw());
  std::memcpy(line + 38, entry + 42, 50);  // particulars
  // Accounts 100 to 199 count as bank accounts here. A marked entry between 101 and 400 therefore
  // carries its mark on the line of 101 and not on that of 400.
  const bool bank = side.account >= 100 && side.account <= 199;
  line[88] = entry[92] == 'Y' && bank ? 'Y' : ' ';
  putStored(line + 89, 4, side.contra);
}

}  // namespace

// Derives the whole cash book from the audit list's bytes, taking nothing from the book that is
// there. Bytes after the last whole record are ignored, and an amount or balance past the limit
// throws before anything is returned.
std::string RebuiltCashBook(std::string_view auditListBytes) {
  const std::size_t count = auditListBytes.size() / kRecord;
  const auto entry = [&](std::size_t i) { return auditListBytes.data() + i * kRecord; };
  // Line 2i is entry i's debit line, 2i + 1 its credit line: the order the sort keeps for
  // lines of one account and day. Sorted here on the entries' own keys, each line is written
  // once, in its place, with its balance.
  struct Key {
    std::uint32_t account;
    std::uint64_t date;
  };
  // Each entry takes two places, so a one-sided entry with 0 as its credit also gets a line on
  // account 0.
  std::vector<Side> sides(2 * count);
  std::vector<Key> keys(2 * count);
  bool shortAccounts = true;
  for (std::size_t i = 0; i < count; ++i) {
    const auto both = sidesOf(entry(i));
    std::uint64_t date = 0;
    for (std::size_t b = 0; b < 8; ++b)
      date = (date << 8) | static_cast<unsigned char>(entry(i)[b]);
    for (std::size_t s = 0; s < 2; ++s) {
      sides[2 * i + s] = both[s];
      shortAccounts = shortAccounts && both[s].account >= 0 && both[s].account <= 999;
      // A negative account would wrap to a large number here, but it has also cleared
      // shortAccounts, and then these keys are not used.
      keys[2 * i + s] = {static_cast<std::uint32_t>(both[s].account), date};
    }
  }
  // Each line is made in a small buffer and appended: the book's memory is touched once.
  std::string bytes;
  bytes.reserve(2 * count * kRecord);
  char line[kRecord];
  if (!shortAccounts) {
    // Accounts beyond "000" sort by their text: the general sort takes them.
    for (std::size_t n = 0; n < 2 * count; ++n) {
      writeLine(line, entry(n / 2), sides[n], {});
      bytes.append(line, kRecord);
    }
    SortCashBookQuickly(bytes);
    return bytes;
  }
  std::vector<std::uint32_t> order(2 * count);
  for (std::size_t n = 0; n < order.size(); ++n) order[n] = static_cast<std::uint32_t>(n);
  // Order numbers are sorted in place of whole records, and the stable sort keeps the entry order
  // within one account and day.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Key &x = keys[a], &y = keys[b];
    return x.account != y.account ? x.account < y.account : x.date < y.date;
  });
  rt::Currency balance;
  std::int32_t previous = 0;
  for (std::size_t j = 0; j < order.size(); ++j) {
    const Side& side = sides[order[j]];
    if (!core::SoundAmount(side.amount)) throw core::AmountPastLimit();
    // The same rule for balances as in SortCashBookQuickly, and the two have to stay alike.
    // Entries of 100 and 40 debited to account 101 give balances of 100 and 140, and if both
    // credit 400, that account runs to -100 and -140.
    balance = side.account == previous ? balance + side.amount : side.amount;
    if (!core::SoundAmount(balance)) throw core::AmountPastLimit();
    previous = side.account;
    writeLine(line, entry(order[j] / 2), side, balance);
    bytes.append(line, kRecord);
  }
  return bytes;
}

// An empty list of rows also answers true, as does one in which no row has a date.
bool NoEntries(const std::vector<EditedRow>& rows) {
  return std::none_of(rows.begin(), rows.end(), [](const EditedRow& r) { return Posts(r.cells); });
}

// Replaces the audit list with the rows and the cash book with one derived from them. The rows
// should have passed FullListFault; those without a date are left out, which removes their entries
// from both files.
void SaveFullList(const Paths& paths, const std::vector<EditedRow>& rows, std::string_view tail) {
  std::string auditList;
  auditList.reserve(rows.size() * kRecord + tail.size());
  for (const EditedRow& r : rows)
    if (Posts(r.cells)) auditList += EntryBytesOf(r);
  // The book is worked out before any file is touched, so an amount past the limit leaves the
  // files as they were. The tail is added afterwards, since it is no entry and has to stay at the
  // end of the list.
  std::string cashBook = RebuiltCashBook(auditList);
  auditList += tail;
  const files::SaveScope scope({paths.auditList, paths.cashBook, paths.backup});
  files::AtomicWrites writes;
  try {
    if (files::fileIsThere(paths.auditList)) writes.addCopy(paths.auditList, paths.backup);
  } catch (...) {
    // The backup is a convenience; the save goes on without it.
  }
  // The list and the book are handed over together and written by a single commit, because a book
  // that does not match its list would give wrong reports.
  writes.add(paths.auditList, auditList);
  writes.add(paths.cashBook, cashBook);
  writes.commit();
}

// Looks at the amount and the date of each whole line and at the length of the file. Stored
// balances are not examined here.
std::vector<core::Damage> CashBookDamage(std::string_view cashBook) {
  std::vector<core::Damage> damage;
  const std::size_t count = cashBook.size() / kRecord;
  for (std::size_t i = 0; i < count; ++i) {
    const char* line = cashBook.data() + i * kRecord;
    const auto record = static_cast<std::int64_t>(i + 1);
    if (!core::SoundAmount(rt::Currency::fromRaw(storedInt(line + 22, 8))))
      core::NoteDamage(damage, record, core::kAmountDamage);
    if (!core::SoundDateKey(std::string_view(line + 4, 8)))
      core::NoteDamage(damage, record, core::kDateDamage);
  }
  core::NoteCutShort(cashBook.size(), kRecord, damage);
  return damage;
}

// ---- reports

std::vector<core::CashBookLine> ReadCashBook(const std::string& bytes) {
  std::vector<core::CashBookLine> lines;
  const std::size_t count = bytes.size() / kRecord;
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back(core::CashBookLine::read(std::string_view(bytes).substr(i * kRecord, kRecord)));
  return lines;
}

namespace {
// The fields of a stored cash-book line that the list shows, read in place.
struct LineView {
  std::int32_t Account;
  std::string_view TransDate, Reference, Particulars, Reconciled;
  rt::Currency Amount, Balance;
  std::int32_t ContraAccount;
  explicit LineView(const char* at)
      : Account(static_cast<std::int32_t>(storedInt(at, 4))),
        TransDate(at + 4, 8),
        Reference(at + 12, 10),
        Particulars(at + 38, 50),
        Reconciled(at + 88, 1),
        Amount(rt::Currency::fromRaw(storedInt(at + 22, 8))),
        Balance(rt::Currency::fromRaw(storedInt(at + 30, 8))),
        ContraAccount(static_cast<std::int32_t>(storedInt(at + 89, 4))) {}
};
}  // namespace

// Walks the lines once and groups them under account headings, which works only for a book already
// sorted by account. With a period, just the lines inside it are listed, after a row with the
// balance brought forward.
TransactionList Transactions(const std::string& cashBook, const Chart* chart,
                             const Period& period) {
  TransactionList list;
  const std::size_t count = cashBook.size() / kRecord;
  // An empty book is reported ahead of a missing chart, so with neither the answer is noData.
  if (count == 0) {
    list.built = Built::noData;
    return list;
  }
  if (!chart) {
    list.built = Built::noChart;
    return list;
  }
  auto& rows = list.rows;
  rows.reserve(count + count / 4 + 16);  // headings, brought-forward and empty rows too
  std::int32_t current = 0;
  bool carried = false;
  // True until the first line inside the period has been met. While it is true, heading leaves the
  // brought-forward row to the loop, because the book's first line, which opens the first heading,
  // may lie outside the period.
  bool firstSection = false;
  rt::Currency running, total;
  // A period cancelled before one was confirmed has no start date; it holds no line, so no
  // "Brought forward" row ever shows it.
  std::string startShort;
  if (!period.all) {
    const auto start = rt::parseDate(period.startText);
    startShort = start ? core::ShortDate(*start) : period.startText;
  }

  auto broughtForward = [&](const LineView& l) {
    ListRow r;
    r.kind = RowKind::broughtForward;
    r.cells[0] = startShort;
    r.cells[2] = "Brought forward";
    // Taking a line's amount from its balance gives the balance before it: 140 after an amount of
    // 40 means 100 was brought forward. This holds because it is called with the account's first
    // line in the period.
    const rt::Currency before = carried ? l.Balance - l.Amount : rt::Currency();
    r.cells[4] = amountText(before);
    r.redBalance = before.isNegative();
    rows.push_back(std::move(r));
  };
  auto heading = [&](const LineView& l, bool first) {
    std::string name = "- unknown -";
    // An account the chart does not name runs from zero, as other types do.
    carried = false;
    if (const Chart::Account* a = chart->find(current)) {
      name = a->name;
      // Accounts of type A and L carry their balance over the start of a period; the others are
      // counted from zero within it.
      carried = a->type == "A" || a->type == "L";
    }
    if (!first) rows.push_back({});
    ListRow r;
    r.kind = RowKind::heading;
    r.cells[1] = std::to_string(current);
    r.cells[2] = rt::trim(name);
    rows.push_back(std::move(r));
    if (!period.all && !firstSection) broughtForward(l);
    running = {};
  };

  for (std::size_t n = 0; n < count; ++n) {
    const LineView l(cashBook.data() + n * kRecord);
    if (n == 0) {
      current = l.Account;
      firstSection = true;
      heading(l, true);
    }
    if (!period.all) {
      // Tested before the account changes, so later accounts without a line in the period get no
      // heading. The book's first account has its heading already and may stand there without
      // lines.
      const long d = keyNumberOf(l.TransDate.data());
      if (d < period.start || d > period.end) continue;
    }
    if (l.Account != current) {
      current = l.Account;
      heading(l, false);
    }
    // Reached by the first line in the period, whether it belongs to the book's first account or a
    // later one. From then on heading adds the row itself, so no section gets it twice.
    if (!period.all && firstSection) {
      broughtForward(l);
      firstSection = false;
    }
    ListRow r;
    r.kind = RowKind::line;
    r.cells[0] = core::ShortDate(l.TransDate);
    r.cells[1] = l.Reference;
    r.cells[2] = l.Particulars;
    r.cells[3] = amountText(l.Amount);
    r.redAmount = l.Amount.isNegative();
    running += l.Amount;
    // Say 500 was booked before the period and 30 and 20 within it: a carried account shows 530
    // and 550, another one 30 and 50. The list of all transactions shows the stored balances
    // throughout.
    const rt::Currency balance = period.all || carried ? l.Balance : running;
    r.cells[4] = amountText(balance);
    r.redBalance = balance.isNegative();
    r.cells[5] = std::to_string(l.ContraAccount);
    r.cells[6] = l.Reconciled;
    rows.push_back(std::move(r));
    // Adds up the listed lines only. In a book written by RebuiltCashBook an entry's two lines
    // share a date and cancel out, so this comes to zero for a period as well as for the whole
    // book.
    total += l.Amount;
  }
  rows.push_back({});
  ListRow t;
  t.kind = RowKind::total;
  t.cells[2] = "Overall Total";
  t.cells[4] = amountText(total);
  rows.push_back(std::move(t));
  return list;
}

// Takes each account's closing balance from its last line, so the lines must be sorted and their
// balances worked out. Accounts missing from the chart are still listed, under a placeholder name,
// so that the totals stay complete.
TrialBalance LatestTrialBalance(const std::vector<core::CashBookLine>& lines, const Chart* chart) {
  TrialBalance tb;
  if (lines.empty()) {
    tb.built = Built::noData;
    return tb;
  }
  if (!chart) {
    tb.built = Built::noChart;
    return tb;
  }
  rt::Currency debit, credit;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Passes over a line when the next one has the same account. The bounds test comes first, so
    // the last line of the book counts as the end of its account.
    if (i + 1 < lines.size() && lines[i + 1].Account == lines[i].Account) continue;
    const core::CashBookLine& last = lines[i];
    std::string name = "- unknown -";
    if (const Chart::Account* a = chart->find(last.Account)) name = a->name;
    std::array<std::string, 4> row{std::to_string(last.Account), name, "", ""};
    // The sign picks the column: negative balances go to the credit column with their minus sign,
    // and a zero balance stands in the debit column.
    if (last.Balance.isNegative()) {
      row[3] = rt::format(last.Balance, "0.00");
      credit += last.Balance;
    } else {
      row[2] = rt::format(last.Balance, "0.00");
      debit += last.Balance;
    }
    tb.rows.push_back(std::move(row));
  }
  tb.rows.push_back({});
  tb.rows.push_back({"", "Overall Totals", rt::format(debit, "#.00"), rt::format(credit, "#.00")});
  return tb;
}

// Shows for each chart account how far its balance moved from the day before the start to the end
// day. An opening of 100 and a closing of 140 give 40 in the debit column.
TrialBalance TrialBalanceByDate(const std::string& cashBook, const Chart* chart, long startKey,
                                long endKey) {
  TrialBalance tb;
  const std::size_t count = cashBook.size() / kRecord;
  if (count == 0) {
    tb.built = Built::noData;
    return tb;
  }
  if (!chart) {
    tb.built = Built::noChart;
    return tb;
  }
  // The start key has to be a real calendar day, since it is used here without a test. The day
  // before is found by calendar, so 20240301 gives 20240229.
  const rt::Date startDay = *rt::fromKey(std::to_string(startKey));
  const long dayBefore = keyNumber(rt::toKey(startDay.addDays(-1)));
  // One pass: each account's balance at the end of the day before the start and of the end
  // day is that of its last line in the file dated on or before the day.
  struct Balances {
    rt::Currency opening, closing;
  };
  // Entries in this map keep their address when others are added, which lets current point at one
  // across the lines of its account and saves a lookup per line.
  std::unordered_map<std::int32_t, Balances> byAccount;
  Balances* current = nullptr;
  std::int32_t currentAccount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char* line = cashBook.data() + i * kRecord;
    const auto account = static_cast<std::int32_t>(storedInt(line, 4));
    if (!current || account != currentAccount) {
      current = &byAccount[account];
      currentAccount = account;
    }
    const long date = keyNumberOf(line + 4);
    // A line is skipped only if it is too late for both balances, so the opening stays right even
    // for an end day that lies before the start.
    if (date > endKey && date > dayBefore) continue;
    const rt::Currency balance = rt::Currency::fromRaw(storedInt(line + 30, 8));
    // Later lines overwrite earlier ones, which leaves the balance of the last suitable line. This
    // depends on the lines of an account standing in date order.
    if (date <= dayBefore) current->opening = balance;
    if (date <= endKey) current->closing = balance;
  }
  auto balanceAt = [&](std::int32_t account, bool closing) {
    const auto it = byAccount.find(account);
    // A chart account without a line in the book counts as zero at both days and still gets its
    // row.
    if (it == byAccount.end()) return rt::Currency();
    return closing ? it->second.closing : it->second.opening;
  };
  const char* picture = "########.00 ;(########.00)";
  rt::Currency debit, credit;
  tb.rows.push_back({});
  tb.rows.push_back({});
  // The chart decides which accounts appear and in what order, so an account with lines in the
  // book but none in the chart is left out here, unlike in LatestTrialBalance.
  for (const auto& [account, a] : chart->inOrder()) {
    // Numbers up to 99 are left out, among them the 0 that AccountOf gives for a text it cannot
    // read as an account.
    if (account <= 99) continue;
    // The movement goes through its two-decimal text and back, so the totals add up the figures as
    // shown and cannot differ from them by hidden fractions.
    const rt::Currency movement = rt::Currency::fromDouble(
        rt::val(rt::format(balanceAt(account, true) - balanceAt(account, false), "########.00")));
    std::array<std::string, 4> row{std::to_string(account), a.name, "", ""};
    if (movement.raw() > 0) {
      row[2] = rt::format(movement, picture);
      debit += movement;
    } else if (movement.isNegative()) {
      row[3] = rt::format(movement, picture);
      credit += movement;
    } else if (!IsHeadingAccount(account)) {
      // An account that did not move shows a zero in the debit column, while a heading account
      // without movement keeps both cells empty.
      row[2] = rt::format(movement, picture);
    }
    tb.rows.push_back(std::move(row));
  }
  tb.rows.push_back({});
  tb.rows.push_back({"", "TOTALS", rt::format(debit, picture), rt::format(credit, picture)});
  return tb;
}

}  // namespace cashbook
