// The cash book in the real program, offscreen: Transactions > Cash Book opens it with the
// chart of accounts beside it (a picture kept for a person to look at), and its transaction
// list is printed through the grid's own printing to a PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/headings_whole.h"
#include "app/pdf_printout.h"
#include "cashbook/coa_window.h"
#include "cashbook/glentry_window.h"
#include "core/records.h"
#include "framework/period_dialogs.h"
#include "platform/qt/host.h"
#include "platform/qt/widgets.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

// One cash book line as text, with the reference and particulars the same in every line. An entry
// needs two calls, with account and contra swapped and the signs reversed, as SetUp makes them for
// 101 and 610.
std::string line(std::int32_t account, const char* date, double amount, double balance,
                 std::int32_t contra) {
  core::CashBookLine l;
  l.Account = account;
  l.TransDate = date;
  l.Reference = "100";
  l.Amount = rt::Currency::fromDouble(amount);
  l.Balance = rt::Currency::fromDouble(balance);
  l.Particulars = "Stationery";
  l.ContraAccount = contra;
  return l.write();
}

class CashBookPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    moreSettings = "[QELDefault]\r\nCashBook=True\r\n";
    start("cashbook", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary);
      std::ofstream(data / "Smith.Coa", std::ios::binary)
          << "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n"
             "610,E,Office Expenses\r\n";
      // Each account has this one line only, so its balance equals its amount: 25.50 for 101 and
      // -25.50 for 610.
      std::ofstream(data / "Smith.CB", std::ios::binary)
          << line(101, "20080701", 25.5, 25.5, 610) << line(610, "20080701", -25.5, -25.5, 101);
    });
  }
};

// Opens the cash book, switches it to the transaction list and prints that. The order matters: the
// list must be in view before its headings are measured and the print command is chosen.
TEST_F(CashBookPrint, OpensBesideItsChartAndPrintsItsTransactionList) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuGenLed); });
  qttest::settle(300);
  host.flush();
  auto* entry = app.find<cashbook::GLEntry>();
  auto* chart = app.find<cashbook::COA>();
  ASSERT_TRUE(entry);
  ASSERT_TRUE(chart);
  EXPECT_TRUE(entry->visible());
  EXPECT_TRUE(chart->visible());
  EXPECT_EQ(chart->SS2.textRC(2, 3), "Cheque Account");
  // Allows 30 twips, two pixels at 15 twips each, of overlap with the chart.
  EXPECT_GE(entry->left(), chart->width() - 30);

  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/cash-book-") + QGuiApplication::platformName() +
                       QStringLiteral(".png");
  EXPECT_TRUE(host.mainWindow()->grab().save(file, "PNG")) << file.toStdString();

  // The period dialog answered with OK: all transactions.
  QTimer answer;
  // The dialog is looked up at each tick and clicked only while visible, so ticks before it opens
  // or after it closes do nothing.
  QObject::connect(&answer, &QTimer::timeout, [this] {
    if (auto* f = app.find<reports::FinYear>(); f && f->visible())
      host.dispatch([f] { ui::input::click(f->Command1); });
  });
  // Started before the menu choice, so the dialog is answered even if that call waits for it.
  answer.start(30);
  host.dispatch([&] { ui::input::choose(entry->glTransactions); });
  qttest::settle(500);
  answer.stop();
  host.flush();
  // Stops here if the dialog was not answered, since the checks below all depend on this view.
  ASSERT_EQ(entry->view(), "Transactions");
  EXPECT_EQ(entry->SS3.textRC(1, 3), "Cheque Account");
  // Each heading cut short is reported as its own failure, and the test still goes on to print.
  for (const std::string& cut : apptest::headingsCut(host, entry->SS3)) ADD_FAILURE() << cut;

  ASSERT_TRUE(printAnsweringEnter(entry->glPrint));
  ASSERT_TRUE(fs::exists(pdf.toStdString()));
  const QStringList words = apptest::readPdf(pdf).words;
  // Whole words are compared, so "-25.50" on the page does not satisfy the check for "25.50"; both
  // sides of the entry have to be printed.
  for (const char* word : {"Smith", "Cash", "Transactions", "Cheque", "Overall", "-25.50", "25.50"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
}

}  // namespace
