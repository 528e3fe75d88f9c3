#include "upkeep/index_numbers.h"

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace upkeep {

namespace {

std::string datPath(const std::string& folder) { return folder + "Indexnos.dat"; }
std::string bakPath(const std::string& folder) { return folder + "Indexnos.bak"; }
std::string datPath(const core::State& state) { return datPath(state.SystemFolder); }

// A text that is no date is shown as it stands, as the grid's format leaves it.
std::string shownDate(std::string_view text) {
  const auto date = rt::parseDate(text);
  return date ? core::ShortDate(*date) : std::string(text);
}

bool blankRow(const IndexRow& row) {
  return rt::trim(row.date).empty() && rt::trim(row.index).empty();
}

}  // namespace

std::vector<IndexRow> IndexRowsFromBytes(std::string_view bytes) {
  constexpr std::size_t kLength = core::IndexNumberRecord::kLength;
  std::vector<IndexRow> rows;
  rows.reserve(bytes.size() / kLength);
  for (std::size_t at = 0; at + kLength <= bytes.size(); at += kLength) {
    const auto record = core::IndexNumberRecord::read(bytes.substr(at, kLength));
    rows.push_back(
        {rt::trim(shownDate(record.QuarterDate)), rt::formatSingle(record.IndexNumber, "##0.0")});
  }
  return rows;
}

std::string IndexBytesFromRows(const std::vector<IndexRow>& rows) {
  std::string bytes;
  for (const IndexRow& row : rows) {
    if (blankRow(row)) continue;
    core::IndexNumberRecord record;
    record.QuarterDate = row.date;
    record.IndexNumber = static_cast<float>(rt::val(row.index));
    bytes += record.write();
  }
  return bytes;
}

std::vector<IndexRow> ListIndexNos(const core::State& state) {
  const std::string path = datPath(state);
  return IndexRowsFromBytes(core::ReadIfPresent(path));
}

void SaveIndexNos(const core::State& state, const std::vector<IndexRow>& rows) {
  SaveIndexNos(state.SystemFolder, rows);
}

void SaveIndexNos(const std::string& systemFolder, const std::vector<IndexRow>& rows) {
  // Writes beyond one portfolio (the index numbers are every portfolio's): no bound of a window's
  // save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  const std::string path = datPath(systemFolder);
  const files::SaveScope scope({path, bakPath(systemFolder)});
  std::vector<files::FileBytes> batch;
  // One batch: a folder that refuses the new list also keeps the old backup. A look at the list
  // that was refused fails the save, never passes the backup over.
  if (files::fileIsThere(path)) batch.push_back({bakPath(systemFolder), files::readFile(path)});
  batch.push_back({path, IndexBytesFromRows(rows)});
  files::writeFilesAtomic(batch);
}

std::vector<IndexRow> SortINums(const std::vector<IndexRow>& rows) {
  if (rows.size() < 2) return rows;
  std::vector<IndexRow> kept;
  std::vector<core::SortEntry> entries;
  for (const IndexRow& row : rows) {
    IndexRow shown{shownDate(row.date), row.index};
    if (blankRow(shown)) continue;
    core::SortEntry entry;
    entry.record = static_cast<std::int64_t>(kept.size()) + 1;
    if (auto date = rt::parseDate(shown.date)) {
      if (date->year() < 1940)
        *date = rt::dateSerial(2000 + date->year() % 100, date->month(), date->day());
      core::setKey(entry, rt::toKey(*date));
    }
    entries.push_back(entry);
    kept.push_back(std::move(shown));
  }
  core::sortKeys(entries);
  std::vector<IndexRow> sorted;
  sorted.reserve(kept.size());
  for (const core::SortEntry& entry : entries)
    sorted.push_back(kept[static_cast<std::size_t>(entry.record - 1)]);
  return sorted;
}

bool FormatIndexDate(std::string_view typed, std::string& shown) {
  const auto date = rt::parseDate(typed);
  if (!date) return false;
  shown = core::ShortDate(*date);
  return true;
}

bool FormatIndexNumber(std::string_view typed, std::string& shown) {
  // The index is stored single precision: a number past it is refused as letters are.
  const auto number = core::TypedNumber(typed, core::NumberField::Single);
  if (!number) return false;
  shown = rt::format(*number, "##0.0");
  return true;
}

}  // namespace upkeep
