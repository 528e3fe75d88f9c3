#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"

namespace {

struct Report : ui::Form {
  Report() : ui::Form("Report") {}
  ui::Grid SS1{*this, "SS1"};
};

struct GridPrint : ::testing::Test {
  Report f;
  ui::Grid& g = f.SS1;
  ui::Printer p;
  std::shared_ptr<ui::RecordingPrinter> rec = std::make_shared<ui::RecordingPrinter>();

  void SetUp() override {
    p.setDevice(rec);
    ui::Grid::setClock([] {
      std::tm tm{};
      tm.tm_mday = 5;
      tm.tm_mon = 2;
      tm.tm_year = 124;
      tm.tm_hour = 14;
      tm.tm_min = 7;
      return tm;
    });
    g.SetDefaultFont("Arial", 10);  // rows of 250 twips
  }
  void TearDown() override { ui::Grid::setClock(nullptr); }

  void fill(int rows, int cols) {
    g.setMaxRow(rows);
    g.setMaxCol(cols);
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        g.setTextRC(r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
  }

  const ui::PrintedDoc& doc() {
    EXPECT_EQ(rec->docs.size(), 1u);
    return rec->docs.back();
  }
};

bool has(const ui::PrintedPage& page, const std::string& text) {
  return page.find(text) != nullptr;
}

}  // namespace

TEST_F(GridPrint, HeaderAndFooterCodesAreReplaced) {
  fill(3, 2);
  g.setPrintHeader("&B&12&CPortfolio One\r\n&10&UCURRENT STATUS\r\n");
  g.setPrintFooter("&LPage &P of &N&R&D &T && more");
  g.printTo(p);
  const ui::PrintedPage& page = doc().pages.at(0);

  const ui::PrintedText* first = page.find("Portfolio One");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->font.bold);
  EXPECT_FALSE(first->font.underline);
  EXPECT_EQ(first->font.size, 12);
  // Centred between the 0.75 inch margins, at the 0.5 inch header margin (printable area
  // 360 twips in from the paper's edges).
  EXPECT_EQ(first->x, (720 + 10466 - 13 * 120) / 2.0);
  EXPECT_EQ(first->y, 360);
  const ui::PrintedText* second = page.find("CURRENT STATUS");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->font.bold);  // codes carry on until switched off
  EXPECT_TRUE(second->font.underline);
  EXPECT_EQ(second->font.size, 10);
  EXPECT_EQ(second->y, 360 + 12 * 24);

  const ui::PrintedText* left = page.find("Page 1 of 1");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->x, 720);
  const ui::PrintedText* right = page.find("05/03/2024 14:07 & more");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->x + 23 * 100, 10466);         // right-aligned
  EXPECT_EQ(right->y + 240, 16838 - 720 - 360);  // its line ends at the footer margin
  for (const auto& t : page.texts) EXPECT_EQ(t.text.find('&'), t.text.find("& more")) << t.text;
}

// Without a clock of its own the grid dates the page with the program's today.
TEST_F(GridPrint, TheDateIsTheProgramsToday) {
  ui::Grid::setClock(nullptr);
  rt::FixedToday today(*rt::Date::fromYmd(2008, 6, 30));
  fill(1, 1);
  g.setPrintHeader("&CListed &D");
  g.printTo(p);
  EXPECT_NE(doc().pages.at(0).find("Listed 30/06/2008"), nullptr);
}

TEST_F(GridPrint, PageBreaksRepeatTheTitleRowsAndPrintEveryRowOnce) {
  fill(100, 3);
  g.setPrintColHeading(true);
  g.setColText(1, "Code");
  g.SetSelection(1, 1, 2, 256);
  g.PrintTitlesFromSelection();
  g.printTo(p);

  const auto& pages = doc().pages;
  // 13958 twips between the 1 inch margins: the heading strip and 54 rows fit on page 1,
  // the strip, the two title rows and the remaining 46 rows on page 2.
  ASSERT_EQ(pages.size(), 2u);
  std::map<std::string, int> printed;
  for (const auto& page : pages) {
    for (const auto& t : page.texts) ++printed[t.text];
    EXPECT_TRUE(has(page, "Code"));  // column headings on every page
    EXPECT_TRUE(has(page, "B"));
  }
  EXPECT_EQ(printed["R1C1"], 2);  // the titles, in place and then repeated
  EXPECT_EQ(printed["R2C3"], 2);
  for (int r = 3; r <= 100; ++r) EXPECT_EQ(printed["R" + std::to_string(r) + "C2"], 1) << r;
  EXPECT_TRUE(has(pages[0], "R54C1"));
  EXPECT_FALSE(has(pages[0], "R55C1"));
  // Page 2: the titles right under the heading strip, then row 55.
  const ui::PrintedText* title = pages[1].find("R1C1");
  const ui::PrintedText* next = pages[1].find("R55C1");
  ASSERT_TRUE(title && next);
  EXPECT_EQ(next->y - title->y, 500);
  EXPECT_LT(title->y, next->y);
}

TEST_F(GridPrint, LandscapeAreaHiddenColumnsAndThePrinterLeftAsItWas) {
  fill(20, 4);
  g.setColHidden(3, true);
  g.setPrintLandscape(true);
  g.setPrintGridLines(true);
  g.SetSelection(5, 1, 9, 256);
  g.PrintAreaFromSelection();
  p.setScaleLeft(-500);
  g.printTo(p);

  const auto& pages = doc().pages;
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].orientation, ui::Printer::Landscape);
  std::vector<std::string> texts = pages[0].textList();
  EXPECT_EQ(texts.size(), 15u);  // rows 5..9, columns 1, 2 and 4
  EXPECT_TRUE(has(pages[0], "R9C4"));
  EXPECT_FALSE(has(pages[0], "R9C3"));
  EXPECT_FALSE(has(pages[0], "R4C1"));
  EXPECT_EQ(pages[0].boxes.size(), 15u);  // a grid line box per cell
  EXPECT_EQ(p.orientation(), ui::Printer::Portrait);
  EXPECT_EQ(p.scaleLeft(), -500);
}

TEST_F(GridPrint, WideReportsRunAcrossPagesOthersShrinkToTheWidth) {
  fill(3, 6);
  g.SetColWidthTwips(1, 6, 3000);  // 18000 twips against 9746 between the margins
  g.printTo(p);
  ASSERT_EQ(rec->docs.back().pages.size(), 1u);
  const ui::PrintedText* last = rec->docs.back().pages[0].find("R1C6");
  ASSERT_NE(last, nullptr);
  EXPECT_LT(last->x, 10466);
  EXPECT_LT(last->font.size, 10);  // the scale shrank the fonts too

  g.setPrintWideReport(true);
  g.SetPrintScale(100, true, 100, 100);
  g.printTo(p);
  const auto& pages = rec->docs.back().pages;
  ASSERT_EQ(pages.size(), 2u);  // columns 1-3, then 4-6
  EXPECT_TRUE(has(pages[0], "R3C3"));
  EXPECT_FALSE(has(pages[0], "R3C4"));
  EXPECT_EQ(pages[1].find("R1C4")->x, 720 + 30);
}

TEST_F(GridPrint, PrintSheetAsksTheDialogAndNeedsAPrinter) {
  fill(2, 2);
  ui::Printer& sys = ui::printer();
  sys.setDevice(nullptr);
  try {
    g.PrintSheet(true);
    ADD_FAILURE() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 482);
  }
  sys.setDevice(rec);
  // The dialog knows what it prints (a file printer offers a file of that name); a cancel
  // leaves the name to no other document.
  f.setCaption("Holdings");
  std::string asked;
  sys.setPrintDialog([&](ui::Printer& q) {
    asked = q.docName();
    return false;
  });
  g.PrintSheet(true);
  EXPECT_TRUE(rec->docs.empty());  // cancelled: nothing printed, nothing raised
  EXPECT_EQ(asked, "Holdings");
  EXPECT_EQ(sys.docName(), "");
  g.PrintSheetDirect();
  EXPECT_EQ(rec->docs.size(), 1u);
  sys.setPrintDialog(nullptr);
  sys.setDevice(nullptr);
}

// A document the grid starts is named after its window's caption, which a file printer uses;
// the name ends with the document, so what prints next without a name is not mistaken for it.
TEST_F(GridPrint, TheDocumentIsNamedAfterTheWindow) {
  fill(2, 2);
  f.setCaption("Bank Reconcilliation - 101 Cheque Account");
  g.printTo(p);
  EXPECT_EQ(doc().name, "Bank Reconcilliation - 101 Cheque Account");
  EXPECT_EQ(p.docName(), "");
  p.Print("A listing of its own");
  p.EndDoc();
  ASSERT_EQ(rec->docs.size(), 2u);
  EXPECT_EQ(rec->docs[1].name, "");

  // A window that names its document itself keeps its name.
  p.setDocName("Trading Transactions");
  g.printTo(p);
  p.EndDoc();
  ASSERT_EQ(rec->docs.size(), 3u);
  EXPECT_EQ(rec->docs[2].name, "Trading Transactions");
}

// A heading the window set prints whole over a column narrowed to its figures, as the screen
// shows it, never over the next heading; the figures stay under their own headings.
TEST_F(GridPrint, AHeadingPrintsWholeOverANarrowerColumn) {
  g.setMaxRow(2);
  g.setMaxCol(5);
  const char* headings[] = {"Interest", "Expenses", "GST Paid", "Total Income"};
  for (int c = 1; c <= 4; ++c) {
    g.setColText(c, headings[c - 1]);
    g.setTextRC(1, c, "1.00");
  }
  g.setTextRC(1, 5, "9.00");
  g.SetColWidthTwips(1, 5, 400);
  g.setPrintColHeading(true);
  g.printTo(p);
  const ui::PrintedPage& page = doc().pages.at(0);
  double nextFree = 0;
  for (const char* h : headings) {
    const ui::PrintedText* t = page.find(h);
    ASSERT_NE(t, nullptr) << h;
    EXPECT_GE(t->x, nextFree) << h << " runs over the heading before it";
    nextFree = t->x + rec->textWidth(h, t->font);
  }
  const ui::PrintedText* last = page.find("9.00");
  ASSERT_NE(last, nullptr);
  EXPECT_GE(last->x, nextFree);
}
