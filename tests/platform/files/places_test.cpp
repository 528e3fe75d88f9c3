#include "platform/files/places.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/temp_folder.h"

namespace {

using files_test::EnvVar;
using files_test::TempFolder;

TEST(Places, WindowsFolderFromXdgConfigHomeOrHome) {
  TempFolder t;
  {
    EnvVar config("XDG_CONFIG_HOME", t / "cfg");
    EXPECT_EQ(files::windowsDir(), t / "cfg/zerb/");
    EXPECT_TRUE(std::filesystem::is_directory(t / "cfg/zerb"));
  }
  EnvVar home("HOME", t / "home");
  {
    EnvVar config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(files::windowsDir(), t / "home/.config/zerb/");
  }
  EnvVar config("XDG_CONFIG_HOME", "");
  EXPECT_EQ(files::windowsDir(), t / "home/.config/zerb/");
}

TEST(Places, RootFolderStandsForTheInstallDrive) {
  TempFolder t;
  EnvVar home("HOME", t / "home");
  {
    EnvVar root("ZERB_ROOT", std::nullopt);
    EXPECT_EQ(files::rootDir(), t / "home/zerb");
  }
  EnvVar root("ZERB_ROOT", t / "root/");
  EXPECT_EQ(files::rootDir(), t / "root");
  std::string r = t / "root";
  struct Case {
    const char* stored;
    std::string local;
  };
  const Case cases[] = {
      {"X:\\didered\\pfdata\\", r + "/didered/pfdata/"},
      {"c:\\didered\\Temp", r + "/didered/Temp"},
      {"D:", r},
      {"D:\\", r + "/"},
      {"E:didered\\", r + "/didered/"},
      {"didered\\pfvals\\", "didered/pfvals/"},
      {"unknown", "unknown"},
      {"/home/me/data/", "/home/me/data/"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(files::toLocalPath(c.stored), c.local) << c.stored;
}

}  // namespace
