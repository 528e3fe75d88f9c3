#include "platform/ui/chart.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "platform/ui/form.h"

namespace {

struct Status : ui::Form {
  Status() : ui::Form("Status") {}
  ui::Chart MSChart1{*this, "MSChart1"};
};

}  // namespace

TEST(Chart, FilledThroughTheRowCursorAsTheBarGraphDoes) {
  Status f;
  ui::Chart& c = f.MSChart1;
  EXPECT_EQ(c.kind(), ui::Kind::Chart);
  c.setDrawMode(0);
  c.setColumnCount(1);
  c.setChartType(ui::Chart::Bar2d);
  c.setTitleText("CURRENT STATUS");
  c.setShowLegend(false);
  const char* labels[] = {"BHP     ", "CBA     ", "NAB     "};
  const double amounts[] = {1250.5, -30, 7};
  c.setRowCount(3);
  for (int i = 1; i <= 3; ++i) {
    c.setRow(i);
    c.setData(amounts[i - 1]);
    c.setRowLabel(labels[i - 1]);
  }
  EXPECT_EQ(c.value(2, 1), -30);
  EXPECT_EQ(c.rowLabelAt(3), "NAB     ");
  c.setRow(1);
  EXPECT_EQ(c.data(), 1250.5);

  c.move(0, 0, 6000, 4000);
  ui::ChartPicture pic = c.CopyChartPicture();
  EXPECT_EQ(pic.title, "CURRENT STATUS");
  EXPECT_EQ(pic.chartType, 1);
  EXPECT_FALSE(pic.showLegend);
  ASSERT_EQ(pic.rows.size(), 3u);
  EXPECT_EQ(pic.rows[2].label, "NAB     ");
  EXPECT_EQ(pic.rows[0].values, std::vector<double>{1250.5});
  EXPECT_EQ(pic.width, 6000);

  // Raising the count keeps the rows; lowering drops the rest; the cursor stays inside.
  c.setRowCount(5);
  EXPECT_EQ(c.value(3, 1), 7);
  EXPECT_EQ(c.value(5, 1), 0);
  c.setRow(5);
  c.setRowCount(2);
  EXPECT_EQ(c.row(), 2);
  EXPECT_EQ(c.CopyChartPicture().rows.size(), 2u);
  try {
    c.setRow(3);
    ADD_FAILURE() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 380);
  }
}
