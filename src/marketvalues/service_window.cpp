/*
 * Lets the user pick a download file by folder and filter, checks it, and later prices the grid
 * from it. The two halves meet only in the shared state: ok() leaves the path, file name and
 * format there, and ImportDataServiceFile reads them, so ok() has to come first. Cancelling, a
 * failed read or a failed line check empties the path, which is how a caller can see that there is
 * nothing to import. The file is read once for checking and again for importing.
 */
#include "marketvalues/service_window.h"

#include <optional>

#include "core/file_number.h"
#include "core/filetests.h"
#include "core/settings.h"
#include "core/state.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_files.h"
#include "marketvalues/update_by_source.h"
#include "marketvalues/vekpath.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {

constexpr int kHelpContext = 730;
constexpr const char* kTitle = "M/Values ex NELRO";
constexpr const char* kNotCompatible = "This file is not compatible. Ring ZERB";
// Bounds the remembered filter, which is stored as a position in kServiceFilters, so reordering
// that list changes what a saved setting selects.
constexpr int kFilterCount = static_cast<int>(std::size(kServiceFilters));

// A folder and a file name joined with one separator between them.
std::string joined(const std::string& folder, const std::string& name) {
  // Only a forward slash counts as a separator already present; an empty folder gives the bare
  // name, not a path from the root.
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

MVNelro::MVNelro(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption("Update Market Values with ZERB/Nelro Data");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  Picture3.move(1260, 135, 240, 240);
  Label7.setCaption("Directory/Folders");
  Label7.setBackStyleOpaque(false);
  Label7.move(1575, 135, 1545, 195);
  Option2.move(855, 405, 3840, 240);
  Option1.move(855, 675, 3840, 240);
  Label8.setBorderStyle(1);
  Label8.move(855, 1035, 3255, 285);
  File2.move(855, 1350, 1680, 2820);
  Combo1.setStyle(ui::ComboBox::DropDownList);
  Combo1.move(2610, 1350, 1455, 315);
  Command1.setCaption("OK");
  Command1.move(2835, 3330, 1140, 360);
  Command2.setCaption("Cancel");
  Command2.move(2835, 3960, 1140, 360);
  setOuterSize(4755, 4740);

  Load = [this] { open(); };
  Option1.Click = [this] { chooseFolder(Option1); };
  Option2.Click = [this] { chooseFolder(Option2); };
  Combo1.Click = [this] { chooseFilter(); };
  File2.Click = [this] { Label8.setCaption(File2.fileName()); };
  File2.DblClick = [this] {
    // ok() builds the path from this caption, so it has to hold the chosen name before ok() runs.
    Label8.setCaption(File2.fileName());
    ok();
  };
  Picture3.Click = [this] { changeFolders(); };
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] {
    // The path is emptied before the window closes, so a file accepted by an earlier OK is not
    // taken for this choice.
    sys_.state.ImportFilePath.clear();
    unload();
    services::MenusOn(sys_);
  };
  // Runs for OK and Cancel alike, so the filter and folder are remembered even when no file was
  // taken.
  Unload = [this](int&) {
    core::State& s = sys_.state;
    try {
      // One rewrite: the service and its folder are remembered together or not at all.
      core::SaveSettings(s, {{"mvVek", std::to_string(Combo1.listIndex())},
                             {"mvVekPath", Option1.value() ? "1" : "2"}});
    } catch (const rt::Error&) {
      // Only remembered for the next opening.
    }
    s.HelpContextId = "99";
  };
}

bool MVNelro::list(const std::string& folder, const std::string& pattern) {
  // A service folder that is missing lists nothing; the window goes on.
  File2.setPath(std::string());
  // The path is empty at this point, so changing the pattern does not read the previous folder
  // again.
  File2.setPattern(pattern);
  try {
    File2.setPath(folder);
  } catch (const std::exception&) {
    File2.setPath(std::string());
  }
  // On false the Label8 caption keeps its former text, so an old name can still show there; ok()
  // also tests the name File2 itself gives.
  if (File2.listCount() == 0) return false;
  File2.setListIndex(0);
  Label8.setCaption(File2.fileName());
  return true;
}

void MVNelro::open() {
  core::State& s = sys_.state;
  s.HelpContextId = std::to_string(kHelpContext);
  if (sys_.hasFrame()) services::PlaceOverMain(sys_, *this);
  else services::CentreForm(*this);
  // The option captions are the folder paths themselves: chooseFolder lists whatever the caption
  // says, so they are set before it is called.
  Option1.setCaption(s.DownloadInFolder);
  Option2.setCaption(s.DownloadOutFolder);
  list(s.DownloadOutFolder, "*.*");
  std::string filter, folder;
  try {
    filter = core::GetSetting(s, "mvVek", "");
    folder = core::GetSetting(s, "mvVekPath", "");
  } catch (const rt::Error&) {
    // Nothing remembered: the Out folder and the first filter.
  }
  for (const char* entry : kServiceFilters) Combo1.AddItem(entry);
  Option2.setValue(true);
  chooseFolder(Option2);
  Combo1.setToolTipText("Filter to display files of selected extension");
  // A number beyond every number is out of range too: the Out folder, entry 0.
  if (core::ValOrInfinity(folder) == 1) {
    Option1.setValue(true);
    chooseFolder(Option1);
  }
  // The remembered filter is applied last because chooseFolder puts the list back to entry 0. A
  // saved -1, or a position past the end, also falls back to entry 0.
  const double entry = core::ValOrInfinity(filter);
  Combo1.setListIndex(entry >= 0 && entry <= kFilterCount - 1 ? rt::cint(entry) : 0);
  chooseFilter();
  app().setMousePointer(ui::vbDefault);
  services::MenusOff(sys_);
}

void MVNelro::chooseFolder(const ui::OptionButton& option) {
  if (!option.value()) return;
  // The folder ok() will read from changes only when the new one lists at least one file;
  // otherwise the earlier folder stays in the state.
  if (list(option.caption(), "*.*")) sys_.state.DownloadSystemFolder = option.caption();
  if (Combo1.listIndex() != 0) Combo1.setListIndex(0);
  chooseFilter();
}

void MVNelro::chooseFilter() {
  // A negative index means no filter is selected, so there is no pattern to apply.
  if (Combo1.listIndex() < 0) return;
  try {
    File2.setPattern(Combo1.List(Combo1.listIndex()));
  } catch (const std::exception&) {
    File2.setPath(std::string());  // the folder has gone meanwhile: nothing to list
  }
  if (File2.listCount() == 0) return;
  File2.setListIndex(0);
  Label8.setCaption(File2.fileName());
}

void MVNelro::changeFolders() {
  sys_.showModal(VekPath::kName);
  core::State& s = sys_.state;
  // The modal window may have changed the folders in the state, so the captions are refreshed
  // before they are listed from again.
  Option1.setCaption(s.DownloadInFolder);
  Option2.setCaption(s.DownloadOutFolder);
  if (list(s.DownloadOutFolder, "*.*")) s.DownloadSystemFolder = s.DownloadOutFolder;
}

void MVNelro::ok() {
  core::State& s = sys_.state;
  // Both names refer to the same state object, so a write through one is seen through the other.
  core::State& in = sys_.state;
  // Folder /data/in and caption 15JAN08.ASX give /data/in/15JAN08.ASX. The refusals up to the
  // format check leave this path set and the window open; the next OK overwrites it and Cancel
  // clears it.
  in.ImportFilePath = joined(s.DownloadSystemFolder, Label8.caption());
  in.ImportFileName = File2.fileName();
  if (in.ImportFilePath.empty()) {
    app().MsgBox("Path must be entered and File must be selected", ui::vbOKOnly, "NELRO Data");
    return;
  }
  if (rt::trim(in.ImportFileName).empty()) {
    app().MsgBox("No file selected", ui::vbOKOnly, "Update Market Values");
    return;
  }
  // A look that was refused is told as the failure it is, never said to be no file.
  const std::optional<bool> there = core::FileThereOrTold(sys_.errors, in.ImportFilePath);
  if (!there) return;
  if (!*there) {
    app().MsgBox("File or directory does not exist.", ui::vbOKOnly, "Update Market Values");
    return;
  }
  const ServiceKind kind = ServiceKindOf(in.ImportFilePath);
  // Kept in the state because ImportDataServiceFile tests this stored format before it reads the
  // file.
  in.ServiceFileFormat = kind.format;
  if (kind.format == 0) {
    app().MsgBox(kNotCompatible, ui::vbOKOnly, kTitle);
    return;
  }
  std::string text;
  try {
    text = files::readFile(in.ImportFilePath);
  } catch (...) {
    sys_.ShowError();
    // The return skips the unload, so the window stays open for another choice.
    in.ImportFilePath.clear();
    return;
  }
  const ServiceLineCheck check = CheckServiceLines(text, kind.commas);
  if (!check.passed) {
    app().MsgBox(ServiceLineMessage(in.ImportFilePath, kind.commas, check.firstWrongLine),
                 ui::vbOKOnly, kTitle);
    // Unlike the earlier refusals, a failed line check goes on to close the window, and the empty
    // path tells the caller that no file was accepted.
    in.ImportFilePath.clear();
  }
  unload();
  app().DoEvents();
}

// Returns false when the file is absent, not compatible or unreadable; otherwise the result is
// whatever PriceRows reports for the grid.
bool ImportDataServiceFile(services::System& sys, MPrice& prices) {
  core::State& s = sys.state;
  core::State& in = sys.state;
  const std::optional<bool> there = core::FileThereOrTold(sys.errors, in.ImportFilePath);
  if (!there || !*there) return false;
  if (ServiceCommas(in.ServiceFileFormat) == 0) {
    sys.app.MsgBox(kNotCompatible, ui::vbOKOnly, "NELRO Data");
    services::MenusOn(sys);
    return false;
  }
  // A name that does not begin with a day dates nothing: the prices stay undated, and their
  // save asks the day, never taking one an earlier task left.
  const std::optional<std::string> date = ServiceFileDate(in.ImportFileName);
  // For 15JAN08.ASX this sets 15/1/08. It happens before the read, so the former valuation date is
  // gone even if reading then fails.
  s.ValuationDate = date ? *date : std::string();
  const ServiceKind kind = ServiceKindOf(in.ImportFilePath);
  std::string text;
  try {
    text = files::readFile(in.ImportFilePath);
  } catch (const rt::Error& e) {
    sys.app.MsgBox(e.number() == rt::Error::FileNotFound ? in.ImportFilePath + " not found"
                                                         : "Unexpected error. " + e.description(),
                   ui::vbOKOnly, "M/V Data");
    services::MenusOn(sys);
    sys.app.setMousePointer(ui::vbDefault);
    return false;
  }
  // The comma count is not tested again here; the index relies on the check ok() made when the
  // file was chosen.
  const ServicePriceIndex index(text, kind);
  // The lambda holds a reference to the local index, so it may be called only while this function
  // runs. A code missing from the file is priced 0.
  return PriceRows(sys, prices.SS1, [&](std::string_view code) { return index.price(code); });
}

}  // namespace marketvalues
