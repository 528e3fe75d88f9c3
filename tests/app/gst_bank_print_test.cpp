// The GST paid and bank balances reports in the real program, offscreen: each opened from the
// Reports menu, pictured, printed through its own Print command to a PDF read back with
// pdftotext (header and every row) and saved as a workbook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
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
#include "platform/qt/host.h"
#include "platform/ui/input.h"
#include "reports/current/costatus.h"
#include "services/boxes.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

// Builds a few trading, property and bank records, then takes two reports from menu choice to
// finished output and compares the results with totals worked from those records. The fixture
// passes `start` a callback that writes the records as data files, so each test begins with a
// known portfolio. A test opens its report, checks the grid, then prints and saves from that same
// open form, so `close` has to come last. Work on forms goes through `host.dispatch`, and `settle`
// then runs the event loop so that windows and files can appear before they are checked.
std::string bought(const char* code, int units, const char* date, double gst) {
  core::TradingRecord r;
  r.Code = code;
  r.TransType = "B";
  r.BuyDate = date;
  r.Units = rt::Currency::fromInt(units);
  r.BuyTotal = rt::Currency::fromInt(units);
  r.BuyGST = rt::Currency::fromDouble(gst);
  return r.write();
}

// The GST is stored as its own amount and not worked out from `amount`, so the two arguments must
// be chosen to agree. The fixed date 20071001 is the one the printout shows as 1/10/07.
std::string expense(const char* details, double amount, double gst) {
  core::PropertyRecord p;
  p.PropertyCode = "PROP1";
  p.TransDate = "20071001";
  p.ProType = "E";
  p.Details = details;
  p.Expenses = rt::Currency::fromDouble(amount);
  p.GST = rt::Currency::fromDouble(gst);
  return p.write();
}

// Each account made here carries the same `AccountNo`, so only the name tells two of them apart in
// the records.
std::string account(const char* name) {
  core::BankListRecord b;
  b.AccountNo = "1";
  b.AccountName = name;
  b.AccountType = "Everyday";
  return b.write();
}

// One item can carry both sides, and the balance is credit less debit: `item(250.50, 1000)` gives
// 749.50, while `item(45.10, 0)` gives 45.10 overdrawn.
std::string item(double debit, double credit) {
  core::BankItemRecord i;
  i.ItemDate = "20080101";
  i.Debit = rt::Currency::fromDouble(debit);
  i.Credit = rt::Currency::fromDouble(credit);
  return i.write();
}

class GstBankPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    // Records are written back to back with nothing put between them, so the order of the calls is
    // the order in the file. Binary mode keeps the bytes exactly as `write()` made them.
    start("gstbank", [](const fs::path&, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary)
          << bought("ABC", 1000, "20070315", 2.00) << bought("XYZ", 500, "20070401", 1.81);
      std::ofstream(data / "Smith.Pro", std::ios::binary) << expense("Rates", 1100, 100);
      std::ofstream(data / "Smith.BNK", std::ios::binary)
          << account("Cheque") << account("Savings");
      // The digit in the extension follows the account's place in Smith.BNK: b1 holds the items of
      // Cheque, b2 those of Savings. Swapping the accounts above without these would swap their
      // balances.
      std::ofstream(data / "Smith.b1", std::ios::binary) << item(250.50, 1000);
      std::ofstream(data / "Smith.b2", std::ios::binary) << item(45.10, 0);
    });
  }
  void picture(QWidget* w, const char* name) {
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(w->grab().save(file, "PNG")) << file.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 3000) << name;
  }
  QStringList printed(reports::COStatus& w, const std::string& name) {
    pdf = QString::fromStdString((home / (name + ".pdf")).string());
    // The device needs its file before the Print command runs. `EXPECT_` is used below because
    // gtest's `ASSERT_` macros cannot return from a function that yields a value.
    host.printerDevice()->setPdfFile(pdf);
    EXPECT_TRUE(printAnsweringEnter(w.csPSpec)) << name;
    EXPECT_TRUE(fs::exists(pdf.toStdString())) << name;
    return apptest::readPdf(pdf).words;
  }
  // Saves the report as a workbook in the home folder, answering the save window.
  void savedAsWorkbook(reports::COStatus& w, const std::string& name) {
    // The timer is started before the command is chosen, so the save window gets its answer even
    // if the command runs an event loop of its own and does not return until that window closes.
    // It keeps firing every 30 ms, and the notice is looked for first so that it is dismissed
    // before the save window is considered again.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [this] {
      if (auto* n = app.find<services::RecSav>(); n && n->visible()) {
        // The "SAVED" notice's own time runs out.
        host.dispatch([n] { n->Timer1.Tick(); });
        return;
      }
      auto* x = app.find<reports::SaveExl>();
      if (!x || !x->visible()) return;
      host.dispatch([this, x] {
        x->Dir1.setPath(home.string());
        ui::input::click(x->Command1);
      });
    });
    answer.start(30);
    host.dispatch([&] { ui::input::choose(w.csExcel); });
    qttest::settle(900);
    answer.stop();
    host.flush();
    const fs::path book = home / name;
    ASSERT_TRUE(fs::exists(book)) << book;
    std::ifstream in(book, std::ios::binary);
    // A zip package starts with the letters PK, so these two bytes show that a packed workbook was
    // written, whatever its extension says.
    std::string head(2, '\0');
    in.read(head.data(), 2);
    EXPECT_EQ(head, "PK");
  }
  // Saves the report as comma-separated text under `typed`, checking first that the name
  // offered with the comma option is still `offered`.
  std::string savedAsText(reports::COStatus& w, const std::string& offered,
                          const std::string& typed) {
    QTimer answer;
    std::string name;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* n = app.find<services::RecSav>(); n && n->visible()) {
        host.dispatch([n] { n->Timer1.Tick(); });
        return;
      }
      auto* x = app.find<reports::SaveExl>();
      if (!x || !x->visible()) return;
      host.dispatch([&, x] {
        x->Dir1.setPath(home.string());
        // The option is clicked before the name is read, so `name` holds what the window offers
        // with that option chosen. The typed name replaces it only afterwards.
        ui::input::click(x->Option1[1]);
        name = x->Text1.text();
        x->Text1.setText(typed);
        ui::input::click(x->Command1);
      });
    });
    answer.start(30);
    host.dispatch([&] { ui::input::choose(w.csExcel); });
    qttest::settle(900);
    answer.stop();
    host.flush();
    EXPECT_EQ(name, offered);
    std::ifstream in(home / typed, std::ios::binary);
    // If the file could not be opened this gives an empty string, and the failure shows in the
    // caller's comparisons.
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  void close(reports::COStatus& w) {
    host.dispatch([&] { ui::input::choose(w.csExit); });
    qttest::settle(300);
    ASSERT_FALSE(app.find<reports::COStatus>());
  }
};

TEST_F(GstBankPrint, GstPaidReport) {
  selectFirstPortfolio();
  shell::Main* main = app.find<shell::Main>();
  host.dispatch([&] { ui::input::choose(main->csGSTRep); });
  qttest::settle(500);
  auto* period = app.find<reports::FinYear>();
  ASSERT_TRUE(period);
  // The period window is accepted as it opens. The report must then take in purchases from March
  // and April 2007 and an expense from October 2007.
  host.dispatch([&] { ui::input::click(period->Command1); });
  qttest::settle(900);
  auto* w = app.find<reports::COStatus>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), " GST Paid Report - All Transactions");
  // Equities give 2.00 + 1.81 = 3.81, and the property expense adds 100.00, making 103.81.
  EXPECT_EQ(w->SS1.textRC(10, 3), "103.81");
  for (const std::string& cut : apptest::headingsCut(host, w->SS1)) ADD_FAILURE() << cut;
  picture(host.view(*w)->window(), "gst-paid-report");
  const QStringList words = printed(*w, "GSTRep");
  // `contains` compares whole words, so each entry must match the printed form exactly: 20070315
  // is looked for as 15/3/07, and a GST of 2 as 2.00.
  for (const char* word :
       {"Smith",  "GST",      "Paid",    "Report", "All",    "Transactions", "Equities", "15/3/07",
        "Bought", "1000",     "ABC",     "2.00",   "1/4/07", "500",          "XYZ",      "1.81",
        "3.81",   "Property", "1/10/07", "Rates",  "PROP1",  "100.00",       "103.81"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  savedAsWorkbook(*w, "Smith.XLS");
  close(*w);
}

TEST_F(GstBankPrint, BankAccountBalances) {
  selectFirstPortfolio();
  shell::Main* main = app.find<shell::Main>();
  // The state is set before `showModeMenus` is called, and the assertion after it makes sure the
  // menu item is showing before it is chosen.
  host.dispatch([&] {
    core::State& s = system->state;
    s.CashBookMode = 0;
    s.BankOn = true;
    s.LimitBanks = 0;
    s.BankCount = 5;
    main->showModeMenus();
  });
  ASSERT_TRUE(main->mnuBnkAcBal.visible());
  host.dispatch([&] { ui::input::choose(main->mnuBnkAcBal); });
  qttest::settle(900);
  auto* w = app.find<reports::COStatus>();
  ASSERT_TRUE(w);
  // Cheque's 749.50 less the 45.10 overdrawn on Savings leaves 704.40. The printout puts the
  // negative balance in brackets.
  EXPECT_EQ(w->SS1.textRC(6, 3), "704.40");
  picture(host.view(*w)->window(), "bank-balances");
  const QStringList words = printed(*w, "BankRep");
  for (const char* word : {"Smith", "BANK", "REPORT", "Bank", "Accounts", "Cheque", "1", "749.50",
                           "Savings", "2", "(45.10)", "Total", "704.40"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  savedAsWorkbook(*w, "Smith.XLS");
  auto cells = apptest::workbookCells(home / "Smith.XLS");
  EXPECT_EQ(cells["A1"], "Smith");
  EXPECT_EQ(cells["B1"], "Bank No");
  EXPECT_EQ(cells["C1"], "Total $");
  EXPECT_EQ(cells["A2"], "Bank Accounts");
  // The text holds every column the grid keeps: the report's three and twenty empty ones.
  const std::string text = savedAsText(*w, "Smith.XLS", "Smith.CSV");
  // Three report columns and twenty empty ones make 23 fields, so a line has 22 commas: two
  // between the named columns and these twenty after them.
  const std::string twenty(20, ',');
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Smith,Bank No,Total $" + twenty);
  // The line breaks at both ends make this match a complete line, so an extra field before or
  // after would fail it.
  EXPECT_NE(text.find("\r\nTotal,Bank Accounts,704.40" + twenty + "\r\n"), std::string::npos)
      << text;
  std::size_t lines = 0;
  // Only text ended by a carriage return and line feed counts as a line, and `end + 2` steps over
  // that pair. An unended last line would leave the count one short.
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = text.substr(at, end - at);
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 22) << line;
    ++lines;
  }
  // The extra one is the heading line, which is not among the grid's own rows.
  EXPECT_EQ(lines, 1u + static_cast<std::size_t>(w->SS1.maxRow()));
  close(*w);
}

}  // namespace
