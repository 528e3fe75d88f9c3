// The settings files read beyond the selection (the rename, the start, the portfolio's settings
// read again): a reading refused (another account's link in the file's place, a folder there)
// is told and never taken for the defaults a later save would write over what the file holds;
// a folder in use changes only when the person saves another; and a close that changes nothing
// tells no failure of a file that took no change.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/settings.h"
#include "platform/files/fileops.h"
#include "platform/files/profile.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"
#include "platform/ui/input.h"
#include "shell/folder_windows.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/preferences.h"
#include "shell/shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using shell_test::readBytes;
using shell_test::writeBytes;

constexpr uid_t kOtherAccount = 40041;

class SettingsReadsRefused : public shell_test::ShellTest {
 protected:
  shell::PFSelection& window() { return *app.find<shell::PFSelection>(); }
  void pick(const std::string& name) {
    auto& list = window().List1;
    for (int i = 0; i < list.listCount(); ++i)
      if (list.List(i) == name) ui::input::clickItem(list, i);
  }
  // "QEL.ini" moved aside and another account's link to it put in its place.
  void linkInItsPlace() {
    fs::rename(qel(), qel() + "-away");
    ASSERT_EQ(::symlink((qel() + "-away").c_str(), qel().c_str()), 0);
    ASSERT_EQ(::lchown(qel().c_str(), kOtherAccount, kOtherAccount), 0);
  }
  // Selected, with the fonts the preferences ask for chosen.
  void selectGrowth() {
    ui::input::click(window().Command1[0]);
    state().Font2Name = "Arial";
    state().Font2Size = "10";
  }
  void linkTakenAway() {
    fs::remove(qel());
    fs::rename(qel() + "-away", qel());
  }
};

// Another account's link comes in the settings file's place at a point of the rename: once the
// new name is locked, the settings not yet read, the rename is refused naming the link and
// nothing moves; once the section has moved, the portfolio goes on under its new name with the
// settings it had, and a later close of the preferences writes the deduction it holds, not the
// default.
struct RenameCase {
  const char* when;     // in "QEL.ini" as the link comes
  const char* message;  // told; null: none
  const char* file;     // the trading file afterwards
  const char* current;  // CurrentPortfolio afterwards
};

class RenameMeetingALink : public SettingsReadsRefused,
                           public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameMeetingALink, GoesOnWithThePortfoliosOwnSettingsOrRenamesNothing) {
  const RenameCase& c = GetParam();
  startWith({"Growth.Equ"});
  writeBytes(qel(), "[Growth]\r\nDiv0=Franked,1\r\nStopLoss=-10\r\nCGDeduct=30\r\n");
  pick("Growth");
  ui::input::click(window().Command1[2]);
  ui::input::type(window().Text1, "Income");
  bool exchanged = false;
  files::setFlushFault([&](std::string_view) {
    if (!exchanged && !fs::is_symlink(qel()) &&
        readBytes(qel()).find(c.when) != std::string::npos) {
      exchanged = true;
      linkInItsPlace();
    }
    return 0;
  });
  if (c.message)
    host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" +
                       std::string(c.message));
  ui::input::click(window().Command2[0]);
  files::setFlushFault(nullptr);
  host.verifyDone();
  ASSERT_TRUE(exchanged);
  linkTakenAway();
  EXPECT_TRUE(files::fileExists(data() + c.file));
  EXPECT_EQ(state().CurrentPortfolio, c.current);
  if (*c.current != 0) {
    EXPECT_EQ(state().ExtendedDividendHeadings[0][0], "Franked");
    EXPECT_EQ(state().StopLoss, -10);
    ui::input::click(window().Command1[4]);
    state().Font2Name = "Arial";
    state().Font2Size = "10";
    ui::input::choose(app.form<shell::Main>().mnuPref);
    ASSERT_TRUE(app.find<shell::Pref>());
    ui::input::click(app.find<shell::Pref>()->Command1);
    EXPECT_EQ(core::ReadPortfolioIniThere(state(), "Income", {"CGDeduct"}).front(), "30");
  }
  EXPECT_TRUE(host.failures().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Points, RenameMeetingALink,
    ::testing::Values(RenameCase{"Income=",
                                 "QEL.ini is a link another account made: it is not followed",
                                 "Growth.Equ", ""},
                      RenameCase{"[Income]", nullptr, "Income.Equ", "Income"}));

// The selected portfolio's settings read again, one part at a time, from a file whose reading
// is refused: the reading fails, and what the portfolio holds stays as it was read at its
// selection.
TEST_F(SettingsReadsRefused, EachPartOfThePortfoliosSettingsReadAgainFailsAndKeepsWhatItHeld) {
  const struct {
    const char* part;
    void (*read)(core::State&);
  } cases[] = {{"headings", shell::LoadDividendHeadings},
               {"stop loss", shell::CheckStopLoss},
               {"discount", shell::CheckCGRebate}};
  startWith({"Growth.Equ"});
  writeBytes(qel(), "[Growth]\r\nDiv0=Franked,1\r\nExtended=0\r\nStopLoss=-10\r\nCGDeduct=30\r\n");
  selectGrowth();
  ASSERT_EQ(state().StopLoss, -10);
  const core::State before = state();
  linkInItsPlace();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_THROW(c.read(state()), rt::Error);
    EXPECT_EQ(state().ExtendedDividendHeadings, before.ExtendedDividendHeadings);
    EXPECT_EQ(state().ExtendedDividends, before.ExtendedDividends);
    EXPECT_EQ(state().StopLoss, before.StopLoss);
    EXPECT_EQ(state().CapitalGainDiscount, before.CapitalGainDiscount);
  }
  linkTakenAway();
}

// Folder Locations shows the folders the shared settings file holds and puts none in use until
// SAVE: another program's change to the file does not move the data folder under the selected
// portfolio at a CLOSE; a reading of it that fails is told, and the folders in use are shown
// rather than the default layout.
TEST_F(SettingsReadsRefused, FolderLocationsPutsNoFolderInUseBeforeItsSave) {
  struct Case {
    const char* what;
    void (*change)(const std::string& settings, const std::string& elsewhere);
    bool told;  // else the file's data folder is shown
  };
  const Case cases[] = {
      {"another data folder saved by another program",
       [](const std::string& settings, const std::string& elsewhere) {
         ASSERT_TRUE(files::ProfileFile(settings).write("ZerbPaths", "QELData", elsewhere));
       },
       false},
      {"a folder in the settings file's place",
       [](const std::string& settings, const std::string&) {
         fs::remove(settings);
         fs::create_directory(settings);
       },
       true},
  };
  // The data folder in use is one the person chose, not the default layout's.
  startWith({});
  auto& main = app.form<shell::Main>();
  const std::string inUse = home.dir() + "mine/";
  fs::create_directory(inUse);
  writeBytes(inUse + "Growth.Equ", "");
  ui::input::click(window().Command1[4]);
  ui::input::choose(main.mnuDPaths);
  ASSERT_TRUE(app.find<shell::PFPath>());
  app.find<shell::PFPath>()->Text1[1].setText(inUse);
  ui::input::click(app.find<shell::PFPath>()->Command1);
  ui::input::choose(main.mnuSelPort);
  ASSERT_TRUE(app.find<shell::PFSelection>());
  pick("Growth");
  ui::input::click(window().Command1[0]);
  ASSERT_EQ(state().CurrentPortfolio, "Growth");
  ASSERT_EQ(state().PortfolioDataFolder, inUse);
  const std::string settings = home.windowsDir() + "zerb.ini";
  const std::string elsewhere = home.dir() + "elsewhere/";
  fs::create_directory(elsewhere);
  writeBytes(elsewhere + "Growth.Equ", "");
  const std::string saved = readBytes(settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(settings, elsewhere);
    const std::size_t messages = host.messages().size();
    if (c.told) {
      host.expectMessage(
          "There is a file access problem. Check paths in Folder Locations\r\nzerb.ini is not an "
          "ordinary file");
    }
    ui::input::choose(main.mnuDPaths);
    ASSERT_TRUE(app.find<shell::PFPath>());
    auto& w = *app.find<shell::PFPath>();
    EXPECT_EQ(w.Text1[1].text(), c.told ? inUse : elsewhere);
    ASSERT_EQ(host.messages().size(), messages + (c.told ? 1 : 0));
    ui::input::click(w.Command2);
    EXPECT_EQ(state().PortfolioDataFolder, inUse);
    EXPECT_EQ(state().CurrentPortfolio, "Growth");
    if (fs::is_directory(settings)) fs::remove(settings);
    writeBytes(settings, saved);
  }
  EXPECT_TRUE(host.failures().empty());
}

// A close of the preferences that changes nothing writes nothing, and so tells no failure of a
// settings file that takes no writes.
TEST_F(SettingsReadsRefused, PreferencesClosedUnchangedTellNothingOfAFileThatTakesNoWrites) {
  struct Case {
    bool sharedReadOnly;
    bool portfolioReadOnly;
  };
  const Case cases[] = {{false, true}, {true, true}};
  startWith({"Growth.Equ"});
  selectGrowth();
  auto& main = app.form<shell::Main>();
  // The first close writes every key the files did not hold.
  ui::input::choose(main.mnuPref);
  ui::input::click(app.find<shell::Pref>()->Command1);
  const std::string shared = home.windowsDir() + "zerb.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sharedReadOnly) + std::to_string(c.portfolioReadOnly));
    const std::string sharedBefore = readBytes(shared), portfolioBefore = readBytes(qel());
    fs::permissions(shared, c.sharedReadOnly ? fs::perms::owner_read : fs::perms::owner_all);
    fs::permissions(qel(), c.portfolioReadOnly ? fs::perms::owner_read : fs::perms::owner_all);
    ui::input::choose(main.mnuPref);
    ui::input::click(app.find<shell::Pref>()->Command1);
    host.verifyDone();
    fs::permissions(shared, fs::perms::owner_all);
    fs::permissions(qel(), fs::perms::owner_all);
    EXPECT_EQ(readBytes(shared), sharedBefore);
    EXPECT_EQ(readBytes(qel()), portfolioBefore);
  }
  EXPECT_TRUE(host.messages().empty());
  EXPECT_TRUE(host.failures().empty());
}

// A shared settings file there that cannot be read starts nothing: neither the default layout
// (which the first save of a setting would write over the file) nor a program whose password
// could not be read. The failure is told, naming the file.
struct UnreadableSettings {
  const char* what;
  void (*put)(const std::string& settings);
  const char* told;
};

class StartingOn : public SettingsReadsRefused,
                   public ::testing::WithParamInterface<UnreadableSettings> {};

TEST_P(StartingOn, ASharedSettingsFileThatCannotBeReadIsToldAndStartsNothing) {
  const UnreadableSettings& c = GetParam();
  const std::string settings = home.windowsDir() + "zerb.ini";
  const std::string held = "[QELDefault]\r\nQELTop=secret\r\n";
  writeBytes(settings + "-theirs", held);
  c.put(settings);
  host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" +
                     std::string(c.told));
  start();
  host.verifyDone();
  EXPECT_TRUE(sys->ended());
  EXPECT_TRUE(app.forms().empty());
  EXPECT_FALSE(fs::exists(program()));
  EXPECT_EQ(readBytes(settings + "-theirs"), held);
  EXPECT_TRUE(host.failures().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartingOn,
    ::testing::Values(
        UnreadableSettings{"another account's link",
                           [](const std::string& settings) {
                             ASSERT_EQ(::symlink((settings + "-theirs").c_str(), settings.c_str()),
                                       0);
                             ASSERT_EQ(::lchown(settings.c_str(), kOtherAccount, kOtherAccount), 0);
                           },
                           "zerb.ini is a link another account made: it is not followed"},
        UnreadableSettings{"a folder",
                           [](const std::string& settings) { fs::create_directory(settings); },
                           "zerb.ini is not an ordinary file"}));

}  // namespace
