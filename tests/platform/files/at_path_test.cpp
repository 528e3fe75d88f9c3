// A folder held for code outside the library (entered as the current folder, looked at, a file
// in it looked at), beside an account that may write a shared folder and exchanges, over and
// over, the person's folder there with a link of its own to the person's private folder: what is
// entered or looked at is the folder walked to, or the link is refused; never the private folder.
#include "platform/files/at_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace {

using files_test::Account;
using files_test::TempFolder;
using files_test::writeBytes;

constexpr uid_t kPerson = 40097, kExchanger = 40098;

TEST(HeldFolder, NothingEnteredOrLookedAtIsInTheFolderALinkExchangedInLeadsTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string own = t / "own/", shared = t / "shared/", folder = shared + "pfdata",
                    swap = shared + "swap", stop = t / "stop";
  ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  writeBytes(own + "Growth.Equ", "the person's own bytes");
  writeBytes(folder + "/Growth.Equ", "the shared folder's");
  for (const std::string& f : {own, own + "Growth.Equ", folder, folder + "/Growth.Equ"})
    ASSERT_EQ(::chown(f.c_str(), kPerson, kPerson), 0);
  ASSERT_EQ(::symlink(own.c_str(), swap.c_str()), 0);
  ASSERT_EQ(::lchown(swap.c_str(), kExchanger, kExchanger), 0);
  struct stat st {};
  ASSERT_EQ(::stat(own.c_str(), &st), 0);
  const ino_t ownFolder = st.st_ino;
  ASSERT_EQ(::stat((own + "Growth.Equ").c_str(), &st), 0);
  const ino_t ownFile = st.st_ino;

  struct Case {
    const char* what;
    // The number of what was entered or looked at; 0 where nothing was.
    std::function<ino_t()> reached;
    ino_t privateOne;
  };
  const std::vector<Case> cases = {
      {"entered as the current folder",
       [&]() -> ino_t {
         if (files::HeldFolder(folder).enter() != 0) return 0;
         struct stat here {};
         return ::stat(".", &here) == 0 ? here.st_ino : 0;
       },
       ownFolder},
      {"the folder looked at",
       [&]() -> ino_t {
         struct stat seen {};
         return files::HeldFolder(folder + "/").look(&seen) ? seen.st_ino : 0;
       },
       ownFolder},
      {"a file in it looked at",
       [&]() -> ino_t {
         struct stat seen {};
         return files::HeldFolder(folder).lookAt("Growth.Equ", &seen) ? seen.st_ino : 0;
       },
       ownFile},
      {"a file looked at by its path",
       [&]() -> ino_t {
         struct stat seen {};
         return files::lookAtPath(folder + "/Growth.Equ", &seen) ? seen.st_ino : 0;
       },
       ownFile},
  };

  files_test::ChildAtWork exchanger([&] { return files_test::exchangeUntil(folder, swap, stop); },
                                    Account{kExchanger, {}, 022}, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string told = files_test::toldByChild(
        [&] {
          int reached = 0;
          for (int i = 0; i < 3000; ++i) {
            try {
              const ino_t at = c.reached();
              if (at == c.privateOne) return std::string("the private folder's");
              if (at != 0) ++reached;
            } catch (const rt::Error&) {
              // The link refused, naming it.
            }
          }
          return std::string(reached > 0 ? "reached" : "never reached");
        },
        Account{kPerson, {}, 022}, 50);
    EXPECT_EQ(told, "reached");
  }
  writeBytes(stop, "");
  EXPECT_EQ(exchanger.told(), "exchanged");
}

}  // namespace
