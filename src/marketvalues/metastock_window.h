#pragma once
// SMPath, "MsPath Details": the folder under which the MetaStock data lies and whether that
// data holds dollars and cents or cents. Modal; Cancel sets DialogCode 12 and changes
// nothing, in the program or in the settings file.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace marketvalues {

class SMPath : public ui::Form {
 public:
  static constexpr const char* kName = "SMPath";
  explicit SMPath(services::System& sys);

  ui::Label Label4{*this, "Label4"};
  ui::TextBox Text2{*this, "Text2"};
  ui::PictureBox Picture1{*this, "Picture1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void ok();
  services::System& sys_;
};

}  // namespace marketvalues
