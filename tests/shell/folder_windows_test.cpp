/*
 * Drives the folder settings window and the folder picker it opens, using simulated clicks and
 * typing, and checks what a save, a cancel or a browse leaves behind. The effects are read from
 * the shared state, the settings file, the portfolio lock file and the main window's captions. A
 * portfolio has to be selected first wherever a test is about losing or keeping the selection.
 * Replies to modal windows and expected messages are registered before the click that triggers
 * them, and verifyDone then confirms that they were used up.
 */
#include <filesystem>
#include <string>

#include "platform/files/places.h"
#include "platform/ui/input.h"
#include "services/picker.h"
#include "services/system.h"
#include "shell/folder_windows.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

// The MetaStock folder window, which asks the picker for its folder box.
struct StandInSMPath : ui::Form {
  // The box handed to the picker as its target: it supplies the starting folder and receives the
  // chosen one.
  ui::TextBox Text2{*this, "Text2"};
  StandInSMPath() : ui::Form("SMPath") {}
};

class FolderWindows : public shell_test::ShellTest {
 protected:
  // The result is dereferenced unchecked, so the menu command must really have opened the window.
  // The reference is good only until a save or cancel closes it, which is why callers open again
  // for another round.
  shell::PFPath& open() {
    ui::input::choose(app.form<shell::Main>().mnuDPaths);
    return *app.find<shell::PFPath>();
  }
  // Needs the selection window loaded with at least one portfolio listed. Callers that have
  // already made a selection show the window again first.
  void selectFirst() {
    auto& sel = *app.find<shell::PFSelection>();
    ui::input::clickItem(sel.List1, 0);
    ui::input::click(sel.Command1[0]);
  }
};

TEST_F(FolderWindows, SaveMakesTheMarketValuesFolderOnlyWhenItsParentIsThere) {
  start();
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  // The home folder exists, so "values/" can be made inside it; "no/such/" does not, so nothing is
  // created there. The typed path is stored in both cases.
  struct Case {
    std::string typed;
    bool made;
  } cases[] = {{home.dir() + "values/", true}, {home.dir() + "no/such/values/", false}};
  for (const Case& c : cases) {
    shell::PFPath& w = open();
    w.Text1[2].setText(c.typed);
    ui::input::click(w.Command1);
    EXPECT_FALSE(app.loaded<shell::PFPath>());
    EXPECT_EQ(state().MarketValuesFolder, c.typed);
    EXPECT_EQ(std::filesystem::is_directory(c.typed), c.made) << c.typed;
  }
  EXPECT_TRUE(host.failures().empty());
}

// A settings file that takes no writes: the save says so once, naming the file, which is as it
// was, and the window closes with the folders in force for this run.
TEST_F(FolderWindows, ASaveThatCannotBeWrittenNamesTheFileOnce) {
  start();
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  const std::string settings = home.windowsDir() + "zerb.ini";
  const std::string before = readBytes(settings);
  // Read-only for the length of the save, so the write fails while the file can still be read. The
  // permissions are put back before the checks, so a failed expectation cannot leave the file
  // locked.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_read);
  shell::PFPath& w = open();
  w.Text1[4].setText(home.dir() + "charts/");
  host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nThese settings were not "
      "saved: " +
      settings + " is as it was.");
  ui::input::click(w.Command1);
  host.verifyDone();
  std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
  EXPECT_EQ(host.lastMessage().title, "Error");
  EXPECT_FALSE(app.loaded<shell::PFPath>());
  // The new folder counts for this run although the file, compared next, still holds its earlier
  // bytes.
  EXPECT_EQ(state().ChartDataFolder, home.dir() + "charts/");
  EXPECT_EQ(readBytes(settings), before);
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(FolderWindows, SavingAnotherDataFolderGivesUpTheSelectedPortfolio) {
  startWith({"Growth.Equ"});
  selectFirst();
  ASSERT_EQ(state().CurrentPortfolio, "Growth");
  shell::PFPath& w = open();
  // Other folders changing keep the selection.
  w.Text1[4].setText(home.dir() + "charts/");
  ui::input::click(w.Command1);
  EXPECT_EQ(state().CurrentPortfolio, "Growth");

  shell::PFPath& again = open();
  // Box 1 holds the data folder, and changing it drops the selection; box 4, the chart folder
  // changed above, does not.
  again.Text1[1].setText(home.dir() + "otherdata/");
  ui::input::click(again.Command1);
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_EQ(state().PortfolioDataFolder, home.dir() + "otherdata/");
  // Only the section heading is left, which shows that the portfolio's lock entry went with the
  // selection.
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");
  EXPECT_EQ(app.form<shell::Main>().SSPanel1.caption(), "No Portfolio Selected");
  EXPECT_EQ(app.form<shell::Main>().caption(),
            "ZERB Portfolio Manager 8  " + home.dir() + "otherdata/");
  EXPECT_TRUE(host.failures().empty());
}

// The data folder spelt another way is the old one: the selection and its lock stay. The data
// folder's browse button gives up the selection at once, its lock with it, even when the picker
// is cancelled or the window closed without saving.
TEST_F(FolderWindows, TheSameDataFolderSpeltAnotherWayKeepsTheSelection) {
  startWith({"Growth.Equ"});
  selectFirst();
  ASSERT_EQ(state().CurrentPortfolio, "Growth");
  // The whole lock file is kept for comparison, so a lock released and written again with other
  // contents would also be noticed.
  const std::string locked = readBytes(qel());
  ASSERT_NE(locked.find("Growth="), std::string::npos);
  std::string stem = data();
  stem.pop_back();
  // For a data folder "x/data/" the spellings are "x/data", "x/data//", "x/data/./" and "x/data/"
  // itself, all naming one folder.
  for (const std::string& typed : {stem, data() + "/", data() + "./", data()}) {
    SCOPED_TRACE(typed);
    shell::PFPath& w = open();
    w.Text1[1].setText(typed);
    ui::input::click(w.Command1);
    EXPECT_EQ(state().CurrentPortfolio, "Growth");
    EXPECT_EQ(readBytes(qel()), locked);
    EXPECT_EQ(app.form<shell::Main>().SSPanel1.caption(), "Growth");
  }

  // Gives the picker a subfolder to open as its first entry; without it the choosing branch below
  // would have nothing to enter.
  std::filesystem::create_directories(data() + "sub");
  // The picker is modal, so its handler is set before the button is clicked and runs while the
  // picker is up. With choose false it cancels; otherwise it enters the first subfolder and
  // accepts.
  const auto browse = [&](shell::PFPath& w, bool choose) {
    host.onModal("Locate", [choose](ui::Form& f) {
      auto& locate = static_cast<shell::Locate&>(f);
      if (!choose) {
        ui::input::click(locate.Command3);
        return;
      }
      ui::input::openFolder(locate.Dir1, 0);
      ui::input::click(locate.Command1);
    });
    ui::input::click(w.Picture1[0]);
  };
  shell::PFPath& cancelled = open();
  cancelled.Text1[1].setText(data());
  browse(cancelled, false);
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");
  EXPECT_EQ(app.form<shell::Main>().SSPanel1.caption(), "No Portfolio Selected");
  ui::input::click(cancelled.Command2);
  EXPECT_EQ(state().CurrentPortfolio, "");
  // Cancelling leaves the stored folder alone, yet the selection given up by the browse button
  // does not come back.
  EXPECT_EQ(state().PortfolioDataFolder, data());

  // The browse above cleared the selection, so it is made again to give the next browse something
  // to give up.
  app.form<shell::PFSelection>().show();
  selectFirst();
  ASSERT_EQ(readBytes(qel()), locked);
  shell::PFPath& closed = open();
  browse(closed, true);
  // The choice reaches the box with a closing slash, but the selection is already gone before
  // anything is saved.
  EXPECT_EQ(closed.Text1[1].text(), data() + "sub/");
  EXPECT_EQ(state().CurrentPortfolio, "");
  ui::input::click(closed.Command2);
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");

  app.form<shell::PFSelection>().show();
  selectFirst();

  shell::PFPath& saved = open();
  browse(saved, true);
  ui::input::click(saved.Command1);
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_EQ(state().PortfolioDataFolder, data() + "sub/");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");
  EXPECT_EQ(app.form<shell::Main>().SSPanel1.caption(), "No Portfolio Selected");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Each box says where its folder usually lies; the backup box names the diskette as well.
TEST_F(FolderWindows, TheBoxesTipsNameTheUsualFolders) {
  start();
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  shell::PFPath& w = open();
  const std::string d = files::rootDir();
  const std::string tips[] = {"Usually  " + d + "/didered/",
                              "Usually  " + d + "/didered/portfolio data/",
                              "Usually  " + d + "/didered/pfvals/",
                              "Usually  A:/porttfolio backup/   to backup to diskette or " + d +
                                  "/didered/pfbak/  to back up to hard disk",
                              "Usually  " + d + "/didered/data/"};
  // Compared in box order: program, data, market values, backup and chart folders.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.Text1[i].toolTipText(), tips[i]) << i;
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(FolderWindows, ThePickerServesTheMetastockFolderWindow) {
  start();
  app.define<StandInSMPath>("SMPath");
  auto& sm = app.form<StandInSMPath>();
  sm.show();
  std::filesystem::create_directories(home.dir() + "ms/daily");
  // Set before the picker opens, because its captions, checked below, depend on who is calling.
  state().LocateCaller = 5;
  state().CallerCode = shell::kMetastockCaller;
  // Spaces around the path are trimmed and a missing closing slash is added, so "  x/ms  " starts
  // at "x/ms/". A folder that does not exist, an empty box and the bare root all start at the
  // program folder instead.
  struct Case {
    std::string box, start;
  } cases[] = {{home.dir() + "ms/", home.dir() + "ms/"},
               {"  " + home.dir() + "ms  ", home.dir() + "ms/"},
               {home.dir() + "gone/", program()},
               {"", program()},
               {"/", program()}};
  for (const Case& c : cases) {
    sm.Text2.setText(c.box);
    // Asked anew before each opening, so the picker has a target box every time.
    sys->pickers.ask(shell::Locate::kPickerName, services::PickTarget::box(sm.Text2));
    host.onModal("Locate", [&](ui::Form& f) {
      auto& locate = static_cast<shell::Locate&>(f);
      EXPECT_EQ(locate.caption(), "Locate metastock files");
      EXPECT_EQ(locate.Label3[1].caption(), "Metastock file list");
      EXPECT_EQ(locate.Label3[0].caption(), c.start) << c.box;
      ui::input::click(locate.Command3);
    });
    app.form<shell::Locate>().showModal();
    // Cancelling leaves the box exactly as typed, outer spaces included: the tidied path is only
    // the picker's starting point.
    EXPECT_EQ(sm.Text2.text(), c.box);
  }
  host.onModal("Locate", [&](ui::Form& f) {
    auto& locate = static_cast<shell::Locate&>(f);
    ui::input::openFolder(locate.Dir1, 0);
    ui::input::click(locate.Command1);
  });
  // The handler above opens "daily", the one folder made under "ms/", so accepting turns "ms/"
  // into "ms/daily/".
  sm.Text2.setText(home.dir() + "ms/");
  sys->pickers.ask(shell::Locate::kPickerName, services::PickTarget::box(sm.Text2));
  app.form<shell::Locate>().showModal();
  EXPECT_EQ(sm.Text2.text(), home.dir() + "ms/daily/");
  EXPECT_EQ(state().HelpContextId, "99");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
