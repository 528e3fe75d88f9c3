// A folder is walked to in one call where the kernel can refuse every link on the way, and level
// by level where it cannot or where a link lies there: both roads reach the same folder, refuse
// the same link by the same name, and find the same level missing. A kernel without the one
// call is asked once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/error.h"

namespace {

using files_test::Account;
using files_test::TempFolder;

constexpr uid_t kOwner = 40131, kPlanter = 40132;

// With ZERB_TEST_WALK_LEVEL_BY_LEVEL set, every test of this program walks as on a kernel
// without the one call: the race rows are run so as well (files_tests.walk_level_by_level).
class LevelByLevelOnly : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    files::detail::setWalkInOneCallFault([](std::string_view) { return ENOSYS; });
  }
};

const bool kLevelByLevelOnly = [] {
  if (std::getenv("ZERB_TEST_WALK_LEVEL_BY_LEVEL") != nullptr)
    testing::UnitTest::GetInstance()->listeners().Append(new LevelByLevelOnly);
  return true;
}();

void plant(const std::string& at, const std::string& target, uid_t owner) {
  ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
  ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0) << at;
}

// The owner's private folder "own" and a shared folder (0777) holding a plain folder, a file,
// the owner's link "Mine" to its folder, the superuser's "Root" to it, another account's
// "Backup" to it and "Deep" to the folder above, the owner's "Through" whose way runs through
// "Deep", and the owner's "Here" back to the shared folder itself.
struct Stand {
  TempFolder t;
  const std::string own = t / "own/", shared = t / "shared/";
  Stand() {
    EXPECT_EQ(::chmod(t.dir().c_str(), 0755), 0);
    EXPECT_EQ(::mkdir(own.c_str(), 0700), 0);
    EXPECT_EQ(::chown(own.c_str(), kOwner, kOwner), 0);
    EXPECT_EQ(::mkdir(shared.c_str(), 0777), 0);
    EXPECT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_EQ(::mkdir((shared + "plain").c_str(), 0777), 0);
    EXPECT_EQ(::chmod((shared + "plain").c_str(), 0777), 0);
    files_test::writeBytes(shared + "Source.Equ", "shared bytes");
    plant(shared + "Mine", own, kOwner);
    plant(shared + "Root", own, 0);
    plant(shared + "Backup", own, kPlanter);
    plant(shared + "Deep", t.dir(), kPlanter);
    plant(shared + "Through", shared + "Deep/own", kOwner);
    plant(shared + "Here", "../shared", kOwner);
  }
  // Which of the stand's folders `fd` is open on.
  std::string named(int fd) const {
    struct stat at {};
    if (::fstat(fd, &at) != 0) return "?";
    for (const std::string& f : {own, shared, shared + "plain/", shared + "New/Sub/"}) {
      struct stat st {};
      if (::stat(f.c_str(), &st) == 0 && st.st_dev == at.st_dev && st.st_ino == at.st_ino)
        return f.substr(own.size() - 4);
    }
    return "elsewhere";
  }
};

// What the walk answers for each way, as the owner: the folder reached, or the error and the
// link named, quietly and as a refusal.
std::string answers(const Stand& s, const std::vector<std::string>& ways, bool make) {
  std::string told;
  for (const std::string& way : ways) {
    const std::string os = s.shared + way;
    int err = 0;
    std::string link;
    {
      const files::detail::FolderFd quiet = files::detail::walkToFolder(os, make, &err, &link);
      told += way + ": " +
              (quiet.open()
                   ? s.named(quiet.fd())
                   : std::string(std::strerror(err)) + " " + link.substr(link.rfind('/') + 1));
    }
    try {
      const files::detail::FolderFd loud = files::detail::walkToFolder(os, make);
      told += loud.open() ? "; reached\n" : "; missing\n";
    } catch (const rt::Error& e) {
      told += "; error " + std::to_string(e.number()) + ": " + e.description() + "\n";
    }
  }
  return told;
}

const std::vector<std::string> kWays = {
    "plain/",      "plain",         "Mine/",    "Root",          "Here/plain/",
    "Backup/",     "Here/Backup",   "Through/", "Deep/own/",     "Gone/Sub/",
    "Source.Equ/", "Source.Equ/x/", ".",        "plain/../Mine/"};

const char* const kAnswered =
    "plain/: shared/plain/; reached\n"
    "plain: shared/plain/; reached\n"
    "Mine/: own/; reached\n"
    "Root: own/; reached\n"
    "Here/plain/: shared/plain/; reached\n"
    "Backup/: Too many levels of symbolic links Backup; "
    "error 75: Backup is a link another account made: it is not followed\n"
    "Here/Backup: Too many levels of symbolic links Backup; "
    "error 75: Backup is a link another account made: it is not followed\n"
    "Through/: Too many levels of symbolic links Deep; "
    "error 75: Deep is a link another account made: it is not followed\n"
    "Deep/own/: Too many levels of symbolic links Deep; "
    "error 75: Deep is a link another account made: it is not followed\n"
    "Gone/Sub/: No such file or directory ; missing\n"
    "Source.Equ/: Not a directory ; error 75: Path/File access error\n"
    "Source.Equ/x/: Not a directory ; error 76: Path not found\n"
    ".: shared/; reached\n"
    "plain/../Mine/: own/; reached\n";

}  // namespace

TEST(WalkRoads, BothRoadsReachRefuseAndMissTheSameFolders) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  if (std::getenv("ZERB_TEST_WALK_LEVEL_BY_LEVEL") != nullptr) GTEST_SKIP() << "one road only";
  for (const bool oneCall : {true, false}) {
    SCOPED_TRACE(oneCall ? "in one call where the way holds no link" : "level by level only");
    Stand s;
    const std::string told = files_test::toldByChild(
        [&] {
          int asked = 0;
          files::detail::setWalkInOneCallFault([&](std::string_view) {
            ++asked;
            return oneCall ? 0 : ENOSYS;
          });
          std::string out = answers(s, kWays, false) + answers(s, {"New/Sub/"}, true);
          // Each walk asks for the one call; a kernel that has answered it has none is not
          // asked again.
          out += "asked " + std::to_string(asked);
          return out;
        },
        Account{kOwner, {}, 022}, 20);
    EXPECT_EQ(told, std::string(kAnswered) +
                        "New/Sub/: shared/New/Sub/; reached\n"
                        "asked " +
                        (oneCall ? std::to_string(2 * kWays.size() + 2) : "1"));
  }
}
