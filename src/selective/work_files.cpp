#include "selective/work_files.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/filetests.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "selective/list_run.h"
#include "services/boxes.h"
#include "services/system.h"

namespace selective {

namespace {

constexpr core::TextField kBrokerField{214, 6};

std::string_view field(std::string_view record, core::TextField f) {
  return record.substr(f.offset, f.width);
}

std::int16_t transNo(std::string_view record) {
  const auto lo = static_cast<unsigned char>(record[core::TradingRecord::kTransNoOffset]);
  const auto hi = static_cast<unsigned char>(record[core::TradingRecord::kTransNoOffset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// The stored record with the three fields a work record replaces.
void markWorkRecord(std::string& out, std::string_view record, core::TextField code,
                    core::TextField mark, core::TextField spare) {
  const std::size_t at = out.size();
  out.append(record);
  const std::string upper = rt::upper(field(record, code));
  out.replace(at + code.offset, code.width, upper);
  out[at + mark.offset] = '8';
  out.replace(at + spare.offset, spare.width, std::string(spare.width, ' '));
}

// The entries in sorted order, record numbers from 1; an entry left at record 0 stands for a
// record left out and takes part in the walk as the sort always had it, then writes nothing.
template <class MakeRecord>
std::string walk(std::string_view source, std::size_t length, std::vector<core::SortEntry>& table,
                 MakeRecord make) {
  core::sortKeys(table);
  std::string out;
  out.reserve(table.size() * length);
  for (const core::SortEntry& e : table)
    if (e.record != 0)
      make(out, source.substr(static_cast<std::size_t>(e.record - 1) * length, length));
  return out;
}

// Shows the pointer and, when the progress box is up, its text: the sorts never open it.
void busy(ListRun& run, const char* text) {
  run.sys.app.setMousePointer(ui::vbHourglass);
  if (auto* box = run.sys.app.find<services::TaskBox>()) {
    box->Label1.setCaption(text);
    box->Label1.Refresh();
  }
}

// Reads the source (missing reads as empty, and is not created), counts its whole records,
// and writes the work file, empty when the source holds none.
template <class Count, class Make>
void buildWorkFile(ListRun& run, const std::string& fileName, std::size_t length, Count count,
                   const char* workName, Make make) {
  core::State& s = run.sys.state;
  if (rt::trim(fileName).empty()) return;
  try {
    const std::string path = s.PortfolioDataFolder + fileName;
    const std::string bytes = core::ReadIfPresent(path);
    const std::size_t records = bytes.size() / length;
    count(static_cast<std::int32_t>(std::min<std::size_t>(records, INT32_MAX)));
    // The work file holds exactly the source's records, none too: the Date Order list's trading
    // events were written under the same name just before, and must not be read as dividends.
    files::writeFileAtomic(s.TempFolder + workName, make(bytes));
  } catch (...) {
    run.sys.ShowError();
    // What the work file held before (the trading events of the Date Order list) is no
    // record of this source: the list shows none rather than those.
    try {
      files::writeFileAtomic(s.TempFolder + workName, {});
    } catch (...) {
    }
  }
  run.sys.app.setMousePointer(ui::vbDefault);
}

}  // namespace

std::string TradingByBrokerBytes(std::string_view trading) {
  using R = core::TradingRecord;
  const std::size_t n = trading.size() / R::kLength;
  std::vector<core::SortEntry> table(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view rec = trading.substr(i * R::kLength, R::kLength);
    if (rec[0] == core::kRemovalMark) continue;
    std::string key = rt::trim(field(rec, kBrokerField));
    key += rt::trim(field(rec, R::kCodeField));
    key += rt::trim(field(rec, R::kBuyDateField));
    key += std::to_string(transNo(rec));
    table[i].record = static_cast<std::int64_t>(i + 1);
    core::setKey(table[i], key);
  }
  return walk(trading, R::kLength, table, [](std::string& out, std::string_view rec) {
    markWorkRecord(out, rec, R::kCodeField, R::kFormatMarkField, R::kSpareField);
  });
}

std::string DividendsByDateBytes(std::string_view dividends) {
  using R = core::DividendRecord;
  const std::size_t n = dividends.size() / R::kLength;
  std::vector<core::SortEntry> table(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view rec = dividends.substr(i * R::kLength, R::kLength);
    table[i].record = static_cast<std::int64_t>(i + 1);
    core::setKey(table[i],
                 rt::trim(field(rec, R::kDivDateField)) + rt::trim(field(rec, R::kCodeField)));
  }
  return walk(dividends, R::kLength, table, [](std::string& out, std::string_view rec) {
    markWorkRecord(out, rec, R::kCodeField, R::kFormatMarkField, R::kSpareField);
  });
}

void SortTradingByBroker(ListRun& run) {
  busy(run, "Sorting Transactions  -  WAIT");
  core::State& s = run.sys.state;
  buildWorkFile(
      run, s.EquityFileName, core::TradingRecord::kLength,
      [&s](std::int32_t n) { s.TradingRecordCount = n; }, kTradingWorkName,
      [](const std::string& bytes) { return TradingByBrokerBytes(bytes); });
}

void SortDividendsByDate(ListRun& run) {
  busy(run, "Sorting Dividends  -  WAIT");
  core::State& s = run.sys.state;
  buildWorkFile(
      run, s.DividendFileName, core::DividendRecord::kLength,
      [&s](std::int32_t n) { s.DividendRecordCount = n; }, kDividendWorkName,
      [](const std::string& bytes) { return DividendsByDateBytes(bytes); });
}

}  // namespace selective
