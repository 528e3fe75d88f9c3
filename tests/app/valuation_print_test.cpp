// The valuation reports and the unrealised gains in the real program, offscreen, opened from
// the Reports and Capital Gains menus with the market value file picked and the holdings kept
// as they are: each printed through the grid's own printing to a PDF read back with
// pdftotext, and the valuations saved as workbooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "app/workbook_cells.h"
#include "core/records.h"
#include "framework/export.h"
#include "framework/old_port.h"
#include "marketvalues/mv_picker.h"
#include "platform/ui/input.h"
#include "reports/current/bkginx.h"
#include "reports/current/costatus.h"
#include "services/boxes.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

std::string lot(const char* code, int units, int cost) {
  core::TradingRecord r;
  r.Code = code;
  r.TransType = "B";
  r.BuyDate = "20070101";
  r.Units = rt::Currency::fromInt(units);
  r.BuyTotal = rt::Currency::fromInt(cost);
  r.IndClass = 125;
  return r.write();
}

std::string deposit(const char* code, int amount) {
  core::DepositRecord d;
  d.DepositCode = code;
  d.TransDate = "20080301";
  d.Deposit = rt::Currency::fromInt(amount);
  return d.write();
}

class ValuationPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("valuation", [](const fs::path& root, const fs::path& data) {
      std::ofstream(data / "Smith.Equ", std::ios::binary)
          << lot("ABC", 1500, 3840) << lot("XYZ", 333, 600);
      std::ofstream(data / "Smith.Dep", std::ios::binary) << deposit("TD1", 10000);
      std::ofstream(root / "RepGroup.dat", std::ios::binary) << "Industrials,120\r\n";
      const fs::path values = root / "pfvals";
      fs::create_directories(values);
      std::ofstream(values / "30Jun08.mv", std::ios::binary) << "ABC,3.10\r\nXYZ,1.805\r\n";
    });
  }
  // Answers whatever the report asks on its way up, as a person would: the market value file
  // as it is picked, the holdings kept as they are, no totals only, the index and brokerage as
  // proposed, and the workbook saved in the home folder.
  void answering(const std::function<void()>& action) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        said << box->text();
        if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
        else QTest::keyClick(box, Qt::Key_Return);
        return;
      }
      auto visible = [](ui::Form* f) { return f && f->visible(); };
      if (auto* f = app.find<marketvalues::MVSel>(); visible(f)) {
        host.dispatch([f] { ui::input::click(f->Command1); });
      } else if (auto* o = app.find<reports::OldPort>(); visible(o)) {
        host.dispatch([o] { ui::input::click(o->Command1); });
      } else if (auto* b = app.find<reports::BkgInx>(); visible(b)) {
        host.dispatch([b] { ui::input::click(b->Command1); });
      } else if (auto* n = app.find<services::RecSav>(); visible(n)) {
        // The "SAVED" notice's own time runs out.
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
  QStringList printed(reports::COStatus& w, const std::string& name) {
    pdf = QString::fromStdString((home / (name + ".pdf")).string());
    host.printerDevice()->setPdfFile(pdf);
    EXPECT_TRUE(printAnsweringEnter(w.csPSpec)) << name;
    EXPECT_TRUE(fs::exists(pdf.toStdString())) << name;
    return apptest::readPdf(pdf).words;
  }
  QStringList said;
};

TEST_F(ValuationPrint, BothValuationsPrintAndSaveAsWorkbooks) {
  selectFirstPortfolio();
  shell::Main* main = app.find<shell::Main>();
  struct Case {
    ui::Menu* item;
    const char* caption;
    const char* workbook;
    const char* shown;  // a word only this report prints
  } cases[] = {
      {&main->mnuPFVal, "Portfolio Valuation @ 30/6/08", "Smith PVAL.XLS", "Equities"},
      {&main->mnuPFValInd, "Portfolio Valuation by Industry @ 30/6/08", "Smith.XLS", "Industrials"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    answering([&] { ui::input::choose(*c.item); });
    auto* w = app.find<reports::COStatus>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), c.caption);
    const QStringList words = printed(*w, c.workbook);
    for (const char* word :
         {"Smith", "Valuation", "Holdings", "Term", "Deposits", "15251.07", c.shown})
      EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;

    answering([&] { ui::input::choose(w->csExcel); });
    const fs::path book = home / c.workbook;
    ASSERT_TRUE(fs::exists(book)) << book;
    std::ifstream in(book, std::ios::binary);
    std::string head(2, '\0');
    in.read(head.data(), 2);
    EXPECT_EQ(head, "PK");  // a workbook is a zip package
    host.dispatch([&] { ui::input::choose(w->csExit); });
    qttest::settle(300);
    ASSERT_FALSE(app.find<reports::COStatus>());
  }
  EXPECT_TRUE(said.contains(QStringLiteral("Show totals only for equity holdings on report ?")));
}

TEST_F(ValuationPrint, UnrealisedGainsPrints) {
  selectFirstPortfolio();
  answering([&] { ui::input::choose(app.find<shell::Main>()->mnuVIS); });
  auto* w = app.find<reports::COStatus>();
  ASSERT_TRUE(w);
  const QStringList words = printed(*w, "HowMuch");
  for (const char* word : {"Smith", "Unrealised", "Capital", "Gains", "TOTALS:"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  host.dispatch([&] { ui::input::choose(w->csExit); });
  qttest::settle(300);
}

}  // namespace

namespace {

// The Current Status report printed: each figure stands apart from its neighbours (a column
// too narrow for its figures runs them together into one word with two decimal points).
TEST_F(ValuationPrint, CurrentStatusPrintsItsColumnsApart) {
  selectFirstPortfolio();
  answering([&] { ui::input::choose(app.find<shell::Main>()->mnuCurrStat); });
  auto* w = app.find<reports::COStatus>();
  ASSERT_TRUE(w);
  const QStringList words = printed(*w, "CStatus");
  for (const char* word : {"Smith", "ABC", "XYZ"})
    EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
  for (const QString& word : words)
    EXPECT_LE(word.count(QLatin1Char('.')), 1) << word.toStdString() << " runs figures together";

  // Saved as a workbook, it says what its columns are: the headings of two lines over two rows.
  answering([&] { ui::input::choose(w->csExcel); });
  auto cells = apptest::workbookCells(home / "Smith CSTAT.XLS");
  const std::pair<const char*, const char*> shown[] = {
      {"A1", "ASX"},   {"A2", "Code"},      {"B2", "Name"}, {"C1", "Total"},
      {"C2", "Units"}, {"D2", "Unit Cost"}, {"H2", "Loss"}, {"I1", "%"}};
  for (const auto& [ref, text] : shown) EXPECT_EQ(cells[ref], text) << ref;
  EXPECT_EQ(cells["A3"], w->SS1.textRC(1, 1)) << "the report's own rows follow the headings";
  host.dispatch([&] { ui::input::choose(w->csExit); });
  qttest::settle(300);
}

}  // namespace
