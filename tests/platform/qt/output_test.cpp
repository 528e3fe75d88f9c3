// What the view puts out: a large grid drawn quickly, PDF files from the grid's page printing
// and from a recording of the printer, and a screenshot of the main window with a child.
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPrinter>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_view.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/printer_device.h"
#include "platform/qt/widgets.h"
#include "platform/runtime/error.h"
#include "platform/ui/chart.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "qt_support.h"

namespace {

using qtview::px;
using ViewTest = qttest::ViewTest;

struct Report : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Report() : ui::Form("Report") {
    move(0, 0, 12000, 8000);
    SS1.move(0, 0, 11800, 7500);
  }
};

void fill(ui::Grid& g, int rows) {
  g.setRepaint(false);
  g.setMaxRow(rows);
  g.setMaxCol(6);
  for (int r = 1; r <= rows; ++r) {
    g.setTextRC(r, 1, "CODE" + std::to_string(r));
    g.setTextRC(r, 2, std::to_string(r * 3) + ".50");
    g.setTextRC(r, 3, "Holding " + std::to_string(r % 97));
  }
  g.SetSelection(1, 1, 1, 6);
  g.SetFont("Arial", 10, true, false, false, false, ui::rgb(0, 0, 128));
  g.SetBorder(1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0);
  g.setColText(1, "Code");
  g.setRepaint(true);
}

// How long this takes is measured by the grid benchmark, not here.
TEST_F(ViewTest, AGridOfFiftyThousandRowsRendersAndShowsItsLastRow) {
  auto& f = app.form<Report>();
  fill(f.SS1, 50000);
  f.show();
  host.flush();
  auto* grid = qobject_cast<qtview::GridView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(grid);
  QPixmap shot = grid->grab();
  EXPECT_EQ(grid->model()->rowCount(), 50000);
  EXPECT_EQ(grid->model()->index(49999, 0).data().toString(), QStringLiteral("CODE50000"));
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Code"));
  EXPECT_FALSE(shot.isNull());
  // Scrolling to the end and changing a cell there.
  host.dispatch([&] {
    f.SS1.SetActiveCell(50000, 1);
    f.SS1.ShowActiveCell();
    f.SS1.setTextRC(50000, 1, "LAST");
  });
  grid->grab();
  EXPECT_EQ(grid->model()->index(49999, 0).data().toString(), QStringLiteral("LAST"));
}

// How many pixels of `shot` inside `r` are dark enough to be text.
int inked(const QImage& shot, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 128) ++n;
  return n;
}

// A picture kept in the build's screenshots folder, for a person to look at after the run.
void keepShot(const QImage& shot, const char* name) {
  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  shot.save(folder + QLatin1Char('/') + QLatin1String(name), "PNG");
}

// How many pixels of each column of `r` in `shot` are dark enough to be text, left to right:
// the same for one text wherever in its row's height it is drawn.
std::vector<int> inkAcross(const QImage& shot, const QRect& r) {
  std::vector<int> across;
  for (int x = r.left(); x <= r.right(); ++x)
    across.push_back(inked(shot, QRect(x, r.top(), 1, r.height())));
  return across;
}

// A heading longer than its column shows whole over the empty cells to its right, as the
// printed page shows it; a cell with text of its own stops it at its right edge, where it shows
// its beginning on one line as the run-on heading does (wrapped at its blanks, a one-line row
// showed a later word), and a text centred across a block centres over the empty cells of the
// block.
TEST_F(ViewTest, ATextLongerThanItsColumnRunsOnOverTheEmptyCellsBesideIt) {
  auto& f = app.form<Report>();
  ui::Grid& g = f.SS1;
  g.setMaxRow(4);
  g.setMaxCol(4);
  for (int c = 1; c <= 4; ++c) g.setColWidthTwips(c, 900);
  const std::string heading = "DIVIDEND SUMMARY 1/7/24 to 30/6/25";
  g.setTextRC(1, 1, heading);  // runs on over columns 2 to 4
  g.setTextRC(2, 1, heading);  // stopped by its neighbour
  g.setTextRC(2, 2, "x");
  g.setTextRC(3, 1, "MID");    // centred across the three columns of its block
  g.setTextRC(4, 1, heading);  // stopped too, at the foot of its cell as a statement's labels
  g.setTextRC(4, 2, "x");
  g.SetSelection(1, 1, 2, 4);
  g.SetAlignment(2, false, 2);
  g.SetSelection(3, 1, 3, 3);
  g.SetAlignment(7, false, 2);
  g.SetSelection(4, 1, 4, 4);
  g.SetAlignment(2, false, 3);
  g.SetSelection(3, 4, 3, 4);
  f.show();
  host.flush();
  auto* grid = qobject_cast<qtview::GridView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(grid);
  const QImage shot = grid->viewport()->grab().toImage();
  auto cell = [&](int r, int c) {
    return grid->visualRect(grid->model()->index(r - 1, c - 1)).adjusted(2, 2, -2, -2);
  };
  for (int c = 1; c <= 4; ++c)
    EXPECT_GT(inked(shot, cell(1, c)), 0) << "the heading does not reach column " << c;
  EXPECT_GT(inked(shot, cell(2, 1)), 0);
  for (int row : {2, 4})
    EXPECT_EQ(inkAcross(shot, cell(row, 1)), inkAcross(shot, cell(1, 1)))
        << "the heading stopped by its neighbour in row " << row << " does not show its beginning";
  // Only the neighbour's own short text, at its left edge.
  EXPECT_EQ(inked(shot, cell(2, 2).adjusted(cell(2, 2).width() / 2, 0, 0, 0)), 0)
      << "the heading runs on over a cell with text";
  EXPECT_EQ(inked(shot, cell(2, 3)), 0);
  EXPECT_EQ(inked(shot, cell(3, 1)), 0) << "a text centred across its block stays in its cell";
  EXPECT_GT(inked(shot, cell(3, 2)), 0);
  EXPECT_EQ(inked(shot, cell(3, 3)), 0);
  keepShot(shot, "grid-run-on.png");
}

// A rule of "_" under a figure, right-aligned and wider than its column as a report's totals
// put it, shows on the screen at every size of font in a row of its own height: in its cell and
// over the empty cell it runs back over, above the grid line along the row's foot, which in a
// row hardly taller than the font (9 points, the reports' own size) it used to lie under.
TEST_F(ViewTest, ARuleWiderThanItsColumnShowsAboveTheGridLineAtEverySize) {
  auto& f = app.form<Report>();
  ui::Grid& g = f.SS1;
  const int sizes[] = {8, 9, 10, 11, 12, 14};
  const int rows = static_cast<int>(std::size(sizes));
  g.setMaxRow(rows);
  g.setMaxCol(4);
  for (int c = 1; c <= 4; ++c) g.setColWidthTwips(c, 900);
  for (int r = 1; r <= rows; ++r) {
    g.setTextRC(r, 4, "____________");
    g.SetSelection(r, 1, r, 4);
    g.SetFont("Arial", sizes[r - 1], false, false, false, false, 0);
    g.SetAlignment(4, false, 2);
  }
  g.SetActiveCell(1, 1);
  f.show();
  host.flush();
  auto* grid = qobject_cast<qtview::GridView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(grid);
  const QImage shot = grid->viewport()->grab().toImage();
  for (int r = 1; r <= rows; ++r) {
    // Whole cells, their grid lines too: the lines are grey, not ink.
    const QRect own = grid->visualRect(grid->model()->index(r - 1, 3));
    const QRect before = grid->visualRect(grid->model()->index(r - 1, 2));
    ASSERT_LT(own.width(),
              QFontMetrics(grid->model()->index(r - 1, 3).data(Qt::FontRole).value<QFont>())
                  .horizontalAdvance(QStringLiteral("____________")))
        << "the rule fits its column at " << sizes[r - 1] << " points: the case is not made";
    EXPECT_GT(inked(shot, own), 0) << "no rule in its cell at " << sizes[r - 1] << " points";
    EXPECT_GT(inked(shot, before), 0) << "no rule before it at " << sizes[r - 1] << " points";
  }
  keepShot(shot, "grid-rules.png");
}

// A text wider than its cell shows whatever its alignment: left-aligned it runs on to the
// right, right-aligned back to the left, centred both ways from its cell's middle, each over
// empty cells only; between cells with text it shows the part its cell holds; a figure keeps
// to its own cell.
TEST_F(ViewTest, ATextWiderThanItsCellShowsAtEveryAlignment) {
  auto& f = app.form<Report>();
  ui::Grid& g = f.SS1;
  // Wider than a column, narrower than two.
  const std::string wide = "WWWWWWWWWW";
  struct Case {
    const char* what;
    int align;  // the grid's: 1 general, 2 left, 3 centred, 4 right
    std::string text;
    bool before, after;  // reaches over the empty cell before it, after it
  };
  const std::vector<Case> cases = {
      {"left", 2, wide, false, true},
      {"general", 1, wide, false, true},
      {"right", 4, wide, true, false},
      {"centred", 3, wide, true, true},
      {"a right-aligned figure", 4, "1234567890123456", false, false},
      {"a general figure", 1, "1234567890123456", false, false},
      {"a centred figure", 3, "1234567890123456", false, false},
  };
  // Each case twice, its neighbours empty and then holding "x"; last, an "x" on its own in each
  // neighbour's column, for the ink a neighbour has of its own.
  const int rows = static_cast<int>(2 * cases.size()) + 1;
  g.setMaxRow(rows);
  g.setMaxCol(5);
  for (int c = 1; c <= 5; ++c) g.setColWidthTwips(c, 1200);
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (int row : {static_cast<int>(i) + 1, static_cast<int>(i + cases.size()) + 1}) {
      g.setTextRC(row, 3, cases[i].text);
      g.SetSelection(row, 3, row, 3);
      g.SetAlignment(cases[i].align, false, 2);
    }
  for (int row = static_cast<int>(cases.size()) + 1; row <= rows; ++row) {
    g.setTextRC(row, 2, "x");
    g.setTextRC(row, 4, "x");
  }
  g.SetActiveCell(rows, 5);  // away from the cells looked at: a selected cell is tinted
  f.show();
  host.flush();
  auto* grid = qobject_cast<qtview::GridView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(grid);
  const QImage shot = grid->viewport()->grab().toImage();
  auto cell = [&](int r, int c) {
    return grid->visualRect(grid->model()->index(r - 1, c - 1)).adjusted(1, 1, -1, -1);
  };
  const int alone = rows;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    const int free = static_cast<int>(i) + 1, held = free + static_cast<int>(cases.size());
    EXPECT_GT(inked(shot, cell(free, 3)), 0) << k.what << ": nothing in its cell";
    EXPECT_EQ(inked(shot, cell(free, 2)) > 0, k.before) << k.what << ": the cell before it";
    EXPECT_EQ(inked(shot, cell(free, 4)) > 0, k.after) << k.what << ": the cell after it";
    EXPECT_EQ(inked(shot, cell(free, 1)), 0) << k.what << ": two cells before it";
    EXPECT_EQ(inked(shot, cell(free, 5)), 0) << k.what << ": two cells after it";
    EXPECT_GT(inked(shot, cell(held, 3)), 0) << k.what << ": nothing between neighbours";
    EXPECT_EQ(inked(shot, cell(held, 2)), inked(shot, cell(alone, 2)))
        << k.what << ": over the cell before it, which has text";
    EXPECT_EQ(inked(shot, cell(held, 4)), inked(shot, cell(alone, 4)))
        << k.what << ": over the cell after it, which has text";
  }
  // The centred text is as far out on each side of its cell's middle.
  const int row = 4;
  const QRect span = cell(row, 2).united(cell(row, 4));
  const std::vector<int> across = inkAcross(shot, span);
  const auto first = std::find_if(across.begin(), across.end(), [](int n) { return n > 0; });
  const auto last = std::find_if(across.rbegin(), across.rend(), [](int n) { return n > 0; });
  ASSERT_NE(first, across.end());
  const int middle = cell(row, 3).center().x() - span.left();
  const int left = middle - static_cast<int>(first - across.begin());
  const int right = static_cast<int>(across.rend() - last) - 1 - middle;
  EXPECT_LE(std::abs(left - right), 2)
      << left << " px to the left of its middle, " << right << " to the right";
  keepShot(shot, "grid-wide-texts.png");
}

bool isPdf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(5) == "%PDF-" && f.size() > 500;
}

TEST(PrintTest, TheGridsOwnPagesPrintToAPdf) {
  qttest::qtApp();
  auto device = std::make_shared<qtview::QtPrinterDevice>();
  const QString file = qttest::tempFile(QStringLiteral("grid.pdf"));
  device->setPdfFile(file);
  ui::Printer printer;
  printer.setDevice(device);
  ui::Form form("Report");
  ui::Grid grid(form, "SS1");
  fill(grid, 300);
  grid.setPrintHeader("&LZERB&CHoldings&RPage &P of &N");
  grid.setPrintGridLines(true);
  grid.setPrintLandscape(true);
  grid.printTo(printer);
  printer.EndDoc();
  EXPECT_TRUE(isPdf(file));
  EXPECT_GT(device->pagesPrinted(), 1);
}

// One page with one line of text, printed as a window prints at once, asking nothing; the
// document is named `name`.
void printLine(qtview::QtPrinterDevice& d, const char* text, const std::string& name = "") {
  d.beginDoc(1, name);
  d.beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
  d.drawText(720, 720, text, ui::Font{"Arial", 10}, 0);
  d.endDoc();
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The PDF file a person chose takes the document printed then. A later print that asks nothing
// goes beside it under the name of what it prints, never over a file ("name (2).pdf"), and
// says where it went; a new choice of the same name replaces the file, as the person asked.
TEST(PrintTest, APrintThatAsksNothingIsNamedAfterWhatItPrintsAndSaysWhere) {
  qttest::qtApp();
  const QString folder = QFileInfo(qttest::tempFile(QStringLiteral("unasked/x"))).absolutePath();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QString gains = folder + QStringLiteral("/gains.pdf");
  const QString recon = folder + QStringLiteral("/Bank Reconcilliation - 101 Cheque Account.pdf");
  qtview::QtPrinterDevice device;
  QStringList told;
  device.printedToFile = [&](const QString& file) { told << file; };
  device.setPdfFile(gains);
  printLine(device, "Realised gains", " REALISED CAPITAL GAINS / LOSS REPORT ");
  const QByteArray report = bytesOf(gains);
  ASSERT_TRUE(isPdf(gains)) << "the chosen name was not taken";

  printLine(device, "Reconciliation", "Bank Reconcilliation - 101 Cheque Account");
  EXPECT_EQ(bytesOf(gains), report) << "the earlier report was replaced";
  EXPECT_TRUE(isPdf(recon));
  EXPECT_EQ(device.pdfFile(), recon);
  printLine(device, "Reconciliation again", "Bank Reconcilliation - 101 Cheque Account");
  const QString again = folder +
                        QStringLiteral("/Bank Reconcilliation - 101 Cheque Account (2).pdf");
  EXPECT_TRUE(isPdf(again));
  EXPECT_EQ(told, QStringList({gains, recon, again}));

  // Unnamed: the window's caption the host offers, else a name of the printer's own.
  printLine(device, "Nobody said", "");
  EXPECT_TRUE(isPdf(folder + QStringLiteral("/Printout.pdf")));
  device.defaultDocName = [] { return std::string(" ASX Codes List "); };
  printLine(device, "The active window's", "");
  EXPECT_TRUE(isPdf(folder + QStringLiteral("/ASX Codes List.pdf")));

  // A link at the name leads the document nowhere: it takes the next free name.
  const QString away = folder + QStringLiteral("/away.pdf");
  ASSERT_TRUE(QFile::link(away, folder + QStringLiteral("/Brokers List.pdf")));
  printLine(device, "Brokers", "Brokers List");
  EXPECT_FALSE(QFileInfo::exists(away)) << "the print went through a link";
  EXPECT_TRUE(isPdf(folder + QStringLiteral("/Brokers List (2).pdf")));

  device.setPdfFile(gains);
  printLine(device, "A new report, chosen over the old", "Whatever it is called");
  EXPECT_TRUE(isPdf(gains));
  EXPECT_NE(bytesOf(gains), report);
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Whatever it is called.pdf")));
}

// The names in `folder` and each one's permissions.
std::map<std::string, mode_t> entriesOf(const QString& folder) {
  std::map<std::string, mode_t> entries;
  for (const QFileInfo& e : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot)) {
    struct stat st {};
    ::lstat(QFile::encodeName(e.absoluteFilePath()).constData(), &st);
    entries[e.fileName().toStdString()] = st.st_mode & 07777;
  }
  return entries;
}

// A PDF printed into a folder whose group may only read it, under an umask that keeps nobody
// out: while its pages are written nothing is at its name, and what is written is its maker's
// alone; the finished file lends what the folder lends. A print nobody named that finds its
// name taken meanwhile leaves that file be and takes the next free name.
TEST(PrintTest, APdfIsItsMakersAloneUntilItTakesItsNameLent) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a folder another group";
  qttest::qtApp();
  const QString folder = QFileInfo(qttest::tempFile(QStringLiteral("lent/x"))).absolutePath();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QByteArray os = QFile::encodeName(folder);
  constexpr gid_t kGroup = 1500;
  ASSERT_EQ(::chown(os.constData(), 0, kGroup), 0);
  ASSERT_EQ(::chmod(os.constData(), 02750), 0);
  struct OpenUmask {
    mode_t old = ::umask(0);
    ~OpenUmask() { ::umask(old); }
  } open;
  qtview::QtPrinterDevice device;
  QStringList told;
  device.printedToFile = [&](const QString& file) { told << file; };
  const QString report = folder + QStringLiteral("/report.pdf");
  device.setPdfFile(report);
  device.beginDoc(1, "Report");
  device.beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
  device.drawText(720, 720, "Holdings", ui::Font{"Arial", 10}, 0);
  const std::map<std::string, mode_t> writing = entriesOf(folder);
  device.endDoc();
  EXPECT_EQ(writing.count("report.pdf"), 0u);
  EXPECT_EQ(writing.size(), 1u);
  for (const auto& [name, mode] : writing) EXPECT_EQ(mode, 0600u) << name;
  EXPECT_TRUE(isPdf(report));
  const std::map<std::string, mode_t> lent = {{"report.pdf", 0640}};
  EXPECT_EQ(entriesOf(folder), lent);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(report).constData(), &st), 0);
  EXPECT_EQ(st.st_gid, kGroup);

  // Named after what it prints, beside the file chosen last: its name taken meanwhile.
  const QString taken = folder + QStringLiteral("/Holdings.pdf");
  device.beginDoc(1, "Holdings");
  device.beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
  device.drawText(720, 720, "Holdings", ui::Font{"Arial", 10}, 0);
  {
    QFile other(taken);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("another's");
  }
  device.endDoc();
  EXPECT_EQ(bytesOf(taken), QByteArray("another's"));
  const QString next = folder + QStringLiteral("/Holdings (2).pdf");
  EXPECT_TRUE(isPdf(next));
  EXPECT_EQ(told, QStringList({report, next}));
  QDir(folder).removeRecursively();
}

// A system without /proc (hidden in a child) prints to a PDF as any other: the document Qt wrote
// by a name takes the name chosen, over the file there, and no work copy is left beside it.
TEST(PrintTest, APdfIsPrintedWhereThereIsNoProc) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to hide /proc";
  qttest::qtApp();
  const QString folder = QFileInfo(qttest::tempFile(QStringLiteral("noproc/x"))).absolutePath();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QString report = folder + QStringLiteral("/report.pdf");
  {
    QFile old(report);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  const std::string told = files_test::toldByChild(
      [&]() -> std::string {
        if (const std::string why = files_test::hideProc(); !why.empty()) return why;
        qtview::QtPrinterDevice device;
        device.setPdfFile(report);
        printLine(device, "Holdings", "Holdings");
        return "printed";
      },
      std::nullopt, 20);
  EXPECT_EQ(told, "printed");
  EXPECT_TRUE(isPdf(report));
  EXPECT_EQ(entriesOf(folder).size(), 1u);
  QDir(folder).removeRecursively();
}

// A print nobody named finds the name it was to take ("Holdings (3).pdf", the next free one when
// it began) taken while it prints: it takes the next number, "Holdings (4).pdf", formed from the
// document's own name, and that other file stays as it was.
TEST(PrintTest, ANameTakenWhileItPrintsGivesWayToTheNextNumber) {
  qttest::qtApp();
  const QString folder = QFileInfo(qttest::tempFile(QStringLiteral("next/x"))).absolutePath();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  auto put = [&](const QString& name, const QByteArray& bytes) {
    QFile f(folder + QStringLiteral("/") + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  qtview::QtPrinterDevice device;
  QStringList told;
  device.printedToFile = [&](const QString& file) { told << file; };
  device.setPdfFile(folder + QStringLiteral("/gains.pdf"));
  printLine(device, "Realised gains", "Realised Gains");
  put(QStringLiteral("Holdings.pdf"), "first");
  put(QStringLiteral("Holdings (2).pdf"), "second");
  device.beginDoc(1, "Holdings");
  device.beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
  device.drawText(720, 720, "Holdings", ui::Font{"Arial", 10}, 0);
  EXPECT_EQ(device.pdfFile(), folder + QStringLiteral("/Holdings (3).pdf"));
  put(QStringLiteral("Holdings (3).pdf"), "another's");
  device.endDoc();
  EXPECT_EQ(bytesOf(folder + QStringLiteral("/Holdings (3).pdf")), QByteArray("another's"));
  const QString next = folder + QStringLiteral("/Holdings (4).pdf");
  EXPECT_TRUE(isPdf(next));
  ASSERT_EQ(told.size(), 2);
  EXPECT_EQ(told.back(), next);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);
  QDir(folder).removeRecursively();
}

// A document given up part way (the print cancelled, a window's print that failed) leaves
// nothing in the folder: no file under its name and no work copy.
TEST(PrintTest, ADocumentGivenUpLeavesNothing) {
  qttest::qtApp();
  const QString folder = QFileInfo(qttest::tempFile(QStringLiteral("given-up/x"))).absolutePath();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  qtview::QtPrinterDevice device;
  device.setPdfFile(folder + QStringLiteral("/report.pdf"));
  device.beginDoc(1, "Report");
  device.beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
  device.drawText(720, 720, "Holdings", ui::Font{"Arial", 10}, 0);
  EXPECT_EQ(entriesOf(folder).size(), 1u) << "no work copy while it prints";
  device.abortDoc();
  EXPECT_EQ(entriesOf(folder), (std::map<std::string, mode_t>{}));
  QDir(folder).removeRecursively();
}

// A link another account made stands under the name the person chose, leading nowhere: the
// document is refused (as a workbook is), naming it; the link stays, nothing is made where it
// leads, and no work copy is left.
TEST(PrintTest, ALinkAnotherAccountMadeUnderTheChosenNameIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  qttest::qtApp();
  const QString folder = QFileInfo(qttest::tempFile(QStringLiteral("linked/x"))).absolutePath();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QString report = folder + QStringLiteral("/report.pdf");
  const QString away = folder + QStringLiteral("/away.pdf");
  ASSERT_TRUE(QFile::link(away, report));
  ASSERT_EQ(::lchown(QFile::encodeName(report).constData(), 40036, 40036), 0);
  qtview::QtPrinterDevice device;
  device.setPdfFile(report);
  device.beginDoc(1, "Report");
  device.beginPage(ui::Printer::Portrait, ui::Printer::PaperA4);
  device.drawText(720, 720, "Holdings", ui::Font{"Arial", 10}, 0);
  try {
    device.endDoc();
    ADD_FAILURE() << "printed";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), ui::Printer::kPrinterError);
    EXPECT_STREQ(e.what(),
                 "Printer error: report.pdf is a link another account made: it is not followed");
  }
  EXPECT_TRUE(QFileInfo(report).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(away));
  EXPECT_EQ(entriesOf(folder).size(), 1u);
  QDir(folder).removeRecursively();
}

// The print dialog offers the file the person chose for this document, or else the document's
// own name beside the file chosen last: never the last document's name, nor a file that is
// there.
TEST(PrintTest, ThePrintDialogOffersTheDocumentsOwnName) {
  qttest::qtApp();
  const QString folder = QFileInfo(qttest::tempFile(QStringLiteral("offered/x"))).absolutePath();
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  qtview::QtPrinterDevice device;
  const QString gains = folder + QStringLiteral("/gains.pdf");
  device.setPdfFile(gains);
  device.proposeFileFor("Holdings");
  EXPECT_EQ(device.printer().outputFileName(), gains) << "a file just chosen was not kept";
  printLine(device, "Realised gains", "Realised Gains");

  device.proposeFileFor(" Deposits Report ");
  EXPECT_EQ(device.printer().outputFileName(), folder + QStringLiteral("/Deposits Report.pdf"));
  device.proposeFileFor("gains");
  EXPECT_EQ(device.printer().outputFileName(), folder + QStringLiteral("/gains (2).pdf"));
}

TEST(PrintTest, ADocumentsNameMakesASafeFileName) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {" REALISED CAPITAL GAINS / LOSS REPORT 1/7/07 to 30/6/08",
       "REALISED CAPITAL GAINS - LOSS REPORT 1-7-07 to 30-6-08"},
      {"Cash Book Transactions 14/12/26", "Cash Book Transactions 14-12-26"},
      {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
      {"  two\r\nlines\t ", "two lines"},
      {"../../etc/passwd", "etc-passwd"},
      {"...", "Printout"},
      {"", "Printout"},
      {"Caf\u00e9 list.", "Caf\u00e9 list"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qtview::QtPrinterDevice::fileNameFor(QString::fromUtf8(c.name)),
              QString::fromUtf8(c.file))
        << c.name;
  EXPECT_EQ(qtview::QtPrinterDevice::fileNameFor(QString(300, QLatin1Char('x'))).size(), 120);
}

// Plays a recorded document back on a printer device.
void replay(const ui::PrintedDoc& doc, ui::PrinterDevice& d) {
  d.beginDoc(doc.copies, doc.name);
  for (const ui::PrintedPage& p : doc.pages) {
    d.beginPage(p.orientation, ui::Printer::PaperA4);
    for (const auto& t : p.texts) d.drawText(t.x, t.y, t.text, t.font, t.color);
    for (const auto& l : p.lines) d.drawLine(l.x1, l.y1, l.x2, l.y2, l.color, l.width);
    for (const auto& b : p.boxes) d.drawBox(b.x1, b.y1, b.x2, b.y2, b.color, 1, b.filled);
    for (const auto& pic : p.pictures)
      d.drawPicture(pic.picture, pic.x, pic.y, pic.width, pic.height);
  }
  d.endDoc();
}

TEST(PrintTest, ARecordingOfThePrinterPrintsToAPdf) {
  qttest::qtApp();
  auto recorder = std::make_shared<ui::RecordingPrinter>();
  ui::Printer printer;
  printer.setDevice(recorder);
  printer.setFontName("Courier New");
  printer.Print("ASX Codes List");
  printer.Print("BHP       BHP Billiton Limited");
  printer.Line(0, 600, 9000, 600);
  printer.Box(0, 800, 3000, 1400, ui::rgb(200, 200, 200), true);
  ui::ChartPicture chart;
  chart.title = "Holdings";
  chart.columnLabels = {"Value"};
  chart.rows = {{"BHP", {1200}}, {"NAB", {800}}, {"WBC", {400}}};
  chart.width = 6000;
  chart.height = 4000;
  printer.PaintPicture(chart, 0, 1600);
  printer.NewPage();
  printer.setOrientation(ui::Printer::Landscape);
  printer.Print("Second page, landscape");
  printer.EndDoc();
  ASSERT_EQ(recorder->docs.size(), 1u);
  ASSERT_EQ(recorder->docs[0].pages.size(), 2u);

  qtview::QtPrinterDevice device;
  const QString file = qttest::tempFile(QStringLiteral("recording.pdf"));
  device.setPdfFile(file);
  replay(recorder->docs[0], device);
  EXPECT_TRUE(isPdf(file));
  EXPECT_EQ(device.pagesPrinted(), 2);
  // The real printer's metrics: a longer text is wider, a larger font is taller.
  ui::Font f{"Arial", 10};
  EXPECT_GT(device.textWidth("WWWW", f), device.textWidth("W", f));
  EXPECT_GT(device.lineHeight(ui::Font{"Arial", 20}), device.lineHeight(f));
}

// The main window as the program opens it, with a child window laid out from its twips.
struct Main : ui::Form {
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuSelPort{mnuFile, "mnuSelPort", "&Portfolio", {ui::key::F2}};
  ui::Menu mnuExit{mnuFile, "mnuExit", "&Exit"};
  ui::Menu mnuEd{*this, "mnuEd", "&Transactions"};
  ui::Menu mnuUpdate{mnuEd, "mnuUpdate", "&Enter Data (Equity, Deposit, Property) ", {ui::key::F5}};
  ui::Menu mnuTools{*this, "mnuTools", "&Tools"};
  ui::Menu mnuMkVal{*this, "mnuMkVal", "&Market Values"};
  ui::Menu mnuCapGn{*this, "mnuCapGn", "&Capital Gains"};
  ui::Menu mnuReports{*this, "mnuReports", "&Reports"};
  ui::Menu mnuComms{*this, "mnuComms", "&Communications"};
  ui::Menu mnuHlp{*this, "mnuHlp", "&Help"};
  ui::Menu mnuAZerb{mnuHlp, "mnuAZerb", "About ZERB"};
  ui::StatusPanel SSPanel1{*this, "SSPanel1"};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};
  Main() : ui::Form("Main") {
    setMdiFrame(true);
    setCaption("ZERB Portfolio Manager 8  /home/investor/data");
    setBackColor(0xC0C0C0);
    move(0, 0, 12000, 9000);
    SSPanel1.setAlign(1);
    SSPanel1.move(0, 0, 12000, 420);
    SSPanel1.setCaption("SMITH FAMILY SUPER FUND");
    SSPanel1.setForeColor(ui::rgb(0, 0, 128));
    ui::Font big = SSPanel1.font();
    big.size = 9.75;
    big.bold = true;
    SSPanel1.setFont(big);
    ProgressBar1.setContainer(&SSPanel1);
    ProgressBar1.move(0, 45, 2900, 315);
    ProgressBar1.setValue(40);
  }
};

struct Entry : ui::Form {
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label4{*this, "Label4"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Grid SS1{*this, "SS1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  Entry() : ui::Form("PFData") {
    setMdiChild(true);
    setCaption("Data Entry - Equity");
    const int width = 12000 - 180, height = 9000 - (0 + 420 + 750);
    move(0, 0, width, height);
    struct Row {
      ui::Label* label;
      const char* text;
      ui::Control* box;
    };
    Row rows[] = {{&Label1, "Code", &Text1},
                  {&Label2, "Date", &Text2},
                  {&Label3, "Units", &Text3},
                  {&Label4, "Broker", &Combo1}};
    int top = 240;
    for (auto& r : rows) {
      r.label->setCaption(r.text);
      r.label->setAlignment(ui::Align::Right);
      r.label->move(120, top + 30, 1080, 255);
      r.box->move(1320, top, 2400, 315);
      top += 435;
    }
    Text1.setText("BHP");
    Text2.setText("30/06/08");
    Text3.setText("1,000");
    Combo1.setStyle(ui::ComboBox::DropDownList);
    Combo1.AddItem("Commsec");
    Combo1.setListIndex(0);
    Frame1.setCaption("Transaction");
    Frame1.move(4080, 180, 3000, 1140);
    Option1.setContainer(&Frame1);
    Option2.setContainer(&Frame1);
    Option1.setCaption("&Purchase");
    Option1.move(180, 300, 2400, 300);
    Option1.setValue(true);
    Option2.setCaption("&Sale");
    Option2.move(180, 660, 2400, 300);
    Check1.setCaption("Dividend &reinvestment");
    Check1.move(4080, 1440, 3000, 300);
    SS1.move(120, 2100, width - 360, height - 405 - 2100 - 660);
    SS1.setMaxRow(40);
    SS1.setMaxCol(6);
    const char* heads[] = {"Code", "Date", "Units", "Price", "Brokerage", "Total"};
    for (int c = 1; c <= 6; ++c) SS1.setColText(c, heads[c - 1]);
    SS1.SetColWidthTwips(2, 6, 1440);
    SS1.setFixedCols(1);
    SS1.setTextRC(1, 1, "BHP");
    SS1.setTextRC(1, 2, "30/06/2008");
    SS1.setTextRC(1, 3, "1,000");
    SS1.setTextRC(1, 4, "45.20");
    SS1.setTextRC(1, 5, "29.95");
    SS1.setTextRC(1, 6, "45,229.95");
    SS1.setTextRC(2, 1, "NAB");
    SS1.setTextRC(2, 6, "12,004.50");
    Command1.setCaption("SA&VE");
    Command1.setDefault(true);
    Command2.setCaption("&Close");
    const int buttons = height - 405 - 540;
    Command1.move(width - 120 - 2880 - 120, buttons, 1320, 375);
    Command2.move(width - 120 - 1440 - 120, buttons, 1320, 375);
  }
};

TEST_F(ViewTest, AScreenshotOfTheMainWindowWithAChild) {
  auto& main = app.form<Main>();
  main.show();
  auto& entry = app.form<Entry>();
  entry.show();
  qttest::settle(50);
  host.flush();
  qtview::MainWindow* mw = host.mainWindow();
  ASSERT_TRUE(mw);
  EXPECT_EQ(mw->size(), QSize(px(main.scaleWidth()), px(main.scaleHeight())));
  EXPECT_EQ(mw->bar()->actions().size(), 8);
  // The status panel spans the top, 420 twips deep; the child sits at the MDI area's corner
  // with its inner area as its twips say.
  QWidget* panel = host.view(main)->widget(main.SSPanel1);
  EXPECT_EQ(panel->geometry(), QRect(0, 0, mw->width(), px(420)));
  auto* sub = qobject_cast<QMdiSubWindow*>(host.view(entry)->window());
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->pos(), QPoint(0, 0));
  EXPECT_EQ(host.view(entry)->canvas()->size(),
            QSize(px(entry.scaleWidth()), px(entry.scaleHeight())));
  // Nothing on the child overlaps anything else.
  QWidget* canvas = host.view(entry)->canvas();
  std::vector<QWidget*> placed;
  for (ui::Control* c : entry.controls())
    if (QWidget* w = host.view(entry)->widget(*c); w && w->parentWidget() == canvas)
      placed.push_back(w);
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
          << placed[i]->metaObject()->className() << " and "
          << placed[j]->metaObject()->className();

  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/main.png");
  QFile::remove(file);
  ASSERT_TRUE(mw->grab().save(file, "PNG"));
  EXPECT_GT(QFileInfo(file).size(), 5000);
}

TEST(ChartPictureTest, AChartPictureDrawsBars) {
  qttest::qtApp();
  ui::ChartPicture pic;
  pic.title = "Holdings";
  pic.columnLabels = {"Value"};
  pic.rows = {{"BHP", {100}}, {"NAB", {50}}};
  QImage img = qtview::chartImage(pic, QSize(300, 200));
  ASSERT_FALSE(img.isNull());
  // Something other than white is drawn where the bars stand.
  int coloured = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) {
      QColor c = img.pixelColor(x, y);
      if (c.saturation() > 100) ++coloured;
    }
  EXPECT_GT(coloured, 100);
}

}  // namespace
