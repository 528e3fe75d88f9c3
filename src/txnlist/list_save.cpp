/*
 * Turns the grids' rows back into record bytes and writes them to the list files. ListBytes walks
 * the rows and has RecordFromRow patch the edited cells into each source record, with a switch on
 * the column choosing the field and its conversion. WriteListFiles then takes the finished bytes,
 * compares the files with what was read earlier, sorts where asked, applies audit rewrites in
 * memory and hands everything to one write. Conversion errors are thrown, while conflicts come
 * back as a list.
 */
#include "txnlist/list_save.h"

#include <cmath>
#include <limits>

#include "core/entry.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/sorts.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"

namespace txnlist {

namespace {

// Rounds to four decimals before the conversion to Currency; a blank cell becomes 0 through
// CellNumber.
rt::Currency amount(const std::string& text) {
  return rt::Currency::fromDouble(rt::roundEven(CellNumber(text), 4));
}
float single(const std::string& text) { return static_cast<float>(CellNumber(text)); }
template <class Int>
Int whole(const std::string& text) {
  // Rounding comes before the range check, so for a 16-bit field 32767.4 is stored as 32767, while
  // 40000 throws Overflow instead of wrapping in the cast.
  const double v = rt::roundEven(CellNumber(text));
  if (v < static_cast<double>(std::numeric_limits<Int>::min()) ||
      v > static_cast<double>(std::numeric_limits<Int>::max()))
    throw rt::Error(rt::Error::Overflow, "Overflow");
  return static_cast<Int>(v);
}

// Column numbers here are grid columns and must stay in step with the grid's layout and with
// TradingNumberField. A column without a case leaves the record alone.
void tradingField(core::TradingRecord& r, int col, const std::string& t) {
  switch (col) {
    case 2: r.Code = t; break;
    // Keeps the first character only; an empty cell gives an empty type, as substr(0, 1) is valid
    // on an empty string.
    case 3: r.TransType = t.substr(0, 1); break;
    case 4: r.BuyDate = CellDateKey(t); break;
    case 5: r.TransNo = whole<std::int16_t>(t); break;
    case 6: r.Units = amount(t); break;
    case 7: r.BuyPrice = single(t); break;
    case 8: r.BuyCosts = amount(t); break;
    case 9: r.BuyGST = amount(t); break;
    case 10: r.Inst2Date = CellDateKey(t); break;
    case 11: r.Inst2Price = single(t); break;
    case 12: r.Inst2Costs = amount(t); break;
    case 13: r.Inst2GST = amount(t); break;
    case 14: r.Inst3Date = CellDateKey(t); break;
    case 15: r.Inst3Price = single(t); break;
    case 16: r.Inst3Costs = amount(t); break;
    case 17: r.Inst3GST = amount(t); break;
    case 18: r.BuyTotal = amount(t); break;
    case 19: r.BuyAUC = single(t); break;
    case 20: r.BuyIndex = single(t); break;
    case 21: r.SellDate = CellDateKey(t); break;
    case 22: r.SellPrice = amount(t); break;
    case 23: r.SellCosts = amount(t); break;
    case 24: r.SellGST = amount(t); break;
    case 25: r.SellTotal = amount(t); break;
    case 26: r.SellAUC = single(t); break;
    case 27: r.SellIndex = single(t); break;
    case 28: r.CapitalGain = amount(t); break;
    case 29: r.GainLoss = amount(t); break;
    case 30: r.Memo = t; break;
    case 31: r.BrokerNo = rt::trim(t); break;
    case 32: r.CertNo = t; break;
    case 33: r.BankNo = rt::trim(t); break;
    case 34: r.InstInd = rt::trim(t); break;
    case 35: r.IndClass = whole<std::int32_t>(t); break;
    default: break;
  }
}

void dividendField(core::DividendRecord& r, int col, const std::string& t) {
  switch (col) {
    case 2: r.Code = t; break;
    case 3: r.DivType = t.substr(0, 1); break;
    case 4: r.DivDate = CellDateKey(t); break;
    case 6: r.Unfranked = amount(t); break;
    case 7: r.Franked = amount(t); break;
    case 8: r.ImputedCredit = amount(t); break;
    case 9: r.WithholdingTax = amount(t); break;
    case 20: r.Memo = t; break;
    case 21: r.BankNo = rt::trim(t); break;
    case 22: r.Unconfirmed = rt::trim(t); break;
    default:
      // Ten neighbouring columns map onto the array by offset: column 10 fills index 0, column 13
      // index 3 and column 19 index 9.
      if (col >= 10 && col <= 19) r.ExtendedAmounts[col - 10] = amount(t);
      break;  // column 5, the row's dividend, is worked out, never stored
  }
}

// A field's bytes are rewritten only when its cell was edited; the record's other bytes, those
// of fields no column carries included, stay as read.
template <class Record, class Field>
std::string rebuild(std::string_view source, const ui::Grid& grid, int row, const ListModel& model,
                    std::int64_t item, Field field) {
  // Stays false for a row without edits, whose source bytes are then returned untouched instead of
  // going through read and write.
  bool any = false;
  Record r = Record::read(source);
  for (int c = 2; c <= model.columns(); ++c) {
    if (!model.edited(item, c)) continue;
    const std::string& text = grid.textRC(row, c);
    // A date key remembered for this cell and its present text takes precedence over the text;
    // CellDateKey passes such a key through unchanged.
    const std::string* key = model.rememberedDate(item, c, text);
    field(r, c, key ? *key : text);
    any = true;
  }
  return any ? r.write() : std::string(source);
}

}  // namespace

// The order of the tests matters: blank text becomes eight spaces, keeping the key's width, and
// text that already reads as a key is returned before the date parser can see it.
std::string CellDateKey(const std::string& text) {
  if (rt::trim(text).empty()) return std::string(8, ' ');
  if (rt::fromKey(text)) return text;  // a key remembered for the cell
  const auto d = rt::parseDate(text);
  if (!d) throw rt::Error(rt::Error::TypeMismatch, "Type mismatch");
  return rt::toKey(*d);
}

// Each kind must match the converter tradingField uses for that column, or a check would accept
// what the save rejects. Column 22, the sell price, is Money although the buy price in column 7 is
// Single.
core::NumberField TradingNumberField(int col) {
  switch (col) {
    case 5: return core::NumberField::Integer;
    case 7:
    case 11:
    case 15:
    case 19:
    case 20:
    case 26:
    case 27: return core::NumberField::Single;
    case 35: return core::NumberField::Long;
    default: return core::NumberField::Money;
  }
}

// The numeric columns of dividendField all go through amount, so one kind serves them.
core::NumberField DividendNumberField(int) { return core::NumberField::Money; }

double CellNumber(const std::string& text) {
  if (rt::trim(text).empty()) return 0;
  return core::EntryNumber(text);
}

// The source record is found by the item number the row carries, not by the row's position, so the
// two need not agree.
std::string RecordFromRow(const ui::Grid& grid, int row, const ListModel& model) {
  const std::int64_t item = ItemOf(grid, row);
  const std::string_view source = model.source(item);
  if (model.kind() == ListKind::Trading)
    return rebuild<core::TradingRecord>(source, grid, row, model, item, tradingField);
  return rebuild<core::DividendRecord>(source, grid, row, model, item, dividendField);
}

std::string ListBytes(const ui::Grid& grid, const ListModel& model,
                      const std::function<void(int)>& atRow, std::vector<std::int64_t>* items) {
  std::string out;
  const int last = grid.maxRow();
  for (int r = 2; r <= last; ++r) {
    if (atRow) atRow(r);
    const std::int64_t item = ItemOf(grid, r);
    // A row with item 0 stands for no record and adds no bytes, though atRow has already been told
    // of it.
    if (item == 0) continue;
    if (items) items->push_back(item);
    const std::string record = RecordFromRow(grid, r, model);
    // Room for a record a row from the first on: a list of 100,000 rows is written into one
    // block rather than one that grows and is copied over and over.
    if (out.empty())
      out.reserve(record.size() * static_cast<std::size_t>(last - r + 1) + model.trailing().size());
    out += record;
  }
  out += model.trailing();
  return out;
}

// Takes its argument by value because it sorts the byte strings in place and moves them into the
// batch. An empty result means the files were written. Without audit rewrites the trading path is
// repeated in the scope's third place, so the audit list is not named there.
std::vector<AuditConflict> WriteListFiles(SaveFiles f) {
  // The audit list below is read after what an earlier save left unfinished is settled.
  const files::SaveScope scope({f.trading, f.dividends, f.audit.empty() ? f.trading : f.auditList});
  // A file that cannot be read now is no change: the write below fails on it and is told.
  for (const auto& [path, was] :
       {std::pair{&f.trading, &f.tradingWas}, std::pair{&f.dividends, &f.dividendsWas}}) {
    // With no earlier reading to compare against, the file is not checked.
    if (!*was) continue;
    core::AsRead now;
    try {
      core::ReadShared(*path, now);
    } catch (const rt::Error&) {
      continue;
    }
    // Record number 0 with a path tells the caller this is a changed file, not an audit item; the
    // first one found ends the save.
    if (!(now == **was)) return {{0, *path}};
  }
  std::vector<files::FileBytes> batch;
  // The sorted bytes are not handed back, so after a sort the caller has to read the file again to
  // match rows with records.
  if (f.sortTrading) core::SortTradingBytes(f.tradingBytes);
  if (f.sortDividends) core::SortDividendBytes(f.dividendBytes);
  batch.push_back({files::resolvePath(f.trading), std::move(f.tradingBytes)});
  batch.push_back({files::resolvePath(f.dividends), std::move(f.dividendBytes)});
  if (!f.audit.empty()) {
    const std::string path = files::resolvePath(f.auditList);
    // A look that was refused, or a folder in the list's place, is told: read as an empty
    // list, every item would seem changed.
    std::string al = core::ReadIfPresent(path);
    const std::size_t len = core::AuditListEntry::kLength;
    std::vector<AuditConflict> conflicts;
    for (const auto& a : f.audit) {
      const auto n = static_cast<std::size_t>(a.recordNumber);
      // Record numbers start at 1, and the whole entry must lie within the file: with a length of
      // 50, record 3 covers offsets 100 to 149 and needs at least 150 bytes. Testing for less than
      // 1 first keeps a negative number's huge unsigned value out of the product.
      if (a.recordNumber < 1 || n * len > al.size()) {
        conflicts.push_back({a.recordNumber, {}});
        continue;
      }
      const auto now = core::AuditListEntry::read(std::string_view(al).substr((n - 1) * len, len));
      // The entry still counts as the one edited when its date, amount and both accounts match.
      if (now.TransDate != a.before.TransDate || now.Amount != a.before.Amount ||
          now.DebitAccount != a.before.DebitAccount ||
          now.CreditAccount != a.before.CreditAccount) {
        conflicts.push_back({a.recordNumber, {}});
        continue;
      }
      // Changes the copy in memory, which later rewrites read: a second rewrite of the same record
      // must expect the first one's result as its "before".
      al.replace((n - 1) * len, len, a.after.write());
    }
    // Conflicts are gathered over all the rewrites, and one is enough to drop the batch before any
    // file is written.
    if (!conflicts.empty()) return conflicts;
    batch.push_back({path, std::move(al)});
  }
  // One call receives the whole batch, so the lists and the audit entries that belong to them are
  // replaced together.
  files::writeFilesAtomic(batch);
  return {};
}

std::string ChangedSinceReadMessage(const std::string& path, const std::string& crlf) {
  // Shows the name after the last slash; with no slash, npos + 1 wraps to 0 and the whole path is
  // shown.
  return path.substr(path.find_last_of('/') + 1) +
         " has been changed since this list read it (by another window or program); nothing "
         "was saved." +
         crlf + "Close the list and open it again to work on the file as it is.";
}

}  // namespace txnlist
