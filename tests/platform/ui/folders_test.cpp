// The folder and file lists read the disk through the files layer: Windows-1252 names, letter
// case ignored in patterns, hidden work files left out, several patterns at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/encoding.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"

namespace fs = std::filesystem;

TEST(FolderLists, ListWindows1252NamesAndMatchPatternsWithoutCase) {
  fs::path dir = fs::temp_directory_path() / ("zerb_folders_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / rt::toUtf8("Caf\xE9"));
  fs::create_directories(dir / "pfvals");
  for (const char* name :
       {"01APR97.MV", "02Apr97.mv", "notes.txt", "prices.CSV", ".02Apr97.mv.lock"})
    std::ofstream(dir / name) << "x";

  ui::Form f("F");
  ui::DirListBox Dir1(f, "Dir1");
  ui::FileListBox File1(f, "File1");
  const std::string folder = rt::fromUtf8(dir.string());
  Dir1.setPath(folder);
  ASSERT_EQ(Dir1.listCount(), 2);
  EXPECT_EQ(Dir1.List(0), folder + "/Caf\xE9");
  EXPECT_EQ(Dir1.List(1), folder + "/pfvals");

  File1.setPattern("*.mv");
  File1.setPath(folder);
  ASSERT_EQ(File1.listCount(), 2);
  EXPECT_EQ(File1.List(0), "01APR97.MV");
  EXPECT_EQ(File1.List(1), "02Apr97.mv");
  File1.setPattern("*.txt; *.csv");
  ASSERT_EQ(File1.listCount(), 2);
  EXPECT_EQ(File1.List(0), "notes.txt");
  EXPECT_EQ(File1.List(1), "prices.CSV");
  fs::remove_all(dir);
}

// A folder list opened on nothing shows its starting folder (here the folder the program was
// started in); a folder that cannot be listed leaves it there.
TEST(FolderLists, AListOpenedOnNothingShowsItsStartingFolder) {
  ui::Form f("F");
  ui::DirListBox Dir1(f, "Dir1");
  const std::string here = rt::fromUtf8(fs::current_path().string());
  EXPECT_THROW(Dir1.setPath(here + "/no such folder"), std::runtime_error);
  EXPECT_EQ(Dir1.path(), here);
}
