// The combine and the duplicate run in a child process over many files and killed (SIGKILL)
// at each point the progress names (after k source files, once the work copies are written,
// between the renames, before the deletions and the settings) and at random moments. After
// every kill each file of the data folder is its image before or after the run (hidden work
// copies aside), the sources untouched, and a rerun gives the image after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "combine_fixtures.h"
#include "core/state.h"
#include "maintenance/combine.h"
#include "maintenance/duplicate.h"
#include "platform/files/temp_folder.h"

namespace maintenance {
namespace {

using namespace combine_test;
using files_test::readBytes;
using files_test::writeBytes;
namespace fs = std::filesystem;

using Image = std::map<std::string, std::string>;

// Names that start with a dot are left out, so the journal lock and work copies that a killed run
// leaves behind never count as a difference. The map is keyed by name, so two images compare with
// == whatever order the folder lists its files in.
Image snapshot(const std::string& dir) {
  Image files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.') files[name] = readBytes(e.path().string());
  }
  return files;
}
// The whole folder goes, hidden leftovers of an earlier kill included, so each round starts clean.
// The name is appended straight to dir, which must therefore end in "/".
void restore(const std::string& dir, const Image& image) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, bytes] : image) writeBytes(dir + name, bytes);
}

// Each file is as it was or as the run leaves it; a file of neither image is named.
void expectEachFileBeforeOrAfter(const std::string& dir, const Image& before, const Image& after,
                                 const std::string& what) {
  const Image now = snapshot(dir);
  // The union of the three images' names; the int is a filler. A stray file found only in the
  // folder is thus checked too, and fails because it is absent from both before and after.
  std::map<std::string, int> names;
  for (const auto* image : {&before, &after, &now})
    for (const auto& entry : *image) names[entry.first] = 0;
  for (const auto& [name, unused] : names) {
    // An absent file gives nullopt, which differs from an empty one, so a file that the run
    // creates or deletes may rightly be missing on one side.
    auto in = [&](const Image& i) -> std::optional<std::string> {
      const auto it = i.find(name);
      return it == i.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // Each file is judged alone: a kill between two renames may leave some files new and others
    // old, but none half written.
    EXPECT_TRUE(in(now) == in(before) || in(now) == in(after)) << what << ": " << name;
  }
}

// Runs in a forked child, which raises SIGKILL on itself when the progress reaches killAt; with
// nullopt it runs to its end. The child leaves by _exit, so it never returns into the test runner
// or runs the parent's exit handlers; an exception gives exit code 2.
int runChild(const std::function<void(const std::function<void(int, std::size_t)>&)>& run,
             std::optional<std::pair<int, std::size_t>> killAt) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      run([&](int stage, std::size_t n) {
        if (killAt && killAt->first == stage && killAt->second == n) ::raise(SIGKILL);
      });
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The raw wait status, to be read with WIFSIGNALED and the like. A point that is never reached
  // ends in a plain exit, which killedAtEachPoint reports as a failure.
  return status;
}

// A run of the kind under test, with its named points.
struct Subject {
  std::function<void(const std::string& dir)> prepare;
  // The progress function may be empty, so an implementation has to test it before calling it.
  std::function<void(const std::string& dir, const std::function<void(int, std::size_t)>&)> run;
  // Stage as an int with its count; both must match exactly for the kill to happen.
  std::vector<std::pair<int, std::size_t>> points;
  std::vector<std::string> sources;  // files that must never change
};

class KillTest : public ::testing::Test {
 protected:
  // A subfolder, so restore can remove and remake it without touching the temporary folder itself.
  std::string dir() const { return folder_.dir() + "data/"; }

  // Images before and after a whole run.
  std::pair<Image, Image> images(const Subject& s) {
    restore(dir(), {});
    s.prepare(dir());
    const Image before = snapshot(dir());
    s.run(dir(), {});
    const Image after = snapshot(dir());
    return {before, after};
  }
  void killedAtEachPoint(const Subject& s) {
    const auto [before, after] = images(s);
    // If the run changed nothing, every later comparison would pass without proving anything.
    ASSERT_NE(before, after);
    for (const auto& point : s.points) {
      const std::string what = "stage " + std::to_string(point.first) + " n " +
                               std::to_string(point.second);
      restore(dir(), before);
      const int status = runChild([&](const auto& tell) { s.run(dir(), tell); }, point);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
      expectEachFileBeforeOrAfter(dir(), before, after, what);
      // The check above would accept a source that a whole run also alters, since the after image
      // would hold the change; this one compares with the before image alone.
      for (const std::string& source : s.sources)
        EXPECT_EQ(readBytes(dir() + source), before.at(source)) << what << ": " << source;
      // No restore here: the rerun has to cope with whatever the kill left, hidden files included.
      s.run(dir(), {});
      EXPECT_EQ(snapshot(dir()), after) << what << ": the rerun";
    }
  }
  void killedAtRandomMoments(const Subject& s, int runs) {
    const auto [before, after] = images(s);
    // A fixed seed gives the same draws each time, though the moments still scale with the
    // measured span.
    std::mt19937 random(54);
    restore(dir(), before);
    const auto t0 = std::chrono::steady_clock::now();
    // One whole run, timed in a child so that the cost of the fork is counted as it is in the
    // rounds below.
    runChild([&](const auto& tell) { s.run(dir(), tell); }, std::nullopt);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - t0)
                          .count();
    for (int i = 0; i < runs; ++i) {
      restore(dir(), before);
      // runChild waits for its child, whereas here the parent must be free to kill it midway.
      const pid_t pid = ::fork();
      if (pid == 0) {
        try {
          s.run(dir(), {});
        } catch (...) {
          ::_exit(2);
        }
        ::_exit(0);
      }
      // From 0 to span inclusive; the + 1 also avoids a division by zero. A child already finished
      // stays unreaped until waitpid, so the kill cannot hit another process, and the status is
      // not checked.
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (span + 1)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      expectEachFileBeforeOrAfter(dir(), before, after, "random " + std::to_string(i));
      s.run(dir(), {});
      EXPECT_EQ(snapshot(dir()), after) << "random " << i << ": the rerun";
    }
  }

  files_test::TempFolder folder_;
};

// Eight sources of a few hundred records each into a Total holding data in all five files.
Subject combineSubject() {
  Subject s;
  std::vector<std::string> names;
  for (int i = 1; i <= 8; ++i) names.push_back("Source" + std::to_string(i));
  s.prepare = [names](const std::string& dir) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::vector<Lot> lots;
      std::vector<Div> divs;
      for (int r = 0; r < 300; ++r) {
        // For i = 0 the codes run C0, C37, C74, C14, so records arrive unsorted. Sources with the
        // same r get different codes, so no two lots share both code and number.
        const std::string code = "C" + std::to_string((r * 37 + i * 11) % 97);
        lots.push_back(lot(code.c_str(), static_cast<std::int16_t>(r + 1), "20040101",
                           r % 50 == 0 ? "X" : " "));
        // r = 0 gives 20051001 and r = 27 gives 20051028, then the days repeat.
        divs.push_back({.code = code, .date = "2005" + std::to_string(1000 + r % 28 + 1)});
      }
      writeBytes(dir + names[i] + ".Equ", file(lots));
      writeBytes(dir + names[i] + ".Div", file(divs));
      if (i % 2 == 0) writeBytes(dir + names[i] + ".Opt", image(option()));
    }
    // No source has .Pro or .Dep, so a completed run deletes these two and replaces the other
    // three.
    for (const char* ext : {".Equ", ".Div", ".Opt", ".Pro", ".Dep"})
      writeBytes(dir + "Total" + ext, std::string("old ") + ext);
  };
  s.run = [names](const std::string& dir, const std::function<void(int, std::size_t)>& tell) {
    CombinePortfolios(dir, names, "Total", [&](CombineStage stage, std::size_t n) {
      if (tell) tell(static_cast<int>(stage), n);
    });
  };
  using S = CombineStage;
  // Eight .Equ, eight .Div and four .Opt files make 20 sources, so 20 is the last one read.
  for (std::size_t k : {1, 5, 12, 20}) s.points.emplace_back(static_cast<int>(S::SourceRead), k);
  s.points.emplace_back(static_cast<int>(S::Sorting), 0);
  s.points.emplace_back(static_cast<int>(S::Sorted), 0);
  s.points.emplace_back(static_cast<int>(S::WorkCopiesWritten), 0);
  for (std::size_t k : {1, 2}) s.points.emplace_back(static_cast<int>(S::Renamed), k);
  s.points.emplace_back(static_cast<int>(S::Written), 0);
  for (const std::string& name : names) {
    s.sources.push_back(name + ".Equ");
    s.sources.push_back(name + ".Div");
  }
  return s;
}

// Smith with every kind and twelve bank statement files into a Twin holding older files.
Subject duplicateSubject() {
  Subject s;
  // Shared by the copies of the run function; what a child changes in it is lost with the child.
  auto state = std::make_shared<core::State>();
  state->CurrentPortfolio = "Smith";
  state->BankOn = true;
  state->LimitBanks = 0;
  state->BankCount = 12;
  for (int n = 0; n < 10; ++n) state->ExtendedDividendHeadings[n] = {"H" + std::to_string(n), "1"};
  s.prepare = [](const std::string& dir) {
    std::vector<std::string> exts = {".Equ", ".Div", ".CB",  ".cbk", ".Coa", ".AL", ".abk",
                                     ".Adj", ".Pro", ".Dep", ".Hin", ".Srn", ".BNK"};
    for (int b = 1; b <= 12; ++b) exts.push_back(".b" + std::to_string(b));
    // The extension at the end tells apart files with the same fill, such as .b1 and .b12.
    for (const std::string& ext : exts)
      writeBytes(dir + "Smith" + ext, std::string(20000, ext[1]) + ext);
    writeBytes(dir + "Twin.Equ", "old trades");
    writeBytes(dir + "Twin.Opt", "old options");
    // The settings file lies in the data folder under a visible name, so it too must be wholly old
    // or wholly new after a kill.
    writeBytes(dir + "QEL.ini", "[Smith]\r\nDiv0=Mine,1\r\n");
  };
  s.run = [state](const std::string& dir, const std::function<void(int, std::size_t)>& tell) {
    state->PortfolioDataFolder = dir;
    DuplicatePortfolio(*state, "Twin", [&](DuplicateStage stage, std::size_t n) {
      if (tell) tell(static_cast<int>(stage), n);
    });
  };
  using S = DuplicateStage;
  // Thirteen extensions and twelve statements make 25 source files: the first, a middle one and
  // the last.
  for (std::size_t k : {1, 13, 25}) s.points.emplace_back(static_cast<int>(S::SourceRead), k);
  s.points.emplace_back(static_cast<int>(S::WorkCopiesWritten), 0);
  for (std::size_t k : {1, 12, 24}) s.points.emplace_back(static_cast<int>(S::Renamed), k);
  s.points.emplace_back(static_cast<int>(S::Written), 0);
  s.points.emplace_back(static_cast<int>(S::OldFilesDeleted), 0);
  s.sources = {"Smith.Equ", "Smith.b12"};
  return s;
}

TEST_F(KillTest, CombineKilledAtEachPoint) { killedAtEachPoint(combineSubject()); }
TEST_F(KillTest, CombineKilledAtRandomMoments) { killedAtRandomMoments(combineSubject(), 12); }
TEST_F(KillTest, DuplicateKilledAtEachPoint) { killedAtEachPoint(duplicateSubject()); }
TEST_F(KillTest, DuplicateKilledAtRandomMoments) { killedAtRandomMoments(duplicateSubject(), 12); }

}  // namespace
}  // namespace maintenance
