#include "platform/ui/grid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace {

struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

// Fills rows 1..n of column c with the texts given.
void column(ui::Grid& g, int c, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) g.setTextRC(static_cast<int>(i) + 1, c, texts[i]);
}

std::vector<std::string> column(const ui::Grid& g, int c) {
  std::vector<std::string> out;
  for (int r = 1; r <= g.maxRow(); ++r) out.push_back(g.textRC(r, c));
  return out;
}

int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.number();
  }
  return 0;
}

struct Notices : ui::GridListener {
  std::vector<ui::GridChange> seen;
  void gridChanged(const ui::GridChange& c) override { seen.push_back(c); }
};

}  // namespace

TEST(Grid, ResizingDropsWhatFallsOutsideAndWritingBeyondGrows) {
  Sheet f;
  ui::Grid& g = f.SS1;
  EXPECT_EQ(g.maxRow(), 1);
  g.setMaxRow(5);
  g.setMaxCol(4);
  g.setTextRC(5, 4, "corner");
  g.setTextRC(2, 2, "kept");
  g.setMaxRow(3);
  g.setMaxCol(3);
  g.setMaxRow(5);
  g.setMaxCol(4);
  EXPECT_EQ(g.textRC(5, 4), "");
  EXPECT_EQ(g.textRC(2, 2), "kept");
  EXPECT_EQ(g.textRC(99, 99), "");  // beyond reads empty and grows nothing
  EXPECT_EQ(g.maxRow(), 5);

  g.setRow(7);
  g.setCol(6);
  g.setCellText("grown");
  EXPECT_EQ(g.maxRow(), 7);
  EXPECT_EQ(g.maxCol(), 6);
  EXPECT_EQ(g.textRC(7, 6), "grown");

  EXPECT_EQ(errorNumber([&] { g.setMaxCol(257); }), 380);
  EXPECT_EQ(errorNumber([&] { g.setMaxRow(-1); }), 380);
  EXPECT_EQ(errorNumber([&] { g.setTextRC(0, 1, "x"); }), 5);
  g.setMaxRow(50000);  // counts are not 16-bit
  g.setTextRC(50000, 1, "last");
  EXPECT_EQ(g.textRC(50000, 1), "last");
}

TEST(Grid, SelectionArgumentsAndTheActiveCell) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(20);
  g.setMaxCol(8);
  struct Case {
    int r1, c1, r2, c2;
    int sr1, sc1, sr2, sc2;
  } cases[] = {
      {3, 1, 5, 256, 3, 1, 5, 8},   // 256: to the last column
      {4, 2, -1, 3, 4, 2, 4, 3},    // end row -1: the start row
      {9, 5, 6, 2, 6, 2, 9, 5},     // reversed corners
      {-1, 2, -1, 2, 1, 2, 20, 2},  // whole column
      {2, -1, 2, -1, 2, 1, 2, 8},   // whole row
  };
  for (const Case& c : cases) {
    g.SetSelection(c.r1, c.c1, c.r2, c.c2);
    EXPECT_EQ(g.selStartRow(), c.sr1) << c.r1 << "," << c.c1;
    EXPECT_EQ(g.selStartCol(), c.sc1);
    EXPECT_EQ(g.selEndRow(), c.sr2);
    EXPECT_EQ(g.selEndCol(), c.sc2);
    EXPECT_EQ(g.row(), c.sr1);  // the active cell is the block's first cell
    EXPECT_EQ(g.col(), c.sc1);
  }
  // Moving the active cell through Row and Col keeps the selected rows (a printout reads
  // cells this way between copies); SetActiveCell selects the cell alone.
  g.SetSelection(5, 1, 9, 256);
  g.setRow(12);
  g.setCol(2);
  EXPECT_EQ(g.selStartRow(), 5);
  EXPECT_EQ(g.selEndRow(), 9);
  g.SetActiveCell(3, 4);
  EXPECT_EQ(g.selStartRow(), 3);
  EXPECT_EQ(g.selEndRow(), 3);
  EXPECT_EQ(g.selEndCol(), 4);

  // Showing the active cell scrolls just enough: 1750 twips under the heading strip hold
  // seven rows of 250.
  g.SetDefaultFont("Arial", 10);
  g.move(0, 0, 5000, 2000);
  g.SetActiveCell(20, 1);
  g.ShowActiveCell();
  EXPECT_EQ(g.topRow(), 14);
  g.SetActiveCell(3, 1);
  g.ShowActiveCell();
  EXPECT_EQ(g.topRow(), 3);
}

TEST(Grid, FontsApplyToTheSelectionAndReadBack) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(4);
  g.setMaxCol(4);
  g.SetDefaultFont("Times New Roman", 9);
  g.SetSelection(2, 1, 2, 256);
  g.SetFont("Arial", 12, true, false, true, false, ui::rgb(192, 0, 0), false, false);

  std::string name;
  double size;
  bool bold, italic, underline, strike, outline, shadow;
  ui::Color color;
  g.setRow(2);
  g.setCol(4);
  g.GetFont(name, size, bold, italic, underline, strike, color, outline, shadow);
  EXPECT_EQ(name, "Arial");
  EXPECT_EQ(size, 12);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_TRUE(underline);
  EXPECT_EQ(color, 192u);
  EXPECT_EQ(g.cellColor(2, 1), 192u);
  EXPECT_EQ(g.cellColor(3, 1), 0u);  // an untouched cell is black, in the default font
  EXPECT_EQ(g.cellFont(3, 1).name, "Times New Roman");

  // An empty name and a size of 0 keep the cell's own; the rest is replaced.
  g.SetSelection(2, 1, 2, 1);
  g.SetFont("", 0, false, true, false, false, ui::rgb(0, 0, 128));
  EXPECT_EQ(g.cellFont(2, 1).name, "Arial");
  EXPECT_EQ(g.cellFont(2, 1).size, 12);
  EXPECT_TRUE(g.cellFont(2, 1).italic);
  EXPECT_EQ(g.cellColor(2, 1), 128u * 65536);

  // A later default font changes the plain cells only.
  g.SetDefaultFont("Courier New", 10);
  EXPECT_EQ(g.cellFont(3, 3).name, "Courier New");
  EXPECT_EQ(g.cellFont(2, 3).name, "Arial");

  // Headings selected: the font goes to the strips, not to the cells, until SetSelection.
  g.SelectHeadings(true, false, true);
  g.SetFont("Verdana", 8, true, false, false, false, 0);
  EXPECT_EQ(g.colHeadingStyle().font.name, "Verdana");
  EXPECT_EQ(g.cornerStyle().font.name, "Verdana");
  EXPECT_FALSE(g.rowHeadingStyle().hasFont);
  EXPECT_EQ(g.cellFont(2, 3).name, "Arial");
  g.SetSelection(4, 4, 4, 4);
  g.setSelectionFontBold(true);
  EXPECT_TRUE(g.cellFont(4, 4).bold);
  EXPECT_EQ(g.colHeadingStyle().font.name, "Verdana");
}

TEST(Grid, AlignmentBordersAndFillsStyleTheBlock) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(3);
  g.setMaxCol(3);
  g.SetSelection(1, 1, 2, 2);
  g.SetAlignment(7, false, 1, 0);
  g.SetFillPattern(1, 12632256, 12632256);
  // Outline thick around the block, thin lines inside, left side left as it is (-1).
  g.SetBorder(5, -1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  const ui::CellStyle& tl = g.cellStyle(1, 1);
  const ui::CellStyle& br = g.cellStyle(2, 2);
  EXPECT_EQ(tl.hAlign, 7);
  EXPECT_EQ(tl.vAlign, 1);
  EXPECT_EQ(tl.fillForeground, 12632256u);
  EXPECT_EQ(tl.border, (std::array<int, 4>{5, 1, 5, 1}));  // left, right, top, bottom
  EXPECT_EQ(br.border, (std::array<int, 4>{0, 5, 1, 5}));
  EXPECT_EQ(g.cellStyle(3, 3).fillPattern, 0);
}

TEST(Grid, RowHeightsFollowFontsUntilSetAndThenStayExactly) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(6);
  g.setMaxCol(3);
  g.SetDefaultFont("Arial", 10);
  const int normal = g.rowHeight(2);
  EXPECT_EQ(normal, 250);
  g.SetSelection(3, 1, 3, 256);
  g.SetFont("Arial", 14, true, false, false, false, 0);
  EXPECT_EQ(g.rowHeight(3), 350);
  g.SetSelection(4, 1, 4, 256);  // a whole row in a smaller font is lower
  g.SetFont("Arial", 8, false, false, false, false, 0);
  EXPECT_EQ(g.rowHeight(4), 200);

  // Windows tell total rows by height: a set height is never adjusted.
  const int total = static_cast<int>(std::lround(normal * 1.5));
  g.SetRowHeight(5, 6, total, false);
  g.SetSelection(5, 1, 5, 256);
  g.SetFont("Arial", 20, false, false, false, false, 0);
  EXPECT_EQ(g.rowHeight(5), 375);
  EXPECT_EQ(g.rowHeight(6), 375);
  g.setRowHeight(2, 301);
  EXPECT_EQ(g.rowHeight(2), 301);
  g.setHeadingHeight(g.headingHeight() * 2);
  EXPECT_EQ(g.rowHeight(0), 500);

  // Fitting to the lines of the texts.
  g.setTextRC(1, 1, "two\r\nlines");
  g.SetRowHeightAuto(1, 1, 1, 3);
  EXPECT_EQ(g.rowHeight(1), 500);
}

TEST(Grid, ColumnWidthsInTheGridsUnitAndInTwips) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxCol(5);
  struct Case {
    int units, twips;
  } cases[] = {{256, 120}, {1280, 600}, {4352, 2040}, {2304, 1080}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ui::Grid::twipsFromWidth(c.units), c.twips);
    EXPECT_EQ(ui::Grid::widthFromTwips(c.twips), c.units);
  }
  EXPECT_EQ(g.colWidth(1), 2304);  // 9 characters
  g.SetColWidth(2, 4, 768, true);
  EXPECT_EQ(g.colWidth(3), 768);
  g.setColWidthTwips(5, 500);
  EXPECT_EQ(g.colWidth(5), 1067);
  EXPECT_EQ(g.colWidthTwips(5), 500);

  // Fit: the widest text of the rows, with 120 twips of room around it; an empty column keeps
  // its width. Arial is drawn in Liberation Sans: at 10 points a font unit is 10 * 20 / 2048
  // twips; "abcdefghij" is 9337 units (a b d e g h 1139, c 1024, f 569, i j 455), 912 twips.
  g.setMaxRow(3);
  g.SetDefaultFont("Arial", 10);
  g.setTextRC(1, 1, "abc");
  g.setTextRC(3, 1, "abcdefghij");
  g.setColText(2, "Heading text");
  g.SetColWidthAuto(1, 1, 3, 3, false);
  EXPECT_EQ(g.colWidthTwips(1), 912 + 120);
  EXPECT_EQ(g.colWidth(2), 768);
  g.SetColWidthAuto(-1, 2, 3, 2, true);  // -1 takes the heading in: 11499 units, 1123 twips
  EXPECT_EQ(g.colWidthTwips(2), 1123 + 120);

  g.SetColHidden(2, 3, true);
  EXPECT_TRUE(g.colHidden(2));
  EXPECT_TRUE(g.colHidden(3));
  EXPECT_FALSE(g.colHidden(4));
  EXPECT_EQ(g.maxCol(), 5);  // hidden columns stay
}

TEST(Grid, HeadingsShowLettersUntilTextIsSet) {
  Sheet f;
  ui::Grid& g = f.SS1;
  EXPECT_EQ(g.colText(1), "A");
  EXPECT_EQ(g.colText(28), "AB");
  EXPECT_EQ(g.colText(256), "IV");
  g.setColText(1, "Buy\r\nDate");
  g.setColText(2, "");  // an empty heading is empty, not a letter
  EXPECT_EQ(g.colText(1), "Buy\r\nDate");
  EXPECT_EQ(g.colText(2), "");
}

TEST(Grid, RowHeadingsShowNumbersUntilTextIsSetAndGoWithTheirRows) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(5);
  const int narrow = g.rowHeadingWidth();
  for (int r = 1; r <= 5; ++r) g.setRowText(r, std::to_string(30000 + r));
  EXPECT_EQ(g.rowText(1), "30001");
  EXPECT_GT(g.rowHeadingWidth(), narrow);  // five digits wide, though only five rows
  g.DeleteRange(2, 1, 3, 1, 3);
  EXPECT_EQ(g.rowText(2), "30004");
  g.setMaxRow(1);
  g.setMaxRow(3);
  EXPECT_EQ(g.rowText(2), "2");  // cut off with its row
  EXPECT_EQ(g.rowText(1), "30001");
  g.clearRowTexts();
  EXPECT_EQ(g.rowText(1), "1");
}

TEST(Grid, DeleteRangeRemovesWholeRowsAndMovesTheRestUp) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(6);
  g.setMaxCol(2);
  column(g, 1, {"a", "b", "c", "d", "e", "f"});
  g.SetRowHeight(5, 5, 999);
  g.SetSelection(5, 1, 5, 1);
  g.SetFont("Arial", 10, true, false, false, false, 0);
  g.DeleteRange(2, 1, 3, 256, 3);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"a", "d", "e", "f", "", ""}));
  EXPECT_EQ(g.maxRow(), 6);        // the caller lowers it
  EXPECT_EQ(g.rowHeight(3), 999);  // the old row 5 with its height and font
  EXPECT_TRUE(g.cellFont(3, 1).bold);
  EXPECT_NE(g.rowHeight(5), 999);
  g.DeleteRange(4, 1, -1, 1, 3);  // an end row of -1 is the start row
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"a", "d", "e", "", "", ""}));
  EXPECT_EQ(errorNumber([&] { g.DeleteRange(1, 1, 1, 1, 2); }), 5);
}

TEST(Grid, ClearRangeEmptiesTextsStylesOrBoth) {
  struct Case {
    int how;
    bool textKept, styleKept;
  } cases[] = {{1, false, false}, {2, true, false}, {3, false, true}};
  for (const Case& c : cases) {
    Sheet f;
    ui::Grid& g = f.SS1;
    g.setMaxRow(2);
    g.setMaxCol(2);
    g.setTextRC(1, 1, "x");
    g.setTextRC(2, 2, "outside");
    g.SetSelection(1, 1, 2, 2);
    g.SetFont("Arial", 10, true, false, false, false, 0);
    g.SetRowHeight(1, 1, 400);
    g.ClearRange(1, 1, 1, 256, c.how);
    EXPECT_EQ(g.textRC(1, 1), c.textKept ? "x" : "") << c.how;
    EXPECT_EQ(g.cellFont(1, 1).bold, c.styleKept) << c.how;
    EXPECT_EQ(g.textRC(2, 2), "outside");
    EXPECT_TRUE(g.cellFont(2, 2).bold);
    EXPECT_EQ(g.rowHeight(1), 400);
  }
}

TEST(Grid, NumbersReadFromText) {
  struct Case {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"12", true, 12},
      {" 1,234.50 ", true, 1234.5},
      {"(1,234.00)", true, -1234},
      {"-0.5", true, -0.5},
      {".25", true, 0.25},
      {"007", true, 7},
      {"1,23", false, 0},
      {"12,345,678", true, 12345678},
      {"1.2.3", false, 0},
      {"15/03/2001", false, 0},
      {"ABC", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1,234,56", false, 0},
      {"12%", false, 0},
  };
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_EQ(ui::gridNumber(c.text, v), c.number) << c.text;
    if (c.number) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(Grid, SortRangeOrdersRowsByUpToThreeKeys) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(8);
  g.setMaxCol(4);
  // Column 1 a tag showing the original row; columns 2 and 3 the keys; column 4 outside.
  column(g, 1, {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"});
  column(g, 2, {"sell", "Buy", "", "buy", "10", "9", "Sell", "1,000"});
  column(g, 3, {"2", "1", "x", "3", "", "", "1", ""});
  column(g, 4, {"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8"});
  g.SetRowHeight(1, 1, 777);

  // Numbers first (by value), then texts without regard to case (equal ones by the second
  // key), blanks last; column 4 lies outside the block and stays.
  g.SortRange(1, 1, 8, 3, true, 2, 3, 0);
  EXPECT_EQ(column(g, 1),
            (std::vector<std::string>{"r6", "r5", "r8", "r2", "r4", "r7", "r1", "r3"}));
  EXPECT_EQ(column(g, 4),
            (std::vector<std::string>{"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8"}));
  EXPECT_EQ(g.rowHeight(1), 777);  // heights stay with row numbers

  // Descending key: reversed, blanks still last; equal keys keep their order (stable).
  g.SortRange(1, 1, 8, 3, true, -2, 0, 0);
  EXPECT_EQ(column(g, 1),
            (std::vector<std::string>{"r7", "r1", "r2", "r4", "r8", "r5", "r6", "r3"}));

  // Only the block's rows move.
  g.SortRange(2, 1, 4, 3, true, 1, 0, 0);
  EXPECT_EQ(column(g, 1),
            (std::vector<std::string>{"r7", "r1", "r2", "r4", "r8", "r5", "r6", "r3"}));
  g.SortRange(5, 1, 8, 3, true, 1, 0, 0);
  EXPECT_EQ(column(g, 1),
            (std::vector<std::string>{"r7", "r1", "r2", "r4", "r3", "r5", "r6", "r8"}));
}

TEST(Grid, EditingEventsMayRefuseReplaceOrKeepTheEditOpen) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(3);
  g.setMaxCol(3);
  g.setTextRC(2, 2, "old");
  std::vector<std::string> log;
  g.EditStart = [&](std::string& text, bool& cancel) {
    log.push_back("start " + text);
    cancel = g.col() == 1;
  };
  g.EditEnd = [&](std::string& text, bool& cancel) {
    log.push_back("end " + text);
    if (text == "bad") cancel = true;
    if (text == "lower") text = "LOWER";
  };
  g.AfterEdit = [&] {
    log.push_back("after " + std::to_string(g.row()) + "," + std::to_string(g.col()));
  };
  g.AfterChange = [&] { log.push_back("changed"); };

  EXPECT_FALSE(g.editCell(2, 1, "refused at start"));
  EXPECT_FALSE(g.editing());

  g.SetActiveCell(2, 2);
  ASSERT_TRUE(g.StartCellEdit(false, true, false));
  EXPECT_EQ(g.editText(), "old");
  g.setEditText("bad");
  EXPECT_FALSE(g.FinishCellEdit());  // refused: still editing, text not stored
  EXPECT_TRUE(g.editing());
  EXPECT_EQ(g.textRC(2, 2), "old");
  g.setEditText("lower");
  EXPECT_TRUE(g.FinishCellEdit());
  EXPECT_EQ(g.textRC(2, 2), "LOWER");
  EXPECT_EQ(log, (std::vector<std::string>{"start ", "start old", "end bad", "end lower",
                                           "after 2,2", "changed"}));

  // Escape drops an edit without events; a refused edit blocks a click elsewhere.
  log.clear();
  g.SetActiveCell(3, 3);
  g.StartCellEdit(true);
  g.typeText("bad");
  g.clickCell(1, 3);
  EXPECT_EQ(g.row(), 3);
  g.keyDown(ui::Grid::KeyEscape);
  EXPECT_FALSE(g.editing());
  EXPECT_EQ(g.textRC(3, 3), "");
  EXPECT_EQ(log, (std::vector<std::string>{"start ", "end bad"}));
}

TEST(Grid, KeysReachTheWindowFirstAndThenMoveOrEndTheEdit) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(5);
  g.setMaxCol(3);
  g.setTextRC(2, 2, "keep");
  int selectionChanges = 0;
  std::vector<int> keys;
  g.SelectionChange = [&] { ++selectionChanges; };
  // As the list windows do: Enter starts an edit keeping the text; Down during an edit
  // finishes it and moves to the next row, column 2.
  g.GridKeyPress = [&](int& key) {
    keys.push_back(key);
    if (key == 13 && !g.editing()) g.StartCellEdit(false, true, false);
    if (key == 40 && g.editing() && g.FinishCellEdit()) g.SetActiveCell(g.row() + 1, 2);
    if (key == 9 && g.col() == 3) key = 0;  // swallowed
  };
  g.SetActiveCell(2, 2);
  g.keyDown(13);
  ASSERT_TRUE(g.editing());
  EXPECT_EQ(g.editText(), "keep");
  g.typeText("!");
  g.keyDown(40);  // the handler moved: the grid adds no move of its own
  EXPECT_FALSE(g.editing());
  EXPECT_EQ(g.textRC(2, 2), "keep!");
  EXPECT_EQ(g.row(), 3);

  g.keyDown(39);  // plain arrows move the active cell, and the selection with it
  EXPECT_EQ(g.col(), 3);
  EXPECT_EQ(g.selStartCol(), 3);
  EXPECT_EQ(selectionChanges, 1);
  g.keyDown(9);  // swallowed by the window
  EXPECT_EQ(g.col(), 3);
  g.keyDown(38);
  g.keyDown(38);
  g.keyDown(38);  // stops at row 1
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(keys, (std::vector<int>{13, 40, 39, 9, 38, 38, 38}));

  // Enter during an edit stores it; arrows stay in the edit unless it was started so.
  g.StartCellEdit(true, true, false);
  g.typeText("x");
  g.keyDown(37);
  EXPECT_TRUE(g.editing());
  g.keyDown(13);
  EXPECT_FALSE(g.editing());
  EXPECT_EQ(g.textRC(1, 3), "x");
}

TEST(Grid, ClicksFireCellEventsAndSelectionChangeOnlyOnChange) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(4);
  g.setMaxCol(3);
  std::vector<std::string> log;
  g.CellClick = [&](int r, int c) {
    log.push_back("click " + std::to_string(r) + "," + std::to_string(c));
  };
  g.CellDoubleClick = [&](int r, int c) {
    log.push_back("dbl " + std::to_string(r) + "," + std::to_string(c));
  };
  g.CellRightClick = [&](int r, int c) {
    log.push_back("right " + std::to_string(r) + "," + std::to_string(c));
  };
  g.SelectionChange = [&] { log.push_back("sel"); };
  g.GridMouseMove = [&](int b, int, double x, double y) {
    log.push_back("move " + std::to_string(b) + " " + std::to_string(int(x)) + " " +
                  std::to_string(int(y)));
  };
  g.selectCells(2, 1, 3, 3);
  g.rightClickCell(3, 2);  // keeps the selection for a pop-up menu over it
  EXPECT_EQ(g.selStartRow(), 2);
  EXPECT_EQ(g.selEndRow(), 3);
  g.clickCell(3, 2);
  g.clickCell(3, 2);
  g.doubleClickCell(3, 2);
  g.clickCell(0, 2);  // the heading strip: the whole column
  EXPECT_EQ(g.selStartRow(), 1);
  EXPECT_EQ(g.selEndRow(), 4);
  g.mouseMove(0, 0, 150, 30);
  g.SetSelection(1, 1, 1, 1);  // code changes fire nothing
  EXPECT_EQ(log, (std::vector<std::string>{"sel", "right 3,2", "sel", "click 3,2", "click 3,2",
                                           "dbl 3,2", "sel", "click 0,2", "move 0 150 30"}));
}

TEST(Grid, TellsItsViewWhatChangedAndHoldsBackWhileRepaintIsOff) {
  Notices n;  // the grid's listener outlives it: it hears of its going too
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setGridListener(&n);
  g.setMaxRow(10);
  g.setMaxCol(5);
  n.seen.clear();
  g.setTextRC(4, 2, "x");
  g.DeleteRange(3, 1, 3, 5, 3);
  g.SetColWidth(2, 3, 500);
  ASSERT_EQ(n.seen.size(), 3u);
  EXPECT_EQ(n.seen[0].what, ui::GridChange::Cells);
  EXPECT_EQ(n.seen[0].row1, 4);
  EXPECT_EQ(n.seen[0].col2, 2);
  EXPECT_EQ(n.seen[1].what, ui::GridChange::Rows);
  EXPECT_EQ(n.seen[1].row1, 3);
  EXPECT_EQ(n.seen[2].what, ui::GridChange::Columns);
  EXPECT_EQ(n.seen[2].col1, 2);
  EXPECT_EQ(n.seen[2].col2, 3);

  n.seen.clear();
  g.setRepaint(false);
  for (int r = 1; r <= 10; ++r) g.setTextRC(r, 1, "bulk");
  EXPECT_TRUE(n.seen.empty());
  g.setRepaint(true);
  ASSERT_EQ(n.seen.size(), 1u);
  EXPECT_EQ(n.seen[0].what, ui::GridChange::All);
}

// Sizes the reports reach: sorting and deleting stay correct across fifty thousand rows.
TEST(Grid, FiftyThousandRowsSortAndDelete) {
  Sheet f;
  ui::Grid& g = f.SS1;
  g.setRepaint(false);
  g.setMaxRow(50000);
  g.setMaxCol(30);
  for (int r = 1; r <= 50000; ++r) {
    g.setTextRC(r, 1, "C" + std::to_string((r * 7919LL) % 50000));
    g.setTextRC(r, 2, std::to_string((r * 104729LL) % 99991) + ".50");
    for (int c = 3; c <= 30; ++c) g.setTextRC(r, c, "text");
    if (r % 10 == 0) {
      g.SetSelection(r, 1, r, 256);
      g.SetFont("Arial", 10, true, false, false, false, 192);
    }
  }
  g.setRepaint(true);
  g.SortRange(1, 1, 50000, 30, true, 2, 1, 0);
  double previous = -1, v;
  for (int r = 1; r <= 50000; r += 997) {
    ASSERT_TRUE(ui::gridNumber(g.textRC(r, 2), v));
    EXPECT_LE(previous, v);
    previous = v;
  }
  g.DeleteRange(2, 1, 49999, 256, 3);
  EXPECT_EQ(g.textRC(3, 1), "");
  EXPECT_EQ(g.textRC(2, 3), "text");
}

// A report's heading of two lines is as wide as its wider line, so a fitted column does not
// grow by the line break.
TEST(GridWidths, TwoLineHeadingsFitTheirWiderLine) {
  ui::Form f("F");
  ui::Grid g(f, "SS1");
  g.setMaxRow(1);
  g.setMaxCol(2);
  g.SetDefaultFont("Arial", 10);
  // Liberation Sans at 10 points, 10 * 20 / 2048 twips a unit: "Bought" 6491 units (634
  // twips) against "Value" 5238; "1,234.00" 7972 units (779 twips, digits 1139, comma and stop
  // 569), wider than its heading.
  g.setColText(1, "Value\r\nBought");
  g.setColText(2, "Sold\r\nValue");
  g.setTextRC(1, 2, "1,234.00");
  g.SetColWidthAuto(-1, 1, 1, 2, true);
  EXPECT_EQ(g.colWidthTwips(1), 634 + 120);
  EXPECT_EQ(g.colWidthTwips(2), 779 + 120);
}

// A fitted column measures each cell in its own font and weight: a bold total in a larger
// font is not cut where the sheet's default font would have fitted it.
TEST(GridWidths, EachCellIsMeasuredInItsOwnFont) {
  ui::Form f("F");
  ui::Grid g(f, "SS1");
  g.setMaxRow(2);
  g.setMaxCol(1);
  g.SetDefaultFont("Arial", 8);
  g.setTextRC(1, 1, "1.00");
  g.setTextRC(2, 1, "22629.95");
  g.SetSelection(2, 1, 2, 1);
  g.SetFont("Arial", 12, true, false, false, false, ui::kDefaultColor, false, false);
  g.SetColWidthAuto(1, 1, 2, 1, false);
  // Liberation Sans Bold: seven digits of 1139 units and a stop of 569, 8542 units; at 12
  // points 12 * 20 / 2048 twips a unit, 1001 twips.
  EXPECT_EQ(g.colWidthTwips(1), 1001 + 120);
}

// A report's title or a heading drawn across the empty cells beside it does not widen the one
// column it starts in; texts that stay in their cell are measured as ever. Liberation Sans at
// 10 points: "abc" 3302 units, 322 twips; "abcdefghij" 912 twips (see above).
TEST(GridWidths, TextsDrawnAcrossEmptyCellsLeaveTheWidthAlone) {
  const std::string title = "abcdefghij abcdefghij abcdefghij";
  const struct {
    const char* what;
    std::function<void(ui::Grid&)> lay;
    int twips;    // the column, fitted
    int col = 1;  // the column
  } cases[] = {
      {"a title centred across the row",
       [&](ui::Grid& g) {
         g.setTextRC(1, 1, title);
         g.SetSelection(1, 1, 1, 3);
         g.SetAlignment(7, false, 2);
       },
       322 + 120},
      {"a heading alone in its row, running on to the right",
       [&](ui::Grid& g) { g.setTextRC(1, 1, title); }, 322 + 120},
      {"the same, left-aligned",
       [&](ui::Grid& g) {
         g.setTextRC(1, 1, title);
         g.SetSelection(1, 1, 1, 1);
         g.SetAlignment(2, false, 2);
       },
       322 + 120},
      {"a text beside another in its row",
       [&](ui::Grid& g) {
         g.setTextRC(1, 1, "abcdefghij");
         g.setTextRC(1, 3, "x");
       },
       912 + 120},
      {"a text whose next cell is not empty",
       [&](ui::Grid& g) {
         g.setTextRC(1, 1, "abcdefghij");
         g.setTextRC(1, 2, "x");
       },
       912 + 120},
      {"centred across a block that ends with its own column",
       [&](ui::Grid& g) {
         g.setTextRC(1, 1, "abcdefghij");
         g.SetSelection(1, 1, 1, 1);
         g.SetAlignment(7, false, 2);
       },
       912 + 120},
      {"a centred text, which stays in its cell",
       [&](ui::Grid& g) {
         g.setTextRC(1, 1, "abcdefghij");
         g.SetSelection(1, 1, 1, 1);
         g.SetAlignment(3, false, 2);
       },
       912 + 120},
      {"a figure alone in its row, drawn at the cell's right",
       [&](ui::Grid& g) { g.setTextRC(1, 1, "1,234.00"); }, 779 + 120},
      {"a right-aligned label that starts its row",
       [&](ui::Grid& g) {
         g.setTextRC(1, 2, "abcdefghij");
         g.SetSelection(1, 2, 1, 2);
         g.SetAlignment(4, false, 2);
         g.setTextRC(1, 3, "1.00");
         g.setTextRC(2, 2, "abc");
       },
       322 + 120, 2},
      {"a right-aligned text after another in its row",
       [&](ui::Grid& g) {
         g.setTextRC(1, 1, "x");
         g.setTextRC(1, 3, "abcdefghij");
         g.SetSelection(1, 3, 1, 3);
         g.SetAlignment(4, false, 2);
         g.setTextRC(2, 3, "abc");
       },
       912 + 120, 3},
      {"a text of two lines", [&](ui::Grid& g) { g.setTextRC(1, 1, "abc\r\nabcdefghij"); },
       912 + 120},
  };
  for (const auto& c : cases) {
    ui::Form f("F");
    ui::Grid g(f, "SS1");
    g.setMaxRow(2);
    g.setMaxCol(3);
    g.SetDefaultFont("Arial", 10);
    g.setTextRC(2, 1, "abc");
    g.setTextRC(2, 2, "1");
    g.setTextRC(2, 3, "2");
    c.lay(g);
    g.SetColWidthAuto(1, 1, 2, 3, false);
    EXPECT_EQ(g.colWidthTwips(c.col), c.twips) << c.what;
  }
  // A text alone in the last column has no room beside it: it is measured.
  ui::Form f("F");
  ui::Grid g(f, "SS1");
  g.setMaxRow(1);
  g.setMaxCol(2);
  g.SetDefaultFont("Arial", 10);
  g.setTextRC(1, 2, "abcdefghij");
  g.SetColHidden(1, 1, true);
  g.SetColWidthAuto(1, 1, 1, 2, false);
  EXPECT_EQ(g.colWidthTwips(2), 912 + 120);
}

// Columns laid out as shares of a grid's width that add up to more than it are narrowed
// together to the room inside its frame, row headings and scroll bar, each keeping its share.
TEST(GridWidths, ColumnsWiderThanTheirGridAreNarrowedTogether) {
  ui::Form f("F");
  ui::Grid g(f, "SS1");
  g.setMaxRow(10);
  g.setMaxCol(3);
  g.move(0, 0, 6000, 3000);
  // Row headings of three digits at 10 points: 3 x 10 x 12 + 120 twips; a frame of 60 and a
  // scroll bar of 255.
  g.SetDefaultFont("Arial", 10);
  const int room = 6000 - 60 - 480 - 255;
  EXPECT_EQ(g.columnRoom(), room);
  g.setColWidthTwips(1, 1000);
  g.setColWidthTwips(2, 2000);
  g.setColWidthTwips(3, 1000);
  EXPECT_EQ(g.FitColWidthsToRoom(1, 3), 1.0);  // 4000 fits: nothing changes
  EXPECT_EQ(g.colWidthTwips(2), 2000);
  g.setColWidthTwips(3, 4000);  // 7000 against 5205
  g.FitColWidthsToRoom(1, 3);
  const int widths[] = {g.colWidthTwips(1), g.colWidthTwips(2), g.colWidthTwips(3)};
  EXPECT_LE(widths[0] + widths[1] + widths[2], room);
  EXPECT_GE(widths[0] + widths[1] + widths[2], room - 3);
  EXPECT_NEAR(widths[0], 1000.0 * room / 7000, 1.0);
  EXPECT_NEAR(widths[1], 2000.0 * room / 7000, 1.0);
  EXPECT_NEAR(widths[2], 4000.0 * room / 7000, 1.0);
}

// Tab fills a grid row by row: past the last column it goes to the next row's first; in an
// empty row, or past the last one, it leaves for the window's next control; Shift+Tab goes back
// the same way. Home and End go to the row's first and last column.
TEST(GridKeys, TabGoesRowByRowAndLeavesAfterAnEmptyRowHomeGoesToTheFirstColumn) {
  ui::Form f("F");
  ui::TextBox before(f, "Before");
  ui::Grid g(f, "SS1");
  ui::TextBox after(f, "After");
  g.setMaxRow(3);
  g.setMaxCol(3);
  g.SetColHidden(3, 3, true);  // a hidden last column is passed over
  g.setAllowInCellEditing(true);
  f.moveFocus(&g);
  g.SetActiveCell(1, 1);
  g.typeText("601");
  g.keyDown(ui::Grid::KeyTab, 0);  // the edit ends and the next cell is active
  EXPECT_EQ(g.textRC(1, 1), "601");
  EXPECT_EQ(g.col(), 2);
  g.typeText("Fees");
  g.keyDown(ui::Grid::KeyTab, 0);
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 1);
  g.keyDown(ui::Grid::KeyTab, ui::kShiftMask);
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 2);
  g.keyDown(ui::Grid::KeyHome, 0);
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 1);
  g.keyDown(ui::Grid::KeyEnd, 0);
  EXPECT_EQ(g.col(), 2);
  g.keyDown(ui::Grid::KeyHome, 0);
  g.keyDown(ui::Grid::KeyTab, ui::kShiftMask);  // before the first cell: out, backwards
  EXPECT_EQ(f.activeControl(), &before);
  f.moveFocus(&g);
  g.SetActiveCell(2, 1);  // an empty row: Tab leaves
  g.keyDown(ui::Grid::KeyTab, 0);
  EXPECT_EQ(f.activeControl(), &after);
  f.moveFocus(&g);
  g.setTextRC(3, 1, "x");
  g.SetActiveCell(3, 2);  // the last row: Tab leaves
  g.keyDown(ui::Grid::KeyTab, 0);
  EXPECT_EQ(f.activeControl(), &after);
  f.moveFocus(&g);
  g.keyDown(ui::Grid::KeyEnd, ui::kCtrlMask);
  EXPECT_EQ(g.row(), 3);
  g.keyDown(ui::Grid::KeyHome, ui::kCtrlMask);
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 1);
}

// A sheet of no rows shows its headings alone: keys, typing and heading clicks find no cell to
// edit, move to or select; Tab goes on to the next control; rows added are there to type in.
TEST(GridKeys, HeadingsAloneHaveNoCellToEditOrMoveTo) {
  ui::Form f("F");
  ui::Grid g(f, "SS1");
  ui::TextBox after(f, "After");
  g.setMaxCol(2);
  g.setAllowInCellEditing(true);
  g.setMaxRow(0);
  EXPECT_EQ(g.maxRow(), 0);
  g.setTopRow(5);
  EXPECT_EQ(g.topRow(), 1);
  f.moveFocus(&g);
  int clicks = 0;
  g.CellClick = [&](int, int) { ++clicks; };
  g.clickCell(0, 1);
  EXPECT_EQ(clicks, 1);
  for (int key : {ui::Grid::KeyEnter, ui::Grid::KeyDown, ui::Grid::KeyEnd, ui::Grid::KeyDelete})
    g.keyDown(key, 0);
  g.typeText("7");
  EXPECT_FALSE(g.editing());
  EXPECT_FALSE(g.StartCellEdit(false));
  EXPECT_EQ(g.maxRow(), 0);
  g.keyDown(ui::Grid::KeyTab, 0);
  EXPECT_EQ(f.activeControl(), &after);

  g.setMaxRow(1);
  f.moveFocus(&g);
  g.SetActiveCell(1, 1);
  g.typeText("7");
  g.keyDown(ui::Grid::KeyEnter, 0);
  EXPECT_EQ(g.textRC(1, 1), "7");
}

// The sheets' Enter: an edit ends and, where the sheet says so, the cell below becomes active.
// An edit that keeps the cell's text adds to it, unless the text is selected (Ctrl+A): then
// what is typed replaces it, until a caret key drops the selection.
TEST(GridKeys, EnterMovesDownAndTypingReplacesASelectedText) {
  ui::Form f("F");
  ui::Grid g(f, "SS1");
  g.setMaxRow(3);
  g.setMaxCol(2);
  g.setAllowInCellEditing(true);
  g.setTextRC(1, 2, "500");
  g.setTextRC(2, 2, "7");
  g.SetActiveCell(1, 2);
  g.keyDown(ui::Grid::KeyEnter, 0);  // the grid's own Enter ends no edit and moves nowhere
  EXPECT_EQ(g.row(), 1);
  ASSERT_TRUE(g.StartCellEdit(false, true, false));
  EXPECT_FALSE(g.editTextSelected());
  g.selectEditText(true);
  g.typeText("6");
  g.typeText("00");
  g.keyDown(ui::Grid::KeyEnter, 0);
  EXPECT_EQ(g.textRC(1, 2), "600");
  EXPECT_EQ(g.row(), 1);  // stays, unless the sheet moves down

  g.setEnterMovesDown(true);
  ASSERT_TRUE(g.StartCellEdit(false, true, false));
  g.selectEditText(true);
  g.keyDown(ui::Grid::KeyRight, 0);  // a caret key: the text stays, to be added to
  EXPECT_FALSE(g.editTextSelected());
  g.typeText("1");
  g.keyDown(ui::Grid::KeyEnter, 0);
  EXPECT_EQ(g.textRC(1, 2), "6001");
  EXPECT_EQ(g.row(), 2);
  g.typeText("8");  // typing on a cell starts an edit of its own, empty
  g.keyDown(ui::Grid::KeyEnter, 0);
  EXPECT_EQ(g.textRC(2, 2), "8");
  EXPECT_EQ(g.row(), 3);
}

// Keys that reach a focused grid through the form's routing act on the grid as a person's
// keys do: arrows move the active cell, typed characters open an edit, Enter finishes it.
TEST(GridKeys, FormRoutedKeysMoveAndEdit) {
  ui::Form f("F");
  ui::Grid g(f, "SS1");
  g.setMaxRow(3);
  g.setMaxCol(2);
  g.setAllowInCellEditing(true);
  g.SetActiveCell(1, 1);
  g.handleKey(ui::Grid::KeyDown, 0);
  EXPECT_EQ(g.row(), 2);
  g.handleChar('4');
  g.handleChar('2');
  g.handleChar(ui::Grid::KeyEnter);
  EXPECT_EQ(g.textRC(2, 1), "42");
}
