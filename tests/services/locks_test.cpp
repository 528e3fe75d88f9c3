#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "platform/files/child_told.h"
#include "platform/files/lock.h"

#include "core/core_test_support.h"
#include "core/state.h"
#include "platform/files/registry.h"
#include "platform/files/safe_open.h"
#include "platform/runtime/error.h"
#include "services/locks.h"

namespace {

using core_test::readBytes;
using core_test::writeBytes;

class Locks : public ::testing::Test {
 protected:
  core_test::TempHome home;
  core::State state;
  void SetUp() override {
    state.PortfolioDataFolder = home.dir() + "data/";
    std::filesystem::create_directories(state.PortfolioDataFolder);
    state.ThisComputerName = "PC1";
  }
  std::string qel() const { return state.PortfolioDataFolder + "QEL.ini"; }
};

TEST_F(Locks, FreeEmptyOwnAndOthersEntries) {
  EXPECT_FALSE(services::LockPortfolio(state, "Growth"));
  EXPECT_EQ(state.LockHolder, "");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=PC1\r\n");
  EXPECT_FALSE(services::LockPortfolio(state, "GROWTH "));  // the same entry, already ours
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=PC1\r\n");

  writeBytes(qel(), "[PFInUse]\r\nA=\r\nB=unknown\r\nC= OTHER \r\nD=pc1\r\n");
  EXPECT_FALSE(services::LockPortfolio(state, "A"));
  EXPECT_FALSE(services::LockPortfolio(state, "B"));
  EXPECT_TRUE(services::LockPortfolio(state, "C"));
  EXPECT_EQ(state.LockHolder, "OTHER");
  EXPECT_TRUE(services::LockPortfolio(state, "D"));  // names compare with letter case
  EXPECT_EQ(state.LockHolder, "pc1");
  services::UnlockPortfolio(state, "C");
  services::UnlockPortfolio(state, "A");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nB=PC1\r\nC= OTHER \r\nD=pc1\r\n");
}

TEST_F(Locks, PortfolioNamesWithBlanksBracketsAndLongComputerNames) {
  state.ThisComputerName = std::string(59, 'W');  // the longest name a settings read returns
  EXPECT_FALSE(services::LockPortfolio(state, "My Fund"));
  EXPECT_FALSE(services::LockPortfolio(state, "Fund [2]"));
  EXPECT_FALSE(services::LockPortfolio(state, "My Fund"));
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nMy Fund=" + state.ThisComputerName +
                                  "\r\nFund [2]=" + state.ThisComputerName + "\r\n");
  services::ReleaseMyLocks(state);
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");
}

TEST_F(Locks, ReleaseTakesEveryEntryOfThisComputerAndNoOther) {
  std::string file =
      "[Growth]\r\nStopLoss=5\r\n[PFInUse]\r\nA=PC1\r\nB=PC10\r\nC [x]=PC1\r\nD=OTHER\r\n";
  for (int i = 0; i < 60; ++i) file += "P" + std::to_string(i) + "=PC1\r\n";
  file += "[Other]\r\nA=PC1\r\n";
  writeBytes(qel(), file);
  int between = 0;
  services::ReleaseMyLocks(state, [&] { ++between; });
  EXPECT_EQ(between, 62);
  EXPECT_EQ(readBytes(qel()),
            "[Growth]\r\nStopLoss=5\r\n[PFInUse]\r\nB=PC10\r\nD=OTHER\r\n[Other]\r\nA=PC1\r\n");
}

TEST_F(Locks, NoFileNoLocksAndRemovalOfAll) {
  services::ReleaseMyLocks(state);
  EXPECT_TRUE(services::LockSectionLines(state).empty());
  writeBytes(qel(), "[X]\r\nk=v\r\n [PFInUse] \r\nA=PC1\r\nB=OTHER\r\n");
  EXPECT_EQ(services::LockSectionLines(state),
            (std::vector<std::string>{" [PFInUse] ", "A=PC1", "B=OTHER"}));
  services::RemoveAllLocks(state);
  EXPECT_EQ(readBytes(qel()), "[X]\r\nk=v\r\n");
}

TEST_F(Locks, AMarkThatCannotBeWrittenIsNeverTakenForALock) {
  state.PortfolioDataFolder = home.dir() + "missing/";
  EXPECT_THROW(services::LockPortfolio(state, "Growth"), rt::Error);
  state.PortfolioDataFolder = home.dir() + "data/";
  EXPECT_THROW(services::LockPortfolio(state, "A=B"), rt::Error);  // a key may not hold "="
}

TEST_F(Locks, ComputerIdIsKeptInTheRegistrySettings) {
  // The host name comes first; the kept id is what later runs reuse when there is none.
  const std::string name = services::ThisComputer(state);
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 59u);
}

// A computer without a name of its own goes by the id kept in the registry settings. The id is
// a name like any other whatever it reads; one with nothing in it, or one longer than a
// settings read gives back (its own mark would read as another computer's and never be taken
// back), is as none: a new id is made and kept.
TEST_F(Locks, TheKeptIdServesAsStoredOrAsNone) {
  struct Case {
    std::string stored;
    bool kept;
  };
  const Case cases[] = {
      {"abc", true},
      {"1E400", true},
      {std::string(59, 'L'), true},
      {"", false},
      {"   ", false},
      {std::string(60, 'L'), false},
      {std::string(300, 'L'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.stored + "\"");
    files::saveSetting(state.RegAppName, state.RegSection, "CompID", c.stored);
    const std::string name = services::ThisComputer(state, "");
    const std::string kept = files::getSetting(state.RegAppName, state.RegSection, "CompID");
    if (c.kept) {
      EXPECT_EQ(name, c.stored);
    } else {
      EXPECT_EQ(name.rfind("ZB", 0), 0u) << name;
      EXPECT_EQ(kept, name);
    }
    // The name's own mark is taken back at the release.
    state.ThisComputerName = name;
    std::filesystem::remove(qel());
    EXPECT_FALSE(services::LockPortfolio(state, "Growth"));
    services::UnlockPortfolio(state, "Growth");
    EXPECT_TRUE(services::LockSectionLines(state).size() <= 1u)
        << (std::filesystem::exists(qel()) ? readBytes(qel()) : std::string());
  }
}

}  // namespace

namespace {

// Another computer takes the file lock, finds the portfolio free and marks it; a lock tried
// meanwhile waits for it and sees the other mark instead of writing its own.
TEST_F(Locks, TheReadCheckWriteHoldsTheFileLock) {
  writeBytes(qel(), "[PFInUse]\r\n");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      files::FileLock guard(qel());
      char c = 1;
      (void)!write(ready[1], &c, 1);
      usleep(300000);
      core::State other = state;
      other.ThisComputerName = "PC2";
      services::LockPortfolio(other, "Growth");
    }
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_TRUE(services::LockPortfolio(state, "Growth"));
  EXPECT_EQ(state.LockHolder, "PC2");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=PC2\r\n");
}

}  // namespace

namespace {

// The lock object of one piece of work: what the file holds after the work, for a portfolio
// free, held here before, or held by another computer, when the work ends, keeps its lock or
// drops the portfolio.
TEST_F(Locks, ALockObjectGivesBackOnlyWhatItTook) {
  enum class End { Goes, Keep, Drop };
  struct Case {
    const char* before;  // the file before the work ("" none)
    End end;
    bool refused;
    const char* after;
  } cases[] = {
      {"", End::Goes, false, "[PFInUse]\r\n"},
      {"", End::Keep, false, "[PFInUse]\r\ngrowth=PC1\r\n"},
      {"[PFInUse]\r\nGrowth=PC1\r\n", End::Goes, false, "[PFInUse]\r\nGrowth=PC1\r\n"},
      {"[PFInUse]\r\nGrowth=PC1\r\n", End::Drop, false, "[PFInUse]\r\n"},
      {"[PFInUse]\r\nGrowth=PC2\r\n", End::Goes, true, "[PFInUse]\r\nGrowth=PC2\r\n"},
      {"[PFInUse]\r\nGrowth=PC2\r\n", End::Drop, true, "[PFInUse]\r\nGrowth=PC2\r\n"},
  };
  for (const Case& c : cases) {
    writeBytes(qel(), c.before);
    {
      services::PortfolioLock lock(state, "growth");
      EXPECT_EQ(lock.refused(), c.refused) << c.before;
      EXPECT_EQ(lock.held(), !c.refused) << c.before;
      EXPECT_EQ(lock.holder(), c.refused ? "PC2" : "") << c.before;
      if (c.end == End::Keep) lock.keep();
      if (c.end == End::Drop) lock.drop();
    }
    EXPECT_EQ(readBytes(qel()), c.after) << c.before;
  }
}

// A lock handed on (from the destination picker to the move) is given back once, by its last
// owner.
TEST_F(Locks, AMovedLockIsGivenBackByItsLastOwner) {
  services::PortfolioLock outer;
  {
    services::PortfolioLock taken(state, "Income");
    outer = std::move(taken);
  }
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nIncome=PC1\r\n");
  outer.release();
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");
  EXPECT_FALSE(outer.held());
}

}  // namespace

namespace {

// Another copy of the program on this computer (same computer name, another process) holds
// the portfolio: this copy is refused, leaves that copy's mark alone whatever it releases,
// and takes the portfolio over the moment that copy is killed outright.
TEST_F(Locks, AnotherCopyOnThisComputerHoldsThePortfolioUntilItEnds) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    core::State other = state;
    const bool refused = services::LockPortfolio(other, "Growth");
    char c = refused ? 0 : 1;
    (void)!write(ready[1], &c, 1);
    for (;;) pause();
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  const std::string held = "[PFInUse]\r\nGrowth=PC1\r\n";
  ASSERT_EQ(readBytes(qel()), held);

  EXPECT_TRUE(services::LockPortfolio(state, "Growth"));
  EXPECT_EQ(state.LockHolder, "another copy of ZERB Portfolio Manager on this computer");
  {
    services::PortfolioLock lock(state, "GROWTH ");
    EXPECT_TRUE(lock.refused());
    EXPECT_TRUE(lock.refusedHere());
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.holder(), services::kAnotherCopy);
  }
  services::UnlockPortfolio(state, "Growth");
  services::ReleaseMyLocks(state);
  services::ClearLeftLocks(state);
  EXPECT_EQ(readBytes(qel()), held);

  ::kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_FALSE(services::LockPortfolio(state, "Growth"));
  EXPECT_EQ(state.LockHolder, "");
  EXPECT_EQ(readBytes(qel()), held);

  // Taken over, the portfolio is this copy's: a third copy is refused in turn.
  const pid_t third = fork();
  ASSERT_GE(third, 0);
  if (third == 0) {
    core::State other = state;
    const bool refused = services::LockPortfolio(other, "Growth");
    _exit(refused && other.LockHolder == services::kAnotherCopy ? 7 : 1);
  }
  waitpid(third, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
  services::ClearLeftLocks(state);
  EXPECT_EQ(readBytes(qel()), held);
  services::UnlockPortfolio(state, "Growth");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n");
}

// What a restore leaves of the lock marks: those of this computer that no running copy holds
// go, and the section with them when nothing else is left in it.
TEST_F(Locks, LeftMarksOfThisComputerAreCleared) {
  ASSERT_FALSE(services::LockPortfolio(state, "Held"));
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"[PFInUse]\r\nA=PC1\r\nB=PC2\r\n", "[PFInUse]\r\nB=PC2\r\n"},
      {"[G]\r\nx=1\r\n[PFInUse]\r\nA=PC1\r\nC=\r\nD=unknown\r\n", "[G]\r\nx=1\r\n"},
      {"[PFInUse]\r\nHeld=PC1\r\nA= PC1 \r\n", "[PFInUse]\r\nHeld=PC1\r\n"},
      {"[PFInUse]\r\nA=PC10\r\n[X]\r\nA=PC1\r\n", "[PFInUse]\r\nA=PC10\r\n[X]\r\nA=PC1\r\n"},
      {"[X]\r\nk=v\r\n", "[X]\r\nk=v\r\n"},
  };
  for (const Case& c : cases) {
    writeBytes(qel(), c.before);
    services::ClearLeftLocks(state);
    EXPECT_EQ(readBytes(qel()), c.after) << c.before;
  }
  services::UnlockPortfolio(state, "Held");
}

// A restored settings file: the backup's bytes less its lock sections, with the lock section
// of the data folder's file as it is now at the end.
TEST(RestoredSettings, KeepTheLocksOfThisMomentAndNoneOfTheBackups) {
  struct Case {
    const char* backup;
    const char* now;
    const char* restored;
  } cases[] = {
      {"[PFInUse]\r\nSmith=OLDPC\r\n[Smith]\r\nDiv0=Franked,1\r\n",
       "[Smith]\r\nDiv0=Taxable,1\r\n[PFInUse]\r\nSmith=PC1\r\nNew=PC2\r\n",
       "[Smith]\r\nDiv0=Franked,1\r\n[PFInUse]\r\nSmith=PC1\r\nNew=PC2\r\n"},
      // Every instance of the section goes, whatever its spelling; other lines keep their
      // bytes, line breaks and all.
      {"[A]\nk=v\n [pfinuse] \nX=OLD\n[B]\r\nz=1\r\n[PFInUse]\rY=OLD\r", "",
       "[A]\nk=v\n[B]\r\nz=1\r\n"},
      {"[A]\r\nk=v", "[PFInUse]\r\nG=PC2", "[A]\r\nk=v\r\n[PFInUse]\r\nG=PC2\r\n"},
      {"", "[X]\r\n[PFInUse]\r\nG=PC1\r\n[Y]\r\n", "[PFInUse]\r\nG=PC1\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(services::WithLocksOf(c.backup, c.now), c.restored) << c.backup;
}

}  // namespace

namespace {

using files_test::toldByChild;

// What each lock call leaves, run in a child of another user account (uid and gid 65534) that
// an alarm ends if it waits: "kept" when the mark is still in the file, "gone" when it was
// removed, the error thrown, or "hung".
struct Outcome {
  std::string unlock, release, clear, lock;
  bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Outcome& x) {
  return o << "{" << x.unlock << ", " << x.release << ", " << x.clear << ", " << x.lock << "}";
}

class DoubtfulLocks : public Locks {
 protected:
  static constexpr uid_t kOther = 65534;
  void SetUp() override {
    Locks::SetUp();
    // The other account reaches the data folder and may write "QEL.ini" and make its lock.
    for (std::string f = state.PortfolioDataFolder; f.size() > 1;
         f = f.substr(0, f.rfind('/', f.size() - 2) + 1)) {
      std::filesystem::permissions(f, std::filesystem::perms::all,
                                   std::filesystem::perm_options::add);
      if (f == home.dir()) break;
    }
  }
  std::string marks() const { return "[PFInUse]\r\nGrowth=PC1\r\nOther=PC2\r\n"; }
  // Lays the marks afresh, then runs `call` as the other account and tells what became of
  // this computer's mark of "Growth".
  std::string asOtherAccount(const std::function<void(core::State&)>& call, bool network) {
    writeBytes(qel(), marks());
    ::chmod(qel().c_str(), 0666);
    return toldByChild([&] {
      if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) return std::string("no other account");
      files::imitateNetworkLocks(network);
      core::State other = state;
      call(other);
      return std::string(readBytes(qel()) == marks() ? "kept" : "gone");
    });
  }
  Outcome outcome(bool network) {
    return {asOtherAccount([](core::State& s) { services::UnlockPortfolio(s, "Growth"); }, network),
            asOtherAccount([](core::State& s) { services::ReleaseMyLocks(s); }, network),
            asOtherAccount([](core::State& s) { services::ClearLeftLocks(s); }, network),
            asOtherAccount(
                [](core::State& s) {
                  if (services::LockPortfolio(s, "Growth")) throw rt::Error(0, "refused");
                },
                network)};
  }
};

// A mark of this computer whose lock file the other account cannot open or lock may belong to
// a copy that still runs (another account's): it stays, and the portfolio is not taken. Only
// a lock file that nobody holds frees the mark, on a local disk as over NFS (the seam).
TEST_F(DoubtfulLocks, ALockFileInDoubtCountsAsHeld) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another account";
  const std::string lockFile = services::PortfolioLockFile(state, "Growth");
  const std::string qelLock = state.PortfolioDataFolder + ".QEL.INI.lock";
  // The lock file cannot be opened: named, with its folder, and why.
  const std::string cannotOpen =
      "error 75: the lock file \".GROWTH.inuse\" in " + state.PortfolioDataFolder +
      " cannot be used (it is a file of another account that this account may not open)";
  const std::string cannotLock =
      "error 75: Path/File access error";  // the share refuses the lock (EBADF)
  struct Case {
    const char* what;
    int mode;      // of the lock file, made by this account (-1: a pipe, 0: none)
    bool network;  // the seam: an exclusive flock needs a descriptor open for writing
    Outcome expected;
  } cases[] = {
      {"lock file unreadable", 0600, false, {"kept", "kept", "kept", cannotOpen}},
      {"lock file unreadable, NFS", 0600, true, {"kept", "kept", "kept", cannotOpen}},
      {"lock file read-only, NFS", 0644, true, {"kept", "kept", "kept", cannotLock}},
      {"lock file a pipe",
       -1,
       false,
       {"kept", "kept", "kept", "error 75: .GROWTH.inuse is not an ordinary file"}},
      {"lock file read-only, local", 0644, false, {"gone", "gone", "gone", "kept"}},
      {"lock file writable, NFS", 0666, true, {"gone", "gone", "gone", "kept"}},
      {"no lock file, NFS", 0, true, {"gone", "gone", "gone", "kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(lockFile);
    if (c.mode == -1) {
      ASSERT_EQ(::mkfifo(lockFile.c_str(), 0666), 0);
    }
    if (c.mode > 0) {
      writeBytes(lockFile, "");
      ::chmod(lockFile.c_str(), static_cast<mode_t>(c.mode));
    }
    writeBytes(qelLock, "");
    ::chmod(qelLock.c_str(), 0666);
    EXPECT_EQ(outcome(c.network), c.expected);
  }
}

// "QEL.ini" a pipe, and its lock file or a portfolio's lock file a link: nothing waits, nothing
// is made where a link points, and the lock is refused with the name of what is wrong.
TEST_F(Locks, PipesAndLinksInTheDataFolderNeitherBlockNorRedirect) {
  const std::string data = state.PortfolioDataFolder;
  const std::string outside = home.dir() + "outside/";
  std::filesystem::create_directories(outside);
  auto run = [&](const std::function<void()>& call) {
    return toldByChild([&] {
      call();
      return std::string("done");
    });
  };
  struct Case {
    const char* what;
    std::function<void()> lay;
    const char* lock;     // LockPortfolio("Growth")
    const char* release;  // ReleaseMyLocks, with a mark of this computer on "Other"
  } cases[] = {
      {"QEL.ini a pipe", [&] { ::mkfifo((data + "QEL.ini").c_str(), 0666); },
       "error 75: QEL.ini is not an ordinary file", "done"},
      {"its lock file a link",
       [&] { std::filesystem::create_symlink(outside + "made", data + ".QEL.INI.lock"); },
       "error 75: .QEL.INI.lock is not an ordinary file", "done"},
      {"the portfolio's lock file a link",
       [&] { std::filesystem::create_symlink(outside + "made", data + ".GROWTH.inuse"); },
       "error 75: .GROWTH.inuse is not an ordinary file", "done"},
      {"another portfolio's lock file a pipe",
       [&] { ::mkfifo((data + ".OTHER.inuse").c_str(), 0666); }, "done", "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    c.lay();
    const bool pipeIni = std::string(c.what) == "QEL.ini a pipe";
    if (!pipeIni) writeBytes(qel(), "[PFInUse]\r\nOther=PC1\r\n");
    EXPECT_EQ(run([&] { services::LockPortfolio(state, "Growth"); }), std::string(c.lock));
    EXPECT_EQ(run([&] { services::ReleaseMyLocks(state); }), std::string(c.release));
    EXPECT_FALSE(std::filesystem::exists(outside + "made"));
    // A mark whose lock file is a pipe is in doubt: it stays.
    if (std::string(c.what) == "another portfolio's lock file a pipe") {
      EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nOther=PC1\r\n");
    }
  }
}

}  // namespace
