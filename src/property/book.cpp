/*
 * Turns the bytes of a property or deposit file into list or report rows, and edited rows back
 * into bytes. The two builders walk the records once, pass over those marked for removal and close
 * a code's totals when the stored code changes, so records must come grouped by code. Column 1 of
 * a transaction row carries its record number, which ties the row to Book, the holder of the
 * source bytes and the edits. For a save, ListBytes rebuilds each transaction row's record from
 * its source and its edited cells. CheckCell tests typed text against the limits that storing it
 * applies.
 */
#include "property/book.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/records.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"
#include "txnlist/list_look.h"
#include "txnlist/list_model.h"
#include "txnlist/list_save.h"

namespace property {

using reports::ReportRow;
using rt::Currency;

std::size_t RecordLength(Kind kind) {
  return kind == Kind::Property ? core::PropertyRecord::kLength : core::DepositRecord::kLength;
}

// The edit marks and dates are keyed by record number, so they mean nothing for other bytes and
// are dropped together with the old ones.
void Book::reset(std::string bytes) {
  bytes_ = std::move(bytes);
  edited_.clear();
  dates_.clear();
}

std::int64_t Book::records() const {
  return static_cast<std::int64_t>(bytes_.size() / RecordLength(kind_));
}

// The view points into bytes_ and is good only until the next reset. Record 3 starts after two
// whole records, at 2 * len.
std::string_view Book::source(std::int64_t record) const {
  if (record < 1 || record > records()) throw rt::Error(9, "Subscript out of range");
  const std::size_t len = RecordLength(kind_);
  return std::string_view(bytes_).substr(static_cast<std::size_t>(record - 1) * len, len);
}

// The bytes after the last whole record, empty when the size divides evenly; ListBytes puts them
// back at the end of the file.
std::string_view Book::trailing() const {
  return std::string_view(bytes_).substr(static_cast<std::size_t>(records()) * RecordLength(kind_));
}

void Book::markEdited(std::int64_t record, int col) {
  // Column 1 holds the record number and is no field, so it is never marked. A row without a
  // record (number 0) is ignored too.
  if (record >= 1 && col >= 2 && col <= kColumns) edited_.insert({record, col});
}

void Book::rememberDate(std::int64_t record, int col, std::string shown, std::string key) {
  markEdited(record, col);
  dates_[{record, col}] = {std::move(shown), std::move(key)};
}

// Null means the cell was changed since, or no date was kept for it, and the caller then uses the
// cell's text. The pointer leads into dates_, so a reset ends its use.
const std::string* Book::rememberedDate(std::int64_t record, int col,
                                        const std::string& shown) const {
  const auto it = dates_.find({record, col});
  if (it == dates_.end() || it->second.first != shown) return nullptr;
  return &it->second.second;
}

std::map<std::string, std::string> MiscNames(std::string_view miscBytes) {
  std::map<std::string, std::string> names;
  const std::size_t len = core::MisCodeRecord::kLength;
  // A cut-short record at the end is not read.
  for (std::size_t at = 0; at + len <= miscBytes.size(); at += len) {
    const auto r = core::MisCodeRecord::read(miscBytes.substr(at, len));
    names.emplace(rt::trim(r.Code), rt::trim(r.Name));
  }
  return names;
}

bool ReadsCopy(std::string_view endKey, int days) {
  const auto end = rt::fromKey(endKey);
  if (!end) return false;
  // The limit itself still reads the live file: with days at 30, an end 30 days ago gives false
  // and one 31 days ago gives true.
  return rt::today() - *end > days;
}

namespace {

bool marked(std::string_view record) { return !record.empty() && record[0] == core::kRemovalMark; }

std::string amountText(Currency v) { return rt::format(v, kAmountPattern); }

// The grid rows a builder lays down, by row number from 2 on; MaxRow starts at 1.
class Rows {
 public:
  explicit Rows(BuiltList& out) : out_(out) {}
  int maxRow() const { return maxRow_; }
  // Row `row`, which becomes the last row in use.
  ReportRow& at(int row, int element) {
    maxRow_ = row;
    if (static_cast<int>(out_.rows.size()) < row - 1) out_.rows.resize(row - 1);
    ReportRow& r = out_.rows[row - 2];
    r.cells.resize(kColumns);
    r.element = element;
    return r;
  }
  ReportRow& next(int element) { return at(maxRow_ + 1, element); }
  // An amount cell: negative ones in the row's element, dark red.
  static void amount(ReportRow& r, int col, Currency v, bool evenZero) {
    if (v.isZero() && !evenZero) return;
    r.set(col, amountText(v));
    if (v.isNegative()) r.red.push_back({col, r.element});
  }

 private:
  BuiltList& out_;
  int maxRow_ = 1;
};

std::string nameOf(const std::map<std::string, std::string>& names, const std::string& code) {
  const auto it = names.find(code);
  return it == names.end() ? std::string() : it->second;
}

// GST of a million or more was never a real figure: shown and counted nowhere.
const Currency kGstCeiling = Currency::fromInt(1000000);

// An amount that no window stored counts as nothing: summed, it would overflow the totals.
Currency sound(Currency v, bool& damaged) {
  if (core::SoundAmount(v)) return v;
  damaged = true;
  return Currency{};
}

// One record can be noted twice, once for its amounts and once for its date.
void noteRecord(std::vector<core::Damage>& damage, std::int64_t record, bool amount,
                std::string_view dateKey) {
  if (amount) core::NoteDamage(damage, record, core::kAmountDamage);
  if (!core::SoundDateKey(dateKey)) core::NoteDamage(damage, record, core::kDateDamage);
}

}  // namespace

BuiltList BuildPropertyList(std::string_view bytes, const std::map<std::string, std::string>& names,
                            const Period& period) {
  BuiltList out;
  const std::size_t len = core::PropertyRecord::kLength;
  out.records = static_cast<std::int64_t>(bytes.size() / len);
  Rows rows(out);
  // purchase, sale, loan, expenses, GST, income
  using Sums = std::array<Currency, 6>;
  Sums code{}, all{};
  // `first` means that the next listed record needs a heading. It is true at the start and again
  // after each code's totals.
  bool first = true, live = false;
  std::string current;  // the stored 6 characters: case and blanks count
  auto totals = [&](const std::string& label, Sums& s, int element) {
    // Sub totals leave one blank row above them. The overall totals need none, because closing a
    // code has already laid down a blank row.
    ReportRow& r = element == reports::kOverallTotals ? rows.next(element)
                                                      : rows.at(rows.maxRow() + 2, element);
    r.set(5, label);
    for (int i = 0; i < 6; ++i) Rows::amount(r, 6 + i, s[i], true);
    // Net income is income less expenses and GST: 500.00 - 120.00 - 12.00 gives 368.00. Purchase,
    // sale and loan take no part.
    Rows::amount(r, 12, (s[5] - s[3]) - s[4], true);
  };
  for (std::int64_t j = 1; j <= out.records; ++j) {
    const std::string_view raw = bytes.substr(static_cast<std::size_t>(j - 1) * len, len);
    if (marked(raw)) continue;
    live = true;
    const auto rec = core::PropertyRecord::read(raw);
    bool damagedAmount = false;
    // A GST of 999999.99 is kept; 1000000.00 becomes zero before the damage test and so is not
    // noted as damaged.
    const bool gstShown = rec.GST < kGstCeiling;
    const Currency amounts[6] = {sound(rec.Purchase, damagedAmount),
                                 sound(rec.Sale, damagedAmount),
                                 sound(rec.Loan, damagedAmount),
                                 sound(rec.Expenses, damagedAmount),
                                 gstShown ? sound(rec.GST, damagedAmount) : Currency{},
                                 sound(rec.Income, damagedAmount)};
    // Noted before the period test, so damaged records outside the period are reported as well.
    noteRecord(out.damaged, j, damagedAmount, rec.TransDate);
    const std::string stored(raw.substr(core::PropertyRecord::kCodeField.offset,
                                        core::PropertyRecord::kCodeField.width));
    // This comes before the period test: a record outside the period can still end the code before
    // it, but it opens no heading of its own.
    if (!first && stored != current) {
      totals("Totals " + rt::trim(current), code, reports::kSubTotals);
      for (int i = 0; i < 6; ++i) all[i] += code[i];
      code = Sums{};
      rows.at(rows.maxRow() + 1, reports::kNoElement);
      first = true;
    }
    if (!period.all) {
      const std::int64_t d = txnlist::DateNumber(rec.TransDate);
      if (d < period.start || d > period.end) continue;
    }
    const std::string trimmed = rt::trim(rec.PropertyCode);
    if (first) {
      // maxRow starts at 1, so the first heading is in row 3. With one transaction in row 4, its
      // totals come in row 6, a blank in row 7 and the next heading in row 9.
      ReportRow& h = rows.at(rows.maxRow() + 2, reports::kSubHeadings);
      h.set(2, trimmed);
      h.set(5, nameOf(names, trimmed));
    }
    ReportRow& r = rows.next(reports::kBodyText);
    // The position in the file, with removed records counted, because Book::source finds the
    // record by this number.
    r.set(1, std::to_string(j));
    r.set(2, trimmed);
    r.set(3, txnlist::ListDate(rec.TransDate));
    r.set(4, rt::trim(rec.ProType));
    r.set(5, rt::trim(rec.Details));
    for (int i = 0; i < 6; ++i) {
      Rows::amount(r, 6 + i, amounts[i], false);
      code[i] += amounts[i];
    }
    current = stored;
    first = false;
  }
  core::NoteCutShort(bytes.size(), len, out.damaged);
  // Only a file without live records counts as no data. Live records that all lie outside the
  // period still give the overall totals, at zero.
  if (!live) {
    out.rows.clear();
    out.noData = true;
    return out;
  }
  // The last code has no later record to close it. `first` is true here when no row was listed
  // since the last totals, and then nothing is open.
  if (!first) {
    totals("Totals " + rt::trim(current), code, reports::kSubTotals);
    for (int i = 0; i < 6; ++i) all[i] += code[i];
    rows.at(rows.maxRow() + 1, reports::kNoElement);
  }
  totals("OVERALL TOTALS", all, reports::kOverallTotals);
  return out;
}

BuiltList BuildDeposits(std::string_view bytes, const std::map<std::string, std::string>& names,
                        const Period& period, bool report) {
  BuiltList out;
  const std::size_t len = core::DepositRecord::kLength;
  out.records = static_cast<std::int64_t>(bytes.size() / len);
  Rows rows(out);
  const bool datedReport = report && !period.all;
  const bool datedList = !report && !period.all;
  // Deposit, Interest, Expenses, GST Paid, Total Income
  using Sums = std::array<Currency, 5>;
  Sums code{}, all{};
  // `bfDue` says the code has no brought-forward row yet; `bfPending` says that earlier amounts
  // wait in `balance` to be written. Only the dated report acts on them.
  bool headingPending = true, bfPending = false, bfDue = true, rowShown = false, live = false;
  std::string previous, current;
  Currency balance;
  std::string startShown;
  if (const auto d = rt::parseDate(period.startText)) startShown = core::ShortDate(*d);

  auto heading = [&] {
    ReportRow& h = rows.next(reports::kSubHeadings);
    h.set(2, current);
    h.set(5, nameOf(names, current));
    headingPending = false;
  };
  // Puts the balance into the deposit column and into code[0], so that the code's closing figure
  // includes it. Zero is written too: a code whose first record falls in the period gets a row of
  // .00.
  auto broughtForward = [&] {
    ReportRow& r = rows.next(reports::kBodyText);
    r.set(2, current);
    r.set(3, startShown);
    r.set(5, "Brought Forward");
    Rows::amount(r, 6, balance, true);
    code[0] += balance;
    balance = Currency{};
    bfPending = false;
    bfDue = false;
  };
  // The closing figure is deposits plus total income: deposits of 1000.00 and an income of 44.00
  // give 1044.00.
  auto closing = [](const Sums& s) { return rt::format(s[0] + s[4], "########.00"); };
  // Adds the code's sums to the overall ones before clearing them, and makes a brought-forward row
  // due again for the next code.
  auto closeCode = [&] {
    if (!(datedList && !rowShown)) {
      for (int i = 0; i < 5; ++i) all[i] += code[i];
      ReportRow& r = rows.next(reports::kSubTotals);
      r.set(5, "Totals " + rt::trim(previous) + "       " + closing(code));
      for (int i = 0; i < 5; ++i) Rows::amount(r, 6 + i, code[i], true);
      rows.next(reports::kSubTotals);
      bfDue = true;
    }
    code = Sums{};
    rowShown = false;
  };
  for (std::int64_t j = 1; j <= out.records; ++j) {
    const std::string_view raw = bytes.substr(static_cast<std::size_t>(j - 1) * len, len);
    if (marked(raw)) continue;
    live = true;
    const auto rec = core::DepositRecord::read(raw);
    bool damagedAmount = false;
    const Currency deposit = sound(rec.Deposit, damagedAmount);
    const Currency interest = sound(rec.Interest, damagedAmount);
    const Currency expenses = sound(rec.Expenses, damagedAmount);
    const Currency gstPaid = sound(rec.GSTPaid, damagedAmount);
    noteRecord(out.damaged, j, damagedAmount, rec.TransDate);
    const std::int64_t date = txnlist::DateNumber(rec.TransDate);
    // Left out before the codes are compared, so a code with only later records neither closes the
    // code before it nor gets a heading.
    if (datedReport && date > period.end) continue;
    const std::string stored(
        raw.substr(core::DepositRecord::kCodeField.offset, core::DepositRecord::kCodeField.width));
    if (!headingPending && stored != previous) {
      // This must run before `current` takes the new code and before closeCode: the row belongs to
      // the code just ended, and its balance has to be in that code's totals.
      if (datedReport && bfPending) broughtForward();
      headingPending = true;
      closeCode();
    }
    current = rt::trim(rec.DepositCode);
    // Interest of 50.00 with expenses of 5.00 and GST of 1.00 gives an income of 44.00.
    const Currency income = interest - (expenses + gstPaid);
    auto transaction = [&] {
      ReportRow& r = rows.next(reports::kBodyText);
      r.set(1, std::to_string(j));
      r.set(2, current);
      r.set(3, txnlist::ListDate(rec.TransDate));
      r.set(4, rt::trim(rec.DepType));
      r.set(5, rt::trim(rec.Details));
      const Currency amounts[5] = {deposit, interest, expenses, gstPaid, income};
      for (int i = 0; i < 5; ++i) {
        Rows::amount(r, 6 + i, amounts[i], false);
        code[i] += amounts[i];
      }
      if (rec.InterestRate != 0) r.set(11, rt::formatSingle(rec.InterestRate, kAmountPattern));
      if (rec.PeriodMonths != 0) r.set(12, std::to_string(rec.PeriodMonths));
      // `previous` keeps the code as stored, for the comparison, while `current` is trimmed, for
      // display and for looking up the name.
      previous = stored;
      headingPending = false;
    };
    if (datedList) {
      if (date < period.start || date > period.end) continue;
      if (headingPending) heading();
      rowShown = true;
      transaction();
    } else if (!datedReport) {
      if (headingPending) heading();
      transaction();
    } else if (date >= period.start) {
      if (headingPending) heading();
      // The first record in the period brings the balance forward ahead of itself, so that row
      // stands above the code's transactions.
      if (bfDue) broughtForward();
      transaction();
    } else {
      if (headingPending) heading();
      if (bfDue) {
        // Records before the start are summed without a row: a deposit of 1000.00 and then an
        // income of 50.00 bring forward 1050.00.
        balance += deposit + income;
        previous = stored;
        bfPending = true;
      } else {
        // Once the brought-forward row is written, an earlier record can no longer join it, so it
        // is listed as a row and still counts in the totals.
        transaction();
      }
    }
  }
  core::NoteCutShort(bytes.size(), len, out.damaged);
  if (!live) {
    out.rows.clear();
    out.noData = true;
    return out;
  }
  // A last code with nothing but earlier records still has its balance waiting. It must be written
  // before the code is closed.
  if (datedReport && bfPending) broughtForward();
  // A code is closed only once something of it was handled.
  if (!headingPending) closeCode();
  ReportRow& r = rows.next(reports::kOverallTotals);
  r.set(5, "OVERALL         " + closing(all));
  for (int i = 0; i < 5; ++i) Rows::amount(r, 6 + i, all[i], true);
  return out;
}

// ---- editing and saving

namespace {

bool dateColumn(int col) { return col == 3; }
// Deposits column 10 is total income, which is checked and formatted like an amount although
// depositField does not store it.
bool amountColumn(Kind kind, int col) {
  return kind == Kind::Property ? col >= 6 && col <= 11 : col >= 6 && col <= 10;
}
bool rateColumn(Kind kind, int col) { return kind == Kind::Deposits && col == 11; }
bool periodColumn(Kind kind, int col) { return kind == Kind::Deposits && col == 12; }

// Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double twoDecimals(double v) { return std::round(v * 100) / 100; }

// Rounds first and then tests the limit, as CheckCell does. A number too large throws Overflow, so
// no cut-down amount is stored.
Currency amountOf(const std::string& text) {
  const core::AmountReading a = core::AmountOfNumber(twoDecimals(txnlist::CellNumber(text)));
  if (!a) throw rt::Error(rt::Error::Overflow, "Overflow");
  return a.amount;
}

}  // namespace

bool Reformatted(Kind kind, int col) {
  return dateColumn(col) || amountColumn(kind, col) || rateColumn(kind, col) ||
         periodColumn(kind, col);
}

CellCheck CheckCell(Kind kind, int col, const std::string& text) {
  CellCheck c;
  // Columns without a display format return with this text unchanged and no message.
  c.shown = text;
  if (dateColumn(col)) {
    const auto d = rt::parseDate(text);
    if (!d) {
      c.message = "Not a valid date";
      return c;
    }
    c.shown = core::ShortDate(*d);
    // The key holds the full year that the short text loses; it is what Book::rememberDate takes.
    c.dateKey = rt::toKey(*d);
    return c;
  }
  if (!amountColumn(kind, col) && !rateColumn(kind, col) && !periodColumn(kind, col)) return c;
  // An emptied cell stays empty (the format has nothing to read); the save reads it as 0.
  if (rt::trim(text).empty()) return c;
  if (!core::EntryIsNumeric(text)) {
    c.message = "Data must be numeric.";
    return c;
  }
  double v = 0;
  // A text can pass the numeric test and still fail to convert; both cases give the same message.
  try {
    v = txnlist::CellNumber(text);
  } catch (...) {
    c.message = "Data must be numeric.";
    return c;
  }
  if (periodColumn(kind, col)) {
    // Rounded in the same two steps as in depositField, so the cell shows the number that is
    // stored: 2.5 gives 2 and 3.5 gives 4.
    const double months = rt::roundEven(twoDecimals(v));
    if (months < std::numeric_limits<std::int16_t>::min() ||
        months > std::numeric_limits<std::int16_t>::max()) {
      c.message = "The period is too long to be stored";
      return c;
    }
    // Shown as it will be stored: halves to the even month.
    c.shown = std::to_string(static_cast<int>(months));
    return c;
  }
  // A rate is held to the amounts' limit too: nothing larger is a rate.
  if (!core::AmountOfNumber(twoDecimals(v))) {
    c.message = std::string(core::kAmountTooLarge);
    return c;
  }
  c.shown = rateColumn(kind, col) ? rt::format(v, "#########.###") : rt::format(v, kAmountPattern);
  return c;
}

namespace {

std::string dateKey(const std::string& text) { return txnlist::CellDateKey(text); }

// For a date, `t` is the remembered key if there is one, otherwise the cell's text; for other
// columns it is the cell's text.
void propertyField(core::PropertyRecord& r, int col, const std::string& t) {
  switch (col) {
    case 2: r.PropertyCode = t; break;
    case 3: r.TransDate = dateKey(t); break;
    // Only the first character is kept, and an empty text stays empty.
    case 4: r.ProType = t.substr(0, std::min<std::size_t>(1, t.size())); break;
    case 5: r.Details = t; break;
    case 6: r.Purchase = amountOf(t); break;
    case 7: r.Sale = amountOf(t); break;
    case 8: r.Loan = amountOf(t); break;
    case 9: r.Expenses = amountOf(t); break;
    case 10: r.GST = amountOf(t); break;
    case 11: r.Income = amountOf(t); break;
    default: break;  // Net Income is worked out, never stored
  }
}

void depositField(core::DepositRecord& r, int col, const std::string& t) {
  switch (col) {
    case 2: r.DepositCode = t; break;
    case 3: r.TransDate = dateKey(t); break;
    case 4: r.DepType = t.substr(0, std::min<std::size_t>(1, t.size())); break;
    case 5: r.Details = t; break;
    case 6: r.Deposit = amountOf(t); break;
    case 7: r.Interest = amountOf(t); break;
    case 8: r.Expenses = amountOf(t); break;
    case 9: r.GSTPaid = amountOf(t); break;
    case 11: r.InterestRate = static_cast<float>(twoDecimals(txnlist::CellNumber(t))); break;
    case 12: {
      const double m = rt::roundEven(twoDecimals(txnlist::CellNumber(t)));
      // Tested before the cast, because converting a double outside the range of the 16-bit field
      // is undefined.
      if (m < std::numeric_limits<std::int16_t>::min() ||
          m > std::numeric_limits<std::int16_t>::max())
        throw rt::Error(rt::Error::Overflow, "Overflow");
      r.PeriodMonths = static_cast<std::int16_t>(m);
      break;
    }
    default: break;  // Total Income is worked out, never stored
  }
}

// The same walk serves both record types, with `field` storing one column. `row` finds the text in
// the grid and `item` finds the edits in the book; they differ because headings and totals take up
// rows too.
template <class Record, class Field>
std::string rebuild(std::string_view source, const ui::Grid& grid, int row, const Book& book,
                    std::int64_t item, Field field) {
  bool any = false;
  Record r = Record::read(source);
  for (int c = 2; c <= kColumns; ++c) {
    if (!book.edited(item, c)) continue;
    const std::string& text = grid.textRC(row, c);
    const std::string* key = book.rememberedDate(item, c, text);
    field(r, c, key ? *key : text);
    any = true;
  }
  // With no edited cell the source bytes are returned as they are, without passing through read
  // and write.
  return any ? r.write() : std::string(source);
}

}  // namespace

// The row must be a transaction row: for item 0, Book::source throws error 9.
std::string RecordFromRow(const ui::Grid& grid, int row, const Book& book) {
  const std::int64_t item = txnlist::ItemOf(grid, row);
  const std::string_view source = book.source(item);
  if (book.kind() == Kind::Property)
    return rebuild<core::PropertyRecord>(source, grid, row, book, item, propertyField);
  return rebuild<core::DepositRecord>(source, grid, row, book, item, depositField);
}

// Only records that have a row in the grid are written, in grid order, so deleting a row drops its
// record, and a record that the list did not show is absent from the result. An error in one row
// leaves the function before anything is returned.
std::string ListBytes(const ui::Grid& grid, const Book& book) {
  std::string out;
  const int last = grid.maxRow();
  for (int r = 2; r <= last; ++r)
    if (txnlist::ItemOf(grid, r) != 0) out += RecordFromRow(grid, r, book);
  out += book.trailing();
  return out;
}

}  // namespace property
