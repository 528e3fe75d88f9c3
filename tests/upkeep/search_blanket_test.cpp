/*
 * Checks a search for one share code over a list of portfolios, the split of a dividend on the
 * holdings found, and the writing of that dividend into each portfolio's file. Data runs from lot
 * records to a search result, from there to grid rows of text, and the split reads its holding
 * back from such text. The fixture's folder of trading files and its lock list serve the search
 * and write tests, while the split, date and retry tests need no files. Files written are compared
 * byte for byte with record images, so the order of records counts as well as their contents.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "upkeep/blanket.h"
#include "upkeep/search.h"
#include "upkeep_test_support.h"

namespace {

using rt::Currency;
using upkeep::BlanketRow;
using upkeep::GridRow;
using upkeep_test::Dividend;
using upkeep_test::dividendImage;
using upkeep_test::Lot;
using upkeep_test::lotImage;
using upkeep_test::money;

Currency amount(double v) { return Currency::fromRaw(money(v)); }

// Alpha (the open portfolio) 1000 at 2.52 and a removed lot of 50; Beta 500 at 2.6399 without
// a dividend file; Held 300 at 3.00, in use on another computer; Gamma sold only; Delta only a
// longer code; Omega whose trading file is a folder.
class Portfolios : public upkeep_test::FolderTest {
 protected:
  // The lock list has Alpha held by this computer and Held by another. A search reads both all the
  // same, while a write must pass Held over.
  Portfolios() {
    s.CurrentPortfolio = "Alpha";
    s.ThisComputerName = "HERE";
    put("Alpha.Equ", lotImage({.units = 1000, .auc = 2.52f}) +
                         lotImage({.status = "X", .units = 50, .auc = 1}) +
                         lotImage({.code = "XYZ", .units = 5, .auc = 1}));
    // The code in lower case still counts as ABC, and the type 2 lot adds to the holding, but the
    // type S lot does not: 200 + 300 = 500.
    put("Beta.Equ", lotImage({.code = "abc", .units = 200, .auc = 2.6399f}) +
                        lotImage({.type = "2", .units = 300, .auc = 2.6399f}) +
                        lotImage({.type = "S", .units = 70, .auc = 9}));
    put("Held.Equ", lotImage({.units = 300, .auc = 3}));
    // None of these lots may give a row: types S and Z are not counted, and the M lot has no
    // units.
    put("Gamma.Equ", lotImage({.type = "S", .units = 100, .auc = 2}) +
                         lotImage({.type = "Z", .units = 10, .auc = 2}) +
                         lotImage({.type = "M", .units = 0}));
    put("Delta.Equ", lotImage({.code = "ABCD", .units = 100, .auc = 2}));
    // A folder under the trading file's name exists but cannot be read as a file, which is what
    // puts Omega among the unreadable.
    std::filesystem::create_directory(folder / "Omega.Equ");
    put("QEL.ini", "[PFInUse]\r\nAlpha=HERE\r\nHeld=THERE\r\n");
  }
  // The blank name and Nofile, which has no trading file, are passed over without a row and
  // without being named unreadable.
  const std::vector<std::string> list{"Alpha", "Beta",  "Held", "Gamma",
                                      "Delta", "Omega", "   ",  "Nofile"};
};

TEST_F(Portfolios, SearchListsEveryHolderCellByCell) {
  // The code is given with a leading space and in lower case, and must be trimmed and matched
  // whatever its case. It must also match whole, or Delta's ABCD would be listed.
  const auto result = upkeep::SearchHoldings(s, list, " abc");
  EXPECT_EQ(result.unreadable, std::vector<std::string>{"Omega"});
  auto rows = upkeep::SearchRows(result, "ABC", 3.10, true);
  // Beta: 200 x 2.6399 (1319.95 as a single, rounded) + 300 x 2.6399 = 1319.95; 1319.95 / 500.
  const std::vector<GridRow> expected{
      {"Alpha", "ABC", "1000.", "2.52", "2520.00", "3100.00"},
      {"Beta", "ABC", "500.", "2.64", "1319.95", "1550.00"},
      {"Held", "ABC", "300.", "3.00", "900.00", "930.00"},
      {},
      {"Overall Total", "", "1800."},
  };
  EXPECT_EQ(rows, expected);
  upkeep::RecalculateValues(rows, 3.20);
  EXPECT_EQ(rows[0][5], "3200.00");
  EXPECT_EQ(rows[1][5], "1600.00");
  EXPECT_EQ(rows[2][5], "960.00");
  EXPECT_TRUE(rows[3].empty());
  // The total row had three cells and is widened to six by the new price: 1800 x 3.20 = 5760.00.
  // The blank row above it stays empty.
  EXPECT_EQ(rows[4], (GridRow{"Overall Total", "", "1800.", "", "", "5760.00"}));
}

TEST_F(Portfolios, SearchOfOneHolderOrNone) {
  // A single holder gets neither the blank row nor the total. A price of 0 gives a value of .00,
  // not an empty cell.
  const auto one = upkeep::SearchHoldings(s, list, "abcd");
  EXPECT_EQ(upkeep::SearchRows(one, "ABCD", 0, true),
            (std::vector<GridRow>{{"Delta", "ABCD", "100.", "2.00", "200.00", ".00"}}));
  auto none = upkeep::SearchRows(upkeep::SearchHoldings(s, list, "ZZZ"), "ZZZ", 1, true);
  EXPECT_EQ(none, (std::vector<GridRow>{{"All Portfolios checked. No holdings for ZZZ"}}));
  // The message row has one cell and no units; recalculating widens it to reach the value column
  // and puts .00 there, so a search that found nothing can be recalculated too.
  upkeep::RecalculateValues(none, 3);
  EXPECT_EQ(none[0][5], ".00");
}

TEST_F(Portfolios, HoldingsAboveTheSinglesRangeStayExact) {
  // A float has 24 bits of precision, so near 20,000,000 it holds only even whole numbers. Summed
  // in one, the last unit would be lost and the holding shown as 20000000.
  put("Big.Equ", lotImage({.units = 20000000, .auc = 1}) + lotImage({.units = 1, .auc = 1}));
  const auto result = upkeep::SearchHoldings(s, {"Big"}, "ABC");
  ASSERT_EQ(result.holdings.size(), 1u);
  EXPECT_EQ(upkeep::SearchRows(result, "ABC", 0, false)[0][2], "20000001.");
}

TEST_F(Portfolios, BlanketRowsHaveThreeColumns) {
  const auto rows = upkeep::SearchRows(upkeep::SearchHoldings(s, list, "ABC"), "ABC", 0, false);
  EXPECT_EQ(rows[0], (GridRow{"Alpha", "ABC", "1000."}));
  EXPECT_EQ(rows[4], (GridRow{"Overall Total", "", "1800."}));
}

// ---- The split ----

TEST(BlanketSplit, EachFrankingAsShown) {
  struct Case {
    const char* holding;
    double perShare, franking;
    const char *unfranked, *franked, *imputed, *total;
  };
  // The unfranked part is the total less the rounded franked part, so the two always add up. One
  // share at 0.25, half franked: 0.125 rounds to 0.13, leaving 0.12. The imputed amount is the
  // franked part divided by 0.7, less itself, taken from the rounded figure: 0.13 gives 0.06,
  // where 0.125 would give 0.05. A part of zero is shown empty.
  const Case cases[] = {
      {"1000.", 0.25, 100, "", "250.00", "107.14", "250.00"},
      {"500.", 0.25, 100, "", "125.00", "53.57", "125.00"},
      {"1800.", 0.25, 100, "", "450.00", "192.86", "450.00"},
      {"800.", 0.25, 50, "100.00", "100.00", "42.86", "200.00"},
      {"800.", 0.25, 0, "200.00", "", "", "200.00"},
      {"1.", 0.25, 50, "0.12", "0.13", "0.06", "0.25"},
      {"333.", 0.0375, 70, "3.75", "8.74", "3.75", "12.49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holding) + " " + std::to_string(c.franking));
    const auto split = upkeep::SplitDividend(c.holding, amount(c.perShare), c.franking);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->unfranked, c.unfranked);
    EXPECT_EQ(split->franked, c.franked);
    EXPECT_EQ(split->imputed, c.imputed);
    EXPECT_EQ(split->total, c.total);
  }
  // With no holding there is no split at all, which differs from a split that is too large.
  EXPECT_FALSE(upkeep::SplitDividend("", amount(0.25), 100));
  EXPECT_FALSE(upkeep::SplitDividend("0", amount(0.25), 100));
}

// A split is refused whole once one of its amounts reaches the limit of what can be entered,
// whatever the size of the holding, the dividend or the percentage that gave it. The total row,
// only shown, keeps the money range instead.
TEST(BlanketSplit, AnAmountAtTheLimitRefusesTheSplit) {
  struct Case {
    const char* holding;
    double perShare, franking;
    const char* total;  // "" refused
    bool written = true;
  };
  // The limit itself is refused: 400,000,000,000 x 0.25 is exactly 100,000,000,000, while one unit
  // less gives 99,999,999,999.75. At -100 percent, 240,000,000,000 units give a total of
  // 60,000,000,000 and an unfranked part of 120,000,000,000. In the last row the total of
  // 700,000,000,000,000 fits the money range, but divided by 0.7 it is 1,000,000,000,000,000,
  // which does not.
  const Case cases[] = {
      {"1000000000000.", 0.25, 100, ""},
      {"1e400", 0.25, 100, ""},
      {"1000.", 1e13, 100, ""},
      {"1000.", 1e13, 0, ""},
      {"400000000000.", 0.25, 0, ""},
      {"399999999999.", 0.25, 100, "99999999999.75"},
      {"200000000000.", 0.25, 50, "50000000000.00"},
      {"1000.", 0.25, 1e11, ""},
      {"1000.", 0.25, -1e11, ""},
      {"1000.", 0.25, 1e8, "250.00"},
      // A percentage below nothing franks less than nothing: the unfranked part, the total less
      // it, reaches the limit while the total and the franked part stay below it.
      {"240000000000.", 0.25, -100, ""},
      {"160000000000.", 0.25, -100, "40000000000.00"},
      // Two holdings of 240,000,000,000: the total row of 480,000,000,000 splits, shown only.
      {"480000000000.", 0.25, 100, "120000000000.00", false},
      {"480000000000.", 0.25, 50, "120000000000.00", false},
      {"4000000000000000.", 0.25, 0, "", false},
      {"2800000000000000.", 0.25, 100, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holding) + " " + std::to_string(c.perShare) + " " +
                 std::to_string(c.franking) + (c.written ? "" : " shown"));
    const auto split = upkeep::SplitDividend(c.holding, amount(c.perShare), c.franking, c.written);
    // A refused split still comes back as a value, marked by tooLarge with its texts empty, so a
    // caller must test both.
    ASSERT_TRUE(split);
    EXPECT_EQ(split->tooLarge, std::string(c.total).empty());
    EXPECT_EQ(split->total, c.total);
    if (split->tooLarge) {
      EXPECT_EQ(split->unfranked + split->franked + split->imputed, "");
    }
  }
  // 399,999,999,999 at 0.25: 99,999,999,999.75 franked, 142,857,142,856.7857 less that.
  const auto edge = upkeep::SplitDividend("399999999999.", amount(0.25), 100);
  EXPECT_EQ(edge->franked, "99999999999.75");
  EXPECT_EQ(edge->imputed, "42857142857.04");
  // 480,000,000,000 at 0.25 fully franked: 171,428,571,428.5714 less 120,000,000,000.
  const auto shown = upkeep::SplitDividend("480000000000.", amount(0.25), 100, false);
  EXPECT_EQ(shown->franked, "120000000000.00");
  EXPECT_EQ(shown->imputed, "51428571428.57");
}

// The amounts written are the grid's, so the date is all a write can be refused on.
TEST(BlanketSplit, TheDateIsWhatAWriteCanBeRefusedOn) {
  struct Case {
    const char *date, *refusal, *key;
  };
  // Dates are read day first, with either separator, and a two-digit year 08 is 2008. A date
  // without its year is refused, not completed.
  const Case cases[] = {
      {"15/9/08", "", "20080915"},
      {"15-9-2008", "", "20080915"},
      {"  ", "Date must be entered", ""},
      {"31/2/08", "Date is not a valid date", ""},
      {"15/9", "Date is not a valid date", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    // A fresh key for each case shows that a refusal leaves it empty.
    std::string key;
    const auto refusal = upkeep::BlanketDateKey(c.date, key);
    EXPECT_EQ(refusal.value_or(""), c.refusal);
    EXPECT_EQ(key, c.key);
  }
}

// ---- Writing ----

const std::vector<BlanketRow> kWritten{
    {"Alpha", "ABC", "", "250.00", "107.14"},      {"Beta", "ABC", "", "125.00", "53.57"},
    {"Held", "ABC", "", "75.00", "32.14"},         {"", "", "", "", ""},
    {"Overall Total", "", "", "450.00", "192.86"},
};

TEST_F(Portfolios, BlanketWriteUnderEachLock) {
  const auto outcome = upkeep::WriteBlanketDividends(s, kWritten, "20080915");
  // The blank row and the total row are in the rows passed in, yet they are neither written nor
  // reported as portfolios.
  EXPECT_EQ(outcome.written, (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(outcome.heldElsewhere, std::vector<std::string>{"Held (THERE)"});
  EXPECT_TRUE(outcome.failed.empty());
  EXPECT_EQ(file("Alpha.Div"), dividendImage({.franked = 250, .imputed = 107.14}));
  EXPECT_EQ(file("Beta.Div"), dividendImage({.franked = 125, .imputed = 53.57}));
  EXPECT_FALSE(exists("Held.Div"));
  // Alpha stays with this computer; Beta's lock is given back.
  EXPECT_EQ(file("QEL.ini"), "[PFInUse]\r\nAlpha=HERE\r\nHeld=THERE\r\n");
  EXPECT_EQ(upkeep::BlanketOutcomeMessage(outcome),
            "Written: Alpha, Beta\r\nNot written, in use on another computer: Held (THERE)");
}

TEST_F(Portfolios, BlanketWriteTakesTheTypedTextsAndSkipsEmptyRows) {
  const std::vector<BlanketRow> rows{
      {"Alpha", "ABC", "", "300", ""},
      {"Beta", "ABC", "0", "", "0.00"},
      {"Gamma", " ABC ", "12.345678", "", ""},
  };
  // Rows decide what is written, not holdings: Gamma holds no ABC but gets its record, with the
  // code trimmed and 12.345678 kept to four decimals. Beta's amounts are all empty or zero, so no
  // file is made for it.
  upkeep::WriteBlanketDividends(s, rows, "20080915");
  EXPECT_EQ(file("Alpha.Div"), dividendImage({.franked = 300}));
  EXPECT_FALSE(exists("Beta.Div"));
  EXPECT_EQ(file("Gamma.Div"), dividendImage({.unfranked = 12.3457}));
}

TEST_F(Portfolios, AWriteOverOneOfTheSameDateSortsFirst) {
  const std::string confirmed = dividendImage({.franked = 10, .unconfirmed = " "});
  const std::string other = dividendImage({.date = "20080101", .franked = 5, .unconfirmed = " "});
  const std::string removed = dividendImage({.status = "X", .franked = 5, .unconfirmed = " "});
  // The record of 1 January has the lower key and stays first; only the one of 15 September ties
  // with the new record.
  put("Alpha.Div", other + confirmed);
  put("Beta.Div", removed);
  upkeep::WriteBlanketDividends(s, kWritten, "20080915");
  // Equal keys are swapped by the sort: the new record comes before the confirmed one.
  EXPECT_EQ(file("Alpha.Div"),
            other + dividendImage({.franked = 250, .imputed = 107.14}) + confirmed);
}

TEST_F(Portfolios, ADividendFileThatCannotBeWrittenIsNamedAndTheRestWritten) {
  // The folder takes the place of the dividend file, so Alpha fails after its turn has begun and
  // Beta must still be written.
  std::filesystem::create_directory(folder / "Alpha.Div");
  const auto outcome = upkeep::WriteBlanketDividends(s, kWritten, "20080915");
  EXPECT_EQ(outcome.failed, std::vector<std::string>{"Alpha"});
  EXPECT_EQ(outcome.written, std::vector<std::string>{"Beta"});
  EXPECT_EQ(upkeep::BlanketOutcomeMessage(outcome),
            "Written: Beta\r\nNot written, in use on another computer: Held (THERE)\r\n"
            "Could not be written:\r\nAlpha: Alpha.Div is not an ordinary file");
}

// The rows written leave the grid and the total is built again over the rest; a row no write
// took (no amounts) stays.
TEST(BlanketRetry, TheRowsWrittenLeaveTheGridAndTheTotalIsBuiltAgain) {
  using Grid = std::vector<std::vector<std::string>>;
  // Held's 300.5 and Gamma's 20 are what remains once Alpha and Beta are written, so the rebuilt
  // total is 320.5. Its amounts are left empty, since they belonged to the old total.
  const Grid grid{
      {"Alpha", "ABC", "1000.", "", "250.00", "107.14", "250.00"},
      {"Beta", "ABC", "500.", "", "125.00", "53.57", "125.00"},
      {"Held", "ABC", "300.5", "", "75.13", "32.20", "75.13"},
      {"Gamma", "ABC", "20.", "", "", "", ""},
      {"", "", "", "", "", "", ""},
      {"Overall Total", "", "1820.5", "", "455.13", "195.06", "455.13"},
  };
  EXPECT_EQ(upkeep::RowsLeftToWrite(grid, {"Alpha", "Beta"}),
            (Grid{grid[2],
                  grid[3],
                  {"", "", "", "", "", "", ""},
                  {"Overall Total", "", "320.5", "", "", "", ""}}));
  // With one row left, the blank row and the total go too, as in a search that finds a single
  // holder.
  EXPECT_EQ(upkeep::RowsLeftToWrite(grid, {"Alpha", "Beta", "Gamma"}), (Grid{grid[2]}));
}

}  // namespace
