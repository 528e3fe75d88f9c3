#pragma once
// BkgInx, "Brokerage Rate and Index Number to use on report": before the unrealised gains
// report is first built in its window, the index number to index holdings at (proposed: the
// latest on file), the sale brokerage percentage (the last one used, else 1), the capital gains
// discount (the preference, else 50) and whether losses are shown (the last choice). An OK
// whose three boxes all pass sets the figures and stores the brokerage and the losses choice;
// Cancel changes nothing. The close box is no cancel: the report is built with the index on
// file, the brokerage as it was in memory (0 until a first OK) and the losses box as ticked;
// only the losses choice is stored.
#include <optional>
#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace reports {

class BkgInx : public ui::Form {
 public:
  explicit BkgInx(services::System& sys);

  ui::ControlArray<ui::Label> Label1{*this, "Label1", {0, 1, 2}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2}};
  ui::CheckBox Check1{*this, "Check1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  // Where a confirmed OK is recorded (the caller's, living until the dialog unloads).
  void handBackTo(bool* confirmed) { confirmed_ = confirmed; }
  // The index proposed from the file, which the close box builds the report with.
  void propose(float index) { proposedIndex_ = index; }

 private:
  void ok();
  void closedByBox();
  services::System& sys_;
  bool* confirmed_ = nullptr;
  float proposedIndex_ = 0;
};

// Fills BkgInx and shows it modal; false when it was cancelled (Cancel, or an OK refused and
// then Cancel).
bool FindIndex(services::System& sys);

// The brokerage typed: a number, or a number followed by "%"; empty is 1. Nothing for any
// other text.
std::optional<double> BrokerageFromText(const std::string& text);

}  // namespace reports
