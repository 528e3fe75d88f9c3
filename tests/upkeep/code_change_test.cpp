#include "upkeep/code_change.h"
#include "platform/files/child_told.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/shared_lists.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"
#include "upkeep_test_support.h"

namespace {

using upkeep_test::Dividend;
using upkeep_test::dividendImage;
using upkeep_test::Image;
using upkeep_test::Lot;
using upkeep_test::lotImage;

std::string codeImage(const std::string& code, const std::string& name, const std::string& cls) {
  Image i;
  i.text(code, 6).text(name, 30).text("", 1).text(cls, 3).text("", 64);
  return i.bytes();
}

const std::string kPrices =
    "ABC,1.25\r\nABC,\r\nABCX,2\r\nno comma here\r\n abc ,3.10\r\nDEF,2.00\r\n";
const std::string kPricesChanged =
    "XYZ,1.25\r\nXYZ,\r\nABCX,2\r\nno comma here\r\nXYZ,3.10\r\nDEF,2.00\r\n";

TEST(CodeMatching, TheWholeTrimmedCodeInAnyCase) {
  const std::pair<const char*, bool> cases[] = {{"ABC     ", true}, {"abc", true}, {" aBc ", true},
                                                {"ABCO", false},    {"AB", false}, {"", false}};
  for (const auto& [stored, matches] : cases)
    EXPECT_EQ(upkeep::CodeMatches(stored, "ABC"), matches);
}

TEST(CodeChangeInPrices, EachLineAsItsCodeSays) {
  struct Case {
    std::string before;
    bool changed;
    std::string after;
  };
  const Case cases[] = {
      {kPrices, true, kPricesChanged},
      {"ABC,1\nDEF,2", true, "XYZ,1\r\nDEF,2\r\n"},  // lone line feeds and no last line end
      {"ABC,1\rDEF,2\r\n", true, "XYZ,1\r\nDEF,2\r\n"},
      {"DEF,1\r\nABCX,2\r\n", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string changed;
    EXPECT_EQ(upkeep::ChangeCodeInPrices(c.before, "ABC", "XYZ", changed), c.changed) << c.before;
    if (c.changed) {
      EXPECT_EQ(changed, c.after) << c.before;
    }
  }
}

// P holds the code in every form; Q does not hold it; L is held by another computer.
class CodeChange : public upkeep_test::FolderTest {
 protected:
  CodeChange() {
    s.ThisComputerName = "HERE";
    s.MarketValuesFolder = folder / "mv/";
    std::filesystem::create_directory(folder / "mv");
    put("P.Equ", lotImage({.code = "DEF", .buyDate = "20040101"}) +
                     lotImage({.code = "ABC", .buyDate = "20040315"}) +
                     lotImage({.code = "abc", .type = "Z", .sellDate = "20040410"}) +
                     lotImage({.code = "ABCO", .buyDate = "20040101"}) +
                     lotImage({.status = "X", .code = "ABC", .buyDate = "20040501"}));
    put("P.Div", dividendImage({.code = "ABC", .date = "20040315"}) +
                     dividendImage({.code = "DEF", .date = "20040101"}) +
                     dividendImage({.code = "abc", .date = "20030915"}));
    put("P.Opt", "ABC option bytes");
    put("Q.Equ", qEquity);
    put("L.Equ", lotImage({.code = "ABC"}));
    put("QEL.ini", "[PFInUse]\r\nL=PC-2\r\n");
    put("ASXCodes.lst", codesBefore);
    put("mv/15Mar04.mv", kPrices);
    put("mv/16Mar04.MV", "DEF,1.00\nGHI,2\n");
  }
  const std::vector<std::string> portfolios{"P", "Q", "L", " "};
  const std::string qEquity = lotImage({.code = "DEF", .mark = "7"});
  const std::string codesBefore = codeImage("ABC", "ABC LIMITED", "005") +
                                  codeImage("DEF", "DEF LTD", "") +
                                  codeImage("ABC", "SECOND ABC", "007");
};

TEST_F(CodeChange, EveryPlaceOfTheOldCodeTakesTheNewOne) {
  const auto outcome = upkeep::ChangeCode(s, portfolios, " abc", "xyz ", "XYZ CORP");
  EXPECT_EQ(outcome.held, std::vector<std::string>{"L (PC-2)"});
  EXPECT_TRUE(outcome.failed.empty());
  EXPECT_EQ(upkeep::CodeChangeMessage(outcome),
            "Not changed, in use on another computer:\r\nL (PC-2)\r\nEverything else was changed.");
  // P is not the open portfolio: its records keep their places, the one marked for removal
  // changed like the rest, until P's own next sort.
  EXPECT_EQ(file("P.Equ"), lotImage({.code = "DEF", .buyDate = "20040101"}) +
                               lotImage({.code = "XYZ", .buyDate = "20040315"}) +
                               lotImage({.code = "XYZ", .type = "Z", .sellDate = "20040410"}) +
                               lotImage({.code = "ABCO", .buyDate = "20040101"}) +
                               lotImage({.status = "X", .code = "XYZ", .buyDate = "20040501"}));
  EXPECT_EQ(file("P.Div"), dividendImage({.code = "XYZ", .date = "20040315"}) +
                               dividendImage({.code = "DEF", .date = "20040101"}) +
                               dividendImage({.code = "XYZ", .date = "20030915"}));
  EXPECT_EQ(file("P.Opt"), "ABC option bytes");
  EXPECT_EQ(file("Q.Equ"), qEquity);
  EXPECT_EQ(file("L.Equ"), lotImage({.code = "ABC"}));
  EXPECT_EQ(file("QEL.ini"), "[PFInUse]\r\nL=PC-2\r\n");
  EXPECT_EQ(file("ASXCodes.lst"), codeImage("XYZ", "XYZ CORP", "005") +
                                      codeImage("DEF", "DEF LTD", "") +
                                      codeImage("ABC", "SECOND ABC", "007"));
  EXPECT_EQ(file("mv/15Mar04.mv"), kPricesChanged);
  // Written again line by line as well, though it holds no ABC: its lines end in CR LF.
  EXPECT_EQ(file("mv/16Mar04.MV"), "DEF,1.00\r\nGHI,2\r\n");
}

// The open portfolio's files are sorted by code and date after the change, which drops the
// record marked for removal; Q, open too in another case, holds no ABC and is only put in order.
TEST_F(CodeChange, TheOpenPortfolioAloneIsSortedAfterTheChange) {
  s.CurrentPortfolio = "P ";
  upkeep::ChangeCode(s, portfolios, "ABC", "XYZ", "");
  EXPECT_EQ(file("P.Equ"), lotImage({.code = "ABCO", .buyDate = "20040101"}) +
                               lotImage({.code = "DEF", .buyDate = "20040101"}) +
                               lotImage({.code = "XYZ", .buyDate = "20040315"}) +
                               lotImage({.code = "XYZ", .type = "Z", .sellDate = "20040410"}));
  EXPECT_EQ(file("P.Div"), dividendImage({.code = "DEF", .date = "20040101"}) +
                               dividendImage({.code = "XYZ", .date = "20030915"}) +
                               dividendImage({.code = "XYZ", .date = "20040315"}));

  s.CurrentPortfolio = "Q";
  put("Q.Equ", lotImage({.code = "DEF", .buyDate = "20040101"}) +
                   lotImage({.code = "BHP", .buyDate = "20040101"}) +
                   lotImage({.status = "X", .code = "AAA", .buyDate = "20040101"}));
  upkeep::ChangeCode(s, portfolios, "XYZ", "QRS", "");
  EXPECT_EQ(file("Q.Equ"), lotImage({.code = "BHP", .buyDate = "20040101"}) +
                               lotImage({.code = "DEF", .buyDate = "20040101"}));
}

// ABC to XYZ stops past its commit point with one file's rename failing: the change is made
// and the message counts it done, saying it will be finished; XYZ to QRS then finds XYZ in
// every file (the first change finished before anything is read) and changes them all.
TEST_F(CodeChange, AChangeLeftUnfinishedIsMadeAndTheNextChangeFindsItsCode) {
  for (const std::string failing : {"P.Equ", "P.Div", "15Mar04.mv", "ASXCodes.lst"}) {
    SCOPED_TRACE(failing);
    put("P.Equ", lotImage({.code = "ABC", .buyDate = "20040315"}));
    put("P.Div", dividendImage({.code = "ABC", .date = "20040315"}));
    put("ASXCodes.lst", codesBefore);
    put("mv/15Mar04.mv", kPrices);
    files::setRenameFault([&](std::string_view name) { return name == failing ? EIO : 0; });
    const auto first = upkeep::ChangeCode(s, {"P"}, "ABC", "XYZ", "XYZ CORP");
    files::setRenameFault({});
    const std::string message = upkeep::CodeChangeMessage(first);
    EXPECT_EQ(
        message.rfind(
            "FILES CHECKED AND CHANGES MADE\r\nThe save is not finished: \"" + failing + "\"", 0),
        0u)
        << message;
    EXPECT_NE(message.find("It will be finished"), std::string::npos) << message;

    const auto second = upkeep::ChangeCode(s, {"P"}, "XYZ", "QRS", "");
    EXPECT_EQ(upkeep::CodeChangeMessage(second), "FILES CHECKED AND CHANGES MADE");
    EXPECT_EQ(file("P.Equ"), lotImage({.code = "QRS", .buyDate = "20040315"}));
    EXPECT_EQ(file("P.Div"), dividendImage({.code = "QRS", .date = "20040315"}));
    EXPECT_EQ(file("ASXCodes.lst"), codeImage("QRS", "XYZ CORP", "005") +
                                        codeImage("DEF", "DEF LTD", "") +
                                        codeImage("ABC", "SECOND ABC", "007"));
    EXPECT_EQ(file("mv/15Mar04.mv"),
              "QRS,1.25\r\nQRS,\r\nABCX,2\r\nno comma here\r\nQRS,3.10\r\nDEF,2.00\r\n");
  }
}

TEST_F(CodeChange, ALongNewCodeIsCutToSixInTheCodesListOnly) {
  put("P.Equ", lotImage({.code = "ABC"}));
  upkeep::ChangeCode(s, {"P"}, "ABC", "NEWCODE8", "  ");
  EXPECT_EQ(file("P.Equ"), lotImage({.code = "NEWCODE8"}));
  EXPECT_EQ(file("ASXCodes.lst"), codeImage("NEWCOD", "ABC LIMITED", "005") +
                                      codeImage("DEF", "DEF LTD", "") +
                                      codeImage("ABC", "SECOND ABC", "007"));
  EXPECT_EQ(file("mv/15Mar04.mv"),
            "NEWCODE8,1.25\r\nNEWCODE8,\r\nABCX,2\r\nno comma here\r\n"
            "NEWCODE8,3.10\r\nDEF,2.00\r\n");
}

TEST_F(CodeChange, APortfolioWhoseLockCannotBeHadIsNamedAndTheRestChanged) {
  // The locks' settings file cannot be written, so no portfolio's lock can be taken.
  std::filesystem::remove(folder / "QEL.ini");
  std::filesystem::create_directory(folder / "QEL.ini");
  const std::string before = file("P.Equ");
  const auto outcome = upkeep::ChangeCode(s, {"P"}, "ABC", "XYZ", "");
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed[0].substr(0, 3), "P: ");
  EXPECT_EQ(file("P.Equ"), before);
  EXPECT_EQ(file("mv/15Mar04.mv"), kPricesChanged);
  EXPECT_EQ(file("ASXCodes.lst").substr(0, 6), "XYZ   ");
}

TEST_F(CodeChange, AReadOnlyPriceFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder";
  ASSERT_EQ(::chmod((folder / "mv").c_str(), 0555), 0);
  const auto outcome = upkeep::ChangeCode(s, {"P"}, "ABC", "XYZ", "");
  ::chmod((folder / "mv").c_str(), 0755);
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed[0].substr(0, 12), "15Mar04.mv: ");
  EXPECT_EQ(file("mv/15Mar04.mv"), kPrices);
}

// A market values folder renamed away for a moment still holds its price files: a change that
// found none there is told, naming the folder, never "FILES CHECKED AND CHANGES MADE".
TEST_F(CodeChange, AMarketValuesFolderNotThereIsToldNeverTakenForOneWithoutFiles) {
  struct Row {
    const char* what;
    bool renamedAway;
  };
  for (const Row row : {Row{"in place", false}, Row{"renamed away", true}}) {
    SCOPED_TRACE(row.what);
    put("mv/15Mar04.mv", kPrices);
    if (row.renamedAway) std::filesystem::rename(folder / "mv", folder / "mv.away");
    const auto outcome = upkeep::ChangeCode(s, {"Q"}, "ABC", "XYZ", "");
    const std::string message = upkeep::CodeChangeMessage(outcome);
    if (!row.renamedAway) {
      EXPECT_TRUE(outcome.failed.empty()) << message;
      EXPECT_EQ(message, "FILES CHECKED AND CHANGES MADE");
      EXPECT_EQ(file("mv/15Mar04.mv"), kPricesChanged);
      continue;
    }
    ASSERT_EQ(outcome.failed.size(), 1u) << message;
    EXPECT_EQ(outcome.failed[0].rfind(s.MarketValuesFolder + ": ", 0), 0u) << outcome.failed[0];
    EXPECT_NE(outcome.failed[0].find("is not there"), std::string::npos) << outcome.failed[0];
    EXPECT_EQ(message.rfind("Could not be changed:\r\n" + s.MarketValuesFolder, 0), 0u) << message;
    EXPECT_EQ(file("mv.away/15Mar04.mv"), kPrices);
    EXPECT_EQ(file("mv.away/16Mar04.MV"), "DEF,1.00\r\nGHI,2\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "mv"));
  }
}

TEST_F(CodeChange, ANewCodeAlreadyInUseIsFound) {
  put("Q.Div", dividendImage({.code = "xyz"}));
  const std::pair<const char*, bool> cases[] = {
      {"DEF", true}, {"XYZ", true}, {"ABCO", true}, {"GHI", false}, {"ABCX", false}};
  for (const auto& [code, used] : cases)
    EXPECT_EQ(upkeep::CodeInUse(s, portfolios, code), used) << code;
}

// A data folder another account's link stands in place of is never taken for one whose files do
// not hold the code: the look is refused naming the link, so that the change is stopped before
// the joining of two codes goes unasked.
TEST_F(CodeChange, ALinkInPlaceOfTheDataFolderIsRefusedNeverTakenForACodeNotInUse) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  put("Q.Div", dividendImage({.code = "xyz"}));
  const std::string link = folder / "linked";
  ASSERT_EQ(::symlink(folder.dir().c_str(), link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), 40041, 40041), 0);
  s.PortfolioDataFolder = link + "/";
  try {
    upkeep::CodeInUse(s, portfolios, "XYZ");
    ADD_FAILURE() << "the link was taken for a folder whose files do not hold the code";
  } catch (const rt::Error& e) {
    EXPECT_NE(e.description().find("linked is a link another account made"), std::string::npos)
        << e.description();
  }
}

using files_test::Line;

int ended(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Another copy adds a row to the codes list and saves while the change goes on: its save holds
// the list, its check made, its write not yet, when the change comes to the list. The change
// waits for it and changes the list as that copy left it: the row stays, the code is changed.
TEST_F(CodeChange, ACodesListSavedByAnotherCopyMeanwhileKeepsItsRowAndTakesTheChange) {
  const std::string added = codeImage("BBB", "BEE LTD", "001");
  Line toB, fromB;
  const pid_t b = ::fork();
  ASSERT_GE(b, 0);
  if (b == 0) {
    const core::SharedList list = core::SharedList::AsxCodes(s);
    core::AsRead read;
    const std::string bytes = list.read(read);
    core::SetSharedSaveHook([&](std::string_view) {
      fromB.put('P');
      toB.get();
    });
    ::_exit(list.replace(read, bytes + added) ? 0 : 1);
  }
  ASSERT_EQ(fromB.get(), 'P');
  std::thread resume([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    toB.put('G');
  });
  const auto outcome = upkeep::ChangeCode(s, {"P"}, "ABC", "XYZ", "XYZ CORP");
  resume.join();
  EXPECT_EQ(ended(b), 0) << "the other copy's save was refused";
  EXPECT_TRUE(outcome.failed.empty()) << upkeep::CodeChangeMessage(outcome);
  EXPECT_EQ(file("ASXCodes.lst"), codeImage("XYZ", "XYZ CORP", "005") +
                                      codeImage("DEF", "DEF LTD", "") +
                                      codeImage("ABC", "SECOND ABC", "007") + added);
  EXPECT_EQ(file("mv/15Mar04.mv"), kPricesChanged);
}

// The other copy's save holds the list past a moment (stopped), and with it the list's folder
// (a file's lock takes its folder's hold first): the change waits for it, then says that the
// folder is being saved, and changes nothing.
TEST_F(CodeChange, ACodesListHeldByAnotherCopyHoldsItsFolderAndNothingIsChanged) {
  Line toB, fromB;
  const pid_t b = ::fork();
  ASSERT_GE(b, 0);
  if (b == 0) {
    const core::SharedList list = core::SharedList::AsxCodes(s);
    core::SharedList::Hold hold(list);
    fromB.put('H');
    toB.get();
    ::_exit(0);
  }
  ASSERT_EQ(fromB.get(), 'H');
  files::setJournalLockWait(0.5);
  const auto outcome = upkeep::ChangeCode(s, {"P"}, "ABC", "XYZ", "");
  toB.put('G');
  EXPECT_EQ(ended(b), 0);
  const std::string told = upkeep::CodeChangeMessage(outcome);
  EXPECT_NE(told.find(" is being saved by another program just now.\r\nNothing was saved."),
            std::string::npos)
      << told;
  EXPECT_EQ(file("ASXCodes.lst"), codesBefore);
  EXPECT_EQ(file("mv/15Mar04.mv"), kPrices);
  EXPECT_EQ(file("P.Div"), dividendImage({.code = "ABC", .date = "20040315"}) +
                               dividendImage({.code = "DEF", .date = "20040101"}) +
                               dividendImage({.code = "abc", .date = "20030915"}));
}

}  // namespace
