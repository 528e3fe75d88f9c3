// A save's scope: every save takes its folders' journal locks and settles what a killed or
// stopped save left there before it goes on, every time, so that no journal's old copy ever
// lands over a newer file; a journal that cannot be settled now refuses the save, naming it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/commit_child.h"
#include "platform/files/fileops.h"
#include "platform/files/profile.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"

namespace {

namespace fs = std::filesystem;
using files_test::Account;
using files_test::commitInChild;
using files_test::hidden;
using files_test::layOld;
using files_test::Line;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::toldByChild;
using files_test::writeBytes;
using Names = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// The ordinary files of a folder (not hidden) with their bytes.
Files files(const std::string& dir) {
  Files all;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.' && e.is_regular_file()) all[name] = readBytes(e.path().string());
  }
  return all;
}

std::string journalIn(const std::string& dir) {
  for (const std::string& n : hidden(dir))
    if (n.rfind(".~journal~", 0) == 0) return n;
  return {};
}

// What a save told: "saved", or the refusal's words.
std::string told(const std::function<void()>& save) {
  try {
    save();
    return "saved";
  } catch (const files::SaveProblem& e) {
    return e.what();
  }
}

// ---- Another process's save killed past its commit point

// This process has written into the folder before; another is killed past its commit point
// with "B.Div" still to rename; this process then saves "B.Div" outside any scope, from bytes
// it may have read before. Each way of saving finishes the other's save first and, since that
// save put new bytes over "B.Div", refuses its own, every file as the finished save left it
// (its own other file too); saved again, the later bytes stay when the folder is next settled:
// the journal's older copy never lands over them.
TEST(SaveScope, AWriteOutsideAHoldFinishesAnotherProcesssKilledSaveFirstAndIsRefused) {
  const std::pair<const char*, std::function<void(const TempFolder&)>> saves[] = {
      {"writeFileAtomic",
       [](const TempFolder& t) { files::writeFileAtomic(t / "B.Div", "later b"); }},
      {"copyFile",
       [](const TempFolder& t) {
         writeBytes(t / "From", "later b");
         files::copyFile(t / "From", t / "B.Div");
         fs::remove(t / "From");
       }},
      {"replaceFile",
       [](const TempFolder& t) {
         writeBytes(t / "Work", "later b");
         files::replaceFile(t / "Work", t / "B.Div");
       }},
      {"writeFilesAtomic of one",
       [](const TempFolder& t) {
         files::writeFilesAtomic({{t / "B.Div", "later b"}});
       }},
      {"a commit of two",
       [](const TempFolder& t) {
         files::writeFilesAtomic({{t / "B.Div", "later b"}, {t / "Other.Equ", "later other"}});
       }},
  };
  for (const auto& [what, save] : saves) {
    SCOPED_TRACE(what);
    TempFolder t;
    layOld(t);
    files::writeFileAtomic(t / "Other.Equ", "written before");
    ASSERT_TRUE(WIFSIGNALED(commitInChild(t, 2)));  // "A.Equ" renamed, "B.Div" still to rename
    const std::string refused = told([&] { save(t); });
    EXPECT_NE(refused.find("Nothing was saved: an earlier save of \"B.Div\" in " + t.dir() +
                           " was finished just now"),
              std::string::npos)
        << refused;
    EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
    EXPECT_EQ(readBytes(t / "B.Div"), "new b");
    EXPECT_FALSE(files_test::onDisk(t / "C.Opt"));
    EXPECT_EQ(readBytes(t / "Other.Equ"), "written before");
    EXPECT_EQ(told([&] { save(t); }), "saved");
    files::recoverTransactions(t.dir());
    EXPECT_EQ(readBytes(t / "B.Div"), "later b");
    EXPECT_EQ(hidden(t.dir()), Names{});
  }
}

// A settings file's change reads the file under its folder's hold: a committed save that has
// still to put new settings in place (a duplicate's dividend headings) is finished before the
// change reads, and both stay.
TEST(SaveScope, ASettingsChangeKeepsWhatAKilledSaveHadStillToPutInPlace) {
  TempFolder t;
  writeBytes(t / "QEL.ini", "[Div]\r\nDiv0=old\r\n");
  writeBytes(t / "A.Equ", "old a");
  const pid_t pid = ::fork();
  if (pid == 0) {
    files::setCommitHook([](std::size_t step) {
      if (step == 2) ::raise(SIGKILL);  // "A.Equ" renamed, "QEL.ini" still to rename
    });
    files::writeFilesAtomic({{t / "A.Equ", "new a"}, {t / "QEL.ini", "[Div]\r\nDiv0=new\r\n"}});
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  files::ProfileFile(t / "QEL.ini").set("Div", "Div1", "added");
  EXPECT_EQ(readBytes(t / "QEL.ini"), "[Div]\r\nDiv0=new\r\nDiv1=added\r\n");
  EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
  EXPECT_EQ(hidden(t.dir()), Names{".QEL.INI.lock"});
}

// ---- A journal another account cannot read

// In a folder of several accounts (0777) whose files only their owner may write (0644), another
// account may still replace them. The journal of the owner's save killed past its commit point
// is readable by that account, which finishes it before its own save (refused once, since its
// bytes were built before); saved again, its save then stays, and
// the owner's next touch changes nothing. A journal it cannot read all the same (one written so
// by an older copy) refuses its saves there, naming the journal, until the owner's next touch
// finishes the save; then they go through and stay.
TEST(SaveScope, AJournalAnotherAccountCannotReadRefusesItsSavesUntilItsOwnerSettlesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kSecond = 40001;
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable ? "a journal it may read" : "a journal it may not read");
    TempFolder t;
    ::chmod(t.dir().c_str(), 0777);
    layOld(t);
    for (const char* name : {"A.Equ", "B.Div", "C.Opt"}) ::chmod((t / name).c_str(), 0644);
    ASSERT_TRUE(WIFSIGNALED(commitInChild(t, 2)));
    const std::string journal = journalIn(t.dir());
    ASSERT_FALSE(journal.empty());
    if (!readable) ::chmod((t / journal).c_str(), 0600);
    auto secondSaves = [&] {
      return toldByChild(
          [&] { return told([&] { files::writeFileAtomic(t / "B.Div", "b of 2"); }); },
          Account{kSecond, {}, std::nullopt}, 20);
    };
    if (readable) {
      // Its save finishes the owner's first, which put new bytes over "B.Div": what it saves was
      // built before, and it is refused once.
      const std::string refused = secondSaves();
      EXPECT_NE(refused.find("Nothing was saved: an earlier save of \"B.Div\""), std::string::npos)
          << refused;
      EXPECT_EQ(files(t.dir()), (Files{{"A.Equ", "new a"}, {"B.Div", "new b"}}));
      EXPECT_EQ(secondSaves(), "saved");
      EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
      EXPECT_EQ(files(t.dir()), (Files{{"A.Equ", "new a"}, {"B.Div", "b of 2"}}));
      EXPECT_EQ(hidden(t.dir()), Names{});
      continue;
    }
    const std::string refused = secondSaves();
    EXPECT_NE(refused.find("Nothing was saved"), std::string::npos) << refused;
    EXPECT_NE(refused.find(journal), std::string::npos) << refused;
    EXPECT_NE(refused.find("could not be read (Permission denied)"), std::string::npos) << refused;
    EXPECT_EQ(readBytes(t / "B.Div"), "old b");
    // The owner's next touch finishes its save; the other account's save then stays.
    EXPECT_EQ(files::recoverTransactions(t.dir()), 1);
    EXPECT_EQ(files(t.dir()), (Files{{"A.Equ", "new a"}, {"B.Div", "new b"}}));
    EXPECT_EQ(secondSaves(), "saved");
    files::recoverTransactions(t.dir());
    EXPECT_EQ(files(t.dir()), (Files{{"A.Equ", "new a"}, {"B.Div", "b of 2"}}));
    EXPECT_EQ(hidden(t.dir()), Names{});
  }
}

// ---- A save over two folders stopped past its commit point

// A save over the data and the market values folders whose rename of "X.mv" fails after its
// commit point and again at the next settling: a later save of "X.mv" alone is refused, naming
// the values folder (where the file is), until the rename goes through; then it stays.
TEST(SaveScope, AFileOfTheSecondFolderStillToReplaceIsNotSavedOver) {
  TempFolder t;
  const std::string data = t / "data/", values = t / "values/";
  fs::create_directories(data);
  fs::create_directories(values);
  files::setFolderRole("data", data);
  files::setFolderRole("values", values);
  writeBytes(data + "P.Equ", "old p");
  writeBytes(values + "X.mv", "old mv");
  int left = 2;
  files::setRenameFault(
      [&](std::string_view name) { return name == "X.mv" && left-- > 0 ? EPERM : 0; });
  files::takeNotices();
  files::AtomicWrites w;
  w.add(data + "P.Equ", "new p");
  w.add(values + "X.mv", "new mv");
  const std::string first = told([&] { w.commit(); });
  EXPECT_NE(first.find("The save is not finished: \"X.mv\" in " + values), std::string::npos)
      << first;
  const std::string later = told([&] { files::writeFileAtomic(values + "X.mv", "later mv"); });
  EXPECT_NE(later.find("Nothing was saved: an earlier save of \"X.mv\" in " + values),
            std::string::npos)
      << later;
  EXPECT_EQ(readBytes(values + "X.mv"), "old mv");
  for (const std::string& notice : files::takeNotices()) {
    EXPECT_EQ(notice.find(data), std::string::npos) << notice;
    EXPECT_NE(notice.find(values), std::string::npos) << notice;
  }
  EXPECT_EQ(left, 0);
  EXPECT_EQ(told([&] { files::writeFileAtomic(values + "X.mv", "later mv"); }), "saved");
  files::recoverTransactions(data);
  files::recoverTransactions(values);
  EXPECT_EQ(readBytes(data + "P.Equ"), "new p");
  EXPECT_EQ(readBytes(values + "X.mv"), "later mv");
  EXPECT_EQ(hidden(data), Names{});
  EXPECT_EQ(hidden(values), Names{});
  files::setRenameFault({});
  files::setFolderRole("data", "");
  files::setFolderRole("values", "");
}

// ---- A journal's name, held from the first

// A commit stands between taking its journal's name (an empty file) and putting the journal
// there: the name is locked all the while, so a settler that finds it empty cannot take it
// for a gone writer's and remove it just as the journal lands on it.
TEST(SaveScope, AJournalsNameIsLockedFromTheMomentItIsMade) {
  TempFolder t;
  layOld(t);
  Line reached, go;
  const pid_t pid = ::fork();
  if (pid == 0) {
    bool armed = false;
    files::setCommitHook([&](std::size_t step) { armed = step == 0; });
    files::setFlushFault([&](std::string_view) {
      if (armed) {
        armed = false;
        reached.put('x');
        (void)go.get();
      }
      return 0;
    });
    files::writeFilesAtomic({{t / "A.Equ", "new a"}, {t / "B.Div", "new b"}});
    ::_exit(0);
  }
  ASSERT_EQ(reached.get(), 'x');
  const std::string name = journalIn(t.dir());
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(fs::file_size(t / name), 0u);
  const int fd = ::open((t / name).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const bool heldByWriter = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  EXPECT_TRUE(heldByWriter);
  go.put('g');
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(files(t.dir()), (Files{{"A.Equ", "new a"}, {"B.Div", "new b"}, {"C.Opt", "old c"}}));
  EXPECT_EQ(hidden(t.dir()), Names{});
}

// ---- A set of writes is committed once

// Whatever the first commit came to, a second throws and changes nothing: a save stopped past
// its commit point is not made again by a retry of the same set.
TEST(SaveScope, ASetOfWritesIsCommittedOnce) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "the first stopped past its commit point" : "the first made");
    TempFolder t;
    layOld(t);
    int left = stopped ? 1 : 0;
    files::setRenameFault(
        [&](std::string_view name) { return name == "B.Div" && left-- > 0 ? EPERM : 0; });
    files::AtomicWrites w;
    w.add(t / "A.Equ", "new a");
    w.add(t / "B.Div", "new b");
    w.remove(t / "C.Opt");
    if (stopped) EXPECT_THROW(w.commit(), files::SaveProblem);
    else w.commit();
    files::setRenameFault({});
    const Files after = files(t.dir());
    const Names afterHidden = hidden(t.dir());
    EXPECT_THROW(w.commit(), std::logic_error);
    EXPECT_EQ(files(t.dir()), after);
    EXPECT_EQ(hidden(t.dir()), afterHidden);
    files::recoverTransactions(t.dir());
    EXPECT_EQ(files(t.dir()), (Files{{"A.Equ", "new a"}, {"B.Div", "new b"}}));
    EXPECT_EQ(hidden(t.dir()), Names{});
    files::takeNotices();
  }
}

// ---- Another save holding the folder

// A commit of another process stands half done, holding the folder: a settler leaves it, and a
// save of this process waits until it ends, then goes on; one that waits less than the commit
// takes is refused as busy, in its own words, with every file as the other left it.
TEST(SaveScope, ASaveWaitsForAnotherThatHoldsTheFolderOrIsRefusedAsBusy) {
  for (const bool waitsLongEnough : {true, false}) {
    SCOPED_TRACE(waitsLongEnough ? "waits long enough" : "waits too short");
    TempFolder t;
    layOld(t);
    files_test::PausedCommit child(t, 2, true);  // "A.Equ" renamed, "C.Opt" still to delete
    ASSERT_TRUE(child.reached());
    const Names during = hidden(t.dir());
    EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
    EXPECT_EQ(hidden(t.dir()), during);
    files::setJournalLockWait(waitsLongEnough ? 20 : 0.2);
    bool finished = false;
    std::thread letGo([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      finished = child.finish();
    });
    try {
      files::writeFileAtomic(t / "C.Opt", "a later c");
      EXPECT_TRUE(waitsLongEnough);
    } catch (const files::SaveProblem& e) {
      EXPECT_FALSE(waitsLongEnough) << e.what();
      EXPECT_NE(std::string(e.what()).find("The folder " + t.dir() +
                                           " is being saved by another program just now"),
                std::string::npos)
          << e.what();
      EXPECT_TRUE(e.standsAlone());
    }
    letGo.join();
    files::setJournalLockWait(10);
    EXPECT_TRUE(finished);
    Files expected = {{"A.Equ", "new a"}, {"B.Div", "new b"}};
    if (waitsLongEnough) expected["C.Opt"] = "a later c";
    EXPECT_EQ(files(t.dir()), expected);
    EXPECT_EQ(hidden(t.dir()), Names{});
  }
}

// ---- A journal left for the account that wrote it

// A journal of another account that may not write one of the folders it names (here the
// values folder, which only the superuser may write) lends it no rights: whoever settles the
// folder leaves it, says so, and refuses to save there meanwhile.
TEST(SaveScope, AJournalWhoseOwnerMayNotWriteAFolderItNamesIsLeftAndRefusesSaves) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to own a journal as another account";
  constexpr uid_t kOther = 40001;
  constexpr const char* kJournal = ".~journal~otherpc-0badc0de~4711~aB3dE5";
  TempFolder t;
  ::chmod(t.dir().c_str(), 0755);
  const std::string data = t / "data/", values = t / "values/";
  fs::create_directories(data);
  fs::create_directories(values);
  ::chmod(data.c_str(), 0777);
  ::chmod(values.c_str(), 0755);
  files::setFolderRole("data", data);
  files::setFolderRole("values", values);
  writeBytes(data + "P.Equ", "old p");
  writeBytes(values + "X.mv", "old mv");
  writeBytes(data + kJournal,
             "ZERB transaction journal 2\nF 4:data\nF 6:values\nH 0\nD 1 4:X.mv\nEND\n");
  ASSERT_EQ(::chown((data + kJournal).c_str(), kOther, kOther), 0);
  files::takeNotices();
  EXPECT_EQ(files::recoverTransactions(data), 0);
  EXPECT_EQ(readBytes(values + "X.mv"), "old mv");
  EXPECT_TRUE(files_test::onDisk(data + kJournal));
  const auto notices = files::takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("left for the account that wrote it"), std::string::npos) << notices[0];
  const std::string refused = told([&] { files::writeFileAtomic(data + "P.Equ", "new p"); });
  EXPECT_NE(refused.find(kJournal), std::string::npos) << refused;
  EXPECT_NE(refused.find("left for the account that wrote it"), std::string::npos) << refused;
  EXPECT_EQ(readBytes(data + "P.Equ"), "old p");
  files::setFolderRole("data", "");
  files::setFolderRole("values", "");
}

// ---- A full disk

// A disk that fills while a save writes a work copy or its journal refuses the save in its own
// words (61, naming the folder), with every file as it was and nothing left behind.
TEST(SaveScope, AFullDiskRefusesTheSaveInItsOwnWords) {
  const std::pair<const char*, const char*> failing[] = {
      {"a work copy", ".B.Div."},
      {"the journal", "..~journal~"},
  };
  for (const auto& [what, prefix] : failing) {
    SCOPED_TRACE(what);
    TempFolder t;
    layOld(t);
    const std::string p = prefix;
    files::setWorkWriteFault(
        [&](std::string_view name) { return name.substr(0, p.size()) == p ? ENOSPC : 0; });
    try {
      files::writeFilesAtomic({{t / "A.Equ", "new a"}, {t / "B.Div", "new b"}});
      ADD_FAILURE() << "saved";
    } catch (const files::SaveProblem& e) {
      EXPECT_EQ(e.number(), 61);
      EXPECT_TRUE(e.standsAlone());
      EXPECT_NE(
          std::string(e.what()).find("Nothing was saved: the disk holding " + t.dir() + " is full"),
          std::string::npos)
          << e.what();
    }
    files::setWorkWriteFault({});
    EXPECT_EQ(files(t.dir()), (Files{{"A.Equ", "old a"}, {"B.Div", "old b"}, {"C.Opt", "old c"}}));
    EXPECT_EQ(hidden(t.dir()), Names{});
  }
}

}  // namespace
