#pragma once
// THType, "Trans History": all transactions or a range of dates for the selective list in date
// order and the brief options lists, then the list the main menu's command asked for. Modeless;
// it leaves the menus on and gives them back whenever it closes.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace selective {

class THType : public ui::Form {
 public:
  static constexpr const char* kName = "THType";
  explicit THType(services::System& sys);

  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label2{*this, "Label2"};
  ui::Shape Shape2{*this, "Shape2"};

 private:
  void applyTick();
  void ok();
  services::System& sys_;
  core::State& state_;
};

}  // namespace selective
