#include "marketvalues/chart_data.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/file_number.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/at_path.h"
#include "platform/files/bytes.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/files/places.h"
#include "platform/files/profile.h"
#include "platform/files/safe_open.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

struct Record {
  std::string date;  // trimmed
  float close = 0;
};

// An open chart file, read one record at a time from wherever the look-up stands.
class ChartFile {
 public:
  // Opened through a checked descriptor: a pipe or a device named like a chart file in the
  // shared folder is refused, never waited for. A missing file is "File not found" and a
  // folder in its place a file that cannot be read, as the update reports them.
  explicit ChartFile(std::string_view path) {
    const std::string resolved = files::resolvePath(path);  // 76 for a missing folder
    try {
      checked_.emplace(resolved);
    } catch (const rt::Error& e) {
      // The failure's own number: errno by now may be an earlier look's, and would make a
      // refusal or a missing folder a file that is simply not there.
      if (e.number() == rt::Error::FileNotFound)
        throw rt::Error(rt::Error::FileNotFound, "File not found");
      struct stat st {};
      if (files::lookAtPath(resolved, &st, true) && S_ISDIR(st.st_mode))
        throw rt::Error(rt::Error::DeviceIO, "Device I/O error");
      throw;
    }
    count_ = ChartRecordCount(checked_->size());
  }
  std::int64_t count() const { return count_; }
  Record read(std::int64_t n) {
    // Look-ups walk backwards, often hundreds of days: one read fetches the block of records
    // ending at n, so the walk does not pay a seek for every day.
    if (n < first_ || n >= first_ + held_) fetch(n);
    const files::ByteReader reader(
        std::string_view(block_.data() + (n - first_) * kChartRecordLength, kChartRecordLength));
    return {rt::trim(reader.getText(0, 8)), reader.getF32(20)};
  }

 private:
  void fetch(std::int64_t n) {
    // Most look-ups end within the last few days; a long walk gets ever larger blocks.
    blockRecords_ = std::min<std::int64_t>(blockRecords_ * 8, 1024);
    first_ = std::max<std::int64_t>(1, n - blockRecords_ + 1);
    held_ = n - first_ + 1;
    // A counted partial record ends early: what is missing reads as zeros.
    block_.assign(static_cast<std::size_t>(held_ * kChartRecordLength), '\0');
    checked_->readAt((first_ - 1) * kChartRecordLength, block_.data(), block_.size());
  }
  std::optional<files::CheckedFile> checked_;
  std::int64_t count_ = 0;
  std::string block_;
  std::int64_t first_ = 0, held_ = 0;
  std::int64_t blockRecords_ = 1;
};

bool hasClose(float close) { return close != 0 && !std::isnan(close); }

rt::Currency money(float close) {
  // The single's exact value, rounded once to four places.
  if (!std::isfinite(close)) return {};
  try {
    return rt::Currency::fromDouble(static_cast<double>(close));
  } catch (const rt::Error&) {
    return {};
  }
}

std::string trimmedSetting(std::string value) { return rt::trim(value); }

}  // namespace

std::int64_t ChartRecordCount(std::int64_t length) {
  if (length <= 0) return 0;
  const std::int64_t whole = length / kChartRecordLength;
  const std::int64_t rest = length % kChartRecordLength;
  if (rest * 2 > kChartRecordLength) return whole + 1;
  if (rest * 2 == kChartRecordLength) return whole % 2 == 0 ? whole : whole + 1;
  return whole;
}

std::optional<std::string> ChartFilePath(std::string_view folder, std::string_view code,
                                         std::string_view extension) {
  const std::string name = rt::trim(code);
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    return std::nullopt;
  return std::string(folder) + name + std::string(extension);
}

std::optional<rt::Error> ChartFileOpenFailure(std::string_view path) {
  try {
    ChartFile file(path);
  } catch (const rt::Error& e) {
    return e;
  }
  return std::nullopt;
}

LatestClose ChartCloseLatest(std::string_view path) {
  ChartFile file(path);
  std::int64_t n = file.count();
  if (n < 1) return {};
  Record r = file.read(n);
  bool passed = false;
  while (!hasClose(r.close)) {
    passed = true;
    if (--n <= 1) return {};
    r = file.read(n);
  }
  return {true, money(r.close), r.date, !passed};
}

ChartPrice ChartCloseOnDate(std::string_view path, std::string_view dateKey) {
  ChartFile file(path);
  std::int64_t n = file.count();
  if (n < 1) return {};
  Record r = file.read(n);
  while (r.date > dateKey) {
    if (--n <= 1) return {};
    r = file.read(n);
  }
  if (r.date != dateKey) return {};
  while (!hasClose(r.close)) {
    if (--n <= 1) return {};
    r = file.read(n);
  }
  return {true, money(r.close)};
}

ChartPrice ChartCloseForDailyFile(std::string_view path, std::string_view dateKey) {
  ChartFile file(path);
  const std::int64_t last = file.count();
  if (last < 1) return {};
  const Record r = file.read(last);
  if (!(r.close > 0)) return {};
  // Another program's date field may hold a number beyond every number ("1E99999" fits its
  // eight characters): it is no day, and never the one wanted.
  const double wanted = rt::val(dateKey);
  const double day = core::ValOrInfinity(r.date);
  if (day == wanted) return {true, money(r.close)};
  if (day < wanted || last <= 8) return {};
  for (std::int64_t n = last - 1; n >= last - 5; --n) {
    const Record earlier = file.read(n);
    const double d = core::ValOrInfinity(earlier.date);
    if (d == wanted) return {true, hasClose(earlier.close) ? money(earlier.close) : rt::Currency{}};
    if (d < wanted) return {};
  }
  return {};
}

std::string ReadChartIni(std::string_view section, std::string_view key) {
  return files::ProfileFile(files::windowsDir() + "tandrel.ini").readSetting(section, key);
}

std::string ChartFolderForUpdate(const core::State& state, ChartSource source) {
  if (source == ChartSource::CHD) return state.ChartDataFolder;
  const std::string folder = trimmedSetting(ReadChartIni("Tanpaths", "ChtData"));
  return folder == "unknown" ? folder : files::toLocalPath(folder);
}

namespace {

// Item `wanted` (from 1) of a comma-delimited path-list file; empty when it holds fewer.
std::string pathListItem(const std::string& path, int wanted) {
  files::TextReader reader(path);
  std::string item;
  for (int i = 1; i <= wanted; ++i) {
    if (reader.eof()) return {};
    item = reader.readItem();
  }
  return item;
}

}  // namespace

std::optional<std::string> ChartFolderForDailyFile(const core::State& state, int source) {
  if (source == 3) {
    if (!files::fileExists(state.SystemFolder + kChartProgram) &&
        !files::fileExists(state.SystemFolder + kChartProgram2))
      return std::nullopt;
    std::string folder;
    try {
      const double service = std::round(rt::val(core::ReadSharedIni("Download", "DataService")));
      if (service == 3) {
        // Only a first list that is missing sends the look to the second: one whose look is
        // refused, or a folder in its place, fails as a list that cannot be read.
        const std::string first = state.SystemFolder + kChartPathListFile;
        if (files::fileIsThere(first) || files::folderExists(first))
          folder = pathListItem(first, 2);
        else folder = pathListItem(state.SystemFolder + kChartPathListFile2, 1);
        folder = files::toLocalPath(folder);
      } else {
        folder = state.ChartDataFolder;
      }
    } catch (const rt::Error&) {
      // The charting program is there; a folder it failed to tell leaves the bare file names.
    }
    return folder;
  }
  if (source == 5) {
    if (!files::fileExists(files::windowsDir() + "Tandrel.Ini")) return std::nullopt;
    const std::string folder = trimmedSetting(ReadChartIni("Tanpaths", "ChtData"));
    if (folder.empty() || folder == "unknown") return std::nullopt;
    return files::toLocalPath(folder);
  }
  return std::nullopt;
}

}  // namespace marketvalues
