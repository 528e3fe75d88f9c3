// The real program as a person first meets it, on whatever desktop the test runs on (offscreen,
// or a virtual 1280 x 1024 display with openbox): the default size of a first start, and pictures
// of the first start, the preferences, the folder locations and the H.I.N list, each window whole.
// The pictures are kept in build/screenshots/, named by the desktop, for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/app_support.h"
#include "banks/banks_list_window.h"
#include "core/records.h"
#include "entry/pfdata_window.h"
#include "maintenance/backup_window.h"
#include "maintenance/clearance_window.h"
#include "maintenance/combine_window.h"
#include "maintenance/duplicate_window.h"
#include "maintenance/mortgage_window.h"
#include "options/optdata_window.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "program/program.h"
#include "selective/datalstx_window.h"
#include "shell/about.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "txnlist/chooser.h"
#include "txnlist/list_window.h"
#include "upkeep/trans_edit.h"

namespace fs = std::filesystem;

namespace {

class Screens : public ::testing::Test, private qttest::AppInit {
 protected:
  void SetUp() override {
    home = apptest::makeProgramHome("screens");
    std::ofstream(apptest::dataFolder(home) / "Smith Super.Equ", std::ios::binary);
    // The printer fonts are chosen, so the portfolio's commands open their windows.
    apptest::writeSettingsWithPrinterFonts(home);
    // Past the first start, the main window as a person left it at an earlier run.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (test.rfind("FirstStart", 0) != 0) apptest::writeStoredMainSize(home);
    host.attach(app);
    host.dispatch([&] { system = program::Boot(app); });
    ASSERT_TRUE(system);
    qttest::settle(3400);  // the splash hands over to the main window after 3000 ms
    host.flush();
  }
  void TearDown() override { host.release(); }

  ui::Form* loaded(const char* name) { return app.find(name); }
  // The window of a form as the desktop shows it: a child's frame, or the dialog.
  QWidget* window(const char* name) {
    ui::Form* f = loaded(name);
    return f && host.view(*f) ? host.view(*f)->window() : nullptr;
  }
  // A person's choice of a main-menu command.
  void menu(ui::Menu& item) {
    host.dispatch([&] { ui::input::choose(item); });
    qttest::settle(100);
    host.flush();
  }
  void picture(QWidget* w, const char* name) {
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('-') +
                         QGuiApplication::platformName() + QStringLiteral(".png");
    QFile::remove(file);
    // On an X display the picture is taken from the screen, so the window manager's frame
    // is in it as a person sees it.
    QPixmap shot = w->grab();
    if (QGuiApplication::platformName() == QStringLiteral("xcb") && w->isWindow()) {
      const QRect frame = w->frameGeometry();
      shot = w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    ASSERT_TRUE(shot.save(file, "PNG")) << file.toStdString();
  }
  // The first portfolio of the selection chosen as a person chooses it.
  void chooseFirstPortfolio() {
    auto* pick = static_cast<shell::PFSelection*>(loaded("PFSelection"));
    ASSERT_TRUE(pick);
    host.dispatch([&] {
      ui::input::clickItem(pick->List1, 0);
      ui::input::click(pick->Command1[0]);
    });
    qttest::settle(100);
  }
  // A task window lies whole within the main window's area for children: nothing of it is
  // behind a scroll bar.
  void wholeChild(const char* name) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window(name));
    ASSERT_TRUE(sub) << name;
    QMdiArea* area = host.mainWindow()->mdiArea();
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry())) << name;
    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << name;
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << name;
  }

  // Gone last: the program lets go of its files first. The system outlives the application.
  apptest::RemovedHome home_;
  fs::path& home = home_.path;
  std::unique_ptr<shell::System> system;
  qtview::QtHost host;
  ui::Application app{host};
};

TEST_F(Screens, FirstStartPreferencesFolderLocationsAndTheHinList) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  // No size is stored: the default 9045 x 6645 twips, the frame included, never maximised.
  EXPECT_FALSE(mw->isMaximized());
  EXPECT_EQ(mw->frameGeometry().size(), QSize(qtview::px(9045), qtview::px(6645)));
  QWidget* selection = window("PFSelection");
  ASSERT_TRUE(selection && selection->isVisible());
  wholeChild("PFSelection");
  picture(mw, "first-start");

  auto* pick = static_cast<shell::PFSelection*>(loaded("PFSelection"));
  host.dispatch([&] {
    ui::input::clickItem(pick->List1, 0);
    ui::input::click(pick->Command1[0]);
  });
  qttest::settle(100);
  ASSERT_FALSE(loaded("PFSelection"));
  auto& main = *app.find<shell::Main>();
  // The person widens the main window to an 800 x 600 screen's size for the larger windows.
  mw->resize(qtview::px(11880), qtview::px(8595));
  qttest::settle(100);

  menu(main.mnuPref);
  ASSERT_TRUE(loaded("Pref"));
  wholeChild("Pref");
  picture(mw, "preferences");
  host.dispatch([&] { ui::input::closeBox(*loaded("Pref")); });
  qttest::settle(100);
  ASSERT_FALSE(loaded("Pref"));

  menu(main.mnuDPaths);
  ASSERT_TRUE(loaded("PFPath"));
  wholeChild("PFPath");
  picture(mw, "folder-locations");
  host.dispatch([&] { ui::input::closeBox(*loaded("PFPath")); });
  qttest::settle(100);
  ASSERT_FALSE(loaded("PFPath"));

  // The list has nothing yet and says so before it shows: the person presses Enter.
  QString said;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !said.isEmpty()) return;
    said = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  answer.start(20);
  menu(main.mnuHIN);
  answer.stop();
  EXPECT_EQ(said, QStringLiteral("There are no H.I.N. entries for this portfolio"));
  QWidget* hin = window("BrokerH");
  ASSERT_TRUE(hin && hin->isVisible());
  // A window of its own: whole on the screen.
  EXPECT_TRUE(hin->screen()->geometry().contains(hin->frameGeometry())) << "the H.I.N list";
  picture(hin, "hin-list");
  picture(mw, "hin-list-main");
}

// The page set-up over the program's printer, with its four margin lines, and the printer
// fonts window, for a person to look at.
// The About window's product name and version line stand on one white panel: no band of the
// window's grey between them.
TEST_F(Screens, TheAboutWindowsNameAndVersionStandOnOneWhitePanel) {
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  menu(app.find<shell::Main>()->mnuAZerb);
  auto* about = static_cast<shell::AbtZerb*>(loaded("AbtZerb"));
  ASSERT_TRUE(about && window("AbtZerb")->isVisible());
  picture(window("AbtZerb"), "about");
  qtview::FormView* v = host.view(*about);
  const QImage image = v->canvas()->grab().toImage();
  const QRect name = v->widget(about->Label2)->geometry();
  const QRect version = v->widget(about->Label3)->geometry();
  // Beside the centred texts, from the name's top to the version's foot.
  int other = 0;
  for (int y = name.top(); y <= version.bottom(); ++y)
    for (int x : {name.left() + 2, name.right() - 2})
      other += (image.pixelColor(x, y).rgb() & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_EQ(other, 0) << "the panel is not white from " << name.top() << " to " << version.bottom();
}

// With the industry classifications open, a resize of the main window tiles the classes and the
// report groupings side by side over the whole of its area for child windows, each its full
// height: nothing of the area is left uncovered at the right or the foot.
TEST_F(Screens, IndustryClassificationsTileTheWholeAreaOfTheResizedMainWindow) {
  std::ofstream(apptest::dataFolder(home).parent_path() / "IndClass.dat", std::ios::binary)
      << "010,Mining\r\n020,Oil\r\n";
  std::ofstream(apptest::dataFolder(home).parent_path() / "RepGroup.dat", std::ios::binary)
      << "Resources,010,020\r\n";
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  menu(app.find<shell::Main>()->mnuIndCls);
  auto* classes = qobject_cast<QMdiSubWindow*>(window("IndClassQEL"));
  auto* groups = qobject_cast<QMdiSubWindow*>(window("ReportGPS"));
  ASSERT_TRUE(classes && classes->isVisible() && groups && groups->isVisible());
  qtview::MainWindow* mw = host.mainWindow();
  for (const QSize by : {QSize(-90, -60), QSize(40, 30)}) {
    SCOPED_TRACE(by.width());
    mw->resize(mw->size() + by);
    qttest::settle(300);
    host.flush();
    qttest::settle(100);
    QMdiArea* area = mw->mdiArea();
    const QRect inside = area->viewport()->rect();
    // The groupings came first and stand at the left.
    const QRect left = groups->geometry(), right = classes->geometry();
    EXPECT_EQ(left.united(right), inside);
    EXPECT_EQ(left.height(), inside.height());
    EXPECT_EQ(right.height(), inside.height());
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  }
}

TEST_F(Screens, PageSetupAndPrinterFonts) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  // The printer the program installs before it starts (A4 to a PDF file).
  host.installPrinter();
  system->state.NoPrinter = false;
  menu(main.mnuPage);
  QWidget* page = window("QELPage");
  ASSERT_TRUE(page && page->isVisible());
  EXPECT_TRUE(loaded("QELPage")->caption().starts_with("Printer Page ("));
  picture(page, "page-setup");
  host.dispatch([&] { ui::input::closeBox(*loaded("QELPage")); });
  qttest::settle(100);

  host.dispatch([&] { system->showForm("PFonts"); });
  qttest::settle(100);
  QWidget* fonts = window("PFonts");
  ASSERT_TRUE(fonts && fonts->isVisible());
  picture(fonts, "printer-fonts");
  host.dispatch([&] {
    ui::input::click(static_cast<ui::CommandButton&>(*loaded("PFonts")->control("Command4")));
  });
  qttest::settle(100);
  EXPECT_FALSE(loaded("PFonts"));
}

// The data-entry window laid out for each class of transaction: a purchase, a dividend, a
// deposit and a property purchase, whole within the main window, for a person to look at.
TEST_F(Screens, DataEntryForEachClassOfTransaction) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  system->state.ExtendedDividends = 1;
  menu(main.mnuUpdate);
  ASSERT_TRUE(loaded("PFData"));
  wholeChild("PFData");
  auto& entry = static_cast<entry::PFData&>(*loaded("PFData"));
  struct Shot {
    int classTab, typeTab;
    const char* name;
  };
  for (const Shot& s : {Shot{1, 1, "data-entry-purchase"}, Shot{1, 4, "data-entry-dividend"},
                        Shot{2, 1, "data-entry-deposit"}, Shot{3, 1, "data-entry-property"}}) {
    host.dispatch([&] {
      if (entry.TabStrip1.selectedIndex() != s.classTab)
        ui::input::clickTab(entry.TabStrip1, s.classTab);
      ui::input::clickTab(entry.TabStrip2[s.classTab - 1], s.typeTab);
    });
    qttest::settle(100);
    host.flush();
    picture(mw, s.name);
  }
  host.dispatch([&] { ui::input::click(entry.Command2); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("PFData"));
}

// The option entry window opened from its menu, for a call bought and a call exercised, whole
// within the main window, for a person to look at; CLOSE closes it.
TEST_F(Screens, OptionEntryForABoughtAndAnExercisedCall) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  menu(main.mnPCOp);
  ASSERT_TRUE(loaded("OptData"));
  wholeChild("OptData");
  auto& entry = static_cast<options::OptData&>(*loaded("OptData"));
  EXPECT_EQ(entry.Label30.caption(), "CB");
  picture(mw, "option-entry-call-bought");
  host.dispatch([&] { ui::input::click(entry.Option1[2]); });
  qttest::settle(100);
  host.flush();
  EXPECT_EQ(entry.Label30.caption(), "CE");
  EXPECT_TRUE(entry.Text14.visible());
  picture(mw, "option-entry-call-exercised");
  host.dispatch([&] { ui::input::click(entry.Command2); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("OptData"));
}

// F6 on a portfolio with parcels and dividends: both grids of the transaction list editor, each
// whole within the main window, for a person to look at.
TEST_F(Screens, TransactionListsBothGrids) {
  core::TradingRecord held, sold;
  held.Code = sold.Code = "BHP";
  held.TransType = "B";
  held.BuyDate = sold.BuyDate = "20050701";
  held.Units = sold.Units = rt::Currency::fromInt(100);
  held.BuyPrice = sold.BuyPrice = 2;
  held.BuyTotal = sold.BuyTotal = rt::Currency::fromInt(200);
  sold.TransType = "S";
  sold.SellDate = "20070630";
  sold.SellTotal = rt::Currency::fromInt(300);
  sold.CapitalGain = sold.GainLoss = rt::Currency::fromInt(100);
  core::DividendRecord div;
  div.Code = "BHP";
  div.DivDate = "20050705";
  div.DivType = "D";
  div.Franked = rt::Currency::fromInt(12);
  std::ofstream(apptest::dataFolder(home) / "Smith Super.Equ", std::ios::binary)
      << held.write() << sold.write();
  std::ofstream(apptest::dataFolder(home) / "Smith Super.Div", std::ios::binary) << div.write();
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  menu(main.mnuTransList);
  ASSERT_TRUE(loaded("TLType"));
  host.dispatch([&] { ui::input::click(app.find<txnlist::TLType>()->Command1); });
  qttest::settle(200);
  host.flush();
  auto* list = app.find<txnlist::DataList>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->SS1.textRC(4, 3), " Total:");
  wholeChild("DataList");
  picture(mw, "transaction-lists-trading");
  host.dispatch([&] { ui::input::choose(list->dlShowDivs); });
  qttest::settle(200);
  host.flush();
  EXPECT_EQ(list->SS2.textRC(2, 5), "12.00");
  wholeChild("DataList");
  picture(mw, "transaction-lists-dividends");
  host.dispatch([&] { ui::input::choose(list->dlExit); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("DataList"));
}

// The selective lists from their menus, by broker and as a history, and the history's
// dividends, each whole within the main window.
TEST_F(Screens, SelectiveListsFromTheirMenus) {
  core::TradingRecord held;
  held.Code = "BHP";
  held.TransType = "B";
  held.BuyDate = "20050701";
  held.Units = rt::Currency::fromInt(100);
  held.BuyTotal = rt::Currency::fromInt(200);
  core::DividendRecord div;
  div.Code = "BHP";
  div.DivDate = "20050705";
  div.DivType = "D";
  div.Franked = rt::Currency::fromInt(12);
  std::ofstream(apptest::dataFolder(home) / "Smith Super.Equ", std::ios::binary) << held.write();
  std::ofstream(apptest::dataFolder(home) / "Smith Super.Div", std::ios::binary) << div.write();
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  for (auto [item, name] : {std::pair{&main.mnuTransBrok, "selective-by-broker"},
                            std::pair{&main.mnuTransHist, "selective-history"}}) {
    menu(*item);
    auto* list = app.find<selective::DataLstX>();
    ASSERT_TRUE(list) << name;
    wholeChild("DataLstX");
    picture(mw, name);
    if (item == &main.mnuTransHist) {
      host.dispatch([&] { ui::input::choose(list->dlShowDivs); });
      qttest::settle(200);
      host.flush();
      EXPECT_EQ(list->SS1[1].textRC(2, 5), "12.00");
      picture(mw, "selective-history-dividends");
    }
    host.dispatch([&] { ui::input::choose(list->dlExit); });
    qttest::settle(100);
    EXPECT_FALSE(loaded("DataLstX"));
  }
}

// "Edit Selected Transaction" on a purchase of the list: the edit dialog, a modal window of its
// own, shown whole within the main window with the row's figures, for a person to look at;
// Close leaves the list and the file as they were.
TEST_F(Screens, TransactionEditDialogOverTheList) {
  core::TradingRecord held;
  held.Code = "BHP";
  held.TransType = "B";
  held.BuyDate = "20030701";
  held.Units = rt::Currency::fromInt(1000);
  held.BuyPrice = 2.5;
  held.BuyCosts = rt::Currency::fromInt(20);
  held.BuyTotal = rt::Currency::fromInt(2520);
  held.BuyAUC = 2.52f;
  const fs::path equ = apptest::dataFolder(home) / "Smith Super.Equ";
  std::ofstream(equ, std::ios::binary) << held.write();
  const std::string before = held.write();
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  menu(main.mnuTransList);
  ASSERT_TRUE(loaded("TLType"));
  host.dispatch([&] { ui::input::click(app.find<txnlist::TLType>()->Command1); });
  qttest::settle(200);
  host.flush();
  auto* list = app.find<txnlist::DataList>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->SS1.textRC(2, 2), "BHP");
  host.dispatch([&] { list->SS1.clickCell(2, 2); });
  qttest::settle(100);

  // The dialog's modal run holds the menu command until it closes: it is looked at, and
  // closed, from within that run.
  bool seen = false;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* edit = app.find<upkeep::TransEdit>();
    if (seen || !edit || !host.view(*edit)) return;
    QWidget* dialog = host.view(*edit)->window();
    if (!dialog->isVisible() || QApplication::activeModalWidget() != dialog) return;
    seen = true;
    host.flush();
    EXPECT_EQ(edit->caption(), "Edit Equity Transactions");
    EXPECT_EQ(edit->Text1[1].text(), "BHP");
    EXPECT_EQ(edit->Text1[5].text(), "1000");
    EXPECT_EQ(edit->Text1[17].text(), "2520.00");
    // It stands at the main window's left, 1100 twips below its top, and its own area takes the
    // room's height; sizes are a form's own area, so its title bar adds to that. Where the
    // desktop then shows it is for the desktop walks to read.
    EXPECT_EQ(edit->left(), main.left());
    EXPECT_EQ(edit->top(), main.top() + 1100);
    EXPECT_EQ(edit->height(), static_cast<int>(system->state.ChildFormHeight));
    picture(dialog, "transaction-edit-dialog");
    host.dispatch([&] { ui::input::click(edit->Command2); });
  });
  look.start(50);
  host.dispatch([&] { ui::input::choose(list->dlEditTrans); });
  look.stop();
  qttest::settle(100);
  host.flush();
  ASSERT_TRUE(seen) << "the edit dialog did not come up";
  EXPECT_FALSE(loaded("TransEdit"));
  ASSERT_TRUE(loaded("DataList"));
  EXPECT_EQ(list->SS1.textRC(2, 6), "1000");
  host.dispatch([&] { ui::input::choose(list->dlExit); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("DataList"));
  std::ifstream in(equ, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace

// Tools > Data Clearance on a portfolio with trading lots: the window whole within the main
// window, the equities offered.
TEST_F(Screens, DataClearanceFromTheToolsMenu) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  std::ofstream(apptest::dataFolder(home) / "Smith Super.Equ", std::ios::binary)
      << std::string(core::TradingRecord::kLength, ' ');
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  menu(main.mnuEOY);
  ASSERT_TRUE(loaded("Clearance"));
  wholeChild("Clearance");
  auto& w = static_cast<maintenance::Clearance&>(*loaded("Clearance"));
  EXPECT_TRUE(w.Check1[0].enabled());
  EXPECT_FALSE(w.Check1[1].enabled());
  picture(mw, "data-clearance");
  host.dispatch([&] { ui::input::click(w.Command2[1]); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("Clearance"));
}

// Tools > Mortgage Calculator with a payment worked out, and Tools > Display File Names, each
// whole within the main window.
TEST_F(Screens, MortgageCalculatorAndFileNames) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  menu(main.mnMortC);
  ASSERT_TRUE(loaded("Mortgage"));
  wholeChild("Mortgage");
  auto& calc = static_cast<maintenance::Mortgage&>(*loaded("Mortgage"));
  host.dispatch([&] {
    ui::input::type(calc.Text1[0], "100000");
    ui::input::type(calc.Text1[1], "6");
    ui::input::type(calc.Text1[2], "25");
    ui::input::click(calc.Command1[0]);
  });
  qttest::settle(100);
  host.flush();
  EXPECT_EQ(calc.Label2.caption(), "$ 644.30");
  picture(mw, "mortgage-calculator");
  menu(main.mnuFiles);
  ASSERT_TRUE(loaded("PFFiles"));
  wholeChild("PFFiles");
  picture(mw, "file-names");
  host.dispatch([&] { ui::input::click(calc.Command1[1]); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("Mortgage"));
  EXPECT_FALSE(loaded("PFFiles"));
}

// With the simple bank ledgers on, F4 pressed on the main window opens the bank accounts list
// whole within it; share entry's bank picture opens the same list as its picker, and a double
// click on a named bank puts its number in the bank box.
TEST_F(Screens, BankListFromF4AndAsTheShareEntryPicker) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  core::BankListRecord bank;
  bank.AccountNo = "062-000 1234";
  bank.AccountName = "Everyday Cheque";
  bank.AccountType = "Cheque";
  std::ofstream(apptest::dataFolder(home) / "BankList.Dat", std::ios::binary)
      << bank.write() << bank.write();
  core::State& s = system->state;
  s.CashBookMode = 0;
  s.BankOn = true;
  s.LimitBanks = -1;
  s.BankCount = 10;
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  host.flush();
  QTest::keyClick(mw, Qt::Key_F4);
  qttest::settle(200);
  host.flush();
  ASSERT_TRUE(loaded("BankList"));
  wholeChild("BankList");
  picture(mw, "bank-accounts-list");
  auto& main = *app.find<shell::Main>();
  EXPECT_FALSE(main.mnuFile.enabled());
  menu(static_cast<banks::BankList*>(loaded("BankList"))->blClose);
  EXPECT_FALSE(loaded("BankList"));

  menu(main.mnuUpdate);
  auto* entry = static_cast<entry::PFData*>(loaded("PFData"));
  ASSERT_TRUE(entry);
  host.dispatch([&] { ui::input::click(entry->Picture3); });
  qttest::settle(200);
  host.flush();
  ASSERT_TRUE(loaded("BankList"));
  picture(mw, "bank-picker");
  auto* list = static_cast<banks::BankList*>(loaded("BankList"));
  EXPECT_TRUE(list->picker());
  host.dispatch([&] { list->SS1.doubleClickCell(2, 3); });
  qttest::settle(200);
  host.flush();
  EXPECT_FALSE(loaded("BankList"));
  EXPECT_EQ(entry->Text20.text(), "2");
  host.dispatch([&] { ui::input::click(entry->Command2); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("PFData"));
}

// Tools > Combine Portfolios after its question answered with Enter (Yes), two sources and
// a destination clicked, then run; Tools > Make Duplicate Portfolio of the combined portfolio
// under its suggested name. Each whole within the main window.
TEST_F(Screens, CombineAndDuplicatePortfolios) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  for (const char* name : {"Alpha.Equ", "Beta.Equ"})
    std::ofstream(apptest::dataFolder(home) / name, std::ios::binary)
        << std::string(core::TradingRecord::kLength, ' ');
  std::ofstream(apptest::dataFolder(home) / "Total.Equ", std::ios::binary);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  QString said;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !said.isEmpty()) return;
    said = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  answer.start(20);
  menu(main.mnuCombine);
  answer.stop();
  EXPECT_TRUE(said.startsWith(QStringLiteral("Use this procedure to combine")));
  ASSERT_TRUE(loaded("combine"));
  wholeChild("combine");
  auto& combine = static_cast<maintenance::Combine&>(*loaded("combine"));
  host.dispatch([&] {
    ui::input::clickItem(combine.List1, 0);
    ui::input::clickItem(combine.List1, 1);
    ui::input::click(combine.Command3);
    ui::input::clickItem(combine.List1, combine.List1.listCount() - 1);
  });
  qttest::settle(100);
  host.flush();
  EXPECT_EQ(combine.Label6.caption(), "Total");
  picture(mw, "combine-portfolios");
  // The confirmation and the closing message, each answered with Enter.
  QStringList told;
  QTimer answerAll;
  QObject::connect(&answerAll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || (!told.isEmpty() && told.back() == box->text())) return;
    told.push_back(box->text());
    QTest::keyClick(box, Qt::Key_Return);
  });
  answerAll.start(20);
  host.dispatch([&] { ui::input::click(combine.Command1); });
  qttest::settle(600);
  host.flush();
  EXPECT_EQ(told, (QStringList{
                      QStringLiteral("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal"),
                      QStringLiteral("Files have been combined")}));
  EXPECT_FALSE(loaded("combine"));
  EXPECT_EQ(system->state.CurrentPortfolio, "Total");
  EXPECT_EQ(fs::file_size(apptest::dataFolder(home) / "Total.Equ"),
            2 * core::TradingRecord::kLength);

  menu(main.pmDupPF);
  ASSERT_TRUE(loaded("PFCopy"));
  wholeChild("PFCopy");
  auto& copy = static_cast<maintenance::PFCopy&>(*loaded("PFCopy"));
  EXPECT_EQ(copy.Text1.text(), "Total (COPY  1)");
  picture(mw, "duplicate-portfolio");
  told.clear();
  host.dispatch([&] { ui::input::click(copy.Command1); });
  qttest::settle(600);
  host.flush();
  answerAll.stop();
  ASSERT_EQ(told.size(), 2);
  EXPECT_EQ(told[1], QStringLiteral("Portfolio Duplicated"));
  EXPECT_FALSE(loaded("PFCopy"));
  EXPECT_EQ(fs::file_size(apptest::dataFolder(home) / "Total (COPY  1).Equ"),
            2 * core::TradingRecord::kLength);
}

// File > Backup Portfolio Data copies the data folder into a backup folder it offers to make,
// each question answered with Enter; File > Restore Data From Backup shows the backup's files
// on its pale yellow ground.
TEST_F(Screens, BackupAndRestoreFromTheFileMenu) {
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  const fs::path data = apptest::dataFolder(home);
  const fs::path backup = home / "backup";
  system->state.BackupFolder = backup.string() + "/";
  std::ofstream(data / "Smith Super.Equ", std::ios::binary)
      << std::string(core::TradingRecord::kLength, 'x');
  fs::remove_all(backup);
  ASSERT_NO_FATAL_FAILURE(chooseFirstPortfolio());
  auto& main = *app.find<shell::Main>();
  menu(main.mnuBU);
  ASSERT_TRUE(loaded("PFBak"));
  wholeChild("PFBak");
  picture(mw, "backup");
  auto& w = static_cast<maintenance::PFBak&>(*loaded("PFBak"));
  QStringList said;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      said << box->text();
      QTest::keyClick(box, Qt::Key_Return);
    }
  });
  answer.start(20);
  host.dispatch([&] { ui::input::click(w.Command3); });
  qttest::settle(300);
  answer.stop();
  ASSERT_EQ(said.size(), 3);
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("Directory not found - creating ")));
  EXPECT_TRUE(said[1].startsWith(QStringLiteral("From: ")));
  EXPECT_EQ(said[2], QStringLiteral(" File Backup/Restore completed "));
  std::ifstream copied(backup / "Smith Super.Equ", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}),
            std::string(core::TradingRecord::kLength, 'x'));
  host.dispatch([&] { ui::input::click(w.Command1); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("PFBak"));

  menu(main.mnuRd);
  ASSERT_TRUE(loaded("PFBak"));
  wholeChild("PFBak");
  picture(mw, "restore");
  auto& r = static_cast<maintenance::PFBak&>(*loaded("PFBak"));
  host.dispatch([&] { ui::input::click(r.Command1); });
  qttest::settle(100);
  EXPECT_FALSE(loaded("PFBak"));
}
