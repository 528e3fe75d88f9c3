// A lock file is never seen under its name before it is what it stays: it is made under a work
// name, given its mode there, and put in place by a rename, so that no account opens it in
// between with a wider mode or is refused by a narrower one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/temp_folder.h"

namespace {

using files_test::Line;
using files_test::TempFolder;

// What the kernel told of each name of `folder` while `work` ran: "made", "moved in",
// "changed" (its mode, owner or access entries), in order.
std::map<std::string, std::vector<std::string>> toldWhile(const std::string& folder,
                                                          const std::function<void()>& work) {
  std::map<std::string, std::vector<std::string>> told;
  const int notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notices < 0) return told;
  ::inotify_add_watch(notices, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB);
  work();
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t n; (n = ::read(notices, buffer, sizeof buffer)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (e->len == 0) continue;
      const std::string what = e->mask & IN_CREATE     ? "made"
                               : e->mask & IN_MOVED_TO ? "moved in"
                                                       : "changed";
      told[e->name].push_back(what);
    }
  ::close(notices);
  return told;
}

TEST(LockFile, EachLockFileAppearsUnderItsNameOnlyByARenameOfWhatItStays) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> take;
    std::vector<std::string> lockNames;
  };
  const Case cases[] = {
      {"a save's hold of its folder",
       [](const TempFolder& t) { files::writeFileAtomic(t / "A.Equ", "a"); },
       {".journal.lock"}},
      {"a file's lock",
       [](const TempFolder& t) { const files::FileLock lock(t / "B.Equ"); },
       {".journal.lock", ".B.EQU.lock"}},
      {"a kept lock",
       [](const TempFolder& t) {
         ASSERT_TRUE(files::kept::take(t / ".Kept.lock"));
         files::kept::release(t / ".Kept.lock");
       },
       {".Kept.lock"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    const auto told = toldWhile(t.dir(), [&] { c.take(t); });
    for (const std::string& name : c.lockNames) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(told.count(name));
      EXPECT_EQ(told.at(name), std::vector<std::string>{"moved in"});
    }
  }
}

// Copies of the program that find no lock file make it at once, each under a work name of its
// own: one is put in place, and every other copy finds it there and opens it, so the lock has
// one holder. Were a copy's put over another's, each would hold a lock of its own file. Each
// round a fresh lock file, the copies set off at one instant.
TEST(LockFile, CopiesMakingOneLockFileAtOnceGiveItOneHolder) {
  constexpr int kCopies = 6, kRounds = 30;
  TempFolder t;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string lockFile = t / (".R" + std::to_string(round) + ".lock");
    const auto setOff = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    Line told, done;
    std::vector<pid_t> copies;
    for (int k = 0; k < kCopies; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::alarm(20);
        while (std::chrono::steady_clock::now() < setOff) {
        }
        char took = '?';
        try {
          took = files::kept::take(lockFile) ? 'y' : 'n';
        } catch (...) {
        }
        told.put(took);
        (void)done.get();  // holding it until every copy has tried
        ::_exit(0);
      }
      ASSERT_GT(pid, 0);
      copies.push_back(pid);
    }
    std::string answers;
    for (int k = 0; k < kCopies; ++k) answers += told.get();
    for (int k = 0; k < kCopies; ++k) done.put('g');
    for (const pid_t pid : copies) ::waitpid(pid, nullptr, 0);
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, "nnnnny");
  }
}

// The status looks (fstat, fstatat, statx) `work` makes, counted in a child this process traces
// once `before` has run there; -1 when the child cannot be traced.
long statusLooks(const std::function<void()>& before, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    before();
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
    ::raise(SIGSTOP);
    work();
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return -1;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  long looks = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) return -1;
    if (::waitpid(child, &status, 0) != child) return -1;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0) return -1;
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    const auto nr = static_cast<long>(info.entry.nr);
    if (nr == SYS_fstat || nr == SYS_newfstatat || nr == SYS_statx) ++looks;
  }
  return looks;
}

// A command over every portfolio holds a kept lock of each at once: taking one more (and
// asking whether one is held) looks at the lock file being taken, never again at each one
// held, so that taking a lock for each of n portfolios costs n looks, not n*n/2.
TEST(LockFile, TakingAKeptLockLooksAsOftenWhateverNumberIsHeld) {
  TempFolder t;
  const auto holding = [&t](int n) {
    return [&t, n] {
      for (int k = 0; k < n; ++k) files::kept::take(t / (".H" + std::to_string(k) + ".lock"));
    };
  };
  const auto takeOneMore = [&t] {
    files::kept::take(t / ".Last.lock");
    files::kept::held(t / ".Other.lock");
  };
  // The lock files made first, so that each count is of taking a lock file already there.
  files_test::writeBytes(t / ".Other.lock", "");
  {
    const pid_t pid = ::fork();
    if (pid == 0) {
      holding(200)();
      takeOneMore();
      ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
  }
  const long one = statusLooks(holding(1), takeOneMore);
  const long many = statusLooks(holding(200), takeOneMore);
  ASSERT_GE(one, 0) << "the child could not be traced";
  EXPECT_EQ(many, one);
}

}  // namespace
