// The folder and file lists of the windows that browse for a folder: a folder whose look is
// refused (another account's link in its place or on the way) is told in the refusal's own words,
// never as a folder that is not there; a folder missing is error 76, naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/runtime/error.h"
#include "platform/ui/folders.h"

namespace fs = std::filesystem;

TEST(PlainLooks, AFolderRefusedIsToldNotCalledMissing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  const fs::path dir = fs::temp_directory_path() /
                       ("zerb_plain_looks_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "away" / "sub");
  const fs::path link = dir / "pfvals";
  ASSERT_EQ(::symlink((dir / "away").c_str(), link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), 40095, 40095), 0);
  const std::string refused = "error 75: pfvals is a link another account made: it is not followed";
  const std::string gone = "error 76: Path not found: the folder " + (dir / "gone").string() +
                           " is not there";
  const struct {
    const char* folder;
    const char* expected;
  } cases[] = {
      {"pfvals", refused.c_str()},
      {"pfvals/sub", refused.c_str()},
      {"gone", gone.c_str()},
  };
  ui::LocalFolderLister lister;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = (dir / c.folder).string();
    for (int list = 0; list < 2; ++list) {
      std::string told = "listed";
      try {
        if (list == 0) (void)lister.folders(folder);
        else (void)lister.files(folder, "*.*");
      } catch (const rt::Error& e) {
        told = "error " + std::to_string(e.number()) + ": " + e.description();
      }
      EXPECT_EQ(told, c.expected) << (list == 0 ? "folders" : "files");
    }
  }
  fs::remove_all(dir);
}
