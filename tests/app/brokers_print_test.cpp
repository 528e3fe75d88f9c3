// The brokers list printed by the real program as a person prints it (the print dialog
// answered with Enter), to a PDF file read back with pdftotext: the title, the heading and
// every broker are printed, each column where its share of the page's width puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app_support.h"
#include "lists/brokers_window.h"
#include "platform/qt/host.h"
#include "platform/qt/printer_device.h"
#include "platform/qt/qt_support.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "program/program.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBrokers = 12;

std::string code(int i) { return "B" + std::to_string(100 + i); }

struct Word {
  double xMin;
  QString text;
};

// The words pdftotext finds, with their left edges in points from the page's left edge.
std::vector<Word> readPdf(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), file, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000)) << "pdftotext (poppler-utils) could not be run";
  EXPECT_EQ(p.exitCode(), 0);
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<Word> words;
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
  for (auto m = word.globalMatch(out); m.hasNext();) {
    const auto g = m.next();
    words.push_back({g.captured(1).toDouble(), g.captured(2)});
  }
  return words;
}

class BrokersPrint : public ::testing::Test, private qttest::AppInit {
 protected:
  void SetUp() override {
    home = apptest::makeProgramHome("brokersprint");
    const fs::path root = home / "data" / "zerb" / "didered";
    std::ofstream(apptest::dataFolder(home) / "Growth.Equ", std::ios::binary);
    std::ofstream brokers(root / "brokers.dat", std::ios::binary);
    for (int i = 0; i < kBrokers; ++i)
      brokers << "Adv" << i << ",0299" << i << ",Company" << i << ",Street" << i << ",Town" << i
              << "," << code(i) << "\r\n";
    brokers.close();
    // No margins were ever stored.
    apptest::writeSettingsWithPrinterFonts(home);
    host.attach(app);
    host.installPrinter();
    pdf = QString::fromStdString((home / "brokers.pdf").string());
    host.printerDevice()->setPdfFile(pdf);
    host.dispatch([&] { system = program::Boot(app); });
    ASSERT_TRUE(system);
    qttest::settle(3400);  // the splash hands over to the main window after 3000 ms
    host.flush();
  }
  void TearDown() override { host.release(); }

  apptest::RemovedHome home_;
  fs::path& home = home_.path;
  QString pdf;
  std::unique_ptr<shell::System> system;
  qtview::QtHost host;
  ui::Application app{host};
};

TEST_F(BrokersPrint, EveryBrokerPrintsInItsColumns) {
  auto* pick = static_cast<shell::PFSelection*>(app.find("PFSelection"));
  ASSERT_TRUE(pick);
  host.dispatch([&] {
    ui::input::clickItem(pick->List1, 0);
    ui::input::click(pick->Command1[0]);
  });
  qttest::settle(100);
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuBrok); });
  qttest::settle(100);
  auto* list = app.find<lists::Broker3>();
  ASSERT_TRUE(list);
  // The print dialog: the person presses Enter, which prints one copy.
  bool answered = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || answered) return;
    answered = true;
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  answer.start(20);
  host.dispatch([&] { ui::input::choose(list->blPrint); });
  answer.stop();
  qttest::settle(100);
  ASSERT_TRUE(answered);
  ASSERT_EQ(host.printerDevice()->pagesPrinted(), 1);

  // A4 landscape (no orientation stored), its printable area 16120 twips wide from 18 points
  // in. No margins stored: left 0 and the right at 0.94, so W = 16120 x 0.94 = 15153 twips;
  // column c starts at W x share: "City/Postcode" at 0.8 W = 12122.4 twips = 606.12 points,
  // 624.12 points from the page's edge, "Phone No" at 0.2 W = 151.53 + 18 = 169.53 points, a
  // code at 0.001 W = 15.153 twips = 0.76 points in, 18.76 points from the edge.
  const std::vector<Word> words = readPdf(pdf);
  auto left = [&](const QString& text) {
    for (const Word& w : words)
      if (w.text == text) return w.xMin;
    return -1.0;
  };
  EXPECT_GE(left(QStringLiteral("BROKER")), 18 - 0.5);
  EXPECT_NEAR(left(QStringLiteral("City/Postcode")), 624.12, 0.5);
  EXPECT_NEAR(left(QStringLiteral("Phone")), 169.53, 0.5);
  for (int i = 0; i < kBrokers; ++i) {
    const QString c = QString::fromStdString(code(i));
    EXPECT_NEAR(left(c), 18.76, 0.5) << code(i);
    EXPECT_NEAR(left(QStringLiteral("Town%1").arg(i)), 624.12, 0.5) << i;
  }
}

}  // namespace
