#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/records.h"
#include "core/settings.h"
#include "platform/files/child_told.h"
#include "platform/files/places.h"
#include "platform/ui/folders.h"
#include "platform/ui/input.h"
#include "services/backup_commands.h"
#include "services/boxes.h"
#include "shell/about.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"
#include "shell/tool_commands.h"

namespace {

namespace fs = std::filesystem;
using shell_test::readBytes;
using shell_test::writeBytes;

// The backup and restore window as the commands find it by name.
struct StandInPFBak : ui::Form, services::BackupWindow {
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::FileListBox File1{*this, "File1"};
  StandInPFBak() : ui::Form("PFBak") {}
  // Puts the texts and colour the command passes straight onto the controls, so a test can read
  // back which direction was prepared.
  void setDirection(const std::string& one, const std::string& all, const std::string& caption,
                    ui::Color back) override {
    Command2.setCaption(one);
    Command3.setCaption(all);
    setCaption(caption);
    setBackColor(back);
  }
  // Hands the command the window's own list, so what it loads there can be checked through File1.
  ui::FileListBox& sourceFiles() override { return File1; }
};
// An empty window is enough here: the duplicate test only asks whether it was loaded and is
// visible.
struct StandInPFCopy : ui::Form {
  StandInPFCopy() : ui::Form("PFCopy") {}
};

class ToolCommands : public shell_test::ShellTest {
 protected:
  shell::Main& main() { return app.form<shell::Main>(); }
  // Starts with the portfolios' files in place and selects the first portfolio listed.
  void startSelected(std::initializer_list<std::string> files) {
    startWith(files);
    auto& sel = *app.find<shell::PFSelection>();
    ui::input::clickItem(sel.List1, 0);
    ui::input::click(sel.Command1[0]);
    // A failed ASSERT leaves this helper only, not the test that called it; the test would then
    // run on without a selected portfolio.
    ASSERT_FALSE(state().CurrentPortfolio.empty());
  }
  // Builds one buy record in its fixed-length file form, so records can be joined end to end to
  // make a file. The class defaults to 0, which lets the check tests see a class being filled in.
  std::string trading(const std::string& code, const std::string& date, int cls = 0) {
    core::TradingRecord r;
    r.Status = " ";
    r.Code = code;
    r.TransType = "B";
    r.BuyDate = date;
    r.IndClass = cls;
    return r.write();
  }
};

TEST_F(ToolCommands, DownloadTakesNoArgumentWithSwitchM) {
  start(true, "M");
  writeBytes(program() + "ZerbDL8.exe", "");
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  ui::input::choose(main().mnuVek);
  ASSERT_EQ(host.programs().size(), 1u);
  // The whole argument list is compared, so a switch passed on after the program's path would fail
  // here.
  EXPECT_EQ(host.programs()[0].argv, std::vector<std::string>{program() + "ZerbDL8.exe"});
  EXPECT_EQ(host.programs()[0].workingFolder, program());
  EXPECT_TRUE(host.programs()[0].wait);
  EXPECT_TRUE(host.failures().empty());
}

// An account that may write the shared folder a program lies in exchanges, over and over, that
// folder with a link of its own to a folder of its own holding a program of the same name: what
// is started is the person's program, in the person's folder, or nothing is (the link refused);
// never the other account's program, nor in its folder.
TEST_F(ToolCommands, AProgramsFolderExchangedForALinkMeanwhileStartsNothingOfAnotherAccount) {
  // Giving files to two different accounts with chown, and then acting as each of them, takes the
  // superuser's rights.
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as two accounts";
  constexpr uid_t kPerson = 40101, kExchanger = 40102;
  start();
  // tools and swap carry no trailing slash because they are the two names exchanged; a path ending
  // in a slash would be resolved through the link instead of naming it.
  const std::string shared = home.dir() + "shared/", tools = shared + "tools",
                    swap = shared + "swap", theirs = home.dir() + "theirs/",
                    stop = home.dir() + "stop";
  for (const std::string& f : {shared, tools + "/", theirs}) ASSERT_EQ(::mkdir(f.c_str(), 0755), 0);
  // Set apart from mkdir, whose mode is cut by the umask: 0777 under 022 would give 0755. Writable
  // by all and without the sticky bit, the folder lets the exchanger rename an entry the person
  // owns.
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  // Both accounts have to pass through these folders to reach shared and theirs.
  for (const std::string& f : {home.dir(), home.root()}) ::chmod(f.c_str(), 0755);
  writeBytes(tools + "/Glance.EXE", "the person's program");
  writeBytes(theirs + "Glance.EXE", "the other account's program");
  for (const std::string& f : {tools, tools + "/Glance.EXE"})
    ASSERT_EQ(::chown(f.c_str(), kPerson, kPerson), 0);
  for (const std::string& f : {theirs, theirs + "Glance.EXE"})
    ASSERT_EQ(::chown(f.c_str(), kExchanger, kExchanger), 0);
  ASSERT_EQ(::symlink(theirs.c_str(), swap.c_str()), 0);
  // lchown changes the link itself; chown would follow it and change the folder it leads to.
  ASSERT_EQ(::lchown(swap.c_str(), kExchanger, kExchanger), 0);
  struct stat st {};
  ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
  // Inode numbers are noted before the exchanges begin, since from then on a name no longer tells
  // which folder or program it leads to.
  const ino_t theirFolder = st.st_ino;
  ASSERT_EQ(::stat((theirs + "Glance.EXE").c_str(), &st), 0);
  const ino_t theirProgram = st.st_ino;

  // What the host would start, and where: the file and folder held for it where the caller holds
  // them, else what their names lead to as it starts.
  std::string started;
  host.onProgram([&](const ui::ProgramRun& run) {
    struct stat program {
    }, folder{};
    const bool seen = (run.programFd >= 0 ? ::fstat(run.programFd, &program)
                                          : ::stat(run.argv[0].c_str(), &program)) == 0 &&
                      (run.folderFd >= 0 ? ::fstat(run.folderFd, &folder)
                                         : ::stat(run.workingFolder.c_str(), &folder)) == 0;
    // The program and the folder count separately: one of them being the other account's is
    // enough. That verdict stays, because "the person's" is only written while started is empty,
    // so a later good run cannot hide an earlier bad one.
    if (seen && (program.st_ino == theirProgram || folder.st_ino == theirFolder))
      started = "the other account's";
    else if (seen && started.empty()) started = "the person's";
  });
  scenario::AnswerOK ok;
  host.setResponder(&ok);
  // Runs beside the starts below under the second account, exchanging the two names until the stop
  // file appears.
  files_test::ChildAtWork exchanger([&] { return files_test::exchangeUntil(tools, swap, stop); },
                                    files_test::Account{kExchanger, {}, 022}, 60);
  const std::string told = files_test::toldByChild(
      [&] {
        // Many tries are needed because an exchange has to fall between the look at the folder and
        // the start. The loop ends early once the other account's program or folder has been seen.
        for (int i = 0; i < 1500 && started != "the other account's"; ++i) {
          try {
            shell::RunAndWait(*sys, tools + "/", "Glance.EXE", {}, "Snapshot");
          } catch (const rt::Error&) {
            // The link refused, naming it.
          }
        }
        return started;
      },
      files_test::Account{kPerson, {}, 022}, 50);
  // The stop file has to be there before the exchanger is asked what it told, as it is what ends
  // the exchanging.
  writeBytes(stop, "");
  EXPECT_EQ(exchanger.told(), "exchanged");
  // An empty answer fails too, so at least one of the runs must have got through to the person's
  // own program.
  EXPECT_EQ(told, "the person's");
  // The responder and the program callback refer to this test's local variables, so the host must
  // let go of both before they go out of scope.
  host.setResponder(nullptr);
  host.onProgram({});
}

TEST_F(ToolCommands, SnapshotFolderFollowsTheStandardDownloadFolders) {
  const std::string root = files::rootDir();
  // The match ignores case but the answer has the standard spelling: DIDERED/Download/OUT/ gives
  // didered/download/. Only the last folder is dropped, and the closing slash is required, so the
  // same path without it gives an empty answer, as do nelro/ alone and a folder elsewhere.
  struct Case {
    std::string download, folder;
  } cases[] = {
      {root + "/didered/download/out/", root + "/didered/download/"},
      {root + "/DIDERED/Download/OUT/", root + "/didered/download/"},
      {root + "/didered/download/out", ""},
      {root + "/nelro/ascii/", root + "/nelro/"},
      {root + "/nelro/", ""},
      {"/elsewhere/out/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::SnapshotFolder(c.download), c.folder) << c.download;

  start();
  state().DownloadPath = "/elsewhere/out/";
  // A value set beforehand shows that the command leaves this field alone when no snapshot folder
  // can be derived.
  state().DownloadSystemFolder = "kept/";
  host.expectMessage("");
  shell::Snapshot(*sys);
  EXPECT_TRUE(host.programs().empty());
  EXPECT_EQ(state().DownloadSystemFolder, "kept/");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ToolCommands, RestoreFromAMissingBackupFolderSaysSoWithTheMenusOn) {
  start();
  state().BackupFolder = home.dir() + "gone/";
  // The menus are put off first, so finding them on afterwards shows that the command itself put
  // them on.
  services::MenusOff(*sys);
  // The folder is set as "gone/" but told as "gone", without its closing slash.
  host.expectMessage(" Directory " + home.dir() + "gone not found");
  shell::RestoreData(*sys);
  EXPECT_EQ(host.lastMessage().title, "Backup directory ");
  EXPECT_TRUE(main().mnuFile.enabled());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// The backup lists the data folder straight away: a folder that is not there fails that
// listing, and the window it was prepared in goes.
TEST_F(ToolCommands, BackupOfAMissingDataFolderEndsWithPathNotFound) {
  start();
  // The window can be loaded, so its absence at the end comes from the failed listing and not from
  // an unknown name.
  app.define<StandInPFBak>("PFBak");
  state().PortfolioDataFolder = home.dir() + "gone/";
  services::MenusOff(*sys);
  host.expectMessage("Path not found\r\nthe folder " + home.dir() + "gone is not there");
  shell::BackupData(*sys);
  EXPECT_FALSE(app.loaded<StandInPFBak>());
  EXPECT_TRUE(main().mnuFile.enabled());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ToolCommands, BackupAndRestorePrepareTheirWindow) {
  start();
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  app.define<StandInPFBak>("PFBak");
  // One differently named file in each folder makes the list show which folder was read:
  // Growth.Equ for a backup, Old.Equ for a restore.
  writeBytes(data() + "Growth.Equ", "");
  writeBytes(home.root() + "didered/pfbak/Old.Equ", "");

  ui::input::choose(main().mnuBU);
  auto* w = app.find<StandInPFBak>();
  ASSERT_TRUE(w && w->visible());
  EXPECT_EQ(state().CallSource, data());
  EXPECT_EQ(state().TargetFolder, home.root() + "didered/pfbak/");
  EXPECT_EQ(w->caption(), "BACKUP Portfolio Data Files");
  EXPECT_EQ(w->Command2.caption(), "Backup Selected File");
  EXPECT_EQ(w->Command3.caption(), "Backup all files");
  EXPECT_EQ(w->backColor(), 0xFFFFFFu);
  ASSERT_EQ(w->File1.listCount(), 1);
  EXPECT_EQ(w->File1.List(0), "Growth.Equ");
  // The backup's window goes first, so the checks below see what the restore command prepared; w
  // is then looked up again, not reused.
  w->unload();

  ui::input::choose(main().mnuRd);
  w = app.find<StandInPFBak>();
  ASSERT_TRUE(w && w->visible());
  // Source and target have changed places against the backup above.
  EXPECT_EQ(state().CallSource, home.root() + "didered/pfbak/");
  EXPECT_EQ(state().TargetFolder, data());
  EXPECT_EQ(w->caption(), "RESTORE Portfolio Data Files");
  EXPECT_EQ(w->Command2.caption(), "Restore Selected File");
  EXPECT_EQ(w->Command3.caption(), "Restore all files");
  EXPECT_EQ(w->backColor(), 0xC0FFFFu);
  ASSERT_EQ(w->File1.listCount(), 1);
  EXPECT_EQ(w->File1.List(0), "Old.Equ");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ToolCommands, SortTransactionsSortsEveryFileBehindOneProgressBox) {
  startSelected({"Growth.Equ"});
  state().Font2Name = "Arial";
  state().Font2Size = "10";
  // Code and date agree on the order, AAA with 2007 before ZZZ with 2008, and the file is written
  // the other way round so that the sort has work to do.
  const std::string later = trading("ZZZ", "20080101"), earlier = trading("AAA", "20070101");
  writeBytes(data() + "Growth.Equ", later + earlier);
  host.expectMessage("SORTING COMPLETED ");
  ui::input::choose(main().mnuTransSort);
  const std::string sorted = readBytes(data() + "Growth.Equ");
  ASSERT_EQ(sorted.size(), 2 * core::TradingRecord::kLength);
  // A record takes 288 bytes, so the second starts at 288. The code comes back padded with spaces
  // to eight characters.
  EXPECT_EQ(core::TradingRecord::read(sorted.substr(0, 288)).Code, "AAA     ");
  EXPECT_EQ(core::TradingRecord::read(sorted.substr(288)).Code, "ZZZ     ");
  EXPECT_EQ(host.lastMessage().title, "SORT");
  EXPECT_FALSE(app.loaded<services::TaskBox>());
  EXPECT_FALSE(state().ProgressBoxOpen);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A sort that cannot write its file leaves that file as it was and the others go on: what is
// told names the files sorted and the one left, never that every file is as it was.
TEST_F(ToolCommands, SortTransactionsNamesTheFilesSortedAndTheOneLeft) {
  startSelected({"Growth.Equ"});
  state().Font2Name = "Arial";
  state().Font2Size = "10";
  const std::string later = trading("ZZZ", "20080101"), earlier = trading("AAA", "20070101");
  writeBytes(data() + "Growth.Equ", later + earlier);
  // A folder under the file's name cannot be opened for writing by any account, the superuser
  // included, so just this one sort fails.
  ASSERT_EQ(::mkdir((data() + "Growth.Div").c_str(), 0755), 0);
  // Makes both the input, with an empty mark, and the expected output, with mark "8", so the two
  // differ in nothing else.
  auto deposit = [](const std::string& code, const std::string& mark) {
    core::DepositRecord r;
    r.Status = " ";
    r.DepositCode = code;
    r.TransDate = "20080101";
    r.DepType = "C";
    r.FormatMark = mark;
    return r.write();
  };
  writeBytes(data() + "Growth.Dep", deposit("ZZZ", "") + deposit("AAA", ""));
  // Growth.CB is listed as sorted although this test writes no such file.
  host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\n\r\nSorted: Growth.Equ, "
      "Growth.Dep, Growth.CB.\r\nLeft as they were: Growth.Div.");
  ui::input::choose(main().mnuTransSort);
  // Each sorted file as the sort writes it: in key order, its format mark set.
  auto marked = [](const std::string& record) {
    core::TradingRecord r = core::TradingRecord::read(record);
    r.FormatMark = "8";
    return r.write();
  };
  // Whole files are compared, so a change to any byte other than the order and the mark would
  // show.
  EXPECT_EQ(readBytes(data() + "Growth.Equ"), marked(earlier) + marked(later));
  EXPECT_EQ(readBytes(data() + "Growth.Dep"), deposit("AAA", "8") + deposit("ZZZ", "8"));
  EXPECT_TRUE(fs::is_directory(data() + "Growth.Div"));
  EXPECT_FALSE(app.loaded<services::TaskBox>());
  EXPECT_FALSE(state().ProgressBoxOpen);
  host.verifyDone();
}

TEST_F(ToolCommands, CheckKeepsTheSelectedPortfoliosLockAndMarksTheDataVersion) {
  startSelected({"Growth.Equ", "Income.Equ"});
  // Set beforehand so that its removal can be seen: the last lookup of Ver7 has to fall back to
  // its default, "none".
  core::SaveSetting(state(), "Ver7", "True");
  const std::string before = trading("BHP", "20080101", 0);
  // The seven bytes after the full record are too short to be one; the check has to carry them
  // over unchanged.
  writeBytes(data() + "Growth.Equ", before + "partial");
  writeBytes(data() + "Income.Equ", "");
  {
    core::ASXCodeRecord c;
    c.Code = "BHP";
    c.Name = "BHP Group";
    // The list holds the class as text, "012", while the transaction gives it back as the number
    // 12.
    c.IndClass = "012";
    writeBytes(data() + "ASXCodes.lst", c.write());
  }
  host.expectMessage(
      "This procedure checks all portfolios and adds industry classifications, as listed in the "
      "ASX codes list, to the transactions. \r\n Do you wish to continue ?",
      ui::vbYes);
  ui::input::choose(main().mnuCPF);
  const std::string after = readBytes(data() + "Growth.Equ");
  ASSERT_EQ(after.size(), before.size() + 7);
  EXPECT_EQ(core::TradingRecord::read(after.substr(0, 288)).IndClass, 12);
  // Bytes 236 to 239 hold the class and are the only ones allowed to change; what lies before them
  // and from 240 on, the tail included, must match the input.
  EXPECT_EQ(after.substr(0, 236), before.substr(0, 236));
  EXPECT_EQ(after.substr(240), before.substr(240) + "partial");
  // Only the selected portfolio's lock is left, so no lock on Income remains after the check.
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=" + state().ThisComputerName + "\r\n");
  EXPECT_EQ(core::GetSetting(state(), "Ver8"), "True");
  EXPECT_EQ(core::GetSetting(state(), "Ver7", "none"), "none");
  EXPECT_FALSE(app.loaded<services::TaskBox>());
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// Each portfolio is rewritten as its check ends: one that cannot be written stays as it was and
// is named beside those checked, the check is not marked as run, and every lock the check took
// is given back.
TEST_F(ToolCommands, APortfolioThatCannotBeWrittenIsNamedBesideThoseChecked) {
  startSelected({"Growth.Equ", "Income.Equ", "Locked.Equ"});
  const std::string bhp = trading("BHP", "20080101", 0);
  for (const char* name : {"Growth.Equ", "Income.Equ", "Locked.Equ"})
    writeBytes(data() + name, bhp);
  ::chmod((data() + "Locked.Equ").c_str(), 0444);
  core::ASXCodeRecord c;
  c.Code = "BHP";
  c.IndClass = "012";
  writeBytes(data() + "ASXCodes.lst", c.write());
  // Read after the selection and before the check, so it holds the locks that must be there again
  // at the end, byte for byte.
  const std::string locks = readBytes(qel());
  // The question comes first and is answered yes; the second message is the result, which names
  // portfolios without their .Equ ending.
  host.expectMessage("", ui::vbYes);
  host.expectMessage(
      "Checked: Growth, Income\r\nLocked could not be checked: Path/File access error");
  ui::input::choose(main().mnuCPF);
  for (const char* name : {"Growth.Equ", "Income.Equ"}) {
    const std::string after = readBytes(data() + name);
    ASSERT_EQ(after.size(), bhp.size()) << name;
    EXPECT_EQ(core::TradingRecord::read(after).IndClass, 12) << name;
  }
  EXPECT_EQ(readBytes(data() + "Locked.Equ"), bhp);
  EXPECT_EQ(readBytes(qel()), locks);
  // One failure is enough to keep the check from being marked as run, even though two portfolios
  // were rewritten.
  EXPECT_EQ(core::GetSetting(state(), "Ver8", "none"), "none");
  EXPECT_EQ(app.find("TaskBox"), nullptr);  // the progress box is gone
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ToolCommands, PrinterSetupConfirmedPutsTheMenusOn) {
  start();
  services::MenusOff(*sys);
  // The cancelled dialog goes first and must leave the menus off, so their coming on later is owed
  // to the confirmed one.
  host.answerPrinterDialog(false);
  shell::PrinterSetup(*sys);
  EXPECT_FALSE(main().mnuFile.enabled());
  host.answerPrinterDialog(true);
  shell::PrinterSetup(*sys);
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ToolCommands, DuplicateClosesTheSelectionFirst) {
  startSelected({"Growth.Equ"});
  app.define<StandInPFCopy>("PFCopy");
  // Shown again so that there is an open selection window for the command to close.
  app.form<shell::PFSelection>().show();
  ui::input::choose(main().mnuTools);
  shell::DuplicatePortfolio(*sys);
  EXPECT_FALSE(app.loaded<shell::PFSelection>());
  EXPECT_TRUE(app.find<StandInPFCopy>() && app.find<StandInPFCopy>()->visible());
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
