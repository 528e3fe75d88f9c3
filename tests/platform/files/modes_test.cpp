// The permissions of the files and folders the program makes in a folder several accounts
// share, the replacement of a file another account made there, and the links another account
// leaves there.
#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/modes.h"
#include "platform/files/record_file.h"
#include "platform/files/safe_open.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "temp_folder.h"

namespace {

using files_test::onDisk;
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
      {"shared group may write, not setgid", 0770, kShared, 0660},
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

// Account B made the file and narrowed it (readable only by the others); account A changes it:
// replaced by rename where the folder lets A, and refused, naming the file and why, where it
// does not. A's new file gives no one more than B's did: a save never widens a narrowed file.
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
      {"setgid, shared group may write", 02775, "done", 0644, kAccountA},
      {"everyone may write", 0777, "done", 0644, kAccountA},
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

// Account B, of A's group, leaves links in the shared data folder to A's private file, and to
// a name in A's private folder where no file is. Whatever A does with them (read, copy, save
// over, make the file it expects) is refused, naming the file and saying whose link it is:
// nothing of A's is read or copied, nothing is made in A's folder, no permission is taken from
// the link's target. The same links made by A itself, or by the superuser, work as files.
TEST(Links, AnotherAccountsLinkIsNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  namespace fs = std::filesystem;
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string home = t / "homeA/", data = t / "pfdata/";
  ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(::chown(home.c_str(), kAccountA, kAccountA), 0);
  ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
  ASSERT_EQ(::chown(data.c_str(), 0, kShared), 0);
  ASSERT_EQ(::chmod(data.c_str(), 02770), 0);
  writeBytes(home + "secret", "secret!!");
  ASSERT_EQ(::chown((home + "secret").c_str(), kAccountA, kAccountA), 0);
  ASSERT_EQ(::chmod((home + "secret").c_str(), 0600), 0);
  writeBytes(data + "Other.lst", "other");
  ASSERT_EQ(::chmod((data + "Other.lst").c_str(), 0660), 0);
  auto asA = [&](const std::function<std::string()>& body) {
    return files_test::toldByChild(body, files_test::Account{kAccountA, {kShared}, 022}, 10);
  };
  auto linkAs = [&](uid_t owner, const std::string& target, const std::string& name) {
    ::unlink((data + name).c_str());
    fs::create_symlink(target, data + name);
    ASSERT_EQ(::lchown((data + name).c_str(), owner, kShared), 0);
  };
  struct Work {
    const char* what;
    const char* name;  // the link it meets
    std::function<std::string()> run;
  } works[] = {
      {"whole file", "X.dat", [&] { return files::readFile(data + "X.dat"); }},
      {"text reader", "X.dat", [&] { return files::TextReader(data + "X.dat").readLine(); }},
      {"record file", "X.dat", [&] { return files::RecordFile(data + "X.dat", 8).read(1); }},
      {"copy from it", "X.dat",
       [&] {
         files::copyFile(data + "X.dat", data + "X.bak");
         return readBytes(data + "X.bak");
       }},
      {"save over it", "X.dat",
       [&] {
         files::writeFileAtomic(data + "X.dat", "new list");
         return readBytes(data + "X.dat") + " " + std::to_string(modeOf(data + "X.dat"));
       }},
      {"copy onto it", "X.dat",
       [&] {
         files::copyFile(data + "Other.lst", data + "X.dat");
         return readBytes(data + "X.dat") + " " + std::to_string(modeOf(data + "X.dat"));
       }},
      {"record file made", "Growth.SRN",
       [&] { return std::to_string(files::RecordFile(data + "Growth.SRN", 8).count()); }},
      {"log appended", "Growth.SRN",
       [&] {
         files::TextWriter log(data + "Growth.SRN", files::TextWriter::Mode::Append);
         log.print("12345678");
         log.close();
         return readBytes(data + "Growth.SRN");
       }},
  };
  for (const Work& w : works) {
    const bool dangling = std::string(w.name) == "Growth.SRN";
    const std::string target = dangling ? home + "Growth.SRN" : home + "secret";
    for (const uid_t owner : {kAccountB, kAccountA, uid_t{0}}) {
      SCOPED_TRACE(std::string(w.what) + ", a link of " + std::to_string(owner));
      linkAs(owner, target, w.name);
      ::unlink((data + "X.bak").c_str());
      const std::string told = asA(w.run);
      if (owner == kAccountB) {
        EXPECT_EQ(told, std::string("error 75: ") + w.name +
                            " is a link another account made: it is not followed");
        EXPECT_FALSE(onDisk(data + "X.bak"));
        EXPECT_TRUE(fs::is_symlink(data + w.name));
      } else if (dangling) {
        // A file the program makes is made where its name is, never through a link.
        EXPECT_EQ(told, std::string("error 75: ") + w.name +
                            " is a link to a file that is not there: nothing is made through it");
      } else {
        EXPECT_NE(told.find("error"), 0u) << told;
      }
      EXPECT_EQ(readBytes(home + "secret"), "secret!!");
      EXPECT_EQ(modeOf(home + "secret"), 0600u);
      EXPECT_FALSE(onDisk(home + "Growth.SRN"));
    }
  }
  // A's own link reads as the file it leads to.
  linkAs(kAccountA, home + "secret", "X.dat");
  EXPECT_EQ(asA([&] { return files::readFile(data + "X.dat"); }), "secret!!");
  // The check the backup asks.
  linkAs(kAccountB, home + "secret", "X.dat");
  EXPECT_EQ(asA([&] { return files::whyForeignLink(data + "x.DAT"); }),
            "it is a link another account made");
  linkAs(kAccountA, home + "secret", "X.dat");
  EXPECT_EQ(asA([&] { return files::whyForeignLink(data + "X.dat"); }), "");
  EXPECT_EQ(asA([&] { return std::to_string(files::isForeignLink(data + "Other.lst")); }), "0");
}

// A folder the program makes lends what its parent lends, as a file made there does, whatever
// the umask of the account that made it first: another account of the group then saves into it.
// A folder or file this account may not use is named, and why.
TEST(Modes, ANewFolderLendsWhatItsParentLends) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  struct Case {
    const char* what;
    mode_t parent;
    mode_t made;
    bool savedByB;
  } cases[] = {
      {"setgid, shared group may write", 02770, 02770, true},
      {"setgid, shared group may read", 02750, 02750, false},
      {"everyone may write", 0777, 0777, true},
      {"sticky, everyone may write", 01777, 0755, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string parent = t / (std::to_string(c.parent) + "/");
    ASSERT_EQ(::mkdir(parent.c_str(), 0700), 0);
    ASSERT_EQ(::chown(parent.c_str(), kAccountA, kShared), 0);
    ASSERT_EQ(::chmod(parent.c_str(), c.parent), 0);
    const std::string made = parent + "pfbak/sub";
    EXPECT_EQ(files_test::toldByChild(
                  [&] {
                    files::createFolder(made);
                    return std::string("done");
                  },
                  files_test::Account{kAccountA, {kShared}, 077}),
              "done");
    EXPECT_EQ(modeOf(parent + "pfbak"), c.made);
    EXPECT_EQ(modeOf(made), c.made);
    const std::string told = asAccount(kAccountB,
                                       [&] { files::writeFileAtomic(made + "/Growth.Equ", "b"); });
    EXPECT_EQ(told, c.savedByB ? "done"
                               : "error 75: \"" + made +
                                     "/Growth.Equ\" cannot be used by this account (permission "
                                     "denied)");
  }
}

const char* const kLockFiles[] = {".journal.lock", ".QEL.INI.lock", ".GROWTH.inuse"};

// What `account` came to, in a child, taking every lock of `folder` the NFS way (an exclusive
// lock needs the file open for writing) and saving a file under them: "saved", or what it met.
std::string takeEveryLockAndSave(const std::string& folder, const files_test::Account& account) {
  return files_test::toldByChild(
      [&] {
        files::imitateNetworkLocks(true);
        const std::string mine = folder + "By" + std::to_string(account.uid) + ".lst";
        files::FileLock lock(folder + "QEL.ini");
        files::writeFileAtomic(mine, "saved");
        if (!files::kept::take(folder + ".GROWTH.inuse")) return std::string("held");
        return readBytes(mine);
      },
      account, 15);
}

// Which of the lock files of `folder` `account` opens, each way it tries ("shut" for none).
std::string lockFilesOpenedBy(const std::string& folder, const files_test::Account& account) {
  return files_test::toldByChild(
      [&] {
        std::string told;
        for (const char* name : kLockFiles)
          for (const int how : {O_RDONLY, O_WRONLY, O_RDWR}) {
            const int fd = ::open((folder + name).c_str(), how | O_NONBLOCK | O_NOFOLLOW);
            if (fd >= 0) told += std::string(name) + " opened; ";
            else if (errno != EACCES) told += std::string(name) + " " + std::strerror(errno);
            if (fd >= 0) ::close(fd);
          }
        return told.empty() ? std::string("shut") : told;
      },
      account);
}

// Every lock file of a folder (the folder's hold, a file's lock, a portfolio's mark in use) is
// for the accounts that may write the folder: an account that may only read it can neither
// open one (so neither lock it nor write the record of journals in it), whatever the maker's
// umask, and every account that may write it takes every lock, over NFS too. In a folder its
// group may write, a lock file takes the folder's group. One an earlier copy made open to all
// is brought back by its owner's next use.
TEST(Modes, ALockFileIsOnlyForTheAccountsThatMayWriteItsFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as several accounts";
  constexpr uid_t kOutsider = 1503;  // in no group of the folder
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  struct Case {
    const char* what;
    mode_t folder;
    uid_t owner;
    gid_t group;  // the folder's
    mode_t lock;  // every lock file's, made by A
    gid_t lockGroup;
    uid_t reader;  // an account that may only read the folder (0: none)
    uid_t writer;  // another account that may write it
  } cases[] = {
      {"an account's own folder", 0755, kAccountA, kAccountA, 0600, 0, kAccountB, 0},
      {"setgid, shared group may write", 02775, 0, kShared, 0660, kShared, kOutsider, kAccountB},
      {"shared group may write, not setgid", 0775, 0, kShared, 0660, kShared, kOutsider, kAccountB},
      {"setgid, shared group may read", 02755, kAccountA, kShared, 0600, 0, kAccountB, 0},
      {"everyone may write", 0777, 0, 0, 0666, kAccountA, 0, kOutsider},
      {"sticky, everyone may write", 01777, 0, 0, 0666, kAccountA, 0, kOutsider},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = t / (std::to_string(c.folder) + "-" + std::to_string(c.group) + "/");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    // Every lock taken, NFS's way, and a save made under them.
    auto work = [&](uid_t account, mode_t umask) {
      return takeEveryLockAndSave(folder, files_test::Account{account, {kShared}, umask});
    };
    auto expectLent = [&](const std::string& when) {
      for (const char* name : kLockFiles) {
        struct stat st {};
        ASSERT_EQ(::lstat((folder + name).c_str(), &st), 0) << when << " " << name;
        EXPECT_EQ(st.st_mode & 07777, c.lock) << when << " " << name;
        // The group counts only where it may open the file.
        if (c.lock & 060) {
          EXPECT_EQ(st.st_gid, c.lockGroup) << when << " " << name;
        }
      }
    };
    EXPECT_EQ(work(kAccountA, 0), "saved");
    expectLent("made");
    // As an earlier copy left them: open to every account.
    for (const char* name : kLockFiles) {
      ASSERT_EQ(::chown((folder + name).c_str(), kAccountA, kAccountA), 0);
      ASSERT_EQ(::chmod((folder + name).c_str(), 0666), 0);
    }
    EXPECT_EQ(work(kAccountA, 022), "saved");
    expectLent("used again");
    if (c.reader) {
      const std::string opened = lockFilesOpenedBy(
          folder,
          files_test::Account{
              c.reader, c.reader == kAccountB ? std::vector<gid_t>{kShared} : std::vector<gid_t>{},
              022});
      EXPECT_EQ(opened, "shut");
    }
    if (c.writer) {
      EXPECT_EQ(work(c.writer, 022), "saved");
      EXPECT_EQ(work(kAccountA, 022), "saved");
    }
  }
}

// The access list of the file at `path`, its entries as getfacl names them (numeric ids),
// one after another.
std::string accessListOf(const std::string& path) {
  acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return std::string("none: ") + std::strerror(errno);
  char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
  std::string list = text ? text : "?";
  ::acl_free(text);
  ::acl_free(acl);
  return list;
}

constexpr uid_t kFolderOwner = 1504;  // of no group of its folder
constexpr uid_t kReader = 1503;       // of no group of the folder either

files_test::Account accountOf(uid_t uid) {
  return files_test::Account{
      uid, uid == kAccountA ? std::vector<gid_t>{kShared} : std::vector<gid_t>{}, 022};
}

// A folder whose owner is not of the group that may write it: the owner and group classes of a
// lock file cannot name both the owner and the group's members, whoever makes it first. Each
// writer takes every lock and saves, in turn, let in by an entry of the file's access list
// where the classes leave it out; an account that may only read the folder opens no lock
// file. Lock files an earlier copy left without the entry get it at their owner's next use,
// and lose it once the folder is its owner's alone.
TEST(Modes, EveryAccountThatMayWriteAFolderTakesItsLockFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as several accounts";
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string toTheGroup = "user::rw-,group::---,group:" + std::to_string(kShared) +
                                 ":rw-,mask::rw-,other::---";
  const std::string toTheOwner = "user::rw-,user:" + std::to_string(kFolderOwner) +
                                 ":rw-,group::rw-,mask::rw-,other::---";
  struct Case {
    const char* what;
    mode_t folder;
    uid_t first, second;  // the writers, in the order they come
    mode_t earlier;       // the lock files as an earlier copy made them
    gid_t lockGroup;
    std::string list;  // the lock files' access list
  } cases[] = {
      {"0775, the owner first", 0775, kFolderOwner, kAccountA, 0600, kFolderOwner, toTheGroup},
      {"0775, a member first", 0775, kAccountA, kFolderOwner, 0660, kShared, toTheOwner},
      {"setgid 2775, a member first", 02775, kAccountA, kFolderOwner, 0660, kShared, toTheOwner},
      {"setgid 2775, the owner first", 02775, kFolderOwner, kAccountA, 0660, kShared,
       "user::rw-,group::rw-,other::---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = t / (std::to_string(c.folder) + "-" + std::to_string(c.first) + "/");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), kFolderOwner, kShared), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
    auto expectLent = [&](const std::string& when, const std::string& list, gid_t group) {
      for (const char* name : kLockFiles) {
        struct stat st {};
        ASSERT_EQ(::lstat((folder + name).c_str(), &st), 0) << when << " " << name;
        EXPECT_EQ(st.st_uid, c.first) << when << " " << name;
        EXPECT_EQ(st.st_gid, group) << when << " " << name;
        EXPECT_EQ(accessListOf(folder + name), list) << when << " " << name;
      }
    };
    EXPECT_EQ(takeEveryLockAndSave(folder, accountOf(c.first)), "saved");
    expectLent("made", c.list, c.lockGroup);
    for (const char* name : kLockFiles) {
      acl_t plain = ::acl_from_mode(c.earlier);
      ASSERT_EQ(::acl_set_file((folder + name).c_str(), ACL_TYPE_ACCESS, plain), 0);
      ::acl_free(plain);
    }
    for (const uid_t writer : {c.first, c.second, c.first, c.second})
      EXPECT_EQ(takeEveryLockAndSave(folder, accountOf(writer)), "saved") << writer;
    expectLent("used in turn", c.list, c.lockGroup);
    EXPECT_EQ(lockFilesOpenedBy(folder, accountOf(kReader)), "shut");
    if (c.first == kFolderOwner) {
      ASSERT_EQ(::chmod(folder.c_str(), c.folder & ~020), 0);
      EXPECT_EQ(takeEveryLockAndSave(folder, accountOf(c.first)), "saved");
      expectLent("the owner's alone", "user::rw-,group::---,other::---", c.lockGroup);
      EXPECT_EQ(lockFilesOpenedBy(folder, accountOf(kAccountA)), "shut");
    }
  }
}

// Where the folder's file system keeps no access lists (ramfs), a lock file whose classes
// cannot name every writer is opened to no one beyond them: the others stay shut out (an
// account that may only read the folder could hold every save off), and the writer the classes
// leave out (the folder's owner outside its group, the group where the owner made the lock
// files) is refused, naming the lock file. Where the classes name every writer, nothing changes.
TEST(Modes, WithoutAccessListsALockFileIsOpenedToNoOneTheClassesLeaveOut) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to mount and act as accounts";
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  const std::string mount = t / "ramfs";
  ASSERT_EQ(::mkdir(mount.c_str(), 0755), 0);
  struct Case {
    const char* what;
    mode_t folder;
    uid_t first, second;
    mode_t lock;
    const char* turns;  // what each save in turn comes to: the first's, the second's, again
  } cases[] = {
      {"0775, the owner first", 0775, kFolderOwner, kAccountA, 0600,
       "saved shut out saved shut out"},
      {"0775, a member first", 0775, kAccountA, kFolderOwner, 0660,
       "saved shut out saved shut out"},
      {"setgid 2775, the owner first", 02775, kFolderOwner, kAccountA, 0660,
       "saved saved saved saved"},
  };
  // In a child with mounts of its own, gone with it.
  const std::string told = files_test::toldByChild(
      [&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("ramfs", mount.c_str(), "ramfs", 0, nullptr) != 0)
          return std::string("no mount");
        std::string told;
        for (const Case& c : cases) {
          const std::string folder = mount + "/" + std::to_string(c.first) +
                                     std::to_string(c.folder) + "/";
          if (::mkdir(folder.c_str(), 0700) != 0 ||
              ::chown(folder.c_str(), kFolderOwner, kShared) != 0 ||
              ::chmod(folder.c_str(), c.folder) != 0)
            return std::string("no folder");
          told += std::string(c.what) + ":";
          const std::string shutOut =
              "error 75: Nothing was saved: the lock file \".journal.lock\" in " + folder +
              " cannot be used (it is a file of another account that this account may not open), "
              "so no save there can be kept from another. Every file is as it was.";
          for (const uid_t writer : {c.first, c.second, c.first, c.second}) {
            const std::string one = takeEveryLockAndSave(folder, accountOf(writer));
            told += " " + (one == shutOut ? std::string("shut out") : one);
          }
          for (const char* name : kLockFiles)
            told += " " + std::to_string(modeOf(folder + name) == c.lock);
          told += lockFilesOpenedBy(folder, accountOf(kReader)) == "shut" ? " as lent\n"
                                                                          : " not as lent\n";
        }
        return told;
      },
      std::nullopt, 120);
  if (told == "no mount") GTEST_SKIP() << "no mounts of its own here";
  std::string expected;
  for (const Case& c : cases) expected += std::string(c.what) + ": " + c.turns + " 1 1 1 as lent\n";
  EXPECT_EQ(told, expected);
}

// A lock file whose name is too long to take the work name's tag is made under a short work
// name all the same: it appears under its own name by a rename, already lent (nothing changes
// its permissions once it is there), and no work copy stays.
TEST(Modes, ALockFileWithALongNameAppearsUnderItOnlyOnceLent) {
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0777), 0);
  const std::string name(240, 'Q');
  const std::string lockName = "." + name + ".lock";
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, t.dir().c_str(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB), 0);
  // Made by one process, used again by the next.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(files_test::toldByChild([&] {
                files::FileLock lock(t / name);
                return std::string("locked");
              }),
              "locked");
  // What befell each name that is there now (a work name is gone).
  std::map<std::string, std::string> seen;
  for (const auto& e : std::filesystem::directory_iterator(t.dir()))
    seen[e.path().filename().string()];
  alignas(inotify_event) char buffer[65536];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(at);
      if (e->len && seen.count(e->name))
        seen[e->name] += (e->mask & IN_CREATE)     ? "made "
                         : (e->mask & IN_MOVED_TO) ? "renamed "
                                                   : "changed ";
      at += sizeof(inotify_event) + e->len;
    }
  ::close(watch);
  const std::map<std::string, std::string> expected = {{lockName, "renamed "},
                                                       {".journal.lock", "renamed "}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(modeOf(t / lockName), 0666u);
}

}  // namespace

namespace {

// Sets the access list of `folder` to its owner's, its group's and the others' entries, a mask,
// and `named` entries for users of their own, read, write and search each: whether it took.
bool nameUsers(const std::string& folder, int named) {
  std::string text = "u::rwx,g::rwx,o::---,m::rwx";
  for (int i = 0; i < named; ++i) text += ",u:" + std::to_string(200000 + i) + ":rwx";
  acl_t acl = ::acl_from_text(text.c_str());
  const bool set = acl && ::acl_set_file(folder.c_str(), ACL_TYPE_ACCESS, acl) == 0;
  if (acl) ::acl_free(acl);
  return set;
}

}  // namespace

// A lock file whose access list the file system will not keep for a cause other than keeping
// none (here, no room left for it: the folder's list names as many writers as an inode holds,
// and the lock file needs one more, the folder's owner) refuses the save with that cause: it is
// never opened to the others instead.
TEST(Modes, ALockFilesAccessListRefusedForLackOfRoomRefusesTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a folder another owner";
  TempFolder t;
  const std::string folder = t / "shared/";
  ASSERT_EQ(::mkdir(folder.c_str(), 0770), 0);
  ASSERT_EQ(::chown(folder.c_str(), kFolderOwner, kShared), 0);
  // As many named writers as the folder's own list may hold.
  int fits = 0, fails = 1;
  while (nameUsers(folder, fails)) {
    fits = fails;
    fails *= 2;
    if (fails > 100000) GTEST_SKIP() << "this file system holds access lists of any length";
  }
  while (fails - fits > 1) {
    const int mid = (fits + fails) / 2;
    (nameUsers(folder, mid) ? fits : fails) = mid;
  }
  ASSERT_TRUE(nameUsers(folder, fits));
  const std::string told = files_test::toldByChild([&] {
    files::FileLock lock(folder + "QEL.ini");
    return std::string("locked");
  });
  EXPECT_NE(told.find("(No space left on device)"), std::string::npos) << told;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(modeOf(e.path().string()) & 07, 0u) << e.path();
}
