// The save of a shared list: what another program may have done to the file between a
// window's read and its save, and whether the save goes ahead.
#include "core/shared_save.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace core {
namespace {

using files_test::onDisk;
using files_test::readBytes;
using files_test::writeBytes;
namespace fs = std::filesystem;

TEST(SharedSave, AFileChangedSinceItWasReadIsNeverWrittenOver) {
  struct Case {
    const char* what;
    bool present;                                       // the file when the window read it
    std::function<void(const std::string&)> meanwhile;  // another program, before the save
    bool saved;
  } cases[] = {
      {"nothing", true, [](const std::string&) {}, true},
      {"written again with the same bytes (another file, another time)", true,
       [](const std::string& p) {
         fs::remove(p);
         writeBytes(p, "ABC,1\r\n");
       },
       true},
      {"a line added", true, [](const std::string& p) { writeBytes(p, "ABC,1\r\nBBB,2\r\n"); },
       false},
      {"the same length, other bytes", true,
       [](const std::string& p) { writeBytes(p, "ABD,1\r\n"); }, false},
      {"emptied", true, [](const std::string& p) { writeBytes(p, ""); }, false},
      {"deleted", true, [](const std::string& p) { fs::remove(p); }, false},
      {"still not there", false, [](const std::string&) {}, true},
      {"made where there was none", false, [](const std::string& p) { writeBytes(p, "X\r\n"); },
       false},
      {"made empty where there was none", false, [](const std::string& p) { writeBytes(p, ""); },
       true},
  };
  std::printf("%-66s %s\n", "meanwhile", "outcome");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files_test::TempFolder t;
    const std::string path = t / "brokers.dat";
    if (c.present) writeBytes(path, "ABC,1\r\n");
    AsRead read;
    const std::string bytes = ReadShared(path, read);
    EXPECT_EQ(bytes, c.present ? "ABC,1\r\n" : "");
    c.meanwhile(path);
    const std::string before = onDisk(path) ? readBytes(path) : "(none)";
    int backups = 0;
    const bool saved = ReplaceIfUnchanged(path, read, "MINE\r\n", [&] { ++backups; });
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(backups, saved ? 1 : 0);
    EXPECT_EQ(onDisk(path) ? readBytes(path) : "(none)", saved ? "MINE\r\n" : before);
    if (saved) {
      EXPECT_EQ(read, NoteRead("MINE\r\n"));
    }
    std::printf("%-66s %s\n", c.what, saved ? "saved" : "refused, file as the other left it");
  }
}

// What was saved is what the window has read: its next save needs no reload.
TEST(SharedSave, ASaveIsTheNextSavesStartAndAFailureLeavesTheFile) {
  files_test::TempFolder t;
  const std::string path = t / "IndClass.dat";
  writeBytes(path, "old");
  AsRead read = ReadNow(path);
  EXPECT_TRUE(ReplaceIfUnchanged(path, read, "one"));
  EXPECT_TRUE(ReplaceIfUnchanged(path, read, "two"));
  EXPECT_EQ(readBytes(path), "two");
  AsRead stale = NoteRead("one");
  EXPECT_FALSE(ReplaceIfUnchanged(path, stale, "three"));
  // A folder in the file's place cannot be read: the save fails and writes nothing.
  fs::remove(path);
  fs::create_directory(path);
  AsRead empty = NoteRead("");
  EXPECT_THROW(ReplaceIfUnchanged(path, empty, "four"), rt::Error);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_NE(ReadNow(path), NoteRead(""));
  // The folder missing: the lock cannot be made.
  AsRead none;
  EXPECT_THROW(ReplaceIfUnchanged(t / "gone/brokers.dat", none, "x"), rt::Error);
}

TEST(SharedSave, TheMessageIsTheBankWindowsOwn) {
  EXPECT_EQ(ChangedOnDiskMessage("The brokers list"),
            "The brokers list has been changed by another program since this window read it.\r\n"
            "Nothing was saved. Reload the list (your changes here are dropped)?");
}

// Two copies add a line each to one list at the same moment (a new code, a broker): the one
// that comes while the other holds the list, its read made and its write not yet, waits for it
// (or is told the list is busy) and never writes over it.
TEST(SharedSave, AnUpdateWhileAnotherCopyIsInItsUpdateNeverWritesOverIt) {
  files_test::TempFolder t;
  const std::string path = t / "brokers.dat";
  writeBytes(path, "Ann\r\n");
  pid_t other = -1;
  int status = -1;
  bool inOther = false;
  SetSharedSaveHook([&](std::string_view) {
    if (inOther) return;
    other = ::fork();
    if (other == 0) {
      inOther = true;
      int code = 3;
      try {
        UpdateShared(path, [](std::string& b) {
          b += "Bob\r\n";
          return true;
        });
        code = 0;
      } catch (const ListBusy&) {
        code = 2;
      } catch (...) {
      }
      ::_exit(code);
    }
    // Time enough for the other copy to read and write the list, were nothing to stop it.
    for (int i = 0; i < 50 && status < 0; ++i) {
      int s = 0;
      if (::waitpid(other, &s, WNOHANG) == other) status = s;
      else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  UpdateShared(path, [](std::string& b) {
    b += "Cy\r\n";
    return true;
  });
  SetSharedSaveHook({});
  ASSERT_GT(other, 0);
  if (status < 0) ::waitpid(other, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  const int code = WEXITSTATUS(status);
  ASSERT_TRUE(code == 0 || code == 2) << code;
  EXPECT_EQ(readBytes(path), code == 0 ? "Ann\r\nCy\r\nBob\r\n" : "Ann\r\nCy\r\n")
      << (code == 0 ? "the other copy said it saved" : "the other copy was told it is busy");
}

}  // namespace
}  // namespace core
