#pragma once
// PFCopy: copies the selected portfolio under a new name (maintenance/duplicate.h). The name
// is checked against the portfolio name rules and against the data folder's other files
// before any file is looked up, and the copy runs under the new name's lock. The selected
// portfolio stays selected; the copy is not.
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace maintenance {

class PFCopy : public ui::Form {
 public:
  explicit PFCopy(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 2}};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void duplicate();
  // Shows the refusal and sends the person back to the name; always true.
  bool refuse(const std::string& message, const std::string& title);
  bool nameRefused(const std::string& source, const std::string& copy);
  bool foreignRefused(const std::string& copy);

  services::System& sys_;
};

}  // namespace maintenance
