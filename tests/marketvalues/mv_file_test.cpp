/*
 * Checks how market value files, lines of a code and a price, are read, written, sorted and
 * filtered, together with the helpers that judge a title, a folder and a typed price. Prices
 * travel as text, which is why many cases turn on spellings such as .50 and 12.50. The file tests
 * share MVFolder, whose state names a temporary folder, so the price lookup finds the very file
 * just written. The other tests need no files and run from tables of input and result.
 */
#include "marketvalues/mv_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/lookups.h"
#include "core/state.h"
#include "platform/files/places.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace marketvalues {
namespace {

using files_test::readBytes;
using files_test::writeBytes;
using Rows = std::vector<PriceRow>;

struct MVFolder : ::testing::Test {
  files_test::TempFolder temp;
  core::State state;
  // The lookup gets a bare file name and finds its folder through the state, so this must be the
  // folder path() uses. path() adds no separator and relies on temp.dir() ending in a slash.
  MVFolder() { state.MarketValuesFolder = temp.dir(); }
  std::string path(const std::string& name) const { return temp.dir() + name; }
};

// Codes are trimmed and put in capitals. A price that is 0 or starts with no number, such as "abc"
// or "(5)", becomes empty, but its row stays; so does a row with a price and no code.
TEST_F(MVFolder, LoadingKeepsPriceTextsAndDropsZeroPrices) {
  struct Case {
    const char* bytes;
    Rows rows;
  };
  const Case cases[] = {
      {"WES,.50\r\n", {{"WES", ".50", ""}}},
      {"bhp , 0\r\n", {{"BHP", "", ""}}},
      {" cba ,  12.12345 \r\n,7\r\nnab,abc\r\n",
       {{"CBA", "12.12345", ""}, {"", "7", ""}, {"NAB", "", ""}}},
      {"", {}},
      {"AMP\r\n", {{"AMP", "", ""}}},
      // A price that starts with a number other than 0 stands as it is, trimmed; the reports
      // read the number it starts with.
      {"XYZ,12.5abc\r\nABC, -3x\r\nDEF,1,000\r\nGHI,(5)\r\nJKL,.5.5\r\nMNO,12.50\r\n",
       {{"XYZ", "12.5abc", ""},
        {"ABC", "-3x", ""},
        {"DEF", "1,000", ""},
        {"GHI", "", ""},
        {"JKL", ".5.5", ""},
        {"MNO", "12.50", ""}}},
  };
  for (const Case& c : cases) {
    writeBytes(path("05Mar01.mv"), c.bytes);
    EXPECT_EQ(ReadMVFile(path("05Mar01.mv")), c.rows) << c.bytes;
  }
}

TEST_F(MVFolder, AMissingFileIsAnErrorAndNeverAPartialLoad) {
  // Nothing was written to this test's folder. A file that is there but empty loads as no rows
  // instead, so the two can be told apart.
  EXPECT_THROW(ReadMVFile(path("01Jan01.mv")), rt::Error);
}

// A row is left out when both its cells are blank, so {"", " "} writes nothing, while a code alone
// gives "BHP,". Codes are not trimmed here, and the kind letter is not written, so it does not
// survive a save.
TEST_F(MVFolder, SavingWritesTheCellsAsTheyStand) {
  struct Case {
    Rows rows;
    std::string bytes;
  };
  const Case cases[] = {
      {{{"BHP", "12.50", ""}, {"", " ", ""}, {"CBA", "", ""}},
       "\x42\x48\x50\x2C\x31\x32\x2E\x35\x30\x0D\x0A\x43\x42\x41\x2C\x0D\x0A"},
      {{{"WES", ".50", ""}}, "WES,.50\r\n"},
      {{{"BHP", "", "E"}}, "BHP,\r\n"},
      {{{" BHP", "1.00", ""}, {"", "2.00", ""}}, " BHP,1.00\r\n,2.00\r\n"},
      {{{"", "", ""}}, ""},
  };
  // The cases write to one path in turn, so the last, with nothing to write, must empty the file
  // and not leave the bytes of the case before.
  for (const Case& c : cases) {
    WriteMVFile(path("05Mar01.mv"), c.rows);
    EXPECT_EQ(readBytes(path("05Mar01.mv")), c.bytes);
  }
}

TEST_F(MVFolder, AFailedSaveLeavesTheOldFile) {
  writeBytes(path("05Mar01.mv"), "OLD,1\r\n");
  // The file may be read but not written, which makes the save fail. The permission comes back
  // before the old bytes are compared.
  std::filesystem::permissions(path("05Mar01.mv"), std::filesystem::perms::owner_read);
  EXPECT_THROW(WriteMVFile(path("05Mar01.mv"), {{"NEW", "2", ""}}), rt::Error);
  std::filesystem::permissions(path("05Mar01.mv"), std::filesystem::perms::owner_all);
  EXPECT_EQ(readBytes(path("05Mar01.mv")), "OLD,1\r\n");
}

// The first of two rows of one code wins, so BHP is 12.5 and not 13. A code without a price and a
// code not in the file both give 0; the lookup does not tell them apart. The rows read back equal
// because their codes are already trimmed capitals without kind letters.
TEST_F(MVFolder, EveryWrittenFileReadsBackThroughThePriceLookup) {
  const Rows rows = {{"BHP", "12.5", ""}, {"BHP", "13", ""}, {"WES", ".50", ""}, {"CBA", "", ""}};
  WriteMVFile(path("05Mar01.mv"), rows);
  const core::MarketValues prices(state, "05Mar01.mv");
  EXPECT_EQ(prices.PriceFromMVFile("Bhp "), 12.5);
  EXPECT_EQ(prices.PriceFromMVFile("wes"), 0.5);
  EXPECT_EQ(prices.PriceFromMVFile("CBA"), 0);
  EXPECT_EQ(prices.PriceFromMVFile("XYZ"), 0);
  EXPECT_EQ(ReadMVFile(path("05Mar01.mv")), rows);
}

// The sort is not stable: rows with equal kind and code come out in reverse, and sorting twice
// would turn them round again. Codes are compared before they are trimmed, so " ZZ" goes ahead of
// "1AB" by its blank although it comes out as "ZZ".
TEST(SortPriceRows, OrdersByKindAndCodeAndExchangesEqualKeys) {
  struct Case {
    const char* what;
    Rows in, out;
  };
  const Case cases[] = {
      {"blank rows dropped, codes trimmed",
       {{"CBA", "30.00", ""}, {" ", "", ""}, {"AMP ", "5.00", ""}, {"BHP", "12.50", ""}},
       {{"AMP", "5.00", ""}, {"BHP", "12.50", ""}, {"CBA", "30.00", ""}}},
      {"two rows of one code come out reversed",
       {{"BHP", "1.00", ""}, {"BHP", "2.00", ""}},
       {{"BHP", "2.00", ""}, {"BHP", "1.00", ""}}},
      {"three rows of one code come out reversed",
       {{"BHP", "1", ""}, {"BHP", "2", ""}, {"BHP", "3", ""}},
       {{"BHP", "3", ""}, {"BHP", "2", ""}, {"BHP", "1", ""}}},
      {"character codes: a leading blank, digits, capitals, small letters",
       {{"abc", "1", ""}, {"ABC", "2", ""}, {"1AB", "3", ""}, {" ZZ", "4", ""}},
       {{"ZZ", "4", ""}, {"1AB", "3", ""}, {"ABC", "2", ""}, {"abc", "1", ""}}},
      {"grouped by kind letter first",
       {{"AAA", "1", "W"}, {"ZZZ", "2", "E"}, {"BBB", "3", "E"}},
       {{"BBB", "3", "E"}, {"ZZZ", "2", "E"}, {"AAA", "1", "W"}}},
      {"a price without a code is kept",
       {{"", "5", ""}, {"A", "1", ""}},
       {{"", "5", ""}, {"A", "1", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(SortPriceRows(c.in), c.out) << c.what;
}

TEST(SortPriceRows, EightRowsAscending) {
  // Rows with a code and no price are kept; a row has to be blank in both cells to be dropped.
  const Rows in = {{"H", "", ""}, {"C", "", ""}, {"A", "", ""}, {"G", "", ""},
                   {"B", "", ""}, {"F", "", ""}, {"E", "", ""}, {"D", "", ""}};
  std::string order;
  for (const PriceRow& r : SortPriceRows(in)) order += r.code;
  EXPECT_EQ(order, "ABCDEFGH");
}

// The title is trimmed first, then its last seven characters must be a real day: "Market Prices"
// leaves " Prices", and 31Feb01 has the right shape but no such day. The month comes back in mixed
// case.
TEST(TitleDateName, ReadsTheLastSevenCharactersAsADate) {
  struct Case {
    const char* title;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"Market Prices 05Mar01", "05Mar01"},    {"Market Prices 15mar98", "15Mar98"},
      {"Market Prices 05MAR01 ", "05Mar01"},   {"Market Prices", std::nullopt},
      {"Market Prices fvals/x", std::nullopt}, {"Market Prices 31Feb01", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleDateName(c.title), c.name) << c.title;
}

// The match ends at a whole folder name, so pfvalsx is not taken for a folder below pfvals, and
// the same path under another root does not count.
TEST(StandardMVFolder, TheInstallDrivesPricesFolderOrBelowWithoutRegardToCase) {
  const std::string root = files::rootDir();
  EXPECT_TRUE(StandardMVFolder(root + "/didered/pfvals/"));
  EXPECT_TRUE(StandardMVFolder(root + "/DIDERED/PFVals/"));
  EXPECT_TRUE(StandardMVFolder(root + "/didered/pfvals/old/"));
  EXPECT_FALSE(StandardMVFolder(root + "/didered/pfvalsx/"));
  EXPECT_FALSE(StandardMVFolder(root + "/prices/"));
  EXPECT_FALSE(StandardMVFolder("/elsewhere/didered/pfvals/"));
}

// Rounding stops at five decimals, 1.234565 to 1.23457, and shorter numbers are filled to two. A
// number below 1 loses its leading zero, and text that is no number stays as typed.
TEST(TypedPrice, TwoToFiveDecimalsAndNoThousandsSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "5.00"},
      {"0.5", ".50"},
      {"1.234565", "1.23457"},
      {"1,000", "1000.00"},
      {"12.1", "12.10"},
      {"abc", "abc"},
      {"", ""},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(TypedPrice(typed), kept) << typed;
}

// The kept rows come back as the removal reads them: codes trimmed and in capitals, prices
// formatted "###0.00##" (two to four decimals, a digit before the point), kind letters gone.
TEST(HeldRows, KeepsTheHeldCodesTrimmedInCapitalsWithTheirPricesFormatted) {
  // Both spellings of BHP are kept, in the order given, and so are repeated CBA rows; XYZ is not
  // held and goes, as does the row without a code. An empty price and "abc" pass through
  // unformatted.
  const Rows rows = {{"BHP", ".50", "E"},     {"XYZ", "1.00", ""},  {" bhp ", "1.5", ""},
                     {"cba", "12.12344", ""}, {"CBA", "1,000", ""}, {"CBA", "", ""},
                     {"CBA", "abc", ""},      {"", "3", ""}};
  EXPECT_EQ(HeldRows(rows, {"BHP", "CBA"}), (Rows{{"BHP", "0.50", ""},
                                                  {"BHP", "1.50", ""},
                                                  {"CBA", "12.1234", ""},
                                                  {"CBA", "1000.00", ""},
                                                  {"CBA", "", ""},
                                                  {"CBA", "abc", ""}}));
}

}  // namespace
}  // namespace marketvalues
