/*
 * Boots the system against prepared settings files and program folders and checks the state,
 * windows and files that result. Most tests stop before the splash timer runs, so they see the
 * state just as the boot read it. Tests that boot more than once write the new settings or choose
 * the command line first, drop the old system, unload its splash window and start again. The last
 * tests call the boolean conversion and the choice of supplied files directly, with no boot.
 */
#include "shell/startup.h"

#include <algorithm>
#include <filesystem>

#include "core/masterlist.h"
#include "core/settings.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"
#include "shell/supplied_files.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

class StartUp : public shell_test::ShellTest {
 protected:
  // Replaces the whole of zerb.ini. A text that is to keep the folders already laid out must
  // therefore carry the [ZerbPaths] and [ZerbDisk] entries as well.
  void settings(const std::string& text) { writeBytes(home.windowsDir() + "zerb.ini", text); }
};

// The refusal ends the system inside the boot, so start() skips its 3000 ms advance and no window
// is ever left to hand over.
TEST_F(StartUp, ASecondCopyIsRefused) {
  host.setAnotherInstance(true);
  host.expectMessage("You already have this application running.");
  start();
  host.verifyDone();
  EXPECT_EQ(host.lastMessage().title, "ZERB Portfolio Manager");
  EXPECT_TRUE(sys->ended());
  EXPECT_TRUE(app.forms().empty());
}

TEST_F(StartUp, FirstRunAsksNothingAndHandsOverAfterThreeSeconds) {
  start(false);
  EXPECT_TRUE(host.inputs().empty());
  EXPECT_TRUE(app.find("Logo")->visible());
  // The boot puts the supplied ZerbPt.dat in place before it reads it, so even a first run has 8
  // bottom margin lines. The leading blank does not disturb the number.
  EXPECT_EQ(readBytes(program() + "ZerbPt.dat"), " 8\r\n");
  EXPECT_EQ(state().BottomMarginLines, 8);
  EXPECT_EQ(state().TempFolder, program() + "Temp/");
  EXPECT_TRUE(std::filesystem::is_directory(program() + "Temp"));
  // The hand-over comes at exactly 3000 ms: nothing at 2999, and one more millisecond swaps the
  // splash for both windows.
  app.advance(2999);
  EXPECT_FALSE(app.loaded<shell::Main>());
  app.advance(1);
  EXPECT_EQ(app.find("Logo"), nullptr);
  EXPECT_TRUE(app.find<shell::Main>()->visible());
  EXPECT_TRUE(app.find<shell::PFSelection>()->visible());
}

TEST_F(StartUp, TheDriveQuestionComesOnlyWhenTheProgramFolderCannotBeHad) {
  // The root folder has to go first so that a plain file can take its name; no program folder can
  // then be made beneath it. The empty answer to the drive question ends the start.
  std::filesystem::remove_all(home.root());
  writeBytes(home.dir() + "root", "a file where the root should be");
  host.expectInput("There is a path problem.\r\nEnter the drive on which ZERB is located", "");
  start();
  host.verifyDone();
  EXPECT_EQ(host.inputs().back().title, "Drive");
  EXPECT_EQ(host.beeps(), 0);
  EXPECT_TRUE(sys->ended());
  EXPECT_TRUE(app.forms().empty());
}

// The values the state takes when no key is stored. Missing font settings read as the word
// "unknown", the spreadsheet folder falls back on the data folder, and the financial year still
// gets a start date.
TEST_F(StartUp, SettingsWithNoneOfTheKeys) {
  start(false);
  const core::State& s = state();
  EXPECT_EQ(s.GridZoom, 100);
  EXPECT_EQ(s.MarginTop, 0);
  EXPECT_EQ(s.MarginBottom, 0);
  EXPECT_EQ(s.PageOrientation, 2);
  EXPECT_EQ(s.Font1Name, "unknown");
  EXPECT_EQ(s.Font2Size, "unknown");
  EXPECT_EQ(s.ExcelFolder, data());
  EXPECT_EQ(s.FinYearType, 0);
  EXPECT_EQ(s.CashBookMode, 0);
  EXPECT_FALSE(s.BankOn);
  EXPECT_EQ(s.LimitBanks, 0);
  EXPECT_EQ(s.BankCount, 10);
  EXPECT_EQ(s.AutoMV, 0);
  EXPECT_EQ(s.CentsPerform, 0);
  EXPECT_EQ(s.MetDivideBy, 100);
  EXPECT_TRUE(s.NoPrinter);
  EXPECT_FALSE(s.ThisComputerName.empty());
  EXPECT_FALSE(s.FinYearStart.empty());
}

TEST_F(StartUp, SettingValues) {
  struct Case {
    const char* text;  // zerb.ini sections after the layout
    double zoom;
    int banks;
    int cashBook;
    bool bankOn;
    int divideBy;
  } cases[] = {
      {"[QELSForms]\r\nZoom=49\r\n[QELBank]\r\nBanks=200\r\nBankON=True\r\n[MetastockData]"
       "\r\nMetDivideBy=1\r\n",
       100, 200, 0, true, 1},
      {"[QELSForms]\r\nZoom=50\r\n[QELBank]\r\nBanks=201\r\nBankON=0\r\n[MetastockData]"
       "\r\nMetDivideBy=10\r\n",
       50, 10, 0, false, 100},
      {"[QELSForms]\r\nZoom=200.5\r\n[QELBank]\r\nBanks=0\r\nBankON=-1\r\n", 100, 10, 0, true, 100},
      {"[QELSForms]\r\nZoom=200\r\n[QELDefault]\r\nCashBook=true\r\n[QELBank]\r\nBanks="
       "50\r\nBankON=True\r\nLimitBanks=True\r\n",
       200, 5, -1, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    settings(std::string("[ZerbPaths]\r\nSystem=") + program() + "\r\nQELData=" + data() +
             "\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n" + c.text);
    // start(false) leaves the splash window loaded, so each pass drops the last system and unloads
    // that window before it boots again.
    sys.reset();
    app.unload<shell::Logo>();
    start(false);
    EXPECT_EQ(state().GridZoom, c.zoom);
    EXPECT_EQ(state().BankCount, c.banks);
    EXPECT_EQ(state().CashBookMode, c.cashBook);
    EXPECT_EQ(state().BankOn, c.bankOn);
    // Zero holds for the last row too, although its text says LimitBanks=True.
    EXPECT_EQ(state().LimitBanks, 0);
    EXPECT_EQ(state().MetDivideBy, c.divideBy);
  }
}

// The folder the export dialog keeps, under the section it writes, is the next start's
// spreadsheet folder; so is one an older copy kept under the section's name with a blank.
TEST_F(StartUp, TheSpreadsheetFolderIsReadWhereTheExportKeepsIt) {
  for (const char* header : {"[SavedAsXL]", "[SavedAsXL ]"}) {
    SCOPED_TRACE(header);
    settings(std::string("[ZerbPaths]\r\nSystem=") + program() + "\r\nQELData=" + data() +
             "\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n" + header + "\r\nXLFiles=C:\\sheets\\\r\n");
    sys.reset();
    app.unload<shell::Logo>();
    start(false);
    // The stored Windows path comes back as a host path: drive C: is the root of the test home and
    // backslashes turn into slashes.
    EXPECT_EQ(state().ExcelFolder, home.root() + "sheets/");
  }
}

// Numbers another program left in the settings that no field can hold read as settings never
// stored, each on its own: nothing is told and the start goes on.
TEST_F(StartUp, SettingsPastTheirFieldsReadAsNeverStored) {
  start(false);  // the folders laid out
  const std::string digits400(400, '9');
  // All three are beyond a double, whose largest value is about 1.8E308: two by their exponent,
  // the third by its 400 plain digits.
  for (const std::string& hostile : {std::string("1E400"), std::string("-1E400"), digits400}) {
    SCOPED_TRACE(hostile.substr(0, 20));
    settings(std::string("[ZerbPaths]\r\nSystem=") + program() + "\r\nQELData=" + data() +
             "\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELSForms]\r\nZoom=" + hostile +
             "\r\n[QELPage]\r\nPPTop=" + hostile + "\r\nPPBot=" + hostile +
             "\r\n[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=" + hostile + "\r\nPFont2Sz=" + hostile +
             "\r\n[QELDefault]\r\nFinYear=" + hostile + "\r\n[QELBank]\r\nBanks=" + hostile +
             "\r\n[MetastockData]\r\nMetDivideBy=" + hostile + "\r\n");
    writeBytes(program() + "ZerbPt.dat", hostile + "\r\n");
    sys.reset();
    app.unload<shell::Logo>();
    start(false);
    const core::State& s = state();
    EXPECT_EQ(s.GridZoom, 100);
    EXPECT_EQ(s.MarginTop, 0);
    EXPECT_EQ(s.MarginBottom, 0);
    // The font's name survives although its size is refused, which shows that one bad value does
    // not spoil its neighbours.
    EXPECT_EQ(s.Font1Name, "Arial");
    EXPECT_EQ(s.Font1Size, "unknown");
    EXPECT_EQ(s.Font2Size, "unknown");
    EXPECT_EQ(s.FinYearType, 0);
    EXPECT_EQ(s.BankCount, 10);
    EXPECT_EQ(s.MetDivideBy, 100);
    // The file is already there, so the supplied one with its 8 does not replace it, and the
    // unusable number reads as 0.
    EXPECT_EQ(s.BottomMarginLines, 0);
    EXPECT_TRUE(host.messages().empty());
  }
  // Just past a float, a size is no size either; just within, it stands.
  settings(std::string("[ZerbPaths]\r\nSystem=") + program() + "\r\nQELData=" + data() +
           "\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n[QELFonts]\r\nPFont1Sz=3.5E38\r\nPFont2Sz=3.4E38\r\n"
           "[QELBank]\r\nBanks=2147483648\r\n");
  sys.reset();
  app.unload<shell::Logo>();
  start(false);
  // The largest float is about 3.4028E38, so 3.5E38 is refused while 3.4E38 is kept as the text it
  // was written in. The bank count is one more than a 32-bit int can hold and gives the default of
  // 10.
  EXPECT_EQ(state().Font1Size, "unknown");
  EXPECT_EQ(state().Font2Size, "3.4E38");
  EXPECT_EQ(state().BankCount, 10);
}

// The switch is compared as a whole, with blanks around it dropped and case respected: " C " turns
// five decimals on, but "c" and "C PW" do not. "M" sets PlainDownload to -1, the value
// CashBookMode also takes for true.
TEST_F(StartUp, CommandLineSwitches) {
  struct Case {
    const char* line;
    bool five;
    int plain;
  } cases[] = {
      {" C ", true, 0}, {"c", false, 0}, {"C PW", false, 0}, {"M", false, -1}, {"PW", false, 0}};
  for (const Case& c : cases) {
    sys.reset();
    app.unload<shell::Logo>();
    start(false, c.line);
    EXPECT_EQ(state().FiveDecimals, c.five) << c.line;
    EXPECT_EQ(state().PlainDownload, c.plain) << c.line;
  }
}

// Text that is neither a truth word nor a number gives nullopt rather than false, so a caller can
// tell an unusable setting from one switched off.
TEST(Booleans, AsTheSettingsConversionReadsThem) {
  EXPECT_EQ(shell::toBoolean("True"), true);
  EXPECT_EQ(shell::toBoolean("false"), false);
  EXPECT_EQ(shell::toBoolean("-1"), true);
  EXPECT_EQ(shell::toBoolean("0"), false);
  EXPECT_EQ(shell::toBoolean("unknown"), std::nullopt);
  EXPECT_EQ(shell::toBoolean("Yes"), std::nullopt);
}

// The master list made from its table, as the program supplies it.
core::MasterListFiles TableMasterList() {
  // ZERB_SOURCE_DIR must expand to a string literal, because it is joined to the path by literal
  // concatenation.
  return core::MakeMasterList(
      core::ParseMasterTable(files::readFile(ZERB_SOURCE_DIR "/data/master_list.txt")));
}

TEST_F(StartUp, FirstRunPutsTheMasterListFromItsTableInPlace) {
  start(false);
  // List and index come from one call, so the pair compared here belongs together.
  const core::MasterListFiles made = TableMasterList();
  EXPECT_EQ(readBytes(program() + "ZerbName.Mas"), made.list);
  EXPECT_EQ(readBytes(program() + "ZerbName.idx"), made.index);
}

TEST_F(StartUp, AUsersOwnMasterListIsKeptAndGetsNoIndexOfOurs) {
  std::filesystem::create_directories(program());
  // Written before the boot and in lower case, so the start has to recognise the list whatever the
  // case of its name. The supplied index describes the supplied list and would not fit this one.
  writeBytes(program() + "zerbname.mas", "the user's own list");
  start(false);
  EXPECT_EQ(readBytes(program() + "zerbname.mas"), "the user's own list");
  EXPECT_FALSE(files::fileExists(program() + "ZerbName.idx"));
  // The pattern ignores case too: the one match is the user's file, with no second list beside it.
  EXPECT_EQ(files::listFiles(program() + "ZerbName.*").size(), 1u);
  EXPECT_TRUE(files::fileExists(program() + "AInst.dat"));  // the others still come
}

// What the program puts into a program folder that already holds some files (names written
// as a user may have them).
TEST(SuppliedFiles, TheMasterListComesOnlyWithItsIndexAndNeverOverAUsersOwn) {
  // List and index are treated as a pair: either one already present, in any case, keeps both out.
  // The other files are judged singly, so "ainst.DAT" holds back only AInst.dat.
  const struct {
    std::vector<std::string> own;
    std::vector<std::string> installed;
  } cases[] = {
      {{},
       {"AInst.dat", "Default Chart of Accounts.txt", "ZerbPt.dat", "ZerbName.Mas",
        "ZerbName.idx"}},
      {{"ZERBNAME.MAS"}, {"AInst.dat", "Default Chart of Accounts.txt", "ZerbPt.dat"}},
      {{"zerbname.idx"}, {"AInst.dat", "Default Chart of Accounts.txt", "ZerbPt.dat"}},
      {{"ainst.DAT", "zerbpt.dat"},
       {"Default Chart of Accounts.txt", "ZerbName.Mas", "ZerbName.idx"}},
  };
  for (const auto& c : cases) {
    files_test::TempFolder temp;
    for (const std::string& name : c.own) writeBytes(temp.dir() + name, "own");
    std::vector<std::string> names;
    for (const shell::SuppliedFile& f : shell::FilesToInstall(temp.dir())) names.push_back(f.name);
    std::vector<std::string> expected = c.installed;
    // Both sides are sorted because the order of the files is not part of what is checked.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << (c.own.empty() ? "" : c.own.front());
  }
}

}  // namespace
