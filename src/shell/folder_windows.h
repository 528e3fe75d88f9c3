#pragma once
// The folder windows: "Folder Locations" (PFPath), where the program, portfolio data, market
// values, backup and charting data folders are seen and changed, and the folder picker
// (Locate) its browse pictures open, which also serves the MetaStock folder window (SMPath).
//
// Folders are local paths ending in "/". The picker's drive list offers the one root of the
// file system; the folder list walks it.
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"

namespace services {
class System;
}

namespace shell {

using services::System;

class PFPath : public ui::Form {
 public:
  explicit PFPath(System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label6{*this, "Label6"};
  ui::Label Label7{*this, "Label7"};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2, 3, 4}};
  ui::ControlArray<ui::PictureBox> Picture1{*this, "Picture1", {0, 1, 2, 3}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void save();
  System& sys_;
};

// The folder picker: the asking window opens a picking session under kPickerName for the box
// that receives the folder; the picker starts from that box's folder (the MetaStock window's)
// and hands the chosen folder back on SAVE.
class Locate : public ui::Form {
 public:
  static constexpr const char* kPickerName = "Locate";
  explicit Locate(System& sys);

  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1}};
  ui::DriveListBox Drive1{*this, "Drive1"};
  ui::DirListBox Dir1{*this, "Dir1"};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command3{*this, "Command3"};

 private:
  // Puts the lists on folder F (a folder text ending in "/").
  void startOn(const std::string& folder);
  void showChosen();
  System& sys_;
};

// The value of CallerCode while the MetaStock folder window has the picker open.
inline constexpr int kMetastockCaller = 76;

}  // namespace shell
