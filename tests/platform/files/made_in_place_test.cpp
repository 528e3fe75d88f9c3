// A file or folder the file layer makes (a new portfolio's file, a text file appended to, a
// backup folder) is made under a private name and takes its own only where nothing lies there by
// then: what another process put there first is used as it is, never replaced; a settling meanwhile
// leaves a maker that still runs its private entry; a file made to be appended to is appended to,
// whoever wrote into it since it took its name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "temp_folder.h"

namespace {

using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

// Every name in the folder (its lock file, which a save there may take, left out).
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename() != ".journal.lock") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::uint64_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct Maker {
  const char* what;
  const char* name;
  std::function<void(const std::string& folder)> make;
  // What another process puts under the name, and what is there once the maker is done.
  std::function<void(const std::string& path)> putThere;
  const char* bytesAfter;
};

const Maker kMakers[] = {
    {"a new portfolio's file", "Growth.Equ",
     [](const std::string& f) { files::RecordFile(f + "Growth.Equ", 4).close(); },
     [](const std::string& p) { writeBytes(p, "theirs!!"); }, "theirs!!"},
    {"a text file appended to", "PList.txt",
     [](const std::string& f) {
       files::TextWriter out(f + "PList.txt", files::TextWriter::Mode::Append);
       out.printLine("Growth");
       out.close();
     },
     [](const std::string& p) { writeBytes(p, "Income\r\n"); }, "Income\r\nGrowth\r\n"},
    {"a backup folder", "Backup", [](const std::string& f) { files::createFolder(f + "Backup/"); },
     [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, nullptr},
};

}  // namespace

// Another process puts a file (or a folder) under the name once the maker's private one is lent
// and before it is named: that one is used as it is (opened, appended to, taken for the folder),
// its bytes and its inode kept, and nothing private is left.
TEST(MadeInPlace, WhatAnotherPutThereFirstIsUsedNeverReplaced) {
  for (const Maker& m : kMakers) {
    SCOPED_TRACE(m.what);
    TempFolder t;
    const std::string path = t / m.name;
    std::uint64_t theirs = 0;
    files::setMakeHook([&](std::size_t step) {
      if (step != 1 || theirs != 0) return;
      m.putThere(path);
      theirs = inodeOf(path);
    });
    m.make(t.dir());
    files::setMakeHook(nullptr);
    ASSERT_NE(theirs, 0u) << "nothing was put there";
    EXPECT_EQ(inodeOf(path), theirs) << "replaced";
    if (m.bytesAfter) {
      EXPECT_EQ(readBytes(path), m.bytesAfter);
    }
    EXPECT_EQ(namesIn(t.dir()), std::vector<std::string>{m.name});
  }
}

// Another copy of the program settles the folder (its start, a portfolio's selection) while the
// maker's entry stands under its private name: the maker still runs, so its entry stays, and the
// making ends with it under its name.
TEST(MadeInPlace, ASettlingMeanwhileLeavesARunningMakersEntry) {
  for (const Maker& m : kMakers) {
    SCOPED_TRACE(m.what);
    TempFolder t;
    std::string settled;
    files::setMakeHook([&](std::size_t step) {
      if (step != 0 || !settled.empty()) return;
      settled = files_test::toldByChild([&] {
        files::recoverTransactions(t.dir());
        return std::string("settled");
      });
    });
    try {
      m.make(t.dir());
    } catch (const rt::Error& e) {
      ADD_FAILURE() << "error " << e.number() << ": " << e.what();
    }
    files::setMakeHook(nullptr);
    EXPECT_EQ(settled, "settled");
    EXPECT_EQ(namesIn(t.dir()), std::vector<std::string>{m.name});
  }
}

// A text file made to be appended to takes its name open for appending: another process that
// writes into it before the maker writes its lines keeps what it wrote, and the lines follow it.
TEST(MadeInPlace, ATextFileMadeToBeAppendedToIsAppendedTo) {
  TempFolder t;
  const std::string path = t / "PList.txt";
  files::setMakeHook([&](std::size_t step) {
    if (step != 2) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "Income\r\n", 8), 8);
    ::close(fd);
  });
  files::TextWriter out(path, files::TextWriter::Mode::Append);
  out.printLine("Growth");
  out.close();
  files::setMakeHook(nullptr);
  EXPECT_EQ(readBytes(path), "Income\r\nGrowth\r\n");
}
