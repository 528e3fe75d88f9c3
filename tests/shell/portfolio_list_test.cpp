/*
 * Checks how portfolio names come out of a data folder: from a single file name, through the
 * PList.tmp list in the temp folder, and through the folder listing that raises an error. The
 * tests that touch the disk build their own TempHome and State, so nothing carries over between
 * them.
 */
#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "core/state.h"
#include "platform/runtime/error.h"
#include "shell/portfolio_list.h"

namespace {

using core_test::readBytes;
using core_test::writeBytes;

TEST(PortfolioList, TheFileRule) {
  struct Case {
    const char* file;
    const char* name;  // null: no portfolio
  } cases[] = {{"Growth.Equ", "Growth"}, {"growth.EQU", "growth"}, {"Cash.cb", "Cash"},
               {"A.DIV", "A"},           {"A.opt", "A"},           {"A.Dep", "A"},
               {"A.Pro", "A"},           {"A.AL", nullptr},        {"Growth.Equ.bak", nullptr},
               {"My.Fund.Equ", nullptr}, {".Equ", nullptr},        {"Growth", nullptr},
               {"[a]*.Equ", "[a]*"}};
  for (const Case& c : cases) {
    auto name = shell::portfolioOfFile(c.file);
    // A missing name becomes "-", so it fails as a plain mismatch instead of an access to an empty
    // optional.
    if (c.name) EXPECT_EQ(name.value_or("-"), c.name) << c.file;
    else EXPECT_FALSE(name) << c.file;
  }
}

TEST(PortfolioList, ListFileHoldsEachNameOnceWithoutALimit) {
  core_test::TempHome home;
  core::State s;
  s.PortfolioDataFolder = home.dir() + "data/";
  s.TempFolder = home.dir() + "temp/";
  std::filesystem::create_directories(s.PortfolioDataFolder);
  std::filesystem::create_directories(s.TempFolder);
  shell::ListPortfolios(s);
  EXPECT_EQ(readBytes(s.TempFolder + "PList.tmp"), "");

  writeBytes(s.PortfolioDataFolder + "Growth.Equ", "");
  writeBytes(s.PortfolioDataFolder + "GROWTH.Div", "");
  writeBytes(s.PortfolioDataFolder + "Income.CB", "");
  // Four files give two names: Growth and GROWTH differ only in case, and the .AL file adds
  // nothing.
  writeBytes(s.PortfolioDataFolder + "Income.AL", "");
  shell::ListPortfolios(s);
  // The second run must replace the list file, not append to it.
  shell::ListPortfolios(s);
  EXPECT_EQ(readBytes(s.TempFolder + "PList.tmp"),
            "GROWTH\r\nIncome\r\n");  // as the listing gives it first

  for (int i = 0; i < 310; ++i)
    writeBytes(s.PortfolioDataFolder + "P" + std::to_string(1000 + i) + ".Equ", "");
  shell::ListPortfolios(s);
  // P1000 to P1309 are 310 names; with GROWTH and Income that makes 312.
  EXPECT_EQ(shell::readPortfolioList(s).size(), 312u);
}

TEST(PortfolioList, AFolderThatIsNotThereIsAFailureNotAnEmptyFolder) {
  core_test::TempHome home;
  core::State s;
  writeBytes(home.dir() + "plain", "a file, not a folder");
  const struct {
    std::string folder;
    int number;
  } cases[] = {
      {home.dir() + "unplugged/pfdata/", 76}, {home.dir() + "plain/", 76}, {"unknown", 76}};
  for (const auto& c : cases) {
    s.PortfolioDataFolder = c.folder;
    try {
      shell::portfolioFiles(s);
      // Reached only when no error was thrown; without it the case would pass unnoticed.
      ADD_FAILURE() << c.folder << " listed as a folder";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.number(), c.number) << c.folder;
    }
  }
}

}  // namespace
