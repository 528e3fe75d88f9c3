/*
 * Checks how a settings file of sections and key=value lines is read, changed and locked. Tests
 * lay down exact bytes in a temporary folder or start from no file, work through ProfileFile, and
 * mostly compare the bytes left on disk, so line ends, order and spelling count as much as values.
 * Refused changes answer false, while set raises a numbered error instead. The lock tests fork a
 * second process, because a lock held here does not stop code in the same process.
 */
#include "platform/files/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/lock.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"

namespace {

using files::FileLock;
using files::ProfileFile;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;

TEST(Profile, ReadsWithTheSettingsReaderRules) {
  TempFolder t;
  // Sixty characters, 58 "x" and then "AB", so a value cut at 59 would come back without its "B"
  // and fail.
  std::string sixty(60, 'x');
  sixty[58] = 'A';
  sixty[59] = 'B';
  writeBytes(t / "zerb.ini",
             "; written by hand\r\n"
             "stray=before any section\r\n"
             "[ZerbPaths]\r\n"
             "System=C:\\didered\\\r\n"
             "  QELValues   =   C:\\didered\\pfvals\\   \r\n"
             "Temp=\r\n"
             "Metastock=   \r\n"
             "ChtData=unknown\r\n"
             "Long=" +
                 sixty +
                 "\r\n"
                 "Exact=" +
                 std::string(59, 'y') +
                 "\r\n"
                 "Quoted=\"  Times New Roman  \"\r\n"
                 "Half=\"open\r\n"
                 "Eq=a=b\r\n"
                 "[qeldefault]\n"
                 "FinYear=3\n"
                 "[SavedAsXL ]\r\n"
                 "XLFiles=/home/x/\r\n"
                 "[ QELBank ]\r\n"
                 "banks=12\r\n");
  ProfileFile ini(t / "zerb.ini");
  struct Case {
    const char* section;
    const char* key;
    std::string setting;
  };
  const Case cases[] = {
      {"ZerbPaths", "System", "C:\\didered\\"},
      {"zerbpaths", "QELVALUES", "C:\\didered\\pfvals\\"},  // names and value trimmed
      {"ZerbPaths", "Temp", "unknown"},                     // empty value
      {"ZerbPaths", "Metastock", "unknown"},                // blanks only
      {"ZerbPaths", "ChtData", "unknown"},                  // the word itself
      {"ZerbPaths", "Nothing", "unknown"},                  // missing key
      {"Nowhere", "System", "unknown"},                     // missing section
      {"ZerbPaths", "Long", std::string(58, 'x') + "AB"},   // whole, beyond 59
      {"ZerbPaths", "Exact", std::string(59, 'y')},
      {"ZerbPaths", "Quoted", "  Times New Roman  "},  // marks removed, inside kept
      {"ZerbPaths", "Half", "\"open"},
      {"ZerbPaths", "Eq", "a=b"},            // first "=" ends the key
      {"QELDefault", "FinYear", "3"},        // "[qeldefault]"
      {"SavedAsXL", "XLFiles", "/home/x/"},  // header with a trailing blank
      {"SavedAsXL ", "XLFiles", "/home/x/"},
      {"QELBank", "Banks", "12"},
      {"", "stray", "unknown"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.readSetting(c.section, c.key), c.setting) << c.section << "/" << c.key;
  // read tells an empty value from a missing key, "" against nullopt, where readSetting answers
  // "unknown" for both.
  EXPECT_EQ(ini.read("ZerbPaths", "Temp"), std::optional<std::string>(""));
  EXPECT_EQ(ini.read("ZerbPaths", "Nothing"), std::nullopt);
  EXPECT_EQ(ProfileFile(t / "missing.ini").readSetting("A", "B"), "unknown");
  EXPECT_EQ(ProfileFile(t / "ZERB.INI").readSetting("QELBank", "banks"), "12");
}

TEST(Profile, WritingCreatesFileAndSectionWithCrLf) {
  TempFolder t;
  ProfileFile ini(t / "QEL.ini");
  EXPECT_TRUE(ini.write("PFInUse", "Growth", "PC1"));
  EXPECT_TRUE(ini.write("Growth", "StopLoss", "-10"));
  // PFInUse is no longer the last section, so Income has to be put in before [Growth] and not at
  // the end of the file.
  EXPECT_TRUE(ini.write("PFInUse", "Income", "PC2"));
  // Section and key match without regard to case or the trailing blank, so PC3 replaces PC1 in the
  // entry that is there, and the file keeps its own spelling, Growth.
  EXPECT_TRUE(ini.write("pfinuse ", "GROWTH", "PC3"));  // same section, same key
  EXPECT_TRUE(ini.write("Growth", "Extended", ""));
  EXPECT_EQ(readBytes(t / "QEL.ini"),
            "[PFInUse]\r\nGrowth=PC3\r\nIncome=PC2\r\n"
            "[Growth]\r\nStopLoss=-10\r\nExtended=\r\n");
  EXPECT_EQ(ini.readSetting("Growth", "Extended"), "unknown");
}

TEST(Profile, WritingKeepsEveryOtherLineAndItsPlace) {
  TempFolder t;
  // Bare LF ends, blanks around a key, a line without "=" and empty lines are what a careless
  // rewrite would disturb or drop.
  writeBytes(t / "zerb.ini",
             "; comment\n"
             "[ZerbPaths]\n"
             "  System = C:\\old\\ \n"
             "junk line\n"
             "\n"
             "[Download]\n"
             "DataService=2\n"
             "\n");
  ProfileFile ini(t / "zerb.ini");
  ASSERT_TRUE(ini.write("zerbpaths", "SYSTEM", "/root/didered/"));
  // A new key goes after the last line of its section that is not blank, so QELData follows "junk
  // line" and the empty line still parts the two sections.
  ASSERT_TRUE(ini.write("ZerbPaths", "QELData", "/root/didered/pfdata/"));
  ASSERT_TRUE(ini.write("Download", "DLPath", "/dl/"));
  // A change rewrites the whole file with CRLF ends, untouched lines included. The replaced entry
  // loses the blanks around its name and value but keeps the file's "System", not the caller's
  // "SYSTEM".
  EXPECT_EQ(readBytes(t / "zerb.ini"),
            "; comment\r\n"
            "[ZerbPaths]\r\n"
            "System=/root/didered/\r\n"
            "junk line\r\n"
            "QELData=/root/didered/pfdata/\r\n"
            "\r\n"
            "[Download]\r\n"
            "DataService=2\r\n"
            "DLPath=/dl/\r\n"
            "\r\n");
  // Writing what is there already leaves the file alone.
  writeBytes(t / "same.ini", "[A]\nk=v\n");
  // The bare LF ends prove that nothing was written, since a rewrite would have turned them into
  // CRLF.
  ASSERT_TRUE(ProfileFile(t / "same.ini").write("a", "K", "v"));
  EXPECT_EQ(readBytes(t / "same.ini"), "[A]\nk=v\n");
}

TEST(Profile, DeletingKeysAndSections) {
  TempFolder t;
  // PFInUse stands here twice, in different letters, and both instances hold the key Growth.
  writeBytes(t / "QEL.ini",
             "[PFInUse]\r\nGrowth=PC1\r\nIncome=PC2\r\n"
             "[Growth]\r\nStopLoss=-10\r\n"
             "[PFINUSE]\r\ngrowth=PC9\r\nOther=PC3\r\n"
             "[QELBank]\r\nLastBank=3\r\n");
  ProfileFile ini(t / "QEL.ini");
  // The key has to go from both instances; taking out only the first would leave growth=PC9 in the
  // file.
  EXPECT_TRUE(ini.deleteKey("PFInUse", "Growth"));
  EXPECT_EQ(ini.readSetting("PFInUse", "Growth"), "unknown");
  EXPECT_EQ(readBytes(t / "QEL.ini"),
            "[PFInUse]\r\nIncome=PC2\r\n"
            "[Growth]\r\nStopLoss=-10\r\n"
            "[PFINUSE]\r\nOther=PC3\r\n"
            "[QELBank]\r\nLastBank=3\r\n");
  EXPECT_TRUE(ini.deleteSection("pfinuse"));
  EXPECT_EQ(readBytes(t / "QEL.ini"), "[Growth]\r\nStopLoss=-10\r\n[QELBank]\r\nLastBank=3\r\n");
  // Having nothing to delete counts as success, and a missing file is not created for it.
  EXPECT_TRUE(ini.deleteKey("Nothing", "x"));
  EXPECT_TRUE(ProfileFile(t / "none.ini").deleteSection("PFInUse"));
  EXPECT_FALSE(files_test::onDisk(t / "none.ini"));
}

TEST(Profile, RenamingASectionMovesItsEntriesAndReplacesTheTarget) {
  // Growth is here twice, once with blanks inside the brackets and once in small letters, with
  // Blue Chip between them, so a rename has to find both.
  const std::string before =
      "[PFInUse]\r\nGrowth=PC1\r\n"
      "[ Growth ]\r\nStopLoss=-10\r\nDiv0=Franked,1\r\n"
      "[Blue Chip]\r\nStopLoss=5\r\n"
      "[growth]\r\nCGDeduct=33\r\n";
  struct Case {
    const char* from;
    const char* to;
    std::string after;
  };
  // In the first case StopLoss=5 goes with the old Blue Chip section, and the two renamed
  // instances stay two sections in their own places; they are not merged.
  const Case cases[] = {
      // every instance moves, the old entries of the new name go
      {"Growth", "Blue Chip",
       "[PFInUse]\r\nGrowth=PC1\r\n"
       "[Blue Chip]\r\nStopLoss=-10\r\nDiv0=Franked,1\r\n"
       "[Blue Chip]\r\nCGDeduct=33\r\n"},
      {"Growth", "Growth Fund",
       "[PFInUse]\r\nGrowth=PC1\r\n"
       "[Growth Fund]\r\nStopLoss=-10\r\nDiv0=Franked,1\r\n"
       "[Blue Chip]\r\nStopLoss=5\r\n"
       "[Growth Fund]\r\nCGDeduct=33\r\n"},
      // the same section in other letters keeps its entries
      {"growth", "GROWTH",
       "[PFInUse]\r\nGrowth=PC1\r\n"
       "[GROWTH]\r\nStopLoss=-10\r\nDiv0=Franked,1\r\n"
       "[Blue Chip]\r\nStopLoss=5\r\n"
       "[GROWTH]\r\nCGDeduct=33\r\n"},
      {"Nothing", "Blue Chip", before},
  };
  // Each case gets a fresh folder and file, because a rename changes the bytes that the next case
  // has to start from.
  for (const auto& c : cases) {
    TempFolder t;
    writeBytes(t / "QEL.ini", before);
    EXPECT_TRUE(ProfileFile(t / "QEL.ini").renameSection(c.from, c.to)) << c.from;
    EXPECT_EQ(readBytes(t / "QEL.ini"), c.after) << c.from << " -> " << c.to;
  }
  TempFolder t;
  EXPECT_TRUE(ProfileFile(t / "none.ini").renameSection("A", "B"));
  EXPECT_FALSE(files_test::onDisk(t / "none.ini"));
  writeBytes(t / "ro.ini", before);
  ASSERT_EQ(::chmod((t / "ro.ini").c_str(), 0444), 0);
  EXPECT_FALSE(ProfileFile(t / "ro.ini").renameSection("Growth", "Income"));
  EXPECT_EQ(readBytes(t / "ro.ini"), before);
}

TEST(Profile, RefusedWrites) {
  TempFolder t;
  ProfileFile ini(t / "a.ini");
  EXPECT_FALSE(ProfileFile(t / "nodir/a.ini").write("S", "k", "v"));
  // The first "=" ends a key on reading, so this entry would come back as key "k" with the value
  // "x=v".
  EXPECT_FALSE(ini.write("S", "k=x", "v"));
  // A line break would split the entry, leaving "lines" as a line of its own.
  EXPECT_FALSE(ini.write("S", "k", "two\r\nlines"));
  EXPECT_FALSE(ini.write("S", " ", "v"));
  EXPECT_FALSE(ini.write("", "k", "v"));
  EXPECT_FALSE(files_test::onDisk(t / "a.ini"));
  // set fails where write answers false, and its number tells the cause: 76 for a missing folder,
  // 75 further down for a read-only file.
  EXPECT_RT_ERROR(ProfileFile(t / "nodir/a.ini").set("S", "k", "v"), 76);

  // A read-only file refuses every change and keeps its bytes.
  writeBytes(t / "ro.ini", "[S]\r\nk=v\r\n");
  ASSERT_EQ(::chmod((t / "ro.ini").c_str(), 0444), 0);
  ProfileFile ro(t / "ro.ini");
  EXPECT_FALSE(ro.write("S", "k", "w"));
  EXPECT_FALSE(ro.write("S", "new", "w"));
  EXPECT_FALSE(ro.deleteKey("S", "k"));
  EXPECT_FALSE(ro.deleteSection("S"));
  EXPECT_RT_ERROR(ro.set("S", "k", "w"), 75);
  EXPECT_EQ(readBytes(t / "ro.ini"), "[S]\r\nk=v\r\n");
  EXPECT_EQ(ro.readSetting("S", "k"), "v");
}

TEST(ProfileLock, HeldLockKeepsOtherProcessesOutButNotOurOwnWrites) {
  TempFolder t;
  ProfileFile ini(t / "QEL.ini");
  // Taken under another spelling than the one the writer and the child use, so the lock must not
  // depend on letter case.
  FileLock lock(t / "qel.INI");
  {
    // The end of this block destroys the second lock while the first lives on. The child below
    // must still be kept out, so the inner release may not free the file.
    FileLock again(t / "QEL.ini");  // re-entrant within the process
  }
  EXPECT_TRUE(ini.write("PFInUse", "Growth", "PC1"));  // the writer takes the same lock

  pid_t child = ::fork();
  if (child == 0) {
    // The exit code carries the result: 1 when the child got the lock, 2 for error 70, 3 for
    // another rt::Error. Leaving by _exit keeps the child from destroying its copies of the test's
    // objects and from going on with the test run.
    int code = 0;
    try {
      files::setJournalLockWait(0.2);
      FileLock other(t / "QEL.ini");
      code = 1;
    } catch (const rt::Error& e) {
      code = e.number() == 70 ? 2 : 3;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit status means something only if the child ended by itself, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << "the other process should wait, then give up with 70";
}

TEST(ProfileLock, ReleasedLockLetsOthersIn) {
  TempFolder t;
  { FileLock lock(t / "QEL.ini"); }
  pid_t child = ::fork();
  if (child == 0) {
    bool ok = ProfileFile(t / "QEL.ini").write("PFInUse", "X", "PC2");
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // A new ProfileFile in the parent reads the entry, so the answer comes from what the child left
  // on disk.
  EXPECT_EQ(ProfileFile(t / "QEL.ini").readSetting("PFInUse", "X"), "PC2");
}

}  // namespace
