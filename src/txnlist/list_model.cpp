/*
 * Keeps the records behind a list's rows as one string of fixed-length records, addressed by
 * 1-based number, with the cells edited since. Two states matter: the working bytes the rows refer
 * to, and the list as last saved, which is split off at the first refresh and linked back through
 * origins_. A load starts both afresh, a refresh replaces only the working bytes, a move shortens
 * only the saved list, and a save brings the two together again.
 */
#include "txnlist/list_model.h"

#include <algorithm>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"

namespace txnlist {

std::int64_t DateNumber(std::string_view key) {
  std::int64_t n = 0;
  std::size_t i = 0;
  while (i < key.size() && key[i] == ' ') ++i;
  // Stops at the first character that is no digit, so "2025-03" reads 2025; 18 digits at most keep
  // the number within 64 bits.
  for (int digits = 0; i < key.size() && key[i] >= '0' && key[i] <= '9' && digits < 18;
       ++i, ++digits)
    n = n * 10 + (key[i] - '0');
  return n;
}

ListFilter FilterFromState(const core::State& state) {
  ListFilter f;
  f.allTransactions = state.AllTransactions;
  f.startText = state.ReportStartDate;
  f.endText = state.ReportEndDate;
  f.start = DateNumber(state.ReportStartDate);
  f.end = DateNumber(state.ReportEndDate);
  f.oneCode = state.SelectedCodeOnly;
  f.code = rt::trim(state.SelectedCode);
  return f;
}

std::size_t ListModel::recordLength() const {
  return kind_ == ListKind::Trading ? core::TradingRecord::kLength : core::DividendRecord::kLength;
}

void ListModel::reset(std::string bytes) {
  bytes_ = std::move(bytes);
  saved_.reset();
  origins_.clear();
  edited_.clear();
  dates_.clear();
  keyEdited_ = false;
}

void ListModel::reset(std::string bytes, std::vector<std::int64_t> origins) {
  // Only the first refresh after a load sets the saved list aside, and it must do so before bytes_
  // is overwritten; later refreshes leave it alone, so origins always count records of the saved
  // list.
  if (!saved_) saved_ = std::make_shared<const std::string>(std::move(bytes_));
  bytes_ = std::move(bytes);
  origins_ = std::move(origins);
  edited_.clear();
  dates_.clear();
}

std::int64_t ListModel::savedRecord(std::int64_t record) const {
  if (record < 1 || record > records()) return 0;
  // Until a refresh, move or save splits the two, record n is its own source.
  if (!saved_) return record;
  return record <= static_cast<std::int64_t>(origins_.size())
             ? origins_[static_cast<std::size_t>(record - 1)]
             : 0;
}

std::string ListModel::savedWithout(const std::set<std::int64_t>& savedRecords) const {
  const std::string& saved = saved_ ? *saved_ : bytes_;
  const std::size_t len = recordLength();
  const std::size_t whole = saved.size() / len;
  std::string out;
  out.reserve(saved.size());
  for (std::size_t n = 1; n <= whole; ++n)
    if (savedRecords.count(static_cast<std::int64_t>(n)) == 0)
      out.append(saved, (n - 1) * len, len);
  // The bytes after the last whole record belong to no record and are carried over unchanged.
  out.append(saved, whole * len, std::string::npos);
  return out;
}

void ListModel::forgetSaved(const std::set<std::int64_t>& savedRecords) {
  const std::vector<std::int64_t> gone(savedRecords.begin(), savedRecords.end());
  // Worked out before saved_ and origins_ change, since savedRecord and savedWithout still read
  // the old ones. An origin drops by the number of removed records before it: with 2 and 5 gone, 4
  // becomes 3, 6 becomes 4 and 5 becomes 0.
  std::vector<std::int64_t> origins(static_cast<std::size_t>(records()));
  for (std::size_t i = 0; i < origins.size(); ++i) {
    const std::int64_t o = savedRecord(static_cast<std::int64_t>(i) + 1);
    const auto at = std::lower_bound(gone.begin(), gone.end(), o);
    origins[i] = o == 0 || (at != gone.end() && *at == o) ? 0 : o - (at - gone.begin());
  }
  saved_ = std::make_shared<const std::string>(savedWithout(savedRecords));
  origins_ = std::move(origins);
}

// With items {3, 1}, record 3 takes the first record written and record 1 the second, while record
// 2 keeps its bytes but gets origin 0. The replacement has the same length, so no other record
// shifts.
void ListModel::savedAs(std::string bytes, const std::vector<std::int64_t>& items) {
  const std::size_t len = recordLength();
  std::vector<std::int64_t> origins(static_cast<std::size_t>(records()), 0);
  for (std::size_t k = 0; k < items.size() && (k + 1) * len <= bytes.size(); ++k) {
    const std::int64_t item = items[k];
    if (item < 1 || item > records()) continue;
    bytes_.replace(static_cast<std::size_t>(item - 1) * len, len, bytes, k * len, len);
    origins[static_cast<std::size_t>(item - 1)] = static_cast<std::int64_t>(k) + 1;
  }
  // bytes is moved from only here, after the loop has copied out of it.
  saved_ = std::make_shared<const std::string>(std::move(bytes));
  origins_ = std::move(origins);
  // Each edit is in its record now.
  edited_.clear();
  dates_.clear();
  keyEdited_ = false;
}

std::int64_t ListModel::records() const {
  return static_cast<std::int64_t>(bytes_.size() / recordLength());
}

// The view points into bytes_, so use it before the next reset or savedAs.
std::string_view ListModel::source(std::int64_t record) const {
  if (record < 1 || record > records()) throw rt::Error(9, "Subscript out of range");
  const std::size_t len = recordLength();
  return std::string_view(bytes_).substr(static_cast<std::size_t>(record - 1) * len, len);
}

std::string_view ListModel::trailing() const {
  return std::string_view(bytes_).substr(static_cast<std::size_t>(records()) * recordLength());
}

void ListModel::markEdited(std::int64_t record, int col) {
  if (record < 1 || col < 2 || col > columns()) return;
  edited_.insert({record, col});
  // Column 1 holds the item and is never marked. keyEdited_ stays set through a refresh and is
  // cleared only by a load or a save.
  const bool key = kind_ == ListKind::Trading ? (col >= 2 && col <= 5) || col == 21
                                              : col >= 2 && col <= 4;
  if (key) keyEdited_ = true;
}

bool ListModel::edited(std::int64_t record, int col) const {
  return edited_.count({record, col}) != 0;
}

void ListModel::rememberDate(std::int64_t record, int col, std::string shown, std::string key) {
  markEdited(record, col);
  dates_[{record, col}] = {std::move(shown), std::move(key)};
}

const std::string* ListModel::rememberedDate(std::int64_t record, int col,
                                             const std::string& shown) const {
  const auto it = dates_.find({record, col});
  // A cell retyped since shows other text, so its old key no longer applies.
  if (it == dates_.end() || it->second.first != shown) return nullptr;
  return &it->second.second;
}

std::int64_t ItemOf(const ui::Grid& grid, int row) {
  if (row < 1 || row > grid.maxRow()) return 0;
  const std::string item = rt::trim(grid.textRC(row, 1));
  if (item.empty()) return 0;
  std::int64_t n = 0;
  for (char c : item) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    // Checked at each digit, so the next multiplication by ten cannot overflow.
    if (n > (std::int64_t{1} << 50)) return 0;
  }
  return n;
}

}  // namespace txnlist
