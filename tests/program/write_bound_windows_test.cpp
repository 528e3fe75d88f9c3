// Every handler of every window runs within what its window belongs to (services::WindowBounds,
// installed by services::System around every event): a window added later is held as it is
// written, with nothing listed, and EveryHandlerOfEveryWindowRunsWithinWhatItWasLoadedWith shows
// it for every window of the registry. Each window of the registry (program::DefineWindows) is
// still accounted for here by what it may write: rows of the table of stray writes
// (write_bound_test.cpp), held by construction with its rows still to be written, a line saying
// it writes nothing, or a line saying its work writes beyond one portfolio (it sets a wide bound
// where that work starts). A window added later fails EveryRegisteredWindowHasItsLine until it
// is given its line, so that whoever adds it says which.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/bound.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/menu.h"
#include "program/program.h"
#include "scenario/test_host.h"
#include "services/belonging.h"
#include "services/system.h"

// The windows the table of stray writes (write_bound_test.cpp) drives.
namespace program_test {
std::vector<std::string> WindowsWithStrayRows();
}

namespace {

enum class Writes {
  Rows,     // held by construction, and rows of the stray writes drive its save
  Bound,    // held by construction; rows still to be written
  Nothing,  // it writes no portfolio's file and no market value file
  Wide,     // its work writes beyond one portfolio, and says so where it starts
};

struct Line {
  const char* window;
  Writes writes;
};

const Line kLines[] = {
    {"SRNO", Writes::Rows},          {"BrokerH", Writes::Rows},
    {"Broker1", Writes::Bound},      {"DivHeads", Writes::Bound},
    {"SpLoss", Writes::Bound},       {"Broker3", Writes::Bound},
    {"IndClassQEL", Writes::Bound},  {"ReportGPS", Writes::Bound},
    {"ASXList", Writes::Bound},      {"MasterUp", Writes::Bound},
    {"NewASX", Writes::Bound},       {"PFData", Writes::Rows},
    {"BuyList", Writes::Bound},      {"Shorts", Writes::Bound},
    {"InstList", Writes::Bound},     {"InstType", Writes::Bound},
    {"StaticMV", Writes::Bound},     {"MVSel", Writes::Bound},
    {"MVDelete", Writes::Bound},     {"PFonts", Writes::Nothing},
    {"PrintZerb", Writes::Nothing},  {"F1Size", Writes::Nothing},
    {"QELPage", Writes::Nothing},    {"GetDate", Writes::Nothing},
    {"SelectDate", Writes::Nothing}, {"ReportForm", Writes::Bound},
    {"RFormat", Writes::Nothing},    {"SaveExl", Writes::Bound},
    {"FinYear", Writes::Nothing},    {"ReportYear", Writes::Nothing},
    {"ReportQtr", Writes::Nothing},  {"StatDt", Writes::Nothing},
    {"DateRange", Writes::Nothing},  {"OldPort", Writes::Bound},
    {"MPrice", Writes::Bound},       {"MVMsg", Writes::Nothing},
    {"OpenZerb", Writes::Bound},     {"SaveZerb", Writes::Bound},
    {"MVUpdat1", Writes::Bound},     {"MVKB", Writes::Bound},
    {"SMPath", Writes::Bound},       {"MVText", Writes::Bound},
    {"MVNelro", Writes::Bound},      {"VekPath", Writes::Bound},
    {"Adjust", Writes::Bound},       {"AdjList", Writes::Rows},
    {"FindInv", Writes::Wide},       {"CodeChg", Writes::Wide},
    {"ConfirmDiv", Writes::Wide},    {"IndexNos", Writes::Wide},
    {"IndexUp", Writes::Wide},       {"TransEdit", Writes::Bound},
    {"Status", Writes::Bound},       {"COStatus", Writes::Bound},
    {"BkgInx", Writes::Bound},       {"OptData", Writes::Rows},
    {"OptBuys", Writes::Rows},       {"OptTrans", Writes::Rows},
    {"COA", Writes::Rows},           {"GLEntry", Writes::Rows},
    {"GLSplit", Writes::Bound},      {"CBBankList", Writes::Bound},
    {"BankRecon", Writes::Bound},    {"BankAC", Writes::Rows},
    {"BankList", Writes::Rows},      {"TLType", Writes::Bound},
    {"TranCode", Writes::Bound},     {"DataList", Writes::Rows},
    {"Clearance", Writes::Bound},    {"PFFiles", Writes::Bound},
    {"PFBak", Writes::Wide},         {"Mortgage", Writes::Bound},
    {"combine", Writes::Wide},       {"PFCopy", Writes::Wide},
    {"Property", Writes::Rows},      {"Deposits", Writes::Bound},
    {"PropExpList", Writes::Bound},  {"THType", Writes::Bound},
    {"DataLstX", Writes::Bound},
};

// What the bound in force says it holds, or why there is none.
std::string BoundNow() {
  const files::WriteBound* bound = files::writeBound();
  if (!bound) return "no bound";
  return bound->wide() ? "a wide bound" : bound->describe();
}

void EveryMenu(ui::Menu& menu, const std::function<void(ui::Menu&)>& each) {
  each(menu);
  for (ui::Menu* item : menu.items()) EveryMenu(*item, each);
}

// Any handler of any window of the registry, loaded while Growth was selected, runs within Growth
// of the folder it was loaded from and the market values folder in use then, whatever is selected
// as it runs; the handlers of another window it opens run within that one's, and its own bound
// holds again once they end. Nothing of this names a window: each is taken from the registry.
TEST(WriteBoundWindows, EveryHandlerOfEveryWindowRunsWithinWhatItWasLoadedWith) {
  files_test::TempFolder home;
  const std::string data = home / "pfdata/", values = home / "pfvals/";
  std::filesystem::create_directory(data);
  std::filesystem::create_directory(values);
  scenario::TestHost host;
  ui::Application app(host);
  services::System sys(app);
  program::DefineWindows(sys);
  sys.state.PortfolioDataFolder = data;
  sys.state.MarketValuesFolder = values;
  const std::string growth = "the portfolio Growth of the folder " + data + " and the folder " +
                             values;
  const std::string income = "the portfolio Income of the folder " + data + " and the folder " +
                             values;
  EXPECT_EQ(BoundNow(), "no bound");
  for (const std::string& name : app.definedNames()) {
    SCOPED_TRACE(name);
    sys.state.CurrentPortfolio = "Growth";
    const std::unique_ptr<ui::Form> window = app.design(name);
    ASSERT_TRUE(window);
    std::vector<std::string> seen;
    window->Load = [&] { seen.push_back(BoundNow()); };
    window->Load();
    // Another portfolio selected while it stays open changes nothing of it; a window opened
    // from its handler then belongs to that one.
    sys.state.CurrentPortfolio = "Income";
    const std::unique_ptr<ui::Form> opened = app.design(name);
    opened->Load = [&] { seen.push_back(BoundNow()); };
    window->Click = [&] {
      seen.push_back(BoundNow());
      opened->Load();
      seen.push_back(BoundNow());
    };
    window->Click();
    EXPECT_EQ(seen, (std::vector<std::string>{growth, growth, income, growth}));
    for (ui::Control* control : window->controls()) {
      seen.clear();
      control->Click = [&] { seen.push_back(BoundNow()); };
      control->Click();
      EXPECT_EQ(seen, std::vector<std::string>{growth}) << control->name();
    }
    for (ui::Menu* top : window->menus())
      EveryMenu(*top, [&](ui::Menu& menu) {
        seen.clear();
        menu.Click = [&] { seen.push_back(BoundNow()); };
        menu.Click();
        EXPECT_EQ(seen, std::vector<std::string>{growth}) << menu.name();
      });
    EXPECT_EQ(BoundNow(), "no bound");
  }
}

// The main window belongs to no one portfolio: each of its handlers (its menus) runs within the
// selection in force as it starts, and a window it opens within what that one is loaded with.
TEST(WriteBoundWindows, TheMainWindowsHandlersRunWithinTheSelectionAsEachStarts) {
  files_test::TempFolder home;
  const std::string data = home / "pfdata/";
  std::filesystem::create_directory(data);
  scenario::TestHost host;
  ui::Application app(host);
  services::System sys(app);
  sys.state.PortfolioDataFolder = data;
  struct Frame : ui::Form {
    ui::Menu mnuFile{*this, "mnuFile", "&File"};
    Frame() : ui::Form("Frame") { setMdiFrame(true); }
  } frame;
  std::vector<std::string> seen;
  frame.Load = [&] { seen.push_back(BoundNow()); };
  frame.mnuFile.Click = [&] { seen.push_back(BoundNow()); };
  sys.state.CurrentPortfolio = "Growth";
  frame.Load();
  sys.state.CurrentPortfolio = "Income";
  frame.mnuFile.Click();
  sys.state.CurrentPortfolio.clear();
  frame.mnuFile.Click();
  EXPECT_EQ(seen, (std::vector<std::string>{"the portfolio Growth of the folder " + data,
                                            "the portfolio Income of the folder " + data,
                                            "the portfolios of the folder " + data}));
}

// What a window's bound names is worked out again as each handler starts, from what the window
// belongs to then, however many handlers ran before with nothing changed: each change between
// two handlers is seen by the next. The main window's changes come from a window its handler
// opened, whose own handler runs the main window's again: that one runs within the selection as
// it starts, and the outer handler within its own once that ends.
TEST(WriteBoundWindows, EachHandlerSeesWhatChangedSinceTheLast) {
  files_test::TempFolder home;
  const std::string data = home / "pfdata/", other = home / "other/", values = home / "pfvals/",
                    values2 = home / "pfvals2/";
  for (const std::string& f : {data, other, values, values2}) std::filesystem::create_directory(f);
  // The data folder spelt another way, through a link that is then pointed elsewhere.
  const std::string link = home / "link", spelt = link + "/";
  std::filesystem::create_directory_symlink(data, link);
  scenario::TestHost host;
  ui::Application app(host);
  services::System sys(app);
  sys.state.PortfolioDataFolder = data;
  sys.state.MarketValuesFolder = values;
  sys.state.CurrentPortfolio = "Growth";
  struct Reader : ui::Form, services::KeepsBelonging {
    std::optional<services::Belonging> read;
    const services::Belonging* belonging() const override { return read ? &*read : nullptr; }
    Reader() : ui::Form("Reader") {}
  } window;
  std::string seen;
  window.Click = [&] { seen = BoundNow(); };
  window.Load();
  const auto of = [](const std::string& portfolio, const std::string& folder,
                     const std::string& valuesFolder) {
    return (portfolio.empty() ? "the portfolios" : "the portfolio " + portfolio) +
           " of the folder " + folder + " and the folder " + valuesFolder;
  };
  const struct {
    const char* change;
    std::function<void()> make;
    std::string bound;
  } rows[] = {
      {"nothing", [] {}, of("Growth", data, values)},
      {"another portfolio selected", [&] { sys.state.CurrentPortfolio = "Income"; },
       of("Growth", data, values)},
      {"another market values folder", [&] { sys.state.MarketValuesFolder = values2; },
       of("Growth", data, values)},
      {"the portfolio renamed", [&] { services::NotePortfolioName(sys, "growth", "Gain"); },
       of("Gain", data, values)},
      {"the portfolio deleted", [&] { services::NotePortfolioName(sys, "Gain", ""); },
       of("", data, values)},
      {"the window reading Income", [&] { window.read.emplace(sys); }, of("Income", data, values)},
      {"nothing", [] {}, of("Income", data, values)},
      {"the data folder spelt another way", [&] { sys.state.PortfolioDataFolder = spelt; },
       of("Income", data, values)},
      {"that spelling made another folder's",
       [&] {
         std::filesystem::remove(link);
         std::filesystem::create_directory_symlink(other, link);
       },
       of("", data, values)},
      {"the data folder read in use again", [&] { sys.state.PortfolioDataFolder = data; },
       of("Income", data, values)},
      {"another data folder", [&] { sys.state.PortfolioDataFolder = other; }, of("", data, values)},
      {"the window reading there", [&] { window.read.emplace(sys); }, of("Income", other, values)},
      {"another portfolio renamed", [&] { services::NotePortfolioName(sys, "Growth", "Gain"); },
       of("Income", other, values)},
      {"the portfolio renamed there", [&] { services::NotePortfolioName(sys, "Income", "Inc"); },
       of("Inc", other, values)},
      {"the window reading a new Income", [&] { window.read.emplace(sys); },
       of("Income", other, values)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.change);
    row.make();
    seen.clear();
    window.Click();
    EXPECT_EQ(seen, row.bound);
    EXPECT_EQ(BoundNow(), "no bound");
  }

  struct Frame : ui::Form {
    ui::Menu mnuFile{*this, "mnuFile", "&File"};
    Frame() : ui::Form("Frame") { setMdiFrame(true); }
  } frame;
  std::vector<std::string> frames;
  frame.Resize = [&] { frames.push_back(BoundNow()); };
  sys.state.PortfolioDataFolder = data;
  sys.state.MarketValuesFolder = values;
  sys.state.CurrentPortfolio = "Growth";
  frame.Load();
  frame.Resize();
  frame.Resize();
  sys.state.MarketValuesFolder = values2;
  frame.Resize();
  sys.state.PortfolioDataFolder = other;
  frame.Resize();
  const auto frameOf = [](const std::string& portfolio, const std::string& folder,
                          const std::string& valuesFolder) {
    return "the portfolio " + portfolio + " of the folder " + folder + " and the folder " +
           valuesFolder;
  };
  EXPECT_EQ(frames, (std::vector<std::string>{
                        frameOf("Growth", data, values), frameOf("Growth", data, values),
                        frameOf("Growth", data, values2), frameOf("Growth", other, values2)}));
  frames.clear();
  window.Click = [&] {
    sys.state.CurrentPortfolio = "Income";
    frame.Resize();
  };
  frame.mnuFile.Click = [&] {
    frames.push_back(BoundNow());
    window.Click();
    frames.push_back(BoundNow());
  };
  frame.mnuFile.Click();
  frame.Resize();
  EXPECT_EQ(frames, (std::vector<std::string>{
                        frameOf("Growth", other, values2), frameOf("Income", other, values2),
                        frameOf("Growth", other, values2), frameOf("Income", other, values2)}));
  EXPECT_EQ(BoundNow(), "no bound");
}

TEST(WriteBoundWindows, EveryRegisteredWindowHasItsLine) {
  scenario::TestHost host;
  ui::Application app(host);
  services::System sys(app);
  program::DefineWindows(sys);
  // The form registry holds every window, those the system registers with their sizing and the
  // rest the application alone defines.
  std::set<std::string> registered, listed;
  for (const std::string& name : app.definedNames()) registered.insert(rt::lower(name));
  for (const Line& l : kLines) {
    EXPECT_TRUE(listed.insert(rt::lower(l.window)).second) << l.window << " listed twice";
    EXPECT_TRUE(registered.count(rt::lower(l.window))) << l.window << " is no window";
  }
  for (const std::string& name : app.definedNames())
    EXPECT_TRUE(listed.count(rt::lower(name)))
        << "{\"" << name << "\", Writes::?}: the window has no line";
  // A line that says the stray writes drive the window's save has its rows, and a window with
  // rows says so.
  std::set<std::string> rowed;
  for (const std::string& window : program_test::WindowsWithStrayRows())
    rowed.insert(rt::lower(window));
  for (const Line& l : kLines)
    EXPECT_EQ(rowed.count(rt::lower(l.window)) == 1, l.writes == Writes::Rows)
        << l.window << ": its line and the rows of the stray writes disagree";
}

}  // namespace
