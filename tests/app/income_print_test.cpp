// The income reports opened from the Reports menu in the real program, their period dialog
// answered with OK (all transactions), and printed through the grid's own printing to a PDF
// file read back with pdftotext: every code with a dividend is printed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "core/records.h"
#include "framework/period_dialogs.h"
#include "reports/status/status_window.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

std::string dividend(const char* code, const char* date, int franked) {
  core::DividendRecord r;
  r.Code = code;
  r.DivDate = date;
  r.DivType = "D";
  r.Franked = rt::Currency::fromInt(franked);
  r.Unfranked = rt::Currency::fromInt(10);
  return r.write();
}

class IncomePrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("incomeprint", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary);
      std::ofstream(data / "Growth.Div", std::ios::binary)
          << dividend("ABC", "20050315", 570) << dividend("INS", "20050401", 25)
          << dividend("XYZ", "20060301", 90);
    });
  }
};

TEST_F(IncomePrint, BothReportsFromTheirMenusPrintEveryCode) {
  selectFirstPortfolio();
  shell::Main* main = app.find<shell::Main>();
  for (ui::Menu* item : {&main->mnuPortInc, &main->psDivsRcd}) {
    // The period dialog stays up beside the main window until OK (all transactions).
    host.dispatch([&] { ui::input::choose(*item); });
    qttest::settle(500);
    auto* period = app.find<reports::FinYear>();
    ASSERT_TRUE(period) << item->name();
    host.dispatch([&] { ui::input::click(period->Command1); });
    qttest::settle(900);
    auto* w = app.find<reports::Status>();
    ASSERT_TRUE(w) << item->name();
    // A PDF file of its own for each report: the print dialog would ask before overwriting.
    pdf = QString::fromStdString((home / (item->name() + ".pdf")).string());
    host.printerDevice()->setPdfFile(pdf);
    printAnsweringEnter(w->psPntSpec);
    ASSERT_TRUE(fs::exists(pdf.toStdString())) << item->name();
    const QStringList words = apptest::readPdf(pdf).words;
    for (const char* code : {"ABC", "INS", "XYZ"})
      EXPECT_TRUE(words.contains(QString::fromLatin1(code))) << item->name() << " " << code;
    host.dispatch([&] { ui::input::choose(w->psExit); });
    qttest::settle(300);
    ASSERT_FALSE(app.find<reports::Status>()) << item->name();
  }
}

}  // namespace
