// Adding, renaming and deleting portfolios: the name filter, the rename as one piece, and the
// selection that stays whole around Rename and Delete.
#include <filesystem>

#include "core/settings.h"
#include "platform/files/fileops.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/portfolio_files.h"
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
  // Pasted text loses its refused characters, and only those that came with it.
  w.Text1.setSelStart(1);
  w.Text1.setSelText("x.y\r\n");
  EXPECT_EQ(w.Text1.text(), "axy|c");
  EXPECT_EQ(w.Text1.selStart(), 3);
  EXPECT_TRUE(host.failures().empty());
}

// While the strip is open SELECT is off: Enter in the name box presses the strip's button,
// which closes the strip; then Enter selects again.
TEST_F(Upkeep, EnterInTheNameBoxAddsOrRenamesAndClosesTheStrip) {
  startWith({"Growth.Equ"});
  auto& w = window();
  ui::input::click(w.Command1[1]);
  ASSERT_EQ(w.height(), 5400);
  ui::input::type(w.Text1, "Wages");
  ui::input::keys(w, "~");
  EXPECT_TRUE(files::fileExists(data() + "Wages.Equ"));
  EXPECT_EQ(w.height(), 4200);
  EXPECT_TRUE(w.Command1[0].enabled());
  EXPECT_TRUE(w.Command1[0].isDefault());

  pick("Wages");
  ui::input::click(w.Command1[2]);
  ui::input::type(w.Text1, "Salary");
  ui::input::keys(w, "~");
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
  EXPECT_EQ(core::GetSetting(s, "LastPF"), "Renamed");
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

}  // namespace
