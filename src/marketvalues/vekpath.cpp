/*
 * Keeps the data service's three folders in step between their file, the window's boxes and the
 * shared state. Loading reads the file into the boxes; leaving a box ends its path with a
 * separator; SAVE settles any blanks, writes the file, and only then changes the state and the
 * service window if that is open. A failed read is marked in unread_ while loading and acted on in
 * Activate, which closes the window. The order of the folders, own, In, Out, is the same in the
 * file, the array and the boxes.
 */
#include "marketvalues/vekpath.h"

#include "core/filetests.h"
#include "core/state.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_lines.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {

constexpr int kHelpContext = 735;
constexpr const char* kFileName = "Vekpath.dat";

std::string folderFile() { return files::windowsDir() + kFileName; }

bool endsInSeparator(const std::string& text) {
  return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

}  // namespace

ServiceFolders ReadServiceFolders(const std::string& path) {
  ServiceFolders folders;
  // A file that cannot be read is no file without folders: the defaults would be saved over it.
  const std::string text = core::ReadIfPresent(path);
  TextLines lines(text);
  std::string_view line;
  std::string last;
  for (std::string& folder : folders) {
    // Only an absent line repeats the one before; a blank line is taken as blank and later makes
    // anyBlank true.
    if (lines.next(line)) last = files::toLocalPath(rt::trim(line));
    folder = last;
  }
  return folders;
}

ServiceFolders SavedServiceFolders(const ServiceFolders& typed) {
  ServiceFolders saved;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    saved[i] = files::toLocalPath(rt::trim(typed[i]));
    // An empty path would come out as "/" alone, so save() settles blanks before it calls this.
    if (!endsInSeparator(saved[i])) saved[i] += '/';
  }
  return saved;
}

void WriteServiceFolders(const std::string& path, const ServiceFolders& folders) {
  files::TextWriter out(path);
  for (const std::string& folder : folders) out.printLine(folder);
  // An explicit close lets a failure to finish the file reach the catch in save(), before the
  // state is changed.
  out.close();
}

ServiceFolders DefaultServiceFolders() {
  const std::string download = files::rootDir() + "/didered/download/";
  return {download, download + "in/", download + "out/"};
}

VekPath::VekPath(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption("NELRO Path Details");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  Label6.setCaption("Only change these paths if you are NOT using ZERB CHARTING SYSTEM");
  Label6.setBorderStyle(1);
  Label6.setWordWrap(true);
  Label6.setAlignment(ui::Align::Center);
  Label6.move(1215, 135, 3390, 525);
  Shape1.move(90, 675, 5640, 1770);
  Label1.setCaption("File Type");
  Label1.setFont({"MS Sans Serif", 9.75, false});
  Label1.move(180, 720, 1500, 255);
  Folder.setCaption("Folder Locations");
  Folder.setFont({"MS Sans Serif", 9.75, false});
  Folder.move(2340, 720, 2000, 255);
  Label3.setCaption("ZERB/Nelro Folder");
  Label3.move(180, 1170, 1800, 255);
  Text1.move(2115, 1080, 3525, 360);
  Label4.setCaption("Download IN directory");
  Label4.move(180, 1620, 1900, 255);
  Text2.move(2115, 1530, 3525, 360);
  Label5.setCaption("Download OUT directory");
  Label5.setWordWrap(true);
  Label5.move(180, 2025, 1935, 390);
  Text3.move(2115, 1980, 3540, 360);
  Command1.setCaption("SAVE");
  Command1.move(1080, 2520, 1080, 315);
  Command2.setCaption("Cancel");
  Command2.move(3015, 2520, 1035, 330);
  setOuterSize(5865, 3015);

  Load = [this] {
    services::CentreForm(*this);
    sys_.state.HelpContextId = std::to_string(kHelpContext);
    ServiceFolders folders;
    try {
      folders = ReadServiceFolders(folderFile());
    } catch (...) {
      // Told, and the window closes as it opens: nothing read is nothing to save.
      sys_.ShowError();
      // The closing is left to Activate, which comes after Load; the boxes stay empty but no
      // question about blanks is asked, as unread_ is tested first.
      unread_ = true;
      return;
    }
    Text1.setText(folders[0]);
    Text2.setText(folders[1]);
    Text3.setText(folders[2]);
    const std::string download = files::rootDir() + "/didered/download/";
    Text1.setToolTipText("NELRO directory - usually  " + download);
    Text2.setToolTipText("usually  " + download + "in/");
    Text3.setToolTipText("usually  " + download + "out/");
  };
  Activate = [this] {
    if (unread_) {
      cancel();
      return;
    }
    if (!anyBlank()) return;
    // A Defaults answer fills the boxes but writes nothing yet; the person still has to press
    // SAVE.
    if (askForFolders() == Answer::Cancel) cancel();
  };
  for (ui::TextBox* text : {&Text1, &Text2, &Text3}) box(*text);
  Command1.Click = [this] { save(); };
  Command2.Click = [this] { cancel(); };
  Unload = [this](int&) {
    services::MenusOn(sys_);
    sys_.state.HelpContextId = "99";
  };
}

void VekPath::box(ui::TextBox& text) {
  text.GotFocus = [&text] {
    text.setSelStart(0);
    text.setSelLength(static_cast<int>(text.text().size()));
  };
  text.KeyPress = [this](int& key) {
    if (key != 13) return;
    // Enter acts as Tab: the key is set to 0 so the box does not also take it.
    key = 0;
    app().SendKeys("{TAB}");
  };
  text.LostFocus = [&text] {
    text.setBackColor(ui::rgb(255, 255, 255));
    text.setForeColor(ui::rgb(0, 0, 128));
    // Leading blanks stay until SavedServiceFolders trims them. "D:\in" becomes "D:\in/" here; a
    // blank box is left blank so that anyBlank can still find it.
    const std::string kept = rt::rtrim(text.text());
    if (!rt::trim(kept).empty() && !endsInSeparator(kept)) text.setText(kept + "/");
  };
}

bool VekPath::anyBlank() const {
  return rt::trim(Text1.text()).empty() || rt::trim(Text2.text()).empty() ||
         rt::trim(Text3.text()).empty();
}

// Yes leaves the boxes as they are and No replaces all three, even those already filled in.
// Whatever else comes back counts as Cancel.
VekPath::Answer VekPath::askForFolders() {
  const int answer = app().MsgBox(
      "Directory Paths are missing and must be re-entered. \n...Select YES to enter paths "
      "\n...Select NO  to use default paths \n...Select CANCEL to exit ZERB ",
      ui::vbYesNoCancel, "No Paths selected");
  if (answer == ui::vbYes) return Answer::Enter;
  if (answer == ui::vbNo) {
    const ServiceFolders defaults = DefaultServiceFolders();
    Text1.setText(defaults[0]);
    Text2.setText(defaults[1]);
    Text3.setText(defaults[2]);
    return Answer::Defaults;
  }
  return Answer::Cancel;
}

void VekPath::save() {
  if (anyBlank()) {
    // After Defaults the boxes are full and the save goes straight on; Enter returns to the window
    // with nothing written.
    const Answer answer = askForFolders();
    if (answer == Answer::Enter) return;
    if (answer == Answer::Cancel) {
      cancel();
      return;
    }
  }
  // The same tidied folders go to the file, the state and the service window, so the three cannot
  // differ.
  const ServiceFolders folders = SavedServiceFolders({Text1.text(), Text2.text(), Text3.text()});
  app().setMousePointer(ui::vbHourglass);
  try {
    WriteServiceFolders(folderFile(), folders);
  } catch (...) {
    // Nothing is changed when the folders could not be kept: the person may try again.
    app().setMousePointer(ui::vbDefault);
    sys_.ShowError();
    return;
  }
  core::State& s = sys_.state;
  s.DownloadSystemFolder = folders[0];
  s.DownloadInFolder = folders[1];
  s.DownloadOutFolder = folders[2];
  if (app().loaded<MVNelro>()) {
    MVNelro& service = app().form<MVNelro>();
    service.Option1.setCaption(s.DownloadInFolder);
    service.Option2.setCaption(s.DownloadOutFolder);
  }
  app().setMousePointer(ui::vbDefault);
  unload();
  // Done after this window has gone, so that the service window is the one left in front.
  if (app().loaded<MVNelro>()) app().form<MVNelro>().ZOrder();
}

void VekPath::cancel() {
  services::MenusOn(sys_);
  unload();
}

}  // namespace marketvalues
