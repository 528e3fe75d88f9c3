#include <gtest/gtest.h>

#include <filesystem>

#include "core/records.h"
#include "entry/savers.h"
#include "savers_test_support.h"

namespace {

using entry::Saved;
using entry_test::auditImage;
using entry_test::cashLineImage;
using entry_test::ledgerImage;
using entry_test::Lot;
using entry_test::lotImage;
using rt::Currency;

class SaveTradingTest : public entry_test::SaverTest {
 protected:
  // 250 BHP at 2.00 on 1/7/03 with brokerage 20 and GST 2: 522.00, 2.088 a unit.
  void buyBhp(const std::string& bank) {
    s.EntryCode = "bhp ";
    s.EntryDate = "1/7/03";
    s.EntryType = "B";
    s.EntryUnits = Currency::fromInt(250);
    s.EntryPrice = 2.0;
    s.EntryCosts = Currency::fromInt(20);
    s.EntryGst = Currency::fromInt(2);
    s.EntryTotal = Currency::fromInt(522);
    s.EntryAvgCost = 522.0 / 250;
    s.EntryIndustry = "005";
    s.EntryBank = bank;
  }
  Lot bhpLot(const std::string& bank) const {
    Lot l{.code = "BHP",
          .type = "B",
          .transNo = 1,
          .buyDate = "20030701",
          .units = 250,
          .price = 2.0f,
          .costs = 20,
          .gst = 2,
          .total = 522,
          .auc = 2.088f,
          .index = 0};
    l.bank = bank;
    l.indClass = 5;
    return l;
  }
  entry::Shown shown{.bankBox = true};
};

TEST_F(SaveTradingTest, APurchaseInCashBookModeIsPostedFromTheBankTo530) {
  cashBookMode();
  buyBhp("101");
  const auto out = entry::SaveTrading(s, errors, shown);
  EXPECT_EQ(out.saved, Saved::done);
  EXPECT_TRUE(out.cashBookChanged);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(file("Growth.Equ"), lotImage(bhpLot("101")));
  EXPECT_EQ(file("Growth.AL"), auditImage("20030701", 522, 530, 101, " Bought   250   BHP"));
  EXPECT_EQ(file("Growth.CB"),
            cashLineImage(530, "20030701", 522, " Bought   250   BHP", 101) +
                cashLineImage(101, "20030701", -522, " Bought   250   BHP", 530));
  EXPECT_EQ(s.EntryTransNo, 1);
}

TEST_F(SaveTradingTest, AnInitialInstalmentIsMarkedAndNamesItsInstalment) {
  cashBookMode();
  buyBhp("199");
  s.EntryType = "1";
  s.EntryMemo = "  first call ";
  s.EntryBroker = " 12 ";
  s.EntryReference = "I0001234567 ";
  EXPECT_EQ(entry::SaveTrading(s, errors, shown).saved, Saved::done);
  Lot l = bhpLot("199");
  l.type = "1";
  l.instInd = "I";
  l.memo = "first call";
  l.broker = "12";
  l.cert = "I0001234567";
  EXPECT_EQ(file("Growth.Equ"), lotImage(l));
  const std::string p = " Instalment 1     250   BHP";
  EXPECT_EQ(file("Growth.AL"), auditImage("20030701", 522, 530, 199, p));
  EXPECT_EQ(file("Growth.CB"), cashLineImage(530, "20030701", 522, p, 199) +
                                   cashLineImage(199, "20030701", -522, p, 530));
}

TEST_F(SaveTradingTest, NoBankInCashBookModeStoresTheLotAlone) {
  cashBookMode();
  for (const char* bank : {"0", ""}) {
    SCOPED_TRACE(bank);
    buyBhp(bank);
    const auto out = entry::SaveTrading(s, errors, shown);
    EXPECT_EQ(out.saved, Saved::done);
    EXPECT_FALSE(out.cashBookChanged);
    EXPECT_FALSE(exists("Growth.AL"));
    EXPECT_FALSE(exists("Growth.CB"));
  }
}

// The parcel number counts the lots of the same code, type and buy date on file, and the scan
// ends at the first code sorting after the entry's, as the file is kept in code order.
TEST_F(SaveTradingTest, TheParcelNumberCountsTheLotsOfTheDay) {
  struct Case {
    const char* what;
    std::vector<Lot> onFile;
    int expected;
  };
  const Lot bought{.code = "BHP", .type = "B", .buyDate = "20030701", .units = 10};
  auto with = [&](auto change) {
    Lot l = bought;
    change(l);
    return l;
  };
  const std::vector<Case> cases = {
      {"none", {}, 1},
      {"one bought that day", {bought}, 2},
      {"two bought that day, among others",
       {with([](Lot& l) { l.code = "AMP"; }), bought, bought, with([](Lot& l) { l.code = "CBA"; })},
       3},
      {"a sold lot does not count", {bought, with([](Lot& l) { l.type = "S"; })}, 2},
      {"a lot marked for removal counts until the sort drops it",
       {with([](Lot& l) { l.status = "X"; }), bought},
       3},
      {"another date or another type does not count",
       {with([](Lot& l) { l.buyDate = "20030702"; }), with([](Lot& l) { l.type = "1"; })},
       1},
      {"a lot after a later code is not reached",
       {with([](Lot& l) { l.code = "CBA"; }), bought},
       1},
  };
  ledgers(5, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    for (const Lot& l : c.onFile) bytes += lotImage(l);
    put("Growth.Equ", bytes);
    buyBhp("0");
    ASSERT_EQ(entry::SaveTrading(s, errors, shown).saved, Saved::done);
    EXPECT_EQ(s.EntryTransNo, c.expected);
    Lot l = bhpLot("0");
    l.transNo = static_cast<std::int16_t>(c.expected);
    EXPECT_EQ(file("Growth.Equ"), bytes + lotImage(l));
  }
}

// The class comes from the codes list, which any computer of the folder may have written: a
// class no record can hold is no class, as one that is no number, and the lot is still saved.
TEST_F(SaveTradingTest, TheLotTakesItsCodesClassAsAWholeNumberOrNone) {
  const struct {
    const char* industry;
    std::int32_t expected;
  } cases[] = {
      {"012", 12}, {" 7 ", 7},          {"", 0},    {"ab", 0},
      {"2.5", 2},  {"1E9", 1000000000}, {"9E9", 0}, {"-9E9", 0},
  };
  ledgers(5, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.industry);
    errors.messages.clear();
    put("Growth.Equ", "");
    buyBhp("0");
    s.EntryIndustry = c.industry;
    EXPECT_EQ(entry::SaveTrading(s, errors, shown).saved, Saved::done);
    EXPECT_TRUE(errors.messages.empty());
    Lot l = bhpLot("0");
    l.indClass = c.expected;
    EXPECT_EQ(file("Growth.Equ"), lotImage(l));
  }
}

TEST_F(SaveTradingTest, WithBankLedgersThePurchaseIsPaidOutOfTheCheckedBank) {
  struct Case {
    bool shared;
    const char* typed;
    const char* ledger;
    const char* type;
    const char* particulars;
  };
  for (const Case& c : {Case{false, "02", "Growth.b2", "B", " Bought   250   BHP"},
                        Case{true, " 5", "Bank5.Dat", "1", " Instalment   250   BHP"}}) {
    SCOPED_TRACE(c.ledger);
    ledgers(5, c.shared);
    buyBhp(c.typed);
    s.EntryType = c.type;
    put(c.ledger, ledgerImage("20030630", "older line", 0, 1));
    const auto out = entry::SaveTrading(s, errors, shown);
    EXPECT_EQ(out.saved, Saved::done);
    EXPECT_FALSE(out.cashBookChanged);
    EXPECT_EQ(file(c.ledger), ledgerImage("20030630", "older line", 0, 1) +
                                  ledgerImage("20030701", c.particulars, 522, 0));
    EXPECT_FALSE(exists("Growth.AL"));
  }
}

TEST_F(SaveTradingTest, AHiddenBankBoxPostsNothingToALedger) {
  ledgers(5, true);
  buyBhp("2");
  EXPECT_EQ(entry::SaveTrading(s, errors, entry::Shown{}).saved, Saved::done);
  EXPECT_TRUE(exists("Growth.Equ"));
  EXPECT_FALSE(exists("Bank2.Dat"));
}

// What cannot be saved here says why and writes nothing.
TEST_F(SaveTradingTest, RefusedEntriesWriteNothing) {
  struct Case {
    const char* what;
    bool cashBook;
    const char* type;
    const char* bank;
    bool shortSell;
  };
  const Case cases[] = {
      {"second instalment with no initial purchase", false, "2", "1", false},
      {"third instalment with no initial purchase", false, "3", "1", false},
      {"short-sell buy-back with no short sell", false, "B", "1", true},
      {"a sale, which goes through the mark-off list", false, "S", "1", false},
      {"bank not starting with a number", false, "B", "x1", false},
      {"bank above the count", false, "B", "6", false},
      {"bank below the cash-book banks", true, "B", "100", false},
      {"bank above the cash-book banks", true, "B", "200", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.messages.clear();
    if (c.cashBook) cashBookMode();
    else ledgers(5, true);
    buyBhp(c.bank);
    s.EntryType = c.type;
    s.EntryTransNo = 7;
    EXPECT_EQ(
        entry::SaveTrading(s, errors, {.bankBox = true, .shortSellTicked = c.shortSell}).saved,
        Saved::refused);
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(s.EntryTransNo, 7);
    // Nothing but the folder's journal lock, which every save takes before it reads.
    for (const auto& e : std::filesystem::directory_iterator(folder.dir()))
      EXPECT_EQ(e.path().filename(), ".journal.lock");
  }
}

// A trading file cut short by a crash keeps its partial record after the new one, as every
// record file does, so nothing of it is lost; the partial record is not counted.
TEST_F(SaveTradingTest, APartialRecordAtTheEndIsKeptAfterTheNewLot) {
  ledgers(5, false);
  const std::string whole = lotImage({.code = "BHP", .type = "B", .buyDate = "20030701"});
  const std::string partial = whole.substr(0, 100);
  put("Growth.Equ", whole + partial);
  buyBhp("0");
  EXPECT_EQ(entry::SaveTrading(s, errors, shown).saved, Saved::done);
  Lot l = bhpLot("0");
  l.transNo = 2;
  EXPECT_EQ(file("Growth.Equ"), whole + lotImage(l) + partial);
}

// The index numbers list with a one-quarter gap (March 1998) and a four-quarter gap (September
// 1998 to June 1999).
TEST_F(SaveTradingTest, AnEquityLotTakesTheIndexNumberOfItsQuarterUpTo20September1999) {
  entry_test::Image cpi;
  cpi.text("30/9/97", 8).single(66.5f).text("31/12/97", 8).single(67.25f);
  cpi.text("30/6/98", 8).single(68.0f).text("30/9/99", 8).single(69.75f);
  put("Indexnos.dat", cpi.bytes());
  struct Case {
    const char* type;
    const char* key;
    float index;
  };
  const Case cases[] = {
      {"B", "19990921", 0},      {"1", "19990921", 123.4f}, {"S", "20031001", 123.4f},
      {"B", "19990920", 69.75f}, {"Z", "19990920", 69.75f}, {"B", "19971101", 67.25f},
      {"2", "19980215", 0},      // its quarter is missing: the next one is another quarter's
      {"B", "19980801", 0},      // its quarter is missing: the same quarter a year later is not it
      {"B", "19970801", 66.5f},  // the first record answers for its own quarter
      {"B", "19970630", 0},      // before the series
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.key);
    EXPECT_EQ(entry::EquityLotIndex(s, c.type, c.key), c.index);
  }
  std::filesystem::remove(folder / "Indexnos.dat");
  EXPECT_EQ(entry::EquityLotIndex(s, "B", "19971101"), 0);
}

// Particulars run to 50 characters in the cash book and audit list, 30 on a ledger line.
TEST_F(SaveTradingTest, LongParticularsAreCutOnlyToTheirField) {
  auto instalment = [&] {
    buyBhp("101");
    s.EntryCode = "abcdef";
    s.EntryType = "1";
    s.EntryUnits = entry_test::amount(1234567.5);
  };
  cashBookMode();
  instalment();
  EXPECT_EQ(entry::SaveTrading(s, errors, shown).saved, Saved::done);
  const std::string p = " Instalment 1     1234567.5   ABCDEF";
  EXPECT_EQ(file("Growth.AL"), auditImage("20030701", 522, 530, 101, p));
  EXPECT_EQ(file("Growth.CB").substr(38, 50), p + std::string(50 - p.size(), ' '));

  ledgers(5, true);
  instalment();
  s.EntryBank = "1";
  EXPECT_EQ(entry::SaveTrading(s, errors, shown).saved, Saved::done);
  EXPECT_EQ(file("Bank1.Dat"), ledgerImage("20030701", " Instalment   1234567.5   ABCD", 522, 0));
}

// Record counts are not held to 16 bits: a trading file past 32,767 lots takes one more.
TEST_F(SaveTradingTest, ATradingFilePast32767LotsTakesOneMore) {
  ledgers(5, false);
  std::string older;
  const std::string amp = lotImage({.code = "AMP", .type = "B", .buyDate = "20030701"});
  for (int n = 0; n < 32768; ++n) older += amp;
  put("Growth.Equ", older);
  buyBhp("0");
  EXPECT_EQ(entry::SaveTrading(s, errors, shown).saved, Saved::done);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(file("Growth.Equ"), older + lotImage(bhpLot("0")));
}

}  // namespace
