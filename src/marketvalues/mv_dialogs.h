#pragma once
// The market prices window's open and save dialogs. Each hands the full path back in
// ChosenFileName, or "NOGOOD" when the person cancels; the close box cancels too (the save
// dialog's would otherwise save to the path its caller proposed). Both switch the main
// window's menus off: the market prices window gives them back when it closes.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace marketvalues {

// OpenZerb: an existing file ending in ".MV", in any case, from any folder.
class OpenZerb : public ui::Form {
 public:
  explicit OpenZerb(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::FileListBox File1{*this, "File1"};
  ui::Label Label2{*this, "Label2"};
  ui::DirListBox Dir1{*this, "Dir1"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void folderChanged();
  void showFolderProblem();
  void openFile();
  services::System& sys_;
  std::string folderPath_;
  bool accepted_ = false;
};

// SaveZerb: a folder and a name ending in ".mv". The caller loads it, puts the proposed name
// into Text1 and shows it modally.
class SaveZerb : public ui::Form {
 public:
  explicit SaveZerb(services::System& sys);

  ui::Label Label2{*this, "Label2"};
  ui::DirListBox Dir1{*this, "Dir1"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void saveFile();
  services::System& sys_;
  std::string folderPath_;
  bool accepted_ = false;
};

// The folder a dialog starts in: the market values folder without its final separator.
std::string StartFolder(const std::string& marketValuesFolder);

}  // namespace marketvalues
