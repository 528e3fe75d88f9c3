#include "platform/ui/folders.h"
#include "platform/runtime/error.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace ui {

namespace fs = std::filesystem;

namespace {

bool lessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

bool wildMatch(const char* n, const char* p) {
  for (; *p; ++p) {
    if (*p == '*') {
      while (p[1] == '*') ++p;
      if (!p[1]) return true;
      for (const char* s = n; *s; ++s)
        if (wildMatch(s, p + 1)) return true;
      // "*.*" also matches a name without a dot, as the original's listing did.
      return std::string(p + 1) == ".*";
    }
    if (!*n) return false;
    if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*n)))
      return false;
    ++n;
  }
  return !*n;
}

FolderLister& listerOf(const Control& c) {
  static LocalFolderLister fallback;
  return c.form().hasApp() ? c.form().app().folderLister() : fallback;
}

}  // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
  std::size_t start = 0;
  while (start <= pattern.size()) {
    std::size_t end = pattern.find(';', start);
    if (end == std::string::npos) end = pattern.size();
    std::string one = pattern.substr(start, end - start);
    one.erase(0, one.find_first_not_of(' '));
    one.erase(one.find_last_not_of(' ') + 1);
    if (!one.empty() && wildMatch(name.c_str(), one.c_str())) return true;
    start = end + 1;
  }
  return false;
}

std::vector<std::string> LocalFolderLister::drives() { return {"/"}; }

std::string LocalFolderLister::driveFolder(const std::string& drive) { return drive; }

std::vector<std::string> LocalFolderLister::folders(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> v;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) v.push_back(it->path().string());
  if (ec) throw std::runtime_error("cannot list folder " + folder);
  std::sort(v.begin(), v.end(), lessNoCase);
  return v;
}

std::vector<std::string> LocalFolderLister::files(const std::string& folder, const std::string& pattern) {
  std::error_code ec;
  std::vector<std::string> v;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && name[0] != '.' && matchesPattern(name, pattern)) v.push_back(name);
  }
  if (ec) throw std::runtime_error("cannot list folder " + folder);
  std::sort(v.begin(), v.end(), lessNoCase);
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

// --- DirListBox ---
void DirListBox::setPath(std::string p) {
  std::vector<std::string> subs = listerOf(*this).folders(p);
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
  if (i < -1 || i >= listCount()) throw rt::Error(381, "Invalid property array index");
  if (i == listIndex_) return;
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

void DirListBox::Refresh() {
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

std::string FileListBox::fileName() const { return listIndex_ >= 0 ? files_[listIndex_] : std::string(); }

void FileListBox::clickItem(int i) {
  List(i);
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

void FileListBox::handleKey(int code, int) {
  if (code == key::Down && listIndex_ + 1 < listCount()) setListIndex(listIndex_ + 1);
  else if (code == key::Up && listIndex_ > 0) setListIndex(listIndex_ - 1);
}

}  // namespace ui
