// The portfolio holdings report opened from the Reports menu in the real program and printed
// through the grid's own printing to a PDF file, read back with pdftotext: the portfolio's
// name heads the page and every code held is printed.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>

#include <fstream>
#include <string>

#include "app/cells_whole.h"
#include "app/pdf_printout.h"
#include "core/records.h"
#include "framework/period_dialogs.h"
#include "platform/qt/widgets.h"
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

// A sale of a lot bought on 1/7/2003: `units` sold on 15/3/2008 for `proceeds`.
std::string sale(const char* code, int units, int cost, int proceeds) {
  core::TradingRecord r;
  core::ClearTradingRecord(r);
  r.Code = code;
  r.TransType = "S";
  r.BuyDate = "20030701";
  r.Units = rt::Currency::fromInt(units);
  r.BuyTotal = rt::Currency::fromInt(cost);
  r.SellDate = "20080315";
  r.SellPrice = rt::Currency::fromDouble(static_cast<double>(proceeds) / units);
  r.SellTotal = rt::Currency::fromInt(proceeds);
  r.GainLoss = rt::Currency::fromInt(proceeds - cost);
  return r.write();
}

class StatusPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("statusprint", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary)
          << lot("ABC", 1000, 2480) << lot("INS", 22, 33) << lot("XYZ", 500, 950)
          << sale("DEF", 400, 1200, 18650);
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

// The realised gains of all transactions on the screen: every cell whole, the rules of the
// estimate's separator rows too.
TEST_F(StatusPrint, TheRealisedGainsShowEveryCellWhole) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuRealCG); });
  qttest::settle(500);
  auto* period = app.find<reports::FinYear>();
  ASSERT_TRUE(period);
  host.dispatch([&] { ui::input::click(period->Command1); });
  qttest::settle(900);
  auto* w = app.find<reports::Status>();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->SS1.textRC(5, 1), "DEF");
  for (const std::string& cut : apptest::cellsCut(host, w->SS1)) ADD_FAILURE() << cut;
  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  host.mainWindow()->grab().save(folder + QStringLiteral("/realised-gains-") +
                                     QGuiApplication::platformName() + QStringLiteral(".png"),
                                 "PNG");
}

}  // namespace
