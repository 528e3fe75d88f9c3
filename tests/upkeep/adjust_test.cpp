/*
 * Checks the adjustments of share holdings: bonus issues, splits, calls and capital returns. The
 * first tests cover the pure arithmetic of the new units, the next ones which lots HeldLots lists
 * from the bytes of a trading file. The rest run ApplyAdjustment on a small folder: it takes lots
 * chosen by record number, rewrites them in Adj.Equ, adds a record describing the adjustment and
 * appends an account of it to Adj.Adj. Expected files are built as whole record images, so a field
 * changed by mistake shows up too. Refusals and write errors must leave both files byte for byte
 * as they were.
 */
#include "upkeep/adjust.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "upkeep_test_support.h"

namespace {

using rt::Currency;
using upkeep::AdjustKind;
using upkeep::Adjustment;
using upkeep::ChosenLot;
using upkeep_test::adjustmentLineImage;
using upkeep_test::Lot;
using upkeep_test::lotImage;
using upkeep_test::money;

// Goes through the raw count of money, so the tests can write Currency figures as ordinary
// numbers.
Currency amount(double v) { return Currency::fromRaw(money(v)); }

// Stands above the OLD and NEW lines of each log entry compared in full below.
const char* const kHeading =
    "Trans   Date    Holding      Bought UnitPrice     Costs      Tot.Cost\r\n";

// ---- The NEW units and the totals the window shows ----

struct NewCase {
  const char* what;
  // A ratio reads new for held: "1 for 3" has ratioNew 1 and ratioHeld 3.
  double holding, ratioNew, ratioHeld;
  // The bonus figure is the holding after the issue, old units included, while the two split
  // figures are the units that replace the holding. That is why 2 for 1 on 100 gives 300 for a
  // bonus and 200 for a split.
  double bonus, splitClicked, splitAll;
};

// The three functions treat fractions differently. For 1 for 3 on 101, a third is 33.67: the bonus
// drops the fraction and gives 101 + 33 = 134, the clicked split keeps 33.67, and Select All
// rounds to 34. Halves go up in the last, as 50.5 becoming 51 shows.
TEST(AdjustNewUnits, RoundingOfEachKind) {
  const NewCase cases[] = {
      {"1 for 3 on 101", 101, 1, 3, 134, 101.0 / 3, 34},
      {"1 for 3 on 100", 100, 1, 3, 133, 100.0 / 3, 33},
      {"1 for 2 on 3", 3, 1, 2, 4, 1.5, 2},
      {"1 for 4 on 110", 110, 1, 4, 137, 27.5, 28},
      {"1 for 4 on 2", 2, 1, 4, 2, 0.5, 1},
      {"1 for 2 on 101", 101, 1, 2, 151, 50.5, 51},
      {"2 for 1 on 100", 100, 2, 1, 300, 200, 200},
  };
  for (const NewCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(upkeep::BonusNew(c.holding, amount(c.ratioNew), amount(c.ratioHeld)), c.bonus);
    // Thirds have no exact binary form, so the unrounded figure is compared with a tolerance; the
    // other two are whole numbers and must match exactly.
    EXPECT_DOUBLE_EQ(upkeep::SplitNewClicked(c.holding, amount(c.ratioNew), amount(c.ratioHeld)),
                     c.splitClicked);
    EXPECT_EQ(upkeep::SplitNewSelectAll(c.holding, amount(c.ratioNew), amount(c.ratioHeld)),
              c.splitAll);
  }
}

// The total for the window can be one more than BonusNew gives for the same holding. For 1 for 3
// on 101, three goes 33 times with 2 left over, which is at least half of 3, so the total is 134 +
// 1 = 135, where BonusNew stays at 134.
TEST(AdjustNewUnits, NewUnitTotalRoundsTheLeftOverUp) {
  struct Case {
    float units;
    double ratioNew, ratioHeld;
    double total;
    int roundUp;
  };
  const Case cases[] = {
      {201, 1, 3, 268, 0},  // 201 is three times 67
      {101, 1, 3, 135, 1},  // 2 left over of 3
      {100, 1, 3, 133, 0},  // 1 left over of 3
      {3, 1, 2, 5, 1},      // a half left over counts
      {2.5f, 1, 2, 3, 0},   // 2.5 rounds to 2 (halves to even), none left over
      {7, 1, 0.4, 24, 0},   // a held side that rounds to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    // Whether to round up depends on the units and the held side alone, so the new side is not
    // passed. A held side that rounds to 0 gives 0 here, since there is nothing to divide by.
    EXPECT_EQ(upkeep::BonusRoundUp(c.units, amount(c.ratioHeld)), c.roundUp);
    EXPECT_EQ(upkeep::BonusNewUnitTotal(c.units, amount(c.ratioNew), amount(c.ratioHeld)), c.total);
  }
}

// ---- Listing ----

TEST(AdjustListing, OnlyLiveHeldLotsOfTheCodeAreListed) {
  // Nine lots, of which the first and the last are expected. The others each fail on one point: a
  // removed status, a type that is not a holding, no units, or another code.
  std::string bytes;
  bytes += lotImage({.units = 100, .price = 4, .costs = 9, .total = 409});
  bytes += lotImage({.status = "X", .units = 50});
  bytes += lotImage({.type = "S", .units = 60});
  bytes += lotImage({.type = "Z", .units = 70});
  bytes += lotImage({.type = "M", .units = 80});
  bytes += lotImage({.units = 0});
  bytes += lotImage({.code = "ABCD", .units = 90});
  bytes += lotImage({.code = "abc", .units = 95});  // the code matched exactly
  bytes += lotImage({.type = "2",
                     .units = 1000,
                     .price = 1,
                     .costs = 20,
                     .gst = 2,
                     .inst2Price = 0.5f,
                     .inst2Costs = 10,
                     .inst2Gst = 1,
                     .total = 1533});
  // The code asked for is trimmed and put in capitals before the search, so " abc" finds the ABC
  // lots, while the stored code is taken as it stands.
  const auto lots = upkeep::HeldLots(bytes, " abc");
  ASSERT_EQ(lots.size(), 2u);
  EXPECT_EQ(lots[0].record, 1);
  EXPECT_EQ(lots[0].buyDate, "15/3/04");
  EXPECT_EQ(lots[0].units, amount(100));
  EXPECT_EQ(lots[0].costs, amount(9));
  // Record numbers count from 1 over the whole file, skipped lots included, so the second lot
  // listed is record 9. ApplyAdjustment later uses the number to find the lot again.
  EXPECT_EQ(lots[1].record, 9);
  // The unit price takes in the second payment, 1 + 0.5, although the costs checked next do not.
  // The total is the stored one: 1000 x 1.5 + 22 + 11 = 1533.
  EXPECT_DOUBLE_EQ(lots[1].unitPrice, 1.5);
  EXPECT_EQ(lots[1].costs, amount(22));  // the first payment's costs and GST only
  EXPECT_EQ(lots[1].total, amount(1533));
}

// Every held lot is listed, whatever its buy date; a lot without a buy date lies before every
// day.
TEST(AdjustListing, EveryHeldLotIsListedWhateverItsBuyDate) {
  const std::string bytes = lotImage({.buyDate = "20150630", .units = 100}) +
                            lotImage({.buyDate = "20150701", .units = 200}) +
                            lotImage({.buyDate = "20150702", .units = 300}) +
                            lotImage({.buyDate = "", .units = 400});
  std::vector<std::int64_t> records;
  for (const auto& lot : upkeep::HeldLots(bytes, "ABC")) records.push_back(lot.record);
  EXPECT_EQ(records, (std::vector<std::int64_t>{1, 2, 3, 4}));
  // A day is a number in year, month, day order, so that days compare as plain integers. Either
  // separator is read, a two-digit 15 becomes 2015, and a date without its year gives no day.
  EXPECT_EQ(upkeep::DayOfDate("1/7/15"), 20150701);
  EXPECT_EQ(upkeep::DayOfDate("30-6-15"), 20150630);
  EXPECT_EQ(upkeep::DayOfDate("1/7"), std::nullopt);
}

// ---- Applying ----

class AdjustApply : public upkeep_test::FolderTest {
 protected:
  // Fills in what the tests share; the lots are left for the test to add. Figures a kind has no
  // use for are passed as 0, such as the ratio of a call.
  Adjustment adjustment(AdjustKind kind, double ratioNew, double ratioHeld, double amt) {
    Adjustment a;
    a.kind = kind;
    a.code = "ABC";
    a.codeName = "ABC LTD";
    a.dateText = "1/7/05";
    a.ratioNew = amount(ratioNew);
    a.ratioHeld = amount(ratioHeld);
    a.amount = amount(amt);
    return a;
  }
  // The units are those seen when the lot was listed, which ApplyAdjustment holds against the
  // stored record. New units are left out for calls and capital returns, which keep the number of
  // units; for a bonus or split, leaving them out stands for text that is no number.
  static ChosenLot chosen(std::int64_t record, double units, std::optional<double> newUnits = {}) {
    ChosenLot c{record, amount(units), std::nullopt};
    if (newUnits) c.newUnits = amount(*newUnits);
    return c;
  }
  // ASSERT leaves this helper alone, not the test that called it, so after a refusal the file
  // comparisons still run and fail as well.
  void apply(const Adjustment& a) {
    const auto refusal = upkeep::ApplyAdjustment(s, a);
    ASSERT_FALSE(refusal) << refusal->text;
  }
};

// The total of 409 stays. The price becomes (409 - 9) / 200 = 2, the average cost 409 / 200 =
// 2.045, and the factor noted in the added record is old units over new, 100 / 200 = 0.5.
TEST_F(AdjustApply, BonusIssueKeepsTheTotalAndSpreadsItOverTheNewUnits) {
  put("Adj.Equ", lotImage({.units = 100, .price = 4, .costs = 9, .total = 409, .auc = 4.09f}));
  // Text already in the log must stay in front of the new entry.
  put("Adj.Adj", "earlier\r\n");
  Adjustment a = adjustment(AdjustKind::Bonus, 1, 1, 0);
  a.lots = {chosen(1, 100, 200)};
  apply(a);
  EXPECT_EQ(file("Adj.Equ"), lotImage({.units = 200,
                                       .price = 2,
                                       .costs = 9,
                                       .total = 409,
                                       .auc = 2.045f,
                                       .memo = " (BI 1:1)"}) +
                                 adjustmentLineImage("20050701", "Bonus Issue 1:1(B 0.5)"));
  EXPECT_EQ(file("Adj.Adj"),
            std::string("earlier\r\n"
                        "ABC  ABC LTD\r\n"
                        "1/7/05  BONUS ISSUE  1:1\r\n"
                        "Transactions Adjusted\r\n") +
                kHeading +
                "OLD  15/3/04                   100.      4.00      9.00        409.00\r\n"
                "NEW  15/3/04                   200.      2.00      9.00        409.00\r\n"
                "\r\n");
}

// The call is per unit: the price goes from 1 to 1.50 and the total from 122 to 122 + 100 x 0.5 =
// 172, an average of 1.72. The log shows costs and GST as one figure, 20 + 2 = 22.
TEST_F(AdjustApply, CallRaisesThePriceAndTheTotal) {
  put("Adj.Equ", lotImage({.units = 100, .price = 1, .costs = 20, .gst = 2, .total = 122}));
  Adjustment a = adjustment(AdjustKind::Call, 0, 0, 0.5);
  a.lots = {chosen(1, 100)};
  apply(a);
  EXPECT_EQ(file("Adj.Equ"), lotImage({.units = 100,
                                       .price = 1.5f,
                                       .costs = 20,
                                       .gst = 2,
                                       .total = 172,
                                       .auc = 1.72f,
                                       .memo = " Call $0.50"}) +
                                 adjustmentLineImage("20050701", "Call $0.50(C 0.5)"));
  EXPECT_EQ(file("Adj.Adj"),
            std::string("ABC  ABC LTD\r\n"
                        "1/7/05  CALL $0.50 per share\r\n"
                        "Transactions Adjusted\r\n") +
                kHeading +
                "OLD  15/3/04                   100.      1.00     22.00        122.00\r\n"
                "NEW  15/3/04                   100.      1.50     22.00        172.00\r\n"
                "\r\n");
}

// The amount is for the whole selection: 30 over 300 units is 0.1 a unit, so the lots give up 10
// and 20. The first lot's total falls to 240 and its price to (240 - 20) / 100 = 2.20; the
// second's to 380 and (380 - 20) / 200 = 1.80. The memos hold the lot's own share, the added
// record the full 30.
TEST_F(AdjustApply, CapitalReturnIsSharedByTheUnitsSelected) {
  put("Adj.Equ",
      lotImage({.transNo = 1, .units = 100, .price = 2.3f, .costs = 18, .gst = 2, .total = 250}) +
          lotImage(
              {.transNo = 2, .units = 200, .price = 1.9f, .costs = 18, .gst = 2, .total = 400}));
  Adjustment a = adjustment(AdjustKind::CapitalReturn, 0, 0, 30);
  a.lots = {chosen(1, 100), chosen(2, 200)};
  apply(a);
  EXPECT_EQ(file("Adj.Equ"), lotImage({.transNo = 1,
                                       .units = 100,
                                       .price = 2.2f,
                                       .costs = 18,
                                       .gst = 2,
                                       .total = 240,
                                       .auc = 2.4f,
                                       .memo = " CR $10.00"}) +
                                 lotImage({.transNo = 2,
                                           .units = 200,
                                           .price = 1.8f,
                                           .costs = 18,
                                           .gst = 2,
                                           .total = 380,
                                           .auc = 1.9f,
                                           .memo = " CR $20.00"}) +
                                 adjustmentLineImage("20050701", "Cap.Return $30.00(R 0.1)"));
  // Both lots go under one heading, as a pair of OLD and NEW lines with an empty line after each
  // pair.
  EXPECT_EQ(file("Adj.Adj"),
            std::string("ABC  ABC LTD\r\n"
                        "1/7/05  CAPITAL RETURN $30.00 total\r\n"
                        "Transactions Adjusted\r\n") +
                kHeading +
                "OLD  15/3/04                   100.      2.30     20.00        250.00\r\n"
                "NEW  15/3/04                   100.      2.20     20.00        240.00\r\n"
                "\r\n"
                "OLD  15/3/04                   200.      1.90     20.00        400.00\r\n"
                "NEW  15/3/04                   200.      1.80     20.00        380.00\r\n"
                "\r\n");
}

// Shares are cut to four decimals, so three lots give up 33.3333 each, 99.9999 together, and the
// last 0.0001 is not handed to any lot.
TEST_F(AdjustApply, CapitalReturnThatDoesNotDivideEvenly) {
  std::string lots;
  for (std::int16_t n = 1; n <= 3; ++n)
    lots += lotImage({.transNo = n, .units = 100, .total = 100});
  put("Adj.Equ", lots);
  Adjustment a = adjustment(AdjustKind::CapitalReturn, 0, 0, 100);
  a.lots = {chosen(1, 100), chosen(2, 100), chosen(3, 100)};
  apply(a);
  // 100 / 300 a unit, 33.3333 a lot; 66.6667 / 100 is .666667 as a single, .66667 as a cost.
  std::string expected;
  for (std::int16_t n = 1; n <= 3; ++n)
    expected += lotImage({.transNo = n,
                          .units = 100,
                          .price = 0.666667f,
                          .total = 66.6667,
                          .auc = 0.66667f,
                          .memo = " CR $33.33"});
  // The closing bracket is missing because the text fills the memo's 30 characters exactly with
  // the last digit of the factor.
  EXPECT_EQ(file("Adj.Equ"),
            expected + adjustmentLineImage("20050701", "Cap.Return $100.00(R 0.3333333"));
}

// The first lot's second payment is dated before the adjustment and is part of its total, so it is
// folded in: costs 20 + 10, GST 2 + 1, price (1533 - 33) / 2000 = 0.75, and the second-payment
// fields are cleared. The other lot's payment falls on 1/9/05, after the adjustment, and is not in
// its total of 100, so that lot keeps its type and payment fields.
TEST_F(AdjustApply, InstalmentsAreFoldedIntoAPlainPurchase) {
  put("Adj.Equ", lotImage({.type = "2",
                           .transNo = 1,
                           .units = 1000,
                           .price = 1,
                           .costs = 20,
                           .gst = 2,
                           .inst2Date = "20041001",
                           .inst2Price = 0.5f,
                           .inst2Costs = 10,
                           .inst2Gst = 1,
                           .total = 1533}) +
                     lotImage({.type = "1",
                               .transNo = 2,
                               .units = 100,
                               .price = 1,
                               .inst2Date = "20050901",
                               .inst2Price = 0.5f,
                               .total = 100}));
  Adjustment a = adjustment(AdjustKind::Bonus, 1, 1, 0);
  a.lots = {chosen(1, 1000, 2000), chosen(2, 100, 200)};
  apply(a);
  EXPECT_EQ(file("Adj.Equ"), lotImage({.transNo = 1,
                                       .units = 2000,
                                       .price = 0.75f,
                                       .costs = 30,
                                       .gst = 3,
                                       .total = 1533,
                                       .auc = 0.7665f,
                                       .memo = " (BI 1:1)"}) +
                                 lotImage({.type = "1",
                                           .transNo = 2,
                                           .units = 200,
                                           .price = 0.5f,
                                           .inst2Date = "20050901",
                                           .inst2Price = 0.5f,
                                           .total = 100,
                                           .auc = 0.5f,
                                           .memo = " (BI 1:1)"}) +
                                 adjustmentLineImage("20050701", "Bonus Issue 1:1(B 0.5)"));
  const std::string log = file("Adj.Adj");
  // The OLD line already shows the folded figures, 1 + 0.5 a unit and 33 of costs, not those of
  // the record as it was stored.
  EXPECT_NE(log.find("OLD  15/3/04                  1000.      1.50     33.00       1533.00\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("NEW  15/3/04                  2000.       .75     33.00       1533.00\r\n"),
            std::string::npos);
}

TEST_F(AdjustApply, NotesFactorsAndCutMemos) {
  struct Case {
    const char* what;
    AdjustKind kind;
    double ratioNew, ratioHeld, units, newUnits;
    const char* oldMemo;
    const char* memo;
    // The text expected in the memo field of the added record. Its factor is old units over new:
    // 100 / 50 is written "2." with a bare point, and 100 / 250 is 0.4.
    const char* summary;
    const char* kindLine;
  };
  // In the cut case 25 letters and the 9 characters of " (BI 1:1)" make 34, so the note stops
  // after " (BI ". The old memo is kept and the note loses its end.
  const Case cases[] = {
      {"a factor of seven digits", AdjustKind::Bonus, 1, 3, 101, 134, "", " (BI 1:3)",
       "Bonus Issue 1:3(B 0.7537314)", "1/7/05  BONUS ISSUE  1:3"},
      {"a consolidation", AdjustKind::Split, 1, 2, 100, 50, "", " SS 1:2", "Share Split 1:2(S 2.)",
       "1/7/05  SHARE SPLIT  1:2"},
      {"a memo cut at 30", AdjustKind::Bonus, 1, 1, 100, 200, "ABCDEFGHIJKLMNOPQRSTUVWXY",
       "ABCDEFGHIJKLMNOPQRSTUVWXY (BI ", "Bonus Issue 1:1(B 0.5)", "1/7/05  BONUS ISSUE  1:1"},
      {"a fractional new side", AdjustKind::Split, 2.5, 1, 100, 250, "Parcel", "Parcel SS 2.5:1",
       "Share Split 2.5:1(S 0.4)", "1/7/05  SHARE SPLIT  2.5:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Adj.Equ", lotImage({.units = c.units, .total = 100, .memo = c.oldMemo}));
    // The log is read at a fixed offset below, so an entry left by the case before would be
    // checked instead of this one.
    std::filesystem::remove(folder / "Adj.Adj");
    Adjustment a = adjustment(c.kind, c.ratioNew, c.ratioHeld, 0);
    a.lots = {chosen(1, c.units, c.newUnits)};
    apply(a);
    const std::string equ = file("Adj.Equ");
    // Two records of 288 bytes, the lot and the added one. The sizes must hold before the substr
    // calls, which throw when they start past the end.
    ASSERT_EQ(equ.size(), 576u);
    // The memo starts at byte 184 of a record and is padded with spaces to 30; the same field of
    // the second record is read next.
    EXPECT_EQ(equ.substr(184, 30), std::string(c.memo) + std::string(30 - strlen(c.memo), ' '));
    EXPECT_EQ(rt::trim(equ.substr(288 + 184, 30)), c.summary);
    // The entry's first line, "ABC  ABC LTD" and its line end, takes 14 bytes, so the line naming
    // the adjustment starts there.
    EXPECT_EQ(file("Adj.Adj").substr(14, strlen(c.kindLine) + 2), std::string(c.kindLine) + "\r\n");
  }
}

TEST_F(AdjustApply, TheAdjustmentLineTakesItsPlaceByDate) {
  // Lots before and after the adjustment date, and another code after.
  put("Adj.Equ", lotImage({.transNo = 1, .buyDate = "20050801", .units = 10, .total = 10}) +
                     lotImage({.code = "ABD", .transNo = 1, .units = 5, .total = 5}) +
                     lotImage({.transNo = 2, .buyDate = "20040101", .units = 10, .total = 10}));
  Adjustment a = adjustment(AdjustKind::Bonus, 1, 1, 0);
  // Record 3 is the lot's place before the save. The file is put in order afterwards, so the same
  // lot comes out first.
  a.lots = {chosen(3, 10, 20)};
  apply(a);
  // The records come out by code and then by buy date, with the added one at 1/7/05 between the
  // lots of 2004 and August. The August lot was not chosen, and its figures stay.
  EXPECT_EQ(file("Adj.Equ"),
            lotImage({.transNo = 2,
                      .buyDate = "20040101",
                      .units = 20,
                      .price = 0.5f,
                      .total = 10,
                      .auc = 0.5f,
                      .memo = " (BI 1:1)"}) +
                adjustmentLineImage("20050701", "Bonus Issue 1:1(B 0.5)") +
                lotImage({.transNo = 1, .buyDate = "20050801", .units = 10, .total = 10}) +
                lotImage({.code = "ABD", .transNo = 1, .units = 5, .total = 5}));
}

// ---- Refusals: nothing is written ----

TEST_F(AdjustApply, RefusalsLeaveBothFilesAsTheyWere) {
  // Each lot serves one kind of refusal: a plain holding, a removed lot, a sold one, and one
  // bought the day after the date used.
  const std::string equ = lotImage({.transNo = 1, .units = 100, .total = 100}) +
                          lotImage({.status = "X", .transNo = 2, .units = 50, .total = 50}) +
                          lotImage({.type = "S", .transNo = 3, .units = 60, .total = 60}) +
                          lotImage({.transNo = 4, .buyDate = "20050702", .units = 70, .total = 70});
  struct Case {
    const char* what;
    AdjustKind kind;
    std::vector<ChosenLot> lots;
    const char* dateText;
    const char* text;
  };
  // A chosen lot is refused when its record no longer bears out what was listed: 90 units against
  // the stored 100, a removed or sold lot even with the right units, or record 5 of a file of
  // four. Lot 4 matches its record, so its buy date is the one thing that refuses it.
  const Case cases[] = {
      {"NEW not a number",
       AdjustKind::Bonus,
       {chosen(1, 100)},
       "1/7/05",
       "NEW units must be a number greater than 0"},
      {"NEW below 0",
       AdjustKind::Split,
       {chosen(1, 100, -5)},
       "1/7/05",
       "NEW units must be a number greater than 0"},
      {"NEW of 0",
       AdjustKind::Bonus,
       {chosen(1, 100, 0)},
       "1/7/05",
       "NEW units must be a number greater than 0"},
      {"no such day", AdjustKind::Call, {chosen(1, 100)}, "31/2/05", "Date is not a valid date"},
      {"no date", AdjustKind::Call, {chosen(1, 100)}, "1/7", "Date is not a valid date"},
      {"nothing marked",
       AdjustKind::Call,
       {},
       "1/7/05",
       "There are no transactions selected.\r\nClick the first column of the transactions to be "
       "adjusted or click Select All"},
      {"units changed since listed",
       AdjustKind::Call,
       {chosen(1, 90)},
       "1/7/05",
       "The holdings of ABC have changed since they were listed. Please select them again."},
      {"a removed lot",
       AdjustKind::Call,
       {chosen(2, 50)},
       "1/7/05",
       "The holdings of ABC have changed since they were listed. Please select them again."},
      {"a sold lot",
       AdjustKind::Call,
       {chosen(3, 60)},
       "1/7/05",
       "The holdings of ABC have changed since they were listed. Please select them again."},
      {"every lot bought after the date",
       AdjustKind::Call,
       {chosen(4, 70)},
       "1/7/05",
       "None of the transactions selected was held on 1/7/05: nothing was adjusted."},
      {"past the end",
       AdjustKind::Call,
       {chosen(5, 60)},
       "1/7/05",
       "The holdings of ABC have changed since they were listed. Please select them again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Adj.Equ", equ);
    put("Adj.Adj", "log\r\n");
    // The ratio and the amount are usable for all the kinds listed, so the refusal comes from the
    // lots or the date.
    Adjustment a = adjustment(c.kind, 1, 1, 0.5);
    a.dateText = c.dateText;
    a.lots = c.lots;
    const auto refusal = upkeep::ApplyAdjustment(s, a);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, c.text);
    EXPECT_EQ(file("Adj.Equ"), equ);
    EXPECT_EQ(file("Adj.Adj"), "log\r\n");
  }
}

// Figures past their range, one row each: an adjustment whose new units or total cost of a lot
// would be at or past the amount limit (below 100,000,000,000) is refused as a typed amount is,
// about that lot, and neither file is written.
TEST_F(AdjustApply, AFigurePastTheAmountLimitIsRefusedAndNothingWritten) {
  const std::string equ = lotImage({.transNo = 1, .units = 100, .total = 100}) +
                          lotImage({.transNo = 2, .units = 100, .total = 100});
  struct Case {
    const char* what;
    AdjustKind kind;
    double amount;
    std::vector<ChosenLot> lots;
  };
  // 1e11 is the limit itself, and it is already refused. The split pairs a good first lot with a
  // bad second one, to show that the first is not written on its own.
  const Case cases[] = {
      {"a split's new units", AdjustKind::Split, 0, {chosen(1, 100, 50), chosen(2, 100, 1e11)}},
      {"a bonus issue's new units", AdjustKind::Bonus, 0, {chosen(2, 100, 1e11)}},
      // 100 units x 1,000,000,000 (the price of 1 + 1,000,000,000 as a single).
      {"a call's total cost", AdjustKind::Call, 1e9, {chosen(2, 100)}},
      // 100 - 100,000,000,100 returned: -100,000,000,000.
      {"a capital return's total cost", AdjustKind::CapitalReturn, 100000000100, {chosen(2, 100)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Adj.Equ", equ);
    put("Adj.Adj", "log\r\n");
    Adjustment a = adjustment(c.kind, 1, 1, c.amount);
    a.lots = c.lots;
    const auto refusal = upkeep::ApplyAdjustment(s, a);
    // Moves on to the next case instead of ending the test, and keeps the empty refusal from being
    // read below.
    if (!refusal) {
      ADD_FAILURE() << "not refused";
      continue;
    }
    EXPECT_EQ(refusal->text, "Amounts must be below 100000000000");
    EXPECT_TRUE(refusal->aboutLot);
    // The lot is named by its place in the chosen lots, counted from 0, not by its record number.
    // The bad lot is the last in each case: place 1 for the split, 0 for the others.
    EXPECT_EQ(refusal->lot, c.lots.size() - 1);
    EXPECT_EQ(file("Adj.Equ"), equ);
    EXPECT_EQ(file("Adj.Adj"), "log\r\n");
  }
}

// A lot bought after the adjustment's date has no part in it: it is passed over and named,
// one bought on the day and one without a buy date are adjusted.
TEST_F(AdjustApply, ALotBoughtAfterTheDateIsPassedOver) {
  // Kept in a variable because the same bytes must be found unchanged in the file afterwards.
  const std::string after = lotImage(
      {.transNo = 2, .buyDate = "20050702", .units = 70, .price = 1, .total = 70});
  put("Adj.Equ",
      lotImage({.transNo = 1, .buyDate = "20050701", .units = 100, .price = 1, .total = 100}) +
          after + lotImage({.transNo = 3, .buyDate = "", .units = 50, .price = 1, .total = 50}));
  Adjustment a = adjustment(AdjustKind::Call, 0, 0, 0.5);
  a.lots = {chosen(1, 100), chosen(2, 70), chosen(3, 50)};
  std::vector<std::size_t> passedOver;
  const auto refusal = upkeep::ApplyAdjustment(s, a, nullptr, &passedOver);
  ASSERT_FALSE(refusal) << refusal->text;
  // Places in the chosen lots, counted from 0: 1 means the second lot chosen, which is record 2.
  EXPECT_EQ(passedOver, (std::vector<std::size_t>{1}));
  const std::string trading = file("Adj.Equ");
  const std::size_t length = after.size();
  ASSERT_EQ(trading.size(), 4 * length);  // the three lots and the adjustment line
  std::vector<std::string> records;
  for (std::size_t at = 0; at < trading.size(); at += length)
    records.push_back(trading.substr(at, length));
  // Looks for a whole record anywhere in the file, so the check does not depend on where the lots
  // end up once they are put in order.
  auto holds = [&](const std::string& r) {
    return std::find(records.begin(), records.end(), r) != records.end();
  };
  EXPECT_TRUE(holds(after));
  EXPECT_TRUE(holds(lotImage({.transNo = 1,
                              .buyDate = "20050701",
                              .units = 100,
                              .price = 1.5f,
                              .total = 150,
                              .auc = 1.5f,
                              .memo = " Call $0.50"})));
  // Without a buy date the lot lies before the adjustment, so it is adjusted: 50 + 50 x 0.5 = 75,
  // or 1.50 a unit.
  EXPECT_TRUE(holds(lotImage({.transNo = 3,
                              .buyDate = "",
                              .units = 50,
                              .price = 1.5f,
                              .total = 75,
                              .auc = 1.5f,
                              .memo = " Call $0.50"})));
}

TEST_F(AdjustApply, AFileThatCannotBeWrittenLeavesBothAsTheyWere) {
  const std::string equ = lotImage({.units = 100, .total = 100});
  // The two files take turns at being read-only, because a failure on either one must also leave
  // the other as it was.
  for (const char* readOnly : {"Adj.Equ", "Adj.Adj"}) {
    SCOPED_TRACE(readOnly);
    put("Adj.Equ", equ);
    put("Adj.Adj", "log\r\n");
    std::filesystem::permissions(folder / readOnly, std::filesystem::perms::owner_read);
    Adjustment a = adjustment(AdjustKind::Call, 0, 0, 0.5);
    a.lots = {chosen(1, 100)};
    // A file that cannot be written is thrown as an error, unlike the refusals above, which are
    // returned.
    EXPECT_THROW(upkeep::ApplyAdjustment(s, a), rt::Error);
    EXPECT_EQ(file("Adj.Equ"), equ);
    EXPECT_EQ(file("Adj.Adj"), "log\r\n");
    // Write access is given back so that the next turn can put its own files in place.
    std::filesystem::permissions(folder / readOnly, std::filesystem::perms::owner_all);
  }
}

}  // namespace
