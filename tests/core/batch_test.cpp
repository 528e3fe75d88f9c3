// The save batch: what each file holds once the batch is written, and a failure at the end
// (a file only appended to, gone by the time it is read) that must leave every file as it was.
#include "core/batch.h"
#include "core/filetests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"

namespace {

using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

constexpr std::size_t kLength = 4;  // records of four bytes: "AAAA", "BBBB", ...

std::vector<std::string> namesIn(const TempFolder& t) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(t.dir()))
    if (e.path().filename() != ".journal.lock")  // every save's folder lock
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(SaveBatch, EachFileHoldsItsRecordsTheRewritesAndAppendsBeforeAPartialRecord) {
  struct Case {
    const char* what;
    const char* stored;  // nullptr: no file
    std::function<void(core::Batch&, const std::string&)> save;
    const char* written;
  };
  const auto reversed = [](std::string& b) {
    std::string r;
    for (std::size_t at = b.size(); at >= kLength; at -= kLength)
      r += b.substr(at - kLength, kLength);
    b = r;
  };
  const Case cases[] = {
      {"looked at, rewritten and appended to", "AAAABBBB",
       [](core::Batch& b, const std::string& p) {
         EXPECT_EQ(b.count(p, kLength), 2);
         EXPECT_EQ(b.stored(p, kLength, 2), "BBBB");
         b.replace(p, kLength, 2, "bbbb");
         b.append(p, kLength, "CCCC");
         EXPECT_EQ(b.count(p, kLength), 3);
       },
       "AAAAbbbbCCCC"},
      {"only appended to, ending in a partial record", "AAAABB",
       [](core::Batch& b, const std::string& p) {
         b.append(p, kLength, "CCCC");
         b.append(p, kLength, "DDDD");
       },
       "AAAACCCCDDDDBB"},
      {"only appended to, reworked before it is written", "AAAABBBB",
       [&](core::Batch& b, const std::string& p) {
         b.append(p, kLength, "CCCC");
         b.finishWith(p, kLength, reversed);
       },
       "CCCCBBBBAAAA"},
      {"missing and only made", nullptr,
       [](core::Batch& b, const std::string& p) { b.create(p, kLength); }, ""},
      {"missing and appended to", nullptr,
       [](core::Batch& b, const std::string& p) { b.append(p, kLength, "CCCC"); }, "CCCC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    const std::string path = t / "Big.CB";
    if (c.stored) writeBytes(path, c.stored);
    core::Batch batch({path});
    c.save(batch, path);
    batch.commit();
    EXPECT_EQ(readBytes(path), c.written);
    EXPECT_EQ(namesIn(t), std::vector<std::string>{"Big.CB"});
  }
}

TEST(SaveBatch, AFileOnlyLookedAtIsNotRewritten) {
  TempFolder t;
  writeBytes(t / "Big.Opt", "AAAABBBB");
  writeBytes(t / "Big.AL", "AAAA");
  const ino_t before = inodeOf(t / "Big.Opt");
  core::Batch batch({t / "Big.Opt"});
  EXPECT_EQ(batch.stored(t / "Big.Opt", kLength, 1), "AAAA");
  batch.append(t / "Big.AL", kLength, "BBBB");
  batch.commit();
  EXPECT_EQ(inodeOf(t / "Big.Opt"), before);
  EXPECT_EQ(readBytes(t / "Big.AL"), "AAAABBBB");
}

// The files looked at are written first; one only appended to is read after them. When that
// read fails, the work copies already written go and no file changes.
TEST(SaveBatch, AFileGoneBeforeTheWritingLeavesEveryFileAsItWas) {
  TempFolder t;
  writeBytes(t / "Big.Opt", "AAAABBBB");
  writeBytes(t / "Big.CB", "CCCC");
  writeBytes(t / "Big.AL", "DDDD");
  core::Batch batch({t / "Big.Opt"});
  batch.replace(t / "Big.Opt", kLength, 1, "aaaa");
  batch.append(t / "Big.Opt", kLength, "EEEE");
  batch.append(t / "Big.CB", kLength, "FFFF");
  batch.append(t / "Big.AL", kLength, "GGGG");
  std::filesystem::remove(t / "Big.AL");
  EXPECT_RT_ERROR(batch.commit(), 53);
  EXPECT_EQ(readBytes(t / "Big.Opt"), "AAAABBBB");
  EXPECT_EQ(readBytes(t / "Big.CB"), "CCCC");
  EXPECT_EQ(namesIn(t), (std::vector<std::string>{"Big.CB", "Big.Opt"}));
}

// An earlier save stopped past its commit point (its rename of "Big.AL" failed) is finished
// when the next batch over the folder is made, before that batch reads: what the next save
// builds on is the earlier save's, and the earlier save's entry is kept.
TEST(SaveBatch, AnEarlierSaveLeftUnfinishedIsFinishedBeforeTheFirstRead) {
  TempFolder t;
  writeBytes(t / "Big.CB", "CCCC");
  writeBytes(t / "Big.AL", "DDDD");
  files::setRenameFault([](std::string_view name) { return name == "Big.AL" ? EIO : 0; });
  try {
    files::writeFilesAtomic({{t / "Big.CB", "CCCCcccc"}, {t / "Big.AL", "DDDDdddd"}});
    ADD_FAILURE() << "the rename did not fail";
  } catch (const files::SaveProblem& e) {
    EXPECT_TRUE(e.unfinished());
  }
  files::setRenameFault({});
  EXPECT_EQ(readBytes(t / "Big.AL"), "DDDD");
  core::Batch batch({t / "Big.AL"});
  EXPECT_EQ(batch.count(t / "Big.AL", kLength), 2);
  EXPECT_EQ(batch.stored(t / "Big.AL", kLength, 2), "dddd");
  batch.append(t / "Big.AL", kLength, "EEEE");
  batch.commit();
  EXPECT_EQ(readBytes(t / "Big.CB"), "CCCCcccc");
  EXPECT_EQ(readBytes(t / "Big.AL"), "DDDDddddEEEE");
}

// A save replaces only what it read. A file whose look failed (its folder exchanged for
// another account's link while it was looked at) is not taken for a missing one, and a file
// taken for missing that lies there by the time the save commits is not written over: either
// way, nothing is saved and the file keeps every record.
TEST(SaveBatch, AFileItDidNotReadIsNeverReplaced) {
  struct Case {
    const char* what;
    // Runs around the batch's first look at the file: `before` ahead of it, `after` behind it.
    std::function<void(const TempFolder&)> before, after;
    const char* refusal;  // what the refusal says
  };
  const auto swapIn = [](const TempFolder& t) {
    std::filesystem::rename(t / "pfdata", t / "pfdata.kept");
    std::filesystem::create_directory_symlink(t / "private", t / "pfdata");
    ASSERT_EQ(::lchown((t / "pfdata").c_str(), 1502, 1502), 0);
  };
  const auto swapBack = [](const TempFolder& t) {
    std::filesystem::remove(t / "pfdata");
    std::filesystem::rename(t / "pfdata.kept", t / "pfdata");
  };
  const Case cases[] = {
      {"its folder another account's link while it is looked at", swapIn, swapBack,
       "pfdata is a link another account made"},
      {"missing when looked at, there when the save commits",
       [](const TempFolder& t) { std::filesystem::rename(t / "pfdata/Growth.Equ", t / "away"); },
       [](const TempFolder& t) { std::filesystem::rename(t / "away", t / "pfdata/Growth.Equ"); },
       "\"Growth.Equ\" in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    std::filesystem::create_directory(t / "pfdata");
    std::filesystem::create_directory(t / "private");
    const std::string path = t / "pfdata/Growth.Equ";
    writeBytes(path, "AAAABBBB");
    try {
      core::Batch batch({path});
      c.before(t);
      try {
        batch.append(path, kLength, "CCCC");
      } catch (...) {
        c.after(t);
        throw;
      }
      c.after(t);
      batch.commit();
      ADD_FAILURE() << "the save was made";
    } catch (const rt::Error& e) {
      EXPECT_NE(e.description().find(c.refusal), std::string::npos) << e.description();
    }
    EXPECT_EQ(readBytes(path), "AAAABBBB");
    EXPECT_TRUE(std::filesystem::is_empty(t / "private"));
  }
}

}  // namespace

// A list where a missing file reads as empty is never read as empty when its look was refused:
// a save of that empty list would be written over what was never read.
TEST(ReadIfPresent, AListWhoseLookWasRefusedIsNeverReadAsEmpty) {
  TempFolder t;
  std::filesystem::create_directory(t / "pfdata");
  std::filesystem::create_directory(t / "private");
  writeBytes(t / "private/Brokers.lst", "the person's own list");
  EXPECT_EQ(core::ReadIfPresent(t / "pfdata/Brokers.lst"), "");
  std::filesystem::remove(t / "pfdata");
  std::filesystem::create_directory_symlink(t / "private", t / "pfdata");
  ASSERT_EQ(::lchown((t / "pfdata").c_str(), 1502, 1502), 0);
  try {
    const std::string read = core::ReadIfPresent(t / "pfdata/Brokers.lst");
    ADD_FAILURE() << "read as \"" << read << "\"";
  } catch (const rt::Error& e) {
    EXPECT_NE(e.description().find("pfdata is a link another account made"), std::string::npos)
        << e.description();
  }
}

// Only a file missing from a folder that is there reads as empty. A folder renamed away (for a
// moment, by a writer of its parent) holds its list still: read as empty, the list would be
// shown as having no entries and saved over the file that never left it.
TEST(ReadIfPresent, AListWhoseFolderIsNotThereIsNeverReadAsEmpty) {
  TempFolder t;
  std::filesystem::create_directories(t / "zerb/pfdata");
  writeBytes(t / "zerb/pfdata/Growth.hin", "X1,B1\r\n");
  const struct {
    const char* what;
    std::string path, read;  // what is read, or the failure's words
  } cases[] = {
      {"the list there", t / "zerb/pfdata/Growth.hin", "X1,B1\r\n"},
      {"no list in a folder that is there", t / "zerb/pfdata/Brokers.lst", ""},
      {"the folder not there", t / "zerb/gone/Growth.hin",
       "Path not found: the folder " + t / "zerb/gone" + " is not there"},
      {"the folder's parent not there", t / "away/pfdata/Growth.hin",
       "Path not found: the folder " + t / "away/pfdata" + " is not there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string read;
    try {
      read = core::ReadIfPresent(c.path);
    } catch (const rt::Error& e) {
      read = e.description();
      EXPECT_EQ(e.number(), 76);
    }
    EXPECT_EQ(read, c.read);
  }
}
