#pragma once
// Combining portfolios: the destination's five transaction files are made of every whole
// record of the sources' files, source after source in the order given, each source's records
// in their own order, then sorted as every portfolio file is (records marked "X" dropped). It
// is all built in memory and the files are replaced together in one batch, so a failure or a
// kill leaves each of them whole, as it was or as combined. Only the destination is written.
//
//   maintenance::CombinePortfolios(folder, {"Alpha", "Beta"}, "Total");
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace maintenance {

// The five files in the order they are built, sorted and tested.
inline constexpr std::array<const char*, 5> kCombinedExtensions = {".Equ", ".Div", ".Opt", ".Pro",
                                                                   ".Dep"};

// How far a run has come. `n` counts the source files read so far (SourceRead) or the files
// renamed into place so far (Renamed); it is 0 otherwise.
enum class CombineStage {
  SourceRead,
  Sorting,
  Sorted,
  WorkCopiesWritten,
  Renamed,
  Written,
  Deleted
};
using CombineProgress = std::function<void(CombineStage, std::size_t n)>;

// The destination's five files as a run leaves them, in kCombinedExtensions' order.
using CombinedFiles = std::array<std::string, 5>;

// Reads the sources' files from `folder` (found without regard to case; a missing or empty one
// adds nothing, a part record at the end is left out) and sorts what they make. Each source's
// files are read under a hold of the folder of their own (files::SaveScope), so that the folder
// is held no longer than one portfolio's reading takes; the caller holds the sources' portfolio
// locks, so that none changes meanwhile. Throws rt::Error when a file cannot be read.
CombinedFiles BuildCombined(const std::string& folder, const std::vector<std::string>& sources,
                            const CombineProgress& progress = {});

// True when any of the destination's five files exists and holds data.
bool DestinationHasData(const std::string& folder, const std::string& destination);

// The whole run: builds the files, writes the trading and dividend files always and the
// options, property and deposits files when they hold records, then deletes the destination's
// options, property and deposits files left without any, all in one transaction. A
// destination named among the sources throws std::invalid_argument before anything is read;
// failures throw rt::Error and leave every file as it was; a kill leaves the destination's
// files all old or all combined (once the folder is next touched: files::recoverTransactions).
void CombinePortfolios(const std::string& folder, const std::vector<std::string>& sources,
                       const std::string& destination, const CombineProgress& progress = {});

}  // namespace maintenance
