// Not a test of the program: a test program of two tests that the files tests run, to see what
// every test program's main (cmake/test_main.cpp) does with a test that leaves a notice
// waiting for the person, a folder held and a share imitated, and with the test after it.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"

namespace {

using files_test::TempFolder;

TEST(Probe, LeavesANoticeAHoldAndAShare) {
  static TempFolder t;  // kept to the end, as the hold left on it is
  // A damaged journal, set aside with a notice.
  files_test::writeBytes(t / ".~journal~otherpc-0badc0de~4711~aB3dE5", "garbage\n");
  EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
  new files::SaveScope({t.dir()});  // never let go
  files::imitateUnwatchedFolders(true);
  EXPECT_TRUE(files::holdsAnyFolder());
}

TEST(Probe, StartsAsAProcessStarts) {
  EXPECT_FALSE(files::holdsAnyFolder());
  EXPECT_TRUE(files::takeNotices().empty());
  TempFolder t;
  files_test::writeBytes(t / "A.Equ", "a");
  const std::size_t before = files::folderListings();
  EXPECT_TRUE(files::fileExists(t / "a.equ"));
  EXPECT_TRUE(files::fileExists(t / "A.EQU"));
  EXPECT_EQ(files::folderListings() - before, 1u) << "listed for each look-up, as on a share";
}

}  // namespace
