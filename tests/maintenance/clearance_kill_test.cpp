// Each clearance step run in a child process that is killed (SIGKILL): after the marking, after
// the brought-forward records, after the pack, as the file is written (its work copy made, not
// yet filled) and at random moments. The file must then be its image before or after the step,
// and a run over what was left must give what a run over that image gives.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

#include "clearance_fixtures.h"
#include "maintenance/clearance.h"
#include "platform/files/testing.h"

namespace {

using maintenance::ClearKind;
using maintenance::ClearStage;
namespace fs = std::filesystem;

std::string read(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void write(const std::string& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

struct Kind {
  ClearKind kind;
  const char* name;
};
const Kind kKinds[] = {{ClearKind::Equities, "Smith.Equ"},
                       {ClearKind::Dividends, "Smith.Div"},
                       {ClearKind::Options, "Smith.Opt"},
                       {ClearKind::Deposits, "Smith.Dep"},
                       {ClearKind::Property, "Smith.Pro"}};

class ClearanceKill : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("clearance_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The child's step; `killAt` kills it at that stage, `killWriting` as the work copy of the
  // file is written.
  pid_t start(ClearKind kind, const std::string& path, std::optional<ClearStage> killAt,
              bool killWriting = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (killWriting)
        files::setWorkWriteFault([](std::string_view) {
          ::raise(SIGKILL);
          return 0;
        });
      try {
        maintenance::ClearFile(kind, path, clearance_fixtures::range(), [&](ClearStage s) {
          if (killAt && s == *killAt) ::raise(SIGKILL);
        });
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    return pid;
  }
  static int finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
  // Whether a work copy of the file lies beside it.
  bool workCopyThere(const std::string& name) const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("." + name + ".", 0) == 0) return true;
    return false;
  }
  void removeWorkCopies(const std::string& name) const {
    std::vector<fs::path> stale;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("." + name + ".", 0) == 0) stale.push_back(e.path());
    for (const auto& p : stale) fs::remove(p);
  }
  // The file is whole (before or after) and a run over it gives what a run over that image
  // gives.
  void expectWholeThenRerun(ClearKind kind, const std::string& path, const std::string& before,
                            const std::string& after, const std::string& what) {
    const std::string left = read(path);
    const bool wasBefore = left == before;
    EXPECT_TRUE(wasBefore || left == after) << what << ": the file is neither image";
    maintenance::ClearFile(kind, path, clearance_fixtures::range());
    std::string expected = after;
    if (!wasBefore) maintenance::ClearBytes(kind, expected, clearance_fixtures::range());
    EXPECT_TRUE(read(path) == expected) << what << ": the rerun";
  }

  fs::path dir_;
};

TEST_F(ClearanceKill, KilledAtEachStageLeavesTheFileAsItWas) {
  for (const Kind& k : kKinds) {
    const std::string path = (dir_ / k.name).string();
    const std::string before = clearance_fixtures::make(k.kind, 600);
    std::string after = before;
    maintenance::ClearBytes(k.kind, after, clearance_fixtures::range());
    ASSERT_NE(after, before) << k.name;
    for (ClearStage stage : {ClearStage::Marked, ClearStage::BroughtForward, ClearStage::Sorting,
                             ClearStage::Renumbered, ClearStage::Writing}) {
      write(path, before);
      const int status = finish(start(k.kind, path, stage));
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << k.name;
      EXPECT_TRUE(read(path) == before) << k.name << " stage " << int(stage);
      expectWholeThenRerun(k.kind, path, before, after, k.name);
    }
    // Killed once written: the file is the image after.
    write(path, before);
    finish(start(k.kind, path, ClearStage::Written));
    EXPECT_TRUE(read(path) == after) << k.name;
  }
}

TEST_F(ClearanceKill, KilledAsTheFileIsWritten) {
  for (const Kind& k : kKinds) {
    const std::string path = (dir_ / k.name).string();
    const std::string before = clearance_fixtures::make(k.kind, 40000);
    std::string after = before;
    maintenance::ClearBytes(k.kind, after, clearance_fixtures::range());
    write(path, before);
    const int status = finish(start(k.kind, path, std::nullopt, true));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << k.name;
    EXPECT_TRUE(workCopyThere(k.name)) << k.name << ": killed before its work copy was made";
    EXPECT_TRUE(read(path) == before) << k.name;
    expectWholeThenRerun(k.kind, path, before, after, k.name);
    removeWorkCopies(k.name);
  }
}

TEST_F(ClearanceKill, KilledAtRandomMoments) {
  std::mt19937 random(53);
  for (const Kind& k : kKinds) {
    const std::string path = (dir_ / k.name).string();
    const std::string before = clearance_fixtures::make(k.kind, 10000);
    std::string after = before;
    maintenance::ClearBytes(k.kind, after, clearance_fixtures::range());
    // How long a whole run takes here, to spread the kills over it.
    write(path, before);
    const auto t0 = std::chrono::steady_clock::now();
    finish(start(k.kind, path, std::nullopt));
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - t0)
                          .count();
    for (int i = 0; i < 6; ++i) {
      write(path, before);
      const pid_t pid = start(k.kind, path, std::nullopt);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + 1)));
      ::kill(pid, SIGKILL);
      finish(pid);
      expectWholeThenRerun(k.kind, path, before, after, k.name);
      removeWorkCopies(k.name);
    }
  }
}

}  // namespace
