// The split or journal entry in the real program, offscreen: the cash book's "Make Split or
// Journal Entry" opens it over the cash book (a picture kept for a person to look at); a
// journal typed with keys and clicks on its widgets reaches the pending list through Add Entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "cashbook/coa_window.h"
#include "cashbook/glentry_window.h"
#include "cashbook/glsplit_window.h"
#include "platform/qt/form_view.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/host.h"
#include "platform/qt/widgets.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

// Drives the journal window through its Qt widgets with mouse and key events, where a plain
// ui::input call would go past them. The helpers turn a form's control into its widget; the
// results are then read back from the controls themselves.
class CashBookJournal : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    moreSettings = "[QELDefault]\r\nCashBook=True\r\n";
    start("journal", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary);
      // The journal uses 601 and 101. Their names here are what the grid must fill in beside the
      // typed numbers.
      std::ofstream(data / "Smith.Coa", std::ios::binary)
          << "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n600,H,Expenses\r\n"
             "601,E,Bank Fees\r\n610,E,Office Expenses\r\n";
    });
  }
  // Gives null when the form has no view or the control's widget is not a W, so callers check the
  // result before using it.
  template <class W>
  W* widget(ui::Form& f, ui::Control& c) {
    auto* v = host.view(f);
    return v ? qobject_cast<W*>(v->widget(c)) : nullptr;
  }
  void clickButton(ui::Form& f, ui::Control& c) {
    auto* button = widget<QPushButton>(f, c);
    // This leaves only the helper, so after a missing button the test still runs on to its own
    // checks.
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    qttest::settle(50);
  }
  // A cell clicked and typed into, the edit finished with Enter.
  void typeIntoCell(qtview::GridView* grid, int row, int col, const char* text) {
    // Rows and columns count from 1, as in textRC, while the model counts from 0: cell (1, 3) is
    // index (0, 2). The rectangle is in the viewport's coordinates, which is why the click goes to
    // the viewport. The cell must be in sight for the click to reach it.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(grid, QString::fromLatin1(text));
    QTest::keyClick(grid, Qt::Key_Return);
    qttest::settle(20);
  }
};

TEST_F(CashBookJournal, OpensOverTheCashBookAndAddsItsLinesToThePendingList) {
  selectFirstPortfolio();
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuGenLed); });
  qttest::settle(300);
  host.flush();
  auto* entry = app.find<cashbook::GLEntry>();
  ASSERT_TRUE(entry);
  clickButton(*entry, entry->Command2);
  host.flush();
  auto* split = app.find<cashbook::GLSplit>();
  ASSERT_TRUE(split);
  EXPECT_TRUE(split->visible());
  EXPECT_EQ(split->caption(), "Split or Journal Entry ");
  // At the chart's right edge, to the pixel the window stands on.
  EXPECT_NEAR(split->left(), app.find<cashbook::COA>()->width(), 15);

  auto* date = widget<QLineEdit>(*split, split->jeText1[0]);
  auto* reference = widget<QLineEdit>(*split, split->jeText1[1]);
  auto* grid = widget<qtview::GridView>(*split, split->SS6);
  ASSERT_TRUE(date && reference && grid);
  QTest::mouseClick(date, Qt::LeftButton);
  QTest::keyClicks(date, QStringLiteral("15/03/2008"));
  // Leaving the field is what rewrites the date in its short form, so the text is checked only
  // after Tab.
  QTest::keyClick(date, Qt::Key_Tab);
  qttest::settle(20);
  EXPECT_EQ(split->jeText1[0].text(), "15/3/08");
  QTest::keyClicks(reference, QStringLiteral("J1"));
  QTest::keyClick(reference, Qt::Key_Return);  // on as Tab, into the grid
  qttest::settle(20);
  EXPECT_EQ(app.activeControl(), &split->SS6);

  // Column 1 takes the account, 3 the debit, 4 the credit and 5 the particulars; column 2 is left
  // for the program to fill. The journal is 100 to 601 against 100 from 101, so the two totals in
  // SS4 agree.
  typeIntoCell(grid, 1, 1, "601");
  typeIntoCell(grid, 1, 3, "100");
  typeIntoCell(grid, 1, 5, "Fees");
  typeIntoCell(grid, 2, 1, "101");
  typeIntoCell(grid, 2, 4, "100");
  host.flush();
  EXPECT_EQ(split->SS6.textRC(1, 2), "Bank Fees");
  EXPECT_EQ(split->SS6.textRC(2, 2), "Cheque Account");
  EXPECT_EQ(split->SS4.textRC(1, 3), "100.00");
  EXPECT_EQ(split->SS4.textRC(1, 4), "100.00");

  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/cash-book-journal-") +
                       QGuiApplication::platformName() + QStringLiteral(".png");
  // Taken before Add Entry, which unloads the journal window.
  EXPECT_TRUE(host.mainWindow()->grab().save(file, "PNG")) << file.toStdString();

  clickButton(*split, split->jeCommand2[0]);
  host.flush();
  // From here split must not be used; the remaining checks read the cash book's own window.
  EXPECT_FALSE(app.loaded<cashbook::GLSplit>());
  // Each journal line becomes a pending row with its account on one side and 0 on the other: row 1
  // has debit 601 and credit 0, row 2 debit 0 and credit 101.
  EXPECT_EQ(entry->SS1.textRC(1, 3), "100");
  EXPECT_EQ(entry->SS1.textRC(1, 4), "601");
  EXPECT_EQ(entry->SS1.textRC(1, 5), "0");
  EXPECT_EQ(entry->SS1.textRC(2, 4), "0");
  EXPECT_EQ(entry->SS1.textRC(2, 5), "101");
  // Only the debit side is summed, 100.00 and not 200.00 over both rows.
  EXPECT_EQ(entry->Label4[0].caption(), "Dr   100.00");
  EXPECT_TRUE(entry->Command1[2].enabled());
}

}  // namespace
