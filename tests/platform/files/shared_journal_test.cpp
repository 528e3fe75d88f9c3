// A journal in a folder several accounts and computers share: one that cannot be read now is
// left whole with its work copies, one lends no rights to whoever settles it, a work copy is
// checked before the commit point and kept while its writer goes on, and a damaged journal is
// set aside where the file system refuses a rename that must not replace.
#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/commit_child.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"

namespace {

namespace fs = std::filesystem;
using files_test::Account;
using files_test::commitInChild;
using files_test::hidden;
using files_test::layOld;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::toldByChild;
using files_test::writeBytes;
using Names = std::vector<std::string>;

// The ordinary files of a folder (not hidden) with their bytes.
std::map<std::string, std::string> files(const std::string& dir) {
  std::map<std::string, std::string> all;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.' && e.is_regular_file()) all[name] = readBytes(e.path().string());
  }
  return all;
}

const std::map<std::string, std::string> kOld = {
    {"A.Equ", "old a"}, {"B.Div", "old b"}, {"C.Opt", "old c"}};
const std::map<std::string, std::string> kNew = {{"A.Equ", "new a"}, {"B.Div", "new b"}};

// Runs `body` in a child as the account `uid` (no supplementary groups); answers what it told.
std::string asAccount(uid_t uid, const std::function<std::string()>& body) {
  return toldByChild(body, Account{uid, {}, std::nullopt}, 20);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// ---- A journal that cannot be read now

// A save killed after its first rename, its journal then unreadable to the next to touch the
// folder (another account's it may not read, a disk that fails, a read that comes back short):
// nothing is renamed, deleted or set aside, the work copy stays, and it is told once; once the
// journal reads again the save is finished whole.
TEST(UnreadJournal, IsLeftWithItsWorkCopiesAndToldOnceThenFinished) {
  struct Case {
    const char* what;
    int call;   // 0 the open, 1 the first read
    int error;  // errno, or -1 for a short read
    const char* told;
  };
  const Case cases[] = {
      {"EACCES at the open", 0, EACCES, "Permission denied"},
      {"EIO at the open", 0, EIO, "Input/output error"},
      {"EIO at the read", 1, EIO, "Input/output error"},
      {"a short read", 1, -1, "shorter than its size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    layOld(t);
    commitInChild(t, 2);
    const auto left = files(t.dir());
    const Names leftHidden = hidden(t.dir());
    ASSERT_EQ(leftHidden.size(), 2u);  // the journal and the copy of "B.Div"
    int calls = 0;
    files::setJournalReadFault([&](std::string_view) { return calls++ == c.call ? c.error : 0; });
    files::takeNotices();
    EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
    const bool leftWhole = files(t.dir()) == left && hidden(t.dir()) == leftHidden;
    EXPECT_TRUE(leftWhole);
    const auto notices = files::takeNotices();
    ASSERT_EQ(notices.size(), 1u) << joined(notices);
    EXPECT_NE(notices[0].find("could not be read"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find(c.told), std::string::npos) << notices[0];
    // Told once: the next touch, still failing, says nothing more.
    calls = 0;
    EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
    const bool toldOnce = files::takeNotices().empty();
    EXPECT_TRUE(toldOnce);
    EXPECT_EQ(hidden(t.dir()), leftHidden);
    files::setJournalReadFault({});
    EXPECT_EQ(files::recoverTransactions(t.dir()), 1);
    const bool finished = files(t.dir()) == kNew && hidden(t.dir()).empty();
    EXPECT_TRUE(finished);
    std::printf("unread journal: %-20s %s, %s, %s\n", c.what, leftWhole ? "left whole" : "CHANGED",
                toldOnce ? "told once" : "told again",
                finished ? "whole new once readable" : "NOT FINISHED");
  }
}

// ---- A journal another account may finish

// A save's journal lends what its folder lends, as every file made there: in a folder of several
// accounts (0777) any account may replace the files it names, writable by all (0666) or not
// (0644), and a second account's start finishes the killed save of the first; in a sticky
// folder only the first may, and the second, which may read the journal, is refused the first
// rename and leaves it whole for the first.
TEST(SharedFolder, AnAccountThatMayReplaceTheFilesFinishesAKilledSaveAndAnotherLeavesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kSecond = 40001;
  struct Case {
    mode_t folder, files, journal;
    bool finished;  // by the second account
  } cases[] = {{0777, 0666, 0666, true}, {0777, 0644, 0666, true}, {01777, 0666, 0644, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("folder " + std::to_string(c.folder) + ", files " + std::to_string(c.files));
    TempFolder t;
    ::chmod(t.dir().c_str(), c.folder);
    layOld(t);
    for (const auto& [name, bytes] : kOld) ::chmod((t / name).c_str(), c.files);
    commitInChild(t, 2);
    std::string journal;
    for (const std::string& n : hidden(t.dir()))
      if (n.rfind(".~journal~", 0) == 0) journal = n;
    ASSERT_FALSE(journal.empty());
    struct stat st {};
    ASSERT_EQ(::stat((t / journal).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.journal);
    const auto left = files(t.dir());
    const std::string told = asAccount(kSecond, [&] {
      files::takeNotices();
      const int settled = files::recoverTransactions(t.dir());
      return std::to_string(settled) + "\n" + joined(files::takeNotices());
    });
    if (c.finished) {
      EXPECT_EQ(told, "1\n");
      EXPECT_EQ(files(t.dir()), kNew);
      EXPECT_EQ(hidden(t.dir()), Names{});
    } else {
      EXPECT_NE(told.find("\"B.Div\" could not be put in place (Operation not permitted)"),
                std::string::npos)
          << told;
      EXPECT_EQ(files(t.dir()), left);
      EXPECT_EQ(hidden(t.dir()).size(), 2u);
      EXPECT_EQ(files::recoverTransactions(t.dir()), 1);
      EXPECT_EQ(files(t.dir()), kNew);
    }
  }
}

// ---- A journal no reader can hold

// A save of two files is killed past its commit point (one file new, one old). A reader of the
// folder (of its group in a 2750 folder; named r-x in its access list) then tries to open the
// journal and hold it locked: it cannot open it, and the next writer's save settles the killed
// one, both files new, and goes through.
TEST(SharedFolder, NoReaderCanHoldAKilledSavesJournalAndTheNextWriterFinishesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as several accounts";
  constexpr gid_t kGroup = 40060;
  constexpr uid_t kOwner = 40061, kReader = 40062, kWriter = 40063;
  const Account owner{kOwner, {kGroup}, 022}, writer{kWriter, {kGroup}, 022};
  const struct {
    const char* what;
    mode_t folder;
    const char* acl;
    Account reader;
    Account next;
  } rows[] = {
      {"2750, a reader of its group", 02750, "", Account{kReader, {kGroup}, 022}, owner},
      {"2770, a reader named in its access list", 02770, "u::rwx,u:40062:r-x,g::rwx,m::rwx,o::---",
       Account{kReader, {}, 022}, writer},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder t;
    ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
    const std::string folder = t / "data/";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), row.folder), 0);
    if (*row.acl) {
      acl_t acl = ::acl_from_text(row.acl);
      ASSERT_TRUE(acl && ::acl_set_file(folder.c_str(), ACL_TYPE_ACCESS, acl) == 0);
      ::acl_free(acl);
    }
    for (const auto& [name, bytes] : kOld) {
      writeBytes(folder + name, bytes);
      ASSERT_EQ(::chown((folder + name).c_str(), kOwner, kGroup), 0);
    }
    const std::string killed = toldByChild(
        [&] {
          files::setCommitHook([](std::size_t step) {
            if (step == 2) ::raise(SIGKILL);
          });
          files::AtomicWrites w;
          w.add(folder + "A.Equ", "new a");
          w.add(folder + "B.Div", "new b");
          w.remove(folder + "C.Opt");
          w.commit();
          return std::string("committed");
        },
        owner, 20);
    ASSERT_EQ(killed, "killed");
    std::string journal;
    for (const std::string& n : hidden(folder))
      if (n.rfind(".~journal~", 0) == 0) journal = n;
    ASSERT_FALSE(journal.empty());
    files_test::Line ready, go;
    files_test::ChildAtWork reader(
        [&] {
          const int fd = ::open((folder + journal).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd < 0) {
            const std::string why = std::strerror(errno);
            ready.put('r');
            return "cannot open it: " + why;
          }
          const bool held = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
          ready.put('r');
          (void)go.get();
          return std::string(held ? "held it" : "opened it");
        },
        row.reader, 20);
    ASSERT_EQ(ready.get(), 'r');
    const std::string saved = toldByChild(
        [&] {
          files::setJournalLockWait(0.2);
          files::writeFileAtomic(folder + "Other.Equ", "next");
          return "saved\n" + joined(files::takeNotices());
        },
        row.next, 20);
    go.put('g');
    EXPECT_EQ(reader.told(), "cannot open it: Permission denied");
    EXPECT_EQ(saved, "saved\n");
    auto now = files(folder);
    EXPECT_EQ(now["Other.Equ"], "next");
    now.erase("Other.Equ");
    EXPECT_EQ(now, kNew);
    EXPECT_EQ(hidden(folder), Names{});
  }
}

// ---- The work copies a save needs

// A work copy taken or changed by someone else before the commit record is written (removed,
// cut short in place, or put back by another file of the same length) fails the save with every
// file as it was; one taken after it is told, naming the file.
TEST(WorkCopies, ACopyTakenBeforeTheCommitPointFailsTheSaveAndOneTakenAfterIsTold) {
  auto copyOf = [](const TempFolder& t, const std::string& file) {
    for (const std::string& n : hidden(t.dir()))
      if (n.rfind("." + file + ".", 0) == 0) return t / n;
    return std::string();
  };
  auto takeCopyOf = [&](const TempFolder& t, const std::string& file) {
    fs::remove(copyOf(t, file));
  };
  const std::pair<const char*, std::function<void(const std::string& copy)>> changes[] = {
      {"removed", [](const std::string& copy) { fs::remove(copy); }},
      {"cut short in place", [](const std::string& copy) { fs::resize_file(copy, 3); }},
      {"another file of its length",
       [](const std::string& copy) {
         writeBytes(copy + "2", readBytes(copy));
         fs::rename(copy + "2", copy);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    TempFolder t;
    layOld(t);
    files::setCommitHook([&](std::size_t step) {
      if (step == 0) change(copyOf(t, "B.Div"));
    });
    try {
      files::AtomicWrites w;
      w.add(t / "A.Equ", "new a");
      w.add(t / "B.Div", "new b");
      w.remove(t / "C.Opt");
      w.commit();
      ADD_FAILURE() << "saved";
    } catch (const files::SaveProblem& e) {
      EXPECT_NE(std::string(e.what()).find("\"B.Div\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("removed or changed by someone else"), std::string::npos)
          << e.what();
      EXPECT_FALSE(e.unfinished());
    }
    files::setCommitHook({});
    EXPECT_EQ(files(t.dir()), kOld);
    EXPECT_EQ(hidden(t.dir()), Names{});
  }
  for (std::size_t stopAt : {1u, 2u}) {
    SCOPED_TRACE("killed at step " + std::to_string(stopAt));
    TempFolder t;
    layOld(t);
    commitInChild(t, stopAt);
    takeCopyOf(t, "B.Div");
    files::takeNotices();
    files::recoverTransactions(t.dir());
    // Nothing renamed: undone; "A.Equ" renamed: the rest finished, "B.Div" as it was.
    const std::map<std::string, std::string> finishedWithoutB = {{"A.Equ", "new a"},
                                                                 {"B.Div", "old b"}};
    EXPECT_EQ(files(t.dir()), stopAt == 1 ? kOld : finishedWithoutB);
    const auto notices = files::takeNotices();
    ASSERT_EQ(notices.size(), 1u) << joined(notices);
    EXPECT_NE(notices[0].find("\"B.Div\""), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("removed or changed by someone else"), std::string::npos)
        << notices[0];
    EXPECT_EQ(hidden(t.dir()), Names{});
  }
}

// A save that goes on for longer than another computer keeps an untouched work copy: it
// touches the copies it holds, and the other computer's start leaves them.
TEST(WorkCopies, ALongSaveKeepsItsCopiesFromAnotherComputersStart) {
  TempFolder t;
  layOld(t);
  files::AtomicWrites w;
  w.add(t / "A.Equ", "new a");
  // Its first copy written 31 minutes ago.
  for (const std::string& n : hidden(t.dir()))
    fs::last_write_time(t / n, fs::file_time_type::clock::now() - std::chrono::minutes(31));
  w.add(t / "B.Div", "new b");
  const pid_t pid = ::fork();
  if (pid == 0) {
    files::setThisComputer("otherpc-0badc0de");
    files::recoverTransactions(t.dir());
    ::_exit(0);
  }
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(hidden(t.dir()).size(), 2u);
  w.commit();
  EXPECT_EQ(files(t.dir()), (std::map<std::string, std::string>{
                                {"A.Equ", "new a"}, {"B.Div", "new b"}, {"C.Opt", "old c"}}));
}

// ---- A journal lends no rights

// In a folder of several accounts with the sticky bit, account B (who may not delete A's
// files) plants a journal that deletes them or renames over them. Whoever settles the folder,
// A itself or the superuser, changes none of A's files: the journal is damaged and told once.
// A's own journal there is settled as ever.
TEST(StickyFolder, APlantedJournalChangesNoFileOfAnotherAccount) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as several accounts";
  constexpr uid_t kPlanter = 40001, kOwner = 40002;
  constexpr const char* kJournal = ".~journal~otherpc-0badc0de~4711~aB3dE5";
  constexpr const char* kCopy = ".Growth.CB.~otherpc-0badc0de~4711~Qq1Ww2";
  const char* const kGrowth[] = {"Growth.Equ", "Growth.Div", "Growth.CB", "Growth.AL",
                                 "Growth.Coa"};
  auto field = [](const std::string& n) { return std::to_string(n.size()) + ":" + n; };
  struct Case {
    const char* what;
    uid_t journalOwner;
    bool replaces;  // a whole copy renamed over "Growth.CB" (else every file deleted)
    bool bySuperuser;
    bool acted;
  };
  const Case cases[] = {
      {"B's journal deletes, A settles", kPlanter, false, false, false},
      {"B's journal deletes, the superuser settles", kPlanter, false, true, false},
      {"B's journal renames over, A settles", kPlanter, true, false, false},
      {"A's own journal deletes, A settles", kOwner, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    ::chmod(t.dir().c_str(), 0755);
    const std::string shared = t / "shared/";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    for (const char* name : kGrowth) {
      writeBytes(shared + name, std::string("A's ") + name);
      ::chmod((shared + name).c_str(), 0644);
      ASSERT_EQ(::chown((shared + name).c_str(), kOwner, kOwner), 0);
    }
    std::string text = "ZERB transaction journal 2\n";
    if (c.replaces) {
      writeBytes(shared + kCopy, "B's cash book");
      ASSERT_EQ(::chown((shared + kCopy).c_str(), c.journalOwner, c.journalOwner), 0);
      struct stat st {};
      ::stat((shared + kCopy).c_str(), &st);
      text += "R " + std::to_string(st.st_size) + " " + std::to_string(st.st_ino) + " 0 " +
              field(kCopy) + " " + field("Growth.CB") + "\n";
    } else {
      for (const char* name : kGrowth) text += "D 0 " + field(name) + "\n";
    }
    writeBytes(shared + kJournal, text + "END\n");
    ::chmod((shared + kJournal).c_str(), 0644);
    ASSERT_EQ(::chown((shared + kJournal).c_str(), c.journalOwner, c.journalOwner), 0);
    const auto before = files(shared);

    auto settle = [&] {
      files::takeNotices();
      files::recoverTransactions(shared);
      std::string told = joined(files::takeNotices());
      files::recoverTransactions(shared);  // once more: told once
      return told + "--\n" + joined(files::takeNotices());
    };
    const std::string told = c.bySuperuser ? settle() : asAccount(kOwner, settle);
    if (c.acted) {
      EXPECT_EQ(files(shared), (std::map<std::string, std::string>{})) << told;
      EXPECT_EQ(hidden(shared), Names{});
      EXPECT_EQ(told, "--\n");
    } else {
      EXPECT_EQ(files(shared), before) << told;
      EXPECT_NE(told.find("A damaged save journal"), std::string::npos) << told;
      EXPECT_NE(told.find("belongs to another account"), std::string::npos) << told;
      EXPECT_EQ(told.substr(told.find("--\n")), "--\n") << told;
    }
    std::printf("planted journal in a sticky folder: %-46s %s\n", c.what,
                files(shared) == before ? "nothing changed, told" : "acted on");
  }
}

// ---- Setting a damaged journal aside where RENAME_NOREPLACE is refused

// Over NFS a rename that must not replace is refused (EINVAL): the damaged journal is set
// aside all the same, beside an earlier one of that name, which stays as it was.
TEST(SetAside, ADamagedJournalIsSetAsideWhereNoReplaceIsRefused) {
  TempFolder t;
  constexpr const char* kJournal = ".~journal~otherpc-0badc0de~4711~aB3dE5";
  writeBytes(t / "A.Equ", "old a");
  writeBytes(t / kJournal, "ZERB transaction journal 2\nD 0 5:A.Equ\nEN");
  writeBytes(t / (std::string(kJournal) + ".damaged"), "an earlier one");
  files::imitateNoReplaceRefused(true);
  files::takeNotices();
  files::recoverTransactions(t.dir());
  files::imitateNoReplaceRefused(false);
  EXPECT_EQ(readBytes(t / "A.Equ"), "old a");
  EXPECT_EQ(hidden(t.dir()),
            (Names{std::string(kJournal) + ".damaged", std::string(kJournal) + ".damaged2"}));
  EXPECT_EQ(readBytes(t / (std::string(kJournal) + ".damaged")), "an earlier one");
  const auto notices = files::takeNotices();
  ASSERT_EQ(notices.size(), 1u) << joined(notices);
  EXPECT_NE(notices[0].find("set aside as \"" + std::string(kJournal) + ".damaged2\""),
            std::string::npos)
      << notices[0];
}

// ---- A save of one file and its folder's flush

// A failed flush of the folder fails a save of one file, as it fails a save of several
// before their commit point: every way of saving one file says so.
TEST(FailedFlush, ASaveOfOneFileFailsWhenItsFolderCannotBeFlushed) {
  TempFolder t;
  writeBytes(t / "From.Equ", "from");
  const std::pair<const char*, std::function<void()>> saves[] = {
      {"writeFileAtomic", [&] { files::writeFileAtomic(t / "A.Equ", "new a"); }},
      {"writeFilesAtomic of one",
       [&] {
         files::writeFilesAtomic({{t / "A.Equ", "new a"}});
       }},
      {"copyFile", [&] { files::copyFile(t / "From.Equ", t / "A.Equ"); }},
  };
  for (const auto& [what, save] : saves) {
    SCOPED_TRACE(what);
    files::setFlushFault([](std::string_view) { return EIO; });
    EXPECT_THROW(save(), rt::Error);
    files::setFlushFault({});
    EXPECT_NO_THROW(save());
  }
}

}  // namespace

namespace {

// ---- A save killed while it makes its journal

// In a folder of several accounts, the owner's save is killed at each step of making its
// journal (its name taken, given its mode, locked, put in place; its text written and put in
// place). Another account's save there then goes through, told nothing it could not read, and
// leaves nothing behind; the killed save's files are wholly old, or wholly new once its commit
// record was in place.
TEST(JournalMaking, AKillAtAnyStepBlocksNoOtherAccount) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kSecond = 40021;
  for (std::size_t step = 0;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    TempFolder t;
    ::chmod(t.dir().c_str(), 0777);
    layOld(t);
    for (const char* name : {"A.Equ", "B.Div", "C.Opt"}) ::chmod((t / name).c_str(), 0666);
    const int status = commitInChild(t, step, files::setJournalHook);
    const bool killed = WIFSIGNALED(status);
    const std::string told = asAccount(kSecond, [&] {
      {
        files::SaveScope scope({t.dir()});
        files::writeFileAtomic(t / "Other.Equ", "second's");
      }
      files::recoverTransactions(t.dir());  // its next selection: the killed save's copies go
      return "saved\n" + joined(files::takeNotices());
    });
    EXPECT_EQ(told, "saved\n");
    auto now = files(t.dir());
    EXPECT_EQ(now["Other.Equ"], "second's");
    now.erase("Other.Equ");
    EXPECT_TRUE(now == kOld || now == kNew) << "a mixed set";
    EXPECT_EQ(hidden(t.dir()), Names{});
    if (!killed) break;
    ASSERT_LT(step, 20u) << "the journal is made in a few steps";
  }
}

}  // namespace

namespace {

// A save over two folders of several accounts (each file theirs to replace, so the journal is
// theirs to read and write, as the files): at every step of making its journals and of its commit, whatever lies
// under a journal's name has its mode already and its name in the folder's record. A kill at
// any step then leaves under the name nothing the other accounts may not read, and nothing a
// save, which looks only where the record names journals, would pass over.
TEST(JournalMaking, AJournalAppearsOnlyWithItsModeAndItsNameRecorded) {
  TempFolder t;
  const std::string data = t / "data/", values = t / "values/";
  for (const std::string& folder : {data, values}) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0777);
  }
  files::setFolderRole("data", data);
  files::setFolderRole("values", values);
  for (const std::string& path : {data + "P.Equ", values + "X.mv"}) {
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0666);
  }
  std::vector<std::string> faults;
  int seen = 0;
  auto look = [&](const std::string& when) {
    for (const std::string& folder : {data, values}) {
      for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(".~journal~", 0) != 0) continue;
        ++seen;
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        if ((st.st_mode & 0777) != 0666) {
          char mode[8];
          std::snprintf(mode, sizeof mode, "%o", st.st_mode & 0777u);
          faults.push_back(when + ": " + name + " is there with mode " + mode + ", not 666");
        }
        const std::string record = "\n" + readBytes(folder + ".journal.lock");
        if (record.find("\n" + name + "\n") == std::string::npos)
          faults.push_back(when + ": " + name + " is there and not in its folder's record");
      }
    }
  };
  files::setJournalHook([&](std::size_t step) { look("making step " + std::to_string(step)); });
  files::setCommitHook([&](std::size_t step) { look("commit step " + std::to_string(step)); });
  files::writeFilesAtomic({{data + "P.Equ", "new"}, {values + "X.mv", "new"}});
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_GT(seen, 0) << "no journal was looked at";
  EXPECT_EQ(readBytes(data + "P.Equ"), "new");
  EXPECT_EQ(readBytes(values + "X.mv"), "new");
}

// Every work copy of a save, a file's or a journal's, is its maker's alone (600) while its bytes
// are written, and is lent what the folder lends (666 here) once it holds them: no other account
// opens a journal, or a file, half written.
TEST(JournalMaking, AWorkCopyIsLentOnlyOnceItHoldsItsBytes) {
  TempFolder t;
  ::chmod(t.dir().c_str(), 0777);
  std::vector<std::string> whileWritten;
  files::setWorkWriteFault([&](std::string_view name) {
    struct stat st {};
    ::lstat((t / std::string(name)).c_str(), &st);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", st.st_mode & 0777u);
    whileWritten.push_back(std::string(name.substr(0, name.find('~'))) + " " + mode);
    return 0;
  });
  std::vector<std::string> placed;
  files::setJournalHook([&](std::size_t) {
    for (const auto& e : fs::directory_iterator(t.dir())) {
      const std::string name = e.path().filename().string();
      struct stat st {};
      ::lstat(e.path().c_str(), &st);
      if (name.rfind(".~journal~", 0) == 0 && st.st_size > 0 && (st.st_mode & 0777) != 0666)
        placed.push_back(name);
    }
  });
  files::writeFilesAtomic({{t / "A.Equ", "a"}, {t / "B.Div", "b"}});
  std::sort(whileWritten.begin(), whileWritten.end());
  EXPECT_EQ(whileWritten, (Names{".. 600", ".A.Equ. 600", ".B.Div. 600"}));
  EXPECT_EQ(placed, Names{}) << "a journal in place unlent";
  EXPECT_EQ(readBytes(t / "A.Equ"), "a");
}

// An empty journal of mode 600 (an older copy's, killed between making it and opening it up)
// that its account alone may read: whose writer on this computer has ended, another account's
// save removes it where the folder lets it and goes through, told nothing; one whose writer
// still runs is passed over, stopping nothing.
TEST(JournalMaking, AnEmptyJournalNoOneElseMayReadStopsNoSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kOwner = 40022, kSecond = 40023;
  files::setThisComputer("testpc-0badf00d");
  for (const bool ended : {true, false}) {
    SCOPED_TRACE(ended ? "its writer has ended" : "its writer still runs");
    TempFolder t;
    ::chmod(t.dir().c_str(), 0777);
    const pid_t writer = ::fork();
    if (writer == 0) {
      if (!ended) ::pause();
      ::_exit(0);
    }
    if (ended) ::waitpid(writer, nullptr, 0);
    const std::string journal = ".~journal~testpc-0badf00d~" + std::to_string(writer) + "~aBcDeF";
    writeBytes(t / journal, "");
    ASSERT_EQ(::chown((t / journal).c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(::chmod((t / journal).c_str(), 0600), 0);
    const std::string told = asAccount(kSecond, [&] {
      files::recoverTransactions(t.dir());
      files::SaveScope scope({t.dir()});
      files::writeFilesAtomic({{t / "A.Equ", "a"}, {t / "B.Div", "b"}});
      return "saved\n" + joined(files::takeNotices());
    });
    EXPECT_EQ(told, "saved\n");
    EXPECT_EQ(readBytes(t / "A.Equ"), "a");
    EXPECT_EQ(hidden(t.dir()), ended ? Names{} : Names{journal});
    if (!ended) {
      ::kill(writer, SIGKILL);
      ::waitpid(writer, nullptr, 0);
    }
  }
}

}  // namespace
