#include "core/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/state.h"
#include "core_test_support.h"
#include "platform/files/registry.h"

namespace {

using core_test::readBytes;
using core_test::TempHome;
using core_test::writeBytes;

TEST(Settings, SharedFileLiesInTheWindowsFolderWithTheReadRules) {
  TempHome home;
  EXPECT_EQ(core::WindowsDir(), home.windowsDir());
  EXPECT_EQ(core::ReadSharedIni("QELDefault", "FinYear"), "unknown");  // no file yet

  const std::string longFolder = "/data/" + std::string(70, 'f') + "/";
  ASSERT_TRUE(core::WriteSharedIni("ZerbPaths", "QELData", longFolder));
  EXPECT_EQ(core::ReadSharedIni("ZerbPaths", "QELData"), longFolder);  // whole, past 59

  ASSERT_TRUE(core::WriteSharedIni("SavedAsXL ", "XLFiles", "  /home/x/  "));
  EXPECT_EQ(core::ReadSharedIni("savedasxl", " XLFiles"), "/home/x/");
  ASSERT_TRUE(core::WriteSharedIni("QELDefault", "CashBook", ""));
  EXPECT_EQ(core::ReadSharedIni("[QELDEFAULT", "CashBook"), "unknown");
  EXPECT_EQ(core::ReadSharedIni("qeldefault", "CashBook"), "unknown");

  EXPECT_EQ(readBytes(home.windowsDir() + "zerb.ini"), "[ZerbPaths]\r\nQELData=" + longFolder +
                                                           "\r\n[SavedAsXL]\r\nXLFiles=/home/x/\r\n"
                                                           "[QELDefault]\r\nCashBook=\r\n");
}

TEST(Settings, PortfolioFileLiesInTheDataFolder) {
  TempHome home;
  core::State s;
  s.PortfolioDataFolder = home.dir();
  EXPECT_EQ(core::PortfolioIniPath(s), home.dir() + "QEL.ini");
  writeBytes(home.dir() + "qel.INI", "[PFInUse]\r\nGrowth=PC1\r\n[Growth]\r\nStopLoss=-10\r\n");
  EXPECT_EQ(core::ReadPortfolioIniThere(s, "pfinuse", {"growth"}).front(), "PC1");
  EXPECT_TRUE(core::WritePortfolioIni(s, "PFInUse", "Income", " PC2 "));
  EXPECT_TRUE(core::DeletePortfolioIniKey(s, "PFInUse", "Growth"));
  EXPECT_TRUE(core::DeletePortfolioIniSection(s, "Growth"));
  EXPECT_EQ(readBytes(home.dir() + "qel.INI"), "[PFInUse]\r\nIncome=PC2\r\n");

  s.PortfolioDataFolder = home.dir() + "missing/";
  EXPECT_FALSE(core::WritePortfolioIni(s, "Growth", "Extended", "1"));  // no throw, just false
}

TEST(Settings, RegistrySettingsUnderTheApplicationsNames) {
  TempHome home;
  core::State s;
  EXPECT_EQ(core::GetSetting(s, "AAHeight", "6645"), "6645");
  core::SaveSetting(s, "LastPF", "Growth");
  EXPECT_EQ(core::GetSetting(s, "lastpf"), "Growth");
  EXPECT_EQ(files::getSetting("ZERB Investor Software", "ZERB Portfolio Manager", "LastPF"),
            "Growth");
  EXPECT_TRUE(core::DeleteSetting(s, "LastPF"));
  EXPECT_EQ(core::GetSetting(s, "LastPF", "none"), "none");
}

TEST(Settings, ComputerNameIsTheHostNameAndAMarkOfTheMachine) {
  // Suffixes worked out apart from this code: FNV-1a (32 bits) of "zerb-lock:" and the id.
  const std::string id1 = "0123456789abcdef0123456789abcdef";
  const std::string id2 = "0123456789abcdef0123456789abcdee";
  struct Case {
    std::string host;
    std::string id;
    std::string name;
  };
  const Case cases[] = {
      {"vm", id1, "vm-2e4a602a"},
      {"vm", id2, "vm-2d4a5e97"},  // same host, other machine: another name
      {"  vm  ", "  " + id1 + " ", "vm-2e4a602a"},
      // a host name of 64 characters keeps its first 50, so the whole stays within 59
      {std::string(64, 'h'), id1, std::string(50, 'h') + "-2e4a602a"},
      {"", id1, ""},
      {"vm", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(core::ComputerName(c.host, c.id), c.name) << c.host;

  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  const std::string mine = core::ComputerName();
  ASSERT_FALSE(mine.empty());
  EXPECT_LE(mine.size(), 59u);
  EXPECT_EQ(mine.substr(0, mine.size() - 9), std::string(host).substr(0, 50));
  EXPECT_EQ(core::ComputerName(), mine);  // stable from call to call
}

}  // namespace
