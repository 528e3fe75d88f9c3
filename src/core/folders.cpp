#include "core/folders.h"

#include <sys/stat.h>

#include "core/settings.h"
#include "core/state.h"
#include "platform/files/at_path.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace core {

namespace {

bool isDrive(std::string_view s) {
  return s.size() == 2 && s[1] == ':' &&
         ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

std::string folderOnDrive(std::string_view drive, std::string_view sub) {
  return files::toLocalPath(rt::trim(drive) + "\\didered\\" + std::string(sub));
}

// A folder setting as the local path it names ("unknown" stays as it is).
std::string readFolder(std::string_view section, std::string_view key) {
  return files::toLocalPath(rt::trim(ReadSharedIni(section, key)));
}

bool isUnknown(std::string_view value) { return rt::trim(value) == "unknown"; }

// The program folder's subfolder `name`, created when missing, ending in "/".
std::string fallbackFolder(const State& state, std::string_view name) {
  const std::string p = rt::trim(state.SystemFolder) + std::string(name);
  if (!files::folderExists(p)) {
    try {
      files::createFolder(p);
    } catch (...) {
      // A folder that cannot be made is passed over; its path serves all the same and the
      // routines that use it report their own failures.
    }
  }
  return p + "/";
}

}  // namespace

std::string drivePrompt(const State& state) {
  return "There is a path problem." + state.CrLf + "Enter the drive on which ZERB is located";
}

bool driveHoldsProgram(std::string_view drive) {
  return files::fileExists(folderOnDrive(drive, "") + std::string(kProgramMarkerFile));
}

std::string candidateDrive(const State& state) {
  const std::string drive = rt::left(state.WindowsFolder, 2);
  return isDrive(drive) ? drive : std::string(kDrivePromptDefault);
}

std::optional<std::string> normaliseDriveAnswer(std::string_view answer) {
  const std::string trimmed = rt::trim(answer);
  if (trimmed.empty()) return std::nullopt;
  if (trimmed.size() == 1) return trimmed + ":";
  return rt::left(trimmed, 2);
}

void SetDefaultPaths(State& state, std::string_view drive) {
  state.SystemFolder = folderOnDrive(drive, "");
  state.ChartDataFolder = folderOnDrive(drive, "data\\");
  state.PortfolioDataFolder = folderOnDrive(drive, "pfdata\\");
  state.MarketValuesFolder = folderOnDrive(drive, "pfvals\\");
  state.BackupFolder = folderOnDrive(drive, "pfbak\\");
  state.DownloadPath = folderOnDrive(drive, "download\\out\\");
  state.InstallDrive = rt::trim(drive);
  state.ExtendedDividends = 1;
  // Unsaved, the layout serves this run and the next start makes it again; there is nothing
  // more a first run could do about a settings file it cannot write.
  static_cast<void>(WriteFolderPaths(state));
}

bool SetDefaultPaths(State& state, const std::function<std::string()>& askDrive) {
  std::string drive = candidateDrive(state);
  while (!driveHoldsProgram(drive)) {
    auto answer = normaliseDriveAnswer(askDrive());
    if (!answer) return false;
    drive = *answer;
  }
  SetDefaultPaths(state, drive);
  return true;
}

bool ReadFolderPaths(State& state, const std::function<std::string()>& askDrive) {
  state.SystemFolder = readFolder("ZerbPaths", "System");
  state.ChartDataFolder = readFolder("ZerbPaths", "ChtData");
  state.PortfolioDataFolder = readFolder("ZerbPaths", "QELData");
  state.BackupFolder = readFolder("ZerbPaths", "QELBackUp");
  state.MarketValuesFolder = readFolder("ZerbPaths", "QELValues");
  state.TempFolder = readFolder("ZerbPaths", "Temp");
  state.MetastockFolder = readFolder("ZerbPaths", "Metastock");

  try {
    state.DataService = rt::clng(rt::val(ReadSharedIni("Download", "DataService")));
  } catch (...) {
    // An unreadable source number is passed over, as every error of these reads is.
  }
  state.DownloadPath = readFolder("Download", "DLPath");
  if (state.DataService == 1 || state.DataService == 3) {
    auto service = [](std::string_view key) {
      std::string v = readFolder("Download", key);
      return v == "unknown" ? std::string() : v;
    };
    state.DownloadSystemFolder = service("System");
    state.DownloadInFolder = service("In");
    state.DownloadOutFolder = service("Out");
  }

  if (isUnknown(state.SystemFolder) && !SetDefaultPaths(state, askDrive)) return false;

  // Without a data folder every portfolio file would be made in the current folder under a
  // name starting "unknown": the default layout's data folder stands in, made when missing and
  // not saved (the shared settings stay as the person left them; the next start falls back the
  // same way).
  if (isUnknown(state.PortfolioDataFolder) || rt::trim(state.PortfolioDataFolder).empty()) {
    const std::string stored = rt::trim(ReadSharedIni("ZerbDisk", "ZerbDrv"));
    state.PortfolioDataFolder = folderOnDrive(isDrive(stored) ? stored : candidateDrive(state),
                                              "pfdata\\");
    if (!files::folderExists(state.PortfolioDataFolder)) {
      try {
        files::createFolder(state.PortfolioDataFolder);
      } catch (...) {
        // Reported by the portfolio list as a data folder it cannot read.
      }
    }
  }
  // Without a backup folder a backup would make a folder "unknown" in the current folder and
  // copy the portfolios there: the default layout's stands in, made by the backup itself when
  // the person agrees, and is not saved.
  if (isUnknown(state.BackupFolder) || rt::trim(state.BackupFolder).empty())
    state.BackupFolder = rt::trim(state.SystemFolder) + "pfbak/";
  if (isUnknown(state.MarketValuesFolder)) state.MarketValuesFolder.clear();
  if (state.MarketValuesFolder.empty()) state.MarketValuesFolder = fallbackFolder(state, "Pfvals");
  if (isUnknown(state.TempFolder)) state.TempFolder.clear();
  if (state.TempFolder.empty()) state.TempFolder = fallbackFolder(state, "Temp");
  return true;
}

std::optional<Failure> WriteFolderPaths(State& state) {
  // A program folder named with a drive gives the drive; a local one keeps the drive that
  // stands for the root. The stored drive is never empty, since an empty one would have the
  // next start make the default layout again over the folders just saved.
  // A local program folder names no drive, and the start-up then leaves InstallDrive empty:
  // the drive stored before (the one that stands for the root) is kept.
  const std::string lead = rt::left(rt::trim(state.SystemFolder), 2);
  if (isDrive(lead)) state.InstallDrive = lead;
  std::string stored = rt::trim(state.InstallDrive);
  if (!isDrive(stored)) {
    const std::string before = rt::trim(ReadSharedIni("ZerbDisk", "ZerbDrv"));
    stored = isDrive(before) ? before : std::string(kDrivePromptDefault);
  }
  // One rewrite: folders half saved would send the next start to a layout nobody chose.
  return WriteSettings(SharedIniPath(), {{"ZerbPaths", "System", state.SystemFolder},
                                         {"ZerbPaths", "QELData", state.PortfolioDataFolder},
                                         {"ZerbPaths", "QELBackUp", state.BackupFolder},
                                         {"ZerbPaths", "QELValues", state.MarketValuesFolder},
                                         {"ZerbPaths", "ChtData", state.ChartDataFolder},
                                         {"Download", "DLPath", state.DownloadPath},
                                         {"ZerbDisk", "ZerbDrv", stored}});
}

bool SameFolder(std::string_view a, std::string_view b) {
  try {
    const files::HeldFolder first(a), second(b);
    struct stat one {};
    struct stat two {};
    return first.look(&one) && second.look(&two) && one.st_dev == two.st_dev &&
           one.st_ino == two.st_ino;
  } catch (...) {
    // A way refused (another account's link) or a folder that cannot be entered names no
    // folder this program works in.
    return false;
  }
}

void NameFolderRoles(const State& state) {
  files::setFolderRole("data", state.PortfolioDataFolder);
  files::setFolderRole("values", state.MarketValuesFolder);
  files::setFolderRole("system", state.SystemFolder);
  files::setFolderRole("temp", state.TempFolder);
}

}  // namespace core
