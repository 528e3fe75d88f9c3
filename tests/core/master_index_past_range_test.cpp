// The letter index's starts above 32,767, past the last record any master list holds: each is
// read as 0, a letter no code begins with, where 32,767 itself stands.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/masterlist.h"
#include "core/state.h"
#include "platform/files/temp_folder.h"

namespace {

TEST(MasterIndexPastRange, StartsAbove32767AreRead0) {
  files_test::TempFolder temp;
  core::State state;
  state.SystemFolder = temp.dir();
  struct Case {
    const char* line;
    std::int64_t a, b;
  };
  const Case cases[] = {
      {"32767,32768", 32767, 0},
      {"40000, 1", 0, 1},
      {"99999999999999999999,2", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    files_test::writeBytes(temp / "ZerbName.idx", std::string(c.line) + "\r\n");
    const std::array<std::int64_t, 26> index = core::ReadMasterIndex(state);
    EXPECT_EQ(index[0], c.a);
    EXPECT_EQ(index[1], c.b);
  }
}

}  // namespace
