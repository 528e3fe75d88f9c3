/*
 * Checks how DrawBarGraph turns a GraphTable into a bar chart on a form. The fixture's chart
 * already holds settings and a labelled row, so a test sees both what a call replaces and what it
 * leaves alone. The outcome turns on the row count: with none or one nothing changes, with two the
 * chart is set up but no row is drawn, and with three or eleven each row is drawn.
 */
#include "framework/graph.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/chart.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"

namespace reports {
namespace {

constexpr const char* kTooFew = "There is not enough data to display a meaningful graph";

struct StatusWindow : ui::Form {
  ui::Chart MSChart1{*this, "MSChart1"};
  StatusWindow() : ui::Form("Status") { setCaption("Current Status - Smith"); }
};

struct GraphTest : ::testing::Test {
  scenario::TestHost host;
  ui::Application app{host};
  StatusWindow& f = app.form<StatusWindow>();
  GraphTable table;
  // A chart left as an earlier report drew it.
  GraphTest() {
    // These settings differ from what a drawing sets (Bar2d, draw mode 0, no legend, one column),
    // so a setting that was skipped shows up.
    f.MSChart1.setChartType(ui::Chart::Bar3d);
    f.MSChart1.setDrawMode(1);
    f.MSChart1.setShowLegend(true);
    f.MSChart1.setColumnCount(2);
    f.MSChart1.setRowCount(1);
    f.MSChart1.setRow(1);
    f.MSChart1.setData(7);
    f.MSChart1.setRowLabel("OLD");
  }
  void fill(int rows) {
    for (int i = 1; i <= rows; ++i) table.add("C" + std::to_string(i), i * 10.5);
  }
};

TEST_F(GraphTest, TooFewRowsLeaveTheChartAsItWas) {
  for (int count : {0, 1}) {
    table.clear();
    fill(count);
    host.expectMessage(kTooFew);
    DrawBarGraph(f, f.MSChart1, table, count);
    EXPECT_EQ(host.lastMessage().title, "Current Status Graph");
    EXPECT_EQ(f.MSChart1.chartType(), ui::Chart::Bar3d);
    EXPECT_EQ(f.MSChart1.columnCount(), 2);
    EXPECT_EQ(f.MSChart1.rowLabelAt(1), "OLD");
  }
  host.verifyDone();
}

TEST_F(GraphTest, TwoRowsSetUpTheChartButDrawNoRows) {
  fill(2);
  host.expectMessage(kTooFew);
  DrawBarGraph(f, f.MSChart1, table, 2);
  // The title tells the two refusals apart, as the message text is the same for both.
  EXPECT_EQ(host.lastMessage().title, "Graph");
  EXPECT_EQ(f.MSChart1.chartType(), ui::Chart::Bar2d);
  EXPECT_EQ(f.MSChart1.drawMode(), 0);
  EXPECT_EQ(f.MSChart1.columnCount(), 1);
  EXPECT_EQ(f.MSChart1.titleText(), "Current Status - Smith");
  EXPECT_FALSE(f.MSChart1.showLegend());
  EXPECT_EQ(f.MSChart1.rowCount(), 1);
  EXPECT_EQ(f.MSChart1.rowLabelAt(1), "OLD");
  host.verifyDone();
}

TEST_F(GraphTest, EveryRowIsDrawnInTableOrder) {
  for (int count : {3, 11}) {
    table.clear();
    fill(count);
    DrawBarGraph(f, f.MSChart1, table, count);
    ASSERT_EQ(f.MSChart1.rowCount(), count);
    EXPECT_EQ(f.MSChart1.columnCount(), 1);
    EXPECT_FALSE(f.MSChart1.showLegend());
    for (int i = 1; i <= count; ++i) {
      const std::string label = "C" + std::to_string(i);
      // Labels are filled with blanks to eight characters: "C3" gets six, "C11" five.
      EXPECT_EQ(f.MSChart1.rowLabelAt(i), label + std::string(8 - label.size(), ' '));
      // Multiples of 10.5 are exact in single precision, so plain equality holds.
      EXPECT_EQ(f.MSChart1.value(i, 1), i * 10.5);
    }
  }
  host.verifyDone();
}

TEST(GraphRows, LabelsAreEightCharactersAndAmountsSingle) {
  GraphTable t;
  t.add("ABCDEFGHIJ", 1.1);
  t.add("BHP", 2);
  EXPECT_EQ(t(1).Label, "ABCDEFGH");
  EXPECT_EQ(t(2).Label, "BHP     ");
  // 1.1 has no exact binary form, so this holds only if the amount was narrowed to a float.
  EXPECT_EQ(t(1).Amount, 1.1f);
  EXPECT_EQ(t.count(), 2);
}

}  // namespace
}  // namespace reports
