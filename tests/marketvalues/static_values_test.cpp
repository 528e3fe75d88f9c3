/*
 * Checks a list of fixed amounts by code from three sides: looking amounts up, saving rows, and
 * merging the list into a market value file. The lookup and file tests share a fixture whose state
 * points at a temporary folder, and they write the list there before calling the code. The merge
 * rules are checked on plain text first, then once through real files, where the result also says
 * whether the file was rewritten.
 */
#include "marketvalues/static_values.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "marketvalues/merge_static.h"
#include "platform/files/temp_folder.h"

namespace {

using files_test::readBytes;
using files_test::writeBytes;

// Both folders of the state are the same temporary one, so a list written there is the one the
// lookups find. Each test gets a new folder and starts without a list.
class StaticList : public ::testing::Test {
 protected:
  files_test::TempFolder temp;
  core::State state;
  void SetUp() override {
    state.PortfolioDataFolder = temp.dir();
    state.TempFolder = temp.dir();
  }
};

// Read as pairs of fields: the one-field line "WES" pairs with the next line's code, and the
// comma of "1,234.50" ends X's amount at 1.
const char* const kHandWritten =
    "bhp , "
    "1.5\r\nCBA,2\r\ncba,3\r\n\"Q,X\",\"7\"\r\nY,1.23456\r\nT,1.23465\r\nX,1,234.50\r\nWES\r\nNAB,"
    "4\r\n";

// Raw amounts count ten-thousandths, so 1.5 is 15000. Codes match whatever their case and outer
// blanks, and the first of two equal codes wins: "CBA,2" before "cba,3" gives 20000. The list's
// own file name is matched without regard to case too.
TEST_F(StaticList, AmountsOfCodesReadOnceOrPerCallAgree) {
  writeBytes(temp.dir() + "staticmv.DAT", kHandWritten);
  const std::pair<const char*, std::int64_t> cases[] = {
      {" Bhp ", 15000}, {"cba", 20000}, {"Q,X", 70000},
      {"Y", 12346},     {"T", 12346},  // a half goes to the even digit
      {"X", 10000},     {"WES", 0},     {"NAB", 40000},
      {"", 0},          {"ZZZ", 0}};
  const marketvalues::StaticValues once(state);
  // Each code is asked both ways, so the one-off lookup and the object built once cannot drift
  // apart.
  for (const auto& [code, raw] : cases) {
    EXPECT_EQ(marketvalues::StaticValue(state, code).raw(), raw) << code;
    EXPECT_EQ(once(code).raw(), raw) << code;
  }
}

// A list that is not there reads as an empty one: zero amounts and no pairs, not an error.
TEST_F(StaticList, AMissingListHasNoAmounts) {
  EXPECT_TRUE(marketvalues::StaticValue(state, "BHP").isZero());
  EXPECT_TRUE(marketvalues::StaticValues(state)("BHP").isZero());
  EXPECT_TRUE(marketvalues::ReadStaticPairs(temp.dir() + "StaticMV.dat").empty());
}

TEST_F(StaticList, SavedRowsNeverHoldAThousandsSeparator) {
  const std::string path = temp.dir() + "StaticMV.dat";
  // A comma inside an amount would be read back as the end of a field, so "1,234.50" is saved as
  // 1234.50. Brackets mean a negative amount. Rows with no code, a blank amount or text that is no
  // number are dropped.
  marketvalues::WriteStaticValues(state, {{" wes ", ".50"},
                                          {"BHP", "12.5"},
                                          {"X", "1,234.50"},
                                          {"", "3"},
                                          {"Y", " "},
                                          {"Z", "abc"},
                                          {"N", "(2)"}});
  EXPECT_EQ(readBytes(path), "WES,.50\r\nBHP,12.5\r\nX,1234.50\r\nN,-2.00\r\n");
  // Formatted amounts have at least two decimals and at most four, with no zero before the point.
  EXPECT_EQ(marketvalues::StaticAmountText(1234.5), "1234.50");
  EXPECT_EQ(marketvalues::StaticAmountText(0.5), ".50");
  EXPECT_EQ(marketvalues::StaticAmountText(1.23456), "1.2346");
}

TEST(MergeStaticText, EntriesReplaceTheFirstLineOfTheirCodeOrAreAdded) {
  struct Case {
    const char* what;
    const char* mv;
    const char* statics;
    const char* merged;  // null: nothing applies
  };
  // Merged amounts lose trailing zeros but keep a leading one: 12.50 becomes 12.5 and .50 becomes
  // 0.5. A replaced line takes the code as the list spells it. Entries apply in turn, so
  // "WES,3.00" is added and "WES,4" then replaces it.
  const Case cases[] = {
      {"replaced in place and added in list order, case and blanks ignored",
       "BHP,0\r\ncba,20\r\nNAB,30\r\n", "BHP,12.50\r\nCBA,.50\r\nWES,3.00\r\nWES,4\r\n",
       "BHP,12.5\r\nCBA,0.5\r\nNAB,30\r\nWES,4\r\n"},
      {"only a file code's first line", "BHP,1\r\n BHP ,2\r\n", "bhp ,3.00\r\n",
       "bhp ,3\r\n BHP ,2\r\n"},
      {"blank amount, rounding, sign; lines without a comma kept and never matched", "JUNK\r\nA,1",
       "N,\r\nM,-1.23456\r\nJUNK,5\r\n", "JUNK\r\nA,1\r\nN,0\r\nM,-1.2346\r\nJUNK,5\r\n"},
      {"entries without a code or a number are passed over", "A,1\r\n",
       ",5\r\nnone\r\nZ,abc\r\nA,2\r\n", "A,2\r\n"},
      {"nothing applies", "A,1\r\n", ",5\r\nZ,abc\r\n", nullptr},
      {"amounts beyond every number or any price are passed over", "A,1\r\nB,2\r\n",
       "A,1E400\r\nB,-1E400\r\nC,999999999999999999999\r\nB,3\r\n", "A,1\r\nB,3\r\n"},
      // A replacement writes the file again line by line: every line ends as a written line
      // does, the last one too, whichever line was replaced.
      {"a replaced last line without a line end gets one", "A,1\r\nB,1", "B,2\r\n",
       "A,1\r\nB,2\r\n"},
      {"a last line kept under a replacement gets one too", "A,1\r\nB,1", "A,2\r\n",
       "A,2\r\nB,1\r\n"},
      {"line ends of one character become whole under a replacement", "A,1\nB,1\rC,1",
       "C,2\r\nD,3\r\n", "A,1\r\nB,1\r\nC,2\r\nD,3\r\n"},
      {"entries only added leave the lines there as they stood", "A,1\nB,1", "C,2\r\n",
       "A,1\nB,1\r\nC,2\r\n"},
  };
  for (const Case& c : cases) {
    const auto got = marketvalues::MergeStaticText(c.mv, c.statics);
    if (c.merged) EXPECT_EQ(got.value_or("(none)"), c.merged) << c.what;
    else EXPECT_FALSE(got) << c.what;
  }
}

TEST_F(StaticList, AMergeRewritesTheFileOnlyWhenBothHoldData) {
  const std::string mv = temp.dir() + "07Mar08.mv";
  writeBytes(mv, "BHP,0\r\n");
  EXPECT_FALSE(marketvalues::AddStaticValues(state, mv));  // no list
  writeBytes(temp.dir() + "StaticMV.dat", "");
  EXPECT_FALSE(marketvalues::AddStaticValues(state, mv));
  EXPECT_EQ(readBytes(mv), "BHP,0\r\n");
  writeBytes(temp.dir() + "StaticMV.dat", "BHP,2\r\n");
  // The list now holds data and the market value file is the empty one; it must stay empty and not
  // be filled from the list.
  writeBytes(mv, "");
  EXPECT_FALSE(marketvalues::AddStaticValues(state, mv));
  EXPECT_EQ(readBytes(mv), "");
  writeBytes(mv, "BHP,0\r\n");
  // The path is given in another letter case, yet the existing file must be the one rewritten, as
  // the read through the first spelling shows.
  EXPECT_TRUE(marketvalues::AddStaticValues(state, temp.dir() + "07MAR08.MV"));
  EXPECT_EQ(readBytes(mv), "BHP,2\r\n");
}

}  // namespace
