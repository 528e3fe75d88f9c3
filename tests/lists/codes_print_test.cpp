#include "lists/codes_print.h"

#include <memory>

#include <gtest/gtest.h>

#include "lists/lists_test_support.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"

namespace lists {
namespace {

// The recording printer: a 10-point line is 240 twips high, the printable A4 area 11186 x
// 16118 twips; with no margins W = 11186, so x0..x4 are 11, 1119, 5369, 6488, 8725, and the
// line step is 240 x 1.3 = 312: 16118 \ 312 = 51 lines a page before the bottom lines.
struct CodesPrint : ::testing::Test {
  lists_test::Folders f;
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  ui::Printer printer;
  CodesPrint() {
    printer.setDevice(device);
    f.state.PageOrientation = 1;
    f.state.Font1Name = "Arial";
    f.state.Font1Size = "10";
    f.state.Font1Bold = true;
    f.state.MarginRight = 1;
    f.state.MarginBottom = 1;
  }
  static std::vector<CodeRow> rows(int n) {
    std::vector<CodeRow> out;
    for (int i = 1; i <= n; ++i)
      out.push_back({"C" + std::to_string(i), "N" + std::to_string(i), "001"});
    return out;
  }
  std::vector<std::string> at(const ui::PrintedPage& page, double y) const {
    std::vector<std::string> texts;
    for (const auto& t : page.texts)
      if (t.y == y) texts.push_back(t.text + "@" + std::to_string(static_cast<int>(t.x)));
    return texts;
  }
};

TEST_F(CodesPrint, SelectedRowsFillAcrossThenDownUnderABoldHeading) {
  PrintCodesRows(printer, f.state, true, rows(12), 5, 9);
  ASSERT_EQ(device->docs.size(), 1u);
  ASSERT_TRUE(device->docs[0].ended);
  ASSERT_EQ(device->docs[0].pages.size(), 1u);
  const auto& page = device->docs[0].pages[0];
  EXPECT_EQ(page.find("Page   1")->x, 8725);
  EXPECT_EQ(page.find("Page   1")->y, 0);
  ASSERT_NE(page.find("MISCELLANEOUS CODES LIST"), nullptr);
  EXPECT_EQ(page.find("MISCELLANEOUS CODES LIST")->y, 240);
  EXPECT_EQ(at(page, 720),
            (std::vector<std::string>{"Code@11", "Security@1119", "Code@5369", "Security@6488"}));
  EXPECT_EQ(at(page, 1248), (std::vector<std::string>{"C5@11", "N5@1119", "C6@5369", "N6@6488"}));
  EXPECT_EQ(at(page, 1560), (std::vector<std::string>{"C7@11", "N7@1119", "C8@5369", "N8@6488"}));
  EXPECT_EQ(at(page, 1872), (std::vector<std::string>{"C9@11", "N9@1119"}));
  EXPECT_TRUE(page.find("Security")->font.bold);
  EXPECT_FALSE(page.find("C5")->font.bold);  // rows never bold, even with a bold font 1
}

TEST_F(CodesPrint, BottomLinesCountTwiceAndHalvesRunOnAcrossPages) {
  // 51 - 22 = 29 lines; a new page when the counter reaches 29 - 22 = 7: list lines 4 to 6,
  // six entries a page.
  f.state.BottomMarginLines = 22;
  PrintCodesRows(printer, f.state, false, rows(7), 1, 7);
  const auto& pages = device->docs.at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(at(pages[0], 1872),
            (std::vector<std::string>{"C5@11", "N5@1119", "C6@5369", "N6@6488"}));
  EXPECT_NE(pages[1].find("Page   2"), nullptr);
  EXPECT_NE(pages[1].find("ASX CODES LIST"), nullptr);
  EXPECT_EQ(at(pages[1], 1248), (std::vector<std::string>{"C7@11", "N7@1119"}));
}

TEST_F(CodesPrint, APageWithNoRoomTakesOneEntryAPageInAlternateHalves) {
  f.state.BottomMarginLines = 24;  // 27 - 24 = 3: no list line fits
  PrintCodesRows(printer, f.state, false, rows(2), 1, 2);
  const auto& pages = device->docs.at(0).pages;
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(at(pages[0], 1248), (std::vector<std::string>{"C1@11", "N1@1119"}));
  EXPECT_EQ(at(pages[1], 1248), (std::vector<std::string>{"C2@5369", "N2@6488"}));
  EXPECT_EQ(pages[2].find("C1"), nullptr);
}

}  // namespace
}  // namespace lists
