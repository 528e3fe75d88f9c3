#include "core/sorts.h"

#include <cstring>
#include <string_view>

#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"

namespace core {

void setKey(SortEntry& entry, std::string_view text) {
  const std::size_t n = std::min(text.size(), entry.key.size());
  std::memcpy(entry.key.data(), text.data(), n);
  std::memset(entry.key.data() + n, ' ', entry.key.size() - n);
}

void sortKeys(std::vector<SortEntry>& entries) {
  const auto n = static_cast<std::int64_t>(entries.size());
  const auto greater = [&](std::int64_t a, std::int64_t b) {
    return std::memcmp(entries[a].key.data(), entries[b].key.data(), entries[a].key.size()) > 0;
  };
  std::int64_t g = 4;
  while (g < n) g *= 2;
  g -= 1;
  for (;;) {
    g /= 2;
    if (g < 1) break;
    for (std::int64_t k = 0; k < n - g; ++k) {
      for (std::int64_t e = k; e >= 0; e -= g) {
        if (greater(e + g, e)) break;
        std::swap(entries[e], entries[e + g]);
      }
    }
  }
}

namespace {

std::string trim(std::string_view s) { return rt::trim(s); }

// The per-file details of a transaction sort.
template <class Record>
struct TransactionSort {
  const char* label;
  const char* caption;
  std::string State::*fileName;
  std::int32_t State::*countMember;
  bool needsData;  // the file is first asked whether it holds anything
  char mark;
  // The key of a live record; false when the record gets no key (it keeps the empty one).
  bool (*key)(const Record&, std::string&);
};

// Moves the records of `bytes` so that the record at position i comes from position from[i]
// (a permutation of 0 .. count - 1), following its cycles with one record of room.
void permuteRecords(std::string& bytes, std::size_t length, const std::vector<std::int64_t>& from) {
  std::vector<bool> placed(from.size(), false);
  std::string held(length, '\0');
  char* base = bytes.data();
  for (std::size_t start = 0; start < from.size(); ++start) {
    if (placed[start] || from[start] == std::int64_t(start)) continue;
    std::memcpy(held.data(), base + start * length, length);
    std::size_t at = start;
    for (;;) {
      placed[at] = true;
      const auto next = static_cast<std::size_t>(from[at]);
      if (next == start) {
        std::memcpy(base + at * length, held.data(), length);
        break;
      }
      std::memcpy(base + at * length, base + next * length, length);
      at = next;
    }
  }
}

// The ending rules of every transaction sort.
struct SortEnding {
  State& state;
  SortHost& host;
  ~SortEnding() {
    host.defaultPointer();
    if (!state.ProgressBoxOpen) host.unloadProgressBox();
  }
};

template <class Record>
bool runSort(State& state, SortHost& host, const TransactionSort<Record>& sort) {
  host.busyPointer();
  SortEnding ending{state, host};
  if (state.DialogCode != 9999 && !state.QuietSort) {
    if (!state.ProgressBoxOpen) host.showProgressBox();
    host.setProgress(sort.label, sort.caption);
  }
  const std::string name = trim(state.*sort.fileName);
  if (name.empty()) return true;

  try {
    const std::string path = state.PortfolioDataFolder + name;
    if (sort.needsData && !FileHasData(path)) return true;
    std::string bytes;
    {
      files::RecordFile file(path, Record::kLength);  // made, empty, when missing
      bytes = files::readFile(file.path());
    }
    const std::size_t length = Record::kLength;
    const auto count = static_cast<std::int64_t>(bytes.size() / length);
    state.*sort.countMember = static_cast<std::int32_t>(count);
    if (count < 2) return true;

    std::vector<SortEntry> entries(count);
    std::int64_t dropped = 0;
    std::string key;
    for (std::int64_t j = 0; j < count; ++j) {
      const std::string_view stored(bytes.data() + j * length, length);
      if (stored[0] == kRemovalMark) {
        ++dropped;
        continue;
      }
      entries[j].record = j + 1;
      key.clear();
      if (sort.key(Record::read(stored), key)) setKey(entries[j], key);
    }
    sortKeys(entries);

    // The kept records in key order, then the dropped ones (which the rewrite leaves out).
    std::vector<std::int64_t> from;
    from.reserve(count);
    for (const auto& entry : entries)
      if (entry.record != 0) from.push_back(entry.record - 1);
    const auto kept = static_cast<std::int64_t>(from.size());
    for (std::int64_t j = 0; j < count; ++j)
      if (bytes[j * length] == kRemovalMark) from.push_back(j);
    permuteRecords(bytes, length, from);

    // Every field is copied unchanged but the code, written in upper case, the format mark
    // and the filler.
    for (std::int64_t l = 0; l < kept; ++l) {
      char* record = bytes.data() + l * length;
      for (std::size_t i = 0; i < Record::kCodeField.width; ++i)
        record[Record::kCodeField.offset + i] = rt::upperChar(record[Record::kCodeField.offset + i]);
      record[Record::kFormatMarkField.offset] = sort.mark;
      std::memset(record + Record::kSpareField.offset, ' ', Record::kSpareField.width);
    }
    // A partial record at the end stays as it was, after the kept records.
    bytes.erase(kept * length, (count - kept) * length);
    files::writeFileAtomic(path, bytes);
    state.ValidInput = static_cast<int>(dropped);
    return true;
  } catch (...) {
    bool ok = true;
    ShowError(host, ok);
    return false;
  }
}

std::string str(long long n) { return std::to_string(n); }

const TransactionSort<TradingRecord> kTrading{
    "Sorting Transactions  -  WAIT", "Trading", &State::EquityFileName,
    &State::TradingRecordCount, false, '8',
    [](const TradingRecord& r, std::string& key) {
      const std::string& date = r.TransType == "Z" ? r.SellDate : r.BuyDate;
      key = trim(r.Code) + trim(date) + str(r.TransNo);
      return true;
    }};

const TransactionSort<DividendRecord> kDividends{
    "Sorting Dividends  -  WAIT", "Dividends", &State::DividendFileName,
    &State::DividendRecordCount, false, '8',
    [](const DividendRecord& r, std::string& key) {
      key = trim(r.Code) + trim(r.DivDate) + r.DivType;
      return true;
    }};

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
  for (auto t : types)
    if (type == t) return true;
  return false;
}

const TransactionSort<OptionRecord> kOptions{
    "Sorting Options  -  WAIT", "Options", &State::OptionFileName, &State::OptionRecordCount,
    true, '7',
    [](const OptionRecord& r, std::string& key) {
      const std::string& type = r.OptType;
      const std::string link = str(r.LinkNo);
      if (isOneOf(type, {"CB", "PB", "WC", "WP"})) {
        key = trim(r.OptCode) + link + trim(r.ContractNo) + "0" + type + trim(r.ContractDate);
      } else if (isOneOf(type, {"BC", "BP"})) {
        key = trim(r.OrigOptCode) + link + trim(r.OrigContractNo) + "1" + type +
              trim(r.ContractDate);
      } else if (isOneOf(type, {"CS", "PS", "CE", "PE", "EC", "EP", "CX", "PX", "WX", "OX", "oX"})) {
        key = trim(r.OptCode) + link + trim(r.OrigContractNo) + type + trim(r.ContractDate);
      } else {
        return false;
      }
      return true;
    }};

const TransactionSort<DepositRecord> kDeposits{
    "Sorting DEPOSITS  -  WAIT", "Deposits", &State::DepositFileName,
    &State::DividendRecordCount, true, '8',
    [](const DepositRecord& r, std::string& key) {
      key = trim(r.DepositCode) + trim(r.TransDate) + r.DepType;
      return true;
    }};

const TransactionSort<PropertyRecord> kProperty{
    "Sorting Property  -  WAIT", "Property", &State::PropertyFileName,
    &State::TradingRecordCount, true, '8',
    [](const PropertyRecord& r, std::string& key) {
      if (r.ProType == "R") {
        key = trim(r.PropertyCode) + "R" + trim(r.TransDate);
      } else {
        // The first three characters of the details as stored (three blanks when blank).
        key = trim(r.PropertyCode) + r.ProType + rt::pad(rt::left(r.Details, 3), 3) +
              trim(r.TransDate);
      }
      return true;
    }};

}  // namespace

bool SortTrading(State& state, SortHost& host) { return runSort(state, host, kTrading); }
bool SortDividends(State& state, SortHost& host) { return runSort(state, host, kDividends); }
bool SortOptions(State& state, SortHost& host) { return runSort(state, host, kOptions); }
bool SortDeposits(State& state, SortHost& host) { return runSort(state, host, kDeposits); }
bool SortProperty(State& state, SortHost& host) { return runSort(state, host, kProperty); }

void SortCashBook(State& state, SortHost& host) {
  struct Pointer {
    SortHost& host;
    ~Pointer() { host.defaultPointer(); }
  } pointer{host};
  host.busyPointer();
  const std::string portfolio = trim(state.CurrentPortfolio);
  if (portfolio.empty()) return;  // never a cash book named ".CB" for no portfolio
  const std::string path = state.PortfolioDataFolder + portfolio + ".CB";

  std::string bytes;
  {
    files::RecordFile file(path, CashBookLine::kLength);  // made, empty, when missing
    bytes = files::readFile(file.path());
  }
  const std::size_t length = CashBookLine::kLength;
  const auto count = static_cast<std::int64_t>(bytes.size() / length);
  if (count < 2) return;

  std::vector<CashBookLine> lines;
  lines.reserve(count);
  std::vector<SortEntry> entries(count);
  for (std::int64_t j = 0; j < count; ++j) {
    lines.push_back(CashBookLine::read(std::string_view(bytes.data() + j * length, length)));
    entries[j].record = j + 1;
    setKey(entries[j], rt::format(lines.back().Account, "000") + lines.back().TransDate);
  }
  sortKeys(entries);

  std::string sorted;
  sorted.reserve(bytes.size());
  rt::Currency balance;
  std::int32_t previousAccount = 0;
  for (const auto& entry : entries) {
    CashBookLine line = lines[entry.record - 1];
    if (line.Reconciled != "Y") line.Reconciled = " ";
    balance = line.Account == previousAccount ? balance + line.Amount : line.Amount;
    line.Balance = balance;
    previousAccount = line.Account;
    sorted += line.write();
  }
  sorted.append(bytes, count * length, std::string::npos);  // a partial line stays as it was
  files::writeFileAtomic(path, sorted);
}

namespace {

// Reorders a codes list by its trimmed code (blank codes dropped) and writes it back; `tidy`
// gives each kept record its written form. A list of fewer than `minimum` records is left as
// it is.
template <class Record>
void sortCodesList(const std::string& path, std::int64_t minimum, void (*tidy)(Record&)) {
  std::string bytes;
  {
    files::RecordFile file(path, Record::kLength);  // made, empty, when missing
    bytes = files::readFile(file.path());
  }
  const std::size_t length = Record::kLength;
  const auto count = static_cast<std::int64_t>(bytes.size() / length);
  if (count < minimum) return;
  std::vector<Record> records;
  records.reserve(count);
  std::vector<SortEntry> entries(count);
  for (std::int64_t j = 0; j < count; ++j) {
    records.push_back(Record::read(std::string_view(bytes.data() + j * length, length)));
    const std::string code = trim(records.back().Code);
    if (code.empty()) continue;
    entries[j].record = j + 1;
    setKey(entries[j], code);
  }
  sortKeys(entries);
  std::string sorted;
  sorted.reserve(bytes.size());
  for (const auto& entry : entries) {
    if (entry.record == 0) continue;
    Record record = std::move(records[entry.record - 1]);
    record.Code = rt::upper(record.Code);
    record.Spare.clear();
    tidy(record);
    sorted += record.write();
  }
  sorted.append(bytes, count * length, std::string::npos);  // a partial record stays as it was
  files::writeFileAtomic(path, sorted);
}

}  // namespace

bool SortASXCodes(State& state, SortHost& host) {
  host.busyPointer();
  try {
    sortCodesList<ASXCodeRecord>(state.PortfolioDataFolder + "ASXCodes.lst", 1,
                                 [](ASXCodeRecord& r) { r.IndClass = rt::formatText(r.IndClass, "000"); });
    return true;
  } catch (...) {
    bool ok = true;
    ShowError(host, ok);
    host.defaultPointer();
    return false;
  }
}

void SortMiscCodes(State& state, SortHost& host) {
  host.busyPointer();
  sortCodesList<MisCodeRecord>(state.PortfolioDataFolder + "MisCodes.DAT", 2, [](MisCodeRecord&) {});
  host.defaultPointer();
}

}  // namespace core
