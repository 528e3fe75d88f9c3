#pragma once
// The real program on the Qt host with its printer writing a PDF file, for the printouts of
// the lists: a fixture that starts it in a home of its own (printer fonts chosen, no margins
// stored) once `prepare` has put its files in place, and the text pdftotext reads back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_support.h"
#include "platform/qt/host.h"
#include "platform/qt/printer_device.h"
#include "platform/qt/qt_support.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "program/program.h"
#include "shell/pfselection.h"

namespace apptest {

struct Box {
  double xMin, yMin, xMax, yMax;
};

// The lines and words pdftotext finds, in points from the page's top-left corner.
struct PdfText {
  std::vector<Box> lines;
  QStringList words;
  std::vector<Box> wordBoxes;  // one a word, in the same order
};

inline PdfText readPdf(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), file, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000)) << "pdftotext (poppler-utils) could not be run";
  EXPECT_EQ(p.exitCode(), 0);
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  PdfText t;
  static const QRegularExpression line(QStringLiteral(
      R"re(<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re"));
  for (auto m = line.globalMatch(out); m.hasNext();) {
    const auto g = m.next();
    t.lines.push_back({g.captured(1).toDouble(), g.captured(2).toDouble(), g.captured(3).toDouble(),
                       g.captured(4).toDouble()});
  }
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  for (auto m = word.globalMatch(out); m.hasNext();) {
    const auto g = m.next();
    t.wordBoxes.push_back({g.captured(1).toDouble(), g.captured(2).toDouble(),
                           g.captured(3).toDouble(), g.captured(4).toDouble()});
    t.words << g.captured(5);
  }
  return t;
}

// The page drawn at 72 dots an inch (a dot a point, as pdftotext measures), by pdftoppm.
inline QImage pdfPage(const QString& file, int page = 1) {
  const QString out = file + QStringLiteral("-page") + QString::number(page);
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(page),
           QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), file, out});
  EXPECT_TRUE(p.waitForFinished(60000)) << "pdftoppm (poppler-utils) could not be run";
  return QImage(out + QStringLiteral(".png"));
}

// The ink of a word as printed: the darkest dot within its box. Black text gives 0; a text in
// the grey of the grid lines (192) gives 192 or lighter, however it is smoothed.
inline int inkOf(const QImage& page, const Box& b) {
  int darkest = 255;
  for (int y = static_cast<int>(b.yMin); y <= static_cast<int>(b.yMax) && y < page.height(); ++y)
    for (int x = static_cast<int>(b.xMin); x <= static_cast<int>(b.xMax) && x < page.width(); ++x)
      darkest = std::min(darkest, qGray(page.pixel(x, y)));
  return darkest;
}

// The names of the fonts the PDF embeds, as pdffonts lists them ("LiberationSans-Bold").
inline QStringList pdfFonts(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdffonts"), {file});
  EXPECT_TRUE(p.waitForFinished(60000)) << "pdffonts (poppler-utils) could not be run";
  QStringList names;
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
  for (int i = 2; i < lines.size(); ++i) {
    const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!name.isEmpty()) names << name.section(QLatin1Char('+'), -1);
  }
  return names;
}

class PdfPrintout : public ::testing::Test, private qttest::AppInit {
 protected:
  // Starts the program; `prepare` writes the files it needs into the home's program folder
  // (`root`) and data folder (`data`) first.
  void start(const std::string& tag,
             const std::function<void(const std::filesystem::path& root,
                                      const std::filesystem::path& data)>& prepare) {
    home = makeProgramHome(tag);
    prepare(home / "data" / "zerb" / "didered", dataFolder(home));
    writeSettingsWithPrinterFonts(home);
    if (!moreSettings.empty())
      std::ofstream(home / "config" / "zerb" / "zerb.ini", std::ios::binary | std::ios::app)
          << moreSettings;
    host.attach(app);
    host.installPrinter();
    pdf = QString::fromStdString((home / (tag + ".pdf")).string());
    host.printerDevice()->setPdfFile(pdf);
    host.dispatch([&] { system = program::Boot(app); });
    ASSERT_TRUE(system);
    qttest::settle(3400);  // the splash hands over to the main window after 3000 ms
    host.flush();
  }
  // The portfolio selection answered with its first portfolio.
  void selectFirstPortfolio() {
    auto* pick = static_cast<shell::PFSelection*>(app.find("PFSelection"));
    ASSERT_TRUE(pick);
    host.dispatch([&] {
      ui::input::clickItem(pick->List1, 0);
      ui::input::click(pick->Command1[0]);
    });
    qttest::settle(100);
  }
  // Chooses a window's Print command and answers the print dialog with Enter, which prints
  // one copy; true when the dialog was there to answer.
  bool printAnsweringEnter(ui::Menu& print) {
    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || answered) return;
      answered = true;
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    answer.start(20);
    host.dispatch([&] { ui::input::choose(print); });
    answer.stop();
    qttest::settle(100);
    return answered;
  }
  void TearDown() override { host.release(); }

  std::string moreSettings;  // sections added to the settings file before the start
  RemovedHome home_;
  std::filesystem::path& home = home_.path;
  QString pdf;
  std::unique_ptr<shell::System> system;
  qtview::QtHost host;
  ui::Application app{host};
};

}  // namespace apptest
