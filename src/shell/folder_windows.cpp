#include "shell/folder_windows.h"

#include <string>

#include "core/filetests.h"
#include "core/folders.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/runtime/strings.h"
#include "services/belonging.h"
#include "services/locks.h"
#include "services/placement.h"
#include "shell/pfselection.h"
#include "shell/services.h"

namespace shell {

namespace {

bool endsInSeparator(const std::string& t) {
  return !t.empty() && (t.back() == '/' || t.back() == '\\');
}

// The folder above `folder` (which ends in "/"), without its final "/"; empty for the root.
std::string parentOf(const std::string& folder) {
  std::string t = folder;
  while (!t.empty() && t.back() == '/') t.pop_back();
  const auto at = t.rfind('/');
  return at == std::string::npos ? std::string() : t.substr(0, at);
}

// Gives up this computer's selection of the open portfolio: its lock (in the data folder it
// was taken in) goes, and the status panel says that none is selected.
void dropSelection(System& sys) {
  core::State& s = sys.state;
  if (!rt::trim(s.CurrentPortfolio).empty()) {
    try {
      UnlockPortfolio(s, s.CurrentPortfolio);
    } catch (...) {
      // A lock that cannot be given back now stays for the lock-removal window.
    }
  }
  s.CurrentPortfolio.clear();
  // No file of the portfolio given up is named any longer: a window still open writes none.
  SetPortfolioFileNames(s);
  setStatusPanel(sys, "No Portfolio Selected", kNoneColor);
}

const ui::Color kWhite = ui::rgb(255, 255, 255);
const ui::Color kBlue = ui::rgb(0, 0, 255);

}  // namespace

// ---- Folder Locations

PFPath::PFPath(System& sys) : ui::Form("PFPath"), sys_(sys) {
  setCaption("Folder Locations");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  ui::Font heading;
  heading.bold = true;
  Label1.setCaption("File Type");
  Label1.setFont(heading);
  Label1.move(120, 120, 1935, 255);
  Label2.setCaption("File Locations");
  Label2.setFont(heading);
  Label2.move(2160, 120, 3135, 255);
  struct Row {
    ui::Label* label;
    const char* caption;
  };
  const Row rows[] = {{&Label3, "ZERB System  "},
                      {&Label5, "Portfolio Data Files "},
                      {&Label6, "Portfolio Market Values "},
                      {&Label7, "Portfolio Data BACKUP "},
                      {&Label4, "Charting Data Files  "}};
  for (int i = 0; i < 5; ++i) {
    const int top = 480 + i * 360;
    rows[i].label->setCaption(rows[i].caption);
    rows[i].label->setAlignment(ui::Align::Right);
    rows[i].label->move(120, top + 30, 1935, 255);
    Text1[i].move(2160, top, i == 0 ? 3675 : 3135, 315);
    Text1[i].setTabIndex(i);
    if (i > 0) {
      Picture1[i - 1].move(5400, top, 435, 315);
      Picture1[i - 1].setToolTipText("Browse");
      Picture1[i - 1].setPicture("browse");
    }
  }
  Command1.setCaption("SAVE");
  Command1.move(1320, 2400, 1455, 375);
  Command1.setTabIndex(5);
  Command2.setCaption("CLOSE");
  Command2.move(3240, 2400, 1455, 375);
  Command2.setTabIndex(6);
  setOuterSize(6075, 3270);

  Load = [this] {
    core::State& s = sys_.state;
    services::RecordTask(sys_, *this, "PFPath");
    setTop(0);
    setLeft(0);
    s.HelpContextId = "110";
    MenusOff(sys_);
    // The folders are read again from the settings file and shown; only SAVE puts them in
    // use. Taken at once, another program's change to the file would move the data folder
    // under the portfolio selected in the old one, and a CLOSE would keep it, the person never
    // having chosen it. A file there that cannot be read is told, and the folders in use are
    // shown instead of the default layout its fallbacks would give.
    core::State read = s;
    try {
      static_cast<void>(core::ReadIfPresent(core::SharedIniPath()));
      core::ReadFolderPaths(read, [this] {
        return app().InputBox(core::drivePrompt(sys_.state), std::string(core::kDrivePromptTitle),
                              std::string(core::kDrivePromptDefault));
      });
    } catch (...) {
      sys_.ShowError();
      read = s;
    }
    // A drive the person gave for a lost layout is theirs.
    s.InstallDrive = read.InstallDrive;
    Text1[0].setText(read.SystemFolder);
    Text1[1].setText(read.PortfolioDataFolder);
    Text1[2].setText(read.MarketValuesFolder);
    Text1[3].setText(read.BackupFolder);
    Text1[4].setText(read.ChartDataFolder);
    const std::string d = files::rootDir();
    Text1[0].setToolTipText("Usually  " + d + "/didered/");
    Text1[1].setToolTipText("Usually  " + d + "/didered/portfolio data/");
    Text1[2].setToolTipText("Usually  " + d + "/didered/pfvals/");
    Text1[3].setToolTipText("Usually  A:/porttfolio backup/   to backup to diskette or " + d +
                            "/didered/pfbak/  to back up to hard disk");
    Text1[4].setToolTipText("Usually  " + d + "/didered/data/");
  };
  Text1.on(&ui::TextBox::GotFocus, [this](int i) {
    Text1[i].setSelStart(0);
    Text1[i].setSelLength(static_cast<int>(Text1[i].text().size()));
  });
  Text1.on(&ui::TextBox::LostFocus, [this](int i) {
    ui::TextBox& t = Text1[i];
    t.setBackColor(kWhite);
    t.setForeColor(kBlue);
    const std::string kept = rt::rtrim(t.text());
    if (!endsInSeparator(kept)) t.setText(kept + "/");
  });
  Picture1.on(&ui::PictureBox::Click, [this](int i) {
    // Browsing for another data folder gives up the selection at once, whatever the picker and
    // the window then do; its lock goes with it, so none is left with nothing selected.
    if (i == 0) dropSelection(sys_);
    app().setMousePointer(ui::vbHourglass);
    sys_.state.LocateCaller = i;
    sys_.pickers.ask(Locate::kPickerName, services::PickTarget::box(Text1[i + 1]));
    app().form<Locate>().showModal();
    app().setMousePointer(ui::vbDefault);
  });
  Command1.Click = [this] { save(); };
  Command2.Click = [this] {
    MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    unload();
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    MenusOn(sys_);
    sys_.state.HelpContextId = "99";
  };
}

void PFPath::save() {
  core::State& s = sys_.state;
  for (int i = 0; i <= 4; ++i) {
    if (rt::trim(Text1[i].text()).empty()) {
      app().Beep();
      app().MsgBox("Directory paths must be entered");
      Text1[i].SetFocus();
      return;
    }
  }
  auto folder = [this](int i) { return files::toLocalPath(rt::trim(Text1[i].text())); };
  const std::string dataFolder = folder(1);
  // What the open windows hold for the folder in use is asked about while it is still theirs:
  // one that stays open (its save failed) keeps this folder, and the paths stay to be saved.
  if (dataFolder != s.PortfolioDataFolder && !core::SameFolder(dataFolder, s.PortfolioDataFolder) &&
      !services::AskBeforeFolderChange(sys_)) {
    MenusOff(sys_);
    return;
  }
  // A new data folder cannot hold the portfolio selected in the old one; the old one spelt
  // another way still holds it, and its lock.
  if (!rt::trim(s.CurrentPortfolio).empty() && !core::SameFolder(dataFolder, s.PortfolioDataFolder))
    dropSelection(sys_);
  s.SystemFolder = folder(0);
  s.PortfolioDataFolder = dataFolder;
  s.MarketValuesFolder = folder(2);
  s.BackupFolder = folder(3);
  s.ChartDataFolder = folder(4);
  core::NameFolderRoles(s);
  if (!files::folderExists(s.MarketValuesFolder) &&
      files::folderExists(parentOf(s.MarketValuesFolder) + "/")) {
    try {
      files::createFolder(s.MarketValuesFolder);
    } catch (...) {
      // The path is stored all the same; the market value windows report what they miss.
    }
  }
  if (const auto failure = core::WriteFolderPaths(s))
    core::ShowSettingsNotSaved(sys_.errors, *failure, {core::SharedIniPath()});
  sys_.frame().window().setCaption("ZERB Portfolio Manager 8  " + rt::trim(s.PortfolioDataFolder));
  app().unload<PFSelection>();
  unload();
}

// ---- The folder picker

Locate::Locate(System& sys) : ui::Form("Locate"), sys_(sys) {
  setCaption("Modify File Locations");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4830, 5010);
  ui::Font heading;
  heading.bold = true;
  heading.size = 9.75;
  Label3[1].setCaption("Folder location");
  Label3[1].setFont(heading);
  Label3[1].setForeColor(ui::rgb(255, 0, 0));
  Label3[1].setAlignment(ui::Align::Center);
  Label3[1].move(120, 120, 4455, 285);
  Label3[0].setBorderStyle(1);
  Label3[0].setBackStyleOpaque(true);
  Label3[0].setBackColor(kWhite);
  Label3[0].move(120, 480, 4455, 285);
  Drive1.move(120, 900, 4455, 315);
  Dir1.move(120, 1320, 4455, 2355);
  ui::Font hint;
  hint.italic = true;
  Label1.setCaption("Double-click a  folder to select");
  Label1.setFont(hint);
  Label1.move(120, 3720, 4455, 255);
  Command1.setCaption("SAVE ");
  Command1.move(720, 4080, 1335, 375);
  Command3.setCaption("Cancel");
  Command3.move(2640, 4080, 1335, 375);

  Load = [this] {
    core::State& s = sys_.state;
    CentreForm(*this);
    switch (s.LocateCaller) {
      case 0:
        Label3[1].setCaption("Portfolio Data File Folder");
        startOn(s.PortfolioDataFolder);
        break;
      case 1:
        Label3[1].setCaption("Portfolio Market Values");
        startOn(s.MarketValuesFolder);
        break;
      case 2:
        Label3[1].setCaption("Portfolio Data Backup");
        startOn(s.BackupFolder);
        break;
      case 3:
        Label3[1].setCaption("Charting Data Files");
        startOn(s.ChartDataFolder);
        break;
      case 5: {
        Label3[1].setCaption("Metastock file list");
        setCaption("Locate metastock files");
        std::string p;
        if (auto asked = sys_.pickers.current(kPickerName))
          p = files::toLocalPath(rt::trim(*asked));
        if (p.size() > 1 && p != "/" && files::folderExists(p.back() == '/' ? p : p + "/"))
          startOn(endsInSeparator(p) ? p : p + "/");
        else startOn(s.SystemFolder);
        break;
      }
      default: break;
    }
    app().setMousePointer(ui::vbDefault);
  };
  Dir1.Change = [this] { showChosen(); };
  Drive1.Change = [this] {
    try {
      Dir1.setPath(app().folderLister().driveFolder(Drive1.drive()));
    } catch (...) {
      // A drive that cannot be listed leaves the folder list where it was.
    }
    showChosen();
  };
  Command1.Click = [this] {
    core::State& s = sys_.state;
    const std::string chosen = rt::trim(Label3[0].caption());
    if (chosen.empty()) {
      app().MsgBox("Path not set correctly");
      return;
    }
    if (s.CallerCode == kMetastockCaller || (s.LocateCaller >= 0 && s.LocateCaller <= 3))
      sys_.pickers.choose(kPickerName, chosen);
    unload();
  };
  Command3.Click = [this] { unload(); };
  Unload = [this](int&) {
    sys_.pickers.close(kPickerName);
    sys_.state.HelpContextId = "99";
  };
}

void Locate::startOn(const std::string& folder) {
  try {
    const auto drives = app().folderLister().drives();
    if (!drives.empty()) Drive1.setDrive(drives.front());
    std::string f = folder;
    if (f.size() > 1 && f.back() == '/') f.pop_back();
    Dir1.setPath(f);
  } catch (...) {
    // A folder that is not there leaves the lists where they reached.
  }
}

void Locate::showChosen() {
  std::string f = rt::trim(Dir1.path());
  if (!f.empty() && !endsInSeparator(f)) f += "/";
  Label3[0].setCaption(f);
}

}  // namespace shell
