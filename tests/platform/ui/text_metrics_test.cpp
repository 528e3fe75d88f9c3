// Caption measuring for the clipping checks: what is drawn of a caption and how many lines it
// takes. (That the widths are the view's own is checked against Qt in tests/platform/qt.)
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text_metrics.h"

namespace {

TEST(TextMetrics, AccessKeyMarksAreNotDrawn) {
  struct Case {
    const char* caption;
    const char* drawn;
  } cases[] = {{"&Save", "Save"}, {"Fish && &Chips", "Fish & Chips"}, {"End&", "End"}, {"", ""}};
  for (auto& c : cases) EXPECT_EQ(ui::plainCaption(c.caption), c.drawn) << c.caption;
}

TEST(TextMetrics, WidthsAddUpPerCharacterAndGrowWithSizeAndBold) {
  ui::Font f;
  EXPECT_DOUBLE_EQ(ui::textWidth(f, "ab"), ui::textWidth(f, "a") + ui::textWidth(f, "b"));
  EXPECT_DOUBLE_EQ(ui::textWidth(f, ""), 0);
  ui::Font twice = f;
  twice.size = 16.5;
  EXPECT_DOUBLE_EQ(ui::textWidth(twice, "Portfolio"), 2 * ui::textWidth(f, "Portfolio"));
  ui::Font bold = f;
  bold.bold = true;
  EXPECT_GT(ui::textWidth(bold, "Portfolio"), ui::textWidth(f, "Portfolio"));
  // A wide letter is wider than a narrow one, and a line is taller than it is wide for "i".
  EXPECT_GT(ui::textWidth(f, "W"), 2 * ui::textWidth(f, "i"));
  EXPECT_GT(ui::lineHeight(f), ui::textWidth(f, "W"));
}

TEST(TextMetrics, LinesBreakAtLineEndsAndBetweenWordsOnlyWhenWrapping) {
  ui::Font f;
  const double twoWords = ui::textWidth(f, "one two");
  struct Case {
    const char* text;
    double width;
    bool wrap;
    int lines;
  } cases[] = {
      {"one two three", twoWords, false, 1},
      {"one two three", twoWords, true, 2},      // "one two" / "three"
      {"one two three", twoWords - 1, true, 3},  // each word alone
      {"one two three", 1, true, 3},             // a word never breaks inside
      {"one\r\ntwo", 100000, false, 2},
      {"one two\r\nthree four", twoWords, true, 3},  // "one two" / "three" / "four"
  };
  for (auto& c : cases)
    EXPECT_EQ(ui::wrappedLines(f, c.text, c.width, c.wrap), c.lines) << c.text << " " << c.width;
}

}  // namespace
