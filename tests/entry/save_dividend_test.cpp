/*
 * Exercises entry::SaveDividend by checking the files it leaves against hand-built images. The
 * dividend record goes to Growth.Div in both bank modes. In cash book mode its parts are posted
 * separately, each as one audit entry in Growth.AL and two opposite lines in Growth.CB; with bank
 * ledgers a single line carries the total instead. A reinvested dividend also adds a lot to
 * Growth.Equ. The save is one unit across these files, so the failure tests check that one
 * unwritable file leaves the others unchanged too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/records.h"
#include "entry/savers.h"
#include "savers_test_support.h"

namespace {

using entry::Saved;
using entry_test::amount;
using entry_test::auditImage;
using entry_test::cashLineImage;
using entry_test::Image;
using entry_test::ledgerImage;
using entry_test::Lot;
using entry_test::lotImage;
using entry_test::money;
using rt::Currency;

class SaveDividendTest : public entry_test::SaverTest {
 protected:
  // Fills in what the cases have in common; the amounts and the reinvest flag are left to the
  // test. The date 15/9/03 is the 20030915 of the expected images.
  void dividend(const std::string& bank) {
    s.EntryCode = "BHP";
    s.EntryDate = "15/9/03";
    s.EntryType = "D";
    s.EntryMemo = "Final";
    s.EntryBank = bank;
  }
  // The record as hand-made: the ten extended amounts all kept.
  std::string divImage(double f, double u, double w, double imputed,
                       const std::array<double, 10>& extended, const std::string& bank,
                       const std::string& memo = "Final") const {
    Image i;
    i.text(" ", 1)
        .text("BHP", 8)
        .text("20030915", 8)
        .text("D", 1)
        .text(memo, 30)
        .fixed(money(f))
        .fixed(money(u))
        .fixed(money(w))
        .fixed(money(imputed));
    // All ten slots are written even when a test gives fewer: a short or empty braced list fills
    // the rest of the array with zeros.
    for (double e : extended) i.fixed(money(e));
    // The bank is stored as text of three characters, just as it was typed, so 03 and 3 give
    // different records.
    i.fixed(0).text(bank, 3).fixed(0).text("8", 1).text("", 1).text("", 11);
    return i.bytes();
  }
  entry::Shown shown{.bankBox = true};
};

TEST_F(SaveDividendTest, EachPositivePartIsPostedAgainstTheBank) {
  cashBookMode();
  dividend("101");
  s.EntryFranked = amount(100);
  s.EntryUnfranked = amount(20);
  s.EntryWithholdingTax = amount(5);
  s.EntryImputedCredit = amount(42.86);
  // The total agrees with the postings to bank 101: 100 + 20 - 5 = 115. The imputed credit of
  // 42.86 is in neither.
  s.EntryDividendTotal = amount(115);
  const auto out = entry::SaveDividend(s, errors, shown);
  EXPECT_EQ(out.saved, Saved::done);
  EXPECT_TRUE(out.cashBookChanged);
  EXPECT_EQ(file("Growth.Div"), divImage(100, 20, 5, 42.86, {}, "101"));
  const std::string fr = "BHP -  Fully franked div ", un = "BHP -  Unfranked div ",
                    wh = "BHP - Withholding Tax";
  // The first account of an audit entry is the one whose cash book amount is positive. The bank
  // therefore comes first for the two dividend parts and second for the withholding tax, which
  // takes money out of it.
  EXPECT_EQ(file("Growth.AL"), auditImage("20030915", 100, 101, 220, fr) +
                                   auditImage("20030915", 20, 101, 222, un) +
                                   auditImage("20030915", 5, 224, 101, wh));
  // Each posting makes two lines that cancel out, the income or tax account first and the bank
  // second, and each line names the other's account. The order matters because the whole file is
  // compared.
  EXPECT_EQ(file("Growth.CB"), cashLineImage(220, "20030915", -100, fr, 101) +
                                   cashLineImage(101, "20030915", 100, fr, 220) +
                                   cashLineImage(222, "20030915", -20, un, 101) +
                                   cashLineImage(101, "20030915", 20, un, 222) +
                                   cashLineImage(224, "20030915", 5, wh, 101) +
                                   cashLineImage(101, "20030915", -5, wh, 224));
}

// An extended amount is a trust distribution when its heading adds it to the total, whether
// or not the extended boxes are in use; the others, negative parts and the imputed credit are
// stored and never posted.
TEST_F(SaveDividendTest, OnlyFlaggedExtendedAmountsArePostedAsATrustDistribution) {
  cashBookMode();
  // Switches the extended boxes off, to show that the posting depends on the heading flags alone.
  s.ExtendedDividends = 0;
  // The flag counts as set even with a blank before the 1. Headings 0 and 2 are flagged and
  // heading 1 is not, so 5 + 2.5 = 7.5 is posted as one sum and the 7 is only stored.
  s.ExtendedDividendHeadings[0][1] = " 1";
  s.ExtendedDividendHeadings[1][1] = "0";
  s.ExtendedDividendHeadings[2][1] = "1";
  dividend("150");
  // A negative part keeps its sign in the record but gets no posting.
  s.EntryUnfranked = amount(-3);
  s.EntryImputedCredit = amount(9);
  s.EntryExtendedAmounts[0] = amount(5);
  s.EntryExtendedAmounts[1] = amount(7);
  s.EntryExtendedAmounts[2] = amount(2.5);
  EXPECT_EQ(entry::SaveDividend(s, errors, shown).saved, Saved::done);
  EXPECT_EQ(file("Growth.Div"), divImage(0, -3, 0, 9, {5, 7, 2.5}, "150"));
  const std::string tr = "BHP -  Trust distribution";
  EXPECT_EQ(file("Growth.AL"), auditImage("20030915", 7.5, 150, 225, tr));
  EXPECT_EQ(file("Growth.CB"), cashLineImage(225, "20030915", -7.5, tr, 150) +
                                   cashLineImage(150, "20030915", 7.5, tr, 225));
}

TEST_F(SaveDividendTest, ABankedDividendWithNothingToPostStillOpensTheCashBook) {
  cashBookMode();
  dividend("101");
  s.EntryImputedCredit = amount(9);
  const auto out = entry::SaveDividend(s, errors, shown);
  EXPECT_EQ(out.saved, Saved::done);
  // The flag reports postings, not a successful save: an imputed credit is never posted, so the
  // save is done and the cash book is still unchanged.
  EXPECT_FALSE(out.cashBookChanged);
  EXPECT_EQ(file("Growth.AL"), "");
  EXPECT_EQ(file("Growth.CB"), "");
}

// A reinvested dividend is one unit: the dividend against account 227 (no withholding tax),
// the lot of the reinvested units, and its cost paid out of 227.
TEST_F(SaveDividendTest, AReinvestedDividendBuysItsLotThroughTheReinvestmentAccount) {
  cashBookMode();
  dividend("227");
  s.DividendReinvest = true;
  s.EntryMemo = "Div Reinvest";
  s.EntryFranked = amount(100);
  s.EntryUnfranked = amount(150);
  // Kept in the dividend record, but it has no posting when the dividend is reinvested.
  s.EntryWithholdingTax = amount(4);
  s.EntryDividendTotal = amount(246);
  s.EntryUnits = amount(100);
  s.EntryPrice = 2.5;
  // The lot is posted at this cost, 100 units at 2.5, and not at the dividend total of 246.
  // Account 227 takes in 100 + 150 and pays out 250, so it ends at zero.
  s.EntryTotal = amount(250);
  s.EntryAvgCost = 2.5;
  s.EntryIndex = 77.7f;  // left by an earlier purchase: not this lot's
  const auto out = entry::SaveDividend(s, errors, shown);
  EXPECT_EQ(out.saved, Saved::done);
  EXPECT_TRUE(out.cashBookChanged);
  EXPECT_EQ(file("Growth.Div"), divImage(100, 150, 4, 0, {}, "227", "Div Reinvest"));
  const std::string re = "BHP -  Dividend reinvestment ",
                    lot = " Dividend reinvestment   100   BHP";
  EXPECT_EQ(file("Growth.AL"), auditImage("20030915", 100, 227, 220, re) +
                                   auditImage("20030915", 150, 227, 222, re) +
                                   auditImage("20030915", 250, 530, 227, lot));
  EXPECT_EQ(file("Growth.CB"), cashLineImage(220, "20030915", -100, re, 227) +
                                   cashLineImage(227, "20030915", 100, re, 220) +
                                   cashLineImage(222, "20030915", -150, re, 227) +
                                   cashLineImage(227, "20030915", 150, re, 222) +
                                   cashLineImage(530, "20030915", 250, lot, 227) +
                                   cashLineImage(227, "20030915", -250, lot, 530));
  // No index is named in the expected lot, so the 77.7 left in the entry must not reach the file.
  EXPECT_EQ(file("Growth.Equ"), lotImage({.code = "BHP",
                                          .type = "B",
                                          .buyDate = "20030915",
                                          .units = 100,
                                          .price = 2.5f,
                                          .total = 250,
                                          .auc = 2.5f,
                                          .memo = "Div Reinvest",
                                          .bank = "227"}));
  // The trading file did not exist before, so its first lot has number 1.
  EXPECT_EQ(s.EntryTransNo, 1);
}

// The reinvested lot takes the index number of a purchase of that date: none after
// 20/9/1999, else its quarter's.
TEST_F(SaveDividendTest, AReinvestedLotTakesThePurchaseIndexOfItsDate) {
  // Each row is the last day of a quarter and that quarter's index number.
  Image cpi;
  cpi.text("31/3/99", 8)
      .single(120.0f)
      .text("30/6/99", 8)
      .single(121.5f)
      .text("30/9/99", 8)
      .single(122.25f);
  put("Indexnos.dat", cpi.bytes());
  ledgers(5, false);
  struct Case {
    const char* date;
    const char* key;
    float index;
  };
  // 20/9/99 is the last day with an index and falls in the quarter ending 30/9/99, which gives
  // 122.25. One day later the index is 0. 1/5/99 falls in the quarter ending 30/6/99, which gives
  // 121.5.
  for (const Case& c : {Case{"20/9/99", "19990920", 122.25f}, Case{"21/9/99", "19990921", 0},
                        Case{"1/5/99", "19990501", 121.5f}}) {
    SCOPED_TRACE(c.date);
    // Each case then starts a new trading file, so the comparison is with a single lot.
    std::filesystem::remove(folder / "Growth.Equ");
    // The bank is left empty, yet the lot is expected to carry 227: the reinvest flag decides
    // that, not the bank typed.
    dividend("");
    s.DividendReinvest = true;
    s.EntryDate = c.date;
    s.EntryFranked = amount(10);
    s.EntryUnits = amount(4);
    s.EntryPrice = 2.5;
    s.EntryTotal = amount(10);
    s.EntryAvgCost = 2.5;
    EXPECT_EQ(entry::SaveDividend(s, errors, shown).saved, Saved::done);
    EXPECT_EQ(file("Growth.Equ"), lotImage({.code = "BHP",
                                            .type = "B",
                                            .buyDate = c.key,
                                            .units = 4,
                                            .price = 2.5f,
                                            .total = 10,
                                            .auc = 2.5f,
                                            .index = c.index,
                                            .memo = "Final",
                                            .bank = "227"}));
  }
  // Account 227 belongs to the cash book; with bank ledgers on, it must not be taken for a bank
  // that needs a ledger file.
  EXPECT_FALSE(exists("Growth.b227"));
}

TEST_F(SaveDividendTest, WithBankLedgersTheTotalIsPaidIntoTheBank) {
  struct Case {
    const char* what;
    bool shared;
    const char* bank;
    bool bankBox;
    const char* ledger;  // nullptr: no line
  };
  // The typed 03 is read as a number for the file name, Growth.b3, while the dividend record keeps
  // 03.
  const Case cases[] = {
      {"shared ledger", true, "3", true, "Bank3.Dat"},
      {"the portfolio's, as typed with a zero", false, "03", true, "Growth.b3"},
      {"bank box hidden", false, "4", false, nullptr},
      {"no bank", false, "0", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ledgers(5, c.shared);
    dividend(c.bank);
    s.EntryFranked = amount(100);
    s.EntryWithholdingTax = amount(5);
    // The extra 0.0005 shows the rounding of the ledger line to three decimals: 95.0005 is paid in
    // as 95.001.
    s.EntryDividendTotal = amount(95.0005);
    EXPECT_EQ(entry::SaveDividend(s, errors, {.bankBox = c.bankBox}).saved, Saved::done);
    if (c.ledger) {
      EXPECT_EQ(file(c.ledger), ledgerImage("20030915", "BHP    Dividend", 0, 95.001));
      std::filesystem::remove(folder / c.ledger);
    }
    EXPECT_FALSE(exists("Growth.AL"));
  }
  // Growth.Div is not removed between cases, so it holds all four records in order. The hidden
  // bank box stops the ledger line only; bank 4 is still in its record.
  EXPECT_EQ(file("Growth.Div"), divImage(100, 0, 5, 0, {}, "3") + divImage(100, 0, 5, 0, {}, "03") +
                                    divImage(100, 0, 5, 0, {}, "4") +
                                    divImage(100, 0, 5, 0, {}, "0"));
}

TEST_F(SaveDividendTest, ABankOutsideTheModeIsRefused) {
  struct Case {
    bool cashBook;
    const char* bank;
  };
  // In cash book mode 100 is just below the accepted 101, 200 is too high, and 1o1 has a letter in
  // it. With five ledgers 6 is too high and x2 is not a number.
  for (const Case& c : {Case{true, "100"}, Case{true, "200"}, Case{true, "1o1"}, Case{false, "6"},
                        Case{false, "x2"}}) {
    SCOPED_TRACE(c.bank);
    errors.messages.clear();
    if (c.cashBook) cashBookMode();
    else ledgers(5, false);
    dividend(c.bank);
    s.EntryFranked = amount(100);
    EXPECT_EQ(entry::SaveDividend(s, errors, shown).saved, Saved::refused);
    EXPECT_EQ(errors.messages.size(), 1u);
    // The folder is never cleared in the loop, so a file left by any earlier case would show here
    // as well.
    EXPECT_TRUE(std::filesystem::is_empty(folder.dir()));
  }
}

// A save that cannot write one of its files leaves every file as it was and says so.
TEST_F(SaveDividendTest, AReadOnlyAuditListLeavesEveryFileAsItWas) {
  cashBookMode();
  // The files start with a record in them, so that a lost or rewritten record would be noticed,
  // not just an added one.
  const std::string oldDiv = divImage(1, 0, 0, 0, {}, "101");
  const std::string oldAudit = auditImage("20030101", 1, 101, 220, "older");
  put("Growth.Div", oldDiv);
  put("Growth.AL", oldAudit);
  put("Growth.CB", "");
  // Growth.Div and Growth.CB can still be written. If the save wrote file by file without a way
  // back, the new dividend could be left without its audit entry.
  std::filesystem::permissions(folder / "Growth.AL", std::filesystem::perms::owner_read);
  dividend("101");
  s.EntryFranked = amount(100);
  s.DividendReinvest = false;
  const auto out = entry::SaveDividend(s, errors, shown);
  EXPECT_EQ(out.saved, Saved::failed);
  ASSERT_EQ(errors.messages.size(), 1u);
  // rfind with position 0 matches only at the start, so this checks the beginning of the message
  // and leaves the rest free.
  EXPECT_EQ(errors.messages[0].rfind("Error: ", 0), 0u) << errors.messages[0];
  EXPECT_EQ(file("Growth.Div"), oldDiv);
  EXPECT_EQ(file("Growth.AL"), oldAudit);
  EXPECT_EQ(file("Growth.CB"), "");
  EXPECT_FALSE(exists("Growth.Equ"));
}

// The lot of a reinvested dividend belongs to the dividend: when the trading file cannot be
// written, neither the dividend nor any posting is.
TEST_F(SaveDividendTest, AReinvestedDividendWhoseLotCannotBeWrittenLeavesEveryFile) {
  cashBookMode();
  put("Growth.Equ", "");
  // Only the trading file is closed to writing; the other three do not exist yet and must not be
  // left behind, not even empty.
  std::filesystem::permissions(folder / "Growth.Equ", std::filesystem::perms::owner_read);
  dividend("227");
  s.DividendReinvest = true;
  s.EntryFranked = amount(100);
  s.EntryUnits = amount(40);
  s.EntryPrice = 2.5;
  s.EntryTotal = amount(100);
  EXPECT_EQ(entry::SaveDividend(s, errors, shown).saved, Saved::failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  EXPECT_FALSE(exists("Growth.Div"));
  EXPECT_FALSE(exists("Growth.AL"));
  EXPECT_FALSE(exists("Growth.CB"));
  EXPECT_EQ(file("Growth.Equ"), "");
}

// Record counts are not held to 16 bits: a dividend file, audit list and cash book past 32,767
// records each take the dividend and its postings after their last record.
TEST_F(SaveDividendTest, FilesPast32767RecordsTakeTheDividendAndItsPostings) {
  cashBookMode();
  std::string div, audit, cash;
  const std::string d1 = divImage(1, 0, 0, 0, {}, "101"),
                    a1 = auditImage("20030101", 1, 101, 220, "older"),
                    c1 = cashLineImage(101, "20030101", 0, "older", 220);
  // 32768 records are one more than a signed 16-bit count can hold, so the new dividend is record
  // 32769 of its file.
  for (int n = 0; n < 32768; ++n) {
    div += d1;
    audit += a1;
    cash += c1;
  }
  put("Growth.Div", div);
  put("Growth.AL", audit);
  put("Growth.CB", cash);
  dividend("101");
  s.EntryFranked = amount(100);
  s.EntryDividendTotal = amount(100);
  const auto out = entry::SaveDividend(s, errors, shown);
  EXPECT_EQ(out.saved, Saved::done);
  EXPECT_TRUE(out.cashBookChanged);
  EXPECT_TRUE(errors.messages.empty());
  const std::string fr = "BHP -  Fully franked div ";
  // Comparing the whole file shows both that the old records are untouched and that the new one
  // follows the last of them.
  EXPECT_EQ(file("Growth.Div"), div + divImage(100, 0, 0, 0, {}, "101"));
  EXPECT_EQ(file("Growth.AL"), audit + auditImage("20030915", 100, 101, 220, fr));
  EXPECT_EQ(file("Growth.CB"), cash + cashLineImage(220, "20030915", -100, fr, 101) +
                                   cashLineImage(101, "20030915", 100, fr, 220));
}

}  // namespace
