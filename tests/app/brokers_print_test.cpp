// The brokers list printed by the real program as a person prints it (the print dialog
// answered with Enter), to a PDF file read back with pdftotext: the title, the heading and
// every broker are printed, each column where its share of the page's width puts it.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "lists/brokers_window.h"
#include "shell/main_window.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBrokers = 12;

std::string code(int i) { return "B" + std::to_string(100 + i); }

class BrokersPrint : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("brokersprint", [](const fs::path& root, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary);
      std::ofstream brokers(root / "brokers.dat", std::ios::binary);
      for (int i = 0; i < kBrokers; ++i)
        brokers << "Adv" << i << ",0299" << i << ",Company" << i << ",Street" << i << ",Town" << i
                << "," << code(i) << "\r\n";
    });
  }
};

TEST_F(BrokersPrint, EveryBrokerPrintsInItsColumns) {
  selectFirstPortfolio();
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
  const apptest::PdfText text = apptest::readPdf(pdf);
  auto left = [&](const QString& word) {
    const qsizetype i = text.words.indexOf(word);
    return i < 0 ? -1.0 : text.wordBoxes[static_cast<std::size_t>(i)].xMin;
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
