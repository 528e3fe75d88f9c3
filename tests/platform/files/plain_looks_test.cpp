// The look a save or a list takes before it reads a file only where it is there never calls
// another account's link missing: one that names nothing is refused as the reads refuse it. A
// link of this account's own is followed, and one that names nothing is a missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/at_path.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/files/profile.h"
#include "platform/files/record_file.h"
#include "platform/files/safe_open.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"

namespace {

using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

TEST(PlainLooks, AnotherAccountsLinkToNothingIsRefusedNotMissing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  const struct {
    const char* name;
    bool foreign, targetThere;
    const char* expected;
  } cases[] = {
      {"own link to a file", false, true, "there"},
      {"own link to nothing", false, false, "missing"},
      // There: every read, copy and save of it refuses it by name.
      {"another account's link to a file", true, true, "there"},
      {"another account's link to nothing", true, false,
       "error 75: Growth.Equ is a link another account made: it is not followed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder home;
    if (c.targetThere) writeBytes(home / "away", "BHP");
    const std::string path = home / "Growth.Equ";
    ASSERT_EQ(::symlink((home / "away").c_str(), path.c_str()), 0);
    if (c.foreign) {
      ASSERT_EQ(::lchown(path.c_str(), 40081, 40081), 0);
    }
    std::string told;
    try {
      told = files::fileIsThere(home / "growth.equ") ? "there" : "missing";
    } catch (const rt::Error& e) {
      told = "error " + std::to_string(e.number()) + ": " + e.description();
    }
    EXPECT_EQ(told, c.expected);
  }
}

// What a look told: its answer, or the failure it threw.
std::string toldBy(const std::function<std::string()>& look) {
  try {
    return look();
  } catch (const rt::Error& e) {
    return "error " + std::to_string(e.number()) + ": " + e.description();
  }
}

// The test hook stands where another account's link stood on the way to one file while it was
// looked at: every look at that file and every read of it fails as then, and the file is left
// there, as it is once the link has gone, for a save to write.
TEST(PlainLooks, EveryLookAtTheFileTheHookNamesFailsAndItsSaveStillWrites) {
  TempFolder home;
  const std::string path = home / "Growth.Equ", other = home / "Growth.Div";
  writeBytes(path, "BHP,2.10\r\n[Set]\r\nKey=1\r\n");
  writeBytes(other, "BHP");
  const std::string refused =
      "error 75: Growth.Equ is a link another account made: it is not followed";
  struct Look {
    const char* what;
    std::function<std::string(const std::string&)> look;
    std::string refusedAnswer;  // the plain tests answer "no file"; the others throw
  };
  auto yes = [](bool b) { return std::string(b ? "yes" : "no"); };
  const Look looks[] = {
      {"fileExists", [&](const std::string& p) { return yes(files::fileExists(p)); }, "no"},
      {"fileHasData", [&](const std::string& p) { return yes(files::fileHasData(p)); }, "no"},
      {"lookAtPath",
       [&](const std::string& p) {
         struct stat st {};
         return yes(files::lookAtPath(p, &st));
       },
       "no"},
      {"fileIsThere", [&](const std::string& p) { return yes(files::fileIsThere(p)); }, refused},
      {"fileSize", [](const std::string& p) { return std::to_string(files::fileSize(p) > 0); },
       refused},
      {"fileStamp", [&](const std::string& p) { return yes(files::fileStamp(p).exists); }, refused},
      {"readFile", [](const std::string& p) { return std::to_string(files::readFile(p).size()); },
       refused},
      {"TextReader", [](const std::string& p) { return files::TextReader(p).readLine(); }, refused},
      {"RecordFile",
       [](const std::string& p) { return std::to_string(files::RecordFile(p, 3).count() > 0); },
       refused},
      {"CheckedFile",
       [](const std::string& p) { return std::to_string(files::CheckedFile(p).size() > 0); },
       refused},
      {"HeldFile", [&](const std::string& p) { return yes(files::HeldFile(p).fd() >= 0); },
       refused},
      {"settings read where there",
       [](const std::string& p) {
         return files::ProfileFile(p).readManyThere("Set", {"Key"})[0].value_or("none");
       },
       refused},
      {"copied",
       [&](const std::string& p) {
         files::copyFile(p, home / "Copy.Equ");
         return std::string("copied");
       },
       refused},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.what);
    // Looked up as the program spells it, without regard to case.
    files::refuseLooksAt(home / "GROWTH.equ");
    EXPECT_EQ(toldBy([&] { return l.look(path); }), l.refusedAnswer);
    // Another file of the folder is looked at as ever.
    EXPECT_NE(toldBy([&] { return l.look(other); }).rfind("error", 0), 0u);
    files::refuseLooksAt("");
    EXPECT_NE(toldBy([&] { return l.look(path); }).rfind("error", 0), 0u);
  }
  EXPECT_EQ(files_test::readBytes(path), "BHP,2.10\r\n[Set]\r\nKey=1\r\n");
  // The file stays there to be written: a save over it is not refused.
  files::refuseLooksAt(path);
  files::writeFileAtomic(path, "new");
  files::refuseLooksAt("");
  EXPECT_EQ(files::readFile(path), "new");
  // Set back with the rest of the process's state.
  files::refuseLooksAt(path);
  files::resetProcessState();
  EXPECT_TRUE(files::fileExists(path));
}

}  // namespace

namespace {

// A file is missing only from a folder that is there. Where the folder itself is not (renamed
// away by a writer of its parent, for a moment or for good), every look and every write fails
// naming that folder: a list read as empty then would be saved over a file that never left it,
// and a bare "Path not found" names nothing the person could go and look at.
TEST(PlainLooks, AFileIsMissingOnlyFromAFolderThatIsThere) {
  TempFolder home;
  std::filesystem::create_directories(home / "zerb/pfdata");
  const std::string there = home / "zerb/pfdata/Growth.hin",
                    folderAway = home / "zerb/gone/Growth.hin",
                    parentAway = home / "away/pfdata/Growth.hin";
  const struct {
    const char* what;
    std::function<std::string(const std::string&)> act;
    const char* whereThere;  // what it tells where the folder is there
  } acts[] = {
      {"looked for",
       [](const std::string& p) { return files::fileIsThere(p) ? "there" : "missing"; }, "missing"},
      {"its folder listed for a list shown or run over",
       [](const std::string& p) {
         const std::string folder = p.substr(0, p.rfind('/') + 1);
         return std::to_string(files::listFilesThere(folder + "*.hin").size()) + " listed";
       },
       "0 listed"},
      {"written whole",
       [](const std::string& p) {
         files::writeFileAtomic(p, "X1,B1\r\n");
         return std::string("written");
       },
       "written"},
      {"written a line at a time",
       [](const std::string& p) {
         files::TextWriter w(p);
         w.printLine("X1,B1");
         w.close();
         return std::string("written");
       },
       "written"},
      {"a line added",
       [](const std::string& p) {
         files::TextWriter w(p, files::TextWriter::Mode::Append);
         w.printLine("X2,B2");
         w.close();
         return std::string("written");
       },
       "written"},
      {"a setting saved",
       [](const std::string& p) {
         files::ProfileFile(p).set("Set", "Key", "1");
         return std::string("written");
       },
       "written"},
  };
  const struct {
    const char* what;
    std::string path;
    std::string looked;  // what the look tells; every other act tells the same where it fails
  } places[] = {
      {"no file in a folder that is there", there, "missing"},
      {"the folder not there", folderAway,
       "error 76: Path not found: the folder " + home / "zerb/gone" + " is not there"},
      {"the folder's parent not there", parentAway,
       "error 76: Path not found: the folder " + home / "away/pfdata" + " is not there"},
  };
  for (const auto& place : places)
    for (const auto& act : acts) {
      SCOPED_TRACE(std::string(place.what) + ", " + act.what);
      std::string told = toldBy([&] { return act.act(place.path); });
      if (place.looked == "missing") {
        EXPECT_EQ(told, act.whereThere);
        std::filesystem::remove(place.path);
      } else {
        EXPECT_EQ(told, place.looked);
      }
    }
  EXPECT_FALSE(std::filesystem::exists(home / "zerb/gone"));
  EXPECT_FALSE(std::filesystem::exists(home / "away"));
}

}  // namespace
