// The price files and folders a person chooses to update market values from: a look at one that
// is refused (another account's link in its place) is told naming it, never called a file or
// folder that does not exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/core_test_support.h"
#include "core/state.h"
#include "framework/windows.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/metastock_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_window.h"
#include "marketvalues/update_window.h"
#include "marketvalues/windows.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"

namespace marketvalues {
namespace {

namespace input = ui::input;
using core_test::writeBytes;

TEST(PlainLooks, AChosenPriceFileRefusedIsToldNotCalledMissing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  for (const bool service : {false, true}) {
    SCOPED_TRACE(service ? "a data service file" : "a text file");
    shell_test::Booted d;
    core::State& s = d.boot([](services::System& sys) {
      reports::DefineFrameworkWindows(sys);
      DefineMarketValuesWindows(sys);
    });
    const std::string folder = d.home.dir() + "in/";
    std::filesystem::create_directories(folder);
    s.DownloadInFolder = s.DownloadOutFolder = folder;
    const std::string name = service ? "16JAN08.ASX" : "today.csv";
    writeBytes(folder + name, "BHP,1.25\r\n");
    // Once chosen, the file is exchanged for another account's link to nothing.
    auto exchange = [&] {
      std::filesystem::remove(folder + name);
      ASSERT_EQ(::symlink((folder + "gone").c_str(), (folder + name).c_str()), 0);
      ASSERT_EQ(::lchown((folder + name).c_str(), 40107, 40107), 0);
    };
    d.host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" +
                         name + " is a link another account made: it is not followed");
    if (service) {
      auto& w = d.app.form<MVNelro>();
      w.show();
      input::clickItem(w.File2, 0);
      exchange();
      input::click(w.Command1);
      EXPECT_TRUE(d.app.loaded<MVNelro>());
      input::click(w.Command2);
    } else {
      d.app.form<shell::Main>().show();
      input::choose(d.app.form<shell::Main>().mnuNewMV);
      input::click(d.app.form<MVUpdat1>().Option1);
      auto& text = d.app.form<MVText>();
      text.Dir1.setPath(folder.substr(0, folder.size() - 1));
      input::clickItem(text.File1, 0);
      exchange();
      input::click(text.Command1);
      EXPECT_FALSE(text.SS1.visible());
    }
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The MetaStock folder typed: another account's link in its place is no missing folder to make.
// The refusal is told, nothing is asked, and the path is stored as ever.
TEST(PlainLooks, AMetaStockFolderRefusedIsToldNotOfferedToBeMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  for (const bool toNothing : {false, true}) {
    SCOPED_TRACE(toNothing ? "a link to nothing" : "a link to a folder");
    shell_test::Booted d;
    d.boot([](services::System& sys) {
      reports::DefineFrameworkWindows(sys);
      DefineMarketValuesWindows(sys);
    });
    const std::string away = d.home.dir() + "away", link = d.home.dir() + "ms";
    if (!toNothing) std::filesystem::create_directories(away);
    ASSERT_EQ(::symlink(away.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), 40109, 40109), 0);
    d.host.expectMessage(
        "There is a file access problem. Check paths in Folder Locations\r\nms is a link another "
        "account made: it is not followed");
    d.host.onModal("SMPath", [&](ui::Form& f) {
      auto& w = static_cast<SMPath&>(f);
      w.Text2.setText(link);
      input::click(w.Command1);
    });
    d.sys->showModal("SMPath");
    EXPECT_EQ(d.sys->state.MetastockFolder, link + "/");
    EXPECT_EQ(std::filesystem::exists(away), !toNothing);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The charting program's folder for the day's file is item 2 of its first path list, or item 1
// of the second where the first is missing: a first list refused, or a folder in its place, is
// no missing list, and the second is not read in its stead (the bare file names, as for a first
// list that cannot be read).
TEST(PlainLooks, AChartPathListRefusedIsNotPassedOverForTheSecond) {
  enum class First { Missing, Folder, LinkToNothing };
  const struct {
    First how;
    const char* folder;
  } cases[] = {{First::Missing, "Two/"}, {First::Folder, ""}, {First::LinkToNothing, ""}};
  for (const auto& c : cases) {
    if (c.how == First::LinkToNothing && ::geteuid() != 0) continue;
    SCOPED_TRACE(static_cast<int>(c.how));
    core_test::TempHome home;
    core::State state;
    state.SystemFolder = home.dir();
    writeBytes(home.dir() + kChartProgram2, "");
    writeBytes(home.windowsDir() + "zerb.ini", "[Download]\r\nDataService=3\r\n");
    writeBytes(home.dir() + kChartPathListFile2, "\"C:\\Two\\\",x\r\n");
    const std::string first = home.dir() + kChartPathListFile;
    if (c.how == First::Folder) std::filesystem::create_directory(first);
    if (c.how == First::LinkToNothing) {
      ASSERT_EQ(::symlink((home.dir() + "gone").c_str(), first.c_str()), 0);
      ASSERT_EQ(::lchown(first.c_str(), 40111, 40111), 0);
    }
    const std::string expected = *c.folder ? home.root() + c.folder : std::string();
    EXPECT_EQ(ChartFolderForDailyFile(state, 3), expected);
  }
}

}  // namespace
}  // namespace marketvalues
