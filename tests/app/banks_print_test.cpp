// The simple bank ledgers in the real program, offscreen: File > Open > Bank Accounts List
// pictured and printed through its print dialog, then Show Account opening a bank's statement,
// pictured, printed without a dialog, both PDFs read back with pdftotext, and the statement
// saved as a workbook under its default name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "banks/banks_list_window.h"
#include "banks/banks_statement_window.h"
#include "core/records.h"
#include "framework/export.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/ui/input.h"
#include "services/boxes.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

// One bank list record as text. SetUp streams these back to back and adds nothing between them, so
// write() has to bring whatever separates them.
std::string account(const char* no, const char* name, const char* type) {
  core::BankListRecord b;
  b.AccountNo = no;
  b.AccountName = name;
  b.AccountType = type;
  return b.write();
}

// One statement item: money in goes in credit, money out in debit, and the other side is 0. No
// running balance is set here, though the test expects one on the statement.
std::string item(const char* date, const char* particulars, double debit, double credit) {
  core::BankItemRecord i;
  i.ItemDate = date;
  i.Particulars = particulars;
  i.Debit = rt::Currency::fromDouble(debit);
  i.Credit = rt::Currency::fromDouble(credit);
  return i.write();
}

class BanksPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    // The list is expected to show ten rows, as Banks=10 says, although only two accounts are
    // written below.
    moreSettings = "[QELBank]\r\nBankON=True\r\nLimitBanks=False\r\nBanks=10\r\n";
    start("banks", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary);
      std::ofstream(data / "Smith.BNK", std::ios::binary)
          << account("062-000 1234", "Everyday Cheque", "Cheque")
          << account("062-000 5678", "Online Saver", "Savings");
      // These items belong to the first account of Smith.BNK, the one the test opens. The second
      // cheque is larger than the 749.50 left, so the balance changes sign and both Cr and Dr have
      // to appear on paper.
      std::ofstream(data / "Smith.b1", std::ios::binary)
          << item("20080701", "Deposit", 0, 1000) << item("20080703", "Cheque 101", 250.5, 0)
          << item("20080705", "Cheque 102", 800, 0);
    });
  }
  // Saves a widget's picture as name.png, replacing that of an earlier run. The size check catches
  // a picture with next to nothing drawn in it. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  void picture(QWidget* w, const char* name) {
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    ASSERT_TRUE(w->grab().save(file, "PNG")) << file.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 3000) << name;
  }
  // Sends the next print to its own file in the home folder. The member pdf and the printer device
  // must change together, because the test looks for the output through pdf. With one name for
  // both prints, the statement's exists check would pass on the list's file.
  void printTo(const char* name) {
    pdf = QString::fromStdString((home / (std::string(name) + ".pdf")).string());
    host.printerDevice()->setPdfFile(pdf);
  }
};

TEST_F(BanksPrint, TheListAndAStatementFromTheMenu) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuBanklist); });
  qttest::settle(300);
  host.flush();
  auto* list = app.find<banks::BankList>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->visible());
  EXPECT_EQ(list->SS1.maxRow(), 10);
  EXPECT_EQ(list->SS1.textRC(2, 3), "Online Saver");
  picture(host.view(*list)->window(), "bank-accounts-list");

  printTo("BankList");
  ASSERT_TRUE(printAnsweringEnter(list->blPrint));
  ASSERT_TRUE(fs::exists(pdf.toStdString()));
  {
    // The words are compared whole, so a cell such as "062-000 1234" is looked for in two parts.
    const QStringList words = apptest::readPdf(pdf).words;
    // The list prints as the grid's own defaults give it: its cells, without headings.
    for (const char* word :
         {"1", "062-000", "1234", "Everyday", "Cheque", "Online", "Saver", "Savings", "10"})
      EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  }

  host.dispatch([&] {
    // The click makes row 1 the current one before the menu command opens its account; the caption
    // checked below confirms which bank came up.
    list->SS1.clickCell(1, 3);
    ui::input::choose(list->blOpen);
  });
  qttest::settle(300);
  host.flush();
  // The list has to be gone once the statement is open, so the pointer list must not be used from
  // here on.
  ASSERT_FALSE(app.find<banks::BankList>());
  auto* statement = app.find<banks::BankAC>();
  ASSERT_TRUE(statement);
  EXPECT_EQ(statement->caption(), "Bank No 1    A/c 062-000 1234     Everyday Cheque     Cheque");
  // 1000 in, 250.50 and 800 out: 1000.00 Cr, 749.50 Cr, -50.50 Dr.
  EXPECT_EQ(statement->SS1.textRC(3, 5), "-50.50");
  picture(host.view(*statement)->window(), "bank-statement");

  printTo("BankAC");
  host.dispatch([&] { ui::input::choose(statement->bmPrint); });
  qttest::settle(300);
  ASSERT_TRUE(fs::exists(pdf.toStdString()));
  {
    const QStringList words = apptest::readPdf(pdf).words;
    for (const char* word :
         {"Smith", "Bank", "A/c", "Everyday", "Date", "Particulars", "Debit", "Credit", "Balance",
          "1/7/08", "Deposit", "1000.00", "250.50", "749.50", "800.00", "-50.50", "Cr", "Dr"})
      EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(words.contains(QStringLiteral("Item")));  // no row headings on paper
  }

  // Saved as a workbook under its default name, the save window answered in the home folder.
  QTimer answer;
  // Both windows are looked up afresh at each tick, so a tick that finds neither does nothing. The
  // notice is dealt with first, by firing its own timer instead of waiting for it.
  QObject::connect(&answer, &QTimer::timeout, [this] {
    if (auto* n = app.find<services::RecSav>(); n && n->visible()) {
      host.dispatch([n] { n->Timer1.Tick(); });
      return;
    }
    auto* x = app.find<reports::SaveExl>();
    if (!x || !x->visible()) return;
    host.dispatch([this, x] {
      // The folder is set before the click, since the click saves into it.
      x->Dir1.setPath(home.string());
      ui::input::click(x->Command1);
    });
  });
  answer.start(30);
  host.dispatch([&] { ui::input::choose(statement->bmExcel); });
  qttest::settle(900);
  answer.stop();
  host.flush();
  const fs::path book = home / "Bank_1.XLS";
  ASSERT_TRUE(fs::exists(book)) << book;
  std::ifstream in(book, std::ios::binary);
  // Starts as two zero bytes, so an empty or unreadable file fails the comparison.
  std::string head(2, '\0');
  in.read(head.data(), 2);
  EXPECT_EQ(head, "PK");  // a workbook is a zip package

  host.dispatch([&] { ui::input::choose(statement->bmExit); });
  qttest::settle(300);
  EXPECT_FALSE(app.find<banks::BankAC>());
}

}  // namespace
