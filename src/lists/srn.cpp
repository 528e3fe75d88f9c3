/*
 * Turns the list's 48-byte records into rows and back, sorts the rows, and copies their numbers
 * into the trading file. Every list record, read or written, passes through the one layout, so
 * both directions agree on the field positions. The state supplies the paths and the spare bytes;
 * nothing is kept here between calls.
 */
#include "lists/srn.h"

#include "core/records.h"
#include "core/shared_lists.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/files/record_layout.h"
#include "platform/runtime/strings.h"

namespace lists {

namespace {
constexpr std::size_t kCertWidth = 12;

// The fields fill the record without a gap: 6 + 13 + 29 = 48.
constexpr files::RecordLayout kSrnLayout{
    SrnRecord::kLength,
    files::text(&SrnRecord::Code, 0, 6),
    files::text(&SrnRecord::Srn, 6, 13),
    files::bytes(&SrnRecord::Spare, 19, 29),
};

// A row with only a code or only a number is not blank, so saving and sorting keep it.
bool blankRow(const SrnRow& row) { return rt::trim(row.code).empty() && rt::trim(row.srn).empty(); }
}  // namespace

SrnRecord SrnRecord::read(std::string_view bytes) { return kSrnLayout.read(bytes); }

std::string SrnRecord::write() const { return kSrnLayout.write(*this); }

std::string SrnFilePath(const core::State& state) { return core::SharedList::Srn(state).path(); }

std::vector<SrnRow> ReadSrnList(const std::string& path, std::vector<std::string>* spares) {
  files::RecordFile file(path, SrnRecord::kLength);
  std::vector<SrnRow> rows;
  const auto n = file.count();
  rows.reserve(static_cast<std::size_t>(n));
  for (std::int64_t k = 1; k <= n; ++k) {
    const auto rec = SrnRecord::read(file.read(k));
    rows.push_back({rt::upper(rt::trim(rec.Code)), rt::upper(rt::trim(rec.Srn))});
    if (spares) spares->push_back(rec.Spare);
  }
  return rows;
}

std::string SrnSpareOf(std::string_view bytes, std::size_t k) {
  // k must be at least 1: the subtraction is unsigned, and 0 would wrap to an offset at which
  // substr throws.
  return SrnRecord::read(bytes.substr((k - 1) * SrnRecord::kLength, SrnRecord::kLength)).Spare;
}

std::vector<SrnRow> SrnRows(std::string_view bytes) {
  std::vector<SrnRow> rows;
  rows.reserve(bytes.size() / SrnRecord::kLength);
  // The bound leaves out a short tail: 100 bytes give records at 0 and 48, and at 96 the loop
  // stops.
  for (std::size_t at = 0; at + SrnRecord::kLength <= bytes.size(); at += SrnRecord::kLength) {
    const auto rec = SrnRecord::read(bytes.substr(at, SrnRecord::kLength));
    rows.push_back({rt::upper(rt::trim(rec.Code)), rt::upper(rt::trim(rec.Srn))});
  }
  return rows;
}

std::string SrnFileBytes(const std::vector<SrnRow>& rows, std::string_view spare) {
  std::string bytes;
  for (const auto& row : rows) {
    // Skipped rows leave no gap, so a record's number in the file can be lower than its row's.
    if (blankRow(row)) continue;
    SrnRecord rec;
    rec.Code = rt::upper(rt::trim(row.code));
    rec.Srn = rt::trim(row.srn);
    rec.Spare = spare;
    bytes += rec.write();
  }
  return bytes;
}

void WriteSrnList(const core::State& state, const std::vector<SrnRow>& rows) {
  core::SharedList::Srn(state).update([&](std::string& bytes) {
    bytes = SrnFileBytes(rows, state.SrnSpare);
    return true;
  });
}

std::vector<SrnRow> SortSrnRows(const std::vector<SrnRow>& rows) {
  std::vector<SrnRow> kept;
  std::vector<core::SortEntry> entries;
  for (const auto& row : rows) {
    if (blankRow(row)) continue;
    kept.push_back({rt::upper(row.code), row.srn});
    core::SortEntry e;
    // Counts from 1 among the kept rows, not the given ones: with A, blank, B, row B gets 2. The
    // lookup after the sort takes the 1 off again.
    e.record = static_cast<std::int64_t>(kept.size());
    core::setKey(e, kept.back().code);
    entries.push_back(e);
  }
  core::sortKeys(entries);
  std::vector<SrnRow> sorted;
  sorted.reserve(kept.size());
  for (const auto& e : entries) sorted.push_back(kept[static_cast<std::size_t>(e.record - 1)]);
  return sorted;
}

bool AddSrnToTrading(core::State& state, const std::vector<SrnRow>& rows) {
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  if (!files::fileIsThere(path)) return false;
  std::string bytes = files::readFile(path);
  const std::size_t length = core::TradingRecord::kLength;
  // Bytes beyond the last whole record are not counted, but stay in the buffer and are written
  // back as they were.
  const auto count = static_cast<std::int64_t>(bytes.size() / length);
  state.TradingRecordCount = static_cast<std::int32_t>(count);
  bool changed = false;
  for (std::int64_t r = 0; r < count; ++r) {
    const std::string_view record(bytes.data() + r * length, length);
    auto rec = core::TradingRecord::read(record);
    const std::string key = rt::upper(rt::trim(rec.Code));
    const SrnRow* match = nullptr;
    // The search ends at the first row with the code even if its number is blank; a later row with
    // the same code is not tried.
    for (const auto& row : rows) {
      if (rt::upper(rt::trim(row.code)) == key) {
        match = &row;
        break;
      }
    }
    if (!match) continue;
    const std::string srn = rt::trim(match->srn);
    if (srn.empty()) continue;
    rec.CertNo = rt::pad(srn, kCertWidth);
    const std::string updated = rec.write();
    if (updated != record) {
      bytes.replace(static_cast<std::size_t>(r) * length, length, updated);
      changed = true;
    }
  }
  if (changed) files::writeFileAtomic(path, bytes);
  // True says that the trading file was there, not that a record changed.
  return true;
}

}  // namespace lists
