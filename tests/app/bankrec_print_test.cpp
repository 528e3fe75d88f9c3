// The bank reconciliation in the real program, offscreen: Transactions > Bank Reconcilliation
// asks for the account through the cash book's bank picker, lists its lines, a tick is saved
// and the reconciliation report (a picture kept for a person to look at) is printed at once to
// a PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "cashbook/bankrec_window.h"
#include "cashbook/cbbanklist_window.h"
#include "core/records.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/widgets.h"
#include "platform/ui/input.h"
#include "services/boxes.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

std::string line(std::int32_t account, const char* date, const char* ref, double amount,
                 double balance, const char* particulars, std::int32_t contra) {
  core::CashBookLine l;
  l.Account = account;
  l.TransDate = date;
  l.Reference = ref;
  l.Amount = rt::Currency::fromDouble(amount);
  l.Balance = rt::Currency::fromDouble(balance);
  l.Particulars = particulars;
  l.ContraAccount = contra;
  return l.write();
}

std::string entry(const char* date, const char* ref, double amount, int debit, int credit,
                  const char* particulars) {
  core::AuditListEntry e;
  e.TransDate = date;
  e.Reference = ref;
  e.Amount = rt::Currency::fromDouble(amount);
  e.DebitAccount = rt::Currency::fromInt(debit);
  e.CreditAccount = rt::Currency::fromInt(credit);
  e.Particulars = particulars;
  return e.write();
}

class BankRecPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    moreSettings = "[QELDefault]\r\nCashBook=True\r\n";
    start("bankrec", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary);
      std::ofstream(data / "Smith.Coa", std::ios::binary)
          << "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n"
             "610,E,Office Expenses\r\n";
      std::ofstream(data / "Smith.CB", std::ios::binary)
          << line(101, "20080601", "dep1", 500, 500, "Deposit", 610)
          << line(101, "20080610", "15", -120.25, 379.75, "Stationery", 610)
          << line(610, "20080601", "dep1", -500, -500, "Deposit", 101)
          << line(610, "20080610", "15", 120.25, -379.75, "Stationery", 101);
      std::ofstream(data / "Smith.AL", std::ios::binary)
          << entry("20080601", "dep1", 500, 101, 610, "Deposit")
          << entry("20080610", "15", 120.25, 610, 101, "Stationery");
    });
  }
};

TEST_F(BankRecPrint, OpensFromItsMenuSavesATickAndPrintsItsReport) {
  selectFirstPortfolio();
  // The picker, modal, answered with OK on its first account.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [this] {
    if (auto* p = app.find<cashbook::CBBankList>(); p && p->visible())
      host.dispatch([p] { ui::input::click(p->Command1); });
  });
  answer.start(30);
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuBnkRec); });
  qttest::settle(300);
  answer.stop();
  host.flush();
  auto* w = app.find<cashbook::BankRecon>();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->visible());
  EXPECT_EQ(w->caption(), "Bank Reconcilliation - 101 Cheque Account");
  host.dispatch([&] {
    w->Text1.setText("");
    ui::input::type(w->Text1, "30/6/08\r");
  });
  qttest::settle(100);
  ASSERT_EQ(w->SS1.maxRow(), 2);
  EXPECT_EQ(w->SS1.textRC(2, 2), "-120.25");

  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/bank-reconciliation-") +
                       QGuiApplication::platformName() + QStringLiteral(".png");
  EXPECT_TRUE(host.mainWindow()->grab().save(file, "PNG")) << file.toStdString();

  // The deposit ticked and saved; the "SAVED" notice closes itself.
  host.dispatch([&] {
    w->SS1.doubleClickCell(1, 1);
    ui::input::click(w->Command1);
  });
  qttest::settle(1500);
  host.flush();
  ASSERT_TRUE(w->SS2.visible());
  // 379.75 + 120.25 (the cheque not ticked) = 500.00
  EXPECT_EQ(w->SS2.textRC(5, 4), "379.75 ");
  // The report opens at its top left cell, the title and column A's labels in sight, though
  // its active cell is the expected balance in the last column.
  auto* sheet = qobject_cast<QTableView*>(host.view(*w)->widget(w->SS2));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(sheet->verticalScrollBar()->value(), 0);
  const QString report = folder + QStringLiteral("/bank-reconciliation-report-") +
                         QGuiApplication::platformName() + QStringLiteral(".png");
  EXPECT_TRUE(host.mainWindow()->grab().save(report, "PNG")) << report.toStdString();

  host.dispatch([&] { ui::input::click(w->Command2); });
  qttest::settle(300);
  ASSERT_TRUE(fs::exists(pdf.toStdString()));
  const QStringList words = apptest::readPdf(pdf).words;
  for (const char* word : {"Smith", "Reconcilliation", "Reconciliation", "Report", "Cheque",
                           "Account", "379.75", "Stationery", "120.25", "500.00", "Expected"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  EXPECT_EQ(host.notice(), QStringLiteral("Printed to ") + pdf);

  // Printed again, asking nothing: the file chosen before stays as it was, and the report goes
  // beside it under its own name, which the program tells.
  const auto bytes = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string first = bytes(pdf.toStdString());
  host.dispatch([&] { ui::input::click(w->Command2); });
  qttest::settle(300);
  const fs::path beside = home / "Bank Reconcilliation - 101 Cheque Account.pdf";
  ASSERT_TRUE(fs::exists(beside)) << "the report went elsewhere";
  EXPECT_EQ(bytes(pdf.toStdString()), first) << "the earlier print was replaced";
  EXPECT_TRUE(apptest::readPdf(QString::fromStdString(beside.string())).words.contains("379.75"));
  EXPECT_EQ(host.notice(), QStringLiteral("Printed to ") + QString::fromStdString(beside.string()));
}

}  // namespace
