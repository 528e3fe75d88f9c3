#include "marketvalues/metastock_window.h"

#include <sys/stat.h>

#include <filesystem>

#include "core/errors.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/at_path.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/files/profile.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/picker.h"
#include "services/placement.h"
#include "services/system.h"
#include "shell/folder_windows.h"

namespace marketvalues {

namespace {

constexpr const char* kUnknown = "unknown";
constexpr ui::Color kBrightWhite = 0xFFFFFF;
constexpr ui::Color kDarkBlue = 0x800000;  // red 0, green 0, blue 128

}  // namespace

SMPath::SMPath(services::System& sys) : ui::Form("SMPath"), sys_(sys) {
  setCaption("MsPath Details");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  // The window's bold font is its label's and buttons'; the folder box and the tick keep the
  // plain one.
  const ui::Font bold{"MS Sans Serif", 8.25, true};
  setFont(bold);
  Label4.setFont(bold);
  Command1.setFont(bold);
  Command2.setFont(bold);
  Label4.setCaption("METASTOCK Data File Folder");
  Label4.setBackStyleOpaque(false);
  Label4.move(120, 180, 2400, 255);
  Text2.move(2520, 120, 3900, 315);
  Picture1.move(6420, 120, 315, 315);
  // The folder picture the folder-locations window shows beside its boxes, so that a person
  // knows it for the way to the picker.
  Picture1.setPicture("browse");
  Check1.setCaption("Tick this box if your Metastock data is stored in dollars and cents ");
  Check1.move(120, 600, 6500, 255);
  Command1.setCaption("OK");
  Command1.move(1800, 1020, 1335, 375);
  Command2.setCaption("Cancel");
  Command2.move(3720, 1020, 1335, 375);
  setOuterSize(6885, 1950);

  Load = [this] {
    core::State& s = sys_.state;
    services::CentreForm(*this);
    // Only a missing key reads as "unknown": one stored blank shows blank.
    const std::string stored = rt::trim(files::ProfileFile(core::SharedIniPath())
                                            .read("ZerbPaths", "Metastock")
                                            .value_or(kUnknown));
    s.MetastockFolder = stored;
    Text2.setText(stored);
    Check1.setValue(s.MetDivideBy == 1 ? 1 : 0);
  };
  Text2.GotFocus = [this] {
    Text2.setSelStart(0);
    Text2.setSelLength(static_cast<int>(Text2.text().size()));
  };
  Text2.LostFocus = [this] {
    Text2.setBackColor(kBrightWhite);
    Text2.setForeColor(kDarkBlue);
    const std::string kept = rt::rtrim(Text2.text());
    if (kept.empty() || kept.back() != '/') Text2.setText(kept + "/");
  };
  Picture1.Click = [this] {
    core::State& s = sys_.state;
    app().setMousePointer(ui::vbHourglass);
    s.LocateCaller = 5;
    s.CallerCode = shell::kMetastockCaller;
    sys_.pickers.ask(shell::Locate::kPickerName, services::PickTarget::box(Text2));
    app().form<shell::Locate>().showModal();
    s.CallerCode = 0;
    app().setMousePointer(ui::vbDefault);
  };
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] {
    sys_.state.DialogCode = 12;
    unload();
  };
  Unload = [this](int&) { sys_.state.HelpContextId = "99"; };
}

void SMPath::ok() {
  core::State& s = sys_.state;
  std::string folder = files::toLocalPath(rt::trim(Text2.text()));
  // A bare separator would make the whole disk the MetaStock folder, and "unknown" is what
  // the box shows when nothing was ever stored.
  if (folder.empty() || folder == "/" || rt::upper(rt::trim(Text2.text())) == "UNKNOWN" ||
      rt::upper(folder) == "UNKNOWN/") {
    app().MsgBox("Paths must be entered", ui::vbOKOnly);
    return;
  }
  if (folder.back() != '/') folder += '/';
  // Another account's link in the folder's place, or on the way, is no missing folder to make:
  // the refusal is told in its own words, and the path is stored as ever.
  bool there = false;
  std::string refused;
  try {
    const files::HeldFolder held(folder);
    struct stat st {};
    there = held.look(&st) && S_ISDIR(st.st_mode);
  } catch (const rt::Error& e) {
    if (core::tellsARefusal(e.description())) refused = e.description();
  }
  if (!refused.empty()) {
    bool ok = true;
    core::ShowError(sys_.errors, core::Failure{rt::Error::PathFileAccess, refused}, ok);
  } else if (!there && app().MsgBox("Folder " + folder +
                                        "  does not exist. Do you want to create this folder?",
                                    ui::vbYesNo) == ui::vbYes) {
    // The last folder of the path alone is made; the path is stored whatever comes of it.
    bool made = false;
    try {
      const std::string above =
          std::filesystem::path(folder.substr(0, folder.size() - 1)).parent_path().string();
      made = files::folderExists(above.empty() ? "." : above);
      if (made) files::createFolder(folder);
    } catch (const rt::Error&) {
      made = false;
    }
    if (!made) app().MsgBox("Folder " + folder + " could not be created", ui::vbOKOnly);
  }
  s.MetastockFolder = folder;
  s.MetDivideBy = Check1.value() == 1 ? 1 : 100;
  // Not told, as before; but the file is never left half new.
  (void)core::WriteSettings(core::SharedIniPath(),
                            {{"ZerbPaths", "Metastock", folder},
                             {"MetastockData", "MetDivideBy", s.MetDivideBy == 1 ? "1" : "100"}});
  unload();
}

}  // namespace marketvalues
