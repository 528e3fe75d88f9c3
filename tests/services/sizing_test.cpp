#include <stdexcept>
#include <string>

#include "core/settings.h"
#include "platform/ui/chart.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "services/sizing.h"
#include "services/system.h"
#include "shell/main_window.h"
#include "shell/shell_test_support.h"

namespace {

// A task window as the sizing finds it: by its registered name, with a grid below a band of
// 600 twips, a second grid, a chart and a graph menu item.
template <int N>
struct TaskWindow : ui::Form {
  ui::Menu psGraph{*this, "psGraph", "&Hide Graph"};
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};
  ui::Chart MSChart1{*this, "MSChart1"};
  explicit TaskWindow(std::string name) : ui::Form(std::move(name)) {
    setMdiChild(true);
    move(300, 200, 5000, 4000);
    SS1.move(100, 600, 2000, 1000);
    SS2.move(250, 900, 2000, 1000);
    MSChart1.move(400, 700, 1500, 1500);
  }
};

// The rules the task windows register for themselves.
services::SizingRule listRule() { return {services::fillRoom(), services::fullGrid("SS1")}; }

class ChildSizing : public shell_test::ShellTest {
 protected:
  shell::Main& main() { return app.form<shell::Main>(); }
  template <int N>
  void define(const std::string& name, services::SizingRule rule, std::string task = {}) {
    sys->define<TaskWindow<N>>(
        {.name = name, .task = task.empty() ? name : task, .sizing = std::move(rule)},
        [name] { return std::make_unique<TaskWindow<N>>(name); });
  }
  // Opens the window as a task window does: shown, its name recorded in OpenFormName.
  template <int N>
  TaskWindow<N>& open(const std::string& name, services::SizingRule rule) {
    define<N>(name, std::move(rule));
    auto& w = app.form<TaskWindow<N>>();
    w.show();
    state().OpenFormName = name;
    return w;
  }
  // The main window at this size; the room of a child is then 1170 twips less high (the
  // status panel and the margin) and 180 less wide.
  void mainSize(int w, int h) { main().move(main().left(), main().top(), w, h); }
};

TEST_F(ChildSizing, NoTaskWindowChangesOnlyTheRoomAndTheStoredSize) {
  start();
  mainSize(8000, 6000);
  EXPECT_EQ(state().ChildFormHeight, 6000 - 1170);
  EXPECT_EQ(state().ChildFormWidth, 8000 - 180);
  EXPECT_EQ(core::GetSetting(state(), "AAHeight"), "6000");
  EXPECT_EQ(core::GetSetting(state(), "AAWidth"), "8000");
}

TEST_F(ChildSizing, StoredSizeKeepsWithinTheLimits) {
  start();
  struct Case {
    bool scaled;
    int w, h;
    const char *storedW, *storedH;
  } cases[] = {{false, 2999, 2999, "9045", "6645"}, {false, 3000, 3000, "3000", "3000"},
               {false, 9046, 7101, "9045", "6645"}, {false, 9045, 7100, "9045", "7100"},
               {true, 9046, 7101, "9046", "7101"},  {true, 2999, 2999, "9045", "6645"}};
  for (const Case& c : cases) {
    state().ScaledScreen = c.scaled;
    mainSize(c.w, c.h);
    services::ResizeActiveChild(*sys);
    EXPECT_EQ(core::GetSetting(state(), "AAWidth"), c.storedW) << c.w;
    EXPECT_EQ(core::GetSetting(state(), "AAHeight"), c.storedH) << c.h;
  }
}

TEST_F(ChildSizing, AListWindowAndItsGridFillTheRoom) {
  start();
  auto& w = open<1>("Deposits", listRule());
  mainSize(10000, 8000);
  EXPECT_EQ(w.height(), 8000 - 1170);
  EXPECT_EQ(w.width(), 10000 - 180);
  EXPECT_EQ(w.left(), 300);
  EXPECT_EQ(w.SS1.left(), 0);
  EXPECT_EQ(w.SS1.top(), 600);
  EXPECT_EQ(w.SS1.width(), w.scaleWidth());
  EXPECT_EQ(w.SS1.height(), w.scaleHeight() - 600);
  // The second grid is not this window's concern.
  EXPECT_EQ(w.SS2.width(), 2000);
}

TEST_F(ChildSizing, TheStatusReportsChartFollowsUnlessTheReportIsTheUnrealisedGains) {
  start();
  // The chart follows the grid's band unless the report is the unrealised gains.
  auto& w = open<2>("COStatus", listRule().then(services::unlessReport(
                                    "HowMuch", services::fullGrid("MSChart1", -1, "SS1"))));
  state().ReportType = "HowMuch";
  mainSize(10000, 8000);
  EXPECT_EQ(w.MSChart1.width(), 1500);
  state().ReportType = "Value";
  mainSize(11000, 8000);
  EXPECT_EQ(w.MSChart1.left(), 0);
  EXPECT_EQ(w.MSChart1.top(), 700);
  EXPECT_EQ(w.MSChart1.width(), w.scaleWidth());
  EXPECT_EQ(w.MSChart1.height(), w.scaleHeight() - 600);
}

TEST_F(ChildSizing, FixedAndHeightOnlyWindows) {
  start();
  auto& entry = open<3>("PFData", {services::fixedSize(5835, 8160)});
  mainSize(12000, 9000);
  EXPECT_EQ(entry.height(), 5835);
  EXPECT_EQ(entry.width(), 8160);
  entry.unload();

  auto& prices = open<4>("MPrice",
                         {services::atLeft(), services::roomHeight(), services::stretch("SS1")});
  mainSize(11000, 8500);
  EXPECT_EQ(prices.left(), 0);
  EXPECT_EQ(prices.height(), 8500 - 1170);
  EXPECT_EQ(prices.width(), 5000);
  EXPECT_EQ(prices.SS1.left(), 100);
  EXPECT_EQ(prices.SS1.width(), prices.scaleWidth());
  EXPECT_EQ(prices.SS1.height(), prices.scaleHeight() - 600);
  prices.unload();

  auto& status = open<5>(
      "Status", {services::menuCaption("psGraph", "&Show Graph"), services::hideControl("MSChart1"),
                 services::fillRoom(), services::fullGrid("SS1")});
  mainSize(10000, 8000);
  EXPECT_EQ(status.psGraph.caption(), "&Show Graph");
  EXPECT_FALSE(status.MSChart1.visible());
  EXPECT_EQ(status.width(), 10000 - 180);
}

TEST_F(ChildSizing, TheCashBookSplitsTheWidthAThirdToTwoThirds) {
  start();
  // Both windows of the cash book share its task name and are fitted in the order defined.
  define<6>(
      "COA",
      {services::roomHeight(), services::roomWidthShare(1, 3), services::controlAtLeft("SS2")},
      "GL");
  define<7>("GLEntry",
            {services::roomHeight(), services::roomWidthShare(2, 3), services::besidePrevious()},
            "GL");
  auto& coa = app.form<TaskWindow<6>>();
  auto& entry = app.form<TaskWindow<7>>();
  coa.show();
  entry.show();
  state().OpenFormName = "GL";
  mainSize(9180, 7000);
  EXPECT_EQ(coa.width(), 3000);
  EXPECT_EQ(coa.height(), 7000 - 1170);
  EXPECT_EQ(coa.SS2.left(), 0);
  EXPECT_EQ(entry.width(), 6000);
  EXPECT_EQ(entry.left(), 3000);
}

// The task name is compared as written: the selective lists record "DatalstX", and the
// window's own name or another letter case fits nothing.
TEST_F(ChildSizing, TaskNamesCompareExactly) {
  start();
  define<8>("DataLstX", listRule(), "DatalstX");
  auto& w = app.form<TaskWindow<8>>();
  w.show();
  int width = 9000;
  for (const char* other : {"DataLstX", "datalstx", "DATALSTX"}) {
    SCOPED_TRACE(other);
    state().OpenFormName = other;
    mainSize(width += 100, 8000);
    EXPECT_EQ(w.width(), 5000);
    EXPECT_EQ(w.SS1.width(), 2000);
  }
  state().OpenFormName = "DatalstX";
  mainSize(10000, 8000);
  EXPECT_EQ(w.width(), 10000 - 180);
  EXPECT_EQ(w.SS1.width(), w.scaleWidth());
}

TEST_F(ChildSizing, ARoomSmallerThanTheGridsBandIsPassedOverStepByStep) {
  start();
  // The grid's band (600 twips) does not fit a window 500 twips high inside: the grid's size
  // is refused; the window's own width still follows the room.
  auto& w = open<9>(
      "BankAC", {services::fixedSize(400, 3000), services::fullGrid("SS1"), services::fillRoom()});
  w.SS1.move(0, 600, 2000, 1000);
  mainSize(10000, 8000);
  EXPECT_EQ(w.SS1.height(), 1000);
  EXPECT_EQ(w.width(), 10000 - 180);
}

TEST_F(ChildSizing, ARuleNamingAControlTheWindowLacksIsAFaultOfTheWindow) {
  start();
  open<10>("Property", {services::fillRoom(), services::fullGrid("SS9")});
  EXPECT_THROW(mainSize(10000, 8000), std::logic_error);
}

TEST_F(ChildSizing, AnUnknownTaskOrAWindowNotLoadedIsPassedOver) {
  start();
  auto& w = open<11>("OPTData", {});
  state().OpenFormName = "Unregistered";
  mainSize(10000, 8000);
  EXPECT_EQ(w.width(), 5000);
  EXPECT_EQ(w.height(), 4000);
  // A registered task whose window is not loaded.
  define<12>("Deposits", listRule());
  state().OpenFormName = "Deposits";
  mainSize(10500, 8000);
  EXPECT_EQ(core::GetSetting(state(), "AAWidth"), "10500");
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
