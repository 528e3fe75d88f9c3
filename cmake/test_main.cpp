// The main of the test programs: gtest's own, and after every test the file layer is set back
// as a process starts it (locks, folders' roles, hooks), so that no test leans on what an
// earlier one left and each program passes run whole as well as one test at a time. A notice
// left waiting fails the test first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files/fileops.h"
#include "platform/files/testing.h"

namespace {

// A notice still waiting when a test ends is one the program would show at its next selection:
// the test either takes it (and looks at it) or has found a notice shown that nothing asked for.
class ResetAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const std::string& notice : files::takeNotices())
      ADD_FAILURE() << "a notice was left waiting for the person, and the test never took it: "
                    << notice;
    for (const std::string& refusal : files::takeBoundRefusals())
      ADD_FAILURE() << "a window changed a file outside what it belongs to (a fault of the program)"
                       ", and the test never took the refusal: "
                    << refusal;
    files::resetProcessState();
  }
};

// With ZERB_TEST_NO_PROC set, every test runs as on a system without /proc: what takes a
// descriptor by a path of /proc fails as it would there, so that a test that passes only with
// /proc fails.
class WithoutProc : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { files::imitateNoProc(true); }
};

// A part of a program run whole (gtest's shards, cmake/zerb.cmake) is told which by its
// environment. Once the part's tests are chosen that is taken away, so that a program a test
// starts (this main's probe, a test program run again as a child) runs what it is asked, not the
// same part of it.
class PartChosenOnce : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new PartChosenOnce);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
  if (std::getenv("ZERB_TEST_NO_PROC") != nullptr)
    testing::UnitTest::GetInstance()->listeners().Append(new WithoutProc);
  return RUN_ALL_TESTS();
}
