#include "core/filetests.h"

#include <gtest/gtest.h>

#include "core_test_support.h"

namespace {

TEST(FileTests, ExistsAndHasData) {
  core_test::TempHome home;
  const std::string d = home.dir();
  core_test::writeBytes(d + "Empty.Equ", "");
  core_test::writeBytes(d + "Full.Div", "x");
  core_test::writeBytes(d + ".FULL.DIV.lock", "x");
  EXPECT_TRUE(core::FileExists(d + "Empty.Equ"));
  EXPECT_FALSE(core::FileHasData(d + "Empty.Equ"));
  EXPECT_TRUE(core::FileExists(d + "empty.EQU"));  // names without regard to case
  EXPECT_TRUE(core::FileHasData(d + "Full.Div"));
  EXPECT_FALSE(core::FileExists(d + ".FULL.DIV.lock"));  // the program's own lock
  EXPECT_TRUE(core::FileExists(d + "*.div"));
  EXPECT_TRUE(core::FileExists(d));  // a folder holding an ordinary file
  EXPECT_FALSE(core::FileExists(d + "root/"));
  EXPECT_FALSE(core::FileExists(d + "nowhere/x.dat"));
  EXPECT_FALSE(core::FileHasData(d + "nowhere/x.dat"));
}

}  // namespace
