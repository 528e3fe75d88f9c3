// What other computers and accounts can leave under a name in a shared folder: a pipe, a
// device, a socket, a link. Nothing the file layer opens there may block on it or write
// through it, and a file system that refuses an exclusive lock on a file open for reading
// only (NFS) still gives working locks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/record_file.h"
#include "platform/files/safe_open.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"

namespace {

namespace fs = std::filesystem;
using files_test::onDisk;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::toldByChild;
using files_test::writeBytes;

// Runs `work` in a child process that an alarm ends after five seconds and answers what it
// told: its answer, the error it threw ("error N: description"), or "hung".
std::string inChild(const std::function<std::string()>& work) { return toldByChild(work); }

// What lies under a name: made by the test, beside `outside` (a folder the program has no
// business in).
enum class Kind { Fifo, LinkToFifo, LinkToDevice, Socket, LinkOutside, DanglingLinkOutside };

void lay(Kind kind, const std::string& path, const std::string& outside) {
  switch (kind) {
    case Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
    case Kind::LinkToFifo:
      ASSERT_EQ(::mkfifo((outside + "pipe").c_str(), 0666), 0);
      fs::create_symlink(outside + "pipe", path);
      break;
    case Kind::LinkToDevice: fs::create_symlink("/dev/zero", path); break;
    case Kind::Socket: {
      const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof a.sun_path);
      std::copy(path.begin(), path.end(), a.sun_path);
      ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
      ::close(s);
      break;
    }
    case Kind::LinkOutside:
      writeBytes(outside + "target", "outside");
      fs::create_symlink(outside + "target", path);
      break;
    case Kind::DanglingLinkOutside: fs::create_symlink(outside + "made", path); break;
  }
}

const char* const kNotOrdinary = "error 75: X.dat is not an ordinary file";

// The readers and writers of a data folder's files, each meeting a pipe, a device and a
// socket where its file belongs.
TEST(SharedFolder, NoReaderOrWriterWaitsOnAPipeADeviceOrASocket) {
  struct Reader {
    const char* what;
    std::function<std::string(const std::string&)> run;
  } readers[] = {
      {"whole file", [](const std::string& p) { return files::readFile(p); }},
      {"text reader", [](const std::string& p) { return files::TextReader(p).readLine(); }},
      {"record file",
       [](const std::string& p) { return std::to_string(files::RecordFile(p, 8).count()); }},
      {"appending writer",
       [](const std::string& p) {
         files::TextWriter w(p, files::TextWriter::Mode::Append);
         w.printLine("x");
         w.close();
         return std::string("written");
       }},
      {"copy", [](const std::string& p) {
         files::copyFile(p, p + ".copy");
         return std::string("copied");
       }}};
  for (const Kind kind : {Kind::Fifo, Kind::LinkToFifo, Kind::LinkToDevice, Kind::Socket}) {
    for (const Reader& r : readers) {
      SCOPED_TRACE(std::string(r.what) + " of kind " + std::to_string(int(kind)));
      TempFolder t, outside;
      lay(kind, t / "X.dat", outside.dir());
      EXPECT_EQ(inChild([&] { return r.run(t / "X.dat"); }), kNotOrdinary);
      EXPECT_FALSE(onDisk(t / "X.dat.copy"));
    }
  }
  // A regular file still reads and writes as it did.
  TempFolder t;
  writeBytes(t / "X.dat", "12345678");
  EXPECT_EQ(inChild([&] { return files::readFile(t / "x.DAT"); }), "12345678");
  EXPECT_EQ(inChild([&] { return std::to_string(files::RecordFile(t / "X.dat", 8).count()); }),
            "1");
}

// The settings file's lock file and a portfolio's lock file: a link is never followed (nothing
// is made where it points) and a pipe never waited for; either is refused with its name, and a
// lock file in doubt counts as held.
TEST(SharedFolder, LockFilesAreNeverLinksOrPipes) {
  struct Case {
    Kind kind;
    const char* take;  // what taking the lock answers
  } cases[] = {
      {Kind::Fifo, "error 75: .X.inuse is not an ordinary file"},
      {Kind::LinkToFifo, "error 75: .X.inuse is not an ordinary file"},
      {Kind::LinkToDevice, "error 75: .X.inuse is not an ordinary file"},
      {Kind::Socket, "error 75: .X.inuse is not an ordinary file"},
      {Kind::LinkOutside, "error 75: .X.inuse is not an ordinary file"},
      {Kind::DanglingLinkOutside, "error 75: .X.inuse is not an ordinary file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TempFolder t, outside;
    lay(c.kind, t / ".X.inuse", outside.dir());
    lay(c.kind, t / ".QEL.INI.lock", outside.dir() + "lock-");
    const auto before = readBytes(outside / "target");
    EXPECT_EQ(inChild([&] { return std::to_string(files::kept::take(t / ".X.inuse")); }), c.take);
    EXPECT_EQ(inChild([&] { return std::to_string(files::kept::heldElsewhere(t / ".X.inuse")); }),
              "1");
    EXPECT_EQ(inChild([&] {
                files::setJournalLockWait(0.1);
                files::FileLock lock(t / "QEL.ini");
                return std::string("locked");
              }),
              "error 75: .QEL.INI.lock is not an ordinary file");
    EXPECT_FALSE(onDisk(outside / "made"));
    EXPECT_FALSE(onDisk(outside / "lock-made"));
    EXPECT_EQ(readBytes(outside / "target"), before);
  }
  // Only a lock file that is not there is held by nobody.
  TempFolder t;
  EXPECT_FALSE(files::kept::heldElsewhere(t / ".Y.inuse"));
  EXPECT_FALSE(onDisk(t / ".Y.inuse"));
}

// Over NFS an exclusive flock needs a descriptor open for writing: the seam makes every file
// system answer so, and the locks still keep two processes apart.
class NetworkLocks : public ::testing::Test {
 protected:
  void SetUp() override { files::imitateNetworkLocks(true); }
  void TearDown() override { files::imitateNetworkLocks(false); }
};

TEST_F(NetworkLocks, TheSeamRefusesAnExclusiveLockOnAFileOpenForReadingOnly) {
  TempFolder t;
  writeBytes(t / "f", "");
  const int ro = ::open((t / "f").c_str(), O_RDONLY);
  const int rw = ::open((t / "f").c_str(), O_RDWR);
  EXPECT_EQ(files::lockFile(ro, LOCK_EX | LOCK_NB), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(files::lockFile(ro, LOCK_SH | LOCK_NB), 0);
  EXPECT_EQ(files::lockFile(ro, LOCK_UN), 0);
  EXPECT_EQ(files::lockFile(rw, LOCK_EX | LOCK_NB), 0);
  ::close(ro);
  ::close(rw);
}

TEST_F(NetworkLocks, KeptLocksAndTheSettingsLockStillKeepTwoProcessesApart) {
  TempFolder t;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    char c = files::kept::take(t / ".G.inuse") ? 1 : 0;
    try {
      files::setJournalLockWait(0.1);
      files::FileLock lock(t / "QEL.ini");
      c |= 2;
      (void)!::write(ready[1], &c, 1);
      for (;;) ::pause();
    } catch (...) {
      (void)!::write(ready[1], &c, 1);
    }
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 3);  // the other process holds both
  EXPECT_TRUE(files::kept::heldElsewhere(t / ".G.inuse"));
  EXPECT_FALSE(files::kept::take(t / ".G.inuse"));
  EXPECT_EQ(inChild([&] {
              files::setJournalLockWait(0.1);
              files::FileLock lock(t / "QEL.ini");
              return std::string("locked");
            }),
            "error 70: The folder " + t.dir() +
                " is being saved by another program just now.\r\nNothing was saved. Try again in "
                "a moment.");
  ::kill(other, SIGKILL);
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_FALSE(files::kept::heldElsewhere(t / ".G.inuse"));
  EXPECT_TRUE(files::kept::take(t / ".G.inuse"));
  EXPECT_TRUE(files::kept::held(t / ".G.inuse"));
  files::kept::release(t / ".G.inuse");
  EXPECT_EQ(inChild([&] {
              files::setJournalLockWait(0.1);
              files::FileLock lock(t / "QEL.ini");
              return std::string("locked");
            }),
            "locked");
  ::close(ready[0]);
  ::close(ready[1]);
}

// The journal of a save killed after it was written: the next to touch the folder takes its
// lock (possible only on a descriptor open for writing) and finishes it. One whose writer
// still runs stays with its writer.
TEST_F(NetworkLocks, AJournalLeftByAKilledSaveIsStillSettled) {
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "writer killed" : "writer running");
    TempFolder t;
    writeBytes(t / "A.Equ", "old a");
    writeBytes(t / "B.Div", "old b");
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      files::setCommitHook([&](std::size_t step) {
        if (step != 1) return;  // the journal is written, nothing renamed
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
    if (killed) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      EXPECT_EQ(files::recoverTransactions(t.dir()), 1);
      EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
      EXPECT_EQ(readBytes(t / "B.Div"), "new b");
    } else {
      EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
      EXPECT_EQ(readBytes(t / "A.Equ"), "old a");
      ASSERT_EQ(::write(toChild[1], "go", 1), 1);
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_EQ(readBytes(t / "B.Div"), "new b");
    }
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
  }
}

}  // namespace
