// The lookups the reports name their rows by: a list whose look or read is refused (a folder in
// its place, another account's link whatever it names, a file this account may not read) is a
// failure, never a list without the name; a list missing names nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "core_test_support.h"
#include "platform/files/child_told.h"
#include "platform/runtime/error.h"

namespace {

using core_test::TempHome;
using core_test::writeBytes;

TEST(PlainLooks, ACodesListRefusedIsAFailureNotANameless) {
  core::ASXCodeRecord r;
  r.Code = "BHP";
  r.Name = "BHP Group";
  r.IndClass = "5";
  enum class Refused { None, Missing, Folder, Link, LinkToNothing, Unreadable };
  const struct {
    Refused how;
    const char* expected;
  } cases[] = {
      {Refused::None, "BHP Group"},
      {Refused::Missing, ""},
      {Refused::Folder, "refused: ASXCodes.lst is not an ordinary file"},
      {Refused::Link, "refused: ASXCodes.lst is a link another account made: it is not followed"},
      {Refused::LinkToNothing,
       "refused: ASXCodes.lst is a link another account made: it is not followed"},
      {Refused::Unreadable, "refused"},
  };
  for (const auto& c : cases) {
    const bool asRoot = c.how == Refused::Link || c.how == Refused::LinkToNothing ||
                        c.how == Refused::Unreadable;
    if (asRoot && ::geteuid() != 0) continue;
    SCOPED_TRACE(static_cast<int>(c.how));
    TempHome home;
    core::State state;
    state.PortfolioDataFolder = state.SystemFolder = home.dir();
    const std::string list = home.dir() + "ASXCodes.lst";
    switch (c.how) {
      case Refused::None: writeBytes(list, r.write()); break;
      case Refused::Missing: break;
      case Refused::Folder: std::filesystem::create_directory(list); break;
      case Refused::Link:
      case Refused::LinkToNothing:
        if (c.how == Refused::Link) writeBytes(list + "-away", r.write());
        ASSERT_EQ(::symlink((list + "-away").c_str(), list.c_str()), 0);
        ASSERT_EQ(::lchown(list.c_str(), 40099, 40099), 0);
        break;
      case Refused::Unreadable:
        writeBytes(list, r.write());
        ASSERT_EQ(::chmod(list.c_str(), 0), 0);
        ASSERT_EQ(::chmod(home.dir().c_str(), 0755), 0);
        break;
    }
    auto find = [&, detail = c.how != Refused::Unreadable] {
      try {
        return core::FindCompanyName(state, " BHP ");
      } catch (const rt::Error& e) {
        return std::string("refused") + (detail ? ": " + e.description() : std::string());
      }
    };
    const std::string told = c.how == Refused::Unreadable
                                 ? files_test::toldByChild(
                                       find, files_test::Account{40099, {}, std::nullopt})
                                 : find();
    EXPECT_EQ(told, c.expected);
  }
}

}  // namespace
