#include "txnlist/list_window.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "services/tasks.h"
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

// More records than a 16-bit count holds are listed, each row numbered by its record, and the
// list saves them back as they were. BHP holds 32,768 lots of 100 units at 200.00; CBA one.
TEST(ListWindowTest, AFilePast32767RecordsIsListedWhole) {
  Desk d;
  std::vector<Parcel> lots(32768);
  Parcel cba;
  cba.code = "CBA";
  lots.push_back(cba);
  const std::string equ = File(lots);
  writeBytes(d.data("Growth.Equ"), equ);
  writeBytes(d.data("Growth.Div"), "");
  auto& w = d.open();
  EXPECT_EQ(w.SS1.textRC(32769, 1), "32768");
  EXPECT_EQ(w.SS1.textRC(32770, 3), " Total:");
  EXPECT_EQ(w.SS1.textRC(32770, 18), "6553600.00");
  EXPECT_EQ(w.SS1.textRC(32771, 1), "32769");
  EXPECT_EQ(w.SS1.textRC(32771, 2), "CBA");
  EXPECT_EQ(w.SS1.textRC(32773, 3), "TOTALS");
  EXPECT_EQ(w.SS1.textRC(32773, 18), "6553800.00");
  EXPECT_EQ(w.SS1.maxRow(), 32774);
  EXPECT_TRUE(w.editable());
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
  EXPECT_TRUE(d.host.failures().empty());
}

// The Item column of each list, heading row to the last row, once loaded: the trading list's
// grey on white, outlined in black and ruled in light grey; the dividend list's solid grey
// with thin black borders on every side.
TEST(ListWindowTest, TheItemColumnHasEachListsOwnLook) {
  Desk d;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Parcel{}}));
  writeBytes(d.data("Growth.Div"), File(std::vector<Dividend>{Dividend{}}));
  auto& w = d.open();
  const ui::Color grey = ui::rgb(192, 192, 192), light = ui::rgb(224, 224, 224);
  for (int r = 1; r <= w.SS1.maxRow(); ++r) {
    SCOPED_TRACE("trading row " + std::to_string(r));
    const ui::CellStyle& st = w.SS1.cellStyle(r, 1);
    EXPECT_EQ(st.fillPattern, 1);
    EXPECT_EQ(st.fillForeground, grey);
    EXPECT_EQ(st.fillBackground, ui::rgb(255, 255, 255));
    for (int side = 0; side < 4; ++side) EXPECT_EQ(st.border[side], 1) << side;
    EXPECT_EQ(st.borderColor[2] == light || st.borderColor[3] == light, true);
  }
  for (int r = 1; r <= w.SS2.maxRow(); ++r) {
    SCOPED_TRACE("dividend row " + std::to_string(r));
    const ui::CellStyle& st = w.SS2.cellStyle(r, 1);
    EXPECT_EQ(st.fillPattern, 1);
    EXPECT_EQ(st.fillForeground, grey);
    EXPECT_EQ(st.fillBackground, grey);
    for (int side = 0; side < 4; ++side) {
      EXPECT_EQ(st.border[side], 1) << side;
      EXPECT_EQ(st.borderColor[side], 0u) << side;
    }
  }
}

// The industry-class box waits, hidden, at the top of the trading grid, its left edge the
// window's inner width less its own width and less a tenth of the inner width.
TEST(ListWindowTest, TheClassBoxWaitsAtTheTopOfTheGridNearItsRightEdge) {
  Desk d;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Parcel{}}));
  auto& w = d.open();
  const int inner = w.scaleWidth();
  EXPECT_GT(w.Combo1.width(), 0);
  EXPECT_GT(w.Combo1.height(), 0);
  EXPECT_EQ(w.Combo1.top(), w.SS1.top());
  EXPECT_EQ(w.Combo1.left(), std::lround(inner - w.Combo1.width() - inner / 10.0));
  EXPECT_FALSE(w.Combo1.visible());
}

// Sold and short-sold rows are ruled right and below in light grey across the row, or only in
// the last gain cell shown in dark red; their sale columns are shaded light grey. A held parcel
// is not ruled.
TEST(ListWindowTest, SoldRowsAreRuledInLightGrey) {
  Desk d;
  Parcel held, sold, lost, shortSell;
  sold.type = lost.type = "S";
  sold.sellDate = lost.sellDate = shortSell.sellDate = "20060101";
  sold.gain = sold.gainLoss = 10;
  lost.gain = -5;
  lost.gainLoss = -5;
  shortSell.type = "Z";
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{held, sold, lost, shortSell}));
  auto& w = d.open();
  const auto& g = w.SS1;
  const ui::Color grey = ui::rgb(192, 192, 192), light = ui::rgb(224, 224, 224);
  const auto ruled = [&](int row, int col) {
    const ui::CellStyle& st = g.cellStyle(row, col);
    return st.border[1] == 1 && st.borderColor[1] == grey && st.border[3] == 1 &&
           st.borderColor[3] == grey;
  };
  ASSERT_EQ(g.textRC(3, 3), "S");
  ASSERT_EQ(g.textRC(4, 3), "S");
  ASSERT_EQ(g.textRC(5, 3), "Z");
  EXPECT_FALSE(ruled(2, 3));
  for (int col : {2, 3, 6, 18, 21, 27, 29, 35}) {
    EXPECT_TRUE(ruled(3, col)) << "sold, column " << col;
    EXPECT_TRUE(ruled(5, col)) << "short sell, column " << col;
  }
  // The loss's row: only its gain-or-loss cell, coloured last, and its sale columns.
  EXPECT_FALSE(ruled(4, 3));
  EXPECT_FALSE(ruled(4, 28));
  EXPECT_TRUE(ruled(4, 29));
  EXPECT_TRUE(ruled(4, 21));
  for (int row : {3, 4, 5}) {
    EXPECT_EQ(g.cellStyle(row, 24).fillPattern, 1);
    EXPECT_EQ(g.cellStyle(row, 24).fillForeground, light);
  }
}

// A saved edit reaches the code's total at the next refresh: two parcels of 100 costing 400.00
// and 200.00 total 600.00; the first's cost typed as 500.00 and saved leaves the total as it
// was filled, and the refresh makes it 700.00.
TEST(ListWindowTest, ASaveKeepsTheTotalsAsFilledUntilARefresh) {
  Desk d;
  Parcel a, b;
  a.buyTotal = 400;
  b.buyTotal = 200;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{a, b}));
  auto& w = d.open();
  ASSERT_EQ(w.SS1.textRC(4, 3), " Total:");
  EXPECT_EQ(w.SS1.textRC(4, 18), "600.00");
  w.SS1.setTextRC(2, 18, "500.00");
  w.MarkChanged(ListKind::Trading, 2, 18);
  w.SS1.SetActiveCell(3, 18);
  input::choose(w.dlSave);
  EXPECT_FALSE(w.listChanged());
  EXPECT_EQ(w.SS1.textRC(2, 18), "500.00");
  EXPECT_EQ(w.SS1.textRC(4, 18), "600.00");
  EXPECT_EQ(w.SS1.row(), 3);
  EXPECT_EQ(w.SS1.col(), 18);
  EXPECT_EQ(w.source(ListKind::Trading), d.data("Growth.Equ"));
  input::choose(w.dlRefresh);
  EXPECT_EQ(w.SS1.textRC(4, 18), "700.00");
  EXPECT_TRUE(d.host.failures().empty());
}

// A range of one year, 1/7/2006 to 30/6/2007: which parcels are listed.
TEST(ListWindowTest, TheDateRangeListsWhatTouchesIt) {
  const struct {
    const char* what;
    const char* type;
    const char* buy;
    const char* sell;
    bool listed;
  } cases[] = {{"bought the day before", "B", "20060630", "        ", false},
               {"bought on the first day", "B", "20060701", "        ", true},
               {"bought on the last day", "B", "20070630", "        ", true},
               {"instalment 3 after the range", "3", "20070701", "        ", false},
               {"note line in the range", "M", "20061231", "        ", true},
               {"sold on the first day", "S", "20050701", "20060701", true},
               {"sold the day before", "S", "20050701", "20060630", false},
               {"bought in, sold after", "S", "20070101", "20080101", true},
               {"short sell, no buy date, sold in", "Z", "        ", "20061231", true},
               {"short sell, no buy date, sold after", "Z", "        ", "20071231", false}};
  for (const auto& c : cases) {
    Desk d;
    Parcel p;
    p.type = c.type;
    p.buyDate = c.buy;
    p.sellDate = c.sell;
    writeBytes(d.data("Growth.Equ"), p.bytes());
    d.state().AllTransactions = false;
    d.state().ReportStartDate = "20060701";
    d.state().ReportEndDate = "20070630";
    auto& w = d.open();
    EXPECT_EQ(w.SS1.textRC(2, 1), c.listed ? "1" : "") << c.what;
    EXPECT_FALSE(w.editable());
  }
}

TEST(ListWindowTest, InstalmentColumnsFollowTheStoredSetting) {
  Desk d;
  writeBytes(d.data("Growth.Equ"), Parcel{}.bytes());
  auto& w = d.open();
  EXPECT_TRUE(w.SS1.colHidden(10));
  EXPECT_TRUE(w.SS1.colHidden(17));
  EXPECT_FALSE(w.SS1.colHidden(18));
  EXPECT_TRUE(w.SS1.colHidden(5));
  EXPECT_TRUE(w.dlHideCols.checked());
  EXPECT_EQ(d.state().PageOrientation, 1);
  input::choose(w.dlHideCols);
  EXPECT_FALSE(w.SS1.colHidden(10));
  EXPECT_EQ(d.state().PageOrientation, 2);
  EXPECT_EQ(core::GetSetting(d.state(), "DataList"), "False");
  input::choose(w.dlExit);
  // The next opening shows them, and the dividend list does not offer the toggle.
  auto& again = d.open();
  EXPECT_FALSE(again.SS1.colHidden(12));
  input::choose(again.dlShowDivs);
  EXPECT_FALSE(again.dlHideCols.visible());
  input::choose(again.dlHideCols);
  EXPECT_EQ(core::GetSetting(d.state(), "DataList"), "False");
}

// Switching with unsaved edits and answering No switches and keeps them unsaved.
TEST(ListWindowTest, SwitchingWithoutSavingKeepsTheEditsWaiting) {
  Desk d;
  Parcel p;
  writeBytes(d.data("Growth.Equ"), p.bytes());
  auto& w = d.open();
  w.SS1.setTextRC(2, 30, "corrected");
  w.MarkChanged(ListKind::Trading, 2, 30);
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::choose(w.dlShowDivs);
  EXPECT_EQ(w.shownList(), ListKind::Dividends);
  EXPECT_TRUE(w.listChanged());
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  input::choose(w.dlExit);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Transaction List");
  Parcel after = p;
  after.memo = "corrected";
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), after.bytes());
}

// The dividend file cannot be replaced: neither file changes and the edits stay unsaved.
TEST(ListWindowTest, AFailedSaveWritesNeitherFile) {
  Desk d;
  Parcel p;
  const std::string equ = p.bytes(), div = Dividend{}.bytes();
  writeBytes(d.data("Growth.Equ"), equ);
  writeBytes(d.data("Growth.Div"), div);
  auto& w = d.open();
  w.SS1.setTextRC(2, 30, "changed");
  w.MarkChanged(ListKind::Trading, 2, 30);
  std::filesystem::remove(d.data("Growth.Div"));
  std::filesystem::create_directory(d.data("Growth.Div"));
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::choose(w.dlSave);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
  EXPECT_TRUE(std::filesystem::is_directory(d.data("Growth.Div")));
  EXPECT_TRUE(w.listChanged());
  EXPECT_EQ(d.app.find("RecSav"), nullptr);
  // The main window's bar stays where the save stopped: every row of both grids was read (5
  // trading rows and 5 dividend rows: the record, its code's total, the totals, an empty row).
  const ui::ProgressBar* bar = services::MainProgressBar(*d.sys);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->visible());
  EXPECT_EQ(bar->min(), 1);
  EXPECT_EQ(bar->max(), 10);
  EXPECT_EQ(bar->value(), 10);
}

// A load that fails leaves a list that cannot be saved over the file.
TEST(ListWindowTest, AListWhoseLoadFailedIsReadOnly) {
  Desk d;
  writeBytes(d.data("Growth.Equ"), Parcel{}.bytes());
  std::filesystem::create_directory(d.data("Growth.Div"));
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  auto& w = d.open();
  d.host.verifyDone();
  EXPECT_FALSE(w.editable());
  EXPECT_FALSE(w.dlSave.visible());
  EXPECT_FALSE(w.SaveTransactionLists());
}

// What each kind of row shows: a note line only its number, code, type, date and the text
// columns; a short sell no buy date; only a sale its gains.
TEST(ListWindowTest, EachTypeShowsItsOwnColumns) {
  const struct {
    const char* type;
    const char* buyDate;   // column 4
    const char* units;     // column 6
    const char* sellDate;  // column 21
    const char* gain;      // column 28
  } cases[] = {{"B", "1/7/05", "100", "", ""},
               {"3", "1/7/05", "100", "", ""},
               {"M", "1/7/05", "", "", ""},
               {"Z", "", "100", "30/6/07", ""},
               {"S", "1/7/05", "100", "30/6/07", "-5.00"}};
  for (const auto& c : cases) {
    Desk d;
    Parcel p;
    p.type = c.type;
    p.sellDate = "20070630";
    p.gain = -5;
    p.buyCosts = 0;
    p.memo = "note";
    writeBytes(d.data("Growth.Equ"), p.bytes());
    auto& w = d.open();
    EXPECT_EQ(w.SS1.textRC(2, 4), c.buyDate) << c.type;
    EXPECT_EQ(w.SS1.textRC(2, 6), c.units) << c.type;
    EXPECT_EQ(w.SS1.textRC(2, 8), "") << c.type;  // no costs: nothing shown
    EXPECT_EQ(w.SS1.textRC(2, 21), c.sellDate) << c.type;
    EXPECT_EQ(w.SS1.textRC(2, 28), c.gain) << c.type;
    EXPECT_EQ(w.SS1.textRC(2, 30), "note" + std::string(26, ' ')) << c.type;
    EXPECT_EQ(w.SS1.textRC(2, 35), "005") << c.type;
  }
}

// Rows taken out of the grid leave the others with their own records: an edit below the gap
// lands in its own record, a refresh numbers the rows 1, 2 ... and the save writes what is left.
TEST(ListWindowTest, RowsKeepTheirRecordsWhenOthersGo) {
  Desk d;
  Parcel a, b, c;
  a.memo = "first";
  b.memo = "second";
  c.memo = "third";
  c.code = "CBA";
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{a, b, c}));
  auto& w = d.open();
  ASSERT_EQ(w.SS1.textRC(5, 1), "3");  // BHP 1, BHP 2, total, CBA 3
  w.SS1.DeleteRange(2, 1, 2, w.SS1.maxCol(), 3);
  w.SS1.setMaxRow(w.SS1.maxRow() - 1);
  w.MarkListChanged();
  ASSERT_EQ(w.SS1.textRC(4, 1), "3");
  w.SS1.setTextRC(4, 30, "third, corrected");
  w.MarkChanged(ListKind::Trading, 4, 30);
  input::choose(w.dlRefresh);
  EXPECT_EQ(w.SS1.textRC(2, 1), "1");
  EXPECT_EQ(w.SS1.textRC(4, 1), "2");
  EXPECT_EQ(w.SS1.textRC(4, 30), "third, corrected              ");
  EXPECT_TRUE(w.listChanged());
  input::choose(w.dlSave);
  Parcel corrected = c;
  corrected.memo = "third, corrected";
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), File(std::vector<Parcel>{b, corrected}));
}

// ---- files no window wrote

// `bytes` with the eight bytes at `at` holding `raw`, little endian.
std::string withRaw(std::string bytes, std::size_t at, std::int64_t raw) {
  for (int i = 0; i < 8; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(
        static_cast<std::uint64_t>(raw) >> (8 * i) & 0xFF);
  return bytes;
}

// Where the amounts stand in a record: status, code, type, number and buy date before the
// units; the units, buy price, costs and GST and both instalments before the buy total;
// status, code, date, type and memo before the franked amount.
constexpr std::size_t kUnits = 20, kBuyTotal = 104, kFranked = 48;
constexpr std::int64_t kBeyond = INT64_MAX;

struct HostileFile {
  const char* what;
  std::string equ, div;
  std::string message;
  int row, col;  // a cell worked out by hand
  std::string shown;
};

std::vector<HostileFile> hostileFiles() {
  Parcel a;
  a.buyTotal = 400;
  const Parcel b;  // 100 units costing 200.00
  Parcel noDate = b;
  noDate.buyDate = "20051332";
  Dividend d1, d2;
  d1.franked = 100;
  d2.franked = 50;
  const std::string equ = File(std::vector<Parcel>{a, b}), div = File(std::vector<Dividend>{d1});
  const std::string kept =
      "\r\n\r\nThe list shows what could be read of them, their damaged amounts blank and left "
      "out of the totals. A save keeps them in the file as they are; type their amounts afresh "
      "or delete their rows to mend them.";
  const std::string beyond = ": an amount at or past the limit of 100000000000";
  // Rows: 2 and 3 the records, 4 the code's total.
  return {
      {"a buy total beyond money beside another of its code",
       a.bytes() + withRaw(b.bytes(), kBuyTotal, kBeyond), div,
       "Some records of Growth.Equ are damaged:\r\nrecord 2" + beyond + kept, 4, 18, "400.00"},
      {"units below money", a.bytes() + withRaw(b.bytes(), kUnits, -kBeyond), div,
       "Some records of Growth.Equ are damaged:\r\nrecord 2" + beyond + kept, 3, 6, ""},
      {"a buy date that is no date", File(std::vector<Parcel>{a, noDate}), div,
       "Some records of Growth.Equ are damaged:\r\nrecord 2: a date that is no date" + kept, 4, 18,
       "600.00"},
      {"a trading file cut short", equ + "BHP", div,
       "Some records of Growth.Equ are damaged:\r\nrecord 3: cut short: the file ends inside it" +
           kept,
       4, 18, "600.00"},
      {"a franked amount beyond money", equ, div + withRaw(d2.bytes(), kFranked, kBeyond),
       "Some records of Growth.Div are damaged:\r\nrecord 2" + beyond + kept, 3, 7, ""},
  };
}

TEST(HostileFilesTest, DamageIsNamedTheRestShownAndASaveKeepsEveryByte) {
  for (const HostileFile& c : hostileFiles()) {
    SCOPED_TRACE(c.what);
    Desk d;
    writeBytes(d.data("Growth.Equ"), c.equ);
    writeBytes(d.data("Growth.Div"), c.div);
    d.host.expectMessage(c.message);
    auto& w = d.open();
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Transaction List");
    const bool dividends = c.message.find("Growth.Div") != std::string::npos;
    EXPECT_EQ((dividends ? w.SS2 : w.SS1).textRC(c.row, c.col), c.shown);
    EXPECT_TRUE(w.editable());
    w.MarkListChanged();
    input::choose(w.dlSave);
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), c.equ);
    EXPECT_EQ(readBytes(d.data("Growth.Div")), c.div);
    input::choose(w.dlRefresh);
    w.MarkListChanged();
    input::choose(w.dlSave);
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), c.equ);
    EXPECT_EQ(readBytes(d.data("Growth.Div")), c.div);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The dividends' total adds what the rows show: 100.00 franked, the damaged 50.00's record
// counted as nothing.
TEST(HostileFilesTest, TheDividendTotalLeavesTheDamagedAmountOut) {
  Desk d;
  Dividend d1, d2;
  d1.franked = 100;
  d2.franked = 50;
  d2.unfranked = 7;
  writeBytes(d.data("Growth.Equ"), Parcel{}.bytes());
  writeBytes(d.data("Growth.Div"), d1.bytes() + withRaw(d2.bytes(), kFranked, kBeyond));
  d.host.expectMessage(
      "Some records of Growth.Div are damaged:\r\nrecord 2: an amount at or past the limit of "
      "100000000000\r\n\r\nThe list shows what could be read of them, their damaged amounts blank "
      "and "
      "left out of the totals. A save keeps them in the file as they are; type their amounts "
      "afresh or delete their rows to mend them.");
  auto& w = d.open();
  EXPECT_EQ(w.SS2.textRC(3, 6), "7.00");
  EXPECT_EQ(w.SS2.textRC(4, 6), "7.00");
  EXPECT_EQ(w.SS2.textRC(4, 7), "100.00");
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace txnlist
