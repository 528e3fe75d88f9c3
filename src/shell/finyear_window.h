#pragma once
// The financial-year window ("Define Financial Year"), opened modally by the preferences: a
// pick is in force at once; closing stores the layout shown.
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace shell {

using services::System;

class DefFY : public ui::Form {
 public:
  explicit DefFY(System& sys);

  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1}};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  System& sys_;
};

// "dd/mm/yyyy" as the window shows it: "d/m/yy".
std::string shortYearDate(const std::string& date);

}  // namespace shell
