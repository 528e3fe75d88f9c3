#include "platform/files/fileops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/files/path.h"
#include "platform/files/temp_folder.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"

namespace {

constexpr const char* kJournalLock = ".journal.lock";

using files_test::onDisk;
using files_test::readBytes;
using files_test::TempFolder;
using files_test::writeBytes;
using Names = std::vector<std::string>;

TEST(Pattern, MatchesAsTheOriginalListingsDo) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.mv", "01Apr97.mv", true},
      {"*.mv", "01APR97.MV", true},
      {"*.mv", "01Apr97.mvx", false},
      {"*.mv", "mv", false},
      {"*.EQU", "Growth.Equ", true},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*", "anything.at.all", true},
      {"??", "ab", true},
      {"??", "a", true},
      {"??", "abc", false},
      {"??", "a.b", false},
      {"*.d??", "x.d", true},
      {"*.d??", "x.d12", true},
      {"*.d??", "x.d123", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"abc.*", "abc", true},
      {"abc.*", "abc.txt", true},
      {"abc.*", "abcd", false},
      {"[x].*", "[X].equ", true},
      {"[x].*", "x.equ", false},
      {"\xE9t\xE9.txt", "\xC9T\xC9.TXT", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(files::matchesPattern(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(Listing, OrdinaryFilesMatchingWithoutRegardToCaseInNameOrder) {
  TempFolder t;
  for (auto n : {"01Apr97.mv", "02APR97.MV", "03apr97.Mv", "notes.txt", ".01APR97.MV.lock"})
    writeBytes(t / n, "x");
  std::filesystem::create_directory(t / "folder.mv");
  EXPECT_EQ(files::listFiles(t / "*.mv"), (Names{"01Apr97.mv", "02APR97.MV", "03apr97.Mv"}));
  EXPECT_EQ(files::listFiles(t.dir()).size(), 4u);
  EXPECT_EQ(files::listFolders(t.dir()), (Names{"folder.mv"}));
  EXPECT_TRUE(files::listFiles(t / "missing/*.mv").empty());
  // The folder part is found without regard to case too.
  std::filesystem::create_directory(t / "PfVals");
  writeBytes(t / "PfVals/x.mv", "1");
  EXPECT_EQ(files::listFiles(t / "pfvals/*.MV"), (Names{"x.mv"}));
}

TEST(FileTests, ExistsAndHasData) {
  TempFolder t;
  writeBytes(t / "empty.Equ", "");
  writeBytes(t / "full.Div", "x");
  writeBytes(t / ".FULL.DIV.lock", "x");
  std::filesystem::create_directory(t / "sub");
  std::filesystem::create_directory(t / "none");

  EXPECT_TRUE(files::fileExists(t / "EMPTY.EQU"));
  EXPECT_FALSE(files::fileHasData(t / "empty.Equ"));
  EXPECT_TRUE(files::fileHasData(t / "FULL.div"));
  EXPECT_TRUE(files::fileExists(t / "*.div"));
  EXPECT_FALSE(files::fileExists(t / "*.opt"));
  EXPECT_FALSE(files::fileExists(t / ".FULL.DIV.lock"));
  EXPECT_FALSE(files::fileExists(t / "sub"));  // a folder is no file
  EXPECT_TRUE(files::fileExists(t.dir()));     // folder path: holds an ordinary file
  EXPECT_FALSE(files::fileExists(t / "none/"));
  EXPECT_FALSE(files::fileExists(t / "nodir/x.txt"));
  EXPECT_FALSE(files::fileExists(""));
  EXPECT_TRUE(files::folderExists(t / "SUB"));
  EXPECT_FALSE(files::folderExists(t / "full.Div"));
}

// The program's own locks, journals and work copies are passed over; any other name with a
// leading dot (the files of no portfolio: ".BNK", ".b1") is an ordinary file.
TEST(FileTests, OnlyTheProgramsOwnDotNamesAreHidden) {
  const struct {
    const char* name;
    bool ordinary;
  } cases[] = {
      {".BNK", true},
      {".b1", true},
      {".Equ", true},
      {".hidden", true},
      {".b12.txt", true},
      {".journal.lock", false},
      {".QEL.INI.lock", false},
      {".GROWTH.inuse", false},
      {".Big.Equ.~pc-1a2b~123~Ab12Cd", false},
      {".save.~pc-1a2b~123~Ab12Cd", false},
      {".~journal~pc-1a2b~123~Ab12Cd", false},
      {".~journal~pc-1a2b~123~Ab12Cd.damaged2", false},
      {".Big.Equ.Ffy4B6", false},
  };
  TempFolder t;
  for (const auto& c : cases) writeBytes(t / c.name, "x");
  Names listed = files::listFiles(t.dir());
  for (const auto& c : cases) {
    EXPECT_EQ(files::fileExists(t / c.name), c.ordinary) << c.name;
    EXPECT_EQ(std::find(listed.begin(), listed.end(), c.name) != listed.end(), c.ordinary)
        << c.name;
  }
}

TEST(List, NameDotAnyMatchesOnlyTheLiteralNameAndADot) {
  TempFolder t;
  for (auto n : {"A[1].Equ", "a[1].CB", "A[1].b12", "A[1]", "A[1]x.Equ", "A1.Equ", "A.Equ",
                 "A*.Equ", "AB.Equ", "A?.Div", "Ab.Div", "Growth.Equ", "growth.EQU.bak",
                 "Growth2.Equ", "Growth", "My Growth.Equ"})
    writeBytes(t / n, "x");

  const auto sorted = [](Names names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(files::listNameDotAny(t.dir(), "a[1]"), (Names{"A[1].b12", "a[1].CB", "A[1].Equ"}));
  EXPECT_EQ(files::listNameDotAny(t.dir(), "A*"), Names{"A*.Equ"});
  EXPECT_EQ(files::listNameDotAny(t.dir(), "A?"), Names{"A?.Div"});
  EXPECT_EQ(sorted(files::listNameDotAny(t / "", "growth")),
            (Names{"Growth.Equ", "growth.EQU.bak"}));
  EXPECT_EQ(files::listNameDotAny(t.dir(), "nothing"), Names{});
}

TEST(Delete, RemoveFileWithAndWithoutWildcards) {
  TempFolder t;
  for (auto n : {"a.tmp", "B.TMP", "keep.txt"}) writeBytes(t / n, "x");
  files::removeFile(t / "KEEP.TXT");
  EXPECT_FALSE(onDisk(t / "keep.txt"));
  files::removeFile(t / "*.tmp");
  EXPECT_FALSE(onDisk(t / "a.tmp"));
  EXPECT_FALSE(onDisk(t / "B.TMP"));
  EXPECT_RT_ERROR(files::removeFile(t / "*.tmp"), 53);
  EXPECT_RT_ERROR(files::removeFile(t / "gone.txt"), 53);
  EXPECT_RT_ERROR(files::removeFile(t / "nodir/gone.txt"), 76);
}

TEST(CopyAndRename, ReplaceRefuseAndChangeCase) {
  TempFolder t;
  writeBytes(t / "ASXCodes.lst", "codes");
  writeBytes(t / "ASXCodes.bak", "old");
  files::copyFile(t / "asxcodes.LST", t / "asxcodes.bak");
  EXPECT_EQ(readBytes(t / "ASXCodes.bak"), "codes");
  EXPECT_FALSE(onDisk(t / "asxcodes.bak"));
  EXPECT_RT_ERROR(files::copyFile(t / "none", t / "x"), 53);

  EXPECT_RT_ERROR(files::renameFile(t / "ASXCodes.lst", t / "asxcodes.BAK"), 58);
  files::renameFile(t / "ASXCodes.bak", t / "Growth.Equ");
  EXPECT_EQ(readBytes(t / "Growth.Equ"), "codes");
  files::renameFile(t / "growth.equ", t / "GROWTH.EQU");  // same file, new spelling
  EXPECT_EQ(files::listFiles(t / "*.equ"), (Names{"GROWTH.EQU"}));
  EXPECT_RT_ERROR(files::renameFile(t / "none", t / "x"), 53);
}

// The copy's work copy is whole beside the old file before the rename; a failure in between
// leaves the old file and no work copy.
TEST(CopyAndRename, CopyTellsWhenItsWorkCopyIsWritten) {
  TempFolder t;
  writeBytes(t / "Smith.Equ", "new bytes");
  writeBytes(t / "Backup.Equ", "old");
  auto workCopies = [&] {
    Names n;
    for (const auto& e : std::filesystem::directory_iterator(t.dir()))
      if (e.path().filename().string().rfind(".Backup.Equ.", 0) == 0)
        n.push_back(readBytes(e.path().string()));
    return n;
  };
  int told = 0;
  files::copyFile(t / "Smith.Equ", t / "backup.equ", [&] {
    ++told;
    EXPECT_EQ(readBytes(t / "Backup.Equ"), "old");
    EXPECT_EQ(workCopies(), Names{"new bytes"});
  });
  EXPECT_EQ(told, 1);
  EXPECT_EQ(readBytes(t / "Backup.Equ"), "new bytes");
  EXPECT_TRUE(workCopies().empty());

  writeBytes(t / "Smith.Equ", "newer");
  EXPECT_THROW(files::copyFile(t / "Smith.Equ", t / "Backup.Equ",
                               [] { throw std::runtime_error("stopped"); }),
               std::runtime_error);
  EXPECT_EQ(readBytes(t / "Backup.Equ"), "new bytes");
  EXPECT_TRUE(workCopies().empty());
}

TEST(Folders, CreateWithParentsFindsExistingLevelsWithoutRegardToCase) {
  TempFolder t;
  std::filesystem::create_directory(t / "Didered");
  files::createFolder(t / "didered/pfdata/sub/");
  EXPECT_TRUE(std::filesystem::is_directory(t / "Didered/pfdata/sub"));
  EXPECT_FALSE(onDisk(t / "didered"));
  files::createFolder(t / "DIDERED/PFDATA");  // already there
  writeBytes(t / "file", "x");
  EXPECT_RT_ERROR(files::createFolder(t / "file/sub"), 76);
}

TEST(Resolve, FindsFoldersAndFilesWithoutRegardToCaseAndNamesNewOnesAsGiven) {
  TempFolder t;
  std::filesystem::create_directories(t / "Data/Sub");
  writeBytes(t / "Data/Sub/File.Equ", "x");
  EXPECT_EQ(files::resolvePath(t / "data/SUB/file.EQU"), t / "Data/Sub/File.Equ");
  EXPECT_EQ(files::resolvePath(t / "DATA/sub/"), t / "Data/Sub/");
  EXPECT_EQ(files::resolvePath(t / "data/sub/New.Div"), t / "Data/Sub/New.Div");
  EXPECT_EQ(files::resolvePath(t / "data/Missing/x"), t / "Data/Missing/x");
  // The folder named as it lies, the file not: only the file's name is looked for.
  EXPECT_EQ(files::resolvePath(t / "Data/Sub/FILE.EQU"), t / "Data/Sub/File.Equ");
  EXPECT_EQ(files::resolvePath(t / "Data/Sub/New.Div"), t / "Data/Sub/New.Div");
  EXPECT_EQ(files::resolvePath(t / "Data/Sub/../Sub/file.EQU"), t / "Data/Sub/../Sub/File.Equ");
  writeBytes(t / "Data/Plain", "z");
  EXPECT_EQ(files::resolvePath(t / "Data/Plain/x"), t / "Data/Plain/x");

  // An exact spelling wins over another spelling of the same name.
  writeBytes(t / "Data/Sub/file.equ", "y");
  EXPECT_EQ(files::resolvePath(t / "Data/Sub/file.equ"), t / "Data/Sub/file.equ");

  files::TextWriter w(t / "DATA/SUB/New.Div");
  w.close();
  EXPECT_TRUE(onDisk(t / "Data/Sub/New.Div"));
}

TEST(Resolve, NamesAreWindows1252InsideAndUtf8OnDisk) {
  TempFolder t;
  files::TextWriter w(t / "Caf\xE9.Equ");
  w.close();
  EXPECT_TRUE(onDisk(t / "Caf\xC3\xA9.Equ"));
  EXPECT_EQ(files::listFiles(t / "*.equ"), (Names{"Caf\xE9.Equ"}));
  EXPECT_TRUE(files::fileExists(t / "CAF\xC9.EQU"));
  EXPECT_EQ(files::listNameDotAny(t.dir(), "caf\xE9"), Names{"Caf\xE9.Equ"});
}

// Names copied from another system in their Windows-1252 bytes are read, replaced and
// written into as they lie; a portfolio so named is not left out.
TEST(Resolve, ANameInWindows1252BytesOnDiskIsReachedByThoseBytes) {
  TempFolder t;
  writeBytes(t.dir() + "M\xFCller.Equ", "lot");
  std::filesystem::create_directories(t.dir() +
                                      "F\xE9"
                                      "e");
  EXPECT_EQ(files::listFiles(t / "*.equ"), (Names{"M\xFCller.Equ"}));
  EXPECT_TRUE(files::fileExists(t / "m\xFCLLER.EQU"));
  EXPECT_EQ(files::readFile(t / "M\xFCller.Equ"), "lot");
  files::writeFileAtomic(t / "M\xFCller.Equ", "lots");
  EXPECT_EQ(readBytes(t.dir() + "M\xFCller.Equ"), "lots");
  EXPECT_FALSE(onDisk(t / "M\xC3\xBCller.Equ"));
  files::writeFileAtomic(t / "F\xE9"
                             "e/Caf\xE9.Div",
                         "div");
  EXPECT_EQ(readBytes(t.dir() + "F\xE9"
                                "e/Caf\xC3\xA9.Div"),
            "div");
  EXPECT_EQ(files::listFiles(t / "f\xC9"
                                 "E/*.*"),
            (Names{"Caf\xE9.Div"}));
}

TEST(Atomic, WriteAndReplaceLeaveNoWorkFilesAndKeepPermissions) {
  TempFolder t;
  // A folder that lends every account more than the file gives: the file stays as narrow.
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  writeBytes(t / "Growth.Equ", "old");
  ::chmod((t / "Growth.Equ").c_str(), 0600);
  files::writeFileAtomic(t / "GROWTH.EQU", "new");
  EXPECT_EQ(readBytes(t / "Growth.Equ"), "new");
  struct stat st {};
  ::stat((t / "Growth.Equ").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  writeBytes(t / "work.tmp", "sorted");
  files::replaceFile(t / "WORK.TMP", t / "growth.equ");
  EXPECT_EQ(readBytes(t / "Growth.Equ"), "sorted");
  EXPECT_FALSE(onDisk(t / "work.tmp"));
  files::replaceFile(t / "Growth.Equ", t / "Fresh.Div");  // no original: a rename
  EXPECT_EQ(readBytes(t / "Fresh.Div"), "sorted");

  Names all;
  for (auto& e : std::filesystem::directory_iterator(t.dir()))
    if (e.path().filename() != kJournalLock) all.push_back(e.path().filename());
  EXPECT_EQ(all, (Names{"Fresh.Div"}));
  EXPECT_RT_ERROR(files::writeFileAtomic(t / "nodir/x", "x"), 76);
  EXPECT_RT_ERROR(files::replaceFile(t / "gone.tmp", t / "Fresh.Div"), 53);
}

// A save killed half way leaves its hidden work copy; the next write into the folder does not
// list the folder for them, and the next recovery of it (the program's start, a portfolio's
// selection) removes the copies a day old and keeps a young one (another computer may be
// writing it), and any other hidden file.
TEST(Atomic, StaleWorkCopiesGoWithTheNextRecoveryOfTheFolder) {
  TempFolder t;
  const auto dayAndMore = std::filesystem::file_time_type::clock::now() - std::chrono::hours(25);
  for (const char* name :
       {".Big.Equ.Ffy4B6", ".Growth.Div.a1B2c3", ".keep.me.old", ".Young.Equ.Zz9Zz9"})
    writeBytes(t / name, "work");
  for (const char* name : {".Big.Equ.Ffy4B6", ".Growth.Div.a1B2c3", ".keep.me.old"})
    std::filesystem::last_write_time(t / name, dayAndMore);
  files::writeFileAtomic(t / "Small.Equ", "new");
  files::recoverTransactions(t.dir());
  Names all;
  for (auto& e : std::filesystem::directory_iterator(t.dir()))
    if (e.path().filename() != kJournalLock) all.push_back(e.path().filename());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (Names{".Young.Equ.Zz9Zz9", ".keep.me.old", "Small.Equ"}));
}

// A read-only file is refused as the original's writes refused it, and keeps its bytes.
TEST(Atomic, ReadOnlyFilesAreNotReplaced) {
  TempFolder t;
  writeBytes(t / "Growth.Equ", "old");
  ::chmod((t / "Growth.Equ").c_str(), 0444);
  writeBytes(t / "work.tmp", "sorted");
  EXPECT_RT_ERROR(files::writeFileAtomic(t / "Growth.Equ", "new"), 75);
  EXPECT_RT_ERROR(files::replaceFile(t / "work.tmp", t / "Growth.Equ"), 75);
  EXPECT_EQ(readBytes(t / "Growth.Equ"), "old");
  EXPECT_TRUE(onDisk(t / "work.tmp"));
}

// Every save of a file there gives it what its folder lends and never more than the file gave
// before: a file a person narrowed stays as narrow, one wider than the folder lends is brought
// to it, a new one takes what the folder lends.
TEST(Atomic, ASaveNeverWidensAFileAPersonNarrowed) {
  const struct {
    mode_t folder;
    int file;  // its permissions before, -1 none
    mode_t after;
  } cases[] = {
      {0755, 0600, 0600}, {0755, 0640, 0640}, {0775, 0640, 0640}, {0775, 0604, 0604},
      {0755, 0666, 0644}, {0700, 0644, 0600}, {0755, -1, 0644},   {0770, -1, 0660},
  };
  const struct {
    const char* what;
    void (*save)(const std::string& file, const std::string& folder);
  } saves[] = {
      {"one file",
       [](const std::string& f, const std::string&) { files::writeFileAtomic(f, "new"); }},
      {"a transaction",
       [](const std::string& f, const std::string& d) {
         files::writeFilesAtomic({{f, "new"}, {d + "QEL.ini", "[x]"}});
       }},
      {"a copy",
       [](const std::string& f, const std::string& d) {
         writeBytes(d + "source", "new");
         files::copyFile(d + "source", f);
       }},
      {"a workbook",
       [](const std::string& f, const std::string&) {
         files::writeFileAtomicByName(f, [](const std::string& os) { writeBytes(os, "new"); });
       }},
      {"a document chosen over the file",
       [](const std::string& f, const std::string&) {
         files::WrittenByName pdf(f);
         writeBytes(pdf.name(), "new");
         ASSERT_TRUE(pdf.putInPlace(f, true));
       }},
  };
  for (const auto& save : saves) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(save.what) + ", folder 0" + std::to_string(c.folder / 64) +
                   std::to_string(c.folder / 8 % 8) + std::to_string(c.folder % 8) + ", file " +
                   std::to_string(c.file));
      TempFolder t;
      ASSERT_EQ(::chmod(t.dir().c_str(), c.folder), 0);
      if (c.file >= 0) {
        writeBytes(t / "Growth.Equ", "old");
        ASSERT_EQ(::chmod((t / "Growth.Equ").c_str(), static_cast<mode_t>(c.file)), 0);
      }
      save.save(t / "Growth.Equ", t.dir());
      EXPECT_EQ(readBytes(t / "Growth.Equ"), "new");
      struct stat st {};
      ASSERT_EQ(::stat((t / "Growth.Equ").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, c.after);
    }
  }
}

// A name the file system takes is never refused for the length of the work copy's: a file
// whose name is 248 bytes long (255 the most a name may have) is written by every save.
TEST(Atomic, ANameTheFileSystemTakesIsNeverRefusedForItsWorkCopysName) {
  const std::string name = std::string(244, 'N') + ".Equ";
  ASSERT_EQ(name.size(), 248u);
  TempFolder t;
  files::writeFileAtomic(t / name, "one");
  EXPECT_EQ(readBytes(t / name), "one");
  files::writeFilesAtomic({{t / name, "two"}, {t / "QEL.ini", "[x]"}});
  EXPECT_EQ(readBytes(t / name), "two");
  files::writeFileAtomicByName(t / name, [](const std::string& os) { writeBytes(os, "three"); });
  EXPECT_EQ(readBytes(t / name), "three");
  writeBytes(t / "source", "four");
  files::copyFile(t / "source", t / name);
  EXPECT_EQ(readBytes(t / name), "four");
  Names left;
  for (auto& e : std::filesystem::directory_iterator(t.dir()))
    if (e.path().filename() != kJournalLock) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (Names{name, "QEL.ini", "source"}));
}

// Every entry of a folder and its subfolders, hidden work copies included (the folders'
// journal locks, which every save makes, left out).
Names everything(const TempFolder& t) {
  Names all;
  for (auto& e : std::filesystem::recursive_directory_iterator(t.dir()))
    if (e.path().filename() != kJournalLock)
      all.push_back(std::filesystem::relative(e.path(), t.dir()).string());
  std::sort(all.begin(), all.end());
  return all;
}

TEST(AtomicBatch, WritesEveryFileInEveryFolderAndLeavesNoWorkFiles) {
  TempFolder t;
  ASSERT_EQ(::chmod(t.dir().c_str(), 0755), 0);
  std::filesystem::create_directory(t / "sub");
  writeBytes(t / "Growth.Equ", "old growth");
  ::chmod((t / "Growth.Equ").c_str(), 0600);
  writeBytes(t / "sub/Income.Equ", "old income");
  files::writeFilesAtomic({{t / "GROWTH.equ", "new growth"},
                           {t / "SUB/income.EQU", "first"},
                           {t / "sub/Fresh.Div", "fresh"},
                           {t / "sub/Income.Equ", "second"}});
  EXPECT_EQ(readBytes(t / "Growth.Equ"), "new growth");
  EXPECT_EQ(readBytes(t / "sub/Income.Equ"), "second");  // the last bytes given win
  EXPECT_EQ(readBytes(t / "sub/Fresh.Div"), "fresh");
  struct stat st {};
  ::stat((t / "Growth.Equ").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(everything(t), (Names{"Growth.Equ", "sub", "sub/Fresh.Div", "sub/Income.Equ"}));
  files::writeFilesAtomic({});  // nothing to do is no error
}

// The progress told: every work copy written while every file is still old, then each file
// new in batch order, one rename at a time.
TEST(AtomicBatch, TellsWhenTheWorkCopiesAreWrittenAndEachRename) {
  TempFolder t;
  writeBytes(t / "A.Equ", "old a");
  writeBytes(t / "B.Div", "old b");
  std::vector<std::string> seen;
  files::writeFilesAtomic({{t / "A.Equ", "new a"}, {t / "B.Div", "new b"}},
                          [&](std::size_t renamed) {
                            seen.push_back(std::to_string(renamed) + ":" + readBytes(t / "A.Equ") +
                                           "," + readBytes(t / "B.Div"));
                          });
  EXPECT_EQ(seen, (std::vector<std::string>{"0:old a,old b", "1:new a,old b", "2:new a,new b"}));
  EXPECT_EQ(everything(t), (Names{"A.Equ", "B.Div"}));
}

// A file that cannot be written, anywhere in the batch, stops it before any file is
// replaced: the work copies already made go and every file keeps its bytes.
TEST(AtomicBatch, AFailureBeforeTheRenamesLeavesEveryFileAsItWas) {
  struct Case {
    const char* what;
    const char* bad;  // the path in the batch that cannot be written
    int error;
  };
  const Case cases[] = {{"missing folder", "nodir/x.Equ", 76},
                        {"read-only file", "Locked.Equ", 75},
                        {"folder in the file's place", "sub", 75},
                        {"no file name", "sub/", 52}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder t;
    std::filesystem::create_directory(t / "sub");
    writeBytes(t / "A.Equ", "old a");
    writeBytes(t / "sub/B.Equ", "old b");
    writeBytes(t / "Locked.Equ", "locked");
    ::chmod((t / "Locked.Equ").c_str(), 0444);
    const Names before = everything(t);
    EXPECT_RT_ERROR(files::writeFilesAtomic({{t / "A.Equ", "new a"},
                                             {t / "sub/B.Equ", "new b"},
                                             {t / c.bad, "bad"},
                                             {t / "C.Equ", "new c"}}),
                    c.error);
    EXPECT_EQ(everything(t), before);
    EXPECT_EQ(readBytes(t / "A.Equ"), "old a");
    EXPECT_EQ(readBytes(t / "sub/B.Equ"), "old b");
    EXPECT_EQ(readBytes(t / "Locked.Equ"), "locked");
  }
}

TEST(Atomic, ReplaceFromAnotherFileSystem) {
  // /dev/shm is usually another file system than the temporary folder; when it is not, the
  // plain rename path is tested again.
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP();
  TempFolder t;
  std::string work = "/dev/shm/zerb-files-work-" + std::to_string(::getpid());
  writeBytes(work, "moved");
  writeBytes(t / "target", "old");
  files::replaceFile(work, t / "target");
  EXPECT_EQ(readBytes(t / "target"), "moved");
  EXPECT_FALSE(onDisk(work));
}

}  // namespace
