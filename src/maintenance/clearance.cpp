#include "maintenance/clearance.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/records.h"
#include "core/sorts.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace maintenance {

namespace {

using core::kRemovalMark;

std::string_view fieldOf(std::string_view record, std::size_t offset, std::size_t width) {
  return record.substr(offset, width);
}

// A date text read as a number the way the original's Val reads it: blanks are passed over,
// the digits read up to the first other character; no digit reads as 0.
std::int64_t dateNumber(std::string_view text) {
  std::int64_t n = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::int16_t read16(const char* at) {
  const auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(at[0]) |
                                            (static_cast<unsigned char>(at[1]) << 8));
  return static_cast<std::int16_t>(v);
}

void write16(char* at, std::int32_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  at[0] = static_cast<char>(v & 0xFF);
  at[1] = static_cast<char>(v >> 8);
}

std::int64_t read64(const char* at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(at[i]);
  return static_cast<std::int64_t>(v);
}

void notify(const ClearProgress& progress, ClearStage stage) {
  if (progress) progress(stage);
}

// The records of a file's bytes, whole ones only.
struct Records {
  std::string& bytes;
  std::size_t length;
  std::int64_t count() const { return static_cast<std::int64_t>(bytes.size() / length); }
  char* at(std::int64_t j) { return bytes.data() + j * static_cast<std::int64_t>(length); }
  std::string_view view(std::int64_t j) const {
    return std::string_view(bytes).substr(j * static_cast<std::int64_t>(length), length);
  }
  void mark(std::int64_t j) { at(j)[0] = kRemovalMark; }
  bool marked(std::int64_t j) const {
    return bytes[j * static_cast<std::int64_t>(length)] == kRemovalMark;
  }
  // New records go after the whole ones, before a partial record at the end.
  void append(const std::string& added) {
    bytes.insert(static_cast<std::size_t>(count()) * length, added);
  }
};

// Renumbers the parcel or link numbers of a packed file: within each run of records of one code
// (all its characters), the first record of a date that `starts` a group (numbered 1) makes the
// later records of that code and date 2, 3, ... in file order; records of a date before its
// start are passed over. A number past 32,767 fails the step.
template <class Starts>
void renumber(Records r, std::size_t codeOffset, std::size_t codeWidth, std::size_t dateOffset,
              std::size_t numberOffset, Starts starts) {
  const std::int64_t n = r.count();
  std::unordered_map<std::string_view, std::int32_t> counters;
  for (std::int64_t j = 0; j < n;) {
    const std::string_view code = fieldOf(r.view(j), codeOffset, codeWidth);
    counters.clear();
    std::int64_t k = j;
    for (; k < n && fieldOf(r.view(k), codeOffset, codeWidth) == code; ++k) {
      const std::string_view date = fieldOf(r.view(k), dateOffset, 8);
      char* record = r.at(k);
      if (auto it = counters.find(date); it != counters.end()) {
        if (++it->second > 32767) throw rt::Error(rt::Error::Overflow, "Overflow");
        write16(record + numberOffset, it->second);
      } else if (starts(r.view(k)) && read16(record + numberOffset) == 1) {
        counters.emplace(date, 1);
      }
    }
    j = k;
  }
}

// ---- Equities

std::int64_t clearEquities(std::string& bytes, const ClearRange& range,
                           const ClearProgress& progress) {
  using T = core::TradingRecord;
  Records r{bytes, T::kLength};
  for (std::int64_t j = 0; j < r.count(); ++j) {
    const std::string_view rec = r.view(j);
    if (rec[T::kTransTypeField.offset] != 'S') continue;
    const std::int64_t sold = dateNumber(fieldOf(rec, T::kSellDateField.offset, 8));
    if (!range.contains(sold)) continue;
    const std::string_view buyText = fieldOf(rec, T::kBuyDateField.offset, 8);
    const std::int64_t bought = dateNumber(buyText);
    const bool blank = rt::trimView(buyText).empty();
    // A lot whose buy date is not known, or lies after its sale outside the range, stays.
    if ((!blank && bought <= sold) || (!blank && range.contains(bought))) r.mark(j);
  }
  notify(progress, ClearStage::Marked);
  notify(progress, ClearStage::BroughtForward);
  notify(progress, ClearStage::Sorting);
  const std::int64_t dropped = core::SortTradingBytes(bytes);
  renumber(Records{bytes, T::kLength}, T::kCodeField.offset, T::kCodeField.width,
           T::kBuyDateField.offset, T::kTransNoOffset,
           [](std::string_view rec) { return rec[T::kTransTypeField.offset] == 'B'; });
  notify(progress, ClearStage::Renumbered);
  return dropped;
}

// ---- Dividends

std::int64_t clearDividends(std::string& bytes, const ClearRange& range,
                            const ClearProgress& progress) {
  using D = core::DividendRecord;
  Records r{bytes, D::kLength};
  for (std::int64_t j = 0; j < r.count(); ++j)
    if (range.contains(dateNumber(fieldOf(r.view(j), D::kDivDateField.offset, 8)))) r.mark(j);
  notify(progress, ClearStage::Marked);
  notify(progress, ClearStage::BroughtForward);
  notify(progress, ClearStage::Sorting);
  const std::int64_t dropped = core::SortDividendBytes(bytes);
  notify(progress, ClearStage::Renumbered);
  return dropped;
}

// ---- Options

namespace opt {
constexpr std::size_t kCode = 1, kDate = 7, kType = 15, kContractNo = 33, kOpen = 45,
                      kContracts = 53, kOrigContractNo = 109, kLinkNo = 173;

bool isClosing(std::string_view t) {
  for (std::string_view c : {"CS", "PS", "CE", "PE", "CX", "PX", "WX", "EC", "EP", "BC", "BP"})
    if (t == c) return true;
  return false;
}
bool isOpening(std::string_view t) { return t == "CB" || t == "PB" || t == "WC" || t == "WP"; }
// Whether an opening of type `opening` is what a closing of type `closing` closes.
bool closes(std::string_view closing, std::string_view opening) {
  if (closing == "CS" || closing == "CE" || closing == "CX") return opening == "CB";
  if (closing == "PS" || closing == "PE" || closing == "PX") return opening == "PB";
  if (closing == "EC" || closing == "BC") return opening == "WC";
  if (closing == "EP" || closing == "BP") return opening == "WP";
  if (closing == "WX") return opening == "WC" || opening == "WP";
  return false;
}

// A code and a contract number as matched: both trimmed, the number in upper case.
std::string matchKey(std::string_view record, std::size_t numberOffset) {
  std::string key(rt::trimView(fieldOf(record, kCode, 6)));
  key += '\x01';
  key += rt::upper(rt::trimView(fieldOf(record, numberOffset, 12)));
  return key;
}
}  // namespace opt

std::int64_t clearOptions(std::string& bytes, const ClearRange& range,
                          const ClearProgress& progress) {
  using core::OptionRecord;
  Records r{bytes, OptionRecord::kLength};
  const std::int64_t n = r.count();
  auto type = [&](std::int64_t j) { return rt::trimView(fieldOf(r.view(j), opt::kType, 2)); };
  auto inRange = [&](std::int64_t j) {
    return range.contains(dateNumber(fieldOf(r.view(j), opt::kDate, 8)));
  };
  auto openContracts = [&](std::int64_t j) { return read64(r.at(j) + opt::kOpen); };

  // The openings by code and contract number, and the closings of written options by code and
  // the contract number they close, each in file order: every search takes the first match.
  std::unordered_map<std::string, std::vector<std::int64_t>> openings, writtenClosings;
  for (std::int64_t j = 0; j < n; ++j) {
    const std::string_view t = type(j);
    if (opt::isOpening(t)) openings[opt::matchKey(r.view(j), opt::kContractNo)].push_back(j);
    if (t == "BP" || t == "BC" || t == "WX")
      writtenClosings[opt::matchKey(r.view(j), opt::kOrigContractNo)].push_back(j);
  }
  // The opening a closing record closes: -1 when none.
  auto openingOf = [&](std::int64_t j) -> std::int64_t {
    const auto it = openings.find(opt::matchKey(r.view(j), opt::kOrigContractNo));
    if (it == openings.end()) return -1;
    for (std::int64_t k : it->second)
      if (opt::closes(type(j), type(k))) return k;
    return -1;
  };

  // The openings that closings the file keeps (those dated outside the range) still close: none
  // of them goes, or the kept closings would count against nothing.
  std::unordered_set<std::int64_t> stillClosed;
  for (std::int64_t j = 0; j < n; ++j)
    if (opt::isClosing(type(j)) && !inRange(j) && !r.marked(j))
      if (const std::int64_t k = openingOf(j); k >= 0) stillClosed.insert(k);

  std::vector<std::int64_t> reopened;
  for (std::int64_t i = 0; i < n; ++i) {
    const std::string_view t = type(i);
    if (opt::isClosing(t)) {
      if (!inRange(i)) continue;
      r.mark(i);
      const std::int64_t k = openingOf(i);
      if (k < 0) continue;
      if (openContracts(k) == 0 && !stillClosed.contains(k)) r.mark(k);
      else reopened.push_back(k);
      write16(r.at(k) + opt::kLinkNo, 1);
    } else if (t == "CB" || t == "PB") {
      if (inRange(i) && openContracts(i) == 0 && !stillClosed.contains(i)) r.mark(i);
    } else if (t == "WC" || t == "WP") {
      if (!inRange(i) || openContracts(i) != 0 || stillClosed.contains(i)) continue;
      const auto it = writtenClosings.find(opt::matchKey(r.view(i), opt::kContractNo));
      if (it == writtenClosings.end()) continue;
      for (std::int64_t k : it->second)
        if (inRange(k)) {
          r.mark(k);
          r.mark(i);
          break;
        }
    }
  }

  // An opening a closing in the range touched is rewritten for the contracts still open and those
  // of the closings the file keeps (dated after the range), which still count against it, also
  // when none is open: rewritten for its open contracts alone, it would show fewer contracts
  // bought than the kept closings and the open ones together, and its code's net amount would
  // lose the cost of those the kept closings sold.
  if (!reopened.empty()) {
    std::unordered_map<std::int64_t, rt::Currency> kept;
    for (std::int64_t k : reopened) kept.emplace(k, rt::Currency());
    for (std::int64_t j = 0; j < n; ++j) {
      if (!opt::isClosing(type(j)) || r.marked(j)) continue;
      const std::int64_t k = openingOf(j);
      if (auto it = kept.find(k); it != kept.end())
        it->second += rt::Currency::fromRaw(read64(r.at(j) + opt::kContracts));
    }
    for (const auto& [k, closedLater] : kept) {
      OptionRecord rec = OptionRecord::read(r.view(k));
      rec.Contracts = rec.OpenContracts + closedLater;
      rec.TotalAmount = rt::Currency::fromDouble(rec.Contracts.toDouble() * rec.AvgContractCost);
      rec.Commission = rec.TotalAmount - rec.Contracts * rec.ContractPrice;
      rec.TotalUnits = rec.Contracts * rec.UnitsPerContract;
      rec.AvgUnitCost = rec.TotalUnits.isZero() ? 0.0f
                                                : static_cast<float>(rec.TotalAmount.toDouble() /
                                                                     rec.TotalUnits.toDouble());
      rec.CostClosed = rt::Currency();
      rec.ProfitLoss = rt::Currency();
      rec.LinkNo = 1;
      const std::string out = rec.write();
      std::memcpy(r.at(k), out.data(), out.size());
    }
  }
  notify(progress, ClearStage::Marked);
  notify(progress, ClearStage::BroughtForward);
  notify(progress, ClearStage::Sorting);
  const std::int64_t dropped = core::SortOptionBytes(bytes);
  renumber(Records{bytes, OptionRecord::kLength}, opt::kCode, 6, opt::kDate, opt::kLinkNo,
           [](std::string_view rec) {
             const std::string_view t = fieldOf(rec, opt::kType, 2);
             return t == "CB" || t == "PB";
           });
  notify(progress, ClearStage::Renumbered);
  return dropped;
}

// ---- Deposits

std::int64_t clearDeposits(std::string& bytes, const ClearRange& range,
                           const ClearProgress& progress) {
  using core::DepositRecord;
  Records r{bytes, DepositRecord::kLength};
  // The amounts stay in their own fields: the valuation counts deposits only, while the
  // deposits report and the income report count the interest and its costs, and each must read
  // after the clearance as it read before.
  struct Row {
    std::string code;
    rt::Currency deposit, interest, expenses, gst;
    float rate = 0;
    std::int16_t period = 0;
    rt::Currency net() const { return deposit + interest - (expenses + gst); }
  };
  std::vector<Row> rows;
  for (std::int64_t j = 0; j < r.count(); ++j) {
    const std::string_view rec = r.view(j);
    if (!range.contains(dateNumber(fieldOf(rec, DepositRecord::kTransDateField.offset, 8))))
      continue;
    const DepositRecord d = DepositRecord::read(rec);
    const std::string code(rt::trimView(d.DepositCode));
    // A run of in-range records of one code makes one row; it keeps the last rate and period
    // that are not 0.
    if (rows.empty() || rows.back().code != code) {
      rows.push_back(Row{code, {}, {}, {}, {}, d.InterestRate, d.PeriodMonths});
    } else {
      Row& row = rows.back();
      if (d.InterestRate != 0) row.rate = d.InterestRate;
      if (d.PeriodMonths != 0) row.period = d.PeriodMonths;
    }
    Row& row = rows.back();
    row.deposit += d.Deposit;
    row.interest += d.Interest;
    row.expenses += d.Expenses;
    row.gst += d.GSTPaid;
    r.mark(j);
  }
  notify(progress, ClearStage::Marked);
  std::string added;
  for (const Row& row : rows) {
    if (row.net().isZero()) continue;
    DepositRecord b;
    b.Status = " ";
    b.DepositCode = row.code;
    b.TransDate = range.endKey;
    b.DepType = "C";
    b.Details = "B/Fwd";
    b.Deposit = row.deposit;
    b.Interest = row.interest;
    b.Expenses = row.expenses;
    b.GSTPaid = row.gst;
    b.InterestRate = row.rate;
    b.PeriodMonths = row.period;
    b.FormatMark = "8";
    added += b.write();
  }
  r.append(added);
  notify(progress, ClearStage::BroughtForward);
  notify(progress, ClearStage::Sorting);
  const std::int64_t dropped = core::SortDepositBytes(bytes);
  notify(progress, ClearStage::Renumbered);
  return dropped;
}

// ---- Property

std::int64_t clearProperty(std::string& bytes, const ClearRange& range,
                           const ClearProgress& progress) {
  using core::PropertyRecord;
  Records r{bytes, PropertyRecord::kLength};
  struct Row {
    std::string code;
    rt::Currency purchase, loan, expenses, income;
    std::string date;
    bool bought = false;  // an in-range purchase has been met in the run
  };
  std::vector<Row> rows;
  for (std::int64_t j = 0; j < r.count(); ++j) {
    const std::string_view rec = r.view(j);
    if (!range.contains(dateNumber(fieldOf(rec, PropertyRecord::kTransDateField.offset, 8))))
      continue;
    const std::string_view t = rt::trimView(fieldOf(rec, PropertyRecord::kProTypeField.offset, 1));
    if (t != "A" && t != "X" && t != "E" && t != "R") continue;  // other types stay as they are
    const PropertyRecord p = PropertyRecord::read(rec);
    const std::string code(rt::trimView(p.PropertyCode));
    const bool sameRun = !rows.empty() && rows.back().code == code;
    // The sale of a property bought before the range stays with its purchase, so the property
    // is not shown as held.
    if (t == "X" && !(sameRun && rows.back().bought)) continue;
    if (!sameRun) rows.push_back(Row{code, {}, {}, {}, {}, {}, false});
    Row& row = rows.back();
    if (t == "A") {
      row.purchase += p.Purchase;
      row.loan += p.Loan;
      row.date = p.TransDate;
      row.bought = true;
    } else if (t == "X") {
      row.purchase = rt::Currency();
      row.loan += p.Loan;
      row.date = p.TransDate;
    } else if (t == "E") {
      row.expenses += p.Expenses;
    } else {
      row.income += p.Income;
    }
    r.mark(j);
  }
  notify(progress, ClearStage::Marked);
  std::string added;
  for (const Row& row : rows) {
    if (row.purchase.isZero()) continue;
    PropertyRecord b;
    b.Status = " ";
    b.PropertyCode = row.code;
    b.TransDate = row.date;
    b.ProType = "A";
    b.Details = "B/Fwd";
    // The cost carried: purchases and expenses, less the rent received.
    b.Purchase = row.purchase + row.expenses - row.income;
    b.Loan = row.loan;
    b.FormatMark = "8";
    added += b.write();
  }
  r.append(added);
  notify(progress, ClearStage::BroughtForward);
  notify(progress, ClearStage::Sorting);
  const std::int64_t dropped = core::SortPropertyBytes(bytes);
  notify(progress, ClearStage::Renumbered);
  return dropped;
}

}  // namespace

ClearRange MakeClearRange(const std::string& startKey, const std::string& endKey) {
  return ClearRange{dateNumber(startKey), dateNumber(endKey), endKey};
}

std::size_t RecordLength(ClearKind kind) {
  switch (kind) {
    case ClearKind::Equities: return core::TradingRecord::kLength;
    case ClearKind::Dividends: return core::DividendRecord::kLength;
    case ClearKind::Options: return core::OptionRecord::kLength;
    case ClearKind::Deposits: return core::DepositRecord::kLength;
    case ClearKind::Property: return core::PropertyRecord::kLength;
  }
  return 1;
}

const char* SortLabel(ClearKind kind) {
  switch (kind) {
    case ClearKind::Equities: return "Sorting Transactions  -  WAIT";
    case ClearKind::Dividends: return "Sorting Dividends  -  WAIT";
    case ClearKind::Options: return "Sorting Options  -  WAIT";
    case ClearKind::Deposits: return "Sorting DEPOSITS  -  WAIT";
    case ClearKind::Property: return "Sorting Property  -  WAIT";
  }
  return "";
}

const char* SortCaption(ClearKind kind) {
  switch (kind) {
    case ClearKind::Equities: return "Trading";
    case ClearKind::Dividends: return "Dividends";
    case ClearKind::Options: return "Options";
    case ClearKind::Deposits: return "Deposits";
    case ClearKind::Property: return "Property";
  }
  return "";
}

std::int64_t ClearBytes(ClearKind kind, std::string& bytes, const ClearRange& range,
                        const ClearProgress& progress) {
  switch (kind) {
    case ClearKind::Equities: return clearEquities(bytes, range, progress);
    case ClearKind::Dividends: return clearDividends(bytes, range, progress);
    case ClearKind::Options: return clearOptions(bytes, range, progress);
    case ClearKind::Deposits: return clearDeposits(bytes, range, progress);
    case ClearKind::Property: return clearProperty(bytes, range, progress);
  }
  return 0;
}

std::int64_t ClearFile(ClearKind kind, const std::string& path, const ClearRange& range,
                       const ClearProgress& progress) {
  // Held from the read to the write: a save of the file stopped past its commit point is put in
  // place before the read, so that the cleared file is built from it, and none lands between.
  const files::SaveScope scope({path});
  std::string bytes = files::readFile(path);
  notify(progress, ClearStage::Read);
  if (bytes.size() < RecordLength(kind)) return 0;
  const std::int64_t dropped = ClearBytes(kind, bytes, range, progress);
  notify(progress, ClearStage::Writing);
  files::writeFileAtomic(path, bytes);
  notify(progress, ClearStage::Written);
  return dropped;
}

}  // namespace maintenance
