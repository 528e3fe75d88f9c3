// The S.R.N list printed by the real program as a person prints it, to a PDF file, read back
// with pdftotext: every line of the printout stays inside the page less the margins a person
// who never set any gets, over a page break, and every entry is printed.
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "lists/srn_window.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

using apptest::Box;
using apptest::PdfText;
using apptest::readPdf;

// Enough entries, two to a line, to run past the first page's last line (34 lines of Arial 8).
constexpr int kEntries = 80;

std::string code(int i) { return "C" + std::to_string(100 + i); }
std::string srn(int i) { return "X" + std::to_string(5000 + i); }

// One record of the S.R.N file: the code in 6 bytes and the number in 13, blank-filled,
// then 29 bytes of nothing.
std::string record(const std::string& c, const std::string& n) {
  return c + std::string(6 - c.size(), ' ') + n + std::string(13 - n.size(), ' ') +
         std::string(29, '\0');
}

class SrnPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("srnprint", [](const fs::path& root, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary);
      std::ofstream srnFile(data / "Growth.SRN", std::ios::binary);
      for (int i = 0; i < kEntries; ++i) srnFile << record(code(i), srn(i));
      srnFile.close();
      // One line kept free at the foot of a page, as the page set-up's special adjustment
      // writes it, so that the entries run down to near the margin.
      std::ofstream(root / "ZerbPt.dat", std::ios::binary) << " 1 \r\n";
    });
  }
};

TEST_F(SrnPrint, TheListPrintsInsideTheDefaultMarginsWithEveryEntry) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuSRNLst); });
  qttest::settle(100);
  auto* list = app.find<lists::SRNO>();
  ASSERT_TRUE(list);
  host.dispatch([&] { ui::input::choose(list->mnPrint); });
  qttest::settle(100);
  ASSERT_GT(host.printerDevice()->pagesPrinted(), 1);

  // The page is A4 landscape (no orientation stored), 842 x 595 points; the PDF keeps a
  // printer's quarter inch (18 points) free all round, so the printable area is 806 x 559
  // points, 16120 x 11180 twips, with its corner at (18, 18). No margins stored: top and left
  // 0, the right at 0.94 of the width, the bottom at 0.9 of the height:
  //   width  16120 x 0.94 = 15152.8 -> 15153 twips = 757.65 points, right edge 775.65
  //   height 11180 x 0.90 = 10062               = 503.1 points,  bottom edge 521.1
  // The file gives the font's height in thousandths of its size, a hundredth of a point here.
  const double slack = 0.02;
  const Box margins{18 - slack, 18 - slack, 775.65 + slack, 521.1 + slack};
  const PdfText text = readPdf(pdf);
  ASSERT_FALSE(text.lines.empty());
  for (const Box& b : text.lines) {
    EXPECT_GE(b.xMin, margins.xMin);
    EXPECT_GE(b.yMin, margins.yMin);
    EXPECT_LE(b.xMax, margins.xMax);
    EXPECT_LE(b.yMax, margins.yMax) << b.xMin << "," << b.yMin;
  }
  for (int i = 0; i < kEntries; ++i) {
    EXPECT_TRUE(text.words.contains(QString::fromStdString(code(i)))) << code(i);
    EXPECT_TRUE(text.words.contains(QString::fromStdString(srn(i)))) << srn(i);
  }
  EXPECT_EQ(text.words.count(QStringLiteral("S.R.N")), host.printerDevice()->pagesPrinted());
}

}  // namespace
