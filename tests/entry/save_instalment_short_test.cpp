// The second and third instalments, which pay on their initial purchase's record, and the
// short sells: opened, bought back whole, bought back in part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "entry/save_sale.h"
#include "entry/savers.h"
#include "platform/files/another_save.h"
#include "sale_test_support.h"

namespace {

using entry::Saved;
using entry::Shown;
using entry_test::amount;
using entry_test::auditImage;
using entry_test::cashLineImage;
using entry_test::ledgerImage;
using entry_test::Parcel;
using entry_test::parcelImage;
using entry_test::parcelImages;

// A test puts parcels in Growth.Equ, fills the shared entry state `s` through entry(), alters what
// its case needs and saves. State and files live through the whole test, so a second save in it
// starts from what the first one left.
class InstalmentShortTest : public entry_test::SaverTest {
 protected:
  // EntryTransNo is left alone, so a parcel number already in the entry stays there. The code is
  // fixed to "bhp"; a test of another code must replace it after this call.
  void entry(const std::string& type, double units, double price, double costs, double gst,
             double total, const std::string& date, const std::string& bank) {
    s.EntryCode = "bhp";
    s.EntryType = type;
    s.EntryDate = date;
    s.EntryUnits = amount(units);
    s.EntryPrice = price;
    s.EntryCosts = amount(costs);
    s.EntryGst = amount(gst);
    s.EntryTotal = amount(total);
    // The units must not be zero here. 510 / 1000 gives 0.51 for the second instalment; 2978 /
    // 1000 gives the 2.978 expected as the short sell's sellAuc.
    s.EntryAvgCost = total / units;
    s.EntryIndex = 123.4f;
    s.EntryBank = bank;
  }
  // 1000 BHP bought on the first instalment at 1.00 on 1/10/1999.
  const Parcel initial{.code = "BHP",
                       .type = "1",
                       .transNo = 1,
                       .buyDate = "19991001",
                       .units = 1000,
                       .price = 1.0f,
                       .total = 1000,
                       .auc = 1.0f,
                       .bank = "105",
                       .instInd = "I"};
  // Stored ahead of the parcel under test, which makes that one record 2. It is an ordinary
  // purchase that must come through unchanged, and a wrong choice for a buy back.
  const Parcel amp{.code = "AMP", .type = "B", .buyDate = "19980101", .units = 50, .total = 50};
};

// The second instalment at 0.50 with costs 10 adds 510 to the parcel; the third at 0.25 with
// costs 5 adds 255 and keeps the second's.
TEST_F(InstalmentShortTest, InstalmentsArePaidOnTheInitialPurchase) {
  cashBookMode();
  put("Growth.Equ", parcelImages({amp, initial}));
  entry("2", 1000, 0.5, 10, 0, 510, "1/3/00", "105");
  // Records are counted from 1, so 2 is the initial purchase behind AMP.
  ASSERT_EQ(entry::SaveTrading(s, errors, {.bankBox = true, .instalmentRecord = 2}).saved,
            Saved::done);
  Parcel second = initial;
  second.type = "2";
  second.inst2 = {"20000301", 0.5f, 10, 0};
  // An instalment adds money but no units: 1000 + 510 = 1510, still over 1000 units, gives 1.51 a
  // unit.
  second.total = 1510;
  second.auc = 1.51f;
  second.index = 123.4f;
  // The parcel is rewritten where it stood, so the file still holds two records.
  EXPECT_EQ(file("Growth.Equ"), parcelImages({amp, second}));
  const std::string p = " Instalment 2     1000   BHP";
  EXPECT_EQ(file("Growth.AL"), auditImage("20000301", 510, 530, 105, p));
  // Two lines of opposite sign, 510 on account 530 and -510 on bank 105, each naming the other
  // account, so the pair adds up to nothing.
  EXPECT_EQ(file("Growth.CB"), cashLineImage(530, "20000301", 510, p, 105) +
                                   cashLineImage(105, "20000301", -510, p, 530));

  // From here the money goes to a bank ledger; a shared one is named Bank2.Dat, not Growth.b2. The
  // trading file is kept, so the third instalment is paid on the parcel the second one left.
  ledgers(5, true);
  entry("3", 1000, 0.25, 5, 0, 255, "1/9/00", "2");
  ASSERT_EQ(entry::SaveTrading(s, errors, {.bankBox = true, .instalmentRecord = 2}).saved,
            Saved::done);
  // Copied from the second, so inst2 must survive, and so must bank "105" although this instalment
  // is paid from bank 2.
  Parcel third = second;
  third.type = "3";
  third.inst3 = {"20000901", 0.25f, 5, 0};
  // 1510 + 255 = 1765, or 1.765 a unit.
  third.total = 1765;
  third.auc = 1.765f;
  EXPECT_EQ(file("Growth.Equ"), parcelImages({amp, third}));
  EXPECT_EQ(file("Bank2.Dat"), ledgerImage("20000901", " Instalment   1000   BHP", 255, 0));
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(InstalmentShortTest, AnInstalmentWithoutItsInitialPurchaseWritesNothing) {
  cashBookMode();
  put("Growth.Equ", parcelImage(initial));
  // 0 picks no parcel, and 2 lies past the end of a file of one record.
  for (const std::int64_t record : {0, 2}) {
    SCOPED_TRACE(record);
    errors.messages.clear();
    entry("2", 1000, 0.5, 10, 0, 510, "1/3/00", "105");
    EXPECT_EQ(entry::SaveTrading(s, errors, {.bankBox = true, .instalmentRecord = record}).saved,
              Saved::refused);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(file("Growth.Equ"), parcelImage(initial));
    // With bank 105 in cash-book mode a completed instalment writes an audit line, so its absence
    // shows that nothing was posted.
    EXPECT_FALSE(exists("Growth.AL"));
  }
}

// XYZ sold short, 1000 at 3.00 with costs 20 and GST 2 (2978), then 400 bought back at 2.50
// with costs 10 and GST 1 (1011): the 400 become a sold parcel with 2978 - 600 x 3 = 1178 of
// the proceeds and a gain of 167; the other 600 stay open at 1800. The short sell takes the
// parcel number the last purchase left in the entry (7), and leaves it there.
TEST_F(InstalmentShortTest, AShortSellStaysOpenUntilBoughtBack) {
  cashBookMode();
  put("Growth.Equ", parcelImage(amp));
  entry("Z", 1000, 3.0, 20, 2, 2978, "1/7/03", "101");
  s.EntryCode = "xyz";
  s.EntryTransNo = 7;
  ASSERT_EQ(entry::SaveTrading(s, errors, {.bankBox = true}).saved, Saved::done);
  EXPECT_EQ(s.EntryTransNo, 7);
  // A short sell fills only the sale's side: no purchase date, price or total is expected until
  // units are bought back.
  const Parcel open{.code = "XYZ",
                    .type = "Z",
                    .transNo = 7,
                    .units = 1000,
                    .sellDate = "20030701",
                    .sellPrice = 3,
                    .sellCosts = 20,
                    .sellGst = 2,
                    .sellTotal = 2978,
                    .sellAuc = 2.978f,
                    .sellIndex = 123.4f,
                    .bank = "101",
                    .formatMark = ""};
  EXPECT_EQ(file("Growth.Equ"), parcelImages({amp, open}));
  const std::string p = " Sold Short  1000   XYZ";
  // The money runs the opposite way to an instalment's: bank 101 now stands first, where 530
  // stood, and 230 is the other account.
  EXPECT_EQ(file("Growth.AL"), auditImage("20030701", 2978, 101, 230, p));
  EXPECT_EQ(file("Growth.CB"), cashLineImage(230, "20030701", -2978, p, 101) +
                                   cashLineImage(101, "20030701", 2978, p, 230));

  // Unshared ledgers take the trading file's name, so bank 3 is Growth.b3.
  ledgers(5, false);
  entry("B", 400, 2.5, 10, 1, 1011, "1/8/03", "3");
  s.EntryCode = "XYZ";
  // entry() has just put 123.4 here. The buy back is saved without an index number, and the
  // expected closed parcel sets none for its purchase.
  s.EntryIndex = 0;
  // The tick turns a "B" entry into a buy back of the short sell at record 2, instead of a new
  // purchase.
  const Shown buyBack{.bankBox = true, .shortSellTicked = true, .shortSellRecord = 2};
  ASSERT_EQ(entry::SaveTrading(s, errors, buyBack).saved, Saved::done);
  // Copied from the open parcel: the sale's date, price, whole costs of 20 and GST of 2 stay with
  // the piece bought back. So does sellAuc, which remains 2.978 and is not reworked as 1178 / 400.
  Parcel closed = open;
  closed.type = "S";
  closed.units = 400;
  closed.sellTotal = 1178;
  closed.buyDate = "20030801";
  closed.price = 2.5f;
  closed.costs = 10;
  closed.gst = 1;
  closed.total = 1011;
  // The buy back's own cost a unit: 1011 / 400.
  closed.auc = 2.5275f;
  closed.capitalGain = 167;
  closed.gainLoss = 167;
  // The remainder carries none of the sale's costs or GST, so 600 x 3 = 1800 and its sellAuc is a
  // plain 3.0. Its parcel number is one above the 7 of the closed piece.
  const Parcel rest{.code = "XYZ",
                    .type = "Z",
                    .transNo = 8,
                    .units = 600,
                    .sellDate = "20030701",
                    .sellPrice = 3,
                    .sellTotal = 1800,
                    .sellAuc = 3.0f,
                    .sellIndex = 123.4f,
                    .bank = "101",
                    .formatMark = ""};
  // The closed piece takes over record 2 and the remainder is a new record after it.
  EXPECT_EQ(file("Growth.Equ"), parcelImages({amp, closed, rest}));
  EXPECT_EQ(file("Growth.b3"), ledgerImage("20030801", " Bought   400   XYZ", 1011, 0));
  EXPECT_TRUE(errors.messages.empty());
}

// With no parcel number left in the entry the short sell takes 1; two short sells of one day
// count nothing between them and take the same number.
TEST_F(InstalmentShortTest, AShortSellTakesAtLeastParcelOne) {
  put("Growth.Equ", parcelImage(amp));
  entry("Z", 100, 3.0, 0, 0, 300, "1/7/03", "0");
  s.EntryCode = "XYZ";
  s.EntryTransNo = 0;
  ASSERT_EQ(entry::SaveTrading(s, errors, {.bankBox = true}).saved, Saved::done);
  // The same entry is saved again. EntryTransNo is still 0 after the first save, so the second
  // starts from the same place and writes an identical record.
  ASSERT_EQ(entry::SaveTrading(s, errors, {.bankBox = true}).saved, Saved::done);
  EXPECT_EQ(s.EntryTransNo, 0);
  const Parcel open{.code = "XYZ",
                    .type = "Z",
                    .transNo = 1,
                    .units = 100,
                    .sellDate = "20030701",
                    .sellPrice = 3,
                    .sellTotal = 300,
                    .sellAuc = 3.0f,
                    .sellIndex = 123.4f,
                    .bank = "0",
                    .formatMark = ""};
  EXPECT_EQ(file("Growth.Equ"), parcelImages({amp, open, open}));
}

// Each case starts from the same file, AMP at record 1 and the short sell of 1000 at record 2, and
// must end with one message and that file unchanged.
TEST_F(InstalmentShortTest, ABuyBackThatDoesNotFitWritesNothing) {
  struct Case {
    const char* what;
    double units;
    std::int64_t record;
    const char* message;
  };
  const char* more =
      "You are buying back more units than you short-sold. Enter 2 buy transactions - one for "
      "the short-sell buy back and one as a standard buy. ";
  const char* none = "Unable to save this record - original short sell not selected";
  // Record 0 picks nothing, while record 1 exists but is AMP, an ordinary "B" parcel; both get the
  // same message.
  const Case cases[] = {
      {"no units", 0, 2, "You cannot buy back 0 units"},
      {"more than sold short", 1200, 2, more},
      {"no short sell picked", 400, 0, none},
      {"not a short sell", 400, 1, none},
  };
  cashBookMode();
  const Parcel open{.code = "XYZ",
                    .type = "Z",
                    .units = 1000,
                    .sellDate = "20030701",
                    .sellPrice = 3,
                    .sellTotal = 3000};
  const std::string before = parcelImages({amp, open});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Growth.Equ", before);
    errors.messages.clear();
    // Called with 400 units in every case because it divides the total by them; the case's own
    // units, which may be 0, go in afterwards.
    entry("B", 400, 2.5, 0, 0, 1000, "1/8/03", "101");
    s.EntryCode = "XYZ";
    s.EntryUnits = amount(c.units);
    const Shown buyBack{.bankBox = true, .shortSellTicked = true, .shortSellRecord = c.record};
    EXPECT_EQ(entry::SaveTrading(s, errors, buyBack).saved, Saved::refused);
    ASSERT_EQ(errors.messages.size(), 1u);
    // Only part of the text is looked for, as the stored message also carries its title.
    EXPECT_NE(errors.messages[0].find(c.message), std::string::npos) << errors.messages[0];
    EXPECT_EQ(file("Growth.Equ"), before);
    EXPECT_FALSE(exists("Growth.AL"));
  }
}

// A refusal over what the save read is told once the folder is let go: while the person reads
// it, another copy of the program saves into the data folder at once.
TEST_F(InstalmentShortTest, ARefusalOverWhatWasReadIsToldWithNoFolderHeld) {
  // Shows nothing: tells what another copy's save met while the message was up.
  struct WhileShown : core::ErrorHost {
    // Must end with a separator, since the file name is appended directly.
    std::string folder;
    std::vector<std::string> messages, told;
    // Runs inside the save that is being refused, at the moment the person would be reading. The
    // other copy's attempt is made here, and its outcome is kept for the test to compare.
    void showMessage(const std::string& text, const std::string& title) override {
      messages.push_back(title + ": " + text);
      told.push_back(files_test::savedByAnotherCopy(folder + "Other.Equ", "other"));
    }
  };
  struct Case {
    const char* what;
    // Fills the entry and saves with the host it is given, so that cases can go through
    // SaveTrading or SaveSale alike.
    std::function<Saved(core::ErrorHost&)> save;
    const char* message;
  };
  const Case cases[] = {
      {"an instalment of no initial purchase",
       [&](core::ErrorHost& e) {
         entry("2", 1000, 0.5, 10, 0, 510, "1/3/00", "105");
         // Record 9 is past the end of a file of two.
         return entry::SaveTrading(s, e, {.bankBox = true, .instalmentRecord = 9}).saved;
       },
       "Instalment: There is a problem saving the instalment "},
      {"a buy back of no short sell",
       [&](core::ErrorHost& e) {
         entry("B", 400, 2.5, 0, 0, 1000, "1/8/03", "101");
         // Record 1 is there, but it is AMP's purchase and not a short sell.
         const Shown buyBack{.bankBox = true, .shortSellTicked = true, .shortSellRecord = 1};
         return entry::SaveTrading(s, e, buyBack).saved;
       },
       ": Unable to save this record - original short sell not selected"},
      {"a sale of parcels no longer there",
       [&](core::ErrorHost& e) {
         entry("S", 50, 2, 0, 0, 100, "1/8/03", "101");
         s.EntryCode = "AMP";
         // The mark names record 7, which the file does not have; units and average agree with the
         // entry, 50 at 2.0 making 100.
         return entry::SaveSale(s, e, {.bankBox = true}, {{7, amount(50)}}, {amount(50), 2.0})
             .saved;
       },
       "Mark Off: The parcels marked off no longer match the trading file: nothing was saved"},
  };
  cashBookMode();
  const std::string before = parcelImages({amp, initial});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Growth.Equ", before);
    // Removed so that a copy left by the previous case cannot satisfy the last check.
    std::filesystem::remove(s.PortfolioDataFolder + "Other.Equ");
    WhileShown shown;
    shown.folder = s.PortfolioDataFolder;
    EXPECT_EQ(c.save(shown), Saved::refused);
    EXPECT_EQ(shown.messages, std::vector<std::string>{c.message});
    // One entry for the one message: the other copy's save went through while it was up.
    EXPECT_EQ(shown.told, std::vector<std::string>{files_test::kSavedMeanwhile});
    EXPECT_EQ(file("Growth.Equ"), before);
    EXPECT_EQ(file("Other.Equ"), "other");
  }
}

}  // namespace
