#pragma once
// The drive, folder and file lists, over a folder-listing interface the application owns, so
// that the files layer can put its own mapping of the windows' folder names behind them.
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class FolderLister {
 public:
  virtual ~FolderLister() = default;
  // The drives offered by the drive list, for example "c:".
  virtual std::vector<std::string> drives() = 0;
  // The folder a drive list choice opens ("c:" -> its current folder).
  virtual std::string driveFolder(const std::string& drive) = 0;
  // Sub-folders of `folder`, full names, sorted without regard to case.
  virtual std::vector<std::string> folders(const std::string& folder) = 0;
  // Plain files of `folder` matching the pattern ("*.*", "*.mv", "*.txt;*.csv"; case ignored),
  // names only, sorted without regard to case.
  virtual std::vector<std::string> files(const std::string& folder, const std::string& pattern) = 0;
  // A folder that is not there throws rt::Error 76, "Path not found", as the system's own
  // listing fails.

  // The folder a folder list shows before one is set: the program's current folder (the
  // program folder once the start-up has named it; until then the folder it was started in).
  std::string startFolder() const;
  void setStartFolder(std::string folder) { start_ = std::move(folder); }

 private:
  std::string start_;
};

// Lists the local file system through the files layer (names looked up without regard to case,
// Windows-1252 text, hidden files left out); one drive "/".
class LocalFolderLister : public FolderLister {
 public:
  std::vector<std::string> drives() override;
  std::string driveFolder(const std::string& drive) override;
  std::vector<std::string> folders(const std::string& folder) override;
  std::vector<std::string> files(const std::string& folder, const std::string& pattern) override;
};

// Case-insensitive wildcard match of a file name against "*" / "?" patterns separated by ";".
bool matchesPattern(const std::string& name, const std::string& pattern);

class DriveListBox : public Control {
 public:
  DriveListBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::DriveList, std::move(name), index) {}
  const std::string& drive() const { return drive_; }
  void setDrive(std::string d);  // fires Change when it changes
  std::vector<std::string> list() const;

  Event<> Change{formSlot()};

 private:
  std::string drive_;
};

class DirListBox : public Control {
 public:
  DirListBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::DirList, std::move(name), index) {}
  // Until a folder is opened the list shows its starting folder (the lister's).
  const std::string& path() const;
  // Opens a folder: lists its sub-folders and fires Change when the folder changes. A folder
  // that cannot be listed is refused with std::runtime_error and the list stays as it was.
  void setPath(std::string p);
  int listCount() const;
  const std::string& List(int i) const;         // full name of sub-folder i
  int listIndex() const { return listIndex_; }  // -1: the open folder itself
  void setListIndex(int i);                     // marks a sub-folder (Click), does not open it
  void Refresh();

  // A person double-clicked sub-folder i: it opens.
  void openItem(int i);

  Event<> Change{formSlot()};

 private:
  void start() const;
  // The starting folder is taken (and listed) when the list is first looked at.
  mutable bool started_ = false;
  mutable std::string path_;
  mutable std::vector<std::string> subs_;
  int listIndex_ = -1;
};

class FileListBox : public Control {
 public:
  FileListBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::FileList, std::move(name), index) {}
  const std::string& path() const { return path_; }
  void setPath(std::string p);  // lists the folder again (PathChange)
  const std::string& pattern() const { return pattern_; }
  void setPattern(std::string p);  // lists again (PatternChange)
  void Refresh();
  int listCount() const { return static_cast<int>(files_.size()); }
  const std::string& List(int i) const;
  int listIndex() const { return listIndex_; }
  void setListIndex(int i);  // fires Click when it changes
  // Name of the current file, "" when none.
  std::string fileName() const;

  void handleKey(int keyCode, int shift) override;
  void clickItem(int i);

  Event<> PathChange{formSlot()};
  Event<> PatternChange{formSlot()};

 private:
  std::string path_;
  std::string pattern_ = "*.*";
  std::vector<std::string> files_;
  int listIndex_ = -1;
};

}  // namespace ui
