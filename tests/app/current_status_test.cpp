// The current equity status report in the real program, offscreen: Reports > Current Status,
// the market value file picked, the holdings kept as they are; a picture of the grid and of
// its graph written to the build folder for a person to look at, the graph left on the
// clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/pdf_printout.h"
#include "core/records.h"
#include "framework/old_port.h"
#include "marketvalues/mv_picker.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/convert.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/ui/application.h"
#include "platform/ui/chart.h"
#include "platform/ui/input.h"
#include "reports/current/costatus.h"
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
  return r.write();
}

class CurrentStatus : public apptest::PdfPrintout {
 protected:
  void SetUp() override {
    start("cstatus", [](const fs::path& root, const fs::path& data) {
      std::ofstream(data / "Growth.Equ", std::ios::binary)
          << lot("ABC", 1500, 3840) << lot("MNO", 200, 500) << lot("XYZ", 333, 600);
      const fs::path values = root / "pfvals";
      fs::create_directories(values);
      std::ofstream(values / "30Jun08.mv", std::ios::binary) << "ABC,3.10\r\nXYZ,1.805\r\n";
    });
  }
  // Runs `steps` once the modal window that the next action opens is up.
  void whenModal(int ms, std::function<void()> steps) {
    QTimer::singleShot(ms, [this, steps] { host.dispatch(steps); });
  }
  void picture(QWidget* w, const char* name) {
    const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    ASSERT_TRUE(w->grab().save(file, "PNG")) << file.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 3000) << name;
  }
};

TEST_F(CurrentStatus, TheReportAndItsGraph) {
  selectFirstPortfolio();
  // The file's date lies before today: the recalculation question follows the picker.
  whenModal(300, [this] {
    auto* picker = app.find<marketvalues::MVSel>();
    ASSERT_TRUE(picker);
    whenModal(300, [this] {
      auto* old = app.find<reports::OldPort>();
      ASSERT_TRUE(old);
      ui::input::click(old->Command1);
    });
    ui::input::click(picker->Command1);
  });
  host.dispatch([&] { ui::input::choose(app.find<shell::Main>()->mnuCurrStat); });
  qttest::settle(900);
  host.flush();
  auto* w = app.find<reports::COStatus>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), "Current Equity Status Report @ 30/6/08");
  EXPECT_EQ(w->SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(w->SS1.textRC(3, 9), "(100%)");
  QWidget* grid = host.view(*w)->widget(w->SS1);
  ASSERT_TRUE(grid && grid->isVisible());
  picture(host.view(*w)->window(), "current-status");

  QGuiApplication::clipboard()->setText(QStringLiteral("copied before"));
  host.dispatch([&] { ui::input::choose(w->csShowGr); });
  qttest::settle(300);
  host.flush();
  // The screen shows the picture read back from the clipboard, the chart hidden.
  QWidget* chart = host.view(*w)->widget(w->MSChart1);
  EXPECT_FALSE(chart && chart->isVisible());
  QWidget* shown = host.view(*w)->widget(w->Picture1);
  ASSERT_TRUE(shown && shown->isVisible());
  picture(shown, "current-status-graph");
  const QImage onScreen = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
  host.dispatch([&] { ui::input::choose(w->csShowGr); });
  qttest::settle(100);
  EXPECT_FALSE(shown->isVisible());
  // The graph went through the desktop's clipboard and stays there as an image of the chart,
  // drawn as the picture the window took back and showed: one drawing.
  ASSERT_TRUE(w->graphPicture());
  const ui::ChartPicture& taken = *w->graphPicture();
  const QImage held = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(held.isNull());
  const QImage drawn = qtview::chartImage(
      taken, QSize(std::max(1, qtview::px(taken.width)), std::max(1, qtview::px(taken.height))));
  EXPECT_EQ(held.convertToFormat(QImage::Format_RGB32), drawn);
  EXPECT_EQ(onScreen, drawn);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

  host.dispatch([&] { ui::input::choose(w->csExit); });
  qttest::settle(100);
  EXPECT_FALSE(app.find<reports::COStatus>());
}

}  // namespace
