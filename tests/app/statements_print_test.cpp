// The three yearly statements of cash-book mode opened from the Reports menu in the real
// program, the year end 30/6/2008 confirmed in the report-year dialog, printed through the
// grid's own printing to a PDF file read back with pdftotext, and saved as comma text.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTableView>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/cells_whole.h"
#include "app/pdf_printout.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "platform/files/registry.h"
#include "platform/qt/widgets.h"
#include "platform/runtime/dates.h"
#include "reports/status/status_window.h"
#include "reports/status/year_fixture.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

class StatementsPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    rt_today = std::make_unique<rt::FixedToday>(*rt::fromKey("20080630"));
    moreSettings = "[QELDefault]\r\nCashBook=True\r\n";
    start("statementsprint", [](const fs::path&, const fs::path& data) {
      status_test::WriteY08(data, data / "unused");
    });
  }
  // Opens `command` from the menu and takes the year as the dialog offers it: the statement's
  // window, or nothing.
  reports::Status* openStatement(ui::Menu& command) {
    host.dispatch([&] { ui::input::choose(command); });
    qttest::settle(500);
    auto* year = app.find<reports::ReportYear>();
    if (!year) return nullptr;
    host.dispatch([&] { ui::input::click(year->Command1[0]); });
    qttest::settle(1500);
    return app.find<reports::Status>();
  }
  // Chooses the save command and answers its dialog with comma text under `name`.
  void saveAsText(ui::Menu& command, const std::string& name) {
    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      // The SAVED notice is let go here as its timer would: its modal run inside the menu
      // command's event never serves the program's timers on this host.
      if (ui::Form* saved = app.find("RecSav"); saved && answered) {
        saved->unload();
        return;
      }
      auto* d = app.find<reports::SaveExl>();
      if (!d || answered) return;
      answered = true;
      ui::input::click(d->Option1[1]);
      d->Text1.setText(name);
      ui::input::click(d->Command1);
    });
    answer.start(20);
    host.dispatch([&] { ui::input::choose(command); });
    answer.stop();
    qttest::settle(900);  // the SAVED notice closes itself
    EXPECT_TRUE(answered) << name;
  }
  std::unique_ptr<rt::FixedToday> rt_today;
};

TEST_F(StatementsPrint, EachStatementFromItsMenuPrintedAndSaved) {
  core::State& s = system->state;
  ASSERT_EQ(s.CashBookMode, -1);
  for (const auto& [name, text] : status_test::Y08Prices())
    files_test::writeBytes(s.MarketValuesFolder + name, text);
  const fs::path out = home / "out";
  fs::create_directories(out);
  s.ExcelFolder = out.string() + "/";
  selectFirstPortfolio();
  ASSERT_EQ(s.CurrentPortfolio, "Y08");
  shell::Main* main = app.find<shell::Main>();
  struct Case {
    ui::Menu* command;
    std::vector<const char*> words;  // printed
    std::string firstLines;          // of the comma text
  };
  const Case cases[] = {
      {&main->psRecPay,
       {"CASH", "BEGINNING", "Cheque", "10,050.00", "11,068.00", "1,870.00"},
       ",\"TOTAL \r\n$\",\"JUN 08\r\n$\",\"MAR 08\r\n$\",\"DEC 07\r\n$\",\"SEP 07\r\n$\"\r\n"
       "CASH AT BEGINNING,,,,,\r\n"
       "Cheque Account,\"10,050.00\",\"10,948.00\",\"10,478.00\",\"11,000.00\",\"10,050.00\"\r\n"},
      {&main->psSumFunds,
       {"FUNDS", "INVESTED", "11,728", "94.4%", "1,758"},
       ",,,,FUNDS INVESTED,,,,,\r\n,,30/6/08,,31/3/08,,31/12/07,,30/9/07,\r\n"
       ",,$,%,$,%,$,%,$,%\r\n"
       "Cash,,\"11,068\",94.4%,\"10,948\",95.2%,\"10,478\",94.6%,\"11,000\",100.0%\r\n"},
      {&main->psMovements,
       {"Opening", "Closing", "11,728", "2,008", "(330)"},
       ",\"Total \r\n2007/2008\r\n$\",\"30/6/08\r\n$\",\"31/3/08\r\n$\",\"31/12/07\r\n$\","
       "\"30/9/07\r\n$\"\r\n,,,,,\r\n"
       "Opening values,\"10,050\",\"11,498\",\"11,078\",\"11,000\",\"10,050\"\r\n"},
  };
  for (const Case& c : cases) {
    const std::string tag = c.command->name();
    host.dispatch([&] { ui::input::choose(*c.command); });
    qttest::settle(500);
    auto* year = app.find<reports::ReportYear>();
    ASSERT_TRUE(year) << tag;
    host.dispatch([&] { ui::input::click(year->Command1[0]); });
    qttest::settle(1500);
    auto* w = app.find<reports::Status>();
    ASSERT_TRUE(w) << tag;
    pdf = QString::fromStdString((home / (tag + ".pdf")).string());
    host.printerDevice()->setPdfFile(pdf);
    printAnsweringEnter(w->psPntSpec);
    ASSERT_TRUE(fs::exists(pdf.toStdString())) << tag;
    const QStringList words = apptest::readPdf(pdf).words;
    for (const char* word : c.words)
      EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << tag << " " << word;
    saveAsText(w->psExc, tag + ".csv");
    std::ifstream in(out / (tag + ".csv"), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(saved.substr(0, c.firstLines.size()), c.firstLines) << tag;
    host.dispatch([&] { ui::input::choose(w->psExit); });
    qttest::settle(300);
    ASSERT_FALSE(app.find<reports::Status>()) << tag;
  }
}

// An account of the standard chart whose name is longer than the report's other texts, with a
// figure in the year: every cell of the statement shows whole on the screen, the name in full
// rather than its last word, at the first opening and at the second over the layout the first
// one stored.
TEST_F(StatementsPrint, TheReceiptsAndPaymentsShowEveryCellWhole) {
  core::State& s = system->state;
  const fs::path data = s.PortfolioDataFolder;
  std::string chart = status_test::kY08Chart;
  chart.insert(chart.find("250,I,"), "235,I,Options Sold or Written\r\n");
  files_test::writeBytes(data / "Y08.Coa", chart);
  files_test::writeBytes(data / "Y08.CB",
                         status_test::BookImage(status_test::WithEntries(
                             status_test::Y08Lines(), {{"20080110", 101, 235, 150}})));
  selectFirstPortfolio();
  shell::Main* main = app.find<shell::Main>();
  for (const char* opening : {"first", "second"}) {
    SCOPED_TRACE(opening);
    auto* w = openStatement(main->psRecPay);
    ASSERT_TRUE(w);
    bool listed = false;
    for (int row = 1; row <= w->SS1.maxRow(); ++row)
      listed = listed || w->SS1.textRC(row, 1) == "Options Sold or Written";
    EXPECT_TRUE(listed);
    for (const std::string& cut : apptest::cellsCut(host, w->SS1)) ADD_FAILURE() << cut;
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    host.mainWindow()->grab().save(folder + QStringLiteral("/receipts-") +
                                       QGuiApplication::platformName() + QStringLiteral("-") +
                                       QLatin1String(opening) + QStringLiteral(".png"),
                                   "PNG");
    host.dispatch([&] { ui::input::choose(w->psExit); });
    qttest::settle(300);
  }
}

// A bank account that has a balance only at the year's end, its name the longest text of the
// statement, beside its figures. The first opening in a run, with no layout stored, fits the
// widths to the texts as the sheet draws them, so the name shows whole on the screen, not cut
// to "Cash Management Acc"; its close stores the widths shown. The second opening has the
// statement's own widths, 3615 twips for the labels and 1245 for each figure, stored at its
// close as 7712 and 2656 of the grid's units (twips x 32 / 15).
TEST_F(StatementsPrint, TheReceiptsAndPaymentsFitTheirWidthsAtTheFirstOpeningOnly) {
  core::State& s = system->state;
  const fs::path data = s.PortfolioDataFolder;
  std::string chart = status_test::kY08Chart;
  const std::string cheque = "101,A,Cheque Account\r\n";
  chart.insert(chart.find(cheque) + cheque.size(), "102,A,Cash Management Account\r\n");
  files_test::writeBytes(data / "Y08.Coa", chart);
  files_test::writeBytes(data / "Y08.CB",
                         status_test::BookImage(status_test::WithEntries(
                             status_test::Y08Lines(), {{"20080415", 102, 101, 5000}})));
  selectFirstPortfolio();
  shell::Main* main = app.find<shell::Main>();
  const auto storedWidths = [&] {
    const std::string value = files::getSetting(s.RegAppName, s.RegSection, "Receipts", "");
    std::vector<std::string> fields(1);
    for (char ch : value) {
      if (ch == ',') fields.emplace_back();
      else fields.back() += ch;
    }
    return fields.size() > 3 ? std::vector<std::string>(fields.begin() + 3, fields.end())
                             : std::vector<std::string>{};
  };
  for (const char* opening : {"first", "second"}) {
    SCOPED_TRACE(opening);
    const bool first = std::string(opening) == "first";
    auto* w = openStatement(main->psRecPay);
    ASSERT_TRUE(w);
    // Under ACCOUNT BALANCES AT END, with 5,000.00 in the year and in the June quarter.
    int row = 0;
    for (int r = 1; r <= w->SS1.maxRow(); ++r)
      if (w->SS1.textRC(r, 1) == "Cash Management Account") row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->SS1.textRC(row, 2), "5,000.00 ");
    EXPECT_EQ(w->SS1.textRC(row, 3), "5,000.00 ");
    if (first) {
      for (const std::string& cut : apptest::cellsCut(host, w->SS1)) ADD_FAILURE() << cut;
      EXPECT_NE(w->SS1.colWidthTwips(1), 3615) << "the labels' column is not fitted";
    } else {
      EXPECT_EQ(w->SS1.colWidthTwips(1), 3615);
      for (int col = 2; col <= 6; ++col) EXPECT_EQ(w->SS1.colWidthTwips(col), 1245) << col;
    }
    std::vector<std::string> shown;
    for (int col = 1; col <= w->SS1.maxCol(); ++col)
      shown.push_back(std::to_string(w->SS1.colWidth(col)));
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    host.mainWindow()->grab().save(folder + QStringLiteral("/receipts-widths-") +
                                       QGuiApplication::platformName() + QStringLiteral("-") +
                                       QLatin1String(opening) + QStringLiteral(".png"),
                                   "PNG");
    host.dispatch([&] { ui::input::choose(w->psExit); });
    qttest::settle(300);
    EXPECT_EQ(storedWidths(), shown);
    if (!first) {
      EXPECT_EQ(storedWidths(),
                (std::vector<std::string>{"7712", "2656", "2656", "2656", "2656", "2656"}));
    }
  }
}

}  // namespace
