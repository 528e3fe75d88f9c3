// Report graphs drawn by the Qt view, offscreen: a chart of 3 and one of 11 bars, written to
// the build folder for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "framework/graph.h"
#include "platform/qt/form_view.h"
#include "platform/qt/host.h"
#include "platform/qt/qt_support.h"
#include "platform/ui/application.h"
#include "platform/ui/chart.h"
#include "platform/ui/form.h"

namespace {

struct StatusWindow : ui::Form {
  ui::Chart MSChart1{*this, "MSChart1"};
  StatusWindow() : ui::Form("Status") {
    setCaption("Current Status");
    move(0, 0, 9000, 6000);
    MSChart1.move(0, 0, 8800, 5600);
  }
};

// Pixels of a strong colour: the bars, as the view paints them.
int colouredPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2)
      if (img.pixelColor(x, y).saturation() > 100) ++n;
  return n;
}

TEST(GraphView, ThreeAndElevenBarsDrawOffscreen) {
  qttest::qtApp();
  qtview::QtHost host;
  ui::Application app(host);
  host.attach(app);
  const QString folder = QStringLiteral(ZERB_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  for (int count : {3, 11}) {
    auto& f = app.form<StatusWindow>();
    reports::GraphTable table;
    for (int i = 1; i <= count; ++i) table.add("CODE" + std::to_string(i), 1000.0 * i);
    host.dispatch([&] {
      reports::DrawBarGraph(f, f.MSChart1, table, count);
      f.show();
    });
    qttest::settle(100);
    host.flush();
    ASSERT_EQ(f.MSChart1.rowCount(), count);
    QWidget* chart = host.view(f)->widget(f.MSChart1);
    ASSERT_TRUE(chart);
    const QPixmap shot = chart->grab();
    const QString file = folder + QStringLiteral("/graph_%1.png").arg(count);
    ASSERT_TRUE(shot.save(file, "PNG"));
    EXPECT_GT(QFileInfo(file).size(), 3000);
    EXPECT_GT(colouredPixels(shot.toImage()), 200) << count;
    host.dispatch([&] { f.unload(); });
    qttest::settle(20);
  }
  host.release();
}

}  // namespace
