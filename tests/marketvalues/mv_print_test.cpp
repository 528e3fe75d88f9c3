/*
 * Prints market values to a recording printer and compares the texts and their places on the page.
 * Each test makes numbered rows, sends them through print() and reads the recorded pages, where
 * at() gathers the texts at one height. The expected places follow from the fixture's settings and
 * the device's fixed measures, so a change to either moves them.
 */
#include "marketvalues/mv_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "marketvalues/failing_printer.h"
#include "platform/runtime/error.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"

namespace marketvalues {
namespace {

using marketvalues_test::FailingPrinter;

using Texts = std::vector<std::string>;

// The recording printer's A4 portrait page is 11186 x 16118 twips printable and a 10-point
// line 240 twips, so the line height is 240 x 1.3 = 312 and a page 16118 / 312 = 51 lines,
// 43 with 8 kept free, and a new page starts on line 35: lines 4 to 34 take 62 rows.
// Columns: 11186 x .1, .25, .5, .65, .78, .88 = 1119, 2796 (2796.5 to even), 5593, 7271,
// 8725, 9844. The program name (22 characters of 100 twips) starts at (9844 - 2200) / 2.
struct Printout : ::testing::Test {
  core::State state;
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  ui::Printer printer;
  Printout() {
    // The printer and the fixture share the device, so the pages can be read after printing.
    printer.setDevice(device);
    state.PageOrientation = 1;
    state.Font2Name = "Arial";
    state.Font2Size = "10";
    state.MarginRight = 1;
    state.MarginBottom = 1;
    state.BottomMarginLines = 8;
  }
  // Code and price carry the row's number, so a row lost, repeated or out of place shows in the
  // text.
  static std::vector<PriceRow> numbered(int n) {
    std::vector<PriceRow> rows;
    for (int i = 1; i <= n; ++i) rows.push_back({"C" + std::to_string(i), std::to_string(i), ""});
    return rows;
  }
  void print(const std::vector<PriceRow>& rows) {
    PrintMarketValues(printer, state, "Market Prices 05Mar01", rows);
  }
  // Heights must match exactly, without tolerance, while the left edge is cut to whole twips. The
  // texts keep the order in which they were recorded.
  static Texts at(const ui::PrintedPage& page, double y) {
    Texts texts;
    for (const auto& t : page.texts)
      if (t.y == y) texts.push_back(t.text + "@" + std::to_string(static_cast<int>(t.x)));
    return texts;
  }
  const std::vector<ui::PrintedPage>& pages() const { return device->docs.at(0).pages; }
};

TEST_F(Printout, TheHeadingInBoldAndTwoPairsALine) {
  state.Font1Bold = true;  // the heading is bold and the rows plain whatever the settings
  print(numbered(5));
  ASSERT_EQ(device->docs.size(), 1u);
  EXPECT_TRUE(device->docs[0].ended);
  ASSERT_EQ(pages().size(), 1u);
  const auto& page = pages()[0];
  EXPECT_EQ(at(page, 0), (Texts{"ZERB Portfolio Manager@3822", "Page   1@8725"}));
  // The title has 21 characters of 100 twips and is centred like the program name: (9844 - 2100) /
  // 2 = 3872.
  EXPECT_EQ(at(page, 240), (Texts{"Market Prices 05Mar01@3872"}));
  EXPECT_EQ(at(page, 720), (Texts{"Code@1119", "Price@2796", "Code@5593", "Price@7271"}));
  EXPECT_EQ(at(page, 1248), (Texts{"C1@1119", "1@2796", "C2@5593", "2@7271"}));
  EXPECT_EQ(at(page, 1560), (Texts{"C3@1119", "3@2796", "C4@5593", "4@7271"}));
  EXPECT_EQ(at(page, 1872), (Texts{"C5@1119", "5@2796"}));
  EXPECT_TRUE(page.find("ZERB Portfolio Manager")->font.bold);
  EXPECT_TRUE(page.find("Price")->font.bold);
  EXPECT_FALSE(page.find("C1")->font.bold);
}

TEST_F(Printout, SixtyTwoRowsAPage) {
  // 130 rows are 62 + 62 + 6. The last page therefore has three lines of rows, 12 texts, besides
  // the 7 of its heading.
  print(numbered(130));
  ASSERT_EQ(pages().size(), 3u);
  EXPECT_EQ(at(pages()[0], 34 * 312), (Texts{"C61@1119", "61@2796", "C62@5593", "62@7271"}));
  EXPECT_EQ(at(pages()[1], 0), (Texts{"ZERB Portfolio Manager@3822", "Page   2@8725"}));
  EXPECT_EQ(at(pages()[1], 1248), (Texts{"C63@1119", "63@2796", "C64@5593", "64@7271"}));
  EXPECT_EQ(at(pages()[2], 0), (Texts{"ZERB Portfolio Manager@3822", "Page   3@8725"}));
  EXPECT_EQ(at(pages()[2], 1872), (Texts{"C129@1119", "129@2796", "C130@5593", "130@7271"}));
  EXPECT_EQ(pages()[2].texts.size(), 7u + 12u);
}

TEST_F(Printout, AFullLastPageIsFollowedByAHeadingPageAndNoRowsPrintOneHeadingPage) {
  const Texts headingOnly = {"ZERB Portfolio Manager",
                             "Page   3",
                             "Market Prices 05Mar01",
                             "Code",
                             "Price",
                             "Code",
                             "Price"};
  // 124 rows fill two pages exactly, and the third page is begun although no row is left for it.
  print(numbered(124));
  ASSERT_EQ(pages().size(), 3u);
  EXPECT_EQ(pages()[2].textList(), headingOnly);

  // pages() reads the first document recorded, so the earlier one has to go before the next print.
  device->docs.clear();
  print({});
  ASSERT_EQ(pages().size(), 1u);
  Texts first = headingOnly;
  first[1] = "Page   1";
  EXPECT_EQ(pages()[0].textList(), first);
}

TEST_F(Printout, APrinterFailureGoesToTheCaller) {
  printer.setDevice(std::make_shared<FailingPrinter>());
  // 70 rows are more than the 62 of one page, so a complete print would need a second page.
  EXPECT_THROW(print(numbered(70)), rt::Error);
}

}  // namespace
}  // namespace marketvalues
