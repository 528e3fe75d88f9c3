// What lending refuses: a folder that cannot be looked at, and a call of the system's access-list
// library that fails, each with its own cause, never taken for a folder that lends nothing or
// a file system that keeps no access lists (which would open a lock file to the others).
#include <acl/libacl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/modes.h"
#include "platform/files/record_file.h"
#include "platform/runtime/error.h"
#include "temp_folder.h"

namespace {

// While set, the system's calls that read and give a file's access list answer as a library
// that leaves the error of an earlier call standing would: reading it succeeds but leaves
// "not supported" behind, and giving it fails without an error of its own.
std::atomic<bool> staleError{false};

// While set, asking whether a file carries an access list fails with this error.
std::atomic<int> extendedFails{0};

}  // namespace

extern "C" int acl_extended_fd(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "acl_extended_fd"));
  if (const int err = extendedFails) {
    errno = err;
    return -1;
  }
  return real(fd);
}

extern "C" acl_t acl_get_fd(int fd) {
  static const auto real = reinterpret_cast<acl_t (*)(int)>(::dlsym(RTLD_NEXT, "acl_get_fd"));
  acl_t got = real(fd);
  if (staleError) errno = ENOTSUP;
  return got;
}

extern "C" int acl_set_fd(int fd, acl_t acl) {
  static const auto real = reinterpret_cast<int (*)(int, acl_t)>(::dlsym(RTLD_NEXT, "acl_set_fd"));
  if (staleError) return -1;
  return real(fd, acl);
}

namespace {

using files_test::TempFolder;

mode_t modeOf(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  return st.st_mode & 07777;
}

// A file made 0600 in `folder`, open.
int made(const std::string& folder, const char* name) {
  return ::open((folder + name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

}  // namespace

// A folder gone (or out of reach) as its file is lent: the file is refused with the cause and
// stays its maker's alone, rather than counted lent.
TEST(LendingErrors, AFolderThatCannotBeLookedAtRefusesWithItsCause) {
  TempFolder t;
  const int fd = made(t.dir(), "Growth.Equ");
  ASSERT_GE(fd, 0);
  for (const files::Lent what : {files::Lent::File, files::Lent::LockFile}) {
    EXPECT_EQ(files::lend(fd, t / "gone/", what), ENOENT);
    EXPECT_EQ(modeOf(fd), 0600u);
  }
  const int other = made(t.dir(), "Growth.Div");
  ASSERT_GE(other, 0);
  try {
    files::lendNewFile(other, t / "gone/Growth.Div");
    ADD_FAILURE() << "lent";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "Path not found");
  }
  ::close(fd);
}

// A lock file's access list that cannot be given, by a call that tells no error of its own
// after one that left "not supported" standing: the lending is refused, and the lock file is
// not opened to the others as where no access lists are kept.
TEST(LendingErrors, AnAccessListCallsErrorIsItsOwn) {
  TempFolder t;
  const std::string folder = t / "shared/";
  ASSERT_EQ(::mkdir(folder.c_str(), 0770), 0);
  // A named writer that the file's classes cannot name: the lock file needs an access list.
  acl_t acl = ::acl_from_text("u::rwx,u:200001:rwx,g::rwx,m::rwx,o::---");
  ASSERT_TRUE(acl);
  if (::acl_set_file(folder.c_str(), ACL_TYPE_ACCESS, acl) != 0) {
    ::acl_free(acl);
    GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
  }
  ::acl_free(acl);
  const int fd = made(folder, ".QEL.INI.lock");
  ASSERT_GE(fd, 0);
  staleError = true;
  const int err = files::lend(fd, folder, files::Lent::LockFile);
  staleError = false;
  EXPECT_NE(err, 0);
  EXPECT_NE(err, ENOTSUP);
  EXPECT_EQ(modeOf(fd) & 07, 0u);
  ::close(fd);
}

// Whether a file carries an access list, when the question itself fails (a disk's read error),
// is not known to be "no": the lending is refused with that error, and the file stays its maker's
// alone; a new portfolio's file so refused is not made, and nothing is left of it.
TEST(LendingErrors, AnAccessListThatCannotBeLookedAtIsNoneKnownToBeAbsent) {
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0770), 0);
  const int fd = made(t.dir(), "Growth.Div");
  ASSERT_GE(fd, 0);
  extendedFails = EIO;
  EXPECT_EQ(files::lend(fd, t.dir(), files::Lent::File), EIO);
  EXPECT_EQ(modeOf(fd), 0600u);
  try {
    files::RecordFile(t / "Growth.Equ", 4).close();
    ADD_FAILURE() << "made";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "Device I/O error");
  }
  extendedFails = 0;
  ::close(fd);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(t.dir()))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"Growth.Div"});
}
