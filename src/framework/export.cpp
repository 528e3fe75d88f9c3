/*
 * Turns a grid into comma-separated text and runs the save command around the SaveExl dialog. The
 * dialog hands its answer back through the shared state, not a return value: ChosenFileName holds
 * the path or the cancel mark, DialogCode the kind of file, ExcelFolder the folder. saveAs shows
 * the dialog modally, then reads those fields, asks before overwriting, and either builds the text
 * or has the grid write itself. The state therefore has to be read after the dialog closes and
 * before another one runs.
 */
#include "framework/export.h"

#include <algorithm>
#include <exception>

#include "core/filetests.h"
#include "core/settings.h"
#include "core/state.h"
#include "framework/settings_failure.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace reports {

namespace {
// Values of DialogCode while the dialog is open; a cancel sets 0. saveAs tests only for the text
// code, so any other value writes the workbook.
constexpr int kExcelCode = 80;
constexpr int kTextCode = 85;
// Stands in ChosenFileName for "no file chosen"; saveAs compares the path with it before touching
// the disk.
constexpr const char* kNoGood = "NOGOOD";

// A missing control and one of another kind both give a null cast, and so the same error 91. An
// index of -1 is passed on for names used without one.
ui::Grid& gridNamed(ui::Form& form, const char* name, int index = -1) {
  auto* grid = dynamic_cast<ui::Grid*>(form.control(name, index));
  if (!grid) throw rt::Error(91, "Object variable or With block variable not set");
  return *grid;
}

// A text shorter than n comes back whole, so the substr never starts before the beginning.
std::string upperTail(const std::string& text, std::size_t n) {
  return rt::upper(text.size() > n ? text.substr(text.size() - n) : text);
}

// For example, a"b becomes "a""b", while a plain text is returned unchanged, without quotes.
std::string field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// ExcelFolder and the chosen path are built with this, so a file name can be appended directly.
std::string withSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Joins a two-line heading into one: "Gain", CR LF, "Loss" gives "Gain Loss". Only the first break
// is replaced; a later one stays and makes field() quote the heading.
std::string heading(const std::string& colText) {
  std::string h = rt::trim(colText);
  const auto crlf = h.find("\r\n");
  if (crlf != std::string::npos) h.replace(crlf, 2, " ");
  return rt::trim(h);
}
}  // namespace

ui::Grid& SavedGrid(ui::Form& form, std::string_view openFormName, bool dividendGrid) {
  if (rt::equalsNoCase(openFormName, "DatalstX"))
    return gridNamed(form, "SS1", dividendGrid ? 1 : 0);
  if (rt::equalsNoCase(openFormName, "GL")) return gridNamed(form, dividendGrid ? "SS2" : "SS3");
  return gridNamed(form, dividendGrid ? "SS2" : "SS1");
}

ui::Grid& HeadingGrid(ui::Form& form, std::string_view openFormName) {
  if (rt::equalsNoCase(openFormName, "DatalstX")) return gridNamed(form, "SS1", 0);
  return gridNamed(form, "SS1");
}

std::string GridText(const ui::Grid& grid, bool headingLine) {
  // Every column to the last the grid keeps, empty and hidden ones too: a program reading the
  // file may count on each line's fields.
  std::string text;
  const int cols = grid.maxCol();
  // The comma goes before each cell but the first, so three empty columns still give ",,".
  const auto line = [&](auto cellOf) {
    for (int col = 1; col <= cols; ++col) {
      if (col > 1) text += ',';
      text += field(cellOf(col));
    }
    text += "\r\n";
  };
  if (headingLine) line([&](int col) { return heading(grid.colText(col)); });
  for (int row = 1; row <= grid.maxRow(); ++row)
    line([&](int col) { return rt::trim(grid.textRC(row, col)); });
  return text;
}

void WriteGridText(ui::Form& form, std::string_view openFormName, const std::string& path,
                   bool dividendGrid) {
  const ui::Grid& grid = SavedGrid(form, openFormName, dividendGrid);
  // The grid asked about headings can differ from the one saved: for "GL" the register comes from
  // SS3 but SS1 decides. The heading texts themselves are still those of the saved grid.
  const bool headingLine = HeadingGrid(form, openFormName).showColHeading();
  files::writeFileAtomic(path, GridText(grid, headingLine));
}

namespace {
void saveAs(services::System& sys, ui::Form& form, const std::string& baseName,
            std::string_view formName, bool dividendGrid) {
  core::State& s = sys.state;
  ui::Application& app = sys.app;
  auto& dialog = app.form<SaveExl>();
  try {
    std::string folder = s.ExcelFolder;
    // The remembered folder ends in a separator, which is cut for the folder list: "/data/xl/"
    // becomes "/data/xl".
    if (!folder.empty()) folder.pop_back();
    dialog.Dir1.setPath(folder);
    dialog.Dir1.Refresh();
  } catch (const std::exception&) {
    // The folder list then starts where it stands.
  }
  dialog.propose(rt::trim(baseName) + ".XLS");
  dialog.showModal();

  const std::string path = s.ChosenFileName;
  if (path == kNoGood) return;
  try {
    // Any answer but Yes ends the whole command; the dialog does not come back, and the folder
    // picked in it stays remembered.
    if (files::fileIsThere(path) &&
        app.MsgBox(path + " already exists." + "\r\n" + "Overwrite this file ?", ui::vbYesNo,
                   "File Already Exists") != ui::vbYes)
      return;
    const std::string name = formName.empty() ? s.OpenFormName : std::string(formName);
    if (s.DialogCode == kTextCode) WriteGridText(form, name, path, dividendGrid);
    else SavedGrid(form, name, dividendGrid).Write(path, 4);
  } catch (const std::exception&) {
    sys.ShowError();
    return;
  }
  services::ShowSaved(sys, true);
}
}  // namespace

// "HDivs" ends in "DIVS" and picks the dividend grid; "HDivs0" ends in "IVS0" and does not.
void SaveAsExcel(services::System& sys, ui::Form& form, const std::string& baseName) {
  // The task's name is read after the dialog, as the save always read it.
  saveAs(sys, form, baseName, {}, upperTail(baseName, 4) == "DIVS");
}

void SaveAsExcel(services::System& sys, ui::Form& form, const std::string& baseName,
                 bool dividendGrid) {
  saveAs(sys, form, baseName, form.name(), dividendGrid);
}

// ---- SaveExl

void SaveExl::propose(const std::string& name) { Text1.setText(name); }

SaveExl::SaveExl(services::System& sys) : ui::Form("SaveExl"), sys_(sys) {
  setCaption("Save as Excel File");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 5250, 5235);
  Label1.setCaption("Drive");
  Label1.move(240, 120, 1215, 255);
  Drive1.move(240, 420, 4575, 315);
  Label2.setCaption("Folder");
  Label2.move(240, 840, 1215, 255);
  Dir1.move(240, 1140, 4575, 1815);
  Option1[0].setCaption("Save as Excel file");
  Option1[0].move(240, 3060, 4575, 255);
  Option1[1].setCaption("Save as comma separated file");
  Option1[1].move(240, 3360, 4575, 255);
  Label3.setCaption("File Name");
  Label3.move(240, 3720, 1215, 255);
  Text1.move(1560, 3660, 3255, 315);
  Command1.setCaption("Save File");
  Command1.move(960, 4200, 1335, 435);
  Command2.setCaption("Cancel");
  Command2.move(2880, 4200, 1335, 435);

  Load = [this] {
    services::CentreForm(*this);
    // Each showing starts as a cancel until saveFile accepts a name; a flag left true would let
    // Unload keep an old path.
    chosen_ = false;
    Option1[0].setValue(true);
    sys_.state.DialogCode = kExcelCode;
    services::MenusOff(sys_);
  };
  // Reads the first option's value rather than the index clicked, so one handler serves both
  // buttons.
  Option1.on(&ui::OptionButton::Click, [this](int) {
    const bool excel = Option1[0].value();
    sys_.state.DialogCode = excel ? kExcelCode : kTextCode;
  });
  Drive1.Change = [this] {
    try {
      Dir1.setPath(app().folderLister().driveFolder(Drive1.drive()));
    } catch (const std::exception&) {
      app().MsgBox("Drive not available", ui::vbOKOnly, "Drive Error");
      // Falls back to drive C, unless that is the drive that just failed, which would only be set
      // again.
      if (Drive1.drive() != "C:" && Drive1.drive() != "c:") Drive1.setDrive("c:");
    }
  };
  Dir1.Change = [this] { chosenFolder_ = withSeparator(Dir1.path()); };
  Command1.Click = [this] { saveFile(); };
  Command2.Click = [this] { unload(); };
  Unload = [this](int&) {
    // Closing without a chosen name, by Cancel or by the close box, is a Cancel.
    if (!chosen_) {
      sys_.state.ChosenFileName = kNoGood;
      sys_.state.DialogCode = 0;
    }
    // The menus stay off: the window that asked for the export gives them back at its own close,
    // and until then no second report may open over it.
  };
}

void SaveExl::saveFile() {
  core::State& s = sys_.state;
  // Taken afresh from the list, so the path is right even if no Change event has run.
  chosenFolder_ = withSeparator(Dir1.path());
  const std::string name = rt::trim(Text1.text());
  // Set before the checks: a refused name may stay here while the dialog is open, but closing
  // without an accepted one replaces it with the cancel mark.
  s.ChosenFileName = chosenFolder_ + name;
  const std::string tail = upperTail(rt::trim(s.ChosenFileName), 4);
  if (tail != ".XLS" && tail != ".CSV") {
    app().MsgBox("File extension must be .XLS", ui::vbOKOnly, "Save as Excel file");
    return;
  }
  // Five characters are one plus the four of the ending: "A.XLS" passes, ".XLS" alone does not.
  if (name.size() < 5) {
    app().MsgBox("Invalid file name", ui::vbOKOnly, "Save as Excel File");
    s.ChosenFileName = kNoGood;
    return;
  }
  // Has to come before unload(), whose handler would otherwise overwrite the chosen path with the
  // cancel mark.
  chosen_ = true;
  unload();
  // The same folder, compared without regard to case, needs no new write of the settings.
  if (rt::upper(rt::trim(chosenFolder_)) == rt::upper(rt::trim(s.ExcelFolder))) return;
  s.ExcelFolder = chosenFolder_;
  // A folder not remembered costs the person only its choosing next time: the file is still
  // written.
  SaveSharedSettings(sys_, {{"SavedAsXL", "XLFiles", rt::trim(s.ExcelFolder)}});
}

}  // namespace reports
