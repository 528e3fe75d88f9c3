// Backup all and restore all run in a child process that is killed (SIGKILL) after k files,
// once a file's work copy is written but before it is renamed, right after a rename, and at
// random moments. Every file of both folders must then be its image before or after the run
// (hidden work copies aside), the source folder untouched, and a second run must leave the
// destination exactly as an uninterrupted run does.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "maintenance/backup.h"
#include "platform/files/fileops.h"

namespace {

using maintenance::CopyStep;
namespace fs = std::filesystem;
using Folder = std::map<std::string, std::string>;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Folder contents(const fs::path& folder) {
  Folder out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.') out[name] = read(e.path());
  }
  return out;
}

void lay(const fs::path& folder, const Folder& files) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A data folder of many portfolios and its older backup: some files changed since, some new,
// some emptied, a few only in the backup.
struct Images {
  Folder source, destBefore, destAfter;
  std::vector<std::string> names;
};
Images make(int portfolios, std::size_t size) {
  Images im;
  const char* kinds[] = {".Equ", ".Div", ".Opt", ".Dep", ".Pro", ".Hin"};
  for (int p = 0; p < portfolios; ++p) {
    for (int k = 0; k < 6; ++k) {
      const std::string name = "P" + std::to_string(p) + kinds[k];
      std::string now(size + p * 7 + k, char('a' + (p + k) % 26));
      now[0] = '\x92';
      if ((p + k) % 11 == 0) now.clear();
      im.source[name] = now;
      if ((p + k) % 3 != 0) im.destBefore[name] = std::string(size / 2 + k, 'o');
    }
  }
  im.source["QEL.ini"] = "[PFInUse]\r\nP0=HERE\r\n";
  im.destBefore["QEL.ini"] = "[PFInUse]\r\nP9=THERE\r\n";
  im.destBefore["Only.Equ"] = "kept";
  im.destAfter = im.destBefore;
  for (const auto& [name, bytes] : im.source) {
    im.names.push_back(name);
    im.destAfter[name] = bytes;
  }
  return im;
}

class BackupKill : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("backup_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    data_ = dir_ / "pfdata";
    backup_ = dir_ / "pfbak";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The child's run from `from` to `to`; it kills itself at the `step` of file `at`. `as`, when
  // given, runs first in the child (to take on another account).
  pid_t start(const fs::path& from, const fs::path& to, const std::vector<std::string>& names,
              std::optional<CopyStep> step, std::size_t at, bool together, bool wholeSets = false,
              const std::function<bool()>& as = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (as && !as()) ::_exit(3);
      try {
        maintenance::CopyRun run{from.string() + "/", to.string() + "/", names, together};
        run.wholeSets = wholeSets;
        maintenance::CopyFiles(run, [&](CopyStep s, std::size_t i) {
          if (step && s == *step && i == at) ::raise(SIGKILL);
        });
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    return pid;
  }
  // A backup of whole sets run by the account `uid` (of the group kShared, umask 022); killed
  // at the `step` of file `at` when one is given.
  static constexpr gid_t kShared = 1500;
  pid_t startAs(uid_t uid, const std::vector<std::string>& names, std::optional<CopyStep> step,
                std::size_t at) {
    return start(data_, backup_, names, step, at, false, true, [uid] {
      const gid_t groups[] = {kShared};
      if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) return false;
      ::umask(022);
      return true;
    });
  }
  // The work copies and journals in the backup folder (hidden names in the writer's form).
  std::vector<std::string> leftInBackup() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(backup_)) {
      const std::string name = e.path().filename().string();
      if (name[0] == '.' && name.find(".~") != std::string::npos) left.push_back(name);
    }
    return left;
  }
  static int finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
  // After a kill: each file whole, before or after; then a second run in this process.
  void expectWholeThenRerun(const fs::path& from, const fs::path& to, const Images& im,
                            bool together, const std::string& what) {
    EXPECT_EQ(contents(from), im.source) << what << ": the source changed";
    const Folder left = contents(to);
    for (const auto& [name, bytes] : left) {
      const auto before = im.destBefore.find(name);
      const bool wasBefore = before != im.destBefore.end() && before->second == bytes;
      EXPECT_TRUE(wasBefore || im.destAfter.at(name) == bytes) << what << ": " << name;
    }
    for (const auto& [name, bytes] : im.destBefore)
      EXPECT_TRUE(left.count(name)) << what << ": " << name << " lost";
    // A restore's set is whole once the folder is settled, as the next start settles it.
    if (together) {
      files::recoverTransactions(to.string() + "/");
      const Folder settled = contents(to);
      EXPECT_TRUE(settled == im.destBefore || settled == im.destAfter) << what << ": a mixed set";
    }
    maintenance::CopyFiles({from.string() + "/", to.string() + "/", im.names, together});
    EXPECT_TRUE(contents(to) == im.destAfter) << what << ": the rerun";
  }

  // After a backup of whole sets is killed and the backup folder settled (as the next use of
  // it settles it): each portfolio's files there all as before or all as the data folder's,
  // never some of each; then a second run leaves every set new.
  void expectSetsOfOneMomentThenRerun(const Images& im, const std::string& what) {
    EXPECT_EQ(contents(data_), im.source) << what << ": the source changed";
    files::recoverTransactions(backup_.string() + "/");
    const Folder left = contents(backup_);
    std::map<std::string, std::vector<std::string>> sets;
    for (const std::string& name : im.names) sets[name.substr(0, name.find('.'))].push_back(name);
    for (const auto& [set, names] : sets) {
      bool old = true, now = true;
      for (const std::string& name : names) {
        const auto before = im.destBefore.find(name);
        const auto there = left.find(name);
        old = old && (before == im.destBefore.end()
                          ? there == left.end()
                          : there != left.end() && there->second == before->second);
        now = now && there != left.end() && there->second == im.source.at(name);
      }
      EXPECT_TRUE(old || now) << what << ": the set " << set << " is mixed";
    }
    EXPECT_EQ(left.at("Only.Equ"), "kept") << what;
    maintenance::CopyRun run{data_.string() + "/", backup_.string() + "/", im.names};
    run.wholeSets = true;
    maintenance::CopyFiles(run);
    EXPECT_TRUE(contents(backup_) == im.destAfter) << what << ": the rerun";
  }

  fs::path dir_, data_, backup_;
};

// Both directions: a backup into the older backup folder, file by file; a restore into the
// data folder, all files together.
struct Direction {
  const char* what;
  bool restore;
};
const Direction kDirections[] = {{"backup", false}, {"restore", true}};

TEST_F(BackupKill, KilledAtEachNamedPoint) {
  const Images im = make(8, 3000);
  for (const Direction& d : kDirections) {
    const fs::path& from = d.restore ? backup_ : data_;
    const fs::path& to = d.restore ? data_ : backup_;
    const std::size_t n = im.names.size();
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, n / 2, n - 1}) {
      for (CopyStep step : {CopyStep::Starting, CopyStep::WorkCopyWritten, CopyStep::Copied}) {
        lay(from, im.source);
        lay(to, im.destBefore);
        const int status = finish(start(from, to, im.names, step, k, d.restore));
        const std::string what = std::string(d.what) + " file " + std::to_string(k) + " step " +
                                 std::to_string(int(step));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
        // File by file: the files before k are new, k itself new only once renamed, the rest
        // old. Together: every file new once the first is told copied, every one old before.
        const Folder left = contents(to);
        for (std::size_t i = 0; i < n; ++i) {
          const std::string& name = im.names[i];
          const bool renamed = d.restore ? step == CopyStep::Copied
                                         : i < k || (i == k && step == CopyStep::Copied);
          const auto before = im.destBefore.find(name);
          if (renamed) EXPECT_EQ(left.at(name), im.source.at(name)) << what << " " << name;
          else if (before != im.destBefore.end())
            EXPECT_EQ(left.at(name), before->second) << what << " " << name;
          else EXPECT_FALSE(left.count(name)) << what << " " << name;
        }
        expectWholeThenRerun(from, to, im, d.restore, what);
      }
    }
  }
}

TEST_F(BackupKill, KilledAtRandomMoments) {
  std::mt19937 random(54);
  const Images im = make(12, 20000);
  for (const Direction& d : kDirections) {
    const fs::path& from = d.restore ? backup_ : data_;
    const fs::path& to = d.restore ? data_ : backup_;
    lay(from, im.source);
    lay(to, im.destBefore);
    const auto t0 = std::chrono::steady_clock::now();
    finish(start(from, to, im.names, std::nullopt, 0, d.restore));
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - t0)
                          .count();
    for (int i = 0; i < 8; ++i) {
      lay(from, im.source);
      lay(to, im.destBefore);
      const pid_t pid = start(from, to, im.names, std::nullopt, 0, d.restore);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + 1)));
      ::kill(pid, SIGKILL);
      finish(pid);
      expectWholeThenRerun(from, to, im, d.restore,
                           std::string(d.what) + " random " + std::to_string(i));
    }
  }
}

// A backup of whole sets (as the window makes it) killed once a work copy is written, once a
// set is in place, and at random moments: each portfolio's set in the backup folder is of one
// moment.
TEST_F(BackupKill, ABackupOfWholeSetsKilledLeavesNoMixedSet) {
  const Images im = make(8, 3000);
  const std::size_t n = im.names.size();
  for (std::size_t k : {std::size_t{1}, std::size_t{7}, n / 2, n - 2}) {
    for (CopyStep step : {CopyStep::WorkCopyWritten, CopyStep::Copied}) {
      lay(data_, im.source);
      lay(backup_, im.destBefore);
      const int status = finish(start(data_, backup_, im.names, step, k, false, true));
      const std::string what = "file " + std::to_string(k) + " step " + std::to_string(int(step));
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
      expectSetsOfOneMomentThenRerun(im, what);
    }
  }
  std::mt19937 random(85);
  const Images big = make(12, 20000);
  lay(data_, big.source);
  lay(backup_, big.destBefore);
  const auto t0 = std::chrono::steady_clock::now();
  finish(start(data_, backup_, big.names, std::nullopt, 0, false, true));
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - t0)
                        .count();
  for (int i = 0; i < 8; ++i) {
    lay(data_, big.source);
    lay(backup_, big.destBefore);
    const pid_t pid = start(data_, backup_, big.names, std::nullopt, 0, false, true);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + 1)));
    ::kill(pid, SIGKILL);
    finish(pid);
    expectSetsOfOneMomentThenRerun(big, "random " + std::to_string(i));
  }
}

// Three accounts of one group back up into the group's backup folder in turn, each killed
// once in the middle of a set: what the killed one left (its work copies) is gone after the next
// backup, whichever account makes it, and every set is the data folder's.
TEST_F(BackupKill, TheNextBackupOfAnyAccountClearsWhatAKilledOneLeft) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as several accounts";
  const Images im = make(8, 3000);
  lay(data_, im.source);
  lay(backup_, im.destBefore);
  for (const fs::path& folder : {data_, backup_}) {
    ASSERT_EQ(::chown(folder.c_str(), 0, kShared), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  }
  const uid_t accounts[] = {1501, 1502, 1503};
  for (int round = 0; round < 3; ++round) {
    const uid_t killed = accounts[round], next = accounts[(round + 1) % 3];
    const std::string what = "killed " + std::to_string(killed) + ", next " + std::to_string(next);
    const int status = finish(startAs(killed, im.names, CopyStep::WorkCopyWritten, 9 + round * 6));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
    EXPECT_FALSE(leftInBackup().empty()) << what << ": the killed backup left nothing to clear";
    const int done = finish(startAs(next, im.names, std::nullopt, 0));
    ASSERT_TRUE(WIFEXITED(done) && WEXITSTATUS(done) == 0) << what;
    EXPECT_EQ(leftInBackup(), std::vector<std::string>{}) << what;
    EXPECT_TRUE(contents(backup_) == im.destAfter) << what;
  }
}

}  // namespace
