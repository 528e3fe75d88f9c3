#pragma once
// The CPI index numbers of "Indexnos.dat" and the lookup of the index number of a date's
// quarter.
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}

namespace reports {

// The index numbers file read once, in file order, each quarter date turned into its key
// "yyyymmdd". A missing file reads as empty and is not created; a look refused throws.
class IndexNumbers {
 public:
  struct Entry {
    std::string key;
    float index = 0;
  };
  IndexNumbers() = default;
  explicit IndexNumbers(std::vector<Entry> entries);
  // Reads "Indexnos.dat" of the program folder; a quarter date that is no date throws
  // rt::Error 13, other read failures their own rt::Error.
  static IndexNumbers read(const core::State& state);
  // The same table, read again only when the file has changed since the last call (another
  // file, size or time), so a run of lookups reads it once and an edit is seen at the next.
  static const IndexNumbers& cached(const core::State& state);

  bool empty() const { return entries_.empty(); }
  // The index number of the quarter holding `dateKey`: the first entry on or after the date,
  // when it ends the same quarter of the same year (so a gap in the series never answers with
  // another year's number). 0 and false otherwise.
  bool find(std::string_view dateKey, float& index) const;

 private:
  std::vector<Entry> entries_;
  bool ascending_ = true;  // keys in order: the first on or after a date can be bisected
};

// Looks up the date's index number in the file as it is now: `index` 0 and `found` false when
// there is none. The result is also left in state.CpiIndex, which becomes 0 when the file has
// records but no match, and stays as it was when the file is missing or empty.
void LookupIndexNo(core::State& state, std::string_view dateKey, float& index, bool& found);

}  // namespace reports
