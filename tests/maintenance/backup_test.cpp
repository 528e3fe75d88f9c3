// Backup and restore: the copy run over both folders against images made by hand, and the
// window driven from the File menu as a person would (its questions, Cancel and No, the empty
// restore, the refusals of a restore while data is in use, the portfolio selected again).
#include "maintenance/backup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cashbook/ledger.h"
#include "core/core_test_support.h"
#include "core/errors.h"
#include "core/folders.h"
#include "maintenance/backup_window.h"
#include "maintenance/combine_window.h"
#include "maintenance/mortgage_window.h"
#include "maintenance/windows.h"
#include "platform/files/another_save.h"
#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/ui/application.h"
#include "platform/ui/folders.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/locks.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;
using core_test::readBytes;
using core_test::writeBytes;
using Folder = std::map<std::string, std::string>;

// Every ordinary file of a folder, name to bytes (the work copies, hidden, left out).
Folder contents(const std::string& folder) {
  Folder out;
  if (!fs::exists(folder)) return out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name[0] != '.') out[name] = readBytes(e.path().string());
  }
  return out;
}
void lay(const std::string& folder, const Folder& files) {
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) writeBytes(folder + name, bytes);
}

// The portfolio's files as a person's data folder holds them: records with CR LF and
// Windows-1252 bytes inside, an options file emptied by a clearance.
const std::string kEqu = std::string("BHP     \x92", 9) + std::string(279, ' ') + "\r\n";
const std::string kDiv = std::string("CBA     20080101\0\x01\xff", 19);
const std::string kOldOpt(2120, 'o');

TEST(BackupRun, FolderTextsAsTheMessagesNameThem) {
  struct Case {
    const char* folder;
    bool drive;
    const char* text;
  } cases[] = {
      {"/home/pf/data/", false, "/home/pf/data"},
      {"/home/pf/data/  ", false, "/home/pf/data"},
      {"A:", true, "A:"},
      {"a: ", true, "a:"},
      {"A:/", false, "A:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDrive(c.folder), c.drive) << c.folder;
    EXPECT_EQ(FolderText(c.folder), c.text) << c.folder;
  }
}

TEST(BackupRun, CopiesEveryNamedFileWholeAndNamesTheVanished) {
  core_test::TempHome home;
  const std::string data = home.dir() + "data/", backup = home.dir() + "backup/";
  lay(data,
      {{"QEL.ini", "[PFInUse]\r\n"}, {"Smith.Equ", kEqu}, {"Smith.Div", kDiv}, {"Smith.Opt", ""}});
  lay(backup, {{"Smith.Opt", kOldOpt}, {"Old.Equ", "old"}, {"SMITH.DIV", "stale"}});
  std::vector<std::pair<CopyStep, std::size_t>> steps;
  const CopyOutcome out = CopyFiles(
      {data, backup, {"QEL.ini", "Gone.Equ", "Smith.Div", "Smith.Equ", "Smith.Opt"}},
      [&](CopyStep s, std::size_t i) { steps.emplace_back(s, i); });
  EXPECT_EQ(out.copied, 4u);
  EXPECT_FALSE(out.stopped);
  EXPECT_EQ(out.missing, std::vector<std::string>{"Gone.Equ"});
  // The data folder untouched; in the backup folder each file replaced whole (found without
  // regard to case, keeping its name there), the empty options file too, the others left.
  EXPECT_EQ(contents(data), (Folder{{"QEL.ini", "[PFInUse]\r\n"},
                                    {"Smith.Equ", kEqu},
                                    {"Smith.Div", kDiv},
                                    {"Smith.Opt", ""}}));
  EXPECT_EQ(contents(backup), (Folder{{"QEL.ini", "[PFInUse]\r\n"},
                                      {"Smith.Equ", kEqu},
                                      {"SMITH.DIV", kDiv},
                                      {"Smith.Opt", ""},
                                      {"Old.Equ", "old"}}));
  using S = CopyStep;
  const std::vector<std::pair<CopyStep, std::size_t>> expected = {
      {S::Starting, 0},        {S::WorkCopyWritten, 0}, {S::Copied, 0},          {S::Starting, 1},
      {S::Missing, 1},         {S::Starting, 2},        {S::WorkCopyWritten, 2}, {S::Copied, 2},
      {S::Starting, 3},        {S::WorkCopyWritten, 3}, {S::Copied, 3},          {S::Starting, 4},
      {S::WorkCopyWritten, 4}, {S::Copied, 4}};
  EXPECT_EQ(steps, expected);
}

// Files whose names differ only in capitals, put in the data folder from outside: a backup of
// every file, then a restore of every file (all together), copy each under its own name, and
// neither takes the other's place, also where the destination holds only one of them.
TEST(BackupRun, CaseTwinsAreEachCopiedUnderTheirOwnNames) {
  core_test::TempHome home;
  const std::string data = home.dir() + "data/", backup = home.dir() + "backup/";
  const std::string ten(10 * 288, 'G'), three(3 * 288, 'g');
  lay(data, {{"Growth.Equ", ten}, {"growth.Equ", three}, {"QEL.ini", "[PFInUse]\r\n"}});
  lay(backup, {{"GROWTH.EQU", "stale"}});
  const std::vector<std::string> names = {"growth.Equ", "Growth.Equ", "QEL.ini"};
  CopyOutcome out = CopyFiles({data, backup, names});
  EXPECT_EQ(out.copied, 3u);
  EXPECT_EQ(contents(backup), (Folder{{"GROWTH.EQU", "stale"},
                                      {"Growth.Equ", ten},
                                      {"growth.Equ", three},
                                      {"QEL.ini", "[PFInUse]\r\n"}}));
  // The data folder loses one twin and the other is spoilt; the restore brings both back.
  fs::remove(data + "Growth.Equ");
  writeBytes(data + "growth.Equ", "spoilt");
  out = CopyFiles({backup, data, {"Growth.Equ", "growth.Equ"}, true});
  EXPECT_EQ(out.copied, 2u);
  EXPECT_EQ(contents(data),
            (Folder{{"Growth.Equ", ten}, {"growth.Equ", three}, {"QEL.ini", "[PFInUse]\r\n"}}));
}

// On a share, where nothing tells this computer of another's changes, each portfolio's set is
// copied under a hold of both folders: each is listed at most twice for the set, not once for
// each file, and the files keep the backup folder's spelling of their names.
TEST(BackupRun, OnAShareEachSetListsEachFolderAtMostTwice) {
  files::imitateUnwatchedFolders(true);
  core_test::TempHome home;
  const std::string data = home.dir() + "data/", backup = home.dir() + "backup/";
  const std::vector<std::string> kinds = {".Equ", ".Div", ".Opt", ".Cas",
                                          ".Csh", ".Prp", ".Inc", ".Exp"};
  Folder inData, inBackup, expected;
  std::vector<std::string> names;
  constexpr int kSets = 10;
  for (int k = 0; k < kSets; ++k)
    for (const std::string& kind : kinds) {
      const std::string name = "P" + std::to_string(k) + kind;
      std::string upper = name;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      inData[name] = "new " + name;
      inBackup[upper] = "stale";
      expected[upper] = "new " + name;
      names.push_back(name);
    }
  lay(data, inData);
  lay(backup, inBackup);
  const std::size_t before = files::folderListings();
  const CopyOutcome out = CopyFiles({data, backup, names, false, {}, true});
  const std::size_t listed = files::folderListings() - before;
  EXPECT_EQ(out.copied, names.size());
  EXPECT_EQ(contents(backup), expected);
  EXPECT_LE(listed, 4u * kSets + 2u);
}

TEST(BackupRun, AFailureIsRetriedOrEndsTheRunWhereItIs) {
  core_test::TempHome home;
  const std::string data = home.dir() + "data/", backup = home.dir() + "backup/";
  lay(data, {{"A.Equ", "a"}, {"B.Equ", "b"}, {"C.Equ", "c"}});
  lay(backup, {{"B.Equ", "old b"}});
  ::chmod((backup + "B.Equ").c_str(), 0444);
  int asked = 0;
  CopyOutcome out = CopyFiles({data, backup, {"A.Equ", "B.Equ", "C.Equ"}}, {},
                              [&](const core::Failure& f, std::size_t i) {
                                EXPECT_EQ(f.number, 75);
                                EXPECT_EQ(i, 1u);
                                return ++asked < 3 ? AfterFailure::Retry : AfterFailure::Stop;
                              });
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(out.stopped);
  EXPECT_EQ(out.copied, 1u);
  EXPECT_EQ(contents(backup), (Folder{{"A.Equ", "a"}, {"B.Equ", "old b"}}));
  // Without anyone to ask, the failure goes to the caller.
  EXPECT_THROW(CopyFiles({data, backup, {"B.Equ"}}), std::exception);
  ::chmod((backup + "B.Equ").c_str(), 0644);
}

// A backup copies each portfolio's set as one moment's set: a failure part way through a set
// leaves that portfolio's earlier backup byte for byte, and while the person is asked about
// the failure another copy of the program saves into the data folder at once. Tried again, the
// set lands whole.
TEST(BackupRun, ASetThatCannotBeCopiedWholeLeavesItsEarlierBackup) {
  struct Case {
    const char* what;
    AfterFailure answer;
    Folder backupAfter;
  };
  const Folder earlier = {{"Growth.AL", "old list"}, {"Growth.CB", "old book"}};
  const Case cases[] = {
      {"stopped", AfterFailure::Stop, earlier},
      {"tried again",
       AfterFailure::Retry,
       {{"Growth.AL", "new list"}, {"Growth.CB", "new book"}, {"Smith.Equ", kEqu}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core_test::TempHome home;
    const std::string data = home.dir() + "data/", backup = home.dir() + "backup/";
    lay(data, {{"Growth.AL", "new list"}, {"Growth.CB", "new book"}, {"Smith.Equ", kEqu}});
    lay(backup, earlier);
    bool full = true;
    files::setWorkWriteFault([&](std::string_view name) {
      return full && name.rfind(".Growth.CB.", 0) == 0 ? ENOSPC : 0;
    });
    std::string meanwhile;
    CopyRun run{data, backup, {"Growth.AL", "Growth.CB", "Smith.Equ"}};
    run.wholeSets = true;
    const CopyOutcome out = CopyFiles(run, {}, [&](const core::Failure& f, std::size_t i) {
      EXPECT_EQ(f.number, 61);
      EXPECT_EQ(i, 1u);
      // The backup folder is as it was while the person reads the box.
      EXPECT_EQ(contents(backup), earlier);
      meanwhile = files_test::savedByAnotherCopy(data + "Other.Equ", "other");
      full = false;
      return c.answer;
    });
    files::setWorkWriteFault({});
    EXPECT_EQ(meanwhile, files_test::kSavedMeanwhile);
    EXPECT_EQ(readBytes(data + "Other.Equ"), "other");
    EXPECT_EQ(out.stopped, c.answer == AfterFailure::Stop);
    EXPECT_EQ(contents(backup), c.backupAfter);
  }
}

// An account that may write the shared folder the backup folder lies in exchanges, over and
// over, the backup folder with a link of its own to the person's private folder while the person
// backs up every file: each copy lands in the backup folder, wherever the exchange has put it, or
// is refused; nothing is made in the private folder or changed there, and every run that copied
// a file has left it in the backup folder.
TEST(BackupRun, AFolderExchangedForALinkMeanwhileTakesNoCopyIntoTheLinksTarget) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kPerson = 40093, kExchanger = 40094;
  // Whole sets through one save; and file by file with two names of one spelling without
  // regard to case, each first made empty under its own spelling and a link there taken away.
  for (const bool twins : {false, true}) {
    SCOPED_TRACE(twins ? "file by file, with twins" : "whole sets");
    core_test::TempHome home;
    const std::string data = home.dir() + "data/", own = home.dir() + "own/",
                      shared = home.dir() + "shared/", backup = shared + "pfbak",
                      swap = shared + "swap", stop = home.dir() + "stop";
    Folder files = {{"QEL.ini", "[PFInUse]\r\n"}, {"Smith.Equ", kEqu}, {"Smith.Div", kDiv}};
    std::vector<std::string> names = {"QEL.ini", "Smith.Equ", "Smith.Div"};
    if (twins) {
      files["smith.Equ"] = "twin";
      names.insert(names.begin() + 2, "smith.Equ");
    }
    lay(data, files);
    lay(own, {{"Smith.Equ", "the person's own bytes"}});
    lay(backup + "/", {});
    for (const std::string& f : {home.root(), home.dir(), data, shared}) ::chmod(f.c_str(), 0777);
    for (const auto& [name, bytes] : files) ::chmod((data + name).c_str(), 0644);
    ::chmod(own.c_str(), 0700);
    ::chmod(backup.c_str(), 0777);
    for (const std::string& f : {own, own + "Smith.Equ", backup})
      ASSERT_EQ(::chown(f.c_str(), kPerson, kPerson), 0);
    ASSERT_EQ(::symlink(own.c_str(), swap.c_str()), 0);
    ASSERT_EQ(::lchown(swap.c_str(), kExchanger, kExchanger), 0);
    const Folder before = contents(own);

    files_test::ChildAtWork exchanger([&] { return files_test::exchangeUntil(backup, swap, stop); },
                                      files_test::Account{kExchanger, {}, 022}, 120);
    const std::string told = files_test::toldByChild(
        [&] {
          int copied = 0;
          std::string refused;
          // A loaded machine can let the exchange win every one of the first runs: the row goes
          // on until one copied, for a while, as the aim is that nothing lands in the link's target.
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
          for (int i = 0; i < 400 || (copied == 0 && std::chrono::steady_clock::now() < until);
               ++i) {
            try {
              CopyRun run{data, backup + "/", names};
              run.wholeSets = !twins;
              copied += static_cast<int>(
                  CopyFiles(run, {}, [&](const core::Failure& f, std::size_t) {
                    refused = f.description;
                    return AfterFailure::Stop;
                  }).copied);
            } catch (const rt::Error& e) {
              refused = e.description();
            }
          }
          return copied > 0 ? std::string("copied") : "none copied: " + refused;
        },
        files_test::Account{kPerson, {}, 022}, 110);
    writeBytes(stop, "");
    EXPECT_EQ(exchanger.told(), "exchanged");
    EXPECT_EQ(told, "copied");
    EXPECT_EQ(contents(own), before) << "copied into the private folder";
    struct stat st {};
    const std::string real = ::lstat(backup.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? backup + "/"
                                                                                      : swap + "/";
    for (const auto& [name, bytes] : contents(real)) EXPECT_EQ(bytes, files.at(name)) << name;
  }
}

// The looks a backup takes at its folders before it copies (what it passes over, whether the two
// are one folder, whether this account may write the backup folder), beside an account that
// exchanges, over and over, the backup folder with a link of its own to the person's private
// folder: each tells of the backup folder, wherever the exchange has put it, or refuses the link;
// none tells of the private folder.
TEST(BackupRun, ALookAtAFolderExchangedForALinkMeanwhileTellsNothingOfTheLinksTarget) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kPerson = 40095, kExchanger = 40096;
  core_test::TempHome home;
  const std::string own = home.dir() + "own/", shared = home.dir() + "shared/",
                    backup = shared + "pfbak", swap = shared + "swap", stop = home.dir() + "stop";
  lay(own, {});
  lay(backup + "/", {});
  // A pipe in each: the private one's name is what a listing through the link would tell.
  ASSERT_EQ(::mkfifo((own + "Private.pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((backup + "/Shared.pipe").c_str(), 0600), 0);
  for (const std::string& f : {home.root(), home.dir(), shared}) ::chmod(f.c_str(), 0777);
  // The person may write the private folder, not the backup folder.
  ::chmod(own.c_str(), 0700);
  ::chmod(backup.c_str(), 0555);
  for (const std::string& f : {own, own + "Private.pipe", backup, backup + "/Shared.pipe"})
    ASSERT_EQ(::chown(f.c_str(), kPerson, kPerson), 0);
  ASSERT_EQ(::symlink(own.c_str(), swap.c_str()), 0);
  ASSERT_EQ(::lchown(swap.c_str(), kExchanger, kExchanger), 0);

  struct Look {
    const char* what;
    std::function<std::string()> told;  // what the look tells; "private" where it tells of own
  };
  const std::vector<Look> looks = {
      {"what is passed over",
       [&] {
         const std::string text = SkippedText(SkippedEntries(backup + "/"), "\n");
         return text.find("Private") != std::string::npos ? "private" : text;
       }},
      {"one folder", [&] { return core::SameFolder(backup + "/", own) ? "private" : "two"; }},
      {"the backup folder's rights",
       [&] {
         const std::string why = WhyFolderUnusable(backup + "/", true);
         return why.empty() ? "private" : why;
       }},
      {"the folder's problem",
       [&] {
         const std::string why = core::folderProblem(backup + "/", true);
         return why.empty() ? "private" : why;
       }},
  };
  files_test::ChildAtWork exchanger([&] { return files_test::exchangeUntil(backup, swap, stop); },
                                    files_test::Account{kExchanger, {}, 022}, 60);
  for (const Look& look : looks) {
    SCOPED_TRACE(look.what);
    const std::string told = files_test::toldByChild(
        [&] {
          int told = 0;
          for (int i = 0; i < 1500; ++i) {
            try {
              if (look.told() == "private") return std::string("told of the private folder");
              ++told;
            } catch (const rt::Error&) {
              // The link refused, naming it.
            }
          }
          return std::string(told > 0 ? "told" : "always refused");
        },
        files_test::Account{kPerson, {}, 022}, 50);
    EXPECT_EQ(told, "told");
  }
  writeBytes(stop, "");
  EXPECT_EQ(exchanger.told(), "exchanged");
}

// ---- The window

class BackupWindow : public ::testing::Test, protected shell_test::Booted {
 protected:
  std::string data() const { return home.root() + "didered/pfdata/"; }
  std::string backup() const { return home.root() + "didered/pfbak/"; }
  core::State& state() { return sys->state; }
  shell::Main& main() { return app.form<shell::Main>(); }
  std::string me() { return state().ThisComputerName; }

  // Starts the program with these folders' files and selects Smith.
  void start(const Folder& dataFiles, const Folder& backupFiles) {
    boot(DefineMaintenanceWindows);
    lay(data(), dataFiles);
    lay(backup(), backupFiles);
    app.advance(3000);
    auto& sel = *app.find<shell::PFSelection>();
    for (int i = 0; i < sel.List1.listCount(); ++i)
      if (sel.List1.List(i) == "Smith") ui::input::clickItem(sel.List1, i);
    ui::input::click(sel.Command1[0]);
    ASSERT_EQ(state().CurrentPortfolio, "Smith");
  }
  // The data folder's settings when Smith's lock is all they hold.
  std::string lock() { return "[PFInUse]\r\nSmith=" + me() + "\r\n"; }
  // The data folder's settings as Smith's selection leaves them.
  std::string qel(const std::string& lockedBy, const std::string& heading) {
    return "[PFInUse]\r\nSmith=" + lockedBy + "\r\n[Smith]\r\nDiv0=" + heading + ",1\r\n";
  }
  PFBak& open(ui::Menu& command) {
    ui::input::choose(command);
    PFBak* w = app.find<PFBak>();
    EXPECT_TRUE(w && w->visible());
    return *w;
  }
  std::string fromTo(const std::string& from, const std::string& to) {
    return "From: \n" + from + "\nTo  : \n" + to;
  }
  std::string title(std::size_t back = 1) {
    return host.messages()[host.messages().size() - back].title;
  }
};

TEST_F(BackupWindow, BackupOfEveryFileThenOfTheSelectedOne) {
  const Folder dataFiles = {{"QEL.ini", ""},
                            {"Smith.Equ", kEqu},
                            {"Smith.Div", kDiv},
                            {"Smith.Opt", ""},
                            {".SMITH.inuse", "h"}};
  start(dataFiles, {{"Smith.Opt", kOldOpt}, {"Old.Equ", "old"}});
  fs::create_directories(data() + "Sub");
  const Folder dataNow = contents(data());
  PFBak& w = open(main().mnuBU);
  EXPECT_EQ(w.caption(), "BACKUP Portfolio Data Files");
  EXPECT_EQ(w.backColor(), 0xFFFFFFu);
  EXPECT_FALSE(main().mnuFile.enabled());
  EXPECT_EQ(state().OpenFormName, "PFBak");
  // The list (the program's own hidden files and folders left out), its first entry selected and named.
  ASSERT_EQ(w.File1.listCount(), 4);
  EXPECT_EQ(w.File1.List(0), "QEL.ini");
  EXPECT_EQ(w.File1.listIndex(), 0);
  EXPECT_EQ(w.Label1.caption(), data() + "QEL.ini");
  EXPECT_EQ(w.Label2.caption(), backup() + "QEL.ini");

  host.expectMessage(
      fromTo(data().substr(0, data().size() - 1), backup().substr(0, backup().size() - 1)),
      ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(w.Command3);
  EXPECT_EQ(title(2), "Copy all Files");
  EXPECT_EQ(title(), "Backup/Restore");
  Folder expected = contents(data());
  expected.erase(".SMITH.inuse");
  expected["Old.Equ"] = "old";
  EXPECT_EQ(contents(backup()), expected);
  EXPECT_EQ(contents(data()), dataNow);
  EXPECT_EQ(w.caption(), " BACKUP Portfolio Data Files");
  EXPECT_EQ(w.Label1.caption(), data().substr(0, data().size() - 1));
  EXPECT_EQ(w.File1.listIndex(), 3);
  EXPECT_TRUE(w.Command1.enabled() && w.Command2.enabled() && w.Command3.enabled());

  // One file: the one clicked.
  writeBytes(data() + "Smith.Div", "new div");
  writeBytes(data() + "Smith.Equ", "new equ");
  ui::input::clickItem(w.File1, 1);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File copied ");
  ui::input::click(w.Command2);
  EXPECT_EQ(title(2), "Copy selected file");
  EXPECT_EQ(readBytes(backup() + "Smith.Div"), "new div");
  EXPECT_EQ(readBytes(backup() + "Smith.Equ"), kEqu);
  EXPECT_EQ(w.caption(), " BACKUP Portfolio Data File");

  // The file clicked gone from the source before it is copied: nothing is said to be copied.
  ui::input::clickItem(w.File1, 1);
  fs::remove(data() + "Smith.Div");
  host.expectMessage("", ui::vbOK);
  host.expectMessage("Not copied, no longer in the source folder:\r\nSmith.Div");
  ui::input::click(w.Command2);
  EXPECT_EQ(readBytes(backup() + "Smith.Div"), "new div");
  writeBytes(data() + "Smith.Div", "new div");

  // Every file gone from the source before they are copied: nothing is said to be completed.
  const Folder listed = contents(data());
  const char* const names[] = {"QEL.ini", "Smith.Div", "Smith.Equ", "Smith.Opt"};
  for (const char* name : names) fs::remove(data() + name);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(
      "Not copied, no longer in the source folder:\r\nQEL.ini\r\nSmith.Div\r\nSmith.Equ\r\n"
      "Smith.Opt");
  ui::input::click(w.Command3);
  EXPECT_EQ(readBytes(backup() + "Smith.Div"), "new div");
  for (const char* name : names) writeBytes(data() + name, listed.at(name));

  // Cancel at the question copies nothing and says nothing more.
  host.expectMessage("", ui::vbCancel);
  ui::input::click(w.Command3);
  EXPECT_EQ(readBytes(backup() + "Smith.Equ"), kEqu);
  ui::input::click(w.Command1);
  EXPECT_FALSE(app.find<PFBak>());
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_EQ(state().OpenFormName, "");
  EXPECT_EQ(state().HelpContextId, "99");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BackupWindow, AnEmptyDataFolderIsBackedUpAsAllOfNothing) {
  boot(DefineMaintenanceWindows);
  app.advance(3000);
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  lay(backup(), {{"Old.Equ", "old"}});
  PFBak& w = open(main().mnuBU);
  EXPECT_EQ(w.File1.listCount(), 0);
  EXPECT_EQ(w.Label1.caption(), "");
  // Nothing to select: the one-file button copies all there is, which is nothing.
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(w.Command2);
  EXPECT_EQ(title(2), "Copy all Files");
  EXPECT_EQ(contents(backup()), (Folder{{"Old.Equ", "old"}}));
  EXPECT_TRUE(contents(data()).empty());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A pipe, a link to a device and a link back up the tree are passed over (reading them would
// wait for ever or never end) and named after the closing message; the ordinary files are
// copied as ever.
TEST_F(BackupWindow, SpecialFilesAndALoopAreNamedAndNotCopied) {
  start({{"Smith.Equ", kEqu}, {"QEL.ini", ""}}, {});
  ASSERT_EQ(::mkfifo((data() + "Pipe.Equ").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", data() + "Zero.Div");
  fs::create_directory_symlink("..", data() + "Up");
  fs::create_directory(data() + "Plain");
  PFBak& w = open(main().mnuBU);
  EXPECT_EQ(w.File1.listCount(), 2);
  const std::string& crlf = state().CrLf;
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed " + crlf + crlf +
                     "Not copied, not ordinary files:" + crlf + "Pipe.Equ (a pipe)" + crlf +
                     "Up (a link back to a folder above it)" + crlf + "Zero.Div (a device)");
  ui::input::click(w.Command3);
  Folder expected = contents(data());
  EXPECT_EQ(expected.size(), 2u);
  EXPECT_EQ(contents(backup()), expected);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BackupWindow, AMissingBackupFolderIsCreatedOnlyWhenThePersonAgrees) {
  start({{"Smith.Equ", kEqu}}, {});
  fs::remove_all(backup());
  PFBak& w = open(main().mnuBU);
  const std::string text = backup().substr(0, backup().size() - 1);
  host.expectMessage("Directory not found - creating " + text, ui::vbCancel);
  ui::input::click(w.Command3);
  EXPECT_EQ(title(), "Folder");
  EXPECT_FALSE(fs::exists(backup()));
  EXPECT_EQ(w.caption(), " BACKUP Portfolio Data Files");
  host.expectMessage("Directory not found - creating " + text, ui::vbOK);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(w.Command3);
  EXPECT_EQ(contents(backup()), (Folder{{"QEL.ini", lock()}, {"Smith.Equ", kEqu}}));
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A folder that is not there is no folder the other is, however both are spelt: the backup
// folder named as the data folder that has gone is asked for as missing, as either would be.
TEST_F(BackupWindow, TheBackupFolderNamedAsAMissingDataFolderIsAskedForAsMissing) {
  start({{"Smith.Equ", kEqu}}, {});
  state().BackupFolder = data();
  PFBak& w = open(main().mnuBU);
  fs::remove_all(data());
  // Each side is asked for in turn.
  for (int side = 0; side < 2; ++side)
    host.expectMessage("Directory not found - creating " + data().substr(0, data().size() - 1),
                       ui::vbCancel);
  // The selected portfolio, looked for again in the data folder the window now finds missing,
  // is let go with the folder named, never as if its files had gone from a folder that is there.
  host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nthe folder " +
      data().substr(0, data().size() - 1) + " is not there");
  ui::input::click(w.Command3);
  EXPECT_EQ(title(2), "Folder");
  EXPECT_FALSE(fs::exists(data()));
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BackupWindow, TheRunTellsWhatItCouldNotDo) {
  start({{"Smith.Equ", kEqu}, {"Smith.Div", kDiv}, {"Smith.Pro", "p"}}, {{"Smith.Pro", "old"}});
  PFBak& w = open(main().mnuBU);
  // Gone since it was listed: named at the end.
  fs::remove(data() + "Smith.Div");
  host.expectMessage("", ui::vbOK);
  host.expectMessage(
      " File Backup/Restore completed \r\n\r\nNot copied, no longer in the source "
      "folder:\r\nSmith.Div");
  ui::input::click(w.Command3);
  EXPECT_EQ(contents(backup()),
            (Folder{{"QEL.ini", lock()}, {"Smith.Equ", kEqu}, {"Smith.Pro", "p"}}));

  // A file that cannot be replaced: tried once more, then named with why, and the run goes on
  // with the rest; the portfolio's set in the backup folder is the one of the run before, whole
  // (no Smith.Div of this moment beside the older Smith.Pro).
  writeBytes(data() + "Smith.Div", kDiv);
  ui::input::click(w.Command1);
  PFBak& again = open(main().mnuBU);
  writeBytes(data() + "Smith.Pro", "new p");
  ::chmod((backup() + "Smith.Equ").c_str(), 0444);
  host.expectMessage("", ui::vbOK);
  // Every file of the run not copied is named under it.
  host.expectMessage(
      "The backup is not complete: Smith.Equ could not be copied: the file of that name in " +
      backup().substr(0, backup().size() - 1) +
      " is read-only.\r\n\r\nNot copied:\r\nSmith.Div\r\nSmith.Equ\r\nSmith.Pro");
  ui::input::click(again.Command3);
  ::chmod((backup() + "Smith.Equ").c_str(), 0644);
  EXPECT_EQ(title(), "Backup/Restore");
  EXPECT_EQ(contents(backup()),
            (Folder{{"QEL.ini", lock()}, {"Smith.Equ", kEqu}, {"Smith.Pro", "p"}}));
  EXPECT_TRUE(again.Command3.enabled());

  // The backup folder set to the data folder itself.
  ui::input::click(again.Command1);
  state().BackupFolder = data();
  PFBak& same = open(main().mnuBU);
  host.expectMessage("The backup folder and the portfolio data folder are the same folder (" +
                     data().substr(0, data().size() - 1) +
                     "). Nothing has been copied.\r\nChoose another backup folder in Folder "
                     "Locations.");
  ui::input::click(same.Command3);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BackupWindow, RestoreBringsTheFilesBackAndSelectsThePortfolioAgain) {
  start({{"QEL.ini", ""}, {"Smith.Equ", "changed"}, {"Smith.Opt", "opt"}, {"New.Equ", "n"}},
        {{"Smith.Equ", kEqu}, {"Smith.Div", kDiv}, {"Smith.Opt", ""}});
  // The backup's settings carry the lock its computer held when it was made.
  writeBytes(backup() + "QEL.ini", qel("OLDPC", "Franked"));
  PFBak& w = open(main().mnuRd);
  EXPECT_EQ(w.caption(), "RESTORE Portfolio Data Files");
  EXPECT_EQ(w.backColor(), 0xC0FFFFu);
  EXPECT_EQ(w.Command2.caption(), "Restore Selected File");
  host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbYes);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(w.Command3);
  EXPECT_EQ(title(3), "Restore from Backup");
  // Every file back as it was backed up, the data folder's own others kept; the backup's
  // locks gone and Smith's taken again; its headings read from the restored settings.
  EXPECT_EQ(contents(data()),
            (Folder{{"QEL.ini", "[Smith]\r\nDiv0=Franked,1\r\n[PFInUse]\r\nSmith=" + me() + "\r\n"},
                    {"Smith.Equ", kEqu},
                    {"Smith.Div", kDiv},
                    {"Smith.Opt", ""},
                    {"New.Equ", "n"}}));
  EXPECT_EQ(state().CurrentPortfolio, "Smith");
  EXPECT_EQ(state().ExtendedDividendHeadings[0][0], "Franked");
  EXPECT_EQ(w.caption(), "RESTORE Portfolio Data Files");
  // The window still holds the menus off.
  EXPECT_FALSE(main().mnuFile.enabled());
  EXPECT_EQ(state().OpenFormName, "PFBak");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// "Growth.Equ" and "growth.Equ" put in the data folder from outside: Backup of every file
// keeps both, each under its own name, and Restore of every file brings each back to its own.
TEST_F(BackupWindow, CaseTwinsAreBackedUpAndRestoredUnderTheirOwnNames) {
  const std::string ten(10 * 288, 'G'), three(3 * 288, 'g');
  start({{"QEL.ini", ""}, {"Smith.Equ", kEqu}, {"Growth.Equ", ten}, {"growth.Equ", three}}, {});
  PFBak& w = open(main().mnuBU);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(w.Command3);
  EXPECT_EQ(contents(backup()).at("Growth.Equ"), ten);
  EXPECT_EQ(contents(backup()).at("growth.Equ"), three);
  ui::input::click(w.Command1);
  fs::remove(data() + "Growth.Equ");
  writeBytes(data() + "growth.Equ", "spoilt");
  PFBak& r = open(main().mnuRd);
  host.expectMessage("", ui::vbYes);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(r.Command3);
  const Folder now = contents(data());
  EXPECT_EQ(now.at("Growth.Equ"), ten);
  EXPECT_EQ(now.at("growth.Equ"), three);
  EXPECT_EQ(now.at("Smith.Equ"), kEqu);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BackupWindow, RestoreQuestionsAndRefusals) {
  const Folder backupFiles = {{"Smith.Equ", kEqu}};
  start({{"QEL.ini", "[PFInUse]\r\n[Smith]\r\nDiv0=Taxable,1\r\n"}, {"Smith.Equ", "mine"}},
        backupFiles);
  const std::string mine = qel(me(), "Taxable");
  ASSERT_EQ(readBytes(data() + "QEL.ini"), mine);

  // No at the warning: the window goes, nothing copied, the locks kept.
  PFBak& w = open(main().mnuRd);
  host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbNo);
  ui::input::click(w.Command3);
  EXPECT_FALSE(app.find<PFBak>());
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_EQ(readBytes(data() + "Smith.Equ"), "mine");
  EXPECT_EQ(readBytes(data() + "QEL.ini"), mine);

  // Cancel at the copy question: nothing copied, but the run removed the locks (and Smith's
  // was taken again).
  writeBytes(data() + "QEL.ini", "[PFInUse]\r\nSmith=" + me() + "\r\nGone=" + me() + "\r\n");
  PFBak& w2 = open(main().mnuRd);
  host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbYes);
  host.expectMessage("", ui::vbCancel);
  ui::input::click(w2.Command3);
  EXPECT_EQ(readBytes(data() + "Smith.Equ"), "mine");
  EXPECT_EQ(readBytes(data() + "QEL.ini"), "[PFInUse]\r\nSmith=" + me() + "\r\n");

  // Another computer's lock refuses before anything is asked.
  const std::string twin = "[PFInUse]\r\nSmith=" + me() + "\r\nBeta=TWINPC\r\n";
  writeBytes(data() + "QEL.ini", twin);
  host.expectMessage(
      "Portfolio Beta is in use on the computer TWINPC.\r\nData cannot be restored while "
      "another computer is using it. Close it there, or clear stale locks with Tools, Network "
      "Admin.");
  ui::input::click(w2.Command3);
  EXPECT_EQ(title(), "Restore from Backup");
  EXPECT_EQ(readBytes(data() + "QEL.ini"), twin);
  EXPECT_EQ(readBytes(data() + "Smith.Equ"), "mine");

  // A window that shows no file lets the restore go on to its question...
  writeBytes(data() + "QEL.ini", mine);
  app.form<Mortgage>().show();
  host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbNo);
  ui::input::click(w2.Command3);
  host.verifyDone();
  EXPECT_FALSE(app.find<PFBak>());
  app.form<Mortgage>().unload();
  // ...while one that shows the data folder's files refuses it.
  PFBak& w3 = open(main().mnuRd);
  app.form<Combine>().show();
  host.expectMessage(
      "Close the other windows before restoring data: a restore replaces the "
      "files they are showing.");
  ui::input::click(w3.Command2);
  EXPECT_EQ(readBytes(data() + "Smith.Equ"), "mine");
  EXPECT_EQ(readBytes(data() + "QEL.ini"), mine);
  EXPECT_TRUE(app.find<PFBak>());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BackupWindow, ARestoreThatTakesThePortfolioAwayLeavesNoneSelected) {
  start({{"Smith.Equ", "mine"}}, {{"Smith.Hin", "h"}});
  // A restore cannot delete, but the person may have removed Smith's file meanwhile.
  fs::remove(data() + "Smith.Equ");
  PFBak& w = open(main().mnuRd);
  host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbYes);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(w.Command3);
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_EQ(state().EquityFileName, "");
  EXPECT_EQ(readBytes(data() + "QEL.ini"), "");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A person at another computer on the same data folder, at work while the restore's copy
// question is up (the restore holds its locks from before its first question to its end):
// tries Jones, which only the backup brings, and Smith, and takes Other, which the restore
// does not touch.
class AtAnotherComputer : public scenario::Responder {
 public:
  explicit AtAnotherComputer(const core::State& state) : twin_(state) {
    twin_.ThisComputerName = "TWINPC";
  }
  std::optional<int> msgBox(const std::string& prompt, int, const std::string&) override {
    if (prompt.rfind("From:", 0) == 0) {
      jonesRefused = services::LockPortfolio(twin_, "Jones");
      holder = twin_.LockHolder;
      smithRefused = services::LockPortfolio(twin_, "Smith");
      otherTaken = !services::LockPortfolio(twin_, "Other");
    }
    return ui::vbOK;
  }

  bool jonesRefused = false, smithRefused = false, otherTaken = false;
  std::string holder;
  // After the restore, the computer may take what the restore held.
  bool takeJones() { return !services::LockPortfolio(twin_, "Jones"); }

 private:
  core::State twin_;
};

TEST_F(BackupWindow, ARestoreHoldsEveryPortfolioWhileItCopiesAndGivesBackOnlyItsOwn) {
  start({{"Smith.Equ", "mine"}}, {{"Smith.Equ", kEqu}, {"Jones.Div", kDiv}});
  // The backup's settings carry the locks of the moment it was made.
  writeBytes(backup() + "QEL.ini",
             "[PFInUse]\r\nSmith=OLDPC\r\nJones=OLDPC\r\n[Smith]\r\nDiv0=Franked,1\r\n");
  PFBak& w = open(main().mnuRd);
  AtAnotherComputer twin(state());
  host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbYes);
  host.setResponder(&twin);
  ui::input::click(w.Command3);
  host.setResponder(nullptr);
  EXPECT_TRUE(twin.jonesRefused);
  EXPECT_EQ(twin.holder, me());
  EXPECT_TRUE(twin.smithRefused);
  EXPECT_TRUE(twin.otherTaken);
  EXPECT_EQ(title(), "Backup/Restore");
  // The files of the backup, the settings of the backup; of the locks, those of now: Smith
  // still selected here, Other's lock kept, Jones's given back, none of the backup's.
  EXPECT_EQ(contents(data()),
            (Folder{{"QEL.ini", "[Smith]\r\nDiv0=Franked,1\r\n[PFInUse]\r\nSmith=" + me() +
                                    "\r\nOther=TWINPC\r\n"},
                    {"Smith.Equ", kEqu},
                    {"Jones.Div", kDiv}}));
  EXPECT_EQ(state().CurrentPortfolio, "Smith");
  EXPECT_EQ(state().ExtendedDividendHeadings[0][0], "Franked");
  EXPECT_TRUE(twin.takeJones());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Another copy of the program posts to Growth's cash book in a process of its own (the audit
// list, its copy and the cash book in one save) and tells when it is done.
class PostingCopy {
 public:
  explicit PostingCopy(const std::string& folder) {
    pid_ = ::fork();
    if (pid_ == 0) {
      // What the backup's process holds (its locks among them) is not held by this one.
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != done_.fd[1]) ::close(fd);
      files::setFlushFault({});
      try {
        cashbook::PostEntries(GrowthCash(folder),
                              {{"2/7/08", "101", "40.00", "101", "610", "Second", ""}});
      } catch (...) {
        ::_exit(1);
      }
      done_.put('d');
      ::_exit(0);
    }
  }
  PostingCopy(const PostingCopy&) = delete;
  PostingCopy& operator=(const PostingCopy&) = delete;
  ~PostingCopy() {
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
  }
  // Waits a while for the posting: a copy that must wait for the backup posts after it.
  bool posted() const {
    pollfd p{done_.fd[0], POLLIN, 0};
    return ::poll(&p, 1, 10000) == 1 && done_.get() == 'd';
  }
  static cashbook::Paths GrowthCash(const std::string& folder) {
    return {folder + "Growth.AL", folder + "Growth.Abk", folder + "Growth.CB",
            folder + "Growth.Coa"};
  }

 private:
  pid_t pid_ = -1;
  files_test::Line done_;
};

bool sameFolder(std::string_view a, const std::string& b) {
  std::error_code e;
  return fs::equivalent(std::string(a), b, e);
}

// Copy B's "Backup all files" has copied Growth's audit list when copy A posts to its cash book
// (as the flush of the backup folder after that copy): the backup must hold Growth's audit list
// and cash book of one moment, never the old list with the new book.
TEST_F(BackupWindow, APostingWhileAPortfolioIsCopiedNeverLeavesATornPair) {
  start({{"QEL.ini", ""}, {"Smith.Equ", kEqu}}, {});
  cashbook::PostEntries(PostingCopy::GrowthCash(data()),
                        {{"1/7/08", "100", "25.50", "101", "610", "First", ""}});
  const Folder before = contents(data());
  PFBak& w = open(main().mnuBU);
  std::optional<PostingCopy> copyA;
  files::setFlushFault([&](std::string_view folder) {
    // Copy A starts posting here; it waits for the backup, which holds the data folder's saves
    // while it copies a set.
    if (!copyA && sameFolder(folder, backup()) && fs::exists(backup() + "Growth.AL"))
      copyA.emplace(data());
    return 0;
  });
  host.expectMessage("", ui::vbOK);
  host.expectMessage(" File Backup/Restore completed ");
  ui::input::click(w.Command3);
  files::setFlushFault({});
  ASSERT_TRUE(copyA);
  const bool posted = copyA->posted();
  copyA.reset();
  ASSERT_TRUE(posted);
  const Folder after = contents(data());
  ASSERT_NE(after.at("Growth.CB"), before.at("Growth.CB"));
  const Folder backedUp = contents(backup());
  // Of one moment: the one before the posting or the one after it.
  const Folder* moment = backedUp.at("Growth.AL") == after.at("Growth.AL") ? &after : &before;
  for (const char* name : {"Growth.AL", "Growth.CB"})
    EXPECT_EQ(backedUp.at(name), moment->at(name)) << name;
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A set that changes at every copy is named and left in the backup folder as it was before;
// "completed" is never said over it.
TEST_F(BackupWindow, ASetThatKeepsChangingIsNamedNotCompleted) {
  start({{"QEL.ini", ""}, {"Smith.Equ", kEqu}, {"Busy.AL", "a0"}, {"Busy.CB", "c0"}},
        {{"Busy.AL", "old a"}, {"Busy.CB", "old c"}});
  PFBak& w = open(main().mnuBU);
  int saves = 0;
  bool saving = false;
  // Another save of the pair lands each time the backup has copied the list, before the book.
  files::setWorkWriteFault([&](std::string_view name) {
    if (!saving && name.rfind(".Busy.CB.", 0) == 0) {
      saving = true;
      ++saves;
      files::writeFilesAtomic({{data() + "Busy.AL", "a" + std::to_string(saves)},
                               {data() + "Busy.CB", "c" + std::to_string(saves)}});
      saving = false;
    }
    return 0;
  });
  host.expectMessage("", ui::vbOK);
  host.expectMessage(
      "The backup is not complete: these portfolios were saved again and again "
      "while they were copied, so their earlier backup in " +
      backup().substr(0, backup().size() - 1) +
      " was kept as it was:\r\nBusy\r\nBack them up again when they are "
      "not in use.");
  ui::input::click(w.Command3);
  files::setWorkWriteFault({});
  EXPECT_GT(saves, 0);
  const Folder backedUp = contents(backup());
  EXPECT_EQ(backedUp.at("Smith.Equ"), kEqu);
  EXPECT_EQ(backedUp.at("Busy.AL"), "old a");
  EXPECT_EQ(backedUp.at("Busy.CB"), "old c");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// In a group folder, a link another account made to this account's private file is passed
// over and named; a link this account made is followed as ever; a link in the backup folder is
// replaced by a file of its own with what the folder lends, its target untouched.
TEST_F(BackupWindow, ALinkAnotherAccountMadeIsPassedOverAndNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make another account's link";
  start({{"QEL.ini", ""}, {"Smith.Equ", kEqu}}, {});
  const std::string secret = home.dir() + "private/secret";
  fs::create_directories(home.dir() + "private");
  writeBytes(secret, "my secret");
  ::chmod(secret.c_str(), 0600);
  fs::create_symlink(secret, data() + "Leak.Equ");
  ASSERT_EQ(::lchown((data() + "Leak.Equ").c_str(), 1502, 1502), 0);
  writeBytes(home.dir() + "private/mine", "my own");
  fs::create_symlink(home.dir() + "private/mine", data() + "Mine.Div");
  ::chmod(backup().c_str(), 0755);
  fs::create_symlink(secret, backup() + "Smith.Equ");
  PFBak& w = open(main().mnuBU);
  host.expectMessage("", ui::vbOK);
  host.expectMessage(
      " File Backup/Restore completed \r\n\r\nNot copied, links another account made:\r\n"
      "Leak.Equ (a link the account number 1502 made)");
  ui::input::click(w.Command3);
  const Folder backedUp = contents(backup());
  EXPECT_FALSE(backedUp.count("Leak.Equ"));
  EXPECT_EQ(backedUp.at("Mine.Div"), "my own");
  EXPECT_EQ(backedUp.at("Smith.Equ"), kEqu);
  struct stat st {};
  ASSERT_EQ(::lstat((backup() + "Smith.Equ").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(readBytes(secret), "my secret");
  // The one file alone: said not copied, and why.
  ui::input::clickItem(w.File1, 0);
  ASSERT_EQ(w.File1.List(0), "Leak.Equ");
  host.expectMessage("", ui::vbOK);
  host.expectMessage("Not copied: Leak.Equ is a link the account number 1502 made.");
  ui::input::click(w.Command2);
  EXPECT_FALSE(contents(backup()).count("Leak.Equ"));
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A backup folder another account made with an umask that keeps it to itself: this account's
// backup names the folder and why before anything is copied.
TEST_F(BackupWindow, ABackupFolderThisAccountCannotUseIsNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  start({{"QEL.ini", ""}, {"Smith.Equ", kEqu}}, {});
  for (const std::string& f : {home.dir(), home.root(), home.root() + "didered/", data()})
    ::chmod(f.c_str(), 0777);
  for (const auto& e : fs::directory_iterator(data())) ::chmod(e.path().c_str(), 0666);
  ASSERT_EQ(::chown(backup().c_str(), 1502, 1502), 0);
  ASSERT_EQ(::chmod(backup().c_str(), 02700), 0);
  const std::string told = files_test::toldByChild(
      [&] {
        PFBak& w = open(main().mnuBU);
        host.expectMessage("");
        ui::input::click(w.Command3);
        return host.messages().empty() ? std::string() : host.lastMessage().prompt;
      },
      files_test::Account{1501, {1500}, 022}, 20);
  EXPECT_EQ(told, "The backup folder " + backup().substr(0, backup().size() - 1) +
                      " cannot be used: this account may not write in it (it belongs to the "
                      "account number 1502, with the rights drwx--S---).\r\nNothing has been "
                      "copied. Ask its owner to let this account use it, or choose another "
                      "backup folder in Folder Locations.");
  EXPECT_TRUE(contents(backup()).empty());
}

// A backup folder that is a link another account made (to a folder this account may write):
// named, and why, before anything is copied, and nothing goes where the link leads.
TEST_F(BackupWindow, ABackupFolderThatIsAnotherAccountsLinkIsNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make another account's link";
  start({{"QEL.ini", ""}, {"Smith.Equ", kEqu}}, {});
  const std::string target = home.dir() + "private/", bak = backup().substr(0, backup().size() - 1);
  fs::create_directories(target);
  fs::remove_all(bak);
  fs::create_directory_symlink(target, bak);
  ASSERT_EQ(::lchown(bak.c_str(), 1502, 1502), 0);
  PFBak& w = open(main().mnuBU);
  host.expectMessage("The backup folder " + bak +
                     " cannot be used: pfbak is a link another account made: it is not "
                     "followed.\r\nNothing has been copied. Ask its owner to let this account "
                     "use it, or choose another backup folder in Folder Locations.");
  ui::input::click(w.Command3);
  EXPECT_TRUE(fs::is_empty(target));
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A restore that fails before its files are put in place says that nothing was restored, and
// why, in place of the diskette's question or a bare error number.
class RestoreFails : public scenario::Responder {
 public:
  RestoreFails(std::string data, int err) : data_(std::move(data)), err_(err) {}
  std::optional<int> msgBox(const std::string& prompt, int, const std::string&) override {
    if (prompt.rfind("Any files", 0) == 0) return ui::vbYes;
    if (prompt.rfind("From:", 0) == 0)
      files::setFlushFault(
          [this](std::string_view folder) { return sameFolder(folder, data_) ? err_ : 0; });
    else files::setFlushFault({});
    return ui::vbOK;
  }

 private:
  std::string data_;
  int err_;
};

TEST_F(BackupWindow, ARestoreStoppedBeforeItsFilesAreInPlaceSaysNothingWasRestored) {
  start({{"QEL.ini", ""}, {"Smith.Equ", "mine"}}, {{"Smith.Equ", kEqu}, {"Smith.Div", kDiv}});
  const std::string folder = data().substr(0, data().size() - 1);
  struct Case {
    int err;
    std::string told;
  } cases[] = {
      {ENOSPC, "Nothing has been restored: the disk of the data folder " + folder +
                   " is full.\r\nEvery file in " + folder + " is as it was."},
      {EIO,
       "Nothing has been restored: the restored files could not be put in place (Device "
       "I/O error, error 57).\r\nEvery file in " +
           folder + " is as it was."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Folder now = contents(data());
    PFBak& w = open(main().mnuRd);
    RestoreFails person(data(), c.err);
    host.setResponder(&person);
    const std::size_t shown = host.messages().size();
    ui::input::click(w.Command3);
    host.setResponder(nullptr);
    files::setFlushFault({});
    ASSERT_EQ(host.messages().size(), shown + 3);
    EXPECT_EQ(host.messages()[shown + 2].prompt, c.told);
    EXPECT_EQ(host.messages()[shown + 2].title, "Copy Files");
    EXPECT_EQ(contents(data()), now);
    EXPECT_EQ(state().CurrentPortfolio, "Smith");
    ui::input::click(w.Command1);
  }
  EXPECT_TRUE(host.failures().empty());
}

// The backup folder renamed away after the command found it and before its window lists it,
// the listing failing in a way of its own (as when the folder goes while it is walked): the
// folder is not there, told as a path not found naming it, never as an unexpected error. No window is
// left open, the menus are given back.
TEST_F(BackupWindow, ABackupFolderGoneAsTheRestoreWindowOpensIsToldNotFound) {
  start({{"Smith.Equ", kEqu}}, {{"Smith.Equ", "backed up"}});
  const std::string away = home.root() + "didered/away";
  struct Moving : ui::LocalFolderLister {
    std::function<void()> first;
    std::vector<std::string> files(const std::string& folder, const std::string& pattern) override {
      if (!first) return LocalFolderLister::files(folder, pattern);
      std::exchange(first, nullptr)();
      throw std::runtime_error("the folder went as it was listed");
    }
  };
  // Outlives the program the fixture tears down after the test.
  static Moving lister;
  app.setFolderLister(lister);
  lister.first = [&] { fs::rename(backup(), away); };
  host.expectMessage("Path not found\r\nthe folder " + backup().substr(0, backup().size() - 1) +
                     " is not there");
  ui::input::choose(main().mnuRd);
  EXPECT_FALSE(app.find<PFBak>() && app.find<PFBak>()->visible());
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_EQ(contents(data()).at("Smith.Equ"), kEqu);
  EXPECT_EQ(contents(away).at("Smith.Equ"), "backed up");
  EXPECT_FALSE(fs::exists(backup()));
  host.verifyDone();
}

TEST_F(BackupWindow, AnEmptyBackupFolderSendsThePersonToFolderLocations) {
  start({{"Smith.Equ", kEqu}}, {});
  host.expectMessage(
      "There are no files in the backup directory/diskette to restore. Make sure "
      "the directory path " +
      [&] {
        std::string u;
        for (char c : backup()) u += static_cast<char>(std::toupper(c));
        return u;
      }() +
      " for Portfolio Data Backup is correct. ");
  ui::input::choose(main().mnuRd);
  EXPECT_EQ(title(), "Restore Files");
  EXPECT_FALSE(app.find<PFBak>());
  ui::Form* path = app.find("PFPath");
  ASSERT_TRUE(path && path->visible());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// The folder's files, the lock section of its settings left out.
Folder withoutLocks(Folder folder) {
  if (auto it = folder.find("QEL.ini"); it != folder.end()) {
    std::string kept;
    bool locks = false;
    for (std::size_t at = 0; at < it->second.size();) {
      std::size_t end = it->second.find("\r\n", at);
      end = end == std::string::npos ? it->second.size() : end + 2;
      const std::string line = it->second.substr(at, end - at);
      if (line.rfind("[", 0) == 0) locks = line.rfind("[PFInUse]", 0) == 0;
      if (!locks) kept += line;
      at = end;
    }
    it->second = kept;
  }
  return folder;
}

// A folder of the run moved away by a writer of its parent while the run looks at its files
// (and put back once it has ended): a file still in its folder is never called gone, a run that
// copied part of the set is never headed completed, and the folder moved is named. Every file
// of both folders is compared with what the message says was done.
TEST_F(BackupWindow, AFolderMovedAwayMeanwhileIsNamedAndNoFileCalledGone) {
  const std::string dataText = data().substr(0, data().size() - 1),
                    backupText = backup().substr(0, backup().size() - 1),
                    parent = home.root() + "didered";
  const auto moved = [](const std::string& folder) {
    return "the folder " + folder + " was moved or replaced while the files were copied";
  };
  const Folder dataFiles = {{"QEL.ini", ""},
                            {"Jones.Equ", "jones now"},
                            {"Smith.Equ", kEqu},
                            {"Smith.Div", kDiv}},
               backupFiles = {{"QEL.ini", ""},
                              {"Jones.Equ", "jones then"},
                              {"Smith.Equ", "equ then"},
                              {"Smith.Div", "div then"}};
  struct Case {
    const char* what;
    bool restore;
    std::string folder;  // moved away, then back once the run has ended
    std::string awayAt;  // the file (source folder and name) at whose look it goes
    std::string told;
    // The files of the run copied (each holding its source's bytes); every other as it was.
    std::vector<std::string> copied;
    // Told after it: the selected portfolio looked for again in a data folder still away.
    std::string after = {};
  };
  const std::string notCopied = "\r\n\r\nNot copied:\r\nQEL.ini\r\nSmith.Div\r\nSmith.Equ";
  const Case cases[] = {
      {"a backup, the data folder moved",
       false,
       dataText,
       data() + "QEL.ini",
       "The backup is not complete: " + moved(dataText) + "." + notCopied,
       {"Jones.Equ"}},
      {"a backup, the data folder's parent moved",
       false,
       parent,
       data() + "QEL.ini",
       "The backup is not complete: " + moved(dataText) + "." + notCopied,
       {"Jones.Equ"}},
      {"a backup, the backup folder moved",
       false,
       backupText,
       data() + "QEL.ini",
       "The backup is not complete: " + moved(backupText) + "." + notCopied,
       {"Jones.Equ"}},
      {"a restore, the backup folder moved at the settings",
       true,
       backupText,
       backup() + "QEL.ini",
       "Nothing has been restored: \"QEL.ini\" could not be copied: " + moved(backupText) +
           ".\r\nEvery file in " + dataText + " is as it was.",
       {}},
      {"a restore, the backup folder moved at a file",
       true,
       backupText,
       backup() + "Smith.Div",
       "Nothing has been restored: \"Smith.Div\" could not be copied: " + moved(backupText) +
           ".\r\nEvery file in " + dataText + " is as it was.",
       {}},
      {"a restore, the data folder moved at a file",
       true,
       dataText,
       backup() + "Smith.Div",
       "Nothing has been restored: \"Smith.Div\" could not be copied: " + moved(dataText) +
           ".\r\nEvery file in " + dataText + " is as it was.",
       {},
       "There is a file access problem. Check paths in Folder Locations\r\nthe folder " + dataText +
           " is not there"},
  };
  start(dataFiles, backupFiles);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lay(data(), dataFiles);
    lay(backup(), backupFiles);
    const Folder dataBefore = contents(data()), backupBefore = contents(backup());
    PFBak& w = open(c.restore ? main().mnuRd : main().mnuBU);
    bool away = false;
    files::setLookHook([&](std::string_view path) {
      if (away || path != c.awayAt) return;
      away = true;
      ASSERT_EQ(::rename(c.folder.c_str(), (c.folder + ".away").c_str()), 0);
    });
    const std::size_t shown = host.messages().size();
    if (c.restore) host.expectMessage("", ui::vbYes);
    host.expectMessage("", ui::vbOK);
    host.expectMessage(c.told);
    if (!c.after.empty()) host.expectMessage(c.after);
    ui::input::click(w.Command3);
    files::setLookHook({});
    ASSERT_TRUE(away);
    ASSERT_EQ(::rename((c.folder + ".away").c_str(), c.folder.c_str()), 0);
    EXPECT_EQ(host.messages().size(), shown + (c.restore ? 3 : 2) + (c.after.empty() ? 0 : 1));
    Folder dataAfter = dataBefore, backupAfter = backupBefore;
    for (const std::string& name : c.copied) {
      if (c.restore) dataAfter[name] = backupBefore.at(name);
      else backupAfter[name] = dataBefore.at(name);
    }
    // The settings' locks are the restore's to take and give back (one given back while the
    // data folder was away stays until shut-down): compared without them.
    EXPECT_EQ(withoutLocks(contents(data())), withoutLocks(dataAfter));
    EXPECT_EQ(contents(backup()), backupAfter);
    if (app.find<PFBak>()) ui::input::click(w.Command1);
    host.verifyDone();
  }
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
}  // namespace maintenance
