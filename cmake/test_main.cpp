// The main of the test programs: gtest's own, and after every test the file layer is set back
// as a process starts it (notices, locks, folders' roles, hooks), so that no test leans on
// what an earlier one left and each program passes run whole as well as one test at a time.
#include <gtest/gtest.h>

#include "platform/files/testing.h"

namespace {

class ResetAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { files::resetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
  return RUN_ALL_TESTS();
}
