/*
 * Checks the update that writes index numbers and gains into trading records. UpdateTradingBytes
 * works on bytes alone and is tested with a table of parcels before and after.
 * UpdatePortfolioGains makes the same change to a portfolio's .Equ file under its lock.
 * RunGainsUpdate reads the index list first and then takes the portfolio names in turn, and
 * GainsUpdateMessage turns the results into text. The parcel table also supplies the portfolio
 * files, so changing a parcel alters what both kinds of test expect.
 */
#include "upkeep/gains_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/cpi.h"
#include "upkeep_test_support.h"

namespace {

using upkeep::PortfolioUpdate;
using upkeep_test::Lot;
using upkeep_test::lotImage;
using Outcome = PortfolioUpdate::Outcome;

// 31/12/94 112.8, 31/3/95 114.7, 30/6/95 116.2, then a gap to 30/6/97 119.0, and 30/9/99
// 122.0.
reports::IndexNumbers table() {
  // The keys are quarter ends in ascending order. The numbers are floats because records hold them
  // as such, and a double of 112.8 would not be the same value.
  return reports::IndexNumbers({{"19941231", 112.8f},
                                {"19950331", 114.7f},
                                {"19950630", 116.2f},
                                {"19970630", 119.0f},
                                {"19990930", 122.0f}});
}

// A record as it stands and as the update must leave it. Images of whole records are compared, so
// a field not named in either one must still hold its default afterwards.
struct Parcel {
  const char* what;
  Lot before;
  Lot after;
};

// Capital gains by hand: 1500 - 1000 x 123.4 / 114.7 = 424.1499; 1500 - 1000 x 119.0 / 114.7
// = 462.5109. Stale index numbers and gains show which fields the update writes.
const std::vector<Parcel>& parcels() {
  // A sale past the freeze takes 123.4, not the 122.0 that ends the table. A sale on 20/6/97 lies
  // in the quarter ending 30/6/97 and takes 119.0, but a purchase on 15/5/96 gets 0, because the
  // next entry belongs to another year's quarter. Without indexing, the capital gain equals the
  // nominal one: 900 - 1000 = -100 in (g) and 1234.5 - 1000 = 234.5 in (h). A parcel still held
  // normally keeps its sell index, as the 7 in (c) shows, but (e) has it cleared.
  static const std::vector<Parcel> list = {
      {"(a) sold past the freeze",
       {.type = "S",
        .buyDate = "19950315",
        .total = 1000,
        .buyIndex = 1,
        .sellDate = "20001010",
        .sellTotal = 1500,
        .sellIndex = 1,
        .capitalGain = 9,
        .gainLoss = 9},
       {.type = "S",
        .buyDate = "19950315",
        .total = 1000,
        .buyIndex = 114.7f,
        .sellDate = "20001010",
        .sellTotal = 1500,
        .sellIndex = 123.4f,
        .capitalGain = 424.1499,
        .gainLoss = 500}},
      {"(b) sold before the freeze",
       {.type = "S",
        .buyDate = "19950315",
        .total = 1000,
        .sellDate = "19970620",
        .sellTotal = 1500},
       {.type = "S",
        .buyDate = "19950315",
        .total = 1000,
        .buyIndex = 114.7f,
        .sellDate = "19970620",
        .sellTotal = 1500,
        .sellIndex = 119.0f,
        .capitalGain = 462.5109,
        .gainLoss = 500}},
      {"(c) a quarter of another year is no answer",
       {.buyDate = "19960515", .buyIndex = 3, .sellIndex = 7},
       {.buyDate = "19960515", .buyIndex = 0, .sellIndex = 7}},
      {"(d) on the cut-off day",
       {.buyDate = "19990920"},
       {.buyDate = "19990920", .buyIndex = 122.0f}},
      {"(d) the day after the cut-off",
       {.type = "1", .buyDate = "19990921", .buyIndex = 5},
       {.type = "1", .buyDate = "19990921"}},
      {"(e) pre-CGT",
       {.buyDate = "19850919", .buyIndex = 5, .sellIndex = 5},
       {.buyDate = "19850919"}},
      {"(f) in the first entry's quarter",
       {.buyDate = "19941110", .buyIndex = 5},
       {.buyDate = "19941110", .buyIndex = 112.8f}},
      {"(f) in the quarter before the first entry's",
       {.buyDate = "19940920", .buyIndex = 5},
       {.buyDate = "19940920"}},
      {"(g) not indexed",
       {.type = "S",
        .buyDate = "19950315",
        .total = 1000,
        .memo = "NI from a rollover",
        .buyIndex = 4,
        .sellDate = "19970620",
        .sellTotal = 900,
        .sellIndex = 4},
       {.type = "S",
        .buyDate = "19950315",
        .total = 1000,
        .memo = "NI from a rollover",
        .sellDate = "19970620",
        .sellTotal = 900,
        .capitalGain = -100,
        .gainLoss = -100}},
      {"(h) bought and sold past the freeze",
       {.type = "S",
        .buyDate = "19991001",
        .total = 1000,
        .sellDate = "20040301",
        .sellTotal = 1234.5,
        .sellIndex = 2},
       {.type = "S",
        .buyDate = "19991001",
        .total = 1000,
        .sellDate = "20040301",
        .sellTotal = 1234.5,
        .capitalGain = 234.5,
        .gainLoss = 234.5}},
      {"other types are left alone",
       {.type = "2", .buyDate = "19950315", .buyIndex = 6, .sellIndex = 6},
       {.type = "2", .buyDate = "19950315", .buyIndex = 6, .sellIndex = 6}},
      {"a short sell is left alone",
       {.type = "Z", .buyDate = "19950315", .gainLoss = 3},
       {.type = "Z", .buyDate = "19950315", .gainLoss = 3}},
      {"a note line is left alone",
       {.type = "M", .buyDate = "19950315", .memo = "note"},
       {.type = "M", .buyDate = "19950315", .memo = "note"}},
  };
  return list;
}

// The whole table as one trading file, before or after the update.
std::string fileImage(Lot Parcel::*side) {
  std::string bytes;
  // The pointer to member picks the side, so both files hold the parcels in the same order and can
  // be compared byte by byte.
  for (const Parcel& p : parcels()) bytes += lotImage(p.*side);
  return bytes;
}

TEST(GainsUpdate, EachParcelTakesItsIndexNumbersAndGains) {
  for (const Parcel& p : parcels()) {
    // Needed by the call but not checked here; the counts are tested on the whole file below.
    std::int64_t unindexed = 0;
    EXPECT_EQ(upkeep::UpdateTradingBytes(lotImage(p.before), table(), unindexed), lotImage(p.after))
        << p.what;
  }
}

TEST(GainsUpdate, WholeFileCountsTheDatesWithoutAnIndex) {
  // Pre-CGT parcels, those bought after the cut-off and those marked NI also end with a buy index
  // of 0, but they need no index number and so must not be counted as missing one.
  const std::string before = fileImage(&Parcel::before), after = fileImage(&Parcel::after);
  std::int64_t unindexed = 0;
  // A partial record at the end is kept as it is.
  EXPECT_EQ(upkeep::UpdateTradingBytes(before + "S", table(), unindexed), after + "S");
  EXPECT_EQ(unindexed, 2);  // (c) and the quarter before the first entry's
}

// A list of one quarter, 31/3/95 114.7: a parcel bought in it and sold in 2025 for 3275.00 at a
// cost of 1025.00 is indexed from it. By hand: indexed cost 1025 x 123.4 / 114.7 = 1102.7463
// (the floats 123.40000153 and 114.69999695 make it 1102.74634), capital gain 3275 - 1102.7463
// = 2172.2537; the nominal gain 2250. A parcel still held takes the same index number.
TEST(GainsUpdate, TheFirstEntryAnswersForItsQuarter) {
  const reports::IndexNumbers one({{"19950331", 114.7f}});
  const Lot sold{
      .type = "S", .buyDate = "19950315", .total = 1025, .sellDate = "20250310", .sellTotal = 3275};
  // Starts as a copy, so that only the four fields set below may differ from the record before the
  // update.
  Lot soldAfter = sold;
  soldAfter.buyIndex = 114.7f;
  // The list holds nothing but 114.7, so this number for a sale past the freeze doesn't come from
  // the list.
  soldAfter.sellIndex = 123.4f;
  soldAfter.capitalGain = 2172.2537;
  soldAfter.gainLoss = 2250;
  const Lot held{.buyDate = "19950315", .total = 500};
  Lot heldAfter = held;
  heldAfter.buyIndex = 114.7f;
  std::int64_t unindexed = 0;
  // Both records go through one call, which also checks that the held parcel is indexed after a
  // sold one.
  EXPECT_EQ(upkeep::UpdateTradingBytes(lotImage(sold) + lotImage(held), one, unindexed),
            lotImage(soldAfter) + lotImage(heldAfter));
  // The sale in 2025 has no entry in the list and still isn't counted, because a date past the
  // freeze needs none.
  EXPECT_EQ(unindexed, 0);
}

// G can be updated, H has dividends but no trading file, and L has a trading file but is held by
// PC-2. The images are members with initialisers, so they are ready when the constructor writes
// them.
class AllPortfolios : public upkeep_test::FolderTest {
 protected:
  AllPortfolios() {
    s.ThisComputerName = "HERE";
    put("G.Equ", before);
    put("H.Div", upkeep_test::dividendImage({}));
    put("L.Equ", before);
    put("QEL.ini", "[PFInUse]\r\nL=PC-2\r\n");
  }
  const std::string before = fileImage(&Parcel::before), after = fileImage(&Parcel::after);
};

TEST_F(AllPortfolios, HeldAndFilelessPortfoliosAreLeftAsTheyAre) {
  const reports::IndexNumbers t = table();
  std::vector<PortfolioUpdate> results;
  // The last argument is left out, and H therefore stays without a trading file; the next test
  // passes true and gets an empty one.
  for (const char* name : {"G", "H", "L"})
    results.push_back(upkeep::UpdatePortfolioGains(s, t, name));

  EXPECT_EQ(results[0].outcome, Outcome::Updated);
  EXPECT_EQ(results[0].unindexed, 2);
  EXPECT_EQ(file("G.Equ"), after);
  EXPECT_EQ(results[1].outcome, Outcome::NoTradingFile);
  EXPECT_FALSE(exists("H.Equ"));
  EXPECT_EQ(results[2].outcome, Outcome::Held);
  // For a held portfolio the detail names the computer that holds it, which the message to the
  // user needs.
  EXPECT_EQ(results[2].detail, "PC-2");
  EXPECT_EQ(file("L.Equ"), before);
  // G's lock was taken for the work only.
  EXPECT_EQ(file("QEL.ini"), "[PFInUse]\r\nL=PC-2\r\n");
}

TEST_F(AllPortfolios, APortfolioUpdatedAloneGetsAnEmptyTradingFile) {
  // With true, a missing trading file is created with no records and the outcome is Updated, not
  // NoTradingFile.
  const PortfolioUpdate r = upkeep::UpdatePortfolioGains(s, table(), "H", true);
  EXPECT_EQ(r.outcome, Outcome::Updated);
  EXPECT_EQ(file("H.Equ"), "");
  EXPECT_EQ(file("H.Div"), upkeep_test::dividendImage({}));
  EXPECT_EQ(file("QEL.ini"), "[PFInUse]\r\nL=PC-2\r\n");
}

TEST_F(AllPortfolios, AnEmptyIndexListStopsBeforeAnyFile) {
  // The index list is looked for in the system folder, so this is pointed at the test's folder,
  // where put() writes.
  s.SystemFolder = folder.dir();
  put("Indexnos.dat", "");
  std::vector<PortfolioUpdate> results;
  // False means that the run never started: there are no results, not even for L, which is held.
  EXPECT_FALSE(upkeep::RunGainsUpdate(s, {"G", "L"}, results));
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(file("G.Equ"), before);
}

TEST_F(AllPortfolios, ARunReadsTheIndexListFile) {
  // The records written below have 8 bytes of date and 4 of little-endian float. The last two
  // numbers begin with zero bytes, so their strings are given a length of 4; without it they would
  // end at the first zero. Each number also closes its literal, because a digit following \x42
  // would be read as part of the escape.
  s.SystemFolder = folder.dir();
  // The same five quarters as table(), as records: "d/m/yy" padded to 8, float32.
  put("Indexnos.dat", std::string("31/12/94\x9A\x99\xE1\x42") + "31/3/95 \x66\x66\xE5\x42" +
                          "30/6/95 \x66\x66\xE8\x42" + "30/6/97 " +
                          std::string("\x00\x00\xEE\x42", 4) + "30/9/99 " +
                          std::string("\x00\x00\xF4\x42", 4));
  std::vector<PortfolioUpdate> results;
  std::vector<std::string> started;
  // A blank name is passed over without a callback or a result. L is announced although it is
  // held, so the callback tells that a portfolio's turn has come, not that it was updated.
  EXPECT_TRUE(upkeep::RunGainsUpdate(s, {"G", "  ", "L"}, results,
                                     [&](const std::string& name) { started.push_back(name); }));
  EXPECT_EQ(started, (std::vector<std::string>{"G", "L"}));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(file("G.Equ"), after);
  EXPECT_EQ(file("L.Equ"), before);
}

TEST(GainsUpdateMessage, SaysWhatWasDoneAndWhatWasNot) {
  struct Case {
    const char* what;
    std::vector<PortfolioUpdate> results;
    // True for a run over all portfolios, false for one updated alone. It decides between "All
    // Files Updated" and the portfolio's name when nothing was held or failed.
    bool all;
    std::string message;
  };
  // As soon as one portfolio is held or has failed, the summary gives way to a list: those
  // updated, then a line for each that wasn't. "Try again later." ends the list that includes a
  // held portfolio but not the one with a failure alone. A portfolio without a trading file counts
  // as updated. Missing index numbers are added up over the portfolios, 2 + 1 = 3.
  const std::vector<Case> cases = {
      {"single", {{"G", Outcome::Updated}}, false, "G Updated"},
      {"all", {{"G", Outcome::Updated}, {"H", Outcome::NoTradingFile}}, true, "All Files Updated"},
      {"single without a trading file", {{"H", Outcome::NoTradingFile}}, false, "H Updated"},
      {"held and failed",
       {{"G", Outcome::Updated},
        {"L", Outcome::Held, "PC-2"},
        {"M", Outcome::Failed, "Permission denied"},
        {"N", Outcome::Failed, "Disk full"}},
       true,
       "Updated: G\r\nL is currently being used by PC-2: not updated.\r\n"
       "M could not be updated: Permission denied\r\n"
       "N could not be updated: Disk full\r\nTry again later."},
      {"failed only",
       {{"M", Outcome::Failed, "Disk full"}},
       true,
       "M could not be updated: Disk full"},
      {"dates without an index",
       {{"G", Outcome::Updated, "", 2}, {"K", Outcome::Updated, "", 1}},
       true,
       "All Files Updated\r\n\r\n3 dates have no index number in the Index Numbers List."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(upkeep::GainsUpdateMessage(c.results, c.all), c.message) << c.what;
}

}  // namespace
