#include "txnlist/list_window.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "txnlist/txnlist_test_support.h"

namespace txnlist {
namespace {

using txnlist_test::Desk;
using txnlist_test::Dividend;
using txnlist_test::File;
using txnlist_test::Parcel;
using txnlist_test::readBytes;
using txnlist_test::writeBytes;
namespace input = ui::input;

// Every value a display format would round, and bytes no column carries.
std::vector<Parcel> awkwardParcels() {
  Parcel old;
  old.buyDate = "19250701";
  old.buyTotal = 1522.0049;
  old.units = 1000.5;
  old.buyPrice = 1.5213f;
  old.formatMark = "7";
  old.spare = "kept \x01 bytes";
  old.memo = "trailing blanks   ";
  Parcel sold;
  sold.type = "S";
  sold.code = "CBA";
  sold.sellDate = "20070630";
  sold.sellPrice = 1.23456;
  sold.sellTotal = 123.4567;
  sold.gain = -76.5433;
  sold.gainLoss = -76.5433;
  sold.buyIndex = 123.4f;
  return {old, sold};
}

TEST(ListWindowTest, OpeningAndSavingWithoutAnEditLeavesBothFilesByteForByte) {
  Desk d;
  Dividend div;
  div.franked = 12.3456;
  div.unconfirmed = "y";
  div.reserved1 = 5;
  div.spare = "odd";
  const std::string equ = File(awkwardParcels()), dv = File(std::vector<Dividend>{div});
  writeBytes(d.data("Growth.Equ"), equ);
  writeBytes(d.data("Growth.Div"), dv);
  auto& w = d.open();
  EXPECT_TRUE(w.editable());
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
  EXPECT_EQ(readBytes(d.data("Growth.Div")), dv);
  EXPECT_FALSE(w.listChanged());
  // Refreshing first writes the same records.
  input::choose(w.dlRefresh);
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ListWindowTest, RecordsMarkedForRemovalAreNeitherListedNorWrittenBack) {
  Desk d;
  Parcel live, gone;
  gone.status = "X";
  gone.code = "XXX";
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{gone, live}));
  writeBytes(d.data("Growth.Div"), "");
  auto& w = d.open();
  EXPECT_EQ(w.SS1.textRC(2, 1), "2");
  EXPECT_EQ(w.SS1.textRC(2, 2), "BHP");
  EXPECT_EQ(w.SS1.textRC(3, 3), " Total:");
  w.MarkListChanged();
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), live.bytes());
}

// A held parcel of 100 (400.00) and a sold one of 100 (200.00, sold for 300.00), and two
// parcels of 100.004 each: the totals add what the rows show.
TEST(ListWindowTest, CodeTotalsAddTheFiguresShown) {
  Desk d;
  Parcel held, sold, a, b;
  held.buyTotal = 400;
  sold.type = "S";
  sold.buyTotal = 200;
  sold.sellDate = "20060101";
  sold.sellTotal = 300;
  a.code = b.code = "WES";
  a.buyTotal = b.buyTotal = 100.004;
  a.units = b.units = 1;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{held, sold, a, b}));
  auto& w = d.open();
  const auto& g = w.SS1;
  EXPECT_EQ(g.textRC(4, 3), " Total:");
  EXPECT_EQ(g.textRC(4, 6), "200\r\nUnsold 100");
  EXPECT_EQ(g.textRC(4, 18), "600.00");
  EXPECT_EQ(g.textRC(4, 19), "3.0000");
  EXPECT_EQ(g.textRC(4, 25), "300.00");
  EXPECT_EQ(g.textRC(4, 26), "3.0000");
  EXPECT_EQ(g.textRC(5, 18), "100.00");
  EXPECT_EQ(g.textRC(7, 18), "200.00");
  EXPECT_EQ(g.textRC(8, 3), "TOTALS");
  EXPECT_EQ(g.textRC(8, 6), "\r\nUnsold  0");
  EXPECT_EQ(g.textRC(8, 18), "800.00");
  EXPECT_EQ(g.textRC(8, 19), "");
  EXPECT_EQ(g.maxRow(), 9);
  EXPECT_EQ(w.normalRowHeight(), g.rowHeight(2));
  EXPECT_NE(g.rowHeight(4), w.normalRowHeight());
}

}  // namespace
}  // namespace txnlist
