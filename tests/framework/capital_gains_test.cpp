// The CPI index lookup and the capital gain of one lot.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/record_image.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/capital_gains.h"
#include "framework/cpi.h"
#include "platform/files/temp_folder.h"

namespace {

using core_test::Image;
using reports::CalcCapitalGain;
using reports::IndexNumbers;
using reports::LookupIndexNo;
using rt::Currency;

Currency money(double v) { return Currency::fromDouble(v); }

// A synthetic series, not real CPI figures: December 1995, quarters of 1996 rising by half a
// point, then a gap to the middle of 1999.
std::string indexFile() {
  Image i;
  i.text("31/12/95", 8).single(99.0f);
  i.text("31/3/96", 8).single(100.0f);
  i.text("30/6/96", 8).single(100.5f);
  i.text("30/9/96", 8).single(101.0f);
  i.text("31/12/96", 8).single(101.5f);
  i.text("30/6/99", 8).single(120.0f);
  i.text("30/9/99", 8).single(122.0f);
  return i.bytes();
}

class IndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.SystemFolder = folder.dir();
    files_test::writeBytes(folder / "Indexnos.dat", indexFile());
  }
  files_test::TempFolder folder;
  core::State state;
};

TEST(IndexNumberRecordTest, StoredBytesAreTheDateTextAndALittleEndianFloat) {
  core::IndexNumberRecord r;
  r.QuarterDate = "30/9/99";
  r.IndexNumber = 122.0f;
  EXPECT_EQ(r.write(), std::string("30/9/99 \x00\x00\xF4\x42", 12));
  r.IndexNumber = 123.4f;
  EXPECT_EQ(r.write().substr(8), std::string("\xCD\xCC\xF6\x42", 4));
  EXPECT_EQ(core::IndexNumberRecord::read(std::string("31/3/96 \x00\x00\xC8\x42", 12)).IndexNumber,
            100.0f);
}

TEST_F(IndexFileTest, LookupFindsOnlyTheDatesOwnQuarterOfTheSameYear) {
  struct Case {
    const char* date;
    bool found;
    float index;
  };
  const Case cases[] = {
      {"19960215", true, 100.0f},  // quarter ending 31/3/96
      {"19960331", true, 100.0f},  // on the quarter's last day
      {"19960401", true, 100.5f},  // the next quarter's first day
      {"19951115", true, 99.0f},   // the first record answers for its own quarter
      {"19951001", true, 99.0f},   // from the quarter's first day
      {"19950930", false, 0},      // the quarter before the series
      {"19941115", false, 0},      // the first record's quarter of the year before
      {"19970815", false, 0},      // after 1996, before the gap closes: 30/6/99 is Q2
      {"19970515", false, 0},      // same quarter (Q2) as 30/6/99 but another year
      {"19990115", false, 0},      // same year as 30/6/99 but the quarter before it
      {"19990415", true, 120.0f},  // quarter ending 30/6/99
      {"19990920", true, 122.0f},  // quarter ending 30/9/99
      {"19991001", false, 0},      // after the last record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    state.CpiIndex = 55.0f;
    float index = -1;
    bool found = !c.found;
    LookupIndexNo(state, c.date, index, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(index, c.index);
    // The walk starts by clearing the shared index, so a miss leaves 0 there.
    EXPECT_EQ(state.CpiIndex, c.index);
  }
}

TEST_F(IndexFileTest, AFileOutOfOrderIsWalkedFromTheTop) {
  // 31/12/95, 30/9/96, 31/3/96: for 15/2/96 the first entry on or after it is 30/9/96, of
  // another quarter, so nothing is found although 31/3/96 follows.
  files_test::writeBytes(folder / "Indexnos.dat", Image()
                                                      .text("31/12/95", 8)
                                                      .single(99.0f)
                                                      .text("30/9/96", 8)
                                                      .single(101.0f)
                                                      .text("31/3/96", 8)
                                                      .single(100.0f)
                                                      .bytes());
  float index = -1;
  bool found = true;
  LookupIndexNo(state, "19960215", index, found);
  EXPECT_FALSE(found);
  LookupIndexNo(state, "19960815", index, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(index, 101.0f);
}

// A quarter date that is blank or no date is found by no date; it keeps its place, so the
// first entry, whatever it holds, is still the one the walk passes over.
TEST_F(IndexFileTest, AQuarterWithoutADateIsFoundByNoDate) {
  files_test::writeBytes(folder / "Indexnos.dat", Image()
                                                      .text("", 8)
                                                      .single(98.0f)
                                                      .text("31/3/96", 8)
                                                      .single(100.0f)
                                                      .text("xx/yy/zz", 8)
                                                      .single(100.2f)
                                                      .text("30/6/96", 8)
                                                      .single(100.5f)
                                                      .bytes());
  struct Case {
    const char* date;
    bool found;
    float index;
  };
  const Case cases[] = {
      {"19960215", true, 100.0f},
      {"19960515", true, 100.5f},
      {"19960815", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    float index = -1;
    bool found = !c.found;
    LookupIndexNo(state, c.date, index, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(index, c.index);
  }
}

TEST_F(IndexFileTest, EmptyOrMissingFileFindsNothingAndLeavesTheSharedIndex) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    if (missing) std::filesystem::remove(folder / "Indexnos.dat");
    else files_test::writeBytes(folder / "Indexnos.dat", "");
    state.CpiIndex = 55.0f;
    float index = -1;
    bool found = true;
    LookupIndexNo(state, "19960215", index, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(index, 0.0f);
    EXPECT_EQ(state.CpiIndex, 55.0f);
    EXPECT_EQ(std::filesystem::exists(folder / "Indexnos.dat"), !missing);
  }
}

TEST_F(IndexFileTest, TheFileIsFoundWithoutRegardToCase) {
  std::filesystem::rename(folder / "Indexnos.dat", folder / "INDEXNOS.DAT");
  float index = 0;
  bool found = false;
  LookupIndexNo(state, "19960215", index, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(index, 100.0f);
}

TEST_F(IndexFileTest, AnEditedFileIsSeenAtTheNextLookup) {
  float index = 0;
  bool found = false;
  LookupIndexNo(state, "19960215", index, found);
  ASSERT_EQ(index, 100.0f);
  // Same length, another number for March 1996.
  std::string bytes = indexFile();
  const std::string replaced = Image().single(100.25f).bytes();
  bytes.replace(12 + 8, 4, replaced);
  files_test::writeBytes(folder / "Indexnos.dat", bytes);
  LookupIndexNo(state, "19960215", index, found);
  EXPECT_EQ(index, 100.25f);
}

// Cost 1000 and proceeds 1500 unless the row says otherwise; the nominal gain is proceeds less
// cost. With indexes 100.0 and 123.4: indexed cost 1000 x 123.4f / 100 = 1234.0000153,
// rounded 1234.0000, so the gain is 1500 - 1234 = 266.
TEST(CalcCapitalGainTest, RulesWithIndexNumbersGiven) {
  struct Case {
    const char* name;
    const char* bought;
    const char* sold;
    float buyIndex, sellIndex;
    double proceeds;
    const char* memo;
    double gain;
    bool flag;  // set by the routine
    float buyIndexOut, sellIndexOut;
  };
  const Case cases[] = {
      {"pre-CGT day before", "19850919", "19900101", 100, 123.4f, 1500, "", 0, true, 0, 0},
      {"first CGT day indexed", "19850920", "19900101", 100, 123.4f, 1500, "", 266, false, 100,
       123.4f},
      {"NI memo", "19900101", "19950101", 100, 123.4f, 1500, "NI shares", 0, true, 0, 0},
      {"ni in lower case indexed", "19900101", "19950101", 100, 123.4f, 1500, "ni shares", 266,
       false, 100, 123.4f},
      {"both after the freeze: nominal", "20000101", "20010101", 100, 123.4f, 1500, "", 500, false,
       0, 0},
      // Anniversary 19970105 is on the sale date: held one year or less.
      {"sold on the anniversary", "19960105", "19970105", 100, 123.4f, 1500, "", 500, true, 100,
       123.4f},
      {"sold the day after", "19960105", "19970106", 100, 123.4f, 1500, "", 266, false, 100,
       123.4f},
      // Bought 29 Feb 1996: anniversary number 19970229, which 1 March 1997 passes.
      {"leap day, sold 1 March", "19960229", "19970301", 100, 123.4f, 1500, "", 266, false, 100,
       123.4f},
      {"leap day, sold 28 February", "19960229", "19970228", 100, 123.4f, 1500, "", 500, true, 100,
       123.4f},
      {"nominal loss", "19900101", "19950101", 100, 123.4f, 900, "", -100, true, 100, 123.4f},
      // 1050 is below the indexed cost 1234: indexation leaves no gain.
      {"indexation would make a loss", "19900101", "19950101", 100, 123.4f, 1050, "", 0, true, 100,
       123.4f},
      // 1000 x 123.4f / 120 = 1028.33334604 -> 1028.3333; 1500 - 1028.3333 = 471.6667.
      {"indexed cost rounded to four places", "19900101", "19950101", 120, 123.4f, 1500, "",
       471.6667, false, 120, 123.4f},
      // A caller's own sale index stays for a later sale when the purchase index is given:
      // 1000 x 130 / 100 = 1300, 1500 - 1300 = 200.
      {"caller's sale index kept", "19900101", "20050101", 100, 130, 1500, "", 200, false, 100,
       130},
      {"empty purchase date", "", "19950101", 100, 123.4f, 1500, "", 0, false, 100, 123.4f},
      {"blank sale date", "19900101", "        ", 100, 123.4f, 1500, "", 0, false, 100, 123.4f},
  };
  const IndexNumbers none;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool flagIn : {false, true}) {
      float buyIndex = c.buyIndex, sellIndex = c.sellIndex;
      Currency gain = money(12345);
      bool flag = flagIn;
      CalcCapitalGain(none, c.bought, c.sold, buyIndex, sellIndex, money(1000), money(c.proceeds),
                      money(c.proceeds - 1000), gain, flag, c.memo);
      EXPECT_EQ(gain, money(c.gain));
      EXPECT_EQ(flag, c.flag || flagIn);  // never cleared
      EXPECT_EQ(buyIndex, c.buyIndexOut);
      EXPECT_EQ(sellIndex, c.sellIndexOut);
    }
  }
}

TEST_F(IndexFileTest, MissingIndexNumbersAreLookedUpOrFrozen) {
  struct Case {
    const char* name;
    const char* sold;
    float buyIndex, sellIndex;
    double gain;
    float buyIndexOut, sellIndexOut;
  };
  // Bought 15/2/96 (quarter ending 31/3/96: 100.0), cost 1000, proceeds 1500.
  const Case cases[] = {
      // Sale in the quarter ending 30/9/99: 1000 x 122 / 100 = 1220; 1500 - 1220 = 280.
      {"sale on the freeze date looks up its quarter", "19990920", 100, 0, 280, 100, 122.0f},
      {"sale the day after is frozen", "19990921", 100, 0, 266, 100, 123.4f},
      // Purchase index looked up (100.0) and the sale index frozen, over the caller's 130.
      {"purchase index looked up", "20001010", 0, 130, 266, 100, 123.4f},
      // Sale in 1997: no quarter of that year in the file, so no gain and no flag.
      {"sale index not found", "19970815", 100, 0, 0, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float buyIndex = c.buyIndex, sellIndex = c.sellIndex;
    Currency gain;
    bool flag = false;
    CalcCapitalGain(state, "19960215", c.sold, buyIndex, sellIndex, money(1000), money(1500),
                    money(500), gain, flag, "");
    EXPECT_EQ(gain, money(c.gain));
    EXPECT_FALSE(flag);
    EXPECT_EQ(buyIndex, c.buyIndexOut);
    EXPECT_EQ(sellIndex, c.sellIndexOut);
  }
  // A purchase before the series cannot be indexed: gain 0 without the flag.
  float buyIndex = 0, sellIndex = 0;
  Currency gain = money(1);
  bool flag = false;
  CalcCapitalGain(state, "19950815", "19991001", buyIndex, sellIndex, money(1000), money(1500),
                  money(500), gain, flag, "");
  EXPECT_EQ(gain, money(0));
  EXPECT_FALSE(flag);
  EXPECT_EQ(buyIndex, 0.0f);
  // One in the first record's quarter is: 1500 - 1000 x 123.4 / 99.0 = 1500 - 1246.4646 (the
  // float 123.4 is 123.40000153, which makes the fourth place 7: 1246.4647) = 253.5353.
  CalcCapitalGain(state, "19951115", "19991001", buyIndex, sellIndex, money(1000), money(1500),
                  money(500), gain, flag, "");
  EXPECT_EQ(gain, money(253.5353));
  EXPECT_FALSE(flag);
  EXPECT_EQ(buyIndex, 99.0f);
  EXPECT_EQ(sellIndex, 123.4f);
}

TEST_F(IndexFileTest, TheGainRoutineLeavesTheSharedIndexAlone) {
  state.CpiIndex = 55.0f;
  float buyIndex = 0, sellIndex = 0;
  Currency gain;
  bool flag = false;
  CalcCapitalGain(state, "19960215", "19991001", buyIndex, sellIndex, money(1000), money(1500),
                  money(500), gain, flag, "");
  EXPECT_EQ(state.CpiIndex, 55.0f);
  EXPECT_EQ(gain, money(266));
}

}  // namespace
