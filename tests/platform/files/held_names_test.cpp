// A folder's names: a name is looked up without regard to case by listing its folder. On a
// local disk the folder is listed once, at its first look-up, and kept right by the kernel's
// notices of every change, so a run of many saves lists it once; on a share (no notices) it is
// listed at most twice for each hold (once to look for one name, once to keep every name), so a
// save among many files costs two listings, not one for each file, and once for each look-up
// outside a hold. Either way what this process changes under the hold is found at once, and what
// anything else made while the folder was not held is found at the next hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/record_file.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"

namespace {

using files_test::Line;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::toldByChild;
using files_test::writeBytes;
namespace fs = std::filesystem;

// The ordinary names in the folder, in name order (what a second file of one name would show).
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.front() != '.') names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every spelling in the folder of `name` without regard to case, in name order: one, as
// expected, or a wrong one, or a twin.
std::vector<std::string> spellingsOf(const std::string& folder, const std::string& name) {
  auto folded = [](std::string n) {
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
  };
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (folded(e.path().filename().string()) == folded(name))
      found.push_back(e.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

// A data folder of 300 portfolios' trading files, spelt as another tool spells them
// ("P7.Equ"), where the program asks for "P7.EQU".
void fillFolder(const TempFolder& t) {
  for (int i = 0; i < 300; ++i) writeBytes(t / ("P" + std::to_string(i) + ".Equ"), "old");
}

// Each test runs on the local disk and as on a share.
struct Kind {
  const char* what;
  bool share;
};
constexpr Kind kKinds[] = {{"a local disk", false}, {"a share", true}};

// Runs `body` in a folder of 300 portfolios' files, on a local disk and then as on a share.
void onEachKind(const std::function<void(const TempFolder&)>& body) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.what);
    files::imitateUnwatchedFolders(kind.share);
    TempFolder t;
    fillFolder(t);
    body(t);
  }
}

// Three files whose names differ only in letter case, made by another program: every look-up
// finds the first of them in name order, however its names were learnt (listed, told of by the
// kernel, scanned for one name, kept for a hold), so that a read and the save after it reach
// the same file, on a share within one hold as outside any.
TEST(HeldNames, OfNamesDifferingOnlyInCaseTheFirstInNameOrderIsFound) {
  const struct {
    const char* what;
    bool share, toldAfterListing, inOneHold;
  } roads[] = {
      {"a local disk, the names listed", false, false, false},
      {"a local disk, the names told of after the listing", false, true, false},
      {"a local disk, in one hold", false, false, true},
      {"a share, in one hold", true, false, true},
      {"a share, outside any hold", true, false, false},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    files::imitateUnwatchedFolders(road.share);
    TempFolder t;
    writeBytes(t / "Other.Equ", "other");
    if (road.toldAfterListing) {
      ASSERT_FALSE(files::fileExists(t / "P1.EQU"));
    }
    // Made neither first nor last is the first in name order: "P1.EQU" < "P1.equ" < "p1.equ".
    writeBytes(t / "p1.equ", "third");
    writeBytes(t / "P1.EQU", "first");
    writeBytes(t / "P1.equ", "second");
    std::string read;
    {
      std::optional<files::SaveScope> hold;
      if (road.inOneHold) hold.emplace(std::vector{t.dir()});
      read = files::readFile(t / "p1.Equ");
      files::writeFileAtomic(t / "P1.Equ", read + " saved");
    }
    EXPECT_EQ(read, "first");
    EXPECT_EQ(readBytes(t / "P1.EQU"), "first saved");
    EXPECT_EQ(readBytes(t / "P1.equ"), "second");
    EXPECT_EQ(readBytes(t / "p1.equ"), "third");
  }
}

// On a share each hold lists the folder at least once (nothing tells this computer of another's
// changes) and at most twice; a look-up outside any hold lists it each time.
TEST(HeldNames, ASaveAmongManyFilesListsTheFolderOnceOnADiskAndOnceOrTwiceForEachHoldOnAShare) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> save;
    std::size_t onDisk, onShareAtMost, onShareAtLeast;
  };
  const Case cases[] = {
      {"a file of a new name saved alone",
       [](const TempFolder& t) { files::writeFileAtomic(t / "New.Equ", "new"); }, 1, 1, 1},
      {"a save in a scope: reads and writes in another letter case, new files, a removal",
       [](const TempFolder& t) {
         const files::SaveScope scope({t.dir()});
         files::AtomicWrites writes;
         for (int i = 0; i < 20; ++i) {
           const std::string path = t / ("P" + std::to_string(i) + ".EQU");
           ASSERT_TRUE(files::fileExists(path));
           writes.add(path, files::readFile(path) + "+");
         }
         for (int i = 0; i < 10; ++i) {
           files::writeFileAtomic(t / ("N" + std::to_string(i) + ".Equ"), "new");
           writes.add(t / ("M" + std::to_string(i) + ".Equ"), "new");
         }
         writes.remove(t / "P299.EQU");
         writes.commit();
       },
       1, 2, 1},
      {"copies to new names in a scope",
       [](const TempFolder& t) {
         const files::SaveScope scope({t.dir()});
         for (int i = 0; i < 30; ++i)
           files::copyFile(t / ("p" + std::to_string(i) + ".equ"), t / ("C" + std::to_string(i)));
       },
       1, 2, 1},
      {"a run of saves and copies to new names, each under a hold of its own",
       [](const TempFolder& t) {
         for (int i = 0; i < 40; ++i) {
           files::writeFileAtomic(t / ("N" + std::to_string(i) + ".Equ"), "new");
           files::copyFile(t / ("p" + std::to_string(i) + ".equ"), t / ("C" + std::to_string(i)));
         }
       },
       1, 120, 80},
      {"a transaction of copies to new names, put together outside any hold (a restore)",
       [](const TempFolder& t) {
         files::AtomicWrites writes;
         for (int i = 0; i < 30; ++i)
           writes.addCopy(t / ("p" + std::to_string(i) + ".equ"), t / ("R" + std::to_string(i)));
         writes.commit();
       },
       1, 60, 60},
  };
  for (const Kind& kind : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.what) + ": " + c.what);
      files::imitateUnwatchedFolders(kind.share);
      TempFolder t;
      fillFolder(t);
      const std::size_t before = files::folderListings();
      c.save(t);
      const std::size_t listed = files::folderListings() - before;
      if (kind.share) {
        EXPECT_LE(listed, c.onShareAtMost);
        EXPECT_GE(listed, c.onShareAtLeast);
      } else {
        EXPECT_EQ(listed, c.onDisk);
      }
    }
}

TEST(HeldNames, WhatTheHolderChangesIsFoundAtOnceInEveryLetterCase) {
  onEachKind([](const TempFolder& t) {
    {
      const files::SaveScope scope({t.dir()});
      EXPECT_FALSE(files::fileExists(t / "NEW.EQU"));  // the folder's names are now known
      files::writeFileAtomic(t / "New.Equ", "made");
      EXPECT_TRUE(files::fileExists(t / "new.equ"));
      EXPECT_EQ(files::readFile(t / "NEW.EQU"), "made");

      files::renameFile(t / "NEW.equ", t / "Moved.Equ");
      EXPECT_FALSE(files::fileExists(t / "new.EQU"));
      EXPECT_EQ(files::readFile(t / "MOVED.EQU"), "made");

      files::removeFile(t / "moved.equ");
      EXPECT_FALSE(files::fileExists(t / "Moved.Equ"));
      // Made again as now spelt, not under the spelling of the file removed.
      files::writeFileAtomic(t / "MOVED.equ", "again");

      files::AtomicWrites writes;
      writes.add(t / "Twice.Equ", "one");
      writes.add(t / "P1.EQU", "changed");
      writes.remove(t / "p2.equ");
      writes.commit();
      files::writeFileAtomic(t / "TWICE.EQU", "two");
      EXPECT_FALSE(files::fileExists(t / "P2.Equ"));

      files::createFolder(t / "Sub");
      files::writeFileAtomic(t / "SUB/In.Equ", "inside");
    }
    std::vector<std::string> expected{"MOVED.equ", "Sub", "Twice.Equ"};
    for (int i = 0; i < 300; ++i)
      if (i != 2) expected.push_back("P" + std::to_string(i) + ".Equ");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(t.dir()), expected);
    EXPECT_EQ(readBytes(t / "Twice.Equ"), "two");
    EXPECT_EQ(readBytes(t / "P1.Equ"), "changed");
    EXPECT_EQ(namesIn(t / "Sub"), std::vector<std::string>{"In.Equ"});
  });
}

// Each way the holder changes a name, checked by the spelling a save in another letter case
// finds after it: the name renamed away is free, and the names made (by a record file's or a
// text file's first open, a rename, a new folder) are found.
TEST(HeldNames, EachChangeOfTheHolderIsFoundByItsSpellingWithNoTwin) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> change;
    const char* ours;    // the name the save gives
    const char* onDisk;  // the one spelling found after it
  };
  const Case cases[] = {
      {"a file renamed away",
       [](const TempFolder& t) { files::renameFile(t / "P8.EQU", t / "Away.Equ"); }, "p8.equ",
       "p8.equ"},
      {"a file renamed to a new name",
       [](const TempFolder& t) { files::renameFile(t / "P8.EQU", t / "Away.Equ"); }, "AWAY.EQU",
       "Away.Equ"},
      {"a file removed", [](const TempFolder& t) { files::removeFile(t / "p9.equ"); }, "P9.EQU",
       "P9.EQU"},
      {"a record file made by its first open",
       [](const TempFolder& t) { files::RecordFile record(t / "Rec.Dat", 8); }, "REC.DAT",
       "Rec.Dat"},
      {"a text file made by its first append",
       [](const TempFolder& t) {
         files::TextWriter log(t / "Log.Txt", files::TextWriter::Mode::Append);
         log.printLine("one");
         log.close();
       },
       "LOG.TXT", "Log.Txt"},
  };
  for (const Kind& kind : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.what) + ": " + c.what);
      files::imitateUnwatchedFolders(kind.share);
      TempFolder t;
      fillFolder(t);
      const files::SaveScope scope({t.dir()});
      ASSERT_TRUE(files::fileExists(t / "P1.EQU"));
      ASSERT_TRUE(files::fileExists(t / "P2.EQU"));  // the second look-up keeps them on a share
      c.change(t);
      files::writeFileAtomic(t / c.ours, "ours");
      EXPECT_EQ(spellingsOf(t.dir(), c.ours), std::vector<std::string>{c.onDisk});
      EXPECT_EQ(readBytes(t / c.onDisk), "ours");
    }
}

TEST(HeldNames, WhatWasMadeWhileTheFolderWasNotHeldIsFoundAtTheNextHold) {
  onEachKind([](const TempFolder& t) {
    {
      const files::SaveScope scope({t.dir()});
      EXPECT_FALSE(files::fileExists(t / "late.equ"));
      EXPECT_FALSE(files::fileExists(t / "moved.equ"));
    }
    // Another program, or another copy outside a hold, makes, renames and removes names.
    writeBytes(t / "LATE.Equ", "theirs");
    std::filesystem::remove(t / "P5.Equ");
    std::filesystem::rename(t / "P6.Equ", t / "MOVED.Equ");
    {
      const files::SaveScope scope({t.dir()});
      EXPECT_TRUE(files::fileExists(t / "late.equ"));
      EXPECT_FALSE(files::fileExists(t / "p5.EQU"));
      EXPECT_FALSE(files::fileExists(t / "p6.EQU"));
      files::writeFileAtomic(t / "late.EQU", "ours");
      files::writeFileAtomic(t / "p5.EQU", "new");
      files::writeFileAtomic(t / "moved.equ", "moved");
    }
    EXPECT_EQ(readBytes(t / "LATE.Equ"), "ours");
    EXPECT_EQ(readBytes(t / "MOVED.Equ"), "moved");
    const auto names = namesIn(t.dir());
    EXPECT_EQ(std::count(names.begin(), names.end(), "LATE.Equ"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "p5.EQU"), 1);
    EXPECT_EQ(names.size(), 301u);  // no second file of one name
  });
}

TEST(HeldNames, AFolderPutInThePlaceOfAnotherIsListedAnew) {
  TempFolder t;
  const std::string data = t / "Data";
  std::filesystem::create_directory(data);
  writeBytes(data + "/Old.Equ", "first folder");
  {
    const files::SaveScope scope({data + "/"});
    EXPECT_TRUE(files::fileExists(data + "/OLD.EQU"));
  }
  // Another program puts another folder in its place, with a file of the same name spelt
  // otherwise.
  std::filesystem::rename(data, t / "Gone");
  std::filesystem::create_directory(data);
  writeBytes(data + "/OLD.equ", "second folder");
  {
    const files::SaveScope scope({data + "/"});
    EXPECT_EQ(files::readFile(data + "/Old.Equ"), "second folder");
    files::writeFileAtomic(data + "/old.EQU", "saved");
  }
  EXPECT_EQ(namesIn(data), std::vector<std::string>{"OLD.equ"});
  EXPECT_EQ(readBytes(data + "/OLD.equ"), "saved");
  EXPECT_EQ(readBytes(t / "Gone/Old.Equ"), "first folder");
}

// What another process changes in the folder while this one keeps its names (listed, and on a
// disk kept by notices) is found at the next save by its spelling on the disk: the save in
// another letter case lands on the file there, or makes its own name where none is left.
TEST(HeldNames, AnotherProcesssChangesAreFoundByTheirSpellingWithNoTwin) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder& t, const TempFolder& out)> change;
    const char* ours;    // the name the save gives
    const char* onDisk;  // the one spelling found after it
  };
  const Case cases[] = {
      {"a file made",
       [](const TempFolder& t, const TempFolder&) { writeBytes(t / "LATE.Equ", "theirs"); },
       "late.equ", "LATE.Equ"},
      {"a file renamed in from another folder",
       [](const TempFolder& t, const TempFolder& out) { fs::rename(out / "In.Equ", t / "IN.Equ"); },
       "in.equ", "IN.Equ"},
      {"a file renamed out to another folder",
       [](const TempFolder& t, const TempFolder& out) { fs::rename(t / "P6.Equ", out / "P6.Equ"); },
       "p6.EQU", "p6.EQU"},
      {"a file removed", [](const TempFolder& t, const TempFolder&) { fs::remove(t / "P5.Equ"); },
       "p5.EQU", "p5.EQU"},
      {"a hard link made",
       [](const TempFolder& t, const TempFolder& out) {
         fs::create_hard_link(out / "Linked.Equ", t / "LINKED.Equ");
       },
       "linked.equ", "LINKED.Equ"},
      {"a file renamed within the folder, its old name",
       [](const TempFolder& t, const TempFolder&) { fs::rename(t / "P7.Equ", t / "Moved.Equ"); },
       "p7.EQU", "p7.EQU"},
      {"a file renamed within the folder, its new name",
       [](const TempFolder& t, const TempFolder&) { fs::rename(t / "P7.Equ", t / "Moved.Equ"); },
       "MOVED.EQU", "Moved.Equ"},
  };
  for (const Kind& kind : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.what) + ": " + c.what);
      files::imitateUnwatchedFolders(kind.share);
      TempFolder t, out;
      fillFolder(t);
      writeBytes(out / "In.Equ", "theirs");
      writeBytes(out / "Linked.Equ", "theirs");
      {
        const files::SaveScope scope({t.dir()});
        ASSERT_TRUE(files::fileExists(t / "P1.EQU"));
        ASSERT_TRUE(files::fileExists(t / "P2.EQU"));  // the second look-up keeps them on a share
      }
      ASSERT_EQ(toldByChild([&] {
                  c.change(t, out);
                  return std::string("changed");
                }),
                "changed");
      files::writeFileAtomic(t / c.ours, "ours");
      EXPECT_EQ(spellingsOf(t.dir(), c.ours), std::vector<std::string>{c.onDisk});
      EXPECT_EQ(readBytes(t / c.onDisk), "ours");
    }
}

// The kernel keeps a queue of notices of its own length: what ran over it is lost, and the
// folder is listed anew.
TEST(HeldNames, NoticesLostWhenTheirQueueRanOverLeaveNoWrongName) {
  long most = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> most;
  if (most <= 0 || most > 200000) GTEST_SKIP() << "a queue of " << most << " notices";
  TempFolder t, out;
  fillFolder(t);
  ASSERT_TRUE(files::fileExists(t / "P1.EQU"));  // listed and kept by notices
  ASSERT_EQ(toldByChild(
                [&] {
                  for (long i = 0; i <= most; ++i) {
                    const std::string name = t / ("f" + std::to_string(i));
                    const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                    if (fd < 0) return std::string("not made");
                    ::close(fd);
                  }
                  // Told after the queue ran over: this notice is lost.
                  fs::rename(t / "P6.Equ", out / "P6.Equ");
                  return std::string("changed");
                },
                std::nullopt, 60),
            "changed");
  const std::size_t before = files::folderListings();
  files::writeFileAtomic(t / "p6.EQU", "ours");
  EXPECT_EQ(spellingsOf(t.dir(), "p6.EQU"), std::vector<std::string>{"p6.EQU"});
  EXPECT_GE(files::folderListings() - before, 1u);
}

// A child made by fork shares its parent's queue of notices: what the parent takes from it the
// child never sees, so the child starts with no names of its own rather than the parent's.
TEST(HeldNames, AForkedChildFindsWhatChangedAfterItsForkThatItsParentWasToldOf) {
  TempFolder t, out;
  fillFolder(t);
  ASSERT_TRUE(files::fileExists(t / "P1.EQU"));  // the parent's names, kept by notices
  Line go;
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    if (go.get() != 'g') ::_exit(3);
    try {
      files::writeFileAtomic(t / "p6.EQU", "child");
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  fs::rename(t / "P6.Equ", out / "P6.Equ");
  EXPECT_FALSE(files::fileExists(t / "P6.EQU"));  // the parent takes the notice in
  go.put('g');
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(spellingsOf(t.dir(), "p6.EQU"), std::vector<std::string>{"p6.EQU"});
  EXPECT_EQ(readBytes(t / "p6.EQU"), "child");
}

// A child that closes everything it inherited and opens files of its own, under the numbers its
// parent's locks and notices had, keeps them open while it saves, locks and looks names up.
TEST(HeldNames, AForkedChildsOwnDescriptorsAreNeverClosedForItsParents) {
  TempFolder a, b;
  fillFolder(a);
  fillFolder(b);
  const files::FileLock lock(a / "P1.Equ");  // the parent holds a folder and a file
  ASSERT_TRUE(files::kept::take(a / ".Kept.lock"));
  ASSERT_TRUE(files::fileExists(a / "P2.EQU"));
  ASSERT_TRUE(files::fileExists(b / "P2.EQU"));
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);
    ::close_range(3, ~0U, 0);
    std::vector<int> own;
    for (int i = 0; i < 16; ++i) {
      const std::string name = b / (".own" + std::to_string(i));
      own.push_back(::open(name.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644));
      if (own.back() < 0 || ::write(own.back(), name.data(), name.size()) < 0) ::_exit(3);
    }
    try {
      files::writeFileAtomic(b / "p3.EQU", "child");
      const files::FileLock childLock(b / "P4.Equ");
      if (!files::kept::take(b / ".Kept.lock")) ::_exit(4);
      files::kept::release(b / ".Kept.lock");
    } catch (...) {
      ::_exit(2);
    }
    for (int i = 0; i < 16; ++i) {
      const std::string name = b / (".own" + std::to_string(i));
      std::string back(name.size(), '\0');
      if (::pread(own[i], back.data(), back.size(), 0) != static_cast<ssize_t>(back.size()) ||
          back != name)
        ::_exit(1);
    }
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a descriptor of its own closed; 2: a save failed";
  EXPECT_EQ(readBytes(b / "P3.Equ"), "child");
  EXPECT_TRUE(files::holdsAnyFolder());  // the parent's own stay
  files::kept::release(a / ".Kept.lock");
}

// Another folder put at the path, with no notice to the folder kept (a link changed to lead
// elsewhere): the names are those of the folder the path reaches now.
TEST(HeldNames, AnotherFolderPutAtThePathWithNoNoticeIsListedAnew) {
  onEachKind([](const TempFolder& t) {
    fs::create_directory(t / "First");
    fs::create_directory(t / "Second");
    writeBytes(t / "First/Old.Equ", "first folder");
    writeBytes(t / "Second/OLD.equ", "second folder");
    fs::create_directory_symlink("First", t / "Data");
    EXPECT_EQ(files::readFile(t / "Data/old.equ"), "first folder");
    {
      const files::SaveScope scope({t / "Data/"});
      EXPECT_EQ(files::readFile(t / "Data/OLD.EQU"), "first folder");
    }
    fs::create_directory_symlink("Second", t / "Data.new");
    fs::rename(t / "Data.new", t / "Data");
    EXPECT_EQ(files::readFile(t / "Data/Old.Equ"), "second folder");
    files::writeFileAtomic(t / "Data/old.EQU", "saved");
    EXPECT_EQ(spellingsOf(t / "Second", "old.equ"), std::vector<std::string>{"OLD.equ"});
    EXPECT_EQ(readBytes(t / "Second/OLD.equ"), "saved");
    EXPECT_EQ(spellingsOf(t / "First", "old.equ"), std::vector<std::string>{"Old.Equ"});
    EXPECT_EQ(readBytes(t / "First/Old.Equ"), "first folder");
  });
}

// A save left unfinished under an outer hold (a rename that failed past the commit point) is
// finished by the next save there: the names it renamed into place are the folder's at once.
TEST(HeldNames, NamesASettlingPutsInPlaceAreFoundByTheNextSaveOfTheHold) {
  onEachKind([](const TempFolder& t) {
    const files::SaveScope outer({t.dir()});
    ASSERT_TRUE(files::fileExists(t / "P1.EQU"));
    ASSERT_TRUE(files::fileExists(t / "P2.EQU"));
    files::setRenameFault([](std::string_view name) { return name == "New.Equ" ? 5 : 0; });
    {
      files::AtomicWrites writes;
      writes.add(t / "P1.EQU", "one");
      writes.add(t / "New.Equ", "new");
      writes.remove(t / "P2.EQU");
      EXPECT_THROW(writes.commit(), files::SaveProblem);
    }
    files::setRenameFault(nullptr);
    files::takeNotices();
    files::writeFileAtomic(t / "Other.Equ", "settles the save left");
    EXPECT_EQ(readBytes(t / "New.Equ"), "new");
    files::writeFileAtomic(t / "NEW.EQU", "again");
    files::writeFileAtomic(t / "p2.equ", "made again");
    EXPECT_EQ(spellingsOf(t.dir(), "new.equ"), std::vector<std::string>{"New.Equ"});
    EXPECT_EQ(readBytes(t / "New.Equ"), "again");
    EXPECT_EQ(spellingsOf(t.dir(), "p2.equ"), std::vector<std::string>{"p2.equ"});
    EXPECT_EQ(readBytes(t / "P1.Equ"), "one");
    for (const std::string& notice : files::takeNotices())
      EXPECT_NE(notice.find("New.Equ"), std::string::npos) << notice;
  });
}

}  // namespace
