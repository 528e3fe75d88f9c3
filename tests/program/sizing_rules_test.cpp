// The sizing rules the program's windows register, as the main window's resizing applies them:
// stand-ins, with the grids, chart and menu item a rule names placed away from the left edge
// and below a band, are defined under each registered name with that window's own rule. Only
// the task windows of the sizing table are fitted, each as its row says, and only when
// OpenFormName names the task exactly.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "platform/ui/chart.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "program/program.h"
#include "scenario/test_host.h"
#include "services/sizing.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"

namespace {

constexpr int kLeft = 300, kWidth = 5000, kHeight = 4000;
constexpr int kGridLeft = 100, kGridTop = 600, kSecondLeft = 250, kSecondTop = 900;

// What a rule may name: a grid SS1, a second grid SS2 (the chart of accounts' own grid), a
// chart and the graph menu item.
struct Window : ui::Form {
  ui::Menu psGraph{*this, "psGraph", "&Hide Graph"};
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};
  ui::Chart MSChart1{*this, "MSChart1"};
  explicit Window(std::string name) : ui::Form(std::move(name)) {
    setMdiChild(true);
    move(kLeft, 200, kWidth, kHeight);
    SS1.move(kGridLeft, kGridTop, 2000, 1000);
    SS2.move(kSecondLeft, kSecondTop, 2000, 1000);
    MSChart1.move(400, 700, 1500, 1500);
  }
};
// One class a name: the number tells them apart.
template <int N>
struct Plain : Window {
  using Window::Window;
};
// The selective lists' pair of grids SS1(0) and SS1(1).
struct Paired : ui::Form {
  ui::ControlArray<ui::Grid> SS1{*this, "SS1", {0, 1}};
  explicit Paired(std::string name) : ui::Form(std::move(name)) {
    setMdiChild(true);
    move(kLeft, 200, kWidth, kHeight);
    SS1[0].move(kGridLeft, kGridTop, 2000, 1000);
    SS1[1].move(kSecondLeft, kSecondTop, 2000, 1000);
  }
};

template <int N>
void defineStandIn(services::System& s, const std::vector<services::WindowInfo>& ws) {
  if (N >= static_cast<int>(ws.size())) return;
  const services::WindowInfo& w = ws[N];
  const std::string name = w.name;
  if (w.task == "DatalstX") s.define<Paired>(w, [name] { return std::make_unique<Paired>(name); });
  else s.define<Plain<N>>(w, [name] { return std::make_unique<Plain<N>>(name); });
}
template <int... N>
void defineStandIns(services::System& s, const std::vector<services::WindowInfo>& ws,
                    std::integer_sequence<int, N...>) {
  (defineStandIn<N>(s, ws), ...);
}
constexpr int kMostStandIns = 16;

// The program's registrations, read from a system of their own.
std::vector<services::WindowInfo> programWindows() {
  scenario::TestHost host;
  ui::Application app(host);
  services::System sys(app);
  program::DefineWindows(sys);
  std::vector<services::WindowInfo> found;
  for (const services::WindowInfo& w : sys.windows()) found.push_back(w);
  return found;
}

class ProgramSizing : public ::testing::Test, protected shell_test::Booted {
 protected:
  ProgramSizing() {
    std::vector<services::WindowInfo> sized;
    for (const services::WindowInfo& w : windows_)
      if (!w.sizing.empty()) sized.push_back(w);
    EXPECT_LE(sized.size(), static_cast<std::size_t>(kMostStandIns));
    boot([sized](services::System& s) {
      defineStandIns(s, sized, std::make_integer_sequence<int, kMostStandIns>());
    });
    app.advance(3000);
  }
  shell::Main& main() { return app.form<shell::Main>(); }
  // The main window at this size; a child's room is 1170 twips less high and 180 less wide.
  void mainSize(int w, int h) { main().move(main().left(), main().top(), w, h); }
  // Shows the registered window `name` and records `task` as the open task.
  ui::Form& open(const std::string& name, const std::string& task) {
    ui::Form* f = app.form(name);
    EXPECT_TRUE(f) << name;
    f->show();
    sys->state.OpenFormName = task;
    return *f;
  }
  std::vector<services::WindowInfo> windows_ = programWindows();
};

// The table's windows, and no other, carry a sizing rule, under the task names as written.
TEST_F(ProgramSizing, OnlyTheTablesWindowsHaveARule) {
  std::map<std::string, std::vector<std::string>> fitted;
  for (const services::WindowInfo& w : windows_)
    if (!w.sizing.empty()) fitted[w.task].push_back(w.name);
  const std::map<std::string, std::vector<std::string>> table = {
      {"DataList", {"DataList"}},       {"DatalstX", {"DataLstX"}}, {"Deposits", {"Deposits"}},
      {"Property", {"Property"}},       {"COStatus", {"COStatus"}}, {"Status", {"Status"}},
      {"PFData", {"PFData"}},           {"MPrice", {"MPrice"}},     {"BankAC", {"BankAC"}},
      {"IndClassQEL", {"IndClassQEL"}}, {"GL", {"COA", "GLEntry"}}};
  EXPECT_EQ(fitted, table);
}

// Each row of the table on its window: the window's size and left edge, and its grids'.
TEST_F(ProgramSizing, EachWindowIsFittedAsItsRowSays) {
  mainSize(9045, 6645);
  const int roomH = 9000 - 1170, roomW = 12000 - 180;
  const auto grow = [&] {
    mainSize(12000, 9000);
    mainSize(12000, 9000);
  };
  {
    // The editor's second grid keeps its left and reaches down from the first grid's top.
    auto& w = static_cast<Window&>(open("DataList", "DataList"));
    grow();
    EXPECT_EQ(w.height(), roomH);
    EXPECT_EQ(w.width(), roomW);
    EXPECT_EQ(w.SS1.left(), 0);
    EXPECT_EQ(w.SS1.width(), w.scaleWidth());
    EXPECT_EQ(w.SS1.height(), w.scaleHeight() - kGridTop);
    EXPECT_EQ(w.SS2.left(), kSecondLeft);
    EXPECT_EQ(w.SS2.top(), kSecondTop);
    EXPECT_EQ(w.SS2.width(), w.scaleWidth());
    EXPECT_EQ(w.SS2.height(), w.scaleHeight() - kGridTop);
    w.unload();
  }
  {
    auto& w = static_cast<Paired&>(open("DataLstX", "DatalstX"));
    mainSize(9045, 6645);
    grow();
    EXPECT_EQ(w.width(), roomW);
    EXPECT_EQ(w.SS1[0].left(), 0);
    EXPECT_EQ(w.SS1[0].height(), w.scaleHeight() - kGridTop);
    EXPECT_EQ(w.SS1[1].left(), kSecondLeft);
    EXPECT_EQ(w.SS1[1].width(), w.scaleWidth());
    EXPECT_EQ(w.SS1[1].height(), w.scaleHeight() - kSecondTop);
    w.unload();
  }
  {
    // The prices window moves to the left edge and takes the room's height only; its grid
    // keeps its left.
    auto& w = static_cast<Window&>(open("MPrice", "MPrice"));
    mainSize(9045, 6645);
    grow();
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.height(), roomH);
    EXPECT_EQ(w.width(), kWidth);
    EXPECT_EQ(w.SS1.left(), kGridLeft);
    EXPECT_EQ(w.SS1.width(), w.scaleWidth());
    EXPECT_EQ(w.SS1.height(), w.scaleHeight() - kGridTop);
    w.unload();
  }
  for (const char* name : {"Deposits", "Property", "BankAC"}) {
    SCOPED_TRACE(name);
    auto& w = static_cast<Window&>(open(name, name));
    mainSize(9045, 6645);
    grow();
    EXPECT_EQ(w.left(), kLeft);
    EXPECT_EQ(w.height(), roomH);
    EXPECT_EQ(w.width(), roomW);
    EXPECT_EQ(w.SS1.left(), 0);
    EXPECT_EQ(w.SS1.width(), w.scaleWidth());
    EXPECT_EQ(w.SS1.height(), w.scaleHeight() - kGridTop);
    EXPECT_EQ(w.SS2.width(), 2000);
    w.unload();
  }
  {
    auto& w = static_cast<Window&>(open("PFData", "PFData"));
    mainSize(9045, 6645);
    grow();
    EXPECT_EQ(w.height(), 5835);
    EXPECT_EQ(w.width(), 8160);
    w.unload();
  }
  {
    auto& w = static_cast<Window&>(open("Status", "Status"));
    mainSize(9045, 6645);
    grow();
    EXPECT_EQ(w.psGraph.caption(), "&Show Graph");
    EXPECT_FALSE(w.MSChart1.visible());
    EXPECT_EQ(w.width(), roomW);
    EXPECT_EQ(w.SS1.left(), 0);
    w.unload();
  }
  {
    // The current-status chart: under the grid's top, the whole inner width, except for the
    // unrealised gains.
    auto& w = static_cast<Window&>(open("COStatus", "COStatus"));
    sys->state.ReportType = "HowMuch";
    mainSize(9045, 6645);
    grow();
    EXPECT_EQ(w.width(), roomW);
    EXPECT_EQ(w.MSChart1.left(), 400);
    EXPECT_EQ(w.MSChart1.width(), 1500);
    sys->state.ReportType = "Value";
    mainSize(11000, 8000);
    EXPECT_EQ(w.MSChart1.left(), 0);
    EXPECT_EQ(w.MSChart1.top(), 700);
    EXPECT_EQ(w.MSChart1.width(), w.scaleWidth());
    EXPECT_EQ(w.MSChart1.height(), w.scaleHeight() - kGridTop);
    w.unload();
  }
  {
    // The cash book: the chart of accounts the left third, the entry window beside it.
    auto& coa = static_cast<Window&>(open("COA", "GL"));
    auto& entry = static_cast<Window&>(open("GLEntry", "GL"));
    mainSize(9045, 6645);
    mainSize(9180, 7000);
    EXPECT_EQ(coa.height(), 7000 - 1170);
    EXPECT_EQ(coa.width(), 3000);
    EXPECT_EQ(coa.SS2.left(), 0);
    EXPECT_EQ(entry.height(), 7000 - 1170);
    EXPECT_EQ(entry.width(), 6000);
    EXPECT_EQ(entry.left(), 3000);
  }
}

// A task name fits only as written: another letter case, or a window outside the table (the
// options list, the bank reconciliation, the static values), fits nothing.
TEST_F(ProgramSizing, AnyOtherNameFitsNothing) {
  auto& w = static_cast<Window&>(open("Deposits", "Deposits"));
  for (const char* task : {"deposits", "DEPOSITS", "OptTrans", "BankRecon", "StaticMV", ""}) {
    SCOPED_TRACE(task);
    sys->state.OpenFormName = task;
    mainSize(9045, 6645);
    mainSize(12000, 9000);
    EXPECT_EQ(w.width(), kWidth);
    EXPECT_EQ(w.height(), kHeight);
    EXPECT_EQ(w.SS1.left(), kGridLeft);
  }
}

}  // namespace
