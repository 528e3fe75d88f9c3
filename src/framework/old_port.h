#pragma once
// OldPort: asks whether a report at a past market value date values the current holdings or
// the holdings recalculated to that date. The caller sets ValuationDate, shows it modally and
// reads UseCurrentHoldings, the option showing when the window closed, by OK or its close box.
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace reports {

class OldPort : public ui::Form {
 public:
  explicit OldPort(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1}};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  services::System& sys_;
};

// Registers OldPort under its name with the running system.
void DefineOldPort(services::System& sys);

}  // namespace reports
