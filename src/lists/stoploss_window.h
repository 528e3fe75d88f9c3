#pragma once
// SpLoss: the stop-loss or stop-gain percentage of the selected portfolio, opened modally
// from the preferences window.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

class SpLoss : public ui::Form {
 public:
  explicit SpLoss(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void save();
  services::System& sys_;
  core::State& state_;
};

}  // namespace lists
