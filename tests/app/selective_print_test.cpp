// The selective lists in the real program, offscreen: each opens from its menu under
// Transactions > Selective Transactions (Equities), the Date Order list after "Trans History"
// is given a period; its dividends print through the grid's own printing to a PDF read back
// with pdftotext, the whole list or only the rows selected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "core/records.h"
#include "platform/ui/input.h"
#include "selective/datalstx_window.h"
#include "selective/thtype.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

// Builds a small portfolio of one purchase and three dividends, then works the lists through menu
// choices and clicks, checking both the grid on screen and the words that reach paper. The record
// builders return the raw bytes the fixture writes into the data folder. Its helpers then carry
// each test: one makes a menu choice and waits until its effects have settled, one looks up the
// open list afresh, and one prints that list and returns the words read back. A portfolio must be
// selected before a list is opened.
std::string dividend(const char* code, const char* date, int franked) {
  core::DividendRecord d;
  d.Code = code;
  d.DivDate = date;
  d.DivType = "D";
  d.Franked = rt::Currency::fromInt(franked);
  d.BankNo = "001";
  return d.write();
}

std::string lot() {
  core::TradingRecord r;
  r.Code = "ABC";
  r.TransType = "B";
  r.BuyDate = "20010301";
  r.Units = rt::Currency::fromInt(100);
  r.BuyTotal = rt::Currency::fromInt(183);
  return r.write();
}

class SelectivePrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    // The dates are chosen around the period 1/7/01 to 30/6/02: ABC and BHP fall inside it and CBA
    // falls one day after its end. The period's total is therefore 128 + 64 = 192, where counting
    // CBA would give 224.
    start("selective", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary) << lot();
      std::ofstream(data / "Smith.Div", std::ios::binary)
          << dividend("ABC", "20010705", 128) << dividend("BHP", "20011231", 64)
          << dividend("CBA", "20020701", 32);
    });
  }
  // Searches on every call rather than keeping a pointer, so it gives null once the list is
  // closed; the tests use that to check closing as well as opening.
  selective::DataLstX* list() { return app.find<selective::DataLstX>(); }
  void choose(ui::Menu& m) {
    host.dispatch([&] { ui::input::choose(m); });
    qttest::settle(200);
    host.flush();
  }
  // Needs an open list. The device gets its file before the print command runs, and a different
  // name for each printout keeps a later check from reading an earlier PDF.
  QStringList printed(const std::string& name) {
    pdf = QString::fromStdString((home / (name + ".pdf")).string());
    host.printerDevice()->setPdfFile(pdf);
    EXPECT_TRUE(printAnsweringEnter(list()->dlPrint)) << name;
    EXPECT_TRUE(fs::exists(pdf.toStdString())) << name;
    return apptest::readPdf(pdf).words;
  }
};

TEST_F(SelectivePrint, EachListOpensFromItsMenu) {
  selectFirstPortfolio();
  auto& main = *app.find<shell::Main>();
  const struct {
    ui::Menu* item;
    const char* title;
  } cases[] = {{&main.mnuTransHist, "TRADING TRANSACTIONS - Code/Date order"},
               {&main.mnuTransBrok, "TRADING TRANSACTIONS - by Broker"}};
  for (const auto& c : cases) {
    choose(*c.item);
    ASSERT_TRUE(list()) << c.title;
    EXPECT_TRUE(list()->visible());
    EXPECT_EQ(list()->Label7.caption(), c.title);
    // The second grid holds the dividends, and its row 2 shows the first one, 128 franked, even
    // while the title names the trading transactions.
    EXPECT_EQ(list()->SS1[1].textRC(2, 5), "128.00");
    // The list is closed before the next case, since the lookup goes by type alone and would
    // accept a window left over from this one.
    choose(list()->dlExit);
    EXPECT_FALSE(list());
  }
}

TEST_F(SelectivePrint, ADatedListPrintsItsPeriodAndTheSelectedRows) {
  selectFirstPortfolio();
  choose(app.find<shell::Main>()->mnuTransDate);
  auto* dialog = app.find<selective::THType>();
  ASSERT_TRUE(dialog);
  host.dispatch([&] {
    ui::input::click(dialog->Check1);
    // Each box is emptied before typing, so the typed date does not depend on what the dialog put
    // there.
    dialog->Text1.setText("");
    ui::input::type(dialog->Text1, "1/7/01");
    dialog->Text2.setText("");
    ui::input::type(dialog->Text2, "30/6/02");
    ui::input::click(dialog->Command1);
  });
  qttest::settle(300);
  host.flush();
  ASSERT_TRUE(list());
  EXPECT_EQ(list()->Label7.caption(), "TRADING TRANSACTIONS - Date sequence");
  choose(list()->dlShowDivs);
  EXPECT_EQ(list()->Label7.caption(), "DIVIDEND TRANSACTIONS - Date sequence");

  QStringList words = printed("dated");
  for (const char* word :
       {"Smith", "DIVIDEND", "TRANSACTIONS", "sequence", "1/7/01", "to", "30/6/02", "Item", "ABC",
        "5/7/01", "128.00", "BHP", "64.00", "TOTALS", "192.00"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  EXPECT_FALSE(words.contains(QStringLiteral("CBA")));  // after the period

  // Rows 2 and 3 selected: only they print.
  host.dispatch([&] { list()->SS1[1].SetSelection(2, 2, 3, 3); });
  words = printed("dated-rows");
  for (const char* word : {"Smith", "ABC", "BHP", "128.00"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  // The column headings and the totals row lie outside the selection and so drop out, while the
  // portfolio's name still prints.
  for (const char* word : {"Item", "TOTALS", "192.00"})
    EXPECT_FALSE(words.contains(QString::fromLatin1(word))) << word;
  choose(list()->dlExit);
}

}  // namespace
