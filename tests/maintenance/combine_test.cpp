// The combine as a plain function over a data folder: the destination's files against images
// made by hand, the files it leaves alone, the deletions and the refusal of a destination
// that is also a source.
#include "maintenance/combine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "combine_fixtures.h"
#include "platform/files/another_save.h"
#include "platform/files/temp_folder.h"

namespace maintenance {
namespace {

using namespace combine_test;
using files_test::onDisk;
using files_test::readBytes;
using files_test::writeBytes;
namespace fs = std::filesystem;

// Every file of the folder with its bytes (the folder's journal lock, which every save into it
// makes, left out).
std::vector<std::pair<std::string, std::string>> snapshot(const std::string& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != ".journal.lock")
      files.emplace_back(e.path().filename().string(), readBytes(e.path().string()));
  std::sort(files.begin(), files.end());
  return files;
}

// A save of Alpha killed past its commit point (its trading file down to the CBA lot) is a made
// save: the combine reads Alpha as that save left it, never the file it replaced.
TEST(Combine, ASourceSaveKilledPastItsCommitIsFinishedBeforeItIsRead) {
  files_test::TempFolder t;
  writeSources(t.dir());
  writeBytes(t / "Total.Equ", "");
  killedPastItsCommit(
      {{t / "Alpha.Equ", file<Lot>({lot("CBA", 1, "20040101")})}, {t / "Alpha.Div", alphaDiv()}});
  ASSERT_EQ(readBytes(t / "Alpha.Equ"), alphaEqu());
  CombinePortfolios(t.dir(), {"Alpha", "Beta"}, "Total");
  EXPECT_EQ(readBytes(t / "Alpha.Equ"), file<Lot>({lot("CBA", 1, "20040101")}));
  EXPECT_EQ(readBytes(t / "Total.Equ"),
            file<Lot>({lot("BHP", 1, "20050101"), lot("CBA", 1, "20040101")}));
  EXPECT_EQ(readBytes(t / "Total.Div"), totalDiv());
}

// The folder is held while one source is read, not through the run: between the sources'
// reading and the destination's write (while they are sorted) another copy's save into the
// folder is made at once, and the combine still writes what it read.
TEST(Combine, TheFolderIsHeldOnlyWhileOneSourceIsRead) {
  files_test::TempFolder t;
  writeSources(t.dir());
  writeBytes(t / "Total.Equ", "");
  std::string meanwhile;
  CombinePortfolios(t.dir(), {"Alpha", "Beta"}, "Total", [&](CombineStage stage, std::size_t) {
    if (stage == CombineStage::Sorting)
      meanwhile = files_test::savedByAnotherCopy(t / "Other.Equ", "other");
  });
  EXPECT_EQ(meanwhile, files_test::kSavedMeanwhile);
  EXPECT_EQ(readBytes(t / "Other.Equ"), "other");
  EXPECT_EQ(readBytes(t / "Total.Equ"), totalEqu());
  EXPECT_EQ(readBytes(t / "Total.Div"), totalDiv());
}

TEST(Combine, FillsAnEmptyDestinationInKeyOrder) {
  files_test::TempFolder t;
  writeSources(t.dir());
  writeBytes(t / "Total.Equ", "");
  EXPECT_FALSE(DestinationHasData(t.dir(), "Total"));
  const auto sourcesBefore = snapshot(t.dir());

  CombinePortfolios(t.dir(), {"Alpha", "Beta"}, "Total");
  EXPECT_EQ(readBytes(t / "Total.Equ"), totalEqu());
  EXPECT_EQ(readBytes(t / "Total.Div"), totalDiv());
  EXPECT_EQ(readBytes(t / "Total.Opt"), betaOpt());
  EXPECT_FALSE(onDisk(t / "Total.Pro"));
  EXPECT_FALSE(onDisk(t / "Total.Dep"));
  // The sources are only read.
  for (const auto& [name, bytes] : sourcesBefore)
    if (name.rfind("Total", 0) != 0) {
      EXPECT_EQ(readBytes(t / name), bytes) << name;
    }
  EXPECT_TRUE(DestinationHasData(t.dir(), "TOTAL"));
}

TEST(Combine, OverwritesADestinationWithDataAndDropsItsEmptiedFiles) {
  files_test::TempFolder t;
  writeSources(t.dir());
  // Spelt otherwise than the program spells them; other files of the portfolio stay.
  writeBytes(t / "Total.EQU", file<Lot>({lot("OLD", 1, "19990101")}));
  writeBytes(t / "Total.pro", image(Pro{.code = "PROP1", .date = "20040801", .type = "A"}));
  writeBytes(t / "Total.Dep", "");
  writeBytes(t / "Total.CB", "cash book");
  EXPECT_TRUE(DestinationHasData(t.dir(), "Total"));

  CombinePortfolios(t.dir(), {"Alpha", "Beta"}, " Total ");
  EXPECT_EQ(readBytes(t / "Total.EQU"), totalEqu());
  EXPECT_FALSE(onDisk(t / "Total.Equ"));
  EXPECT_EQ(readBytes(t / "Total.Div"), totalDiv());
  EXPECT_FALSE(onDisk(t / "Total.pro"));
  EXPECT_FALSE(onDisk(t / "Total.Dep"));
  EXPECT_EQ(readBytes(t / "Total.CB"), "cash book");
}

TEST(Combine, MarkedRecordsGoWhateverTheirNumber) {
  // A lone option marked "X", and a lone marked lot beside a live one.
  files_test::TempFolder t;
  Opt marked = option();
  marked.status = "X";
  writeBytes(t / "Beta.Opt", image(marked));
  writeBytes(t / "Beta.Equ", image(lot("AAA", 1, "20010101", "X")));
  writeBytes(t / "Alpha.Equ", image(lot("BHP", 1, "20050101")));
  writeBytes(t / "Total.Opt", betaOpt());

  CombinePortfolios(t.dir(), {"Alpha", "Beta"}, "Total");
  EXPECT_EQ(readBytes(t / "Total.Equ"), image(lot("BHP", 1, "20050101")));
  EXPECT_EQ(readBytes(t / "Total.Div"), "");
  EXPECT_FALSE(onDisk(t / "Total.Opt"));
}

TEST(Combine, OneSourceGivesItsFilesSorted) {
  files_test::TempFolder t;
  writeSources(t.dir());
  Dep d{.code = "BANKA", .date = "20040701", .deposit = 1000};
  Dep e{.code = "ANZ", .date = "20040801", .deposit = 500};
  writeBytes(t / "Alpha.Dep", image(d) + image(e));

  CombinePortfolios(t.dir(), {"Alpha"}, "Total");
  EXPECT_EQ(
      readBytes(t / "Total.Equ"),
      file<Lot>({lot("ABC", 2, "20020101"), lot("ABC", 1, "20030301"), lot("CBA", 1, "20040101")}));
  EXPECT_EQ(readBytes(t / "Total.Div"), totalDiv());
  EXPECT_EQ(readBytes(t / "Total.Dep"), image(e) + image(d));
  EXPECT_FALSE(onDisk(t / "Total.Opt"));
}

TEST(Combine, RefusalsAndFailuresLeaveEveryFile) {
  files_test::TempFolder t;
  writeSources(t.dir());
  writeBytes(t / "Total.Equ", "old");
  writeBytes(t / "Total.Opt", "old options");
  // No source has property: a completed run would delete it.
  writeBytes(t / "Total.Pro", "old property");
  const auto before = snapshot(t.dir());
  EXPECT_THROW(CombinePortfolios(t.dir(), {"Alpha", "total"}, "Total"), std::invalid_argument);
  EXPECT_EQ(snapshot(t.dir()), before);

  // A destination file that cannot be replaced: nothing is written, nothing deleted.
  fs::permissions(t / "Total.Equ", fs::perms::owner_read);
  EXPECT_ANY_THROW(CombinePortfolios(t.dir(), {"Alpha", "Beta"}, "Total"));
  EXPECT_EQ(snapshot(t.dir()), before);
}

TEST(Combine, TellsEachStageInOrder) {
  files_test::TempFolder t;
  writeSources(t.dir());
  writeBytes(t / "Total.Pro", "old");
  std::vector<std::pair<CombineStage, std::size_t>> told;
  CombinePortfolios(t.dir(), {"Alpha", "Beta"}, "Total",
                    [&](CombineStage s, std::size_t n) { told.emplace_back(s, n); });
  using S = CombineStage;
  // Four source files; three written (trading, dividends, options); the property file goes.
  const std::vector<std::pair<CombineStage, std::size_t>> expected = {
      {S::SourceRead, 1}, {S::SourceRead, 2}, {S::SourceRead, 3},        {S::SourceRead, 4},
      {S::Sorting, 0},    {S::Sorted, 0},     {S::WorkCopiesWritten, 0}, {S::Renamed, 1},
      {S::Renamed, 2},    {S::Renamed, 3},    {S::Written, 0},           {S::Deleted, 0}};
  EXPECT_EQ(told, expected);
  EXPECT_FALSE(onDisk(t / "Total.Pro"));
}

}  // namespace
}  // namespace maintenance
