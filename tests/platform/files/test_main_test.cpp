// Every test program's main (cmake/test_main.cpp): a test that leaves a notice waiting for the
// person fails, and the test after it starts as a process starts, whatever the one before left.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace {

TEST(TestMain, ANoticeLeftFailsItsTestAndTheNextTestStartsAfresh) {
  const std::string probe = std::string(ZERB_BUILD_DIR) + "/tests/platform/files/test_main_probe";
  FILE* out = ::popen((probe + " 2>&1").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string told;
  char buf[4096];
  for (size_t n; (n = ::fread(buf, 1, sizeof buf, out)) > 0;) told.append(buf, n);
  const int status = ::pclose(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << told;
  EXPECT_NE(told.find("a notice was left waiting for the person, and the test never took it"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("[  FAILED  ] Probe.LeavesANoticeAHoldAndAShare"), std::string::npos) << told;
  EXPECT_NE(told.find("[       OK ] Probe.StartsAsAProcessStarts"), std::string::npos) << told;
}

}  // namespace
