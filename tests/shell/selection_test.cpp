#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/settings.h"
#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/registry.h"
#include "platform/files/system_accounts.h"
#include "platform/files/testing.h"
#include "platform/runtime/parse.h"
#include "platform/ui/input.h"
#include "services/locks.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/selection_window.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

class Selection : public shell_test::SelectionWindowTest {
 protected:
  shell::Main& main() { return app.form<shell::Main>(); }
};

TEST_F(Selection, OpensOnTheLastPortfolioWhenItIsListedWithTheSameLetterCase) {
  start(false);
  touch("Alpha.Equ");
  touch("Beta.Equ");
  core::SaveSetting(state(), "LastPF", "beta");
  app.advance(3000);
  EXPECT_EQ(window().List1.text(), "Alpha");
  app.unload<shell::PFSelection>();
  core::SaveSetting(state(), "LastPF", "Beta");
  app.form<shell::PFSelection>().show();
  EXPECT_EQ(window().List1.text(), "Beta");
}

TEST_F(Selection, AnEmptyFolderOffersNothingToSelect) {
  start();
  ASSERT_EQ(window().List1.listCount(), 1);
  EXPECT_EQ(window().List1.List(0), "No portfolios in folder");
  ui::input::click(window().Command1[0]);
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_TRUE(app.loaded<shell::PFSelection>());
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_EQ(main().SSPanel1.caption(), "No Portfolio Selected");
  EXPECT_EQ(main().SSPanel1.foreColor(), ui::rgb(192, 0, 0));
}

TEST_F(Selection, SelectSetsFileNamesAndThePortfolioSettingsOfItsSection) {
  startWith({"My Fund.Equ"});
  writeBytes(qel(),
             "[ My Fund ]\r\nDiv1=Rebates, 0\r\nDiv3=Heading only\r\nDiv4=,0\r\nDiv5=X,YES\r\n"
             "StopLoss=7.5\r\nCGDeduct=100.5\r\nExtended=1\r\n");
  choose("My Fund");
  const core::State& s = state();
  EXPECT_EQ(s.CurrentPortfolio, "My Fund");
  EXPECT_EQ(s.EquityFileName, "My Fund.Equ");
  EXPECT_EQ(s.CashBookFileName, "My Fund.CB");
  EXPECT_EQ(s.HinFileName, "My Fund.hin");
  const std::array<std::array<std::string, 2>, 10> headings = {{{"Taxable", "1"},
                                                                {"Rebates", "0"},
                                                                {"Tax Def'rd", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "0"},
                                                                {"X", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "1"}}};
  EXPECT_EQ(s.ExtendedDividendHeadings, headings);
  EXPECT_EQ(s.ExtendedDividends, 1);
  EXPECT_EQ(s.StopLoss, 8);
  EXPECT_EQ(s.CapitalGainDiscount, rt::ccur(50.0));
  EXPECT_EQ(readBytes(qel()).substr(readBytes(qel()).find("[PFInUse]")),
            "[PFInUse]\r\nMy Fund=" + s.ThisComputerName + "\r\n");
  EXPECT_EQ(core::GetSetting(s, "LastPF"), "My Fund");
}

TEST_F(Selection, StopLossAndDiscountValues) {
  startWith({"G.Equ"});
  struct Case {
    const char* stopLoss;
    int want;
    const char* discount;
    double wantDiscount;
  } cases[] = {
      {"-10", -10, "100", 100}, {"6.5", 6, "0", 0}, {"abc", 0, "-1", 50}, {nullptr, 0, "x", 50}};
  for (const Case& c : cases) {
    writeBytes(qel(), std::string("[G]\r\n") +
                          (c.stopLoss ? std::string("StopLoss=") + c.stopLoss + "\r\n" : "") +
                          "CGDeduct=" + c.discount + "\r\n");
    state().CurrentPortfolio = "G";
    shell::CheckStopLoss(state());
    shell::CheckCGRebate(state());
    EXPECT_EQ(state().StopLoss, c.want) << (c.stopLoss ? c.stopLoss : "missing");
    EXPECT_EQ(state().CapitalGainDiscount, rt::ccur(c.wantDiscount)) << c.discount;
  }
}

TEST_F(Selection, ARefusedSelectLetsThePreviousPortfolioGoAndSelectsNothing) {
  startWith({"Growth.Equ", "Income.Equ"});
  writeBytes(qel(), "[Growth]\r\nStopLoss=-5\r\n");
  choose("Growth");
  app.form<shell::PFSelection>().show();
  writeBytes(qel(), readBytes(qel()) + "Income=OTHERPC\r\n");
  host.expectMessage(" This portfolio is currently being used by OTHERPC\r\n Try again later.");
  choose("Income");
  host.verifyDone();
  ASSERT_EQ(host.lastMessage().title, "Portfolio currently unavailable");
  const core::State& s = state();
  EXPECT_EQ(s.CurrentPortfolio, "");
  for (const std::string* name : {&s.EquityFileName, &s.DividendFileName, &s.DepositFileName,
                                  &s.PropertyFileName, &s.AdjustmentFileName})
    EXPECT_EQ(*name, "");
  EXPECT_EQ(s.OptionFileName, "Growth.Opt");
  EXPECT_EQ(s.CashBookFileName, "Growth.CB");
  EXPECT_EQ(s.HinFileName, "Growth.hin");
  EXPECT_EQ(main().SSPanel1.caption(), "No Portfolio Selected");
  EXPECT_EQ(main().SSPanel1.foreColor(), ui::rgb(192, 0, 0));
  EXPECT_TRUE(app.loaded<shell::PFSelection>());
  // Growth's lock is gone; the other computer's stays.
  const std::string qelNow = readBytes(qel());
  EXPECT_EQ(qelNow.find("Growth=" + s.ThisComputerName), std::string::npos) << qelNow;
  EXPECT_NE(qelNow.find("Income=OTHERPC"), std::string::npos) << qelNow;
}

TEST_F(Selection, ReselectingInAnotherLetterCaseKeepsTheLock) {
  startWith({"Growth.Equ", "GROWTH.Div"});
  choose("Growth");
  app.form<shell::PFSelection>().show();
  choose("GROWTH");
  EXPECT_EQ(state().CurrentPortfolio, "GROWTH");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=" + state().ThisComputerName + "\r\n");
}

TEST_F(Selection, CloseKeepsTheSelectionAndTheFontChoiceSurvivesARestart) {
  startWith({"Growth.Equ"});
  EXPECT_FALSE(main().mnuFile.enabled());
  ui::input::click(window().Command1[5]);
  EXPECT_EQ(window().Command1[5].caption(), "Increase Font Size");
  EXPECT_EQ(window().List1.font().size, 8);
  ui::input::click(window().Command1[4]);
  EXPECT_FALSE(app.loaded<shell::PFSelection>());
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_EQ(state().CurrentPortfolio, "");
  app.form<shell::PFSelection>().show();
  EXPECT_EQ(window().Command1[5].caption(), "Increase Font Size");
  EXPECT_EQ(window().List1.font().size, 8);
}

// The first copy of the program, in a process of its own: another home (its own settings, as
// another user account has), the same install and data folder. It selects Growth as a person
// would, tells the test whether it got it, and runs until it is killed.
[[noreturn]] void runFirstCopy(const std::string& config, int ready) {
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  std::filesystem::create_directories(config + "/zerb");
  scenario::TestHost host;
  ui::Application app{host};
  auto sys = shell::boot(app, {});
  app.advance(3000);
  char got = 0;
  if (auto* w = app.find<shell::PFSelection>()) {
    for (int i = 0; i < w->List1.listCount(); ++i)
      if (w->List1.List(i) == "Growth") ui::input::clickItem(w->List1, i);
    ui::input::click(w->Command1[0]);
    if (sys->state.CurrentPortfolio == "Growth") got = 'G';
  }
  (void)!::write(ready, &got, 1);
  for (;;) ::pause();
}

TEST_F(Selection, ASecondCopyOnThisComputerIsRefusedUntilTheFirstIsKilled) {
  startWith({"Growth.Equ", "Income.Equ"});
  const std::string me = state().ThisComputerName;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) runFirstCopy(home.dir() + "first-config", ready[1]);
  char got = 0;
  ASSERT_EQ(::read(ready[0], &got, 1), 1);
  ASSERT_EQ(got, 'G');
  ASSERT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=" + me + "\r\n");

  // Both copies bear this computer's name: the mark alone would let this one in.
  host.expectMessage(
      " This portfolio is currently being used by another copy of ZERB Portfolio Manager on "
      "this computer\r\n Try again later.");
  choose("Growth");
  host.verifyDone();
  EXPECT_EQ(host.lastMessage().title, "Portfolio currently unavailable");
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_TRUE(app.loaded<shell::PFSelection>());
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=" + me + "\r\n");
  choose("Income");
  EXPECT_EQ(state().CurrentPortfolio, "Income");

  ::kill(first, SIGKILL);
  int status = 0;
  ::waitpid(first, &status, 0);
  // The first copy's mark is left behind; nobody holds its lock file any more.
  app.form<shell::PFSelection>().show();
  choose("Growth");
  EXPECT_EQ(state().CurrentPortfolio, "Growth");
  EXPECT_FALSE(app.loaded<shell::PFSelection>());
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=" + me + "\r\n");
  EXPECT_TRUE(host.failures().empty());
}

// "QEL.ini" a pipe, its lock file a link, the portfolio's lock file a link: the selection
// neither waits nor makes anything where a link points; it names what is wrong and keeps the
// selection it had, and selects once the thing is gone.
TEST_F(Selection, APipeOrALinkInTheDataFolderNeitherBlocksNorRedirects) {
  ::alarm(30);  // a selection that waited on a pipe would end the test here
  const std::string outside = home.dir() + "outside/";
  std::filesystem::create_directories(outside);
  startWith({"Growth.Equ", "Income.Equ"});
  struct Case {
    const char* name;
    bool pipe;
  } cases[] = {{"QEL.ini", true}, {".QEL.INI.lock", false}, {".GROWTH.inuse", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(data() + c.name);
    if (c.pipe) {
      ASSERT_EQ(::mkfifo((data() + c.name).c_str(), 0666), 0);
    } else {
      std::filesystem::create_symlink(outside + "made", data() + c.name);
    }
    const std::string before = state().CurrentPortfolio;
    host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" +
                       std::string(c.name) + " is not an ordinary file");
    choose("Growth");
    host.verifyDone();
    EXPECT_EQ(host.lastMessage().title, "Error");
    EXPECT_EQ(state().CurrentPortfolio, before);
    EXPECT_FALSE(std::filesystem::exists(outside + "made"));
    std::filesystem::remove(data() + c.name);
    choose("Growth");
    EXPECT_EQ(state().CurrentPortfolio, "Growth");
    app.form<shell::PFSelection>().show();
    choose("Income");
    ASSERT_EQ(state().CurrentPortfolio, "Income");
    app.form<shell::PFSelection>().show();
  }
  EXPECT_TRUE(host.failures().empty());
  ::alarm(0);
}

// A pipe as "QEL.ini" at the start: the program starts and offers its portfolios.
TEST_F(Selection, AStartPassesOverAPipeAsTheSettingsFile) {
  ::alarm(30);
  std::filesystem::create_directories(data());
  ASSERT_EQ(::mkfifo(qel().c_str(), 0666), 0);
  startWith({"Growth.Equ"});
  ASSERT_TRUE(app.loaded<shell::PFSelection>());
  EXPECT_EQ(window().List1.List(0), "Growth");
  EXPECT_TRUE(host.failures().empty());
  ::alarm(0);
}

// Mounts of this test program's own (a mount namespace of its own, gone when it ends, so a
// test that fails midway leaves nothing mounted): the superuser cannot be kept out of a
// folder by its permissions, only by its file system.
bool privateMounts() {
  static const bool made = ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return made;
}

struct Mounted {
  std::string folder;
  bool ok = false;
  ~Mounted() {
    if (ok) ::umount2(folder.c_str(), MNT_DETACH);
  }
};

// The data folder on a read-only file system, then on a full one: SELECT cannot write the
// portfolio's lock, told by the file access message, and a full disk as error 61 alone; the
// program goes on with the selection it had, and selects once the folder can be written again.
TEST_F(Selection, ASelectThatCannotWriteTheLockSaysWhy) {
  if (!privateMounts()) GTEST_SKIP() << "needs the superuser's mounts";
  startWith({"Growth.Equ"});
  const std::string folder = data().substr(0, data().size() - 1);
  struct Case {
    const char* why;
    std::string message;
  } cases[] = {
      {"read-only", "There is a file access problem. Check paths in Folder Locations"},
      {"full", "There is an unexpected error - Disk full Error 61"},
  };
  for (const Case& c : cases) {
    const std::string before = state().CurrentPortfolio;
    {
      Mounted m{folder};
      if (std::string(c.why) == "read-only") {
        m.ok = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
        ASSERT_TRUE(m.ok);
        ASSERT_EQ(
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
            0);
      } else {
        m.ok = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
        ASSERT_TRUE(m.ok);
        writeBytes(data() + "Growth.Equ", "");
        std::ofstream fill(data() + "Filler.bin", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && fill.write(block.data(), block.size()); ++i) fill.flush();
      }
      host.expectMessage(c.message);
      choose("Growth");
      host.verifyDone();
      EXPECT_EQ(host.lastMessage().title, "Error") << c.why;
      EXPECT_EQ(state().CurrentPortfolio, before) << c.why;
      EXPECT_TRUE(app.loaded<shell::PFSelection>()) << c.why;
    }
    choose("Growth");
    EXPECT_EQ(state().CurrentPortfolio, "Growth") << c.why;
    EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=" + state().ThisComputerName + "\r\n");
    app.form<shell::PFSelection>().show();
  }
  EXPECT_TRUE(host.failures().empty());
}

// ---- Accounts sharing the data folder ----

constexpr gid_t kShared = 1500;  // a group both accounts belong to
constexpr uid_t kAccountA = 1501, kAccountB = 1502;

// Runs `body` in a child made account `uid` (in the shared group, with the usual umask 022)
// and answers what it tells.
std::string asAccount(uid_t uid, const std::function<std::string()>& body) {
  return files_test::toldByChild(body, files_test::Account{uid, {kShared}, 022}, 20);
}

class Accounts : public Selection {
 protected:
  // Every folder above the data folder lets the other accounts pass.
  void openTheWay() {
    for (const std::string& f : {home.dir(), home.root(), program()}) ::chmod(f.c_str(), 0755);
  }
  // In the child: what SELECT of `name` came to, the portfolio selected or the message shown.
  std::string selectAs(uid_t uid, const std::string& name) {
    return asAccount(uid, [&] {
      host.expectMessage("");
      choose(name);
      const std::size_t n = host.messages().size();
      return n > 0 ? host.messages().back().prompt : state().CurrentPortfolio;
    });
  }
};

// Account B starts first and makes "QEL.ini" (its umask would keep it to itself); account A then
// selects a portfolio. Where the folder lets A change the file (its group shares it, or A may
// replace it) A selects; where it truly cannot (a sticky folder keeps B's file to B), the
// message names "QEL.ini" and why.
TEST_F(Accounts, AnotherAccountsSettingsFileLetsThisAccountSelect) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  startWith({"Growth.Equ", "Income.Equ"});
  openTheWay();
  const std::string pc = state().ThisComputerName;
  struct Case {
    const char* what;
    mode_t folder;
    bool older;  // B's file as an older version left it: readable only by the others
    std::string told;
    std::string marks;
  } cases[] = {
      {"a setgid folder of the shared group", 02775, false, "Growth",
       "[PFInUse]\r\nIncome=" + pc + "\r\nGrowth=" + pc + "\r\n"},
      {"an older file in a folder of the shared group", 02775, true, "Growth",
       "[PFInUse]\r\nIncome=" + pc + "\r\nGrowth=" + pc + "\r\n"},
      {"a sticky folder", 01777, false,
       "There is a file access problem. Check paths in Folder Locations\r\n"
       "QEL.ini cannot be changed: it belongs to another account, and the folder lets "
       "only a file's owner replace it",
       "[PFInUse]\r\nIncome=" + pc + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(qel());
    ASSERT_EQ(::chown(data().c_str(), 0, kShared), 0);
    ASSERT_EQ(::chmod(data().c_str(), c.folder), 0);
    ASSERT_EQ(selectAs(kAccountB, "Income"), "Income");
    if (c.older) {
      ASSERT_EQ(::chmod(qel().c_str(), 0644), 0);
    }
    EXPECT_EQ(selectAs(kAccountA, "Growth"), c.told);
    EXPECT_EQ(readBytes(qel()), c.marks);
  }
}

// Another copy (of another account) holds the data folder, or only the lock of "QEL.ini" (as a
// copy that takes no folder's hold would), past the moment a change of the marks takes: SELECT
// names what is held, selects nothing, and selects once it is let go.
TEST_F(Accounts, WhatAnotherCopyHoldsIsNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another account";
  startWith({"Growth.Equ"});
  openTheWay();
  ASSERT_EQ(::chmod(data().c_str(), 0777), 0);
  enum class Held { Folder, SettingsFile, LockAlone };
  const std::string folderBusy =
      "The folder " + data() +
      " is being saved by another program just now.\r\nNothing was saved. Try again in a moment.";
  struct Case {
    const char* what;
    Held held;
    std::string told;
  } cases[] = {
      {"the folder's hold", Held::Folder, folderBusy},
      {"the settings file's lock, and with it the folder", Held::SettingsFile, folderBusy},
      {"the settings file's lock alone", Held::LockAlone, services::kSettingsBusy},
  };
  files::setJournalLockWait(0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files_test::Line ready, release;
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      ::alarm(60);
      auto wait = [&] {
        ready.put('1');
        release.get();
      };
      if (::setgid(kAccountB) == 0 && ::setuid(kAccountB) == 0) {
        if (c.held == Held::Folder) {
          files::SaveScope scope({data()});
          wait();
        } else if (c.held == Held::SettingsFile) {
          files::FileLock lock(qel());
          wait();
        } else {
          const int fd = ::open((data() + ".QEL.INI.lock").c_str(), O_RDWR | O_CREAT, 0666);
          if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) wait();
        }
      }
      ready.put('0');
      _exit(0);
    }
    ASSERT_EQ(ready.get(), '1');
    host.expectMessage(c.told);
    choose("Growth");
    host.verifyDone();
    EXPECT_EQ(host.messages().back().prompt, c.told);
    EXPECT_EQ(host.messages().back().title, "Error");
    EXPECT_EQ(state().CurrentPortfolio, "");
    EXPECT_TRUE(app.loaded<shell::PFSelection>());
    release.put('r');
    int status = 0;
    ::waitpid(holder, &status, 0);
  }
  files::setJournalLockWait(10);
  choose("Growth");
  EXPECT_EQ(state().CurrentPortfolio, "Growth");
  EXPECT_TRUE(host.failures().empty());
}

// The data folder is this account's own (755): another account may read it, but none of its lock
// files, even those an earlier copy left open to all (they are closed again by this account's
// next use), so it can hold no selection off.
TEST_F(Accounts, AnAccountThatMayOnlyReadTheFolderHoldsNoSelectionOff) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another account";
  startWith({"Growth.Equ", "Income.Equ"});
  openTheWay();
  ASSERT_EQ(::chmod(data().c_str(), 0755), 0);
  choose("Growth");
  ASSERT_EQ(state().CurrentPortfolio, "Growth");
  std::vector<std::string> lockFiles;
  for (const auto& e : std::filesystem::directory_iterator(data())) {
    const std::string n = e.path().filename().string();
    if (n[0] == '.' && (n.ends_with(".lock") || n.ends_with(".inuse"))) lockFiles.push_back(n);
  }
  ASSERT_EQ(lockFiles.size(), 3u);  // the folder's hold, "QEL.ini"'s lock, Growth in use
  for (const std::string& n : lockFiles) ASSERT_EQ(::chmod((data() + n).c_str(), 0666), 0);
  app.form<shell::PFSelection>().show();
  choose("Income");
  app.form<shell::PFSelection>().show();
  choose("Growth");
  ASSERT_EQ(state().CurrentPortfolio, "Growth");
  files_test::Line ready, release;
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::alarm(60);
    // Another program: it keeps none of this copy's open files (nor the locks on them).
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != ready.fd[1] && fd != release.fd[0]) ::close(fd);
    std::string held = "x";
    if (::setgroups(0, nullptr) == 0 && ::setgid(kAccountB) == 0 && ::setuid(kAccountB) == 0) {
      held.clear();
      for (const auto& e : std::filesystem::directory_iterator(data())) {
        const std::string n = e.path().filename().string();
        if (n[0] != '.') continue;
        int fd = ::open(e.path().c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) fd = ::open(e.path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) held += "h";  // kept open
      }
    }
    ready.put(held.empty() ? '0' : '1');
    release.get();
    _exit(0);
  }
  EXPECT_EQ(ready.get(), '0') << "the other account holds a lock";
  files::setJournalLockWait(0.2);
  app.form<shell::PFSelection>().show();
  choose("Income");
  EXPECT_EQ(state().CurrentPortfolio, "Income");
  app.form<shell::PFSelection>().show();
  choose("Growth");
  EXPECT_EQ(state().CurrentPortfolio, "Growth");
  files::setJournalLockWait(10);
  release.put('r');
  ::waitpid(reader, nullptr, 0);
  for (const std::string& n : lockFiles) {
    struct stat st {};
    ASSERT_EQ(::stat((data() + n).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << n;
  }
  EXPECT_TRUE(host.failures().empty());
}

// The data folder belongs to an account outside the group that may write it: whichever of its
// owner and a member of the group selected first, each selects, in turn, and its portfolio is
// marked in use.
TEST_F(Accounts, TheFolderOwnerAndAMemberOfItsGroupSelectInTurn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kOwner = 1504;  // of no group of the folder
  startWith({"Growth.Equ", "Income.Equ"});
  openTheWay();
  struct Case {
    const char* what;
    mode_t folder;
    uid_t first, second;
  } cases[] = {
      {"0775, the owner first", 0775, kOwner, kAccountA},
      {"0775, a member first", 0775, kAccountA, kOwner},
      {"setgid 2775, a member first", 02775, kAccountA, kOwner},
  };
  auto selectBy = [&](uid_t uid, const std::string& name) {
    const std::vector<gid_t> groups = uid == kOwner ? std::vector<gid_t>{}
                                                    : std::vector<gid_t>{kShared};
    return files_test::toldByChild(
        [&] {
          host.expectMessage("");
          choose(name);
          const std::size_t n = host.messages().size();
          return n > 0 ? host.messages().back().prompt : state().CurrentPortfolio;
        },
        files_test::Account{uid, groups, 022}, 20);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(data()))
      if (e.path().filename().string()[0] == '.') std::filesystem::remove(e.path());
    std::filesystem::remove(qel());
    ASSERT_EQ(::chown(data().c_str(), kOwner, kShared), 0);
    ASSERT_EQ(::chmod(data().c_str(), c.folder), 0);
    for (const uid_t uid : {c.first, c.second, c.first, c.second}) {
      const std::string name = uid == kOwner ? "Income" : "Growth";
      EXPECT_EQ(selectBy(uid, name), name) << uid;
    }
  }
}

// Accounts of the system's own lists select in turn in a data folder that its group may write,
// without the setgid bit, its owner outside the group: the owner, a member whose own group is
// the group, and a member whose own group is the owner's. Each selects whatever the others made
// before it ("QEL.ini", the marks in use, the lock files), and an account of the owner's own
// group that may only read the folder writes none of its files.
TEST_F(Accounts, AccountsOfTheSystemsListsSelectInTurnWhereTheirGroupMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  files_test::SystemAccounts made;
  const gid_t group = made.group("g"), ownersGroup = made.group("go");
  const uid_t owner = made.user("o", ownersGroup), member = made.user("a", group),
              ownersMember = made.user("b", ownersGroup, {group}),
              reader = made.user("r", ownersGroup);
  startWith({"Growth.Equ", "Income.Equ"});
  openTheWay();
  for (const mode_t folder : {0770, 0775}) {
    SCOPED_TRACE(folder);
    for (const auto& e : std::filesystem::directory_iterator(data()))
      if (e.path().filename().string()[0] == '.') std::filesystem::remove(e.path());
    std::filesystem::remove(qel());
    ASSERT_EQ(::chown(data().c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(data().c_str(), folder), 0);
    const uid_t turns[] = {owner, member, ownersMember, member, owner, ownersMember};
    for (std::size_t turn = 0; turn < std::size(turns); ++turn) {
      const std::string name = turn % 2 ? "Growth" : "Income";
      EXPECT_EQ(files_test::toldByChild(
                    [&] {
                      host.expectMessage("");
                      choose(name);
                      const std::size_t n = host.messages().size();
                      return n > 0 ? host.messages().back().prompt : state().CurrentPortfolio;
                    },
                    files_test::SystemAccounts::as(turns[turn], 022), 20),
                name)
          << "turn " << turn;
      EXPECT_EQ(files_test::toldByChild(
                    [&] {
                      if (::access(data().c_str(), X_OK) != 0) return std::string("shut");
                      std::string written;
                      for (const auto& e : std::filesystem::directory_iterator(data())) {
                        const int fd = ::open(e.path().c_str(), O_WRONLY | O_NONBLOCK);
                        if (fd >= 0) written += e.path().filename().string() + " ";
                        if (fd >= 0) ::close(fd);
                      }
                      return written;
                    },
                    files_test::SystemAccounts::as(reader, 022)),
                folder == 0775 ? "" : "shut")
          << "turn " << turn;
    }
  }
}

}  // namespace
