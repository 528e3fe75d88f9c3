#include "framework/cpi.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/files/record_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

std::string indexFilePath(const core::State& state) { return state.SystemFolder + "Indexnos.dat"; }

// The quarter of the year from the month characters of a key ("01".."03" is 1).
int quarterOf(std::string_view key) {
  if (key.size() < 6) return 0;
  const std::string_view month = key.substr(4, 2);
  const int m = (month[0] - '0') * 10 + (month[1] - '0');
  return (m + 2) / 3;
}

}  // namespace

IndexNumbers::IndexNumbers(std::vector<Entry> entries) : entries_(std::move(entries)) {
  for (std::size_t i = 1; i < entries_.size() && ascending_; ++i)
    ascending_ = rt::compareBinary(entries_[i - 1].key, entries_[i].key) <= 0;
}

IndexNumbers IndexNumbers::read(const core::State& state) {
  const std::string path = indexFilePath(state);
  const std::string bytes = core::ReadIfPresent(path);
  const std::size_t count = bytes.size() / core::IndexNumberRecord::kLength;
  std::vector<Entry> entries;
  entries.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    const auto record = core::IndexNumberRecord::read(std::string_view(bytes).substr(
        n * core::IndexNumberRecord::kLength, core::IndexNumberRecord::kLength));
    // A quarter date that is blank or no date keeps its place in the table (the walk passes over
    // the first entry whatever it holds) with a key before every date, so no date finds it.
    const auto date = rt::parseDate(record.QuarterDate);
    entries.push_back({date ? rt::toKey(*date) : std::string(), record.IndexNumber});
  }
  return IndexNumbers(std::move(entries));
}

const IndexNumbers& IndexNumbers::cached(const core::State& state) {
  static std::mutex guard;
  static std::optional<std::pair<std::string, files::FileStamp>> stamp;
  static IndexNumbers table;
  std::lock_guard lock(guard);
  const std::string path = indexFilePath(state);
  auto now = std::make_pair(path, files::fileStamp(path));
  if (!stamp || *stamp != now) {
    stamp.reset();
    table = now.second.exists ? read(state) : IndexNumbers{};
    stamp = std::move(now);
  }
  return table;
}

bool IndexNumbers::find(std::string_view dateKey, float& index) const {
  index = 0;
  std::size_t first = 0;
  if (ascending_) {
    // Every entry before the first on or after the date would be passed over by the walk.
    first = static_cast<std::size_t>(
        std::partition_point(
            entries_.begin(), entries_.end(),
            [&](const Entry& e) { return rt::compareBinary(e.key, dateKey) < 0; }) -
        entries_.begin());
  }
  for (std::size_t i = first; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (rt::compareBinary(e.key, dateKey) < 0) continue;
    // The first record answers for its own quarter as every other does: the year is compared
    // too, so a date long before the series finds nothing there.
    if (quarterOf(e.key) != quarterOf(dateKey) || rt::left(e.key, 4) != rt::left(dateKey, 4))
      return false;
    index = e.index;
    return true;
  }
  return false;
}

void LookupIndexNo(core::State& state, std::string_view dateKey, float& index, bool& found) {
  index = 0;
  found = false;
  const IndexNumbers& table = IndexNumbers::cached(state);
  if (table.empty()) return;
  state.CpiIndex = 0;
  found = table.find(dateKey, index);
  if (found) state.CpiIndex = index;
}

}  // namespace reports
