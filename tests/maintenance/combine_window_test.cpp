// The combine window driven as a person drives it, from its menu command: sources and
// destination clicked, the questions answered, the files left (against the images made by
// hand), the selection after a completed run and after a refusal or a Cancel.
#include "maintenance/combine_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "combine_fixtures.h"
#include "core/core_test_support.h"
#include "maintenance/windows.h"
#include "platform/files/child_told.h"
#include "platform/files/testing.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/locks.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/pfselection.h"

namespace maintenance {
namespace {

using namespace combine_test;
using files_test::onDisk;
using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

const std::string kOpening =
    "Use this procedure to combine selected portfolios into one for viewing.\r\n\r\n"
    "Have you already created a portfoilo to use as the combined portfolio? ";
const std::string kChooseSources =
    "Click each portfolio that you wish to combine from the PORTFOLIO LIST.\r\n"
    "When complete click the 'COMBINE TO' button.\r\n\r\n"
    "To Remove an item from the COMBINE LIST, click that item";
const std::string kRefused = "A portfolio being combined cannot be the destination portfolio";

struct Desk : shell_test::Booted {
  core::State* state = nullptr;
  Combine* w = nullptr;

  Desk() {
    state = &boot([](services::System& s) { DefineMaintenanceWindows(s); });
    std::filesystem::create_directories(state->PortfolioDataFolder);
    writeSources(state->PortfolioDataFolder);
    writeBytes(data("Total.Equ"), "");
    writeBytes(data("Smith.Equ"), image(lot("SMI", 1, "20000101")));
    EXPECT_EQ(shell::SelectPortfolio(*sys, "Smith"), shell::Selection::Made);
  }
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }

  Combine& open() {
    host.expectMessage(kOpening, ui::vbYes);
    sys->runCommand("mnuCombine");
    w = static_cast<Combine*>(app.find("combine"));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void pick(ui::ListBox& list, const std::string& name) {
    for (int i = 0; i < list.listCount(); ++i)
      if (list.List(i) == name) return input::clickItem(list, i);
    ADD_FAILURE() << name << " not listed";
  }
  // Alpha and Beta chosen, Total the destination.
  void choose() {
    pick(w->List1, "Alpha");
    pick(w->List1, "Beta");
    input::click(w->Command3);
    pick(w->List1, "Total");
  }
  bool locked(const std::string& name) const {
    for (const std::string& line : services::LockSectionLines(*state))
      if (line.rfind(name + "=", 0) == 0) return true;
    return false;
  }
};

TEST(CombineWindow, CombinesAndSelectsTheDestination) {
  Desk d;
  Combine& w = d.open();
  EXPECT_EQ(w.caption(), "Combine Portfolios");
  EXPECT_EQ(w.Label8.caption(),
            "Combine Equity, Dividend, Option, Deposits and Property for viewing");
  EXPECT_EQ(w.Label1.caption(), kChooseSources);
  ASSERT_EQ(w.List1.listCount(), 4);
  EXPECT_EQ(w.List1.List(0), "Alpha");
  EXPECT_EQ(w.List1.List(3), "Total");
  EXPECT_FALSE(w.Command1.enabled());
  EXPECT_FALSE(w.Command3.enabled());
  EXPECT_FALSE(w.Label6.visible());
  EXPECT_EQ(d.state->OpenFormName, "Combine");
  EXPECT_EQ(d.state->HelpContextId, "230");

  // Clicked in any order, listed alphabetically.
  d.pick(w.List1, "Beta");
  EXPECT_FALSE(w.Command3.enabled());
  d.pick(w.List1, "Alpha");
  EXPECT_TRUE(w.Command3.enabled());
  EXPECT_EQ(w.List2.List(0), "Alpha");
  input::click(w.Command3);
  EXPECT_TRUE(w.Label6.visible());
  EXPECT_EQ(w.Label1.caption(),
            "\r\nClick the destination portfolio from the PORTFOLIO LIST\r\n"
            "that will be the Combined Portfolio.\r\n");
  d.pick(w.List1, "Smith");
  d.pick(w.List1, "Total");
  EXPECT_EQ(w.Label6.caption(), "Total");
  EXPECT_EQ(w.Label1.caption(),
            "\r\nClick  Combine as Selected    to combine portfolios \r\n"
            "or to change destination click another Portfolio");
  EXPECT_TRUE(w.Command1.enabled());

  d.host.expectMessage("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal", ui::vbOK);
  d.host.expectMessage("Files have been combined");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Combine Files");
  EXPECT_EQ(readBytes(d.data("Total.Equ")), totalEqu());
  EXPECT_EQ(readBytes(d.data("Total.Div")), totalDiv());
  EXPECT_EQ(readBytes(d.data("Total.Opt")), betaOpt());
  EXPECT_FALSE(onDisk(d.data("Total.Pro")));
  EXPECT_EQ(d.app.find("combine"), nullptr);
  EXPECT_EQ(d.state->CurrentPortfolio, "Total");
  EXPECT_EQ(d.state->EquityFileName, "Total.Equ");
  EXPECT_EQ(d.state->DialogCode, 0);
  EXPECT_EQ(d.state->OpenFormName, "");
  EXPECT_EQ(d.state->HelpContextId, "99");
  EXPECT_TRUE(d.locked("Total"));
  EXPECT_FALSE(d.locked("Smith"));
}

TEST(CombineWindow, TheDestinationIsNeverASource) {
  Desk d;
  Combine& w = d.open();
  d.choose();
  const int beeps = d.host.beeps();
  // A listed source clicked again only beeps (after the window was left and entered again).
  d.app.find("Main")->show();
  w.show();
  EXPECT_EQ(w.Label1.caption(), kChooseSources);
  d.pick(w.List1, "Alpha");
  EXPECT_EQ(d.host.beeps(), beeps + 1);
  EXPECT_EQ(w.List2.listCount(), 2);

  // While the destination is being chosen a source is refused and the destination stays.
  input::click(w.Command3);
  d.host.expectMessage(kRefused);
  d.pick(w.List1, "Beta");
  EXPECT_EQ(w.Label6.caption(), "Total");

  // Total added as a source once the window was entered again: refused at the run.
  d.app.find("Main")->show();
  w.show();
  d.pick(w.List1, "Total");
  EXPECT_EQ(w.List2.listCount(), 3);
  EXPECT_TRUE(w.Command1.enabled());
  d.host.expectMessage(kRefused);
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Total.Equ")), "");
  EXPECT_EQ(d.state->CurrentPortfolio, "Smith");

  // Every source removed: no run.
  while (w.List2.listCount() > 0) input::clickItem(w.List2, 0);
  EXPECT_FALSE(w.Command1.enabled());
  EXPECT_FALSE(w.Command3.enabled());
}

TEST(CombineWindow, CancelAtTheOverwriteQuestionChangesNothing) {
  Desk d;
  writeBytes(d.data("Total.Dep"), image(Dep{.code = "BANKA", .date = "20040701"}));
  Combine& w = d.open();
  d.choose();
  d.host.expectMessage("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal", ui::vbOK);
  d.host.expectMessage("Total  contains data\r\nTHIS DATA WILL BE OVERWRITTEN\r\nContinue ?",
                       ui::vbCancel);
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Total.Equ")), "");
  EXPECT_TRUE(onDisk(d.data("Total.Dep")));
  EXPECT_NE(d.app.find("combine"), nullptr);
  EXPECT_EQ(d.state->CurrentPortfolio, "Smith");
  EXPECT_TRUE(d.locked("Smith"));
  EXPECT_FALSE(d.locked("Total"));

  // OK this time: the deposits file goes with the rest replaced.
  d.host.expectMessage("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal", ui::vbOK);
  d.host.expectMessage("Total  contains data\r\nTHIS DATA WILL BE OVERWRITTEN\r\nContinue ?",
                       ui::vbOK);
  d.host.expectMessage("Files have been combined");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_FALSE(onDisk(d.data("Total.Dep")));
  EXPECT_EQ(d.state->CurrentPortfolio, "Total");
}

TEST(CombineWindow, ADestinationLockedElsewhereIsRefusedNamingTheComputer) {
  Desk d;
  writeBytes(d.data("QEL.ini"),
             "[PFInUse]\r\nSmith=" + services::ThisComputer(*d.state) + "\r\nTotal=TWIN\r\n");
  Combine& w = d.open();
  d.choose();
  d.host.expectMessage("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal", ui::vbOK);
  d.host.expectMessage(" This portfolio is currently being used by TWIN\r\n Try again later.");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Total.Equ")), "");
  EXPECT_EQ(d.state->CurrentPortfolio, "Smith");
}

// A source another computer holds (its own combine into it, a posting) is not read half old
// and half new: the run is refused naming it, and nothing is written.
TEST(CombineWindow, ASourceLockedElsewhereIsRefusedNamingIt) {
  Desk d;
  writeBytes(d.data("QEL.ini"),
             "[PFInUse]\r\nSmith=" + services::ThisComputer(*d.state) + "\r\nBeta=TWIN\r\n");
  Combine& w = d.open();
  d.choose();
  d.host.expectMessage("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal", ui::vbOK);
  d.host.expectMessage(" Portfolio Beta is currently being used by TWIN\r\n Try again later.");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Portfolio currently unavailable");
  EXPECT_EQ(readBytes(d.data("Total.Equ")), "");
  EXPECT_EQ(d.state->CurrentPortfolio, "Smith");
  // The locks it took for the run are given back: Alpha's and Total's.
  EXPECT_FALSE(d.locked("Alpha"));
  EXPECT_FALSE(d.locked("Total"));
}

// Another copy trying to take a source while the run goes on (here as the combined files are
// written) is refused: the sources stay held from their reading to the combined files' write.
TEST(CombineWindow, TheSourcesStayHeldThroughTheRun) {
  Desk d;
  Combine& w = d.open();
  d.choose();
  std::string told;
  files::setWorkWriteFault([&](std::string_view name) {
    if (told.empty() && name.rfind(".Total.Equ.", 0) == 0)
      told = files_test::toldByChild([&] {
        files::setJournalLockWait(0.2);
        core::State other = *d.state;
        return std::string(services::LockPortfolio(other, "Beta") ? "refused" : "taken");
      });
    return 0;
  });
  d.host.expectMessage("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal", ui::vbOK);
  d.host.expectMessage("Files have been combined");
  input::click(w.Command1);
  files::setWorkWriteFault({});
  d.host.verifyDone();
  EXPECT_EQ(told, "refused");
  EXPECT_EQ(readBytes(d.data("Total.Equ")), totalEqu());
}

// A portfolio another tool made under a name the settings cannot hold is offered, but refused
// as a source and as the destination in the selection's words, naming the character.
TEST(CombineWindow, ANameTheSettingsCannotHoldIsRefusedAsTheSelectionRefusesIt) {
  Desk d;
  writeBytes(d.data("a=b.Equ"), image(lot("ABC", 1, "20000101")));
  Combine& w = d.open();
  const std::string refusal =
      "The portfolio name holds \"=\", which the settings file cannot hold: the portfolio "
      "cannot be locked, so it can be neither selected, renamed nor deleted.\r\nGive its files "
      "another name outside ZERB Portfolio Manager.";
  d.host.expectMessage(refusal);
  d.pick(w.List1, "a=b");
  EXPECT_EQ(d.host.lastMessage().title, "Portfolio name");
  EXPECT_EQ(w.List2.listCount(), 0);
  d.pick(w.List1, "Alpha");
  input::click(w.Command3);
  d.host.expectMessage(refusal);
  d.pick(w.List1, "a=b");
  EXPECT_EQ(w.Label6.caption(), "");
  EXPECT_FALSE(w.Command1.enabled());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_FALSE(d.locked("a=b"));
}

TEST(CombineWindow, AFailedWriteIsReportedAndChangesNothing) {
  Desk d;
  writeBytes(d.data("Total.Equ"), "old");
  std::filesystem::permissions(d.data("Total.Equ"), std::filesystem::perms::owner_read);
  Combine& w = d.open();
  d.choose();
  d.host.expectMessage("Combine Portfolios :\r\nAlpha, Beta, \r\ninto : \r\nTotal", ui::vbOK);
  d.host.expectMessage("Total  contains data\r\nTHIS DATA WILL BE OVERWRITTEN\r\nContinue ?",
                       ui::vbOK);  // the overwrite question
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations");  // the error reporter
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_NE(d.host.lastMessage().prompt, "Files have been combined");
  EXPECT_EQ(readBytes(d.data("Total.Equ")), "old");
  EXPECT_FALSE(onDisk(d.data("Total.Div")));
  EXPECT_NE(d.app.find("combine"), nullptr);
  EXPECT_EQ(d.state->CurrentPortfolio, "Smith");
  EXPECT_FALSE(d.locked("Total"));
  EXPECT_EQ(d.state->OpenFormName, "Combine");
}

TEST(CombineWindow, ResetStartsAfreshAndCancelGivesTheMenusBack) {
  Desk d;
  Combine& w = d.open();
  d.choose();
  w.move(600, 450, w.width(), w.height());  // moved by the person
  input::click(w.Command4);
  EXPECT_EQ(w.left(), 0);
  EXPECT_EQ(w.top(), 0);
  EXPECT_EQ(w.List2.listCount(), 0);
  EXPECT_EQ(w.List1.listCount(), 4);
  EXPECT_FALSE(w.Label6.visible());
  EXPECT_FALSE(w.Command1.enabled());
  EXPECT_EQ(w.Label1.caption(), kChooseSources);
  input::click(w.Command2);
  EXPECT_EQ(d.app.find("combine"), nullptr);
  EXPECT_EQ(d.state->OpenFormName, "");
  EXPECT_EQ(d.state->CurrentPortfolio, "Smith");
}

}  // namespace
}  // namespace maintenance
