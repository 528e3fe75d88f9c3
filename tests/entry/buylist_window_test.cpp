// The parcel mark-off list driven as a person drives it, for a stand-in selling window (the
// seam the options window sells through) and for a sale typed into the data-entry window.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/entry.h"
#include "core/records.h"
#include "entry/buylist_window.h"
#include "entry/entry_test_support.h"
#include "entry/sale_test_support.h"

namespace entry {
namespace {

using entry_test::amount;
using entry_test::Parcel;
using entry_test::parcelImage;
using entry_test::readBytes;
namespace input = ui::input;

// A selling window that says what it is asked and what it is told.
struct StandIn : SaleCaller {
  core::State* state = nullptr;
  rt::Currency units;
  double average = 0;
  int written = 0, done = 0;
  bool keptWhenWritten = false, cashBookChanged = false;
  rt::Currency unitsBeingSold() override { return units; }
  double averageProceeds() override { return average; }
  Shown shown() override { return {.bankBox = true}; }
  void saleWritten() override {
    ++written;
    keptWhenWritten = state->KeepEntryDetails;
  }
  void saleDone(bool changed) override {
    ++done;
    cashBookChanged = changed;
  }
};

struct MarkOff : entry_test::Desk {
  StandIn caller;
  MarkOff() {
    std::filesystem::create_directories(state.PortfolioDataFolder);
    caller.state = &state;
    state.CashBookMode = -1;
  }
  // Lots of BHP of `units` each, bought on successive days of January 2000, at 1.00.
  void holdings(std::initializer_list<double> units) {
    std::string bytes;
    int day = 1;
    for (double u : units)
      bytes += parcelImage({.code = "BHP",
                            .type = "B",
                            .buyDate = "200001" + two(day++),
                            .units = u,
                            .price = 1.0f,
                            .total = u,
                            .auc = 1.0f});
    entry_test::writeBytes(data("Growth.Equ"), bytes);
  }
  static std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
  void selling(double units) {
    state.EntryCode = "BHP";
    state.EntryDate = "1/7/03";
    state.EntryUnits = amount(units);
    state.EntryPrice = 2.0;
    state.EntryTotal = amount(units * 2);
    state.EntryAvgCost = 2.0;
    state.EntryBank = "0";
    caller.units = amount(units);
    caller.average = 2.0;
  }
  BuyList& list() { return app.form<BuyList>(); }
  std::string marks(BuyList& l) {
    std::string text;
    for (int row = 1; row <= l.SS1.maxRow(); ++row) text += l.SS1.textRC(row, 4) + "|";
    return text;
  }
  // Opens the list and drives it while it is up.
  void drive(std::function<void(BuyList&)> steps) {
    BuyList& l = list();
    ASSERT_TRUE(l.Open(caller));
    host.onModal("BuyList", [&, steps](ui::Form& f) { steps(static_cast<BuyList&>(f)); });
    l.showModal();
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty());
  }
};

// The list comes up pre-marked when the sale takes every unit held, or exactly the first
// parcel, with SAVE ready; otherwise unmarked with Auto Mark Off ready.
TEST(BuyListTest, TheListIsPreMarkedWhenTheSaleFitsAtOnce) {
  struct Case {
    const char* what;
    std::initializer_list<double> parcels;
    double sold;
    const char* marks;
    const char* remaining;
    bool saveReady;
  };
  const Case cases[] = {
      {"every unit held", {600, 400}, 1000, "600|400|1000|", "0", true},
      {"the first parcel", {400, 600}, 400, "400||400|", "0", true},
      {"neither", {500, 300, 400}, 600, "||||", " 600", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkOff d;
    d.holdings(c.parcels);
    d.selling(c.sold);
    d.drive([&](BuyList& l) {
      EXPECT_EQ(d.marks(l), c.marks);
      EXPECT_EQ(l.Label5.caption(), c.remaining);
      EXPECT_EQ(l.Command1.enabled(), c.saveReady);
      EXPECT_EQ(d.app.activeControl(), c.saveReady ? static_cast<ui::Control*>(&l.Command1)
                                                   : static_cast<ui::Control*>(&l.Command3));
      input::click(l.Command2);
    });
  }
}

// Only live parcels of the code itself are listed, in file order, with the instalments' prices
// paid so far.
TEST(BuyListTest, OnlyLiveParcelsOfTheCodeAreListed) {
  MarkOff d;
  Parcel ten{.code = "BHP",
             .type = "B",
             .transNo = 10,
             .buyDate = "19991001",
             .units = 100,
             .price = 1.5f};
  Parcel nine = ten;
  nine.transNo = 9;
  nine.units = 90;
  Parcel paid = ten;
  paid.type = "2";
  paid.buyDate = "20000105";
  paid.units = 250.5;
  paid.inst2 = {"20000601", 0.25f, 0, 0};
  Parcel removed = ten, sold = ten, shortSold = ten, other = ten;
  removed.status = "X";
  sold.type = "S";
  shortSold.type = "Z";
  other.code = "BHPX";
  std::string bytes;
  for (const Parcel* p : {&ten, &nine, &removed, &sold, &shortSold, &paid, &other})
    bytes += parcelImage(*p);
  entry_test::writeBytes(d.data("Growth.Equ"), bytes);
  d.selling(100);
  d.drive([&](BuyList& l) {
    EXPECT_EQ(l.Label1.caption(), "Current Holdings for BHP");
    EXPECT_EQ(l.Label4.caption(), " 100");
    ASSERT_EQ(l.SS1.maxRow(), 4);
    const char* expected[4][5] = {{"1/10/99", "100", "1.50", "100", "1"},
                                  {"1/10/99", "90", "1.50", "", "2"},
                                  {"5/1/00", "250.5", "1.75", "", "6"},
                                  {"Totals:", "440.5", "", "100", ""}};
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 5; ++col)
        EXPECT_EQ(l.SS1.textRC(row + 1, col + 1), expected[row][col]) << row << "," << col;
    EXPECT_TRUE(l.SS1.colHidden(5));
    input::click(l.Command2);
  });
}

// The seam the options window's exercise sells through offers only the parcels held on the
// exercise's day (EntryDate 1/7/03): the parcel of 1/8/03 is neither listed nor counted, so
// 400 sold are every unit held and come up marked.
TEST(BuyListTest, OnlyParcelsHeldOnTheSaleDayAreListed) {
  MarkOff d;
  entry_test::writeBytes(
      d.data("Growth.Equ"),
      parcelImage({.code = "BHP", .type = "B", .buyDate = "20000101", .units = 400}) +
          parcelImage({.code = "BHP", .type = "B", .buyDate = "20030801", .units = 600}));
  d.selling(400);
  d.drive([&](BuyList& l) {
    ASSERT_EQ(l.SS1.maxRow(), 2);
    EXPECT_EQ(l.SS1.textRC(2, 1), "Totals:");
    EXPECT_EQ(l.SS1.textRC(2, 2), "400");
    EXPECT_EQ(d.marks(l), "400|400|");
    EXPECT_EQ(l.Label5.caption(), "0");
    input::click(l.Command2);
  });
}

// Marks typed by hand are checked against the parcel and the sale; Auto Mark Off takes the
// oldest first; Reset clears every mark.
TEST(BuyListTest, MarksAreCheckedAsTheyAreTyped) {
  MarkOff d;
  d.holdings({500, 300, 400});
  d.selling(600);
  d.drive([&](BuyList& l) {
    input::click(l.Command3);
    EXPECT_EQ(d.marks(l), "500|100|0|600|");
    EXPECT_EQ(l.Label5.caption(), " 0");
    EXPECT_TRUE(l.Command1.enabled());
    EXPECT_EQ(d.app.activeControl(), &l.Command1);

    input::click(l.Command4);
    EXPECT_EQ(d.marks(l), "0|0|0|0|");
    EXPECT_EQ(l.Label5.caption(), " 600");
    EXPECT_FALSE(l.Command1.enabled());

    for (const char* refused : {"700", "-50"}) {
      SCOPED_TRACE(refused);
      d.host.expectMessage("You are marking off more than available");
      l.SS1.editCell(1, 4, refused);
      EXPECT_EQ(d.marks(l), "0|0|0|0|");
    }
    EXPECT_TRUE(l.SS1.editCell(1, 4, "300"));
    EXPECT_EQ(d.marks(l), "300|0|0|300|");
    EXPECT_EQ(l.Label5.caption(), " 300");
    d.host.expectMessage("You are marking off more than you are selling.");
    l.SS1.editCell(3, 4, "400");
    EXPECT_EQ(d.marks(l), "300|0|0|300|");
    EXPECT_EQ(l.Label5.caption(), " 300");
    // Neither the figures of a parcel nor the totals are the person's to change.
    EXPECT_FALSE(l.SS1.editCell(2, 2, "1"));
    EXPECT_FALSE(l.SS1.editCell(4, 4, "600"));
    EXPECT_TRUE(l.SS1.editCell(2, 4, "300"));
    EXPECT_EQ(l.Label5.caption(), " 0");
    EXPECT_TRUE(l.Command1.enabled());
    input::click(l.Command2);
  });
  EXPECT_EQ(d.caller.written, 0);
  EXPECT_FALSE(d.app.loaded<BuyList>());
}

// A mark past money's range is more than any parcel holds, or less than none: refused as the
// marks past the parcel are, never an overflow.
TEST(BuyListTest, MarksPastEveryAmountAreMoreThanAvailable) {
  MarkOff d;
  d.holdings({500, 300, 400});
  d.selling(600);
  d.drive([&](BuyList& l) {
    const std::string marks = d.marks(l), remaining = l.Label5.caption();
    for (const char* refused : {"1e400", "-1E400", "922337203685478", "1e400 units"}) {
      SCOPED_TRACE(refused);
      d.host.expectMessage("You are marking off more than available");
      EXPECT_NO_THROW(l.SS1.editCell(1, 4, refused));
      d.host.verifyDone();
      EXPECT_EQ(d.marks(l), marks);
      EXPECT_EQ(l.Label5.caption(), remaining);
    }
    input::click(l.Command2);
  });
  EXPECT_EQ(d.caller.written, 0);
  EXPECT_TRUE(d.host.failures().empty());
}

// More units sold than held: the person hears and is told how many there are, and the list
// is not shown.
TEST(BuyListTest, SellingMoreThanHeldIsRefused) {
  MarkOff d;
  d.holdings({1000});
  d.selling(1200);
  const int beeps = d.host.beeps();
  d.host.expectMessage(
      "You are selling more units than you have.\r\nThere are only  1000 units "
      "available");
  EXPECT_FALSE(d.list().Open(d.caller));
  EXPECT_EQ(d.host.beeps(), beeps + 1);
  EXPECT_EQ(d.state.ValidInput, 1);
  ASSERT_FALSE(d.host.messages().empty());
  EXPECT_EQ(d.host.lastMessage().title, "Sell Transaction");
  d.host.verifyDone();
}

// SAVE reads the units sold afresh: marks that no longer match write nothing.
TEST(BuyListTest, SaveChecksTheMarksAgainstTheUnitsSoldNow) {
  MarkOff d;
  const std::string before = [&] {
    d.holdings({600, 400});
    return readBytes(d.data("Growth.Equ"));
  }();
  d.selling(1000);
  d.drive([&](BuyList& l) {
    d.caller.units = amount(900);
    d.host.expectMessage("The total units Marked Off must be the same as the units sold ");
    input::click(l.Command1);
    EXPECT_TRUE(d.app.loaded<BuyList>());
    input::click(l.Command2);
  });
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), before);
  EXPECT_EQ(d.caller.written, 0);
}

// A cash book that cannot be written: the person is told, nothing is written, no "SAVED",
// and the list stays open with its marks.
TEST(BuyListTest, AFailedWriteKeepsTheListOpen) {
  MarkOff d;
  d.holdings({1000});
  const std::string lots = readBytes(d.data("Growth.Equ"));
  entry_test::writeBytes(d.data("Growth.AL"), "");
  entry_test::writeBytes(d.data("Growth.CB"), "");
  std::filesystem::permissions(d.data("Growth.CB"), std::filesystem::perms::owner_read);
  d.selling(400);
  d.state.EntryBank = "105";
  d.drive([&](BuyList& l) {
    input::click(l.Command3);
    d.host.expectMessage("");
    input::click(l.Command1);
    EXPECT_TRUE(d.app.loaded<BuyList>());
    EXPECT_EQ(d.marks(l), "400|400|");
    const ui::Form* notice = d.app.find("RecSav");
    EXPECT_FALSE(notice && notice->visible());
    input::click(l.Command2);
  });
  EXPECT_EQ(d.caller.written, 0);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), lots);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), "");
  EXPECT_EQ(readBytes(d.data("Growth.CB")), "");
}

// A completed SAVE writes the sale, tells the caller while the entry's details are still
// kept, shows "SAVED", closes and hands back.
TEST(BuyListTest, SaveWritesTheSaleAndHandsBack) {
  MarkOff d;
  d.holdings({600, 400});
  d.selling(1000);
  d.state.EntryBank = "105";
  d.drive([&](BuyList& l) { input::click(l.Command1); });
  const ui::Form* notice = d.app.find("RecSav");
  EXPECT_TRUE(notice && notice->visible());
  EXPECT_EQ(d.caller.written, 1);
  EXPECT_TRUE(d.caller.keptWhenWritten);
  EXPECT_EQ(d.caller.done, 1);
  EXPECT_TRUE(d.caller.cashBookChanged);
  EXPECT_FALSE(d.state.KeepEntryDetails);
  EXPECT_FALSE(d.app.loaded<BuyList>());
  EXPECT_EQ(readBytes(d.data("Growth.Equ")).size(), 2 * core::TradingRecord::kLength);
  EXPECT_EQ(readBytes(d.data("Growth.AL")),
            entry_test::auditImage("20030701", 2000, 105, 230, "Sold   1000   BHP"));
}

}  // namespace
}  // namespace entry

namespace entry {
namespace {

using entry_test::cashLineImage;

// A sale typed into the data-entry window: 400 of 1000 BHP (bought at 1.50 with costs 20 and
// GST 2 on 1/10/1999) at 2.00 with brokerage 15 and GST 1.5, paid into bank 105.
struct Selling : entry_test::Desk {
  PFData* w = nullptr;
  const Parcel bhp{.code = "BHP",
                   .type = "B",
                   .transNo = 1,
                   .buyDate = "19991001",
                   .units = 1000,
                   .price = 1.5f,
                   .costs = 20,
                   .gst = 2,
                   .total = 1522,
                   .auc = 1.522f};
  Selling() {
    std::filesystem::create_directories(state.PortfolioDataFolder);
    state.CashBookMode = -1;
    entry_test::writeBytes(data("Growth.Equ"), parcelImage(bhp));
    w = &open();
    input::clickTab(w->TabStrip2[0], 3);
  }
  void enter(ui::TextBox& box, const std::string& text) {
    input::type(box, text);
    input::leave(box);
  }
  void typeSale(const std::string& units, const std::string& date = "1/7/03") {
    w->Text1.setText("BHP");
    enter(w->Text2, date);
    enter(w->Text20, "105");
    enter(w->Text4, units);
    enter(w->Text5, "2");
    enter(w->Text22, "15");
    enter(w->Text21, "1.5");
  }
  std::string file(const std::string& name) const { return readBytes(data(name)); }
};

// After the refusal of more units than are held, the price box has the focus with its whole
// text selected: the price typed next replaces it.
TEST(BuyListSaleTest, AfterTheRefusalAPriceTypedReplacesThePrice) {
  Selling d;
  auto& w = *d.w;
  d.typeSale("1200");
  d.enter(w.Text5, "3");
  const std::string price = w.Text5.text();
  ASSERT_FALSE(price.empty());
  d.host.expectMessage(
      "You are selling more units than you have.\r\nThere are only  1000 units "
      "available");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.app.activeControl(), &w.Text5);
  EXPECT_EQ(w.Text5.selStart(), 0);
  EXPECT_EQ(w.Text5.selLength(), static_cast<int>(price.size()));
  input::keys(w, "7");
  EXPECT_EQ(w.Text5.text(), "7");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(BuyListSaleTest, ASaleIsMarkedOffAndWrittenFromTheEntryWindow) {
  Selling d;
  auto& w = *d.w;
  d.typeSale("400");
  EXPECT_EQ(w.Text7.text(), "783.50");
  d.host.onModal("BuyList", [&](ui::Form& f) {
    auto& l = static_cast<BuyList&>(f);
    EXPECT_EQ(d.app.activeControl(), &l.Command3);
    input::click(l.Command3);
    EXPECT_EQ(l.SS1.textRC(1, 4), "400");
    input::click(l.Command1);
  });
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());

  const auto [sold, rest] = entry_test::SplitBhp(d.bhp);
  // The two pieces share the sort's key; the sort decides which comes first.
  const std::string lots = d.file("Growth.Equ");
  EXPECT_TRUE(lots == parcelImage(sold) + parcelImage(rest) ||
              lots == parcelImage(rest) + parcelImage(sold));
  const std::string p = "Sold   400   BHP";
  EXPECT_EQ(d.file("Growth.AL"), entry_test::auditImage("20030701", 783.5, 105, 230, p));
  EXPECT_EQ(d.file("Growth.CB"), cashLineImage(105, "20030701", 783.5, p, 230, 783.5) +
                                     cashLineImage(230, "20030701", -783.5, p, 105, -783.5));
  // Ready for the next entry.
  EXPECT_EQ(w.Text4.text(), "");
  EXPECT_FALSE(d.state.KeepEntryDetails);
  EXPECT_EQ(d.app.activeControl(), &w.Text1);
}

// Cancel leaves the entry as it was typed, writes nothing, and the details are no longer
// kept for a later clearing.
TEST(BuyListSaleTest, CancelKeepsTheEntryAndWritesNothing) {
  Selling d;
  auto& w = *d.w;
  d.typeSale("400");
  d.host.onModal("BuyList", [&](ui::Form& f) { input::click(static_cast<BuyList&>(f).Command2); });
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(w.Text4.text(), "400");
  EXPECT_EQ(w.Text1.text(), "BHP");
  EXPECT_FALSE(d.state.KeepEntryDetails);
  EXPECT_EQ(d.file("Growth.Equ"), parcelImage(d.bhp));
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.AL")));
  core::ClearEntryVariables(d.state);
  EXPECT_EQ(d.state.EntryCode, "");
  EXPECT_EQ(d.state.EntryPrice, 0);
}

// A bank the sale cannot be posted to is refused before the list opens.
TEST(BuyListSaleTest, ABankOutsideTheCashBookIsRefusedBeforeMarking) {
  Selling d;
  auto& w = *d.w;
  d.typeSale("400");
  w.Text20.setText("250");
  d.host.expectMessage("BANK must be a bank account of the Chart of Accounts, 101 to 199");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_FALSE(d.app.loaded<BuyList>());
  EXPECT_EQ(w.Text4.text(), "400");
  EXPECT_EQ(d.file("Growth.Equ"), parcelImage(d.bhp));
}

// Selling more than is held closes the list at once and keeps the entry.
TEST(BuyListSaleTest, SellingMoreThanHeldKeepsTheEntry) {
  Selling d;
  auto& w = *d.w;
  d.typeSale("1200");
  d.host.expectMessage("");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_FALSE(d.app.loaded<BuyList>());
  EXPECT_EQ(w.Text4.text(), "1200");
  EXPECT_EQ(d.app.activeControl(), &w.Text5);
  EXPECT_EQ(d.file("Growth.Equ"), parcelImage(d.bhp));
}

// 300 BHP bought on 3/8/03, after the sale of 1/7/03.
const Parcel kLater{.code = "BHP",
                    .type = "B",
                    .transNo = 1,
                    .buyDate = "20030803",
                    .units = 300,
                    .price = 2,
                    .total = 600,
                    .auc = 2};

// A parcel bought after the sale's day was not there to sell: the units box counts 1000 held,
// not 1300, the list offers the parcel of 1999 alone, and a sale of 1200 is refused rather
// than taking 200 from the parcel of 3/8/03 a month before it was bought.
TEST(BuyListSaleTest, AParcelBoughtAfterTheSaleIsNeitherOfferedNorCounted) {
  Selling d;
  auto& w = *d.w;
  entry_test::writeBytes(d.data("Growth.Equ"), parcelImage(d.bhp) + parcelImage(kLater));
  d.state.EntryCode = "BHP";  // as leaving the code box sets it
  d.typeSale("1200");
  EXPECT_EQ(w.Label5.caption(), "1000 units available to sell");
  EXPECT_EQ(d.host.beeps(), 1);
  d.host.expectMessage(
      "You are selling more units than you have.\r\nThere are only  1000 units "
      "available");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_FALSE(d.app.loaded<BuyList>());
  EXPECT_EQ(d.file("Growth.Equ"), parcelImage(d.bhp) + parcelImage(kLater));

  // 400 of them: the parcel of 1999 is the only row, and the sale comes from it.
  w.Text4.setText("");
  d.enter(w.Text4, "400");
  EXPECT_EQ(w.Label5.caption(), "1000 units available to sell");
  d.host.onModal("BuyList", [&](ui::Form& f) {
    auto& l = static_cast<BuyList&>(f);
    ASSERT_EQ(l.SS1.maxRow(), 2);
    EXPECT_EQ(l.SS1.textRC(1, 1), "1/10/99");
    EXPECT_EQ(l.SS1.textRC(2, 1), "Totals:");
    EXPECT_EQ(l.SS1.textRC(2, 2), "1000");
    input::click(l.Command3);
    input::click(l.Command1);
  });
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  const auto [sold, rest] = entry_test::SplitBhp(d.bhp);
  const std::string lots = d.file("Growth.Equ");
  EXPECT_TRUE(lots == parcelImage(sold) + parcelImage(rest) + parcelImage(kLater) ||
              lots == parcelImage(rest) + parcelImage(sold) + parcelImage(kLater));
}

// A parcel bought on the sale's own day is there to sell, as the reports of holdings at a date
// count it: 1300 held, both parcels offered and marked in full.
TEST(BuyListSaleTest, AParcelBoughtOnTheSaleDayIsThereToSell) {
  Selling d;
  auto& w = *d.w;
  entry_test::writeBytes(d.data("Growth.Equ"), parcelImage(d.bhp) + parcelImage(kLater));
  d.state.EntryCode = "BHP";  // as leaving the code box sets it
  d.typeSale("1300", "3/8/03");
  EXPECT_EQ(w.Label5.caption(), "1300 units available to sell");
  EXPECT_EQ(d.host.beeps(), 0);
  d.host.onModal("BuyList", [&](ui::Form& f) {
    auto& l = static_cast<BuyList&>(f);
    ASSERT_EQ(l.SS1.maxRow(), 3);
    EXPECT_EQ(l.SS1.textRC(2, 1), "3/8/03");
    EXPECT_EQ(l.SS1.textRC(1, 4), "1000");
    EXPECT_EQ(l.SS1.textRC(2, 4), "300");
    EXPECT_EQ(l.SS1.textRC(3, 4), "1300");
    input::click(l.Command2);
  });
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_EQ(d.file("Growth.Equ"), parcelImage(d.bhp) + parcelImage(kLater));
}

}  // namespace
}  // namespace entry
