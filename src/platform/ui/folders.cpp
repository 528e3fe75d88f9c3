/*
 * Fills the drive, folder and file list controls from a folder lister and keeps each control's
 * marked entry in step with what it lists. A control asks its application's lister, or a shared
 * local one when its form has no application. The local lister checks that the folder is there,
 * then takes the names from the files layer. Setters store the new state first, then notify the
 * view, and fire their event last, so a handler reads the new values.
 */
#include "platform/ui/folders.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/files/at_path.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/files/path.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace ui {

namespace {

FolderLister& listerOf(const Control& c) {
  static LocalFolderLister fallback;
  return c.form().hasApp() ? c.form().app().folderLister() : fallback;
}

// An empty folder stays empty, so a name appended to it does not turn into a path from the root.
std::string withSlash(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

// Tries each piece between semicolons, trimmed, until one matches. Empty pieces are skipped:
// "*.txt;" tests only "*.txt", and an empty pattern matches nothing.
bool matchesPattern(const std::string& name, const std::string& pattern) {
  std::size_t start = 0;
  while (start <= pattern.size()) {
    std::size_t end = pattern.find(';', start);
    if (end == std::string::npos) end = pattern.size();
    std::string one = rt::trim(pattern.substr(start, end - start));
    if (!one.empty() && files::matchesPattern(one, name)) return true;
    start = end + 1;
  }
  return false;
}

// The listings are the files layer's: names looked up without regard to case, Windows-1252
// text, hidden work and lock files left out.
namespace {
// 76, naming the folder, as the file layer names one it found missing.
[[noreturn]] void folderNotThere(std::string folder) {
  // The length test keeps the root "/" from being cut to nothing.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  throw rt::Error(76, "Path not found: the folder " + folder + " is not there");
}
}  // namespace

std::vector<std::string> LocalFolderLister::drives() { return {"/"}; }

std::string LocalFolderLister::driveFolder(const std::string& drive) { return drive; }

std::vector<std::string> LocalFolderLister::folders(const std::string& folder) {
  // As for its files: a refused look is told in its own words, never as no such folder.
  {
    const files::HeldFolder held(folder);
    struct stat st {};
    // A plain file of that name also ends here, as error 76.
    if (!held.look(&st) || !S_ISDIR(st.st_mode)) folderNotThere(folder);
  }
  std::vector<std::string> v;
  for (const std::string& name : files::listFolders(folder)) {
    std::string path = withSlash(folder) + name;
    v.push_back(path);
  }
  return v;
}

std::vector<std::string> LocalFolderLister::files(const std::string& folder,
                                                  const std::string& pattern) {
  // Another account's link on the way is refused in its own words, never taken for a folder
  // that is not there.
  {
    const files::HeldFolder held(folder);
    struct stat st {};
    if (!held.look(&st) || !S_ISDIR(st.st_mode)) folderNotThere(folder);
  }
  std::vector<std::string> v;
  for (const std::string& name : files::listFilesThere(withSlash(folder)))
    if (matchesPattern(name, pattern)) v.push_back(name);
  return v;
}

// --- DriveListBox ---
void DriveListBox::setDrive(std::string d) {
  if (d == drive_) return;
  drive_ = std::move(d);
  notify(Prop::Selection);
  Change();
}

std::vector<std::string> DriveListBox::list() const { return listerOf(*this).drives(); }

std::string FolderLister::startFolder() const {
  if (!start_.empty()) return start_;
  std::error_code failed;
  const std::filesystem::path here = std::filesystem::current_path(failed);
  return failed ? std::string("/") : rt::fromUtf8(here.string());
}

// --- DirListBox ---
void DirListBox::start() const {
  if (started_) return;
  // Set before the listing is tried, so a starting folder that fails is not tried again at each
  // look.
  started_ = true;
  try {
    std::string folder = listerOf(*this).startFolder();
    subs_ = listerOf(*this).folders(folder);
    // Stored only once the listing has succeeded, so a failure leaves the path empty as well as
    // the list.
    path_ = std::move(folder);
  } catch (const std::exception&) {
    // A starting folder that cannot be listed leaves the list empty.
  }
}

const std::string& DirListBox::path() const {
  start();
  return path_;
}

int DirListBox::listCount() const {
  start();
  return static_cast<int>(subs_.size());
}

void DirListBox::setPath(std::string p) {
  // Listed before anything is changed: if this throws, path, list and mark stay as they were.
  std::vector<std::string> subs = listerOf(*this).folders(p);
  // Settles the starting folder first. Otherwise opening that same folder would count as a change,
  // and a later path() would overwrite the folder set here.
  start();
  bool changed = p != path_;
  path_ = std::move(p);
  subs_ = std::move(subs);
  listIndex_ = -1;
  notify(Prop::Items);
  if (changed) Change();
}

const std::string& DirListBox::List(int i) const {
  if (i < 0 || i >= listCount()) throw rt::Error(381, "Invalid property array index");
  return subs_[i];
}

void DirListBox::setListIndex(int i) {
  // -1 is accepted here, though not by List, and takes the mark away.
  if (i < -1 || i >= listCount()) throw rt::Error(381, "Invalid property array index");
  if (i == listIndex_) return;
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

void DirListBox::Refresh() {
  start();
  subs_ = listerOf(*this).folders(path_);
  listIndex_ = -1;
  notify(Prop::Items);
}

void DirListBox::openItem(int i) { setPath(List(i)); }

// --- FileListBox ---
void FileListBox::setPath(std::string p) {
  path_ = std::move(p);
  Refresh();
  PathChange();
}

void FileListBox::setPattern(std::string p) {
  pattern_ = std::move(p);
  Refresh();
  PatternChange();
}

void FileListBox::Refresh() {
  // With no path set the lister is not asked and the list is simply empty.
  files_ = path_.empty() ? std::vector<std::string>{} : listerOf(*this).files(path_, pattern_);
  listIndex_ = -1;
  notify(Prop::Items);
}

const std::string& FileListBox::List(int i) const {
  if (i < 0 || i >= listCount()) throw rt::Error(381, "Invalid property array index");
  return files_[i];
}

void FileListBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) throw rt::Error(381, "Invalid property array index");
  if (i == listIndex_) return;
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

std::string FileListBox::fileName() const {
  return listIndex_ >= 0 ? files_[listIndex_] : std::string();
}

void FileListBox::clickItem(int i) {
  // Called only for its range check, which throws before the mark moves. Unlike setListIndex, a
  // click on the current file fires Click again.
  List(i);
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

void FileListBox::handleKey(int code, int) {
  // With nothing marked (-1), Down goes to file 0. With three files, Down on 2 does nothing, since
  // 3 is not below 3.
  if (code == key::Down && listIndex_ + 1 < listCount()) setListIndex(listIndex_ + 1);
  else if (code == key::Up && listIndex_ > 0) setListIndex(listIndex_ - 1);
}

}  // namespace ui
