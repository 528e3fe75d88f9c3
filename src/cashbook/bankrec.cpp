/*
 * Reads the cash book and the audit list as runs of fixed-size records and keeps nothing between
 * calls. The listing decodes one account's records into ReconLine values, each holding the raw
 * bytes it came from. The save takes those lines back with their marks, checks the raw bytes
 * against the file as it now stands, and only then stages changes to both files in one batch. The
 * report takes its marks from the cash book's bytes, so new marks must be saved before it can
 * count them.
 */
#include "cashbook/bankrec.h"

#include <cstring>
#include <limits>
#include <map>
#include <tuple>

#include "core/batch.h"
#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "framework/cashbook_figures.h"
#include "platform/files/file_there.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace cashbook {

namespace {

// Both files are cut into records of this size. Counting records by whole division leaves a
// shorter tail out of the listing and the report.
constexpr std::size_t kRecord = 128;
// Where the fields lie in the stored records.
constexpr std::size_t kCbAccount = 0, kCbDate = 4, kCbReference = 12, kCbAmount = 22,
                      kCbBalance = 30, kCbParticulars = 38, kCbMark = 88, kCbContra = 89,
                      kCbContraEnd = 93;
// Here the debit and credit accounts are eight-byte scaled values like the amounts, while the cash
// book holds its account as a four-byte integer, so the two cannot be compared directly.
constexpr std::size_t kAlDate = 0, kAlReference = 8, kAlAmount = 18, kAlDebit = 26, kAlCredit = 34,
                      kAlParticulars = 42, kAlMark = 92;

// The bytes are little-endian, so the value is gathered from the last byte down to the first.
std::int64_t storedInt(const char* at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(at[i]);
  // A short field with its top bit set is negative and gets ones in the bytes above it: four bytes
  // FF give 0xFFFFFFFF, then -1. Eight-byte fields skip this, as a shift by 64 bits is undefined.
  if (bytes < 8 && (v >> (bytes * 8 - 1)) != 0) v |= ~std::uint64_t{0} << (bytes * 8);
  return static_cast<std::int64_t>(v);
}

// A stored date as a number, as the original compared them (a text that is no number is 0).
long dateNumber(std::string_view key) {
  // Eight digits become a number that sorts as the calendar does: "20240315" gives 20240315. The
  // first character that is no digit hands the whole text to rt::val instead.
  long n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return static_cast<long>(rt::val(key));
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string shownDate(std::string_view key) {
  const std::string display = core::DateToDisplay(key);
  const auto d = rt::parseDate(display);
  return d ? core::ShortDate(*d) : display;
}

std::string listAmount(rt::Currency value) { return rt::format(value, "########.00"); }

// The chart number of a field, rounded as the original rounded it; nothing when the value is
// beyond a 32-bit account.
std::optional<std::int32_t> chartNumber(const std::string& field) {
  // The range is tested on the double before rounding, so that rt::clng is not handed a value that
  // cannot fit its result.
  const double v = core::ValOrInfinity(field);
  if (v >= 2147483647.0 || v <= -2147483648.0) return std::nullopt;
  return rt::clng(v);
}

}  // namespace

std::vector<std::string> BankAccountLines(std::string_view chartText) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < chartText.size()) {
    std::size_t end = chartText.find('\n', at);
    if (end == std::string_view::npos) end = chartText.size();
    std::string_view line = chartText.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> fields = reports::SplitChartLine(line);
    if (fields.empty()) continue;
    const auto number = chartNumber(fields[0]);
    if (!number) {
      // chartNumber gives nothing for huge positive and huge negative values alike. A positive one
      // lies past 200 in the sorted chart and ends the reading; a negative one is just skipped.
      if (core::ValOrInfinity(fields[0]) > 0) break;  // far beyond the bank accounts
      continue;
    }
    if (*number >= 200) break;
    if (*number <= 100) continue;
    const std::string name = fields.size() > 2 ? rt::trim(fields[2]) : std::string();
    lines.push_back(rt::formatInteger(*number, "000") + "      " + name);
  }
  return lines;
}

std::vector<ReconLine> ReconLines(std::string_view cashBook, std::int32_t account,
                                  long statementKey) {
  std::vector<ReconLine> lines;
  const std::size_t count = cashBook.size() / kRecord;
  for (std::size_t i = 0; i < count; ++i) {
    const char* at = cashBook.data() + i * kRecord;
    if (storedInt(at + kCbAccount, 4) != account) continue;
    const std::string_view date(at + kCbDate, 8);
    if (dateNumber(date) > statementKey) continue;
    ReconLine l;
    // Numbered from 1, because the save uses this number to fetch the record from its batch.
    l.record = static_cast<std::int64_t>(i) + 1;
    // Kept whole so that the save can tell whether the record is still the one listed.
    l.source.assign(at, kRecord);
    l.date = std::string(date);
    l.reference = rt::trim(std::string_view(at + kCbReference, 10));
    l.particulars = rt::trim(std::string_view(at + kCbParticulars, 50));
    l.amount = rt::Currency::fromRaw(storedInt(at + kCbAmount, 8));
    l.reconciled = rt::trim(std::string_view(at + kCbMark, 1)) == "Y";
    lines.push_back(std::move(l));
  }
  return lines;
}

std::array<std::string, 6> ReconCells(const ReconLine& line, bool marked) {
  // An amount no posting could have made shows blank: the tick still goes into its line.
  return {marked ? "X" : "",
          core::SoundAmount(line.amount) ? listAmount(line.amount) : std::string(),
          shownDate(line.date),
          line.reference,
          line.particulars,
          std::to_string(line.record)};
}

std::vector<core::Damage> ReconDamage(std::string_view cashBook) {
  std::vector<core::Damage> damage = CashBookDamage(cashBook);
  const std::size_t count = cashBook.size() / kRecord;
  std::vector<core::Damage> balances;
  for (std::size_t i = 0; i < count; ++i)
    if (!core::SoundAmount(
            rt::Currency::fromRaw(storedInt(cashBook.data() + i * kRecord + kCbBalance, 8))))
      balances.push_back({static_cast<std::int64_t>(i) + 1, core::kBalanceDamage});
  if (balances.empty()) return damage;
  // One line a record, in record order, a record's faults together.
  std::vector<core::Damage> merged;
  // Merges two lists that must both be in record order. On a tie the posting damage goes first:
  // damage at records 2 and 5 with balances at 2 and 3 is noted as 2, 2, 3, 5.
  std::size_t a = 0, b = 0;
  while (a < damage.size() || b < balances.size()) {
    const bool fromDamage = b == balances.size() ||
                            (a < damage.size() && damage[a].record <= balances[b].record);
    const core::Damage& next = fromDamage ? damage[a++] : balances[b++];
    core::NoteDamage(merged, next.record, next.what);
  }
  return merged;
}

// Negative amounts pass this test too, so payments show red along with zero and tiny values.
bool ReconAmountRed(const ReconLine& line) {
  return line.amount < rt::Currency::fromRaw(10);  // below 0.001
}

std::string StatementKey(std::string_view typed) {
  const auto d = rt::parseDate(typed);
  return d ? rt::toKey(*d) : std::string();
}

// Checks each listed line first, then stages the cash-book marks, then matches and stages the
// audit-list marks. The refusals all return before the first replace, so a refused save has staged
// nothing.
ReconSaved SaveReconciliation(const Paths& paths, std::int32_t account,
                              const std::vector<ReconLine>& lines, const std::vector<bool>& marks) {
  core::Batch batch({paths.auditList, paths.cashBook});
  // A look that was refused (another account's link on the way) throws, told as a failure that
  // names it: only a file truly not there is "missing".
  if (!files::fileIsThere(paths.auditList)) return ReconSaved::noAuditList;
  if (!files::fileIsThere(paths.cashBook)) return ReconSaved::noCashBook;
  const std::int64_t entries = batch.count(paths.auditList, kRecord);
  if (entries == 0) return ReconSaved::noAuditList;
  const std::int64_t cbLines = batch.count(paths.cashBook, kRecord);
  if (cbLines == 0) return ReconSaved::noCashBook;

  // The cash book may have been posted to or sorted since the listing: a line is written only
  // while it still holds what was listed (its running balance aside, which a sort recomputes).
  auto same = [](std::string_view a, std::string_view b, std::size_t from, std::size_t to) {
    return a.substr(from, to - from) == b.substr(from, to - from);
  };
  for (const ReconLine& l : lines) {
    if (l.record <= 0) continue;
    if (l.record > cbLines) return ReconSaved::changed;
    const std::string_view now = batch.stored(paths.cashBook, kRecord, l.record);
    // The stored mark is left out of the comparison as well as the balance, so a mark changed
    // since the listing is overwritten and does not refuse the save.
    if (!same(now, l.source, 0, kCbBalance) || !same(now, l.source, kCbParticulars, kCbMark) ||
        !same(now, l.source, kCbContra, kCbContraEnd))
      return ReconSaved::changed;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReconLine& l = lines[i];
    if (l.record <= 0) continue;
    // The copy starts from the record as it is now, not from the listed bytes, so a running
    // balance recomputed since the listing is kept.
    std::string record(batch.stored(paths.cashBook, kRecord, l.record));
    record[kCbMark] = i < marks.size() && marks[i] ? 'Y' : ' ';
    batch.replace(paths.cashBook, kRecord, l.record, record);
  }

  // The entries a line may match, found in one pass over the audit list: by side, date and
  // amount, in record order.
  using Key = std::tuple<char, long, std::int64_t>;
  std::map<Key, std::vector<std::int64_t>> candidates;
  // The amount keeps its sign in the key: a payment of 50.00 on 15 March 2024 is {'C', 20240315,
  // -500000}, money being held in ten-thousandths.
  auto keyOf = [](const ReconLine& l) -> Key {
    return {l.amount.isNegative() ? 'C' : 'D', dateNumber(l.date), l.amount.raw()};
  };
  // The keys are laid down before the scan, which then collects just those entries that some line
  // could want. Lines with equal keys share one list.
  for (const ReconLine& l : lines)
    if (!l.amount.isZero() && !rt::trim(l.date).empty()) candidates[keyOf(l)];
  // Brings the account to the scale of the audit list's account fields: 101 becomes 1010000.
  const std::int64_t accountRaw = static_cast<std::int64_t>(account) * rt::Currency::kScale;
  if (!candidates.empty()) {
    for (std::int64_t n = 1; n <= entries; ++n) {
      const char* at = batch.stored(paths.auditList, kRecord, n).data();
      const long date = dateNumber(std::string_view(at + kAlDate, 8));
      const std::int64_t amount = storedInt(at + kAlAmount, 8);
      // Both sides are tested, not one or the other, since an entry may name the account as debit
      // and as credit.
      if (storedInt(at + kAlDebit, 8) == accountRaw) {
        auto it = candidates.find(Key{'D', date, amount});
        if (it != candidates.end()) it->second.push_back(n);
      }
      // A damaged amount of the lowest value has no negation; no line could match it.
      if (storedInt(at + kAlCredit, 8) == accountRaw &&
          amount != std::numeric_limits<std::int64_t>::min()) {
        // The entry's amount is negated to meet the payment's key: a stored 500000 on the credit
        // side is looked up as -500000.
        auto it = candidates.find(Key{'C', date, -amount});
        if (it != candidates.end()) it->second.push_back(n);
      }
    }
  }
  // Indexed by record number from 1, so slot 0 stays unused.
  std::vector<bool> taken(static_cast<std::size_t>(entries) + 1, false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReconLine& l = lines[i];
    if (l.amount.isZero() || rt::trim(l.date).empty()) continue;
    const bool mark = i < marks.size() && marks[i];
    // The key was entered above under the same conditions, so this lookup adds nothing new. The
    // reference and particulars are compared here because they are not part of the key.
    for (std::int64_t n : candidates[keyOf(l)]) {
      if (taken[static_cast<std::size_t>(n)]) continue;
      const std::string_view e = batch.stored(paths.auditList, kRecord, n);
      if (rt::trim(e.substr(kAlReference, 10)) != l.reference ||
          rt::trim(e.substr(kAlParticulars, 50)) != l.particulars)
        continue;
      // An unmarked line claims its entry too. With two identical lines and entries 4 and 9, the
      // first line takes 4 and the second 9, so each mark lands on its own entry.
      taken[static_cast<std::size_t>(n)] = true;
      std::string entry(e);
      entry[kAlMark] = mark ? 'Y' : ' ';
      batch.replace(paths.auditList, kRecord, n, entry);
      break;
    }
  }
  batch.commit();
  return ReconSaved::saved;
}

// The blank after a positive amount takes the place of the closing bracket, so the digits line up:
// "1,234.50 " above "(1,234.50)".
std::string ReconReportAmount(rt::Currency value) {
  return rt::format(value, "#,###,###.00 ;(#,###,###.00)");
}

ReconReport BuildReconReport(std::string_view cashBook, bool cashBookExists, std::int32_t account,
                             const std::string& accountName, const std::string& statementKey) {
  ReconReport report;
  auto& rows = report.rows;
  auto add = [&rows](std::array<std::string, 4> cells, ReportStyle style = ReportStyle::plain) {
    rows.push_back({std::move(cells), style});
  };
  add({"Reconciliation Report", "", "", ""}, ReportStyle::title);
  // Such an account leaves the title alone, with finished still false and expectedRow 0.
  if (account < 100 || account > 199) return report;

  const long statement = dateNumber(statementKey);
  const std::size_t count = cashBookExists ? cashBook.size() / kRecord : 0;
  rt::Currency book;
  // The last matching record in file order wins, not the latest date. If record 3 is dated the
  // 10th with balance 100 and record 7 the 5th with balance 80, the book balance is 80.
  for (std::size_t i = 0; i < count; ++i) {
    const char* at = cashBook.data() + i * kRecord;
    if (storedInt(at + kCbAccount, 4) == account &&
        dateNumber(std::string_view(at + kCbDate, 8)) <= statement) {
      // A damaged balance counts as nothing: summed, it would overflow the report's figures.
      const auto balance = rt::Currency::fromRaw(storedInt(at + kCbBalance, 8));
      book = core::SoundAmount(balance) ? balance : rt::Currency{};
    }
  }
  add({});
  add({rt::trim(accountName), "", "", ""}, ReportStyle::accountName);
  add({});
  add({"Account balance at " + shownDate(statementKey) + "     :", "", "", listAmount(book)},
      ReportStyle::bold);
  // With no records the report ends unfinished, and its balance keeps the plain list format.
  if (count == 0) return report;

  // The report compares dates as the eight-character texts they are stored as.
  auto outstanding = [&](bool payments, rt::Currency& total) {
    for (std::size_t i = 0; i < count; ++i) {
      const char* at = cashBook.data() + i * kRecord;
      if (storedInt(at + kCbAccount, 4) != account) continue;
      const std::string_view date(at + kCbDate, 8);
      if (date > std::string_view(statementKey)) continue;
      const rt::Currency amount = rt::Currency::fromRaw(storedInt(at + kCbAmount, 8));
      if (!core::SoundAmount(amount)) continue;  // named when the lines were listed
      // Zero amounts are skipped in both passes, so they appear neither as cheques nor as
      // deposits.
      if (payments ? !amount.isNegative() : (amount.isNegative() || amount.isZero())) continue;
      if (rt::trim(std::string_view(at + kCbMark, 1)) == "Y") continue;
      // Payments are stored negative; turning the sign makes both totals positive for the sum at
      // the end.
      const rt::Currency figure = payments ? -amount : amount;
      total += figure;
      add({rt::trim(std::string_view(at + kCbReference, 10)), shownDate(date),
           rt::trim(std::string_view(at + kCbParticulars, 50)), listAmount(figure)});
    }
  };
  const rt::Currency zero;
  rt::Currency cheques, deposits;
  add({"Add:Outstanding Cheques      :", "", "", ""}, ReportStyle::bold);
  outstanding(true, cheques);
  add({"", "", "", cheques > zero ? std::string(kUnderline) : ""});
  add({"", "", "Total Outstanding Cheques", listAmount(cheques)}, ReportStyle::bold);
  add({});
  add({"Deduct: Outstanding Deposits :", "", "", ""}, ReportStyle::bold);
  outstanding(false, deposits);
  add({"", "", "", deposits > zero ? std::string(kUnderline) : ""});
  add({"", "", "Total Outstanding Deposits", listAmount(deposits)}, ReportStyle::bold);
  add({});
  add({});
  add({"", "", "", std::string(kUnderline)});
  add({});
  // A book balance of 1000.00 with cheques of 150.00 and deposits of 200.00 outstanding gives
  // 950.00.
  add({"", "", "Expected Bank Statement Balance :", listAmount(book + cheques - deposits)},
      ReportStyle::bold);
  // Taken straight after the row is added, when the size equals that row's number counted from 1.
  report.expectedRow = static_cast<int>(rows.size());
  add({"", "", "", std::string(kUnderline)});
  add({});
  add({});
  // Rewrites the last column from its own text, starting below the title and the blank row:
  // "-1234.50" becomes "(1,234.50)". Blank cells and underlines are not numeric and stay as they
  // are.
  for (std::size_t r = 2; r < rows.size(); ++r) {
    std::string& cell = rows[r].cells[3];
    if (rt::isNumeric(cell)) cell = ReconReportAmount(rt::ccur(cell));
  }
  report.finished = true;
  return report;
}

}  // namespace cashbook
