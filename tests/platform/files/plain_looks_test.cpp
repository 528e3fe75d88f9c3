// The look a save or a list takes before it reads a file only where it is there never calls
// another account's link missing: one that names nothing is refused as the reads refuse it. A
// link of this account's own is followed, and one that names nothing is a missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files/file_there.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace {

using files_test::TempFolder;
using files_test::writeBytes;

TEST(PlainLooks, AnotherAccountsLinkToNothingIsRefusedNotMissing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  const struct {
    const char* name;
    bool foreign, targetThere;
    const char* expected;
  } cases[] = {
      {"own link to a file", false, true, "there"},
      {"own link to nothing", false, false, "missing"},
      // There: every read, copy and save of it refuses it by name.
      {"another account's link to a file", true, true, "there"},
      {"another account's link to nothing", true, false,
       "error 75: Growth.Equ is a link another account made: it is not followed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder home;
    if (c.targetThere) writeBytes(home / "away", "BHP");
    const std::string path = home / "Growth.Equ";
    ASSERT_EQ(::symlink((home / "away").c_str(), path.c_str()), 0);
    if (c.foreign) {
      ASSERT_EQ(::lchown(path.c_str(), 40081, 40081), 0);
    }
    std::string told;
    try {
      told = files::fileIsThere(home / "growth.equ") ? "there" : "missing";
    } catch (const rt::Error& e) {
      told = "error " + std::to_string(e.number()) + ": " + e.description();
    }
    EXPECT_EQ(told, c.expected);
  }
}

}  // namespace
