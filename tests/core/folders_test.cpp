#include "core/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "core_test_support.h"

namespace {

using core_test::readBytes;
using core_test::TempHome;
using core_test::writeBytes;

// A drive question that must not be asked.
std::string noQuestion() {
  ADD_FAILURE() << "the drive question was asked";
  return {};
}

void installProgram(const TempHome& home) {
  std::filesystem::create_directories(home.root() + "didered");
  writeBytes(home.root() + "didered/AInst.dat", "instructions");
}

TEST(Folders, FirstRunMakesTheDefaultLayoutWithoutAQuestion) {
  TempHome home;
  installProgram(home);
  core::State s;
  ASSERT_TRUE(core::ReadFolderPaths(s, noQuestion));
  const std::string d = home.root() + "didered/";
  EXPECT_EQ(s.SystemFolder, d);
  EXPECT_EQ(s.PortfolioDataFolder, d + "pfdata/");
  EXPECT_EQ(s.MarketValuesFolder, d + "pfvals/");
  EXPECT_EQ(s.BackupFolder, d + "pfbak/");
  EXPECT_EQ(s.ChartDataFolder, d + "data/");
  EXPECT_EQ(s.DownloadPath, d + "download/out/");
  EXPECT_EQ(s.TempFolder, d + "Temp/");
  EXPECT_TRUE(std::filesystem::is_directory(d + "Temp"));
  EXPECT_EQ(s.MetastockFolder, "unknown");
  EXPECT_EQ(s.InstallDrive, "C:");
  EXPECT_EQ(s.ExtendedDividends, 1);
  EXPECT_EQ(readBytes(home.windowsDir() + "zerb.ini"),
            "[ZerbPaths]\r\nSystem=" + d + "\r\nQELData=" + d + "pfdata/\r\nQELBackUp=" + d +
                "pfbak/\r\nQELValues=" + d + "pfvals/\r\nChtData=" + d +
                "data/\r\n"
                "[Download]\r\nDLPath=" +
                d + "download/out/\r\n[ZerbDisk]\r\nZerbDrv=C:\r\n");

  // A later run reads the stored layout as it is.
  core::State again;
  ASSERT_TRUE(core::ReadFolderPaths(again, noQuestion));
  EXPECT_EQ(again.PortfolioDataFolder, d + "pfdata/");
  EXPECT_EQ(again.TempFolder, d + "Temp/");
}

TEST(Folders, AsksForTheDriveUntilItHoldsTheProgramOrIsAnsweredWithNothing) {
  TempHome home;
  core::State s;
  std::vector<std::string> answers = {"d", "e:\\"};
  int asked = 0;
  auto ask = [&]() -> std::string {
    if (asked == 1) installProgram(home);  // the second answer names a drive that holds it
    return asked < int(answers.size()) ? answers[asked++] : "";
  };
  ASSERT_TRUE(core::ReadFolderPaths(s, ask));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(s.InstallDrive, "e:");
  EXPECT_EQ(core::ReadSharedIni("ZerbDisk", "ZerbDrv"), "e:");

  TempHome empty;
  core::State t;
  int calls = 0;
  EXPECT_FALSE(core::ReadFolderPaths(t, [&] {
    ++calls;
    return std::string("   ");
  }));
  EXPECT_EQ(calls, 1);
}

TEST(Folders, DriveAnswersAreNormalised) {
  EXPECT_EQ(core::normaliseDriveAnswer("d"), "d:");
  EXPECT_EQ(core::normaliseDriveAnswer(" d "), "d:");
  EXPECT_EQ(core::normaliseDriveAnswer("D:\\"), "D:");
  EXPECT_EQ(core::normaliseDriveAnswer("E:"), "E:");
  EXPECT_EQ(core::normaliseDriveAnswer(""), std::nullopt);
  EXPECT_EQ(core::normaliseDriveAnswer("  "), std::nullopt);
}

TEST(Folders, FallbacksForMissingKeys) {
  TempHome home;
  installProgram(home);
  const std::string sys = home.root() + "didered/";
  writeBytes(home.windowsDir() + "zerb.ini",
             "[ZerbPaths]\r\nSystem=" + sys +
                 "\r\nQELValues=   \r\nChtData=C:\\didered\\data\\\r\n"
                 "[Download]\r\nDataService=2\r\nSystem=/svc/\r\n");
  core::State s;
  s.DownloadInFolder = "kept";
  ASSERT_TRUE(core::ReadFolderPaths(s, noQuestion));
  EXPECT_EQ(s.SystemFolder, sys);
  // No data folder: the default layout's, made, never "unknown" (files named
  // "unknownGrowth.Equ" would land in the current folder); the shared settings stay as they
  // were.
  EXPECT_EQ(s.PortfolioDataFolder, sys + "pfdata/");
  EXPECT_TRUE(std::filesystem::is_directory(sys + "pfdata"));
  EXPECT_EQ(readBytes(home.windowsDir() + "zerb.ini"),
            "[ZerbPaths]\r\nSystem=" + sys +
                "\r\nQELValues=   \r\nChtData=C:\\didered\\data\\\r\n"
                "[Download]\r\nDataService=2\r\nSystem=/svc/\r\n");
  // No backup folder: the default layout's, neither made nor saved here.
  EXPECT_EQ(s.BackupFolder, sys + "pfbak/");
  EXPECT_FALSE(std::filesystem::exists(sys + "pfbak"));
  EXPECT_EQ(s.MarketValuesFolder, sys + "Pfvals/");  // blanks only read as missing
  EXPECT_TRUE(std::filesystem::is_directory(sys + "Pfvals"));
  EXPECT_EQ(s.TempFolder, sys + "Temp/");
  EXPECT_EQ(s.ChartDataFolder, home.root() + "didered/data/");  // a stored Windows path
  EXPECT_EQ(s.DataService, 2);
  EXPECT_EQ(s.DownloadSystemFolder, "");  // other sources leave the service folders alone
  EXPECT_EQ(s.DownloadInFolder, "kept");
}

TEST(Folders, LongFoldersAreReadWhole) {
  TempHome home;
  installProgram(home);
  // 90 characters and more: beyond the 59 the original's reader gave back.
  const std::string data = home.dir() + std::string(90, 'd') + "/";
  const std::string root = home.dir() + "Documents/Investments/Share-portfolio-records/zerb/";
  writeBytes(home.windowsDir() + "zerb.ini", "[ZerbPaths]\r\nSystem=" + home.root() +
                                                 "didered/\r\nQELData=" + data +
                                                 "\r\nQELBackUp=" + root + "pfbak/\r\n");
  core::State s;
  ASSERT_TRUE(core::ReadFolderPaths(s, noQuestion));
  EXPECT_EQ(s.PortfolioDataFolder, data);
  EXPECT_EQ(s.BackupFolder, root + "pfbak/");
}

TEST(Folders, ServiceFoldersAreReadForSourcesOneAndThree) {
  TempHome home;
  writeBytes(home.windowsDir() + "zerb.ini",
             "[ZerbPaths]\r\nSystem=" + home.root() + "\r\nTemp=" + home.dir() +
                 "\r\n"
                 "[Download]\r\nDataService=3\r\nSystem=/svc/\r\nIn=/svc/in/\r\n");
  core::State s;
  ASSERT_TRUE(core::ReadFolderPaths(s, noQuestion));
  EXPECT_EQ(s.DataService, 3);
  EXPECT_EQ(s.DownloadSystemFolder, "/svc/");
  EXPECT_EQ(s.DownloadInFolder, "/svc/in/");
  EXPECT_EQ(s.DownloadOutFolder, "");
  EXPECT_EQ(s.TempFolder, home.dir());
}

TEST(Folders, WritingLocalFoldersKeepsTheInstallDrive) {
  TempHome home;
  core::State s;
  s.InstallDrive = "C:";
  s.SystemFolder = home.root() + "didered/";
  s.PortfolioDataFolder = home.dir() + "data/";
  EXPECT_FALSE(core::WriteFolderPaths(s).has_value());
  EXPECT_EQ(s.InstallDrive, "C:");
  EXPECT_EQ(core::ReadSharedIni("ZerbDisk", "ZerbDrv"), "C:");
  EXPECT_EQ(core::ReadSharedIni("ZerbPaths", "QELData"), home.dir() + "data/");

  // A settings file that cannot be written is told, not passed over.
  std::filesystem::permissions(home.windowsDir() + "zerb.ini", std::filesystem::perms::owner_read);
  s.PortfolioDataFolder = home.dir() + "other/";
  EXPECT_TRUE(core::WriteFolderPaths(s).has_value());
  EXPECT_EQ(core::ReadSharedIni("ZerbPaths", "QELData"), home.dir() + "data/");
}

TEST(Folders, WritingLocalFoldersWithNoDriveKeepsTheStoredDrive) {
  TempHome home;
  core::State s;
  s.SystemFolder = home.root() + "didered/";
  ASSERT_TRUE(core::WriteSharedIni("ZerbDisk", "ZerbDrv", "e:"));
  ASSERT_FALSE(core::WriteFolderPaths(s).has_value());
  EXPECT_EQ(core::ReadSharedIni("ZerbDisk", "ZerbDrv"), "e:");
  ASSERT_TRUE(core::WriteSharedIni("ZerbDisk", "ZerbDrv", "/t"));
  ASSERT_FALSE(core::WriteFolderPaths(s).has_value());
  EXPECT_EQ(core::ReadSharedIni("ZerbDisk", "ZerbDrv"), "C:");
}

}  // namespace
