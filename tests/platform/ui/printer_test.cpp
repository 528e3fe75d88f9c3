/*
 * Drives a printer object against a recording device and checks positions, pages and errors
 * through what the device kept. Text, lines, boxes and pictures gather on the current page;
 * NewPage starts another, and EndDoc or KillDoc closes the document, which the tests then read
 * from the recorder. Calls without a device raise error 482, and values refused raise 380. The
 * last test works on the one printer shared by the whole program, so it has to put back what it
 * sets.
 */
#include "platform/ui/printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/runtime/error.h"
#include "platform/ui/chart.h"
#include "platform/ui/printer_recording.h"

namespace {

// Googletest builds this anew for each test, so every test starts with default settings and no
// recorded documents. The recorder is shared with the printer, which lets a test read it after
// printing.
struct PrinterTest : ::testing::Test {
  ui::Printer p;
  std::shared_ptr<ui::RecordingPrinter> rec = std::make_shared<ui::RecordingPrinter>();
  void SetUp() override { p.setDevice(rec); }
};

}  // namespace

TEST(Printer, WithoutADeviceThereIsNoPrinter) {
  ui::Printer p;
  EXPECT_FALSE(p.present());
  EXPECT_EQ(p.deviceName(), "");
  // ADD_FAILURE records a failure without leaving the loop, so the remaining calls are still
  // tried.
  for (auto op : std::initializer_list<std::function<void()>>{
           [&] { p.Print("x"); }, [&] { p.setOrientation(2); }, [&] { p.scaleWidth(); },
           [&] { p.NewPage(); }}) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.number(), 482);
    }
  }
  p.EndDoc();  // nothing to end: no error
}

TEST_F(PrinterTest, PrintsAtTheCurrentPositionWithOrWithoutALineEnd) {
  EXPECT_TRUE(p.present());
  EXPECT_EQ(p.deviceName(), "Test Printer");
  p.setFont(ui::Font{"Courier New", 10});
  EXPECT_EQ(p.TextWidth("Page"), 400);
  EXPECT_EQ(p.TextHeight("R"), 240);
  EXPECT_EQ(p.TextHeight("two\r\nlines"), 480);
  EXPECT_EQ(p.TextWidth("ab\r\nabcd"), 400);

  // The windows' margins: the origin moved MarginLeft and MarginTop into the printable area.
  p.setScaleLeft(-720);
  p.setScaleTop(-1440);
  p.setCurrentX(100);
  p.setCurrentY(0);
  p.Print("Code", false);  // stays on the line
  EXPECT_EQ(p.currentX(), 500);
  p.setFontBold(true);
  p.setForeColor(ui::rgb(0, 0, 128));
  p.Print("Name");                // ends the line
  EXPECT_EQ(p.currentX(), -720);  // the left edge
  EXPECT_EQ(p.currentY(), 240);
  p.Print("a\r\nb");
  EXPECT_EQ(p.currentY(), 720);
  p.Line(0, 0, 1000, 0);
  p.Box(0, 0, 100, 100, ui::rgb(192, 192, 192), true);
  p.EndDoc();

  ASSERT_EQ(rec->docs.size(), 1u);
  const ui::PrintedDoc& doc = rec->docs[0];
  EXPECT_TRUE(doc.ended);
  ASSERT_EQ(doc.pages.size(), 1u);
  const ui::PrintedPage& page = doc.pages[0];
  EXPECT_EQ(page.textList(), (std::vector<std::string>{"Code", "Name", "a", "b"}));
  // Recorded positions are the current position less the scale's origin: 100 + 720 = 820 across
  // and 0 + 1440 = 1440 down. "Name" follows at 500 + 720 = 1220.
  EXPECT_EQ(page.texts[0].x, 820);
  EXPECT_EQ(page.texts[0].y, 1440);
  EXPECT_EQ(page.texts[1].x, 1220);
  EXPECT_TRUE(page.texts[1].font.bold);
  // Blue sits in the third byte of the colour, hence 128 times 65536.
  EXPECT_EQ(page.texts[1].color, 128u * 65536);
  EXPECT_EQ(page.texts[2].x, 0);
  EXPECT_EQ(page.texts[2].y, 1680);
  EXPECT_EQ(page.texts[3].y, 1920);
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(page.lines[0].x2, 1720);
  ASSERT_EQ(page.boxes.size(), 1u);
  EXPECT_TRUE(page.boxes[0].filled);
}

TEST_F(PrinterTest, PagesDocumentsCopiesAndOrientation) {
  EXPECT_EQ(p.width(), 11906);
  EXPECT_EQ(p.scaleWidth(), 11186);
  p.setOrientation(ui::Printer::Landscape);
  EXPECT_EQ(p.width(), 16838);
  // Turned sideways, the height is the former width, 11906, less the same 720 that scaleWidth
  // loses: 11186.
  EXPECT_EQ(p.scaleHeight(), 11186);

  p.EndDoc();  // nothing printed: nothing sent
  EXPECT_TRUE(rec->docs.empty());

  p.setCopies(2);
  p.Print("one");
  EXPECT_EQ(p.page(), 1);
  p.NewPage();
  EXPECT_EQ(p.page(), 2);
  EXPECT_EQ(p.currentY(), 0);
  p.NewPage();  // an empty page in between still counts
  p.setOrientation(ui::Printer::Portrait);
  p.Print("three");
  p.EndDoc();
  EXPECT_EQ(p.page(), 1);
  // Printing after EndDoc begins a second document. KillDoc still leaves it in the recorder,
  // marked killed and not ended.
  p.Print("dropped");
  p.KillDoc();

  ASSERT_EQ(rec->docs.size(), 2u);
  const ui::PrintedDoc& doc = rec->docs[0];
  EXPECT_EQ(doc.copies, 2);
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(doc.pages[0].orientation, ui::Printer::Landscape);
  EXPECT_TRUE(doc.pages[1].texts.empty());
  EXPECT_EQ(doc.pages[2].orientation, ui::Printer::Portrait);
  EXPECT_EQ(doc.pages[2].textList(), std::vector<std::string>{"three"});
  EXPECT_TRUE(rec->docs[1].killed);
  EXPECT_FALSE(rec->docs[1].ended);
}

TEST_F(PrinterTest, RefusedValuesRaiseError380) {
  for (auto op : std::initializer_list<std::function<void()>>{
           [&] { p.setOrientation(3); }, [&] { p.setFontSize(0); }, [&] { p.setCopies(0); },
           [&] { p.setScaleMode(3); }}) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.number(), 380);
    }
  }
}

TEST_F(PrinterTest, PaintsAChartPictureAtItsOwnSizeUnlessGivenOne) {
  ui::ChartPicture pic;
  pic.title = "Current Status";
  pic.rows = {{"BHP", {12.5}}, {"CBA", {30}}};
  pic.width = 6000;
  pic.height = 4000;
  // A tenth of 11186 is 1118.6, the exact x expected below, so the fraction must survive.
  double x = p.scaleWidth() / 10, y = p.scaleHeight() / 10;
  p.PaintPicture(pic, x, y);
  p.PaintPicture(pic, 0, 0, 3000, 2000);
  p.EndDoc();
  const auto& pictures = rec->docs.at(0).pages.at(0).pictures;
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].picture, pic);
  EXPECT_EQ(pictures[0].x, 1118.6);
  EXPECT_EQ(pictures[0].width, 6000);
  EXPECT_EQ(pictures[1].height, 2000);
}

TEST(Printer, TheProgramHasOnePrinterWithAPrintDialogHook) {
  ui::Printer& p = ui::printer();
  EXPECT_EQ(&p, &ui::printer());
  EXPECT_TRUE(p.askPrintDialog());  // no dialog hooked: go ahead
  int asked = 0;
  p.setPrintDialog([&](ui::Printer& pr) {
    ++asked;
    pr.setCopies(3);
    return false;
  });
  EXPECT_FALSE(p.askPrintDialog());
  EXPECT_EQ(p.copies(), 3);
  EXPECT_EQ(asked, 1);
  // The hook holds a reference to the local counter and the printer outlives this test, so it must
  // be unhooked before returning.
  p.setPrintDialog(nullptr);
  p.setCopies(1);
}
