#pragma once
// A small demo program for the runtime's own end-to-end test (not a window of the system):
// a main window with a menu, a filtered code box, a combo filled from a file, a check box, a
// status panel cleared by a timer, and a modal name dialog that writes into the main window.
#include <filesystem>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "scenario/runner.h"

namespace demo {

class DemoMain : public ui::Form {
 public:
  explicit DemoMain(std::filesystem::path home);

  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuName{mnuFile, "mnuName", "&Name...", {ui::key::F2}};
  ui::Menu mnuSep1{mnuFile, "mnuSep1", "-"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "E&xit"};
  ui::StatusPanel Panel1{*this, "Panel1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 2}};
  ui::Timer Timer1{*this, "Timer1"};

 private:
  void save();
  std::filesystem::path home_;
  bool changed_ = false;
};

class DemoName : public ui::Form {
 public:
  DemoName();
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
};

// Boots the demo: defines both windows (DemoMain is made with the home folder).
scenario::Program program();

}  // namespace demo
