// The portfolio holdings report opened from the Reports menu in the real program and printed
// through the grid's own printing to a PDF file, read back with pdftotext: the portfolio's
// name heads the page and every code held is printed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "core/records.h"
#include "reports/status/status_window.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

std::string lot(const char* code, int units, int cost) {
  core::TradingRecord r;
  core::ClearTradingRecord(r);
  r.Code = code;
  r.TransType = "B";
  r.BuyDate = "20030701";
  r.Units = rt::Currency::fromInt(units);
  r.BuyTotal = rt::Currency::fromInt(cost);
  return r.write();
}

class StatusPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("statusprint", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary)
          << lot("ABC", 1000, 2480) << lot("INS", 22, 33) << lot("XYZ", 500, 950);
    });
  }
};

TEST_F(StatusPrint, HoldingsFromTheMenuPrintEveryCode) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnHld); });
  qttest::settle(300);
  auto* w = app.find<reports::Status>();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->SS1.textRC(2, 1), "ABC");
  // The grid prints through the print dialog when it offers one; Enter prints one copy.
  printAnsweringEnter(w->psPntSpec);
  ASSERT_GE(host.printerDevice()->pagesPrinted(), 1);
  const QStringList words = apptest::readPdf(pdf).words;
  EXPECT_TRUE(words.contains(QStringLiteral("Growth"))) << words.join(' ').toStdString();
  for (const char* code : {"ABC", "INS", "XYZ"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(code))) << code;
}

}  // namespace
