// The ASX codes list opened from the main window's menu in the real program and printed as a
// person prints it (the print dialog answered with Enter), to a PDF file read back with
// pdftotext: every code is printed, in the left or the right half of the page by turns, under
// a heading on every page.
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "core/records.h"
#include "lists/codes_window.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCodes = 30;

std::string code(int i) { return "C" + std::to_string(100 + i); }

class CodesPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("codesprint", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary);
      std::ofstream list(data / "ASXCodes.lst", std::ios::binary);
      for (int i = 0; i < kCodes; ++i) {
        core::ASXCodeRecord r;
        r.Code = code(i);
        r.Name = "COMPANY " + std::to_string(i);
        r.IndClass = "005";
        list << r.write();
      }
    });
  }
};

TEST_F(CodesPrint, EveryCodePrintsInItsHalfOfThePage) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuASX); });
  qttest::settle(100);
  auto* list = app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(printAnsweringEnter(list->axPrint));
  const int pages = host.printerDevice()->pagesPrinted();
  ASSERT_GE(pages, 1);

  // A4 landscape (no orientation stored), printable 16120 twips wide from 18 points in, no
  // margins stored: W = 16120 x 0.94 = 15153 twips. A left-half code at 0.001 W = 15.153 twips
  // = 0.76 points, 18.76 from the edge; a right-half code at 0.48 W = 7273.44 twips = 363.67
  // points, 381.67 from the edge. Rows fill across, then down.
  const apptest::PdfText text = apptest::readPdf(pdf);
  // Every page repeats the heading: how many lines fit a page follows from the printer font.
  EXPECT_EQ(text.words.count(QStringLiteral("ASX")), pages);
  for (int i = 0; i < kCodes; ++i) {
    const qsizetype at = text.words.indexOf(QString::fromStdString(code(i)));
    ASSERT_GE(at, 0) << code(i);
    const apptest::Box& box = text.wordBoxes[static_cast<std::size_t>(at)];
    EXPECT_NEAR(box.xMin, i % 2 == 0 ? 18.76 : 381.67, 0.5) << code(i);
    if (i % 2 == 1) {
      const apptest::Box& left = text.wordBoxes[static_cast<std::size_t>(
          text.words.indexOf(QString::fromStdString(code(i - 1))))];
      EXPECT_NEAR(box.yMin, left.yMin, 0.5) << code(i) << " shares its line";
    }
  }
}

}  // namespace
