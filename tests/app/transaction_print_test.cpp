// The transaction report in the real program, offscreen: opened from Reports > Transaction
// Report for all transactions, printed through the grid's own printing to a PDF read back with
// pdftotext, re-laid as buys and sells, and saved as a workbook; a picture of it is kept in
// build/screenshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "core/records.h"
#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "platform/qt/form_view.h"
#include "platform/qt/widgets.h"
#include "platform/ui/input.h"
#include "reports/current/costatus.h"
#include "services/boxes.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

std::string lot(const char* code, const char* type, int units, const char* bought, int cost,
                const char* sold = "", int proceeds = 0) {
  core::TradingRecord r;
  r.Code = code;
  r.TransType = type;
  r.BuyDate = bought;
  r.BuyPrice = 2.5f;
  r.Units = rt::Currency::fromInt(units);
  r.BuyTotal = rt::Currency::fromInt(cost);
  r.SellDate = sold;
  r.SellPrice = rt::Currency::fromInt(3);
  r.SellTotal = rt::Currency::fromInt(proceeds);
  r.CertNo = "C77";
  return r.write();
}

std::string listed(const char* code, const char* name) {
  core::ASXCodeRecord r;
  r.Code = code;
  r.Name = name;
  return r.write();
}

class TransactionPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("transactions", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary)
          << lot("ABC", "S", 500, "20060201", 1000, "20070810", 1500)
          << lot("ABC", "B", 1000, "20070315", 2500) << lot("XYZ", "B", 100, "20070901", 250);
      std::ofstream(data / "ASXCodes.lst", std::ios::binary)
          << listed("ABC", "ABC LIMITED") << listed("XYZ", "XYZ MINING");
    });
  }
  // Answers what comes up: the period dialog with all transactions, message boxes with their
  // default button, the saved notice, and the workbook saved in the home folder.
  void answering(const std::function<void()>& action) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [this] {
      auto visible = [](ui::Form* f) { return f && f->visible(); };
      if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          QTest::keyClick(box, Qt::Key_Return);
          return;
        }
      }
      if (auto* f = app.find<reports::FinYear>(); visible(f)) {
        host.dispatch([f] { ui::input::click(f->Command1); });
      } else if (auto* n = app.find<services::RecSav>(); visible(n)) {
        host.dispatch([n] { n->Timer1.Tick(); });
      } else if (auto* x = app.find<reports::SaveExl>(); visible(x)) {
        host.dispatch([this, x] {
          x->Dir1.setPath(home.string());
          ui::input::click(x->Command1);
        });
      }
    });
    answer.start(30);
    host.dispatch(action);
    qttest::settle(900);
    answer.stop();
    host.flush();
  }
};

TEST_F(TransactionPrint, FromTheMenuPrintedReLaidAndSaved) {
  selectFirstPortfolio();
  answering([&] { ui::input::choose(app.find<shell::Main>()->mnuTR); });
  auto* w = app.find<reports::COStatus>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), "Transaction Report  - All Transactions");
  ASSERT_EQ(w->SS1.maxRow(), 6);
  // A picture of the report over the main window, for a person to look at.
  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  const QString shot = folder + QStringLiteral("/transaction-report-") +
                       QGuiApplication::platformName() + QStringLiteral(".png");
  qttest::settle(200);
  host.flush();
  ASSERT_TRUE(host.view(*w));
  EXPECT_TRUE(host.view(*w)->window()->grab().save(shot, "PNG")) << shot.toStdString();

  pdf = QString::fromStdString((home / "transactions.pdf").string());
  host.printerDevice()->setPdfFile(pdf);
  EXPECT_TRUE(printAnsweringEnter(w->csPSpec));
  ASSERT_TRUE(fs::exists(pdf.toStdString()));
  const QString text = apptest::readPdf(pdf).words.join(QLatin1Char(' '));
  // The heading line, then every row; the columns beyond the page's width follow on pages of
  // their own: the names are the codes list's 30 characters, blanks and all, so the code and
  // name fill the first page, and costs and GST (0 here) leave only the totals on the last.
  for (const char* words :
       {"Smith Transaction Report - All Transactions",
        "ASX Code Security ABC ABC LIMITED ABC ABC LIMITED ABC ABC LIMITED Total Holding XYZ XYZ "
        "MINING Total Holding",
        "Buy 1/2/06 C77 2.50 500 Sell 10/8/07 C77 3.00 500 Buy 15/3/07 C77 2.50 1000 1000 "
        "Buy 1/9/07 C77 2.50 100 100",
        "Costs GST Total 1000.00 1500.00 2500.00 250.00"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << "\n" << text.toStdString();

  host.dispatch([&] { ui::input::choose(w->csBS); });
  qttest::settle(300);
  EXPECT_EQ(w->SS1.textRC(4, 2), "Total BUYS");
  EXPECT_EQ(w->SS1.textRC(4, 10), "3750.00");

  answering([&] { ui::input::choose(w->csExcel); });
  const fs::path book = home / "Smith.XLS";
  ASSERT_TRUE(fs::exists(book)) << book;
  std::ifstream in(book, std::ios::binary);
  std::string head(2, '\0');
  in.read(head.data(), 2);
  EXPECT_EQ(head, "PK");
  host.dispatch([&] { ui::input::choose(w->csExit); });
  qttest::settle(300);
  EXPECT_FALSE(app.find<reports::COStatus>());
}

}  // namespace
