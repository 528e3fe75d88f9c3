#pragma once
// Lookups of one value in a shared file: a code's name and industry class in the ASX codes
// list, an industry class's name, the units of a code the open portfolio holds, and a code's
// price in a market value file. Each scans its file from the top and stops at the first match.
//
// A loop that looks up many codes uses the forms below them instead, which read their file
// once into a map and then answer exactly as the scanning forms would for that file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/currency.h"

namespace core {

struct State;

namespace detail {
// A map from text to a value for the read-once lookups, answered from flat arrays rather than
// a node per entry: a loop of lookups then touches two places in memory for each, which is
// what keeps it within a few times of reading the file it came from.
template <class Value>
class TextMap {
 public:
  const Value* find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[probe(Probe(key))];
    return slot.hash == 0 ? nullptr : &entries_[slot.entry].value;
  }
  // Room for `count` keys before the map grows.
  void reserve(std::size_t count) {
    entries_.reserve(count);
    std::size_t size = slots_.empty() ? 64 : slots_.size();
    while (size < count * 2) size *= 2;
    if (size > slots_.size()) rehash(size);
  }
  // The key's value, made as Value{} when the key is new (`added`); an existing key keeps its
  // own, so the first of a key wins.
  std::pair<Value&, bool> insert(std::string_view key) {
    if ((entries_.size() + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 64 : slots_.size() * 2);
    const Probe p(key);
    Slot& slot = slots_[probe(p)];
    if (slot.hash != 0) return {entries_[slot.entry].value, false};
    slot = {p.hash, p.head, key.size(), entries_.size()};
    entries_.push_back({key.size() > 8 ? std::string(key) : std::string(), Value{}});
    return {entries_.back().value, true};
  }

 private:
  // A slot holds the key's first eight characters too, so a short key (every code) is found
  // or passed over without reading its entry, and the entry read is that of the value alone.
  struct Slot {
    std::uint64_t hash = 0;  // never 0 for a key: 0 marks an empty slot
    std::uint64_t head = 0;  // the first eight characters, as in Probe
    std::size_t length = 0;
    std::size_t entry = 0;
  };
  struct Entry {
    std::string key;  // only a key longer than its slot's head, which alone needs it
    Value value;
  };
  // The key with its head and hash: eight characters at a time, each word mixed by one
  // multiplication, since codes are short and a lookup in a loop is mostly this. The high
  // bits are folded down since the low ones pick the slot.
  struct Probe {
    std::string_view key;
    std::uint64_t head = 0, hash = 0;
    explicit Probe(std::string_view k) : key(k) {
      constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
      std::uint64_t h = kOdd ^ key.size(), word = 0;
      std::size_t i = 0;
      for (; i < key.size(); ++i) {
        word |= std::uint64_t(static_cast<unsigned char>(key[i])) << (8 * (i % 8));
        if (i % 8 == 7) {
          if (i == 7) head = word;
          h = (h ^ word) * kOdd;
          h ^= h >> 32;
          word = 0;
        }
      }
      if (key.size() < 8) head = word;
      h = (h ^ word) * kOdd;
      h ^= h >> 32;
      hash = h | 1;
    }
  };
  // The slot holding the key, or the empty one where it would go.
  std::size_t probe(const Probe& p) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = p.hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.hash == 0) return at;
      if (slot.hash == p.hash && slot.head == p.head && slot.length == p.key.size() &&
          (slot.length <= 8 || restMatches(entries_[slot.entry].key, p.key)))
        return at;
    }
  }
  // Past the head, compared here rather than by a call to memcmp, which costs more than the
  // few characters left.
  static bool restMatches(std::string_view held, std::string_view key) {
    for (std::size_t i = 8; i < key.size(); ++i)
      if (held[i] != key[i]) return false;
    return true;
  }
  void rehash(std::size_t size) {
    std::vector<Slot> bigger(size);
    for (const Slot& slot : slots_) {
      if (slot.hash == 0) continue;
      std::size_t at = slot.hash & (bigger.size() - 1);
      while (bigger[at].hash != 0) at = (at + 1) & (bigger.size() - 1);
      bigger[at] = slot;
    }
    slots_ = std::move(bigger);
  }
  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::vector<Entry> entries_;
};
}  // namespace detail

// The trimmed name of the first record whose trimmed code equals the trimmed code (exact
// case); empty when there is none or the list is missing. A list whose look or read was refused
// (another account's link, a folder in its place) throws rt::Error: it is no list without it.
std::string FindCompanyName(const State& state, std::string_view code);
// The class of that record through the pattern "000"; empty when the code is blank or not
// listed. Failures throw rt::Error.
std::string IndustryClass(const State& state, std::string_view code);
// For the first record whose code, upper-cased and trimmed, equals the trimmed code: its name
// and class as stored (30 and 3 characters, blanks included). Without one both keep what the
// caller gave them. Failures throw rt::Error.
void CodeDetails(const State& state, std::string_view code, std::string& name,
                 std::string& industryClass);
// The name of a class number in "IndClass.dat" of the program folder, compared as text
// without regard to case ("5" does not find "005"); "unknown" when the file, the class or its
// name is missing. Failures reading the file throw rt::Error.
std::string IndustryClassName(const State& state, std::string_view classCode);
// The units of the code held in the open portfolio's trading file: the held parcels (types
// B, 1, 2, 3, with units, not marked off "X"), the total taken to a whole number (halves to
// even) after each addition. 0 for a blank code or a missing file; a file that cannot be read
// and a total past the money range throw rt::Error. With `heldOn` (yyyymmdd as a number) only the parcels bought by that day count: a sale
// cannot take a parcel bought after it.
std::int64_t UnitsHeld(const State& state, std::string_view code,
                       std::optional<long> heldOn = std::nullopt);
// The ASX codes list read once (made, empty, when missing); failures reading it throw rt::Error.
class CodesList {
 public:
  explicit CodesList(const State& state);
  std::string FindCompanyName(std::string_view code) const;
  // The same name where the list holds it, for a report that copies it into many rows.
  std::string_view CompanyName(std::string_view code) const;
  // The name of that record as stored, its 30 characters blanks and all; empty without one.
  std::string_view StoredName(std::string_view code) const;
  std::string IndustryClass(std::string_view code) const;
  void CodeDetails(std::string_view code, std::string& name, std::string& industryClass) const;

 private:
  struct Entry {
    std::string name, industryClass;  // as stored
  };
  detail::TextMap<Entry> byCode_;       // trimmed code as stored
  detail::TextMap<Entry> byUpperCode_;  // trimmed upper-cased code
};

// The units held of every code of the open portfolio's trading file, read once; a failure
// to read it and a total past the money range throw rt::Error.
class Holdings {
 public:
  explicit Holdings(const State& state);
  std::int64_t UnitsHeld(std::string_view code) const;

 private:
  detail::TextMap<rt::Currency> units_;  // trimmed upper-cased code
};

// The prices of one market value file, read once; a line it cannot take keeps the prices read
// before it. A look or read of the file refused throws rt::Error.
class MarketValues {
 public:
  MarketValues(const State& state, std::string_view mvFileName);
  double PriceFromMVFile(std::string_view code) const;
  // The file lists the code (its price may still be 0), which a report needs to tell a code
  // left out of the file from one priced at nothing.
  bool contains(std::string_view code) const;

 private:
  detail::TextMap<double> prices_;  // trimmed upper-cased code
};

}  // namespace core
