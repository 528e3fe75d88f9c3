#include "shell/startup.h"

#include <optional>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/finyear.h"
#include "core/folders.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/at_path.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/files/text_file.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/folders.h"
#include "platform/ui/printer.h"
#include "services/locks.h"
#include "services/placement.h"
#include "shell/password.h"
#include "shell/pfselection.h"
#include "shell/services.h"

namespace shell {

namespace {

constexpr ui::Color kDarkBlue = 0x800000;

// Runs one step of the start-up; a step that fails is passed over and the next one runs.
template <class F>
void step(F f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

std::optional<bool> toBoolean(std::string_view text) {
  const std::string t = rt::trim(text);
  if (rt::equalsNoCase(t, "True")) return true;
  if (rt::equalsNoCase(t, "False")) return false;
  if (auto n = rt::tryNumber(t)) return *n != 0;
  return std::nullopt;
}

void PrinterInstalled(bool& ok) { ok = ui::printer().present(); }

bool InitProgram(System& sys, const std::string& commandLine) {
  core::State& s = sys.state;
  ui::Application& app = sys.app;
  // 1, 2
  s.CrLf = "\r\n";
  s.RegAppName = "ZERB Investor Software";
  s.RegSection = "ZERB Portfolio Manager";
  s.ProgressBoxOpen = false;
  s.QuietSort = false;
  s.ProgramClosing = false;
  s.NoPrinter = false;
  s.FiveDecimals = false;
  // 3. The Windows folder is the configuration folder, made when missing; its local path is
  // kept as it is (it names a folder of a file system where letter case counts).
  s.WindowsFolder = core::WindowsDir();
  // 4. Screen: the factors matter only here, to tell a screen of another size.
  s.ScaledScreen = false;
  step([&] {
    const ui::ScreenSize screen = app.host().screenSize();
    const float heightFactor = static_cast<float>(screen.height) / 7200.0f;
    if (heightFactor != 1.0f) s.ScaledScreen = true;
  });
  // 5, 6
  s.KeepEntryDetails = false;
  s.PlainDownload = 0;
  bool noPassword = false;
  const std::string command = rt::trim(commandLine);
  if (command == "C") s.FiveDecimals = true;
  else if (command == "PW") noPassword = true;
  else if (command == "M") s.PlainDownload = -1;

  const auto askDrive = [&] {
    return app.InputBox(core::drivePrompt(s), std::string(core::kDrivePromptTitle),
                        std::string(core::kDrivePromptDefault));
  };
  // Each setting below is read on its own, and a reading that fails reads as a key not there:
  // a shared settings file that is there and cannot be read (another account's link in its
  // place, a folder, a file this account may not read) would start the program on the default
  // layout and without the password it holds, and the first save of a setting would write
  // those defaults over it. It is told, and the program does not start.
  try {
    static_cast<void>(core::ReadIfPresent(core::SharedIniPath()));
  } catch (...) {
    sys.ShowError();
    return false;
  }
  // 8, 9
  bool drivesOk = true;
  step([&] {
    s.InstallDrive = core::ReadSharedIni("ZerbDisk", "ZerbDrv");
    const std::string d = rt::upper(rt::trim(s.InstallDrive));
    if (d == "UNKNOWN" || d == "OK" || d.empty()) drivesOk = core::SetDefaultPaths(s, askDrive);
  });
  if (drivesOk) step([&] { drivesOk = core::ReadFolderPaths(s, askDrive); });
  // Answered with nothing, the drive question ends the program as quietly as it was asked.
  if (!drivesOk) return false;
  // A save killed part way is finished (or undone) before any file of these folders is read.
  core::NameFolderRoles(s);
  // The program works in its program folder: a folder list opened on nothing shows it.
  if (s.SystemFolder.size() > 1) {
    std::string programFolder = s.SystemFolder;
    if (programFolder.back() == '/') programFolder.pop_back();
    app.folderLister().setStartFolder(programFolder);
  }
  for (const std::string* folder :
       {&s.PortfolioDataFolder, &s.SystemFolder, &s.TempFolder, &s.MarketValuesFolder})
    if (!folder->empty()) files::recoverTransactions(*folder);
  TellFileNotices(sys);
  // 10
  step([&] {
    s.InstallDrive = rt::left(s.SystemFolder, 2);
    if (s.InstallDrive.size() < 2 || s.InstallDrive[1] != ':') s.InstallDrive.clear();
  });
  // 11
  step([&] {
    files::TextReader in(s.SystemFolder + "ZerbPt.dat");
    s.BottomMarginLines = rt::cint(in.readNumber());
  });
  // 12
  step([&] {
    // Beyond every number ("1E400") is out of the zoom's range like any other value there.
    s.GridZoom = core::ValOrInfinity(core::ReadSharedIni("QELSForms", "Zoom"));
    if (s.GridZoom < 50 || s.GridZoom > 200) s.GridZoom = 100;
  });
  step([&] { s.MarginTop = rt::clng(rt::val(core::ReadSharedIni("QELPage", "PPTop"))); });
  step([&] { s.MarginBottom = rt::csng(rt::val(core::ReadSharedIni("QELPage", "PPBot"))); });
  step([&] { s.MarginLeft = rt::clng(rt::val(core::ReadSharedIni("QELPage", "PPLft"))); });
  step([&] { s.MarginRight = rt::csng(rt::val(core::ReadSharedIni("QELPage", "PPRht"))); });
  if (s.PageOrientation != 1 && s.PageOrientation != 2) s.PageOrientation = 2;
  // A size no font can take ("1E400") reads as a size never stored: every window and report
  // reads the sizes as numbers, and one beyond every number would fail each of them.
  const auto fontSize = [](std::string size) {
    return core::FieldNumber(size, core::NumberField::Single) ? size : std::string("unknown");
  };
  step([&] {
    s.Font1Name = rt::trim(core::ReadSharedIni("QELFonts", "PFont1"));
    s.Font1Size = fontSize(core::ReadSharedIni("QELFonts", "PFont1Sz"));
    s.Font2Name = rt::trim(core::ReadSharedIni("QELFonts", "PFont2"));
    s.Font2Size = fontSize(core::ReadSharedIni("QELFonts", "PFont2Sz"));
    s.Font1Bold = false;
    s.Font1Italic = false;
    s.ReportGraphs = core::ReadSharedIni("QELFonts", "ReportGraphs");
  });
  step([&] {
    const std::string excel = core::ReadSharedIni("SavedAsXL", "XLFiles");
    s.ExcelFolder = excel == "unknown" ? s.PortfolioDataFolder : files::toLocalPath(excel);
  });
  // 13. The switch PW skips the window only when no password is set: a switch anyone can
  // type must not open a protected program.
  const std::string password = core::ReadSharedIni("QELDefault", "QELTop");
  if (!isDefaultPasswordValue(password) && !(noPassword && !passwordIsSet(password))) {
    step([&] { sys.showModal("Password"); });
    if (sys.ended()) return false;
  }
  // 14
  step([&] { s.FinYearType = rt::clng(rt::val(core::ReadSharedIni("QELDefault", "FinYear"))); });
  step([&] { core::FinancialYearDates(s); });
  // 15, 16
  if (auto b = toBoolean(core::ReadSharedIni("QELDefault", "CashBook")))
    s.CashBookMode = *b ? -1 : 0;
  if (s.CashBookMode == -1) {
    s.BankOn = false;
    s.LimitBanks = 0;
    s.BankCount = 5;
  } else {
    s.BankOn = toBoolean(core::ReadSharedIni("QELBank", "BankON")).value_or(false);
    if (auto b = toBoolean(core::ReadSharedIni("QELBank", "LimitBanks")))
      s.LimitBanks = *b ? -1 : 0;
    step([&] {
      // A count past any whole number reads as no count, which gives the ten.
      s.BankCount = rt::clng(
          core::FieldNumber(core::ReadSharedIni("QELBank", "Banks"), core::NumberField::Long)
              .value_or(0));
      if (s.BankCount <= 0 || s.BankCount >= 201) s.BankCount = 10;
    });
  }
  // 17
  if (auto b = toBoolean(core::ReadSharedIni("QELDefault", "AutoMV"))) s.AutoMV = *b ? -1 : 0;
  if (auto b = toBoolean(core::ReadSharedIni("QELDefault", "CentsPerform")))
    s.CentsPerform = *b ? -1 : 0;
  // 18
  step([&] {
    const double divideBy = core::ValOrInfinity(
        core::ReadSharedIni("MetastockData", "MetDivideBy"));
    s.MetDivideBy = divideBy == 1 ? 1 : 100;
  });
  // 19, 20
  step([&] {
    bool ok = false;
    PrinterInstalled(ok);
    if (!ok) s.NoPrinter = true;
  });
  step([&] { core::SetNumberFormats(s); });
  // 21
  step([&] { s.ThisComputerName = ThisComputer(s); });
  // The password window loads the main window to place itself, before the modes above were
  // read: its mode-dependent commands follow the modes now read.
  if (sys.hasFrame() && app.find("Main")) SetCashBookMenus(sys);
  return true;
}

Logo::Logo(System& sys, std::string commandLine)
    : ui::Form("Logo"), sys_(sys), commandLine_(std::move(commandLine)) {
  setBorderStyle(ui::bsFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setBackColor(0xFFFFFF);
  setMousePointer(ui::vbHourglass);
  ui::Font big;
  big.size = 24;
  big.bold = true;
  Label6.setFont(big);
  Label6.setCaption("ZERB ");
  Label6.setAlignment(ui::Align::Center);
  Label6.setForeColor(kDarkBlue);
  Label6.move(120, 240, 4530, 600);
  ui::Font medium = big;
  medium.size = 18;
  Label4.setFont(medium);
  Label4.setCaption("Portfolio Manager 8");
  Label4.setAlignment(ui::Align::Center);
  Label4.setForeColor(kDarkBlue);
  Label4.move(120, 900, 4530, 480);
  Image1.move(1245, 1560, 2400, 2400);
  Timer2.setInterval(3000);
  Timer2.setEnabled(false);
  setOuterSize(4890, 4755);

  Load = [this] {
    ui::Application& app = sys_.app;
    if (app.host().anotherInstanceRunning(kInstanceKey)) {
      app.MsgBox("You already have this application running.", ui::vbOKOnly,
                 "ZERB Portfolio Manager");
      sys_.End();
      return;
    }
    app.setMousePointer(ui::vbHourglass);
    CentreForm(*this);
    if (!InitProgram(sys_, commandLine_)) {
      sys_.End();
      return;
    }
    app.DoEvents();
    const std::string folder = rt::trim(sys_.state.SystemFolder);
    if (!folder.empty()) {
      // Entered as walked to, by its descriptor: an exchange on the way meanwhile leaves the
      // program working in no other folder. One it cannot enter leaves the current folder.
      try {
        (void)files::HeldFolder(folder).enter();
      } catch (const rt::Error&) {
      }
    }
    Timer2.setEnabled(true);
  };
  Timer2.Tick = [this] {
    Timer2.setEnabled(false);
    Timer2.setInterval(0);
    ui::Application& app = sys_.app;
    if (!rt::trim(sys_.state.SystemFolder).empty()) {
      sys_.frame().window().show();
      PFSelection& selection = app.form<PFSelection>();
      unload();
      selection.show();
    } else {
      unload();
      sys_.frame().window().show();
    }
  };
}

}  // namespace shell
