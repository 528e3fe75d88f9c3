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

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/modes.h"
#include "platform/files/record_file.h"
#include "platform/files/system_accounts.h"
#include "platform/runtime/error.h"
#include "temp_folder.h"

namespace {

// While set, the system's calls that read and give a file's access list answer as a library
// that leaves the error of an earlier call standing would: reading it succeeds but leaves
// "not supported" behind, and giving it fails without an error of its own.
std::atomic<bool> staleError{false};

// While set, asking whether a file carries an access list fails with this error.
std::atomic<int> extendedFails{0};

// While set, giving a file an access list fails as a file system that shows a folder's list
// but keeps none on a new entry fails it.
std::atomic<bool> noListOnNewEntries{false};

}  // namespace

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  static const auto real = reinterpret_cast<int (*)(int, const char*, const void*, size_t, int)>(
      ::dlsym(RTLD_NEXT, "fsetxattr"));
  if (noListOnNewEntries && std::strncmp(name, "system.posix_acl", 16) == 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real(fd, name, value, size, flags);
}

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

// The printer's document whose lend fails (whether it carries an access list cannot be told):
// refused with the cause before it takes its name, so that nothing stands under the name unlent,
// and its work copy goes.
TEST(LendingErrors, ADocumentThatCannotBeLentNeverTakesItsName) {
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0770), 0);
  const std::string report = t / "Report.pdf";
  {
    files::WrittenByName pdf(report);
    files_test::writeBytes(pdf.name(), "%PDF-");
    extendedFails = EIO;
    EXPECT_RT_ERROR(pdf.putInPlace(report, false), 57);
    extendedFails = 0;
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(t.dir()))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

namespace {

// What `account` wins in `folder`: each file it may open for writing, each folder it may make an
// entry in ("none" when nothing).
std::string winsAs(const std::string& folder, const std::vector<std::string>& names,
                   const files_test::Account& account) {
  return files_test::toldByChild(
      [&] {
        std::string won;
        for (const std::string& name : names) {
          const std::string path = folder + name;
          if (name.back() == '/') {
            const std::string entry = path + "won";
            if (::mkdir(entry.c_str(), 0777) == 0) won += " " + name;
            ::rmdir(entry.c_str());
            continue;
          }
          const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) won += " " + name;
          if (fd >= 0) ::close(fd);
        }
        return won.empty() ? std::string("none") : "won" + won;
      },
      account, 20);
}

}  // namespace

// A file system that shows a folder's access list but refuses one on every new entry: the folder
// (0770, of the owner's group) names a reader r-x and a writer outside the group rwx, with no
// default entries. What the owner makes there (a new portfolio's file, the settings file saved,
// its lock file, the folder's journal lock, a backup folder) lends by its classes alone, none
// wider than the folder's own: the group writes each, the others nothing, so the named reader
// may write no file and make no entry, and the named writer meets the refusal.
TEST(LendingErrors, NoAccessListOnANewEntryLetsNoNamedAccountIn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  files_test::SystemAccounts made;
  const gid_t G = made.group("g"), Gn = made.group("gn");
  const uid_t O = made.user("o", G), A = made.user("a", G), X = made.user("x", Gn),
              Y = made.user("y", Gn);
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string data = t / "data/";
  ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
  ASSERT_EQ(::chown(data.c_str(), O, G), 0);
  ASSERT_EQ(::chmod(data.c_str(), 0770), 0);
  const std::string list = "u::rwx,u:" + std::to_string(X) + ":rwx,u:" + std::to_string(Y) +
                           ":r-x,g::rwx,m::rwx,o::---";
  acl_t acl = ::acl_from_text(list.c_str());
  ASSERT_TRUE(acl);
  if (::acl_set_file(data.c_str(), ACL_TYPE_ACCESS, acl) != 0) {
    ::acl_free(acl);
    GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
  }
  ::acl_free(acl);
  const std::string told = files_test::toldByChild(
      [&] {
        noListOnNewEntries = true;
        files::RecordFile(data + "Fresh.Equ", 4).close();
        {
          files::FileLock lock(data + "QEL.ini");
          files::writeFileAtomic(data + "QEL.ini", "[PFInUse]\r\n");
        }
        files::createFolder(data + "Backup/");
        return std::string("made");
      },
      files_test::SystemAccounts::as(O, 022));
  ASSERT_EQ(told, "made");
  const std::vector<std::string> names = {"Fresh.Equ", "QEL.ini", ".QEL.INI.lock", ".journal.lock",
                                          "Backup/"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    struct stat st {};
    ASSERT_EQ(::stat((data + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, name.back() == '/' ? 0770u : 0660u);
    EXPECT_EQ(st.st_gid, G);
    EXPECT_NE(::acl_extended_file((data + name).c_str()), 1) << "the list was given after all";
  }
  EXPECT_EQ(winsAs(data, names, files_test::SystemAccounts::as(Y, 022)), "none");
  EXPECT_EQ(winsAs(data, names, files_test::SystemAccounts::as(X, 022)), "none");
  EXPECT_EQ(winsAs(data, names, files_test::SystemAccounts::as(A, 022)),
            "won Fresh.Equ QEL.ini .QEL.INI.lock .journal.lock Backup/");
}

// The same file system, under a folder whose default access list names a writer: each entry made
// there comes with the list the default entries give it, which cannot be replaced by another.
// The folder's own owner makes what a selection and a save make (a new portfolio's file, the
// settings file saved under its lock, a portfolio's lock, a backup folder) and opens each: the
// maker's own class always lets it in; only the named writer, whom no class may name, is refused.
TEST(LendingErrors, DefaultEntriesWhereNoListCanBeSetLeaveTheFoldersOwnerIn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  files_test::SystemAccounts made;
  const gid_t G = made.group("g"), Gn = made.group("gn");
  const uid_t O = made.user("o", G), A = made.user("a", G), X = made.user("x", Gn);
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string data = t / "data/";
  ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
  ASSERT_EQ(::chown(data.c_str(), O, G), 0);
  ASSERT_EQ(::chmod(data.c_str(), 0770), 0);
  const std::string x = std::to_string(X);
  for (const auto& [type, list] :
       {std::pair{ACL_TYPE_ACCESS, "u::rwx,u:" + x + ":rwx,g::rwx,m::rwx,o::---"},
        std::pair{ACL_TYPE_DEFAULT, "u::rwx,u:" + x + ":rwx,g::rwx,m::rwx,o::---"}}) {
    acl_t acl = ::acl_from_text(list.c_str());
    ASSERT_TRUE(acl);
    const int set = ::acl_set_file(data.c_str(), type, acl);
    ::acl_free(acl);
    if (set != 0) GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
  }
  const std::vector<std::string> names = {"Fresh.Equ",     "QEL.ini",       ".QEL.INI.lock",
                                          ".journal.lock", ".GROWTH.inuse", "Backup/"};
  const std::string told = files_test::toldByChild(
      [&] {
        noListOnNewEntries = true;
        files::RecordFile(data + "Fresh.Equ", 4).close();
        {
          files::FileLock lock(data + "QEL.ini");
          files::writeFileAtomic(data + "QEL.ini", "[PFInUse]\r\n");
        }
        (void)files::kept::take(data + ".GROWTH.inuse");
        files::kept::releaseAll();
        files::createFolder(data + "Backup/");
        return std::string("made");
      },
      files_test::SystemAccounts::as(O, 022));
  ASSERT_EQ(told, "made");
  EXPECT_EQ(winsAs(data, names, files_test::SystemAccounts::as(O, 022)),
            "won Fresh.Equ QEL.ini .QEL.INI.lock .journal.lock .GROWTH.inuse Backup/");
  EXPECT_EQ(winsAs(data, names, files_test::SystemAccounts::as(A, 022)),
            "won Fresh.Equ QEL.ini .QEL.INI.lock .journal.lock .GROWTH.inuse Backup/");
  EXPECT_EQ(winsAs(data, names, files_test::SystemAccounts::as(X, 022)), "none");
}
