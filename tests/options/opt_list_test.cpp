// The options list as a plain fill over a grid, and the records its rows go back to: cells and
// colours checked against figures worked by hand, records byte for byte against images made
// field by field.
#include "options/opt_list.h"

#include <gtest/gtest.h>

#include "options/opt_list_support.h"
#include "platform/runtime/error.h"
#include "scenario/test_host.h"
#include "txnlist/list_model.h"

namespace {

using options_test::GridForm;
using options_test::listState;
using options_test::Opt;
using options_test::optFile;
using options_test::optImage;
using options_test::smallPortfolio;

// Red marks the closing CS and BC rows, though some of their cells stay black; teal marks the code
// totals. Red sits in the lowest byte of a colour, so a bare 192 is a dark red.
constexpr ui::Color kRed = 192, kTeal = ui::rgb(0, 128, 128), kBlack = 0;

// The member order matters: app is built on host, form comes from app and g refers into form, so
// each must be initialised after the one it uses. Every test makes a new Sheet, so no cell, edit
// mark or filter carries over.
struct Sheet {
  scenario::TestHost host;
  ui::Application app{host};
  GridForm& form = app.form<GridForm>();
  ui::Grid& g = form.SS1;
  core::State s = listState();
  options::OptListModel model;
  // The first height goes to item rows and the second to code totals, as the checks on rows 3 and
  // 5 show.
  options::OptRowHeights heights{255, 383};

  // Lays out the grid, loads the bytes into the model, then fills the grid from it. The filter is
  // built from s during the call, so a test must change s before calling fill.
  options::OptListLoad fill(const std::string& bytes, bool full = true) {
    options::LayOutOptionGrid(g, s);
    model.reset(bytes);
    return options::FillOptionList(g, model, txnlist::FilterFromState(s), s, heights, full);
  }
};

struct CellCase {
  int row, col;
  const char* text;
  ui::Color colour;
};

// Items 1 to 4 stand in rows 3, 4, 6 and 7 under two heading rows, and rows 5 and 8 total each
// code. Purchases less sales give 2530 - 1207 = 1323.00, and over 6 open contracts 220.50. Row 8
// has 300 - 1000 = (700.00), negatives being bracketed, and over 3 contracts (233.33). TOTALS adds
// the two: 1323 - 700 = 623.00. Row 8 is headed XYZKP4, the code in column 27 of row 7, not the
// XYZKQ2 shown there.
TEST(OptionListFill, SmallPortfolioRowsTotalsAndColours) {
  Sheet sh;
  const auto out = sh.fill(optFile(smallPortfolio()));
  EXPECT_EQ(out.listed, 4);
  ASSERT_EQ(sh.g.maxRow(), 10);
  const CellCase cases[] = {
      {1, 9, "C'tracts  ", kBlack},
      {2, 9, "Buy/Sell", kBlack},
      {1, 13, "Total $   ", kBlack},
      {3, 1, "1", kBlack},
      {3, 2, "XYZKO1", kBlack},
      {3, 3, "2/7/07", kBlack},
      {3, 4, "CB", kBlack},
      {3, 5, "30/6/08", kBlack},
      {3, 6, "4.50", kBlack},
      {3, 8, "6", kBlack},
      {3, 9, "10", kBlack},
      {3, 10, "250.00", kBlack},
      {3, 11, "30.00", kBlack},
      {3, 12, ".00", kBlack},
      {3, 13, "2530.00", kBlack},
      {3, 14, "253.00", kBlack},
      {3, 17, ".253", kBlack},
      {3, 21, "101", kBlack},
      {3, 23, "", kBlack},
      {3, 24, "2", kBlack},
      {3, 25, "first buy", kBlack},
      {3, 26, "1", kBlack},
      {4, 1, "2", kRed},
      {4, 4, "CS", kRed},
      {4, 8, "", kBlack},
      {4, 9, "4", kRed},
      {4, 13, "1207.00", kRed},
      {4, 19, "1012.00 ", kBlack},
      {4, 20, "2/7/07", kBlack},
      {4, 23, "195.00", kBlack},
      {5, 1, "", kTeal},
      {5, 2, "XYZKO1", kTeal},
      {5, 3, " Total:", kTeal},
      {5, 8, "6", kTeal},
      {5, 11, "60.00 ", kTeal},
      {5, 12, "3.00 ", kTeal},
      {5, 13, "1323.00 ", kTeal},
      {5, 14, "220.50 ", kTeal},
      {5, 23, "195.00 ", kTeal},
      {6, 4, "WC", kBlack},
      {6, 8, "3", kBlack},
      {6, 13, "1000.00", kBlack},
      {7, 2, "XYZKQ2", kRed},
      {7, 4, "BC", kRed},
      {7, 9, "2", kRed},
      {7, 13, "300.00", kBlack},
      {7, 27, "XYZKP4", kBlack},
      {8, 2, "XYZKP4", kTeal},
      {8, 8, "3", kTeal},
      {8, 11, "45.00 ", kTeal},
      {8, 12, ".00 ", kTeal},
      {8, 13, "(700.00)", kTeal},
      {8, 14, "(233.33)", kTeal},
      {8, 23, "100.00 ", kTeal},
      {9, 2, "", kBlack},
      {9, 3, "TOTALS", kBlack},
      {9, 8, "", kBlack},
      {9, 11, "105.00 ", kBlack},
      {9, 12, "3.00 ", kBlack},
      {9, 13, "623.00 ", kBlack},
      {9, 14, "", kBlack},
      {9, 23, "295.00 ", kBlack},
      {10, 3, "", kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
    EXPECT_EQ(sh.g.textRC(c.row, c.col), c.text);
    // Colours are compared for rows 3 to 9 only, so the kBlack listed for the headings and the
    // empty last row has no effect.
    if (c.row >= 3 && c.row <= 9) {
      EXPECT_EQ(sh.g.cellColor(c.row, c.col), c.colour);
    }
  }
  EXPECT_TRUE(sh.g.cellFont(5, 13).bold);
  EXPECT_TRUE(sh.g.cellFont(9, 13).bold);
  EXPECT_FALSE(sh.g.cellFont(3, 13).bold);
  EXPECT_EQ(sh.g.rowHeight(3), 255);
  EXPECT_EQ(sh.g.rowHeight(5), 383);
  // The open contracts cell is filled yellow for the bought CB and pink for the written WC; the
  // closing CS has no fill pattern.
  EXPECT_EQ(sh.g.cellStyle(3, 8).fillForeground, ui::rgb(255, 255, 128));
  EXPECT_EQ(sh.g.cellStyle(6, 8).fillForeground, ui::rgb(255, 192, 192));
  EXPECT_EQ(sh.g.cellStyle(4, 8).fillPattern, 0);
  EXPECT_EQ(sh.g.cellStyle(7, 1).fillForeground, ui::rgb(192, 192, 192));
  for (int c : {22, 27}) EXPECT_TRUE(sh.g.colHidden(c));
  for (int c : {15, 20, 21, 26}) EXPECT_FALSE(sh.g.colHidden(c));
  EXPECT_EQ(sh.g.fixedRows(), 2);
  EXPECT_EQ(sh.g.fixedCols(), 1);
}

// With no records the rows are two headings, one code total without a code, TOTALS and an empty
// row, which makes 5.
TEST(OptionListFill, EmptyFileGivesTheTwoTotalRows) {
  Sheet sh;
  sh.fill("");
  ASSERT_EQ(sh.g.maxRow(), 5);
  EXPECT_EQ(sh.g.textRC(3, 2), "");
  EXPECT_EQ(sh.g.textRC(3, 3), " Total:");
  for (int c : {11, 12, 13, 23}) EXPECT_EQ(sh.g.textRC(3, c), ".00 ");
  EXPECT_EQ(sh.g.textRC(3, 8), "");
  EXPECT_EQ(sh.g.textRC(4, 3), "TOTALS");
}

TEST(OptionListFill, FiltersRunsRemovedRecordsAndOneCode) {
  // Codes A, B, A: three runs; an "X" record is never listed nor totalled; a date range keeps
  // both of its ends and the item numbers keep their gaps.
  Opt a;
  a.code = "AAAKO1";
  a.type = "CB";
  a.date = "20070701";
  a.total = 100;
  a.contracts = 1;
  Opt b = a;
  b.code = "BBBKO1";
  b.date = "20080630";
  Opt gone = a;
  gone.status = "X";
  gone.total = 999;
  // One day past the end of the range used below, while a and b fall exactly on its two ends.
  Opt late = a;
  late.date = "20080701";
  {
    Sheet sh;
    sh.fill(optFile({a, b, gone, a, late}));
    // A(1) T B(2) T A(4) A(5) T TOTALS empty
    EXPECT_EQ(sh.g.maxRow(), 11);
    EXPECT_EQ(sh.g.textRC(4, 3), " Total:");
    EXPECT_EQ(sh.g.textRC(7, 1), "4");
    EXPECT_EQ(sh.g.textRC(8, 1), "5");
    // Four listed items of 100 each; the removed record's 999 would show here if it were counted.
    EXPECT_EQ(sh.g.textRC(10, 13), "400.00 ");
  }
  {
    Sheet sh;
    sh.s.AllTransactions = false;
    sh.s.ReportStartDate = "20070701";
    sh.s.ReportEndDate = "20080630";
    sh.fill(optFile({a, b, gone, late}));
    EXPECT_EQ(sh.g.textRC(3, 1), "1");
    EXPECT_EQ(sh.g.textRC(5, 1), "2");
    EXPECT_EQ(sh.g.textRC(7, 3), "TOTALS");
    EXPECT_EQ(sh.g.textRC(7, 13), "200.00 ");
  }
  {
    Sheet sh;
    sh.s.SelectedCodeOnly = true;
    sh.s.SelectedCode = "BBBKO1";
    sh.fill(optFile({a, b, a}));
    // The item number is the record's place in the file, so the only row listed is still number 2.
    EXPECT_EQ(sh.g.textRC(3, 1), "2");
    EXPECT_EQ(sh.g.textRC(4, 3), " Total:");
    EXPECT_EQ(sh.g.maxRow(), 6);  // no TOTALS, two empty rows
  }
}

TEST(OptionListSave, UneditedRowsKeepTheirBytesAndEditedCellsAreConverted) {
  // Values no column shows exactly: three decimals, a negative buy cost, odd spare bytes.
  auto recs = smallPortfolio();
  recs[0].total = 2530.125;
  recs[1].costClosed = -12.5;
  recs[2].mark = " ";
  const std::string file = optFile(recs) + "tail";
  Sheet sh;
  sh.fill(file);
  // The bytes after the last record must come back too, so the "tail" is part of the comparison.
  EXPECT_EQ(options::OptionListBytes(sh.g, sh.model), file);

  // Contracts typed as "1,000" in row 6 (item 3), bank and broker, link 2.5, a typed date.
  sh.g.setTextRC(6, 9, "1,000");
  // The grid is addressed by row but the model by item number: row 6 is item 3, because two
  // headings and a code total stand above it.
  sh.model.markEdited(3, 9);
  sh.g.setTextRC(6, 21, "12.0");
  sh.model.markEdited(3, 21);
  sh.g.setTextRC(6, 24, "");
  sh.model.markEdited(3, 24);
  sh.g.setTextRC(6, 26, "2.5");
  sh.model.markEdited(3, 26);
  sh.g.setTextRC(6, 3, "5/9/07");
  sh.model.markEdited(3, 3);
  sh.g.setTextRC(6, 2, " xyzkp5 ");
  sh.model.markEdited(3, 2);
  // Type, expiry and contract lose their blanks, so the two-character type keeps both letters.
  sh.g.setTextRC(6, 4, " WP");
  sh.model.markEdited(3, 4);
  sh.g.setTextRC(6, 5, " 30/9/08 ");
  sh.model.markEdited(3, 5);
  sh.g.setTextRC(6, 7, "  W201 ");
  sh.model.markEdited(3, 7);
  // Starts from the stored record, so fields that were not edited keep their values. The link
  // typed as 2.5 is stored as 2, the emptied broker becomes "0", and the day-first 5/9/07 becomes
  // 20070905. The mark, blank in the file, is expected as "7" once the row is edited.
  Opt wc = recs[2];
  wc.contracts = 1000;
  wc.bank = "12";
  wc.broker = "0";
  wc.link = 2;
  wc.date = "20070905";
  wc.code = "XYZKP5";
  wc.type = "WP";
  wc.expiry = "30/9/08";
  wc.contractNo = "W201";
  wc.mark = "7";
  wc.status = " ";
  // The neighbours are imaged from the altered records, so 2530.125 and -12.5 must survive an edit
  // to another row.
  const std::string expected = optImage(recs[0]) + optImage(recs[1]) + optImage(wc) +
                               optImage(recs[3]) + "tail";
  EXPECT_EQ(options::OptionListBytes(sh.g, sh.model), expected);

  // Column 26 of item 3 is still marked as edited, so changing the text is enough. A link this
  // large must stop the save with an error, not be cut to fit.
  sh.g.setTextRC(6, 26, "40000");
  EXPECT_THROW(options::OptionListBytes(sh.g, sh.model), rt::Error);
}

// The second argument is the field's width: empty text reads as "0", a zero decimal part is
// dropped, and digits beyond the width are cut from the right, so 1234567 in six places gives
// 123456.
TEST(OptionListSave, CellsReadBackAsTheirFields) {
  EXPECT_EQ(options::NumberText("", 3), "0");
  EXPECT_EQ(options::NumberText("101.0", 3), "101");
  EXPECT_EQ(options::NumberText("123456", 6), "123456");
  EXPECT_EQ(options::NumberText("1234567", 6), "123456");
}

}  // namespace
