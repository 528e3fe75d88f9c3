#include "core/sorts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "core/damage.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"

namespace core {

void setKey(SortEntry& entry, std::string_view text) {
  const std::size_t n = std::min(text.size(), entry.key.size());
  if (n) std::memcpy(entry.key.data(), text.data(), n);
  std::memset(entry.key.data() + n, ' ', entry.key.size() - n);
}

namespace {

// Puts at each position i what was at position from[i] (a permutation of 0 .. n - 1) by
// following its cycles with room for one item, so large files and key arrays are reordered
// without a second copy: hold(i) keeps item i aside, move(to, from) moves one, put(i) puts
// the kept one at i.
template <class Index, class Hold, class Move, class Put>
void followCycles(const std::vector<Index>& from, Hold hold, Move move, Put put) {
  std::vector<bool> placed(from.size(), false);
  for (std::size_t start = 0; start < from.size(); ++start) {
    if (placed[start] || std::size_t(from[start]) == start) continue;
    hold(start);
    std::size_t at = start;
    for (;;) {
      placed[at] = true;
      const auto next = static_cast<std::size_t>(from[at]);
      if (next == start) {
        put(at);
        break;
      }
      move(at, next);
      at = next;
    }
  }
}

// A key as five numbers that compare as its bytes do (the last one padded with zeros, alike
// for every key), so a comparison is a few number comparisons instead of a byte loop.
using KeyWords = std::array<std::uint64_t, 5>;
static_assert(sizeof(KeyWords) >= sizeof(SortEntry::key));

KeyWords keyWords(const SortEntry& e) {
  KeyWords w{};
  for (std::size_t i = 0; i < e.key.size(); ++i)
    w[i / 8] |= std::uint64_t(static_cast<unsigned char>(e.key[i])) << (56 - 8 * (i % 8));
  return w;
}

// One gap pass of the insertion walk, done as a whole. The walk inserts each entry of a chain
// (positions s, s + g, s + 2g, ...) in front of every earlier one whose key is not smaller, so
// it leaves each chain ordered by key, with equal keys in the reverse of their order at the
// start of the pass. That is one counting sort by rank over the positions taken from the last
// to the first, dealt back out chain by chain. It never compares keys, so ties cost no more
// than anything else.
void gapPass(std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& spare,
             std::vector<std::uint32_t>& chainOf, const std::vector<std::uint32_t>& rank,
             const std::vector<std::uint32_t>& rankStart, std::vector<std::uint32_t>& cursor,
             std::vector<std::uint32_t>& next, std::size_t g) {
  const std::size_t n = order.size();
  cursor = rankStart;
  std::size_t chain = (n - 1) % g;
  for (std::size_t p = n; p-- > 0;) {
    const std::uint32_t id = order[p];
    const std::uint32_t slot = cursor[rank[id]]++;
    spare[slot] = id;
    chainOf[slot] = static_cast<std::uint32_t>(chain);
    chain = chain == 0 ? g - 1 : chain - 1;
  }
  next.resize(g);
  for (std::size_t c = 0; c < g; ++c) next[c] = static_cast<std::uint32_t>(c);
  for (std::size_t k = 0; k < n; ++k) {
    std::uint32_t& at = next[chainOf[k]];
    order[at] = spare[k];
    at += static_cast<std::uint32_t>(g);
  }
}

}  // namespace

void sortKeys(std::vector<SortEntry>& entries) {
  const std::size_t n = entries.size();
  if (n < 2) return;
  // The ranks of the keys.
  std::vector<KeyWords> words(n);
  for (std::size_t i = 0; i < n; ++i) words[i] = keyWords(entries[i]);
  std::vector<std::uint32_t> byKey(n);
  for (std::size_t i = 0; i < n; ++i) byKey[i] = static_cast<std::uint32_t>(i);
  std::sort(byKey.begin(), byKey.end(),
            [&](std::uint32_t a, std::uint32_t b) { return words[a] < words[b]; });
  std::vector<std::uint32_t> rank(n), rankStart{0};
  bool tiesShow = false;  // two entries of one key that differ in their record number
  std::uint32_t r = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const std::uint32_t a = byKey[i - 1], b = byKey[i];
    if (words[a] != words[b]) {
      ++r;
      rankStart.push_back(static_cast<std::uint32_t>(i));
    } else if (entries[a].record != entries[b].record) {
      tiesShow = true;
    }
    rank[b] = r;
  }

  std::vector<std::uint32_t> order;
  if (!tiesShow) {
    // Every entry of a key is like the others, so the passes can only end in key order.
    order = std::move(byKey);
  } else {
    order.resize(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> spare(n), chainOf(n), cursor, next;
    std::size_t g = 4;
    while (g < n) g *= 2;
    g -= 1;
    for (g /= 2; g >= 1; g /= 2)
      if (g < n) gapPass(order, spare, chainOf, rank, rankStart, cursor, next, g);
  }
  SortEntry held;
  followCycles(
      order, [&](std::size_t i) { held = entries[i]; },
      [&](std::size_t to, std::size_t from) { entries[to] = entries[from]; },
      [&](std::size_t i) { entries[i] = held; });
}

namespace {

std::string trim(std::string_view s) { return rt::trim(s); }

std::string_view field(std::string_view record, TextField f) {
  return record.substr(f.offset, f.width);
}

// A key built in place: texts joined, then cut at the key's width and blank padded.
class KeyText {
 public:
  explicit KeyText(SortEntry& entry) : key_(entry.key) {}
  KeyText& operator<<(std::string_view text) {
    const std::size_t n = std::min(text.size(), key_.size() - at_);
    if (n == 0) return *this;  // an empty view may have no data at all: memcpy must not see it
    std::memcpy(key_.data() + at_, text.data(), n);
    at_ += n;
    return *this;
  }
  // Str of a number: its digits, with a minus sign when negative.
  KeyText& number(long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return *this << std::string_view(digits, end - digits);
  }
  void finish() { std::memset(key_.data() + at_, ' ', key_.size() - at_); }

 private:
  std::array<char, 35>& key_;
  std::size_t at_ = 0;
};

std::int64_t storedInt(std::string_view record, std::size_t offset, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = width; i-- > 0;)
    v = (v << 8) | static_cast<unsigned char>(record[offset + i]);
  const std::uint64_t sign = std::uint64_t(1) << (8 * width - 1);
  return static_cast<std::int64_t>((v ^ sign) - sign);
}

// The per-file details of a transaction sort.
template <class Record>
struct TransactionSort {
  const char* label;
  const char* caption;
  std::string State::*fileName;
  std::int32_t State::*countMember;
  bool needsData;  // the file is first asked whether it holds anything
  char mark;
  // The key of a live record, from its stored bytes; false when the record gets no key (it
  // keeps the empty one).
  bool (*key)(std::string_view record, KeyText&);
};

// Moves the records of `bytes` so that the record at position i comes from position from[i].
template <class Index>
void permuteRecords(std::string& bytes, std::size_t length, const std::vector<Index>& from) {
  std::string held(length, '\0');
  char* base = bytes.data();
  followCycles(
      from, [&](std::size_t i) { std::memcpy(held.data(), base + i * length, length); },
      [&](std::size_t to, std::size_t from) {
        std::memcpy(base + to * length, base + from * length, length);
      },
      [&](std::size_t i) { std::memcpy(base + i * length, held.data(), length); });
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

// Sorts whole records of `bytes` in place and drops those marked for removal; a partial
// record at the end stays after the kept ones. Answers the records dropped.
template <class Record>
std::int64_t sortBytes(std::string& bytes, const TransactionSort<Record>& sort) {
  const std::size_t length = Record::kLength;
  const auto count = static_cast<std::int64_t>(bytes.size() / length);
  if (count < 2) {
    // A lone live record stays byte for byte; a lone marked one goes like any other.
    if (count == 1 && bytes[0] == kRemovalMark) {
      bytes.erase(0, length);
      return 1;
    }
    return 0;
  }

  std::vector<SortEntry> entries(count);
  std::int64_t dropped = 0;
  for (std::int64_t j = 0; j < count; ++j) {
    const std::string_view stored(bytes.data() + j * length, length);
    if (stored[0] == kRemovalMark) {
      ++dropped;
      continue;
    }
    entries[j].record = j + 1;
    KeyText key(entries[j]);
    if (sort.key(stored, key)) key.finish();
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
  return dropped;
}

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
    // A sort is a save: what an earlier save left unfinished is settled before it reads.
    const files::SaveScope scope({path});
    // A look that was refused (a link on the way) fails the sort, never passes the file over.
    if (sort.needsData && !(files::fileIsThere(path) && files::fileSize(path) > 0)) return true;
    std::string bytes;
    {
      files::RecordFile file(path, Record::kLength);  // made, empty, when missing
      bytes = files::readFile(file.path());
    }
    const auto count = static_cast<std::int64_t>(bytes.size() / Record::kLength);
    state.*sort.countMember = static_cast<std::int32_t>(count);
    if (count < 2 && !(count == 1 && bytes[0] == kRemovalMark)) return true;
    const std::int64_t dropped = sortBytes(bytes, sort);
    files::writeFileAtomic(path, bytes);
    state.ValidInput = static_cast<int>(dropped);
    return true;
  } catch (...) {
    bool ok = true;
    ShowError(host, ok);
    return false;
  }
}

const TransactionSort<TradingRecord> kTrading{
    "Sorting Transactions  -  WAIT",
    "Trading",
    &State::EquityFileName,
    &State::TradingRecordCount,
    false,
    '8',
    [](std::string_view r, KeyText& key) {
      using T = TradingRecord;
      const TextField date = field(r, T::kTransTypeField) == "Z" ? T::kSellDateField
                                                                 : T::kBuyDateField;
      key << rt::trimView(field(r, T::kCodeField)) << rt::trimView(field(r, date));
      key.number(storedInt(r, T::kTransNoOffset, 2));
      return true;
    }};

const TransactionSort<DividendRecord> kDividends{"Sorting Dividends  -  WAIT",
                                                 "Dividends",
                                                 &State::DividendFileName,
                                                 &State::DividendRecordCount,
                                                 false,
                                                 '8',
                                                 [](std::string_view r, KeyText& key) {
                                                   using D = DividendRecord;
                                                   key << rt::trimView(field(r, D::kCodeField))
                                                       << rt::trimView(field(r, D::kDivDateField))
                                                       << field(r, D::kDivTypeField);
                                                   return true;
                                                 }};

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
  for (auto t : types)
    if (type == t) return true;
  return false;
}

// The stored places of the option fields the key is made of.
namespace option_key {
constexpr TextField kType{15, 2}, kContractDate{7, 8}, kContractNo{33, 12},
    kOrigContractNo{109, 12}, kOrigOptCode{186, 6};
constexpr std::size_t kLinkNoOffset = 173;
}  // namespace option_key

const TransactionSort<OptionRecord> kOptions{
    "Sorting Options  -  WAIT",
    "Options",
    &State::OptionFileName,
    &State::OptionRecordCount,
    true,
    '7',
    [](std::string_view r, KeyText& key) {
      using namespace option_key;
      const std::string_view type = field(r, kType);
      const std::string_view code = rt::trimView(field(r, OptionRecord::kCodeField));
      const std::string_view date = rt::trimView(field(r, kContractDate));
      const long long link = storedInt(r, kLinkNoOffset, 2);
      if (isOneOf(type, {"CB", "PB", "WC", "WP"})) {
        key << code;
        key.number(link) << rt::trimView(field(r, kContractNo)) << "0" << type << date;
      } else if (isOneOf(type, {"BC", "BP"})) {
        key << rt::trimView(field(r, kOrigOptCode));
        key.number(link) << rt::trimView(field(r, kOrigContractNo)) << "1" << type << date;
      } else if (isOneOf(type,
                         {"CS", "PS", "CE", "PE", "EC", "EP", "CX", "PX", "WX", "OX", "oX"})) {
        key << code;
        key.number(link) << rt::trimView(field(r, kOrigContractNo)) << type << date;
      } else {
        return false;
      }
      return true;
    }};

const TransactionSort<DepositRecord> kDeposits{"Sorting DEPOSITS  -  WAIT",
                                               "Deposits",
                                               &State::DepositFileName,
                                               &State::DividendRecordCount,
                                               true,
                                               '8',
                                               [](std::string_view r, KeyText& key) {
                                                 using D = DepositRecord;
                                                 key << rt::trimView(field(r, D::kCodeField))
                                                     << rt::trimView(field(r, D::kTransDateField))
                                                     << field(r, D::kDepTypeField);
                                                 return true;
                                               }};

const TransactionSort<PropertyRecord> kProperty{
    "Sorting Property  -  WAIT",
    "Property",
    &State::PropertyFileName,
    &State::TradingRecordCount,
    true,
    '8',
    [](std::string_view r, KeyText& key) {
      using P = PropertyRecord;
      const std::string_view type = field(r, P::kProTypeField);
      key << rt::trimView(field(r, P::kCodeField));
      if (type == "R") {
        key << "R";
      } else {
        // The first three characters of the details as stored (three blanks when blank).
        key << type << field(r, P::kDetailsField).substr(0, 3);
      }
      key << rt::trimView(field(r, P::kTransDateField));
      return true;
    }};

}  // namespace

bool SortTrading(State& state, SortHost& host) { return runSort(state, host, kTrading); }
bool SortDividends(State& state, SortHost& host) { return runSort(state, host, kDividends); }
bool SortOptions(State& state, SortHost& host) { return runSort(state, host, kOptions); }
bool SortDeposits(State& state, SortHost& host) { return runSort(state, host, kDeposits); }
bool SortProperty(State& state, SortHost& host) { return runSort(state, host, kProperty); }

std::int64_t SortTradingBytes(std::string& bytes) { return sortBytes(bytes, kTrading); }
std::int64_t SortDividendBytes(std::string& bytes) { return sortBytes(bytes, kDividends); }
std::int64_t SortOptionBytes(std::string& bytes) { return sortBytes(bytes, kOptions); }
std::int64_t SortDepositBytes(std::string& bytes) { return sortBytes(bytes, kDeposits); }
std::int64_t SortPropertyBytes(std::string& bytes) { return sortBytes(bytes, kProperty); }

bool SortCashBookBytes(std::string& bytes) {
  const std::size_t length = CashBookLine::kLength;
  const auto count = static_cast<std::int64_t>(bytes.size() / length);
  if (count < 2) return false;

  using C = CashBookLine;
  std::vector<SortEntry> entries(count);
  for (std::int64_t j = 0; j < count; ++j) {
    const std::string_view stored(bytes.data() + j * length, length);
    const std::int64_t account = storedInt(stored, C::kAccountOffset, 4);
    entries[j].record = j + 1;
    KeyText key(entries[j]);
    if (account >= 0 && account <= 999) {
      const char digits[3] = {char('0' + account / 100), char('0' + account / 10 % 10),
                              char('0' + account % 10)};
      key << std::string_view(digits, 3);
    } else {
      key << rt::format(static_cast<std::int32_t>(account), "000");
    }
    key << field(stored, C::kTransDateField);
    key.finish();
  }
  sortKeys(entries);

  // Every field stays as stored but the reconciled mark and the balance.
  std::vector<std::int64_t> from;
  from.reserve(count);
  for (const auto& entry : entries) from.push_back(entry.record - 1);
  std::string sorted = bytes;
  permuteRecords(sorted, length, from);
  rt::Currency balance;
  std::int64_t previousAccount = 0;
  for (std::int64_t j = 0; j < count; ++j) {
    char* line = sorted.data() + j * length;
    const std::string_view stored(line, length);
    if (field(stored, C::kReconciledField) != "Y") line[C::kReconciledField.offset] = ' ';
    const std::int64_t account = storedInt(stored, C::kAccountOffset, 4);
    const auto amount = rt::Currency::fromRaw(storedInt(stored, C::kAmountOffset, 8));
    // A balance the reconciliation and the valuation would call damaged is never stored.
    if (!SoundAmount(amount)) throw AmountPastLimit();
    balance = account == previousAccount ? balance + amount : amount;
    if (!SoundAmount(balance)) throw AmountPastLimit();
    previousAccount = account;
    auto raw = static_cast<std::uint64_t>(balance.raw());
    for (std::size_t i = 0; i < 8; ++i, raw >>= 8)
      line[C::kBalanceOffset + i] = static_cast<char>(raw & 0xFF);
  }
  bytes = std::move(sorted);
  return true;
}

void SortCashBook(State& state, SortHost& host) {
  struct Pointer {
    SortHost& host;
    ~Pointer() { host.defaultPointer(); }
  } pointer{host};
  host.busyPointer();
  const std::string portfolio = trim(state.CurrentPortfolio);
  if (portfolio.empty()) return;  // never a cash book named ".CB" for no portfolio
  const std::string path = state.PortfolioDataFolder + portfolio + ".CB";
  const files::SaveScope scope({path});

  std::string bytes;
  {
    files::RecordFile file(path, CashBookLine::kLength);  // made, empty, when missing
    bytes = files::readFile(file.path());
  }
  if (SortCashBookBytes(bytes))
    files::writeFileAtomic(path, bytes);  // a partial line at the end stays as it was
}

namespace {

// Reorders a codes list by its trimmed code (blank codes dropped) and writes it back; `tidy`
// gives each kept record its written form. A list of fewer than `minimum` records is left as
// it is.
template <class Record>
bool sortCodesBytes(std::string& bytes, std::int64_t minimum, void (*tidy)(Record&)) {
  const std::size_t length = Record::kLength;
  const auto count = static_cast<std::int64_t>(bytes.size() / length);
  if (count < minimum) return false;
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
  bytes = std::move(sorted);
  return true;
}

template <class Record>
void sortCodesList(const SharedList& list, std::int64_t minimum, void (*tidy)(Record&)) {
  // The list is shared: it is read, sorted and written under its lock, so no other copy's save
  // comes between and none is written over. A missing list is made, empty.
  list.update([&](std::string& bytes) {
    const bool missing = !files::fileIsThere(list.path());
    return sortCodesBytes<Record>(bytes, minimum, tidy) || missing;
  });
}

void tidyASXCode(ASXCodeRecord& r) { r.IndClass = rt::formatText(r.IndClass, "000"); }
void tidyMiscCode(MisCodeRecord&) {}

}  // namespace

bool SortASXCodes(State& state, SortHost& host) {
  host.busyPointer();
  try {
    sortCodesList<ASXCodeRecord>(SharedList::AsxCodes(state), 1, tidyASXCode);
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
  sortCodesList<MisCodeRecord>(SharedList::MiscCodes(state), 2, tidyMiscCode);
  host.defaultPointer();
}

bool SortASXCodesBytes(std::string& bytes) {
  return sortCodesBytes<ASXCodeRecord>(bytes, 1, tidyASXCode);
}

bool SortMiscCodesBytes(std::string& bytes) {
  return sortCodesBytes<MisCodeRecord>(bytes, 2, tidyMiscCode);
}

}  // namespace core
