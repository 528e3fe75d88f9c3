#include <gtest/gtest.h>

#include <filesystem>

#include "entry/save_sale.h"
#include "sale_test_support.h"

namespace {

using entry::MarkedParcel;
using entry::Sale;
using entry::Saved;
using entry_test::amount;
using entry_test::auditImage;
using entry_test::cashLineImage;
using entry_test::ledgerImage;
using entry_test::Parcel;
using entry_test::parcelImage;
using entry_test::parcelImages;
using rt::Currency;

class SaveSaleTest : public entry_test::SaverTest {
 protected:
  // The sale as the data-entry window leaves it: `units` BHP at `price` with costs and GST.
  void sell(double units, double price, double costs, double gst, const std::string& date,
            const std::string& bank) {
    s.EntryCode = " bhp";
    s.EntryType = "S";
    s.EntryDate = date;
    s.EntryUnits = amount(units);
    s.EntryPrice = price;
    s.EntryCosts = amount(costs);
    s.EntryGst = amount(gst);
    s.EntryTotal = amount(units * price - costs - gst);
    s.EntryAvgCost = (units * price - costs - gst) / units;
    s.EntryIndex = 123.4f;
    s.EntryBank = bank;
    sale = {amount(units), s.EntryAvgCost};
  }
  Saved save(std::vector<MarkedParcel> marked) {
    const auto out = entry::SaveSale(s, errors, shown, marked, sale);
    cashBookChanged = out.cashBookChanged;
    return out.saved;
  }
  static MarkedParcel mark(std::int64_t record, double units) { return {record, amount(units)}; }

  // Neighbours of another code on either side, an "X" lot of the sale's code that is never
  // touched.
  const Parcel amp{.code = "AMP", .type = "B", .buyDate = "19980101", .units = 50, .total = 50};
  const Parcel cba{.code = "CBA", .type = "B", .buyDate = "19980101", .units = 70, .total = 70};
  // 1000 BHP at 1.50 with costs 20 and GST 2, bought 1/10/1999.
  const Parcel bhp{.code = "BHP",
                   .type = "B",
                   .transNo = 1,
                   .buyDate = "19991001",
                   .units = 1000,
                   .price = 1.5f,
                   .costs = 20,
                   .gst = 2,
                   .total = 1522,
                   .auc = 1.522f,
                   .memo = "first",
                   .broker = "3",
                   .cert = "X0001",
                   .bank = "105",
                   .indClass = 4};
  entry::Shown shown{.bankBox = true};
  Sale sale;
  bool cashBookChanged = false;
};

// 400 of the 1000 sold at 2.00 with brokerage 15 and GST 1.5: the sold piece takes its share
// of the purchase and the whole of the sale's costs, the remainder goes to the end of the file.
TEST_F(SaveSaleTest, APartSoldParcelIsSplitAndTheProceedsPostedOnce) {
  cashBookMode();
  Parcel removed = bhp;
  removed.status = "X";
  removed.transNo = 2;
  put("Growth.Equ", parcelImages({amp, bhp, removed, cba}));
  sell(400, 2.0, 15, 1.5, "1/7/03", "105");
  ASSERT_EQ(save({mark(2, 400)}), Saved::done);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_TRUE(cashBookChanged);

  const auto [sold, rest] = entry_test::SplitBhp(bhp);
  EXPECT_EQ(file("Growth.Equ"), parcelImages({amp, sold, removed, cba, rest}));
  const std::string p = "Sold   400   BHP";
  EXPECT_EQ(file("Growth.AL"), auditImage("20030701", 783.5, 105, 230, p));
  EXPECT_EQ(file("Growth.CB"), cashLineImage(230, "20030701", -783.5, p, 105) +
                                   cashLineImage(105, "20030701", 783.5, p, 230));
}

// Parcels of 600 and 400 sold whole in one sale of 1000 with costs 30 and GST 3: each takes
// the sale's costs by its units, and the one ledger line carries the sale's proceeds.
TEST_F(SaveSaleTest, ParcelsSoldWholeShareTheSaleCostsByUnits) {
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared);
    ledgers(5, shared);
    const Parcel first{.code = "BHP",
                       .type = "B",
                       .buyDate = "20000105",
                       .units = 600,
                       .price = 1.0f,
                       .costs = 10,
                       .gst = 1,
                       .total = 611,
                       .auc = 1.0183f};
    const Parcel second{.code = "BHP",
                        .type = "1",
                        .buyDate = "20000301",
                        .units = 400,
                        .price = 1.25f,
                        .costs = 5,
                        .gst = 0.5,
                        .total = 505.5,
                        .auc = 1.26375f,
                        .instInd = "I"};
    put("Growth.Equ", parcelImages({first, second}));
    std::filesystem::remove(folder / "Bank3.Dat");
    std::filesystem::remove(folder / "Growth.b3");
    sell(1000, 2.0, 30, 3, "2/7/03", "3");
    ASSERT_EQ(save({mark(1, 600), mark(2, 400)}), Saved::done);
    EXPECT_FALSE(cashBookChanged);

    auto soldOf = [](Parcel p, double costs, double gst, double proceeds, double gain) {
      p.type = "S";
      p.sellDate = "20030702";
      p.sellPrice = 2;
      p.sellCosts = costs;
      p.sellGst = gst;
      p.sellTotal = proceeds;
      p.sellAuc = 1.967f;
      p.gainLoss = gain;
      p.capitalGain = gain;
      return p;
    };
    EXPECT_EQ(file("Growth.Equ"), parcelImages({soldOf(first, 18, 1.8, 1180.2, 569.2),
                                                soldOf(second, 12, 1.2, 786.8, 281.3)}));
    EXPECT_EQ(file(shared ? "Bank3.Dat" : "Growth.b3"),
              ledgerImage("20030702", "Sold   1000   BHP", 0, 1967));
    EXPECT_FALSE(exists(shared ? "Growth.b3" : "Bank3.Dat"));
  }
}

// A "2" parcel split: both pieces share the second instalment's costs and GST, and the
// remainder keeps the instalment's date, price and indicator.
TEST_F(SaveSaleTest, ASplitSecondInstalmentKeepsItsInstalmentInTheRemainder) {
  cashBookMode();
  const Parcel paid{.code = "BHP",
                    .type = "2",
                    .transNo = 1,
                    .buyDate = "20000105",
                    .units = 1000,
                    .price = 1.0f,
                    .costs = 10,
                    .gst = 1,
                    .inst2 = {"20000601", 0.5f, 20, 2},
                    .total = 1533,
                    .auc = 1.533f,
                    .index = 123.4f,
                    .instInd = "I"};
  put("Growth.Equ", parcelImage(paid));
  sell(250, 2.0, 10, 1, "1/7/03", "0");
  ASSERT_EQ(save({mark(1, 250)}), Saved::done);
  EXPECT_FALSE(cashBookChanged);
  Parcel sold = paid;
  sold.type = "S";
  sold.units = 250;
  sold.costs = 2.5;
  sold.gst = 0.25;
  sold.inst2.costs = 5;
  sold.inst2.gst = 0.5;
  sold.total = 383.25;
  sold.sellDate = "20030701";
  sold.sellPrice = 2;
  sold.sellCosts = 10;
  sold.sellGst = 1;
  sold.sellTotal = 489;
  sold.sellAuc = 1.956f;
  sold.gainLoss = 105.75;
  sold.capitalGain = 105.75;
  Parcel rest = paid;
  rest.units = 750;
  rest.costs = 7.5;
  rest.gst = 0.75;
  rest.inst2.costs = 15;
  rest.inst2.gst = 1.5;
  rest.total = 1149.75;
  EXPECT_EQ(file("Growth.Equ"), parcelImages({sold, rest}));
  EXPECT_FALSE(exists("Growth.AL"));
  EXPECT_FALSE(exists("Growth.CB"));
}

// A lot bought before the freeze of indexation is indexed from its own index number to the
// sale's: 1000 bought at 1.00 under index 100.0 and sold at 1.50 under 123.4 gain
// 1500 - 1000 x 1.234 = 266; a lot whose details begin "NI" is outside the gains, and
// its index numbers are cleared with it.
TEST_F(SaveSaleTest, ALotBoughtBeforeTheFreezeIsIndexed) {
  struct Case {
    const char* memo;
    double capitalGain;
    float buyIndex, sellIndex;  // what the gain's routine leaves there, kept by the lot
  };
  cashBookMode();
  for (const Case c : {Case{"", 266, 100.0f, 123.4f}, Case{"NI family", 0, 0, 0}}) {
    SCOPED_TRACE(c.memo);
    const Parcel old{.code = "BHP",
                     .type = "B",
                     .buyDate = "19950315",
                     .units = 1000,
                     .price = 1.0f,
                     .total = 1000,
                     .auc = 1.0f,
                     .index = 100.0f,
                     .memo = c.memo};
    put("Growth.Equ", parcelImage(old));
    sell(1000, 1.5, 0, 0, "1/7/03", "0");
    ASSERT_EQ(save({mark(1, 1000)}), Saved::done);
    Parcel sold = old;
    sold.type = "S";
    sold.sellDate = "20030701";
    sold.sellPrice = 1.5;
    sold.sellTotal = 1500;
    sold.sellAuc = 1.5f;
    sold.index = c.buyIndex;
    sold.sellIndex = c.sellIndex;
    sold.gainLoss = 500;
    sold.capitalGain = c.capitalGain;
    EXPECT_EQ(file("Growth.Equ"), parcelImage(sold));
  }
}

// Marks that no longer fit the file would write parcels that do not add up to the sale: the
// whole sale is refused and nothing is written.
TEST_F(SaveSaleTest, MarksThatDoNotFitTheFileWriteNothing) {
  struct Case {
    const char* what;
    std::vector<MarkedParcel> marked;
  };
  Parcel removed = bhp;
  removed.status = "X";
  Parcel sold = bhp;
  sold.type = "S";
  // Bought the day after the sale: not held on the sale date, whatever the list showed.
  Parcel later = bhp;
  later.buyDate = "20030702";
  const std::vector<Case> cases = {
      {"record 0", {mark(0, 400)}},
      {"beyond the file", {mark(7, 400)}},
      {"no units", {mark(2, 0), mark(5, 400)}},
      {"negative units", {mark(2, -100), mark(5, 500)}},
      {"more than held", {mark(2, 1001)}},
      {"another code", {mark(1, 40)}},
      {"a lot marked for removal", {mark(3, 400)}},
      {"a sold lot", {mark(4, 400)}},
      {"one parcel twice", {mark(2, 200), mark(2, 200)}},
      {"bought after the sale date", {mark(6, 400)}},
      {"held, and one bought after the sale date", {mark(2, 200), mark(6, 200)}},
  };
  cashBookMode();
  const std::string before = parcelImages({amp, bhp, removed, sold, bhp, later});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Growth.Equ", before);
    errors.messages.clear();
    sell(400, 2.0, 15, 1.5, "1/7/03", "105");
    EXPECT_EQ(save(c.marked), Saved::refused);
    EXPECT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(file("Growth.Equ"), before);
    EXPECT_FALSE(exists("Growth.AL"));
    EXPECT_FALSE(exists("Growth.CB"));
  }
}

// Figures the sale works out itself are stored below the amounts' limit as typed ones are: one
// unit bought at 99,999,999,990 and sold at nothing with brokerage of as much would store a loss
// of 199,999,999,980, which every list would then call damaged. The sale is refused whole.
TEST_F(SaveSaleTest, AWorkedOutFigurePastTheAmountLimitWritesNothing) {
  cashBookMode();
  Parcel dear = bhp;
  dear.units = 1;
  dear.price = 99999999990.0f;
  dear.costs = dear.gst = 0;
  dear.total = 99999999990;
  const std::string before = parcelImages({amp, dear, cba});
  put("Growth.Equ", before);
  sell(1, 0, 99999999990, 0, "1/7/03", "105");
  EXPECT_EQ(save({mark(2, 1)}), Saved::refused);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(errors.messages[0], "Data Entry: Amounts must be below 100000000000");
  EXPECT_EQ(file("Growth.Equ"), before);
  EXPECT_FALSE(exists("Growth.AL"));
  EXPECT_FALSE(exists("Growth.CB"));
}

// A cash book that cannot be written leaves the trading file and the audit list as they were.
TEST_F(SaveSaleTest, AReadOnlyCashBookLeavesEveryFileAsItWas) {
  cashBookMode();
  const std::string lots = parcelImages({amp, bhp, cba});
  const std::string audit = auditImage("20030101", 1, 101, 220, "older");
  put("Growth.Equ", lots);
  put("Growth.AL", audit);
  put("Growth.CB", "");
  std::filesystem::permissions(folder / "Growth.CB", std::filesystem::perms::owner_read);
  sell(400, 2.0, 15, 1.5, "1/7/03", "105");
  EXPECT_EQ(save({mark(2, 400)}), Saved::failed);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(file("Growth.Equ"), lots);
  EXPECT_EQ(file("Growth.AL"), audit);
  EXPECT_EQ(file("Growth.CB"), "");
}

}  // namespace
