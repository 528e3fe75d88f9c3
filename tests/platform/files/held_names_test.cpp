// A folder's names: a name is looked up without regard to case by listing its folder. On a
// local disk the folder is listed once, at its first look-up, and kept right by the kernel's
// notices of every change, so a run of many saves lists it once; on a share (no notices) it is
// listed at most twice for each hold (once to look for one name, once to keep every name), so a
// save among many files costs two listings, not one for each file, and once for each look-up
// outside a hold. Either way what this process changes under the hold is found at once, and what
// anything else made while the folder was not held is found at the next hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"

namespace {

using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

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

TEST(HeldNames, ASaveAmongManyFilesListsTheFolderOnceOnADiskAndAtMostTwiceForEachHoldOnAShare) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> save;
    std::size_t onDisk, onShare;
  };
  const Case cases[] = {
      {"a file of a new name saved alone",
       [](const TempFolder& t) { files::writeFileAtomic(t / "New.Equ", "new"); }, 1, 1},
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
       1, 2},
      {"copies to new names in a scope",
       [](const TempFolder& t) {
         const files::SaveScope scope({t.dir()});
         for (int i = 0; i < 30; ++i)
           files::copyFile(t / ("p" + std::to_string(i) + ".equ"), t / ("C" + std::to_string(i)));
       },
       1, 2},
      {"a run of saves and copies to new names, each under a hold of its own",
       [](const TempFolder& t) {
         for (int i = 0; i < 40; ++i) {
           files::writeFileAtomic(t / ("N" + std::to_string(i) + ".Equ"), "new");
           files::copyFile(t / ("p" + std::to_string(i) + ".equ"), t / ("C" + std::to_string(i)));
         }
       },
       1, 120},
      {"a transaction of copies to new names, put together outside any hold (a restore)",
       [](const TempFolder& t) {
         files::AtomicWrites writes;
         for (int i = 0; i < 30; ++i)
           writes.addCopy(t / ("p" + std::to_string(i) + ".equ"), t / ("R" + std::to_string(i)));
         writes.commit();
       },
       1, 60},
  };
  for (const Kind& kind : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.what) + ": " + c.what);
      files::imitateUnwatchedFolders(kind.share);
      TempFolder t;
      fillFolder(t);
      const std::size_t before = files::folderListings();
      c.save(t);
      EXPECT_EQ(files::folderListings() - before, kind.share ? c.onShare : c.onDisk);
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

}  // namespace
