// The windows that walk every portfolio, when the data folder cannot be listed: each reports
// the file access problem, then goes on with no portfolio as its own list of none gives it,
// never telling a search of nothing as a search of everything, nor a listing that failed as a
// folder with no portfolio.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/core_test_support.h"
#include "core/records.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "upkeep/confirm_div_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/gains_window.h"
#include "upkeep/windows.h"

namespace {

namespace input = ui::input;

struct Desk : shell_test::Booted {
  Desk() {
    boot([](services::System& s) { upkeep::DefineUpkeepWindows(s); });
  }
  void put(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(path, bytes);
  }
  // The data folder taken away: a drive or share no longer there.
  void withoutDataFolder() { std::filesystem::remove_all(sys->state.PortfolioDataFolder); }
};

// The file-access message, naming the data folder that is not there.
std::string fileAccess(const Desk& d) {
  std::string folder = d.sys->state.PortfolioDataFolder;
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return "There is a file access problem. Check paths in Folder Locations\r\nthe folder " + folder +
         " is not there";
}

TEST(UnlistedDataFolder, EachWalkReportsTheFileAccessProblem) {
  struct Case {
    const char* window;
    std::function<void(Desk&)> act;  // what the person does after the message
    std::function<void(Desk&)> check;
  };
  const Case cases[] = {
      {"FindInv",
       [](Desk& d) {
         auto& w = d.app.form<upkeep::FindInv>();
         w.show();
         d.host.expectMessage(fileAccess(d));
         input::type(w.Text1, "bhp");
         input::click(w.Command1);
       },
       [](Desk& d) {
         auto& w = *d.app.find<upkeep::FindInv>();
         EXPECT_EQ(w.SS1.textRC(1, 1), "");
       }},
      {"ConfirmDiv",
       [](Desk& d) {
         d.host.expectMessage(fileAccess(d));
         d.app.form<upkeep::ConfirmDiv>().show();
       },
       [](Desk& d) {
         auto& w = *d.app.find<upkeep::ConfirmDiv>();
         EXPECT_EQ(w.SS1.textRC(1, 1), "No Portfolios Available");
       }},
      {"IndexUp",
       [](Desk& d) {
         d.host.expectMessage(fileAccess(d));
         d.app.form<upkeep::IndexUp>().show();
       },
       [](Desk& d) {
         auto* w = d.app.find<upkeep::IndexUp>();
         ASSERT_NE(w, nullptr);
         EXPECT_EQ(w->List1.listCount(), 0);
         // Update for all portfolios looks at the folder again: still unlisted, it says so
         // again, never that there is no portfolio, and the window stays.
         core::IndexNumberRecord quarter;
         quarter.QuarterDate = "30/9/99";
         quarter.IndexNumber = 123.4f;
         d.put(d.sys->state.SystemFolder + "Indexnos.dat", quarter.write());
         input::click(w->Option2);
         d.host.expectMessage(fileAccess(d));
         input::click(w->Command1);
         EXPECT_TRUE(d.app.loaded<upkeep::IndexUp>());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Desk d;
    d.put(d.sys->state.PortfolioDataFolder + "Growth.Equ", "");
    d.withoutDataFolder();
    c.act(d);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Error");
    c.check(d);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// With no portfolio, Update for all portfolios reads the index numbers first: without them,
// their message, and the window stays for the person to add them; with them, there is no
// portfolio to update and the window closes.
TEST(IndexUpdate, AllPortfoliosWithNoneReadsTheIndexNumbersFirst) {
  core::IndexNumberRecord quarter;
  quarter.QuarterDate = "30/9/99";
  quarter.IndexNumber = 123.4f;
  struct Case {
    std::string index;
    const char* message;
    const char* title;
    bool kept;
  };
  const Case cases[] = {
      {"",
       "There are no index numbers in the Index Numbers List.\r\nIndex Numbers could not be "
       "added to transactions.",
       "Index Numbers", true},
      {quarter.write(), "There are no portfolios available", "Index Numbers", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Desk d;
    std::filesystem::create_directories(d.sys->state.PortfolioDataFolder);
    d.put(d.sys->state.SystemFolder + "Indexnos.dat", c.index);
    auto& w = d.app.form<upkeep::IndexUp>();
    w.show();
    input::click(w.Option2);
    d.host.expectMessage(c.message);
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, c.title);
    EXPECT_EQ(d.app.loaded<upkeep::IndexUp>(), c.kept);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
