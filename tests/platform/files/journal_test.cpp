// The transaction journal and the work copies' owners: a save stopped after its journal is
// finished by the next to touch the folder, undone when its copies are not all there, and left
// alone while its writer still runs; work copies no one can need any more are removed at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;
using Names = std::vector<std::string>;

Names hidden(const TempFolder& t) {
  Names all;
  for (auto& e : fs::directory_iterator(t.dir())) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.') all.push_back(name);
  }
  std::sort(all.begin(), all.end());
  return all;
}

// A child commits "A.Equ", "B.Div" and deletes "C.Opt"; it stops itself at commit step
// `stopAt` (0 work copies written, 1 journal written, 2.. after each rename and deletion).
int commitInChild(const TempFolder& t, std::size_t stopAt) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    files::setCommitHook([&](std::size_t step) {
      if (step == stopAt) ::raise(SIGKILL);
    });
    files::AtomicWrites w;
    w.add(t / "A.Equ", "new a");
    w.add(t / "B.Div", "new b");
    w.remove(t / "C.Opt");
    w.commit();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

void layOld(const TempFolder& t) {
  writeBytes(t / "A.Equ", "old a");
  writeBytes(t / "B.Div", "old b");
  writeBytes(t / "C.Opt", "old c");
}

// What the next start finds after a stop at each step, and what it leaves.
TEST(Journal, AStoppedCommitIsFinishedOrUndoneByTheNextToTouchTheFolder) {
  struct Case {
    const char* what;
    std::size_t stopAt;
    bool loseACopy;  // a work copy gone before the start (a disk that lost it)
    bool finished;   // every file new (else every file old)
  };
  const Case cases[] = {
      {"work copies written, no journal", 0, false, false},
      {"journal written", 1, false, true},
      {"one file renamed", 2, false, true},
      {"both renamed, not deleted", 3, false, true},
      {"journal written, a copy lost", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    layOld(t);
    const int status = commitInChild(t, c.stopAt);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (c.loseACopy) {
      for (const std::string& name : hidden(t))
        if (name.rfind(".B.Div.", 0) == 0) fs::remove(t / name);
    }
    EXPECT_EQ(files::recoverTransactions(t.dir()), c.stopAt >= 1 ? 1 : 0);
    if (c.finished) {
      EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
      EXPECT_EQ(readBytes(t / "B.Div"), "new b");
      EXPECT_FALSE(files_test::onDisk(t / "C.Opt"));
    } else {
      EXPECT_EQ(readBytes(t / "A.Equ"), "old a");
      EXPECT_EQ(readBytes(t / "B.Div"), "old b");
      EXPECT_EQ(readBytes(t / "C.Opt"), "old c");
    }
    EXPECT_EQ(hidden(t), Names{});  // no journal, no work copy
    EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
  }
}

// A journal whose writer still runs is not touched: the writer finishes it itself.
TEST(Journal, AJournalOfARunningCommitIsLeftToItsWriter) {
  TempFolder t;
  layOld(t);
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    files::setCommitHook([&](std::size_t step) {
      if (step != 2) return;  // one file renamed
      char c = 'x';
      (void)!::write(toParent[1], &c, 1);
      (void)!::read(toChild[0], &c, 1);
    });
    files::AtomicWrites w;
    w.add(t / "A.Equ", "new a");
    w.add(t / "B.Div", "new b");
    w.commit();
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(toParent[0], &c, 1), 1);
  const Names during = hidden(t);
  EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
  EXPECT_EQ(hidden(t), during);  // the journal and the copy still to rename stay
  EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
  EXPECT_EQ(readBytes(t / "B.Div"), "old b");
  ASSERT_EQ(::write(toChild[1], "go", 1), 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readBytes(t / "B.Div"), "new b");
  EXPECT_EQ(hidden(t), Names{});
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

// Work copies that no journal names: this computer's go once their process has ended (a
// running one keeps its own), another computer's once half an hour old, the older unnamed
// kind once a day old. Other hidden files are never touched.
TEST(Journal, OrphanWorkCopiesGoAsSoonAsNoWriterCanNeedThem) {
  TempFolder t;
  // A child that wrote a work copy and died.
  const pid_t pid = ::fork();
  if (pid == 0) {
    files::AtomicWrites w;
    w.add(t / "Dead.Equ", "never renamed");
    ::raise(SIGKILL);
  }
  ::waitpid(pid, nullptr, 0);
  ASSERT_EQ(hidden(t).size(), 1u);
  // This process's own, still being written.
  files::AtomicWrites running;
  running.add(t / "Alive.Equ", "to be renamed");
  const Names own = [&] {
    Names n;
    for (const std::string& name : hidden(t))
      if (name.rfind(".Alive.Equ.", 0) == 0) n.push_back(name);
    return n;
  }();
  ASSERT_EQ(own.size(), 1u);

  const auto ago = [](int minutes) {
    return fs::file_time_type::clock::now() - std::chrono::minutes(minutes);
  };
  struct Other {
    const char* name;
    int minutesOld;
    bool stays;
  };
  const Other others[] = {
      {".Far.Equ.~otherpc-0badc0de~4711~aB3dE5", 5, true},
      {".Far.Div.~otherpc-0badc0de~4711~Zz9Yy8", 31, false},
      {".Old.Equ.Ffy4B6", 60, true},
      {".Old.Div.a1B2c3", 25 * 60, false},
      {".QEL.INI.lock", 25 * 60, true},
      {".keep.me", 25 * 60, true},
  };
  for (const Other& o : others) {
    writeBytes(t / o.name, "x");
    fs::last_write_time(t / o.name, ago(o.minutesOld));
  }
  files::recoverTransactions(t.dir());
  Names expected = own;
  for (const Other& o : others)
    if (o.stays) expected.push_back(o.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(hidden(t), expected);
  running.commit();
  EXPECT_EQ(readBytes(t / "Alive.Equ"), "to be renamed");
}

// The peak memory of a child that copies a file of `size` bytes, over its size before.
long copyPeakGrowthKb(const TempFolder& t, std::size_t size,
                      const std::function<void(const std::string&, const std::string&)>& copy) {
  {
    std::ofstream big(t / "Big.Equ", std::ios::binary);
    big.seekp(static_cast<std::streamoff>(size - 1));
    big.put('z');
  }
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto status = [](const char* key) {
      std::ifstream in("/proc/self/status");
      std::string line;
      while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
      return -1L;
    };
    // The peak starts again from what the child holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = status("VmRSS:");
    copy(t / "Big.Equ", t / "Copy.Equ");
    const long growth = status("VmHWM:") - before;
    (void)!::write(fds[1], &growth, sizeof growth);
    ::_exit(0);
  }
  long growth = -1;
  if (::read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::waitpid(pid, nullptr, 0);
  ::close(fds[0]);
  ::close(fds[1]);
  return growth;
}

// A file of any size is copied through a bounded buffer: 96 MiB cost a few MiB at most.
TEST(StreamedCopy, ALargeFileIsCopiedInBoundedMemory) {
  constexpr std::size_t kSize = std::size_t{96} << 20;
  const std::pair<const char*, std::function<void(const std::string&, const std::string&)>> ways[] =
      {{"copyFile",
        [](const std::string& from, const std::string& to) { files::copyFile(from, to); }},
       {"addCopy", [](const std::string& from, const std::string& to) {
          files::AtomicWrites w;
          w.addCopy(from, to);
          w.commit();
        }}};
  for (const auto& [what, copy] : ways) {
    SCOPED_TRACE(what);
    TempFolder t;
    const long growth = copyPeakGrowthKb(t, kSize, copy);
    ASSERT_GE(growth, 0);
    EXPECT_LT(growth, 8 * 1024) << "KiB";
    EXPECT_EQ(fs::file_size(t / "Copy.Equ"), kSize);
    std::ifstream in(t / "Copy.Equ", std::ios::binary);
    in.seekg(static_cast<std::streamoff>(kSize - 1));
    EXPECT_EQ(in.get(), 'z');
  }
}

}  // namespace
