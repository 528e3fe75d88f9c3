#include "maintenance/combine.h"

#include <map>
#include <stdexcept>

#include "core/records.h"
#include "core/sorts.h"
#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/runtime/strings.h"

namespace maintenance {

namespace {

constexpr std::array<std::size_t, 5> kLengths = {
    core::TradingRecord::kLength, core::DividendRecord::kLength, core::OptionRecord::kLength,
    core::PropertyRecord::kLength, core::DepositRecord::kLength};

using SortBytes = std::int64_t (*)(std::string&);
constexpr std::array<SortBytes, 5> kSorts = {core::SortTradingBytes, core::SortDividendBytes,
                                             core::SortOptionBytes, core::SortPropertyBytes,
                                             core::SortDepositBytes};

// The portfolio's files among the five, by their index, as the folder spells them: one
// listing of the folder for the portfolio, whatever the case of its extensions. A folder away
// (renamed away and back) fails, never a source of no files combined into none.
std::array<std::string, 5> filesOf(const std::string& folder, const std::string& portfolio) {
  std::array<std::string, 5> names;
  for (const std::string& name : files::listNameDotAnyThere(folder, portfolio)) {
    const std::string extension = rt::lower(name.substr(portfolio.size()));
    for (std::size_t k = 0; k < kCombinedExtensions.size(); ++k)
      if (extension == rt::lower(kCombinedExtensions[k]) && names[k].empty()) names[k] = name;
  }
  return names;
}

void tell(const CombineProgress& progress, CombineStage stage, std::size_t n = 0) {
  if (progress) progress(stage, n);
}

}  // namespace

CombinedFiles BuildCombined(const std::string& folder, const std::vector<std::string>& sources,
                            const CombineProgress& progress) {
  CombinedFiles combined;
  std::size_t read = 0;
  for (const std::string& source : sources) {
    // One source's files at a time, under a hold of the folder no longer than their reading
    // takes: a save of them left half done is finished first, and none lands while they are
    // read. The run holds each source's portfolio lock, so no other copy changes a source
    // between its reading and the combined files' write.
    const files::SaveScope scope({folder});
    const std::array<std::string, 5> names = filesOf(folder, rt::trim(source));
    for (std::size_t k = 0; k < kCombinedExtensions.size(); ++k) {
      if (names[k].empty()) continue;
      const std::string stored = files::readFile(folder + names[k]);
      // Whole records only: a part record left by an interrupted write is not a transaction.
      combined[k].append(stored, 0, stored.size() - stored.size() % kLengths[k]);
      tell(progress, CombineStage::SourceRead, ++read);
    }
  }
  tell(progress, CombineStage::Sorting);
  for (std::size_t k = 0; k < kCombinedExtensions.size(); ++k) kSorts[k](combined[k]);
  tell(progress, CombineStage::Sorted);
  return combined;
}

bool DestinationHasData(const std::string& folder, const std::string& destination) {
  for (const std::string& name : filesOf(folder, rt::trim(destination)))
    if (!name.empty() && files::fileHasData(folder + name)) return true;
  return false;
}

void CombinePortfolios(const std::string& folder, const std::vector<std::string>& sources,
                       const std::string& destination, const CombineProgress& progress) {
  // Writes beyond one portfolio (it reads several portfolios and writes another): no bound of a
  // window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  const std::string target = rt::trim(destination);
  for (const std::string& source : sources)
    if (rt::equalsNoCase(rt::trim(source), target))
      throw std::invalid_argument("a portfolio being combined cannot be the destination");
  // The deletions name one file each: a wildcard would make them name others.
  if (target.find_first_of("*?") != std::string::npos)
    throw std::invalid_argument("a destination named with a wildcard");
  const CombinedFiles combined = BuildCombined(folder, sources, progress);
  const std::array<std::string, 5> existing = filesOf(folder, target);

  // The combined files and the deletion of the optional ones left empty are one transaction
  // (which holds the folder while it is put in place): a kill leaves the destination wholly old
  // or wholly combined.
  files::AtomicWrites writes;
  for (std::size_t k = 0; k < combined.size(); ++k) {
    // A file already there keeps its spelling; a new one takes the program's.
    const std::string path = folder +
                             (existing[k].empty() ? target + kCombinedExtensions[k] : existing[k]);
    const bool optional = k >= 2;
    if (optional && combined[k].empty()) {
      if (!existing[k].empty()) writes.remove(path);
      continue;
    }
    writes.add(path, combined[k]);
  }
  writes.commit([&](std::size_t renamed) {
    tell(progress, renamed == 0 ? CombineStage::WorkCopiesWritten : CombineStage::Renamed, renamed);
  });
  tell(progress, CombineStage::Written);
  tell(progress, CombineStage::Deleted);
}

}  // namespace maintenance
