// Adding, renaming and deleting portfolios: the name filter, the rename as one piece, and the
// selection that stays whole around Rename and Delete.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "core/settings.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/portfolio_files.h"
#include "shell/portfolio_list.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

class Upkeep : public shell_test::ShellTest {
 protected:
  shell::PFSelection& window() { return *app.find<shell::PFSelection>(); }
  void pick(const std::string& name) {
    auto& list = window().List1;
    for (int i = 0; i < list.listCount(); ++i)
      if (list.List(i) == name) ui::input::clickItem(list, i);
  }
  std::string mine(const std::string& name) {
    return name + "=" + state().ThisComputerName + "\r\n";
  }
};

TEST_F(Upkeep, TypedRefusedCharactersBeepAndDropOnlyTheSelection) {
  startWith({"Growth.Equ"});
  auto& w = window();
  ui::input::click(w.Command1[1]);
  for (const char* c : {"\"", "'", "*", ",", ".", "/", ":", ";", "<", ">", "?", "\\"}) {
    const int beeps = host.beeps();
    ui::input::type(w.Text1, std::string("ab") + c);
    EXPECT_EQ(w.Text1.text(), "ab") << c;
    EXPECT_EQ(host.beeps(), beeps + 1) << c;
    w.Text1.setText("");
  }
  ui::input::type(w.Text1, "a=b|c");
  EXPECT_EQ(w.Text1.text(), "a=b|c");
  // With text selected, as Rename leaves it, the refused key takes the selection away.
  w.Text1.setSelStart(1);
  w.Text1.setSelLength(2);
  ui::input::type(w.Text1, ".");
  EXPECT_EQ(w.Text1.text(), "a|c");
  // Pasted text passes the filter as it stands, with no beep: the name is refused when used.
  w.Text1.setSelStart(1);
  const int beeps = host.beeps();
  host.setClipboardText("x.y");
  ui::input::edit(w.Text1, ui::input::Edit::Paste);
  EXPECT_EQ(w.Text1.text(), "ax.y|c");
  EXPECT_EQ(host.beeps(), beeps);
  EXPECT_TRUE(host.failures().empty());
}

// While the strip is open SELECT stays the default and is off: Enter in the name box presses
// nothing, and the strip's own button adds or renames and closes the strip; then Enter selects
// again.
TEST_F(Upkeep, EnterInTheNameBoxPressesNothingAndTheStripsButtonAddsOrRenames) {
  startWith({"Growth.Equ"});
  auto& w = window();
  ui::input::click(w.Command1[1]);
  ASSERT_EQ(w.height(), 5400);
  ui::input::type(w.Text1, "Wages");
  ui::input::keys(w, "~");
  EXPECT_FALSE(files::fileExists(data() + "Wages.Equ"));
  EXPECT_EQ(w.height(), 5400);
  EXPECT_TRUE(w.Command1[0].isDefault());
  EXPECT_FALSE(w.Command2[0].isDefault());
  ui::input::click(w.Command2[0]);
  EXPECT_TRUE(files::fileExists(data() + "Wages.Equ"));
  EXPECT_EQ(w.height(), 4200);
  EXPECT_TRUE(w.Command1[0].enabled());
  EXPECT_TRUE(w.Command1[0].isDefault());

  pick("Wages");
  ui::input::click(w.Command1[2]);
  ui::input::type(w.Text1, "Salary");
  ui::input::keys(w, "~");
  EXPECT_FALSE(files::fileExists(data() + "Salary.Equ"));
  ui::input::click(w.Command2[0]);
  EXPECT_TRUE(files::fileExists(data() + "Salary.Equ"));
  EXPECT_FALSE(files::fileExists(data() + "Wages.Equ"));
  EXPECT_EQ(w.height(), 4200);

  pick("Growth");
  ui::input::keys(w, "~");
  EXPECT_FALSE(app.find<shell::PFSelection>());
  EXPECT_EQ(state().CurrentPortfolio, "Growth");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(Upkeep, RenamingTheSelectedPortfolioCarriesTheSelectionToTheNewName) {
  startWith({"Growth.Equ", "Growth.Div", "Income.Equ"});
  writeBytes(qel(), "[Growth]\r\nStopLoss=-10\r\n");
  pick("Growth");
  ui::input::click(window().Command1[0]);
  ASSERT_EQ(state().StopLoss, -10);
  app.form<shell::PFSelection>().show();
  pick("Growth");
  ui::input::click(window().Command1[2]);
  ui::input::type(window().Text1, "Renamed");
  ui::input::click(window().Command2[0]);
  const core::State& s = state();
  EXPECT_EQ(s.CurrentPortfolio, "Renamed");
  EXPECT_EQ(s.EquityFileName, "Renamed.Equ");
  EXPECT_EQ(s.HinFileName, "Renamed.hin");
  EXPECT_EQ(s.StopLoss, -10);  // the settings moved with the files
  EXPECT_EQ(app.form<shell::Main>().SSPanel1.caption(), "Renamed");
  EXPECT_EQ(core::GetSetting(s, "LastPF"), "Growth");  // only SELECT writes it
  EXPECT_EQ(readBytes(qel()), "[Renamed]\r\nStopLoss=-10\r\n[PFInUse]\r\n" + mine("Renamed"));
  EXPECT_TRUE(files::fileExists(data() + "Renamed.Div"));
}

TEST_F(Upkeep, RenamingAnotherPortfolioReleasesThePreviousSelection) {
  startWith({"Growth.Equ", "Income.Equ"});
  pick("Growth");
  ui::input::click(window().Command1[0]);
  app.form<shell::PFSelection>().show();
  pick("Income");
  ui::input::click(window().Command1[2]);
  EXPECT_EQ(state().CurrentPortfolio, "Growth");  // nothing changes before the rename is made
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + mine("Growth") + mine("Income"));
  ui::input::type(window().Text1, "Wages");
  ui::input::click(window().Command2[0]);
  EXPECT_EQ(state().CurrentPortfolio, "Wages");
  EXPECT_EQ(state().EquityFileName, "Wages.Equ");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + mine("Wages"));
}

TEST_F(Upkeep, ALockLeftUnderTheNewNameRefusesTheRename) {
  startWith({"Growth.Equ"});
  writeBytes(qel(), "[PFInUse]\r\nNew=OTHERPC\r\n");
  pick("Growth");
  ui::input::click(window().Command1[2]);
  ui::input::type(window().Text1, "New");
  host.expectMessage(" This portfolio is currently being used by OTHERPC\r\n Try again later.");
  ui::input::click(window().Command2[0]);
  host.verifyDone();
  EXPECT_TRUE(files::fileExists(data() + "Growth.Equ"));
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nNew=OTHERPC\r\n");
  EXPECT_EQ(state().CurrentPortfolio, "");
}

TEST_F(Upkeep, ARenameThatFailsHalfwayPutsEveryFileBack) {
  startWith({"Old.Div", "Old.Equ", "Old.hin"});
  // A folder is no portfolio file, so the name passes the test, but Old.Equ cannot take it.
  std::filesystem::create_directory(data() + "New.Equ");
  pick("Old");
  ui::input::click(window().Command1[2]);
  ui::input::type(window().Text1, "New");
  host.expectMessage("There is an unexpected error - File already exists Error 58");
  ui::input::click(window().Command2[0]);
  host.verifyDone();
  for (const char* f : {"Old.Div", "Old.Equ", "Old.hin"})
    EXPECT_TRUE(files::fileExists(data() + f)) << f;
  EXPECT_FALSE(files::fileExists(data() + "New.Div"));
  EXPECT_FALSE(window().Command1[0].enabled());  // the strip stays open
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + mine("Old"));
  ui::input::click(window().Command2[1]);
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");
}

TEST_F(Upkeep, RenameFilesMovesBackWhatMovedWhenOneFileCannotMove) {
  start(false);
  for (const char* f : {"A.CB", "a.div", "A.Equ", "B.Equ"}) touch(f);
  EXPECT_THROW(shell::renamePortfolioFiles(state(), "A", "B"), rt::Error);
  EXPECT_EQ(files::listNameDotAny(data(), "A"),
            (std::vector<std::string>{"A.CB", "a.div", "A.Equ"}));
  EXPECT_EQ(files::listNameDotAny(data(), "B"), (std::vector<std::string>{"B.Equ"}));
  EXPECT_EQ(shell::renamePortfolioFiles(state(), "a", "C"), 3);
  EXPECT_EQ(files::listNameDotAny(data(), "C"),
            (std::vector<std::string>{"C.CB", "C.div", "C.Equ"}));
}

TEST_F(Upkeep, DeleteAnsweredNoGivesBackALockTakenForIt) {
  startWith({"Growth.Equ", "Income.Equ"});
  pick("Growth");
  ui::input::click(window().Command1[0]);
  app.form<shell::PFSelection>().show();
  for (const char* name : {"Income", "Growth"}) {
    pick(name);
    host.expectMessage(
        "Are you sure you want to delete this portfolio - All data for this portfolio will be lost "
        "?",
        ui::vbNo);
    ui::input::click(window().Command1[3]);
    ASSERT_EQ(host.lastMessage().title, std::string("Delete - ") + name);
  }
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + mine("Growth"));
  EXPECT_EQ(state().CurrentPortfolio, "Growth");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(Upkeep, DeletingTheSelectedPortfolioClearsEveryFileName) {
  startWith({"Growth.Equ", "Growth.Opt"});
  pick("Growth");
  ui::input::click(window().Command1[0]);
  app.form<shell::PFSelection>().show();
  pick("Growth");
  host.expectMessage("", ui::vbYes);
  ui::input::click(window().Command1[3]);
  const core::State& s = state();
  EXPECT_EQ(s.CurrentPortfolio, "");
  EXPECT_EQ(s.OptionFileName, "");
  EXPECT_EQ(s.CashBookFileName, "");
  EXPECT_EQ(app.form<shell::Main>().SSPanel1.caption(), "No Portfolio Selected");
  EXPECT_FALSE(files::fileExists(data() + "Growth.Opt"));
  EXPECT_EQ(window().List1.listCount(), 0);
}

// A file that cannot be deleted (another program has put a folder in its place while the
// person was asked) is named with those that went; the portfolio stays: its entry, its settings
// and the file left, and the lock taken for the delete goes back.
TEST_F(Upkeep, ADeleteThatLeavesAFileNamesItAndKeepsThePortfolio) {
  startWith({"Growth.Equ", "Growth.Div", "Growth.Opt", "Income.Equ"});
  ASSERT_TRUE(core::WritePortfolioIni(state(), "Growth", "StopLoss", "5"));
  const std::string settings = readBytes(qel());
  struct PutAFolder : scenario::Responder {
    std::string path;
    std::optional<int> msgBox(const std::string& prompt, int, const std::string&) override {
      if (prompt.rfind("Are you sure", 0) != 0) return ui::vbOK;
      std::filesystem::remove(path);
      std::filesystem::create_directory(path);
      return ui::vbYes;
    }
  } folderInPlace;
  folderInPlace.path = data() + "Growth.Div";
  host.setResponder(&folderInPlace);
  pick("Growth");
  ui::input::click(window().Command1[3]);
  host.setResponder(nullptr);
  ASSERT_EQ(host.messages().size(), 2u);
  EXPECT_EQ(host.lastMessage().prompt,
            "There is a file access problem. Check paths in Folder Locations\r\nGrowth is not "
            "deleted: these files could not be deleted: Growth.Div.\r\nThese were deleted: "
            "Growth.Equ, Growth.Opt.\r\nThe portfolio stays in the list with its settings.");
  EXPECT_EQ(host.lastMessage().title, "Delete - Growth");
  EXPECT_FALSE(files::fileExists(data() + "Growth.Equ"));
  EXPECT_FALSE(files::fileExists(data() + "Growth.Opt"));
  EXPECT_TRUE(std::filesystem::is_directory(data() + "Growth.Div"));
  EXPECT_EQ(window().List1.listCount(), 2);
  EXPECT_EQ(window().List1.List(0), "Growth");
  EXPECT_EQ(readBytes(qel()), settings + "[PFInUse]\r\n");  // its settings; no lock of it
  EXPECT_TRUE(window().Command1[0].enabled());
  EXPECT_TRUE(host.failures().empty());
}

// A file of the portfolio that cannot be deleted (made immutable, say): the files that list the
// portfolio (its .Equ, .Div, .Opt, .Dep, .Pro and .CB) go only once every other file has gone,
// so whichever file stays, the portfolio is still listed when the list is built again, with its
// settings, as the message says; and a second Delete, once the cause is gone, finishes it.
TEST_F(Upkeep, ADeleteStoppedPartWayKeepsThePortfolioListedAndASecondFinishesIt) {
  struct Case {
    const char* stays;
    const char* told;  // the files named, as deleted and not
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"Growth.SRN",
       "these files could not be deleted: Growth.SRN.\r\nThese were deleted: Growth.hin.",
       {"Growth.Div", "Growth.Equ", "Growth.SRN"}},
      {"Growth.Div",
       "these files could not be deleted: Growth.Div.\r\nThese were deleted: Growth.hin, "
       "Growth.SRN, Growth.Equ.",
       {"Growth.Div"}},
  };
  startWith({"Growth.Equ", "Growth.Div", "Growth.SRN", "Growth.hin", "Income.Equ"});
  ASSERT_TRUE(core::WritePortfolioIni(state(), "Growth", "StopLoss", "5"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stays);
    for (const char* f : {"Growth.Equ", "Growth.Div", "Growth.SRN", "Growth.hin"}) touch(f);
    files::setRemoveFault(
        [&](std::string_view name) { return name == std::string_view(c.stays) ? EPERM : 0; });
    pick("Growth");
    host.expectMessage(
        "Are you sure you want to delete this portfolio - All data for this portfolio will be lost "
        "?",
        ui::vbYes);
    host.expectMessage("", ui::vbOK);
    ui::input::click(window().Command1[3]);
    host.verifyDone();
    const std::string told = host.lastMessage().prompt;
    EXPECT_NE(told.find("Growth is not deleted: " + std::string(c.told) +
                        "\r\nThe portfolio stays in the list with its settings."),
              std::string::npos)
        << told;
    EXPECT_EQ(files::listNameDotAny(data(), "Growth"), c.left);
    const std::vector<std::string> listed = shell::portfolioFiles(state());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Growth"), listed.end());
    const std::string ini = readBytes(qel());
    EXPECT_NE(ini.find("[Growth]\r\nStopLoss=5\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("Growth=" + state().ThisComputerName), std::string::npos) << ini;
    EXPECT_EQ(window().List1.List(0), "Growth");

    // The cause gone, Delete again: every file, the entry and the settings go.
    files::setRemoveFault({});
    pick("Growth");
    host.expectMessage(
        "Are you sure you want to delete this portfolio - All data for this portfolio will be lost "
        "?",
        ui::vbYes);
    ui::input::click(window().Command1[3]);
    host.verifyDone();
    EXPECT_TRUE(files::listNameDotAny(data(), "Growth").empty());
    EXPECT_EQ(window().List1.listCount(), 1);
    EXPECT_EQ(readBytes(qel()).find("[Growth]"), std::string::npos);
    // Listed again for the next case, its settings as before.
    window().List1.AddItem("Growth", 0);
    ASSERT_TRUE(core::WritePortfolioIni(state(), "Growth", "StopLoss", "5"));
  }
  EXPECT_TRUE(host.failures().empty());
}

// A file another program deleted while the person was asked is gone, as the delete wanted: the
// delete is whole, and nothing is named as left.
TEST_F(Upkeep, AFileDeletedMeanwhileIsTakenAsDeleted) {
  startWith({"Growth.Equ", "Growth.Div", "Growth.Opt", "Income.Equ"});
  ASSERT_TRUE(core::WritePortfolioIni(state(), "Growth", "StopLoss", "5"));
  struct DeleteIt : scenario::Responder {
    std::string path;
    std::optional<int> msgBox(const std::string& prompt, int, const std::string&) override {
      if (prompt.rfind("Are you sure", 0) != 0) return ui::vbOK;
      std::filesystem::remove(path);
      return ui::vbYes;
    }
  } deletedMeanwhile;
  deletedMeanwhile.path = data() + "Growth.Div";
  host.setResponder(&deletedMeanwhile);
  pick("Growth");
  ui::input::click(window().Command1[3]);
  host.setResponder(nullptr);
  ASSERT_EQ(host.messages().size(), 1u);  // the question alone
  for (const char* file : {"Growth.Equ", "Growth.Div", "Growth.Opt"})
    EXPECT_FALSE(std::filesystem::exists(data() + file)) << file;
  EXPECT_TRUE(files::fileExists(data() + "Income.Equ"));
  EXPECT_EQ(window().List1.listCount(), 1);
  EXPECT_EQ(window().List1.List(0), "Income");
  EXPECT_EQ(readBytes(qel()).find("[Growth]"), std::string::npos);  // its settings went too
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(Upkeep, DeletingTheNoPortfoliosEntryEmptiesTheList) {
  startWith({});
  ui::input::click(window().Command1[3]);
  EXPECT_EQ(window().List1.listCount(), 0);
  host.expectMessage("No portfolio selected");
  ui::input::click(window().Command1[3]);
  host.expectMessage("No portfolio selected");
  ui::input::click(window().Command1[2]);
  host.verifyDone();
  EXPECT_EQ(host.lastMessage().title, "Rename Portfolio");
}

TEST_F(Upkeep, AddingIsRefusedForANameAnyFileBears) {
  startWith({"Growth.Equ"});
  touch("Other.Coa");
  for (const char* name : {"growth", "OTHER"}) {
    ui::input::click(window().Command1[1]);
    ui::input::type(window().Text1, name);
    host.expectMessage("Cannot create - portfolio already exists");
    ui::input::click(window().Command2[0]);
  }
  host.verifyDone();
  EXPECT_EQ(window().List1.listCount(), 1);
  EXPECT_FALSE(files::fileExists(data() + "Other.Equ"));
}

// Another copy makes "Growth" the moment before this copy's lock of the name is written (it
// was past its own look and held the name until its file was in place): the name is looked at
// once the lock is held, so the Add is refused and the other copy's portfolio stays as it made
// it.
TEST_F(Upkeep, AddLooksAtTheNameOnlyOnceItHoldsItsLock) {
  startWith({"Smith.Equ"});
  const std::string theirs(288, 'T');
  ui::input::click(window().Command1[1]);
  ui::input::type(window().Text1, "Growth");
  bool made = false;
  files::setWorkWriteFault([&](std::string_view name) {
    if (!made && name.rfind(".QEL.ini.", 0) == 0) {
      made = true;
      writeBytes(data() + "Growth.Equ", theirs);
    }
    return 0;
  });
  host.expectMessage("Cannot create - portfolio already exists");
  ui::input::click(window().Command2[0]);
  files::setWorkWriteFault({});
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
  EXPECT_TRUE(made);
  EXPECT_EQ(readBytes(data() + "Growth.Equ"), theirs);
}

// An Add refused after its lock of the name was taken (the mark's own write fails; a folder
// another program made stands where the trading file goes) gives the mark and the lock file
// back before the person is told: while the message is shown, nothing of the name is left in
// the data folder or its settings.
TEST_F(Upkeep, ARefusedAddLeavesNothingOfTheNameWhileItIsTold) {
  // Whoever puts the data folder back, however the test body ends.
  std::thread back;
  struct Joined {
    std::thread& t;
    ~Joined() {
      if (t.joinable()) t.join();
    }
  } joined{back};
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"the mark cannot be written",
       [] {
         files::setWorkWriteFault(
             [](std::string_view name) { return name.rfind(".QEL.ini.", 0) == 0 ? ENOSPC : 0; });
       }},
      {"a folder where the trading file goes",
       [this] { std::filesystem::create_directories(data() + "Super Fund.Equ"); }},
      // Another program moves the data folder aside as the mark is written and puts it back
      // a moment later: the mark and the lock file are out of reach when the Add is refused,
      // and back in reach before the person could be told.
      {"the data folder renamed away as the mark is written",
       [this, &back] {
         files::setWorkWriteFault([this, &back](std::string_view name) {
           if (name.rfind(".QEL.ini.", 0) != 0 || back.joinable()) return 0;
           const std::string folder = data().substr(0, data().size() - 1);
           std::filesystem::rename(folder, folder + ".away");
           back = std::thread([folder] {
             std::this_thread::sleep_for(std::chrono::milliseconds(400));
             std::filesystem::rename(folder + ".away", folder);
           });
           return 0;
         });
       }},
  };
  startWith({"Growth.Equ"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(qel(), "[PFInUse]\r\n");
    struct Seen : scenario::Responder {
      std::function<std::string()> look;
      std::string told, left;
      std::optional<int> msgBox(const std::string& prompt, int, const std::string&) override {
        told = prompt;
        left = look();
        return ui::vbOK;
      }
    } seen;
    // Every entry of the data folder and every line of its settings bearing the name, but the
    // folder this row put there itself.
    seen.look = [this] {
      if (!std::filesystem::exists(data())) return std::string("the data folder away, unlooked at");
      std::string left;
      for (const auto& e : std::filesystem::directory_iterator(data())) {
        std::string name = e.path().filename().string();
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (name.find("SUPER FUND") != std::string::npos && !e.is_directory())
          left += e.path().filename().string() + " ";
      }
      if (readBytes(qel()).find("Super Fund") != std::string::npos)
        left += "QEL.ini: " + readBytes(qel());
      return left;
    };
    host.setResponder(&seen);
    if (window().Command1[1].enabled()) ui::input::click(window().Command1[1]);
    window().Text1.setText("");
    ui::input::type(window().Text1, "Super Fund");
    c.arrange();
    ui::input::click(window().Command2[0]);
    files::setWorkWriteFault({});
    if (back.joinable()) back.join();
    host.setResponder(nullptr);
    EXPECT_NE(seen.told, "");
    EXPECT_EQ(seen.left, "");
    EXPECT_EQ(seen.look(), "");
    EXPECT_FALSE(files::fileExists(data() + "Super Fund.Equ") &&
                 std::filesystem::is_regular_file(data() + "Super Fund.Equ"));
    EXPECT_TRUE(host.failures().empty());
    std::filesystem::remove_all(data() + "Super Fund.Equ");
  }
}

// ---- Twins another tool made ----

// The data folder as it lies on disk: each name in its own bytes (a name in Windows-1252 and the
// same name in UTF-8 are two), with the file's bytes. The program's own lock files are left out.
using Folder = std::map<std::string, std::string>;

Folder folderNow(const std::string& dir) {
  Folder f;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    const auto ends = [&](const std::string& tail) {
      return name.size() >= tail.size() &&
             name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (name.front() == '.' && (ends(".inuse") || ends(".lock"))) continue;
    f[name] = e.is_regular_file() ? readBytes(dir + name) : std::string("<not a file>");
  }
  return f;
}

void lay(const std::string& dir, const Folder& files) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const auto& [name, bytes] : files) writeBytes(dir + name, bytes);
}

std::string twinsMessage(const std::string& verb, const std::string& twins) {
  return "Cannot " + verb +
         " - the data folder holds two files of this portfolio's name that differ only in letter "
         "case, encoding or blanks: " +
         twins +
         ".\r\nWhich is this portfolio's cannot be told: rename or remove one of them outside "
         "ZERB Portfolio Manager.";
}

// Twins in letter case, in encoding ("Gr\xe9" in Windows-1252 beside "Gré" in UTF-8) and in a
// blank, each met by Delete and by Rename through the window as a person would: a portfolio's
// own spelling alone is acted on, and twins that cannot be told apart are refused with both
// named; the twin's files keep every byte. One portfolio whose files differ only in letter case
// (no twins) still goes whole.
TEST_F(Upkeep, TwinsAreNeverTouchedByAnothersDeleteOrRename) {
  startWith({});
  const std::string pc = state().ThisComputerName;
  const std::string settings = "[Growth]\r\nStopLoss=5\r\n[PFInUse]\r\n";
  const std::string raw = "Gr\xe9", utf8 = "Gr\xc3\xa9";  // the program's text is the first
  const Folder caseTwins = {{"Growth.Equ", "g-trades"},
                            {"Growth.Div", "g-dividends"},
                            {"GROWTH.Equ", "G-TRADES"},
                            {"GROWTH.CB", "G-CASH"},
                            {"QEL.ini", settings}};
  const Folder encodingTwins = {{raw + ".Equ", "raw trades"},
                                {raw + ".Coa", "raw chart"},
                                {utf8 + ".Equ", "utf8 trades"},
                                {"QEL.ini", "[PFInUse]\r\n"}};
  const Folder blankTwins = {{"Trail .Equ", "blank trades"},
                             {"Trail.Equ", "trades"},
                             {"Trail.Div", "dividends"},
                             {"QEL.ini", "[PFInUse]\r\n"}};
  const Folder oneInTwoCases = {
      {"Growth.Equ", "trades"}, {"GROWTH.AL", "audit"}, {"QEL.ini", settings}};
  const std::string encodingNamed = "\"" + raw + ".Equ\" and \"" + raw +
                                    ".Equ\" (the same name in two encodings)";
  const std::string blankNamed = "\"Trail .Equ\" and \"Trail.Equ\"";
  struct Case {
    const char* what;
    Folder before;
    std::string pick;  // the list entry
    bool rename;       // to "Value"; else Delete answered Yes
    std::string refused;
    Folder after;
  } cases[] = {
      {"case, Delete GROWTH",
       caseTwins,
       "GROWTH",
       false,
       "",
       {{"Growth.Equ", "g-trades"}, {"Growth.Div", "g-dividends"}, {"QEL.ini", settings}}},
      {"case, Rename GROWTH",
       caseTwins,
       "GROWTH",
       true,
       "",
       {{"Growth.Equ", "g-trades"},
        {"Growth.Div", "g-dividends"},
        {"Value.Equ", "G-TRADES"},
        {"Value.CB", "G-CASH"},
        {"QEL.ini", settings + "Value=" + pc + "\r\n"}}},
      {"encoding, Delete", encodingTwins, raw, false, twinsMessage("delete", encodingNamed),
       encodingTwins},
      {"encoding, Rename", encodingTwins, raw, true, twinsMessage("rename", encodingNamed),
       encodingTwins},
      {"trailing blank, Delete", blankTwins, "Trail ", false, twinsMessage("delete", blankNamed),
       blankTwins},
      {"trailing blank, Rename", blankTwins, "Trail ", true, twinsMessage("rename", blankNamed),
       blankTwins},
      {"no twins, Delete", oneInTwoCases, "Growth", false, "", {{"QEL.ini", "[PFInUse]\r\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.unload<shell::PFSelection>();
    state().CurrentPortfolio.clear();
    lay(data(), c.before);
    app.form<shell::PFSelection>().show();
    const std::size_t shown = host.messages().size();
    pick(c.pick);
    ASSERT_EQ(window().List1.text(), c.pick);
    if (!c.refused.empty()) {
      host.expectMessage(c.refused);
      ui::input::click(window().Command1[c.rename ? 2 : 3]);
      EXPECT_EQ(host.messages().back().title, c.rename ? "Rename Portfolio" : "Delete Portfolio");
    } else if (c.rename) {
      ui::input::click(window().Command1[2]);
      ui::input::type(window().Text1, "Value");
      ui::input::click(window().Command2[0]);
    } else {
      host.expectMessage("", ui::vbYes);
      ui::input::click(window().Command1[3]);
    }
    host.verifyDone();
    EXPECT_EQ(host.messages().size(), shown + (c.refused.empty() && c.rename ? 0 : 1));
    EXPECT_EQ(folderNow(data()), c.after);
    EXPECT_TRUE(window().Command1[0].enabled());  // no strip left open
  }
  EXPECT_TRUE(host.failures().empty());
}

// Portfolios another tool made, whose names hold what a key of the settings file cannot, are
// listed, and SELECT, Rename and Delete each name the character and change nothing; Add refuses
// such a name when made.
TEST_F(Upkeep, ANameTheSettingsKeysCannotHoldIsNamedWhenFoundAndRefusedWhenMade) {
  struct Case {
    std::string name, named;
  } cases[] = {
      {"Line\r\nBreak", "CR (a line break)"},
      {"Feed\nOnly", "LF (a line break)"},
      {"a=b", "\"=\""},
      {"Sq[uare", "\"[\""},
      {"Sq]uare", "\"]\""},
      {"Tab\tbed", "a control character (code 9)"},
  };
  start(false);
  touch("Growth.Equ");
  for (const Case& c : cases) touch(c.name + ".Equ");
  app.advance(3000);
  const Folder before = folderNow(data());
  for (const Case& c : cases) {
    for (int button : {0, 2, 3}) {
      SCOPED_TRACE(c.named + " " + std::to_string(button));
      pick(c.name);
      ASSERT_EQ(window().List1.text(), c.name);
      host.expectMessage("The portfolio name holds " + c.named +
                         ", which the settings file cannot hold: the portfolio cannot be locked, "
                         "so it can be neither selected, renamed nor deleted.\r\nGive its files "
                         "another name outside ZERB Portfolio Manager.");
      ui::input::click(window().Command1[button]);
      host.verifyDone();
      EXPECT_EQ(host.messages().back().title, "Portfolio name");
      EXPECT_EQ(state().CurrentPortfolio, "");
      EXPECT_TRUE(window().Command1[0].enabled());
    }
  }
  EXPECT_EQ(folderNow(data()), before);
  for (const char* made : {"New[", "New]"}) {
    SCOPED_TRACE(made);
    ui::input::click(window().Command1[1]);
    ui::input::type(window().Text1, made);
    host.expectMessage(
        "Do not use \" ' * / : ; < > ? \\ = [ ] or control characters in portfolio name");
    ui::input::click(window().Command2[0]);
    host.verifyDone();
    ui::input::click(window().Command2[1]);
  }
  EXPECT_EQ(folderNow(data()), before);
  EXPECT_TRUE(host.failures().empty());
}

// A portfolio another tool made, whose name (251 bytes) leaves no room for its lock file, is
// listed and named plainly by SELECT, Rename and Delete, which change nothing; a name is refused
// when made unless every file of it, and a save's work copy beside each, fits a file name.
TEST_F(Upkeep, ANameTooLongForItsLockIsNamedWhenFoundAndRefusedWhenMade) {
  const std::string found(251, 'L');
  startWith({found + ".Equ", "Growth.Equ"});
  const Folder before = folderNow(data());
  const std::string named =
      "The portfolio name is too long for its files (251 characters): it cannot be locked, so it "
      "can be neither selected, renamed nor deleted.\r\nGive its files a shorter name outside "
      "ZERB Portfolio Manager.";
  for (int button : {0, 2, 3}) {
    SCOPED_TRACE(button);
    pick(found);
    ASSERT_EQ(window().List1.text(), found);
    host.expectMessage(named);
    ui::input::click(window().Command1[button]);
    host.verifyDone();
    EXPECT_EQ(host.messages().back().title, "Portfolio name");
    EXPECT_EQ(state().CurrentPortfolio, "");
    EXPECT_TRUE(window().Command1[0].enabled());
  }
  EXPECT_EQ(folderNow(data()), before);

  const std::string longest(183, 'M');
  ui::input::click(window().Command1[1]);
  ui::input::type(window().Text1, longest + "M");
  host.expectMessage("Portfolio name is too long for a file name - shorten it");
  ui::input::click(window().Command2[0]);
  host.verifyDone();
  window().Text1.setText("");
  ui::input::type(window().Text1, longest);
  ui::input::click(window().Command2[0]);
  ASSERT_TRUE(files::fileExists(data() + longest + ".Equ"));
  // A save of its file of the longest extension, with the work copy beside it.
  files::writeFileAtomic(data() + longest + ".ABCDEFGHIJKLMNO", "saved");
  EXPECT_EQ(readBytes(data() + longest + ".ABCDEFGHIJKLMNO"), "saved");
  pick(longest);
  ui::input::click(window().Command1[0]);
  EXPECT_EQ(state().CurrentPortfolio, longest);
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
