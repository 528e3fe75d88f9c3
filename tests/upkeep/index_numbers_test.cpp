/*
 * Checks how the index number list passes between its 12-byte file records, its rows of cell text
 * and the file on disk. The plain tests cover conversion to and from bytes, the forms given to
 * typed cells, and sorting. The fixture tests then load and save real files in a folder of their
 * own, comparing exact bytes. The hand-made records and their matching rows serve both groups, so
 * a change to one must be made to the other.
 */
#include "upkeep/index_numbers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "upkeep_test_support.h"

namespace {

using upkeep::IndexRow;

// Records made by hand: an 8-byte date text, then the index number as little-endian float32.
// 112.8 = 0x42E1999A, 114.7 = 0x42E56666, 116.2 = 0x42E86666, 119.0 = 0x42EE0000,
// 122.0 = 0x42F40000, 123.5 = 0x42F70000.
const std::string k1128 = "\x9A\x99\xE1\x42";
const std::string k1147 = "\x66\x66\xE5\x42";
const std::string k1162 = "\x66\x66\xE8\x42";
// The length 4 is needed because these bytes hold zeros: built from the bare literal, the string
// would end at the first zero and come out empty.
const std::string k1190 = std::string("\x00\x00\xEE\x42", 4);
const std::string k1220 = std::string("\x00\x00\xF4\x42", 4);
const std::string k1235 = std::string("\x00\x00\xF7\x42", 4);

// Dates shorter than eight characters carry trailing spaces, so each record is exactly 12 bytes
// and the five make 60.
const std::string kFiveRecords = std::string("31/12/94") + k1128 + "31/3/95 " + k1147 + "30/6/95 " +
                                 k1162 + "30/6/97 " + k1190 + "30/9/99 " + k1220;
const std::vector<IndexRow> kFiveRows = {{"31/12/94", "112.8"},
                                         {"31/3/95", "114.7"},
                                         {"30/6/95", "116.2"},
                                         {"30/6/97", "119.0"},
                                         {"30/9/99", "122.0"}};

class IndexNumbersFile : public upkeep_test::FolderTest {
 protected:
  IndexNumbersFile() { s.SystemFolder = folder.dir(); }
};

TEST(IndexNumbersBytes, RecordsBecomeCellTextsAndBack) {
  EXPECT_EQ(upkeep::IndexRowsFromBytes(kFiveRecords), kFiveRows);
  // Comparing bytes as well as rows pins the space padding and the exact float rounding, which the
  // cell texts alone would not show.
  EXPECT_EQ(upkeep::IndexBytesFromRows(kFiveRows), kFiveRecords);
  // A partial record at the end is no record.
  EXPECT_EQ(upkeep::IndexRowsFromBytes(kFiveRecords + "31/3/0"), kFiveRows);
}

TEST(IndexNumbersBytes, BlankRowsAreNotStoredAndHalfRowsAre) {
  // Cells holding only spaces count as blank, so two of the six rows vanish. A missing number is
  // stored as four zero bytes, a missing date as eight spaces, and "122x" keeps its leading 122.
  const std::vector<IndexRow> rows = {{"", ""},         {"31/3/95", "114.7"}, {"  ", " "},
                                      {"31/12/99", ""}, {"", "123.5"},        {"30/9/99", "122x"}};
  const std::string expected = std::string("31/3/95 ") + k1147 + "31/12/99" + std::string(4, '\0') +
                               std::string(8, ' ') + k1235 + "30/9/99 " + k1220;
  EXPECT_EQ(upkeep::IndexBytesFromRows(rows), expected);
  EXPECT_EQ(upkeep::IndexBytesFromRows({{"", ""}}), "");
}

TEST(IndexNumbersCells, TypedTextsAreShownInTheColumnsForms) {
  struct Case {
    bool date;
    std::string typed;
    bool accepted;
    std::string shown;
  };
  // 123.45 has to be rounded from the typed value: narrowed to single precision first it is about
  // 123.449997, which would show as 123.4. 1e39 fits a double but not a float, while 1e400 fits
  // neither.
  const std::vector<Case> cases = {
      {true, "30/09/1999", true, "30/9/99"},
      {true, "31/12/99", true, "31/12/99"},
      {true, "31/2/99", false, ""},
      {true, "abc", false, ""},
      {false, "123.45", true, "123.5"},
      {false, "7", true, "7.0"},
      {false, "0.04", true, "0.0"},
      {false, "12a", false, ""},
      // An index is stored single precision: past it is no index number.
      {false, "1e39", false, ""},
      {false, "-1E39", false, ""},
      {false, "1e400", false, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    const bool accepted = c.date ? upkeep::FormatIndexDate(c.typed, shown)
                                 : upkeep::FormatIndexNumber(c.typed, shown);
    EXPECT_EQ(accepted, c.accepted) << c.typed;
    // A refused text has no promised result, so what is left in shown is compared only on
    // acceptance.
    if (c.accepted) {
      EXPECT_EQ(shown, c.shown) << c.typed;
    }
  }
}

TEST(IndexNumbersSort, OrdersByQuarterDate) {
  struct Case {
    const char* what;
    std::vector<IndexRow> rows;
    std::vector<IndexRow> sorted;
  };
  // Year 35 is read as 2035 and 40 as 1940, so 31/3/40 sorts before 31/12/99 and 31/3/35 after it.
  // The last case shows that a lone blank row survives the sort, though blank rows in longer lists
  // are dropped.
  const std::vector<Case> cases = {
      {"blank row dropped",
       {{"31/3/05", "130.0"}, {"30/9/99", "122.0"}, {"", ""}, {"31/12/98", "121.0"}},
       {{"31/12/98", "121.0"}, {"30/9/99", "122.0"}, {"31/3/05", "130.0"}}},
      {"years before 1940 are this century",
       {{"31/3/35", "200.0"}, {"31/12/99", "123.0"}, {"31/3/40", "10.0"}},
       {{"31/3/40", "10.0"}, {"31/12/99", "123.0"}, {"31/3/35", "200.0"}}},
      {"an index without a date goes first",
       {{"31/3/95", "114.7"}, {"", "99.0"}, {"31/12/94", "112.8"}},
       {{"", "99.0"}, {"31/12/94", "112.8"}, {"31/3/95", "114.7"}}},
      {"a single row is left as it is", {{"", ""}}, {{"", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(upkeep::SortINums(c.rows), c.sorted) << c.what;
}

TEST_F(IndexNumbersFile, MissingFileLoadsEmptyAndIsNotCreated) {
  EXPECT_TRUE(upkeep::ListIndexNos(s).empty());
  EXPECT_FALSE(exists("Indexnos.dat"));
}

TEST_F(IndexNumbersFile, FileNameIsFoundWhateverItsCase) {
  // On a case-sensitive file system this name differs from Indexnos.dat, so the load has to match
  // it without regard to case.
  put("INDEXNOS.DAT", kFiveRecords);
  EXPECT_EQ(upkeep::ListIndexNos(s), kFiveRows);
}

TEST_F(IndexNumbersFile, SaveBacksUpTheOldBytesFirst) {
  put("Indexnos.dat", kFiveRecords);
  // The rows are sorted before they are handed over, which also drops the blank one, leaving three
  // records in date order.
  upkeep::SaveIndexNos(
      s, upkeep::SortINums(
             {{"31/3/05", "130.0"}, {"30/9/99", "122.0"}, {"31/12/98", "121.0"}, {"", ""}}));
  EXPECT_EQ(file("Indexnos.bak"), kFiveRecords);
  // 121.0 = 0x42F20000, 130.0 = 0x43020000.
  EXPECT_EQ(file("Indexnos.dat"), std::string("31/12/98") + std::string("\x00\x00\xF2\x42", 4) +
                                      "30/9/99 " + k1220 + "31/3/05 " +
                                      std::string("\x00\x00\x02\x43", 4));
}

TEST_F(IndexNumbersFile, SavingOneEmptyRowLeavesAnEmptyFile) {
  put("Indexnos.dat", kFiveRecords);
  // The blank row yields no bytes, yet the file is emptied rather than removed, and the old list
  // still goes to the backup.
  upkeep::SaveIndexNos(s, {{"", ""}});
  EXPECT_TRUE(exists("Indexnos.dat"));
  EXPECT_EQ(file("Indexnos.dat"), "");
  EXPECT_EQ(file("Indexnos.bak"), kFiveRecords);
}

TEST_F(IndexNumbersFile, SaveWithoutAFileWritesItAfresh) {
  upkeep::SaveIndexNos(s, {{"31/3/95", "114.7"}});
  EXPECT_EQ(file("Indexnos.dat"), std::string("31/3/95 ") + k1147);
  // With no earlier list there is nothing to back up, so no empty backup may appear.
  EXPECT_FALSE(exists("Indexnos.bak"));
}

TEST_F(IndexNumbersFile, FailedSaveLeavesBothFilesAsTheyWere) {
  put("Indexnos.dat", kFiveRecords);
  // A backup that cannot be written stops the save before the list is touched.
  std::filesystem::create_directory(folder / "Indexnos.bak");
  // The folder standing at the backup's name makes that step fail, and the error must reach the
  // caller.
  EXPECT_THROW(upkeep::SaveIndexNos(s, {{"31/3/95", "114.7"}}), rt::Error);
  EXPECT_EQ(file("Indexnos.dat"), kFiveRecords);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Indexnos.bak"));
}

TEST_F(IndexNumbersFile, ReadOnlyFolderKeepsBothFiles) {
  // Permission bits do not bind the superuser, so the save would succeed and the expected error
  // would never come.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder";
  put("Indexnos.dat", kFiveRecords);
  put("Indexnos.bak", "old backup");
  // Mode 0555 takes away write permission on the folder, so no file can be created, renamed or
  // removed in it.
  ASSERT_EQ(::chmod(folder.dir().c_str(), 0555), 0);
  // A non-fatal check, so the test still goes on to restore the folder's mode; left read-only, its
  // files could not be deleted afterwards.
  EXPECT_THROW(upkeep::SaveIndexNos(s, {{"31/3/95", "114.7"}}), rt::Error);
  ::chmod(folder.dir().c_str(), 0755);
  EXPECT_EQ(file("Indexnos.dat"), kFiveRecords);
  EXPECT_EQ(file("Indexnos.bak"), "old backup");
}

}  // namespace
