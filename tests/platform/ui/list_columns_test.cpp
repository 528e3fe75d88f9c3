// A list box in columns: entries down the first column and on at the top of the next, the
// columns at an equal share of the width, a horizontal scroll bar once the columns cannot hold
// them all, Down and Up by an entry, Right and Left by a column's rows, and the entry under a
// point. The figures are worked out in pixels (15 twips each): a two-pixel edge a side, rows
// 13 pixels high in MS Sans Serif 8.25 (its line is 12.3 pixels) or 14 with check boxes (the
// 13-pixel box and a pixel more), a 17-pixel scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "scenario/test_host.h"

namespace {

struct Lists : ui::Form {
  Lists() : ui::Form("Lists") {}
  ui::ListBox List1{*this, "List1"};
};

class ListColumns : public ::testing::Test {
 protected:
  void TearDown() override {
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty()) << host.failures().front();
  }
  void fill(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back("E" + std::to_string(i));
    f.List1.AddItems(texts);
  }
  scenario::TestHost host;
  ui::Application app{host};
  Lists f;
};

TEST_F(ListColumns, EntriesRunDownThenAcrossAtAnEqualShareOfTheWidth) {
  struct Case {
    const char* what;
    int width, height;  // twips
    bool boxes;
    int columns, entries;
    int rows, columnWidth;  // columnWidth in twips
    bool bar;
    int columnCount, firstColumn;
    const char* wide = nullptr;  // the first entry's text, when not a short one
    int shown = 0;               // columns in sight: 0 for `columns`
  };
  const Case cases[] = {
      // 279 x 201 pixels, 275 x 197 inside: 14 rows of 14, five columns of 55 pixels.
      {"23 ticked files", 4185, 3015, true, 5, 23, 14, 825, false, 2, 0},
      {"70 fill the five columns", 4185, 3015, true, 5, 70, 14, 825, false, 5, 0},
      // One more: the bar takes 17 of the 197, leaving 12 rows; the last entry current
      // brings its column, the seventh, into sight as the fifth shown.
      {"71 overflow", 4185, 3015, true, 5, 71, 12, 825, true, 6, 1},
      {"80 overflow", 4185, 3015, true, 5, 80, 12, 825, true, 7, 2},
      // 249 x 144: 245 x 140 inside, 10 rows of 13, four columns of 61 pixels.
      {"picker", 3735, 2160, false, 4, 12, 10, 915, false, 2, 0},
      // 376 x 176: 372 x 172 inside, 13 rows, four columns of 93 pixels; 53 overflow the 52
      // and leave 155 pixels, 11 rows, under the bar.
      {"codes", 5640, 2640, false, 4, 52, 13, 1395, false, 4, 0},
      {"codes overflowing", 5640, 2640, false, 4, 53, 11, 1395, true, 5, 1},
      {"one column", 5640, 2640, false, 1, 14, 11, 5580, true, 2, 1},
      // 96 x 6 inside, too low for a row: one row all the same, three columns of 32.
      {"a sliver", 1500, 150, false, 3, 4, 1, 480, true, 4, 1},
      // Eight W's are 83.06 pixels wide (8 x 1933/2048 of 11 pixels): 84 and 3 a side, 90
      // pixels, two columns of the picker's 245 hold it, and they share it, 122 pixels each;
      // 25 overflow the two columns.
      {"a wide entry", 3735, 2160, false, 4, 12, 10, 1830, false, 2, 0, "WWWWWWWW", 2},
      {"a wide entry overflowing", 3735, 2160, false, 4, 25, 9, 1830, true, 3, 1, "WWWWWWWW", 2},
      // With boxes 15 pixels more: 105, two of 275, 137 pixels each.
      {"a wide ticked entry", 4185, 3015, true, 5, 23, 14, 2055, false, 2, 0, "WWWWWWWW", 2},
      // "Static values long name" is 21744/2048 of 11 pixels, 116.79: 117 and 3 a side, 123;
      // two would take 246 of the 245, so one column takes them all. 28 entries, 9 rows under
      // the bar, four columns, the last in sight.
      {"a wide entry alone in sight", 3735, 2160, false, 4, 28, 9, 3675, true, 4, 3,
       "Static values long name", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.List1.Clear();
    f.List1.setColumns(c.columns);
    f.List1.setStyle(c.boxes ? ui::ListBox::Checkbox : ui::ListBox::Standard);
    f.List1.move(120, 960, c.width, c.height);
    fill(c.entries);
    if (c.wide) f.List1.setList(0, c.wide);
    f.List1.setListIndex(c.entries - 1);
    EXPECT_EQ(f.List1.shownColumns(), c.shown ? c.shown : c.columns);
    EXPECT_EQ(f.List1.rowsPerColumn(), c.rows);
    EXPECT_EQ(f.List1.columnWidth(), c.columnWidth);
    EXPECT_EQ(f.List1.scrollBarShown(), c.bar);
    EXPECT_EQ(f.List1.columnCount(), c.columnCount);
    EXPECT_EQ(f.List1.firstColumn(), c.firstColumn);
    EXPECT_EQ(f.List1.topIndex(), c.firstColumn * c.rows);
    const int last = c.entries - 1;
    EXPECT_EQ(f.List1.columnOf(last), last / c.rows);
    EXPECT_EQ(f.List1.rowOf(last), last % c.rows);
  }
}

TEST_F(ListColumns, ArrowsMoveDownAndAcrossAndScrollByWholeColumns) {
  f.List1.setStyle(ui::ListBox::Checkbox);
  f.List1.setColumns(5);
  f.List1.move(120, 960, 4185, 3015);
  f.show();
  // 23 entries, 14 to a column: 0-13 in the first, 14-22 in the second.
  fill(23);
  f.List1.setListIndex(22);
  ui::input::focus(f.List1);
  struct Step {
    const char* keys;
    int at, first;
  };
  const std::vector<Step> few = {
      {"{LEFT}", 8, 0},   {"{RIGHT}", 22, 0},  {"{RIGHT}", 22, 0}, {"{LEFT}{UP}", 7, 0},
      {"{LEFT}", 7, 0},   {"{DOWN 6}", 13, 0}, {"{DOWN}", 14, 0},  {"{UP}", 13, 0},
      {"{RIGHT}", 22, 0}, {"{DOWN}", 22, 0},
  };
  for (const Step& s : few) {
    SCOPED_TRACE(s.keys);
    ui::input::keys(f, s.keys);
    EXPECT_EQ(f.List1.listIndex(), s.at);
    EXPECT_EQ(f.List1.firstColumn(), s.first);
  }
  EXPECT_EQ(f.List1.selCount(), 0) << "an arrow ticks nothing";
  // 80 entries overflow: 12 to a column, seven columns, five shown.
  f.List1.Clear();
  fill(80);
  f.List1.setListIndex(79);
  const std::vector<Step> many = {
      {"{LEFT}", 67, 2},  {"{LEFT 3}", 31, 2},  {"{LEFT}", 19, 1},  {"{LEFT}", 7, 0},
      {"{LEFT}", 7, 0},   {"{UP 7}", 0, 0},     {"{UP}", 0, 0},     {"{RIGHT 4}", 48, 0},
      {"{RIGHT}", 60, 1}, {"{DOWN 12}", 72, 2}, {"{RIGHT}", 79, 2}, {"{RIGHT}", 79, 2},
  };
  for (const Step& s : many) {
    SCOPED_TRACE(s.keys);
    ui::input::keys(f, s.keys);
    EXPECT_EQ(f.List1.listIndex(), s.at);
    EXPECT_EQ(f.List1.firstColumn(), s.first);
  }
  // The scroll bar moved by a person: whole columns, no further than the last five.
  f.List1.scrollToColumn(0);
  EXPECT_EQ(f.List1.topIndex(), 0);
  f.List1.scrollToColumn(9);
  EXPECT_EQ(f.List1.firstColumn(), 2);
  f.List1.setTopIndex(30);
  EXPECT_EQ(f.List1.topIndex(), 24) << "the top is its column's first entry";
  EXPECT_EQ(f.List1.listIndex(), 79) << "a scroll leaves the current entry where it is";
}

TEST_F(ListColumns, APointLandsOnTheEntryDrawnUnderIt) {
  f.List1.setStyle(ui::ListBox::Checkbox);
  f.List1.setColumns(5);
  f.List1.move(120, 960, 4185, 3015);
  fill(80);
  f.List1.setListIndex(79);  // columns 2 to 6 shown, 12 rows of 14 pixels, 55 pixels wide
  struct Case {
    int x, y;  // pixels from the list's outer corner
    int entry;
    bool onBox;
  };
  const Case cases[] = {
      {2, 2, 24, true},        // the first shown column's top, on its box
      {2 + 16, 2, 24, true},   // the box's margin
      {2 + 17, 2, 24, false},  // the text
      {2 + 4 * 55 + 30, 2 + 3 * 14 + 5, 75, false},
      {2 + 55 + 5, 2, 36, true},
      {2 + 4 * 55 + 5, 2 + 7 * 14, 79, true},
      {2 + 4 * 55 + 5, 2 + 8 * 14, -1, false},  // below the last entry
      {2 + 10, 2 + 12 * 14, -1, false},         // under the last row, above the bar
      {2 + 10, 2 + 190, -1, false},             // the bar
      {1, 10, -1, false},                       // the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    bool box = !c.onBox;
    EXPECT_EQ(f.List1.itemAt(c.x * 15, c.y * 15, &box), c.entry);
    EXPECT_EQ(box, c.onBox);
  }
}

}  // namespace
