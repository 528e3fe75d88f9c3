// The property list, the deposits report and the annual property summary in the real program,
// offscreen: opened from Transaction Lists (F6), from Reports > Interest Bearing Deposits and
// from Reports > Property Report (for the quarter and the annual summary), pictured, printed
// through their print dialogs to a PDF read back with pdftotext, and saved as workbooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/headings_whole.h"
#include "app/pdf_printout.h"
#include "app/workbook_cells.h"
#include "core/records.h"
#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "platform/qt/form_view.h"
#include "platform/ui/input.h"
#include "property/list_window.h"
#include "services/boxes.h"
#include "shell/main_window.h"
#include "txnlist/chooser.h"

namespace fs = std::filesystem;

namespace {

// The amounts default to none, so a row states just what it is about: the "R" row of P1 carries
// 1500 as income and 0 elsewhere. The code comes last and defaults to P1, which means a row for P2
// has to spell out expenses and details as well.
std::string property(const char* type, const std::string& date, int purchase, int loan, int income,
                     int expenses = 0, const char* details = "", const char* code = "P1") {
  core::PropertyRecord p;
  p.Details = details;
  p.Expenses = rt::Currency::fromInt(expenses);
  p.Status = " ";
  p.PropertyCode = code;
  p.TransDate = date;
  p.ProType = type;
  p.Purchase = rt::Currency::fromInt(purchase);
  p.Loan = rt::Currency::fromInt(loan);
  p.Income = rt::Currency::fromInt(income);
  p.FormatMark = "8";
  return p.write();
}

// The type follows from the amount: 10000 gives "C", and an amount of 0 gives "I", a row that
// carries interest alone.
std::string deposit(const char* date, int amount, int interest) {
  core::DepositRecord d;
  d.Status = " ";
  d.DepositCode = "TD1";
  d.TransDate = date;
  d.DepType = amount ? "C" : "I";
  d.Deposit = rt::Currency::fromInt(amount);
  d.Interest = rt::Currency::fromInt(interest);
  d.FormatMark = "8";
  return d.write();
}

// Gives a code its readable name. Property and deposit codes share the one file, which is where
// the "Smith Street" and "Term Deposit" seen in the grids come from.
std::string misc(const char* code, const char* name) {
  core::MisCodeRecord m;
  m.Code = code;
  m.Name = name;
  return m.write();
}

class PropertyPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("property", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary);
      // P1 has fixed dates, which suit the list of all transactions. P2 is dated from year(), so
      // that its income and expense stay inside the year the reports are asked for, whenever the
      // test runs: with year() 2023 they fall in August 2022 and May 2023, both in the year ended
      // 30 June 2023.
      std::ofstream(data / "Smith.Pro", std::ios::binary)
          << property("A", "20070701", 300000, 200000, 0) << property("R", "20070801", 0, 0, 1500)
          << property("R", std::to_string(year() - 1) + "0815", 0, 0, 1000, 0, "", "P2")
          << property("E", std::to_string(year()) + "0515", 0, 0, 0, 400, "Rates", "P2");
      std::ofstream(data / "Smith.Dep", std::ios::binary)
          << deposit("20070301", 10000, 0) << deposit("20071231", 0, 260);
      std::ofstream(data / "MisCodes.DAT", std::ios::binary)
          << misc("P1", "Smith Street") << misc("TD1", "Term Deposit") << misc("P2", "Jones Road");
    });
  }
  // The third year the report-year dialog lists: its last 30 June before today's.
  static int year() {
    // It has to be static, since the lambda in SetUp that calls it captures nothing. From July on
    // the count starts one year later: March 2025 gives 2025 + 0 - 2 = 2023, August 2025 gives
    // 2025 + 1 - 2 = 2024.
    const rt::Date today = rt::today();
    return today.year() + (today.month() > 6 ? 1 : 0) - 2;
  }
  // Answers what comes up on the way, as a person would: the period dialog's OK (all
  // transactions), the workbook saved in the home folder, the "SAVED" notice left to go.
  void answering(const std::function<void()>& action) {
    // The action may open a modal window and not return until that is closed, so the answers must
    // come from a timer that keeps firing in the nested event loop. It has to be started before
    // the dispatch.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [this] {
      // A message box is looked for first, and Enter closes it before anything else is tried in
      // that tick. Its text is kept in `said`, which lets a test fail on a message nobody
      // expected.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said << box->text();
        QTest::keyClick(box, Qt::Key_Return);
        return;
      }
      // The find gives null when no such window exists, hence the check before asking whether it
      // is visible. At most one window is answered per tick; the next one waits for a later tick.
      auto visible = [](ui::Form* f) { return f && f->visible(); };
      if (auto* q = app.find<reports::ReportQtr>(); visible(q)) {
        host.dispatch([q] {
          ui::input::clickItem(q->List1, 0);
          ui::input::click(q->Command1[0]);
        });
      } else if (auto* f = app.find<reports::FinYear>(); visible(f)) {
        host.dispatch([f] { ui::input::click(f->Command1); });
      } else if (auto* n = app.find<services::RecSav>(); visible(n)) {
        // Ticks the notice's own timer by hand instead of waiting for it to run out.
        host.dispatch([n] { n->Timer1.Tick(); });
      } else if (auto* x = app.find<reports::SaveExl>(); visible(x)) {
        host.dispatch([this, x] {
          // The folder must be set before the click, as workbook() looks for the saved file in the
          // home folder.
          x->Dir1.setPath(home.string());
          ui::input::click(x->Command1);
        });
      }
    });
    answer.start(30);
    host.dispatch(action);
    // The timer keeps running for this while, so windows that come up after the action has
    // returned are answered too.
    qttest::settle(900);
    answer.stop();
    host.flush();
  }
  // The platform name is part of the file name, so runs on different Qt platforms keep their
  // pictures apart. A failed ASSERT leaves just this helper; the calling test carries on.
  void picture(ui::Form& form, const char* name) {
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('-') +
                         QGuiApplication::platformName() + QStringLiteral(".png");
    ASSERT_TRUE(host.view(form));
    ASSERT_TRUE(host.view(form)->window()->grab().save(file, "PNG"));
  }
  // Leaves `pdf` pointing at the new file, which a caller may go on to use. The checks are EXPECTs
  // because a fatal assertion cannot be used in a function that returns a value.
  QStringList printed(ui::Menu& print, const std::string& name) {
    pdf = QString::fromStdString((home / (name + ".pdf")).string());
    host.printerDevice()->setPdfFile(pdf);
    EXPECT_TRUE(printAnsweringEnter(print)) << name;
    EXPECT_TRUE(fs::exists(pdf.toStdString())) << name;
    return apptest::readPdf(pdf).words;
  }
  void workbook(ui::Menu& excel, const char* name) {
    answering([&] { ui::input::choose(excel); });
    const fs::path book = home / name;
    ASSERT_TRUE(fs::exists(book)) << book;
    std::ifstream in(book, std::ios::binary);
    std::string head(2, '\0');
    in.read(head.data(), 2);
    EXPECT_EQ(head, "PK");  // a workbook is a zip package
  }
  // A property report from the Reports menu for the third year listed (the quarterly one
  // answered with its first quarter while it loads).
  property::Property* propertyReport(ui::Menu& menu) {
    host.dispatch([&] { ui::input::choose(menu); });
    qttest::settle(500);
    auto* dialog = app.find<reports::ReportYear>();
    // No ASSERT is possible in a function with a result, so a missing dialog is recorded here and
    // null handed back for the caller to assert on.
    EXPECT_TRUE(dialog);
    if (!dialog) return nullptr;
    // Ties year() to the dialog's own list: if the two disagreed, the P2 rows would lie outside
    // the year chosen below.
    EXPECT_EQ(dialog->List1.List(2), "30/6/" + std::to_string(year()));
    // For the quarterly report the click brings up the quarter dialog, which the timer in
    // answering() deals with.
    answering([&] {
      ui::input::clickItem(dialog->List1, 2);
      ui::input::click(dialog->Command1[0]);
    });
    return app.find<property::Property>();
  }
  // Collects over all answering() calls of one test; each test gets a new fixture and so starts
  // with it empty.
  QStringList said;
};

TEST_F(PropertyPrint, ThePropertyListFromTransactionLists) {
  selectFirstPortfolio();
  auto* main = app.find<shell::Main>();
  answering([&] { ui::input::choose(main->mnuTransList); });
  auto* chooser = app.find<txnlist::TLType>();
  ASSERT_TRUE(chooser);
  answering([&] {
    ui::input::click(chooser->Option3);
    ui::input::click(chooser->Command1);
  });
  auto* w = app.find<property::Property>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), " PROPERTY TRANSACTIONS");
  EXPECT_EQ(w->SS1.textRC(3, 5), "Smith Street");
  // P1 has two rows in the data, and its totals row follows them in the grid.
  EXPECT_EQ(w->SS1.textRC(7, 5), "Totals P1");
  for (const std::string& cut : apptest::headingsCut(host, w->SS1)) ADD_FAILURE() << cut;
  picture(*w, "property-list");
  const QStringList words = printed(w->mPrint, "property-list");
  for (const char* word :
       {"Smith", "PROPERTY", "TRANSACTIONS", "Street", "300000.00", "1500.00", "OVERALL"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  workbook(w->mExcel, "PRTR.XLS");
  // The workbook says what its columns are: the list's headings, then its rows.
  auto cells = apptest::workbookCells(home / "PRTR.XLS");
  const std::pair<const char*, const char*> shown[] = {
      {"A1", "Item"}, {"B1", "Code"}, {"E1", "Details"}, {"H1", "Loan Amt"}, {"L1", "Net Income"}};
  for (const auto& [ref, text] : shown) EXPECT_EQ(cells[ref], text) << ref;
  // The headings take up the workbook's first row, so the grid's rows sit one lower: row 3, column
  // 5 of the grid is E4 here.
  EXPECT_EQ(cells["E4"], "Smith Street");
  host.dispatch([&] { ui::input::choose(w->mExit); });
  qttest::settle(300);
  EXPECT_FALSE(app.find<property::Property>());
  EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
}

TEST_F(PropertyPrint, TheDepositsReportFromTheReportsMenu) {
  selectFirstPortfolio();
  auto* main = app.find<shell::Main>();
  // The period dialog is answered with all transactions, so both deposit rows count, whatever
  // today's date is.
  answering([&] { ui::input::choose(main->mnuIBDep); });
  auto* w = app.find<property::Deposits>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), " INTEREST BEARING DEPOSIT REPORT");
  EXPECT_EQ(w->SS1.textRC(2, 5), "Term Deposit");
  // 10000 deposited plus 260 interest; the run of spaces is part of the cell's text.
  EXPECT_EQ(w->SS1.textRC(5, 5), "Totals TD1       10260.00");
  for (const std::string& cut : apptest::headingsCut(host, w->SS1)) ADD_FAILURE() << cut;
  picture(*w, "deposits-report");
  const QStringList words = printed(w->mPrint, "deposits-report");
  for (const char* word :
       {"Smith", "INTEREST", "BEARING", "Term", "10000.00", "260.00", "10260.00"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  workbook(w->mExcel, "DepRP.XLS");
  host.dispatch([&] { ui::input::choose(w->mExit); });
  qttest::settle(300);
  EXPECT_FALSE(app.find<property::Deposits>());
}

TEST_F(PropertyPrint, TheAnnualSummaryFromTheReportsMenu) {
  selectFirstPortfolio();
  auto* w = propertyReport(app.find<shell::Main>()->mnProA);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(),
            "ANNUAL PROPERTY REPORT for year ended 30 JUNE " + std::to_string(year()));
  EXPECT_EQ(w->SS1.textRC(3, 1), "Jones Road");
  EXPECT_EQ(w->SS1.textRC(5, 2), "1000.00");
  // An expense is shown under its details text, here the "Rates" given in SetUp.
  EXPECT_EQ(w->SS1.textRC(7, 1), "Rates");
  // The net for P2: 1000 income less 400 expenses.
  EXPECT_EQ(w->SS1.textRC(9, 2), "600.00");
  picture(*w, "property-annual");
  const QStringList words = printed(w->mPrint, "property-annual");
  for (const char* word :
       {"Smith", "ANNUAL", "PROPERTY", "Jones", "Rates", "1000.00", "600.00", "Overall"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  workbook(w->mExcel, "PRRP.XLS");
  host.dispatch([&] { ui::input::choose(w->mExit); });
  qttest::settle(300);
  EXPECT_FALSE(app.find<property::Property>());
  EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
}

TEST_F(PropertyPrint, TheQuarterlyReportFromTheReportsMenu) {
  selectFirstPortfolio();
  // The quarter is asked while the window loads: answered from the timer, its first quarter.
  auto* w = propertyReport(app.find<shell::Main>()->mnuProQ);
  ASSERT_TRUE(w);
  // The first quarter of a year ended in June lies in the calendar year before: with year() 2023
  // the caption says 30 SEPTEMBER 2022. P2's August income falls in it, its May expense does not.
  EXPECT_EQ(w->caption(),
            " PROPERTY REPORT for quarter ended 30 SEPTEMBER " + std::to_string(year() - 1));
  EXPECT_EQ(w->SS1.textRC(2, 2), "Jones Road");
  EXPECT_EQ(w->SS1.textRC(4, 3), "1000.00");
  picture(*w, "property-quarter");
  const QStringList words = printed(w->mPrint, "property-quarter");
  for (const char* word : {"Smith", "PROPERTY", "SEPTEMBER", "Jones", "Rent", "1000.00", "Overall"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  workbook(w->mExcel, "PRRP.XLS");
  host.dispatch([&] { ui::input::choose(w->mExit); });
  qttest::settle(300);
  EXPECT_FALSE(app.find<property::Property>());
  EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
}

// Each print starts from its own settings: the annual summary printed after the quarterly
// report (whose last strokes are the grey of its grid lines) and a workbook saved from it has
// its page heading and rows in black, the heading in bold, as the first print of a session
// has. Its print dialog offers a file of its own name beside the quarterly's, not the
// quarterly's file.
TEST_F(PropertyPrint, AReportPrintedAfterAnotherKeepsItsHeadingBlackAndItsOwnName) {
  selectFirstPortfolio();
  auto* main = app.find<shell::Main>();
  auto* quarter = propertyReport(main->mnuProQ);
  ASSERT_TRUE(quarter);
  // The words are not needed here; the call is made for the print itself and for leaving `pdf` at
  // the quarterly's file, which is read back below.
  printed(quarter->mPrint, "first-quarter");
  workbook(quarter->mExcel, "PRRP.XLS");
  host.dispatch([&] { ui::input::choose(quarter->mExit); });
  qttest::settle(300);
  ASSERT_FALSE(app.find<property::Property>());

  auto* annual = propertyReport(main->mnProA);
  ASSERT_TRUE(annual);
  const fs::path quarterFile = pdf.toStdString();
  // Taken before the second print, so that a change in size would show the annual report had gone
  // into the quarterly's file.
  const auto quarterSize = fs::file_size(quarterFile);
  // No file is set on the printer this time: the name has to come from what the dialog offers, and
  // `pdf` is moved to the expected place only afterwards.
  ASSERT_TRUE(printAnsweringEnter(annual->mPrint));
  pdf = QString::fromStdString((home / (annual->caption() + ".pdf")).string());
  ASSERT_TRUE(fs::exists(pdf.toStdString())) << "the dialog did not offer the report's own name";
  EXPECT_EQ(fs::file_size(quarterFile), quarterSize);
  const apptest::PdfText text = apptest::readPdf(pdf);
  const QImage page = apptest::pdfPage(pdf);
  // On an empty picture inkOf() would look at no dots and return 255, which would read as a colour
  // fault instead of a missing page.
  ASSERT_FALSE(page.isNull());
  for (const char* word : {"Smith", "ANNUAL", "Jones", "Rates", "1000.00"}) {
    // Words and boxes run in parallel, so the index of a word's first occurrence also finds its
    // box.
    const qsizetype at = text.words.indexOf(QString::fromLatin1(word));
    ASSERT_GE(at, 0) << word;
    // Black gives 0 and the grid grey 192, so 64 leaves room for smoothed edges and still tells
    // them apart.
    EXPECT_LT(apptest::inkOf(page, text.wordBoxes[static_cast<std::size_t>(at)]), 64)
        << word << " is not printed in black";
  }
  const QStringList fonts = apptest::pdfFonts(pdf);
  EXPECT_TRUE(fonts.filter(QStringLiteral("Bold")).size() > 0) << fonts.join(' ').toStdString();
  host.dispatch([&] { ui::input::choose(annual->mExit); });
  qttest::settle(300);
  EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
}

}  // namespace
