#include "shell/tool_commands.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/filetests.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/at_path.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/files/places.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/printer.h"
#include "services/backup_commands.h"
#include "services/sizing.h"
#include "shell/about.h"
#include "shell/check_portfolios.h"
#include "shell/folder_windows.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/portlist.h"
#include "shell/services.h"

namespace shell {

namespace {

// A folder text without its final separator, as the messages name it.
std::string withoutLast(const std::string& folder) {
  const std::string t = rt::rtrim(folder);
  return t.empty() ? t : t.substr(0, t.size() - 1);
}

// The sorts' progress goes into the progress box the command has shown. A sort's failure is
// kept to be told once every sort has run: only then is it known which files were sorted.
class ProgressSorts : public core::SortHost {
 public:
  explicit ProgressSorts(System& sys) : sys_(sys) {}
  void showMessage(const std::string& text, const std::string& title) override {
    told.push_back({text, title});
  }
  void closeAllFiles() override { sys_.errors.closeAllFiles(); }
  void defaultPointer() override { sys_.app.setMousePointer(ui::vbDefault); }
  void busyPointer() override { sys_.app.setMousePointer(ui::vbHourglass); }
  void showProgressBox() override { ShowProgress(sys_); }
  void setProgress(const std::string& label, const std::string& caption) override {
    SetProgress(sys_, label, caption);
  }
  void unloadProgressBox() override { CloseProgress(sys_); }

  struct Told {
    std::string text, title;
  };
  std::vector<Told> told;

 private:
  System& sys_;
};

// A failure's words without what they say of one save alone ("Nothing was saved: ", "Every file
// is as it was."): the files sorted before or after it are named beside them.
std::string withoutWholeSave(std::string text) {
  const std::string head = "Nothing was saved: ", tail = " Every file is as it was.";
  for (std::size_t at; (at = text.find(head)) != std::string::npos;) text.erase(at, head.size());
  for (std::size_t at; (at = text.find(tail)) != std::string::npos;) text.erase(at, tail.size());
  return text;
}

// The backup and restore window, set up for one direction. Touching it by name loads it
// first (its load reads CallSource and TargetFolder); null when it is not defined. A window
// defined under that name without the backup window's interface is a fault of the program.
ui::Form* preparePFBak(System& sys, const char* one, const char* all, const char* caption,
                       ui::Color back) {
  ui::Form* f = sys.app.form(services::kBackupWindow);
  if (!f || !f->loaded()) return nullptr;
  auto* w = dynamic_cast<services::BackupWindow*>(f);
  if (!w) throw std::logic_error(std::string(services::kBackupWindow) + " is not a backup window");
  w->setDirection(one, all, caption, back);
  return f;
}

// The end of a backup or restore that cannot go on: the window it prepared goes (its unload
// gives the menus and the task-window name back), and the menus are on.
void abandon(System& sys, ui::Form* f) {
  if (f && f->loaded()) f->unload();
  MenusOn(sys);
  sys.app.setMousePointer(ui::vbDefault);
}

// Lists the source folder in the window's file list, with the restore command's handling of
// a device that is not ready, a path that is not there and anything else. False when the
// command must end (the window is then gone and the menus on).
bool listSource(System& sys, ui::Form* f) {
  core::State& s = sys.state;
  ui::FileListBox& list = dynamic_cast<services::BackupWindow&>(*f).sourceFiles();
  for (;;) {
    try {
      list.setPath(s.CallSource);
      return true;
    } catch (...) {
      core::Failure e = core::currentFailure();
      // A listing that failed in a way of its own as the folder was renamed away, or as a link
      // was put on the way, is told by what the folder is now: one not there is a path not
      // found, a refused way names the link.
      if (e.number != 68 && e.number != 71 && e.number != 75 && e.number != 76 &&
          !core::tellsARefusal(e.description)) {
        const std::string now = core::folderProblem(rt::trim(s.CallSource), false);
        if (now == "no such folder") e = {76, "Path not found"};
        else if (core::tellsARefusal(now)) e = {75, now};
      }
      if (e.number == 68 || e.number == 71) {
        const std::string text = e.number == 71 ? std::string("Disk Not ready. Close drive door")
                                                : rt::upper(s.CallSource) + " Not Ready";
        if (sys.app.MsgBox(text, ui::vbOKCancel, "Copy Files") == ui::vbOK) continue;
        abandon(sys, f);
        return false;
      }
      if (core::tellsARefusal(e.description)) {
        // Another account's link on the way is no missing path: it is named.
        sys.app.MsgBox(
            "The folder " + withoutLast(s.CallSource) + " cannot be listed: " + e.description + ".",
            ui::vbOKOnly, "Copy Files");
      } else if (e.number == 76) {
        // Named: a folder moved away a moment ago by a writer of its parent is there again by
        // the time the person looks.
        sys.app.MsgBox("Path not found\r\nthe folder " + withoutLast(s.CallSource) +
                       " is not there");
      } else if (e.number == 75) {
        sys.app.MsgBox("Path not found");
      } else {
        sys.app.MsgBox("Unexpected Error No. " + std::to_string(e.number) + " Cannot continue",
                       ui::vbOKOnly, "Copy Files");
      }
      abandon(sys, f);
      return false;
    }
  }
}

}  // namespace

bool RunAndWait(System& sys, const std::string& folder, const std::string& program,
                const std::vector<std::string>& args, const std::string& title) {
  const std::string path = files::resolvePath(folder + program);
  if (!files::fileExists(path)) {
    sys.app.MsgBox("The program " + program + " is not in the folder " + folder + "." +
                       sys.state.CrLf + "It cannot be started.",
                   ui::vbOKOnly, title);
    return false;
  }
  ui::ProgramRun run;
  run.argv.push_back(path);
  run.argv.insert(run.argv.end(), args.begin(), args.end());
  run.workingFolder = files::resolvePath(folder);
  run.wait = true;
  // Started from the file and in the folder as walked to, held open until the run ends: an
  // account that exchanges a folder on the way meanwhile for a link of its own starts no
  // program of its choosing as this one, nor in a folder of its choosing.
  std::optional<files::HeldFile> file;
  std::optional<files::HeldFolder> in;
  try {
    file.emplace(path);
    in.emplace(folder);
  } catch (const rt::Error& e) {
    sys.app.MsgBox(
        "The program " + path + " could not be started." + sys.state.CrLf + e.description(),
        ui::vbOKOnly, title);
    return false;
  }
  run.programFd = file->fd();
  run.folderFd = in->fd();
  const ui::ProgramResult r = sys.app.host().runProgram(run);
  if (!r.started) {
    sys.app.MsgBox("The program " + path + " could not be started." + sys.state.CrLf + r.error,
                   ui::vbOKOnly, title);
    return false;
  }
  return true;
}

std::string SnapshotFolder(const std::string& downloadPath) {
  const std::string root = files::rootDir();
  if (rt::equalsNoCase(downloadPath, root + "/didered/download/out/"))
    return root + "/didered/download/";
  if (rt::equalsNoCase(downloadPath, root + "/nelro/ascii/")) return root + "/nelro/";
  return {};
}

void DataDownload(System& sys) {
  std::vector<std::string> args;
  if (sys.state.PlainDownload != -1) args.push_back("QEL");
  RunAndWait(sys, sys.state.SystemFolder, "ZerbDL8.exe", args, "ZERB Data Download");
}

void Snapshot(System& sys) {
  core::State& s = sys.state;
  const std::string folder = SnapshotFolder(s.DownloadPath);
  if (folder.empty()) {
    sys.app.MsgBox(
        "Snapshot is kept in the folder of the data download program. The download "
        "folder " +
            s.DownloadPath +
            " is not one of its standard folders, so "
            "Snapshot cannot be found.",
        ui::vbOKOnly, "Snapshot");
    return;
  }
  s.DownloadSystemFolder = folder;
  RunAndWait(sys, folder, "Glance.EXE", {}, "Snapshot");
}

void HelpContents(System& sys) {
  sys.state.HelpContextId = std::to_string(kMainHelpContext);
  sys.app.SendKeys("{F1}");
}

void PrinterSetup(System& sys) {
  ui::Printer& p = ui::printer();
  ui::PrinterChoice choice;
  choice.deviceName = p.deviceName();
  choice.orientation = p.orientation();
  choice.paperSize = p.paperSize();
  choice.copies = p.copies();
  if (!sys.app.host().printerSetupDialog(choice)) return;
  if (!sys.state.ListFormOpen) MenusOn(sys);
  if (ui::Form* fonts = sys.app.find("PFonts")) fonts->unload();
}

void BackupData(System& sys) {
  core::State& s = sys.state;
  s.CallSource = s.PortfolioDataFolder;
  s.TargetFolder = s.BackupFolder;
  ui::Form* f = preparePFBak(sys, "Backup Selected File", "Backup all files",
                             "BACKUP Portfolio Data Files", 0xFFFFFF);
  if (!f || !listSource(sys, f)) return;
  f->show();
}

void RestoreData(System& sys) {
  core::State& s = sys.state;
  s.CallSource = s.BackupFolder;
  s.TargetFolder = s.PortfolioDataFolder;
  // One look tells a folder that is not there from one behind another account's link, which
  // is named.
  bool there = false;
  std::string refused;
  try {
    const files::HeldFolder held(rt::trim(s.CallSource));
    struct stat st {};
    there = held.look(&st) && S_ISDIR(st.st_mode);
  } catch (const rt::Error& e) {
    if (core::tellsARefusal(e.description())) refused = e.description();
  } catch (...) {
  }
  if (!there) {
    sys.app.MsgBox(refused.empty() ? " Directory " + withoutLast(s.BackupFolder) + " not found"
                                   : "The backup folder " + withoutLast(s.BackupFolder) +
                                         " cannot be used: " + refused + ".",
                   ui::vbOKOnly, "Backup directory ");
    MenusOn(sys);
    return;
  }
  ui::Form* f = preparePFBak(sys, "Restore Selected File", "Restore all files",
                             "RESTORE Portfolio Data Files", 0xC0FFFF);
  if (!f || !listSource(sys, f)) return;
  f->show();
}

void SortTransactions(System& sys) {
  core::State& s = sys.state;
  Main& m = sys.app.form<Main>();
  m.CheckPFSelected(m.PortfolioReady);
  if (!m.PortfolioReady) return;
  s.ProgressBoxOpen = true;
  ShowProgress(sys);
  ProgressSorts host(sys);
  // Each file's sort is whole on its own, and a run again leaves a sorted file as it is: a
  // failure leaves its file as it was and the others still sort.
  const std::string cashBook = rt::trim(s.CurrentPortfolio) + ".CB";
  std::vector<std::string> sorted, left;
  auto note = [&](bool done, const std::string& name) {
    const std::string file = rt::trim(name);
    if (file.empty()) return;
    if (!done) {
      left.push_back(file);
      return;
    }
    // A look refused once the sort is done is told, never taken for a file that is not there;
    // the sort itself went through.
    const std::optional<bool> there = core::FileThereOrTold(host, s.PortfolioDataFolder + file);
    if (there.value_or(true)) sorted.push_back(file);
  };
  note(core::SortTrading(s, host), s.EquityFileName);
  note(core::SortDividends(s, host), s.DividendFileName);
  note(core::SortOptions(s, host), s.OptionFileName);
  note(core::SortDeposits(s, host), s.DepositFileName);
  note(core::SortProperty(s, host), s.PropertyFileName);
  bool cashSorted = true;
  try {
    core::SortCashBook(s, host);
  } catch (...) {
    cashSorted = false;
    bool shown = true;
    core::ShowError(host, shown);
  }
  note(cashSorted, cashBook);
  s.ProgressBoxOpen = false;
  CloseProgress(sys);
  if (host.told.empty() && left.empty()) {
    sys.app.MsgBox("SORTING COMPLETED ", ui::vbOKOnly, "SORT");
    return;
  }
  auto list = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
  };
  for (std::size_t i = 0; i < host.told.size(); ++i) {
    std::string text = withoutWholeSave(host.told[i].text);
    if (i + 1 == host.told.size()) {
      text += s.CrLf + s.CrLf + "Sorted: " + (sorted.empty() ? "none" : list(sorted)) + "." +
              s.CrLf + "Left as they were: " + (left.empty() ? "none" : list(left)) + ".";
    }
    sys.errors.showMessage(text, host.told[i].title);
  }
}

void AskCheckPortfolios(System& sys) {
  const int answer = sys.app.MsgBox(
      "This procedure checks all portfolios and adds industry classifications, as listed in the "
      "ASX codes list, to the transactions. " +
          sys.state.CrLf + " Do you wish to continue ?",
      ui::vbYesNo, "Check Portfolios");
  if (answer != ui::vbNo) CheckPortfolios(sys);
}

void CombinePortfolios(System& sys) {
  core::State& s = sys.state;
  MenusOff(sys);
  const int answer = sys.app.MsgBox(
      "Use this procedure to combine selected portfolios into one for viewing." + s.CrLf + s.CrLf +
          "Have you already created a portfoilo to use as the combined portfolio? ",
      ui::vbYesNo, "Combine Portfolios");
  if (answer == ui::vbNo) {
    sys.app.MsgBox("Create a portfolio and select it.", ui::vbOKOnly, "Portfolio");
    s.DialogCode = 6;
    sys.app.form<PFSelection>().show();
    return;
  }
  s.DialogCode = 4;
  if (!sys.showForm("combine")) {
    // No combine window to switch the menus back on.
    s.DialogCode = 0;
    MenusOn(sys);
  }
}

void UpdateMetastockList(System& sys) {
  core::State& s = sys.state;
  if (sys.app.MsgBox(
          "Only needed to be used if your market values are obtained from Metastock data.",
          ui::vbOKCancel, "Metastock Data") == ui::vbCancel)
    return;
  if (sys.showModal("SMPath") && s.DialogCode != 12) sys.runCommand("BuildMetaStockList");
  s.DialogCode = 0;
}

void DuplicatePortfolio(System& sys) {
  core::State& s = sys.state;
  if (rt::trim(s.CurrentPortfolio).empty()) {
    sys.app.Beep();
    sys.app.MsgBox(
        "No Portfolio Selected" + s.CrLf + "The portfolio you wish to duplicate must be selected",
        ui::vbOKOnly, "Duplicate Portfolio");
    return;
  }
  sys.app.unload<PFSelection>();
  sys.app.DoEvents();
  sys.showForm("PFCopy");
}

void WireToolCommands(System& sys) {
  ui::Application& app = sys.app;
  app.define<PFPath>("PFPath", [&sys] { return std::make_unique<PFPath>(sys); });
  app.define<Locate>("Locate", [&sys] { return std::make_unique<Locate>(sys); });
  app.define<PortList>("PortList", [&sys] { return std::make_unique<PortList>(sys); });
  auto wire = [&sys](const char* item, void (*command)(System&)) {
    sys.commands[item] = [&sys, command] { command(sys); };
  };
  wire("mnuVek", DataDownload);
  wire("msSnap", Snapshot);
  wire("mnuHplCon", HelpContents);
  wire("mnuPrinter", PrinterSetup);
  wire("mnuBU", BackupData);
  wire("mnuRd", RestoreData);
  wire("mnuTransSort", SortTransactions);
  wire("mnuCPF", AskCheckPortfolios);
  wire("mnuCombine", CombinePortfolios);
  wire("mnSMML", UpdateMetastockList);
  wire("pmDupPF", DuplicatePortfolio);
}

}  // namespace shell
