#pragma once
// CodeChg: the change of a stock code in every portfolio, the codes list and the market value
// files.
#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace upkeep {

class CodeChg : public ui::Form {
 public:
  explicit CodeChg(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1, 2}};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text2{*this, "Text2"};
  ui::TextBox Text3{*this, "Text3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void MakeChanges();

 private:
  void makeChangesClicked();
  void showStage(const std::string& text);

  services::System& sys_;
  core::State& state_;
  std::string oldCode_, newCode_, newName_;
};

}  // namespace upkeep
