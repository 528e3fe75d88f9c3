// The permissions of the files the program makes in a folder several accounts share, and the
// replacement of a file another account made there.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/modes.h"
#include "platform/files/record_file.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "temp_folder.h"

namespace {

using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

constexpr gid_t kShared = 1500;  // a group both accounts belong to
constexpr uid_t kAccountA = 1501, kAccountB = 1502;

struct Umask {
  mode_t old;
  explicit Umask(mode_t m) : old(::umask(m)) {}
  ~Umask() { ::umask(old); }
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Each way the program makes a file, in folders of every kind, under an umask that would keep
// everyone else out: the file lends each class what the folder lends it, and no more.
TEST(Modes, ANewFileLendsWhatItsFolderLends) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a folder another group";
  TempFolder t;
  Umask strict(077);
  struct Case {
    const char* what;
    mode_t folder;
    gid_t group;  // the folder's
    mode_t file;
  } cases[] = {
      {"private", 0700, 0, 0600},
      {"others may read", 0755, 0, 0644},
      {"others may only pass", 0711, 0, 0644},
      {"group may read, others nothing", 0750, 0, 0640},
      {"group may write", 0775, 0, 0664},
      {"setgid, shared group may write", 02770, kShared, 0660},
      {"shared group may write, not setgid", 0770, kShared, 0600},
      {"shared group and others may write", 0777, kShared, 0666},
      {"sticky, everyone may write", 01777, 0, 0644},
      {"sticky and setgid, group may write", 03775, kShared, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = t / (std::to_string(c.folder) + "-" + std::to_string(c.group));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), 0, c.group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    files::writeFileAtomic(folder + "/QEL.ini", "[PFInUse]\r\n");
    files::RecordFile(folder + "/Growth.Equ", 4).close();
    {
      files::TextWriter log(folder + "/Growth.AL", files::TextWriter::Mode::Append);
      log.printLine("x");
      log.close();
    }
    for (const char* name : {"/QEL.ini", "/Growth.Equ", "/Growth.AL"})
      EXPECT_EQ(modeOf(folder + name), c.file) << name;
  }
}

// What happens in a child made another account: "done", or the error thrown.
std::string asAccount(uid_t uid, const std::function<void()>& body) {
  return files_test::toldByChild(
      [&] {
        body();
        return std::string("done");
      },
      files_test::Account{uid, {kShared}, 022}, 10);
}

// Account B made the file as an older version would (readable only by the others); account A
// changes it: replaced by rename where the folder lets A, and refused, naming the file and why,
// where it does not. A's new file keeps B's use of it as far as the folder lends.
TEST(Modes, AnotherAccountsFileIsReplacedWhereTheFolderAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  struct Case {
    const char* what;
    mode_t folder;
    std::string told;  // by account A
    mode_t after;      // the file's permissions afterwards
    uid_t owner;
  } cases[] = {
      {"setgid, shared group may write", 02775, "done", 0664, kAccountA},
      {"everyone may write", 0777, "done", 0666, kAccountA},
      {"sticky", 01777,
       "error 75: QEL.ini cannot be changed: it belongs to another account, and the folder lets "
       "only a file's owner replace it",
       0644, kAccountB},
      {"group may not write", 02755,
       "error 75: QEL.ini cannot be changed: this account may not write in the folder", 0644,
       kAccountB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = t / (std::to_string(c.folder) + "/");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), kAccountB, kShared), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    const std::string ini = folder + "QEL.ini";
    EXPECT_EQ(asAccount(kAccountB, [&] { files::writeFileAtomic(ini, "B\r\n"); }), "done");
    ASSERT_EQ(::chmod(ini.c_str(), 0644), 0);
    EXPECT_EQ(asAccount(kAccountA, [&] { files::writeFileAtomic(ini, "A\r\n"); }), c.told);
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(readBytes(ini), c.owner == kAccountA ? "A\r\n" : "B\r\n");
  }
}

}  // namespace
