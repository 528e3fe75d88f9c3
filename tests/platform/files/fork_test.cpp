// A child made by fork: what its parent holds stays the parent's, so a lock the parent lets go is
// free whatever child it made meanwhile; and a fork made while another thread of the parent is
// within the library's tables waits until it has left them, so the child finds them whole and
// held by no one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"

namespace {

using files_test::Line;
using files_test::TempFolder;
using files_test::toldByChild;
using files_test::writeBytes;

// Each lock a parent may hold as it forks: taken, let go, and taken by another process.
struct Kind {
  const char* what;
  std::function<void(const TempFolder&)> take, letGo;
  std::function<std::string(const TempFolder&)> takeElsewhere;
};

TEST(Fork, ALockTheParentLetsGoIsFreeThoughAChildMadeUnderItLivesOn) {
  std::optional<files::SaveScope> scope;
  std::optional<files::FileLock> fileLock;
  const Kind kinds[] = {
      {"a folder's hold", [&](const TempFolder& t) { scope.emplace(std::vector{t.dir()}); },
       [&](const TempFolder&) { scope.reset(); },
       [](const TempFolder& t) {
         files::writeFileAtomic(t / "A.Equ", "a");
         return std::string("taken");
       }},
      {"a file's lock", [&](const TempFolder& t) { fileLock.emplace(t / "QEL.ini"); },
       [&](const TempFolder&) { fileLock.reset(); },
       [](const TempFolder& t) {
         const files::FileLock lock(t / "QEL.ini");
         return std::string("taken");
       }},
      {"a kept lock", [](const TempFolder& t) { ASSERT_TRUE(files::kept::take(t / ".P.lock")); },
       [](const TempFolder& t) { files::kept::release(t / ".P.lock"); },
       [](const TempFolder& t) {
         return std::string(files::kept::take(t / ".P.lock") ? "taken" : "held by another");
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    TempFolder t;
    k.take(t);
    Line running, go;
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(20);
      running.put('r');
      (void)go.get();
      ::_exit(0);
    }
    ASSERT_GT(child, 0);
    // Past the fork in the child too: until then its copies of the parent's descriptors are open.
    ASSERT_EQ(running.get(), 'r');
    k.letGo(t);
    EXPECT_EQ(toldByChild([&] {
                files::setJournalLockWait(0.3);
                return k.takeElsewhere(t);
              }),
              "taken");
    go.put('g');
    int status = 0;
    ::waitpid(child, &status, 0);
  }
}

// Another thread stands within the tables (a name being looked up: the names, and the table it
// is looked up for) as this one forks: the child, which has no such thread, looks names up,
// saves, takes a file's lock and a kept lock, and commits over two folders by their roles.
TEST(Fork, AForkWaitsForAnotherThreadToLeaveTheTables) {
  const struct {
    const char* what;
    std::function<void(const TempFolder&)> within;
  } cases[] = {
      {"a name looked up", [](const TempFolder& t) { (void)files::fileExists(t / "p1.EQU"); }},
      {"a kept lock taken",
       [](const TempFolder& t) { (void)files::kept::take(t / "SUB/.P.lock"); }},
      {"a folder's role looked up in a commit over two folders",
       [](const TempFolder& t) {
         files::setFolderRole("data", t / "SUB/");
         files::writeFilesAtomic({{t / "Sub/A.Equ", "a"}, {t / "Values/B.Equ", "b"}});
       }},
  };
  auto lay = [](const TempFolder& t) {
    writeBytes(t / "P1.Equ", "p");
    std::filesystem::create_directory(t / "Sub");
    std::filesystem::create_directory(t / "Values");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t, before, other;
    lay(t);
    lay(before);
    lay(other);
    Line inside, goOn;
    std::atomic<bool> stood{false}, listed{false};
    // Stands within the first listing of the folder long enough for a fork that does not wait to
    // be made meanwhile.
    files::setListingHook([&](std::string_view folder) {
      if (folder != t.dir() || stood.exchange(true)) return;
      inside.put('x');
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      listed = true;
    });
    // The same work done once before fills the thread's caches of the allocator, and the thread
    // stays until the child is made: under the sanitizers a child forked while another thread
    // fills or empties them would stand still in the allocator, whatever the library did.
    std::thread thread([&] {
      c.within(before);
      c.within(t);
      (void)goOn.get();
    });
    ASSERT_EQ(inside.get(), 'x');
    const std::string told = toldByChild(
        [&] {
          // The child is made once the other thread has left the table it stood in.
          if (!listed) return std::string("made while another thread stood within a table");
          (void)files::fileExists(other / "P1.EQU");
          files::writeFileAtomic(other / "p1.EQU", "child");
          const files::FileLock lock(other / "QEL.ini");
          if (!files::kept::take(other / ".P.lock")) return std::string("kept lock refused");
          files::writeFilesAtomic({{other / "A.Equ", "a"}, {other / "Values/B.Equ", "b"}});
          return files::readFile(other / "P1.Equ");
        },
        std::nullopt, 10);
    goOn.put('g');
    thread.join();
    files::setListingHook(nullptr);
    files::kept::releaseAll();
    EXPECT_EQ(told, "child");
  }
}

}  // namespace
