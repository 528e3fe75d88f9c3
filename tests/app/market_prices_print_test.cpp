// The market prices window reached from the main window's Market Values menu in the real
// program, a file picked in its open dialog, and 60 rows printed through the print dialog to
// a PDF file, read back with pdftotext: every code and price, the title and the heading.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/pdf_printout.h"
#include "core/records.h"
#include "framework/period_dialogs.h"
#include "framework/print_dialog.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/prices_window.h"
#include "platform/qt/host.h"
#include "platform/qt/printer_device.h"
#include "platform/qt/qt_support.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "program/program.h"
#include "property/list_window.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 60;

std::string code(int i) { return "M" + std::to_string(100 + i); }
std::string price(int i) { return std::to_string(i) + ".25"; }

class MarketPricesPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("mvprint", [](const fs::path& root, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary);
      core::DepositRecord d;
      d.Status = " ";
      d.DepositCode = "TD1";
      d.TransDate = "20080301";
      d.DepType = "C";
      d.Deposit = rt::Currency::fromInt(10000);
      std::ofstream(data / "Growth.Dep", std::ios::binary) << d.write();
      const fs::path values = root / "pfvals";
      fs::create_directories(values);
      std::ofstream file(values / "05Mar01.mv", std::ios::binary);
      for (int i = 0; i < kRows; ++i) file << code(i) << "," << price(i) << "\r\n";
    });
  }
  // Runs `steps` once the modal window that the next action opens is up.
  void whenModal(std::function<void()> steps) {
    QTimer::singleShot(300, [this, steps] { host.dispatch(steps); });
  }
  // Opens the market value file from the Market Values menu, prints the list through its print
  // dialog and closes the window; checks every price and heading on the way.
  void printPrices();
};

TEST_F(MarketPricesPrint, EditMarketValueFileThenPrint) {
  selectFirstPortfolio();
  printPrices();
}

// A printout follows no other's colours: printed after a report whose last strokes were the
// grey of its grid lines, the list is black, its heading bold and its rows plain.
TEST_F(MarketPricesPrint, PrintedAfterAReportTheListIsBlack) {
  selectFirstPortfolio();
  // The report's period dialog answered with its OK: all transactions.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [this] {
    if (auto* f = app.find<reports::FinYear>(); f && f->visible())
      host.dispatch([f] { ui::input::click(f->Command1); });
  });
  answer.start(30);
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuIBDep); });
  qttest::settle(600);
  answer.stop();
  auto* deposits = app.find<property::Deposits>();
  ASSERT_TRUE(deposits);
  host.printerDevice()->setPdfFile(QString::fromStdString((home / "deposits.pdf").string()));
  ASSERT_TRUE(printAnsweringEnter(deposits->mPrint));
  host.dispatch([&] { ui::input::choose(deposits->mExit); });
  qttest::settle(300);

  host.printerDevice()->setPdfFile(pdf);
  printPrices();
  const apptest::PdfText text = apptest::readPdf(pdf);
  const QImage page = apptest::pdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  for (const QString& word : {QStringLiteral("Code"), QStringLiteral("05Mar01"),
                              QString::fromStdString(code(0)), QString::fromStdString(price(7))}) {
    const qsizetype at = text.words.indexOf(word);
    ASSERT_GE(at, 0) << word.toStdString();
    EXPECT_LT(apptest::inkOf(page, text.wordBoxes[static_cast<std::size_t>(at)]), 64)
        << word.toStdString() << " is not printed in black";
  }
  const QStringList fonts = apptest::pdfFonts(pdf);
  EXPECT_EQ(fonts.filter(QStringLiteral("Bold")).size(), 1) << fonts.join(' ').toStdString();
  EXPECT_EQ(fonts.size(), 2) << fonts.join(' ').toStdString();
}

void MarketPricesPrint::printPrices() {
  whenModal([this] {
    auto* open = app.find<marketvalues::OpenZerb>();
    ASSERT_TRUE(open);
    for (int i = 0; i < open->File1.listCount(); ++i)
      if (open->File1.List(i) == "05Mar01.mv") ui::input::clickItem(open->File1, i);
    ui::input::click(open->Command1);
  });
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnTMV); });
  qttest::settle(100);
  auto* prices = app.find<marketvalues::MPrice>();
  ASSERT_TRUE(prices);
  EXPECT_EQ(prices->caption(), "Market Prices 05Mar01");
  EXPECT_EQ(prices->SS1.maxRow(), kRows);

  whenModal([this] {
    auto* dialog = app.find<reports::PrintZerb>();
    ASSERT_TRUE(dialog);
    ui::input::click(dialog->Command1);
  });
  host.dispatch([&] { ui::input::choose(prices->mvPrint); });
  qttest::settle(100);
  ASSERT_GE(host.printerDevice()->pagesPrinted(), 1);

  const QStringList words = apptest::readPdf(pdf).words;
  for (int i = 0; i < kRows; ++i) {
    EXPECT_TRUE(words.contains(QString::fromStdString(code(i)))) << code(i);
    EXPECT_TRUE(words.contains(QString::fromStdString(price(i)))) << price(i);
  }
  EXPECT_TRUE(words.contains(QStringLiteral("05Mar01")));
  EXPECT_EQ(words.count(QStringLiteral("Page")), host.printerDevice()->pagesPrinted());
  EXPECT_EQ(words.count(QStringLiteral("Code")), 2 * host.printerDevice()->pagesPrinted());

  // Closing saves nothing unchanged and gives the menus back.
  host.dispatch([&] { ui::input::choose(prices->mvCMPrices); });
  qttest::settle(100);
  EXPECT_FALSE(app.find<marketvalues::MPrice>());
}

}  // namespace
