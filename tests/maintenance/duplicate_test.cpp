// The duplicate as a plain function: which files are copied in which mode, the copy's
// spelling, the settings written, the earlier portfolio of the new name replaced only once
// the copy is in place, the suggested names and the names refused.
#include "maintenance/duplicate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "combine_fixtures.h"
#include "core/shared_save.h"
#include "core/state.h"
#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "services/locks.h"

namespace maintenance {
namespace {

using files_test::onDisk;
using files_test::readBytes;
using files_test::writeBytes;
namespace fs = std::filesystem;

const char* const kHeadings[10] = {"Taxable", "Foreign", "Trust", "", "",
                                   "",        "",        "",      "", "unnamed"};

struct Folder {
  files_test::TempFolder t;
  core::State s;
  Folder() {
    s.PortfolioDataFolder = t.dir();
    s.CurrentPortfolio = "Smith";
    for (int n = 0; n < 10; ++n) s.ExtendedDividendHeadings[n] = {kHeadings[n], "1"};
    s.ExtendedDividendHeadings[1][1] = "0";
    // Every kind, the trading file spelt in capitals; three bank statement files.
    for (const char* ext : {".EQU", ".Div", ".CB", ".cbk", ".Coa", ".AL", ".Abk", ".Adj", ".Pro",
                            ".Dep", ".Opt", ".Hin", ".SRN", ".BNK", ".b1", ".b2", ".b3"})
      writeBytes(t / (std::string("Smith") + ext), std::string("Smith") + ext + " bytes");
    writeBytes(t / "Smith.txt", "notes");
    writeBytes(t / "QEL.ini", "[Smith]\r\nDiv0=Mine,1\r\n");
  }
  std::string path(const std::string& name) const { return t / name; }
};

// A save of Smith killed past its commit point is a made save: the copy is of the files that
// save left, never of those it replaced.
TEST(Duplicate, ASourceSaveKilledPastItsCommitIsFinishedBeforeItIsCopied) {
  Folder f;
  // This copy has written into the folder before, as a running program has.
  files::writeFileAtomic(f.path("QEL.ini"), "[Smith]\r\nDiv0=Mine,1\r\n");
  combine_test::killedPastItsCommit(
      {{f.path("Smith.Div"), "Smith.Div saved"}, {f.path("Smith.CB"), "Smith.CB saved"}});
  ASSERT_EQ(readBytes(f.path("Smith.Div")), "Smith.Div bytes");
  DuplicatePortfolio(f.s, "Copy1");
  for (const char* ext : {".Div", ".CB"}) {
    EXPECT_EQ(readBytes(f.path(std::string("Copy1") + ext)), std::string("Smith") + ext + " saved");
    EXPECT_EQ(readBytes(f.path(std::string("Smith") + ext)), std::string("Smith") + ext + " saved");
  }
}

// Another copy keeps the settings file's lock while this one duplicates: the duplicate is
// refused in the program's own busy words, never a bare "Permission denied", and writes
// nothing.
TEST(Duplicate, ASettingsFileHeldElsewhereIsRefusedInTheProgramsWords) {
  Folder f;
  files_test::Line held, done;
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    {
      files::FileLock lock(f.path("QEL.ini"));
      held.put('h');
      (void)done.get();
    }
    ::_exit(0);
  }
  ASSERT_EQ(held.get(), 'h');
  files::setJournalLockWait(0.2);
  std::string refusal;
  try {
    DuplicatePortfolio(f.s, "Copy1");
  } catch (const core::ListBusy& e) {
    refusal = e.description();
  } catch (const files::SaveProblem& e) {
    if (e.standsAlone()) refusal = e.description();
    else ADD_FAILURE() << e.description();
  } catch (const rt::Error& e) {
    ADD_FAILURE() << e.number() << " " << e.description();
  }
  done.put('d');
  ::waitpid(other, nullptr, 0);
  files::setJournalLockWait(10);
  // Another copy holding "QEL.ini" holds its folder too, so the duplicate meets the folder's
  // busy words where it takes the settings file's lock first.
  const std::string busyWords = files::busyText("");
  EXPECT_TRUE(
      refusal == services::kSettingsBusy ||
      (refusal.rfind("The folder ", 0) == 0 && refusal.size() > busyWords.size() &&
       refusal.compare(refusal.size() - busyWords.size(), busyWords.size(), busyWords) == 0))
      << refusal;
  EXPECT_FALSE(onDisk(f.path("Copy1.EQU")));
  EXPECT_EQ(readBytes(f.path("QEL.ini")), "[Smith]\r\nDiv0=Mine,1\r\n");
}

TEST(Duplicate, CopiesTheKindsOfItsModeSpeltAsTheSource) {
  struct Case {
    const char* what;
    int cashBookMode;
    bool bankOn;
    int limitBanks;
    int bankCount;
    bool listCopied, statementsCopied;
  };
  const Case cases[] = {{"banks per portfolio", 0, true, 0, 2, true, true},
                        {"shared banks", 0, true, -1, 2, false, false},
                        {"bank ledgers off", 0, false, 0, 2, false, false},
                        {"cash book on", -1, true, 0, 2, false, false},
                        {"bank count past 200", 0, true, 0, 201, true, false}};
  for (const Case& c : cases) {
    Folder f;
    f.s.CashBookMode = c.cashBookMode;
    f.s.BankOn = c.bankOn;
    f.s.LimitBanks = c.limitBanks;
    f.s.BankCount = c.bankCount;
    DuplicatePortfolio(f.s, " Smith (COPY  1) ");
    for (const char* ext : {".EQU", ".Div", ".CB", ".cbk", ".Coa", ".AL", ".Abk", ".Adj", ".Pro",
                            ".Dep", ".Opt", ".Hin", ".SRN"})
      EXPECT_EQ(readBytes(f.path(std::string("Smith (COPY  1)") + ext)),
                std::string("Smith") + ext + " bytes")
          << c.what << ext;
    EXPECT_EQ(onDisk(f.path("Smith (COPY  1).BNK")), c.listCopied) << c.what;
    for (const char* ext : {".b1", ".b2"})
      EXPECT_EQ(onDisk(f.path(std::string("Smith (COPY  1)") + ext)), c.statementsCopied)
          << c.what << ext;
    EXPECT_FALSE(onDisk(f.path("Smith (COPY  1).b3"))) << c.what;
    EXPECT_FALSE(onDisk(f.path("Smith (COPY  1).txt"))) << c.what;
    EXPECT_FALSE(onDisk(f.path("Smith (COPY  1).Equ"))) << c.what;
    // The source's own section stays; the copy's has the ten headings as held in memory.
    EXPECT_EQ(readBytes(f.path("QEL.ini")),
              "[Smith]\r\nDiv0=Mine,1\r\n[Smith (COPY  1)]\r\nDiv0=Taxable,1\r\nDiv1=Foreign,0\r\n"
              "Div2=Trust,1\r\nDiv3=,1\r\nDiv4=,1\r\nDiv5=,1\r\nDiv6=,1\r\nDiv7=,1\r\nDiv8=,1\r\n"
              "Div9=unnamed,1\r\n")
        << c.what;
  }
}

// Files that differ only in capitals, put there from outside: the copy takes the one spelt with
// the portfolio's name (else the first in name order), never some of one and some of another,
// and names which it used and which it left.
TEST(Duplicate, CaseTwinsAreNamedAndNeverMixed) {
  Folder f;
  f.s.CurrentPortfolio = "Growth";
  writeBytes(f.path("Growth.Equ"), "Growth's 10 records");
  writeBytes(f.path("growth.Equ"), "growth's 3 records");
  writeBytes(f.path("GROWTH.Opt"), "GROWTH's options");
  writeBytes(f.path("growth.Opt"), "growth's options");
  writeBytes(f.path("Growth.Div"), "dividends");
  const auto twins = DuplicateCaseTwins(f.s, "Growth");
  ASSERT_EQ(twins.size(), 2u);
  EXPECT_EQ(twins[0].used, "Growth.Equ");
  EXPECT_EQ(twins[0].left, std::vector<std::string>{"growth.Equ"});
  EXPECT_EQ(twins[1].used, "GROWTH.Opt");
  EXPECT_EQ(twins[1].left, std::vector<std::string>{"growth.Opt"});
  EXPECT_EQ(CaseTwinsText(twins, "\r\n"),
            "\r\n\r\nFiles whose names differ only in capitals:\r\ncopied Growth.Equ, left "
            "growth.Equ\r\ncopied GROWTH.Opt, left growth.Opt");
  DuplicatePortfolio(f.s, "Copy1");
  EXPECT_EQ(readBytes(f.path("Copy1.Equ")), "Growth's 10 records");
  EXPECT_EQ(readBytes(f.path("Copy1.Opt")), "GROWTH's options");
  EXPECT_EQ(readBytes(f.path("Copy1.Div")), "dividends");
  EXPECT_EQ(readBytes(f.path("growth.Equ")), "growth's 3 records");
  EXPECT_TRUE(DuplicateCaseTwins(f.s, "Copy1").empty());
}

TEST(Duplicate, AnEarlierPortfolioOfTheNameGoesOnlyOnceTheCopyIsInPlace) {
  Folder f;
  fs::remove(f.path("Smith.Opt"));
  writeBytes(f.path("Twin.equ"), "old trades");
  writeBytes(f.path("Twin.Opt"), "old options");
  writeBytes(f.path("Twin.b7"), "old bank");
  writeBytes(f.path("Twin.Div"), "old dividends");

  // A file of the new name that cannot be replaced: every file stays as it was.
  fs::permissions(f.path("Twin.Div"), fs::perms::owner_read);
  EXPECT_ANY_THROW(DuplicatePortfolio(f.s, "Twin"));
  EXPECT_EQ(readBytes(f.path("Twin.equ")), "old trades");
  EXPECT_EQ(readBytes(f.path("Twin.Opt")), "old options");
  EXPECT_EQ(readBytes(f.path("Twin.Div")), "old dividends");
  EXPECT_FALSE(onDisk(f.path("Twin.CB")));
  EXPECT_EQ(readBytes(f.path("QEL.ini")), "[Smith]\r\nDiv0=Mine,1\r\n");

  fs::permissions(f.path("Twin.Div"), fs::perms::owner_read | fs::perms::owner_write);
  DuplicatePortfolio(f.s, "Twin");
  // Replaced where it lay, under its own spelling.
  EXPECT_EQ(readBytes(f.path("Twin.equ")), "Smith.EQU bytes");
  EXPECT_FALSE(onDisk(f.path("Twin.EQU")));
  EXPECT_EQ(readBytes(f.path("Twin.Div")), "Smith.Div bytes");
  EXPECT_FALSE(onDisk(f.path("Twin.Opt")));
  EXPECT_FALSE(onDisk(f.path("Twin.b7")));
}

TEST(Duplicate, SuggestsTheFirstFreeCopyName) {
  Folder f;
  EXPECT_EQ(SuggestedCopyName(f.s, "Smith"), "Smith (COPY  1)");
  writeBytes(f.path("Smith (COPY  1).Equ"), "");
  writeBytes(f.path("smith (copy  2).adj"), "");
  EXPECT_EQ(SuggestedCopyName(f.s, "Smith"), "Smith (COPY  3)");
  for (int n = 3; n <= 50; ++n)
    writeBytes(f.path("Smith (COPY  " + std::to_string(n) + ").Div"), "");
  EXPECT_EQ(SuggestedCopyName(f.s, "Smith"), "");
}

TEST(Duplicate, NamesBorneByOtherFilesOfTheFolder) {
  Folder f;
  for (const char* name : {"ASXCodes.lst", "BankList.Dat", "Bank1.Dat", "Indexnos.dat"})
    writeBytes(f.path(name), "");
  struct Case {
    const char* name;
    const char* foreign;
  };
  const Case cases[] = {
      {"QEL", "QEL.ini"},           {"qel", "QEL.ini"},     {"ASXCodes", "ASXCodes.lst"},
      {"BankList", "BankList.Dat"}, {"Bank1", "Bank1.Dat"}, {"Indexnos", "Indexnos.dat"},
      {"Smith", "Smith.txt"},       {"Nobody", ""},         {"Bank", ""}};
  for (const Case& c : cases) EXPECT_EQ(ForeignFileOf(f.s, c.name), c.foreign) << c.name;
  for (const char* ext : {".Equ", ".DIV", ".cb", ".abk", ".Srn", ".b12", ".BNK"})
    EXPECT_TRUE(IsPortfolioExtension(ext)) << ext;
  for (const char* ext : {".ini", ".b", ".bx", ".Equ.bak", ".", ""})
    EXPECT_FALSE(IsPortfolioExtension(ext)) << ext;
}

TEST(Duplicate, TellsEachStageInOrder) {
  Folder f;
  f.s.CashBookMode = -1;
  writeBytes(f.path("Twin.Equ"), "old");
  std::vector<std::pair<DuplicateStage, std::size_t>> told;
  DuplicatePortfolio(f.s, "Twin",
                     [&](DuplicateStage s, std::size_t n) { told.emplace_back(s, n); });
  // Thirteen files and "QEL.ini" with the copy's headings, renamed in one transaction.
  ASSERT_EQ(told.size(), 13u + 1 + 14 + 3);
  EXPECT_EQ(told[12], std::make_pair(DuplicateStage::SourceRead, std::size_t{13}));
  EXPECT_EQ(told[13], std::make_pair(DuplicateStage::WorkCopiesWritten, std::size_t{0}));
  EXPECT_EQ(told[27], std::make_pair(DuplicateStage::Renamed, std::size_t{14}));
  EXPECT_EQ(told[28].first, DuplicateStage::Written);
  EXPECT_EQ(told[29].first, DuplicateStage::OldFilesDeleted);
  EXPECT_EQ(told[30].first, DuplicateStage::SettingsWritten);
}

}  // namespace
}  // namespace maintenance
