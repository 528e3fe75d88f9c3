// The folder's hold: one order for every process (folders by name, then a file's lock), a
// nested hold let go never lets go of an outer one, a process waiting for one folder keeps no
// other waiting, and a lock file that cannot be used never lets a save through unlocked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/commit_child.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/profile.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"

namespace {

namespace fs = std::filesystem;
using files_test::Account;
using files_test::ChildAtWork;
using files_test::Line;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::toldByChild;
using files_test::writeBytes;

constexpr uid_t kOther = 40011;
constexpr uid_t kThird = 40012;

// Waits for a character on the line for at most `ms` milliseconds: false when none came.
bool gotWithin(const Line& line, int ms) {
  pollfd p{line.fd[0], POLLIN, 0};
  return ::poll(&p, 1, ms) == 1 && line.get() != '?';
}

// What another process's save into `folder` answers while this process holds what it holds.
std::string anotherSaveInto(const std::string& folder) {
  return toldByChild([&] {
    files::setJournalLockWait(0.2);
    files::writeFileAtomic(folder + "Other.Equ", "other");
    return std::string("saved");
  });
}

// ---- Nested holds

// A hold taken again inside a held scope (a scope, a file's lock, a save of one file, a commit
// of two, the folder spelt through a link) and let go keeps the folder held for the outer
// scope: another process's save waits for the outer one, then goes through.
TEST(Hold, AnInnerHoldLetGoKeepsTheOuterScopesFolderHeld) {
  const std::pair<const char*, std::function<void(const TempFolder&)>> inner[] = {
      {"a scope", [](const TempFolder& t) { files::SaveScope again({t.dir()}); }},
      {"a file's lock", [](const TempFolder& t) { files::FileLock lock(t / "QEL.ini"); }},
      {"a save of one file", [](const TempFolder& t) { files::writeFileAtomic(t / "A.Equ", "a"); }},
      {"a commit of two",
       [](const TempFolder& t) {
         files::writeFilesAtomic({{t / "A.Equ", "a"}, {t / "B.Div", "b"}});
       }},
      {"the folder by another spelling",
       [](const TempFolder& t) {
         if (!fs::is_symlink(t / "Link")) fs::create_directory_symlink(t.dir(), t / "Link");
         files::SaveScope again({t / "Link/"});
       }},
  };
  for (const auto& [what, take] : inner) {
    SCOPED_TRACE(what);
    TempFolder t;
    {
      files::SaveScope outer({t.dir()});
      take(t);
      take(t);
      EXPECT_EQ(anotherSaveInto(t.dir()).substr(0, 9), "error 70:");
    }
    EXPECT_EQ(anotherSaveInto(t.dir()), "saved");
  }
}

// ---- One order

// Two processes each hold one folder of two and then want the other: given in opposite orders,
// both are taken by name, so one waits for the other, never both for each other.
TEST(Hold, TwoProcessesOverTwoFoldersTakeThemInTheOrderOfTheirNames) {
  TempFolder t;
  const std::string a = t / "A/", b = t / "B/";
  fs::create_directory(a);
  fs::create_directory(b);
  Line toFirst, toSecond;
  auto save = [&](std::vector<std::string> folders, const Line& mine, const Line& theirs) {
    return [&, folders, mine = &mine, theirs = &theirs] {
      bool first = true;
      // Standing in the first folder until the other stands in its own (or a second passes).
      files::setHoldHook([&](std::string_view) {
        if (!std::exchange(first, false)) return;
        mine->put('x');
        gotWithin(*theirs, 1000);
      });
      files::setJournalLockWait(5);
      files::SaveScope scope(folders);
      return std::string("held");
    };
  };
  ChildAtWork second(save({a, b}, toSecond, toFirst), std::nullopt, 20);
  ChildAtWork first(save({b, a}, toFirst, toSecond), std::nullopt, 20);
  EXPECT_EQ(first.told(), "held");
  EXPECT_EQ(second.told(), "held");
}

// A save over the folders "A" and "B" killed past its commit point leaves a journal in each. A
// save into one of them settles its journal, which needs the other folder, while another
// process holds that other folder and then wants the first (its save over both, or its own
// settling from there). Each stands in its first folder until the other stands in its own;
// neither then waits out the other (a wait of a few seconds would refuse it as busy): both save,
// whichever folder the killed save began with, and the killed save is finished.
TEST(Hold, ASettleAndASaveOfTwoFoldersFinishInEitherOrder) {
  const struct {
    const char* what;
    bool killedBeganWithB;
    const char* settlerIn;
    std::vector<const char*> otherInto;
  } cases[] = {
      {"a settle in B, a save over A and B", false, "B/", {"A/", "B/"}},
      {"a settle in B, a save over A and B, the killed save begun in B", true, "B/", {"A/", "B/"}},
      {"a settle in A, a settle in B", false, "A/", {"B/"}},
      {"a settle in A, a settle in B, the killed save begun in B", true, "A/", {"B/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    const std::string a = t / "A/", b = t / "B/";
    fs::create_directory(a);
    fs::create_directory(b);
    files::setFolderRole("data", a);
    files::setFolderRole("values", b);
    writeBytes(a + "P.Equ", "old p");
    writeBytes(b + "X.mv", "old x");
    const pid_t killed = ::fork();
    if (killed == 0) {
      files::setCommitHook([](std::size_t step) {
        if (step == 1) ::raise(SIGKILL);
      });
      files::AtomicWrites w;
      if (c.killedBeganWithB) w.add(b + "X.mv", "new x");
      w.add(a + "P.Equ", "new p");
      if (!c.killedBeganWithB) w.add(b + "X.mv", "new x");
      w.commit();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Line toSettler, toOther;
    auto standFirst = [](const Line& mine, const Line& theirs) {
      return [&mine, &theirs, first = true](std::string_view) mutable {
        if (!std::exchange(first, false)) return;
        mine.put('x');
        gotWithin(theirs, 2000);
      };
    };
    ChildAtWork other(
        [&] {
          files::setHoldHook(standFirst(toSettler, toOther));
          files::setJournalLockWait(3);
          std::vector<files::FileBytes> batch;
          for (const char* folder : c.otherInto)
            batch.push_back({t / (std::string(folder) + "Other.Equ"), "other"});
          files::writeFilesAtomic(batch);
          return std::string("saved");
        },
        std::nullopt, 20);
    ChildAtWork settler(
        [&] {
          files::setHoldHook(standFirst(toOther, toSettler));
          files::setJournalLockWait(3);
          files::writeFileAtomic(t / (std::string(c.settlerIn) + "Mine.Equ"), "mine");
          return std::string("saved");
        },
        std::nullopt, 20);
    EXPECT_EQ(settler.told(), "saved");
    EXPECT_EQ(other.told(), "saved");
    EXPECT_EQ(readBytes(a + "P.Equ"), "new p");
    EXPECT_EQ(readBytes(b + "X.mv"), "new x");
    EXPECT_EQ(files_test::hidden(a), std::vector<std::string>{});
    EXPECT_EQ(files_test::hidden(b), std::vector<std::string>{});
  }
}

// One process holds the folder and then takes the settings file's lock (a duplicate's save),
// the other takes the settings file's lock and then saves the file (a portfolio's mark): the
// file's lock takes its folder's hold first, so both finish, one after the other, and the file
// holds both their entries.
TEST(Hold, AFolderHoldThenAFileLockAndAFileLockThenASaveBothFinish) {
  TempFolder t;
  Line held, locked;
  ChildAtWork second(
      [&] {
        files::setJournalLockWait(5);
        (void)held.get();
        files::FileLock lock(t / "QEL.ini");
        locked.put('x');
        files::ProfileFile(t / "QEL.ini").set("S", "two", "2");
        return std::string("saved");
      },
      std::nullopt, 20);
  ChildAtWork first(
      [&] {
        files::setJournalLockWait(5);
        files::SaveScope scope({t.dir()});
        held.put('x');
        gotWithin(locked, 1000);  // the other's lock, were it taken before the folder's hold
        files::FileLock lock(t / "QEL.ini");
        files::ProfileFile(t / "QEL.ini").set("S", "one", "1");
        return std::string("saved");
      },
      std::nullopt, 20);
  EXPECT_EQ(first.told(), "saved");
  EXPECT_EQ(second.told(), "saved");
  EXPECT_EQ(readBytes(t / "QEL.ini"), "[S]\r\none=1\r\ntwo=2\r\n");
}

// ---- Waiting

// A thread that waits for a folder another process holds keeps no other thread of the process
// from taking a free folder meanwhile; it goes on once the other process lets go.
TEST(Hold, AHoldThatWaitsKeepsNoOtherFolderWaiting) {
  TempFolder x, y;
  Line holding, release;
  const pid_t holder = ::fork();
  if (holder == 0) {
    files::SaveScope scope({x.dir()});
    holding.put('x');
    (void)release.get();
    ::_exit(0);
  }
  ASSERT_EQ(holding.get(), 'x');
  files::setJournalLockWait(5);
  std::atomic<bool> waiterDone{false};
  std::string waiter;
  std::thread t([&] {
    try {
      files::SaveScope scope({x.dir()});
      waiter = "held";
    } catch (const files::SaveProblem& e) {
      waiter = e.what();
    }
    waiterDone = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  { files::SaveScope other({y.dir()}); }
  EXPECT_FALSE(waiterDone) << "the free folder was taken only once the waiter gave up";
  release.put('g');
  t.join();
  EXPECT_EQ(waiter, "held");
  int status = 0;
  ::waitpid(holder, &status, 0);
}

// ---- A lock file that cannot be used

enum class Form { Folder, OtherAccounts, Link, DanglingLink, Fifo, Device };

void plant(Form form, const std::string& path, const TempFolder& outside) {
  switch (form) {
    case Form::Folder: fs::create_directory(path); break;
    case Form::OtherAccounts:
      writeBytes(path, "");
      ASSERT_EQ(::chown(path.c_str(), kOther, kOther), 0);
      ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
      break;
    case Form::Link:
      writeBytes(outside / "target", "kept");
      fs::create_symlink(outside / "target", path);
      break;
    case Form::DanglingLink: fs::create_symlink(outside / "made", path); break;
    case Form::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
    case Form::Device: ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0); break;
  }
}

// The folder's journal lock and the settings file's lock planted in every form that cannot be
// locked: every save there is refused, naming the lock file, and changes nothing (nothing is
// made through a link); a read goes on; so does a save into a folder where the lock file is
// fine. The saves run as a third account in a folder every account may write.
TEST(Hold, EveryFormOfALockFileThatCannotBeUsedRefusesTheSaveByName) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as several accounts";
  const struct {
    Form form;
    const char* what;
  } forms[] = {
      {Form::Folder, "a folder"}, {Form::OtherAccounts, "another account's file of mode 600"},
      {Form::Link, "a link"},     {Form::DanglingLink, "a link to nothing"},
      {Form::Fifo, "a pipe"},     {Form::Device, "a device"},
  };
  const struct {
    const char* lockFile;
    std::function<void(const TempFolder&)> save;
  } locks[] = {
      {".journal.lock", [](const TempFolder& t) { files::writeFileAtomic(t / "A.Equ", "new"); }},
      {".journal.lock",
       [](const TempFolder& t) {
         files::writeFilesAtomic({{t / "A.Equ", "new"}, {t / "QEL.ini", "new"}});
       }},
      {".journal.lock", [](const TempFolder& t) { files::SaveScope scope({t / "A.Equ"}); }},
      {".QEL.INI.lock",
       [](const TempFolder& t) { files::ProfileFile(t / "QEL.ini").set("S", "k", "v"); }},

  };
  for (const auto& [form, what] : forms) {
    for (const auto& [lockFile, save] : locks) {
      SCOPED_TRACE(std::string(what) + " as " + lockFile);
      TempFolder t, outside;
      ::chmod(t.dir().c_str(), 0777);
      ::chmod(outside.dir().c_str(), 0777);
      writeBytes(t / "A.Equ", "old");
      writeBytes(t / "QEL.ini", "[S]\r\n");
      ::chmod((t / "A.Equ").c_str(), 0666);
      ::chmod((t / "QEL.ini").c_str(), 0666);
      plant(form, t / lockFile, outside);
      const std::string told = toldByChild(
          [&] {
            save(t);
            return std::string("saved");
          },
          Account{kThird, {}, std::nullopt});
      EXPECT_EQ(told.substr(0, 9), "error 75:") << told;
      EXPECT_NE(told.find(lockFile), std::string::npos) << told;
      EXPECT_EQ(readBytes(t / "A.Equ"), "old");
      EXPECT_EQ(readBytes(t / "QEL.ini"), "[S]\r\n");
      EXPECT_FALSE(files_test::onDisk(outside / "made"));
      EXPECT_EQ(toldByChild([&] { return files::readFile(t / "A.Equ"); },
                            Account{kThird, {}, std::nullopt}),
                "old");
    }
  }
}

// A folder this account may only read is read, its lock file neither made nor asked for; a save
// there fails on its own cause, as one into a missing folder does (76).
TEST(Hold, AFolderOnlyReadIsNotRefusedForItsLock) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another account";
  TempFolder t;
  writeBytes(t / "A.Equ", "old");
  ::chmod(t.dir().c_str(), 0755);
  EXPECT_EQ(toldByChild(
                [&] {
                  files::SaveScope scope({t / "A.Equ"});
                  files::recoverTransactions(t.dir());
                  return files::readFile(t / "A.Equ");
                },
                Account{kThird, {}, std::nullopt}),
            "old");
  const std::string save = toldByChild(
      [&] {
        files::writeFileAtomic(t / "A.Equ", "new");
        return std::string("saved");
      },
      Account{kThird, {}, std::nullopt});
  EXPECT_EQ(save.substr(0, 6), "error ") << save;
  EXPECT_EQ(save.find(".journal.lock"), std::string::npos) << save;
  EXPECT_EQ(toldByChild([&] {
              files::writeFileAtomic(t / "Missing/A.Equ", "new");
              return std::string("saved");
            }).substr(0, 9),
            "error 76:");
  EXPECT_FALSE(files_test::onDisk(t / ".journal.lock"));
}

}  // namespace
