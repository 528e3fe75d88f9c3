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

// The Windows families the windows and reports name are drawn in the Liberation face of the
// same metrics, and measured as it: Arial's digits are 1139 of 2048 units to the em, Times New
// Roman's 1024, Courier New's every character 1229.
TEST(TextMetrics, WindowsFamiliesAreMeasuredAsTheirMetricCompatibleFaces) {
  struct Case {
    const char* name;
    const char* drawnIn;
    double digitUnits;
  } cases[] = {
      {"MS Sans Serif", "Liberation Sans", 1139}, {"Arial", "Liberation Sans", 1139},
      {"arial", "Liberation Sans", 1139},         {"Times New Roman", "Liberation Serif", 1024},
      {"Courier New", "Liberation Mono", 1229},   {"", "Liberation Sans", 1139}};
  for (const Case& c : cases) {
    EXPECT_EQ(ui::desktopFamily(c.name), c.drawnIn) << c.name;
    ui::Font f;
    f.name = c.name;
    f.size = 10;
    EXPECT_DOUBLE_EQ(ui::textWidth(f, "0"), c.digitUnits * 10 * 20 / 2048) << c.name;
  }
  EXPECT_EQ(ui::desktopFamily("Wingdings"), "Wingdings");
  ui::Font mono;
  mono.name = "Courier New";
  EXPECT_DOUBLE_EQ(ui::textWidth(mono, "iiii"), ui::textWidth(mono, "WWWW"));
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
