/*
 * Lays out and runs the dialogs that pick a market value file to open or to save. In both, Load
 * points the tree at the market values folder, folderPath_ follows the tree with its final
 * separator, and the first button joins it to the typed name in ChosenFileName and tests the
 * result. A path that passes sets accepted_ before the window unloads; without that flag
 * QueryUnload puts the cancel mark over the path. An empty folderPath_ means no usable folder, and
 * neither dialog accepts a name while it is empty.
 */
#include "marketvalues/mv_dialogs.h"

#include <stdexcept>

#include "core/errors.h"
#include "core/filetests.h"
#include "core/state.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {

constexpr const char* kCancelled = "NOGOOD";

void layoutButtons(ui::CommandButton& ok, const char* caption, ui::CommandButton& cancel, int top) {
  ok.setCaption(caption);
  ok.move(600, top, 1455, 375);
  cancel.setCaption("Cancel");
  cancel.move(2520, top, 1455, 375);
}

// Opens the folder in the tree; a folder that cannot be listed leaves the tree where it was,
// and answers why (its refusal's words), else "".
std::string openFolder(ui::DirListBox& tree, const std::string& folder) {
  // Only a runtime_error becomes the answer; an exception of another kind passes on to the caller.
  try {
    tree.setPath(folder);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

}  // namespace

std::string StartFolder(const std::string& marketValuesFolder) {
  std::string folder = marketValuesFolder;
  // "/data/mv/" gives "/data/mv"; a lone "/" is kept, since stripping it would leave no folder at
  // all.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

OpenZerb::OpenZerb(services::System& sys) : ui::Form("OpenZerb"), sys_(sys) {
  setCaption("Open File");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4665, 5205);
  Label1.setCaption("Files");
  Label1.move(120, 60, 2000, 255);
  File1.move(120, 330, 2000, 2310);
  Label2.setCaption("Folder");
  Label2.move(2280, 60, 2145, 255);
  Dir1.move(2280, 330, 2145, 2310);
  Label3.setCaption("File Name");
  Label3.move(120, 2760, 2000, 255);
  Text1.move(120, 3030, 4305, 315);
  layoutButtons(Command1, "Open File", Command2, 3600);

  Load = [this] {
    // An acceptance left from an earlier load would let a cancel keep its path.
    accepted_ = false;
    services::PlaceOverMain(sys_, *this);
    try {
      Dir1.setPath(StartFolder(sys_.state.MarketValuesFolder));
      // Called directly, so the file list fills even if setting the path raised no Change.
      folderChanged();
    } catch (...) {
      // The tree stays where it stood; its files are no market values folder's to list.
      showFolderProblem();
    }
    // folderChanged may have put the first file's name in the box; the dialog starts with it
    // blank.
    Text1.setText("");
    services::MenusOff(sys_);
  };
  Dir1.Change = [this] { folderChanged(); };
  File1.Click = [this] { Text1.setText(File1.fileName()); };
  File1.DblClick = [this] {
    Text1.setText(File1.fileName());
    if (!rt::trim(Text1.text()).empty()) openFile();
  };
  Command1.Click = [this] { openFile(); };
  Command2.Click = [this] { unload(); };
  QueryUnload = [this](int&, int) {
    if (!accepted_) sys_.state.ChosenFileName = kCancelled;
  };
}

void OpenZerb::folderChanged() {
  folderPath_ = Dir1.path();
  if (folderPath_.empty() || folderPath_.back() != '/') folderPath_ += '/';
  try {
    File1.setPath(folderPath_);
  } catch (...) {
    showFolderProblem();
    return;
  }
  if (File1.listCount() > 0) File1.setListIndex(0);
  Text1.setText(File1.fileName());
}

// A folder that cannot be listed (a look refused) lists nothing, never the files of the
// folder listed before, and nothing is opened from it until another is chosen.
void OpenZerb::showFolderProblem() {
  // Runs inside its callers' catch blocks, while the error is still current; none is passed in.
  bool ok = true;
  core::ShowError(sys_.errors, ok);
  folderPath_.clear();
  File1.setPath("");
  Text1.setText("");
}

void OpenZerb::openFile() {
  core::State& s = sys_.state;
  const std::string name = rt::trim(Text1.text());
  s.ChosenFileName = folderPath_ + name;
  if (rt::upper(rt::right(s.ChosenFileName, 3)) != ".MV") {
    app().MsgBox("Market Value filename invalid", ui::vbOKOnly, "Open File");
    s.ChosenFileName = kCancelled;
    return;
  }
  // ".mv" alone passes the ending test but has only three characters, so it names no file. The
  // dialog stays open without a message.
  if (name.size() <= 3) {
    s.ChosenFileName = kCancelled;
    return;
  }
  // Without this test a bare "01Apr97.mv" would be looked up relative to the process's current
  // folder.
  if (folderPath_.empty()) {
    app().MsgBox("Unable to open file", ui::vbOKOnly, "Open File");
    return;
  }
  // An empty answer returns with no message from here, a false one gets the box below. Either way
  // the dialog stays open for another try.
  const auto there = core::FileThereOrTold(sys_.errors, s.ChosenFileName);
  if (!there) return;
  if (!*there) {
    app().MsgBox("Unable to open file", ui::vbOKOnly, "Open File");
    return;
  }
  // Has to precede unload, or QueryUnload would replace the path just accepted.
  accepted_ = true;
  unload();
}

SaveZerb::SaveZerb(services::System& sys) : ui::Form("SaveZerb"), sys_(sys) {
  setCaption("Save File");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4665, 5205);
  Label2.setCaption("Folder");
  Label2.move(120, 60, 4305, 255);
  Dir1.move(120, 330, 4305, 2310);
  Label3.setCaption("File Name");
  Label3.move(120, 2760, 4305, 255);
  Text1.move(120, 3030, 4305, 315);
  layoutButtons(Command1, "Save File", Command2, 3600);

  Load = [this] {
    accepted_ = false;
    services::CentreForm(*this);
    const std::string folder = StartFolder(sys_.state.MarketValuesFolder);
    const std::string why = openFolder(Dir1, folder);
    // The tree still stands where it stood before: never saved into unless the person picks it.
    folderPath_ = why.empty() ? Dir1.path() + "/" : std::string();
    services::MenusOff(sys_);
    if (!why.empty())
      app().MsgBox("The market values folder " + folder + " cannot be shown: " + why +
                       "\r\nPick the folder to save in.",
                   ui::vbOKOnly, "Save File");
  };
  // After a failed start this is what gives saveFile a folder: the person's pick in the tree.
  Dir1.Change = [this] { folderPath_ = Dir1.path() + "/"; };
  Command1.Click = [this] { saveFile(); };
  Command2.Click = [this] { unload(); };
  QueryUnload = [this](int&, int) {
    if (!accepted_) sys_.state.ChosenFileName = kCancelled;
  };
}

void SaveZerb::saveFile() {
  core::State& s = sys_.state;
  const std::string name = rt::trim(Text1.text());
  // Tested before ChosenFileName is written, so the value already there stands while the dialog
  // remains open.
  if (folderPath_.empty()) {
    app().MsgBox("No folder is picked to save in. Nothing was saved.", ui::vbOKOnly, "Save File");
    return;
  }
  s.ChosenFileName = folderPath_ + name;
  // Letter case counts here, unlike in OpenZerb: "01Apr97.MV" is refused and "01Apr97.mv" passes.
  if (rt::right(s.ChosenFileName, 3) != ".mv") {
    app().MsgBox("Market Value filename must have an file extension of  .mv", ui::vbOKOnly,
                 "Save File");
    s.ChosenFileName = kCancelled;
    return;
  }
  if (name.size() <= 3) {
    app().MsgBox("Invalid file name. Should be in the format eg. 01Apr97.mv", ui::vbOKOnly,
                 "Save Market Value File");
    s.ChosenFileName = kCancelled;
    return;
  }
  accepted_ = true;
  unload();
}

}  // namespace marketvalues
