#pragma once
// DivHeads: the ten extended dividend headings of the selected portfolio with their
// add-to-dividend-total ticks, opened modally from the preferences window.
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

class DivHeads : public ui::Form {
 public:
  explicit DivHeads(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Label Label8{*this, "Label8"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label9{*this, "Label9"};
  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  ui::ControlArray<ui::CheckBox> Check1{*this, "Check1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  bool changed() const { return changed_; }

 private:
  void save();
  services::System& sys_;
  core::State& state_;
  bool changed_ = false;
  bool loading_ = false;
};

}  // namespace lists
