// The transaction journal and the work copies' owners: a save stopped after its journal is
// finished by the next to touch the folder, undone when its copies are not all there, and left
// alone while its writer still runs; work copies no one can need any more are removed at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/commit_child.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"

namespace {

namespace fs = std::filesystem;
using files_test::commitInChild;
using files_test::hidden;
using files_test::layOld;
using files_test::PausedCommit;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;
using Names = std::vector<std::string>;

Names hidden(const TempFolder& t) { return files_test::hidden(t.dir()); }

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
    // A lost copy is told: every file of that save is as it was.
    const Names notices = files::takeNotices();
    EXPECT_EQ(notices.size(), c.loseACopy ? 1u : 0u);
    for (const std::string& notice : notices)
      EXPECT_NE(notice.find("was undone: the work copy of \"B.Div\""), std::string::npos) << notice;
  }
}

// A journal whose writer still runs is not touched: the writer finishes it itself.
TEST(Journal, AJournalOfARunningCommitIsLeftToItsWriter) {
  TempFolder t;
  layOld(t);
  PausedCommit child(t, 2, false);  // one file renamed
  ASSERT_TRUE(child.reached());
  const Names during = hidden(t);
  EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
  EXPECT_EQ(hidden(t), during);  // the journal and the copy still to rename stay
  EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
  EXPECT_EQ(readBytes(t / "B.Div"), "old b");
  EXPECT_TRUE(child.finish());
  EXPECT_EQ(readBytes(t / "B.Div"), "new b");
  EXPECT_EQ(hidden(t), Names{});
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

// ---- Journals planted by someone else

// Every entry under `dir` (links not followed) with what it holds: a file's bytes, a link's
// target, a folder or a pipe by its kind; the folders' journal locks left out.
std::map<std::string, std::string> everything(const std::string& dir) {
  std::map<std::string, std::string> all;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->path().filename() == ".journal.lock") continue;
    const std::string rel = it->path().string().substr(dir.size());  // links not resolved
    const auto st = it->symlink_status();
    if (fs::is_symlink(st)) all[rel] = "link to " + fs::read_symlink(it->path()).string();
    else if (fs::is_regular_file(st)) all[rel] = readBytes(it->path().string());
    else if (fs::is_directory(st)) all[rel] = "folder";
    else all[rel] = "special";
  }
  return all;
}

std::string field(const std::string& name) { return std::to_string(name.size()) + ":" + name; }

constexpr const char* kPlanted = ".~journal~otherpc-0badc0de~4711~aB3dE5";
constexpr const char* kItsCopy = ".A.Equ.~otherpc-0badc0de~4711~Qq1Ww2";

// A journal planted in a shared data folder by someone who may write there: whatever it names,
// the next to settle the folder touches nothing outside it, renames and deletes nothing because
// of it, sets it aside and says so once.
TEST(PlantedJournal, NothingOutsideTheFolderChangesAndTheJournalIsSetAside) {
  TempFolder t;
  const std::string data = t / "data/", outside = t / "outside/";
  fs::create_directories(data + "sub");
  fs::create_directories(outside);
  const std::string x = outside + "x";
  const auto head = std::string("ZERB transaction journal 2\n");
  struct stat copyStat {};
  enum Outcome { SetAside, Left };
  struct Case {
    const char* what;
    std::function<void()> plant;  // lays the journal (and what it needs) in the data folder
    Outcome outcome = SetAside;
  };
  auto journal = [&](const std::string& text) { writeBytes(data + kPlanted, text); };
  // A work copy of A.Equ as a writer leaves it: named so, whole.
  auto copyOfA = [&](const std::string& bytes) {
    writeBytes(data + kItsCopy, bytes);
    ::stat((data + kItsCopy).c_str(), &copyStat);
    return std::to_string(copyStat.st_size) + " " + std::to_string(copyStat.st_ino);
  };
  const Case cases[] = {
      {"delete an absolute path", [&] { journal(head + "D 0 " + field(x) + "\nEND\n"); }},
      {"delete an absolute path, older form",
       [&] { journal("ZERB transaction journal 1\nD " + field(x) + "\nEND\n"); }},
      {"delete ../", [&] { journal(head + "D 0 " + field("../outside/x") + "\nEND\n"); }},
      {"delete through a separator",
       [&] {
         writeBytes(data + "sub/y", "inside a subfolder");
         journal(head + "D 0 " + field("sub/y") + "\nEND\n");
       }},
      {"a work copy outside, undone",
       [&] {
         journal(head + "R 5 1 0 " + field("../outside/x") + " " + field("A.Equ") + "\nR 9 9 0 " +
                 field(".B.Div.~otherpc-0badc0de~4711~Zz9Yy8") + " " + field("B.Div") + "\nEND\n");
       }},
      {"a whole work copy renamed over a file outside",
       [&] {
         const std::string id = copyOfA("planted bytes");
         journal(head + "R " + id + " 0 " + field(kItsCopy) + " " + field("../outside/x") +
                 "\nEND\n");
       }},
      {"another file of the folder as the work copy",
       [&] {
         ::stat((data + "B.Div").c_str(), &copyStat);
         journal(head + "R " + std::to_string(copyStat.st_size) + " " +
                 std::to_string(copyStat.st_ino) + " 0 " + field("B.Div") + " " + field("A.Equ") +
                 "\nEND\n");
       }},
      {"a file that is a link to outside",
       [&] {
         fs::create_symlink(x, data + "L.Equ");
         const std::string id = copyOfA("planted bytes");
         journal(head + "R " + id + " 0 " + field(kItsCopy) + " " + field("L.Equ") + "\nEND\n");
       }},
      {"the journal a link to a journal outside",
       [&] {
         writeBytes(outside + "j", head + "D 0 " + field("A.Equ") + "\nEND\n");
         fs::create_symlink(outside + "j", data + kPlanted);
       }},
      {"cut short", [&] { journal(head + "D 0 " + field("A.Equ") + "\nEN"); }},
      {"garbage",
       [&] {
         journal(
             std::string("\x7f"
                         "ELF\x02\x01\x01\0\0garbage\n",
                         17));
       }},
      {"a 400-digit size",
       [&] {
         copyOfA("planted bytes");
         journal(head + "R " + std::string(400, '9') + " 1 0 " + field(kItsCopy) + " " +
                 field("A.Equ") + "\nEND\n");
       }},
      {"a folder",
       [&] {
         fs::create_directory(data + kPlanted);
         writeBytes(data + kPlanted + "/inside", "D 0 5:A.Equ");
       }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo((data + kPlanted).c_str(), 0666), 0); }},
      {"two million lines",
       [&] {
         std::string text = head;
         for (int i = 0; i < 2000000; ++i) text += "D 0 1:a\n";
         journal(text + "END\n");
       }},
      {"another folder by a role this computer does not have",
       [&] {
         journal(head + "F " + field("data") + "\nF " + field("../outside") + "\nH 0\nD 1 " +
                 field("x") + "\nEND\n");
       },
       Left},
  };
  // As over NFS too, where a rename that must not replace is refused.
  for (const bool overNfs : {false, true}) {
    files::imitateNoReplaceRefused(overNfs);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (overNfs ? ", as over NFS" : ""));
      fs::remove_all(data);
      fs::remove_all(outside);
      fs::create_directories(data + "sub");
      fs::create_directories(outside);
      writeBytes(x, "a file of another folder");
      writeBytes(data + "A.Equ", "old a");
      writeBytes(data + "B.Div", "old b");
      c.plant();
      const auto before = everything(t.dir());
      files::takeNotices();
      const auto t0 = std::chrono::steady_clock::now();
      EXPECT_EQ(files::recoverTransactions(data), 0);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - t0)
                          .count();
      auto after = everything(t.dir());
      const std::vector<std::string> notices = files::takeNotices();
      if (c.outcome == SetAside) {
        // Only the journal's name changed.
        const std::string planted = std::string("data/") + kPlanted;
        ASSERT_EQ(after.count(planted + ".damaged"), 1u);
        EXPECT_EQ(after.count(planted), 0u);
        EXPECT_EQ(after[planted + ".damaged"], before.at(planted));
        after.erase(planted + ".damaged");
        after[planted] = before.at(planted);
        for (auto it = after.begin(); it != after.end();) {
          if (it->first.rfind(planted + "/", 0) == 0 ||
              it->first.rfind(planted + ".damaged/", 0) == 0)
            it = after.erase(it);
          else ++it;
        }
        auto expected = before;
        for (auto it = expected.begin(); it != expected.end();) {
          if (it->first.rfind(planted + "/", 0) == 0) it = expected.erase(it);
          else ++it;
        }
        EXPECT_EQ(after, expected);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(kPlanted), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("Nothing was changed"), std::string::npos) << notices[0];
      } else {
        EXPECT_EQ(after, before);
        EXPECT_EQ(notices, std::vector<std::string>{});
      }
      // Set aside, it is never read again; left, it is not told again.
      files::recoverTransactions(data);
      EXPECT_EQ(files::takeNotices(), std::vector<std::string>{});
      std::printf("planted journal%s: %-52s %-9s %4lld ms\n", overNfs ? " (as over NFS)" : "",
                  c.what, c.outcome == SetAside ? "set aside" : "left", static_cast<long long>(ms));
    }
  }
  files::imitateNoReplaceRefused(false);
}

// ---- A rename that fails during a commit

// A child commits "A.Equ", "B.Div" and deletes "C.Opt"; the rename of `failing` fails with
// EPERM (`times` times in all, counting the renames of the settling that follows).
TEST(FailedRename, ACommitStoppedByAFailedRenameIsFinishedByTheNextToTouchTheFolder) {
  struct Case {
    const char* failing;
    int times;
  };
  for (const Case& c : {Case{"A.Equ", 1}, Case{"B.Div", 1}, Case{"A.Equ", 2}, Case{"B.Div", 3}}) {
    SCOPED_TRACE(std::string(c.failing) + " fails " + std::to_string(c.times));
    TempFolder t;
    layOld(t);
    int left = c.times;
    files::setRenameFault(
        [&](std::string_view name) { return name == c.failing && left-- > 0 ? EPERM : 0; });
    files::takeNotices();
    try {
      files::AtomicWrites w;
      w.add(t / "A.Equ", "new a");
      w.add(t / "B.Div", "new b");
      w.remove(t / "C.Opt");
      w.commit();
      ADD_FAILURE() << "the commit went through";
    } catch (const files::SaveProblem& e) {
      EXPECT_NE(std::string(e.what()).find("It will be finished when the folder is next used"),
                std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(c.failing), std::string::npos) << e.what();
    }
    // The work copy whose rename failed is still there for the journal.
    const Names kept = hidden(t);
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                            [&](const std::string& n) {
                              return n.rfind("." + std::string(c.failing) + ".", 0) == 0;
                            }),
              1);
    // Each touch of the folder tries again until the rename goes through.
    for (int touch = 1; touch < c.times; ++touch) {
      EXPECT_EQ(files::recoverTransactions(t.dir()), 0);
      EXPECT_EQ(files::takeNotices().size(), touch == 1 ? 1u : 0u);
    }
    EXPECT_EQ(files::recoverTransactions(t.dir()), 1);
    files::setRenameFault({});
    EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
    EXPECT_EQ(readBytes(t / "B.Div"), "new b");
    EXPECT_FALSE(files_test::onDisk(t / "C.Opt"));
    EXPECT_EQ(hidden(t), Names{});
  }
  files::setRenameFault({});
}

// A save whose file an earlier save has still to put in place is refused meanwhile: the
// earlier copy must not land over the later bytes.
TEST(FailedRename, AFileAnEarlierSaveHasStillToReplaceIsNotSavedOver) {
  TempFolder t;
  layOld(t);
  int left = 2;
  files::setRenameFault(
      [&](std::string_view name) { return name == "B.Div" && left-- > 0 ? EPERM : 0; });
  files::AtomicWrites first;
  first.add(t / "A.Equ", "new a");
  first.add(t / "B.Div", "new b");
  EXPECT_THROW(first.commit(), files::SaveProblem);
  try {
    files::writeFilesAtomic({{t / "B.Div", "later b"}, {t / "C.Opt", "later c"}});
    ADD_FAILURE() << "saved over";
  } catch (const files::SaveProblem& e) {
    EXPECT_NE(std::string(e.what()).find("an earlier save of \"B.Div\""), std::string::npos)
        << e.what();
  }
  files::setRenameFault({});
  EXPECT_EQ(readBytes(t / "C.Opt"), "old c");
  files::writeFilesAtomic({{t / "B.Div", "later b"}, {t / "C.Opt", "later c"}});
  EXPECT_EQ(readBytes(t / "A.Equ"), "new a");
  EXPECT_EQ(readBytes(t / "B.Div"), "later b");
  EXPECT_EQ(hidden(t), Names{});
  // The refused save was told the earlier one is not finished; the later save finished it, so
  // the next selection tells nothing of it.
  EXPECT_EQ(files::takeNotices(), Names{});
}

// A flush of a folder that fails before the commit point fails the save with every file as it
// was; one after it leaves the journals for the next to touch the folders. The n-th flush of a
// save over two folders fails, for each n.
TEST(FailedFlush, AFlushThatFailsBeforeTheCommitPointFailsTheSave) {
  TempFolder t;
  const std::string data = t / "data/", values = t / "values/";
  files::setFolderRole("data", data);
  files::setFolderRole("values", values);
  int failedSaves = 0, keptJournals = 0;
  for (int n = 0;; ++n) {
    SCOPED_TRACE("flush " + std::to_string(n));
    fs::remove_all(data);
    fs::remove_all(values);
    fs::create_directories(data);
    fs::create_directories(values);
    writeBytes(data + "P.Equ", "old p");
    writeBytes(values + "1.mv", "old mv");
    files::recoverTransactions(data);
    files::recoverTransactions(values);
    int flushes = 0;
    bool failed = false;
    files::setFlushFault([&](std::string_view) {
      if (flushes++ != n) return 0;
      failed = true;
      return EIO;
    });
    bool threw = false;
    try {
      files::writeFilesAtomic({{data + "P.Equ", "new p"}, {values + "1.mv", "new mv"}});
    } catch (const rt::Error&) {
      threw = true;
    }
    files::setFlushFault({});
    if (!failed) break;
    if (threw) {
      ++failedSaves;
      EXPECT_EQ(readBytes(data + "P.Equ"), "old p");
      EXPECT_EQ(readBytes(values + "1.mv"), "old mv");
      EXPECT_EQ(hidden(data), Names{});
      EXPECT_EQ(hidden(values), Names{});
    } else {
      keptJournals += hidden(data).empty() ? 0 : 1;
      EXPECT_EQ(readBytes(data + "P.Equ"), "new p");
      EXPECT_EQ(readBytes(values + "1.mv"), "new mv");
      files::recoverTransactions(values);
      files::recoverTransactions(data);
      EXPECT_EQ(hidden(data), Names{});
      EXPECT_EQ(hidden(values), Names{});
    }
  }
  EXPECT_GE(failedSaves, 2);
  EXPECT_GE(keptJournals, 1);
  files::setFolderRole("data", "");
  files::setFolderRole("values", "");
}

// ---- A shared folder with the sticky bit

// A folder of several accounts (mode 1777) lets only a file's owner replace it. A save by
// another account that would replace such a file is refused before anything moves.
TEST(StickyFolder, ASaveOverAnotherAccountsFileIsRefusedWhileNothingHasMoved) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  TempFolder t;
  ::chmod(t.dir().c_str(), 0755);
  const std::string shared = t / "shared/";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  constexpr uid_t kOther = 40001, kSaver = 40002;
  for (const auto& [name, owner] : {std::pair{"Growth.CB", kOther}, std::pair{"Growth.AL", kSaver},
                                    std::pair{"Growth.Abk", kSaver}}) {
    writeBytes(shared + name, std::string("old ") + name);
    ::chmod((shared + name).c_str(), 0666);
    ASSERT_EQ(::chown((shared + name).c_str(), owner, owner), 0);
  }
  const auto before = everything(shared);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::string message = "no refusal";
    if (::setgid(kSaver) == 0 && ::setuid(kSaver) == 0) {
      try {
        files::AtomicWrites w;
        w.add(shared + "Growth.AL", "new audit list");
        w.add(shared + "Growth.CB", "new cash book");
        w.add(shared + "Growth.Abk", "new backup");
        w.commit();
      } catch (const files::SaveProblem& e) {
        message = e.what();
      } catch (const std::exception& e) {
        message = std::string("other failure: ") + e.what();
      }
    }
    (void)!::write(fds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string message;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) message.append(buf, std::size_t(n));
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  EXPECT_NE(message.find("Nothing was saved: \"Growth.CB\""), std::string::npos) << message;
  EXPECT_NE(message.find("belongs to another account"), std::string::npos) << message;
  EXPECT_EQ(everything(shared), before);  // no file changed, no work copy left
}

// ---- A save over two folders

// A child commits files of the data folder and of the market values folder, killed at commit
// step `stopAt`; the folders are then settled in either order, or only one of them (another
// copy of the program that works in that folder alone): the set is always all old or all new.
TEST(TwoFolders, ASaveOverTwoFoldersIsSettledWholeWhicheverFolderIsMetFirst) {
  TempFolder t;
  const std::string data = t / "data/", values = t / "values/";
  files::setFolderRole("data", data);
  files::setFolderRole("values", values);
  const std::map<std::string, std::string> oldSet = {
      {"data/P.Equ", "old p"}, {"data/Q.Equ", "old q"}, {"values/15Mar04.mv", "old mv"}};
  const std::map<std::string, std::string> newSet = {
      {"data/P.Equ", "new p"}, {"data/Q.Equ", "new q"}, {"values/15Mar04.mv", "new mv"}};
  auto lay = [&] {
    fs::remove_all(data);
    fs::remove_all(values);
    fs::create_directories(data);
    fs::create_directories(values);
    for (const auto& [name, bytes] : oldSet) writeBytes(t / name, bytes);
  };
  auto seen = [&] {
    std::map<std::string, std::string> now;
    for (const auto& [name, bytes] : everything(t.dir()))
      if (name.find("/.") == std::string::npos && bytes != "folder") now[name] = bytes;
    return now;
  };
  auto commit = [&](std::size_t stopAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      files::setCommitHook([&](std::size_t step) {
        if (step == stopAt) ::raise(SIGKILL);
      });
      files::AtomicWrites w;
      w.add(data + "P.Equ", "new p");
      w.add(values + "15Mar04.mv", "new mv");
      w.add(data + "Q.Equ", "new q");
      w.commit();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
  };
  const std::vector<std::vector<std::string>> orders = {
      {data, values}, {values, data}, {values}, {data}};
  int kills = 0, mixed = 0;
  for (std::size_t stopAt = 0;; ++stopAt) {
    bool stopped = false;
    for (const auto& order : orders) {
      SCOPED_TRACE("step " + std::to_string(stopAt) + ", " +
                   fs::path(order.front()).parent_path().filename().string() + " first of " +
                   std::to_string(order.size()));
      lay();
      stopped = commit(stopAt);
      if (!stopped) break;
      ++kills;
      for (const std::string& folder : order) files::recoverTransactions(folder);
      const auto now = seen();
      EXPECT_TRUE(now == oldSet || now == newSet);
      mixed += now == oldSet || now == newSet ? 0 : 1;
      if (stopAt >= 1) {
        EXPECT_EQ(now, newSet);
      }
      // Once both are settled nothing of the save is left.
      for (const std::string& folder : {data, values}) files::recoverTransactions(folder);
      EXPECT_EQ(hidden(data), Names{});
      EXPECT_EQ(hidden(values), Names{});
    }
    if (!stopped) {
      EXPECT_EQ(seen(), newSet);
      EXPECT_GE(stopAt, 4u);
      break;
    }
  }
  std::printf("two folders: %d kills, %d mixed after settling\n", kills, mixed);
  files::setFolderRole("data", "");
  files::setFolderRole("values", "");
}

}  // namespace
