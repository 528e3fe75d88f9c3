// Every save of several files, killed at each step of its commit (the file layer's commit hook
// ends the child there: after its work copies, after its journal, after each rename and each
// deletion) and at random moments (SIGKILL after a random delay), then the folder settled as
// the program's next start settles it. The set of files must then be wholly the image before
// the save or wholly the image after it, byte for byte, with no journal and no work copy left.
// The table printed at the end counts the kills and the sets found mixed before the folder
// was settled (what a program without the journal is left with) and after.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cashbook/bankrec.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/ledger.h"
#include "core/records.h"
#include "core/state.h"
#include "maintenance/backup.h"
#include "maintenance/combine.h"
#include "maintenance/combine_fixtures.h"
#include "maintenance/duplicate.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "services/locks.h"
#include "txnlist/list_save.h"
#include "upkeep/code_change.h"

namespace {

namespace fs = std::filesystem;
using files_test::readBytes;
using files_test::writeBytes;
using Image = std::map<std::string, std::string>;
using cashbook_test::alImage;
using cashbook_test::cbImage;

// The ordinary files of a folder and its subfolders, by path relative to it, less `ignored`.
Image snapshot(const std::string& dir, const std::vector<std::string>& ignored = {}) {
  Image files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name[0] != '.')
      files[fs::relative(e.path(), dir).string()] = readBytes(e.path().string());
  }
  for (const std::string& name : ignored) files.erase(name);
  return files;
}

// What a save leaves behind it: a journal or a work copy (both hidden, both holding "~").
std::vector<std::string> leftovers(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.' && name.find('~') != std::string::npos) found.push_back(name);
  }
  return found;
}

// A save of several files: `prepare` lays its files in the folder (ending in "/"), `run`
// makes the save through its plain function.
struct Save {
  const char* name;
  std::function<void(const std::string& dir)> prepare;
  std::function<void(const std::string& dir)> run;
  // Written by the portfolio locks the save takes, not by the save: left out of the images.
  std::vector<std::string> ignored = {};
};

// ---- The saves

cashbook::Paths cashPaths(const std::string& dir) {
  return {dir + "Growth.AL", dir + "Growth.Abk", dir + "Growth.CB", dir + "Growth.Coa"};
}
void cashFiles(const std::string& dir) {
  writeBytes(dir + "Growth.AL", alImage("20080610", "15", 200, 601, 101, "Rates") +
                                    alImage("20080611", "16", 20, 601, 101, "Fee"));
  writeBytes(dir + "Growth.CB", cbImage(101, "20080610", "15", -200, -200, "Rates", "", 601) +
                                    cbImage(101, "20080611", "16", -20, -220, "Fee", "", 601) +
                                    cbImage(601, "20080610", "15", 200, 200, "Rates", "", 101) +
                                    cbImage(601, "20080611", "16", 20, 220, "Fee", "", 101));
  writeBytes(dir + "Growth.Abk", "an older backup");
}
cashbook::EntryRow entryRow(std::string date, std::string ref, std::string amount) {
  return {date, ref, amount, "610", "101", "Stationery", ""};
}

std::string lotBytes(char fill) { return std::string(3 * core::TradingRecord::kLength, fill); }

// A record of `length` bytes holding `code` where trading and dividend records hold it.
std::string coded(std::size_t length, const std::string& code, char fill) {
  std::string r(length, fill);
  r.replace(1, 8, (code + "        ").substr(0, 8));
  return r;
}

core::State codeChangeState(const std::string& dir) {
  core::State s;
  s.PortfolioDataFolder = dir;
  s.MarketValuesFolder = dir + "mv/";
  s.ThisComputerName = "HERE";
  return s;
}

core::State duplicateState(const std::string& dir) {
  core::State s;
  s.PortfolioDataFolder = dir;
  s.CurrentPortfolio = "Growth";
  s.CashBookMode = -1;
  for (int n = 0; n < 10; ++n) s.ExtendedDividendHeadings[std::size_t(n)] = {"Head", "Ing"};
  return s;
}

const std::vector<Save>& saves() {
  static const std::vector<Save> all = {
      {"cash-book posting", cashFiles,
       [](const std::string& dir) {
         cashbook::PostEntries(cashPaths(dir), {entryRow("1/7/08", "100", "25.50"),
                                                entryRow("2/7/08", "101", "4.00")});
       }},
      {"full audit list", cashFiles,
       [](const std::string& dir) {
         const auto list = cashbook::ReadFullList(readBytes(dir + "Growth.AL"), std::nullopt);
         std::vector<cashbook::EditedRow> rows;
         for (const auto& e : list.entries) rows.push_back({e.shown, e.source});
         rows.push_back({entryRow("3/7/08", "7", "12.00"), ""});
         cashbook::SaveFullList(cashPaths(dir), rows);
       }},
      {"reconciliation", cashFiles,
       [](const std::string& dir) {
         const auto lines = cashbook::ReconLines(readBytes(dir + "Growth.CB"), 101, 20080630);
         cashbook::SaveReconciliation(cashPaths(dir), 101, lines, {true, true});
       }},
      {"list editor",
       [](const std::string& dir) {
         writeBytes(dir + "Growth.Equ", lotBytes('a'));
         writeBytes(dir + "Growth.Div", std::string(2 * core::DividendRecord::kLength, 'd'));
       },
       [](const std::string& dir) {
         txnlist::SaveFiles f;
         f.trading = dir + "Growth.Equ";
         f.dividends = dir + "Growth.Div";
         f.tradingBytes = lotBytes('b');
         f.dividendBytes = std::string(core::DividendRecord::kLength, 'e');
         txnlist::WriteListFiles(std::move(f));
       }},
      {"combine",
       [](const std::string& dir) {
         combine_test::writeSources(dir);
         writeBytes(dir + "Total.Equ", "old total");
         writeBytes(dir + "Total.Pro", "old property");  // emptied: deleted
       },
       [](const std::string& dir) {
         maintenance::CombinePortfolios(dir, {"Alpha", "Beta"}, "Total");
       }},
      {"duplicate",
       [](const std::string& dir) {
         for (const char* ext : {".Equ", ".Div", ".CB", ".AL", ".Coa", ".Pro", ".Dep", ".Opt"})
           writeBytes(dir + "Growth" + ext, std::string("growth ") + ext);
         writeBytes(dir + "Twin.Equ", "an older twin");
         writeBytes(dir + "Twin.Hin", "the older twin's holder numbers");  // deleted
         writeBytes(dir + "QEL.ini", "[PFInUse]\r\n");
       },
       [](const std::string& dir) {
         maintenance::DuplicatePortfolio(duplicateState(dir), "Twin");
       }},
      {"restore",
       [](const std::string& dir) {
         fs::create_directories(dir + "bak");
         for (const char* name : {"Growth.Equ", "Growth.Div", "Growth.CB", "Growth.AL"}) {
           writeBytes(dir + name, std::string("now ") + name);
           writeBytes(dir + "bak/" + name, std::string("backed up ") + name);
         }
         writeBytes(dir + "bak/Income.Equ", "backed up income");
         // The portfolio's settings come back with its files (its dividend headings), the
         // locks stay those of now.
         writeBytes(dir + "QEL.ini", "[PFInUse]\r\nGrowth=HERE\r\n[Growth]\r\nDivHead1=Now\r\n");
         writeBytes(dir + "bak/QEL.ini",
                    "[PFInUse]\r\nGrowth=THEN\r\n[Growth]\r\nDivHead1=Backed up\r\n");
       },
       [](const std::string& dir) {
         core::State s;
         s.PortfolioDataFolder = dir;
         maintenance::CopyRun run{
             dir + "bak/",
             dir,
             {"Growth.Equ", "Growth.Div", "Growth.CB", "Growth.AL", "Income.Equ"}};
         run.together = true;
         run.aroundCommit = [&](files::AtomicWrites& writes, const std::function<void()>& commit) {
           services::RestoreSettingsWith(s, dir + "bak/QEL.ini", writes, commit);
         };
         maintenance::CopyFiles(run);
       }},
      {"code change",
       [](const std::string& dir) {
         fs::create_directories(dir + "mv");
         for (const char* p : {"P", "Q"}) {
           writeBytes(dir + p + ".Equ", coded(core::TradingRecord::kLength, "ABC", 'a') +
                                            coded(core::TradingRecord::kLength, "DEF", 'b'));
           writeBytes(dir + p + ".Div", coded(core::DividendRecord::kLength, "ABC", 'c'));
         }
         writeBytes(dir + "QEL.ini", "[PFInUse]\r\n");
         writeBytes(dir + "mv/15Mar04.mv", "ABC,1.25\r\nDEF,2.00\r\n");
         writeBytes(dir + "mv/16Mar04.mv", "ABC,1.30\r\n");
       },
       [](const std::string& dir) {
         core::State s = codeChangeState(dir);
         const auto outcome = upkeep::ChangeCode(s, {"P", "Q"}, "ABC", "XYZ", "");
         if (!outcome.unfinished.empty()) throw files::SaveProblem(outcome.unfinished, true);
         if (!outcome.failed.empty() || !outcome.held.empty()) throw std::runtime_error("refused");
       },
       {"QEL.ini"}},
  };
  return all;
}

// ---- The harness

struct Tally {
  int kills = 0, tornBefore = 0, tornAfter = 0;
};

// Runs the save in a child; the child ends itself at commit step `killAt` (none: it runs to
// the end). Answers whether the child was stopped.
bool runChild(const Save& save, const std::string& dir, std::optional<std::size_t> killAt) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::size_t step = 0;
    files::setCommitHook([&](std::size_t) {
      if (killAt && step++ == *killAt) ::raise(SIGKILL);
    });
    try {
      save.run(dir);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << save.name << ": the save failed";
  }
  return WIFSIGNALED(status);
}

class TransactionKill : public ::testing::Test {
 protected:
  std::string dir() const { return folder_.dir() + "data/"; }
  void SetUp() override {
    // The program names its folders by role; a save over two of them is settled from either.
    files::setFolderRole("data", dir());
    files::setFolderRole("values", dir() + "mv/");
  }
  void TearDown() override {
    files::setFolderRole("data", "");
    files::setFolderRole("values", "");
  }
  void lay(const Save& save) {
    fs::remove_all(dir());
    fs::create_directories(dir());
    save.prepare(dir());
  }
  // After a kill: the set as left, then as the next start settles it.
  void judge(const Save& save, const Image& before, const Image& after, Tally& tally,
             const std::string& what) {
    ++tally.kills;
    const Image left = snapshot(dir(), save.ignored);
    if (left != before && left != after) ++tally.tornBefore;
    // The start settles the data folder and the others it knows (market values, ...).
    files::recoverTransactions(dir());
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.is_directory()) files::recoverTransactions(e.path().string() + "/");
    const Image settled = snapshot(dir(), save.ignored);
    const bool whole = settled == before || settled == after;
    if (!whole) ++tally.tornAfter;
    EXPECT_TRUE(whole) << save.name << ", " << what << ": a mixed set";
    EXPECT_EQ(leftovers(dir()), std::vector<std::string>{}) << save.name << ", " << what;
  }

  files_test::TempFolder folder_;
};

TEST_F(TransactionKill, EverySaveIsWhollyOldOrWhollyNewAfterAKillAndAStart) {
  std::map<std::string, Tally> table;
  std::mt19937 random(61);
  for (const Save& save : saves()) {
    SCOPED_TRACE(save.name);
    Tally& tally = table[save.name];
    lay(save);
    const Image before = snapshot(dir(), save.ignored);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_FALSE(runChild(save, dir(), std::nullopt));
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - t0)
                          .count();
    const Image after = snapshot(dir(), save.ignored);
    ASSERT_NE(before, after);
    EXPECT_EQ(leftovers(dir()), std::vector<std::string>{});

    // At each step of every commit, until the save runs to its end.
    std::size_t k = 0;
    for (;; ++k) {
      lay(save);
      if (!runChild(save, dir(), k)) break;
      judge(save, before, after, tally, "step " + std::to_string(k));
    }
    EXPECT_GE(k, 3u) << "a save of several files has a journal and at least two renames";
    EXPECT_EQ(snapshot(dir(), save.ignored), after);

    // At random moments.
    for (int i = 0; i < 6; ++i) {
      lay(save);
      const pid_t pid = ::fork();
      if (pid == 0) {
        try {
          save.run(dir());
        } catch (...) {
          ::_exit(2);
        }
        ::_exit(0);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + 1)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      judge(save, before, after, tally, "random " + std::to_string(i));
    }
  }
  std::printf("%-20s %6s %14s %13s\n", "save", "kills", "mixed as left", "mixed after a start");
  for (const auto& [name, t] : table)
    std::printf("%-20s %6d %14d %13d\n", name.c_str(), t.kills, t.tornBefore, t.tornAfter);
}

// Every save of several files killed at each step of its commit, then, before any start, a
// save of one of its files alone (a shared list, a price file) by this process, which has
// written into the folder before: that save settles the killed one first, so the set is
// wholly old or wholly new, and is refused once where the killed save put new bytes over its
// file; saved again, the one file holds the later bytes, however the folders are settled after.
// The table counts the sets mixed, the later files undone and the saves refused once.
TEST_F(TransactionKill, ASaveOfOneFileAfterAKillFinishesTheKilledSaveFirst) {
  struct Tally {
    int kills = 0, mixed = 0, undone = 0, refused = 0;
  };
  std::map<std::string, Tally> table;
  for (const Save& save : saves()) {
    SCOPED_TRACE(save.name);
    Tally& tally = table[save.name];
    lay(save);
    const Image before = snapshot(dir(), save.ignored);
    ASSERT_FALSE(runChild(save, dir(), std::nullopt));
    const Image after = snapshot(dir(), save.ignored);
    // A file the save changes, which the later save writes alone.
    std::string one;
    for (const auto& [name, bytes] : after)
      if (one.empty() && (!before.count(name) || before.at(name) != bytes)) one = name;
    ASSERT_FALSE(one.empty());
    auto without = [&](Image image) {
      image.erase(one);
      return image;
    };
    for (std::size_t k = 0;; ++k) {
      lay(save);
      files::writeFileAtomic(dir() + "Other.txt", "written before");
      fs::remove(dir() + "Other.txt");
      if (!runChild(save, dir(), k)) break;
      ++tally.kills;
      try {
        files::writeFileAtomic(dir() + one, "later bytes");
      } catch (const files::SaveProblem& e) {
        // Finishing the killed save put its bytes over the file first: what this save writes
        // was read before, and it is refused once; saved again, it stays.
        EXPECT_NE(std::string(e.what()).find("an earlier save of"), std::string::npos) << e.what();
        ++tally.refused;
        files::writeFileAtomic(dir() + one, "later bytes");
      }
      files::recoverTransactions(dir());
      for (const auto& e : fs::directory_iterator(dir()))
        if (e.is_directory()) files::recoverTransactions(e.path().string() + "/");
      const Image settled = snapshot(dir(), save.ignored);
      const bool whole = without(settled) == without(before) || without(settled) == without(after);
      const bool kept = settled.count(one) && settled.at(one) == "later bytes";
      tally.mixed += whole ? 0 : 1;
      tally.undone += kept ? 0 : 1;
      EXPECT_TRUE(whole) << "step " << k << ": a mixed set";
      EXPECT_TRUE(kept) << "step " << k << ": \"" << one << "\" is not the later save's";
      EXPECT_EQ(leftovers(dir()), std::vector<std::string>{}) << "step " << k;
    }
  }
  std::printf("%-20s %6s %6s %14s %14s\n", "save", "kills", "mixed", "later undone",
              "refused once");
  for (const auto& [name, t] : table)
    std::printf("%-20s %6d %6d %14d %14d\n", name.c_str(), t.kills, t.mixed, t.undone, t.refused);
}

// Every save of several files with a rename of its commit failing (EPERM, as over a file of
// another account in a shared folder, or one made unchangeable meanwhile), at each rename in
// turn: the save says it is not finished, and the next start finishes it.
TEST_F(TransactionKill, EverySaveIsWhollyNewAfterAFailedRenameAndAStart) {
  std::map<std::string, Tally> table;
  for (const Save& save : saves()) {
    SCOPED_TRACE(save.name);
    Tally& tally = table[save.name];
    lay(save);
    const Image before = snapshot(dir(), save.ignored);
    ASSERT_FALSE(runChild(save, dir(), std::nullopt));
    const Image after = snapshot(dir(), save.ignored);
    std::size_t k = 0;
    for (;; ++k) {
      lay(save);
      const pid_t pid = ::fork();
      if (pid == 0) {
        std::size_t renames = 0;
        files::setRenameFault([&](std::string_view) { return renames++ == k ? EPERM : 0; });
        try {
          save.run(dir());
        } catch (const files::SaveProblem& e) {
          const bool told = std::string(e.what()).find("next used") != std::string::npos;
          ::_exit(told ? 3 : 4);
        } catch (...) {
          ::_exit(2);
        }
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 0) break;  // past the last rename
      // Code change tells its failures in its own outcome, which the save turns into a throw.
      EXPECT_TRUE(WEXITSTATUS(status) == 3 || std::string(save.name) == "code change")
          << "rename " << k << ": exit " << WEXITSTATUS(status);
      judge(save, before, after, tally, "rename " + std::to_string(k));
      EXPECT_EQ(snapshot(dir(), save.ignored), after) << "rename " << k;
    }
    EXPECT_GE(k, 2u);
  }
  std::printf("%-20s %6s %14s %13s\n", "save", "failed renames", "mixed as left",
              "mixed after a start");
  for (const auto& [name, t] : table)
    std::printf("%-20s %6d %14d %13d\n", name.c_str(), t.kills, t.tornBefore, t.tornAfter);
}

// Every save of several files killed at each step of its commit, then a second account starts
// first in the shared folder (mode 0777): on this computer, or on another computer once the
// save's work copies are 31 minutes old. It may not read the journal of the save's account;
// it must not take the work copies the journal needs. Then the save's own account starts: the
// set is wholly old or wholly new. The table counts the sets mixed as left, after the second
// account's start and after the owner's.
TEST_F(TransactionKill, EverySaveIsWholeWhenAnotherAccountStartsFirst) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as a second account";
  constexpr uid_t kSecond = 40001;
  ::chmod(folder_.dir().c_str(), 0755);
  struct Tally {
    int kills = 0, mixedLeft = 0, mixedAfterSecond = 0, mixedAfterOwner = 0;
  };
  std::map<std::string, Tally> table;
  for (const bool otherComputer : {false, true}) {
    for (const Save& save : saves()) {
      SCOPED_TRACE(std::string(save.name) + (otherComputer ? ", another computer" : ""));
      Tally& tally = table[std::string(otherComputer ? "other pc: " : "this pc: ") + save.name];
      auto layShared = [&] {
        lay(save);
        ::chmod(dir().c_str(), 0777);
      };
      layShared();
      const Image before = snapshot(dir(), save.ignored);
      ASSERT_FALSE(runChild(save, dir(), std::nullopt));
      const Image after = snapshot(dir(), save.ignored);
      auto mixed = [&] {
        const Image now = snapshot(dir(), save.ignored);
        return now != before && now != after;
      };
      for (std::size_t k = 0;; ++k) {
        layShared();
        if (!runChild(save, dir(), k)) break;
        ++tally.kills;
        tally.mixedLeft += mixed() ? 1 : 0;
        if (otherComputer) {
          const auto old = std::chrono::system_clock::now() - std::chrono::minutes(31);
          const timespec when{std::chrono::system_clock::to_time_t(old), 0};
          const timespec times[2] = {when, when};
          for (const std::string& name : leftovers(dir()))
            for (const auto& e : fs::recursive_directory_iterator(dir()))
              if (e.path().filename() == name)
                ::utimensat(AT_FDCWD, e.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
        // The second account's start settles the folders it uses.
        const pid_t pid = ::fork();
        if (pid == 0) {
          if (::setgroups(0, nullptr) != 0 || ::setgid(kSecond) != 0 || ::setuid(kSecond) != 0)
            ::_exit(3);
          if (otherComputer) files::setThisComputer("otherpc-0badc0de");
          files::recoverTransactions(dir());
          for (const auto& e : fs::directory_iterator(dir()))
            if (e.is_directory()) files::recoverTransactions(e.path().string() + "/");
          ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        tally.mixedAfterSecond += mixed() ? 1 : 0;
        // The owner's start.
        files::recoverTransactions(dir());
        for (const auto& e : fs::directory_iterator(dir()))
          if (e.is_directory()) files::recoverTransactions(e.path().string() + "/");
        const bool torn = mixed();
        tally.mixedAfterOwner += torn ? 1 : 0;
        EXPECT_FALSE(torn) << "step " << k << ": a mixed set";
        EXPECT_EQ(leftovers(dir()), std::vector<std::string>{}) << "step " << k;
      }
    }
  }
  files::takeNotices();
  std::printf("%-30s %6s %14s %20s %20s\n", "save (second account first)", "kills", "mixed as left",
              "mixed after second", "mixed after owner");
  for (const auto& [name, t] : table)
    std::printf("%-30s %6d %14d %20d %20d\n", name.c_str(), t.kills, t.mixedLeft,
                t.mixedAfterSecond, t.mixedAfterOwner);
}

}  // namespace
