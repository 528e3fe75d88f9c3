#include "maintenance/backup_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/errors.h"
#include "core/folders.h"
#include "core/state.h"
#include "platform/files/at_path.h"
#include "platform/files/bound.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/pfselection.h"
#include "shell/portfolio_list.h"

namespace maintenance {

namespace {

constexpr const char* kTaskName = "PFBak";
constexpr int kHelpContext = 260;
constexpr ui::Color kDarkBlue = 0xC00000;
constexpr const char* kRestoreTitle = "Restore from Backup";
constexpr const char* kSettingsFile = "QEL.ini";

// The files whose presence makes a portfolio exist.
constexpr const char* kPortfolioKinds[] = {".Equ", ".Div", ".Opt", ".Dep", ".Pro", ".CB"};

// The cause a refusal of the file layer gives, without what it adds of the one save it stopped
// ("Nothing was saved: ", " Every file is as it was."): a run tells what it had done itself.
std::string refusalCause(const core::Failure& failure) {
  std::string cause = failure.explanation.empty() ? failure.description : failure.explanation;
  const std::string head = "Nothing was saved: ", tail = " Every file is as it was.";
  if (cause.rfind(head, 0) == 0) cause.erase(0, head.size());
  if (cause.size() >= tail.size() &&
      cause.compare(cause.size() - tail.size(), tail.size(), tail) == 0)
    cause.erase(cause.size() - tail.size());
  while (!cause.empty() && (cause.back() == '.' || cause.back() == ' ')) cause.pop_back();
  return cause;
}

// A failure that refuses a way (another account's link on it, a folder replaced meanwhile)
// rather than a device's or a disk's: trying again would meet the same way.
bool isRefusal(const core::Failure& failure) {
  return (!failure.explanation.empty() && !failure.ownWords) ||
         core::tellsARefusal(failure.description);
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The window repaints between copies at most this often: thousands of small files would
// otherwise spend more time painting than copying.
constexpr std::int64_t kRepaintMs = 50;

}  // namespace

PFBak::PFBak(services::System& sys) : ui::Form(kTaskName), sys_(sys) {
  setCaption(" BACKUP  Portfolio Data Files");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setHelpContextID(kHelpContext);
  ui::Font heading;
  heading.bold = true;
  for (ui::Label* l : {&Label4, &Label5}) {
    l->setFont(heading);
    l->setForeColor(kDarkBlue);
    l->setBackStyleOpaque(false);
  }
  Label4.setCaption("Source");
  Label4.move(225, 90, 735, 195);
  Label1.setBackStyleOpaque(false);
  Label1.setWordWrap(true);
  // The paths take lines of their own: a folder here is longer than a drive's.
  Label1.move(270, 360, 3075, 780);
  Label5.setCaption("Destination");
  Label5.move(225, 1170, 3075, 240);
  Label2.setBackStyleOpaque(false);
  Label2.setWordWrap(true);
  Label2.move(270, 1440, 3075, 960);
  Command2.setCaption("Backup Selected File");
  Command2.move(90, 2475, 1995, 380);
  Command3.setCaption("Backup all files");
  Command3.move(90, 3060, 1995, 380);
  Command1.setCaption("Close");
  Command1.move(2430, 3060, 1095, 380);
  File1.move(3645, 45, 3480, 3405);
  setOuterSize(7320, 3585);

  Load = [this] {
    core::State& s = sys_.state;
    move(0, 0, width(), height());
    services::RecordTask(sys_, *this, kTaskName);
    s.HelpContextId = std::to_string(kHelpContext);
    CloseOnActivate = false;
    services::MenusOff(sys_);
  };
  // The opening command lists the source folder; what the list holds is shown from here.
  File1.PathChange = [this] { listed(); };
  Activate = [this] {
    if (!CloseOnActivate) return;
    CloseOnActivate = false;
    services::MenusOn(sys_);
    unload();
    sys_.showForm("PFPath");
  };
  Command1.Click = [this] {
    services::MenusOn(sys_);
    unload();
  };
  Command2.Click = [this] { copyClicked(false); };
  Command3.Click = [this] { copyClicked(true); };
  Unload = [this](int&) {
    core::State& s = sys_.state;
    services::ForgetTask(sys_, *this);
    s.HelpContextId = "99";
  };
}

void PFBak::setDirection(const std::string& one, const std::string& all, const std::string& caption,
                         ui::Color back) {
  Command2.setCaption(one);
  Command3.setCaption(all);
  setCaption(caption);
  setBackColor(back);
}

bool PFBak::backupMode() const { return sys_.state.CallSource == sys_.state.PortfolioDataFolder; }
bool PFBak::restoreMode() const {
  return !backupMode() && sys_.state.CallSource == sys_.state.BackupFolder;
}

void PFBak::listed() {
  const core::State& s = sys_.state;
  if (File1.listCount() > 0) {
    File1.setListIndex(0);
    Label1.setCaption(s.CallSource + File1.List(0));
    Label2.setCaption(s.TargetFolder + File1.List(0));
    return;
  }
  if (rt::trim(s.CallSource) != rt::trim(s.BackupFolder)) return;
  app().MsgBox(
      "There are no files in the backup directory/diskette to restore. Make sure the directory "
      "path " +
          rt::upper(rt::trim(s.BackupFolder)) + " for Portfolio Data Backup is correct. ",
      ui::vbOKOnly, "Restore Files");
  CloseOnActivate = true;
}

// A restore takes the lock of every portfolio it may touch (those of the data folder, those
// the backup brings, and every name the lock section holds) for the whole run, so that no
// computer and no other copy here works on files of two moments. The first portfolio that
// another holds refuses the run.
bool PFBak::restoreRefused() {
  // Beyond one portfolio: every portfolio the restore may touch is locked here.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  restoreLocks_.clear();
  // Another account's link on the way to the data folder is told as the restore's refusal,
  // naming it; any other failure goes to the error reporter.
  auto tell = [&](const core::Failure& failure) {
    bool ok = true;
    if (!isRefusal(failure)) return core::ShowError(sys_.errors, failure, ok);
    app().MsgBox("Nothing has been restored: " + refusalCause(failure) + "." + s.CrLf +
                     "Every file in " + FolderText(s.TargetFolder) + " is as it was.",
                 ui::vbOKOnly, kRestoreTitle);
  };
  std::vector<std::string> names;
  try {
    for (const std::string& line : services::LockSectionLines(s)) {
      const auto eq = line.find('=');
      if (eq != std::string::npos && !rt::trim(line.substr(0, eq)).empty())
        names.push_back(rt::trim(line.substr(0, eq)));
    }
    for (const std::string& name : shell::portfolioFiles(s)) names.push_back(name);
  } catch (...) {
    tell(core::currentFailure());
    return true;
  }
  for (int i = 0; i < File1.listCount(); ++i)
    if (auto name = shell::portfolioOfFile(File1.List(i))) names.push_back(*name);
  std::vector<std::string> taken;
  for (const std::string& name : names) {
    bool again = false;
    for (const std::string& t : taken) again = again || rt::equalsNoCase(t, name);
    if (again) continue;
    taken.push_back(name);
    services::PortfolioLock lock;
    try {
      lock = services::PortfolioLock(s, name);
    } catch (...) {
      tell(core::currentFailure());
      restoreLocks_.clear();
      return true;
    }
    if (lock.refused()) {
      app().MsgBox(lock.refusedHere()
                       ? "Portfolio " + name + " is open in " + lock.holder() + "." + s.CrLf +
                             "Data cannot be restored while it is in use. Close it there first."
                       : "Portfolio " + name + " is in use on the computer " + lock.holder() + "." +
                             s.CrLf +
                             "Data cannot be restored while another computer is using it. "
                             "Close it there, or clear stale locks with Tools, Network Admin.",
                   ui::vbOKOnly, kRestoreTitle);
      restoreLocks_.clear();
      return true;
    }
    restoreLocks_.push_back(std::move(lock));
  }
  const ui::Form* main = sys_.hasFrame() ? &sys_.frame().window() : nullptr;
  for (const ui::Form* f : app().forms()) {
    if (f == this || f == main || !f->loaded() || !f->visible()) continue;
    // A window that shows no file has nothing the restore could replace under it.
    if (const services::WindowInfo* info = sys_.windowInfo(f->name()); info && info->holdsNoFiles)
      continue;
    app().MsgBox(
        "Close the other windows before restoring data: a restore replaces the files "
        "they are showing.",
        ui::vbOKOnly, kRestoreTitle);
    restoreLocks_.clear();
    return true;
  }
  return false;
}

void PFBak::copyClicked(bool all) {
  // Beyond one portfolio: a backup or a restore copies, locks and gives back every portfolio's
  // files and locks, and selects again the portfolio selected before.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  if (backupMode()) {
    setCaption(all ? " Now COPYING Portfolio Data Files" : " Now COPYING Portfolio Data File");
  } else if (restoreMode()) {
    if (restoreRefused()) return;
    const int answer = app().MsgBox(
        "Any files with the same name and extension in the destination folder will be "
        "overwritten." +
            s.CrLf + "Do you want to continue ?",
        ui::vbYesNo, kRestoreTitle);
    if (answer != ui::vbYes) {
      restoreLocks_.clear();
      services::MenusOn(sys_);
      unload();
      return;
    }
    setCaption(all ? " Now RESTORING Portfolio Data Files" : " Now RESTORING Portfolio Data File");
  }
  Command1.setEnabled(false);
  Command2.setEnabled(false);
  Command3.setEnabled(false);
  const std::string selected = rt::trim(s.CurrentPortfolio);
  refused_ = false;
  PFBackupRestore(all ? -1 : File1.listIndex());
  // The restore gives back the locks it took, and only those: a lock another computer
  // holds stays.
  restoreLocks_.clear();
  if (s.CallSource == s.BackupFolder && !refused_) {
    selectAgain(selected);
    try {
      services::ClearLeftLocks(s);
    } catch (...) {
      // The locks are advisory; a restore is not undone for want of tidying them.
    }
  }
  Command1.setEnabled(true);
  Command2.setEnabled(true);
  Command3.setEnabled(true);
  if (backupMode())
    setCaption(all ? " BACKUP Portfolio Data Files" : " BACKUP Portfolio Data File");
  else setCaption("RESTORE Portfolio Data Files");
}

// The portfolio selected before the restore is selected again from the restored files: its
// lock taken again and its settings read from the restored "QEL.ini". When the restore left
// no such portfolio, or another computer took it meanwhile, none is selected.
void PFBak::selectAgain(const std::string& portfolio) {
  core::State& s = sys_.state;
  if (portfolio.empty()) return;
  bool there = false;
  try {
    for (const char* ext : kPortfolioKinds)
      there = there || files::fileIsThere(s.PortfolioDataFolder + portfolio + ext);
  } catch (...) {
    // A look refused (another account's link in a file's place) is told: the portfolio is not
    // selected, and never as if the restore had taken it away.
    there = false;
    sys_.ShowError();
  }
  shell::Selection made = shell::Selection::Failed;
  if (there) made = shell::SelectPortfolio(sys_, portfolio);
  if (made == shell::Selection::Refused) {
    app().MsgBox(
        " This portfolio is currently being used by " + s.LockHolder + s.CrLf + " Try again later.",
        ui::vbOKOnly, "Portfolio currently unavailable");
  }
  if (made != shell::Selection::Made) {
    if (made != shell::Selection::Refused) {
      try {
        services::UnlockPortfolio(s, portfolio);
      } catch (...) {
        // The mark stays with this computer until shut-down releases it.
      }
    }
    s.CurrentPortfolio.clear();
    shell::SetPortfolioFileNames(s);
    services::setStatusPanel(sys_, "No Portfolio Selected", services::kNoneColor);
  }
  // The selection gives the menus back; this window holds them off while it is open.
  services::MenusOff(sys_);
}

bool PFBak::checkFolder(const std::string& text, bool drive) {
  if (drive) return true;
  // Another account's link in its place, or on the way, is no missing folder to make: it is
  // named, and nothing is copied. One look tells both.
  std::string refused;
  try {
    const files::HeldFolder held(text);
    struct stat st {};
    if (held.look(&st) && S_ISDIR(st.st_mode)) return true;
  } catch (const rt::Error& e) {
    if (core::tellsARefusal(e.description())) refused = e.description();
  }
  if (!refused.empty()) {
    app().MsgBox("The folder " + text + " cannot be used: " + refused + "." + sys_.state.CrLf +
                     "Nothing has been copied.",
                 ui::vbOKOnly, "Folder");
    return false;
  }
  if (app().MsgBox("Directory not found - creating " + text, ui::vbOKCancel, "Folder") != ui::vbOK)
    return false;
  try {
    files::createFolder(text);
  } catch (...) {
    // The copies into it fail and say so.
  }
  return true;
}

AfterFailure PFBak::afterFailure(const core::Failure& failure, std::size_t index) {
  const int n = failure.number;
  // A full disk stops a restore before its files are in place, whichever step found it: the
  // restore's own words say that nothing was restored. So does a refusal.
  if (restoreMode() && (n == 61 || isRefusal(failure))) return restoreFailed(failure, index);
  // A refusal ends a backup, naming what it refused and what the run had copied by then: the
  // files before it stay copied.
  if (isRefusal(failure)) {
    app().MsgBox(backupStopped(refusalCause(failure)), ui::vbOKOnly, "Copy Files");
    return AfterFailure::Stop;
  }
  if (!failure.explanation.empty()) {
    app().MsgBox(failure.explanation, ui::vbOKOnly, "Copy Files");
    return AfterFailure::Stop;
  }
  auto ask = [&](const char* text) {
    return app().MsgBox(text, ui::vbOKCancel, "Copy Files") == ui::vbOK ? AfterFailure::Retry
                                                                        : AfterFailure::Stop;
  };
  if (restoreMode()) return restoreFailed(failure, index);
  if (n == 61) return ask("Disk full. Put in next diskette - then click OK");
  if (n == 71) return ask("Disk Not ready. Close drive door");
  // A path error is tried again once (after the folder check on a diskette); the same error
  // again would only repeat for ever.
  if ((n == 75 || n == 76) && pathRetried_ != index) {
    pathRetried_ = index;
    const std::string& dest = sys_.state.TargetFolder;
    if (rt::upper(rt::trim(dest)).rfind("A:", 0) == 0) {
      const bool a = checkFolder(sourceText_, sourceDrive_);
      const bool b = checkFolder(destText_, destDrive_);
      if (!a || !b) return AfterFailure::Stop;
    }
    return AfterFailure::Retry;
  }
  // The same path error again: the file is named with why, and the rest is still copied (a
  // folder another program made in its place would stop every later backup at it).
  if ((n == 75 || n == 76) && index < restoreNames_.size()) {
    const std::string name = rt::trim(restoreNames_[index]);
    struct stat st {};
    const bool there = files::lookAtPath(rt::trim(sys_.state.TargetFolder + name), &st);
    std::string why = failure.description + " (error " + std::to_string(n) + ")";
    if (there && S_ISDIR(st.st_mode)) why = "a folder of that name is in " + destText_;
    else if (there && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
      why = "the file of that name in " + destText_ + " is read-only";
    passedCauses_.push_back(name + " could not be copied: " + why);
    return AfterFailure::PassOver;
  }
  app().MsgBox("Unexpected Error No. " + std::to_string(n) + " Cannot continue" + notCopied(),
               ui::vbOKOnly, "Copy Files");
  return AfterFailure::Stop;
}

// The files of the run not copied by now, a line each under a heading of its own ("" when the
// run has copied none, and nothing stands as copied).
std::string PFBak::notCopied() const {
  const core::State& s = sys_.state;
  if (std::find(copied_.begin(), copied_.end(), true) == copied_.end()) return {};
  std::string text = s.CrLf + s.CrLf + "Not copied:";
  for (std::size_t i = 0; i < restoreNames_.size(); ++i)
    if (i >= copied_.size() || !copied_[i]) text += s.CrLf + rt::trim(restoreNames_[i]);
  return text;
}

// A backup stopped by `cause`: nothing of it copied, or the part it copied, every file it did
// not copy named.
std::string PFBak::backupStopped(const std::string& cause) const {
  const core::State& s = sys_.state;
  const std::string rest = notCopied();
  if (rest.empty())
    return "Nothing has been copied: " + cause + "." + s.CrLf + "Every file in " + destText_ +
           " is as it was.";
  return "The backup is not complete: " + cause + "." + rest;
}

// A restore's files are put in place together, so a failure before that leaves the data folder
// as it was: the person is told so, and why. A diskette not ready may be tried again; a full
// disk here is the data folder's, where another diskette would not help.
AfterFailure PFBak::restoreFailed(const core::Failure& failure, std::size_t index) {
  const core::State& s = sys_.state;
  const int n = failure.number;
  std::string cause;
  if (n == 71) {
    if (app().MsgBox("Disk Not ready. Close drive door", ui::vbOKCancel, "Copy Files") == ui::vbOK)
      return AfterFailure::Retry;
    cause = "the drive of " + sourceText_ + " was not ready";
  } else if (n == 61) {
    cause = "the disk of the data folder " + destText_ + " is full";
  } else if (failure.ownWords && !failure.explanation.empty()) {
    // Its words are the whole message (another copy saving, a restore made past its commit
    // point and finished by whoever next uses the folder): nothing more is true of it.
    app().MsgBox(failure.explanation, ui::vbOKOnly, "Copy Files");
    return AfterFailure::Stop;
  } else {
    const std::string what = index < restoreNames_.size()
                                 ? "\"" + rt::trim(restoreNames_[index]) + "\" could not be copied"
                                 : "the restored files could not be put in place";
    cause = isRefusal(failure)
                ? what + ": " + refusalCause(failure)
                : what + " (" + failure.description + ", error " + std::to_string(n) + ")";
  }
  app().MsgBox("Nothing has been restored: " + cause + "." + s.CrLf + "Every file in " + destText_ +
                   " is as it was.",
               ui::vbOKOnly, "Copy Files");
  return AfterFailure::Stop;
}

// Why this account cannot use one of the run's folders, told with its name ("" when it can).
std::string PFBak::unusableFolder() const {
  const core::State& s = sys_.state;
  const bool backup = backupMode();
  const std::string backupText = backup ? destText_ : sourceText_;
  const std::string dataText = backup ? sourceText_ : destText_;
  const std::string inBackup = WhyFolderUnusable(backup ? s.TargetFolder : s.CallSource, backup);
  if (!inBackup.empty())
    return "The backup folder " + backupText + " cannot be used: " + inBackup + "." + s.CrLf +
           "Nothing has been copied. Ask its owner to let this account use it, or choose "
           "another backup folder in Folder Locations.";
  const std::string inData = WhyFolderUnusable(backup ? s.CallSource : s.TargetFolder, !backup);
  if (!inData.empty())
    return "The portfolio data folder " + dataText + " cannot be used: " + inData + "." + s.CrLf +
           "Nothing has been copied.";
  return {};
}

void PFBak::PFBackupRestore(int BRType) {
  core::State& s = sys_.state;
  sourceDrive_ = IsDrive(s.CallSource);
  destDrive_ = IsDrive(s.TargetFolder);
  sourceText_ = FolderText(s.CallSource);
  destText_ = FolderText(s.TargetFolder);
  pathRetried_ = static_cast<std::size_t>(-1);
  passedCauses_.clear();
  // Copying a folder onto itself would replace each file by itself: nothing to gain, and a
  // kill part way would be the only thing it could add.
  if (core::SameFolder(rt::trim(s.CallSource), rt::trim(s.TargetFolder))) {
    app().MsgBox("The backup folder and the portfolio data folder are the same folder (" +
                     sourceText_ + "). Nothing has been copied." + s.CrLf +
                     "Choose another backup folder in Folder Locations.",
                 ui::vbOKOnly, "Copy Files");
    refused_ = true;
    return;
  }
  // A folder another account made that this one may not use would fail at its first file with
  // a bare error number: it is named, and why, before anything is asked (another account's
  // link in its place is no missing folder to make).
  if (const std::string unusable = unusableFolder(); !unusable.empty()) {
    app().MsgBox(unusable, ui::vbOKOnly, "Copy Files");
    return;
  }
  const bool sourceThere = checkFolder(sourceText_, sourceDrive_);
  const bool destThere = checkFolder(destText_, destDrive_);
  if (!sourceThere || !destThere) return;

  const int count = File1.listCount();
  Label1.setCaption(sourceText_);
  Label1.Refresh();
  Label2.setCaption(destText_);
  Label2.Refresh();
  const bool all = BRType == -1;
  if (app().MsgBox("From: \n" + sourceText_ + "\nTo  : \n" + destText_, ui::vbOKCancel,
                   all ? "Copy all Files" : "Copy selected file") != ui::vbOK)
    return;
  Command2.setEnabled(false);
  Command3.setEnabled(false);

  CopyRun run{s.CallSource, s.TargetFolder, {}};
  // A restore brings back one moment's files: all of them or, after a failure or a kill, none.
  run.together = !backupMode();
  // A backup copies each portfolio's files as they were at one moment, so that a restore of
  // them never brings back an audit list without the cash book that goes with it.
  run.wholeSets = backupMode();
  if (all) {
    for (int i = 0; i < count; ++i) run.names.push_back(File1.List(i));
  } else if (BRType < count) {
    run.names.push_back(File1.List(BRType));
  }
  // A restore brings "QEL.ini" back in the same transaction as the files, with the locks of
  // this moment in place of the backup's: a restore ended part way must never leave the
  // portfolios locked by the computers that held them when the backup was made, nor the
  // backup's portfolio settings with the files of now.
  std::vector<int> listed;
  for (int i = 0; i < static_cast<int>(run.names.size()); ++i) listed.push_back(all ? i : BRType);
  std::vector<std::string> settingsMissing;
  if (restoreMode()) {
    for (std::size_t i = 0; i < run.names.size(); ++i) {
      if (!rt::equalsNoCase(rt::trim(run.names[i]), kSettingsFile)) continue;
      const std::string source = rt::trim(s.CallSource + run.names[i]);
      // A refused look is no missing file: nothing is restored, and the refusal is named. Nor
      // is a file missed through its path that the backup folder, as walked to first, holds:
      // the folder was moved away meanwhile.
      bool there = false;
      try {
        std::optional<files::HeldFolder> held;
        try {
          held.emplace(rt::trim(s.CallSource));
        } catch (...) {
          // The look below meets the same refusal and tells it.
        }
        try {
          there = files::fileIsThere(source);
        } catch (const rt::Error& e) {
          // The folder not there by its path: told below as moved where the one held has it.
          if (e.number() != rt::Error::PathNotFound || !held) throw;
        }
        struct stat st {};
        if (!there && held &&
            (!held->found() ||
             (held->lookAt(rt::toUtf8(rt::trim(run.names[i])), &st, true) && S_ISREG(st.st_mode))))
          throw rt::Error(
              rt::Error::PathFileAccess,
              "the folder " + sourceText_ + " was moved or replaced while the files were copied");
      } catch (...) {
        restoreNames_ = {run.names[i]};
        restoreFailed(core::currentFailure(), 0);
        return;
      }
      if (!there) {
        settingsMissing.push_back(run.names[i]);
      } else {
        run.aroundCommit = [&s, source](files::AtomicWrites& writes,
                                        const std::function<void()>& commit) {
          services::RestoreSettingsWith(s, source, writes, commit);
        };
      }
      run.names.erase(run.names.begin() + static_cast<std::ptrdiff_t>(i));
      listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  restoreNames_ = run.names;
  copied_.assign(run.names.size(), false);
  lastRepaint_ = nowMs();
  const CopyOutcome outcome = CopyFiles(
      run,
      [&](CopyStep step, std::size_t i) {
        if (step == CopyStep::Starting) {
          if (all) File1.setListIndex(listed[i]);
          return;
        }
        if (step == CopyStep::WorkCopyWritten) return;
        if (step == CopyStep::Copied) copied_[i] = true;
        const std::int64_t now = nowMs();
        if (now - lastRepaint_ >= kRepaintMs || i + 1 == run.names.size()) {
          lastRepaint_ = now;
          app().DoEvents();
        }
      },
      [&](const core::Failure& f, std::size_t i) { return afterFailure(f, i); });

  Command2.setEnabled(true);
  Command3.setEnabled(true);
  if (outcome.stopped) return;
  std::string text = all ? " File Backup/Restore completed " : " File copied ";
  if (!outcome.notWhole.empty()) {
    text =
        "The backup is not complete: these portfolios were saved again and again while "
        "they were copied, so their earlier backup in " +
        destText_ + " was kept as it was:";
    for (const std::string& name : outcome.notWhole) text += s.CrLf + name;
    text += s.CrLf + "Back them up again when they are not in use.";
  } else if (!passedCauses_.empty()) {
    std::string causes;
    for (const std::string& cause : passedCauses_) causes += (causes.empty() ? "" : "; ") + cause;
    text = backupStopped(causes);
  } else if (!all && outcome.copied == 0 && !outcome.passedOver.empty()) {
    text = "Not copied: " + outcome.passedOver.front().name + " is " +
           outcome.passedOver.front().why + ".";
  }
  std::vector<std::string> missing = settingsMissing;
  missing.insert(missing.end(), outcome.missing.begin(), outcome.missing.end());
  if (!missing.empty()) {
    // A run that copied nothing says only what it did not copy, never that it completed (the
    // settings a restore brought back are something copied).
    const bool nothingCopied = outcome.copied == 0 && !run.aroundCommit;
    if (nothingCopied && outcome.notWhole.empty() && outcome.passedOver.empty()) text.clear();
    if (!text.empty()) text += s.CrLf + s.CrLf;
    text += "Not copied, no longer in the source folder:";
    for (const std::string& name : missing) text += s.CrLf + name;
  }
  if (all) {
    if (!outcome.passedOver.empty()) {
      text += s.CrLf + s.CrLf + "Not copied, links another account made:";
      for (const PassedOver& p : outcome.passedOver) text += s.CrLf + p.name + " (" + p.why + ")";
    }
    text += SkippedText(SkippedEntries(s.CallSource), s.CrLf);
  }
  app().MsgBox(text, ui::vbOKOnly, "Backup/Restore");
}

}  // namespace maintenance
